/*
 * Renders a report::Model as an A4 PDF at 300 dpi: a title block, then sections of paragraphs,
 * monospace lines, tables and charts, with a footer giving the hull name and page number. Pager
 * lays the model out twice. A dry run with no painter only moves the cursor and counts pages; a
 * painting run on the same device then receives that count, so each footer can print the total.
 * Both runs must break pages in the same places, so Pager makes every cursor move whether or not
 * it paints. writeReportPdf draws into memory and passes the bytes to writeFileAtomically.
 */
#include "pdf_report.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <optional>
#include <iterator>
#include <span>

#include "base/atomic_file.h"
#include "results/chart.h"

namespace tavrels::pdf {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

constexpr int kDpi = 300;
constexpr double kMarginMm = 15.0;
constexpr double kFooterMm = 10.0;
constexpr double kChartHeightMm = 85.0;

// Converts millimetres to device units at kDpi; for example, the 15 mm margin is 15*300/25.4 ≈
// 177.2 units. This holds because setUp gives the writer the same resolution before any Pager
// reads the device size.
double mm(double v) { return v * kDpi / 25.4; }

QFont makeFont(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    // The style hint chooses the fallback face when the named family is absent: monospace for
    // names containing Mono, sans-serif otherwise.
    f.setStyleHint(family.contains(QStringLiteral("Mono")) ? QFont::Monospace : QFont::SansSerif);
    return f;
}

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

// A cell that reads as a number is right-aligned.
bool numeric(const std::string& s) {
    if (s.empty()) return false;
    // Looks at the first character after an optional leading minus, and a lone "-" maps to 'x' and
    // reads as text. Example: "-3,5" and "12" are numeric, while "-" and "Tanque" are not.
    const char c = s[0] == '-' ? (s.size() > 1 ? s[1] : 'x') : s[0];
    return (c >= '0' && c <= '9') || s == "NaN" || s == "Inf" || s == "-Inf";
}

// The window's chart style (results/chart.h): its palette and reference lines.
QColor chartColour(std::uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)); }

// The k-th series' colour, as the window's charts give it.
QColor seriesColor(std::size_t k) { return chartColour(chartSeriesColour(k)); }

// Lays the model out page after page. A dry run (no painter) only counts the
// pages, so that every footer can say how many there are.
class Pager {
public:
    // A null painter makes a dry run: the cursor moves the same way, but nothing is drawn and the
    // writer is never asked for a page. The content runs between the side margins, and bottom_
    // keeps the footer band above the lower margin free of content.
    Pager(QPaintDevice* device, QPainter* painter, QPdfWriter* writer, const report::Model& m, int totalPages)
        : dev_(device), p_(painter), writer_(writer), m_(m), total_(totalPages) {
        width_ = device->width();
        height_ = device->height();
        left_ = mm(kMarginMm);
        right_ = width_ - mm(kMarginMm);
        bottom_ = height_ - mm(kMarginMm) - mm(kFooterMm);
        y_ = mm(kMarginMm);
    }

    int pages() const { return page_; }

    // Page 1 is counted from construction. The last page's footer is drawn here because newPage
    // draws only the footer of the page it leaves.
    void run() {
        titleBlock();
        for (const report::Section& s : m_.sections) section(s);
        footer();
    }

private:
    double avail() const { return right_ - left_; }
    QFontMetricsF metrics(const QFont& f) const { return QFontMetricsF(f, dev_); }

    void newPage() {
        footer();
        if (p_ != nullptr) writer_->newPage();
        ++page_;
        y_ = mm(kMarginMm);
    }
    // At the top of a page (within 1 unit of the top margin) no break is taken, so an item taller
    // than a page is placed anyway instead of leaving a blank page before it.
    void need(double h) {
        if (y_ + h > bottom_ && y_ > mm(kMarginMm) + 1.0) newPage();
    }

