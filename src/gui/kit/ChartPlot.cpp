/*
 * Draws one chart widget: a first curve, optionally further curves, reference lines and constant
 * levels, in either a free layout with tick stubs or a framed layout with title, axis names and
 * legend. Points arrive by pointer through setSource or are moved in through setPoints and
 * setSeries. Each paint recomputes range_ and RectGraph_, and picking, the selection mark and the
 * readout panel all use the values from the latest paint. A left click on a point of the first
 * curve shows a draggable readout, a second click on it hides it, and a resize clears it. The
 * context menu saves the widget as PNG or SVG through the chooser and error callbacks.
 */
#include "kit/ChartPlot.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>
#include <cmath>
#include <iterator>
#include <limits>

#include "base/format.h"
#include "kit/export_file.h"

namespace tavrels::gui {

namespace {

// Converts the chart helpers' std::string labels for Qt's drawing and measuring calls.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// A colour of the chart style (0xRRGGBB), opaque.
QRgb opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

// Every pen here is built from a full ARGB value, so callers pass alpha too (opaque() adds it to
// the chart style's RGB colours).
QPen pen(QRgb argb, double width) {
    QPen p{QColor::fromRgba(argb)};
    p.setWidthF(width);
    return p;
}

// The red circle of radius 1 at every point. On a raster device one
// antialiased circle is drawn once and stamped at every point, which is five
// times cheaper than a thousand ellipses; vector output (SVG) keeps real ellipses.
void drawCircles(QPainter& p, const QPolygonF& at) {
    // A missing engine, a non-raster engine such as the SVG generator, a transformed painter (the
    // rotated or translated export paths) or fewer than 16 points all fall back to real ellipses.
    const QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || !p.transform().isIdentity() ||
        at.size() < 16) {
        for (const QPointF& s : at) p.drawEllipse(s, 1.0, 1.0);
        return;
    }
    // The stamp is 6 x 6 logical pixels scaled by the device pixel ratio, so on a ratio of 2 it
    // holds 12 x 12 device pixels and stays sharp.
    const qreal dpr = p.device()->devicePixelRatioF();
    constexpr double half = 3.0;
    QImage dot(QSize(6, 6) * dpr, QImage::Format_ARGB32_Premultiplied);
    dot.setDevicePixelRatio(dpr);
    dot.fill(Qt::transparent);
    {
        QPainter d(&dot);
        d.setRenderHint(QPainter::Antialiasing, true);
        // The stamp takes the painter's current pen, so the circles match the curve colour set by
        // drawCurves.
        d.setPen(p.pen());
        d.drawEllipse(QPointF(half, half), 1.0, 1.0);
    }
    // Offsetting by half the stamp puts the circle's centre, drawn at (3, 3), exactly on each
    // point.
    for (const QPointF& s : at) p.drawImage(s - QPointF(half, half), dot);
}

}  // namespace

// Fades from steel blue at the top of r to white at its bottom; ChartBackdrop uses it for its
// whole rectangle.
void paintChartBackground(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(0x46, 0x82, 0xb4));  // steel blue
    g.setColorAt(1.0, Qt::white);
    p.fillRect(r, g);
}

void ChartBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintChartBackground(p, QRectF(rect()));
}

ChartPlot::ChartPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("layout_plot"));
    // Tracking makes mouseMoveEvent arrive with no button held, which updateCursor needs to change
    // the cursor on hover.
    setMouseTracking(true);
    setMinimumSize(120, 80);
    // Ticks and their labels in a small font, so that eight X labels of
    // four decimals fit side by side in the chart area.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    // The readout sits inside the plot, is clipped by it and lets the mouse
    // through to the plot underneath.
    panel_graph_data = new QFrame(this);
    panel_graph_data->setObjectName(QStringLiteral("panel_graph_data"));
    // Clicks on the readout go to the plot itself, and mousePressEvent uses insidePanel to decide
    // whether a press starts a drag of the panel.
    panel_graph_data->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel_graph_data->setAutoFillBackground(true);
    panel_graph_data->setFrameShape(QFrame::Box);
    auto* layout = new QGridLayout(panel_graph_data);
    layout->setContentsMargins(3, 1, 3, 1);
    lb_graph_data = new QLabel(QLatin1String(kChartDataEmpty), panel_graph_data);
    lb_graph_data->setObjectName(QStringLiteral("lb_graph_data"));
    QFont f = lb_graph_data->font();
    f.setPointSize(8);
    f.setBold(true);
    lb_graph_data->setFont(f);
    layout->addWidget(lb_graph_data);
    panel_graph_data->resize(110, 20);
    // The readout stays hidden until a point is picked; insidePanel ignores it while hidden.
    panel_graph_data->hide();
}

