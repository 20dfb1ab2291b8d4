#include "analysis/crossing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/placement.h"
#include "analysis/response_grid.h"
#include "analysis/response_view.h"
#include "fixtures.h"

namespace tavrels {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
const double nan = std::nan("");
const std::array<double, 3> kUnit = {1, 1, 1};

std::vector<TPoint3D> pts(std::initializer_list<std::array<float, 3>> xs) {
    std::vector<TPoint3D> v;
    for (const auto& x : xs) v.push_back({x[0], x[1], x[2]});
    return v;
}

void expectPoints(const TPoint3DDynArray& got, const std::vector<TPoint3D>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].X, want[i].X) << what << " point " << i;
        EXPECT_FLOAT_EQ(got[i].Y, want[i].Y) << what << " point " << i;
        EXPECT_FLOAT_EQ(got[i].Z, want[i].Z) << what << " point " << i;
    }
}

// One row of drafts 0..4 against the design 2, for both kinds. With one row
// the pass along the trims adds each sample that equals the design once more.
// An exact hit is the sample itself and turns the side flag over, so the
// sample after it, back on the first side, gives no second point.
TEST(CrossingPoints, ExactEqualityAndTheSideFlagAlongTheDrafts) {
    const std::vector<double> trims = {0}, drafts = {0, 1, 2, 3, 4};
    struct Case {
        const char* what;
        std::vector<double> row;
        std::vector<TPoint3D> want;
    };
    const Case cases[] = {
        {"above, exact, below, exact, above", {3, 2, 1, 2, 3}, pts({{0, 1, 2}, {0, 3, 2}, {0, 1, 2}, {0, 3, 2}})},
        {"below then above between samples", {1, 1.5, 3, 3, 3}, pts({{0, 4.0f / 3, 2}})},
        {"above then below between samples", {4, 3, 1, 1, 1}, pts({{0, 1.5f, 2}})},
        {"starts on the design", {2, 3, 1, 1, 1}, pts({{0, 0, 2}, {0, 1.5f, 2}, {0, 0, 2}})},
        {"never meets", {5, 6, 7, 8, 9}, {}},
    };
    for (const Case& c : cases)
        for (CrossingKind kind : {CrossingKind::LCB, CrossingKind::Desl})
            expectPoints(crossingPoints(trims, drafts, {c.row}, {2.0}, kind), c.want, c.what);
}

TEST(CrossingPoints, AlongTheTrimsTheLcbDesignMovesWithTheTrim) {
    // Two rows, one column: the response falls 10 -> 0, the design rises 2 -> 6;
    // they meet where 10 - 10u = 2 + 4u, u = 8/14.
    const std::vector<double> trims = {-1, 1}, drafts = {3};
    const TPoint3DDynArray lcb = crossingPoints(trims, drafts, {{10}, {0}}, {2, 6}, CrossingKind::LCB);
    const double u = 8.0 / 14;
    expectPoints(lcb, pts({{float(-1 + 2 * u), 3, float(10 - 10 * u)}}), "lcb");
    // The displacement's design is one value (the first row's here): 10 -> 0 meets 2 at u = 0,8.
    const TPoint3DDynArray desl = crossingPoints(trims, drafts, {{10}, {0}}, {2, 2}, CrossingKind::Desl);
    expectPoints(desl, pts({{0.6f, 3, 2}}), "desl");
}

TEST(CrossingPoints, NaNSamplesArePassedOverAndTheirCrossingsCleaned) {
    const std::vector<double> trims = {0}, drafts = {0, 1, 2, 3};
    // A first sample with no volume is passed over: the crossing between the
    // next two is found.
    expectPoints(crossingCurve(trims, drafts, {{nan, 5, 3, 1}}, {4}, CrossingKind::LCB, kUnit),
                 pts({{0, 1.5f, 4}}), "leading NaN");
    // A crossing next to a passed-over sample is interpolated from it and removed.
    const TPoint3DDynArray raw = crossingPoints(trims, drafts, {{5, nan, 3, 1}}, {4}, CrossingKind::LCB);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_TRUE(std::isnan(raw[0].Y));
    EXPECT_TRUE(crossingCurve(trims, drafts, {{5, nan, 3, 1}}, {4}, CrossingKind::LCB, kUnit).empty());
}

TEST(CrossingOrder, StartsLowAndWalksToTheNearestInTheViewersUnits) {
    // Points (trim, draft, value). The LCB curve starts at its lowest draft;
    // in plain distance (0,0) is nearer to (0,2) than to (3,0), but with the
    // trim shrunk ten times (3,0) is nearer.
    TPoint3DDynArray c = pts({{0, 2, 0}, {0, 0, 0}, {3, 0, 0}});
    orderCrossing(c, CrossingKind::LCB, {0.1, 1, 1});
    expectPoints(c, pts({{0, 0, 0}, {3, 0, 0}, {0, 2, 0}}), "scaled");
    c = pts({{0, 2, 0}, {0, 0, 0}, {3, 0, 0}});
    orderCrossing(c, CrossingKind::LCB, kUnit);
    expectPoints(c, pts({{0, 0, 0}, {0, 2, 0}, {3, 0, 0}}), "unit scale");
    // The displacement curve starts at its lowest trim, the earliest of equals,
    // and ignores the scale (which would make the draft step count most).
    c = pts({{1, 0, 0}, {-1, 5, 0}, {-1, 4, 0}, {1, 4.5f, 0}});
    orderCrossing(c, CrossingKind::Desl, {1, 1, 100});
    expectPoints(c, pts({{-1, 5, 0}, {-1, 4, 0}, {1, 4.5f, 0}, {1, 0, 0}}), "displacement");
}

