// "Curvas e Tabelas": the proposed inputs, the three "Calcular" handlers, the
// worker thread and the display of what it brings back.
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "booklet/work_limit.h"
#include "hydrostatics/condition.h"
#include "tolerances.h"
#include "kit/ChartPlot.h"
#include "kit/export_file.h"
#include "kit/numbers.h"
#include "base/format.h"
#include "results/report.h"
#include "stability/imo.h"
#include "window/ConditionPanel.h"
#include "window/ImoPanel.h"
#include "window/WindowParts.h"
#include "window/SweepPanel.h"
#include "window/WeatherDialog.h"
#include "window/booklet/BookletWindow.h"

namespace tavrels::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Empty parts and parts of only blanks are skipped, so "10; ;20;" gives {10, 20} and empty text
// gives an empty list. A part that does not parse makes toNumber throw NotANumber, which the
// Calcular handlers catch.
std::vector<double> readList(const QLineEdit* e) {
    std::vector<double> out;
    for (const QString& part : e->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (part.trimmed().isEmpty()) continue;
        out.push_back(toNumber(part.trimmed()));
    }
    return out;
}

// The "; " separator lets readList read the text back.
QString listText(const std::vector<double>& v, int decimals) {
    QStringList l;
    for (double x : v) l << formatNumber(x, decimals);
    return l.join(QStringLiteral("; "));
}

// clear() removes the items and the header labels but keeps the counts, so the counts are set
// after it. A row shorter than the headers gets empty cells, since QStringList::value returns an
// empty string past its end.
void fillTable(QTableWidget* t, const QStringList& headers, const std::vector<QStringList>& rows) {
    t->clear();
    t->setColumnCount(static_cast<int>(headers.size()));
    t->setRowCount(static_cast<int>(rows.size()));
    t->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows[static_cast<std::size_t>(r)].value(c));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, item);
        }
    t->resizeColumnsToContents();
}

void emptyTable(QTableWidget* t) {
    // clear() alone would keep the empty rows and columns, so both counts are set to zero.
    t->clear();
    t->setRowCount(0);
    t->setColumnCount(0);
}

}  // namespace

ImoInputs panelCriteria(const ImoPanel* imo) { return imo->readCriteria(); }

std::optional<WeatherInputs> panelWeather(const ImoPanel* imo, double sweepStep) {
    // Empty when the check box or the dialog does not exist, or when the box is unchecked. The
    // step is the sweep's step capped at 1, and a non-positive step is taken as 1: 0.5 stays 0.5,
    // while 2 and 0 both give 1.
    if (!imo->btn_checkbox_vento || !imo->btn_checkbox_vento->isChecked() || !imo->dialog_vento) return std::nullopt;
    WeatherInputs in = imo->dialog_vento->inputs();
    in.step = std::min(1.0, sweepStep > 0.0 ? sweepStep : 1.0);
    return in;
}

AnalysisState BookletWindow::loadedCopy() const {
    // Only this copy changes; the main window's state keeps its condition and its sweep flag.
    AnalysisState s = main_.state();
    s.sweep.running = false;
    if (s.cond.applied) alterar(s);
    return s;
}

