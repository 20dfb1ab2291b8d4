/*
 * Builds the area that shows either the hull viewer or the chart. When no viewer can be made, a
 * steel-blue placeholder takes its place. The chart area shares the viewer's rectangle and starts
 * hidden. Three strips lie over the view: the view buttons at the top right, the heel and trim
 * labels at the top left, and the coordinate readout at the bottom left. These strips belong to no
 * layout, so placeOverlays sizes and moves them by hand on every resize and every viewer swap,
 * keeping the viewer lowest and the strips raised above it. showChart swaps the viewer for the
 * chart and hides the strips with it.
 */
#include "window/ViewportPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "window/WindowContext.h"
#include "stability/heel.h"
#include "kit/help_texts.h"
#include "kit/widgets.h"
#include "window/ChartArea.h"
#include "kit/ChartPlot.h"
#include "gl/HullViewport.h"

namespace tavrels::gui {

namespace {

// This stands in for the viewer when makeHullViewer returns null. Auto-filled background paints
// the whole widget in its palette's window colour.
QWidget* steelBluePlaceholder(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0x46, 0x82, 0xb4));
    w->setPalette(pal);
    return w;
}

// Labels over the dark view read in white.
QLabel* overlayLabel(QWidget* parent, const char* name, const QString& text) {
    QLabel* l = makeLabel(parent, name, text);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

ViewportPanel::ViewportPanel(WindowContext& context, QWidget* parent) : QFrame(parent), ctx_(context) {
    setObjectName(QStringLiteral("panel_viewport"));
    setFrameShape(QFrame::StyledPanel);

    hullViewer_ = makeHullViewer();
    // Viewport3D1 is never null: it is either the hull viewer or the placeholder. The placeholder
    // case is the one where hullViewer_ stays null.
    Viewport3D1 = hullViewer_ ? static_cast<QWidget*>(hullViewer_) : steelBluePlaceholder(this);
    Viewport3D1->setObjectName(QStringLiteral("Viewport3D1"));
    Viewport3D1->setAccessibleName(QStringLiteral("Visualizador 3D"));
    chart_ = new ChartArea(this);
    // The chart starts hidden, so the viewer is what shows first.
    chart_->hide();
    // The plot's save-file and message dialogs are routed through the platform object, the same
    // way as the help button below.
    chart_->plot()->setDialogs(
        [this](const QString& title, const QString& name, const QString& filter, const QString& suffix,
               const QString& folder) { return ctx_.platform().chooseFileToSave(title, name, filter, suffix, folder); },
        [this](const QString& title, const QString& text) { ctx_.platform().message(title, text); });

    viewButtons_ = new QWidget(this);
    viewButtons_->setObjectName(QStringLiteral("layout_view_buttons"));
    auto* vb = new QHBoxLayout(viewButtons_);
    vb->setContentsMargins(2, 2, 2, 2);
    vb->setSpacing(2);
    btn_speed_img_view_front =
        makePictureButton(viewButtons_, "btn_speed_img_view_front", Picture::viewFront, QStringLiteral("Vista Frontal"));
    btn_speed_img_view_profile = makePictureButton(viewButtons_, "btn_speed_img_view_profile", Picture::viewProfile,
                                                   QStringLiteral("Vista em Perfil"));
    btn_speed_img_view_top =
        makePictureButton(viewButtons_, "btn_speed_img_view_top", Picture::viewTop, QStringLiteral("Vista Superior"));
    btn_speed_img_view_3D =
        makePictureButton(viewButtons_, "btn_speed_img_view_3D", Picture::view3D, QStringLiteral("Vista 3D"));
    btn_speed_img_question_viewport = makePictureButton(viewButtons_, "btn_speed_img_question_viewport",
                                                        Picture::question, QStringLiteral("Socorro"));
    for (QToolButton* b : {btn_speed_img_view_front, btn_speed_img_view_profile, btn_speed_img_view_top,
                           btn_speed_img_view_3D, btn_speed_img_question_viewport}) {
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(false);
        vb->addWidget(b);
    }
    // The strip is in no parent layout, so it takes its size from its own layout here.
    // placeOverlays sizes it again before every move.
    viewButtons_->adjustSize();

    readout_ = new QWidget(this);
    auto* ro = new QHBoxLayout(readout_);
    ro->setContentsMargins(6, 2, 6, 2);
    ro->setSpacing(14);
    lb_viewport_posx = overlayLabel(readout_, "lb_viewport_posx", QStringLiteral("X: "));
    lb_viewport_posy = overlayLabel(readout_, "lb_viewport_posy", QStringLiteral("Y: "));
    lb_viewport_posz = overlayLabel(readout_, "lb_viewport_posz", QStringLiteral("Z:"));
    for (QLabel* l : {lb_viewport_posx, lb_viewport_posy, lb_viewport_posz}) {
        // Each label gets a minimum width from a wide sample text, so the strip does not change
        // width as the numbers change.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("X: -0000.000")));
        ro->addWidget(l);
    }

    attitude_ = new QWidget(this);
    auto* at = new QVBoxLayout(attitude_);
    at->setContentsMargins(6, 4, 6, 4);
    at->setSpacing(0);
    lb_viewport_banda = overlayLabel(attitude_, "lb_viewport_banda", QStringLiteral("Banda: 0º"));
    lb_viewport_trim = overlayLabel(attitude_, "lb_viewport_trim", QStringLiteral("Trim: 0º"));
    for (QLabel* l : {lb_viewport_banda, lb_viewport_trim}) {
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Banda: -180,0000º")));
        at->addWidget(l);
    }

    connect(btn_speed_img_view_front, &QToolButton::clicked, this, &ViewportPanel::btn_speed_img_view_frontClick);
    connect(btn_speed_img_view_profile, &QToolButton::clicked, this, &ViewportPanel::btn_speed_img_view_profileClick);
    connect(btn_speed_img_view_top, &QToolButton::clicked, this, &ViewportPanel::btn_speed_img_view_topClick);
    connect(btn_speed_img_view_3D, &QToolButton::clicked, this, &ViewportPanel::btn_speed_img_view_3DClick);
    connect(btn_speed_img_question_viewport, &QToolButton::clicked, this,
            &ViewportPanel::btn_speed_img_question_viewportClick);
}

void ViewportPanel::setViewer(QWidget* viewer) {
    viewer->setParent(this);
    viewer->setObjectName(QStringLiteral("Viewport3D1"));
    // The new viewer shows unless chart mode is on. For example, in chart mode the old viewer is
    // hidden and the chart visible, giving false || false, so the new viewer stays hidden.
    viewer->setVisible(Viewport3D1->isVisible() || !chart_->isVisible());
    // hullViewer_ is cleared before the delete, so hullViewer() does not keep pointing at the
    // destroyed widget.
    if (Viewport3D1 == hullViewer_) hullViewer_ = nullptr;
    delete Viewport3D1;
    Viewport3D1 = viewer;
    // This gives the new viewer the inner rectangle and lowers it beneath the strips.
    placeOverlays();
}

void ViewportPanel::showChart(bool on) {
    Viewport3D1->setVisible(!on);
    chart_->setVisible(on);
    // The view's labels and buttons belong to the hull viewer.
    viewButtons_->setVisible(!on);
    readout_->setVisible(!on);
    attitude_->setVisible(!on);
}

void ViewportPanel::btn_speed_img_question_viewportClick() {
    ctx_.platform().message(help::title(help::kViewport), help::text(help::kViewport));
}

void ViewportPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The strips are not managed by a layout, so every resize has to place them again.
    placeOverlays();
}

