/*
 * Resets the analysis state to its defaults, keeping only the reference draft, then moves the
 * imported hull, its display copies and the working arrays into it.
 */
#include "geometry/load_import.h"

#include <utility>

namespace tavrels {

void loadImport(AnalysisState& state, ImportedHull imported) {
    // T0 is saved before the reset, because assigning a fresh AnalysisState would otherwise
    // replace it with the default.
    const double T0 = state.cond.T0;
    state = AnalysisState{};
    state.cond.T0 = T0;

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

}  // namespace tavrels
