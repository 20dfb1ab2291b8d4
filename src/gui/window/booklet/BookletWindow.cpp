/*
 * Builds the "Curvas e Tabelas" window. The constructor runs buildCurvesTab, buildKnTab and
 * buildKgTab; each makes its own inputs and passes them to makeTab, which adds the shared Calcular
 * and Cancelar buttons, progress bar, table, chart and export buttons. It then adds the
 * tank-tables tab and fills every input through proposeValues. A 100 ms timer copies the worker's
 * shared counter into the running tab's progress bar. closeEvent only raises the cancel flag,
 * while the destructor raises it and then waits for the worker thread to end.
 */
#include "window/booklet/BookletWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "hydrostatics/condition.h"
#include "kit/ChartPlot.h"
#include "kit/export_file.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "results/booklet_csv.h"
#include "results/report.h"
#include "window/WindowParts.h"
#include "window/booklet/TankTablesTab.h"

namespace tavrels::gui {

namespace {

// QString::fromStdString reads the bytes as UTF-8, so accented core messages and keys arrive
// intact.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The table is read-only and allows one selected cell at a time. Its column headers are clickable,
// so sectionClicked fires on them: the curves tab uses this to choose the column to chart. Headers
// are not highlighted when a cell is selected.
QTableWidget* makeTable(QWidget* parent, const char* name, const QString& accessible) {
    auto* g = new QTableWidget(0, 0, parent);
    g->setObjectName(QLatin1String(name));
    g->setAccessibleName(accessible);
    g->setAlternatingRowColors(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // One Tab stop for the whole table: the arrow keys walk its cells, so Tab
    // and Ctrl+Tab still reach the inputs, the buttons and the other tabs.
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionsClickable(true);
    g->horizontalHeader()->setHighlightSections(false);
    return g;
}

// An edit for a list of numbers: a line edit keeps only 32767 characters by
// default and would cut a long list (and maybe its last number) without a
// word; the lists have their own limits in the core.
QLineEdit* makeListEdit(QWidget* parent, const char* name, const QString& accessible) {
    // The edit starts with empty text; proposeValues fills it later.
    QLineEdit* e = makeEdit(parent, name, QString(), accessible);
    e->setMaxLength(std::numeric_limits<int>::max());
    return e;
}

// The check boxes of a pair act as radio buttons.
void pairBoxes(QCheckBox* a, QCheckBox* b) {
    // Each toggle sets the other box to the opposite state, so unchecking one checks the other.
    // The echo ends because setChecked with the current state emits no toggled signal. Since one
    // box of each pair starts checked, exactly one stays checked.
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) { b->setChecked(!on); });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) { a->setChecked(!on); });
}

}  // namespace

QString bookletTitle(const std::string& hullFile) {
    // For example, a hull file whose report::baseName is "casco" gives "Curvas e Tabelas - casco".
    // The title is set once, in the constructor, and is not changed afterwards.
    return QStringLiteral("Curvas e Tabelas - ") + qs(report::baseName(hullFile));
}

// Qt::Window with the main window as parent makes a separate top-level window that Qt deletes
// together with its parent.
BookletWindow::BookletWindow(const WindowParts& main) : QWidget(main.window(), Qt::Window), main_(main) {
    setObjectName(QStringLiteral("BookletWindow"));
    // Closing the window deletes it, so a QPointer held elsewhere becomes null and the next open
    // builds a fresh window with freshly proposed inputs.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(bookletTitle(main.state().hull.filename));
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs_booklet"));
    layout->addWidget(tabs);
    buildCurvesTab();
    buildKnTab();
    buildKgTab();
    // The compartments' calibration tables: quick, computed here (no worker).
    tabs->addTab(new TankTablesTab(main, tabs), QStringLiteral("Tabelas de Tanques"));
    // Must come after the three build calls, because it writes into the edits they create.
    proposeValues();
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    // The timer only reads the atomic counter, so no widget is touched from the worker thread.
    // done_ is null until the first start, and runningTab_ is null between runs.
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (runningTab_ && done_) runningTab_->progress->setValue(static_cast<int>(done_->load()));
    });
    // Escape closes the window, as it closes the dialogs (a run is stopped).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("shortcut_booklet_fechar"));
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(900, 620);
}

