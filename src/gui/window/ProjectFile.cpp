/*
 * Moves the window's inputs between the panels and a Project, and keeps the caption and the
 * unsaved-changes question in step with them. The constructor puts three buttons under the hull
 * panel and connects every edit and check box of the condition, sweep, IMO and analysis panels to
 * refreshCaption. Saving runs fromWindow, checkProjectFields and writeFileWhole, then stores
 * snapshot() in saved_; modified() compares a fresh snapshot with it. Opening reads and prepares
 * the file on a worker thread, then fills the state and the panels, with opening_ set so that the
 * handlers for the signals this raises do nothing. On each state change, rememberOffsets notices a
 * newly imported hull and keeps its file's bytes.
 */
#include "window/ProjectFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <charconv>
#include <memory>

#include "app/load_import.h"
#include "geometry/hull_file.h"
#include "kit/caption.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "window/AnalysisPanel.h"
#include "window/ConditionFlow.h"
#include "window/ConditionList.h"
#include "window/HullImport.h"
#include "window/ConditionPanel.h"
#include "window/HullPanel.h"
#include "window/ImoPanel.h"
#include "window/WeatherDialog.h"
#include "window/WindowParts.h"
#include "window/ShipDialog.h"
#include "window/SweepPanel.h"

namespace tavrels::gui {

namespace {

const QString kFilter = QStringLiteral("Projetos do Tavrels (*.tavrels)");

// The order is the file's: editOf pairs the k-th edit with the k-th key of kProjectGridKeys, and
// fromWindow and toWindow pair it with p.grid[k].
QList<QLineEdit*> gridEdits(const AnalysisPanel* a) {
    return {a->edit_de_calado,     a->edit_ate_calado, a->edit_passo_calado, a->edit_de_trim,
            a->edit_ate_trim,      a->edit_passo_trim, a->edit_analise_banda, a->edit_analise_dens,
            a->edit_analise_LCG,   a->edit_analise_TCG, a->edit_analise_VCG, a->edit_analise_desloc};
}

// Same rule as gridEdits: the position pairs each edit with kProjectSweepKeys and with p.sweep.
QList<QLineEdit*> sweepEdits(const SweepPanel* s) { return {s->edit_De, s->edit_Ate, s->edit_Passo, s->edit_timer}; }

// The edit's caption as the user reads it, quoted, with its panel's title
// ("Passo" is in the sweep and in the analysis grid).
QString fieldLabel(const QLineEdit* e) {
    // The caption comes from the edit's accessible name, not from a label beside it.
    const QString name = QStringLiteral("\"%1\"").arg(e->accessibleName());
    // Walks up the ancestors, and the first group box with a non-empty title wins, giving for
    // example "\"Passo\" de \"<title>\"".
    for (const QWidget* p = e->parentWidget(); p; p = p->parentWidget())
        if (const auto* g = qobject_cast<const QGroupBox*>(p); g && !g->title().isEmpty())
            return name + QStringLiteral(" de \"%1\"").arg(g->title());
    return name;
}

}  // namespace

// Parented to the window, so it lives and dies with it.
ProjectFile::ProjectFile(const WindowParts& window) : QObject(window.window()), w_(window) {
    HullPanel* hull = w_.hullPanel();
    btn_salvar_projeto = makeButton(hull, "btn_salvar_projeto", QStringLiteral("Salvar Projeto..."),
                                    QStringLiteral("Salvar o projeto (Ctrl+S)"));
    btn_abrir_projeto = makeButton(hull, "btn_abrir_projeto", QStringLiteral("Abrir Projeto..."),
                                   QStringLiteral("Abrir um projeto (Ctrl+O)"));
    btn_navio = makeButton(hull, "btn_navio", QStringLiteral("Navio..."),
                           QStringLiteral("Identificação do navio (capa do caderno de estabilidade)"));
    // Below the panel's own rows, so that its layout stays as it is.
    if (auto* g = qobject_cast<QGridLayout*>(hull->layout())) {
        // The row goes into the first free row of the grid and spans every column.
        auto* row = new QHBoxLayout;
        row->addWidget(btn_abrir_projeto, 1);
        row->addWidget(btn_salvar_projeto, 1);
        g->addLayout(row, g->rowCount(), 0, 1, g->columnCount());
        // rowCount() has grown by the row just added, so "Navio..." lands on the row below it.
        g->addWidget(btn_navio, g->rowCount(), 0, 1, g->columnCount());
    }
    // Tab reaches them where they stand, after the panel's own controls, in their order.
    QWidget* last = hull;
    // Follows the focus chain only while it stays inside the hull panel, keeping the last
    // tab-focusable widget that is not one of the three new buttons.
    for (QWidget* n = hull->nextInFocusChain(); hull->isAncestorOf(n); n = n->nextInFocusChain())
        if (n != btn_salvar_projeto && n != btn_abrir_projeto && n != btn_navio && (n->focusPolicy() & Qt::TabFocus))
            last = n;
    QWidget::setTabOrder(last, btn_abrir_projeto);
    QWidget::setTabOrder(btn_abrir_projeto, btn_salvar_projeto);
    QWidget::setTabOrder(btn_salvar_projeto, btn_navio);
    connect(btn_navio, &QPushButton::clicked, this, &ProjectFile::btn_navioClick);
    connect(btn_salvar_projeto, &QPushButton::clicked, this, &ProjectFile::btn_salvar_projetoClick);
    connect(btn_abrir_projeto, &QPushButton::clicked, this, &ProjectFile::btn_abrir_projetoClick);
    // Parented to the window with the default window context, so the keys work whichever panel has
    // focus.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), w_.window());
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), w_.window());
    connect(save, &QShortcut::activated, this, &ProjectFile::btn_salvar_projetoClick);
    connect(open, &QShortcut::activated, this, &ProjectFile::btn_abrir_projetoClick);

    // Whatever the user changes marks the project as modified.
    for (QWidget* panel : std::initializer_list<QWidget*>{w_.conditionPanel(), w_.sweepPanel(), w_.imoPanel(),
                                                          w_.panelAnalise()}) {
        // findChildren searches recursively but only finds the widgets that exist now, so an edit
        // created later is not watched.
        for (QLineEdit* e : panel->findChildren<QLineEdit*>())
            connect(e, &QLineEdit::textChanged, this, &ProjectFile::refreshCaption);
        for (QCheckBox* b : panel->findChildren<QCheckBox*>())
            connect(b, &QCheckBox::toggled, this, &ProjectFile::refreshCaption);
    }
    connect(w_.conditionPanel(), &ConditionPanel::itemsChanged, this, &ProjectFile::refreshCaption);
    if (w_.conditionList) connect(w_.conditionList, &ConditionList::changed, this, &ProjectFile::refreshCaption);
    // The spaces only reach snapshot() through spacesEdits_, so each change counts once; changes
    // made while a project opens are not counted.
    connect(&w_.context(), &WindowContext::spacesChanged, this, [this] {
        if (opening_) return;
        ++spacesEdits_;
        refreshCaption();
    });
    if (WeatherDialog* d = w_.imoPanel()->dialog_vento) connect(d, &QDialog::accepted, this, &ProjectFile::refreshCaption);
    // rememberOffsets runs first so that a new hull has already cleared path_ when the caption is
    // recomputed.
    connect(&w_.context(), &WindowContext::stateChanged, this, [this] {
        rememberOffsets();
        refreshCaption();
    });
}

