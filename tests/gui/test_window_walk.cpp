// A user's walk through the window: import, a condition in draft mode and one
// in displacement mode with free trim, the tables and the chart hand-over,
// "Alterar", "Resetar"; and `tavrels FILE`.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "kit/busy.h"
#include "kit/numbers.h"
#include "window/startup.h"
#include "app/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "window/ChartArea.h"
#include "base/format.h"
#include "stability/heel.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// The core's answer for the same hull and condition, as the window would show it.
AnalysisState reference(const char* file, const ConditionInputs& in) {
    // Builds the expected state through the core alone: it imports the sample, loads it into a
    // fresh AnalysisState and applies the same inputs the test types into the window. The window's
    // tables are then checked cell by cell against this state.
    AnalysisState st;
    ImportResult r = importOffsetsFile(sample(file).toStdString());
    loadImport(st, std::move(*r.imported));
    applyCondition(st, in);
    return st;
}

// Renders a value the way the tables show it: four decimals with a comma as the separator, so 100
// becomes "100,0000". This matches the literal expected in the first particulars cell after
// import.
QString shown(double v) { return QString::fromStdString(formatFixed(v, 4, ',')); }

// Checks both tables against the core's answer. The particulars table is compared in column 1
// only. The section table is compared in full, five columns per row, after its row count is
// checked against the core's section rows.
void compareTables(const QWidget* w, const AnalysisState& ref) {
    const auto rows = particulars(ref);
    // Assumes at least 28 particulars rows, each with a value, once a condition is applied. Each
    // row's name is the failure message, so a mismatch names the quantity.
    for (int r = 0; r < 28; ++r)
        QVERIFY2(cell(w, "StringGrid_DadosHid", r, 1) == shown(*rows[r].value), rows[r].name);
    // Every section row must match, so a table with extra or missing rows fails on the count
    // before any cell is read.
    const auto& sections = sectionRows(ref);
    QCOMPARE(find<QTableWidget>(w, "StringGrid_DadosHid_Detalh")->rowCount(), int(sections.size()));
    for (int r = 0; r < int(sections.size()); ++r)
        for (int c = 0; c < 5; ++c) QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", r, c), shown(sections[r][c]));
}

// Clicks the middle of one header section, as a user would. The column is scrolled into view
// first, so its viewport position lies inside the header. For example, a section at x = 200 that
// is 80 wide is clicked at x = 240, half the header's height down.
void clickHeader(const QWidget* w, const char* grid, int column) {
    auto* g = find<QTableWidget>(w, QLatin1String(grid));
    g->scrollTo(g->model()->index(0, column));
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

// True when the named button is checked. find aborts the test if no such button exists.
bool checked(const QWidget* w, const char* box) { return find<QAbstractButton>(w, QLatin1String(box))->isChecked(); }

}  // namespace

// Drives the real window on a fake platform, following the user's steps in order. Each later step
// relies on the state the earlier ones leave behind.
class WindowWalkTest : public QObject {
    Q_OBJECT
public:
    // Runs before QApplication exists, which QTEST_MAIN guarantees for a static initMain. Settings
    // that must precede the application object go here.
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    // One long walk rather than separate tests, because each stage (import, condition, tables,
    // chart, "Alterar", displacement, "Resetar") starts from the state the previous one leaves.
    void aUserWalksThroughTheWindow() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        // The spy is attached before the import, so its count covers every stateChanged emission
        // of the walk from the first.
        QSignalSpy changed(&t.window, &MainWindow::stateChanged);