    void text(const QFont& f, const QRectF& r, int flags, const QString& t) {
        if (p_ == nullptr) return;
        p_->setFont(f);
        p_->drawText(r, flags, t);
    }

    // Drawn in the reserved band: a rule 55% of the footer height above the lower margin, and the
    // text just beneath it.
    void footer() {
        if (p_ == nullptr) return;
        const QFont f = makeFont(kSans, 8);
        const double top = height_ - mm(kMarginMm) - mm(kFooterMm) * 0.55;
        p_->setPen(QPen(Qt::black, mm(0.2)));
        p_->drawLine(QPointF(left_, top), QPointF(right_, top));
        p_->setPen(Qt::black);
        const QRectF r(left_, top + mm(1), avail(), mm(kFooterMm) * 0.5);
        // With total_ at 0, the count printed is the current page number.
        const QString pageText = QStringLiteral("Página %1 de %2").arg(page_).arg(total_ > 0 ? total_ : page_);
        // A name of any length is shortened before it reaches the page number.
        const QFontMetricsF fm = metrics(f);
        const QString name = fm.elidedText(qs(m_.hullName), Qt::ElideRight, avail() - fm.horizontalAdvance(pageText) - mm(5));
        text(f, r, Qt::AlignLeft | Qt::AlignTop, name);
        text(f, r, Qt::AlignRight | Qt::AlignTop, pageText);
    }

    void titleBlock() {
        const QFont big = makeFont(kSans, 15, true);
        const QFont sub = makeFont(kSans, 12, true);
        const QFont body = makeFont(kSans, 9.5);
        // Body lines are spaced at 1.25 times the font height.
        const double hb = metrics(big).height(), hs = metrics(sub).height(), h = metrics(body).height() * 1.25;
        text(big, QRectF(left_, y_, avail(), hb), Qt::AlignLeft, qs(m_.caption));
        y_ += hb * 1.2;
        text(sub, QRectF(left_, y_, avail(), hs), Qt::AlignLeft, qs(m_.subtitle));
        y_ += hs * 1.4;
        const std::pair<QString, std::string> lines[] = {{QStringLiteral("Arquivo do casco: "), m_.fileName},
                                                         {QStringLiteral("Data e hora: "), m_.dateTime},
                                                         {QStringLiteral("Versão do programa: "), m_.version}};
        for (const auto& [name, value] : lines) {
            // Middle elision keeps both the label and the end of a long value, such as a file
            // path's last part, on one line.
            const QString line = metrics(body).elidedText(name + qs(value), Qt::ElideMiddle, avail());
            text(body, QRectF(left_, y_, avail(), h), Qt::AlignLeft, line);
            y_ += h;
        }
        y_ += mm(2);
        if (p_ != nullptr) {
            p_->setPen(QPen(Qt::black, mm(0.4)));
            p_->drawLine(QPointF(left_, y_), QPointF(right_, y_));
        }
        y_ += mm(4);
    }

    void section(const report::Section& s) {
        const QFont f = makeFont(kSans, 12, true);
        const double h = metrics(f).height();
        // A section asking for a new page gets one only if something is already on the current
        // page, so a section already at the top adds no blank page.
        if (s.newPage && y_ > mm(kMarginMm) + 1.0) newPage();
        // A title never ends a page alone: room for it and a few lines below,
        // or for the whole chart when a chart comes first.
        const bool chartFirst = !s.blocks.empty() && s.blocks.front().kind == report::Block::Kind::chart;
        need(h * 1.5 + (chartFirst ? chartHeight() : mm(25)));
        text(f, QRectF(left_, y_, avail(), h), Qt::AlignLeft, qs(s.title));
        y_ += h * 1.5;
        for (const report::Block& b : s.blocks) {
            switch (b.kind) {
            case report::Block::Kind::paragraph: lines(b.lines, makeFont(kSans, 9.5)); break;
            case report::Block::Kind::monospace: lines(b.lines, makeFont(kMono, 7.5)); break;
            case report::Block::Kind::table: table(b.table); break;
            case report::Block::Kind::chart: chart(b.chart); break;
            }
            // Each block is followed by 4 mm, and the section by 2 mm more.
            y_ += mm(4);
        }
        y_ += mm(2);
    }

