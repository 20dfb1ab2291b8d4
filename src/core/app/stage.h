#pragma once
// The window's stage, read from the analysis state alone: what a user can do
// next (import, apply, sweep, ...) follows from it, and each panel sets its
// own controls from it. Beside it, the few choices of the view that the
// state does not hold.
#include <cstdint>

#include "analysis_state.h"

namespace tavrels {

enum class Stage : std::uint8_t {
    Empty,             // no hull: only "Importar" (and opening a project)
    HullLoaded,        // a hull, no condition applied: the condition's entry is open
    ConditionApplied,  // results of the condition; the sweep may start
    Sweeping,          // the heel sweep runs: the inputs are closed until it ends
    Swept,             // the sweep's angles are there: the IMO criteria may run
    Analysis,          // the draft/trim response mode is on (a view choice, see WindowView)
};

// Which results table the window shows.
enum class ShownTable : std::uint8_t { Particulars, Sections, Stability };

// What the window shows that the state does not record.
struct WindowView {
    bool analysisMode = false;  // the response-surface mode is on
    ShownTable table = ShownTable::Particulars;
    bool chart = false;         // the viewer shows the chart of the shown table
};

// The stage of the state: Empty, HullLoaded, ConditionApplied, Sweeping or Swept.
Stage stageOf(const AnalysisState& state);
// The same with the view's choices: Analysis while the mode is on over a hull.
Stage stageOf(const AnalysisState& state, const WindowView& view);

// The stage's name, for messages and test output.
const char* stageName(Stage stage);

}  // namespace tavrels