// The drafts start at 0 and end at the hull's depth, with a step of depth/20: a depth of 5 gives 0
// to 5 by 0.25. When the condition panel's density does not parse, 1.025 is used for the
// displacements but the unparsed text is still copied into the three density edits.
void BookletWindow::proposeValues() {
    const AnalysisState& s = main_.state();
    const double depth = s.hull.Depth;
    edit_curvas_de->setText(formatNumber(0.0, 4));
    edit_curvas_ate->setText(formatNumber(depth, 4));
    edit_curvas_passo->setText(formatNumber(depth / 20.0, 4));
    const QString dens = main_.conditionPanel()->edit_dens->text();
    for (QLineEdit* e : {edit_curvas_dens, edit_kn_dens, edit_kg_dens}) e->setText(dens);
    // Five displacements from 20 % to 100 % of the largest the hull holds.
    const double rho = parseNumber(dens).value_or(1.025);
    // The largest is measured as the loading condition measures it, just
    // below the deck, and rounded down so that the shown value is accepted.
    const double maxVolume = booklet::curvesRow(s.hull, depth - tol::kBelowDeck, 0.0, 1.0)[1];
    std::vector<double> masses;
    // For example, rho 1.025 and a volume of 1000 give 205, 410, 615, 820 and 1025. floor(value ×
    // 100)/100 cuts to two decimals, so the shown text never exceeds the computed value.
    for (int k = 1; k <= 5; ++k) masses.push_back(std::floor(rho * maxVolume * 0.2 * k * 100.0) / 100.0);
    edit_kn_desloc->setText(listText(masses, 2));
    edit_kg_desloc->setText(listText(masses, 2));
    edit_kn_angulos->setText(QStringLiteral("0; 10; 20; 30; 40; 50; 60; 70; 80; 90"));
    const SweepPanel* sw = main_.sweepPanel();
    // The text is copied as typed, not parsed, so a bad sweep value shows up only when KG Máximo
    // is run.
    edit_kg_de->setText(sw->edit_De->text());
    edit_kg_ate->setText(sw->edit_Ate->text());
    edit_kg_passo->setText(sw->edit_Passo->text());
}

// Always returns false; the handlers discard this through void(...) in order to return early.
bool BookletWindow::refuse(const QString& message) {
    main_.platform().message(QStringLiteral("ERRO"), message);
    return false;
}

// With a tab, every Calcular is disabled and only that tab shows its Cancelar and its progress
// bar. With null, every Calcular is enabled again and every Cancelar and progress bar is off.
void BookletWindow::setRunning(BookletTab* tab) {
    runningTab_ = tab;
    for (BookletTab* t : {&curvesTab, &knTab, &kgTab}) {
        t->calcular->setEnabled(tab == nullptr);
        t->cancelar->setEnabled(t == tab);
        t->progress->setVisible(t == tab);
    }
}

// Each run gets new flag, counter and result slot. The worker receives raw pointers to the first
// two, which stay valid because the window keeps the shared_ptrs until the next start, and no
// start happens while a run is going, and because the destructor waits for the thread.
void BookletWindow::start(BookletTab& tab, std::size_t jobs, Work work) {
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    done_ = std::make_shared<std::atomic<std::size_t>>(0);
    show_ = std::make_shared<std::function<void()>>();
    jobs_ = jobs;
    // The jobs count is also the value finished() sets at the end, so a completed run shows a full
    // bar.
    tab.progress->setRange(0, static_cast<int>(jobs));
    tab.progress->setValue(0);
    emptyTable(tab.table);
    tab.chart->setPoints({}, {});
    // The tab's last result goes with its table: a run cancelled leaves none
    // behind for the report to print against the new inputs.
    if (&tab == &curvesTab) curves_.reset();
    if (&tab == &knTab) kn_.reset();
    if (&tab == &kgTab) maxkg_.reset();
    tab.csv->setEnabled(false);
    tab.imagem->setEnabled(false);
    setRunning(&tab);
    const booklet::RunControl control{cancel_.get(), done_.get()};
    // The thread holds its own reference to the result slot and writes the returned closure into
    // it.
    auto out = show_;
    // The thread owns copies of everything it reads; it hands back a
    // closure that shows its result here.
    worker_ = QThread::create([work = std::move(work), control, out] { *out = work(control); });
    // finished is emitted from the worker thread, and this window lives in the GUI thread, so the
    // slot runs queued on the GUI thread, where the closure may touch widgets.
    connect(worker_, &QThread::finished, this, &BookletWindow::finished);
    progressTimer_->start();
    worker_->start();
}

// finished is emitted just before the thread ends, so wait() makes sure it has ended before
// deleteLater. setRunning(nullptr) comes before the cancel test, so both a cancelled and a
// completed run give the Calcular buttons back.
void BookletWindow::finished() {
    progressTimer_->stop();
    QThread* t = worker_;
    worker_ = nullptr;
    t->wait();
    t->deleteLater();
    BookletTab* tab = runningTab_;
    setRunning(nullptr);
    // After a cancel the table and chart stay as start emptied them, and the tab's result stays
    // reset.
    if (cancel_->load()) return;  // cancelled: nothing is shown
    if (tab) tab->progress->setValue(static_cast<int>(jobs_));
    if (*show_) (*show_)();
}

