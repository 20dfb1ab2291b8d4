/*
 * Tests the chart helpers: value ranges padded so the low end stays below the high end, a plot
 * rectangle inset in the paint area with data mapped linearly onto it, eight evenly spaced float
 * ticks with comma-decimal labels, round steps for printed charts, nearest-point picking within a
 * strict screen radius, and distinct series colours. The range that chartRange returns feeds
 * chartScreenX, chartScreenY and chartPick, so those tests build the range first and then map or
 * pick through it.
 */
#include "results/chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace tavrels {
namespace {

struct RangeCase {
    const char* name;
    std::vector<double> values;
    double lo, hi;
};

// Equal values get a pad of 1% of their size (250 gives 247.5..252.5, -4 gives -4.04..-3.96) and a
// pad of 1 at zero or for a subnormal value. NaN and infinities are skipped, and input with no
// finite value falls back to -1..1.
TEST(ChartAxisRange, ExtremesWithAPaddedRangeForEqualValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const RangeCase cases[] = {
        {"spread", {3.0, -2.0, 7.5, 0.0}, -2.0, 7.5},
        {"one row at zero", {0.0}, -1.0, 1.0},
        {"constant column", {250.0, 250.0, 250.0}, 247.5, 252.5},
        {"negative constant", {-4.0, -4.0}, -4.04, -3.96},
        {"not finite values passed over", {nan, 1.0, inf, 2.0}, 1.0, 2.0},
        {"nothing finite", {nan, -inf}, -1.0, 1.0},
        {"empty", {}, -1.0, 1.0},
        {"subnormal constant", {5e-324}, 5e-324 - 1.0, 5e-324 + 1.0},
    };
    for (const auto& c : cases) {
        const auto r = chartAxisRange(c.values);
        EXPECT_DOUBLE_EQ(r[0], c.lo) << c.name;
        EXPECT_DOUBLE_EQ(r[1], c.hi) << c.name;
        EXPECT_LT(r[0], r[1]) << c.name;
    }
}

// The expected borders are inset by 90 horizontally and 12 vertically, with the whole rectangle
// moved 15 right and 5 up. Data x runs left to right and data y upward, so the lowest y (-0.5)
// lands on the bottom border and the highest on the top.
TEST(ChartMapping, PlotRectAndEndsOfTheRangeOnItsBorders) {
    const ChartRect paint{0, 0, 600, 300};
    const ChartRect r = chartPlotRect(paint, 50, 10);
    EXPECT_DOUBLE_EQ(r.left, 0 + 90 + 15);
    EXPECT_DOUBLE_EQ(r.right, 600 - 90 + 15);
    EXPECT_DOUBLE_EQ(r.top, 0 + 12 - 5);
    EXPECT_DOUBLE_EQ(r.bottom, 300 - 12 - 5);

    const std::vector<double> xs{0, 90, 180};
    const std::vector<double> ys{-0.5, 1.0, 0.25};
    const ChartRange range = chartRange(xs, ys);
    EXPECT_DOUBLE_EQ(chartScreenX(range, r, 0), r.left);
    EXPECT_DOUBLE_EQ(chartScreenX(range, r, 180), r.right);
    EXPECT_DOUBLE_EQ(chartScreenX(range, r, 90), (r.left + r.right) / 2);
    EXPECT_DOUBLE_EQ(chartScreenY(range, r, -0.5), r.bottom);
    EXPECT_DOUBLE_EQ(chartScreenY(range, r, 1.0), r.top);

    // A constant column maps into the middle of the plot, never to NaN.
    const std::vector<double> flat{7.0, 7.0, 7.0};
    const ChartRange fr = chartRange(xs, flat);
    EXPECT_DOUBLE_EQ(chartScreenY(fr, r, 7.0), (r.top + r.bottom) / 2);
}

// Ticks step by (max - min) / 7, so 0..180 gives steps of 25.7143, labelled with four decimals and
// a decimal comma. Grid values stay at or below the maximum and within 1e-4 of the ticks. From -1
// to 0.4 the step is 0.2, so the sixth tick is 0 and its label reads 0,0000.
TEST(ChartTicks, EightLabelsFromMinToMaxInSinglePrecision) {
    const char* expected[] = {"0,0000",   "25,7143",  "51,4286",  "77,1429",
                              "102,8571", "128,5714", "154,2857", "180,0000"};
    const auto ticks = chartTickValues(0.0, 180.0);
    for (int i = 0; i < kChartTicks; ++i) EXPECT_EQ(chartTickLabel(ticks[i]), expected[i]) << i;
    // The running value is a float: the last tick sits a little short of 180.
    EXPECT_EQ(ticks[7], static_cast<double>(179.99998474121094f));

    const auto grid = chartGridValues(0.0, 180.0);
    for (int i = 0; i < kChartTicks; ++i) {
        EXPECT_LE(grid[i], 180.0) << i;
        EXPECT_NEAR(grid[i], ticks[i], 1e-4) << i;
    }
    const auto neg = chartTickValues(-1.0, 0.4);
    EXPECT_EQ(chartTickLabel(neg[0]), "-1,0000");
    EXPECT_EQ(chartTickLabel(neg[5]), "0,0000");
}

// Screen y is flipped, so points with y = 0 sit at screen y 100 and points with y = 1 at 0. For
// example, (34, 1) is about 1.2 from point 1 at (33.3, 0). A distance exactly equal to the radius
// misses, and empty data picks nothing.
TEST(ChartPick, NearestPointWithinTheRadius) {
    const ChartRect rect{0, 0, 100, 100};
    const std::vector<double> xs{0, 1, 2, 3};
    const std::vector<double> ys{0, 1, 0, 1};
    const ChartRange range = chartRange(xs, ys);  // screen x = 0, 33.3, 66.7, 100
    struct Case {
        double px, py;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {0.5, 99.5, 0},
        {34.0, 1.0, 1},
        {66.0, 100.0, 2},
        {50.0, 50.0, std::nullopt},
        {100.0, 3.0, std::nullopt},  // 3 away with a radius of 3: not strictly inside
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chartPick(xs, ys, range, rect, c.px, c.py, 3.0), c.index) << c.px << "," << c.py;
    }
    EXPECT_EQ(chartPick({}, {}, range, rect, 0, 0, 3.0), std::nullopt);
    EXPECT_EQ(chartDataText(1.5, -0.25), "X: 1,5000   Y: -0,2500");
}

}  // namespace
}  // namespace tavrels