TEST(CrossingEquilibrium, LastHitWinsAndNoHitIsNotFound) {
    // D runs along draft 0 and then straight up at trim 10 (a segment of one
    // trim: no finite slope); L crosses D's second segment first in its own
    // order, then D's first one. Displacement segments outside, LCB inside:
    // the meeting of D's second segment comes last.
    const TPoint3DDynArray D = pts({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const TPoint3DDynArray L = pts({{12, 5, 0}, {8, 5, 0}, {5, -5, 0}});
    Equilibrium e = equilibrium(L, D);
    ASSERT_TRUE(e.found);
    EXPECT_NEAR(e.trim, 10, 1e-12);
    EXPECT_NEAR(e.draft, 5, 1e-12);
    // Without the second D segment only the other meeting remains.
    e = equilibrium(L, pts({{0, 0, 0}, {10, 0, 0}}));
    ASSERT_TRUE(e.found);
    EXPECT_NEAR(e.trim, 6.5, 1e-6);
    EXPECT_NEAR(e.draft, 0, 1e-6);
    // Collinear overlapping segments meet at an end point that lies on the other.
    e = equilibrium(pts({{2, 0, 0}, {4, 0, 0}}), pts({{0, 0, 0}, {3, 0, 0}}));
    ASSERT_TRUE(e.found);
    EXPECT_EQ(e.trim, 2);
    for (const auto& [l, d] : {std::pair{L, pts({{0, 20, 0}, {10, 20, 0}})}, std::pair{L, pts({{0, 0, 0}})},
                               std::pair{TPoint3DDynArray{}, D}})
        EXPECT_FALSE(equilibrium(l, d).found);
}

// The box barge floats level at the draft whose volume is the design
// displacement, with its centre of buoyancy under an LCG at midship.
TEST(Cruzar, BoxBargeFindsItsEvenKeelDraft) {
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11));
    GridInputs in;
    in.DeCal = 0.5, in.AteCal = 8, in.PassoCal = 0.5;
    in.DeTrim = -6, in.AteTrim = 6, in.PassoTrim = 1;
    in.LCG = 50, in.VCG = 2;
    for (double draft : {4.0, 4.2, 6.1}) {
        in.DeslocProjAnalise = 100 * 20 * draft * in.rho;
        ASSERT_EQ(runGrid(s, in), "");
        cruzar(s);
        const ResponseState& r = s.response;
        ASSERT_TRUE(r.equilibrioEncontrado) << draft;
        EXPECT_NEAR(r.TrimEquilibrio, 0, 1e-3) << draft;
        EXPECT_NEAR(r.CaladoEquilibrio, draft, 1e-3) << draft;
        // The hull floats there: its volume carries the design displacement and
        // its centre of buoyancy stands under the centre of gravity.
        EXPECT_NEAR(s.calc.DeslocCalc * in.rho, in.DeslocProjAnalise, 1e-3 * in.DeslocProjAnalise);
        EXPECT_NEAR(r.LCBcalcPlot, r.CGteste[1].X, 1e-2);
        EXPECT_TRUE(s.display.markersVisible);
        EXPECT_TRUE(r.showLCB);  // the response shown before is shown again
    }
}

TEST(Cruzar, NoCrossingLeavesTheEquilibriumNotFound) {
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11));
    GridInputs in;
    in.DeCal = 0.5, in.AteCal = 8, in.PassoCal = 0.5;
    in.DeTrim = -6, in.AteTrim = 6, in.PassoTrim = 1;
    in.LCG = 1;  // far aft of any centre of buoyancy this grid reaches
    in.DeslocProjAnalise = 8200;
    ASSERT_EQ(runGrid(s, in), "");
    selectResponse(s, false);
    cruzar(s);
    const ResponseState& r = s.response;
    EXPECT_TRUE(r.LCBcross.empty());
    EXPECT_FALSE(r.DESLcross.empty());
    EXPECT_FALSE(r.equilibrioEncontrado);
    EXPECT_EQ(r.TrimEquilibrio, 0);
    EXPECT_EQ(r.CaladoEquilibrio, 0);
    EXPECT_FALSE(r.showLCB);
    EXPECT_FALSE(s.display.markersVisible);  // nothing was placed
    EXPECT_EQ(equilibriumMessage(-1.23456, 4), "Equilíbrio em Trim = [-1,2346]º e Calado = [4,0000].");
}

TEST(Placement, TheWaterplaneIsMeasuredAtThePlacementsTrim) {
    // Box barge at trim 4 and draft 4 (both ends wet): the waterline runs
    // L/cos(t) along the hull, the turned waterplane lies flat at T0 and its
    // area is B*L/cos(t).
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11));
    GridInputs in;
    in.DeTrim = -4, in.AteTrim = 4, in.PassoTrim = 4;
    in.DeCal = 0, in.AteCal = 8, in.PassoCal = 4;
    ASSERT_EQ(runGrid(s, in), "");
    ASSERT_TRUE(showSample(s, 2, 1));
    const double t = 4 * kDeg, T0 = 5;
    EXPECT_NEAR(s.calc.AreaWP, 20 * 100 / std::cos(t), 1e-2);
    for (const auto& p : s.calc.WP) EXPECT_NEAR(p.Z, T0, 1e-4);
    EXPECT_EQ(s.display.CoordCFplot[3], -T0);
    // The keel at midship, 4 below the water measured square to the keel.
    const TPoint3D mid = s.display.QuilhaPlot[5];
    EXPECT_NEAR(mid.Z, T0 - 4 * std::cos(t), 1e-4);
    // Out-of-range positions are clamped; an empty grid does nothing.
    EXPECT_TRUE(showSample(s, 99, -3));
    AnalysisState empty = fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11));
    EXPECT_FALSE(showSample(empty, 0, 0));
}

}  // namespace
}  // namespace tavrels