// For example, the key "grade." followed by the third entry of kProjectGridKeys yields
// edit_passo_calado; any other key, the condition's among them, yields null.
QLineEdit* ProjectFile::editOf(const std::string& key) const {
    const auto match = [&](const std::string& prefix, const auto& keys, const QList<QLineEdit*>& edits) -> QLineEdit* {
        // Stops at the shorter of the key list and the edit list.
        for (std::size_t k = 0; k < keys.size() && int(k) < edits.size(); ++k)
            if (key == prefix + keys[k]) return edits[int(k)];
        return nullptr;
    };
    if (QLineEdit* e = match("analise_grandes_angulos.", kProjectSweepKeys, sweepEdits(w_.sweepPanel()))) return e;
    if (QLineEdit* e = match("imo.criterios.", kProjectImoKeys, w_.imoPanel()->criterionEdits())) return e;
    return match("grade.", kProjectGridKeys, gridEdits(w_.analysisPanel()));
}

void ProjectFile::rememberOffsets() {
    const std::string& name = w_.state().hull.filename;
    // Only a change of the hull's file name resets anything; the same name, or signals raised
    // while opening, leave the kept bytes alone.
    if (opening_ || name == offsetsName_) return;
    offsetsName_ = name;
    offsets_.clear();
    // The hull kind recorded by an opened project no longer applies to the new hull.
    opened_.reset();
    importOptions_ = {};
    // The compartments, openings and damage cases were the other hull's.
    if (const ShipSpaces& s = w_.context().spaces();
        !s.compartments.empty() || !s.openings.empty() || !s.damageCases.empty())
        w_.context().setSpaces({});
    // An empty name, as after a reset, leaves no offsets and no new condition.
    if (name.empty()) return;
    // The new hull's job starts with one condition, named after it, of the inputs shown.
    Project named;
    named.offsetsName = name;
    // A Project holding only the offsets name yields the default conditions, and the first one's
    // name starts the list.
    w_.conditionList->startWith(projectConditions(named).front().name);
    // A hull imported in place of the project's ends the project: "Salvar"
    // asks for a name instead of writing the new hull over the old job.
    path_.clear();
    // With path_ empty, modified() is false and "Salvar" asks for a file name.
    saved_.clear();
    // The options the hull was imported with, as the panel still shows them.
    HullPanel* hp = w_.hullPanel();
    importOptions_.keepOrder = hp->btn_checkbox_manter_ordem->isChecked();
    // The scale is kept only for an STL file, and only when the edit parses as a number.
    if (isStlPath(name))
        if (const std::optional<double> scale = parseNumber(hp->edit_escala->text())) importOptions_.slice.scale = *scale;
    // The file was just imported whole; read again, it is what the project keeps.
    QFile f(QFile::decodeName(name.c_str()));
    // A missing file (size 0) fails to open, and a larger file is not read; either way offsets_
    // stays empty and saving is refused.
    if (f.size() <= qint64(kMaxOffsetsFileBytes) && f.open(QIODevice::ReadOnly)) offsets_ = f.readAll().toStdString();
}

