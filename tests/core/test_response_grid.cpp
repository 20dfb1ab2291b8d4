#include "analysis/response_grid.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/response_view.h"
#include "base/format.h"
#include "fixtures.h"

namespace tavrels {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Box barge 100 x 20 x 10 as an import leaves it.
AnalysisState bargeState() { return fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11)); }

TEST(GridValues, InclusiveBoundsWithoutRepeatedAddition) {
    struct Case {
        double first, last, step;
        std::size_t count;
        double lastValue;
    };
    const Case cases[] = {
        {0, 20, 0.5, 41, 20},      // the drafts of the form
        {-40, 40, 2, 41, 40},      // the trims of the form
        {0, 0.3, 0.1, 4, 0.3},     // repeated addition would stop at 0.2
        {0, 1, 1, 2, 1},           // a step equal to its range gives two values
        {-10, -4, 3, 3, -4},
        {0.1, 0.7, 0.2, 4, 0.7},
        {0, 1, 1.5, 1, 0},         // a step larger than the range: the first value only
    };
    for (const Case& c : cases) {
        const auto v = gridValues(c.first, c.last, c.step);
        ASSERT_EQ(v.size(), c.count) << c.first << ".." << c.last << " by " << c.step;
        EXPECT_EQ(v.front(), c.first);
        EXPECT_NEAR(v.back(), c.lastValue, 1e-12);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], c.first + double(i) * c.step);
    }
    const double nan = std::nan(""), inf = INFINITY;
    for (auto [a, b, s] : {std::array{0.0, 1.0, 0.0}, {0.0, 1.0, -1.0}, {0.0, 1.0, nan}, {nan, 1.0, 0.1},
                           {0.0, inf, 1.0}, {-inf, 0.0, 1.0}})
        EXPECT_TRUE(gridValues(a, b, s).empty()) << a << " " << b << " " << s;
    EXPECT_EQ(gridValues(0, 1e9, 1, 10).size(), 11u);  // capped
}

TEST(GridValidation, ChecksInOrderWithTheirMessages) {
    // The box holds L*B*(D - 0,0001) up to the rounding of its float offsets.
    double vmax = 0;
    {
        AnalysisState s = bargeState();
        ASSERT_EQ(validateGrid(s, GridInputs{}), "");
        vmax = s.cond.DeslocMax;
        ASSERT_NEAR(vmax, 100 * 20 * (10 - 0.0001), 1e-3);
    }
    const std::string maior = std::string(kMsgDeslocProjMaior) + formatFixed(vmax, 4, ',') + " [Vol].";
    struct Case {
        const char* what;
        GridInputs in;
        std::string message;
    };
    auto with = [](auto edit) {
        GridInputs in;
        edit(in);
        return in;
    };
    const Case cases[] = {
        {"defaults", GridInputs{}, ""},
        {"draft step 0", with([](GridInputs& i) { i.PassoCal = 0; }), kMsgVariacaoInvalida},
        {"trim step negative", with([](GridInputs& i) { i.PassoTrim = -2; }), kMsgVariacaoInvalida},
        {"draft step past range", with([](GridInputs& i) { i.PassoCal = 21; }), kMsgVariacaoInvalida},
        {"trim bounds swapped", with([](GridInputs& i) { i.DeTrim = 40, i.AteTrim = -40; }), kMsgVariacaoInvalida},
        {"step equal to range", with([](GridInputs& i) { i.PassoCal = 20, i.PassoTrim = 80; }), ""},
        {"0,1 to 0,3 by 0,2", with([](GridInputs& i) { i.DeCal = 0.1, i.AteCal = 0.3, i.PassoCal = 0.2; }), ""},
        {"tiny step", with([](GridInputs& i) { i.PassoCal = 1e-6; }), kMsgGradeGrande},
        // Beyond the trims a condition accepts the slope wraps round (180.02
        // would float as 0.02): refused, as is a step that repeats a value.
        {"trims to 75", with([](GridInputs& i) { i.DeTrim = -75, i.AteTrim = 75, i.PassoTrim = 5; }), ""},
        {"trims past 75", with([](GridInputs& i) { i.DeTrim = 170, i.AteTrim = 190, i.PassoTrim = 5; }),
         kMsgVariacaoInvalida},
        {"trims below -75", with([](GridInputs& i) { i.DeTrim = -76; }), kMsgVariacaoInvalida},
        {"draft step lost to rounding",
         with([](GridInputs& i) { i.DeCal = 1e6, i.AteCal = 1e6 + 1e-9, i.PassoCal = 2e-11; }), kMsgVariacaoInvalida},
        // Steps before displacement, displacement before density.
        {"steps first", with([](GridInputs& i) { i.PassoCal = 0, i.DeslocProjAnalise = -1, i.rho = 0; }),
         kMsgVariacaoInvalida},
        {"negative displacement", with([](GridInputs& i) { i.DeslocProjAnalise = -1, i.LCG = -1; }),
         kMsgDeslocProjNegativo},
        {"displacement over the largest volume", with([](GridInputs& i) { i.DeslocProjAnalise = 20500, i.LCG = -1; }),
         maior},
        {"largest volume exactly", with([vmax](GridInputs& i) { i.rho = 1, i.DeslocProjAnalise = vmax; }), ""},
        {"LCG below 0", with([](GridInputs& i) { i.LCG = -0.001; }), kMsgLCGProjeto},
        {"LCG past Loa", with([](GridInputs& i) { i.LCG = 100.001; }), kMsgLCGProjeto},
        {"LCG at Loa", with([](GridInputs& i) { i.LCG = 100; }), ""},
        {"density 0 skips the volume check", with([](GridInputs& i) { i.rho = 0, i.DeslocProjAnalise = 1e9; }),
         kMsgDensidade},
        {"negative density after the LCG", with([](GridInputs& i) { i.rho = -1, i.LCG = -1; }), kMsgLCGProjeto},
        {"negative density", with([](GridInputs& i) { i.rho = -1; }), kMsgDensidade},
        {"density not a number", with([](GridInputs& i) { i.rho = std::nan(""); }), kMsgDensidade},
        {"a tiny density skips the volume check", with([](GridInputs& i) { i.rho = 1e-320; }), kMsgDensidadeMinima},
    };
    for (const Case& c : cases) {
        AnalysisState s = bargeState();
        EXPECT_EQ(validateGrid(s, c.in), c.message) << c.what;
    }
}