void ViewportPanel::placeOverlays() {
    const QRect inner = contentsRect();
    Viewport3D1->setGeometry(inner);
    chart_->setGeometry(inner);
    // The viewer is lowered and the strips raised, so the strips stay visible over the viewer.
    Viewport3D1->lower();
    viewButtons_->adjustSize();
    // The button strip goes to the top right corner, 2 px in from the right and top edges of the
    // contents rectangle.
    viewButtons_->move(inner.right() - viewButtons_->width() - 2, inner.top() + 2);
    attitude_->adjustSize();
    attitude_->move(inner.topLeft());
    readout_->adjustSize();
    // The readout strip sits flush with the bottom left corner.
    readout_->move(inner.left(), inner.bottom() - readout_->height());
    viewButtons_->raise();
    attitude_->raise();
    readout_->raise();
}

void ViewportPanel::showAttitude(double heel, double trim) {
    lb_viewport_banda->setText(QString::fromStdString(bandaLabel(heel)));
    lb_viewport_trim->setText(QString::fromStdString(trimLabel(trim)));
}

// Unlike showUpright, only the heel returns to zero here; the trim shows the value passed in.
void ViewportPanel::showStopped(double trim) {
    lb_viewport_banda->setText(QString::fromUtf8(kBandaLabelZero));
    lb_viewport_trim->setText(QString::fromStdString(trimLabel(trim)));
}

void ViewportPanel::showUpright() {
    lb_viewport_banda->setText(QString::fromUtf8(kBandaLabelZero));
    lb_viewport_trim->setText(QStringLiteral("Trim: 0º"));
}

}  // namespace tavrels::gui
