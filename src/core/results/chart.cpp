/*
 * Turns result columns into what a chart draws: a padded range per axis, the plot rectangle inside
 * the widget, the linear map from data to screen, tick and grid values, and the pick of the
 * nearest point. chartRange or chartRangeWith gives the range first; the screen mappings,
 * chartPick and the tick walks then take it, and the mappings divide by its width and height,
 * which chartAxisRange keeps from being zero.
 */
#include "results/chart.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"

namespace tavrels {

std::array<double, 2> chartAxisRange(std::span<const double> values) {
    bool any = false;
    double lo = 0.0;
    double hi = 0.0;
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        if (!any) {
            lo = hi = v;
            any = true;
        } else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (!any) return {-1.0, 1.0};
    if (hi > lo) return {lo, hi};
    // Example: every value 50 gives pad 0.5 and the axis 49.5 .. 50.5; every value -200 gives pad
    // 2, so -202 .. -198.
    const double pad = lo == 0.0 ? 1.0 : std::abs(lo) * 0.01;
    // A subnormal value has no 1 % to spare: fall back to the unit pad.
    if (!(hi + pad > lo - pad)) return {lo - 1.0, hi + 1.0};
    return {lo - pad, hi + pad};
}

ChartRange chartRange(std::span<const double> xs, std::span<const double> ys) {
    const auto x = chartAxisRange(xs);
    const auto y = chartAxisRange(ys);
    return {x[0], x[1], y[0], y[1]};
}

// Net insets: 2.1 w on the left, 1.5 w on the right, 0.7 h at the top and 1.7 h at the bottom, so
// the plot sits right of and above centre.
ChartRect chartPlotRect(const ChartRect& paint, double labelW, double labelH) {
    ChartRect r{paint.left + 1.8 * labelW, paint.top + 1.2 * labelH, paint.right - 1.8 * labelW,
                paint.bottom - 1.2 * labelH};
    r.left += 0.3 * labelW;
    r.right += 0.3 * labelW;
    r.top -= 0.5 * labelH;
    r.bottom -= 0.5 * labelH;
    return r;
}

double chartScreenX(const ChartRange& r, const ChartRect& rect, double x) {
    return rect.left + rect.width() * (x - r.xmin) / (r.xmax - r.xmin);
}

// Screen y grows downwards, so ymin lands on rect.bottom and ymax on rect.top.
double chartScreenY(const ChartRange& r, const ChartRect& rect, double y) {
    return rect.bottom - rect.height() * (y - r.ymin) / (r.ymax - r.ymin);
}

// Seven equal steps cover min..max, and each sum is narrowed back to float, so rounding
// accumulates and the eighth value can differ slightly from max; 0 .. 7 gives 0, 1, ..., 7.
std::array<double, kChartTicks> chartTickValues(double min, double max) {
    std::array<double, kChartTicks> out{};
    const double step = (max - min) / (kChartTicks - 1);
    auto v = static_cast<float>(min);
    for (double& t : out) {
        t = v;
        v = static_cast<float>(static_cast<double>(v) + step);
    }
    return out;
}

std::array<double, kChartTicks> chartGridValues(double min, double max) {
    std::array<double, kChartTicks> out{};
    const double step = (max - min) / (kChartTicks - 1);
    auto v = static_cast<float>(min);
    for (double& t : out) {
        t = v;
        v = static_cast<float>(std::min(static_cast<double>(v) + step, max));
    }
    return out;
}

std::string chartTickLabel(double v, char sep) { return formatFixed(v, 4, sep); }

ChartTicks chartRoundTicks(double min, double max, int target) {
    ChartTicks t;
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min) || target < 2) {
        t.values = {min, max};
        t.decimals = 4;
        return t;
    }
    // Example: 0 .. 1 with target 6 gives raw 0.2, exponent -1 and unit 0.1; 0.2 fits under 2 ×
    // 0.1, so the step is 0.2 with one decimal and the ticks run 0, 0.2, ..., 1. For 0 .. 12, raw
    // 2.4 takes 5, giving 0, 5, 10, 15.
    const double raw = (max - min) / (target - 1);
    const int exponent = static_cast<int>(std::floor(std::log10(raw)));
    const double unit = std::pow(10.0, exponent);
    double mantissa = 10.0;
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * unit * (1.0 + 1e-9)) {
            mantissa = m;
            break;
        }
    t.step = mantissa * unit;
    // A mantissa of 10 makes the step 10^(exponent+1), so one decimal fewer is needed; raw 0.7
    // gives step 1 and no decimals.
    t.decimals = std::max(0, -(exponent + (mantissa == 10.0 ? 1 : 0)));
    const double first = std::floor(min / t.step + 1e-9);
    const double last = std::ceil(max / t.step - 1e-9);
    // Values are k × step for whole k instead of a running sum, so no error builds up; the
    // half-unit bound keeps the last k from being lost to rounding.
    for (double k = first; k <= last + 0.5; k += 1.0) t.values.push_back(k * t.step);
    return t;
}

