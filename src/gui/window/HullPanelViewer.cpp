// The hull viewer's options of the "Entrada do Navio" panel: what the scene
// shows, the orthographic mode and the panel mesh.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "window/HullPanel.h"
#include "window/MainWindow.h"
#include "window/ViewportPanel.h"
#include "kit/busy.h"
#include "geometry/mesh.h"
#include "gl/HullViewport.h"

namespace tavrels::gui {

namespace {

HullViewport* hullViewer(MainWindow& w) { return w.viewportPanel()->hullViewer(); }

// f runs only when the viewport panel returns a viewer, so with no viewer every toggle leaves the
// scene alone.
template <typename F>
void withViewer(MainWindow& w, F f) {
    if (HullViewport* v = hullViewer(w)) f(*v);
}

}  // namespace

void HullPanel::btn_checkbox_origemChange(bool on) {
    withViewer(w_, [on](HullViewport& v) { v.setOrigem(on); });
}
void HullPanel::btn_checkbox_OrthoViewChange(bool on) {
    withViewer(w_, [on](HullViewport& v) { v.setOrthographic(on); });
}
void HullPanel::btn_checkbox_planodaguaChange(bool on) {
    withViewer(w_, [on](HullViewport& v) { v.setWaterPlane(on); });
}
void HullPanel::btn_checkbox_StrokeCubeChange(bool on) {
    withViewer(w_, [on](HullViewport& v) { v.setBoxVisible(on); });
}
void HullPanel::btn_checkbox_LCBeLCGChange(bool on) {
    withViewer(w_, [on](HullViewport& v) { v.setMarkersVisible(on); });
}
void HullPanel::btn_checkbox_corposubChange(bool on) {
    // The four boxes that store the choice in state.viewer keep it even with no viewer. The other
    // toggles reach the viewer only.
    w_.state().viewer.PlotCorpoSub = on;
    withViewer(w_, [on](HullViewport& v) { v.setPlotCorpoSub(on); });
}
void HullPanel::btn_checkbox_gradeChange(bool on) {
    withViewer(w_, [on](HullViewport& v) { v.setGridVisible(on); });
}
void HullPanel::btn_checkbox_ppPlotChange(bool on) {
    w_.state().viewer.PlotPPs = on;
    withViewer(w_, [on](HullViewport& v) { v.setPlotPPs(on); });
}
void HullPanel::btn_checkbox_mnChange(bool on) {
    w_.state().viewer.PlotMN = on;
    withViewer(w_, [on](HullViewport& v) { v.setPlotMN(on); });
}
void HullPanel::btn_checkbox_baseChange(bool on) {
    w_.state().viewer.PlotBase = on;
    withViewer(w_, [on](HullViewport& v) { v.setPlotBase(on); });
}

void HullPanel::btn_checkbox_meshChange(bool on) {
    AnalysisState& st = w_.state();
    // Unchecking drops the viewer's mesh and both stored mesh lists, and hands the count back to
    // the user.
    if (!on) {
        withViewer(w_, [](HullViewport& v) { v.clearPanelMesh(); });
        st.display.NuvemMesh.clear();
        st.display.NuvemMeshPlot.clear();
        setUsable(edit_paineis, true);
        setUsable(lb_paineis, true);
        lb_total_paineis->setText(QStringLiteral("Total de Paineis: 0"));
        return;
    }
    bool whole = false;
    // The text is trimmed before the check, so " 100 " passes as 100 while "10,5" or "1e3" fail
    // the whole-number test.
    const long long a = edit_paineis->text().trimmed().toLongLong(&whole);
    if (!whole) {
        // Not a whole number: the conversion error ends the handler, the box stays checked.
        w_.platform().message(QStringLiteral("ERRO"),
                              QStringLiteral("'%1' não é um valor inteiro válido.").arg(edit_paineis->text()));
        return;
    }
    if (!validPanelCount(a)) {
        w_.platform().message(QStringLiteral("ERRO"), QString::fromUtf8(kMsgPaineis));
        // Unchecking emits toggled again, and that second call takes the branch above, which
        // clears the mesh and resets the total.
        btn_checkbox_mesh->setChecked(false);
        return;
    }
    QWidget* panel = w_.panelViewport();
    // The viewport panel stays disabled during the build, and the count is locked while the mesh
    // is shown.
    panel->setEnabled(false);
    setUsable(edit_paineis, false);
    setUsable(lb_paineis, false);
    std::size_t triangles = 0;
    if (HullViewport* v = hullViewer(w_)) {
        triangles = v->buildPanelMesh(int(a));
    } else if (!st.hull.empty()) {
        // With no viewer the mesh is built into the state and the total is counted here. For
        // example, 100 panels on 21 stations give 100 × 21 − 2 = 2098.
        st.display.NuvemMesh = meshStations(st.hull.Nuvem, st.hull.perTot, std::int32_t(a));
        triangles = std::size_t(a) * st.hull.stations() - 2;
    }
    lb_total_paineis->setText(QStringLiteral("Total de Paineis: %1").arg(triangles));
    panel->setEnabled(true);
}

}  // namespace tavrels::gui
