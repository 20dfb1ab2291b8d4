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

// The window takes over a state prepared elsewhere (a project opened: its
// hull imported and its condition applied on a fresh analysis) as loadImport
// would leave it: the window's camera and response grid stay.
void takeOpenedState(AnalysisState& state, AnalysisState opened);

}  // namespace tavrels