QColor ChartPlot::curveColour(std::size_t k) { return QColor::fromRgba(opaque(chartSeriesColour(k))); }

void ChartPlot::setFrame(const QString& title, const QString& xName, const QString& yName) {
    // Switches paintChart to paintFramed; nothing in this widget turns framed_ back off.
    framed_ = true;
    title_ = title;
    xName_ = xName;
    yName_ = yName;
    update();
}

// A null pointer falls back to the widget's own vectors. The given vectors are only pointed to, so
// they must stay alive and unmoved as long as the plot paints or picks from them.
void ChartPlot::setSource(const std::vector<double>* xs, const std::vector<double>* ys) {
    more_.clear();
    names_.clear();
    xs_ = xs != nullptr ? xs : &ownX_;
    ys_ = ys != nullptr ? ys : &ownY_;
    update();
}

void ChartPlot::setSeries(std::vector<Curve> curves, QStringList names) {
    // An empty list leaves no points, and paintChart then draws nothing.
    if (curves.empty()) {
        setPoints({}, {});
        return;
    }
    Curve first = std::move(curves.front());
    // setPoints clears more_ and names_, so both are filled only after it.
    setPoints(std::move(first.first), std::move(first.second));
    more_.assign(std::make_move_iterator(curves.begin() + 1), std::make_move_iterator(curves.end()));
    names_ = std::move(names);
}

void ChartPlot::setPoints(std::vector<double> xs, std::vector<double> ys) {
    more_.clear();
    names_.clear();
    ownX_ = std::move(xs);
    ownY_ = std::move(ys);
    xs_ = &ownX_;
    ys_ = &ownY_;
    update();
}

void ChartPlot::clearSelection() {
    // kNone in xxx_ marks that no point is selected, so the paint paths skip the selection mark.
    xxx_ = kNone;
    yyy_ = kNone;
    lb_graph_data->setText(QLatin1String(kChartDataEmpty));
    panel_graph_data->hide();
    update();
}

QPointF ChartPlot::screenPoint(std::size_t i) const {
    // Uses range_ and RectGraph_ from the latest paint; at() throws when i lies past either
    // vector.
    const ChartRect rect{RectGraph_.left(), RectGraph_.top(), RectGraph_.right(), RectGraph_.bottom()};
    return {chartScreenX(range_, rect, xs_->at(i)), chartScreenY(range_, rect, ys_->at(i))};
}

void ChartPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintChart(p, QRectF(rect()));
}

