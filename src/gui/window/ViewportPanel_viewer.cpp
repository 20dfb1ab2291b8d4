// The hull viewer's side of the viewport panel: the view buttons, the centre
// of rotation, the scene set-up of a new hull, the readout and the redraw on
// every change of the analysis state.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>

#include "window/WindowContext.h"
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
    auto* v = new HullViewport(ctx_.state(), this);
    v->setAccessibleName(QStringLiteral("Visualizador 3D"));
    connect(&ctx_, &WindowContext::stateChanged, v, &HullViewport::refresh);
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
    QString f = QLocale().toString(ctx_.state().viewer.gridFrequency, 'f', 1);
    const QString zero = QString(QLocale().decimalPoint()) + QLatin1Char('0');
    if (f.endsWith(zero)) f.chop(zero.size());
    emit gridCaptionShown(f);
}

void ViewportPanel::showView(View v) {
    const viewer::ViewPreset& p = viewer::viewPreset(v);
    AnalysisState& st = ctx_.state();
    st.viewer.check2DFront = v == View::Front;
    st.viewer.check2DProfile = v == View::Profile;
    st.viewer.check2DTop = v == View::Top;
    // The hull panel's options of this view: orthographic, mesh, grid.
    emit viewShown(v, !st.hull.xbal.empty());
    const bool flat = p.readoutShown;
    lb_viewport_posx->setText(flat ? QStringLiteral("X: 0.000") : QStringLiteral("X:"));
    lb_viewport_posy->setText(flat ? QStringLiteral("Y: 0.000") : QStringLiteral("Y:"));
    lb_viewport_posz->setText(flat ? QStringLiteral("Z: 0.000") : QStringLiteral("Z:"));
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