TEST(GridValidation, ARefusalKeepsThePreviousGridButMeasuresTheHull) {
    AnalysisState s = bargeState();
    GridInputs in;
    in.AteCal = 4, in.PassoCal = 2, in.DeTrim = -2, in.AteTrim = 2;
    ASSERT_EQ(runGrid(s, in), "");
    const ResponseState before = s.response;

    GridInputs bad = in;
    bad.rho = 2.5;
    bad.LCG = -1;
    EXPECT_EQ(runGrid(s, bad), kMsgLCGProjeto);
    EXPECT_EQ(s.cond.rho, 2.5);
    EXPECT_NEAR(s.cond.DeslocMax, 100 * 20 * (10 - 0.0001), 1e-3);
    EXPECT_TRUE(s.calc.WP.empty());
    EXPECT_EQ(s.response.trimarmazena, before.trimarmazena);
    EXPECT_EQ(s.response.caladoarmazena, before.caladoarmazena);
    EXPECT_EQ(s.response.DeslArmazena, before.DeslArmazena);
    EXPECT_EQ(s.response.rho, before.rho);
}

TEST(ResponseGrid, FormDefaultsGiveA41By41GridWithBothBounds) {
    AnalysisState s = bargeState();
    ASSERT_EQ(runGrid(s, GridInputs{}), "");
    const ResponseState& r = s.response;
    ASSERT_EQ(r.trimarmazena.size(), 41u);
    ASSERT_EQ(r.caladoarmazena.size(), 41u);
    EXPECT_EQ(r.trimarmazena.front(), -40);
    EXPECT_EQ(r.trimarmazena.back(), 40);
    EXPECT_EQ(r.caladoarmazena.back(), 20);
    ASSERT_EQ(r.LCBarmazena.size(), 41u);
    for (const auto& row : r.DeslArmazena) EXPECT_EQ(row.size(), 41u);
    EXPECT_EQ(r.T0, 5.0);
    EXPECT_EQ(s.cond.T0, 5.0);
    EXPECT_EQ(s.display.waterPlateHeight, 5.0);
}