void ChartPlot::paintChart(QPainter& p, const QRectF& area) {
    const std::vector<double>& xs = *xs_;
    const std::vector<double>& ys = *ys_;
    // Only the first min(size) pairs are used, so a longer X or Y vector has its tail ignored.
    const std::size_t n = std::min(xs.size(), ys.size());
    // With no points nothing is painted at all, not even ticks or axes.
    if (n == 0) return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const ChartReferences refs = references();
    if (framed_) {
        paintFramed(p, area, refs);
        return;
    }
    // range_ is kept as a member because pick and screenPoint map points with the range of the
    // last paint.
    range_ = chartRangeWith(std::span(xs.data(), n), std::span(ys.data(), n), refs);
    if (!more_.empty()) {
        std::vector<double> allX(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
        std::vector<double> allY(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n));
        for (const Curve& c : more_) {
            const std::size_t m = std::min(c.first.size(), c.second.size());
            allX.insert(allX.end(), c.first.begin(), c.first.begin() + static_cast<std::ptrdiff_t>(m));
            allY.insert(allY.end(), c.second.begin(), c.second.begin() + static_cast<std::ptrdiff_t>(m));
        }
        // The first curve's range is replaced by one over all curves together, so every curve fits
        // inside the same axes.
        range_ = chartRangeWith(allX, allY, refs);
    }
    const QFontMetricsF fm(p.font());
    const QString ymaxText = qs(chartTickLabel(range_.ymax));
    const QString yminText = qs(chartTickLabel(range_.ymin));
    // The widest of the two end labels sets the room left for the Y tick labels.
    const double W = std::max(fm.horizontalAdvance(ymaxText), fm.horizontalAdvance(yminText));
    const double H = fm.height();
    const ChartRect R = chartPlotRect({area.left(), area.top(), area.right(), area.bottom()}, W, H);
    RectGraph_ = QRectF(QPointF(R.left, R.top), QPointF(R.right, R.bottom));
    // RectGraph_ is already stored here, so a later pick on a tiny widget works against this
    // degenerate rectangle.
    if (RectGraph_.width() <= 1.0 || RectGraph_.height() <= 1.0) return;  // too small to hold a plot
    const auto sx = [&](double x) { return chartScreenX(range_, R, x); };
    const auto sy = [&](double y) { return chartScreenY(range_, R, y); };

    // Tick lines run across the plot, but the clip leaves only 5-unit stubs
    // inside its border.
    p.setPen(pen(0xff000000, 2.0));
    p.save();
    QPainterPath clip;
    clip.setFillRule(Qt::OddEvenFill);
    // With the odd-even rule the clip is the band between the widened area and the plot shrunk by
    // 5, so labels outside the plot stay visible while each tick line shows only near the border.
    clip.addRect(area.adjusted(-10, -10, 10, 10));
    clip.addRect(RectGraph_.adjusted(5, 5, -5, -5));
    p.setClipPath(clip);
    for (const double v : chartTickValues(range_.ymin, range_.ymax)) {
        const double y = sy(v);
        const QString label = qs(chartTickLabel(v));
        const double lw = fm.horizontalAdvance(label);
        p.drawText(QRectF(R.left - lw - 10, y - H / 2, lw, H), Qt::AlignLeft | Qt::AlignVCenter, label);
        p.drawLine(QPointF(R.left, y), QPointF(R.right, y));
    }
    for (const double v : chartTickValues(range_.xmin, range_.xmax)) {
        const double x = sx(v);
        const QString label = qs(chartTickLabel(v));
        const double lw = fm.horizontalAdvance(label);
        p.drawText(QRectF(x - lw / 2, R.bottom + 10, lw, H), Qt::AlignCenter, label);
        p.drawLine(QPointF(x, R.bottom), QPointF(x, R.top));
    }
    p.restore();
    p.setPen(pen(0xff000000, 2.0));

    // The zero axes, wherever 0 falls.
    p.drawLine(QPointF(sx(0.0), R.bottom), QPointF(sx(0.0), R.top));
    p.drawLine(QPointF(R.left, sy(0.0)), QPointF(R.right, sy(0.0)));

    // A thin grid over the values given by chartGridValues, drawn over the tick stubs and axes.
    p.setPen(pen(0xff000000, 0.3));
    for (const double v : chartGridValues(range_.ymin, range_.ymax)) {
        p.drawLine(QPointF(R.left, sy(v)), QPointF(R.right, sy(v)));
    }
    for (const double v : chartGridValues(range_.xmin, range_.xmax)) {
        p.drawLine(QPointF(sx(v), R.bottom), QPointF(sx(v), R.top));
    }

    // The reference lines under the curves, as the report draws them.
    if (!refs.empty()) {
        p.save();
        p.setClipRect(RectGraph_);
        QPen dashed = pen(opaque(kChartReferenceColour), 1.2);
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        for (const ChartLine& l : refs.verticals) {
            // A reference with a non-finite value is skipped, as a line or label at such a screen
            // position would make no sense.
            if (!std::isfinite(l.value)) continue;
            const double x = sx(l.value);
            p.drawLine(QPointF(x, R.top), QPointF(x, R.bottom));
            p.drawText(QPointF(x + 3.0, R.top + fm.ascent() + 2.0), qs(l.label));
        }
        for (const ChartLine& l : refs.horizontals) {
            if (!std::isfinite(l.value)) continue;
            const double y = sy(l.value);
            p.drawLine(QPointF(R.left, y), QPointF(R.right, y));
            p.drawText(QPointF(R.left + 4.0, y - 3.0), qs(l.label));
        }
        p.restore();
    }

    drawCurves(p, R);

    // Constant levers: dashed blue lines, clipped to the plot, named at the right.
    if (const std::vector<ChartLevel> levels = this->levels(); !levels.empty()) {
        p.save();
        p.setClipRect(RectGraph_);
        QPen dashed = pen(opaque(kChartLeverColour), 1.2);
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        // Close levels would write their names over each other: the highest
        // is named above its line, the others below.
        double top = -std::numeric_limits<double>::infinity();
        // Every level equal to the highest is named above its line, so two levels at the same
        // height both label above.
        for (const ChartLevel& l : levels) top = std::max(top, l.y);
        for (const ChartLevel& l : levels) {
            if (!std::isfinite(l.y)) continue;
            const double y = sy(l.y);
            p.drawLine(QPointF(R.left, y), QPointF(R.right, y));
            const double ty = l.y == top ? y - 3.0 : y + fm.ascent() + 1.0;
            p.drawText(QPointF(R.right - fm.horizontalAdvance(l.label) - 4.0, ty), l.label);
        }
        p.restore();
    }

    // The mark is drawn last, above curves and levels, at the screen position saved when the point
    // was picked.
    if (xxx_ != kNone) {
        p.setPen(pen(0xff000000, 4.0));
        p.drawEllipse(QPointF(xxx_, yyy_), 1.0, 1.0);
    }
}

