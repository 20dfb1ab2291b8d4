/*
 * Builds and drives the panel for the draft/trim response-surface analysis: the input column in
 * panelAnalise and a ResponseArea in panelViewport2. setMode switches the window in and out of
 * analysis mode and keeps its two mode check boxes in step. "Rodar" reads every edit, computes the
 * grid off the window's thread and sizes both sliders to the stored trims and drafts. Each slider
 * move then goes through showSample, which places the marker, writes the labels and tilts the hull
 * viewer. "Cruzar" becomes usable after a successful run and seeks the equilibrium on the stored
 * surface.
 */
#include "window/AnalysisPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "gl/ResponseViewport.h"
#include "window/ResponseArea.h"
#include "analysis/crossing.h"
#include "analysis/placement.h"
#include "analysis/response_view.h"
#include "window/ConditionFlow.h"
#include "window/ConditionPanel.h"
#include "window/HullPanel.h"
#include "window/WindowParts.h"
#include "window/ViewportPanel.h"
#include "kit/background.h"
#include "kit/busy.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "stability/heel.h"

namespace tavrels::gui {

namespace {

// The title and text of the box that the "?" button next to "Leitura do LCB:" opens through
// Platform::message.
const QString kTituloLeitura = QStringLiteral("Leitura do LCB da Resposta");
const QString kHelpLeitura = QStringLiteral(
    "Se a opção LCB a.p.E.P. (a partir do Espelho de Popa) estiver selecionada, a interseção das superfícies no "
    "gráfico NÃO representará o equilíbrio LCB=LCG. Isso porque o LCG de Projeto a ser atingido (superfície em "
    "azul) é medido a.p.O (a partir da Origem).");

QString q(const std::string& s) { return QString::fromStdString(s); }

// Enter in an edit runs "Rodar".
class EnterRuns : public QObject {
public:
    EnterRuns(QObject* parent, AnalysisPanel* panel) : QObject(parent), panel_(panel) {}

protected:
    // Installed on the panel's edits: Return and Enter run btn_analiseClick and are consumed, so
    // the edit never sees them; every other event passes on.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                panel_->btn_analiseClick();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    AnalysisPanel* panel_;
};

QLabel* coloured(QWidget* parent, const QString& text, const char* colour) {
    auto* l = new QLabel(text, parent);
    // The colour goes in through a style sheet, so it overrides the label's palette text colour.
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return l;
}

}  // namespace

// The panel is a child of the main window and lives as long as it; buildPanel runs before
// buildViewerArea and before the connections that use their widgets.
AnalysisPanel::AnalysisPanel(const WindowParts& window) : QObject(window.window()), w_(window) {
    setObjectName(QStringLiteral("AnalysisPanel"));
    buildPanel();
    buildViewerArea();

    // Both the condition panel's mode box and btn_checkbox_analise2 lead to setMode.
    connect(w_.conditionPanel()->btn_checkbox_analise, &QCheckBox::toggled, this,
            &AnalysisPanel::btn_checkbox_analiseChange);
    // A resize lays the response viewer over the viewer and the results
    // again: the inset is closed through its box, which hides the hull viewer.
    connect(&w_.context(), &WindowContext::resized, this, [this] { btn_checkbox_visualizar->setChecked(false); });
    // So does anything else that lays the area out again (the handle between
    // the viewer and the tables).
    watchedArea_ = w_.panelViewport2();
    // The filter sees this widget's resize events; see eventFilter.
    watchedArea_->installEventFilter(this);
    connect(&w_.context(), &WindowContext::draftRangeProposed, this, [this] {
        const DraftRange r = w_.proposedDraftRange();
        // A proposed range goes into the three draft edits with two decimals, so 0.5 shows as
        // "0,50".
        edit_de_calado->setText(formatNumber(r.de, 2));
        edit_ate_calado->setText(formatNumber(r.ate, 2));
        edit_passo_calado->setText(formatNumber(r.passo, 2));
    });
}

void AnalysisPanel::buildPanel() {
    QWidget* host = w_.panelAnalise();
    // The light panel of the input column it covers.
    QPalette light = host->palette();
    // Only the Window role changes, so the panel's background is light grey while its text colours
    // stay as they were.
    light.setColor(QPalette::Window, QColor(0xe6, 0xe6, 0xe6));
    host->setPalette(light);
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Análise da Superfície de Resposta Calado/Trim"), host);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    outer->addWidget(title);
    // Too long for one line of the panel: the second line holds the parenthesis.
    const QString analise2 = QStringLiteral("Análise Equilíbrio (LCB e Deslocamento)");
    btn_checkbox_analise2 =
        makeCheck(host, "btn_checkbox_analise2", QStringLiteral("Análise Equilíbrio\n(LCB e Deslocamento)"));
    btn_checkbox_analise2->setAccessibleName(analise2);
    btn_checkbox_analise2->setToolTip(analise2);
    outer->addWidget(btn_checkbox_analise2);

    auto* scroll = new QScrollArea(host);
    scroll->setObjectName(QStringLiteral("ScrollBox_analise"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to its inputs
    // widgetResizable makes the column follow the scroll area's width, and with no horizontal bar
    // it must fit that width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);
    auto* column = new QWidget(scroll);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    scroll->setWidget(column);

    panel_analise_1 = new QWidget(column);
    panel_analise_1->setObjectName(QStringLiteral("panel_analise_1"));
    auto* g = new QGridLayout(panel_analise_1);
    g->setContentsMargins(2, 2, 2, 2);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(4);
    // Three equal columns, so each edit of a De/Até/Passo range takes a third of the panel.
    for (int c = 0; c < 3; ++c) g->setColumnStretch(c, 1);
    int row = 0;
    // line puts one widget across all three columns; pair packs two widgets to the left with
    // stretch after them. Both move row to the next grid row.
    auto line = [&](QWidget* w) { g->addWidget(w, row++, 0, 1, 3); };
    auto pair = [&](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        g->addLayout(h, row++, 0, 1, 3);
    };
    line(new QLabel(QStringLiteral("Parâmetros:"), panel_analise_1));

    // The lambda reads panel_analise_1 each time it is called, so every edit is made with the
    // panel created above as its parent.
    auto edit = [this](const char* name, const char* text, const char* acc) {
        return makeEdit(panel_analise_1, name, QString::fromUtf8(text), QString::fromUtf8(acc));
    };
    // Each range: its unit on a line of its own, then "De", "Até", "Passo"
    // over three edits as wide as a third of the panel.
    auto triple = [&](const char* colour, QLineEdit* de, QLineEdit* ate, QLineEdit* passo, const char* unit) {
        // Each range takes three grid rows: the unit, the coloured headings, then the three edits.
        line(new QLabel(QString::fromUtf8(unit), panel_analise_1));
        g->addWidget(coloured(panel_analise_1, QStringLiteral("De"), colour), row, 0);
        g->addWidget(coloured(panel_analise_1, QStringLiteral("Até"), colour), row, 1);
        g->addWidget(coloured(panel_analise_1, QStringLiteral("Passo"), colour), row, 2);
        ++row;
        g->addWidget(de, row, 0);
        g->addWidget(ate, row, 1);
        g->addWidget(passo, row, 2);
        ++row;
    };
    // Orange darkened to read at 3:1 on the light panel; the green reads as it is.
    edit_de_calado = edit("edit_de_calado", "0", "Calado: De");
    edit_ate_calado = edit("edit_ate_calado", "20", "Calado: Até");
    edit_passo_calado = edit("edit_passo_calado", "0,5", "Calado: Passo");
    triple("#b35900", edit_de_calado, edit_ate_calado, edit_passo_calado, "[Variação Calado]");
    edit_de_trim = edit("edit_de_trim", "-40", "Trim: De");
    edit_ate_trim = edit("edit_ate_trim", "40", "Trim: Até");
    edit_passo_trim = edit("edit_passo_trim", "2", "Trim: Passo");
    triple("#008000", edit_de_trim, edit_ate_trim, edit_passo_trim, "[trim º]");

    edit_analise_banda = edit("edit_analise_banda", "0", "Banda [º]");
    edit_analise_dens = edit("edit_analise_dens", "1,025", "Dens. Água");
    {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(makeCaption(panel_analise_1, QStringLiteral("Banda [º]"), edit_analise_banda));
        h->addWidget(edit_analise_banda, 1);
        h->addSpacing(4);
        h->addWidget(makeCaption(panel_analise_1, QStringLiteral("Dens. Água"), edit_analise_dens));
        h->addWidget(edit_analise_dens, 1);
        g->addLayout(h, row++, 0, 1, 3);
    }

    line(new QLabel(QStringLiteral("Respostas de Projeto"), panel_analise_1));
    edit_analise_LCG = edit("edit_analise_LCG", "0", "CG de Projeto X");
    edit_analise_TCG = edit("edit_analise_TCG", "0", "CG de Projeto Y");
    edit_analise_VCG = edit("edit_analise_VCG", "0", "CG de Projeto Z");
    // TCG is greyed but still read by readInputs, so its text must stay a number ("0").
    setUsable(edit_analise_TCG, false);
    line(new QLabel(QStringLiteral("CG (X,Y,Z)"), panel_analise_1));
    g->addWidget(edit_analise_LCG, row, 0);
    g->addWidget(edit_analise_TCG, row, 1);
    g->addWidget(edit_analise_VCG, row++, 2);
    edit_analise_desloc = edit("edit_analise_desloc", "0", "Deslocamento de Projeto");
    {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(makeCaption(panel_analise_1, QStringLiteral("Deslocamento de Projeto"), edit_analise_desloc));
        h->addWidget(edit_analise_desloc, 1);
        g->addLayout(h, row++, 0, 1, 3);
    }

    btn_speed_question_leitura =
        makePictureButton(panel_analise_1, "btn_speed_question_leitura", Picture::question, QStringLiteral("Socorro"));
    btn_speed_question_leitura->setCursor(Qt::WhatsThisCursor);
    pair(new QLabel(QStringLiteral("Leitura do LCB:"), panel_analise_1), btn_speed_question_leitura);
    // The LCB reading pair starts with a.p.O. checked and a.p.E.P. unchecked; their handlers keep
    // exactly one of them checked.
    btn_checkbox_lcbapo = makeCheck(panel_analise_1, "btn_checkbox_lcbapo", QStringLiteral("LCB a.p.O."), true);
    btn_checkbox_lcbapep = makeCheck(panel_analise_1, "btn_checkbox_lcbapep", QStringLiteral("LCB a.p.E.P."));
    pair(btn_checkbox_lcbapo, btn_checkbox_lcbapep);

    line(new QLabel(QStringLiteral("Resposta para Análise:"), panel_analise_1));
    btn_checkbox_analise_LCB = makeCheck(panel_analise_1, "btn_checkbox_analise_LCB", QStringLiteral("LCB"), true);
    btn_checkbox_analise_desloc =
        makeCheck(panel_analise_1, "btn_checkbox_analise_desloc", QStringLiteral("Deslocamento"));
    // Both boxes of the response pair get opaque red text in the Active and Inactive groups.
    for (QCheckBox* b : {btn_checkbox_analise_LCB, btn_checkbox_analise_desloc}) setTextColor(b, 0xffff0000);
    pair(btn_checkbox_analise_LCB, btn_checkbox_analise_desloc);
    btn_checkbox_visualizar =
        makeCheck(panel_analise_1, "btn_checkbox_visualizar", QStringLiteral("Visualizar Embarcação"));
    line(btn_checkbox_visualizar);
    btn_analise = makeButton(panel_analise_1, "btn_analise", QStringLiteral("Rodar"));
    line(btn_analise);
    col->addWidget(panel_analise_1);

    panel_analise_2 = new QWidget(column);
    panel_analise_2->setObjectName(QStringLiteral("panel_analise_2"));
    auto* g2 = new QHBoxLayout(panel_analise_2);
    g2->setContentsMargins(2, 2, 2, 2);
    g2->addWidget(new QLabel(QStringLiteral("Cruzamento Equilíbrio"), panel_analise_2));
    btn_cruzamento = makeButton(panel_analise_2, "btn_cruzamento", QStringLiteral("Cruzar"));
    g2->addWidget(btn_cruzamento, 1);
    setUsable(panel_analise_2, false);
    col->addWidget(panel_analise_2);
    col->addStretch(1);

    // One filter object serves every edit listed; edit_analise_TCG is left out, so Enter in it
    // does nothing.
    auto* enter = new EnterRuns(this, this);
    for (QLineEdit* e : {edit_de_calado, edit_ate_calado, edit_passo_calado, edit_de_trim, edit_ate_trim,
                         edit_passo_trim, edit_analise_banda, edit_analise_dens, edit_analise_LCG, edit_analise_VCG,
                         edit_analise_desloc})
        e->installEventFilter(enter);

    connect(btn_checkbox_analise2, &QCheckBox::toggled, this, &AnalysisPanel::btn_checkbox_analise2Change);
    connect(btn_checkbox_lcbapo, &QCheckBox::toggled, this, &AnalysisPanel::btn_checkbox_lcbapoChange);
    connect(btn_checkbox_lcbapep, &QCheckBox::toggled, this, &AnalysisPanel::btn_checkbox_lcbapepChange);
    connect(btn_checkbox_analise_LCB, &QCheckBox::toggled, this, &AnalysisPanel::btn_checkbox_analise_LCBChange);
    connect(btn_checkbox_analise_desloc, &QCheckBox::toggled, this,
            &AnalysisPanel::btn_checkbox_analise_deslocChange);
    connect(btn_checkbox_visualizar, &QCheckBox::toggled, this, &AnalysisPanel::btn_checkbox_visualizarChange);
    connect(btn_speed_question_leitura, &QToolButton::clicked, this, &AnalysisPanel::btn_speed_question_leituraClick);
    connect(btn_analise, &QPushButton::clicked, this, &AnalysisPanel::btn_analiseClick);
    connect(btn_cruzamento, &QPushButton::clicked, this, &AnalysisPanel::btn_cruzamentoClick);
}

void AnalysisPanel::buildViewerArea() {
    QWidget* host = w_.panelViewport2();
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    // ResponseArea builds the viewer, its view buttons, the sliders and the labels; the panel
    // copies their pointers so its handlers reach them directly.
    area_ = new ResponseArea(w_.state(), host);
    v->addWidget(area_);
    Viewport3D2 = area_->Viewport3D2;
    btn_caladoXtrim = area_->btn_caladoXtrim;
    btn_caladoXLCB = area_->btn_caladoXLCB;
    btn_trimXLCB = area_->btn_trimXLCB;
    btn_reset_cr_analise = area_->btn_reset_cr_analise;
    trackbar_calado = area_->trackbar_calado;
    trackbar_trim = area_->trackbar_trim;
    lb_analise_calado = area_->lb_analise_calado;
    lb_analise_trim = area_->lb_analise_trim;
    lb_analise_resposta = area_->lb_analise_resposta;
    lb_analise_projeto = area_->lb_analise_projeto;

    // Each view button sets fixed camera angles: (270, 0), (0, 90) or (0, 0).
    connect(btn_caladoXtrim, &QPushButton::clicked, this, [this] { Viewport3D2->setAngles(270, 0); });
    connect(btn_caladoXLCB, &QPushButton::clicked, this, [this] { Viewport3D2->setAngles(0, 90); });
    connect(btn_trimXLCB, &QPushButton::clicked, this, [this] { Viewport3D2->setAngles(0, 0); });
    connect(btn_reset_cr_analise, &QPushButton::clicked, this, [this] {
        // Re-centring is skipped while no response has been computed.
        if (!w_.state().response.empty()) Viewport3D2->resetCentre();
    });
    connect(trackbar_trim, &QSlider::valueChanged, this, &AnalysisPanel::trackbar_trimChange);
    connect(trackbar_calado, &QSlider::valueChanged, this, &AnalysisPanel::trackbar_caladoChange);
}

// The edits are read in this order, and toNumber throws at the first one that is not a number, so
// the error names the text of that edit and nothing later is read.
GridInputs AnalysisPanel::readInputs() const {
    GridInputs in;
    in.DeCal = toNumber(edit_de_calado);
    in.AteCal = toNumber(edit_ate_calado);
    in.PassoCal = toNumber(edit_passo_calado);
    in.DeTrim = toNumber(edit_de_trim);
    in.AteTrim = toNumber(edit_ate_trim);
    in.PassoTrim = toNumber(edit_passo_trim);
    in.banda = toNumber(edit_analise_banda);
    in.rho = toNumber(edit_analise_dens);
    in.LCG = toNumber(edit_analise_LCG);
    in.TCG = toNumber(edit_analise_TCG);
    in.VCG = toNumber(edit_analise_VCG);
    in.DeslocProjAnalise = toNumber(edit_analise_desloc);
    // The LCB reading follows the a.p.O. box alone; its partner box is always the opposite.
    in.lcbFromOrigin = btn_checkbox_lcbapo->isChecked();
    return in;
}

// --- the mode -------------------------------------------------------------------

void AnalysisPanel::btn_checkbox_analiseChange(bool checked) { setMode(checked); }
// Both mode boxes end in setMode, which keeps them in step.
void AnalysisPanel::btn_checkbox_analise2Change(bool checked) { setMode(checked); }

void AnalysisPanel::setMode(bool on) {
    // Calls that do not change the mode do nothing, so a repeated toggle cannot enter or leave the
    // mode twice.
    if (on == modeOn_) return;
    modeOn_ = on;
    {
        // Signals are blocked while both boxes are set, so syncing one box does not call setMode
        // again through the other.
        const QSignalBlocker b1(w_.conditionPanel()->btn_checkbox_analise), b2(btn_checkbox_analise2);
        w_.conditionPanel()->btn_checkbox_analise->setChecked(on);
        btn_checkbox_analise2->setChecked(on);
    }
    AnalysisState& st = w_.state();
    ViewportPanel* vp = w_.viewportPanel();
    if (on) {
        // The state enters analysis mode first; the results are then dimmed and the analysis panel
        // and the response area are shown and raised over the window's other panels.
        enterAnalysisMode(st);
        setUsable(w_.panelResults(), false);
        w_.panelAnalise()->show();
        w_.panelAnalise()->raise();
        w_.panelViewport2()->show();
        w_.panelViewport2()->raise();
        // In the mode the hull viewer is visible only while "Visualizar Embarcação" is checked.
        vp->setVisible(btn_checkbox_visualizar->isChecked());
        placeInset();
        // Starts on the first trim and draft, which also shows the first sample.
        refreshTrackBars(0, 0);
    } else {
        // The condition is reset before the state leaves analysis mode; the mesh box is unchecked
        // and the hull is drawn level.
        resetCondition();
        leaveAnalysisMode(st);
        w_.hullPanel()->btn_checkbox_mesh->setChecked(false);
        vp->showAttitude(0.0, 0.0);
        setUsable(w_.panelResults(), true);
        w_.panelAnalise()->hide();
        w_.panelViewport2()->hide();
        vp->show();
        // Signals are blocked so that zeroing the sliders outside the mode does not run
        // showSample.
        const QSignalBlocker b1(trackbar_trim), b2(trackbar_calado);
        trackbar_trim->setValue(0);
        trackbar_calado->setValue(0);
    }
    // On either path the window is notified once, after every change.
    w_.notifyStateChanged();
}

void AnalysisPanel::resetCondition() {
    // The condition flow's data-change handler runs first; the draft is then set to half the
    // depth, and the water plate follows it, so a depth of 4 gives T0 = 2.
    w_.conditionFlow->btn_entry_data_changeClick();
    AnalysisState& st = w_.state();
    st.cond.T0 = st.hull.Depth / 2.0;
    st.display.waterPlateHeight = st.cond.T0;
}

// --- check boxes ----------------------------------------------------------------

void AnalysisPanel::btn_checkbox_lcbapoChange(bool checked) { btn_checkbox_lcbapep->setChecked(!checked); }
void AnalysisPanel::btn_checkbox_lcbapepChange(bool checked) { btn_checkbox_lcbapo->setChecked(!checked); }
// Toggling the LCB box flips the displacement box, whose handler does the work of switching the
// response.
void AnalysisPanel::btn_checkbox_analise_LCBChange(bool checked) { btn_checkbox_analise_desloc->setChecked(!checked); }

void AnalysisPanel::btn_checkbox_analise_deslocChange(bool checked) {
    btn_checkbox_analise_LCB->setChecked(!checked);
    AnalysisState& st = w_.state();
    if (st.response.showLCB == !checked && !st.response.Respostaprojeto.empty()) {
        // Already showing it (the crossing switches back and forth itself).
    }
    // The shown response is set from the displacement box: LCB when it is unchecked. The sliders
    // keep their current positions, and the sample is shown again.
    resetCondition();
    selectResponse(st, !checked);
    Viewport3D2->refresh();
    refreshTrackBars(trackbar_trim->value(), trackbar_calado->value());
    w_.notifyStateChanged();
}

bool AnalysisPanel::eventFilter(QObject* watched, QEvent* event) {
    // The area's pointer is kept rather than asked of the window: the filter
    // still sees the area's events while the window is being destroyed.
    if (event->type() == QEvent::Resize && watched == watchedArea_ && !placing_ &&
        btn_checkbox_visualizar->isChecked())
        btn_checkbox_visualizar->setChecked(false);
    return QObject::eventFilter(watched, event);
}

void AnalysisPanel::placeInset() {
    // placing_ stays true until placeInset returns, however it returns, so the resizes it causes
    // are not taken as the user's.
    const QScopedValueRollback<bool> placing(placing_, true);
    QWidget* vp = w_.panelViewport();
    QWidget* v2 = w_.panelViewport2();
    const QRect r = vp->geometry();
    // The full area: over the hull viewer and the results.
    const QRect full(r.x(), r.y(), r.width(), w_.panelResults()->geometry().bottom() - r.y() + 1);
    const bool inset = btn_checkbox_visualizar->isChecked();
    area_->setCompact(inset);
    if (inset) {
        // The full area at 0.4, over the hull viewer's bottom right corner:
        // its view buttons and "?" stay free at the top.
        const int h = int(full.height() * 0.4);
        v2->setGeometry(int(r.width() * 0.6 + r.x() - 5), r.y() + r.height() - 5 - h, int(full.width() * 0.4), h);
        v2->raise();
    } else {
        v2->setGeometry(full);
    }
    // What the area uncovers is drawn again: the dimmed results (a widget with
    // an effect) are not, on their own, and would keep the area's picture.
    // The dimmed results (drawn through an effect) are not drawn again where
    // the area uncovers them unless their dimming is made anew.
    QWidget* results = w_.panelResults();
    if (const qreal dimming = opacityOf(results); dimming < 1.0 && modeOn_) {
        setOpacity(results, 1.0);
        results->repaint();
        setOpacity(results, dimming);
    }
}

void AnalysisPanel::btn_checkbox_visualizarChange(bool checked) {
    // The hull viewer's visibility follows this box only in analysis mode; the area is placed
    // again in any case.
    if (modeOn_) w_.viewportPanel()->setVisible(checked);
    placeInset();
}

// Shows the help box titled kTituloLeitura through the platform's titled message.
void AnalysisPanel::btn_speed_question_leituraClick() { w_.platform().message(kTituloLeitura, kHelpLeitura); }

// --- "Rodar" --------------------------------------------------------------------

void AnalysisPanel::btn_analiseClick() {
    GridInputs in;
    try {
        in = readInputs();  // every edit before anything changes
    } catch (const NotANumber& e) {
        w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return;
    }
    AnalysisState& st = w_.state();
    // Without a hull nothing runs and no message is shown.
    if (st.hull.empty()) return;
    std::string message;
    {
        // The busy state covers only the computation; it ends before any message box opens.
        BusyState busy({w_.panelAnalise(), w_.panelViewport(), w_.panelViewport2()}, true);
        const std::optional<std::string> ran = runGridInBackground(st, in);
        if (!ran) return;  // the program is quitting
        message = *ran;
    }
    // The largest volume is measured with the water plane on, whatever follows.
    if (message != kMsgVariacaoInvalida && message != kMsgGradeGrande && message != kMsgDeslocProjNegativo)
        w_.hullPanel()->btn_checkbox_planodagua->setChecked(true);
    // Any other message is shown as an error and nothing further changes: the sliders, the
    // response view and "Cruzar" stay as they were.
    if (!message.empty()) {
        w_.platform().message(QStringLiteral("ERRO"), q(message));
        w_.notifyStateChanged();
        return;
    }
    resetCondition();
    const ResponseState& r = st.response;
    {
        const QSignalBlocker b1(trackbar_trim), b2(trackbar_calado);
        // A slider's maximum is one less than the count of stored values, so 41 stored trims give
        // a maximum of 40. Signals are blocked so that clamping to a new maximum does not show a
        // sample halfway through.
        trackbar_trim->setMaximum(int(r.trimarmazena.size()) - 1);
        trackbar_calado->setMaximum(int(r.caladoarmazena.size()) - 1);
    }
    Viewport3D2->refresh();
    Viewport3D2->resetCentre();
    refreshTrackBars(0, 0);
    // "Cruzar" becomes usable only after a run that succeeds.
    setUsable(panel_analise_2, true);
    w_.notifyStateChanged();
}

// The grid of "Rodar" off the window's thread, so that the window keeps
// painting and shows its progress (a fine grid on a large hull takes
// seconds); the same result as runGrid.
std::optional<std::string> AnalysisPanel::runGridInBackground(AnalysisState& st, const GridInputs& in) {
    // An error from preparing the grid returns its message before any work starts.
    PreparedGrid p = prepareGrid(st, in);
    if (!p.message.empty()) return p.message;
    GridProgress progress;
    GridTables tables;
    // The background work fills tables. The progress is the count of finished columns out of the
    // number of drafts, and the cancel step sets progress.cancel.
    runInBackground(w_.window(), QStringLiteral("Calculando a superfície de resposta..."),
                    {[&] { tables = computeGrid(st.hull, p.plan, 0, &progress); },
                     [&] { return static_cast<int>(progress.columnsDone.load()); },
                     [&] { progress.cancel = true; }, static_cast<int>(p.plan.drafts.size())});
    // After a cancel nothing is stored, and the caller gets no message to show.
    if (progress.cancel) return std::nullopt;
    storeGrid(st, in, std::move(p.plan), std::move(tables));
    return std::string();
}

// --- track bars -----------------------------------------------------------------

void AnalysisPanel::refreshTrackBars(int trim, int calado) {
    // Each slider first moves to its maximum, so the next setValue changes its value and emits
    // valueChanged even when the target equals the old value.
    for (QSlider* s : {trackbar_trim, trackbar_calado}) s->setValue(s->maximum());
    trackbar_trim->setValue(trim);
    trackbar_calado->setValue(calado);
    // Bars whose maximum is 0 fire nothing: place the sample once anyway.
    showSample();
}

void AnalysisPanel::showSample() {
    AnalysisState& st = w_.state();
    const ResponseState& r = st.response;
    // Nothing is shown before a response exists.
    if (r.empty()) return;
    const int k = trackbar_trim->value(), j = trackbar_calado->value();
    // The qualified name calls the free function of that name, not this member; when it returns
    // false the marker and labels stay as they were.
    if (!tavrels::showSample(st, k, j)) return;
    const auto uk = static_cast<std::size_t>(k), uj = static_cast<std::size_t>(j);
    // The shown response is indexed by trim first, then by draft, like the two sliders.
    const double value = shownResponse(r)[uk][uj];
    Viewport3D2->placeMarker(r.trimarmazena[uk], r.caladoarmazena[uj], value);
    lb_analise_resposta->setText(q(respostaLabel(r.showLCB, value)));
    lb_analise_calado->setText(q(caladoLabel(r.caladoarmazena[uj])));
    lb_analise_trim->setText(q(trimAnaliseLabel(r.trimarmazena[uk])));
    ViewportPanel* vp = w_.viewportPanel();
    // The hull viewer takes the heel of the run and the sample's trim.
    vp->showAttitude(st.sweep.thetaBanda, r.trimarmazena[uk]);
    w_.notifyStateChanged();
}

void AnalysisPanel::trackbar_trimChange(int) { showSample(); }
void AnalysisPanel::trackbar_caladoChange(int) { showSample(); }

// --- "Cruzar" -------------------------------------------------------------------

void AnalysisPanel::btn_cruzamentoClick() {
    AnalysisState& st = w_.state();
    // "Cruzar" does nothing before a response exists.
    if (st.response.empty()) return;
    {
        BusyState busy({w_.panelAnalise(), w_.panelViewport(), w_.panelViewport2()}, true);
        resetCondition();
        // The condition is reset before cruzar looks for the equilibrium, and the response viewer
        // is redrawn, while the panels are still busy.
        cruzar(st);
        Viewport3D2->refresh();
    }
    const ResponseState& r = st.response;
    if (!r.equilibrioEncontrado) {
        // Both viewers stay on the sample they showed.
        showSample();
        w_.platform().message(QString::fromUtf8(kTituloEquilibrio), QString::fromUtf8(kMsgEquilibrioNaoEncontrado));
        return;
    }
    // The marker's height is the LCB value at equilibrium, or the design displacement when the
    // displacement response is shown.
    const double value = r.showLCB ? r.LCBcalcPlot : r.DeslocProjAnalise;
    lb_analise_calado->setText(q(caladoLabel(r.CaladoEquilibrio)));
    lb_analise_trim->setText(q(trimAnaliseLabel(r.TrimEquilibrio)));
    // "Alterar" wrote "Banda: 0º"; the hull is drawn at the heel of the run.
    w_.viewportPanel()->showAttitude(st.sweep.thetaBanda, r.TrimEquilibrio);
    lb_analise_resposta->setText(q(respostaLabel(r.showLCB, value)));
    Viewport3D2->placeMarker(r.TrimEquilibrio, r.CaladoEquilibrio, value);
    // The window is notified before the box opens, so it shows the equilibrium while the message
    // is on screen.
    w_.notifyStateChanged();
    w_.platform().message(QString::fromUtf8(kTituloEquilibrio),
                          q(equilibriumMessage(r.TrimEquilibrio, r.CaladoEquilibrio)));
}

}  // namespace tavrels::gui
