/*
 * Maps the analysis state to one stage by checking its flags in a fixed order, and lets the view's
 * analysis mode override any stage that has a hull.
 */
#include "app/stage.h"

namespace tavrels {

// A running sweep is reported as Sweeping even before a condition is applied, and Swept needs both
// an applied condition and at least one swept angle.
Stage stageOf(const AnalysisState& s) {
    if (s.hull.empty()) return Stage::Empty;
    if (s.sweep.running) return Stage::Sweeping;
    if (!s.cond.applied) return Stage::HullLoaded;
    if (!s.sweep.AngleBanda.empty()) return Stage::Swept;
    return Stage::ConditionApplied;
}

Stage stageOf(const AnalysisState& s, const WindowView& view) {
    const Stage stage = stageOf(s);
    // Sweeping also turns into Analysis while the mode is on.
    return view.analysisMode && stage != Stage::Empty ? Stage::Analysis : stage;
}

const char* stageName(Stage stage) {
    switch (stage) {
    case Stage::Empty: return "empty";
    case Stage::HullLoaded: return "hull loaded";
    case Stage::ConditionApplied: return "condition applied";
    case Stage::Sweeping: return "sweeping";
    case Stage::Swept: return "swept";
    case Stage::Analysis: return "analysis";
    }
    return "?";
}

}  // namespace tavrels