void BookletWindow::cancelar() {
    // Only raises the flag: the worker stops at its next check of the RunControl, and finished
    // then skips the display.
    if (cancel_) cancel_->store(true);
}

void BookletWindow::btn_curvas_calcularClick() {
    // This guard also covers Enter in the edits, which calls the handler directly.
    if (running()) return;
    booklet::CurvesRequest q;
    try {
        q.De = toNumber(edit_curvas_de);
        q.Ate = toNumber(edit_curvas_ate);
        q.Passo = toNumber(edit_curvas_passo);
        q.trim = toNumber(edit_curvas_trim);
        q.rho = toNumber(edit_curvas_dens);
    } catch (const NotANumber& e) {
        refuse(notANumberMessage(e.text));
        return;
    }
    // Refused before any work starts.
    if (const std::string m = booklet::checkCurvesRequest(q); !m.empty()) {
        refuse(qs(m));
        return;
    }
    // One job per draft of the series, which is also the range of the progress bar.
    const std::size_t jobs = booklet::draftSeries(q.De, q.Ate, q.Passo).size();
    // The hull is copied into the work, so the thread never reads the main window's state.
    HullModel hull = main_.state().hull;
    start(curvesTab, jobs, [this, hull = std::move(hull), q](const booklet::RunControl& c) mutable {
        q.control = c;
        // The result is held through a shared_ptr so the closure stays copyable, as std::function
        // needs. The closure captures this but runs only from finished, on the GUI thread.
        auto r = std::make_shared<booklet::CurvesResult>(booklet::curvesOfForm(hull, q));
        // The trim travels with the result, so curvesTrim() reports the trim of the shown curves
        // and not the edit's later text.
        const double trim = q.trim;
        return std::function<void()>([this, r, trim] {
            if (!r->ok) {
                refuse(qs(r->message));
                return;
            }
            showCurves(*r, trim);
        });
    });
}

void BookletWindow::btn_kn_calcularClick() {
    if (running()) return;
    booklet::KnRequest q;
    try {
        q.values = readList(edit_kn_desloc);
        q.angles = readList(edit_kn_angulos);
        q.rho = toNumber(edit_kn_dens);
        // With Trim Livre, trimFixed keeps the request's default.
        if (btn_checkbox_kn_trim_fixo->isChecked()) q.trimFixed = toNumber(edit_kn_trim);
    } catch (const NotANumber& e) {
        refuse(notANumberMessage(e.text));
        return;
    }
    q.byMass = btn_checkbox_kn_massa->isChecked();
    AnalysisState loaded = loadedCopy();
    // Refusals first, with the batch tool's messages.
    if (q.angles.empty()) return void(refuse(qs(booklet::kMsgListaAngulosVazia)));
    for (double a : q.angles)
        if (!std::isfinite(a)) return void(refuse(qs(booklet::kMsgValorInvalido)));
    if (const auto m = booklet::knWorkRefusal(q.values.size(), q.angles.size()); !m.empty())
        return void(refuse(qs(m)));
    if (const auto c = booklet::checkDisplacements(loaded, q.values, q.byMass, q.rho); !c.message.empty())
        return void(refuse(qs(c.message)));
    if (const auto m = booklet::checkLcgAndTrim(loaded, q.lcg, q.trimFixed); !m.empty()) return void(refuse(qs(m)));

    const std::size_t jobs = q.values.size();
    start(knTab, jobs, [this, loaded = std::move(loaded), q](const booklet::RunControl& c) mutable {
        q.control = c;
        auto r = std::make_shared<booklet::KnResult>(booklet::crossCurves(loaded, q));
        return std::function<void()>([this, r] {
            if (!r->ok) {
                refuse(qs(r->message));
                return;
            }
            showKn(*r);
        });
    });
}