Project ProjectFile::fromWindow() const {
    Project p;
    // Only an opened project supplies the hull kind; otherwise it keeps Project's default.
    if (opened_) p.hullKind = opened_->hullKind;
    p.ship = ship_;
    p.spaces = w_.context().spaces();
    const ImoPanel* imoPanel = w_.imoPanel();
    if (imoPanel->btn_checkbox_vento) p.weatherChecked = imoPanel->btn_checkbox_vento->isChecked();
    if (imoPanel->dialog_vento) p.weather = imoPanel->dialog_vento->inputs();
    p.importOptions = importOptions_;
    p.offsetsName = offsetsName_;
    p.offsets = offsets_;
    // Every condition, the one shown as the panel has it.
    p.conditions = w_.conditionList->conditions();
    p.current = w_.conditionList->current();
    // When the current index points into the list, the stored inputs and applied flag are used;
    // with an empty list the index 0 fails the test and the panel's inputs and the state's flag
    // are taken.
    if (p.current < p.conditions.size()) {
        p.condition = p.conditions[p.current].inputs;
        p.applied = p.conditions[p.current].applied;
    } else {
        p.condition = w_.conditionList->panelInputs();
        p.applied = w_.state().cond.applied;
    }
    const QList<QLineEdit*> sweep = sweepEdits(w_.sweepPanel());
    // Each sweep edit's text goes to the slot with its index, unparsed; checkProjectFields in save
    // judges it.
    for (int k = 0; k < sweep.size(); ++k) p.sweep[std::size_t(k)] = sweep[k]->text().toStdString();
    p.imoOriginal = w_.imoPanel()->btn_checkbox_IMO_original->isChecked();
    const QList<QLineEdit*> imo = w_.imoPanel()->criterionEdits();
    // Copies no more texts than the shorter of the edits and p.imo.
    for (int k = 0; k < imo.size() && k < int(p.imo.size()); ++k) p.imo[std::size_t(k)] = imo[k]->text().toStdString();
    const QList<QLineEdit*> grid = gridEdits(w_.analysisPanel());
    for (int k = 0; k < grid.size(); ++k) p.grid[std::size_t(k)] = grid[k]->text().toStdString();
    return p;
}

