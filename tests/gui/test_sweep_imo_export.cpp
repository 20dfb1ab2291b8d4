// The heel sweep, the IMO criteria, the chart and the export in the real
// window, driven by object names; the core's own results are the reference.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableWidget>
#include <QtTest>

#include "gl/HullViewport.h"
#include "kit/caption.h"
#include "window/startup.h"
#include "app/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "window/ChartArea.h"
#include "kit/ChartPlot.h"
#include "results/export.h"
#include "base/format.h"
#include "stability/heel.h"
#include "stability/imo.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Object name of the stability table filled by the heel sweep.
const char* const kGrid = "StringGrid_Analise_Estabil";

// Imports a sample and applies a draft and a centre of gravity.
void applyCondition(WindowUnderTest& t, const char* sampleName, const char* draft, const char* cgx, const char* cgz) {
    // Each step must finish with no message. A failing QVERIFY here returns only from this helper,
    // though the failure is still recorded.
    t.importFile(sample(sampleName));
    QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
    type(&t.window, "edit_calado", QString::fromUtf8(draft));
    type(&t.window, "edit_CGx", QString::fromUtf8(cgx));
    type(&t.window, "edit_CGz", QString::fromUtf8(cgz));
    click(&t.window, "btn_entry_data_apply");
    QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
}

// The interval defaults to "1". All four values are typed as text, so the window parses them as
// the user would type them.
void setAngles(WindowUnderTest& t, const char* de, const char* ate, const char* passo, const char* timer = "1") {
    type(&t.window, "edit_De", QString::fromUtf8(de));
    type(&t.window, "edit_Ate", QString::fromUtf8(ate));
    type(&t.window, "edit_Passo", QString::fromUtf8(passo));
    type(&t.window, "edit_timer", QString::fromUtf8(timer));
}

// The sweep is driven by this timer, so an active timer means a sweep is still in progress.
bool running(WindowUnderTest& t) { return find<QTimer>(&t.window, QStringLiteral("Timer1"))->isActive(); }

// The core's sweep from the state the window had before its start.
std::vector<StabilityRow> coreRows(AnalysisState s, double de, double ate, double passo) {
    // The state is taken by value, so the window's copy is left untouched. A refused start gives
    // no rows; otherwise the sweep is ticked until it stops on its own, and the rows it produced
    // are returned.
    if (!startSweep(s, {de, ate, passo, 1}).ok) return {};
    while (s.sweep.running) tickSweep(s);
    return stabilityRows(s);
}

QStringList memoLines(WindowUnderTest& t) {
    // The report is compared line by line after splitting the memo on newlines.
    return find<QPlainTextEdit>(&t.window, QStringLiteral("txtbox"))->toPlainText().split(QLatin1Char('\n'));
}

QStringList coreReport(const AnalysisState& s, const ImoInputs& in) {
    // The reference report is evaluated from the swept angles, their KN values and the condition's
    // transverse GM, using the given criterion values.
    const ImoResult r = evaluateImo(s.sweep.AngleBanda, s.sweep.KNbanda, s.cond.GMt, in);
    QStringList l;
    for (const auto& line : r.report) l << QString::fromStdString(line);
    return l;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields an empty array, so the comparison fails instead of the
    // test crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The export items: column c checked when `which` holds it.
void checkItems(WindowUnderTest& t, std::initializer_list<int> which) {
    auto* list = find<QListWidget>(&t.window, QStringLiteral("listbox_export_itemlist"));
    // Clears every check first, so only the listed indices end up checked; each index must be
    // below the list's count.
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
    for (int c : which) list->item(c)->setCheckState(Qt::Checked);
}

// Scrolls the left-hand panels so that `name` sits at the top.
void scrollTo(WindowUnderTest& t, const char* name) {
    auto* area = find<QScrollArea>(&t.window, QStringLiteral("ScrollBox1"));
    // Maps the widget's top-left corner into the scroll area's content and scrolls to that height;
    // the scroll bar clamps values past its range.
    area->verticalScrollBar()->setValue(find(&t.window, name)->mapTo(area->widget(), QPoint(0, 0)).y());
}

ChartPlot* plotOf(WindowUnderTest& t) { return find<ChartPlot>(&t.window, QStringLiteral("layout_plot")); }

}  // namespace

class SweepImoExportTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void walkFromSweepToExport() {
        WindowUnderTest t;
        // The box barge at draft 4, with LCG 50 and KG 6.
        applyCondition(t, "box_barge.txt", "4", "50", "6");
        // A copy of the state before the sweep starts, used to replay the same sweep in the core.
        const AnalysisState applied = t.window.state();
        QWidget* w = &t.window;

