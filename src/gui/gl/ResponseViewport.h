#pragma once
// The response viewer (Viewport3D2): the response surface of the last run
// and the design surface in a box of ten units per axis (trim along X, the
// response along -Y, draft along Z), their grid lines, three axes, the
// crossing curves on the floor and a marker on the current sample. Orbit,
// pan and zoom as in the hull viewer, with no flat views.
#include "analysis_state.h"
#include "gl/Viewport3D.h"

namespace tavrels::gui {

class ResponseViewport : public Viewport3D {
    Q_OBJECT
public:
    explicit ResponseViewport(AnalysisState& state, QWidget* parent = nullptr);

    // The grid, the shown response or the crossing changed: rebuild the
    // meshes and the lines (the floor stays where the last run put it).
    void refresh();
    // The marker on a point of the surfaces (data units); hidden when not finite.
    void placeMarker(double trim, double draft, double value);
    // The rotation centre at the middle of the box ("Resetar C. R.").
    void resetCentre();
    // The view buttons: the two angles only.
    void setAngles(double elevation, double azimuth);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    AnalysisState& state_;
    int lines_ = -1, floor_ = -1, design_ = -1, response_ = -1;
};

}  // namespace tavrels::gui