// start creates cancel_ before it creates worker_, so cancel_ is never null here. The thread is
// deleted here instead of by finished(), which can no longer run once this object is gone.
BookletWindow::~BookletWindow() {
    // A run still going is stopped and waited for: it holds nothing of the
    // window, but the thread object must not outlive its finish.
    if (worker_ != nullptr) {
        cancel_->store(true);
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
}

void BookletWindow::closeEvent(QCloseEvent* e) {
    // Only asks the run to stop; the wait happens in the destructor that follows the close.
    if (worker_ != nullptr) cancel_->store(true);
    QWidget::closeEvent(e);
}

// Object names come from the prefix: "kn" gives "tab_kn", "btn_kn_calcular", "progress_kn",
// "StringGrid_kn", "chart_kn", and so on. The struct is returned by value. Its connections target
// this window or the chart, never the struct, so copying it into curvesTab, knTab or kgTab keeps
// them working.
BookletTab BookletWindow::makeTab(const char* prefix, const QString& title, QWidget* inputs) {
    BookletTab t;
    const QByteArray p(prefix);
    t.page = new QWidget(tabs);
    t.page->setObjectName(QLatin1String("tab_" + p));
    auto* v = new QVBoxLayout(t.page);
    auto* top = new QHBoxLayout;
    top->addWidget(inputs, 1);
    auto* buttons = new QVBoxLayout;
    t.calcular = makeButton(t.page, ("btn_" + p + "_calcular").constData(), QStringLiteral("Calcular"));
    t.cancelar = makeButton(t.page, ("btn_" + p + "_cancelar").constData(), QStringLiteral("Cancelar"));
    t.progress = new QProgressBar(t.page);
    t.progress->setObjectName(QLatin1String("progress_" + p));
    t.progress->setAccessibleName(QStringLiteral("Progresso"));
    // Its place is kept while it is hidden: a run does not push the inputs and the table.
    QSizePolicy keep = t.progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    t.progress->setSizePolicy(keep);
    t.csv = makeButton(t.page, ("btn_" + p + "_csv").constData(), QStringLiteral("Exportar CSV..."));
    t.imagem = makeButton(t.page, ("btn_" + p + "_imagem").constData(), QStringLiteral("Salvar Imagem..."));
    for (QWidget* w : std::initializer_list<QWidget*>{t.calcular, t.cancelar, t.progress, t.csv, t.imagem})
        buttons->addWidget(w);
    buttons->addStretch(1);
    top->addLayout(buttons);
    v->addLayout(top);
    auto* split = new QSplitter(Qt::Vertical, t.page);
    // The table's accessible name is the tab title.
    t.table = makeTable(split, ("StringGrid_" + p).constData(), title);
    // The chart sits inside the backdrop with 4 px margins, and the backdrop is handed to the
    // chart as its image source.
    auto* backdrop = new ChartBackdrop(split);
    auto* bl = new QVBoxLayout(backdrop);
    bl->setContentsMargins(4, 4, 4, 4);
    t.chart = new ChartPlot(backdrop);
    t.chart->setObjectName(QLatin1String("chart_" + p));
    t.chart->setImageSource(backdrop);
    // The chart's save dialog and its error messages go through the main window's platform, as
    // exportCsv's do.
    t.chart->setDialogs(
        [this](const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) {
            return main_.platform().chooseFileToSave(a, b, c, d, e);
        },
        [this](const QString& title2, const QString& text) { main_.platform().message(title2, text); });
    bl->addWidget(t.chart);
    split->addWidget(t.table);
    split->addWidget(backdrop);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 300});
    v->addWidget(split, 1);
    // The start state has nothing to cancel and no result to export; setRunning and the show
    // functions change these later.
    t.cancelar->setEnabled(false);
    t.progress->hide();
    t.csv->setEnabled(false);
    t.imagem->setEnabled(false);
    connect(t.cancelar, &QPushButton::clicked, this, &BookletWindow::cancelar);
    ChartPlot* chart = t.chart;
    // The image button is wired straight to the chart. Each build function wires the CSV button
    // itself, since each tab exports its own result.
    connect(t.imagem, &QPushButton::clicked, chart, &ChartPlot::saveImageInteractive);
    tabs->addTab(t.page, title);
    return t;
}

