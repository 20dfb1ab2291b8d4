#pragma once
// The right-hand area above the results: the hull viewer Viewport3D1 (or the
// chart area in chart mode), the view buttons, the viewer's help, and the
// labels laid over the view (coordinate readout, heel and trim).
#include <QFrame>

#include "viewer/camera.h"

class QLabel;
class QToolButton;

namespace tavrels::gui {

class WindowContext;
class ChartArea;
class HullViewport;

class ViewportPanel : public QFrame {
    Q_OBJECT
public:
    ViewportPanel(WindowContext& context, QWidget* parent);

    // Puts the hull viewer in place of the current one (a plain steel-blue
    // placeholder until then); it takes the name Viewport3D1.
    void setViewer(QWidget* viewer);
    QWidget* viewer() const { return Viewport3D1; }
    // The hull viewer, or null on a platform that cannot host OpenGL.
    HullViewport* hullViewer() const { return hullViewer_; }
    // The scene set-up for a freshly imported hull (grid and its check box text, markers).
    void newHullScene();
    // Chart mode: the chart area instead of the viewer.
    void showChart(bool on);
    ChartArea* chartArea() const { return chart_; }

    QWidget* Viewport3D1;
    QToolButton* btn_speed_img_view_front;
    QToolButton* btn_speed_img_view_profile;
    QToolButton* btn_speed_img_view_top;
    QToolButton* btn_speed_img_view_3D;
    QToolButton* btn_speed_img_question_viewport;
    QLabel* lb_viewport_posx;
    QLabel* lb_viewport_posy;
    QLabel* lb_viewport_posz;
    QLabel* lb_viewport_banda;
    QLabel* lb_viewport_trim;
    // The attitude readouts: the heel and trim reached (two decimals for the
    // heel, four for the trim), or the upright hull's ("Banda: 0º", "Trim: 0º").
    void showAttitude(double heel, double trim);
    void showUpright();
    // A stopped sweep: the hull upright again at the condition's trim.
    void showStopped(double trim);

public slots:
    void btn_speed_img_view_frontClick();
    void btn_speed_img_view_profileClick();
    void btn_speed_img_view_topClick();
    void btn_speed_img_view_3DClick();
    void btn_reset_crClick();
    void btn_speed_img_question_viewportClick();

signals:
    // Requests for the hull panel: the grid's caption of a new scene, and
    // the options of the view just shown (`loaded`: a hull is in the state).
    void gridCaptionShown(const QString& frequency);
    void viewShown(viewer::View v, bool loaded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeOverlays();
    HullViewport* makeHullViewer();
    // Flags, orthographic mode, mesh and grid boxes, readout labels, camera.
    void showView(viewer::View v);

    WindowContext& ctx_;
    ChartArea* chart_;
    QWidget* viewButtons_;
    QWidget* readout_;
    QWidget* attitude_;
    HullViewport* hullViewer_ = nullptr;
};

}  // namespace tavrels::gui