std::string chartRoundLabel(double v, const ChartTicks& ticks, char sep) {
    std::string s = formatFixed(v, ticks.decimals, sep);
    // A label made only of a minus sign, zeros and separators, such as "-0,0", loses the sign.
    if (s == "-0" || (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0,.") == std::string::npos)) s.erase(0, 1);
    return s;
}

std::uint32_t chartSeriesColour(std::size_t k) {
    if (k < kChartPalette.size()) return chartCurveColour(k);
    // Hue, full saturation and one of three values (HSV), turned into RGB.
    const int h = static_cast<int>((k * 47 + 20) % 360);
    const int v = 150 + static_cast<int>(k % 3) * 40;
    const int sector = h / 60;
    const int f = h % 60;
    const int rising = (v * f + 30) / 60, falling = v - rising;
    int r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = v, g = rising; break;
        case 1: r = falling, g = v; break;
        case 2: g = v, b = rising; break;
        case 3: g = falling, b = v; break;
        case 4: r = rising, b = v; break;
        default: r = v, b = falling; break;
    }
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

std::string chartDataText(double x, double y, char sep) {
    return "X: " + formatFixed(x, 4, sep) + "   Y: " + formatFixed(y, 4, sep);
}

std::optional<std::size_t> chartPick(std::span<const double> xs, std::span<const double> ys, const ChartRange& r,
                                     const ChartRect& rect, double px, double py, double radius) {
    std::optional<std::size_t> best;
    double bestD = radius;
    const std::size_t n = std::min(xs.size(), ys.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Distances are taken after mapping, so radius is in the units of rect; only the first
        // min(xs, ys) rows are tried.
        const double d = std::hypot(chartScreenX(r, rect, xs[i]) - px, chartScreenY(r, rect, ys[i]) - py);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

ChartReferences gzReferenceLines(const ImoInputs& criteria) {
    ChartReferences r;
    r.verticals = {{criteria.cr3De.value, criteria.cr3De.text + "º"}, {criteria.cr3Ate.value, criteria.cr3Ate.text + "º"}};
    r.horizontals = {{criteria.cr4Valor.value, "GZ = " + criteria.cr4Valor.text}};
    return r;
}

ChartRange chartRangeWith(std::span<const double> xs, std::span<const double> ys, const ChartReferences& refs) {
    // The line positions join the data before the range is taken, so a reference line outside the
    // curves still lies inside the plot.
    std::vector<double> allX(xs.begin(), xs.end()), allY(ys.begin(), ys.end());
    for (const ChartLine& l : refs.verticals) allX.push_back(l.value);
    for (const ChartLine& l : refs.horizontals) allY.push_back(l.value);
    return chartRange(allX, allY);
}

}  // namespace tavrels