// Five edits in one grid row with their captions above. Row 2 holds the hint about column headers.
// Row 3 holds the note, which stays hidden until showCurves finds a draft above the hull's data.
void BookletWindow::buildCurvesTab() {
    auto* in = new QWidget(tabs);
    auto* g = new QGridLayout(in);
    edit_curvas_de = makeEdit(in, "edit_curvas_de", QString(), QStringLiteral("De"));
    edit_curvas_ate = makeEdit(in, "edit_curvas_ate", QString(), QStringLiteral("Até"));
    edit_curvas_passo = makeEdit(in, "edit_curvas_passo", QString(), QStringLiteral("Passo"));
    // Only the trim has a fixed default; proposeValues fills the other four edits.
    edit_curvas_trim = makeEdit(in, "edit_curvas_trim", QStringLiteral("0"), QStringLiteral("Trim [º]"));
    edit_curvas_dens = makeEdit(in, "edit_curvas_dens", QString(), QStringLiteral("Dens. Água"));
    const QList<QPair<QString, QLineEdit*>> fields{{QStringLiteral("Calado: De"), edit_curvas_de},
                                                   {QStringLiteral("Até"), edit_curvas_ate},
                                                   {QStringLiteral("Passo"), edit_curvas_passo},
                                                   {QStringLiteral("Trim [º]"), edit_curvas_trim},
                                                   {QStringLiteral("Dens. Água"), edit_curvas_dens}};
    for (int i = 0; i < fields.size(); ++i) {
        g->addWidget(makeCaption(in, fields[i].first, fields[i].second), 0, i);
        g->addWidget(fields[i].second, 1, i);
    }
    g->addWidget(new QLabel(QStringLiteral("Clique no título de uma coluna para vê-la no gráfico."), in), 2, 0, 1, 5);
    lbl_curvas_nota = new QLabel(QString::fromUtf8(booklet::kMsgAcimaDosDados), in);
    lbl_curvas_nota->setObjectName(QStringLiteral("lbl_curvas_nota"));
    lbl_curvas_nota->setWordWrap(true);
    lbl_curvas_nota->hide();
    g->addWidget(lbl_curvas_nota, 3, 0, 1, 5);
    curvesTab = makeTab("curvas", QStringLiteral("Curvas Hidrostáticas"), in);
    // The frame is set before any result exists, for the initial column curvesColumn_ = 2; axis 0
    // is the draft.
    curvesTab.chart->setFrame(curvesChartTitle(curvesColumn_), qs(booklet::curvesAxisName(0)),
                              qs(booklet::curvesAxisName(static_cast<std::size_t>(curvesColumn_))));
    for (const auto& f : fields) curvesTab.edits << f.second;
    connect(curvesTab.calcular, &QPushButton::clicked, this, &BookletWindow::btn_curvas_calcularClick);
    // chartCurvesColumn ignores column 0 and any click made before a result exists.
    connect(curvesTab.table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &BookletWindow::chartCurvesColumn);
    connect(curvesTab.csv, &QPushButton::clicked, this, [this] {
        // curves_ is empty before a result and after a new run starts, and the button is disabled
        // in those cases too.
        if (curves_) exportCsv(QStringLiteral("Curvas Hidrostáticas"), curvesCsv(*curves_));
    });
    for (QLineEdit* e : curvesTab.edits)
        connect(e, &QLineEdit::returnPressed, this, &BookletWindow::btn_curvas_calcularClick);
}