void ChartPlot::drawCurves(QPainter& p, const ChartRect& R) {
    const std::vector<double>& xs = *xs_;
    const std::vector<double>& ys = *ys_;
    const std::size_t n = std::min(xs.size(), ys.size());
    const auto sx = [&](double x) { return chartScreenX(range_, R, x); };
    const auto sy = [&](double y) { return chartScreenY(range_, R, y); };
    // The further curves first, so that the first stays on top.
    for (std::size_t k = 0; k < more_.size(); ++k) {
        p.setPen(pen(opaque(chartSeriesColour(k + 1)), 1.5));
        const Curve& c = more_[k];
        const std::size_t m = std::min(c.first.size(), c.second.size());
        QPolygonF line;
        // Running to i == m flushes the last run; a non-finite X or Y ends the current run, so
        // gaps in the data show as breaks.
        for (std::size_t i = 0; i <= m; ++i) {
            if (i == m || !std::isfinite(c.first[i]) || !std::isfinite(c.second[i])) {
                // A run of one point draws no line; further curves get no circles, so such a point
                // is invisible.
                if (line.size() > 1) p.drawPolyline(line);
                line.clear();
                continue;
            }
            line.append(QPointF(sx(c.first[i]), sy(c.second[i])));
        }
    }
    p.setPen(pen(opaque(chartSeriesColour(0)), 1.5));
    p.setBrush(Qt::NoBrush);
    // One polyline per run of finite points: a thousand separate
    // antialiased segments cost more.
    const auto finite = [&](std::size_t i) { return std::isfinite(xs[i]) && std::isfinite(ys[i]); };
    QPolygonF run;
    QPolygonF circlesAt;
    for (std::size_t i = 0; i <= n; ++i) {
        if (i == n || !finite(i)) {
            if (run.size() > 1) p.drawPolyline(run);
            run.clear();
            continue;
        }
        const QPointF s(sx(xs[i]), sy(ys[i]));
        run.append(s);
        // Every finite point of the first curve gets a circle, including isolated ones that draw
        // no line.
        circlesAt.append(s);
    }
    drawCircles(p, circlesAt);
}

