#pragma once
// Puts a freshly imported hull into the analysis state.
#include "analysis_state.h"
#include "geometry/offsets.h"

namespace tavrels {

// A new hull starts a new analysis: everything but the reference draft T0,
// the viewer's camera and the response grid goes
// back to its defaults, and the hull, its display copies, the zeroed working
// copy and the level waterlines come from the import.
void loadImport(AnalysisState& state, ImportedHull imported);

}  // namespace tavrels