        // Import through the (scripted) dialog.
        t.importFile(sample("wigley.txt"));
        // The scripted dialog was asked exactly once, and the window used the queued answer.
        QCOMPARE(t.platform.openRequests, 1);
        // Every hull the program reads first, then each kind.
        QCOMPARE(t.platform.lastOpenFilter,
                 QStringLiteral("Cascos (*.txt *.stl *.STL);;Text files (*.txt*);;STL (*.stl *.STL)"));
        QCOMPARE(t.platform.lastOpenFolder, QDir::currentPath());
        QVERIFY(t.platform.messages.isEmpty());
        // One import emits stateChanged once. The count reaches 2 only after the condition is
        // applied.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cell(w, "StringGrid_DadosHid", 0, 1), QStringLiteral("100,0000"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 1, 1), QStringLiteral("10,0000"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 2, 1), QStringLiteral("10,0000"));
        // Row 3 has no value until a condition is applied. Only the first three particulars are
        // known from the hull alone.
        QCOMPARE(cell(w, "StringGrid_DadosHid", 3, 1), QString());
        QCOMPARE(t.window.state().hull.stations(), std::size_t(41));
        QCOMPARE(t.window.proposedDraftRange().ate, 10.0);
        // The step is compared after rounding to two decimals, so the test does not depend on the
        // exact fraction.
        QCOMPARE(formatNumber(t.window.proposedDraftRange().passo, 2), QStringLiteral("1,67"));
        // After a hull loads, "Importar" is disabled and drawn at half opacity. Resetar brings it
        // back to full opacity.
        QVERIFY(!find(w, "btn_cotas")->isEnabled());
        QCOMPARE(opacityOf(find(w, "btn_cotas")), 0.5);
        QVERIFY(find(w, "btn_reset_pg")->isEnabled());
        QVERIFY(find(w, "panel_entry_data")->isEnabled());
        QVERIFY(find(w, "btn_checkbox_planodagua")->isEnabled() && checked(w, "btn_checkbox_planodagua"));
        QVERIFY(find(w, "btn_checkbox_OrthoView")->isEnabled());
        QVERIFY(!find(w, "panel_rotate")->isEnabled());
        screenshot(&t.window, QStringLiteral("02-hull-loaded"));

