// "Aplicar" and "Alterar" of the loading condition: the core applies or
// clears the condition, and the window's panels show the stage that follows
// (the results, the sweep panel open, the markers) or go back to the entry.
#include "window/ConditionFlow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/stage.h"
#include "kit/busy.h"
#include "kit/numbers.h"
#include "stability/heel.h"
#include "stability/list_side.h"
#include "hydrostatics/tank_loading.h"
#include "stability/openings.h"
#include "strength/strength.h"
#include "window/ChartArea.h"
#include "window/ConditionPanel.h"
#include "window/ExportPanel.h"
#include "window/HullPanel.h"
#include "window/ImoPanel.h"
#include "window/ResultTables.h"
#include "window/SweepPanel.h"
#include "window/ViewportPanel.h"

namespace tavrels::gui {

// Enter in any of the panel's apply edits runs the same "Aplicar" as the button does.
ConditionFlow::ConditionFlow(const WindowParts& parts, QObject* parent) : QObject(parent), w_(parts) {
    ConditionPanel* p = w_.conditionPanel();
    connect(p->btn_entry_data_apply, &QPushButton::clicked, this, &ConditionFlow::btn_entry_data_applyClick);
    connect(p->btn_entry_data_change, &QPushButton::clicked, this, &ConditionFlow::btn_entry_data_changeClick);
    for (QLineEdit* e : p->applyEdits())
        connect(e, &QLineEdit::returnPressed, this, &ConditionFlow::btn_entry_data_applyClick);
    // Openings typed over an applied condition: its angle follows them.
    connect(&w_.context(), &WindowContext::spacesChanged, this, [this] {
        // The angle is recomputed only while a condition is in place (applied or swept); in other
        // stages the typed openings leave the label alone.
        const Stage stage = stageOf(w_.state());
        if (stage == Stage::ConditionApplied || stage == Stage::Swept) showDownflooding();
    });
}

void ConditionFlow::btn_entry_data_applyClick() {
    ConditionPanel& p = *w_.conditionPanel();
    // Without a hull there is nothing to apply, and the click does nothing at all.
    if (w_.state().hull.empty()) return;
    // The three panels stay busy while the core works; busy.end() is called before the results are
    // shown, so the display step runs with the panels usable again.
    BusyState busy({w_.panelScrollbox(), w_.panelViewport(), w_.panelResults()}, true);
    w_.hullPanel()->btn_checkbox_planodagua->setChecked(true);  // the water plane is shown
    ConditionInputs in;
    try {
        in = p.readInputs();
    } catch (const NotANumber& e) {
        w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return;
    }
    // Filled tanks join the items at their fluid's centroid (and, in "shift",
    // move with the sea at every heel of the sweep); without them nothing changes.
    ApplyResult r;
    std::vector<TankLoad> loads;
    // Tanks take part only when items are used and at least one tank is listed; otherwise the
    // plain apply runs and `loads` stays empty, so the context records no filled tanks.
    if (in.usarItens && !in.tanques.empty()) {
        TankApplyResult t =
            applyWithTanks(w_.state(), in, w_.context().spaces().compartments, in.tanques, in.superficieLivre);
        r = std::move(t.result);
        loads = std::move(t.loads);
    } else {
        r = applyCondition(w_.state(), in);
    }
    switch (r.outcome) {
    // A refusal only shows the core's message: displays and controls keep what they had.
    case ApplyOutcome::refused:
        w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(r.message));
        return;
    case ApplyOutcome::solverFailed:
        // A solver failure clears the old displays as well, then resets the controls with
        // clearState false, because alterar() must not run over a state the core has already
        // restored.
        clearPreviousDisplays();
        w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(r.message));
        alterarControls(false);  // the core has already put the condition back
        w_.notifyStateChanged();
        return;
    case ApplyOutcome::empty:
    case ApplyOutcome::applied:
        // "empty" and "applied" share the display path; only an applied condition gets its
        // equilibrium heel settled before it is shown.
        if (r.outcome == ApplyOutcome::applied)
            settleList(w_.state());  // the equilibrium heel of a listed condition, a particular
        busy.end();
        showApplied(r, {std::move(loads), in.superficieLivre});
        return;
    }
}

void ConditionFlow::showApplied(const ApplyResult& r, WindowContext::AppliedTanks tanks) {
    w_.hullPanel()->btn_checkbox_planodagua->setChecked(true);
    // The tanks go into the context before showResults(), which reads ctx.appliedTanks().loads to
    // spread the tanks' fluid in the strength table.
    w_.context().setAppliedTanks(std::move(tanks));
    clearPreviousDisplays();
    showDownflooding();
    // An empty outcome shows the downflooding label and notifies the state change, but fills no
    // result tables.
    if (r.outcome == ApplyOutcome::applied) showResults();
    w_.notifyStateChanged();
}

void ConditionFlow::showDownflooding() {
    WindowContext& ctx = w_.context();
    const std::vector<Opening>& openings = ctx.spaces().openings;
    QLabel* label = w_.conditionPanel()->lb_alagamento;
    const AnalysisState& st = w_.state();
    // With no openings or no applied condition, the context's angle is reset to an empty value and
    // the label is hidden, so the criteria find nothing stale.
    if (openings.empty() || !st.cond.applied) {
        ctx.setDownflooding({});
        label->clear();
        label->hide();
        return;
    }
    BusyState busy({w_.panelScrollbox(), w_.panelViewport(), w_.panelResults()}, true);
    const Downflooding d = downfloodingAngle(st, openings);
    // d.angle is optional: when no opening reaches the water up to 90º, the label says so instead
    // of showing a number.
    label->setText(d.angle ? QStringLiteral("Ângulo de alagamento φf: %1º (%2)")
                                 .arg(formatNumber(*d.angle, 2), QString::fromStdString(d.opening))
                           : QStringLiteral("Ângulo de alagamento φf: nenhuma abertura alcança a água até 90º"));
    label->show();
    ctx.setDownflooding(d);
}