        click(w, "btn_rotate");
        QVERIFY(running(t));
        // While it runs: four empty rows, the inputs closed, "Parar" open, progress shown.
        auto* grid = find<QTableWidget>(w, QLatin1String(kGrid));
        // While the sweep runs, the table holds four blank rows.
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(cell(w, kGrid, 0, 0), QString());
        QVERIFY(find(w, "btn_rotate_stop")->isEnabled());
        QVERIFY(!find(w, "panel_rotate")->isEnabled());
        QVERIFY(!find(w, "panel_IMO")->isEnabled());
        QVERIFY(!find(w, "panel_results")->isEnabled());
        QVERIFY(!find(w, "btn_speed_img_view_3D")->isEnabled());
        QVERIFY(!find(w, "btn_checkbox_mesh")->isEnabled());
        auto* progress = find<QProgressBar>(w, QStringLiteral("progress_rotate"));
        // The default sweep, 0 to 180 in steps of 5, has 180/5 + 1 = 37 angles.
        QCOMPARE(progress->maximum(), 37);
        scrollTo(t, "panel_rotate");
        screenshot(w, QStringLiteral("sweep-running"));

        // Up to 20 s for the timer-driven sweep to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!running(t), 20000);
        QVERIFY(t.platform.messages.isEmpty());
        // minimum − 1 is the value QProgressBar::reset leaves, so the bar reads as cleared.
        QCOMPARE(progress->value(), progress->minimum() - 1);  // cleared
        QVERIFY(!find(w, "btn_rotate_stop")->isEnabled());
        QVERIFY(find(w, "panel_rotate")->isEnabled());
        QVERIFY(find(w, "panel_IMO")->isEnabled());
        QVERIFY(find(w, "btn_checkbox_AE")->isEnabled());
        QVERIFY(find(w, "btn_speed_img_view_3D")->isEnabled());
        // Once the sweep ends, the viewport is shown upright again.
        QCOMPARE(find<QLabel>(w, QStringLiteral("lb_viewport_banda"))->text(), QStringLiteral("Banda: 0,00º"));

        // The table holds the core's rows, four decimals with a comma.
        const auto rows = coreRows(applied, 0, 180, 5);
        QCOMPARE(rows.size(), std::size_t(37));
        QCOMPARE(grid->rowCount(), 37);
        // All 37 rows and 9 columns must equal the core's values, formatted with four decimals and
        // a comma.
        for (int r = 0; r < 37; ++r)
            for (int c = 0; c < 9; ++c)
                QCOMPARE(cell(w, kGrid, r, c), QString::fromStdString(formatFixed(rows[r][c], 4)));
        click(w, "btn_checkbox_AE");
        QVERIFY(grid->isVisible());
        screenshot(w, QStringLiteral("sweep-done"));

        // IMO, original values: the core's report, then the box.
        const AnalysisState& st = t.window.state();
        click(w, "btn_IMO");
        // The memo holds exactly the core's report for the default IMO values; a message box
        // follows it.
        QCOMPARE(memoLines(t), coreReport(st, imoDefaults()));
        QCOMPARE(t.platform.last().text, QStringLiteral("Resultados abaixo."));
        QCOMPARE(t.platform.last().title, captionText());
        scrollTo(t, "panel_txtbox");
        screenshot(w, QStringLiteral("imo-report"));

        // Personalised values: Enter in an edit evaluates what was typed.
        auto* pers = find<QCheckBox>(w, QStringLiteral("btn_checkbox_IMO_pers"));
        auto* orig = find<QCheckBox>(w, QStringLiteral("btn_checkbox_IMO_original"));
        // Switching to personalised values unchecks the original values, enables their panel and
        // moves the bold font to the chosen box.
        pers->click();
        QVERIFY(!orig->isChecked());
        QVERIFY(find(w, "panel_IMO_pers")->isEnabled());
        QVERIFY(pers->font().bold() && !orig->font().bold());
        type(w, "edit_cr1_valor", QStringLiteral("0,5"));
        type(w, "edit_cr4_em", QStringLiteral("27,5"));
        // Enter in any criterion edit evaluates what has been typed in all of them.
        pressEnter(w, "edit_cr1_valor");
        ImoInputs changed = imoDefaults();
        // The expected inputs are parsed by the same field parser the window uses.
        changed.cr1Valor = *imoField("0,5");
        changed.cr4Em = *imoField("27,5");
        QCOMPARE(memoLines(t), coreReport(st, changed));
        QVERIFY(memoLines(t).contains(QStringLiteral("Criterio 4 - GZ(27,5º) >= 0,20:")));
        // Going back to the original values disables the panel and writes the defaults back into
        // the edits.
        orig->click();  // back to the IMO's values, texts restored
        QVERIFY(!pers->isChecked());
        QVERIFY(!find(w, "panel_IMO_pers")->isEnabled());
        QCOMPARE(find<QLineEdit>(w, QStringLiteral("edit_cr1_valor"))->text(), QStringLiteral("0,055"));
        QCOMPARE(find<QLineEdit>(w, QStringLiteral("edit_cr4_em"))->text(), QStringLiteral("30"));

