/*
 * Derives the viewer's zoom steps, pan factors and small-hull scales from a hull's overall length,
 * and returns a whole analysis state to its empty start. cameraConstants touches only the viewer;
 * resetAnalysis clears every hull, display, condition, calculation and sweep array, then puts
 * fixed camera values back.
 */
#include "app/window_state.h"

#include <cmath>

namespace tavrels {

void cameraConstants(ViewerState& v, double Loa) {
    v.ZOOM_slow = Loa / 40.0;
    v.ZOOM_fast = Loa / 10.0;
    // The exponent grows with length, so longer hulls get far smaller pan factors: Loa = 20 gives
    // k = 2 and 350 * 0.02^2 = 0.14, while Loa = 5 gives k = 1 and 1.75.
    const double k = Loa > 100.0 ? 7.0 : (Loa > 10.0 ? 2.0 : 1.0);
    v.dh1 = v.dv1 = 350.0 * std::pow(0.001 * Loa, k);
    // A hull under 5 units gets every scale at 20, so it draws large enough to see.
    if (Loa < 5.0) {
        v.ScaleForSmallBoats = 20;
        v.dummy1Scale = 20.0;
        v.innerPivotScale = 20.0;
    } else {
        // The scales stay as they are: only the reset puts them back to 1.
        v.ScaleForSmallBoats = 1;
    }
}

void resetAnalysis(AnalysisState& st, double rho) {
    auto& h = st.hull;
    h.Nuvem.clear();
    h.Quilha.clear();
    h.Borda.clear();
    auto& d = st.display;
    d.NuvemPlot.clear();
    d.analysisPlacement.reset();
    d.QuilhaPlot.clear();
    d.BordaPlot.clear();
    auto& c = st.cond;
    c.NuvemAnalise.clear();
    auto& i = st.calc;
    i.WP.clear();
    i.centrobal.clear();
    i.areabal.clear();
    i.InterpCUM.clear();
    i.possCUM.clear();
    st.sweep.AngleBanda.clear();
    st.sweep.running = false;
    st.sweep.thetaBanda = 0.0;
    c.T0 = 0.0;
    c.correcao = {0.0, 0.0};
    c.correcaoProj = {0.0, 0.0};
    c.applied = false;
    c.DadosHidDetalh.clear();

    auto& v = st.viewer;
    v.strokeCubePos = {};
    v.strokeCubeWidth = v.strokeCubeHeight = v.strokeCubeDepth = 1.0;
    v.gridX = 0.0;
    v.gridWidth = v.gridHeight = 50.0;
    v.gridFrequency = 1.0;
    // Fixed values, not derived from a length: cameraConstants is what sets them again for a new
    // hull.
    v.dh1 = v.dv1 = 0.05;
    v.ZOOM_slow = 0.5;
    v.ZOOM_fast = 2.0;
    v.sphere1Size = 0.1;
    d.markersVisible = false;
    d.aPPplot = {};
    d.fPPplot = {};
    d.MNplot = {};
    v.d = -20.0;
    v.ax = -25.0;
    v.ay = 60.0;
    c.rho = rho;
    v.pivot = {};  // "Resetar C.R." on an empty hull
    v.check2DFront = v.check2DProfile = v.check2DTop = false;
    v.dummy1Scale = v.dummy2Scale = v.innerPivotScale = 1.0;
    v.ScaleForSmallBoats = 1;

    // Replaced by a default-constructed state rather than cleared field by field.
    st.response = ResponseState{};
}

}  // namespace tavrels
