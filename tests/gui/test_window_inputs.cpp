// What the window refuses, and how its inputs behave: refused files, texts
// that are not numbers, the apply's validations, the solver failure, the
// check-box pairs with their colours, and Enter in the edits.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/numbers.h"
#include "window/startup.h"
#include "kit/widgets.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "base/format.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Writes the bytes into a file of that name inside the temporary directory and returns its path.
// If the file cannot be opened, qFatal stops the whole run, so a case never imports a file that
// was not written. The file is closed when f goes out of scope, so it is complete before import
// reads it.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& contents) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(contents);
    return path;
}

// Finds the button by object name and returns its check state, for the check-box pairs read below.
bool checked(const QWidget* w, const char* box) { return find<QAbstractButton>(w, QLatin1String(box))->isChecked(); }

// Nothing is left half-busy after a handler.
void verifyNotBusy(const MainWindow& w) {
    // A handler that set a wait cursor must have restored it, leaving no override cursor on the
    // stack.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The three main areas must be enabled again once the handler returns; the panel name is the
    // failure text.
    for (const char* p : {"panel_scrollbox", "panel_viewport", "panel_results"})
        QVERIFY2(find(&w, QLatin1String(p))->isEnabled(), p);
}

}  // namespace

class WindowInputsTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it constructs the QApplication, so settings that must exist
    // before the application object go here.
    static void initMain() { configureBeforeApplication(); }

