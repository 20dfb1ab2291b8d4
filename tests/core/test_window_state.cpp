/*
 * Checks two functions that set up the window state. cameraConstants derives the viewer's zoom
 * steps, pan factors and small-hull scales from the hull length. resetAnalysis returns an
 * AnalysisState to its empty stage. The reset case first fills hull, condition, sweep, viewer and
 * response through applyCondition and direct writes, so each expectation shows a field the reset
 * changed or kept.
 */
#include <gtest/gtest.h>

#include "app/window_state.h"
#include "fixtures.h"
#include "hydrostatics/condition.h"

namespace tavrels {
namespace {

TEST(CameraConstants, FollowTheHullLength) {
    struct Case {
        double Loa, zoomSlow, zoomFast, dh1;
        int scale;
    };
    // In every band the zoom steps are Loa/40 and Loa/10. dh1 is 350 times Loa/1000 raised to the
    // band's power, e.g. Loa 50 gives 350 × 0.05² = 0.875 and Loa 8 gives 350 × 0.008 = 2.8.
    const Case cases[] = {
        {50.0, 1.25, 5.0, 0.875, 1},           // 10 < Loa <= 100: square law
        {200.0, 5.0, 20.0, 350 * std::pow(0.2, 7), 1},  // long hulls: seventh power
        {8.0, 0.2, 0.8, 2.8, 1},                // short hulls: linear
        {4.0, 0.1, 0.4, 1.4, 20},               // under 5 units: scaled up
        {100.0, 2.5, 10.0, 350 * 0.01, 1},      // 100 is still in the square-law band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Loa);
        ViewerState v;
        cameraConstants(v, c.Loa);
        EXPECT_DOUBLE_EQ(v.ZOOM_slow, c.zoomSlow);
        EXPECT_DOUBLE_EQ(v.ZOOM_fast, c.zoomFast);
        EXPECT_NEAR(v.dh1, c.dh1, 1e-12);
        // The vertical pan factor always matches the horizontal one.
        EXPECT_EQ(v.dv1, v.dh1);
        EXPECT_EQ(v.ScaleForSmallBoats, c.scale);
        EXPECT_EQ(v.dummy1Scale, c.scale);
        EXPECT_EQ(v.innerPivotScale, c.scale);
    }
}

TEST(CameraConstants, AHullOfFiveUnitsOrMoreKeepsTheScaleASmallOneSet) {
    // Only the reset puts the scene scales back to 1.
    ViewerState v;
    // The hull of 4 sets the scales to 20; the hull of 50 then puts ScaleForSmallBoats back to 1
    // but leaves dummy1Scale at 20.
    cameraConstants(v, 4.0);
    cameraConstants(v, 50.0);
    EXPECT_EQ(v.ScaleForSmallBoats, 1);
    EXPECT_EQ(v.dummy1Scale, 20.0);
}

TEST(ResetAnalysis, ReturnsToTheEmptyStageButKeepsTheOffsets) {
    AnalysisState st;
    st.hull = fixtures::boxBarge(100, 20, 10, 11);
    ConditionInputs in;
    in.calado = 4.0;
    in.CGx = 50.0;
    // ASSERT stops the test here if the condition is not applied, since the checks below would
    // then show nothing.
    ASSERT_EQ(applyCondition(st, in).outcome, ApplyOutcome::applied);
    st.sweep.AngleBanda = {0.0, 5.0};
    st.sweep.thetaBanda = 5.0;
    cameraConstants(st.viewer, st.hull.Loa);
    st.viewer.ax = 10.0;
    st.viewer.pivot = {1.0f, 2.0f, 3.0f};
    st.viewer.gridFrequency = 5.0;
    st.response.trimarmazena = {1.0};
    st.response.thetaBandaREC = 3.0;

    // The second argument becomes cond.rho, as checked below.
    resetAnalysis(st, 1.025);

    EXPECT_TRUE(st.hull.empty());
    EXPECT_TRUE(st.hull.Borda.empty());
    EXPECT_TRUE(st.display.NuvemPlot.empty());
    EXPECT_TRUE(st.cond.NuvemAnalise.empty());
    EXPECT_TRUE(st.calc.WP.empty());
    EXPECT_TRUE(st.sweep.AngleBanda.empty());
    EXPECT_FALSE(st.cond.applied);
    EXPECT_TRUE(sectionRows(st).empty());
    EXPECT_EQ(st.cond.T0, 0.0);
    EXPECT_EQ(st.cond.correcaoProj[1], 0.0);
    EXPECT_EQ(st.sweep.thetaBanda, 0.0);
    EXPECT_EQ(st.cond.rho, 1.025);
    EXPECT_FALSE(st.display.markersVisible);
    EXPECT_EQ(st.display.fPPplot[1].Z, 0.0f);
    // Camera and scene back to their start; the pan factor is 0.05, not the start value.
    EXPECT_EQ(st.viewer.dh1, 0.05);
    EXPECT_EQ(st.viewer.ZOOM_fast, 2.0);
    EXPECT_EQ(st.viewer.ax, -25.0);
    EXPECT_EQ(st.viewer.ay, 60.0);
    EXPECT_EQ(st.viewer.d, -20.0);
    EXPECT_EQ(st.viewer.pivot.X, 0.0f);
    EXPECT_EQ(st.viewer.gridFrequency, 1.0);
    EXPECT_EQ(st.viewer.ScaleForSmallBoats, 1);
    EXPECT_TRUE(st.response.trimarmazena.empty());
    EXPECT_EQ(st.response.thetaBandaREC, 0.0);
    // What the next import replaces stays.
    EXPECT_EQ(st.hull.Loa, 100.0);
    EXPECT_EQ(st.hull.xbal.size(), 11u);
    EXPECT_EQ(st.hull.perTot.size(), 11u);
}

}  // namespace
}  // namespace tavrels