QString ProjectFile::snapshot() const {
    QStringList parts;
    // The hull name and the applied flag come first, so a new import or an apply changes the
    // snapshot even when every text is the same.
    parts << QString::fromStdString(offsetsName_) << (w_.state().cond.applied ? QStringLiteral("1") : QStringLiteral("0"));
    for (QWidget* panel : std::initializer_list<QWidget*>{w_.conditionPanel(), w_.sweepPanel(), w_.imoPanel(),
                                                          w_.panelAnalise()}) {
        for (const QLineEdit* e : panel->findChildren<QLineEdit*>()) parts << e->text();
        for (const QCheckBox* b : panel->findChildren<QCheckBox*>())
            parts << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (const WeatherDialog* d = w_.imoPanel()->dialog_vento) {
        // The weather criterion's settings as "OK" kept them.
        const WeatherInputs& v = d->inputs();
        // An unset phif is written as -1 so that the field count stays fixed.
        for (double x : {v.P, v.Ak, v.phif.value_or(-1.0), v.step}) parts << editText(x);
        parts << (v.sharpBilge ? QStringLiteral("1") : QStringLiteral("0"))
              << (v.zHalfDraft ? QStringLiteral("1") : QStringLiteral("0"));
        for (const WindageElement& e : v.windage)
            parts << QString::fromStdString(e.name) << editText(e.area) << editText(e.height);
    }
    // The spaces counter adds any change of compartments, openings or damage cases since the save.
    parts << w_.conditionList->snapshot() << QString::number(spacesEdits_);
    for (const std::string* f : {&ship_.name, &ship_.imoNumber, &ship_.owner, &ship_.builder, &ship_.document,
                                 &ship_.revision, &ship_.preparedBy, &ship_.preparedOn, &ship_.checkedBy,
                                 &ship_.checkedOn, &ship_.approvedBy, &ship_.approvedOn})
        parts << QString::fromStdString(*f);
    for (const WeightItem& it : w_.conditionPanel()->items()) {
        parts << QString::fromStdString(it.name);
        for (double v : {it.mass, it.lcg, it.tcg, it.vcg, it.fsm, it.l, it.b, it.rhoL}) parts << editText(v);
        parts << (it.tank ? QStringLiteral("t") : QStringLiteral("s"));
        // Spread items add their two ends, so toggling spread changes the field count.
        if (it.spread) parts << editText(it.xAft) << editText(it.xFwd);
    }
    // All the fields are joined with the 0x1f character into one string, compared whole with
    // saved_.
    return parts.join(QChar(0x1f));
}

// A project never saved or opened is never modified, so mayClose lets it go without asking.
bool ProjectFile::modified() const { return !path_.isEmpty() && snapshot() != saved_; }

void ProjectFile::refreshCaption() {
    if (opening_) return;
    QString caption = captionText();
    if (!path_.isEmpty()) {
        caption += QStringLiteral(" - ") + QFileInfo(path_).completeBaseName();
        // completeBaseName drops only the last suffix: "/x/navio.v2.tavrels" gives " - navio.v2",
        // and " - navio.v2*" while modified.
        if (modified()) caption += QLatin1Char('*');
    }
    // Sets the title only when it differs, since this runs on every keystroke.
    if (w_.window()->windowTitle() != caption) w_.window()->setWindowTitle(caption);
}

bool ProjectFile::btn_salvar_projetoClick() {
    if (opening_) return false;
    // Both the imported hull and its kept bytes are needed, since the project stores the offsets
    // themselves.
    if (w_.state().hull.empty() || offsets_.empty()) {
        w_.platform().message(QStringLiteral("ERRO"), QStringLiteral("Importe um casco antes de salvar o projeto."));
        return false;
    }
    QString target = path_;
    if (target.isEmpty()) {
        // The suggested name is the offsets file's, with ".tavrels", in that file's folder:
        // "casco.txt" suggests "casco.tavrels".
        const QFileInfo offsets(QFile::decodeName(offsetsName_.c_str()));
        target = w_.platform().chooseFileToSave(QStringLiteral("Salvar Projeto"),
                                                offsets.completeBaseName() + QStringLiteral(".tavrels"), kFilter,
                                                QStringLiteral("tavrels"), offsets.absolutePath());
        if (target.isEmpty()) return false;
    }
    return save(target);
}

bool ProjectFile::save(const QString& target) {
    Project p;
    try {
        p = fromWindow();
    } catch (const NotANumber& e) {
        w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return false;
    }
    // What "Abrir" would refuse is not saved: the field is named and focused.
    if (const auto problem = checkProjectFields(p)) {
        QString text = QStringLiteral("O projeto não foi salvo: ") + QString::fromStdString(problem->message);
        // When the failing key belongs to an edit, the message names it by caption and panel, and
        // the edit is focused with its text selected.
        if (QLineEdit* e = editOf(problem->key)) {
            text = QStringLiteral("O projeto não foi salvo: o campo %1 (\"%2\") não é um número.")
                       .arg(fieldLabel(e), e->text());
            w_.platform().message(QStringLiteral("ERRO"), text);
            e->setFocus();
            e->selectAll();
            return false;
        }
        // Too many load items gets its own message, with the count and kMaxItems.
        if (problem->key == "condicao.itens")
            text = QStringLiteral("O projeto não foi salvo: são %1 itens de carga, no máximo %2.")
                       .arg(p.condition.itens.size())
                       .arg(kMaxItems);
        w_.platform().message(QStringLiteral("ERRO"), text);
        return false;
    }
    // An empty string from writeFileWhole means the whole file was written.
    const std::string error = writeFileWhole(QFile::encodeName(target).toStdString(), writeProject(p));
    if (!error.empty()) {
        w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(error));
        return false;
    }
    path_ = target;
    // path_ and saved_ change only after a successful write, so a failed save leaves the asterisk
    // and the old target.
    saved_ = snapshot();
    refreshCaption();
    return true;
}

