#include "window/WindowLayout.h"

#include <QGuiApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <algorithm>
#include <vector>

namespace tavrels::gui {

namespace {

// The sizes the window was drawn for; the measured needs only ever add to them.
constexpr int kStartW = 885;
constexpr int kStartH = 510;

const QString kGroup = QStringLiteral("janela");

Box toBox(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect toRect(const Box& b) { return {b.x, b.y, b.w, b.h}; }

}  // namespace

// --- the handle ----------------------------------------------------------------

SplitHandle::SplitHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splitter_results"));
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Arraste para dividir a altura entre o visualizador e as tabelas"));
    setAccessibleName(QStringLiteral("Divisão entre o visualizador e as tabelas"));
}

void SplitHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    grab_ = static_cast<int>(event->position().y());
    event->accept();
}

void SplitHandle::mouseMoveEvent(QMouseEvent* event) {
    if (grab_ < 0) return QWidget::mouseMoveEvent(event);
    emit dragged(mapToParent(event->position().toPoint()).y() - grab_);
    event->accept();
}

void SplitHandle::mouseReleaseEvent(QMouseEvent* event) {
    grab_ = -1;
    QWidget::mouseReleaseEvent(event);
}

void SplitHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    opt.state |= QStyle::State_Horizontal;  // QSplitter's convention: a vertical split draws a horizontal handle
    style()->drawControl(QStyle::CE_Splitter, &opt, &p, this);
}

// --- the layout ----------------------------------------------------------------

WindowLayout::WindowLayout(const WindowAreasWidgets& areas, QObject* parent)
    : QObject(parent), w_(areas), handle_(new SplitHandle(areas.central)) {
    handle_->hide();
    // Both columns are layouts of the one column widget: the panels never
    // change parent, so Tab keeps running through them in their order.
    QWidget* column = w_.scroll->widget();
    auto* row = new QHBoxLayout(column);
    row_ = row;
    row->setContentsMargins(1, 2, 1, 2);
    row->setSpacing(kColumnSpacing);
    first_ = new QVBoxLayout;
    second_ = new QVBoxLayout;
    for (QVBoxLayout* l : {first_, second_}) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(kColumnSpacing);
        row->addLayout(l, 1);
    }
    arrangeColumn(1);
    connect(handle_, &SplitHandle::dragged, this, &WindowLayout::onDragged);
    measure();
}

void WindowLayout::measure() {
    // The column holds its panels without a horizontal scroll bar; the tables
    // hold their check boxes and the export panel.
    const int bar = w_.scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w_.scroll);
    const int columnNeeds = w_.scroll->widget()->minimumSizeHint().width() + bar + 2 * w_.scroll->frameWidth();
    frame_.columnW = std::max(frame_.columnW, columnNeeds);
    frame_.resultsH = std::max(frame_.resultsH, w_.results->minimumSizeHint().height());
    frame_.startH = kStartH + (frame_.resultsH - WindowFrame{}.resultsH);
    // The particulars table shows its names and a value of ten digits whole.
    const QAbstractItemView* particulars = w_.particulars;
    const int valueW = w_.particulars->fontMetrics().horizontalAdvance(QStringLiteral("-00000,0000")) + 12;
    const int tableNeeds = 2 * w_.particulars->frameWidth() + bar +
                           std::max(particulars->sizeHintForColumn(0), w_.particulars->columnWidth(0)) +
                           std::max(valueW, w_.particulars->horizontalHeader()->sectionSizeHint(1));
    const int rightNeeds = w_.results->minimumSizeHint().width() - w_.particulars->minimumSizeHint().width() +
                           std::max(tableNeeds, w_.particulars->minimumSizeHint().width());
    const int startW = std::max(kStartW + frame_.columnW - WindowFrame{}.columnW,
                                kLayoutMargin + frame_.columnW + kColumnGap + rightNeeds + kLayoutMargin);
    startSize_ = QSize(startW, frame_.startH);
    frame_.rightStartW = startW - (kLayoutMargin + frame_.columnW + kColumnGap + kLayoutMargin);
    int contentH = 0;
    for (QWidget* p : w_.panels) contentH += p->minimumSizeHint().height() + kColumnSpacing;
    frame_.columnContentH = contentH - kColumnSpacing + 4;  // the column's own margins
    // The second column would like the IMO report's longest lines whole (a
    // criterion's verdict with its values, the rules), beside its frame and bar.
    if (const auto* memo = w_.fillingPanel ? w_.fillingPanel->findChild<QPlainTextEdit*>(QStringLiteral("txtbox"))
                                           : nullptr) {
        const QFontMetrics fm(memo->font());
        const int line = fm.horizontalAdvance(
            QStringLiteral("   REPROVADO: GM Inicial (reta tangente no gráfico) = -0000,0000 < 0,15"));
        frame_.secondColumnW = line + 2 * memo->frameWidth() + 2 * static_cast<int>(memo->document()->documentMargin()) +
                               bar + 24;
    }

}