void ConditionFlow::clearPreviousDisplays() {
    w_.chartArea()->clearSelection();
    w_.resultTables()->emptyStability();
    w_.resultTables()->clearStrength();
}

void ConditionFlow::showResults() {
    ConditionPanel& p = *w_.conditionPanel();
    const AnalysisState& st = w_.state();
    ResultTables* rt = w_.resultTables();
    rt->showCondition();
    // A condition of items has its weight along the length: its strength is a
    // table more, the filled tanks' fluid spread by their own section areas.
    if (p.btn_checkbox_itens->isChecked() && !p.items().empty()) {
        const WindowContext& ctx = w_.context();
        const std::vector<WeightPiece> tanks = tankWeightPieces(st.hull, ctx.spaces().compartments,
                                                                ctx.appliedTanks().loads, st.cond.correcaoProj[1]);
        const StrengthResult strength = longitudinalStrength(st, p.items(), tanks);
        if (strength.ok()) rt->showStrength(strength);
    }
    setUsable(w_.panelRotate(), true);
    rt->btn_checkbox_graph->setEnabled(true);
    // The details box is enabled only if it is not already checked; the chart is rebuilt from the
    // details grid only when both the graph and details boxes are on, and the details box ends up
    // checked either way.
    if (!rt->btn_checkbox_DHD->isChecked()) rt->btn_checkbox_DHD->setEnabled(true);
    if (rt->btn_checkbox_graph->isChecked() && rt->btn_checkbox_DHD->isChecked())
        rt->chartFirstColumns(rt->StringGrid_DadosHid_Detalh);
    w_.chartArea()->repaintPlot();
    rt->btn_checkbox_DHD->setChecked(true);
    rt->btn_checkbox_AE->setEnabled(false);
    // The entry panel stays locked until "Alterar", which is the button enabled here.
    p.panel_entry_data->setEnabled(false);
    p.btn_entry_data_change->setEnabled(true);
    ViewportPanel* vp = w_.viewportPanel();
    vp->showAttitude(st.sweep.thetaBanda, st.cond.correcaoProj[1]);
    HullPanel* hp = w_.hullPanel();
    setUsable(hp->btn_checkbox_LCBeLCG, true);
    // The LCB/LCG marker becomes usable and is shown; alterarControls() does the reverse.
    hp->btn_checkbox_LCBeLCG->setChecked(true);
}

// --- "Alterar" ------------------------------------------------------------------

void ConditionFlow::btn_entry_data_changeClick() {
    // Busy only while the controls and the state are reset; the state-change notice goes out after
    // the panels are released.
    BusyState busy({w_.panelScrollbox(), w_.panelViewport(), w_.panelResults()}, true);
    alterarControls();
    busy.end();
    w_.notifyStateChanged();
}

// clearState is false only after a solver failure, whose state the core has already put back.
void ConditionFlow::alterarControls(bool clearState) {
    ConditionPanel& p = *w_.conditionPanel();
    ResultTables* rt = w_.resultTables();
    w_.imoPanel()->txtbox->clear();
    w_.hullPanel()->btn_checkbox_planodagua->setChecked(true);
    setUsable(p.panel_entry_data, true);
    rt->exportPanel->setEnabled(false);
    p.btn_entry_data_change->setEnabled(false);
    p.btn_checkbox_calado_maximo->setChecked(true);
    p.btn_checkbox_trim_livre->setChecked(true);
    rt->btn_checkbox_graph->setEnabled(false);
    rt->btn_checkbox_graph->setChecked(false);

    p.edit_dens->setText(QStringLiteral("1,025"));
    p.edit_CGx->setText(QStringLiteral("0"));
    p.edit_CGz->setText(QStringLiteral("0"));
    // The draft reads -0,001 while the state is cleared and the downflooding is recomputed; it is
    // set to 0 again below.
    p.edit_calado->setText(QStringLiteral("-0,001"));
    w_.sweepPanel()->setDefaultTexts();
    ViewportPanel* vp = w_.viewportPanel();
    vp->showUpright();

    // A draft just below the keel: no displacement, the empty condition.
    if (clearState) alterar(w_.state());
    w_.context().setAppliedTanks({});
    clearPreviousDisplays();
    showDownflooding();

    p.edit_calado->setText(QStringLiteral("0"));
    // These settings are made a second time after the state was cleared and the displays emptied,
    // so the panels end in the entry stage with them.
    setUsable(p.panel_entry_data, true);
    p.btn_entry_data_change->setEnabled(false);
    rt->btn_checkbox_graph->setEnabled(false);
    rt->btn_checkbox_graph->setChecked(false);
    p.btn_checkbox_calado_maximo->setChecked(true);
    p.btn_checkbox_trim_livre->setChecked(true);
    rt->btn_checkbox_DH->setChecked(true);
    rt->btn_checkbox_DHD->setEnabled(false);
    rt->btn_checkbox_AE->setEnabled(false);
    // Reverses setUsable(w_.panelRotate(), true) from showResults().
    w_.panelRotate()->setEnabled(false);

    rt->emptyStability();
    rt->emptySections();
    rt->emptyParticulars(3);

    HullPanel* hp = w_.hullPanel();
    setUsable(hp->btn_checkbox_LCBeLCG, false);
    // Marker unusable and hidden, the reverse of what showResults() does.
    hp->btn_checkbox_LCBeLCG->setChecked(false);
    // The items stay chosen: the panel goes back to showing their totals.
    if (p.btn_checkbox_itens->isChecked()) p.btn_checkbox_itensChange(true);
}

}  // namespace tavrels::gui