void BookletWindow::btn_kg_calcularClick() {
    if (running()) return;
    booklet::MaxKgRequest q;
    try {
        q.values = readList(edit_kg_desloc);
        q.rho = toNumber(edit_kg_dens);
        // panelCriteria reads the IMO panel and can throw NotANumber, so it sits inside the try
        // with the edits.
        q.sweep = {toNumber(edit_kg_de), toNumber(edit_kg_ate), toNumber(edit_kg_passo), 1.0};
        q.criteria = panelCriteria(main_.imoPanel());
    } catch (const NotANumber& e) {
        refuse(notANumberMessage(e.text));
        return;
    }
    // The limit holds the criteria a condition is checked against: the
    // weather criterion too while the IMO panel checks it.
    q.weather = panelWeather(main_.imoPanel(), q.sweep.Passo);
    q.byMass = btn_checkbox_kg_massa->isChecked();
    // The whole table's work, the sweep's angles first, before any of it starts.
    if (const auto m = booklet::maxKgWorkRefusal(q.values.size(), q.sweep); !m.empty()) return void(refuse(qs(m)));
    AnalysisState loaded = loadedCopy();
    if (const auto c = booklet::checkDisplacements(loaded, q.values, q.byMass, q.rho); !c.message.empty())
        return void(refuse(qs(c.message)));

    const std::size_t jobs = q.values.size();
    // Kept apart so the closure knows which displacement column to show.
    const bool byMass = q.byMass;
    start(kgTab, jobs, [this, loaded = std::move(loaded), q, byMass](const booklet::RunControl& c) mutable {
        q.control = c;
        auto r = std::make_shared<booklet::MaxKgResult>(booklet::limitingKg(loaded, q));
        return std::function<void()>([this, r, byMass] {
            if (!r->ok) {
                refuse(qs(r->message));
                return;
            }
            showKg(*r, byMass);
        });
    });
}

void BookletWindow::showCurves(const booklet::CurvesResult& r, double trim) {
    // Stored first, so chartCurvesColumn below finds the new result.
    curves_ = r;
    curvesTrim_ = trim;
    QStringList headers;
    for (const char* k : booklet::kCurvesKeys) headers << QString::fromUtf8(k);
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        QStringList l;
        // A value that does not exist is a dash; a draft above the hull's data is marked.
        for (double v : r.rows[i]) l << QString::fromStdString(formatValue(v, 4));
        // The guard allows an aboveData list shorter than the rows; the " *" goes on the draft
        // cell.
        if (i < r.aboveData.size() && r.aboveData[i]) l[0] += QStringLiteral(" *");
        rows.push_back(l);
    }
    fillTable(curvesTab.table, headers, rows);
    lbl_curvas_nota->setVisible(r.anyAboveData());
    // Charts the last column the user chose, so that choice survives a new run.
    chartCurvesColumn(curvesColumn_);
    curvesTab.csv->setEnabled(true);
    curvesTab.imagem->setEnabled(true);
}

QString curvesChartTitle(int column) {
    // Column 0, the draft, has no chart title, nor does an index out of range: column 2 gives
    // kCurvesKeys[2] followed by " x Calado".
    if (column <= 0 || column >= static_cast<int>(booklet::kCurvesColumns)) return {};
    return QString::fromUtf8(booklet::kCurvesKeys[static_cast<std::size_t>(column)]) + QStringLiteral(" x Calado");
}

void BookletWindow::chartCurvesColumn(int column) {
    // A click before any result, or on the draft column, changes nothing, curvesColumn_ included.
    if (!curves_ || column <= 0 || column >= static_cast<int>(booklet::kCurvesColumns)) return;
    curvesColumn_ = column;
    std::vector<double> xs, ys;
    for (const booklet::CurvesRow& row : curves_->rows) {
        xs.push_back(row[0]);
        ys.push_back(row[static_cast<std::size_t>(column)]);
    }
    curvesTab.chart->setPoints(std::move(xs), std::move(ys));
    curvesTab.chart->setFrame(curvesChartTitle(column), qs(booklet::curvesAxisName(0)),
                              qs(booklet::curvesAxisName(static_cast<std::size_t>(column))));
    curvesTab.chart->clearSelection();
}

