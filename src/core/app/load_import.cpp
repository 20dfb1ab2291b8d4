/*
 * Resets the analysis state for a new hull and carries over the window's camera and response grid.
 * loadImport also keeps the reference draft T0 and fills the hull, display copies and waterlines
 * from the import. takeOpenedState swaps in a state prepared elsewhere and keeps the same two
 * parts.
 */
#include "app/load_import.h"

#include <utility>

namespace tavrels {

void loadImport(AnalysisState& state, ImportedHull imported) {
    // The viewer's camera and the response grid belong to the window, not
    // to the hull: the import sets the camera constants itself.
    const double T0 = state.cond.T0;
    ViewerState viewer = state.viewer;
    ResponseState response = std::move(state.response);
    // The parts to keep are saved before this whole-state reset and put back after it, because the
    // assignment would otherwise replace them with defaults.
    state = AnalysisState{};
    state.cond.T0 = T0;
    state.viewer = viewer;
    state.response = std::move(response);

    state.hull = std::move(imported.hull);

    state.display.NuvemPlot = std::move(imported.NuvemPlot);
    state.display.QuilhaPlot = std::move(imported.QuilhaPlot);
    state.display.BordaPlot = std::move(imported.BordaPlot);
    state.display.limits = imported.limits;
    state.display.aPPplot = imported.aPPplot;
    state.display.fPPplot = imported.fPPplot;
    state.display.MNplot = imported.MNplot;

    state.cond.NuvemAnalise = std::move(imported.NuvemAnalise);
    state.cond.LinhaDaguaProj = std::move(imported.LinhaDaguaProj);
    state.cond.LinhaDagua = std::move(imported.LinhaDagua);
}

void takeOpenedState(AnalysisState& state, AnalysisState opened) {
    ViewerState viewer = state.viewer;
    ResponseState response = std::move(state.response);
    // Assigning opened replaces every member, so viewer and response must be taken out first.
    state = std::move(opened);
    state.viewer = viewer;
    state.response = std::move(response);
}

}  // namespace tavrels
