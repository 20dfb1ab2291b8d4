#pragma once
// The plot of the chart area: axes, ticks, grid and the red curve of one
// result column against the first, the mark of a picked point, the movable
// readout panel (panel_graph_data), and "Salvar Imagem..." on a right click.
// The arithmetic comes from the core (results/chart.h); this widget paints it.
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "results/chart.h"

class QFrame;
class QLabel;

namespace tavrels::gui {

// A horizontal line across the plot at height y (a constant lever), labelled.
struct ChartLevel {
    double y = 0.0;
    QString label;
};

class ChartPlot : public QWidget {
    Q_OBJECT
public:
    explicit ChartPlot(QWidget* parent = nullptr);

    // The points come either from vectors the caller owns (read at every
    // paint, so a caller that refills them only has to repaint) or from a copy.
    void setSource(const std::vector<double>* xs, const std::vector<double>* ys);
    void setPoints(std::vector<double> xs, std::vector<double> ys);
    // Several curves in one chart, each in its own colour; the first is the
    // one a click picks from. setSource and setPoints leave one curve again.
    // With names, a framed chart (setFrame) lists them in its legend.
    using Curve = std::pair<std::vector<double>, std::vector<double>>;
    void setSeries(std::vector<Curve> curves, QStringList names = {});
    QStringList curveNames() const { return names_; }
    // The colour the k-th curve is drawn in (and shown in the legend).
    static QColor curveColour(std::size_t k);

    // A chart with a frame of its own: the title above, the axes' names with
    // their units, a legend beside the plot when several curves are named,
    // and round ticks (1, 2 or 5 x 10^n apart) from which the axes run, as
    // the report's charts have them. Without it the plot keeps its eight
    // ticks from end to end and leaves the names to the area around it.
    void setFrame(const QString& title, const QString& xName, const QString& yName);
    bool framed() const { return framed_; }
    QString title() const { return title_; }
    QString xName() const { return xName_; }
    QString yName() const { return yName_; }
    // The round ticks of the last framed paint.
    const ChartTicks& xTicks() const { return xTicks_; }
    const ChartTicks& yTicks() const { return yTicks_; }
    const std::vector<double>& xs() const { return *xs_; }
    const std::vector<double>& ys() const { return *ys_; }

    // The levels to draw, asked at every paint (none when it answers empty).
    using LevelSource = std::function<std::vector<ChartLevel>()>;
    void setLevels(LevelSource source) { levels_ = std::move(source); }
    std::vector<ChartLevel> levels() const { return levels_ ? levels_() : std::vector<ChartLevel>{}; }

    // The reference lines to draw (the criteria's angles and GZ under a GZ
    // curve), asked at every paint: dashed, labelled, and inside the range.
    using ReferenceSource = std::function<ChartReferences()>;
    void setReferences(ReferenceSource source) { references_ = std::move(source); }
    ChartReferences references() const { return references_ ? references_() : ChartReferences{}; }

    // xxx, yyy := -1000, the readout emptied and hidden.
    void clearSelection();
    bool hasSelection() const { return xxx_ != kNone; }
    QPointF selectedPoint() const { return {xxx_, yyy_}; }
    QRectF plotRect() const { return RectGraph_; }
    // The screen position of point i after the last paint.
    QPointF screenPoint(std::size_t i) const;

    QFrame* panel_graph_data;
    QLabel* lb_graph_data;

    // The area to render into an image: the whole chart (title and axis
    // names included) when the plot sits inside one.
    void setImageSource(QWidget* w) { imageSource_ = w; }
    // Chooses the file of "Salvar Imagem..." (empty: cancelled); the
    // arguments are the dialog's title, file name, filter, default suffix
    // and folder.
    using SaveChooser = std::function<QString(const QString&, const QString&, const QString&, const QString&,
                                              const QString&)>;
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;
    void setDialogs(SaveChooser chooser, ErrorBox error) {
        chooseSave_ = std::move(chooser);
        errorBox_ = std::move(error);
    }
    // Writes the chart to `path`: SVG when it ends in ".svg", PNG otherwise.
    // On failure returns false and sets `error` to the reason.
    bool saveImage(const QString& path, QString* error);

    // Paints the chart into `area` with `p`, as the paint event does.
    void paintChart(QPainter& p, const QRectF& area);

public slots:
    void saveImageInteractive();  // "Salvar Imagem..."

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    static constexpr double kNone = -1000.0;
    // The framed chart's layout, ticks and names; the curves as paintChart draws them.
    void paintFramed(QPainter& p, const QRectF& area, const ChartReferences& refs);
    void drawCurves(QPainter& p, const ChartRect& R);
    double pickRadius() const { return width() / 200.0; }
    std::optional<std::size_t> pick(QPointF pos) const;
    bool insidePanel(QPointF pos) const;
    void updateCursor(QPointF pos);

    std::vector<double> ownX_, ownY_;
    std::vector<Curve> more_;  // the curves after the first
    const std::vector<double>* xs_ = &ownX_;
    const std::vector<double>* ys_ = &ownY_;
    ChartRange range_{};
    QRectF RectGraph_;
    double xxx_ = kNone, yyy_ = kNone;
    double Xrec_ = 0.0, Yrec_ = 0.0;
    bool dragDATA_ = false;
    QWidget* imageSource_ = nullptr;
    SaveChooser chooseSave_;
    ErrorBox errorBox_;
    LevelSource levels_;
    ReferenceSource references_;
    QStringList names_;
    bool framed_ = false;
    QString title_, xName_, yName_;
    ChartTicks xTicks_, yTicks_;
};

// The chart area's background: a vertical gradient from steel blue at the
// top to white at the bottom.
void paintChartBackground(QPainter& p, const QRectF& r);

// A widget that paints that background behind its children.
class ChartBackdrop : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace tavrels::gui
