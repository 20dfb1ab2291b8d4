/*
 * Builds the chart mode's frame: a steel-blue margin around a backdrop that holds a grid of the
 * title, the Y axis name turned upright, the plot and the X axis name. The plot is handed the
 * frame's own ChartState vectors, so callers fill data() and then call repaintPlot().
 * clearSelection() resets the picked point both in that state and in the plot. The readout of a
 * picked point belongs to the plot and is only exposed here under the window's names.
 */
#include "window/ChartArea.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "kit/ChartPlot.h"

namespace tavrels::gui {

namespace {

// The Y axis name, read bottom to top.
class VerticalLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Width and height are swapped because the text is drawn a quarter turn round: the length of
    // the text becomes the label's height.
    QSize sizeHint() const override { return QLabel::sizeHint().transposed(); }
    QSize minimumSizeHint() const override { return QLabel::minimumSizeHint().transposed(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        // Moving the origin to the bottom-left and turning by -90 degrees makes the painter's x
        // axis run upward, so the text rectangle is height() long and width() tall in the turned
        // coordinates.
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// Works on a copy, so the label keeps the base font's family and only gains weight and size.
QFont boldFont(const QFont& base, int pointSize) {
    QFont f = base;
    f.setBold(true);
    f.setPointSize(pointSize);
    return f;
}

}  // namespace

ChartArea::ChartArea(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("rect_panel_viewport_graphs"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x46, 0x82, 0xb4));  // steel blue
    setPalette(pal);

    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    layout_graph = new ChartBackdrop(this);  // Rectangle1: the gradient behind everything
    layout_graph->setObjectName(QStringLiteral("layout_graph"));
    outer->addWidget(layout_graph, 0, 0);

    auto* grid = new QGridLayout(layout_graph);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    lb_title = new QLabel(QStringLiteral("Título"), layout_graph);
    lb_title->setObjectName(QStringLiteral("lb_title"));
    lb_title->setFont(boldFont(font(), 16));
    lb_title->setAlignment(Qt::AlignCenter);
    lb_title->setMinimumHeight(35);
    lb_axis_y = new VerticalLabel(QStringLiteral("Eixo Y"), layout_graph);
    lb_axis_y->setObjectName(QStringLiteral("lb_axis_y"));
    lb_axis_y->setFont(boldFont(font(), 11));
    lb_axis_y->setMinimumWidth(28);
    lb_axis_x = new QLabel(QStringLiteral("Eixo X"), layout_graph);
    lb_axis_x->setObjectName(QStringLiteral("lb_axis_x"));
    lb_axis_x->setFont(boldFont(font(), 11));
    lb_axis_x->setAlignment(Qt::AlignCenter);
    lb_axis_x->setMinimumHeight(28);
    plot_ = new ChartPlot(layout_graph);
    // The plot gets the addresses of data_'s two vectors, so what the tables later write into
    // data() is what it paints.
    plot_->setSource(&data_.PlotXgraph, &data_.PlotYgraph);
    plot_->setImageSource(this);
    layout_plot = plot_;
    layout_plot->setObjectName(QStringLiteral("layout_plot"));
    grid->addWidget(lb_title, 0, 0, 1, 2);
    grid->addWidget(lb_axis_y, 1, 0);
    grid->addWidget(layout_plot, 1, 1);
    grid->addWidget(lb_axis_x, 2, 0, 1, 2);
    // Only row 1 and column 1 stretch, so the plot takes all spare room while the title and the
    // axis names stay at their minimum sizes.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    // The readout panel and its label are made by the plot; these members only point at them.
    panel_graph_data = plot_->panel_graph_data;
    lb_graph_data = plot_->lb_graph_data;
}

void ChartArea::setTitles(const QString& title, const QString& axisX, const QString& axisY) {
    lb_title->setText(title);
    lb_axis_x->setText(axisX);
    lb_axis_y->setText(axisY);
    lb_axis_y->update();
}

void ChartArea::clearSelection() {
    // kNoPoint (-1000) in both coordinates is how the state marks that nothing is picked.
    data_.xxx = kNoPoint;
    data_.yyy = kNoPoint;
    plot_->clearSelection();
}

void ChartArea::repaintPlot() { layout_plot->update(); }

}  // namespace tavrels::gui
