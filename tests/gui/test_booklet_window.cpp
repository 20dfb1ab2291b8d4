// "Curvas e Tabelas" in the real window: the curves of the box barge, the KN
// of the cylinder against R·sin φ, a long KN run on KCS cancelled, refusals,
// the CSV export, and the window closed by a reset.
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "booklet/curves.h"
#include "booklet/displacements.h"
#include "booklet/work_limit.h"
#include "kit/ChartPlot.h"
#include "kit/numbers.h"
#include "stability/weather.h"
#include "window/WeatherDialog.h"
#include "window/booklet/BookletLauncher.h"
#include "window/booklet/BookletWindow.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Clicks "btn_curvas" on the main window and takes whatever booklet the launcher now holds, which
// is null if the click opened none (for instance while the button is disabled). It waits for
// exposure only on a real window and discards that result, so each caller checks the returned
// pointer itself.
BookletWindow* openBooklet(WindowUnderTest& t) {
    click(&t.window, "btn_curvas");
    BookletWindow* b = bookletLauncher(t.window)->booklet();
    if (b) (void)QTest::qWaitForWindowExposed(b);
    return b;
}

// Waits for the tab's run to end (its "Calcular" usable again).
bool waitRun(BookletWindow* b, int ms = 120000) {
    // Lets pending events run once before polling, so the poll starts after whatever the click
    // queued. It returns true as soon as running() turns false, and false once ms passes (120000
    // ms by default), which is why every caller wraps it in QVERIFY.
    QTest::qWait(1);
    return QTest::qWaitFor([b] { return !b->running(); }, ms);
}

// A column without a header item yields an empty string rather than a null dereference, so
// columnOf can scan any table.
QString headerText(const QTableWidget* t, int c) {
    const QTableWidgetItem* h = t->horizontalHeaderItem(c);
    return h ? h->text() : QString();
}

// Linear scan for the first header that matches the text exactly. It returns -1 when none matches.
int columnOf(const QTableWidget* t, const QString& header) {
    for (int c = 0; c < t->columnCount(); ++c)
        if (headerText(t, c) == header) return c;
    return -1;
}

// Ticks 1, 2 or 5 x 10^n apart, whole multiples of their step, around the data.
void roundTicksAround(const ChartPlot* c, const tavrels::ChartTicks& t, const std::vector<double>& values) {
    // At least two ticks are needed for a step to be judged at all.
    QVERIFY(t.values.size() >= 2);
    // Divides the step by the power of ten below it: a step of 0.5 gives log10 = -0.301, floor -1,
    // 0.5 / 0.1 = 5. The 1e-9 keeps an exact power such as 1000, whose log10 may come out as
    // 2.9999999, from flooring to 2 and yielding a mantissa of 10.
    const double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step) + 1e-9));
    QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9,
             qPrintable(c->objectName() + QStringLiteral(" step %1").arg(t.step)));
    // Each tick must be a whole number of steps, e.g. 2.5 / 0.5 = 5 exactly, within 1e-9.
    for (const double v : t.values) QVERIFY(std::abs(v / t.step - std::round(v / t.step)) < 1e-9);
    // Every finite data value must lie between the first and last tick. Non-finite values are
    // skipped because they have no place on an axis.
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        QVERIFY(v >= t.values.front() - 1e-9 && v <= t.values.back() + 1e-9);
    }
}

// No dark vertical line stands left of the plot (where the Y labels and name are):
// no pixel column there is dark over more than half of the plot's height.
void nothingStrayLeftOfThePlot(ChartPlot* c) {
    // Renders the widget into an image and reads its plot rectangle in whole pixels.
    const QImage img = c->grab().toImage();
    const QRect plot = c->plotRect().toRect();
    // Scans only columns ending 6 pixels short of the plot's left edge, so the plot's own border
    // line is never counted.
    for (int x = 0; x < plot.left() - 6; ++x) {
        int dark = 0;
        // A pixel counts as dark when its grey level is below 80. Text in the Y labels only makes
        // short runs in any column.
        for (int y = plot.top(); y <= plot.bottom(); ++y) dark += qGray(img.pixel(x, y)) < 80 ? 1 : 0;
        // Fails a column when half the plot's height or more is dark: with a 400-pixel plot, 200
        // dark pixels in one column fail.
        QVERIFY2(dark < plot.height() / 2, qPrintable(c->objectName() + QStringLiteral(": a line at x = %1").arg(x)));
    }
}

}  // namespace

