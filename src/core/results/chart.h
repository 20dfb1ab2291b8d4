#pragma once
// The arithmetic of the 2D chart of a result column against the first
// column: ranges, the plot rectangle left by the tick labels, the tick and
// grid values, the mapping from data to screen and the picking of a point.
// The widget only paints what these give.
#include <array>
#include <vector>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stability/imo.h"

namespace tavrels {

inline constexpr int kChartTicks = 8;
inline constexpr const char* kChartDataEmpty = "X:         Y:";

struct ChartRange {
    double xmin = -1.0, xmax = 1.0, ymin = -1.0, ymax = 1.0;
};

struct ChartRect {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// The extremes of one axis. Values that are not finite are passed over. An
// axis whose values are all equal (one row, or a constant column such as the
// displacement along a heel sweep) would map through a zero range; it gets
// v - 1 .. v + 1 when v is 0 and v -/+ 1 % of |v| otherwise. No finite value
// at all gives -1 .. 1.
std::array<double, 2> chartAxisRange(std::span<const double> values);
ChartRange chartRange(std::span<const double> xs, std::span<const double> ys);

// The plot rectangle inside the paint rectangle, given the widest (w) and
// tallest (h) of the y-extreme labels: 1.8 w off the left and right, 1.2 h
// off the top and bottom, then 0.3 w to the right and 0.5 h up.
ChartRect chartPlotRect(const ChartRect& paint, double labelW, double labelH);

double chartScreenX(const ChartRange& r, const ChartRect& rect, double x);
double chartScreenY(const ChartRange& r, const ChartRect& rect, double y);

// The eight tick values from min to max; the running value is kept in single
// precision, as the labels always were.
std::array<double, kChartTicks> chartTickValues(double min, double max);
// The grid lines: the same walk with the value clamped to max after each step.
std::array<double, kChartTicks> chartGridValues(double min, double max);

std::string chartTickLabel(double v, char sep = ',');

// Round ticks for a printed chart: 1, 2 or 5 × 10^n apart, about `target`
// of them, the first at or below `min` and the last at or above `max` (the
// axis then runs from the first to the last). Values are whole multiples of
// the step, so that their labels carry no floating-point residue.
struct ChartTicks {
    std::vector<double> values;
    double step = 1.0;
    int decimals = 0;  // the step's own decimals
};
ChartTicks chartRoundTicks(double min, double max, int target = 6);
// A tick's label with the step's decimals ("0,5", "25", "1200").
std::string chartRoundLabel(double v, const ChartTicks& ticks, char sep = ',');

// "X: 1,0000   Y: 2,0000", the text of the data panel of a picked point.
std::string chartDataText(double x, double y, char sep = ',');

// The point whose screen position lies nearest to (px, py), strictly within
// `radius`; none when no point is that close. Rows in order, the first of
// equally near points wins.
std::optional<std::size_t> chartPick(std::span<const double> xs, std::span<const double> ys, const ChartRange& r,
                                     const ChartRect& rect, double px, double py, double radius);

// --- one style for every chart: the window's and the report's ----------------
// Colours are 0xRRGGBB.

// The curves: the first in red, the further ones in turn in the colours after it.
inline constexpr std::array<std::uint32_t, 7> kChartPalette = {0xff0000, 0x0040c0, 0x008000, 0xc06000,
                                                              0x800080, 0x008080, 0x606060};
constexpr std::uint32_t chartCurveColour(std::size_t k) {
    return k == 0 ? kChartPalette[0] : kChartPalette[1 + (k - 1) % (kChartPalette.size() - 1)];
}
// The k-th curve of a chart with a legend: the palette's colours, then hues
// of their own, so that no two curves of a chart share one.
std::uint32_t chartSeriesColour(std::size_t k);
// Reference lines (the criteria's angles and GZ): dashed, in this colour.
inline constexpr std::uint32_t kChartReferenceColour = 0x0030a0;
// Constant levers (the weather criterion's lw1 and lw2): dashed, in this colour.
inline constexpr std::uint32_t kChartLeverColour = 0x0000ff;

// A reference line across the plot at `value` (an x for a vertical line, a y
// for a horizontal one), with its label.
struct ChartLine {
    double value = 0.0;
    std::string label;
};
struct ChartReferences {
    std::vector<ChartLine> verticals, horizontals;
    bool empty() const { return verticals.empty() && horizontals.empty(); }
};

// The reference lines of the GZ curve: the angles of criterion 3 ("30º",
// "40º") and the GZ of criterion 4 ("GZ = 0,20"), labelled as typed.
ChartReferences gzReferenceLines(const ImoInputs& criteria);

// The range of a chart that holds every curve and every reference line.
ChartRange chartRangeWith(std::span<const double> xs, std::span<const double> ys, const ChartReferences& refs);

}  // namespace tavrels