private slots:
    // Runs once, after the application object exists and before the first test slot.
    void initTestCase() { configureApplication(*qApp); }

    // Reading accepts both a comma and a point as the decimal separator. Showing always uses a
    // comma.
    void numbersAreReadAndShownInPortuguese() {
        // An empty value means the text must be refused.
        struct Read {
            const char* text;
            std::optional<double> value;
        };
        // Surrounding spaces are trimmed and an exponent is read. Grouping, inner spaces, letters,
        // an empty text, a leading plus and a second separator are all refused.
        const Read reads[] = {
            {"1,025", 1.025}, {"1.025", 1.025}, {"-0,5", -0.5}, {" 12 ", 12.0}, {"2,5e-1", 0.25},
            {"1.025,5", std::nullopt}, {"1 025", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
            {"+1", std::nullopt}, {"1,2,3", std::nullopt},
        };
        for (const Read& r : reads) {
            const auto v = parseNumber(QString::fromUtf8(r.text));
            // Accepted or refused must agree first; only then are the values compared.
            QVERIFY2(v.has_value() == r.value.has_value(), r.text);
            if (v) QCOMPARE(*v, *r.value);
        }
        // Four decimals by default: -0.00004 rounds to zero and is shown without a minus sign.
        QCOMPARE(formatNumber(-0.00004), QStringLiteral("0,0000"));
        QCOMPARE(formatNumber(1234.5), QStringLiteral("1234,5000"));
        QCOMPARE(formatNumber(-1.23456), QStringLiteral("-1,2346"));
        // The second argument sets the decimals: 0.125 to two places gives "0,13".
        QCOMPARE(formatNumber(0.125, 2), QStringLiteral("0,13"));
        // The refused text is quoted inside the message as it was typed.
        QCOMPARE(notANumberMessage(QStringLiteral("1,2x")), QString::fromUtf8("'1,2x' não é um número válido."));
    }

    void refusedFilesLeaveTheHullEmpty() {
        struct Case {
            const char* name;
            QByteArray contents;
            QString message;
            bool titled;  // "ERRO", or the application's title of the moment
        };
        // Turns the UTF-8 message constants into QString for comparison.
        const auto text = [](const char* m) { return QString::fromUtf8(m); };
        const Case cases[] = {
            {"tab.txt", "0 0 0\n1\t1 0\n", text(kMsgInvalidCharacter), false},
            {"plus.txt", "0 0 0\n1 +1 0\n", text(kMsgInvalidCharacter), false},
            {"letter.txt", "0 0 0\nx 1 0\n", text(kMsgInvalidCharacter), false},
            {"empty.txt", "", text(kMsgNoPoints), true},
            {"blank.txt", "\n  \n,;\n", text(kMsgNoPoints), true},
            {"twopoints.txt", "0 0 0\n1..5 1 0\n", text(kMsgInvalidNumber) + QStringLiteral(" Linha 2."), true},
        };
        // A single directory holds every case file and is removed when it goes out of scope.
        QTemporaryDir dir;
        // One window serves every case, so each refusal must leave it exactly as empty as it found
        // it.
        WindowUnderTest t;
        for (const Case& c : cases) {
            // Clears the recorded boxes so that the count of one belongs to this import alone.
            t.platform.clear();
            t.importFile(writeFile(dir, c.name, c.contents));
            QCOMPARE(t.platform.messages.size(), 1);
            QVERIFY2(t.platform.last().text == c.message, c.name);
            // Before any titled box the application's own title; the caption after one.
            if (c.titled) QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
            // A refused file loads nothing: the import button stays usable and the condition panel
            // stays closed.
            QVERIFY(t.window.state().hull.empty());
            QVERIFY(find(&t.window, "btn_cotas")->isEnabled());
            QVERIFY(!find(&t.window, "panel_entry_data")->isEnabled());
            // Row 0, column 1 of the hydrostatic table holds the first value, and it stays blank.
            QCOMPARE(cell(&t.window, "StringGrid_DadosHid", 0, 1), QString());
            verifyNotBusy(t.window);
        }
        // The untitled box carried "Tavrels" first (no titled box yet), then the caption.
        t.platform.clear();
        // Titled boxes have already been shown on this window, so the untitled box now carries the
        // caption.
        t.importFile(writeFile(dir, "tab2.txt", "1\t0 0\n"));
        QCOMPARE(t.platform.last().title, QString::fromUtf8("Tavrel\"s - Quilvara em Monocascos - NORVE"));

        // A new window has its own recording platform, in which no titled box has been shown yet.
        WindowUnderTest fresh;
        fresh.importFile(writeFile(dir, "tab3.txt", "1\t0 0\n"));
        QCOMPARE(fresh.platform.last().title, QStringLiteral("Tavrels"));
    }

    // Each case imports the box barge, sets inputs that the apply must refuse, and expects one
    // "ERRO" box with the inputs left untouched.
    void refusedConditionsShowTheirMessageAndLeaveTheInputs() {
        struct Case {
            const char* what;
            std::vector<std::pair<const char*, const char*>> edits;  // after the mode boxes
            std::vector<const char*> boxes;                          // clicked first
            QString message;
        };
        // The "too much mass" text is built inside the loop because it embeds the largest volume
        // computed for the loaded hull.
        const Case cases[] = {
            {"not a number", {{"edit_calado", "4,0x"}}, {}, QString::fromUtf8("'4,0x' não é um número válido.")},
            {"grouping", {{"edit_CGx", "1.000,5"}}, {}, QString::fromUtf8("'1.000,5' não é um número válido.")},
            {"negative mass", {{"edit_desloc", "-1"}}, {"btn_checkbox_desloc"}, QString::fromUtf8(kMsgDeslocNegativo)},
            {"too much mass", {{"edit_desloc", "30000"}, {"edit_dens", "1"}}, {"btn_checkbox_desloc"},
             QString()},  // the largest volume, filled in below
            {"trim", {{"edit_trim_fixo", "75,01"}, {"edit_calado", "4"}}, {"btn_checkbox_trim_fixo"},
             QString::fromUtf8(kMsgTrimFixo)},
            {"LCG", {{"edit_CGx", "100,01"}, {"edit_calado", "4"}}, {}, QString::fromUtf8(kMsgLCG)},
            {"LCG below 0", {{"edit_CGx", "-0,01"}, {"edit_calado", "4"}}, {}, QString::fromUtf8(kMsgLCG)},
            {"zero density", {{"edit_dens", "0"}, {"edit_calado", "4"}, {"edit_CGx", "50"}}, {},
             QString::fromUtf8(kMsgDensidade)},
            {"negative density", {{"edit_dens", "-1,025"}, {"edit_calado", "4"}, {"edit_CGx", "50"}}, {},
             QString::fromUtf8(kMsgDensidade)},
            {"a density below the least", {{"edit_dens", "0,0000001"}, {"edit_calado", "4"}, {"edit_CGx", "50"}}, {},
             QString::fromUtf8(kMsgDensidadeMinima)},
        };
        // A fresh window for each case, so no input or message carries over from the case before.
        for (const Case& c : cases) {
            WindowUnderTest t;
            const QWidget* w = &t.window;
            t.importFile(sample("box_barge.txt"));
            // Mode boxes are clicked before typing because a click resets the twin's edit to "0".
            // Typing first would lose the text.
            for (const char* b : c.boxes) click(w, b);
            for (const auto& [edit, text] : c.edits) type(w, edit, QString::fromUtf8(text));
            click(w, "btn_entry_data_apply");
            QVERIFY2(t.platform.messages.size() == 1, c.what);
            QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
            // Box barge 100 x 20 x 10: the largest volume is about 100 * 20 * (10 - 0.0001).
            const double maxVol = t.window.state().cond.DeslocMax;
            // Only the mass case checks the limit: 100 × 20 × (10 − 0.0001) = 19999.8.
            if (c.message.isEmpty()) QVERIFY(std::abs(maxVol - 19999.8) < 0.01);
            // The mass case expects the prefix, then formatNumber(19999.8), which is "19999,8000",
            // then the suffix.
            const QString message = !c.message.isEmpty() ? c.message
                                                         : QString::fromUtf8(kMsgDeslocMaior) + formatNumber(maxVol) +
                                                               QString::fromUtf8(kMsgDeslocMaiorFim);
            QVERIFY2(t.platform.last().text == message, qPrintable(t.platform.last().text));
            // After the titled box, the application title has become the window caption.
            QCOMPARE(t.platform.applicationTitle(), QString::fromUtf8("Tavrel\"s - Quilvara em Monocascos - NORVE"));
            verifyNotBusy(t.window);
            // Still the "hull loaded" stage, with the inputs as typed.
            QVERIFY(find(w, "panel_entry_data")->isEnabled());
            QVERIFY(!find(w, "btn_entry_data_change")->isEnabled());
            QVERIFY(!find(w, "panel_rotate")->isEnabled());
            // The refused condition is not marked applied, and its result cell (row 4) stays
            // empty.
            QVERIFY(!t.window.state().cond.applied);
            QCOMPARE(cell(w, "StringGrid_DadosHid", 4, 1), QString());
            // Each edit still shows exactly the text typed into it. Nothing is reset or
            // reformatted.
            for (const auto& [edit, text] : c.edits)
                QCOMPARE(find<QLineEdit>(w, QLatin1String(edit))->text(), QString::fromUtf8(text));
        }
    }

    void aPointReadsAsADecimalSeparator() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        // "1.025" must be read as 1,025 and not as a grouped 1025.
        type(&t.window, "edit_calado", QStringLiteral("1.025"));
        type(&t.window, "edit_CGx", QStringLiteral("50"));
        click(&t.window, "btn_entry_data_apply");
        // No box shows, so the apply went through.
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(cell(&t.window, "StringGrid_DadosHid", 4, 1), QStringLiteral("2050,0000"));  // 100 x 20 x 1,025
    }

    void aConditionWithoutEquilibriumIsResetAsAlterarDoes() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        // The centre of gravity on the transom: no trim can bring the buoyancy there.
        click(w, "btn_checkbox_trim_fixo");
        click(w, "btn_checkbox_trim_livre");
        type(w, "edit_calado", QStringLiteral("4"));
        type(w, "edit_CGx", QStringLiteral("0"));
        type(w, "edit_dens", QStringLiteral("1,2"));
        click(w, "btn_entry_data_apply");
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        // The only box is the solver's failure message, shown under "ERRO".
        QCOMPARE(t.platform.last().text, QString::fromUtf8(kMsgNaoConvergiu));
        verifyNotBusy(t.window);
        // The inputs go back to their start values, draft "0" and density "1,025", as Alterar
        // leaves them.
        QCOMPARE(find<QLineEdit>(w, "edit_calado")->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>(w, "edit_dens")->text(), QStringLiteral("1,025"));
        QVERIFY(find(w, "panel_entry_data")->isEnabled() && !find(w, "btn_entry_data_change")->isEnabled());
        // The results view returns to Dados Hidrostáticos, and the correction and applied flag are
        // cleared.
        QVERIFY(checked(w, "btn_checkbox_DH"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 4, 1), QString());
        QCOMPARE(t.window.state().cond.correcaoProj[1], 0.0);
        QVERIFY(!t.window.state().cond.applied);
    }

    void checkBoxPairsActAsRadioButtonsWithTheirColours() {
        struct Case {
            const char* click;
            const char* on;   // checked, black
            const char* off;  // unchecked, grey
            std::vector<const char*> enabled, disabled;
            std::vector<std::pair<const char*, const char*>> texts;
        };
        // The cases run in order on one window, and each depends on the state left by the one
        // before. The second case clicks Deslocamento again, which unchecks it and so checks
        // Calado Sem Trim.
        const Case cases[] = {
            {"btn_checkbox_desloc", "btn_checkbox_desloc", "btn_checkbox_calado_maximo", {"edit_desloc"},
             {"edit_calado"}, {{"edit_calado", "0"}}},
            {"btn_checkbox_desloc", "btn_checkbox_calado_maximo", "btn_checkbox_desloc", {"edit_calado"},
             {"edit_desloc"}, {{"edit_desloc", "0"}}},  // unchecking a box checks its twin
            {"btn_checkbox_trim_fixo", "btn_checkbox_trim_fixo", "btn_checkbox_trim_livre", {"edit_trim_fixo"}, {}, {}},
            {"btn_checkbox_trim_livre", "btn_checkbox_trim_livre", "btn_checkbox_trim_fixo", {}, {"edit_trim_fixo"},
             {{"edit_trim_fixo", "0"}}},
            {"btn_checkbox_pp", "btn_checkbox_pp", "btn_checkbox_pp_wl", {"edit_ap", "edit_fp", "lb_ap", "lb_fp"}, {}, {}},
            {"btn_checkbox_pp_wl", "btn_checkbox_pp_wl", "btn_checkbox_pp", {}, {"edit_ap", "edit_fp", "lb_ap", "lb_fp"},
             {}},
        };
        WindowUnderTest t;
        const QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        type(w, "edit_calado", QStringLiteral("3"));
        type(w, "edit_trim_fixo", QStringLiteral("2"));
        for (const Case& c : cases) {
            // The trim edit is refilled with "2" before Trim Livre is clicked, so the expected "0"
            // proves that the click cleared it.
            if (QLatin1String(c.click) == QLatin1String("btn_checkbox_trim_livre"))
                type(w, "edit_trim_fixo", QStringLiteral("2"));
            // A "7" is put in before every click, so a reset of the mass edit to "0" is visible.
            type(w, "edit_desloc", QStringLiteral("7"));
            click(w, c.click);
            // Exactly one box of the pair is checked after each click.
            QVERIFY2(checked(w, c.on) && !checked(w, c.off), c.click);
            QCOMPARE(textColor(find(w, QLatin1String(c.on))), kTextBlack);
            QCOMPARE(textColor(find(w, QLatin1String(c.off))), kTextGrey);
            // ownEnabled reads the widget's own flag, not the state it inherits from its panel.
            for (const char* e : c.enabled) QVERIFY2(ownEnabled(find(w, QLatin1String(e))), e);
            for (const char* e : c.disabled) QVERIFY2(!ownEnabled(find(w, QLatin1String(e))), e);
            for (const auto& [edit, text] : c.texts)
                QCOMPARE(find<QLineEdit>(w, QLatin1String(edit))->text(), QString::fromUtf8(text));
        }
        // The degree sign follows "Trim Fixo".
        click(w, "btn_checkbox_trim_fixo");
        QCOMPARE(textColor(find(w, "lb_grau4")), kTextBlack);
        click(w, "btn_checkbox_trim_livre");
        QCOMPARE(textColor(find(w, "lb_grau4")), kTextGrey);
    }

    void enterInAnyConditionEditApplies() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        // These modes enable the mass, trim and perpendicular edits, so each of them can take
        // Enter.
        click(w, "btn_checkbox_desloc");
        click(w, "btn_checkbox_trim_fixo");
        click(w, "btn_checkbox_pp");
        // A text that is not a number shows that the apply ran.
        type(w, "edit_CGz", QStringLiteral("?"));
        // The text "?" is in edit_CGz, so whichever edit gets Enter, the apply reports that same
        // refused text.
        for (const char* e : {"edit_desloc", "edit_dens", "edit_trim_fixo", "edit_CGx", "edit_CGz", "edit_ap", "edit_fp"}) {
            t.platform.clear();
            pressEnter(w, e);
            QVERIFY2(t.platform.messages.size() == 1, e);
            QCOMPARE(t.platform.last().text, QString::fromUtf8("'?' não é um número válido."));
        }
        // The draft edit is disabled while Deslocamento is on. Switching to Calado Sem Trim
        // enables it for its own Enter.
        click(w, "btn_checkbox_calado_maximo");
        t.platform.clear();
        pressEnter(w, "edit_calado");
        QCOMPARE(t.platform.messages.size(), 1);
        // Another key does nothing.
        t.platform.clear();
        // A letter key neither applies the condition nor shows any box.
        QTest::keyClick(find<QLineEdit>(w, "edit_calado"), Qt::Key_A);
        QVERIFY(t.platform.messages.isEmpty());
    }
};

// Creates the application after initMain and runs each private slot in turn.
QTEST_MAIN(WindowInputsTest)
#include "test_window_inputs.moc"