class TestBookletWindow : public QObject {
    Q_OBJECT
private slots:
    void buttonFollowsTheHullAndTheSweep() {
        WindowUnderTest t;
        auto* button = find<QPushButton>(&t.window, "btn_curvas");
        QCOMPARE(button->text(), QStringLiteral("Curvas..."));
        // Disabled while no hull has been imported.
        QVERIFY(!button->isEnabled());
        t.importFile(sample("box_barge.txt"));
        QVERIFY(button->isEnabled());
        BookletWindow* b = openBooklet(t);
        QVERIFY(b);
        // The title carries the imported file's name.
        QCOMPARE(b->windowTitle(), QStringLiteral("Curvas e Tabelas - box_barge.txt"));
        QVERIFY(!b->isModal());
        QCOMPARE(b->tabs->count(), 4);
        QCOMPARE(b->tabs->tabText(0), QStringLiteral("Curvas Hidrostáticas"));
        QCOMPARE(b->tabs->tabText(1), QStringLiteral("Curvas Cruzadas (KN)"));
        QCOMPARE(b->tabs->tabText(2), QStringLiteral("KG Máximo"));
        QCOMPARE(b->tabs->tabText(3), QStringLiteral("Tabelas de Tanques"));
        // Proposed: 0 to Depth in 20 steps; five displacements 20 % .. 100 % of the largest.
        QCOMPARE(b->edit_curvas_de->text(), QStringLiteral("0,0000"));
        // The proposed end is the depth, 10, so 20 steps give a step of 10 / 20 = 0,5.
        QCOMPARE(b->edit_curvas_ate->text(), QStringLiteral("10,0000"));
        QCOMPARE(b->edit_curvas_passo->text(), QStringLiteral("0,5000"));
        QCOMPARE(b->edit_curvas_dens->text(), QStringLiteral("1,025"));
        QCOMPARE(b->edit_kn_desloc->text().split(QStringLiteral("; ")).size(), 5);
        // The largest proposed displacement is the full-depth mass: twice the 10000 m³ at draft 5,
        // times 1,025, is 20500 t. Slightly less is accepted.
        const double last = *parseNumber(b->edit_kn_desloc->text().split(QStringLiteral("; ")).last());
        QVERIFY2(last > 20499.7 && last <= 20500.0, qPrintable(QString::number(last)));
        // The proposal is accepted as it stands.
        click(b, "btn_kn_calcular");
        // The run is asynchronous, so the table is read only after it ends.
        QVERIFY(waitRun(b));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // One row per proposed displacement.
        QCOMPARE(b->knTab.table->rowCount(), 5);

        // A sweep disables the button; "Resetar" closes the window.
        type(&t.window, "edit_calado", QStringLiteral("5"));
        type(&t.window, "edit_CGx", QStringLiteral("50"));
        type(&t.window, "edit_CGz", QStringLiteral("5"));
        click(&t.window, "btn_entry_data_apply");
        type(&t.window, "edit_timer", QStringLiteral("50"));
        click(&t.window, "btn_rotate");
        // The booklet cannot be opened while a sweep runs; stopping the sweep enables the button
        // again.
        QVERIFY(!button->isEnabled());
        click(&t.window, "btn_rotate_stop");
        QVERIFY(button->isEnabled());
        // The QPointer becomes null when the window is deleted, which proves the reset destroyed
        // the booklet rather than just hiding it.
        QPointer<BookletWindow> alive(b);
        click(&t.window, "btn_reset_pg");
        QVERIFY(alive.isNull());
        // After the reset the button is disabled again, as before any import.
        QVERIFY(!button->isEnabled());
    }

