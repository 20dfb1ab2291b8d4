// The longitudinal strength through the real window: the table of a
// condition of items, its chart and its export, and no trace of it without
// items.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "kit/numbers.h"
#include "window/ChartArea.h"
#include "window/ItemsDialog.h"
#include "window/ResultTables.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Appends a row with the add button, then writes the cells into the last row in column order. It
// relies on the button adding exactly one row at the end and creating an item for every cell
// written; empty strings leave a column blank.
void typeRow(ItemsDialog* d, const QStringList& cells) {
    click(d, "btn_itens_adicionar");
    const int r = d->StringGrid_Itens->rowCount() - 1;
    for (int c = 0; c < cells.size(); ++c) d->StringGrid_Itens->item(r, c)->setText(cells[c]);
}

// The box barge 100 x 20 x 10 with its hull spread evenly and a cargo amidships.
void chooseBargeItems(WindowUnderTest& t, bool extents = true) {
    // The items editor is found as a child of the window by object name and must exist once the
    // button has been clicked; the run stops outright otherwise.
    click(&t.window, "btn_itens");
    auto* d = t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens"));
    if (!d) qFatal("the items editor did not open");
    // Columns 9 and 10 hold the extents. The hull spreads 7200 t over 0–100 m, which is 72 t/m,
    // and the cargo spreads 1000 t over 45–55 m, which is 100 t/m. With extents false, both stay
    // blank and the items are point masses.
    typeRow(d, {"Casco", "7200", "50", "0", "5", "", "", "", "", extents ? "0" : "", extents ? "100" : ""});
    typeRow(d, {"Carga", "1000", "50", "0", "6", "", "", "", "", extents ? "45" : "", extents ? "55" : ""});
    click(d, "btn_itens_ok");
    // Waits until the dialog has been destroyed, so the items are in the window before the next
    // click.
    QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));
    // Selects the items as the loading condition, instead of a displacement.
    click(&t.window, "btn_checkbox_itens");
}

// Returns the first row whose column 0 parses to x within 1e-9, or -1 if there is none. An
// unparsable cell becomes NAN, whose difference never compares below the tolerance.
int rowAt(const QTableWidget* g, double x) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (std::abs(parseNumber(g->item(r, 0)->text()).value_or(NAN) - x) < 1e-9) return r;
    return -1;
}

}  // namespace

class StrengthWindowTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before the QApplication exists, so this setup comes first.
    static void initMain() { configureBeforeApplication(); }