void WindowLayout::apply() {
    const QSize c = w_.central->size();
    const WindowAreas a = layoutWindowAreas(frame_, c.width(), c.height(), share_);
    arrangeColumn(a.columns);
    // The columns share the width as the layout gives it to each.
    row_->setStretch(0, frame_.columnW);
    row_->setStretch(1, a.columns == 2 ? a.secondColumnW : frame_.columnW);
    w_.column->setGeometry(toRect(a.column));
    w_.analise->setGeometry(toRect(a.column));
    w_.viewer->setGeometry(toRect(a.viewer));
    w_.results->setGeometry(toRect(a.results));
    w_.viewport2->setGeometry(toRect(a.right));
    handle_->setGeometry(toRect(a.handle));
    // The handle has something to share only above the start height.
    handle_->setVisible(c.height() > frame_.startH);
    // A column that fits needs no bar; at the start size it still scrolls.
    fitColumns(w_.particulars);
}

void WindowLayout::arrangeColumn(int columns) {
    if (columns == columns_) return;
    columns_ = columns;
    for (QVBoxLayout* l : {first_, second_})
        while (QLayoutItem* item = l->takeAt(0)) delete item;  // a panel keeps its widget, only its place goes
    QVBoxLayout* into = first_;
    for (int i = 0; i < w_.panels.size(); ++i) {
        if (columns == 2 && i == w_.secondColumnFrom) {
            first_->addStretch(1);
            into = second_;
        }
        into->addWidget(w_.panels[i], w_.panels[i] == w_.fillingPanel ? 1 : 0);
    }
}

void WindowLayout::setResultsShare(double share) {
    share_ = resultsShareForTop(frame_, 0, 0, share);  // clamped, whatever the height
    apply();
}

void WindowLayout::onDragged(int top) {
    share_ = resultsShareForTop(frame_, w_.central->height(), top + kHandleGap, share_);
    apply();
}

void WindowLayout::fitColumns(QTableWidget* grid) const {
    QHeaderView* header = grid->horizontalHeader();
    const QAbstractItemView* view = grid;  // where the contents' width is public
    const bool stretchLast = header->stretchLastSection();
    const int columns = grid->columnCount() - (stretchLast ? 1 : 0);
    for (int c = 0; c < columns; ++c) {
        const int content = std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c));
        if (content > grid->columnWidth(c)) grid->setColumnWidth(c, content);
    }
    // The particulars table takes the panel's width: its values column stretches.
}

// --- remembered between runs ---------------------------------------------------

bool WindowLayout::restore(QWidget* window, const QSettings& settings) {
    const QString g = kGroup + QLatin1Char('/');
    bool okX = false, okY = false, okW = false, okH = false;
    const Box saved{settings.value(g + QStringLiteral("x")).toInt(&okX),
                    settings.value(g + QStringLiteral("y")).toInt(&okY),
                    settings.value(g + QStringLiteral("largura")).toInt(&okW),
                    settings.value(g + QStringLiteral("altura")).toInt(&okH)};
    if (!(okX && okY && okW && okH)) return false;
    std::vector<Box> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens.push_back(toBox(s->availableGeometry()));
    const QSize minimum = window->minimumSize();
    Box placed = saved;
    if (!savedGeometryFits(saved, screens, minimum.width(), minimum.height())) {
        // A place off every screen (a monitor since unplugged) drops the place
        // only: the saved size comes back, centred on the window's screen.
        const QScreen* screen = window->screen();
        if (!screen) return false;
        const Box avail = toBox(screen->availableGeometry());
        placed = {avail.x + (avail.w - saved.w) / 2, avail.y + (avail.h - saved.h) / 2, saved.w, saved.h};
        if (!savedGeometryFits(placed, screens, minimum.width(), minimum.height())) return false;
    }

    bool shareOk = false;
    const double share = settings.value(g + QStringLiteral("divisao_tabelas")).toDouble(&shareOk);
    if (shareOk) share_ = resultsShareForTop(frame_, 0, 0, share);
    window->setGeometry(toRect(placed));
    return settings.value(g + QStringLiteral("maximizada")).toBool();
}

void WindowLayout::save(const QWidget* window, QSettings& settings) const {
    // The normal geometry, so that a maximized window comes back from
    // maximized to where it was.
    const QRect r = window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("x"), r.x());
    settings.setValue(QStringLiteral("y"), r.y());
    settings.setValue(QStringLiteral("largura"), r.width());
    settings.setValue(QStringLiteral("altura"), r.height());
    settings.setValue(QStringLiteral("maximizada"), window->isMaximized());
    settings.setValue(QStringLiteral("divisao_tabelas"), share_);
    settings.endGroup();
}

void WindowLayout::forget(QSettings& settings) { settings.remove(kGroup); }

}  // namespace tavrels::gui