void BookletWindow::buildKnTab() {
    auto* in = new QWidget(tabs);
    auto* g = new QGridLayout(in);
    // Both lists take numbers separated by ';', read by readList. Massas and Trim Livre start
    // checked.
    edit_kn_desloc = makeListEdit(in, "edit_kn_desloc", QStringLiteral("Deslocamentos"));
    btn_checkbox_kn_massa = makeCheck(in, "btn_checkbox_kn_massa", QStringLiteral("Massas"), true);
    btn_checkbox_kn_volume = makeCheck(in, "btn_checkbox_kn_volume", QStringLiteral("Volumes"));
    edit_kn_angulos = makeListEdit(in, "edit_kn_angulos", QStringLiteral("Ângulos [º]"));
    btn_checkbox_kn_trim_livre = makeCheck(in, "btn_checkbox_kn_trim_livre", QStringLiteral("Trim Livre"), true);
    btn_checkbox_kn_trim_fixo = makeCheck(in, "btn_checkbox_kn_trim_fixo", QStringLiteral("Trim Fixo [º]:"));
    edit_kn_trim = makeEdit(in, "edit_kn_trim", QStringLiteral("0"), QStringLiteral("Trim Fixo [º]"));
    edit_kn_dens = makeEdit(in, "edit_kn_dens", QString(), QStringLiteral("Dens. Água"));
    g->addWidget(makeCaption(in, QStringLiteral("Deslocamentos (separados por ;)"), edit_kn_desloc), 0, 0, 1, 2);
    g->addWidget(edit_kn_desloc, 1, 0, 1, 2);
    g->addWidget(btn_checkbox_kn_massa, 2, 0);
    g->addWidget(btn_checkbox_kn_volume, 2, 1);
    g->addWidget(makeCaption(in, QStringLiteral("Ângulos [º] (separados por ;)"), edit_kn_angulos), 0, 2, 1, 2);
    g->addWidget(edit_kn_angulos, 1, 2, 1, 2);
    g->addWidget(btn_checkbox_kn_trim_livre, 2, 2);
    g->addWidget(btn_checkbox_kn_trim_fixo, 2, 3);
    g->addWidget(edit_kn_trim, 2, 4);
    g->addWidget(makeCaption(in, QStringLiteral("Dens. Água"), edit_kn_dens), 0, 4);
    g->addWidget(edit_kn_dens, 1, 4);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    pairBoxes(btn_checkbox_kn_massa, btn_checkbox_kn_volume);
    pairBoxes(btn_checkbox_kn_trim_livre, btn_checkbox_kn_trim_fixo);
    // Tab runs along the rows: the lists and the density, then the check boxes and the trim.
    QWidget* const along[] = {edit_kn_desloc,        edit_kn_angulos,           edit_kn_dens,
                              btn_checkbox_kn_massa, btn_checkbox_kn_volume,    btn_checkbox_kn_trim_livre,
                              btn_checkbox_kn_trim_fixo, edit_kn_trim};
    // Chains each widget to the next, giving Tab the order of the array instead of the order of
    // creation.
    for (std::size_t k = 1; k < std::size(along); ++k) QWidget::setTabOrder(along[k - 1], along[k]);
    // Starts disabled to match the default Trim Livre, and follows the Trim Fixo box afterwards.
    edit_kn_trim->setEnabled(false);
    connect(btn_checkbox_kn_trim_fixo, &QCheckBox::toggled, edit_kn_trim, &QWidget::setEnabled);
    knTab = makeTab("kn", QStringLiteral("Curvas Cruzadas (KN)"), in);
    knTab.chart->setFrame(QStringLiteral("Curvas Cruzadas (KN x deslocamento)"), QStringLiteral("Deslocamento [t]"),
                          QStringLiteral("KN [m]"));
    // Enter in the trim edit works only while that edit is enabled, that is while Trim Fixo is
    // checked.
    knTab.edits << edit_kn_desloc << edit_kn_angulos << edit_kn_trim << edit_kn_dens;
    connect(knTab.calcular, &QPushButton::clicked, this, &BookletWindow::btn_kn_calcularClick);
    connect(knTab.csv, &QPushButton::clicked, this, [this] {
        if (kn_) exportCsv(QStringLiteral("Curvas Cruzadas"), knCsv(*kn_));
    });
    for (QLineEdit* e : knTab.edits) connect(e, &QLineEdit::returnPressed, this, &BookletWindow::btn_kn_calcularClick);
}

