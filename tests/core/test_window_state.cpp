#include <gtest/gtest.h>

#include "app/window_state.h"
#include "fixtures.h"
#include "hydrostatics/condition.h"

namespace tavrels {
namespace {

TEST(ResetAnalysis, ReturnsToTheEmptyStageButKeepsTheOffsets) {
    AnalysisState st;
    st.hull = fixtures::boxBarge(100, 20, 10, 11);
    ConditionInputs in;
    in.calado = 4.0;
    in.CGx = 50.0;
    ASSERT_EQ(applyCondition(st, in).outcome, ApplyOutcome::applied);
    st.sweep.AngleBanda = {0.0, 5.0};
    st.sweep.thetaBanda = 5.0;
    viewer::applyCameraConstants(st.viewer.camera, viewer::cameraConstants(4.0));
    st.viewer.camera.ax = 10.0;
    st.viewer.camera.pivot = {1.0, 2.0, 3.0};
    st.viewer.gridFrequency = 5.0;
    st.response.trimarmazena = {1.0};
    st.response.thetaBandaREC = 3.0;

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
    const viewer::CameraRig& cam = st.viewer.camera;
    EXPECT_EQ(cam.dh1, 0.05);
    EXPECT_EQ(cam.ZOOM_fast, 2.0);
    EXPECT_EQ(cam.ax, -25.0);
    EXPECT_EQ(cam.ay, 60.0);
    EXPECT_EQ(cam.d, -20.0);
    EXPECT_EQ(cam.pivot.x, 0.0);
    EXPECT_EQ(cam.S, 1);
    EXPECT_EQ(st.viewer.gridFrequency, 1.0);
    EXPECT_TRUE(st.response.trimarmazena.empty());
    EXPECT_EQ(st.response.thetaBandaREC, 0.0);
    // What the next import replaces stays.
    EXPECT_EQ(st.hull.Loa, 100.0);
    EXPECT_EQ(st.hull.xbal.size(), 11u);
    EXPECT_EQ(st.hull.perTot.size(), 11u);
}

}  // namespace
}  // namespace tavrels
