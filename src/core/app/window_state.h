#pragma once
// What the window's reset does to the analysis state, apart from its
// controls: the return to the empty stage.
#include "analysis_state.h"

namespace tavrels {

// "Resetar": empties the hull and every derived array, zeroes the reference
// draft, the heel and the draft corrections, puts the camera, the scene
// objects, the scales and the response grid back to their start, and sets the
// water density to `rho` (the text the density edit gets back).
// Cotas, xbal, qz, perTot and the main dimensions stay: the next import replaces them.
void resetAnalysis(AnalysisState& state, double rho);

}  // namespace tavrels