// The sweep range starts as the sweep panel's text. The stability criteria are not inputs of this
// tab: btn_kg_calcularClick reads them from the IMO panel at each run.
void BookletWindow::buildKgTab() {
    auto* in = new QWidget(tabs);
    auto* g = new QGridLayout(in);
    edit_kg_desloc = makeListEdit(in, "edit_kg_desloc", QStringLiteral("Deslocamentos"));
    btn_checkbox_kg_massa = makeCheck(in, "btn_checkbox_kg_massa", QStringLiteral("Massas"), true);
    btn_checkbox_kg_volume = makeCheck(in, "btn_checkbox_kg_volume", QStringLiteral("Volumes"));
    edit_kg_de = makeEdit(in, "edit_kg_de", QString(), QStringLiteral("Banda: De"));
    edit_kg_ate = makeEdit(in, "edit_kg_ate", QString(), QStringLiteral("Até"));
    edit_kg_passo = makeEdit(in, "edit_kg_passo", QString(), QStringLiteral("Passo"));
    edit_kg_dens = makeEdit(in, "edit_kg_dens", QString(), QStringLiteral("Dens. Água"));
    g->addWidget(makeCaption(in, QStringLiteral("Deslocamentos (separados por ;)"), edit_kg_desloc), 0, 0, 1, 2);
    g->addWidget(edit_kg_desloc, 1, 0, 1, 2);
    g->addWidget(btn_checkbox_kg_massa, 2, 0);
    g->addWidget(btn_checkbox_kg_volume, 2, 1);
    g->addWidget(makeCaption(in, QStringLiteral("Banda: De"), edit_kg_de), 0, 2);
    g->addWidget(edit_kg_de, 1, 2);
    g->addWidget(makeCaption(in, QStringLiteral("Até"), edit_kg_ate), 0, 3);
    g->addWidget(edit_kg_ate, 1, 3);
    g->addWidget(makeCaption(in, QStringLiteral("Passo"), edit_kg_passo), 0, 4);
    g->addWidget(edit_kg_passo, 1, 4);
    g->addWidget(makeCaption(in, QStringLiteral("Dens. Água"), edit_kg_dens), 0, 5);
    g->addWidget(edit_kg_dens, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Critérios: os do painel \"Critérios da IMO\" da janela principal."), in),
                 2, 2, 1, 4);
    g->setColumnStretch(0, 1);
    pairBoxes(btn_checkbox_kg_massa, btn_checkbox_kg_volume);
    kgTab = makeTab("kg", QStringLiteral("KG Máximo"), in);
    kgTab.chart->setFrame(QStringLiteral("KG Máximo"), QStringLiteral("Deslocamento [t]"), QStringLiteral("KG máx. [m]"));
    kgTab.edits << edit_kg_desloc << edit_kg_de << edit_kg_ate << edit_kg_passo << edit_kg_dens;
    connect(kgTab.calcular, &QPushButton::clicked, this, &BookletWindow::btn_kg_calcularClick);
    connect(kgTab.csv, &QPushButton::clicked, this, [this] {
        if (maxkg_) exportCsv(QStringLiteral("KG Máximo"), maxKgCsv(*maxkg_));
    });
    for (QLineEdit* e : kgTab.edits) connect(e, &QLineEdit::returnPressed, this, &BookletWindow::btn_kg_calcularClick);
}

}  // namespace tavrels::gui