void ChartPlot::paintFramed(QPainter& p, const QRectF& area, const ChartReferences& refs) {
    // The first curve is copied and cut to the shorter of its two vectors so X and Y stay paired
    // when the other curves are appended.
    std::vector<double> allX(*xs_), allY(*ys_);
    allX.resize(std::min(allX.size(), allY.size()));
    allY.resize(allX.size());
    for (const Curve& c : more_) {
        const std::size_t m = std::min(c.first.size(), c.second.size());
        allX.insert(allX.end(), c.first.begin(), c.first.begin() + static_cast<std::ptrdiff_t>(m));
        allY.insert(allY.end(), c.second.begin(), c.second.begin() + static_cast<std::ptrdiff_t>(m));
    }
    // Round ticks, as the report's charts take them; the axes run from the first to the last.
    const ChartRange held = chartRangeWith(allX, allY, refs);
    xTicks_ = chartRoundTicks(held.xmin, held.xmax);
    yTicks_ = chartRoundTicks(held.ymin, held.ymax);
    // front() and back() need at least one tick value on each axis; the axes then end exactly on
    // round ticks rather than on the data.
    range_ = {xTicks_.values.front(), xTicks_.values.back(), yTicks_.values.front(), yTicks_.values.back()};

    const QFont tickFont = p.font();
    QFont nameFont = tickFont;
    nameFont.setBold(true);
    QFont titleFont = nameFont;
    titleFont.setPointSizeF(tickFont.pointSizeF() + 2.0);
    const QFontMetricsF fm(tickFont), fn(nameFont), ft(titleFont);
    const double lh = fm.height();
    double labelW = 0.0;
    // The widest Y tick label sets the left margin, along with the rotated Y name's height and 8
    // units of gap.
    for (const double v : yTicks_.values) labelW = std::max(labelW, fm.horizontalAdvance(qs(chartRoundLabel(v, yTicks_))));
    // A legend appears only for two or more names, so a single named curve gets none.
    const bool legend = names_.size() > 1;
    double legendW = 0.0;
    if (legend)
        for (const QString& name : names_) legendW = std::max(legendW, fm.horizontalAdvance(name));
    const double lastXLabel = fm.horizontalAdvance(qs(chartRoundLabel(xTicks_.values.back(), xTicks_)));
    const double titleH = title_.isEmpty() ? 0.0 : ft.height() * 1.3;
    const double nameH = fn.height() * 1.3;
    // Left leaves room for the Y name and labels; top for the title and half a label so the top
    // tick label fits; right for half the last X label and, with a legend, its width plus 36;
    // bottom for the X labels, a 6-unit gap and the X name.
    const ChartRect R{area.left() + nameH + labelW + 8.0, area.top() + titleH + lh / 2.0,
                      area.right() - lastXLabel / 2.0 - 4.0 - (legend ? legendW + 36.0 : 0.0),
                      area.bottom() - lh - 6.0 - nameH};
    RectGraph_ = QRectF(QPointF(R.left, R.top), QPointF(R.right, R.bottom));
    // As in paintChart, RectGraph_ is stored before this check and is used by pick even when
    // nothing is drawn.
    if (RectGraph_.width() <= 1.0 || RectGraph_.height() <= 1.0) return;  // too small to hold a plot
    const auto sx = [&](double x) { return chartScreenX(range_, R, x); };
    const auto sy = [&](double y) { return chartScreenY(range_, R, y); };

    p.setPen(pen(0xffb0b0b0, 0.8));
    // Light grey grid at every round tick, drawn before the black frame so the frame covers its
    // ends.
    for (const double v : yTicks_.values) p.drawLine(QPointF(R.left, sy(v)), QPointF(R.right, sy(v)));
    for (const double v : xTicks_.values) p.drawLine(QPointF(sx(v), R.top), QPointF(sx(v), R.bottom));
    p.setPen(pen(0xff000000, 1.2));
    p.drawRect(RectGraph_);
    for (const double v : yTicks_.values) {
        p.drawText(QRectF(R.left - labelW - 6.0, sy(v) - lh / 2.0, labelW, lh), Qt::AlignRight | Qt::AlignVCenter,
                   qs(chartRoundLabel(v, yTicks_)));
        // A 4-unit tick mark outside the left edge, next to its label.
        p.drawLine(QPointF(R.left - 4.0, sy(v)), QPointF(R.left, sy(v)));
    }
    for (const double v : xTicks_.values) {
        const QString l = qs(chartRoundLabel(v, xTicks_));
        const double w = fm.horizontalAdvance(l);
        p.drawText(QRectF(sx(v) - w / 2.0 - 2.0, R.bottom + 5.0, w + 4.0, lh), Qt::AlignCenter, l);
        p.drawLine(QPointF(sx(v), R.bottom), QPointF(sx(v), R.bottom + 4.0));
    }
    // The title above, X's name under its ticks, Y's turned along the left edge.
    p.setFont(titleFont);
    p.drawText(QRectF(area.left(), area.top(), area.width(), titleH), Qt::AlignCenter,
               ft.elidedText(title_, Qt::ElideRight, area.width()));
    p.setFont(nameFont);
    p.drawText(QRectF(R.left, R.bottom + lh + 6.0, R.width(), nameH), Qt::AlignCenter,
               fn.elidedText(xName_, Qt::ElideRight, R.width()));
    p.save();
    // Moving to the left edge at the plot's vertical middle and turning by -90 makes the Y name
    // read upwards; the rectangle from -height/2 to height/2 centres it along the plot.
    p.translate(area.left(), (R.top + R.bottom) / 2.0);
    p.rotate(-90);
    p.drawText(QRectF(-R.height() / 2.0, 0.0, R.height(), nameH), Qt::AlignCenter,
               fn.elidedText(yName_, Qt::ElideRight, R.height()));
    p.restore();
    // The tick font is restored because drawCurves and the legend measure and write with the
    // painter's font.
    p.setFont(tickFont);

    // Inside the plot only: the zero axes where 0 falls within it, and the curves.
    p.save();
    p.setClipRect(RectGraph_);
    p.setPen(pen(0xff000000, 1.0));
    // The zero axes are drawn only when 0 lies strictly inside a range, unlike the unframed
    // layout, which always draws them.
    if (range_.ymin < 0.0 && range_.ymax > 0.0) p.drawLine(QPointF(R.left, sy(0.0)), QPointF(R.right, sy(0.0)));
    if (range_.xmin < 0.0 && range_.xmax > 0.0) p.drawLine(QPointF(sx(0.0), R.top), QPointF(sx(0.0), R.bottom));
    drawCurves(p, R);
    p.restore();

    if (legend) {
        const double rowH = lh * 1.25;
        // The box starts past half the last X label so it does not cover that label; its width
        // leaves 4 to 20 for the colour sample and 24 onwards for the name.
        const QRectF box(R.right + lastXLabel / 2.0 + 8.0, R.top, legendW + 28.0, rowH * double(names_.size()) + 4.0);
        p.setPen(pen(0xff000000, 0.8));
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < names_.size(); ++k) {
            const double y = box.top() + 2.0 + rowH * k;
            // curveColour(k) gives the same colour drawCurves uses for curve k, so legend row k
            // matches the k-th curve of setSeries.
            p.setPen(pen(curveColour(std::size_t(k)).rgba(), 2.0));
            p.drawLine(QPointF(box.left() + 4.0, y + rowH / 2.0), QPointF(box.left() + 20.0, y + rowH / 2.0));
            p.setPen(pen(0xff000000, 1.0));
            p.drawText(QRectF(box.left() + 24.0, y, legendW + 2.0, rowH), Qt::AlignLeft | Qt::AlignVCenter, names_[k]);
        }
    }

    if (xxx_ != kNone) {
        p.setPen(pen(0xff000000, 4.0));
        p.drawEllipse(QPointF(xxx_, yyy_), 1.0, 1.0);
    }
}

