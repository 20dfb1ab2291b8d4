// The ship's loading conditions in the window: the selector above "Dados de
// Entrada" (created, switched, renamed, deleted, saved and opened again),
// the ship's identification typed by keyboard, and "Relatório PDF..." asking
// for the condition shown or the booklet of all of them.
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include "window/ConditionList.h"
#include "window/ProjectFile.h"
#include "window/ShipDialog.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

template <class D>
D* openDialog(QWidget* w, const char* name) {
    // The last visible match from the final pass wins, so a hidden dialog left over from an
    // earlier call is never returned.
    D* shown = nullptr;
    (void)QTest::qWaitFor([&] {
        for (D* d : w->findChildren<D*>(QLatin1String(name)))
            if (d->isVisible()) shown = d;
        return shown != nullptr;
    });
    // Without a visible dialog within qWaitFor's default wait, the test run stops, rather than
    // returning null to the caller.
    if (!shown) qFatal("the dialog %s did not open", name);
    return shown;
}

// Keyboard tests send keys to QApplication::focusWidget(), which follows the active window, so
// both activation calls are made and the result reports whether the window actually became active.
bool activate(QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// `button` ("btn_condicao_nova"...) with `name` typed in its dialog and Enter;
// the dialog, still open when the name was refused.
ConditionNameDialog* nameWith(WindowUnderTest& t, const char* button, const QString& name) {
    // The dialog has to be found after the click, because it is looked up among the window's
    // visible children; Enter submits the name, and processEvents lets the close be delivered
    // before visibility is checked. Callers read a null result as "accepted and closed", and a
    // non-null one as "refused, still open".
    click(&t.window, button);
    auto* d = openDialog<ConditionNameDialog>(&t.window, "dlg_condicao_nome");
    d->edit_condicao_nome->setText(name);
    QTest::keyClick(d->edit_condicao_nome, Qt::Key_Return);
    QCoreApplication::processEvents();
    return d->isVisible() ? d : nullptr;
}

// The selector is looked up again on each call, so a helper never holds a pointer into a window
// that has been replaced.
QComboBox* combo(WindowUnderTest& t) { return find<QComboBox>(&t.window, "combo_condicao"); }

// The item texts are returned in selector order, which is the order the tests expect conditions to
// be listed and saved in.
QStringList names(WindowUnderTest& t) {
    QStringList out;
    for (int k = 0; k < combo(t)->count(); ++k) out << combo(t)->itemText(k);
    return out;
}

QString text(WindowUnderTest& t, const char* edit) { return find<QLineEdit>(&t.window, QLatin1String(edit))->text(); }

// CGx is always 50, so only the draft and KG differ between the conditions the tests build.
void condition(WindowUnderTest& t, const char* draft, const char* kg) {
    type(&t.window, "edit_calado", QLatin1String(draft));
    type(&t.window, "edit_CGx", QStringLiteral("50"));
    type(&t.window, "edit_CGz", QLatin1String(kg));
}

// The external pdftotext writes the layout text to standard output ("-"); a process that does not
// finish within 60 000 ms gives an empty string, which then fails the caller's contains checks.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class ConditionsWindowTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it constructs the application object, so settings that must
    // precede QApplication go here.
    static void initMain() { configureBeforeApplication(); }

private slots:
    // This runs once, after the application exists and before the first test slot.
    void initTestCase() { configureApplication(*qApp); }

    // Three conditions created, switched, renamed, deleted, saved and opened
    // again: each keeps its edited inputs, an applied one is applied again.
    void threeConditionsLiveThroughTheProject() {
        // The temporary directory, and the saved project in it, are removed when this test
        // returns.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("barca.tavrels"));
        WindowUnderTest t;
        // Before any hull is imported there is no condition, so the selector stays disabled.
        QVERIFY(!combo(t)->isEnabled());
        t.importFile(sample("box_barge.txt"));
        // Importing a hull creates exactly one condition, named after the sample file's base name.
        QCOMPARE(names(t), QStringList{QStringLiteral("box_barge")});
        // With a single condition, deleting is disabled, so there is always at least one left.
        QVERIFY(!find<QPushButton>(&t.window, "btn_condicao_excluir")->isEnabled());
        condition(t, "4", "6");
        click(&t.window, "btn_entry_data_apply");
        QVERIFY(t.window.state().cond.applied);
        // This text is typed after applying, and later it must survive the switch back to this
        // condition unchanged.
        type(&t.window, "edit_Ate", QStringLiteral("60"));

        // A new condition becomes current at index 1, is not applied, and starts with a blank
        // draft of "0".
        QVERIFY(!nameWith(t, "btn_condicao_nova", QStringLiteral("Chegada")));
        QCOMPARE(combo(t)->currentIndex(), 1);
        QVERIFY(!t.window.state().cond.applied);
        QCOMPARE(text(t, "edit_calado"), QStringLiteral("0"));
        condition(t, "3", "5");
        // Duplicating proposes the current name with " (cópia)" appended; the copy is added at the
        // end, becomes current and carries the copied draft of 3.
        click(&t.window, "btn_condicao_duplicar");
        auto* d = openDialog<ConditionNameDialog>(&t.window, "dlg_condicao_nome");
        QCOMPARE(d->edit_condicao_nome->text(), QStringLiteral("Chegada (cópia)"));
        d->edit_condicao_nome->setText(QStringLiteral("Lastro"));
        QTest::keyClick(d->edit_condicao_nome, Qt::Key_Return);
        QCOMPARE(names(t), (QStringList{"box_barge", "Chegada", "Lastro"}));
        QCOMPARE(text(t, "edit_calado"), QStringLiteral("3"));
        type(&t.window, "edit_calado", QStringLiteral("2"));
        QVERIFY(find<QPushButton>(&t.window, "btn_condicao_excluir")->isEnabled());
        // The screenshots are taken at the client size and at 1600x1000; ensureWidgetVisible
        // scrolls the selector row into view first.
        for (const QSize size : {QSize(kClientWidth, kClientHeight), QSize(1600, 1000)}) {
            t.window.resize(size);
            QCoreApplication::processEvents();
            t.window.findChild<QScrollArea*>()->ensureWidgetVisible(find(&t.window, "layout_condicao"));
            screenshot(&t.window, QStringLiteral("conditions_%1x%2").arg(size.width()).arg(size.height()));
        }

        // Back to the first: applied again, the sweep's texts left as typed.
        combo(t)->setCurrentIndex(0);
        // Switching back to an applied condition re-applies it without raising any message.
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QVERIFY(t.window.state().cond.applied);
        QCOMPARE(text(t, "edit_calado"), QStringLiteral("4"));
        QCOMPARE(text(t, "edit_Ate"), QStringLiteral("60"));
        combo(t)->setCurrentIndex(2);
        QVERIFY(!t.window.state().cond.applied);
        QCOMPARE(text(t, "edit_calado"), QStringLiteral("2"));
        QCOMPARE(text(t, "edit_CGz"), QStringLiteral("5"));
        // An edit that is not a number keeps the condition shown.
        type(&t.window, "edit_calado", QStringLiteral("dois"));
        combo(t)->setCurrentIndex(1);
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QCOMPARE(combo(t)->currentIndex(), 2);
        QCOMPARE(text(t, "edit_calado"), QStringLiteral("dois"));
        // The valid draft is restored and the messages are cleared, so the save below starts from
        // an empty message list.
        type(&t.window, "edit_calado", QStringLiteral("2"));
        t.platform.clear();

        QVERIFY(!nameWith(t, "btn_condicao_renomear", QStringLiteral("Lastro leve")));
        QCOMPARE(combo(t)->currentText(), QStringLiteral("Lastro leve"));
        // saveAnswers supplies the path that the save dialog returns.
        t.platform.saveAnswers << file;
        click(&t.window, "btn_salvar_projeto");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QVERIFY(!t.window.projectFile()->modified());
        // The file is read back through readProjectFile, independently of the window; encodeName
        // turns the path into local 8-bit form.
        ProjectRead read = readProjectFile(QFile::encodeName(file).toStdString());
        QVERIFY2(read.ok(), read.error.c_str());
        const std::vector<ProjectCondition> saved = projectConditions(*read.project);
        QCOMPARE(saved.size(), std::size_t(3));
        // The index of the condition that was current at save time is stored too.
        QCOMPARE(read.project->current, std::size_t(2));
        const struct {
            const char* name;
            double draft;
            bool applied;
        } expected[] = {{"box_barge", 4.0, true}, {"Chegada", 3.0, false}, {"Lastro leve", 2.0, false}};
        for (std::size_t k = 0; k < saved.size(); ++k) {
            QCOMPARE(saved[k].name, std::string(expected[k].name));
            QCOMPARE(saved[k].inputs.calado, expected[k].draft);
            QCOMPARE(saved[k].applied, expected[k].applied);
        }

        // "Excluir" asks first; "Não" keeps the condition.
        t.platform.askAnswers = {Platform::Answer::no};
        click(&t.window, "btn_condicao_excluir");
        QCOMPARE(combo(t)->count(), 3);
        t.platform.askAnswers = {Platform::Answer::yes};
        click(&t.window, "btn_condicao_excluir");
        QCOMPARE(t.platform.questions.constLast(), QStringLiteral("Excluir a condição \"Lastro leve\"?"));
        QCOMPARE(names(t), (QStringList{"box_barge", "Chegada"}));
        // After the deletion, Chegada (draft 3) becomes the one shown, and the unsaved deletion
        // marks the project modified.
        QCOMPARE(text(t, "edit_calado"), QStringLiteral("3"));
        QVERIFY(t.window.projectFile()->modified());

        // A second window opens the file written before the deletion, so it still holds three
        // conditions and starts at the saved index 2.
        WindowUnderTest other;
        QVERIFY(other.window.openFile(file));
        QVERIFY2(other.platform.messages.isEmpty(), qPrintable(other.platform.last().text));
        QCOMPARE(names(other), (QStringList{"box_barge", "Chegada", "Lastro leve"}));
        QCOMPARE(combo(other)->currentIndex(), 2);
        QCOMPARE(text(other, "edit_calado"), QStringLiteral("2"));
        combo(other)->setCurrentIndex(0);
        QVERIFY(other.window.state().cond.applied);
        QCOMPARE(text(other, "edit_calado"), QStringLiteral("4"));
        // Re-applying the first condition in the reopened project marks that project modified.
        QVERIFY(other.window.projectFile()->modified());
    }

    // A name is refused when empty, taken or holding a control character;
    // the dialog stays open with the message and Escape leaves all as it was.
    void refusedNamesLeaveTheListAsItWas() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        // A second condition is needed so that duplicating, renaming and the taken name
        // "box_barge" can be tried.
        QVERIFY(!nameWith(t, "btn_condicao_nova", QStringLiteral("Chegada")));
        const struct {
            const char* button;
            QString name;
            QString message;
        } refused[] = {
            {"btn_condicao_nova", QStringLiteral("  "), QStringLiteral("Informe o nome da condição.")},
            {"btn_condicao_nova", QStringLiteral("box_barge"), QStringLiteral("Já existe uma condição chamada \"box_barge\".")},
            {"btn_condicao_duplicar", QStringLiteral("Meia\tcarga"),
             QStringLiteral("O nome da condição não pode ter caracteres de controle (tabulação, quebra de linha).")},
            {"btn_condicao_renomear", QStringLiteral("box_barge"), QStringLiteral("Já existe uma condição chamada \"box_barge\".")},
        };
        // For each refused name the dialog stays open with the message shown; Escape then closes
        // it, leaving the names and the current index exactly as before.
        for (const auto& r : refused) {
            t.platform.clear();
            ConditionNameDialog* d = nameWith(t, r.button, r.name);
            QVERIFY2(d, r.button);
            QCOMPARE(t.platform.last().text, r.message);
            QTest::keyClick(d->edit_condicao_nome, Qt::Key_Escape);
            QTRY_VERIFY(!d->isVisible());
            QCOMPARE(names(t), (QStringList{"box_barge", "Chegada"}));
            QCOMPARE(combo(t)->currentIndex(), 1);
        }
        // Its own name is no repetition.
        QVERIFY(!nameWith(t, "btn_condicao_renomear", QStringLiteral("Chegada")));

        // Tab walks the selector, then the condition's inputs.
        QVERIFY(activate(&t.window));
        // Tab order starts at the selector and runs through its four buttons, then reaches the
        // first input of the condition.
        combo(t)->setFocus(Qt::TabFocusReason);
        for (const char* next : {"btn_condicao_nova", "btn_condicao_duplicar", "btn_condicao_renomear",
                                 "btn_condicao_excluir", "btn_checkbox_calado_maximo"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
    }

    // "Navio..." by keyboard: Tab walks the fields in reading order, Enter
    // keeps them, Escape leaves them; the project saves them.
    void theShipIsTypedByKeyboardAndSaved() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("navio.tavrels"));
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        click(&t.window, "btn_navio");
        // The ship dialog opens with focus in the name field; the loop below depends on that.
        auto* d = openDialog<ShipDialog>(&t.window, "dlg_navio");
        QVERIFY(activate(d));
        const struct {
            const char* edit;
            QString value;
        } fields[] = {
            {"edit_navio_nome", QStringLiteral("Barcaca Um")},   {"edit_navio_imo", QStringLiteral("9876543")},
            {"edit_navio_armador", QStringLiteral("Armadora")},  {"edit_navio_estaleiro", QStringLiteral("Estaleiro Sul")},
            {"edit_navio_documento", QStringLiteral("CE-01")},   {"edit_navio_revisao", QStringLiteral("B")},
            {"edit_navio_preparado_por", QStringLiteral("Ana")}, {"edit_navio_preparado_em", QStringLiteral("01/12/2026")},
            {"edit_navio_verificado_por", QStringLiteral("Bia")}, {"edit_navio_verificado_em", QStringLiteral("02/12/2026")},
            {"edit_navio_aprovado_por", QStringLiteral("Caio")}, {"edit_navio_aprovado_em", QStringLiteral("03/12/2026")},
        };
        // Each step checks that focus sits on the expected field, types its value, then presses
        // Tab, or Return on the last field to accept the dialog.
        for (std::size_t k = 0; k < std::size(fields); ++k) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), QLatin1String(fields[k].edit));
            QTest::keyClicks(focus, fields[k].value);
            QTest::keyClick(focus, k + 1 < std::size(fields) ? Qt::Key_Tab : Qt::Key_Return);
        }
        QTRY_VERIFY(!d->isVisible());
        const ShipIdentification typed = t.window.projectFile()->ship();
        QCOMPARE(typed.name, std::string("Barcaca Um"));
        QCOMPARE(typed.approvedOn, std::string("03/12/2026"));

        click(&t.window, "btn_navio");
        d = openDialog<ShipDialog>(&t.window, "dlg_navio");
        QVERIFY(activate(d));
        // " II" is appended to the focused field, and Escape must discard it, leaving the stored
        // ship equal to what was typed before.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" II"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!d->isVisible());
        QVERIFY(t.window.projectFile()->ship() == typed);

        t.platform.saveAnswers << file;
        click(&t.window, "btn_salvar_projeto");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        WindowUnderTest other;
        QVERIFY(other.window.openFile(file));
        QVERIFY(other.window.projectFile()->ship() == typed);
        click(&other.window, "btn_navio");
        d = openDialog<ShipDialog>(&other.window, "dlg_navio");
        // The reopened project's dialog shows every field exactly as it was typed.
        for (const auto& f : fields) QCOMPARE(find<QLineEdit>(d, QLatin1String(f.edit))->text(), f.value);
        screenshot(d, QStringLiteral("ship_dialog"));
    }

    // A condition's tank fillings, which the panel has no edits for, go
    // with it through the switches.
    void theTanksStayWithTheirCondition() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        QVERIFY(!nameWith(t, "btn_condicao_nova", QStringLiteral("Chegada")));
        // Tank fillings and the free-surface mode have no edits in the panel, so they are set
        // through the ConditionList directly; setConditions(all, 1) keeps Chegada current.
        auto* list = t.window.findChild<ConditionList*>();
        QVERIFY(list);
        std::vector<ProjectCondition> all = list->conditions();
        all[0].inputs.tanques = {{"Lastro BB", 50.0}};
        all[0].inputs.superficieLivre = FreeSurfaceMode::shift;
        list->setConditions(all, 1);
        // The round trip 0, 1, 0 stores and reloads the panel each time, and the fillings must
        // survive it.
        for (const int k : {0, 1, 0}) combo(t)->setCurrentIndex(k);
        all = list->conditions();
        QCOMPARE(all[0].inputs.tanques.size(), std::size_t(1));
        QCOMPARE(all[0].inputs.tanques[0].percent, 50.0);
        QVERIFY(all[0].inputs.superficieLivre == FreeSurfaceMode::shift);
        // The second condition gets no tanks, so the fillings stay with their own condition.
        QVERIFY(all[1].inputs.tanques.empty());
    }

    // The compartments, openings and damage cases are the hull's: a change
    // marks the project changed, and another hull starts without them.
    void theSpacesGoWithTheHull() {
        QTemporaryDir dir;
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        // Saving first gives an unmodified baseline, so the spaces change alone is what marks the
        // project modified.
        t.platform.saveAnswers << dir.filePath(QStringLiteral("barca.tavrels"));
        click(&t.window, "btn_salvar_projeto");
        QVERIFY(!t.window.projectFile()->modified());
        ShipSpaces spaces;
        spaces.openings = {{"Respiro", 50.0, 5.0, 12.0}};
        t.window.context().setSpaces(spaces);
        QVERIFY(t.window.projectFile()->modified());
        // After a reset and the import of a different hull, the openings are gone and a single
        // condition is named after the new hull.
        click(&t.window, "btn_reset_pg");
        t.importFile(sample("wigley.txt"));
        QVERIFY(t.window.context().spaces().openings.empty());
        QCOMPARE(names(t), QStringList{QStringLiteral("wigley")});
    }

    // "Relatório PDF..." asks only with two conditions or more: cancelled it
    // writes nothing, "Todas as condições" writes the booklet of every one.
    void theReportAsksForOneConditionOrAll() {
        QTemporaryDir dir;
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        condition(t, "4", "6");
        click(&t.window, "btn_entry_data_apply");
        // With no saveAnswers queued the file dialog is cancelled; with one condition no choice is
        // asked, and one save request is recorded.
        click(&t.window, "btn_relatorio");  // the file dialog cancelled
        QVERIFY(t.platform.choiceTexts.isEmpty());
        QCOMPARE(t.platform.saveRequests, 1);

        // The first condition is renamed Partida, then Chegada and Lastro are added; only Lastro,
        // the one shown, is applied.
        QVERIFY(!nameWith(t, "btn_condicao_renomear", QStringLiteral("Partida")));
        QVERIFY(!nameWith(t, "btn_condicao_nova", QStringLiteral("Chegada")));
        condition(t, "3", "5");
        QVERIFY(!nameWith(t, "btn_condicao_nova", QStringLiteral("Lastro")));
        condition(t, "2", "4");
        click(&t.window, "btn_entry_data_apply");
        QVERIFY(t.window.state().cond.applied);
        // A choice of -1 cancels: the choice is asked once and no further save request follows.
        t.platform.chooseAnswers = {-1};
        click(&t.window, "btn_relatorio");
        QCOMPARE(t.platform.choiceTexts.size(), 1);
        QCOMPARE(t.platform.saveRequests, 1);

        const QString path = dir.filePath(QStringLiteral("caderno.pdf"));
        // Choice 1 writes the booklet, with the title, the summary and every condition's name.
        t.platform.chooseAnswers = {1};
        t.platform.saveAnswers << path;
        click(&t.window, "btn_relatorio");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("Caderno de Estabilidade Intacta")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Resumo das Condições")));
        for (const QString& name : {QStringLiteral("Partida"), QStringLiteral("Chegada"), QStringLiteral("Lastro")})
            QVERIFY2(text.contains(name), qPrintable(name));
        // The conditions as they were: the one shown still applied.
        QCOMPARE(combo(t)->currentText(), QStringLiteral("Lastro"));
        QVERIFY(t.window.state().cond.applied);

        const QString one = dir.filePath(QStringLiteral("atual.pdf"));
        // Choice 0 writes a report that has text but no summary of conditions.
        t.platform.chooseAnswers = {0};
        t.platform.saveAnswers << one;
        click(&t.window, "btn_relatorio");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QString current = pdfText(one);
        QVERIFY(!current.isEmpty());
        QVERIFY(!current.contains(QStringLiteral("Resumo das Condições")));
    }
};

QTEST_MAIN(ConditionsWindowTest)
#include "test_conditions_window.moc"
