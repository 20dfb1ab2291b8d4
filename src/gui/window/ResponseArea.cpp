/*
 * Builds the response panel and places each child by hand, without a layout: the viewer, four view
 * buttons, four labels, a light legend box and two sliders. The constructor creates them and sets
 * their type. setCompact switches between the full area and the small inset: applyType first sets
 * type and visibility, then place sets geometry. place picks placeFull or placeCompact, which
 * compute rectangles from the current width and height, and then fixes the stacking order.
 * resizeEvent calls place again, so every size change lays the children out anew.
 */
#include "window/ResponseArea.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <algorithm>

#include "gl/ResponseViewport.h"
#include "kit/widgets.h"

namespace tavrels::gui {

namespace {

constexpr int kMargin = 4;
constexpr int kGap = 2;
// The labels' sizes in pixels: full, and in the inset.
constexpr int kBigType = 16, kMidType = 14, kSmallType = 11;

// Pairs a label with its colour and its full-area pixel size; applyType uses fullSize only outside
// the compact mode and kSmallType for every label inside it.
struct Ink {
    QLabel* label;
    const char* colour;
    int fullSize;
};

// adjustSize after the style change makes the label's size hint follow the new type, and place
// reads that hint.
void setType(QLabel* l, const char* colour, int px) {
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(QLatin1String(colour)).arg(px));
    l->adjustSize();
}

// Plain text format keeps any text set later from being read as rich text.
QLabel* label(QWidget* parent, const char* name, const QString& text) {
    QLabel* l = makeLabel(parent, name, text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The widest text a sample's label can take, at its type.
int labelWidth(const QLabel* l, const QString& widest) {
    // The sample string fixes the width to the widest value expected, plus 4 pixels of slack, so
    // the label does not shrink as its number changes; a larger size hint still wins.
    return std::max(l->sizeHint().width(), l->fontMetrics().horizontalAdvance(widest) + 4);
}

}  // namespace

ResponseArea::ResponseArea(AnalysisState& state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("layout_viewport_2"));
    // A panel of its own: nothing of what lies under the area shows through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xe6, 0xe6, 0xe6));
    setPalette(pal);

    Viewport3D2 = new ResponseViewport(state, this);
    Viewport3D2->setAccessibleName(QStringLiteral("Visualizador da Resposta"));
    btn_caladoXtrim = makeButton(this, "btn_caladoXtrim", QStringLiteral("Trim x Calado"));
    btn_caladoXLCB = makeButton(this, "btn_caladoXLCB", QStringLiteral("Calado x Resposta"));
    btn_trimXLCB = makeButton(this, "btn_trimXLCB", QStringLiteral("Trim x Resposta"));
    btn_reset_cr_analise = makeButton(this, "btn_reset_cr_analise", QStringLiteral("Resetar C. R."));

    legend_ = new QWidget(this);
    legend_->setAutoFillBackground(true);
    legend_->setPalette(pal);
    legend_->hide();

    lb_analise_projeto = label(this, "lb_analise_projeto", QStringLiteral("Resposta de Projeto"));
    lb_analise_resposta = label(this, "lb_analise_resposta", QStringLiteral("Resposta:"));
    lb_analise_calado = label(this, "lb_analise_calado", QStringLiteral("ΔCalado:"));
    lb_analise_trim = label(this, "lb_analise_trim", QStringLiteral("Trim:"));
    // Range 0 to 0 gives each bar a single position; single and page steps of 1 move it one notch
    // per key press.
    trackbar_calado = new QSlider(Qt::Horizontal, this);
    trackbar_calado->setObjectName(QStringLiteral("trackbar_calado"));
    trackbar_calado->setAccessibleName(QStringLiteral("ΔCalado"));
    trackbar_trim = new QSlider(Qt::Horizontal, this);
    trackbar_trim->setObjectName(QStringLiteral("trackbar_trim"));
    trackbar_trim->setAccessibleName(QStringLiteral("Trim"));
    for (QSlider* s : {trackbar_calado, trackbar_trim}) {
        s->setRange(0, 0);
        s->setSingleStep(1);
        s->setPageStep(1);
    }
    // Tab: the view buttons, then the bars.
    setTabOrder(btn_caladoXtrim, btn_caladoXLCB);
    setTabOrder(btn_caladoXLCB, btn_trimXLCB);
    setTabOrder(btn_trimXLCB, btn_reset_cr_analise);
    setTabOrder(btn_reset_cr_analise, trackbar_calado);
    setTabOrder(trackbar_calado, trackbar_trim);
    // Gives the labels their full-area type and size hints before the first resize places them.
    applyType();
}

void ResponseArea::setCompact(bool on) {
    // Skips the new type and layout when the mode is unchanged.
    if (on == compact_) return;
    compact_ = on;
    // applyType must come before place, because the new type changes the size hints that place
    // measures.
    applyType();
    place();
}

void ResponseArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The response colours darkened where the light panel needs it to read at 3:1
// (orange); red, green and dark blue read as they are.
void ResponseArea::applyType() {
    const Ink inks[] = {{lb_analise_projeto, "#00008b", kBigType},
                        {lb_analise_resposta, "#ff0000", kBigType},
                        {lb_analise_calado, "#b35900", kMidType},
                        {lb_analise_trim, "#008000", kMidType}};
    for (const Ink& i : inks) setType(i.label, i.colour, compact_ ? kSmallType : i.fullSize);
    for (QPushButton* b : {btn_caladoXtrim, btn_caladoXLCB, btn_trimXLCB, btn_reset_cr_analise}) b->setVisible(!compact_);
    // The legend of the design surface stays with the full area; the inset
    // shows the sample only.
    lb_analise_projeto->setVisible(!compact_);
    legend_->setVisible(compact_);
}

void ResponseArea::place() {
    if (compact_)
        placeCompact();
    else
        placeFull();
    // The viewer goes to the bottom, the legend above it and the labels above both; in the compact
    // mode the legend and labels lie inside the viewer's rectangle and would be hidden otherwise.
    Viewport3D2->lower();
    legend_->raise();
    for (QLabel* l : {lb_analise_projeto, lb_analise_resposta, lb_analise_calado, lb_analise_trim}) l->raise();
}

void ResponseArea::placeFull() {
    // Buttons run along the top at the tallest button's height bh; the first three are each at
    // least 110 wide.
    const int W = width(), H = height();
    int x = kMargin;
    int bh = 0;
    for (QPushButton* b : {btn_caladoXtrim, btn_caladoXLCB, btn_trimXLCB, btn_reset_cr_analise})
        bh = std::max(bh, b->sizeHint().height());
    for (QPushButton* b : {btn_caladoXtrim, btn_caladoXLCB, btn_trimXLCB}) {
        const int w = std::max(b->sizeHint().width(), 110);
        b->setGeometry(x, kMargin, w, bh);
        x += w + kGap;
    }
    const int rw = std::max(btn_reset_cr_analise->sizeHint().width(), 80);
    // The reset button aligns right but never starts left of the view buttons' end; with W = 400,
    // x = 4 + 3·112 = 340 and rw = 80, W − 4 − 80 = 316 < 340, so it is placed at 340.
    btn_reset_cr_analise->setGeometry(std::max(x, W - kMargin - rw), kMargin, rw, bh);

    // From the bottom up: the two bars with their labels, the response, the legend.
    const int lw = std::max(labelWidth(lb_analise_calado, QStringLiteral("ΔCalado: -00000,0000")), 180);
    const int rowH = std::max(trackbar_calado->sizeHint().height(), lb_analise_calado->sizeHint().height());
    // The bars take what is left of the width, but never less than 40.
    const int barW = std::max(W - 2 * kMargin - kGap - lw, 40);
    int y = H - kMargin - rowH;
    trackbar_trim->setGeometry(kMargin, y, barW, rowH);
    lb_analise_trim->setGeometry(kMargin + barW + kGap, y, lw, rowH);
    y -= rowH + kGap;
    trackbar_calado->setGeometry(kMargin, y, barW, rowH);
    lb_analise_calado->setGeometry(kMargin + barW + kGap, y, lw, rowH);
    // The response label and then the design label stack directly above the draft bar with no gap;
    // y ends at the top of the design label.
    for (QLabel* l : {lb_analise_resposta, lb_analise_projeto}) {
        const int h = l->sizeHint().height();
        y -= h;
        l->setGeometry(kMargin, y, std::max(labelWidth(l, QStringLiteral("Deslocamento: -000000,0000")), 200), h);
    }
    const int top = kMargin + bh + kGap;
    // The viewer fills the space between the button row and the highest label, with a floor of 20
    // pixels.
    Viewport3D2->setGeometry(kMargin, top, W - 2 * kMargin, std::max(y - kGap - top, 20));
}

// The inset uses kGap as its margin and stacks the two bars at the bottom with no gap between
// them; the viewer takes the space above.
void ResponseArea::placeCompact() {
    const int W = width(), H = height();
    const int m = kGap;
    const int barH = trackbar_calado->sizeHint().height();
    const int w = W - 2 * m;
    int y = H - m - barH;
    trackbar_trim->setGeometry(m, y, w, barH);
    y -= barH;
    trackbar_calado->setGeometry(m, y, w, barH);
    Viewport3D2->setGeometry(m, m, w, std::max(y - m - kGap, 20));

    // The sample's labels over the picture's lower left corner: the response
    // on one line, the draft and the trim on the next.
    const QRect v = Viewport3D2->geometry();
    const int h = lb_analise_resposta->sizeHint().height();
    const int cw = labelWidth(lb_analise_calado, QStringLiteral("ΔCalado: -00000,0000"));
    const int tw = labelWidth(lb_analise_trim, QStringLiteral("Trim: -00,0000"));
    const int rw = labelWidth(lb_analise_resposta, QStringLiteral("Deslocamento: -000000,0000"));
    // The box fits the wider of the two lines (draft plus trim, or response) with kGap padding on
    // each side, capped at the viewer's width.
    const int boxW = std::min(std::max(cw + kGap + tw, rw) + 2 * kGap, v.width());
    const int boxH = 2 * h + 2 * kGap;
    // QRect::bottom() is top + height − 1, so the +1 sets the box's lower edge flush with the
    // viewer's lower edge.
    legend_->setGeometry(v.left(), v.bottom() + 1 - boxH, boxW, boxH);
    // The labels are siblings of the legend, not its children, so they are placed in this widget's
    // coordinates, offset from the legend's corner.
    const int lx = legend_->x() + kGap, ly = legend_->y() + kGap;
    lb_analise_resposta->setGeometry(lx, ly, rw, h);
    lb_analise_calado->setGeometry(lx, ly + h, cw, h);
    lb_analise_trim->setGeometry(lx + cw + kGap, ly + h, tw, h);
}

}  // namespace tavrels::gui