    void lines(const std::vector<std::string>& ls, const QFont& f) {
        const QFontMetricsF fm = metrics(f);
        for (const std::string& l : ls) {
            const QString t = qs(l);
            // The height of the wrapped text at the full width; the 1e6 height leaves the wrap
            // unbounded. Each entry is kept whole on one page, so a paragraph taller than the
            // space left moves to the next page.
            const QRectF r = fm.boundingRect(QRectF(0, 0, avail(), 1e6), Qt::TextWordWrap, t);
            const double h = std::max(r.height(), fm.height()) + fm.height() * 0.2;
            need(h);
            if (p_ != nullptr) p_->setPen(Qt::black);
            text(f, QRectF(left_, y_, avail(), h), Qt::AlignLeft | Qt::TextWordWrap, t);
            y_ += h;
        }
    }

    // Column groups that fit the width: each starts with column 0.
    std::vector<std::vector<std::size_t>> columnGroups(const std::vector<double>& widths) const {
        // Greedy: columns are added until the next one would overflow, and then a new group starts
        // again from column 0, so every part of a split table repeats the first column. A group
        // always takes at least one column besides 0, even one that overflows. Example: widths 60,
        // 50, 50, 50 with 150 available give {0,1}, {0,2}, {0,3}.
        std::vector<std::vector<std::size_t>> groups;
        std::vector<std::size_t> g{0};
        double used = widths[0];
        for (std::size_t c = 1; c < widths.size(); ++c) {
            if (used + widths[c] > avail() && g.size() > 1) {
                groups.push_back(g);
                g = {0};
                used = widths[0];
            }
            g.push_back(c);
            used += widths[c];
        }
        groups.push_back(g);
        return groups;
    }

    // Each column's width is the widest of its bold header and its regular cells, plus padding on
    // both sides, capped at the text width. Rows shorter than the header get empty cells. Each
    // column group prints as its own table, one after another.
    void table(const report::Table& t) {
        if (t.headers.empty()) return;
        const QFont f = makeFont(kSans, 7.5);
        const QFont fb = makeFont(kSans, 7.5, true);
        const QFontMetricsF fm = metrics(f), fmb = metrics(fb);
        const double pad = mm(1.6);
        std::vector<double> widths(t.headers.size());
        for (std::size_t c = 0; c < t.headers.size(); ++c) {
            widths[c] = fmb.horizontalAdvance(qs(t.headers[c]));
            for (const auto& row : t.rows)
                if (c < row.size()) widths[c] = std::max(widths[c], fm.horizontalAdvance(qs(row[c])));
            widths[c] = std::min(widths[c] + 2 * pad, avail());
        }
        const double rowH = fm.height() * 1.45;
        const auto groups = columnGroups(widths);
        for (const auto& g : groups) {
            // Room for the header and two rows before a group starts, so a header never sits alone
            // at a page's foot.
            need(rowH * 3);
            header(t, g, widths, fb, rowH, pad);
            for (std::size_t r = 0; r < t.rows.size(); ++r) {
                // A row that would cross bottom_ starts a new page, and the group's header is
                // repeated there.
                if (y_ + rowH > bottom_) {
                    newPage();
                    header(t, g, widths, fb, rowH, pad);
                }
                // Odd rows are shaded, counting over the whole table, so the banding does not
                // restart on a new page.
                row(t.rows[r], g, widths, f, rowH, pad, r % 2 == 1);
            }
            y_ += mm(3);
        }
    }

