// "Avarias..." through the real window: the box barge 100 x 20 x 10 at draft
// 4 with KG 6, holed amidships, on the side, and beyond saving; the table's
// figures and verdicts, the residual curve, the keyboard, and the viewer's
// compartments, openings and damaged water.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include "gl/HullViewport.h"
#include "kit/ChartPlot.h"
#include "kit/numbers.h"
#include "viewer/spaces.h"
#include "window/DamageDialog.h"
#include "window/DamageLauncher.h"
#include "window/ViewportPanel.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

Compartment box(const char* name, double xAft, double xFwd, std::optional<double> yMin = {},
                std::optional<double> yMax = {}, double permeability = 1.0) {
    Compartment c;
    c.name = name;
    c.xAft = xAft;
    c.xFwd = xFwd;
    c.yMin = yMin;
    c.yMax = yMax;
    c.permeability = permeability;
    return c;
}

// The barge applied at draft 4 with its centre of gravity at (50, 0, 6).
void applyBarge(WindowUnderTest& t) {
    QWidget* w = &t.window;
    t.importFile(sample("box_barge.txt"));
    type(w, "edit_calado", QStringLiteral("4"));
    type(w, "edit_CGx", QStringLiteral("50"));
    type(w, "edit_CGz", QStringLiteral("6"));
    click(w, "btn_entry_data_apply");
}

// The spaces of the tests: the hold amidships, two wing tanks mirrored, the
// whole hull (which cannot float holed), and an opening on deck.
ShipSpaces bargeSpaces() {
    ShipSpaces s;
    s.compartments = {box("Porao", 45, 55), box("BB", 45, 55, 0.0, 10.0), box("BE", 45, 55, -10.0, 0.0),
                      box("Tudo", 0, 100)};
    s.openings = {{"Escotilha", 50.0, 5.0, 10.0}};
    s.damageCases = {{"Meio", {"Porao"}}, {"Bombordo", {"BB"}}, {"Boreste", {"BE"}}, {"Afunda", {"Tudo"}}};
    return s;
}

DamageDialog* openDamage(WindowUnderTest& t) {
    click(&t.window, "btn_avarias");
    DamageDialog* d = damageLauncher(t.window)->dialog();
    if (!d) qFatal("the damage window did not open");
    (void)QTest::qWaitForWindowExposed(d);
    return d;
}

bool runCases(DamageDialog* d) {
    click(d, "btn_avarias_calcular");
    return QTest::qWaitFor([&] { return !d->running() && !d->results().empty(); }, 60000);
}

double number(const QWidget* root, const char* grid, int row, int col) {
    return parseNumber(cell(root, grid, row, col)).value_or(std::nan(""));
}

int redLines(const HullViewport* v) {
    int n = 0;
    for (const viewer::SceneLine& l : v->spaceLines()) n += l.argb == viewer::kFloodedColour;
    return n;
}

}  // namespace

class DamageWindowTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void theButtonWaitsForCompartmentsAndACondition() {
        WindowUnderTest t;
        auto* button = find<QPushButton>(&t.window, "btn_avarias");
        auto* box = find<QCheckBox>(&t.window, "btn_checkbox_compartimentos");
        applyBarge(t);
        // Without compartments nothing of it shows.
        QVERIFY(!button->isVisibleTo(&t.window));
        QVERIFY(!box->isVisibleTo(&t.window));
        t.window.context().setSpaces(bargeSpaces());
        QVERIFY(button->isVisibleTo(&t.window));
        QVERIFY(box->isVisibleTo(&t.window));
        QVERIFY(button->isEnabled());
        // "Alterar" takes the condition off: the button waits again.
        click(&t.window, "btn_entry_data_change");
        QVERIFY(!button->isEnabled());
    }

    void casesGiveTheirEquilibriaVerdictsAndMessages() {
        WindowUnderTest t;
        applyBarge(t);
        t.window.context().setSpaces(bargeSpaces());
        DamageDialog* d = openDamage(t);
        QCOMPARE(d->StringGrid_Avarias_Casos->rowCount(), 4);
        QVERIFY(runCases(d));
        const char* grid = "StringGrid_Avarias_Resultados";
        // Amidships, the whole section: lost buoyancy 10 x 20 x T.
        QCOMPARE(cell(d, grid, 0, 0), QStringLiteral("Meio"));
        for (int col : {1, 2, 3}) QCOMPARE(cell(d, grid, 0, col), QStringLiteral("4,4444"));
        QVERIFY(std::abs(number(d, grid, 0, 4)) < 1e-3);
        QCOMPARE(cell(d, grid, 0, 6), QStringLiteral("3,7222"));
        QCOMPARE(cell(d, grid, 0, 16), QStringLiteral("Aprovado"));
        QCOMPARE(d->StringGrid_Avarias_Resultados->item(0, 16)->foreground().color(), QColor(0x00, 0x80, 0x00));
        // A wing holed heels toward its side; its mirror image the other way, as far.
        const double port = number(d, grid, 1, 4), starboard = number(d, grid, 2, 4);
        QVERIFY2(port < -0.5, qPrintable(cell(d, grid, 1, 4)));
        QVERIFY(std::abs(port + starboard) < 1e-3);
        // The whole hull holed sinks; the other cases still gave their figures.
        QCOMPARE(cell(d, grid, 3, 16), QString::fromUtf8(kMsgNavioAfunda));
        QCOMPARE(cell(d, grid, 3, 1), QStringLiteral("-"));
        for (int col = 11; col <= 15; ++col) {
            QCOMPARE(cell(d, grid, 3, col), QStringLiteral("Reprovado"));
            QCOMPARE(d->StringGrid_Avarias_Resultados->item(3, col)->foreground().color(), QColor(0xC0, 0x00, 0x00));
        }

        // The residual curve of the case picked, from its equilibrium, wall-sided as
        // sin(phi) (GMt + 3.75 tan^2 phi) at small angles.
        d->StringGrid_Avarias_Resultados->setCurrentCell(0, 0);
        auto* chart = find<ChartPlot>(d, "chart_avarias");
        QVERIFY(chart->xs().size() > 10);
        const double phi = chart->xs()[5] * M_PI / 180.0;
        QVERIFY(std::abs(chart->ys()[5] - std::sin(phi) * (3.7222 + 3.75 * std::tan(phi) * std::tan(phi))) < 2e-3);
        QVERIFY(chart->title().contains(QStringLiteral("Meio")));
    }

    void editedCasesGoToTheSpacesAndBadOnesAreRefused() {
        WindowUnderTest t;
        applyBarge(t);
        ShipSpaces s = bargeSpaces();
        s.damageCases.clear();
        t.window.context().setSpaces(s);
        DamageDialog* d = openDamage(t);
        click(d, "btn_avarias_adicionar");
        QTableWidget* cases = d->StringGrid_Avarias_Casos;
        cases->item(0, 0)->setText(QStringLiteral("Vante"));
        cases->item(0, 1)->setCheckState(Qt::Checked);
        const auto& kept = t.window.context().spaces().damageCases;
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept[0].name, std::string("Vante"));
        QCOMPARE(kept[0].compartments, std::vector<std::string>{"Porao"});
        // Results go with the inputs they came from: a case changed drops them.
        QVERIFY(runCases(d));
        QCOMPARE(d->StringGrid_Avarias_Resultados->rowCount(), 1);
        cases->item(0, 2)->setCheckState(Qt::Checked);
        QCOMPARE(d->StringGrid_Avarias_Resultados->rowCount(), 0);
        QCOMPARE(t.window.context().spaces().damageCases[0].compartments, (std::vector<std::string>{"Porao", "BB"}));
        // A case without a compartment is refused with its name; nothing runs.
        click(d, "btn_avarias_adicionar");
        click(d, "btn_avarias_calcular");
        QVERIFY(!d->running());
        QVERIFY(!t.platform.messages.isEmpty());
        QVERIFY2(t.platform.last().text.contains(QStringLiteral("Avaria 2")), qPrintable(t.platform.last().text));
        // Criteria: a negative value is refused by name.
        type(d, "edit_avarias_alcance", QStringLiteral("-1"));
        click(d, "btn_avarias_remover");
        click(d, "btn_avarias_calcular");
        QVERIFY(!d->running());
        QVERIFY(t.platform.last().text.contains(QStringLiteral("-1")));
    }

    void tablesAreOneTabStopEnterRunsEscapeCloses() {
        WindowUnderTest t;
        applyBarge(t);
        t.window.context().setSpaces(bargeSpaces());
        QPointer<DamageDialog> d = openDamage(t);
        d->activateWindow();
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        for (QTableWidget* table : {d->StringGrid_Avarias_Casos, d->StringGrid_Avarias_Resultados}) {
            if (table->rowCount() == 0) QVERIFY(runCases(d));
            table->setFocus(Qt::OtherFocusReason);
            table->setCurrentCell(0, 0);
            QTRY_COMPARE(QApplication::focusWidget(), table);
            QTest::keyClick(table, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() != table, qPrintable(table->objectName()));
        }
        // Enter from the criteria runs the cases.
        auto* edit = find<QLineEdit>(d, "edit_avarias_area");
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(d->running() || !d->results().empty());
        QVERIFY(QTest::qWaitFor([&] { return !d->running(); }, 60000));
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!d->isVisible());
    }

    void theViewerShowsTheSpacesAndTheCasePicked() {
        WindowUnderTest t;
        applyBarge(t);
        t.window.context().setSpaces(bargeSpaces());
        HullViewport* v = t.window.viewportPanel()->hullViewer();
        if (!v) QSKIP("no GL viewer on this platform");
        QVERIFY(v->spaceLines().empty());
        click(&t.window, "btn_checkbox_compartimentos");
        QVERIFY(!v->spaceLines().empty());
        QCOMPARE(redLines(v), 0);
        click(&t.window, "btn_checkbox_compartimentos");  // off again: only a case shows its holes
        QVERIFY(v->spaceLines().empty());

        DamageDialog* d = openDamage(t);
        QVERIFY(runCases(d));
        d->StringGrid_Avarias_Resultados->setCurrentCell(1, 0);
        QVERIFY(redLines(v) > 0);
        QVERIFY(v->damageShown());
        // The holed wing is drawn on its own side (scene Z is hull Y).
        for (const viewer::SceneLine& l : v->spaceLines()) QVERIFY(l.a.Z >= -1e-3f && l.b.Z >= -1e-3f);
        // With every compartment and the opening drawn around it, for the screenshots.
        click(&t.window, "btn_checkbox_compartimentos");
        t.window.resize(885, 510);
        d->resize(885, 510);
        screenshot(&t.window, QStringLiteral("damage_viewer_885x510"));
        screenshot(d, QStringLiteral("damage_dialog_885x510"));
        t.window.resize(1600, 1000);
        d->resize(1600, 1000);
        screenshot(&t.window, QStringLiteral("damage_viewer_1600x1000"));
        screenshot(d, QStringLiteral("damage_dialog_1600x1000"));
        // Closed: the intact view again.
        click(d, "btn_avarias_fechar");
        QTRY_VERIFY(!v->damageShown());
        QCOMPARE(redLines(v), 0);
        QVERIFY(!v->spaceLines().empty());
    }
};

QTEST_MAIN(DamageWindowTest)
#include "test_damage_window.moc"