// A printed chart's ticks: round steps, the data inside, labels without residue.
TEST(Chart, RoundTicksForPrintedCharts) {
    // Each case checks the chosen step and that the first and last ticks enclose the data on
    // multiples of it; for example, 4878..12195 with step 2000 runs from 4000 to 14000. Labels
    // print only the decimals the step needs, so 0.2 reads 0,2, and a negative zero prints without
    // a minus sign.
    const struct {
        double min, max;
        double step;
        double first, last;
        const char* label;  // the second tick's label
    } cases[] = {
        {0.0, 180.0, 50.0, 0.0, 200.0, "50"},
        {-3.6806, 3.6808, 2.0, -4.0, 4.0, "-2"},
        {0.1, 0.7, 0.2, 0.0, 0.8, "0,2"},
        {4878.0, 12195.0, 2000.0, 4000.0, 14000.0, "6000"},
        {0.0, 0.3, 0.1, 0.0, 0.3, "0,1"},
        {0.0, 0.09, 0.02, 0.0, 0.1, "0,02"},
    };
    for (const auto& c : cases) {
        const tavrels::ChartTicks t = tavrels::chartRoundTicks(c.min, c.max);
        EXPECT_DOUBLE_EQ(t.step, c.step) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(t.values.front(), c.first) << c.min;
        EXPECT_DOUBLE_EQ(t.values.back(), c.last) << c.max;
        EXPECT_LE(t.values.front(), c.min);
        EXPECT_GE(t.values.back(), c.max);
        ASSERT_GE(t.values.size(), 2u);
        EXPECT_EQ(tavrels::chartRoundLabel(t.values[1], t), c.label);
        EXPECT_EQ(tavrels::chartRoundLabel(-0.0, t).find('-'), std::string::npos);
    }
}

// A chart of many curves (KN at every angle of a fine list) never draws two in one colour.
TEST(Chart, SeriesColoursNeverRepeatWithinAChart) {
    // Sixty curves each get a colour that fits in 24 bits; insert(...).second turns false on any
    // repeat. Curve 0 takes the first palette entry.
    std::set<std::uint32_t> seen;
    for (std::size_t k = 0; k < 60; ++k) {
        const std::uint32_t c = tavrels::chartSeriesColour(k);
        EXPECT_TRUE(seen.insert(c).second) << "curve " << k;
        EXPECT_LE(c, 0xffffffu);
    }
    EXPECT_EQ(tavrels::chartSeriesColour(0), tavrels::kChartPalette[0]);
}