        // Chart of the stability table: GZ against the angle.
        click(w, "btn_checkbox_graph");  // charts the per-station table first
        click(w, "btn_checkbox_AE");
        ChartPlot* plot = plotOf(t);
        QTRY_VERIFY(plot->isVisible() && !plot->plotRect().isEmpty());
        QCOMPARE(cell(w, kGrid, 0, 1), QStringLiteral("PLOT"));
        QCOMPARE(plot->xs().size(), std::size_t(37));
        // Row 6 is 30°. The plotted Y equals the cell rounded to four decimals, which shows the
        // chart uses the table's rounded values.
        QCOMPARE(plot->ys()[6], std::stod(formatFixed(rows[6][1], 4, '.')));
        screenshot(w, QStringLiteral("chart-gz"));

        // Under the GZ curve, the criteria's reference lines as the report
        // draws them: the angles of criterion 3 and the GZ of criterion 4.
        const ChartReferences refs = plot->references();
        // The two vertical lines are at 30° and 40°, and the horizontal line is at GZ 0.20.
        QCOMPARE(refs.verticals.size(), std::size_t(2));
        QCOMPARE(refs.verticals[0].value, 30.0);
        QCOMPARE(refs.verticals[1].label, std::string("40º"));
        QCOMPARE(refs.horizontals.size(), std::size_t(1));
        QCOMPARE(refs.horizontals[0].value, 0.20);
        QCOMPARE(refs.horizontals[0].label, std::string("GZ = 0,20"));

