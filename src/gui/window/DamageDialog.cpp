/*
 * Builds the damage window and runs its cases. The constructor lays out the cases grid (a name
 * column plus one check column per compartment), the four residual-criteria edits, the run
 * controls, the results grid and the GZ chart, then fills the grid from the context's spaces with
 * loadCases. Every edit to the grid or the criteria goes back to the context through storeCases or
 * the criteria handler and drops any results shown. loading_ is set around those writes so the
 * spacesChanged echo does not rebuild the grid. btn_avarias_calcularClick checks the inputs and
 * hands copies of what the run needs to a QThread that analyses the cases in parallel, while a
 * timer polls a shared counter for the progress bar; finished moves the output into results_,
 * showResults fills the table, and showCase draws the picked case and announces it.
 */
#include "window/DamageDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "booklet/parallel.h"
#include "kit/ChartPlot.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "window/WindowContext.h"

namespace tavrels::gui {

namespace {

// Converts the core's std::string values (case and compartment names, messages) for Qt;
// QString::fromStdString reads them as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Green for passed verdicts; the red below marks failed verdicts and a case's message in the
// status column.
const QColor kPassColour(0x00, 0x80, 0x00);
const QColor kFailColour(0xC0, 0x00, 0x00);

// Rows are picked whole and one at a time, so the current row stands for one case; the results
// grid's currentCellChanged row is used directly as an index into results_.
QTableWidget* makeGrid(QWidget* parent, const char* name, const QString& accessible) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setAccessibleName(accessible);
    // One Tab stop: the arrow keys walk its cells, Tab leaves it.
    t->setTabKeyNavigation(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// Only the editable flag is cleared, so the item stays enabled and selectable; the case checks add
// ItemIsUserCheckable on top, letting the user change their check state but not their empty text.
QTableWidgetItem* readOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Non-finite values show as "-"; showResults passes NaN in every figure column of a case that does
// not float.
QTableWidgetItem* figure(double v, int decimals = 4) {
    auto* item = readOnly(std::isfinite(v) ? formatNumber(v, decimals) : QStringLiteral("-"));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Bold "Aprovado" in green or "Reprovado" in red.
QTableWidgetItem* verdict(bool passed) {
    auto* item = readOnly(passed ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado"));
    item->setForeground(passed ? kPassColour : kFailColour);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    return item;
}

// The results' columns after the case's name.
const QStringList kResultHeaders{QStringLiteral("Caso"),          QStringLiteral("Calado AR [m]"),
                                 QStringLiteral("Calado AV [m]"), QStringLiteral("Calado MN [m]"),
                                 QStringLiteral("Banda [º]"),     QStringLiteral("Trim [º]"),
                                 QStringLiteral("GMt [m]"),       QStringLiteral("Borda Livre [m]"),
                                 QStringLiteral("Alcance [º]"),   QStringLiteral("GZ Máx. [m]"),
                                 QStringLiteral("Área [m.rad]"),  QStringLiteral("Crit. Alcance"),
                                 QStringLiteral("Crit. GZ Máx."), QStringLiteral("Crit. Área"),
                                 QStringLiteral("Crit. Banda"),   QStringLiteral("Crit. Aberturas"),
                                 QStringLiteral("Situação")};

}  // namespace

DamageDialog::DamageDialog(WindowContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    setObjectName(QStringLiteral("dlg_avarias"));
    setWindowTitle(QStringLiteral("Avarias"));
    auto* v = new QVBoxLayout(this);

    // Three parts the user can size: the cases and criteria, the results, the chart.
    auto* split = new QSplitter(Qt::Vertical, this);
    // Part 0 of the splitter: the cases grid with its buttons, the criteria form and the run
    // controls side by side.
    auto* inputs = new QWidget(split);
    auto* iv = new QVBoxLayout(inputs);
    iv->setContentsMargins(0, 0, 0, 0);
    // The cases: a row each, a check per compartment holed in it.
    iv->addWidget(
        new QLabel(QStringLiteral("Casos de avaria (marque os compartimentos alagados de cada caso):"), inputs));
    // A small minimum height keeps at least a row or so visible when the splitter is dragged up.
    StringGrid_Avarias_Casos = makeGrid(inputs, "StringGrid_Avarias_Casos", QStringLiteral("Casos de avaria"));
    StringGrid_Avarias_Casos->setMinimumHeight(60);
    auto* top = new QHBoxLayout;
    top->addWidget(StringGrid_Avarias_Casos, 1);
    auto* caseButtons = new QVBoxLayout;
    btn_avarias_adicionar = makeButton(this, "btn_avarias_adicionar", QStringLiteral("Adicionar"),
                                       QStringLiteral("Adicionar um caso de avaria"));
    btn_avarias_remover = makeButton(this, "btn_avarias_remover", QStringLiteral("Remover"),
                                     QStringLiteral("Remover o caso selecionado"));
    caseButtons->addWidget(btn_avarias_adicionar);
    caseButtons->addWidget(btn_avarias_remover);
    caseButtons->addStretch(1);
    top->addLayout(caseButtons);

    // The residual criteria, the defaults of the core.
    auto* crit = new QFormLayout;
    // The edits start from the criteria stored in the context's spaces; loadCases writes them
    // again with the same decimals (2, 3, 4, 2).
    const DamageCriteria c = ctx_.spaces().damageCriteria;
    edit_avarias_alcance =
        makeEdit(this, "edit_avarias_alcance", formatNumber(c.range, 2), QStringLiteral("Alcance mínimo [º]"));
    edit_avarias_gzmax =
        makeEdit(this, "edit_avarias_gzmax", formatNumber(c.gzMax, 3), QStringLiteral("GZ máx. mínimo [m]"));
    edit_avarias_area =
        makeEdit(this, "edit_avarias_area", formatNumber(c.area, 4), QStringLiteral("Área mínima [m.rad]"));
    edit_avarias_banda =
        makeEdit(this, "edit_avarias_banda", formatNumber(c.heel, 2), QStringLiteral("Banda máxima [º]"));
    crit->addRow(QStringLiteral("Alcance mín. [º]"), edit_avarias_alcance);
    crit->addRow(QStringLiteral("GZ máx. mín. [m]"), edit_avarias_gzmax);
    crit->addRow(QStringLiteral("Área mín. [m.rad]"), edit_avarias_area);
    crit->addRow(QStringLiteral("Banda máx. [º]"), edit_avarias_banda);
    top->addLayout(crit);
    auto* run = new QVBoxLayout;
    btn_avarias_calcular = makeButton(this, "btn_avarias_calcular", QStringLiteral("Calcular"),
                                      QStringLiteral("Calcular os casos de avaria"));
    btn_avarias_cancelar = makeButton(this, "btn_avarias_cancelar", QStringLiteral("Cancelar"));
    progress_avarias = new QProgressBar(this);
    progress_avarias->setObjectName(QStringLiteral("progress_avarias"));
    progress_avarias->setAccessibleName(QStringLiteral("Progresso"));
    // The bar keeps its place in the layout while hidden, so showing it during a run does not
    // shift the buttons above it.
    QSizePolicy keep = progress_avarias->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    progress_avarias->setSizePolicy(keep);
    progress_avarias->hide();
    // Cancelling only makes sense during a run; btn_avarias_calcularClick enables it and finished
    // disables it again.
    btn_avarias_cancelar->setEnabled(false);
    run->addWidget(btn_avarias_calcular);
    run->addWidget(btn_avarias_cancelar);
    run->addWidget(progress_avarias);
    run->addStretch(1);
    top->addLayout(run);
    iv->addLayout(top, 1);
    split->addWidget(inputs);

    // The results and the residual curve of the case picked.
    StringGrid_Avarias_Resultados =
        makeGrid(split, "StringGrid_Avarias_Resultados", QStringLiteral("Resultados das avarias"));
    // The results are computed values only; every item is also made read-only by readOnly.
    StringGrid_Avarias_Resultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Seventeen columns, matching the seventeen items that showResults writes per row.
    StringGrid_Avarias_Resultados->setColumnCount(int(kResultHeaders.size()));
    StringGrid_Avarias_Resultados->setHorizontalHeaderLabels(kResultHeaders);
    auto* backdrop = new ChartBackdrop(split);
    auto* bl = new QVBoxLayout(backdrop);
    bl->setContentsMargins(4, 4, 4, 4);
    // A framed chart: its title names the case, its axes their units, its ticks are round.
    chart_avarias = new ChartPlot(backdrop);
    chart_avarias->setObjectName(QStringLiteral("chart_avarias"));
    chart_avarias->setImageSource(backdrop);
    // The chart's save-file and message dialogs go through the context's platform layer, like the
    // dialog's own error messages.
    chart_avarias->setDialogs([this](const QString& a, const QString& b, const QString& c2, const QString& d,
                                     const QString& e) { return ctx_.platform().chooseFileToSave(a, b, c2, d, e); },
                              [this](const QString& t, const QString& text) { ctx_.platform().message(t, text); });
    chart_avarias->setMinimumHeight(140);
    // The empty frame; showCase resets to it when no case is picked and adds the case's name to
    // the title otherwise.
    chart_avarias->setFrame(QStringLiteral("GZ residual"), QStringLiteral("Banda [º]"), QStringLiteral("GZ [m]"));
    bl->addWidget(chart_avarias, 1);
    split->addWidget(StringGrid_Avarias_Resultados);
    split->addWidget(backdrop);
    // When the window is resized, the chart grows twice as fast as the results and the inputs keep
    // their height; 150/140/220 are only the starting heights.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 2);
    split->setSizes({150, 140, 220});
    v->addWidget(split, 1);

    btn_avarias_fechar = makeButton(this, "btn_avarias_fechar", QStringLiteral("Fechar"));
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(btn_avarias_fechar);
    v->addLayout(end);

    progressTimer_ = new QTimer(this);
    // Every 100 ms the bar shows how many cases are done; done_ is null until the first run, hence
    // the check.
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (done_) progress_avarias->setValue(int(done_->load()));
    });
    // Adds a row named after its position (a fourth row is "Avaria 4") with an unchecked box in
    // each compartment column. loading_ silences itemChanged while the items are set, so the new
    // case is stored once, at the end.
    connect(btn_avarias_adicionar, &QPushButton::clicked, this, [this] {
        QTableWidget* t = StringGrid_Avarias_Casos;
        loading_ = true;
        const int r = t->rowCount();
        t->insertRow(r);
        t->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Avaria %1").arg(r + 1)));
        for (int col = 1; col < t->columnCount(); ++col) {
            auto* check = readOnly(QString());
            check->setFlags(check->flags() | Qt::ItemIsUserCheckable);
            check->setCheckState(Qt::Unchecked);
            t->setItem(r, col, check);
        }
        loading_ = false;
        t->setCurrentCell(r, 0);
        storeCases();
    });
    connect(btn_avarias_remover, &QPushButton::clicked, this, [this] {
        QTableWidget* t = StringGrid_Avarias_Casos;
        // Removes the current row, or the last row when none is current; an empty grid is left as
        // it is.
        const int r = t->currentRow() >= 0 ? t->currentRow() : t->rowCount() - 1;
        if (r < 0) return;
        t->removeRow(r);
        storeCases();
    });
    // A rename or a check toggled by the user stores all the cases; changes made by loadCases or
    // the add handler are skipped through loading_.
    connect(StringGrid_Avarias_Casos, &QTableWidget::itemChanged, this, [this] {
        if (!loading_) storeCases();
    });
    for (QLineEdit* e : {edit_avarias_alcance, edit_avarias_gzmax, edit_avarias_area, edit_avarias_banda})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            DamageCriteria c2;
            if (!readCriteria(c2)) return;
            ShipSpaces s = ctx_.spaces();
            if (c2.range != s.damageCriteria.range || c2.gzMax != s.damageCriteria.gzMax ||
                c2.area != s.damageCriteria.area || c2.heel != s.damageCriteria.heel)
                dropResults();
            s.damageCriteria = c2;
            // Set so that this dialog's own spacesChanged handler does not reload the grid and
            // criteria while the user is editing them.
            loading_ = true;
            ctx_.setSpaces(std::move(s));
            loading_ = false;
        });
    connect(btn_avarias_calcular, &QPushButton::clicked, this, &DamageDialog::btn_avarias_calcularClick);
    connect(btn_avarias_cancelar, &QPushButton::clicked, this, &DamageDialog::cancelar);
    connect(btn_avarias_fechar, &QPushButton::clicked, this, &QDialog::accept);
    // currentCellChanged passes the new current row first; -1 resets the chart and the viewer.
    connect(StringGrid_Avarias_Resultados, &QTableWidget::currentCellChanged, this, [this](int row) { showCase(row); });
    // Another window changed the compartments: the columns follow them.
    connect(&ctx_, &WindowContext::spacesChanged, this, [this] {
        // A grid rebuild discards the current table, and the next store then writes back what
        // loadCases read.
        if (!loading_) loadCases();
    });
    // Enter runs the cases; Escape closes.
    btn_avarias_calcular->setDefault(true);
    loadCases();
    resize(860, 600);
}