void BookletWindow::showKn(const booklet::KnResult& r) {
    kn_ = r;
    QStringList headers{QStringLiteral("Desloc. [Vol]"), QStringLiteral("Desloc. [Massa]"), QStringLiteral("LCG")};
    // Ten angles give thirteen columns: volume, mass, LCG, then one for each angle.
    for (double a : r.angles) headers << formatNumber(a, 0) + QStringLiteral("º");
    std::vector<QStringList> rows;
    for (const booklet::KnRow& row : r.rows) {
        QStringList l{formatNumber(row.displacement.volume), formatNumber(row.displacement.mass), formatNumber(row.LCG)};
        for (double kn : row.KN) l << formatNumber(kn);
        rows.push_back(l);
    }
    fillTable(knTab.table, headers, rows);
    // The cross curves: KN against the displacement, one curve per angle.
    std::vector<std::pair<std::vector<double>, std::vector<double>>> series;
    QStringList names;
    for (std::size_t a = 0; a < r.angles.size(); ++a) {
        std::vector<double> xs, ys;
        for (const booklet::KnRow& row : r.rows) {
            xs.push_back(row.displacement.mass);
            // The x axis is always the mass, whatever box was checked. A row with fewer KN values
            // than angles gives NaN for the missing ones.
            ys.push_back(a < row.KN.size() ? row.KN[a] : std::nan(""));
        }
        series.push_back({std::move(xs), std::move(ys)});
        names << formatNumber(r.angles[a], 0) + QStringLiteral("º");
    }
    knTab.chart->setSeries(std::move(series), names);
    knTab.csv->setEnabled(true);
    knTab.imagem->setEnabled(true);
}

void BookletWindow::showKg(const booklet::MaxKgResult& r, bool byMass) {
    maxkg_ = r;
    kgByMass_ = byMass;
    const QStringList headers{byMass ? QStringLiteral("Desloc. [Massa]") : QStringLiteral("Desloc. [Vol]"),
                              QStringLiteral("LCG"), QStringLiteral("KG máx."), QStringLiteral("Critério limitante")};
    std::vector<QStringList> rows;
    std::vector<double> xs, ys;
    for (const booklet::MaxKgRow& row : r.rows) {
        const double d = byMass ? row.displacement.mass : row.displacement.volume;
        const QString limiting =
            row.criterion != 0 ? QStringLiteral("Critério %1").arg(row.criterion) : qs(row.message);
        rows.push_back({formatNumber(d), formatNumber(row.LCG), row.KGmax ? formatNumber(*row.KGmax) : QString(),
                        limiting});
        // A row without a KG max gets an empty cell and no point on the chart.
        if (row.KGmax) {
            xs.push_back(d);
            ys.push_back(*row.KGmax);
        }
    }
    fillTable(kgTab.table, headers, rows);
    kgTab.chart->setPoints(std::move(xs), std::move(ys));
    kgTab.chart->setFrame(QStringLiteral("KG Máximo"),
                          byMass ? QStringLiteral("Deslocamento [t]") : QStringLiteral("Volume deslocado [m³]"),
                          QStringLiteral("KG máx. [m]"));
    kgTab.csv->setEnabled(true);
    kgTab.imagem->setEnabled(true);
}

void BookletWindow::exportCsv(const QString& what, const std::string& text) {
    // The suggested name is the table's name, " - ", and the hull file's stem; an empty path from
    // the dialog means the user cancelled.
    const QString name = what + QStringLiteral(" - ") + qs(report::stemName(main_.state().hull.filename));
    const QString path = main_.platform().chooseFileToSave(QStringLiteral("Exportar CSV"), name,
                                                           QStringLiteral("Arquivos CSV (*.csv)"),
                                                           QStringLiteral("csv"), QDir::currentPath());
    if (path.isEmpty()) return;
    QString reason;
    if (!writeFileReplacing(path, text, &reason))
        main_.platform().message(QStringLiteral("ERRO"), saveFailedMessage(path, reason));
}

}  // namespace tavrels::gui