private slots:
    // Runs once, after the application object has been created.
    void initTestCase() { configureApplication(*qApp); }

    void itemsConditionShowsChartsAndExportsItsStrength() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        const QWidget* w = &t.window;
        auto* box = find<QCheckBox>(w, "btn_checkbox_resistencia");
        auto* grid = find<QTableWidget>(w, "StringGrid_Resistencia");
        // The strength box stays hidden until a condition made of items has been applied.
        QVERIFY(box->isHidden());
        chooseBargeItems(t);
        click(w, "btn_entry_data_apply");
        // The message text is read only to explain a failure.
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QVERIFY(!box->isHidden() && box->isEnabled());
        QCOMPARE(box->text(), QStringLiteral("Resistência Longitudinal"));
        box->click();
        QVERIFY(grid->isVisible());
        QVERIFY(!find<QCheckBox>(w, "btn_checkbox_DHD")->isChecked());

        // Sagging: SF of 450 t either side of the cargo, none amidships, BM of 11 250 t·m there.
        const struct {
            double x, sf, bm;
        } expected[] = {{0, 0, 0}, {45, -450, 10125}, {50, 0, 11250}, {55, 450, 10125}, {100, 0, 0}};
        for (const auto& e : expected) {
            const int r = rowAt(grid, e.x);
            QVERIFY2(r >= 0, qPrintable(QString::number(e.x)));
            // Shear force is compared by magnitude, so either sign convention passes; the bending
            // moment below is compared with its sign.
            QVERIFY2(std::abs(std::abs(ResultTables::cellNumber(grid, r, 4)) - std::abs(e.sf)) < 0.01,
                     qPrintable(grid->item(r, 4)->text()));
            QVERIFY2(std::abs(ResultTables::cellNumber(grid, r, 5) - e.bm) < 0.05, qPrintable(grid->item(r, 5)->text()));
        }
        const int mid = rowAt(grid, 50);
        // The cell text uses a comma decimal separator and four decimals.
        QCOMPARE(grid->item(mid, 5)->text(), QStringLiteral("11250,0000"));
        QCOMPARE(ResultTables::cellNumber(grid, mid, 1), 72.0 + 100.0);  // t/m of hull and cargo
        QCOMPARE(ResultTables::cellNumber(grid, mid, 2), 82.0);          // 1,025 x 20 x 4

        // Its chart: the shear force first, the bending moment by its header; the table comes back whole.
        click(w, "btn_checkbox_graph");
        // Turning the charts on also selects the per-station details table; the click on the box
        // that follows switches the chart to the strength table.
        QVERIFY(find<QCheckBox>(w, "btn_checkbox_DHD")->isChecked());
        box->click();
        ChartArea* chart = find<ChartArea>(w, "rect_panel_viewport_graphs");
        // The charted column shows "PLOT" in place of its numbers, and the chart has one Y value
        // per grid row.
        QCOMPARE(grid->item(mid, 4)->text(), QStringLiteral("PLOT"));
        QCOMPARE(chart->data().PlotYgraph.size(), std::size_t(grid->rowCount()));
        QVERIFY(std::abs(chart->data().PlotYgraph[std::size_t(mid)]) < 0.01);
        // Only the strength table is marked as charted; the details table keeps its numbers.
        QVERIFY(!find<QTableWidget>(w, "StringGrid_DadosHid_Detalh")->item(0, 1)->text().contains("PLOT"));
        t.window.resize(885, 510);
        screenshot(&t.window, QStringLiteral("strength-chart-885x510"));
        // The signal is emitted directly, as a header click would be. It charts column 5 and
        // restores the shear force column to numbers.
        grid->horizontalHeader()->sectionClicked(5);
        QCOMPARE(chart->data().PlotYgraph[std::size_t(mid)], 11250.0);
        QVERIFY(std::abs(ResultTables::cellNumber(grid, mid, 4)) < 0.01);
        t.window.resize(1600, 1000);
        screenshot(&t.window, QStringLiteral("strength-chart-1600x1000"));
        // Turning the charts off brings the whole table back with its numbers.
        click(w, "btn_checkbox_graph");
        QCOMPARE(grid->item(mid, 5)->text(), QStringLiteral("11250,0000"));
        QCOMPARE(grid->item(mid, 0)->text(), QStringLiteral("50,0000"));
        screenshot(&t.window, QStringLiteral("strength-table-1600x1000"));
        t.window.resize(885, 510);
        screenshot(&t.window, QStringLiteral("strength-table-885x510"));

        // Exported as the other tables.
        auto* list = find<QListWidget>(w, "listbox_export_itemlist");
        // The strength table adds to the list of export items, which holds six entries here.
        QCOMPARE(list->count(), 6);
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("resistencia.txt"));
        // Queues the path that the next save dialog answers with.
        t.platform.saveAnswers << path;
        click(w, "btn_export");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY2(text.contains("Momento Fletor") && text.contains("11250,0000"), text.left(400).constData());

        // Saved and opened in a fresh window: the extents come back, and the strength with them.
        const QString project = dir.filePath(QStringLiteral("barca.tavrels"));
        t.platform.saveAnswers << project;
        click(w, "btn_salvar_projeto");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        {
            WindowUnderTest other;
            // A second window that opens the saved project must rebuild the strength from the
            // stored extents alone.
            QVERIFY(other.window.openFile(project));
            const auto* again = find<QTableWidget>(&other.window, "StringGrid_Resistencia");
            QVERIFY(!find<QCheckBox>(&other.window, "btn_checkbox_resistencia")->isHidden());
            QCOMPARE(again->rowCount(), grid->rowCount());
            QCOMPARE(again->item(rowAt(again, 50), 5)->text(), QStringLiteral("11250,0000"));
        }

        // "Relatório PDF..." carries the strength section the table shows.
        const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
        t.platform.saveAnswers << pdf;
        click(w, "btn_relatorio");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // Needs the pdftotext tool on the PATH; its text output is searched for the section title
        // and the moment.
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Resistência Longitudinal")), qPrintable(printed.left(400)));
        QVERIFY(printed.contains(QStringLiteral("11250")));

        // "Alterar": gone with its condition, the particulars shown.
        click(w, "btn_entry_data_change");
        QVERIFY(box->isHidden() && !box->isChecked());
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(find<QCheckBox>(w, "btn_checkbox_DH")->isChecked());
        QVERIFY(find<QTableWidget>(w, "StringGrid_DadosHid")->isVisible());
    }

    void withoutItemsNothingChanges() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        const QWidget* w = &t.window;
        // A condition given by displacement and centre of gravity, with no items, must not produce
        // a strength table.
        find<QCheckBox>(w, "btn_checkbox_desloc")->setChecked(true);
        type(w, "edit_desloc", "8200");
        type(w, "edit_CGx", "50");
        type(w, "edit_CGz", "4");
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QVERIFY(find<QCheckBox>(w, "btn_checkbox_resistencia")->isHidden());
        QCOMPARE(find<QTableWidget>(w, "StringGrid_Resistencia")->rowCount(), 0);
        click(w, "btn_entry_data_change");
        // Items that are chosen but point masses still have a strength.
        chooseBargeItems(t, false);
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QVERIFY(!find<QCheckBox>(w, "btn_checkbox_resistencia")->isHidden());
        QVERIFY(find<QTableWidget>(w, "StringGrid_Resistencia")->rowCount() > 0);
    }
};

// Creates the application, calling initMain first, and runs every private slot as a test.
QTEST_MAIN(StrengthWindowTest)
#include "test_strength_window.moc"
