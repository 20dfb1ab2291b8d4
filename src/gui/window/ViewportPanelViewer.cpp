// The hull viewer's side of the viewport panel: the view buttons, the centre
// of rotation, the scene set-up of a new hull, the readout and the redraw on
// every change of the analysis state.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>

#include "window/HullPanel.h"
#include "window/MainWindow.h"
#include "window/ViewportPanel.h"
#include "kit/busy.h"
#include "gl/HullViewport.h"

namespace tavrels::gui {

using viewer::View;

HullViewport* ViewportPanel::makeHullViewer() {
    // A platform without windows of its own (offscreen, minimal) cannot host
    // an OpenGL widget: the plain steel-blue area stays.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return nullptr;
    auto* v = new HullViewport(w_.state(), this);
    v->setAccessibleName(QStringLiteral("Visualizador 3D"));
    connect(&w_, &MainWindow::stateChanged, v, &HullViewport::refresh);
    connect(v, &HullViewport::readoutChanged, this, [this](const QString& x, const QString& y, const QString& z) {
        lb_viewport_posx->setText(x);
        lb_viewport_posy->setText(y);
        lb_viewport_posz->setText(z);
    });
    return v;
}

void ViewportPanel::newHullScene() {
    if (hullViewer_) hullViewer_->newHull();
    // "Grade: F x F", F with at most one decimal.
    QString f = QLocale().toString(w_.state().viewer.gridFrequency, 'f', 1);
    const QString zero = QString(QLocale().decimalPoint()) + QLatin1Char('0');
    if (f.endsWith(zero)) f.chop(zero.size());
    w_.hullPanel()->btn_checkbox_grade->setText(QStringLiteral("Grade: %1 x %1").arg(f));
}

void ViewportPanel::showView(View v) {
    const viewer::ViewPreset& p = viewer::viewPreset(v);
    AnalysisState& st = w_.state();
    st.viewer.check2DFront = v == View::Front;
    st.viewer.check2DProfile = v == View::Profile;
    st.viewer.check2DTop = v == View::Top;
    HullPanel* h = w_.hullPanel();
    h->btn_checkbox_OrthoView->setChecked(p.orthoChecked);
    setUsable(h->btn_checkbox_OrthoView, p.orthoEnabled);
    const bool loaded = !st.hull.xbal.empty();
    if (v != View::ThreeD) {
        setUsable(h->btn_checkbox_mesh, false);
    } else if (loaded) {
        setUsable(h->btn_checkbox_mesh, true);
    }
    const bool flat = p.readoutShown;
    lb_viewport_posx->setText(flat ? QStringLiteral("X: 0.000") : QStringLiteral("X:"));
    lb_viewport_posy->setText(flat ? QStringLiteral("Y: 0.000") : QStringLiteral("Y:"));
    lb_viewport_posz->setText(flat ? QStringLiteral("Z: 0.000") : QStringLiteral("Z:"));
    h->btn_checkbox_grade->setChecked(p.gridChecked);
    h->btn_checkbox_grade->setEnabled(p.gridEnabled);
    if (hullViewer_) hullViewer_->setView(v);
}

void ViewportPanel::btn_speed_img_view_frontClick() { showView(View::Front); }
void ViewportPanel::btn_speed_img_view_profileClick() { showView(View::Profile); }
void ViewportPanel::btn_speed_img_view_topClick() { showView(View::Top); }
void ViewportPanel::btn_speed_img_view_3DClick() { showView(View::ThreeD); }

void ViewportPanel::btn_reset_crClick() {
    if (hullViewer_) hullViewer_->resetCentreOfRotation();
}

}  // namespace tavrels::gui
