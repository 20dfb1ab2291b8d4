#pragma once
// The chart area that takes the 3D view's place in chart mode: title, axis
// names, the plot and the movable readout of a picked point. The tables
// (ResultTables) hand it the data; the plot itself paints from ChartState.
#include <QFrame>
#include <QRectF>
#include <vector>

class QLabel;

namespace tavrels::gui {
class ChartPlot;
}

namespace tavrels::gui {

inline constexpr double kNoPoint = -1000.0;  // xxx, yyy when no point is picked
inline const char* const kGraphDataEmpty = "X:         Y:";

// The chart mode's data, as the tables leave it.
struct ChartState {
    std::vector<double> PlotXgraph, PlotYgraph, PlotYgraphReserva;
    int colunaPlot = 0;        // column (tag) of the plotted column
    bool changeGRID = false;   // a table has cells that read "PLOT"
    double xxx = kNoPoint, yyy = kNoPoint;  // the picked point on screen
    QRectF RectGraph;          // plot rectangle of the last paint
    double Xrec = 0.0, Yrec = 0.0;  // drag anchor of the readout panel
    bool dragDATA = false;
};

class ChartArea : public QFrame {
    Q_OBJECT
public:
    explicit ChartArea(QWidget* parent);

    ChartState& data() { return data_; }
    const ChartState& data() const { return data_; }

    void setTitles(const QString& title, const QString& axisX, const QString& axisY);
    // Clears the picked point: xxx, yyy := -1000, the readout emptied and hidden.
    void clearSelection();
    // Repaints the plot (layout_plot).
    void repaintPlot();

    QWidget* layout_graph;
    QLabel* lb_title;
    QLabel* lb_axis_x;
    QLabel* lb_axis_y;
    QWidget* layout_plot;       // the plot; its paint draws the chart
    QWidget* panel_graph_data;  // the readout of the picked point
    QLabel* lb_graph_data;

    ChartPlot* plot() const { return plot_; }

private:
    ChartState data_;
    ChartPlot* plot_;
};

}  // namespace tavrels::gui
