// The hull viewer's options of the "Entrada do Navio" panel: what the scene
// shows, the orthographic mode and the panel mesh.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "window/HullPanel.h"
#include "window/WindowContext.h"
#include "kit/busy.h"
#include "geometry/mesh.h"
#include "gl/HullViewport.h"

namespace tavrels::gui {

namespace {

// Runs f on the viewport only when the getter is set and returns a non-null viewport; otherwise
// nothing happens, so each handler below leaves the scene alone while there is no viewport.
template <typename F>
void withViewer(const std::function<HullViewport*()>& viewer, F f) {
    if (HullViewport* v = viewer ? viewer() : nullptr) f(*v);
}

}  // namespace

// The frequency appears twice, so "4" gives "Grade: 4 x 4".
void HullPanel::showGridCaption(const QString& frequency) {
    btn_checkbox_grade->setText(QStringLiteral("Grade: %1 x %1").arg(frequency));
}

// The preset of view v sets both boxes. Outside ThreeD the mesh box is always disabled. In ThreeD
// it is enabled when a hull is loaded, and otherwise keeps whatever usability it already had.
void HullPanel::showViewOptions(viewer::View v, bool loaded) {
    const viewer::ViewPreset& p = viewer::viewPreset(v);
    btn_checkbox_OrthoView->setChecked(p.orthoChecked);
    setUsable(btn_checkbox_OrthoView, p.orthoEnabled);
    if (v != viewer::View::ThreeD) {
        setUsable(btn_checkbox_mesh, false);
    } else if (loaded) {
        setUsable(btn_checkbox_mesh, true);
    }
    btn_checkbox_grade->setChecked(p.gridChecked);
    btn_checkbox_grade->setEnabled(p.gridEnabled);
}

void HullPanel::btn_checkbox_origemChange(bool on) {
    withViewer(viewer_, [on](HullViewport& v) { v.setOrigem(on); });
}
void HullPanel::btn_checkbox_OrthoViewChange(bool on) {
    withViewer(viewer_, [on](HullViewport& v) { v.setOrthographic(on); });
}
void HullPanel::btn_checkbox_planodaguaChange(bool on) {
    withViewer(viewer_, [on](HullViewport& v) { v.setWaterPlane(on); });
}
void HullPanel::btn_checkbox_StrokeCubeChange(bool on) {
    withViewer(viewer_, [on](HullViewport& v) { v.setBoxVisible(on); });
}
void HullPanel::btn_checkbox_LCBeLCGChange(bool on) {
    withViewer(viewer_, [on](HullViewport& v) { v.setMarkersVisible(on); });
}
// The corposub, PP, MN and base handlers first store their flag in the shared viewer state, so it
// is kept even with no viewport. The other boxes only reach the viewport.
void HullPanel::btn_checkbox_corposubChange(bool on) {
    ctx_.state().viewer.PlotCorpoSub = on;
    withViewer(viewer_, [on](HullViewport& v) { v.setPlotCorpoSub(on); });
}
void HullPanel::btn_checkbox_gradeChange(bool on) {
    withViewer(viewer_, [on](HullViewport& v) { v.setGridVisible(on); });
}
void HullPanel::btn_checkbox_ppPlotChange(bool on) {
    ctx_.state().viewer.PlotPPs = on;
    withViewer(viewer_, [on](HullViewport& v) { v.setPlotPPs(on); });
}
void HullPanel::btn_checkbox_mnChange(bool on) {
    ctx_.state().viewer.PlotMN = on;
    withViewer(viewer_, [on](HullViewport& v) { v.setPlotMN(on); });
}
void HullPanel::btn_checkbox_baseChange(bool on) {
    ctx_.state().viewer.PlotBase = on;
    withViewer(viewer_, [on](HullViewport& v) { v.setPlotBase(on); });
}

void HullPanel::btn_checkbox_compartimentosChange(bool on) {
    withViewer(viewer_, [on](HullViewport& v) { v.setSpacesVisible(on); });
}

// The box is shown only when there is at least one compartment or opening, but the viewport, when
// present, always gets the spaces.
void HullPanel::showSpaces() {
    const ShipSpaces& s = ctx_.spaces();
    // Without compartments and openings the panel looks as it always did.
    btn_checkbox_compartimentos->setVisible(!s.compartments.empty() || !s.openings.empty());
    withViewer(viewer_, [&s](HullViewport& v) { v.setSpaces(s); });
}

// Unchecking drops the mesh from the viewport and from the state, gives the panel count back to
// the user and resets the total to 0.
void HullPanel::btn_checkbox_meshChange(bool on) {
    AnalysisState& st = ctx_.state();
    if (!on) {
        withViewer(viewer_, [](HullViewport& v) { v.clearPanelMesh(); });
        st.display.NuvemMesh.clear();
        st.display.NuvemMeshPlot.clear();
        setUsable(edit_paineis, true);
        setUsable(lb_paineis, true);
        lb_total_paineis->setText(QStringLiteral("Total de Paineis: 0"));
        return;
    }
    bool whole = false;
    // The trimmed text must parse as a whole number: "12.5" or an empty box sets whole to false.
    const long long a = edit_paineis->text().trimmed().toLongLong(&whole);
    if (!whole) {
        // Not a whole number: the conversion error ends the handler, the box stays checked.
        ctx_.platform().message(QStringLiteral("ERRO"),
                              QStringLiteral("'%1' não é um valor inteiro válido.").arg(edit_paineis->text()));
        return;
    }
    // An out-of-range count is refused with a message, and the box is unchecked.
    if (!validPanelCount(a)) {
        ctx_.platform().message(QStringLiteral("ERRO"), QString::fromUtf8(kMsgPaineis));
        btn_checkbox_mesh->setChecked(false);
        return;
    }
    // The viewport widget is disabled only for the build. The count edit and its label stay
    // disabled until the box is unchecked.
    QWidget* panel = ctx_.panelViewport();
    panel->setEnabled(false);
    setUsable(edit_paineis, false);
    setUsable(lb_paineis, false);
    std::size_t triangles = 0;
    // With a viewport, the viewport builds the mesh and returns the count. Without one but with a
    // hull, the mesh is meshed into the state and the count is derived: a = 10 over 20 stations
    // gives 10·20 − 2 = 198. With neither, the count stays 0.
    if (HullViewport* v = viewer_ ? viewer_() : nullptr) {
        triangles = v->buildPanelMesh(int(a));
    } else if (!st.hull.empty()) {
        st.display.NuvemMesh = meshStations(st.hull.Nuvem, st.hull.perTot, std::int32_t(a));
        triangles = std::size_t(a) * st.hull.stations() - 2;
    }
    lb_total_paineis->setText(QStringLiteral("Total de Paineis: %1").arg(triangles));
    panel->setEnabled(true);
}

}  // namespace tavrels::gui