// Upright box barge L x B with T0 = D/2: at trim t and draft d, while both ends
// stay wet, the water is d + a(1 - 2x/L) deep at x (a = tan(t) L/2), so the
// volume is L*B*d, its centre lies tan(t) L^2/(12 d) aft of midship and
// (d^2 + a^2/3)/(2d) above the keel. The stations are h apart and the
// trapezoidal rule integrates the quadratic moments with an error of its own,
// which the expected values include.
TEST(ResponseGrid, BoxBargeSamplesMatchTheClosedForm) {
    const double L = 100, B = 20, rho = 1.025, h = 1, T0 = 5;
    const HullModel hull = fixtures::boxBarge(L, B, 10, 101);
    GridPlan gridIn;
    gridIn.trims = {-2, 0, 1, 3};
    gridIn.drafts = {0, 3, 4.5, 7};
    gridIn.T0 = T0;
    gridIn.rho = rho;
    for (bool fromOrigin : {true, false}) {
        gridIn.lcbFromOrigin = fromOrigin;
        const GridTables g = computeGrid(hull, gridIn, 1);
        EXPECT_EQ(g.minZ2, 0.0);
        // At trim 0 and draft 0 the hull only touches the water: no volume, no LCB.
        EXPECT_EQ(g.Desl[1][0], 0.0);
        EXPECT_TRUE(std::isnan(g.LCB[1][0]));
        for (std::size_t k = 0; k < gridIn.trims.size(); ++k) {
            const double t = gridIn.trims[k] * kDeg, a = std::tan(t) * L / 2;
            for (std::size_t j = 1; j < gridIn.drafts.size(); ++j) {
                const double d = gridIn.drafts[j];
                EXPECT_NEAR(g.Desl[k][j], L * B * d * rho, 1e-6 * L * B * d);
                const double xb = L / 2 - std::tan(t) * L * L / (12 * d) - a * h * h / (3 * L * d);
                const double zb = (d * d + a * a / 3) / (2 * d) + a * a * h * h / (3 * L * L * d);
                // "a.p.O.": the centre turned into the level-water frame about
                // (0, T0), the keel standing at T0 - d.
                const double expect =
                    fromOrigin ? xb * std::cos(t) - (zb + T0 - d - T0) * std::sin(t) - std::sin(t) * (d - T0) : xb;
                EXPECT_NEAR(g.LCB[k][j], expect, 1e-4) << gridIn.trims[k] << " " << d << " " << fromOrigin;
            }
        }
    }
}

TEST(ResponseGrid, ThreadsGiveTheSerialTablesBitForBit) {
    const HullModel hull = fixtures::wigley(100, 10, 6, 8, 21, 9);
    GridPlan gridIn;
    gridIn.trims = gridValues(-10, 10, 1);
    gridIn.drafts = gridValues(-1, 7, 0.5);
    gridIn.heel = 12;
    gridIn.T0 = 4;
    gridIn.rho = 1.025;
    const GridTables serial = computeGrid(hull, gridIn, 1);
    auto bits = [](const std::vector<std::vector<double>>& t) {
        std::vector<std::uint64_t> b;
        for (const auto& row : t)
            for (double v : row) b.push_back(std::bit_cast<std::uint64_t>(v));
        return b;
    };
    for (unsigned threads : {2u, 3u, 8u}) {
        const GridTables par = computeGrid(hull, gridIn, threads);
        EXPECT_EQ(par.minZ2, serial.minZ2);
        EXPECT_EQ(bits(par.LCB), bits(serial.LCB)) << threads;
        EXPECT_EQ(bits(par.Desl), bits(serial.Desl)) << threads;
    }
}

TEST(ResponseGrid, HeelLowersTheHullToItsHeeledKeel) {
    // A heeled box's lowest point is a bilge corner below the keel line; the
    // draft counts from there, so draft 0 is still dry and a small draft wets
    // only a sliver.
    const HullModel hull = fixtures::boxBarge(100, 20, 10, 11);
    GridPlan gridIn;
    gridIn.trims = {0, 1};
    gridIn.drafts = {0, 0.5};
    gridIn.heel = 10;
    gridIn.T0 = 5;
    const GridTables g = computeGrid(hull, gridIn, 1);
    // Bilge corner of the box turned 10 degrees about (0, 5).
    const double s = std::sin(10 * kDeg), c = std::cos(10 * kDeg);
    EXPECT_NEAR(g.minZ2, std::min(-10 * s - 5 * c, 10 * s - 5 * c) + 5, 1e-5);
    EXPECT_EQ(g.Desl[0][0], 0.0);
    // Triangular wedge: depth 0.5 below the water at the corner, slopes tan(10) and cot(10).
    const double wedge = 0.5 * 0.5 * (1 / std::tan(10 * kDeg) + std::tan(10 * kDeg)) / 2 * 100;
    EXPECT_NEAR(g.Desl[0][1], wedge, 1e-3 * wedge);
}

TEST(ResponseRangeTest, NaNPassedOverAndAZeroRangePadded) {
    const double nan = std::nan("");
    const ResponseRange r = responseRange({{nan, 3, 7}, {5, nan, -1}});
    EXPECT_EQ(r.min, -1);
    EXPECT_EQ(r.max, 7);
    for (const auto& flat : {std::vector<std::vector<double>>{{4, 4}, {4, nan}},
                             std::vector<std::vector<double>>{{0, 0}}, std::vector<std::vector<double>>{{nan}}}) {
        const ResponseRange p = responseRange(flat);
        EXPECT_LT(p.min, p.max);
        EXPECT_TRUE(std::isfinite(10 / (p.max - p.min)));
    }
}