void ProjectFile::btn_abrir_projetoClick() {
    if (opening_) return;
    // Unsaved work is never replaced without the question (a sweep running included).
    if (!mayClose()) return;
    // The chooser starts in the open project's folder, or in the current folder before one exists.
    const QString chosen = w_.platform().chooseFileToOpen(kFilter, path_.isEmpty() ? QDir::currentPath()
                                                                                    : QFileInfo(path_).absolutePath());
    if (!chosen.isEmpty()) open(chosen);
}

OpenedProject ProjectFile::prepareOffThread(const QString& chosen) {
    // The reading, the import and the apply run on a thread of their own (a
    // large hull takes many seconds) while the window shows progress and
    // takes no input; the window changes only once all of it succeeded.
    const std::string file = QFile::encodeName(chosen).toStdString();
    const bool keepOrder = w_.hullPanel()->btn_checkbox_manter_ordem->isChecked();
    // The result is shared with the thread's lambda, which writes into it while this function
    // waits.
    auto result = std::make_shared<OpenedProject>();
    std::unique_ptr<QThread> worker(
        QThread::create([result, file, keepOrder] { *result = openProjectFile(file, keepOrder); }));
    QProgressDialog progress(QStringLiteral("Abrindo o projeto \"%1\"...").arg(QFileInfo(chosen).fileName()),
                             QString(), 0, 0, w_.window());
    progress.setObjectName(QStringLiteral("progress_abrir_projeto"));
    progress.setWindowTitle(QStringLiteral("Tavrels"));
    progress.setWindowModality(Qt::WindowModal);
    // Quick opens finish before the dialog appears, 400 ms in.
    progress.setMinimumDuration(400);
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    worker->start();
    // Repaints and timers still run while keys and clicks are held back until the thread finishes.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The thread has fully ended before the unique_ptr deletes it and the result is moved out.
    worker->wait();
    QApplication::restoreOverrideCursor();
    return std::move(*result);
}