    void opensBesideTheMainWindow() {
        // On the side with room, without covering the main window.
        for (const bool right : {true, false}) {
            WindowUnderTest t;
            t.importFile(sample("box_barge.txt"));
            const QRect avail = t.window.screen()->availableGeometry();
            // QRect::right() is left + width - 1, so subtracting width - 1 puts the frame's right
            // edge on the screen's: with right 1919 and width 800, x = 1120 and the frame ends at
            // 1919.
            t.window.move(right ? avail.topLeft() : avail.topRight() - QPoint(t.window.frameGeometry().width() - 1, 0));
            // The window manager may place the window later, so this polls.
            QTRY_VERIFY(avail.contains(t.window.frameGeometry()));
            BookletWindow* b = openBooklet(t);
            QVERIFY(b);
            const QRect main = t.window.frameGeometry(), booklet = b->frameGeometry();
            QVERIFY2(!main.intersects(booklet), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(booklet.x())
                                                               .arg(booklet.y())
                                                               .arg(booklet.width())
                                                               .arg(booklet.height())));
            QVERIFY(avail.contains(booklet));
            // The booklet lies to the right exactly when the main window was placed at the left.
            QCOMPARE(booklet.x() > main.x(), right);
        }
    }

    void boxBargeCurvesAtDraftFive() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        BookletWindow* b = openBooklet(t);
        QVERIFY(b);
        // The run uses the proposed 0 to 10 by 0,5, which gives 21 drafts, ends included.
        pressEnter(b, "edit_curvas_passo");  // Enter in an edit runs "Calcular"
        QVERIFY(waitRun(b));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QTableWidget* table = b->curvesTab.table;
        QCOMPARE(table->rowCount(), 21);
        QCOMPARE(headerText(table, 0), QStringLiteral("Calado"));
        // Row 10 is draft 10 × 0,5 = 5.
        const int row = 10;
        QCOMPARE(table->item(row, 0)->text(), QStringLiteral("5,0000"));
        QCOMPARE(table->item(row, columnOf(table, QStringLiteral("Desloc. [Vol]")))->text(), QStringLiteral("10000,0000"));
        // For a box, BMt = B²/(12T); 6,6667 at T = 5 matches a breadth of 20, and then 10000 m³
        // gives a length of 100.
        QCOMPARE(table->item(row, columnOf(table, QStringLiteral("BMt")))->text(), QStringLiteral("6,6667"));
        // A box fills its own block, so Cb is exactly 1.
        QCOMPARE(table->item(row, columnOf(table, QStringLiteral("Cb")))->text(), QStringLiteral("1,0000"));
        // At draft 0 nothing is under the water: no centre, no coefficient, a dash rather than NaN or Inf.
        QCOMPARE(table->item(0, columnOf(table, QStringLiteral("LCB")))->text(), QStringLiteral("—"));
        QCOMPARE(table->item(0, columnOf(table, QStringLiteral("BMt")))->text(), QStringLiteral("—"));
        QCOMPARE(table->item(0, columnOf(table, QStringLiteral("Cb")))->text(), QStringLiteral("—"));
        QCOMPARE(table->item(20, 0)->text(), QStringLiteral("10,0000"));  // the deck, not above it
        QVERIFY(b->lbl_curvas_nota->isHidden());
        // The chart: the displacement against the draft, any column by a header click.
        QCOMPARE(b->curvesTab.chart->xs().size(), std::size_t(21));
        // By default the chart shows the mass: 10000 m³ × 1,025 = 10250 t.
        QCOMPARE(b->curvesTab.chart->ys()[row], 10250.0);
        QHeaderView* header = table->horizontalHeader();
        const int bmt = columnOf(table, QStringLiteral("BMt"));
        // Scrolls the BMt section into view so its viewport position lies on the visible header
        // before the click.
        table->scrollToItem(table->item(0, bmt));
        // Clicks 5 pixels inside the section at mid-height, the same way a user would pick a
        // column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(bmt) + 5, header->height() / 2));
        // The chart keeps the full value, so it is compared after the same four-decimal formatting
        // as the table.
        QCOMPARE(formatNumber(b->curvesTab.chart->ys()[row]), QStringLiteral("6,6667"));
        screenshot(b, QStringLiteral("booklet_curvas"));

        // "Exportar CSV...": the batch tool's CSV; a folder that does not exist says why.
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("curvas.csv"));
        // The two queued answers feed the two save dialogs in order: first a real path, then a
        // path inside a folder that does not exist.
        t.platform.saveAnswers << csv << dir.filePath(QStringLiteral("nao/existe.csv"));
        click(b, "btn_curvas_csv");
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QVERIFY(lines[0].startsWith("Calado,Desloc. [Vol],Desloc. [Massa],LCB"));
        QVERIFY(lines[11].startsWith("5,10000,10250,50,2.5,50,"));
        QVERIFY(t.platform.messages.isEmpty());
        // The second click receives the missing-folder path and must report an error.
        click(b, "btn_curvas_csv");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QVERIFY(t.platform.last().text.startsWith(QStringLiteral("Não foi possível salvar o arquivo")));
    }

    // Every chart names itself and its axes with units, takes round ticks, keeps
    // its lines inside the plot, and the KN chart has one curve per angle, each
    // in its own colour, named in a legend.
    void chartsAreNamedWithRoundTicks() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        BookletWindow* b = openBooklet(t);
        QVERIFY(b);
        // The booklet opens at 900 × 620, the size the screenshots below are named after.
        QCOMPARE(b->size(), QSize(900, 620));
        b->edit_curvas_de->setText(QStringLiteral("1"));
        // The range 1 to 9,5 does not start or end on round values, so the tick rounding is
        // actually exercised.
        b->edit_curvas_ate->setText(QStringLiteral("9,5"));
        click(b, "btn_curvas_calcular");
        QVERIFY(waitRun(b));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        ChartPlot* curves = find<ChartPlot>(b, "chart_curvas");
        QCOMPARE(curves->title(), QStringLiteral("Desloc. [Massa] x Calado"));
        QCOMPARE(curves->xName(), QStringLiteral("Calado [m]"));
        QCOMPARE(curves->yName(), QStringLiteral("Desloc. [Massa] [t]"));
        // A header click changes the curve and its names alike.
        QTableWidget* table = b->curvesTab.table;
        const int lcb = columnOf(table, QStringLiteral("LCB"));
        QHeaderView* header = table->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(lcb) + 5, header->height() / 2));
        QCOMPARE(curves->title(), QStringLiteral("LCB x Calado"));
        QCOMPARE(curves->yName(), QStringLiteral("LCB [m]"));
        // Paints at once so ticks, plot rectangle and pixels reflect the LCB curve before they are
        // read.
        curves->repaint();
        roundTicksAround(curves, curves->xTicks(), curves->xs());
        roundTicksAround(curves, curves->yTicks(), curves->ys());
        nothingStrayLeftOfThePlot(curves);
        screenshot(b, QStringLiteral("booklet_curvas_900x620"));

        b->tabs->setCurrentIndex(1);
        // Four masses at ten angles: the chart gets ten curves of four points each.
        b->edit_kn_desloc->setText(QStringLiteral("4000; 8000; 12000; 16000"));
        b->edit_kn_angulos->setText(QStringLiteral("0; 10; 20; 30; 40; 50; 60; 70; 80; 90"));
        click(b, "btn_kn_calcular");
        QVERIFY(waitRun(b));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        ChartPlot* kn = find<ChartPlot>(b, "chart_kn");
        QCOMPARE(kn->title(), QStringLiteral("Curvas Cruzadas (KN x deslocamento)"));
        QCOMPARE(kn->xName(), QStringLiteral("Deslocamento [t]"));
        QCOMPARE(kn->yName(), QStringLiteral("KN [m]"));
        QStringList angles;
        for (int a = 0; a <= 90; a += 10) angles << QStringLiteral("%1º").arg(a);
        QCOMPARE(kn->curveNames(), angles);
        // Against the displacement: the first curve (0º) runs through the four masses.
        QCOMPARE(kn->xs(), (std::vector<double>{4000, 8000, 12000, 16000}));
        QSet<QRgb> colours;
        // Ten curve indices must map to ten distinct colours.
        for (int k = 0; k < angles.size(); ++k) colours.insert(ChartPlot::curveColour(std::size_t(k)).rgb());
        QCOMPARE(colours.size(), angles.size());
        kn->repaint();
        roundTicksAround(kn, kn->xTicks(), kn->xs());
        nothingStrayLeftOfThePlot(kn);
        screenshot(b, QStringLiteral("booklet_kn_900x620"));

        b->tabs->setCurrentIndex(2);
        b->edit_kg_desloc->setText(QStringLiteral("5125; 10250"));
        b->edit_kg_ate->setText(QStringLiteral("60"));
        click(b, "btn_kg_calcular");
        QVERIFY(waitRun(b));
        ChartPlot* kg = find<ChartPlot>(b, "chart_kg");
        QCOMPARE(kg->title(), QStringLiteral("KG Máximo"));
        QCOMPARE(kg->xName(), QStringLiteral("Deslocamento [t]"));
        QCOMPARE(kg->yName(), QStringLiteral("KG máx. [m]"));
        kg->repaint();
        roundTicksAround(kg, kg->xTicks(), kg->xs());
        roundTicksAround(kg, kg->yTicks(), kg->ys());
        nothingStrayLeftOfThePlot(kg);
        screenshot(b, QStringLiteral("booklet_kg_900x620"));
    }

    void refusalsUseTheBatchToolsMessages() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        BookletWindow* b = openBooklet(t);
        struct Case {
            QLineEdit* edit;
            QString text;
            const char* button;
            QString message;
        };
        // Each case puts one bad value into one field and clicks that tab's button. An empty
        // message means only the title is checked.
        const Case cases[] = {
            {b->edit_curvas_passo, QStringLiteral("0"), "btn_curvas_calcular", QString::fromUtf8(booklet::kMsgPassoInvalido)},
            // 0 to 10 by 0,0001: 100001 drafts, one past the limit
            {b->edit_curvas_passo, QStringLiteral("0,0001"), "btn_curvas_calcular",
             QString::fromUtf8(booklet::kMsgMuitosCalados)},
            {b->edit_curvas_ate, QStringLiteral("abc"), "btn_curvas_calcular", QStringLiteral("'abc' não é um número válido.")},
            {b->edit_kn_desloc, QString(), "btn_kn_calcular", QString::fromUtf8(booklet::kMsgListaDeslocVazia)},
            {b->edit_kn_angulos, QString(), "btn_kn_calcular", QString::fromUtf8(booklet::kMsgListaAngulosVazia)},
            {b->edit_kg_desloc, QStringLiteral("-5"), "btn_kg_calcular", QString()},
        };
        // Clears the message log before each click so exactly one box can be counted, and restores
        // the field afterwards so later cases fail only on their own field.
        for (const Case& c : cases) {
            const QString before = c.edit->text();
            c.edit->setText(c.text);
            t.platform.clear();
            click(b, c.button);
            // A refusal happens before the run starts, so the tab is never running.
            QVERIFY(!b->running());
            QCOMPARE(t.platform.messages.size(), 1);
            QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
            if (!c.message.isEmpty()) QCOMPARE(t.platform.last().text, c.message);
            c.edit->setText(before);
        }
        // A table whose whole work passes the limit is refused before it starts,
        // though each sweep is within its own: 100000 angles, eight KG trials.
        b->edit_kg_desloc->setText(QStringLiteral("10000"));
        b->edit_kg_de->setText(QStringLiteral("0"));
        b->edit_kg_ate->setText(QStringLiteral("180"));
        // 0 to 180 by 0,0018 is 180 / 0,0018 = 100000 angles for one displacement.
        b->edit_kg_passo->setText(QStringLiteral("0,0018"));
        t.platform.clear();
        click(b, "btn_kg_calcular");
        QVERIFY(!b->running());
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.last().text,
                 QString::fromStdString(booklet::maxKgWorkRefusal(1, {0.0, 180.0, 0.0018, 1.0})));
        QVERIFY(t.platform.last().text.startsWith(QStringLiteral("Cálculo grande demais: 1 deslocamento × 100000")));
    }

    void longListsAreReadWhole() {
        // A line edit keeps 32767 characters unless told otherwise: a list
        // past that was cut, its last number maybe with it. One number each,
        // written with 40000 leading zeros: cut, they would be zeros.
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        BookletWindow* b = openBooklet(t);
        QVERIFY(b);
        b->tabs->setCurrentIndex(1);
        // 40000 zeros alone exceed the 32767-character default.
        const QString zeros(40000, QLatin1Char('0'));
        b->edit_kn_desloc->setText(zeros + QStringLiteral("8200"));
        b->edit_kn_angulos->setText(zeros + QStringLiteral("30"));
        b->edit_kg_desloc->setText(zeros + QStringLiteral("8200"));
        // Checks that setText kept each whole list, so the edits do not truncate.
        for (QLineEdit* e : {b->edit_kn_desloc, b->edit_kn_angulos, b->edit_kg_desloc})
            QVERIFY2(e->text().size() > 40000, qPrintable(e->objectName()));
        click(b, "btn_kn_calcular");
        QVERIFY(waitRun(b));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QTableWidget* table = b->knTab.table;
        // One displacement gives one row, and the single angle gives the last column, 30º.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(headerText(table, table->columnCount() - 1), QStringLiteral("30º"));
        QCOMPARE(table->item(0, columnOf(table, QStringLiteral("Desloc. [Massa]")))->text(), QStringLiteral("8200,0000"));
    }

    void cylinderKnIsRadiusTimesSine() {
        WindowUnderTest t;
        t.importFile(sample("cylinder.txt"));
        BookletWindow* b = openBooklet(t);
        QVERIFY(b);
        b->tabs->setCurrentIndex(1);
        const double R = 5.0, L = 20.0;
        // The full volume, π·5²·20 ≈ 1570,8 m³.
        const double full = std::numbers::pi * R * R * L;
        // With the volume box checked the list is read as volumes, and the mass box clears.
        b->btn_checkbox_kn_volume->setChecked(true);
        QVERIFY(!b->btn_checkbox_kn_massa->isChecked());
        // Volumes at 25 %, 50 % and 75 % of the full cylinder.
        b->edit_kn_desloc->setText(formatNumber(0.25 * full) + QStringLiteral("; ") + formatNumber(0.5 * full) +
                                   QStringLiteral("; ") + formatNumber(0.75 * full));
        click(b, "btn_kn_calcular");
        QVERIFY(waitRun(b));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QTableWidget* table = b->knTab.table;
        QCOMPARE(table->rowCount(), 3);
        // Three leading columns plus ten angles, 0º to 90º.
        QCOMPARE(table->columnCount(), 13);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k <= 9; ++k) {
                const int c = 3 + k;
                QCOMPARE(headerText(table, c), QStringLiteral("%1º").arg(10 * k));
                // The line of buoyancy of a circular section always passes through its axis, R
                // above the keel, so KN = R·sin φ at any draft: 30º gives 2,5000.
                const QString expected = formatNumber(R * std::sin(10.0 * k * std::numbers::pi / 180.0));
                QVERIFY2(table->item(r, c)->text() == expected,
                         qPrintable(QStringLiteral("row %1, %2º: %3 against %4")
                                        .arg(r).arg(10 * k).arg(table->item(r, c)->text(), expected)));
            }
        screenshot(b, QStringLiteral("booklet_kn"));
    }

    void cancelStopsALongKnRunOnKcs() {
        WindowUnderTest t;
        t.importFile(sample("kcs.txt"));
        BookletWindow* b = openBooklet(t);
        b->tabs->setCurrentIndex(1);
        // A short run first: its table must not outlive a later run that is
        // cancelled (the report would print it for inputs it no longer matches).
        b->edit_kn_desloc->setText(QStringLiteral("30000"));
        b->edit_kn_angulos->setText(QStringLiteral("0; 10"));
        click(b, "btn_kn_calcular");
        QVERIFY(waitRun(b, 30000));
        QVERIFY(b->kn() != nullptr);
        // Many displacements at many angles: far longer than the wait below.
        QStringList masses;
        // 40 masses, 1500 to 60000, at 46 angles (0 to 90 by 2): 1840 cases.
        for (int k = 1; k <= 40; ++k) masses << formatNumber(1500.0 * k, 0);
        b->edit_kn_desloc->setText(masses.join(QStringLiteral("; ")));
        QStringList angles;
        for (int a = 0; a <= 90; a += 2) angles << QString::number(a);
        b->edit_kn_angulos->setText(angles.join(QStringLiteral("; ")));
        // Records where the table sits before the progress bar appears.
        const QPoint tableAt = b->knTab.table->mapTo(b, QPoint());
        click(b, "btn_kn_calcular");
        // Right after the click the run is under way: progress shown, "Calcular" disabled.
        QVERIFY(b->running());
        QVERIFY(b->knTab.progress->isVisible());
        QVERIFY(!b->knTab.calcular->isEnabled());
        // The main window answers while the run goes on.
        QElapsedTimer clock;
        clock.start();
        // qWait keeps the event loop turning; returning well under 2 s shows the loop was not
        // blocked by the run.
        QTest::qWait(300);
        QVERIFY(clock.elapsed() < 2000);
        // The progress bar has its place kept: the table does not move down.
        QCOMPARE(b->knTab.table->mapTo(b, QPoint()), tableAt);
        // Typing into the main window still works during the run.
        type(&t.window, "edit_calado", QStringLiteral("8"));
        QCOMPARE(find<QLineEdit>(&t.window, "edit_calado")->text(), QStringLiteral("8"));
        click(b, "btn_kn_cancelar");
        QVERIFY(waitRun(b, 30000));
        QVERIFY(t.platform.messages.isEmpty());  // a cancelled run shows nothing, not even a box
        // The cancelled run leaves no table, and the short run's result is dropped too.
        QCOMPARE(b->knTab.table->rowCount(), 0);
        QVERIFY(b->kn() == nullptr);
        QVERIFY(b->knTab.calcular->isEnabled());
        QVERIFY(!b->knTab.progress->isVisible());
    }

    void limitingKgOfTheBarge() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        BookletWindow* b = openBooklet(t);
        b->tabs->setCurrentIndex(2);
        // Half of and all of the 10250 t floating at draft 5.
        b->edit_kg_desloc->setText(QStringLiteral("5125; 10250"));
        b->edit_kg_ate->setText(QStringLiteral("60"));
        click(b, "btn_kg_calcular");
        QVERIFY(waitRun(b));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QTableWidget* table = b->kgTab.table;
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(headerText(table, 0), QStringLiteral("Desloc. [Massa]"));
        QCOMPARE(headerText(table, 2), QStringLiteral("KG máx."));
        QCOMPARE(headerText(table, 3), QStringLiteral("Critério limitante"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("10250,0000"));
        // The limiting criterion is named by its number.
        QVERIFY(table->item(1, 3)->text().startsWith(QStringLiteral("Critério ")));
        QVERIFY(b->maxkg() && b->maxkg()->rows.size() == 2);
        QCOMPARE(b->kgTab.chart->xs().size(), std::size_t(2));
        screenshot(b, QStringLiteral("booklet_kg"));
    }

    // While the IMO panel checks the weather criterion, the limit holds it too
    // (the limit of `maxkg --weather`); unchecked, the six alone.
    void limitingKgHoldsTheWeatherCriterionWhileChecked() {
        WindowUnderTest t;
        t.importFile(sample("wigley.txt"));
        WeatherInputs wind;
        // One windage entry and a flooding angle of 40, loaded into the dialog and kept with OK.
        wind.windage = {{"casario", 200.0, 12.0}};
        wind.phif = 40.0;
        auto* dialog = find<WeatherDialog>(&t.window, QStringLiteral("dialog_vento"));
        dialog->load(wind);
        click(dialog, "btn_vento_ok");
        auto* box = find<QCheckBox>(&t.window, QStringLiteral("btn_checkbox_vento"));
        // Checking the box turns the weather criterion on for the IMO panel, and so for the limit.
        box->setChecked(true);
        BookletWindow* b = openBooklet(t);
        b->tabs->setCurrentIndex(2);
        b->edit_kg_desloc->setText(QStringLiteral("2000"));
        // Runs the KG tab and returns its single row, or a default row when the run times out or
        // yields none, so the checks fail instead of dereferencing nothing.
        const auto limit = [&] {
            click(b, "btn_kg_calcular");
            const bool done = waitRun(b);
            return done && b->maxkg() && b->maxkg()->rows.size() == 1 ? b->maxkg()->rows[0] : booklet::MaxKgRow{};
        };
        const booklet::MaxKgRow seven = limit();
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // Criterion 7 is the weather criterion, which limits here.
        QCOMPARE(seven.criterion, 7);
        QVERIFY(seven.KGmax && std::abs(*seven.KGmax - 4.3504) < 2e-3);
        QCOMPARE(b->kgTab.table->item(0, 3)->text(), QStringLiteral("Critério 7"));
        QVERIFY(b->maxkg()->weather.has_value());

        box->setChecked(false);
        const booklet::MaxKgRow six = limit();
        QVERIFY(six.criterion >= 1 && six.criterion <= 6);
        // Without the weather criterion the limit rises by more than 0,1 m.
        QVERIFY(six.KGmax && *six.KGmax > *seven.KGmax + 0.1);
        QVERIFY(!b->maxkg()->weather.has_value());
    }
};

QTEST_MAIN(TestBookletWindow)
#include "test_booklet_window.moc"