TEST(ResponseDisplay, DesignSurfacesAndLinesOfARun) {
    AnalysisState s = bargeState();
    GridInputs in;
    in.DeCal = 0, in.AteCal = 4.5, in.PassoCal = 2;  // drafts 0, 2, 4: the bound 4,5 is not a grid value
    in.DeTrim = -2, in.AteTrim = 2, in.PassoTrim = 2;
    in.LCG = 50, in.VCG = 3;
    in.DeslocProjAnalise = 4100;
    ASSERT_EQ(runGrid(s, in), "");
    ResponseState& r = s.response;

    // The design LCG at trim 0 is the LCG itself; it moves with the trim only.
    ASSERT_EQ(r.Respostaprojeto.size(), 3u);
    EXPECT_EQ(r.Respostaprojeto[1], 50.0);
    const double t = 2 * kDeg;
    EXPECT_NEAR(r.Respostaprojeto[2], 50 * std::cos(t) - (3 - 5) * std::sin(t), 1e-4);

    // The response surface leaves out the cells' triangles that touch the
    // empty samples at draft 0; the design band spans the bound of the drafts.
    const auto surf = responseSurface(r);
    // Only trim 0 is dry at draft 0 (a trimmed waterline wets one end): three
    // of the eight triangles touch that sample.
    EXPECT_EQ(surf.size(), (8u - 3) * 3);
    for (const auto& p : surf) EXPECT_TRUE(std::isfinite(p.Y));
    const auto band = designSurface(r);
    ASSERT_EQ(band.size(), 12u);
    EXPECT_EQ(band[2].Z, 4.5f);
    EXPECT_EQ(band[0].X, -2.0f);
    EXPECT_EQ(band[0].Y, -r.Respostaprojeto[0]);

    // The displacement: a flat design band, the range of the displacement.
    selectResponse(s, false);
    EXPECT_EQ(r.Respostaprojeto, std::vector<double>(3, 4100));
    EXPECT_EQ(r.minimoLCBanalise, 0.0);
    EXPECT_NEAR(r.maximoLCBanalise, 8200, 1e-2);
    const auto scale = responseScale(r);
    EXPECT_DOUBLE_EQ(scale[0], 10.0 / 4);
    EXPECT_DOUBLE_EQ(scale[2], 10.0 / 4.5);
    EXPECT_EQ(responseSurface(r).size(), 2u * 2 * 2 * 3);
    const auto lines = responseLines(r);
    EXPECT_EQ(lines.size(), 3u * 2 + 3u * 2 + 3);  // along drafts, along trims, axes
    EXPECT_EQ(lines.back().argb, kArgbRed);
    EXPECT_EQ(caladoLabel(4.25), "ΔCalado: 4,2500");
    EXPECT_EQ(respostaLabel(false, 8200), "Deslocamento: 8200,0000");
}

TEST(ResponseDisplay, TheFloorBeforeAnyRunIsTheBoxsFloorAndAfterARunUnderTheGrid) {
    const ResponseState empty;
    const FloorGrid before = floorGrid(empty);
    const auto s = responseScale(empty);
    // Ten scaled units a side around the origin, a line every scaled unit.
    EXPECT_DOUBLE_EQ(before.width * s[0], 10.0);
    EXPECT_DOUBLE_EQ(before.depth * s[2], 10.0);
    EXPECT_DOUBLE_EQ(before.spacingX * s[0], 1.0);
    EXPECT_DOUBLE_EQ(before.spacingZ * s[2], 1.0);
    EXPECT_EQ(before.centre, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(responseCentre(empty), (std::array<double, 3>{0, 0, 0}));

    AnalysisState st = bargeState();
    GridInputs in;
    in.DeCal = 0, in.AteCal = 4, in.PassoCal = 2;
    in.DeTrim = -2, in.AteTrim = 6, in.PassoTrim = 2;
    in.LCG = 50;
    ASSERT_EQ(runGrid(st, in), "");
    const FloorGrid after = floorGrid(st.response);
    EXPECT_EQ(after.width, 8);
    EXPECT_EQ(after.depth, 4);
    EXPECT_EQ(after.centre[0], 2);
    EXPECT_EQ(after.centre[2], 2);
    EXPECT_EQ(after.spacingX, 1);
}

}  // namespace
}  // namespace tavrels