std::optional<std::size_t> ChartPlot::pick(QPointF pos) const {
    // Only the first curve can be picked, using the range and rectangle of the last paint.
    const std::size_t n = std::min(xs_->size(), ys_->size());
    const ChartRect rect{RectGraph_.left(), RectGraph_.top(), RectGraph_.right(), RectGraph_.bottom()};
    return chartPick(std::span(xs_->data(), n), std::span(ys_->data(), n), range_, rect, pos.x(), pos.y(),
                     pickRadius());
}

bool ChartPlot::insidePanel(QPointF pos) const {
    // Strict bounds, so a point on the panel's edge counts as outside; a hidden panel never
    // contains a point.
    const QRectF r(panel_graph_data->geometry());
    return panel_graph_data->isVisible() && pos.x() > r.left() && pos.x() < r.left() + r.width() &&
           pos.y() > r.top() && pos.y() < r.top() + r.height();
}

void ChartPlot::mousePressEvent(QMouseEvent* e) {
    // Before the first paint RectGraph_ is empty and presses are ignored.
    if (xs_->empty() || RectGraph_.isEmpty()) return;
    const QPointF pos = e->position();
    // The offset of the press from the panel's corner is kept for any button, so a drag keeps the
    // panel at the same distance from the cursor.
    Xrec_ = pos.x() - panel_graph_data->x();
    Yrec_ = pos.y() - panel_graph_data->y();
    if (e->button() != Qt::LeftButton) return;
    // A press on the panel that hits no point returns with dragDATA_ still set, which starts a
    // drag in mouseMoveEvent.
    dragDATA_ = insidePanel(pos);
    const auto hit = pick(pos);
    if (!hit) return;
    const QString text = qs(chartDataText((*xs_)[*hit], (*ys_)[*hit]));
    // The readout text identifies the selection: clicking the same point again, or another point
    // with the same X and Y, clears it.
    if (lb_graph_data->text() == text) {
        clearSelection();
        dragDATA_ = false;
        return;
    }
    const QPointF s = screenPoint(*hit);
    lb_graph_data->setText(text);
    xxx_ = s.x();
    yyy_ = s.y();
    // The fixed 110 x 20 panel is too narrow for a bold readout of two
    // numbers in this font: it grows to its text.
    panel_graph_data->resize(panel_graph_data->sizeHint().expandedTo(QSize(110, 20)));
    // The panel's top-left corner is put on the picked point.
    panel_graph_data->move(qRound(s.x()), qRound(s.y()));
    panel_graph_data->show();
    // A press that picked a point never drags, even when it began on the panel.
    dragDATA_ = false;
    update();
}