        // Draft mode.
        type(w, "edit_calado", QStringLiteral("5"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGz", QStringLiteral("4"));
        click(w, "btn_entry_data_apply");
        // On failure, the last message the window sent to the platform is printed, so an
        // unexpected dialog shows its text.
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        ConditionInputs draft;
        draft.calado = 5;
        draft.CGx = 50;
        draft.CGz = 4;
        // Draft mode: the window must agree with the core for draft 5, CGx 50 and CGz 4.
        compareTables(w, reference("wigley.txt", draft));
        // No override cursor may remain after the apply, so any busy cursor set during the
        // calculation was restored.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(find(w, "StringGrid_DadosHid_Detalh")->isVisible());
        // The checked table button is also disabled. That makes the table buttons behave as radio
        // buttons: the shown table cannot be unchecked by clicking it again.
        QVERIFY(checked(w, "btn_checkbox_DHD") && !find(w, "btn_checkbox_DHD")->isEnabled());
        QVERIFY(find(w, "btn_checkbox_DH")->isEnabled() && !find(w, "btn_checkbox_AE")->isEnabled());
        QVERIFY(find(w, "btn_checkbox_graph")->isEnabled());
        QVERIFY(!find(w, "panel_entry_data")->isEnabled());
        QVERIFY(find(w, "btn_entry_data_change")->isEnabled());
        QVERIFY(find(w, "panel_rotate")->isEnabled());
        QVERIFY(checked(w, "btn_checkbox_LCBeLCG") && find(w, "btn_checkbox_LCBeLCG")->isEnabled());
        QVERIFY(find(w, "panel_scrollbox")->isEnabled() && find(w, "panel_results")->isEnabled());
        QCOMPARE(find<QLabel>(w, "lb_viewport_banda")->text(), QStringLiteral("Banda: 0,00º"));
        QCOMPARE(find<QLabel>(w, "lb_viewport_trim")->text(),
                 QString::fromStdString(trimLabel(t.window.state().cond.correcaoProj[1])));
        QVERIFY(t.window.state().display.markersVisible);
        // Import and apply make two emissions; no other step so far may emit.
        QCOMPARE(changed.count(), 2);
        screenshot(&t.window, QStringLiteral("03-condition-applied"));

        // The tables as radio buttons.
        click(w, "btn_checkbox_DH");
        QVERIFY(find(w, "StringGrid_DadosHid")->isVisible() && !find(w, "StringGrid_DadosHid_Detalh")->isVisible());
        QVERIFY(!checked(w, "btn_checkbox_DHD") && !find(w, "btn_checkbox_DH")->isEnabled());
        QVERIFY(!find(w, "panel_results_export")->isEnabled());
        screenshot(&t.window, QStringLiteral("04-table-particulars"));
        click(w, "btn_checkbox_DHD");
        QVERIFY(find(w, "StringGrid_DadosHid_Detalh")->isVisible() && !checked(w, "btn_checkbox_DH"));
        QVERIFY(find(w, "panel_results_export")->isEnabled());
        // The export list offers five columns, the last being "Perimetro Sub.", and starts with
        // nothing ticked.
        auto* items = find<QListWidget>(w, "listbox_export_itemlist");
        QCOMPARE(items->count(), 5);
        QCOMPARE(items->item(4)->text(), QStringLiteral("Perimetro Sub."));
        QCOMPARE(items->item(0)->checkState(), Qt::Unchecked);
        screenshot(&t.window, QStringLiteral("05-table-sections"));

        // Chart mode: the section table hands over its first two columns.
        const QString x0 = cell(w, "StringGrid_DadosHid_Detalh", 0, 0);
        const QString sac3 = cell(w, "StringGrid_DadosHid_Detalh", 3, 1);
        const QString cz3 = cell(w, "StringGrid_DadosHid_Detalh", 3, 3);
        click(w, "btn_checkbox_graph");
        QVERIFY(find(w, "rect_panel_viewport_graphs")->isVisible() && !find(w, "Viewport3D1")->isVisible());
        const int rows = find<QTableWidget>(w, "StringGrid_DadosHid_Detalh")->rowCount();
        for (int r = 0; r < rows; ++r) {
            // Every row of columns 0 and 1 shows "PLOT" while the chart holds their values.
            QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", r, 0), QStringLiteral("PLOT"));
            QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", r, 1), QStringLiteral("PLOT"));
        }
        // A reference, so the checks after the header click read the chart's updated data.
        const ChartState& chart = t.window.chartArea()->data();
        QCOMPARE(int(chart.PlotXgraph.size()), rows);
        // Column 1 of the section table was handed over as the Y values: row 3 plots the value the
        // table showed.
        QCOMPARE(shown(chart.PlotYgraph[3]), sac3);
        QCOMPARE(chart.colunaPlot, 1);
        QCOMPARE(find<QLabel>(w, "lb_title")->text(), QStringLiteral("SAC(X) x Posição X"));
        QCOMPARE(find<QLabel>(w, "lb_axis_y")->text(), QStringLiteral("SAC(X)"));
        screenshot(&t.window, QStringLiteral("06-chart-mode"));

        // A header click restores the plotted column and hands over the clicked one.
        clickHeader(w, "StringGrid_DadosHid_Detalh", 3);
        QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", 3, 1), sac3);
        QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", 3, 3), QStringLiteral("PLOT"));
        QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", 0, 0), QStringLiteral("PLOT"));
        QCOMPARE(shown(chart.PlotYgraph[3]), cz3);
        QCOMPARE(chart.colunaPlot, 3);
        QCOMPARE(find<QLabel>(w, "lb_title")->text(), QStringLiteral("Centroide Zsub x Posição X"));
        // A click on column 0 must leave the plotted column at 3.
        clickHeader(w, "StringGrid_DadosHid_Detalh", 0);  // the X column is never plotted
        QCOMPARE(chart.colunaPlot, 3);
        // Leaving chart mode restores every cell from the model.
        click(w, "btn_checkbox_graph");
        QVERIFY(find(w, "Viewport3D1")->isVisible() && !find(w, "rect_panel_viewport_graphs")->isVisible());
        // Column 0 and column 3 show their numbers again, and the full tables match the core as
        // before chart mode.
        QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", 0, 0), x0);
        QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", 3, 3), cz3);
        compareTables(w, reference("wigley.txt", draft));

        // "Alterar": defaults back, results cleared, the hull kept.
        type(w, "edit_dens", QStringLiteral("1,000"));
        click(w, "btn_entry_data_change");
        QVERIFY(find(w, "panel_entry_data")->isEnabled() && !find(w, "btn_entry_data_change")->isEnabled());
        QVERIFY(checked(w, "btn_checkbox_DH") && find(w, "StringGrid_DadosHid")->isVisible());
        QCOMPARE(cell(w, "StringGrid_DadosHid", 0, 1), QStringLiteral("100,0000"));
        for (int r = 3; r < 28; ++r) QCOMPARE(cell(w, "StringGrid_DadosHid", r, 1), QString());
        // The cleared section table keeps four empty rows rather than none.
        QCOMPARE(find<QTableWidget>(w, "StringGrid_DadosHid_Detalh")->rowCount(), 4);
        QCOMPARE(cell(w, "StringGrid_DadosHid_Detalh", 0, 0), QString());
        QCOMPARE(find<QLineEdit>(w, "edit_dens")->text(), QStringLiteral("1,025"));
        QCOMPARE(find<QLineEdit>(w, "edit_calado")->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>(w, "edit_CGx")->text(), QStringLiteral("0"));
        QVERIFY(!find(w, "panel_rotate")->isEnabled() && !find(w, "btn_checkbox_graph")->isEnabled());
        QVERIFY(!checked(w, "btn_checkbox_LCBeLCG") && !find(w, "btn_checkbox_LCBeLCG")->isEnabled());
        QVERIFY(!t.window.state().display.markersVisible);
        // "Alterar" keeps the hull: still 41 stations.
        QCOMPARE(t.window.state().hull.stations(), std::size_t(41));

        // Displacement mode, free trim, the centre of gravity off the middle.
        click(w, "btn_checkbox_desloc");
        type(w, "edit_desloc", QStringLiteral("2000"));
        type(w, "edit_CGx", QStringLiteral("47,5"));
        type(w, "edit_CGz", QStringLiteral("3"));
        pressEnter(w, "edit_desloc");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        ConditionInputs mass;
        mass.immersion = ImmersionMode::Deslocamento;
        mass.desloc = 2000;
        mass.CGx = 47.5;
        mass.CGz = 3;
        const AnalysisState ref = reference("wigley.txt", mass);
        // Guards the test's meaning: with CGx off the middle, free trim must give a real trim, or
        // the trim label check would prove nothing.
        QVERIFY(std::abs(ref.cond.correcaoProj[1]) > 0.01);  // the hull trims
        compareTables(w, ref);
        QCOMPARE(find<QLabel>(w, "lb_viewport_trim")->text(), QString::fromStdString(trimLabel(ref.cond.correcaoProj[1])));
        screenshot(&t.window, QStringLiteral("08-displacement-free-trim"));
        click(w, "btn_checkbox_DH");
        screenshot(&t.window, QStringLiteral("09-displacement-particulars"));

        // "Resetar": the empty stage.
        click(w, "btn_reset_pg");
        QVERIFY(t.window.state().hull.empty());
        QVERIFY(find(w, "btn_cotas")->isEnabled());
        QCOMPARE(opacityOf(find(w, "btn_cotas")), 1.0);
        QVERIFY(!find(w, "btn_reset_pg")->isEnabled());
        QCOMPARE(opacityOf(find(w, "btn_reset_pg")), 0.5);
        QVERIFY(!find(w, "panel_entry_data")->isEnabled());
        QCOMPARE(opacityOf(find(w, "panel_entry_data")), 0.6);
        QVERIFY(!find(w, "panel_rotate")->isEnabled());
        QCOMPARE(opacityOf(find(w, "panel_rotate")), 0.6);
        QVERIFY(!find(w, "panel_IMO")->isEnabled() && !find(w, "panel_results_export")->isEnabled());
        // These display options stay checked but disabled and half transparent until a hull is
        // loaded.
        for (const char* box : {"btn_checkbox_ppPlot", "btn_checkbox_base", "btn_checkbox_mn", "btn_checkbox_grade",
                                "btn_checkbox_corposub", "btn_checkbox_StrokeCube"}) {
            QVERIFY2(checked(w, box) && !find(w, box)->isEnabled(), box);
            QCOMPARE(opacityOf(find(w, box)), 0.5);
        }
        QVERIFY(!checked(w, "btn_checkbox_LCBeLCG") && !checked(w, "btn_checkbox_planodagua"));
        QVERIFY(!checked(w, "btn_checkbox_mesh"));
        QVERIFY(!checked(w, "btn_checkbox_OrthoView"));  // the 3D view (step 14) enables it again
        QCOMPARE(find<QAbstractButton>(w, "btn_checkbox_grade")->text(), QStringLiteral("Grade: 1 x 1"));
        QVERIFY(checked(w, "btn_checkbox_DH") && find(w, "StringGrid_DadosHid")->isVisible());
        QVERIFY(!find(w, "btn_checkbox_DHD")->isEnabled() && !find(w, "btn_checkbox_AE")->isEnabled());
        QVERIFY(!find(w, "btn_checkbox_graph")->isEnabled() && !checked(w, "btn_checkbox_graph"));
        QVERIFY(checked(w, "btn_checkbox_calado_maximo") && checked(w, "btn_checkbox_trim_livre"));
        QVERIFY(checked(w, "btn_checkbox_IMO_original"));
        for (int r = 0; r < 28; ++r) QCOMPARE(cell(w, "StringGrid_DadosHid", r, 1), QString());
        // The cleared stability table keeps four rows, like the cleared section table.
        QCOMPARE(find<QTableWidget>(w, "StringGrid_Analise_Estabil")->rowCount(), 4);
        QCOMPARE(find<QLineEdit>(w, "edit_desloc")->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>(w, "edit_Ate")->text(), QStringLiteral("180"));
        QCOMPARE(find<QLabel>(w, "lb_viewport_trim")->text(), QStringLiteral("Trim: 0º"));
        // Density returns to its default of 1,025 in the state, not only in the edit.
        QCOMPARE(t.window.state().cond.rho, 1.025);
        screenshot(&t.window, QStringLiteral("07-after-reset"));

        // A new hull can be imported.
        t.importFile(sample("box_barge.txt"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 1, 1), QStringLiteral("20,0000"));
        QVERIFY(!find(w, "btn_cotas")->isEnabled());
    }

    // With no answer queued, the fake dialog reports a cancel. The window must stay in its empty
    // state with nothing reported.
    void aCancelledDialogChangesNothing() {
        WindowUnderTest t;
        click(&t.window, "btn_cotas");  // no scripted answer: the user cancels
        QCOMPARE(t.platform.openRequests, 1);
        QVERIFY(t.platform.messages.isEmpty());
        QVERIFY(t.window.state().hull.empty());
        QVERIFY(find(&t.window, "btn_cotas")->isEnabled());
        QVERIFY(find(&t.window, "panel_scrollbox")->isEnabled() && find(&t.window, "panel_results")->isEnabled());
    }

    // With only the program name there is no file. A single argument is taken as the file to open.
    void theFileOnTheCommandLineIsImported() {
        QCOMPARE(fileFromArguments({QStringLiteral("tavrels")}), QString());
        QCOMPARE(fileFromArguments({QStringLiteral("tavrels"), sample("kcs.txt")}), sample("kcs.txt"));

        WindowUnderTest t;
        // openFile imports without the dialog: the platform records no open request.
        QVERIFY(t.window.openFile(sample("series60_cb060.txt")));
        QCOMPARE(cell(&t.window, "StringGrid_DadosHid", 0, 1), QStringLiteral("121,9200"));
        QVERIFY(!find(&t.window, "btn_cotas")->isEnabled());
        QVERIFY(find(&t.window, "panel_entry_data")->isEnabled());
        QCOMPARE(t.platform.openRequests, 0);

        // A refused file says what "Importar" says and leaves the window empty.
        WindowUnderTest refused;
        // The file lives in a temporary folder that is removed when dir goes out of scope at the
        // end of the test.
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("bad.txt"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Content the importer rejects. The expected message is the kMsgInvalidCharacter one that
        // "Importar" also shows.
        f.write("0 0 0\n1 +1 0\n");
        f.close();
        // openFile reports failure by returning false, sends exactly one message and loads no
        // hull.
        QVERIFY(!refused.window.openFile(bad));
        QCOMPARE(refused.platform.messages.size(), 1);
        QCOMPARE(refused.platform.last().text, QString::fromUtf8(kMsgInvalidCharacter));
        QVERIFY(refused.window.state().hull.empty());
        QVERIFY(find(&refused.window, "btn_cotas")->isEnabled());
    }
};

// Creates the application, calling initMain before it, then runs every private slot in declaration
// order.
QTEST_MAIN(WindowWalkTest)
#include "test_window_walk.moc"
