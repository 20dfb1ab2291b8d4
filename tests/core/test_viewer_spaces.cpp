#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/floating_position.h"
#include "viewer/spaces.h"

using namespace tavrels;
using namespace tavrels::viewer;

namespace {

constexpr double L = 10, B = 4, D = 2, T = 1;

AnalysisState floatingBarge(double lcg) {
    AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, D, 5));
    const ApplyResult r = applyCondition(st, fixtures::draftCondition(T, lcg, 1.5));
    EXPECT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    return st;
}

Compartment room(const char* name, double x0, double x1, std::optional<double> y0 = {}, std::optional<double> y1 = {}) {
    Compartment c;
    c.name = name;
    c.xAft = x0;
    c.xFwd = x1;
    c.yMin = y0;
    c.yMax = y1;
    return c;
}

}  // namespace

// The outlines and crosses sit where the displayed hull is, trimmed with it;
// only the holed compartment is red.
TEST(ViewerSpaces, OutlinesFloatWithTheHullAndOnlyTheHolesAreRed) {
    AnalysisState st = floatingBarge(0.4 * L);
    ASSERT_GT(std::abs(st.cond.correcaoProj[1]), 0.1);
    ShipSpaces s;
    s.compartments = {room("W", 6, 8, 0.0, 2.0), room("C", 2, 3)};
    s.openings = {{"O", 5.0, -1.0, 2.0}};
    std::vector<SceneLine> out;
    spaceLines(st, s, {"W"}, out);
    ASSERT_FALSE(out.empty());
    const Limits hull = boundingBox(st.display.NuvemPlot, Limits{});
    int red = 0, crosses = 0;
    for (const SceneLine& l : out) {
        for (const TPoint3D& p : {l.a, l.b}) {
            // Scene axes: hull X, -Z, Y; the displayed hull's box in hull-like axes.
            if (l.argb == kOpeningColour) continue;
            EXPECT_GE(p.X, hull.LimXneg - 1e-3);
            EXPECT_LE(p.X, hull.LimXpos + 1e-3);
            EXPECT_GE(-p.Y, hull.LimZneg - 1e-3);
            EXPECT_LE(-p.Y, hull.LimZpos + 1e-3);
        }
        if (l.argb == kFloodedColour) {
            ++red;
            // The wing on the +Y side, from x 6 to 8 (the trim moves X by a few tenths).
            EXPECT_GE(std::min(l.a.Z, l.b.Z), -1e-3f);
            EXPECT_GE(std::min(l.a.X, l.b.X), 5.5f);
        }
        crosses += l.argb == kOpeningColour;
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(crosses, 3);
    // A whole section between two stations is drawn on those stations as the
    // trimmed hull shows them.
    out.clear();
    s = {};
    s.compartments = {room("S", 2.5, 5.0)};
    spaceLines(st, s, {}, out);
    ASSERT_FALSE(out.empty());
    Limits drawn;
    bool first = true;
    for (const SceneLine& l : out)
        for (const TPoint3D& p : {l.a, l.b}) {
            const double x = p.X, z = -p.Y;
            drawn.LimXneg = first ? x : std::min(drawn.LimXneg, x);
            drawn.LimXpos = first ? x : std::max(drawn.LimXpos, x);
            drawn.LimZneg = first ? z : std::min(drawn.LimZneg, z);
            drawn.LimZpos = first ? z : std::max(drawn.LimZpos, z);
            first = false;
        }
    const Limits stations = boundingBox({st.display.NuvemPlot[1], st.display.NuvemPlot[2]}, Limits{});
    EXPECT_NEAR(drawn.LimXneg, stations.LimXneg, 1e-4);
    EXPECT_NEAR(drawn.LimXpos, stations.LimXpos, 1e-4);
    EXPECT_NEAR(drawn.LimZneg, stations.LimZneg, 1e-4);
    EXPECT_NEAR(drawn.LimZpos, stations.LimZpos, 1e-4);
    // Nothing to draw without a hull.
    out.clear();
    spaceLines(AnalysisState{}, s, {}, out);
    EXPECT_TRUE(out.empty());
}

// The damaged water: at the intact water for the intact drafts, higher by
// the sinkage, and higher on the side a negative heel lowers (+Y).
TEST(ViewerSpaces, DamagedWaterPlaneStandsAtTheCaseDraftsAndHeel) {
    const AnalysisState st = floatingBarge(L / 2);
    const auto level = [&](const std::array<TPoint3D, 6>& v, bool plusY) {
        for (const TPoint3D& p : v)
            if ((p.Z > 0) == plusY) return double(p.Y);
        return 0.0;
    };
    const auto intact = waterPlaneVertices(st.hull.Loa, st.hull.Boca, st.display.waterPlateHeight);
    const auto same = damagedWaterPlane(st, 0.0, 0.0, T);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(same[i].Y, intact[i].Y, 1e-4) << i;
        EXPECT_NEAR(same[i].X, intact[i].X, 1e-4) << i;
        EXPECT_NEAR(same[i].Z, intact[i].Z, 1e-4) << i;
    }
    const auto sunk = damagedWaterPlane(st, 0.0, 0.0, T + 0.5);
    EXPECT_NEAR(level(sunk, true), level(intact, true) - 0.5, 1e-4);
    const auto heeled = damagedWaterPlane(st, -5.0, 0.0, T);
    EXPECT_LT(level(heeled, true), level(heeled, false) - 0.1);
    const auto mirrored = damagedWaterPlane(st, 5.0, 0.0, T);
    EXPECT_NEAR(level(mirrored, false), level(heeled, true), 1e-4);
}
