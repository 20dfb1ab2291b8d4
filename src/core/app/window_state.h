#pragma once
// What the window's import and reset do to the analysis state, apart from
// its controls: the camera constants a new hull brings, and the return to the
// empty stage.
#include "analysis_state.h"

namespace tavrels {

// Camera constants derived from the hull's length: zoom steps, pan factors
// and, for hulls shorter than 5 units, the scale that makes them visible.
void cameraConstants(ViewerState& viewer, double Loa);

// "Resetar": empties the hull and every derived array, zeroes the reference
// draft, the heel and the draft corrections, puts the camera, the scene
// objects, the scales and the response grid back to their start, and sets the
// water density to `rho` (the text the density edit gets back).
// Cotas, xbal, qz, perTot and the main dimensions stay: the next import replaces them.
void resetAnalysis(AnalysisState& state, double rho);

}  // namespace tavrels
