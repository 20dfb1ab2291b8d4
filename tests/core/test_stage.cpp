/*
 * Drives one AnalysisState through the window's operations in order and checks the stage that
 * stageOf reports after each step. It then checks that a view choice lifts a loaded hull to
 * Analysis but leaves an empty state Empty. Each step acts on whatever the earlier steps left, so
 * the order of the table is part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/stage.h"
#include "app/window_state.h"
#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "stability/heel.h"

namespace tavrels {
namespace {

void sweepToTheEnd(AnalysisState& st) {
    // Ticks until the sweep stops. The cap of 100 ticks means a sweep that never ends fails the
    // stage check instead of hanging the test.
    for (int i = 0; i < 100 && st.sweep.running; ++i) tickSweep(st);
}

// The window's operations one after the other, upright and listed, and the
// stage each leaves: what the panels set their controls from.
TEST(StageOf, FollowsTheOperationsOfTheWindow) {
    const SweepRequest sweep{0.0, 20.0, 5.0, 1.0};
    ConditionInputs listed = fixtures::draftCondition(4.0, 50.0, 5.0);
    listed.CGy = 0.5;  // a listed condition sweeps from its equilibrium side
    struct Step {
        const char* what;
        std::function<void(AnalysisState&)> apply;
        Stage stage;
    };
    const Step steps[] = {
        {"window opened", [](AnalysisState&) {}, Stage::Empty},
        {"import", [](AnalysisState& s) { s = fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11)); },
         Stage::HullLoaded},
        {"apply", [](AnalysisState& s) { applyCondition(s, fixtures::draftCondition(4.0, 50.0, 5.0)); },
         Stage::ConditionApplied},
        {"start", [&](AnalysisState& s) { ASSERT_TRUE(startSweep(s, sweep).ok); }, Stage::Sweeping},
        {"one tick", [](AnalysisState& s) { tickSweep(s); }, Stage::Sweeping},
        {"stop", [](AnalysisState& s) { stopSweep(s); }, Stage::ConditionApplied},
        {"start again", [&](AnalysisState& s) { ASSERT_TRUE(startSweep(s, sweep).ok); }, Stage::Sweeping},
        {"last tick", sweepToTheEnd, Stage::Swept},
        {"alterar", [](AnalysisState& s) { alterar(s); }, Stage::HullLoaded},
        {"apply listed", [&](AnalysisState& s) { applyCondition(s, listed); }, Stage::ConditionApplied},
        {"sweep listed", [&](AnalysisState& s) {
             // A failing ASSERT returns only from this lambda, so the stage is still compared and
             // reported under this step's trace.
             ASSERT_TRUE(startSweep(s, sweep).ok);
             sweepToTheEnd(s);
         }, Stage::Swept},
        {"reset", [](AnalysisState& s) { resetAnalysis(s, 1.025); }, Stage::Empty},
    };
    AnalysisState st;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(st);
        // Comparing stage names as strings makes a failure print readable names instead of enum
        // values.
        EXPECT_STREQ(stageName(stageOf(st)), stageName(step.stage));
    }
}

TEST(StageOf, TheResponseModeIsAViewChoiceOverAHull) {
    const WindowView mode{true, ShownTable::Particulars, false};
    AnalysisState st;
    EXPECT_EQ(stageOf(st, mode), Stage::Empty);  // the mode needs a hull
    st = fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11));
    EXPECT_EQ(stageOf(st, mode), Stage::Analysis);
    // A default view leaves the stage at what the state alone gives.
    EXPECT_EQ(stageOf(st, WindowView{}), Stage::HullLoaded);
}

}  // namespace
}  // namespace tavrels