    void header(const report::Table& t, const std::vector<std::size_t>& g, const std::vector<double>& widths,
                const QFont& fb, double rowH, double pad) {
        double x = left_;
        for (std::size_t c : g) {
            if (p_ != nullptr) {
                p_->fillRect(QRectF(x, y_, widths[c], rowH), QColor(0xd8, 0xd8, 0xd8));
                p_->setPen(Qt::black);
            }
            text(fb, QRectF(x + pad, y_, widths[c] - 2 * pad, rowH), Qt::AlignVCenter | Qt::AlignLeft,
                 qs(t.headers[c]));
            x += widths[c];
        }
        y_ += rowH;
    }

    void row(const std::vector<std::string>& cells, const std::vector<std::size_t>& g,
             const std::vector<double>& widths, const QFont& f, double rowH, double pad, bool shaded) {
        double x = left_;
        for (std::size_t c : g) {
            const std::string cell = c < cells.size() ? cells[c] : std::string();
            if (p_ != nullptr) {
                if (shaded) p_->fillRect(QRectF(x, y_, widths[c], rowH), QColor(0xf2, 0xf2, 0xf2));
                p_->setPen(Qt::black);
            }
            // Column 0 stays left-aligned even when its text reads as a number.
            const int align = (c > 0 && numeric(cell)) ? Qt::AlignRight : Qt::AlignLeft;
            text(f, QRectF(x + pad, y_, widths[c] - 2 * pad, rowH), Qt::AlignVCenter | align, qs(cell));
            x += widths[c];
        }
        y_ += rowH;
    }

    // A chart's height on the page, its title included.
    double chartHeight() { return metrics(makeFont(kSans, 9, true)).height() * 1.3 + mm(kChartHeightMm); }

    void chart(const report::Chart& c) {
        const QFont ft = makeFont(kSans, 9, true);
        const double titleH = metrics(ft).height() * 1.3;
        const double h = mm(kChartHeightMm);
        // Title and plot are kept on one page. chartHeight gives the same total, so a section's
        // check before a leading chart agrees with this one.
        need(titleH + h);
        text(ft, QRectF(left_, y_, avail(), titleH), Qt::AlignLeft | Qt::AlignVCenter, qs(c.title));
        y_ += titleH;
        if (p_ != nullptr) drawChart(c, QRectF(left_, y_, avail(), h));
        y_ += h;
    }