        // Pick the point at 30 degrees; the readout says so; drag it away.
        plot->repaint();
        QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, plot->screenPoint(6).toPoint());
        // The readout gives X and Y with four decimals and a comma, separated by three spaces.
        const QString readout = QStringLiteral("X: 30,0000   Y: ") + QString::fromStdString(formatFixed(rows[6][1], 4));
        QCOMPARE(find<QLabel>(w, QStringLiteral("lb_graph_data"))->text(), readout);
        QWidget* panel = find(w, "panel_graph_data");
        QVERIFY(panel->isVisible());
        // The grab point lies 20,6 inside the readout panel. The panel must end up at the release
        // point minus that offset, so it moves with the mouse.
        const QPoint from = panel->pos() + QPoint(20, 6);
        QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, from);
        // Sent directly as a QMouseEvent so that the move carries the held left button.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, -30)), plot->mapToGlobal(QPointF(from + QPoint(60, -30))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, -30));
        QCOMPARE(panel->pos(), from + QPoint(60, -30) - QPoint(20, 6));

        // A header click charts TCB (negative); the constant displacement next.
        grid->horizontalHeader()->sectionClicked(6);
        QCOMPARE(cell(w, kGrid, 3, 1), QString::fromStdString(formatFixed(rows[3][1], 4)));  // GZ back
        QCOMPARE(cell(w, kGrid, 3, 6), QStringLiteral("PLOT"));
        QVERIFY(!panel->isVisible());
        QVERIFY(plot->ys()[3] < 0);
        QVERIFY(plot->references().empty());  // the lines belong to GZ alone

        // Export while charting: the "PLOT" cells are written as their numbers.
        QTemporaryDir dir;
        ExportTable expected;
        // The expected columns hold the core's values, rounded to four decimals and parsed back,
        // so the export must write the charted "PLOT" cells as those numbers.
        for (const char* h : kStabilityHeaders) expected.headers.emplace_back(h);
        expected.columns.assign(9, {});
        for (const auto& row : rows)
            for (int c = 0; c < 9; ++c) expected.columns[c].push_back(std::stod(formatFixed(row[c], 4, '.')));
        struct ExportCase {
            const char* name;
            std::initializer_list<int> items;
            bool byColumns;
            // The header line is checked only where it is given; the whole file is always compared
            // with exportText.
            const char* firstLine;  // nullptr: not compared on its own
        };
        const ExportCase cases[] = {
            {"angle and GZ by columns", {0, 1}, true, "      Ângulo [º]               GZ "},
            {"charted displacement and TCB by rows", {2, 6}, false, nullptr},
            {"every column by columns", {0, 1, 2, 3, 4, 5, 6, 7, 8}, true,
             "      Ângulo [º]               GZ    Desloc. [Vol]  Desloc. [Massa]     LCB a.p.E.P."
             "       LCB a.p.O.              TCB       VCB a.p.O.         Trim [º]"},
            {"nothing by rows", {}, false, nullptr},
        };
        int n = 0;
        for (const auto& c : cases) {
            checkItems(t, c.items);
            // Checking one layout box must uncheck the other; the next two checks confirm they
            // exclude each other.
            find<QCheckBox>(w, c.byColumns ? QStringLiteral("btn_checkbox_export_coluna")
                                           : QStringLiteral("btn_checkbox_export_linha"))
                ->setChecked(true);
            QVERIFY(find<QCheckBox>(w, QStringLiteral("btn_checkbox_export_coluna"))->isChecked() == c.byColumns);
            QVERIFY(find<QCheckBox>(w, QStringLiteral("btn_checkbox_export_linha"))->isChecked() != c.byColumns);
            const QString path = dir.filePath(QStringLiteral("export-%1.txt").arg(++n));
            t.platform.saveAnswers << path;
            // Clears the recorded messages, so each case's check sees only its own export.
            t.platform.clear();
            click(w, "btn_export");
            QVERIFY2(t.platform.messages.isEmpty(), c.name);
            std::vector<bool> checked(9, false);
            // Marks which of the nine columns exportText should include, matching the checked list
            // items.
            for (int i : c.items) checked[i] = true;
            const QByteArray bytes = readAll(path);
            QCOMPARE(bytes, QByteArray::fromStdString(
                                exportText(expected, checked, c.byColumns ? ExportLayout::colunas : ExportLayout::linhas)));
            // Lines end with CRLF; the first line is everything up to the first CRLF.
            if (c.firstLine) QCOMPARE(bytes.left(bytes.indexOf("\r\n")), QByteArray(c.firstLine));
            // The file must not start with a UTF-8 byte order mark.
            QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        }
        // The save dialog's title, file name, filter, suffix and folder, as recorded by the
        // platform.
        QCOMPARE(t.platform.lastSaveTitle, QStringLiteral("Salvar Resultados"));
        QCOMPARE(t.platform.lastSaveFileName, QStringLiteral("Resultados - Tavrels"));
        QCOMPARE(t.platform.lastSaveFilter, QStringLiteral("Text files (*.txt*)"));
        QCOMPARE(t.platform.lastSaveSuffix, QStringLiteral("txt"));
        QCOMPARE(t.platform.lastSaveFolder, QDir::currentPath());

        // A folder cannot be written: "ERRO" naming it, nothing left behind.
        const qsizetype filesBefore = QDir(dir.path()).entryList(QDir::Files).size();
        // A folder as the answer cannot be written. The error must name it with native separators,
        // and the file count must stay the same.
        t.platform.saveAnswers << dir.path();
        click(w, "btn_export");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QVERIFY(t.platform.last().text.contains(QDir::toNativeSeparators(dir.path())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), filesBefore);
        // A cancelled dialog writes nothing.
        t.platform.clear();
        // No queued answer is left, so the dialog returns as cancelled: no message, no file.
        click(w, "btn_export");
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), filesBefore);

        // The pop-up list opens above "Itens" and closes again.
        click(w, "btn_export_itemlist");
        QWidget* popup = find(w, "popup");
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTest::qWait(50);
        // The popup's bottom edge lies at or above the top of the "Itens" button, in global
        // coordinates.
        QVERIFY(popup->geometry().bottom() <= find(w, "btn_export_itemlist")->mapToGlobal(QPoint(0, 0)).y());
        checkItems(t, {0, 1, 6});
        QScreen* screen = t.window.screen();
        const QRect area = t.window.frameGeometry().united(popup->frameGeometry());
        // Grabs the screen area that covers both the window and the popup, so the popup appears in
        // the picture.
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/export-popup.png"));
        popup->hide();

        // A constant column: the centroid Y of the upright sections is 0 at
        // every station; the chart pads its range instead of dividing by zero.
        click(w, "btn_checkbox_DHD");
        auto* sections = find<QTableWidget>(w, QStringLiteral("StringGrid_DadosHid_Detalh"));
        // Charts column 2 of the details table, the section centroid Y, which is 0 at every
        // station.
        sections->horizontalHeader()->sectionClicked(2);
        QCOMPARE(find<QLabel>(w, QStringLiteral("lb_title"))->text(), QStringLiteral("Centroide Ysub x Posição X"));
        plot->repaint();
        QVERIFY(plot->xs().size() > 2);
        for (std::size_t i = 0; i < plot->xs().size(); ++i) {
            QCOMPARE(plot->ys()[i], 0.0);
            // Every constant value maps to the vertical centre of the plot area.
            QCOMPARE(plot->screenPoint(i).y(), plot->plotRect().center().y());
        }
        screenshot(w, QStringLiteral("chart-constant"));

        // The chart as a picture.
        const QString png = dir.filePath(QStringLiteral("grafico.png"));
        t.platform.saveAnswers << png;
        // The file name comes from the queued answer; a readable image must result.
        plot->saveImageInteractive();
        QVERIFY(!QImage(png).isNull());
    }

    void refusedStarts_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("message");
        const QString angles = QString::fromUtf8(kMsgAngulosInvalidos);
        const QString tempo = QString::fromUtf8(kMsgTempoInvalido);
        QTest::newRow("step past the end") << "0" << "10" << "20" << "1" << angles;
        QTest::newRow("end before start") << "40" << "10" << "5" << "1" << angles;
        // 180/0,0017 rounds down to 105882 steps, which gives 105883 angles and is refused as too
        // many.
        QTest::newRow("zero step") << "0" << "10" << "0" << "1" << angles;
        // the batch tool's limit: 105883 angles would run for hours
        QTest::newRow("too many angles") << "0" << "180" << "0,0017" << "1" << QString::fromUtf8(kMsgMuitosAngulos);
        // The angles are checked before the interval, so bad values in both report the angles.
        QTest::newRow("bad angles before a bad interval") << "0" << "10" << "20" << "x" << angles;
        QTest::newRow("interval 0") << "0" << "10" << "5" << "0" << tempo;
        QTest::newRow("interval one half") << "0" << "10" << "5" << "0,5" << tempo;
        QTest::newRow("interval -3") << "0" << "10" << "5" << "-3" << tempo;
        QTest::newRow("angle not a number") << "0" << "dez" << "5" << "1" << "'dez' não é um número válido.";
        QTest::newRow("interval not a number") << "0" << "10" << "5" << "1ms" << "'1ms' não é um número válido.";
    }

    void refusedStarts() {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, passo);
        QFETCH(QString, timer);
        QFETCH(QString, message);
        WindowUnderTest t;
        applyCondition(t, "box_barge.txt", "4", "50", "6");
        QWidget* w = &t.window;
        // A completed sweep first: a refused start must leave it usable.
        setAngles(t, "0", "20", "5");
        pressEnter(w, "edit_Passo");
        QTRY_VERIFY(!running(t));
        QCOMPARE(cell(w, kGrid, 4, 0), QStringLiteral("20,0000"));

        setAngles(t, de.toUtf8(), ate.toUtf8(), passo.toUtf8(), timer.toUtf8());
        auto* mesh = find<QCheckBox>(w, QStringLiteral("btn_checkbox_mesh"));
        mesh->setChecked(true);
        t.platform.clear();
        // Enter in the interval edit starts the sweep, like the button.
        pressEnter(w, "edit_timer");
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QCOMPARE(t.platform.last().text, message);
        QVERIFY(!running(t));
        // Only an angles refusal unchecks the mesh box; every other refusal leaves it checked.
        QCOMPARE(mesh->isChecked(), message != QString::fromUtf8(kMsgAngulosInvalidos));
        QCOMPARE(find<QTableWidget>(w, QLatin1String(kGrid))->rowCount(), 5);
        QVERIFY(find(w, "panel_IMO")->isEnabled());
        QVERIFY(find(w, "btn_checkbox_AE")->isEnabled());
    }

    void acceptedIntervalsAndNullDisplacement() {
        WindowUnderTest t;
        applyCondition(t, "box_barge.txt", "4", "50", "6");
        QWidget* w = &t.window;
        // Both spellings give a 2 ms timer interval.
        for (const char* timer : {"2", "2,0"}) {
            // Start and end are equal, so the sweep has one angle whatever the step.
            setAngles(t, "30", "30", "5", timer);
            click(w, "btn_rotate");
            QCOMPARE(find<QTimer>(w, QStringLiteral("Timer1"))->interval(), 2);
            QTRY_VERIFY(!running(t));
            QCOMPARE(find<QTableWidget>(w, QLatin1String(kGrid))->rowCount(), 1);  // one row, 30 degrees
            QCOMPARE(cell(w, kGrid, 0, 0), QStringLiteral("30,0000"));
        }
        QVERIFY(t.platform.messages.isEmpty());

        // A condition without displacement (the window refuses to open the
        // panel for one; the state is set directly to reach the check).
        t.window.state().cond.DeslocProj = 0.0;
        const auto rowsBefore = t.window.state().sweep.AngleBanda;
        click(w, "btn_rotate");
        QCOMPARE(t.platform.last().text, QString::fromUtf8(kMsgDeslocamentoNulo));
        QVERIFY(!running(t));
        // A refused start leaves the earlier angles untouched.
        QCOMPARE(t.window.state().sweep.AngleBanda, rowsBefore);
    }

    void stopMidSweep() {
        WindowUnderTest t;
        applyCondition(t, "box_barge.txt", "4", "50", "6");
        QWidget* w = &t.window;
        // A 40 ms interval slows the sweep enough to stop it after a few angles.
        setAngles(t, "0", "180", "5", "40");
        click(w, "btn_rotate");
        auto* progress = find<QProgressBar>(w, QStringLiteral("progress_rotate"));
        QTRY_VERIFY(t.window.state().sweep.AngleBanda.size() >= 3);
        QVERIFY(progress->value() >= 3);
        QVERIFY(find<QLabel>(w, QStringLiteral("lb_viewport_banda"))->text() != QStringLiteral("Banda: 0,00º"));
        click(w, "btn_rotate_stop");
        QVERIFY(!running(t));
        QVERIFY(t.platform.messages.isEmpty());
        // A stopped sweep shows "0º", while a finished one shows "0,00º".
        QCOMPARE(find<QLabel>(w, QStringLiteral("lb_viewport_banda"))->text(), QStringLiteral("Banda: 0º"));
        // Stopping restores the four blank rows and closes the stability table and IMO until a
        // complete sweep has run.
        QCOMPARE(find<QTableWidget>(w, QLatin1String(kGrid))->rowCount(), 4);
        QCOMPARE(cell(w, kGrid, 0, 0), QString());
        QVERIFY(!find(w, "btn_checkbox_AE")->isEnabled());
        QVERIFY(!find(w, "panel_IMO")->isEnabled());
        QVERIFY(find<QCheckBox>(w, QStringLiteral("btn_checkbox_DHD"))->isChecked());
        QVERIFY(!find(w, "btn_rotate_stop")->isEnabled());
        QVERIFY(find(w, "panel_rotate")->isEnabled());
        QCOMPARE(progress->value(), progress->minimum() - 1);
        // Nothing more happens later.
        QTest::qWait(100);
        // After stopping, the swept angles stay empty and no further tick runs.
        QCOMPARE(t.window.state().sweep.AngleBanda.size(), std::size_t(0));
    }

    // A fast sweep is paced by its computation: the window is redrawn in
    // frames, not at every step, yet the table gets every row and the
    // readouts end at the last angle.
    void fastSweepIsNotPacedByTheRedraw() {
        WindowUnderTest t;
        applyCondition(t, "box_barge.txt", "4", "50", "6");
        QWidget* w = &t.window;
        const AnalysisState applied = t.window.state();
        // Steps of 1 give 181 angles at a 1 ms interval.
        setAngles(t, "0", "180", "1", "1");
        int redraws = 0;
        // Each stateChanged emission is counted as a redraw.
        QObject::connect(&t.window, &MainWindow::stateChanged, &t.window, [&redraws] { ++redraws; });
        click(w, "btn_rotate");
        QTRY_VERIFY_WITH_TIMEOUT(!running(t), 20000);
        QVERIFY(t.platform.messages.isEmpty());
        const auto rows = coreRows(applied, 0, 180, 1);
        QCOMPARE(rows.size(), std::size_t(181));
        QCOMPARE(find<QTableWidget>(w, QLatin1String(kGrid))->rowCount(), 181);
        for (int r : {0, 1, 90, 179, 180})
            for (int c = 0; c < 9; ++c)
                QCOMPARE(cell(w, kGrid, r, c), QString::fromStdString(formatFixed(rows[r][c], 4)));
        // Fewer than half as many redraws as rows.
        QVERIFY2(redraws < 181 / 2, qPrintable(QString::number(redraws)));
        // Everything held back during the run is painted again.
        for (const char* name : {"progress_rotate", "lb_viewport_banda", "lb_viewport_trim"})
            QVERIFY2(find(w, name)->updatesEnabled(), name);
        QCOMPARE(find<QLabel>(w, QStringLiteral("lb_viewport_banda"))->text(), QStringLiteral("Banda: 0,00º"));
    }

    // With "Gráficos" in its place the 3D view is not rebuilt at each step;
    // it is brought up to date once it is shown again.
    void hiddenViewerIsNotRebuiltBySweep() {
        WindowUnderTest t;
        // Without OpenGL the viewer does not exist and the test is skipped.
        auto* viewer = t.window.findChild<HullViewport*>(QStringLiteral("Viewport3D1"));
        if (!viewer) QSKIP("no OpenGL viewer on this platform");
        applyCondition(t, "box_barge.txt", "4", "50", "6");
        QWidget* w = &t.window;
        setAngles(t, "0", "60", "5", "5");
        // With the charts shown, the 3D viewer is hidden.
        find<QCheckBox>(w, QStringLiteral("btn_checkbox_graph"))->setChecked(true);
        QVERIFY(!viewer->isVisible());
        const std::size_t before = viewer->rebuilds();
        click(w, "btn_rotate");
        QTRY_VERIFY_WITH_TIMEOUT(!running(t), 20000);
        QVERIFY(t.platform.messages.isEmpty());
        // Not rebuilt during the sweep, then rebuilt exactly once when it is shown.
        QCOMPARE(viewer->rebuilds(), before);
        find<QCheckBox>(w, QStringLiteral("btn_checkbox_graph"))->setChecked(false);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->rebuilds(), before + 1);
    }

    void abortAtTheTrimLimit() {
        WindowUnderTest t;
        // Draft 9,9, LCG 49 and KG 2: this sweep is aborted by the trim limit.
        applyCondition(t, "box_barge.txt", "9,9", "49", "2");
        QWidget* w = &t.window;
        const AnalysisState applied = t.window.state();
        find<QCheckBox>(w, QStringLiteral("btn_checkbox_graph"))->setChecked(true);
        click(w, "btn_rotate");
        QTRY_VERIFY_WITH_TIMEOUT(!running(t), 20000);
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QCOMPARE(t.platform.last().text, QString::fromUtf8(kMsgTrimLimite));
        AnalysisState s = applied;
        QVERIFY(startSweep(s, {0, 180, 5, 1}).ok);
        // Keeps the last tick result, which must be aborted.
        SweepTick last = SweepTick::step;
        while (s.sweep.running) last = tickSweep(s);
        QCOMPARE(int(last), int(SweepTick::aborted));
        const auto rows = stabilityRows(s);
        auto* grid = find<QTableWidget>(w, QLatin1String(kGrid));
        // The table keeps the rows computed before the abort, which the core replay also gives.
        QCOMPARE(grid->rowCount(), int(rows.size()));
        QVERIFY(find<QCheckBox>(w, QStringLiteral("btn_checkbox_DHD"))->isChecked());
        // After the abort the charts are closed and the details table is shown; IMO and the
        // stability table stay available.
        QVERIFY(!find<QCheckBox>(w, QStringLiteral("btn_checkbox_graph"))->isChecked());
        QVERIFY(find(w, "panel_IMO")->isEnabled());
        QVERIFY(find(w, "btn_checkbox_AE")->isEnabled());
        QCOMPARE(find<QLabel>(w, QStringLiteral("lb_viewport_banda"))->text(), QStringLiteral("Banda: 0,00º"));
    }

    // The criteria's table beside the report: a row per verdict line of the
    // report, in its order, pass and fail told by word and colour; the weather
    // criterion's rows while it is checked; emptied with the report.
    void criteriaTableFollowsTheReport_data() {
        QTest::addColumn<QString>("cgz");
        QTest::addColumn<bool>("allPass");
        QTest::newRow("KG 6: every criterion met") << QStringLiteral("6") << true;
        QTest::newRow("KG 11: some fail") << QStringLiteral("11") << false;
    }

    void criteriaTableFollowsTheReport() {
        QFETCH(QString, cgz);
        QFETCH(bool, allPass);
        WindowUnderTest t;
        applyCondition(t, "box_barge.txt", "4", "50", cgz.toUtf8().constData());
        QWidget* w = &t.window;
        setAngles(t, "0", "90", "1");
        click(w, "btn_rotate");
        QTRY_VERIFY_WITH_TIMEOUT(!running(t), 20000);
        const auto* grid = find<QTableWidget>(w, QStringLiteral("StringGrid_Criterios"));
        QCOMPARE(grid->rowCount(), 0);
        // The first pass runs without the weather criterion and the second with it.
        for (int weather = 0; weather < 2; ++weather) {
            find<QCheckBox>(w, QStringLiteral("btn_checkbox_vento"))->setChecked(weather == 1);
            click(w, "btn_IMO");
            QStringList verdicts;  // the report's verdict lines, in order
            // Verdict lines start with three spaces followed by APROVADO or REPROVADO.
            for (const QString& l : memoLines(t))
                if (l.startsWith(QLatin1String("   APROVADO")) || l.startsWith(QLatin1String("   REPROVADO")))
                    verdicts << l;
            QCOMPARE(grid->columnCount(), 4);
            const QStringList headers{QStringLiteral("Critério"), QStringLiteral("Exigido"), QStringLiteral("Obtido"),
                                      QStringLiteral("Situação")};
            for (int c = 0; c < 4; ++c) QCOMPARE(grid->horizontalHeaderItem(c)->text(), headers[c]);
            QCOMPARE(grid->rowCount(), verdicts.size());
            QVERIFY(grid->rowCount() >= (weather ? 8 : 7));
            int failed = 0;
            for (int r = 0; r < grid->rowCount(); ++r) {
                const bool pass = verdicts[r].startsWith(QLatin1String("   APROVADO"));
                const QTableWidgetItem* v = grid->item(r, 3);
                QCOMPARE(v->text(), pass ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado"));
                const QColor c = v->foreground().color();
                // A pass is drawn in a colour with more green than red, and a fail in one with
                // more red than green.
                QVERIFY2(pass ? c.green() > c.red() : c.red() > c.green(), qPrintable(verdicts[r]));
                failed += pass ? 0 : 1;
                // Rows 0–5 are criteria 1–6, row 6 is a second line of criterion 6, and rows 7 and
                // later belong to criterion 7.
                if (r < 7) QVERIFY(grid->item(r, 0)->text().startsWith(QStringLiteral("Critério %1").arg(r < 6 ? r + 1 : 6)));
                else QVERIFY(grid->item(r, 0)->text().startsWith(QStringLiteral("Critério 7")));
            }
            // Only the pass without weather is checked against the expected overall result.
            if (weather == 0) QCOMPARE(failed == 0, allPass);
            // Row 3 shows the default criterion 4 requirement.
            QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("GZ(30º) >= 0,20"));
        }
        // A new sweep empties the report, and the table with it.
        click(w, "btn_rotate");
        QTRY_VERIFY_WITH_TIMEOUT(!running(t), 20000);
        QCOMPARE(grid->rowCount(), 0);
    }

    void imoRefusals() {
        WindowUnderTest t;
        applyCondition(t, "box_barge.txt", "4", "50", "6");
        QWidget* w = &t.window;
        // The sweep starts at 10°, so a criterion starting at 0 falls outside the swept angles.
        setAngles(t, "10", "60", "5");
        click(w, "btn_rotate");
        QTRY_VERIFY(!running(t));
        // Criterion 1 starts at 0, below the first angle swept.
        t.platform.clear();
        click(w, "btn_IMO");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QCOMPARE(t.platform.last().text, QString::fromUtf8(kMsgImoRange));
        QCOMPARE(find<QPlainTextEdit>(w, QStringLiteral("txtbox"))->toPlainText(), QString());
        // A criterion that is not a number: the conversion error, the memo empty.
        find<QCheckBox>(w, QStringLiteral("btn_checkbox_IMO_pers"))->click();
        // Criterion 1 now starts at 10, inside the sweep, so the invalid number in criterion 2 is
        // the only error.
        type(w, "edit_cr1_de", QStringLiteral("10"));
        type(w, "edit_cr2_valor", QStringLiteral("0,09x"));
        t.platform.clear();
        // Enter in another edit still converts every field, and exactly one message reports the
        // bad one.
        pressEnter(w, "edit_cr6_valor");
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.last().text, QStringLiteral("'0,09x' não é um número válido."));
        QCOMPARE(find<QPlainTextEdit>(w, QStringLiteral("txtbox"))->toPlainText(), QString());
    }
};

QTEST_MAIN(SweepImoExportTest)
#include "test_sweep_imo_export.moc"
