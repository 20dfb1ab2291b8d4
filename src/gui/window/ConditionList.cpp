/*
 * Keeps the project's list of named loading conditions and a selector with four buttons placed
 * above the condition panel. list_ holds each condition's inputs and whether it was applied;
 * current_ is the index of the one shown, whose live values sit in the panel and reach list_ only
 * through keepShown(). Switching by the combo, "Nova", "Duplicar" or "Excluir" follows one order:
 * the shown condition is saved, show() runs "Alterar" if the state is applied, puts the next
 * condition's inputs into the panel and runs "Aplicar" again when that condition was applied.
 * Names come from a window-modal ConditionNameDialog checked by nameProblem().
 */
#include "window/ConditionList.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>

#include "kit/numbers.h"
#include "kit/widgets.h"
#include "window/ConditionFlow.h"
#include "window/ConditionPanel.h"
#include "window/SweepPanel.h"

namespace tavrels::gui {

// --- the name's dialog -------------------------------------------------------------

ConditionNameDialog::ConditionNameDialog(const QString& title, const QString& initial,
                                         std::function<QString(const QString&)> check, Platform& platform,
                                         QWidget* parent)
    : QDialog(parent), check_(std::move(check)), platform_(platform) {
    setObjectName(QStringLiteral("dlg_condicao_nome"));
    setWindowTitle(title);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edit_condicao_nome = makeEdit(this, "edit_condicao_nome", initial, QStringLiteral("Nome da condição"));
    edit_condicao_nome->setMinimumWidth(260);
    edit_condicao_nome->selectAll();
    form->addRow(QStringLiteral("Nome da condição:"), edit_condicao_nome);
    v->addLayout(form);
    btn_condicao_nome_ok = makeButton(this, "btn_condicao_nome_ok", QStringLiteral("OK"));
    btn_condicao_nome_cancelar = makeButton(this, "btn_condicao_nome_cancelar", QStringLiteral("Cancelar"));
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(btn_condicao_nome_ok);
    end->addWidget(btn_condicao_nome_cancelar);
    v->addLayout(end);
    btn_condicao_nome_ok->setDefault(true);
    // OK closes the dialog only when check_ returns an empty text; otherwise the problem is shown
    // and the dialog stays open with the name selected for retyping.
    connect(btn_condicao_nome_ok, &QPushButton::clicked, this, [this] {
        if (const QString problem = check_(name()); !problem.isEmpty()) {
            platform_.message(QStringLiteral("ERRO"), problem);
            edit_condicao_nome->setFocus();
            edit_condicao_nome->selectAll();
            return;
        }
        accept();
    });
    connect(btn_condicao_nome_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Trimmed, so " A " and "A" count as the same name in the duplicate check and in the stored list.
QString ConditionNameDialog::name() const { return edit_condicao_nome->text().trimmed(); }

// --- the selector -------------------------------------------------------------------

ConditionList::ConditionList(const WindowParts& parts, QObject* parent) : QObject(parent), w_(parts) {
    ConditionPanel* panel = w_.conditionPanel();
    auto* box = new QWidget(panel);
    box->setObjectName(QStringLiteral("layout_condicao"));
    combo_condicao = new QComboBox(box);
    combo_condicao->setObjectName(QStringLiteral("combo_condicao"));
    combo_condicao->setAccessibleName(QStringLiteral("Condição"));
    combo_condicao->setToolTip(QStringLiteral("A condição de carregamento mostrada"));
    // A long name is shortened in the closed combo; the list shows it whole.
    combo_condicao->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_condicao->setMinimumContentsLength(6);
    lb_condicao = makeCaption(box, QStringLiteral("Condição:"), combo_condicao);
    btn_condicao_nova = makeButton(box, "btn_condicao_nova", QStringLiteral("Nova"),
                                   QStringLiteral("Nova condição de carregamento"));
    btn_condicao_duplicar = makeButton(box, "btn_condicao_duplicar", QStringLiteral("Duplicar"),
                                       QStringLiteral("Duplicar a condição mostrada"));
    btn_condicao_renomear = makeButton(box, "btn_condicao_renomear", QStringLiteral("Renomear"),
                                       QStringLiteral("Renomear a condição mostrada"));
    btn_condicao_excluir = makeButton(box, "btn_condicao_excluir", QStringLiteral("Excluir"),
                                      QStringLiteral("Excluir a condição mostrada"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(lb_condicao);
    top->addWidget(combo_condicao, 1);
    v->addLayout(top);
    // Two by two: four captions whole in one row would widen the column.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    buttons->addWidget(btn_condicao_nova, 0, 0);
    buttons->addWidget(btn_condicao_duplicar, 0, 1);
    buttons->addWidget(btn_condicao_renomear, 1, 0);
    buttons->addWidget(btn_condicao_excluir, 1, 1);
    v->addLayout(buttons);
    // The box is put first only when the panel's layout is a box layout; with any other layout it
    // stays a child of the panel without a place in it.
    if (auto* outer = qobject_cast<QBoxLayout*>(panel->layout())) outer->insertWidget(0, box);
    // Tab reaches the selector before the condition's inputs.
    if (QWidget* first = panel->panel_entry_data->nextInFocusChain(); first && panel->isAncestorOf(first)) {
        QWidget* chain[] = {combo_condicao, btn_condicao_nova, btn_condicao_duplicar, btn_condicao_renomear,
                            btn_condicao_excluir, first};
        QWidget* before = first->previousInFocusChain();
        QWidget::setTabOrder(before, chain[0]);
        for (std::size_t k = 1; k < std::size(chain); ++k) QWidget::setTabOrder(chain[k - 1], chain[k]);
    }

    connect(combo_condicao, &QComboBox::currentIndexChanged, this, &ConditionList::combo_condicaoChange);
    connect(btn_condicao_nova, &QPushButton::clicked, this, &ConditionList::btn_condicao_novaClick);
    connect(btn_condicao_duplicar, &QPushButton::clicked, this, &ConditionList::btn_condicao_duplicarClick);
    connect(btn_condicao_renomear, &QPushButton::clicked, this, &ConditionList::btn_condicao_renomearClick);
    connect(btn_condicao_excluir, &QPushButton::clicked, this, &ConditionList::btn_condicao_excluirClick);
    connect(&w_.context(), &WindowContext::stateChanged, this, &ConditionList::refreshControls);
    refreshControls();
}

ConditionInputs ConditionList::panelInputs() const {
    ConditionPanel* c = w_.conditionPanel();
    // readInputs() may throw NotANumber; the callers either report it (keepShown) or ignore it
    // (startWith).
    ConditionInputs in = c->readInputs();
    in.itens = c->items();
    // The items leave the draft unread; the project keeps the one shown.
    if (in.usarItens)
        if (const std::optional<double> draft = parseNumber(c->edit_calado->text())) in.calado = *draft;
    // The tanks' fillings and their free surface, kept with the items even while unused.
    in.tanques = c->tanks();
    in.superficieLivre = c->freeSurfaceMode();
    return in;
}

void ConditionList::showInputs(const ConditionInputs& in) {
    ConditionPanel* c = w_.conditionPanel();
    // The items box is unchecked first so that the mode, draft and CG edits are set outside the
    // items mode, then it is set from the condition last.
    c->btn_checkbox_itens->setChecked(false);
    if (in.immersion == ImmersionMode::Deslocamento)
        c->btn_checkbox_desloc->setChecked(true);
    else
        c->btn_checkbox_calado_maximo->setChecked(true);
    c->edit_calado->setText(editText(in.calado));
    c->edit_desloc->setText(editText(in.desloc));
    c->edit_dens->setText(editText(in.rho));
    if (in.trimLivre)
        c->btn_checkbox_trim_livre->setChecked(true);
    else
        c->btn_checkbox_trim_fixo->setChecked(true);
    c->edit_trim_fixo->setText(editText(in.trimFixo));
    c->edit_CGx->setText(editText(in.CGx));
    c->edit_CGy->setText(editText(in.CGy));
    c->edit_CGz->setText(editText(in.CGz));
    c->btn_checkbox_pp->setChecked(in.ppGiven);
    c->edit_ap->setText(editText(in.ap));
    c->edit_fp->setText(editText(in.fp));
    c->setItems(in.itens);
    c->setTanks(in.tanques);
    c->setFreeSurfaceMode(in.superficieLivre);
    c->btn_checkbox_itens->setChecked(in.usarItens);
    // The items put the panel in the mass mode, which empties the draft: the
    // draft the condition holds is shown all the same.
    c->edit_calado->setText(editText(in.calado));
}

std::vector<ProjectCondition> ConditionList::conditions() const {
    // Works on a copy: the shown condition's entry takes the panel's current inputs and the
    // state's applied flag, while list_ itself is left as it was.
    std::vector<ProjectCondition> out = list_;
    if (current_ < out.size()) {
        out[current_].inputs = panelInputs();
        out[current_].applied = w_.state().cond.applied;
    }
    return out;
}

void ConditionList::setConditions(std::vector<ProjectCondition> list, std::size_t current) {
    list_ = std::move(list);
    // An out-of-range index falls back to 0; with an empty list current_ is 0 and the combo shows
    // no item.
    current_ = current < list_.size() ? current : 0;
    fillCombo();
    refreshControls();
}

void ConditionList::startWith(const std::string& name) {
    // A failed read leaves default-built inputs in the single new condition.
    ConditionInputs in;
    try {
        in = panelInputs();
    } catch (const NotANumber&) {
        // An edit the user is typing in: the condition takes it once kept.
    }
    list_ = {{name, std::move(in), false}};
    current_ = 0;
    fillCombo();
    refreshControls();
}

QString ConditionList::snapshot() const {
    Project p;
    p.conditions = list_;
    p.current = current_;
    // The one shown is in the panel, whose controls the project file compares.
    p.condition = {};
    p.applied = false;
    return QString::number(qulonglong(current_)) + QString::fromStdString(writeProject(p));
}

// `except` is the index being renamed, so a condition may keep its own name; with no index every
// entry is compared.
QString ConditionList::nameProblem(const QString& name, std::optional<std::size_t> except) const {
    if (name.trimmed().isEmpty()) return QStringLiteral("Informe o nome da condição.");
    for (const QChar ch : name)
        if (ch.category() == QChar::Other_Control)
            return QStringLiteral("O nome da condição não pode ter caracteres de controle (tabulação, quebra de linha).");
    const std::string text = name.trimmed().toStdString();
    for (std::size_t k = 0; k < list_.size(); ++k)
        if (k != except && list_[k].name == text)
            return QStringLiteral("Já existe uma condição chamada \"%1\".").arg(name.trimmed());
    return {};
}

void ConditionList::fillCombo() {
    // Blocks the combo's signals so that refilling it does not run combo_condicaoChange() and
    // switch conditions.
    const QSignalBlocker block(combo_condicao);
    combo_condicao->clear();
    for (const ProjectCondition& c : list_) combo_condicao->addItem(QString::fromStdString(c.name));
    combo_condicao->setCurrentIndex(list_.empty() ? -1 : int(current_));
}

void ConditionList::refreshControls() {
    const AnalysisState& st = w_.state();
    // Disabled with no hull, during a running sweep or with an empty list.
    const bool usable = !st.hull.empty() && !st.sweep.running && !list_.empty();
    for (QWidget* c : std::initializer_list<QWidget*>{combo_condicao, btn_condicao_nova, btn_condicao_duplicar,
                                                     btn_condicao_renomear})
        c->setEnabled(usable);
    // "Excluir" also needs at least two conditions, so deleting can never empty the list.
    btn_condicao_excluir->setEnabled(usable && list_.size() > 1);
}

bool ConditionList::keepShown() {
    // Nothing shown counts as kept; false comes only from a non-number, after the message, with
    // the list entry left as it was.
    if (current_ >= list_.size()) return true;
    try {
        list_[current_].inputs = panelInputs();
    } catch (const NotANumber& e) {
        w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return false;
    }
    list_[current_].applied = w_.state().cond.applied;
    return true;
}

// k must be a valid index into list_; the previous condition is not saved here, so callers run
// keepShown() first when they need it.
void ConditionList::show(std::size_t k) {
    current_ = k;
    fillCombo();
    refreshControls();
    ConditionFlow* flow = w_.conditionFlow;
    if (w_.state().cond.applied) {
        // "Alterar" puts the sweep's texts back as it starts; here they are the ship's, not the condition's.
        SweepPanel* sw = w_.sweepPanel();
        // Saved because "Alterar" writes the sweep's default texts, and put back right after it.
        const QStringList texts{sw->edit_De->text(), sw->edit_Ate->text(), sw->edit_Passo->text(),
                                sw->edit_timer->text()};
        flow->btn_entry_data_changeClick();
        sw->edit_De->setText(texts[0]);
        sw->edit_Ate->setText(texts[1]);
        sw->edit_Passo->setText(texts[2]);
        sw->edit_timer->setText(texts[3]);
    }
    showInputs(list_[k].inputs);
    // An applied condition is applied again as "Aplicar" does (a refusal is said and leaves it unapplied).
    if (list_[k].applied) flow->btn_entry_data_applyClick();
    emit changed();
}

void ConditionList::combo_condicaoChange(int index) {
    // A cleared combo (-1), an out-of-range index or the condition already shown is ignored.
    if (index < 0 || std::size_t(index) >= list_.size() || std::size_t(index) == current_) return;
    if (!keepShown()) {
        // When the shown condition cannot be kept, refilling the combo puts the selection back on
        // current_ without a signal.
        fillCombo();
        return;
    }
    show(std::size_t(index));
}

void ConditionList::askName(const QString& title, const QString& name, std::optional<std::size_t> except,
                            std::function<void(const std::string&)> done) {
    auto* dlg = new ConditionNameDialog(
        title, name, [this, except](const QString& n) { return nameProblem(n, except); }, w_.platform(),
        w_.window());
    // open() returns at once: the callback runs later from `accepted`, and a rejected dialog runs
    // nothing.
    dlg->setWindowModality(Qt::WindowModal);
    connect(dlg, &QDialog::accepted, this, [dlg, done = std::move(done)] { done(dlg->name().toStdString()); });
    // Deleted once the name was taken: the apply it may start lets events through.
    connect(dlg, &QDialog::finished, dlg, &QObject::deleteLater);
    dlg->open();
}

void ConditionList::btn_condicao_novaClick() {
    QString name;
    // Starts at list size plus one and counts up until the name is free, e.g. two conditions where
    // "Condição 3" is taken give "Condição 4".
    for (std::size_t n = list_.size() + 1; name.isEmpty() || !nameProblem(name, std::nullopt).isEmpty(); ++n)
        name = QStringLiteral("Condição %1").arg(n);
    askName(QStringLiteral("Nova Condição"), name, std::nullopt, [this](const std::string& chosen) {
        // If the shown condition cannot be kept, no new condition is added and the dialog's name
        // is lost.
        if (!keepShown()) return;
        list_.push_back({chosen, ConditionInputs{}, false});
        show(list_.size() - 1);
    });
}

void ConditionList::btn_condicao_duplicarClick() {
    if (current_ >= list_.size()) return;
    const QString base = QString::fromStdString(list_[current_].name) + QStringLiteral(" (cópia");
    QString name = base + QLatin1Char(')');
    // Tries "X (cópia)" first, then "X (cópia 2)", "X (cópia 3)" and so on until nameProblem()
    // accepts one.
    for (int n = 2; !nameProblem(name, std::nullopt).isEmpty(); ++n) name = base + QStringLiteral(" %1)").arg(n);
    askName(QStringLiteral("Duplicar Condição"), name, std::nullopt, [this](const std::string& chosen) {
        if (!keepShown()) return;
        // The copy is made after keepShown(), so it carries the panel's current inputs and the
        // applied flag.
        ProjectCondition copy = list_[current_];
        copy.name = chosen;
        list_.push_back(std::move(copy));
        show(list_.size() - 1);
    });
}

void ConditionList::btn_condicao_renomearClick() {
    if (current_ >= list_.size()) return;
    const std::size_t k = current_;
    askName(QStringLiteral("Renomear Condição"), QString::fromStdString(list_[k].name), k,
            [this, k](const std::string& chosen) {
                // The index was captured when the dialog opened, so it is checked against the list
                // again before use.
                if (k >= list_.size()) return;
                list_[k].name = chosen;
                // Only the name changes: the panel and the state are untouched, and the combo is
                // refilled without signals.
                fillCombo();
                emit changed();
            });
}

void ConditionList::btn_condicao_excluirClick() {
    if (list_.size() < 2 || current_ >= list_.size()) return;
    // Asked only after the guard above, so the last remaining condition is never offered for
    // deletion.
    const QString question = QStringLiteral("Excluir a condição \"%1\"?").arg(QString::fromStdString(list_[current_].name));
    if (w_.platform().ask(QStringLiteral("Tavrels"), question) != Platform::Answer::yes) return;
    list_.erase(list_.begin() + std::ptrdiff_t(current_));
    // After the erase, deleting the last entry leaves current_ past the end; min() clamps it, e.g.
    // deleting index 2 of 3 shows index 1. The deleted condition's panel values are not kept.
    show(std::min(current_, list_.size() - 1));
}

}  // namespace tavrels::gui