    // Called only when painting, which is why p_ can be dereferenced. The range spans every series
    // point and every reference-line value, before the ticks widen it.
    void drawChart(const report::Chart& c, const QRectF& area) {
        QPainter& p = *p_;
        const QFont f = makeFont(kSans, 7);
        const QFontMetricsF fm = metrics(f);
        p.setFont(f);
        // The range holds every series and every reference line.
        std::vector<double> xs, ys;
        for (const report::Series& s : c.series) {
            xs.insert(xs.end(), s.xs.begin(), s.xs.end());
            ys.insert(ys.end(), s.ys.begin(), s.ys.end());
        }
        for (const auto& l : c.verticals) xs.push_back(l.value);
        for (const auto& l : c.horizontals) ys.push_back(l.value);
        // Round ticks (1, 2 or 5 x 10^n apart); the axes run from the first to the last.
        const ChartRange data = chartRange(xs, ys);
        const ChartTicks xt = chartRoundTicks(data.xmin, data.xmax), yt = chartRoundTicks(data.ymin, data.ymax);
        const ChartRange range{xt.values.front(), xt.values.back(), yt.values.front(), yt.values.back()};
        double labelW = 0.0;
        for (const double v : yt.values) labelW = std::max(labelW, fm.horizontalAdvance(qs(chartRoundLabel(v, yt))));
        const bool legend = c.series.size() > 1;
        double legendW = 0.0;
        if (legend)
            for (const report::Series& s : c.series) legendW = std::max(legendW, fm.horizontalAdvance(qs(s.name)));
        const double lh = fm.height();
        // Left margin: the widest y label plus 9 mm. Top: one text line. Bottom: 2.6 lines for the
        // tick labels and the x name. Right: 4 mm, plus the legend width and 10 mm when a legend
        // is shown.
        const ChartRect R{area.left() + labelW + mm(9), area.top() + lh, area.right() - mm(4) - (legend ? legendW + mm(10) : 0.0),
                          area.bottom() - 2.6 * lh};
        const auto sx = [&](double x) { return chartScreenX(range, R, x); };
        const auto sy = [&](double y) { return chartScreenY(range, R, y); };
        const QRectF plot(QPointF(R.left, R.top), QPointF(R.right, R.bottom));

        p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), mm(0.1)));
        for (const double v : yt.values) p.drawLine(QPointF(R.left, sy(v)), QPointF(R.right, sy(v)));
        for (const double v : xt.values) p.drawLine(QPointF(sx(v), R.top), QPointF(sx(v), R.bottom));
        p.setPen(QPen(Qt::black, mm(0.25)));
        p.drawRect(plot);
        for (const double v : yt.values) {
            const QString l = qs(chartRoundLabel(v, yt));
            p.drawText(QRectF(R.left - labelW - mm(2), sy(v) - lh / 2, labelW + mm(1), lh), Qt::AlignRight | Qt::AlignVCenter, l);
            p.drawLine(QPointF(R.left - mm(0.8), sy(v)), QPointF(R.left, sy(v)));
        }
        for (const double v : xt.values) {
            const QString l = qs(chartRoundLabel(v, xt));
            const double w = fm.horizontalAdvance(l);
            p.drawText(QRectF(sx(v) - w / 2 - mm(1), R.bottom + mm(0.8), w + mm(2), lh), Qt::AlignCenter, l);
            p.drawLine(QPointF(sx(v), R.bottom), QPointF(sx(v), R.bottom + mm(0.8)));
        }
        // Axis names: X below the ticks, Y turned along the left edge.
        p.drawText(QRectF(R.left, R.bottom + lh * 1.3, R.width(), lh), Qt::AlignCenter, qs(c.xLabel));
        p.save();
        // Rotating by -90° about a point at the left edge, level with the plot's middle, makes the
        // rectangle centred on the origin run upward along that edge.
        p.translate(area.left() + lh * 0.2, (R.top + R.bottom) / 2);
        p.rotate(-90);
        p.drawText(QRectF(-R.height() / 2, 0, R.height(), lh), Qt::AlignCenter, qs(c.yLabel));
        p.restore();

        p.save();
        // Everything inside the plot is clipped to its frame, so reference lines and labels that
        // run past it are cut off at the edge.
        p.setClipRect(plot);
        // A zero line is drawn only when zero lies strictly inside the y range.
        if (range.ymin < 0.0 && range.ymax > 0.0) {
            p.setPen(QPen(Qt::black, mm(0.2)));
            p.drawLine(QPointF(R.left, sy(0.0)), QPointF(R.right, sy(0.0)));
        }
        QPen ref(chartColour(kChartReferenceColour), mm(0.3), Qt::DashLine);
        p.setPen(ref);
        // Each line's label a row lower than the one before, so that near lines do not overprint theirs.
        for (std::size_t k = 0; k < c.verticals.size(); ++k) {
            const auto& l = c.verticals[k];
            p.drawLine(QPointF(sx(l.value), R.top), QPointF(sx(l.value), R.bottom));
            p.drawText(QRectF(sx(l.value) + mm(0.8), R.top + mm(0.5) + double(k) * lh, mm(30), lh), Qt::AlignLeft,
                       qs(l.label));
        }
        for (const auto& l : c.horizontals) {
            p.drawLine(QPointF(R.left, sy(l.value)), QPointF(R.right, sy(l.value)));
            p.drawText(QRectF(R.left + mm(1), sy(l.value) - lh - mm(0.3), mm(40), lh), Qt::AlignLeft, qs(l.label));
        }
        for (std::size_t k = 0; k < c.series.size(); ++k) {
            const report::Series& s = c.series[k];
            p.setPen(QPen(seriesColor(k), mm(0.35)));
            QPolygonF run;
            const std::size_t n = std::min(s.xs.size(), s.ys.size());
            // Non-finite points split a series into runs that are drawn separately, and a run of a
            // single point is drawn as a dot. The extra pass at i == n flushes the last run, and
            // the i == n test comes first so no index past the end is read. Example: ys 1, NaN, 2,
            // 3 give a dot at the first point and a line through the last two.
            for (std::size_t i = 0; i <= n; ++i) {
                if (i == n || !std::isfinite(s.xs[i]) || !std::isfinite(s.ys[i])) {
                    if (run.size() > 1) p.drawPolyline(run);
                    if (run.size() == 1) p.drawPoint(run.front());
                    run.clear();
                    continue;
                }
                run.append(QPointF(sx(s.xs[i]), sy(s.ys[i])));
            }
        }
        p.restore();

        // Entries run down the right margin from the plot's top, 1.2 lines apart: a 5 mm stroke in
        // the series' colour, then its name.
        if (legend) {
            double ly = R.top;
            const double lx = R.right + mm(3);
            for (std::size_t k = 0; k < c.series.size(); ++k) {
                p.setPen(QPen(seriesColor(k), mm(0.6)));
                p.drawLine(QPointF(lx, ly + lh / 2), QPointF(lx + mm(5), ly + lh / 2));
                p.setPen(Qt::black);
                p.drawText(QRectF(lx + mm(6), ly, legendW + mm(2), lh), Qt::AlignLeft | Qt::AlignVCenter,
                           qs(c.series[k].name));
                ly += lh * 1.2;
            }
        }
    }

    QPaintDevice* dev_;
    QPainter* p_;
    QPdfWriter* writer_;
    const report::Model& m_;
    int total_;
    int page_ = 1;
    double width_ = 0, height_ = 0, left_ = 0, right_ = 0, bottom_ = 0, y_ = 0;
};

