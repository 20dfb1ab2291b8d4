/*
 * Builds and runs the "Dados de Entrada" panel: a grid of check boxes, edits and help buttons
 * inside one group box, with "Alterar" and a hidden word-wrapped label below it. Check-box pairs
 * (draft or displacement, free or fixed trim, waterline limits or AP/FP) are kept as radio pairs
 * by handlers that toggle each other. The panel also holds the condition's weight items and tank
 * fills; when "Usar Itens de Carga" is checked, showItemTotals fills the mass and CG edits from
 * them and keeps those edits read-only. readInputs turns the controls into a ConditionInputs,
 * reading only the fields the chosen modes use.
 */
#include "window/ConditionPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "window/ItemsDialog.h"
#include "window/WindowContext.h"
#include "kit/busy.h"
#include "kit/help_texts.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "stability/heel.h"
#include "stability/list_side.h"

namespace tavrels::gui {

namespace {

// Checked boxes read black and unchecked ones grey; the degree label follows the fixed-trim box
// the same way.
void colourBox(QWidget* w, bool checked) { setTextColor(w, checked ? kTextBlack : kTextGrey); }

}  // namespace

// Everything except "Alterar" and the flooding label goes inside panel_entry_data. Disabling that
// box at the end therefore leaves those two, which sit below it in the outer layout, as they are.
ConditionPanel::ConditionPanel(WindowContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("layout_entry_data"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    panel_entry_data = makePanel(this, "panel_entry_data", QStringLiteral("Dados de Entrada"));
    outer->addWidget(panel_entry_data);
    QGroupBox* box = panel_entry_data;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(3);
    g->setHorizontalSpacing(4);
    g->setColumnStretch(0, 1);
    // The fixed width given to the draft, mass, density and trim edits further down; the CG and
    // AP/FP edits share their rows by stretch instead.
    constexpr int kEditWidth = kMassEditWidth;
    // Column 0: a box or caption (with its help button), column 1: its edit.
    const auto withHelp = [](QWidget* w, QToolButton* help) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(w);
        h->addWidget(help);
        h->addStretch(1);
        return h;
    };

    // Draft is checked by default, so the displacement edit paired with it below starts disabled
    // to match.
    btn_checkbox_calado_maximo =
        makeCheck(box, "btn_checkbox_calado_maximo", QStringLiteral("Calado Sem Trim"), true);
    edit_calado = makeEdit(box, "edit_calado", QStringLiteral("0"), QStringLiteral("Calado Sem Trim"));
    btn_speed_img_question_arfagem =
        makePictureButton(box, "btn_speed_img_question_arfagem", Picture::question, QStringLiteral("Socorro"));
    g->addLayout(withHelp(btn_checkbox_calado_maximo, btn_speed_img_question_arfagem), 0, 0);
    g->addWidget(edit_calado, 0, 1);

    btn_checkbox_desloc = makeCheck(box, "btn_checkbox_desloc", QStringLiteral("Deslocamento [Massa]"));
    edit_desloc = makeEdit(box, "edit_desloc", QStringLiteral("0"), QStringLiteral("Deslocamento [Massa]"));
    edit_desloc->setEnabled(false);
    // A grid of its own: with weight items the edit takes a line under its box,
    // as wide as their total mass needs.
    massRow_ = new QGridLayout;
    massRow_->setHorizontalSpacing(4);
    massRow_->setVerticalSpacing(3);
    massRow_->setColumnStretch(0, 1);
    massRow_->addWidget(btn_checkbox_desloc, 0, 0);
    massRow_->addWidget(edit_desloc, 0, 1);
    // Spans both columns of row 1, so the mass row can move its edit between its own columns
    // without touching the outer grid.
    g->addLayout(massRow_, 1, 0, 1, 2);

    edit_dens = makeEdit(box, "edit_dens", QStringLiteral("1,025"), QStringLiteral("Dens. Água"));
    lb_dens = makeCaption(box, QStringLiteral("Dens. Água"), edit_dens);
    g->addWidget(lb_dens, 2, 0);
    g->addWidget(edit_dens, 2, 1);

    // Free trim starts checked, so the fixed-trim edit is disabled until its box is ticked.
    btn_checkbox_trim_livre = makeCheck(box, "btn_checkbox_trim_livre", QStringLiteral("Trim Livre"), true);
    g->addWidget(btn_checkbox_trim_livre, 3, 0);
    btn_checkbox_trim_fixo = makeCheck(box, "btn_checkbox_trim_fixo", QStringLiteral("Trim Fixo"));
    edit_trim_fixo = makeEdit(box, "edit_trim_fixo", QStringLiteral("0"), QStringLiteral("Trim Fixo [º]"));
    edit_trim_fixo->setEnabled(false);
    lb_grau4 = makeLabel(box, "lb_grau4", QStringLiteral("º"));
    auto* trim = new QHBoxLayout;
    trim->setSpacing(2);
    trim->addWidget(btn_checkbox_trim_fixo);
    trim->addStretch(1);
    trim->addWidget(lb_grau4);
    g->addLayout(trim, 4, 0);
    g->addWidget(edit_trim_fixo, 4, 1);

    edit_CGx = makeEdit(box, "edit_CGx", QStringLiteral("0"), QStringLiteral("CG X"));
    edit_CGy = makeEdit(box, "edit_CGy", QStringLiteral("0"), QStringLiteral("CG Y"));
    edit_CGz = makeEdit(box, "edit_CGz", QStringLiteral("0"), QStringLiteral("CG Z"));
    // The transverse CG can be typed only in item mode, where the totals fill it;
    // btn_checkbox_itensChange enables it.
    edit_CGy->setEnabled(false);
    lb_cg = makeCaption(box, QStringLiteral("CG (X,Y,Z)"), edit_CGx);
    btn_speed_image_question_CG =
        makePictureButton(box, "btn_speed_image_question_CG", Picture::question, QStringLiteral("Socorro"));
    g->addLayout(withHelp(lb_cg, btn_speed_image_question_CG), 5, 0, 1, 2);
    auto* cg = new QHBoxLayout;
    cg->setSpacing(4);
    cg->addWidget(edit_CGx);
    cg->addWidget(edit_CGy);
    cg->addWidget(edit_CGz);
    g->addLayout(cg, 6, 0, 1, 2);

    // Beside the CG it replaces: the weight items.
    btn_checkbox_itens = makeCheck(box, "btn_checkbox_itens", QStringLiteral("Usar Itens de Carga"));
    btn_itens = makeButton(box, "btn_itens", QStringLiteral("Itens..."), QStringLiteral("Itens de Carga"));
    auto* itemsRow = new QHBoxLayout;
    itemsRow->setSpacing(4);
    itemsRow->addWidget(btn_checkbox_itens);
    itemsRow->addStretch(1);
    itemsRow->addWidget(btn_itens);
    // Beside the items the tanks join: how their free surface counts.
    combo_superficie_livre = new QComboBox(box);
    combo_superficie_livre->setObjectName(QStringLiteral("combo_superficie_livre"));
    combo_superficie_livre->setAccessibleName(QStringLiteral("Superfície Livre dos Tanques"));
    combo_superficie_livre->setToolTip(
        QStringLiteral("Superfície livre dos tanques: o momento (FSM) eleva o KG; o deslocamento real move o fluido "
                       "a cada banda da varredura; nenhuma deixa o fluido parado."));
    // Each entry's data is the int of its FreeSurfaceMode; freeSurfaceMode casts it back, and
    // setFreeSurfaceMode finds the entry by it.
    combo_superficie_livre->addItem(QStringLiteral("Momento (FSM)"), int(FreeSurfaceMode::fsm));
    combo_superficie_livre->addItem(QStringLiteral("Deslocamento real"), int(FreeSurfaceMode::shift));
    combo_superficie_livre->addItem(QStringLiteral("Nenhuma"), int(FreeSurfaceMode::none));
    // Tanks count only with the items, so the combo is enabled only while "Usar Itens de Carga" is
    // checked.
    combo_superficie_livre->setEnabled(false);
    auto* surfaceRow = new QHBoxLayout;
    surfaceRow->setSpacing(4);
    surfaceRow->addWidget(makeCaption(box, QStringLiteral("Sup. livre"), combo_superficie_livre));
    surfaceRow->addWidget(combo_superficie_livre, 1);
    auto* itemsBox = new QVBoxLayout;
    itemsBox->setSpacing(2);
    itemsBox->addLayout(itemsRow);
    itemsBox->addLayout(surfaceRow);
    g->addLayout(itemsBox, 7, 0, 1, 2);

    // Waterline limits start checked, so the AP/FP box starts unchecked and its captions and edits
    // start disabled a few lines below.
    btn_checkbox_pp_wl =
        makeCheck(box, "btn_checkbox_pp_wl", QStringLiteral("Fixar nos Limites do Lwl Inicial"), true);
    g->addWidget(btn_checkbox_pp_wl, 8, 0, 1, 2);
    // The box has no text; the AP and FP captions beside it show what it selects, and its
    // accessible name carries that meaning.
    btn_checkbox_pp = makeCheck(box, "btn_checkbox_pp", QString());
    btn_checkbox_pp->setAccessibleName(QStringLiteral("Perpendiculares (AP, FP)"));
    edit_ap = makeEdit(box, "edit_ap", QStringLiteral("0"), QStringLiteral("AP"));
    edit_fp = makeEdit(box, "edit_fp", QStringLiteral("0"), QStringLiteral("FP"));
    lb_ap = makeCaption(box, QStringLiteral("AP"), edit_ap);
    lb_ap->setObjectName(QStringLiteral("lb_ap"));
    lb_fp = makeCaption(box, QStringLiteral("FP"), edit_fp);
    lb_fp->setObjectName(QStringLiteral("lb_fp"));
    auto* pp = new QHBoxLayout;
    pp->setSpacing(4);
    pp->addWidget(btn_checkbox_pp);
    pp->addWidget(lb_ap);
    pp->addWidget(edit_ap, 1);
    pp->addWidget(lb_fp);
    pp->addWidget(edit_fp, 1);
    g->addLayout(pp, 9, 0, 1, 2);
    for (QWidget* c : std::initializer_list<QWidget*>{lb_ap, lb_fp, edit_ap, edit_fp}) c->setEnabled(false);
    for (QLineEdit* e : {edit_calado, edit_desloc, edit_dens, edit_trim_fixo}) e->setFixedWidth(kEditWidth);

    btn_entry_data_apply =
        makeButton(box, "btn_entry_data_apply", QStringLiteral("Aplicar"), QStringLiteral("Aplicar os Dados de Entrada"));
    btn_entry_data_change =
        makeButton(this, "btn_entry_data_change", QStringLiteral("Alterar"), QStringLiteral("Alterar os Dados de Entrada"));
    btn_entry_data_change->setEnabled(false);
    g->addWidget(btn_entry_data_apply, 10, 0, 1, 2);
    outer->addWidget(btn_entry_data_change);
    lb_alagamento = makeLabel(this, "lb_alagamento", QString());
    lb_alagamento->setWordWrap(true);
    lb_alagamento->hide();
    outer->addWidget(lb_alagamento);
    btn_checkbox_analise = makeCheck(box, "btn_checkbox_analise", QStringLiteral("Análise Equilíbrio"));
    g->addWidget(btn_checkbox_analise, 11, 0, 1, 2);

    // The toggled handlers are connected only after this, so the defaults set above never ran
    // them; the colours have to be set here by hand from each box's starting state.
    for (QCheckBox* b : {btn_checkbox_calado_maximo, btn_checkbox_desloc, btn_checkbox_trim_livre,
                         btn_checkbox_trim_fixo, btn_checkbox_pp_wl, btn_checkbox_pp, btn_checkbox_itens})
        colourBox(b, b->isChecked());
    setTextColor(lb_grau4, kTextGrey);

    connect(btn_checkbox_calado_maximo, &QCheckBox::toggled, this, &ConditionPanel::btn_checkbox_calado_maximoChange);
    connect(btn_checkbox_desloc, &QCheckBox::toggled, this, &ConditionPanel::btn_checkbox_deslocChange);
    connect(btn_checkbox_trim_livre, &QCheckBox::toggled, this, &ConditionPanel::btn_checkbox_trim_livreChange);
    connect(btn_checkbox_trim_fixo, &QCheckBox::toggled, this, &ConditionPanel::btn_checkbox_trim_fixoChange);
    connect(btn_checkbox_pp, &QCheckBox::toggled, this, &ConditionPanel::btn_checkbox_ppChange);
    connect(btn_checkbox_pp_wl, &QCheckBox::toggled, this, &ConditionPanel::btn_checkbox_pp_wlChange);
    connect(btn_checkbox_itens, &QCheckBox::toggled, this, &ConditionPanel::btn_checkbox_itensChange);
    connect(btn_itens, &QPushButton::clicked, this, &ConditionPanel::btn_itensClick);
    connect(btn_speed_img_question_arfagem, &QToolButton::clicked, this,
            &ConditionPanel::btn_speed_img_question_arfagemClick);
    connect(btn_speed_image_question_CG, &QToolButton::clicked, this,
            &ConditionPanel::btn_speed_image_question_CGClick);
    // The totals shown follow the tanks' fluid: a changed compartment or free-surface choice.
    const auto retotal = [this] {
        if (btn_checkbox_itens->isChecked()) showItemTotals();
    };
    connect(&ctx_, &WindowContext::spacesChanged, this, retotal);
    connect(combo_superficie_livre, &QComboBox::currentIndexChanged, this, [this, retotal] {
        retotal();
        emit itemsChanged();  // a choice of the condition, as its items and tanks
    });
    panel_entry_data->setEnabled(false);
}

// Lists every numeric edit in the panel, the same nine that readInputs can read.
QList<QLineEdit*> ConditionPanel::applyEdits() const {
    return {edit_calado, edit_desloc, edit_dens, edit_trim_fixo, edit_CGx, edit_CGy, edit_CGz, edit_ap, edit_fp};
}

// --- the radio pairs ------------------------------------------------------------

void ConditionPanel::btn_checkbox_calado_maximoChange(bool checked) {
    // Unchecking the other box runs its handler, which re-checks this box; that box is already
    // checked, so no further toggled signal fires and the loop stops. Checking draft also resets
    // the displacement text to "0".
    if (checked) {
        btn_checkbox_desloc->setChecked(false);
        edit_calado->setEnabled(true);
        edit_desloc->setText(QStringLiteral("0"));
    } else {
        btn_checkbox_desloc->setChecked(true);
        edit_calado->setEnabled(false);
    }
    colourBox(btn_checkbox_calado_maximo, checked);
}

void ConditionPanel::btn_checkbox_deslocChange(bool checked) {
    // Mirror of the draft handler: choosing displacement resets the draft text to "0" and disables
    // the draft edit.
    if (checked) {
        btn_checkbox_calado_maximo->setChecked(false);
        edit_desloc->setEnabled(true);
        edit_calado->setText(QStringLiteral("0"));
    } else {
        btn_checkbox_calado_maximo->setChecked(true);
        edit_desloc->setEnabled(false);
    }
    colourBox(btn_checkbox_desloc, checked);
}

void ConditionPanel::btn_checkbox_trim_fixoChange(bool checked) {
    // Unchecking fixed trim does not disable its edit here. It re-checks free trim, and the
    // free-trim handler disables the edit and resets it to "0".
    if (checked) {
        btn_checkbox_trim_livre->setChecked(false);
        edit_trim_fixo->setEnabled(true);
    } else {
        btn_checkbox_trim_livre->setChecked(true);
    }
    colourBox(btn_checkbox_trim_fixo, checked);
    colourBox(lb_grau4, checked);
}

void ConditionPanel::btn_checkbox_trim_livreChange(bool checked) {
    if (checked) {
        btn_checkbox_trim_fixo->setChecked(false);
        edit_trim_fixo->setEnabled(false);
        edit_trim_fixo->setText(QStringLiteral("0"));
    } else {
        btn_checkbox_trim_fixo->setChecked(true);
    }
    colourBox(btn_checkbox_trim_livre, checked);
}

void ConditionPanel::btn_checkbox_ppChange(bool checked) {
    // Trace for checking this box: pp_wl is unchecked, its handler calls setChecked(true) on this
    // box, which is already checked, so nothing more fires. The AP/FP captions and edits are then
    // enabled.
    if (checked) btn_checkbox_pp_wl->setChecked(false);
    for (QWidget* c : std::initializer_list<QWidget*>{lb_ap, lb_fp, edit_ap, edit_fp}) c->setEnabled(checked);
    if (!checked) btn_checkbox_pp_wl->setChecked(true);
    colourBox(btn_checkbox_pp, checked);
}

void ConditionPanel::btn_checkbox_pp_wlChange(bool checked) {
    // Always sets the AP/FP box to the opposite state; that box's own handler enables or disables
    // the AP/FP captions and edits.
    btn_checkbox_pp->setChecked(!checked);
    colourBox(btn_checkbox_pp_wl, checked);
}

// --- "Aplicar" ------------------------------------------------------------------

ConditionInputs ConditionPanel::readInputs() const {
    ConditionInputs in;
    // AP and FP are read only when given, so a bad text in a disabled edit never matters.
    in.ppGiven = btn_checkbox_pp->isChecked();
    if (in.ppGiven) {
        in.ap = toNumber(edit_ap);
        in.fp = toNumber(edit_fp);
    }
    in.rho = toNumber(edit_dens);
    // In item mode the mass and CG edits are not read at all. Immersion is forced to displacement,
    // and only density, trim and the AP/FP values come from the controls.
    if (btn_checkbox_itens->isChecked()) {
        // The totals shown in the edits are the core's to compute again.
        in.usarItens = true;
        in.itens = itens_;
        in.tanques = tanques_;
        in.superficieLivre = freeSurfaceMode();
        in.immersion = ImmersionMode::Deslocamento;
        in.trimLivre = !btn_checkbox_trim_fixo->isChecked();
        if (!in.trimLivre) in.trimFixo = toNumber(edit_trim_fixo);
        return in;
    }
    // Only the edit for the chosen immersion mode is read; the other field keeps its default.
    in.immersion = btn_checkbox_desloc->isChecked() ? ImmersionMode::Deslocamento : ImmersionMode::Calado;
    if (in.immersion == ImmersionMode::Deslocamento) in.desloc = toNumber(edit_desloc);
    in.trimLivre = !btn_checkbox_trim_fixo->isChecked();
    if (!in.trimLivre) in.trimFixo = toNumber(edit_trim_fixo);
    in.CGx = toNumber(edit_CGx);
    if (in.immersion == ImmersionMode::Calado) in.calado = toNumber(edit_calado);
    // Read even though its edit is disabled outside item mode. btn_checkbox_itensChange resets it
    // to "0" when items are unchecked, so a typed condition has zero transverse CG.
    in.CGy = toNumber(edit_CGy);
    in.CGz = toNumber(edit_CGz);
    return in;
}

// --- weight items -------------------------------------------------------------------

void ConditionPanel::setItems(std::vector<WeightItem> items) {
    // itemsChanged is emitted even when items are not in use, since the items still belong to the
    // condition.
    itens_ = std::move(items);
    if (btn_checkbox_itens->isChecked()) showItemTotals();
    emit itemsChanged();
}

void ConditionPanel::setTanks(std::vector<TankFill> tanks) {
    // Same as setItems, for the tank fills that join the items.
    tanques_ = std::move(tanks);
    if (btn_checkbox_itens->isChecked()) showItemTotals();
    emit itemsChanged();
}

FreeSurfaceMode ConditionPanel::freeSurfaceMode() const {
    // The combo's entries carry the enum's int values, so the cast always meets a value the
    // constructor put there.
    return static_cast<FreeSurfaceMode>(combo_superficie_livre->currentData().toInt());
}

void ConditionPanel::setFreeSurfaceMode(FreeSurfaceMode mode) {
    // All three modes were added in the constructor, so findData finds each one.
    combo_superficie_livre->setCurrentIndex(combo_superficie_livre->findData(int(mode)));
}

TankSpaces ConditionPanel::tankSpaces() const {
    TankSpaces s;
    // The hull is taken by address from the context's state, not copied, so the result is only
    // good while that state lives.
    s.hull = &ctx_.state().hull;
    s.compartments = ctx_.spaces().compartments;
    // A trim that does not parse counts as 0 instead of failing, so the totals can still be shown
    // while the trim is half typed.
    if (btn_checkbox_trim_fixo->isChecked()) s.trimDeg = parseNumber(edit_trim_fixo->text()).value_or(0.0);
    return s;
}

void ConditionPanel::showItemTotals() {
    // The tanks' fluid joins the items (upright, at the trim typed) as it joins the condition.
    std::vector<WeightItem> all = itens_;
    // tankLoads turns each tank's fill into loads, and tankItems turns those into weight items
    // under the chosen free-surface mode. They are appended after the items so one itemTotals
    // covers both.
    for (WeightItem& t : tankItems(tankLoads(tankSpaces(), tanques_), freeSurfaceMode())) all.push_back(std::move(t));
    const ItemTotals t = itemTotals(all);
    // A non-finite total is shown as "0" rather than as text toNumber would later reject.
    const auto text = [](double v) { return std::isfinite(v) ? formatNumber(v) : QStringLiteral("0"); };
    edit_desloc->setText(text(t.mass));
    edit_CGx->setText(text(t.LCG));
    edit_CGy->setText(text(t.TCG));
    // The vertical edit shows KGfluid, the total's KG with the tanks' free surface counted.
    edit_CGz->setText(text(t.KGfluid));
    // The narrow edits show a total's leading digits rather than its last decimals.
    for (QLineEdit* e : {edit_desloc, edit_CGx, edit_CGy, edit_CGz}) e->setCursorPosition(0);
}

void ConditionPanel::btn_checkbox_itensChange(bool checked) {
    // Forcing displacement runs its handler, which unchecks draft and enables the mass edit. Both
    // boxes are then disabled so the mode cannot leave displacement while items drive the mass.
    if (checked) btn_checkbox_desloc->setChecked(true);
    for (QCheckBox* b : {btn_checkbox_calado_maximo, btn_checkbox_desloc}) b->setEnabled(!checked);
    // Read-only rather than disabled, so the totals stay legible and selectable.
    for (QLineEdit* e : {edit_desloc, edit_CGx, edit_CGy, edit_CGz}) e->setReadOnly(checked);
    // The items' total ("53000,0000") is wider than a typed mass: on a line of
    // its own it reads whole without widening the column.
    massRow_->removeWidget(edit_desloc);
    if (checked) {
        // Wide enough for "000000,0000" plus 10 px of margin, and never narrower than a typed
        // mass's edit.
        const int wide = edit_desloc->fontMetrics().horizontalAdvance(QStringLiteral("000000,0000")) + 10;
        edit_desloc->setFixedWidth(std::max(kMassEditWidth, wide));
        massRow_->addWidget(edit_desloc, 1, 0, 1, 2, Qt::AlignRight);
    } else {
        // Leaving item mode puts the edit back beside its box at the usual width. Displacement
        // stays checked, and the last total stays in the edit as a typed value.
        edit_desloc->setFixedWidth(kMassEditWidth);
        massRow_->addWidget(edit_desloc, 0, 1);
    }
    if (checked) {
        edit_CGy->setEnabled(true);
        showItemTotals();
    } else {
        edit_CGy->setEnabled(false);
        edit_CGy->setText(QStringLiteral("0"));
    }
    colourBox(btn_checkbox_itens, checked);
    // The tanks join the condition with the items only.
    combo_superficie_livre->setEnabled(checked);
}

void ConditionPanel::btn_itensClick() {
    // The dialog is handed the current items, tanks, spaces and free-surface mode. It is
    // window-modal but opened without blocking, and it deletes itself on close, so the lambda's
    // dlg pointer is used only inside accepted, before the close.
    auto* dlg = new ItemsDialog(itens_, ctx_.platform(), this, tanques_, tankSpaces(), freeSurfaceMode());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowModality(Qt::WindowModal);
    connect(dlg, &QDialog::accepted, this, [this, dlg] {
        // The tanks are stored without a refresh; setItems then refreshes the totals and emits
        // itemsChanged once for both.
        tanques_ = dlg->acceptedTanks();
        setItems(dlg->accepted());
    });
    dlg->open();
}

void ConditionPanel::btn_speed_img_question_arfagemClick() {
    // Help for the draft box, shown as a message through the platform.
    ctx_.platform().message(help::title(help::kArfagem), help::text(help::kArfagem));
}

void ConditionPanel::btn_speed_image_question_CGClick() {
    // Help for the CG row, shown the same way.
    ctx_.platform().message(help::title(help::kCG), help::text(help::kCG));
}

}  // namespace tavrels::gui