void ChartPlot::mouseMoveEvent(QMouseEvent* e) {
    if (xs_->empty()) return;
    const QPointF pos = e->position();
    const bool leftDown = (e->buttons() & Qt::LeftButton) != 0;
    // Releasing the button outside the widget sends no release here, so a move without the left
    // button also ends the drag.
    if (!leftDown) dragDATA_ = false;
    if (leftDown && dragDATA_) {
        panel_graph_data->move(qRound(pos.x() - Xrec_), qRound(pos.y() - Yrec_));
    }
    updateCursor(pos);
}

void ChartPlot::mouseReleaseEvent(QMouseEvent*) { dragDATA_ = false; }

void ChartPlot::updateCursor(QPointF pos) {
    if (insidePanel(pos)) {
        setCursor(Qt::SizeAllCursor);
    } else if (pick(pos)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void ChartPlot::resizeEvent(QResizeEvent* e) {
    // The mark and the readout sit at screen positions of the old size.
    clearSelection();
    QWidget::resizeEvent(e);
}

void ChartPlot::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu_graph"));
    // The menu runs modally; the action fires saveImageInteractive while it is open.
    QAction* save = menu.addAction(QStringLiteral("Salvar Imagem..."));
    save->setObjectName(QStringLiteral("action_salvar_imagem"));
    connect(save, &QAction::triggered, this, &ChartPlot::saveImageInteractive);
    menu.exec(e->globalPos());
}

void ChartPlot::saveImageInteractive() {
    // With no chooser callback set the action does nothing.
    if (!chooseSave_) return;
    const QString path = chooseSave_(QStringLiteral("Salvar Imagem"), QStringLiteral("Gráfico - Tavrels"),
                                     QStringLiteral("Imagem PNG (*.png);;Imagem SVG (*.svg)"), QStringLiteral("png"),
                                     QDir::currentPath());
    // An empty path from the chooser is taken as a cancel.
    if (path.isEmpty()) return;
    QString error;
    // Without an error callback a failed save is silent.
    if (!saveImage(path, &error) && errorBox_) {
        errorBox_(QStringLiteral("ERRO"), saveFailedMessage(path, error));
    }
}

bool ChartPlot::saveImage(const QString& path, QString* error) {
    // The image is made whole in memory first: the file is then written,
    // checked and committed in one place, so a full disk never replaces an
    // existing image with a cut one.
    QWidget* source = imageSource_ != nullptr ? imageSource_ : this;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Only an svg suffix, in any case, gives SVG; every other suffix, or none, is written as PNG
    // bytes.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(source->size());
        svg.setViewBox(QRect(QPoint(0, 0), source->size()));
        svg.setTitle(QStringLiteral("Tavrels"));
        // The painter lives only in this block, so its destructor finishes the SVG output before
        // the buffer is closed.
        QPainter p(&svg);
        source->render(&p);
    } else {
        const qreal dpr = source->devicePixelRatioF();
        // The image is sized in device pixels so the saved PNG matches the screen's sharpness.
        QImage image((QSizeF(source->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        // A white fill first makes any transparent part of the widget come out white in the PNG.
        image.fill(Qt::white);
        source->render(&image);
        if (!image.save(&buffer, "PNG")) {
            if (error) *error = QStringLiteral("a imagem não pôde ser gerada");
            return false;
        }
    }
    buffer.close();
    return writeBytesReplacing(path, bytes, error);
}

}  // namespace tavrels::gui
