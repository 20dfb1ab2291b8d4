#pragma once
// The inside of panel_viewport_2: the response viewer Viewport3D2 with its
// view buttons above it, and under it, on a panel of its own, the legend of
// the design surface, the response of the sample and the two track bars with
// their labels. As the inset over the hull viewer ("Visualizar Embarcação")
// it is a small copy of itself: the viewer with the labels of the sample
// drawn over the picture in a smaller type, and the bars under it.
#include <QWidget>

#include "analysis_state.h"

class QLabel;
class QPushButton;
class QSlider;

namespace tavrels::gui {

class ResponseViewport;

class ResponseArea : public QWidget {
    Q_OBJECT
public:
    ResponseArea(AnalysisState& state, QWidget* parent);

    // The inset's small copy (true) or the full area.
    void setCompact(bool on);
    bool compact() const { return compact_; }

    ResponseViewport* Viewport3D2;
    QPushButton *btn_caladoXtrim, *btn_caladoXLCB, *btn_trimXLCB, *btn_reset_cr_analise;
    QSlider *trackbar_calado, *trackbar_trim;
    QLabel *lb_analise_calado, *lb_analise_trim, *lb_analise_resposta, *lb_analise_projeto;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyType();
    void place();
    void placeFull();
    void placeCompact();

    QWidget* legend_;  // the light box under the labels drawn over the picture
    bool compact_ = false;
};

}  // namespace tavrels::gui