// Page margins are zero because Pager keeps its own, and the resolution set here is the kDpi that
// mm() assumes.
void setUp(QPdfWriter& w, const report::Model& m) {
    w.setResolution(kDpi);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    w.setCreator(qs(m.caption));
    w.setTitle(QStringLiteral("Relatório de Estabilidade - ") + qs(m.hullName));
}

}  // namespace

// Returns the page count, or 0 when the painter cannot begin on the writer. Both Pagers measure on
// the same writer, so the dry count matches the pages drawn.
int renderReport(const report::Model& model, QIODevice* out) {
    QPdfWriter writer(out);
    setUp(writer, model);
    // Count the pages first, without drawing.
    Pager dry(&writer, nullptr, nullptr, model, 0);
    dry.run();
    QPainter painter;
    if (!painter.begin(&writer)) return 0;
    Pager pager(&writer, &painter, &writer, model, dry.pages());
    pager.run();
    painter.end();
    return pager.pages();
}

// Any failure sets error and leaves ok false, and the file is written only after a successful
// render.
WriteResult writeReportPdf(const report::Model& model, const QString& path) {
    WriteResult r;
    // Drawn whole in memory, then written by the one file writer (no link
    // followed, the old file's mode kept, a device or a folder refused).
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) {
            r.error = QStringLiteral("falha ao desenhar o relatório");
            return r;
        }
        r.pages = renderReport(model, &buffer);
    }
    // A count of 0 is renderReport's sign that painting could not begin.
    if (r.pages == 0) {
        r.error = QStringLiteral("falha ao desenhar o relatório");
        return r;
    }
    // The path is converted to the file system's encoding before the atomic write.
    const std::string reason = writeFileAtomically(QFile::encodeName(path).toStdString(),
                                                   std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!reason.empty()) {
        r.error = QString::fromStdString(reason);
        return r;
    }
    r.ok = true;
    return r;
}

QString defaultReportFileName(const report::Model& model) {
    return QStringLiteral("Relatório - ") + qs(model.hullName) + QStringLiteral(".pdf");
}

}  // namespace tavrels::pdf