// A run still going is told to stop and waited for before the members go. The thread reads only
// its captured copies and its own shared pointers to the flag, counter and output. The thread
// object is deleted directly here, so finished is not run.
DamageDialog::~DamageDialog() {
    if (worker_ != nullptr) {
        cancel_->store(true);
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
}

// Rebuilds the grid from the context: one column per compartment after the name, one row per
// stored case, and a box checked when the case lists that compartment's name. For example,
// compartments A, B, C and a case holing {C} give the row [name, off, off, on]. A listed name that
// matches no compartment does not appear.
void DamageDialog::loadCases() {
    const ShipSpaces& s = ctx_.spaces();
    QTableWidget* t = StringGrid_Avarias_Casos;
    loading_ = true;
    // clear removes the items and the header labels; setRowCount(0) then drops the rows
    // themselves.
    t->clear();
    t->setRowCount(0);
    t->setColumnCount(int(s.compartments.size()) + 1);
    QStringList headers{QStringLiteral("Caso")};
    for (const Compartment& c : s.compartments) headers << qs(c.name);
    t->setHorizontalHeaderLabels(headers);
    for (const DamageCase& dc : s.damageCases) {
        const int r = t->rowCount();
        t->insertRow(r);
        t->setItem(r, 0, new QTableWidgetItem(qs(dc.name)));
        for (std::size_t k = 0; k < s.compartments.size(); ++k) {
            auto* check = readOnly(QString());
            check->setFlags(check->flags() | Qt::ItemIsUserCheckable);
            const bool holed = std::find(dc.compartments.begin(), dc.compartments.end(), s.compartments[k].name) !=
                               dc.compartments.end();
            check->setCheckState(holed ? Qt::Checked : Qt::Unchecked);
            t->setItem(r, int(k) + 1, check);
        }
    }
    t->resizeColumnsToContents();
    const DamageCriteria& c = s.damageCriteria;
    edit_avarias_alcance->setText(formatNumber(c.range, 2));
    edit_avarias_gzmax->setText(formatNumber(c.gzMax, 3));
    edit_avarias_area->setText(formatNumber(c.area, 4));
    edit_avarias_banda->setText(formatNumber(c.heel, 2));
    loading_ = false;
}

// Reads the grid back by column position: column k+1 is compartment k of the context's spaces, so
// the grid must match that compartment list. A row without a name item gets an empty name, and
// columns beyond the list are ignored.
std::vector<DamageCase> DamageDialog::casesOfTable() const {
    const ShipSpaces& s = ctx_.spaces();
    const QTableWidget* t = StringGrid_Avarias_Casos;
    std::vector<DamageCase> out;
    for (int r = 0; r < t->rowCount(); ++r) {
        DamageCase c;
        c.name = t->item(r, 0) ? t->item(r, 0)->text().toStdString() : std::string();
        for (int col = 1; col < t->columnCount() && std::size_t(col - 1) < s.compartments.size(); ++col)
            if (t->item(r, col) && t->item(r, col)->checkState() == Qt::Checked)
                c.compartments.push_back(s.compartments[std::size_t(col - 1)].name);
        out.push_back(std::move(c));
    }
    return out;
}

void DamageDialog::dropResults() {
    // What the table shows must be of the cases and criteria above it.
    if (results_.empty()) return;
    results_.clear();
    showResults();
}

// The stored cases replace the old ones whole, in the grid's row order; results are dropped first
// because they would no longer match the cases.
void DamageDialog::storeCases() {
    dropResults();
    ShipSpaces s = ctx_.spaces();
    s.damageCases = casesOfTable();
    loading_ = true;
    ctx_.setSpaces(std::move(s));
    loading_ = false;
}

// Reads the four edits in order into `out`. It stops at the first value that is not a number or is
// negative, shows an error naming that text, and returns false; `out` may then already hold the
// values of the edits before it. The test !(v >= 0) also refuses a NaN.
bool DamageDialog::readCriteria(DamageCriteria& out) {
    const std::pair<QLineEdit*, double*> fields[] = {{edit_avarias_alcance, &out.range},
                                                     {edit_avarias_gzmax, &out.gzMax},
                                                     {edit_avarias_area, &out.area},
                                                     {edit_avarias_banda, &out.heel}};
    for (const auto& [edit, value] : fields) {
        const auto v = parseNumber(edit->text());
        if (!v) {
            ctx_.platform().message(QStringLiteral("ERRO"), notANumberMessage(edit->text()));
            return false;
        }
        if (!(*v >= 0.0)) {
            ctx_.platform().message(
                QStringLiteral("ERRO"),
                QStringLiteral("Os critérios de avaria não podem ser negativos: '%1'.").arg(edit->text()));
            return false;
        }
        *value = *v;
    }
    return true;
}

// Starts only when no run is going, a condition is applied with a positive projected displacement,
// the criteria read, at least one case exists and checkDamageCases returns an empty message.
void DamageDialog::btn_avarias_calcularClick() {
    if (running()) return;
    const AnalysisState& state = ctx_.state();
    if (!state.cond.applied || !(state.cond.DeslocProj > 0.0)) {
        ctx_.platform().message(QStringLiteral("ERRO"), QStringLiteral("Aplique uma condição de carregamento antes."));
        return;
    }
    DamageOptions options;
    if (!readCriteria(options.criteria)) return;
    const std::vector<DamageCase> cases = casesOfTable();
    if (cases.empty()) {
        ctx_.platform().message(QStringLiteral("ERRO"), QStringLiteral("Nenhum caso de avaria definido."));
        return;
    }
    const ShipSpaces& spaces = ctx_.spaces();
    if (const std::string m = checkDamageCases(cases, spaces.compartments); !m.empty()) {
        ctx_.platform().message(QStringLiteral("ERRO"), qs(m));
        return;
    }
    // The cases are stored (so the project keeps what was run), and the table and chart are
    // emptied before the run starts.
    storeCases();
    results_.clear();
    showResults();

    // Each run gets a fresh flag, counter and output. The output has one default slot per case, so
    // each parallel job writes only its own index.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    done_ = std::make_shared<std::atomic<std::size_t>>(0);
    out_ = std::make_shared<std::vector<DamageResult>>(cases.size());
    progress_avarias->setRange(0, int(cases.size()));
    progress_avarias->setValue(0);
    progress_avarias->show();
    btn_avarias_calcular->setEnabled(false);
    btn_avarias_cancelar->setEnabled(true);
    // The thread owns copies of everything it reads. A holed tank loses the
    // contents the condition filled it with.
    const WindowContext::AppliedTanks& tanks = ctx_.appliedTanks();
    // Everything is captured by value: the hull, the compartments, the intact condition built from
    // the applied tanks' loads and mode, the cases, the openings and the options. The shared
    // pointers keep the flag, counter and output alive for as long as the thread holds them.
    worker_ = QThread::create([hull = state.hull, list = spaces.compartments,
                               intact = intactConditionOf(state, tanks.loads, tanks.mode), cases,
                               openings = spaces.openings, options, cancel = cancel_, done = done_, out = out_] {
        // Each case index is analysed once. After cancel, the jobs not yet started return at once,
        // leaving their slots default and uncounted in done.
        booklet::parallelFor(cases.size(), 0, [&](std::size_t i) {
            if (cancel->load()) return;
            (*out)[i] = analyseDamage(hull, list, intact, cases[i], openings, options);
            ++*done;
        });
    });
    // finished is emitted from the worker thread; the dialog lives in the GUI thread, so the call
    // is queued and runs there.
    connect(worker_, &QThread::finished, this, &DamageDialog::finished);
    progressTimer_->start();
    worker_->start();
}

// Only raises the flag. A case already being analysed still completes, and finished runs once the
// thread ends.
void DamageDialog::cancelar() {
    if (cancel_) cancel_->store(true);
}

void DamageDialog::finished() {
    progressTimer_->stop();
    // worker_ is cleared first so running() turns false. wait ensures the thread has fully
    // returned before deleteLater frees it.
    QThread* t = worker_;
    worker_ = nullptr;
    t->wait();
    t->deleteLater();
    progress_avarias->hide();
    btn_avarias_calcular->setEnabled(true);
    btn_avarias_cancelar->setEnabled(false);
    // A cancelled run discards its partial output; the table stays empty, as it was cleared when
    // the run started.
    if (cancel_->load()) return;  // cancelled: nothing is shown
    results_ = std::move(*out_);
    showResults();
}

// Writes one row per result in column order: the name, seven figures, range (2 decimals), GZ max
// and area, the five verdicts looked up by key, and the status. A case that does not float shows
// "-" in all ten figure columns. A key missing from a result's criteria shows "Reprovado". A
// non-empty message replaces the overall verdict, in red.
void DamageDialog::showResults() {
    QTableWidget* t = StringGrid_Avarias_Resultados;
    // Setting the count to zero first removes every old item before the new rows are sized.
    t->setRowCount(0);
    t->setRowCount(int(results_.size()));
    for (int r = 0; r < t->rowCount(); ++r) {
        const DamageResult& d = results_[std::size_t(r)];
        const bool floats = d.outcome == DamageOutcome::floats;
        const auto nan = std::nan("");
        int col = 0;
        t->setItem(r, col++, readOnly(qs(d.which.name)));
        for (double v : {d.draftAP, d.draftFP, d.draftMid, d.heel, d.trim, d.GMt, d.freeboard})
            t->setItem(r, col++, figure(floats ? v : nan));
        t->setItem(r, col++, figure(floats ? d.range : nan, 2));
        t->setItem(r, col++, figure(floats ? d.gzMax : nan));
        t->setItem(r, col++, figure(floats ? d.area : nan));
        for (const char* key : {"range", "gzMax", "area", "heel", "openings"}) {
            const auto it = std::find_if(d.criteria.begin(), d.criteria.end(),
                                         [key](const DamageCriterion& c) { return std::string_view(c.key) == key; });
            t->setItem(r, col++, verdict(it != d.criteria.end() && it->passed));
        }
        QTableWidgetItem* status = d.message.empty() ? verdict(d.passed) : readOnly(qs(d.message));
        if (!d.message.empty()) status->setForeground(kFailColour);
        t->setItem(r, col++, status);
    }
    t->resizeColumnsToContents();
    // Picking the first row draws its curve through currentCellChanged; with no rows the chart is
    // reset and the viewer is told there is no case.
    if (t->rowCount() > 0) {
        t->setCurrentCell(0, 0);
    } else {
        showCase(-1);
    }
}

// Rows out of range, including -1, reset the chart and emit null. Otherwise the title gets the
// case's name and the points are the heel/GZ pairs of d.gz, in order. The pointer emitted points
// into results_, so it holds only until results_ next changes.
void DamageDialog::showCase(int row) {
    if (row < 0 || std::size_t(row) >= results_.size()) {
        chart_avarias->setFrame(QStringLiteral("GZ residual"), QStringLiteral("Banda [º]"), QStringLiteral("GZ [m]"));
        chart_avarias->setPoints({}, {});
        emit caseShown(nullptr);
        return;
    }
    const DamageResult& d = results_[std::size_t(row)];
    chart_avarias->setFrame(QStringLiteral("GZ residual - %1").arg(qs(d.which.name)), QStringLiteral("Banda [º]"),
                            QStringLiteral("GZ [m]"));
    std::vector<double> xs, ys;
    for (const DamageRow& g : d.gz) {
        xs.push_back(g.heel);
        ys.push_back(g.gz);
    }
    chart_avarias->setPoints(std::move(xs), std::move(ys));
    emit caseShown(&d);
}

// Showing the window again re-announces the picked case, since hideEvent told the viewer there was
// none.
void DamageDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (StringGrid_Avarias_Resultados->currentRow() >= 0) showCase(StringGrid_Avarias_Resultados->currentRow());
}

void DamageDialog::hideEvent(QHideEvent* e) {
    emit caseShown(nullptr);
    QDialog::hideEvent(e);
}

}  // namespace tavrels::gui
