// The weather criterion in the window: the check box and "Parâmetros..." in
// the IMO panel, the dialog's refusals, the report section after the six
// criteria (the core's own lines) and lw1, lw2 on the GZ chart.
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "kit/ChartPlot.h"
#include "hydrostatics/condition.h"
#include "kit/numbers.h"
#include "stability/imo.h"
#include "stability/list_side.h"
#include "stability/weather.h"
#include "window/WeatherDialog.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Splits the report box on every newline, so the checks below compare the report line by line and
// in order, trailing empty lines included.
QStringList memoLines(WindowUnderTest& t) {
    return find<QPlainTextEdit>(&t.window, QStringLiteral("txtbox"))->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

// Drives the main window through the weather criterion: its dialog, the report it adds after the
// IMO criteria, and the lw1 and lw2 levels it puts on the GZ chart.
class WeatherWindowTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it builds the application object, so configuration that
    // must precede QApplication goes here.
    static void initMain() { configureBeforeApplication(); }

private slots:
    // Runs once after qApp exists, ahead of every test slot.
    void initTestCase() { configureApplication(*qApp); }

    void criterionFromTheDialogToTheReportAndTheChart() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        type(w, "edit_calado", QStringLiteral("4"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGz", QStringLiteral("6"));
        click(w, "btn_entry_data_apply");
        // Applying the entry data must raise no message; if one appears, the failure prints its
        // text.
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        click(w, "btn_rotate");
        // The sweep is driven by Timer1, so the test polls until the timer stops, allowing up to
        // 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(!find<QTimer>(w, QStringLiteral("Timer1"))->isActive(), 20000);
        QVERIFY(t.platform.messages.isEmpty());

        // Off by default: "Analisar" writes the six criteria only.
        auto* box = find<QCheckBox>(w, QStringLiteral("btn_checkbox_vento"));
        QCOMPARE(box->text(), QStringLiteral("Critério de Vento (IS 2008 2.3)"));
        QVERIFY(!box->isChecked());
        click(w, "btn_IMO");
        // The report without the weather section is kept, because the later expected report is
        // these same lines followed by the weather lines.
        const QStringList six = memoLines(t);
        QVERIFY(!six.join(QLatin1Char('\n')).contains(QStringLiteral("Critério 7")));

        // The dialog refuses what is not a number or out of range, and stays open.
        click(w, "btn_vento_parametros");
        auto* dialog = find<WeatherDialog>(w, QStringLiteral("dialog_vento"));
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("edit_vento_P"))->text(), QStringLiteral("504"));
        {
            // At its first size every header of the windage table reads whole, with a row in it.
            click(dialog, "btn_vento_adicionar");
            // Lets the dialog lay out the new row before the header section sizes are read.
            QCoreApplication::processEvents();
            const QHeaderView* head = find<QTableWidget>(dialog, QStringLiteral("StringGrid_Vento"))->horizontalHeader();
            for (int c = 0; c < 3; ++c)
                QVERIFY2(head->sectionSize(c) >= head->sectionSizeHint(c), qPrintable(QString::number(c)));
            screenshot(dialog, QStringLiteral("weather-dialog"));
            // Removes the row again, so the refusal loop runs with an empty windage table; the
            // later add then gives exactly one row.
            click(dialog, "btn_vento_remover");
        }
        struct Refusal {
            const char* edit;
            const char* text;
            QString message;
        };
        // Each case names one edit, the text put in it and the exact message expected; the
        // non-number "x" gets a parse message instead of the field's range message.
        const Refusal refusals[] = {
            {"edit_vento_P", "600", QString::fromUtf8(kMsgVentoPressao)},
            {"edit_vento_P", "0", QString::fromUtf8(kMsgVentoPressao)},
            {"edit_vento_P", "504,5", QString::fromUtf8(kMsgVentoPressao)},
            {"edit_vento_Ak", "-1", QString::fromUtf8(kMsgVentoBolina)},
            {"edit_vento_Ak", "x", QStringLiteral("'x' não é um número válido.")},
            {"edit_vento_phif", "0", QString::fromUtf8(kMsgVentoAlagamento)},
            {"edit_vento_phif", "95", QString::fromUtf8(kMsgVentoAlagamento)},
        };
        // Each pass first resets all three fields to values the dialog accepts (504, 0, empty), so
        // the edit under test is the only bad one. Clearing the platform first makes the single
        // expected message this click's own.
        for (const Refusal& r : refusals) {
            type(dialog, "edit_vento_P", QStringLiteral("504"));
            type(dialog, "edit_vento_Ak", QStringLiteral("0"));
            type(dialog, "edit_vento_phif", QString());
            type(dialog, r.edit, QString::fromUtf8(r.text));
            t.platform.clear();
            click(dialog, "btn_vento_ok");
            QCOMPARE(t.platform.messages.size(), 1);
            QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
            QCOMPARE(t.platform.last().text, r.message);
            QVERIFY(dialog->isVisible());
        }
        // A windage element with a negative area, then a good one.
        type(dialog, "edit_vento_P", QStringLiteral("504"));
        type(dialog, "edit_vento_Ak", QStringLiteral("0"));
        type(dialog, "edit_vento_phif", QString());
        click(dialog, "btn_vento_adicionar");
        auto* table = find<QTableWidget>(dialog, QStringLiteral("StringGrid_Vento"));
        QCOMPARE(table->rowCount(), 1);
        // Column 0 holds the name, column 1 the area and column 2 the height, as the area and
        // height messages below show.
        table->item(0, 0)->setText(QStringLiteral("casario"));
        table->item(0, 1)->setText(QStringLiteral("-200"));
        table->item(0, 2)->setText(QStringLiteral("15"));
        t.platform.clear();
        click(dialog, "btn_vento_ok");
        QCOMPARE(t.platform.last().text, QString::fromUtf8(kMsgVentoArea));
        // A centre below the base line would make the wind heel to windward.
        table->item(0, 1)->setText(QStringLiteral("200,0"));
        table->item(0, 2)->setText(QStringLiteral("-50"));
        t.platform.clear();
        click(dialog, "btn_vento_ok");
        QCOMPARE(t.platform.last().text, QString::fromUtf8(kMsgVentoAltura));
        QVERIFY(dialog->isVisible());
        table->item(0, 2)->setText(QStringLiteral("15"));
        t.platform.clear();
        click(dialog, "btn_vento_ok");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // The dialog closes only after a click that raises no message.
        QTRY_VERIFY(!dialog->isVisible());

        // On: the section follows the six criteria, as the core writes it.
        box->setChecked(true);
        t.platform.clear();
        click(w, "btn_IMO");
        // Builds the same inputs the dialog now holds: one element of 200 m² at 15 m, with every
        // other field left at its default. The core then computes the result the window should
        // show.
        WeatherInputs in;
        in.windage = {{"casario", 200.0, 15.0}};
        const WeatherResult r = weatherCriterion(t.window.state(), in);
        QStringList expected = six;
        for (const std::string& l : weatherReport(r)) expected << QString::fromStdString(l);
        QCOMPARE(memoLines(t), expected);
        QVERIFY(r.evaluated && r.passed);
        // The section's parameter line is checked as exact text, with comma decimals and four
        // places.
        QVERIFY(memoLines(t).contains(QStringLiteral("   P = 504,0000 Pa; A = 800,0000 m²; Z = 7,0000 m")));
        QCOMPARE(t.platform.last().text, QStringLiteral("Resultados abaixo."));

        // The GZ chart carries lw1 and lw2.
        click(w, "btn_checkbox_graph");
        click(w, "btn_checkbox_AE");
        auto* plot = find<ChartPlot>(w, QStringLiteral("layout_plot"));
        // Waits until the plot is shown and has a non-empty plot area, so its levels are read from
        // a laid-out chart.
        QTRY_VERIFY(plot->isVisible() && !plot->plotRect().isEmpty());
        const std::vector<ChartLevel> levels = plot->levels();
        QCOMPARE(levels.size(), std::size_t(2));
        QCOMPARE(levels[0].label, QStringLiteral("lw1"));
        // The chart's levels must equal the core's levers exactly, in the order lw1 then lw2.
        QCOMPARE(levels[0].y, r.lw1);
        QCOMPARE(levels[1].label, QStringLiteral("lw2"));
        QCOMPARE(levels[1].y, r.lw2);
        screenshot(w, QStringLiteral("weather-chart"));

        // A new sweep clears the report, and the levers leave the chart with it.
        click(w, "btn_rotate");
        QTRY_VERIFY_WITH_TIMEOUT(!find<QTimer>(w, QStringLiteral("Timer1"))->isActive(), 20000);
        // After the re-sweep the chart must carry no levels at all.
        QVERIFY(plot->levels().empty());
    }

    // A TCG of 1,2 m lists the barge to +Y (negative angles): the particulars
    // give the list and its side; "Analisar" judges that side (the mirror
    // image's curve), and the chart's levers heel toward it.
    void listedConditionJudgedOnTheSideOfItsList() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        type(w, "edit_calado", QStringLiteral("5"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGy", QStringLiteral("1,2"));
        type(w, "edit_CGz", QStringLiteral("5"));
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // This is a reference, so after the sweep below it reflects the window's updated state,
        // not a copy made here.
        const AnalysisState& s = t.window.state();
        QCOMPARE(listSide(s), ListSide::negative);
        QVERIFY(s.cond.bandaEquilibrio.has_value());
        const double heel = equilibriumHeel(s);
        // The heel stored with the condition must be the one equilibriumHeel computes from the
        // same state.
        QCOMPARE(*s.cond.bandaEquilibrio, heel);
        const auto* grid = find<QTableWidget>(w, QStringLiteral("StringGrid_DadosHid"));
        // The list adds two rows after the regular particulars: the heel, then its side, shown as
        // "+Y" for ListSide::negative.
        QCOMPARE(grid->rowCount(), kParticularRows + 2);
        QCOMPARE(grid->item(kParticularRows, 0)->text(), QString::fromUtf8(kParticularBanda));
        QCOMPARE(grid->item(kParticularRows, 1)->text(), formatNumber(heel));
        QCOMPARE(grid->item(kParticularRows + 1, 0)->text(), QString::fromUtf8(kParticularLadoBanda));
        QCOMPARE(grid->item(kParticularRows + 1, 1)->text(), QStringLiteral("+Y"));

        type(w, "edit_Ate", QStringLiteral("60"));
        click(w, "btn_rotate");
        QTRY_VERIFY_WITH_TIMEOUT(!find<QTimer>(w, QStringLiteral("Timer1"))->isActive(), 20000);
        find<QCheckBox>(w, QStringLiteral("btn_checkbox_vento"))->setChecked(true);
        click(w, "btn_IMO");
        // The expected report is rebuilt the way the window builds it: the IMO evaluation on the
        // judged curve with default limits, the list line, and then the weather lines. No windage
        // is given, so the inputs stay at their defaults.
        const JudgedCurve judged = judgedCurve(s);
        ImoResult imo = evaluateImo(judged.angles, judged.arms, s.cond.GMt, imoDefaults());
        QVERIFY(imo.ok);
        addListLine(imo.report, s);
        const WeatherResult r = weatherCriterion(s, WeatherInputs{});
        QCOMPARE(r.side, ListSide::negative);
        QStringList expected;
        for (const std::string& l : imo.report) expected << QString::fromStdString(l);
        for (const std::string& l : weatherReport(r)) expected << QString::fromStdString(l);
        QCOMPARE(memoLines(t), expected);
        // The fourth report line names the side of the list.
        QVERIFY(expected[3].contains(QStringLiteral("(para o lado +Y)")));
        QVERIFY(!imo.areas[0].pass);  // toward the list; the other side would pass

        click(w, "btn_checkbox_graph");
        click(w, "btn_checkbox_AE");
        auto* plot = find<ChartPlot>(w, QStringLiteral("layout_plot"));
        QTRY_VERIFY(plot->isVisible() && !plot->plotRect().isEmpty());
        const std::vector<ChartLevel> levels = plot->levels();
        QCOMPARE(levels.size(), std::size_t(2));
        // On the negative side the levers are drawn with their sign flipped.
        QCOMPARE(levels[0].y, -r.lw1);
        QCOMPARE(levels[1].y, -r.lw2);
        screenshot(w, QStringLiteral("weather-listed"));
    }
};

// Generates main, which calls initMain, creates the application and runs every private slot.
QTEST_MAIN(WeatherWindowTest)
#include "test_weather_window.moc"