bool ProjectFile::open(const QString& chosen) {
    if (opening_) return false;
    // Blocks a second open and silences refreshCaption, rememberOffsets and the spaces counter
    // until the window is filled.
    opening_ = true;
    OpenedProject o = prepareOffThread(chosen);
    // A failed read, import or apply leaves the window as it was.
    if (!o.ok()) {
        opening_ = false;
        w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(o.error));
        return false;
    }
    const Project& p = *o.project;
    if (!w_.state().hull.empty()) w_.reset();
    // The hull (and the condition, when it was saved applied) as the core
    // prepared them: nothing is imported or applied a second time.
    takeOpenedState(w_.state(), std::move(*o.state));
    // The filename is set before any stateChanged, so rememberOffsets then sees offsetsName_
    // unchanged and keeps the project's bytes instead of rereading a file.
    w_.state().hull.filename = p.offsetsName;
    offsetsName_ = p.offsetsName;
    offsets_ = p.offsets;
    importOptions_ = p.importOptions;
    // A keep-order check box on the hull panel forces the option on, whatever the file said.
    if (w_.hullPanel()->btn_checkbox_manter_ordem->isChecked()) importOptions_.keepOrder = true;
    opened_ = p;
    // The offsets bytes live only in offsets_; opened_ keeps the rest.
    opened_->offsets.clear();
    ship_ = p.ship;
    w_.context().setSpaces(p.spaces);
    w_.hullImport->showImported(o.proposedDraftRange);
    toWindow(p);
    // The condition list is filled after toWindow so that the current condition's inputs are the
    // ones shown.
    w_.conditionList->setConditions(projectConditions(p), p.current);
    // Shows the apply the worker computed, only when the project was saved applied.
    if (p.applied) w_.conditionFlow->showApplied(o.apply, {o.tanks, p.condition.superficieLivre});
    opening_ = false;
    path_ = chosen;
    // The snapshot is taken after every widget is filled, so a freshly opened project is not
    // modified.
    saved_ = snapshot();
    refreshCaption();
    return true;
}

void ProjectFile::toWindow(const Project& p) {
    w_.conditionList->showInputs(p.condition);

    const QList<QLineEdit*> sweep = sweepEdits(w_.sweepPanel());
    for (int k = 0; k < sweep.size(); ++k) sweep[k]->setText(QString::fromStdString(p.sweep[std::size_t(k)]));
    ImoPanel* imo = w_.imoPanel();
    // Checks one of the two criteria options depending on the saved flag.
    if (p.imoOriginal)
        imo->btn_checkbox_IMO_original->setChecked(true);
    else
        imo->btn_checkbox_IMO_pers->setChecked(true);
    const QList<QLineEdit*> crit = imo->criterionEdits();
    for (int k = 0; k < crit.size() && k < int(p.imo.size()); ++k)
        crit[k]->setText(QString::fromStdString(p.imo[std::size_t(k)]));
    const QList<QLineEdit*> grid = gridEdits(w_.analysisPanel());
    for (int k = 0; k < grid.size(); ++k) grid[k]->setText(QString::fromStdString(p.grid[std::size_t(k)]));
    // The weather settings and their check box are restored only when the IMO panel has them.
    if (imo->dialog_vento) imo->dialog_vento->setInputs(p.weather);
    if (imo->btn_checkbox_vento) imo->btn_checkbox_vento->setChecked(p.weatherChecked);
}

void ProjectFile::btn_navioClick() {
    // Edits a copy of the identification; ship_ changes only on "OK".
    auto* dlg = new ShipDialog(ship_, w_.window());
    // Deleted on close and opened window-modal without blocking, so the result arrives through
    // accepted.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowModality(Qt::WindowModal);
    connect(dlg, &QDialog::accepted, this, [this, dlg] {
        ship_ = dlg->ship();
        refreshCaption();
    });
    dlg->open();
}

bool ProjectFile::mayClose() {
    if (opening_) return false;
    if (!modified()) return true;
    switch (w_.platform().ask(QStringLiteral("Tavrels"), QStringLiteral("Salvar alterações no projeto?"))) {
    case Platform::Answer::yes:
        // Returns whatever saving returned: choosing no file, or a failed save, keeps the project
        // open.
        return btn_salvar_projetoClick();
    case Platform::Answer::no:
        return true;
    // Cancel, like any other answer, falls through to false.
    case Platform::Answer::cancel:
        break;
    }
    return false;
}

}  // namespace tavrels::gui
