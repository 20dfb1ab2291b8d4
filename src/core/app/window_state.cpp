#include "app/window_state.h"


namespace tavrels {

void resetAnalysis(AnalysisState& st, double rho) {
    auto& h = st.hull;
    h.Nuvem.clear();
    h.Quilha.clear();
    h.Borda.clear();
    auto& d = st.display;
    d.NuvemPlot.clear();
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
    auto& cam = v.camera;
    v.gridFrequency = 1.0;
    cam.dh1 = cam.dv1 = viewer::kNoHullPanFactor;
    cam.ZOOM_slow = 0.5;
    cam.ZOOM_fast = 2.0;
    v.sphere1Size = 0.1;
    d.markersVisible = false;
    d.aPPplot = {};
    d.fPPplot = {};
    d.MNplot = {};
    cam.d = -20.0;
    cam.ax = -25.0;
    cam.ay = 60.0;
    c.rho = rho;
    cam.pivot = {};  // "Resetar C.R." on an empty hull
    cam.ortho = false;
    v.check2DFront = v.check2DProfile = v.check2DTop = false;
    cam.S = 1;  // the scene root and the inner pivot back to scale 1
    v.dummy2Scale = 1.0;

    st.response = ResponseState{};
}

}  // namespace tavrels
