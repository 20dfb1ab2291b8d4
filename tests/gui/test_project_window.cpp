// The project file through the real window: save with Ctrl+S, open with
// Ctrl+O, the caption, refused projects that leave the window as it was, and
// the question on closing with unsaved changes.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/caption.h"
#include "window/ConditionPanel.h"
#include "window/booklet/BookletLauncher.h"
#include "window/booklet/BookletWindow.h"
#include "window/ProjectFile.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Drives a real window through saving and opening project files, with every dialog answered ahead
// of time by the fake platform. Save paths, open paths and the yes/no/cancel answers to the
// unsaved-changes question are queued before the click or key that needs them. Counters such as
// saveRequests and openRequests then show whether a dialog appeared at all. Helpers snapshot the
// input panels and one column of the hydrostatic table, so a test can compare the window before
// and after a round trip or a refusal. Several tests also read and rewrite the saved file's bytes
// directly.
QStringList column(const QWidget* w, const char* grid, int col) {
    QStringList out;
    const auto* t = find<QTableWidget>(w, QLatin1String(grid));
    // A cell with no item reads as an empty string, so every row keeps its place in the list.
    for (int r = 0; r < t->rowCount(); ++r) out << (t->item(r, col) ? t->item(r, col)->text() : QString());
    return out;
}

// Every edit's text and every box's state of the input panels.
QStringList inputs(const QWidget* w) {
    QStringList out;
    for (const char* panel : {"layout_entry_data", "layout_rotate", "layout_IMO"}) {
        // Each entry is name=text for an edit and name+ or name- for a check box; the order
        // follows findChildren, so lists taken from windows with the same layout compare entry by
        // entry.
        for (const QLineEdit* e : find(w, QLatin1String(panel))->findChildren<QLineEdit*>())
            out << e->objectName() + QLatin1Char('=') + e->text();
        for (const QCheckBox* b : find(w, QLatin1String(panel))->findChildren<QCheckBox*>())
            out << b->objectName() + (b->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
    }
    return out;
}

void ctrl(QWidget* w, Qt::Key key) { QTest::keyClick(w, key, Qt::ControlModifier); }

QByteArray contents(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as empty bytes, which then differ from any saved
    // contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed QVERIFY here returns only from this helper; the failure is still recorded for the
    // running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}


std::vector<WeightItem> bargeItems() {
    // The same two items the items test types, built directly: Lastro is a tank given by l, b and
    // ρl, the light ship a plain mass with centres.
    WeightItem lastro{"Lastro", 2200, 50, 0, 2};
    lastro.tank = true;
    lastro.l = 20;
    lastro.b = 10;
    lastro.rhoL = 1.025;
    return {{"Peso leve", 6000, 50, 0, 5}, lastro};
}

// The box barge with its items applied in fixed trim, the sweep and the
// criteria edited.
void loadBargeJob(WindowUnderTest& t) {
    t.importFile(sample("box_barge.txt"));
    const QWidget* w = &t.window;
    find<ConditionPanel>(w, "layout_entry_data")->setItems(bargeItems());
    // Ticking the items box selects mass mode; fixed trim, the sweep end of 60 and edit_cr6_valor
    // are then edited before applying.
    click(w, "btn_checkbox_itens");
    click(w, "btn_checkbox_trim_fixo");
    type(w, "edit_trim_fixo", "0,5");
    type(w, "edit_Ate", "60");
    click(w, "btn_checkbox_IMO_pers");
    type(w, "edit_cr6_valor", "0,2");
    click(w, "btn_entry_data_apply");
    // Apply must show no message, since the tests using this job rely on the particulars rows it
    // adds.
    QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
}

// The box barge's job saved as `file`; the window keeps it open.
void saveBargeJob(WindowUnderTest& t, const QString& file) {
    loadBargeJob(t);
    // No project is open yet, so the save button opens a dialog, which the queued path answers.
    t.platform.saveAnswers << file;
    click(&t.window, "btn_salvar_projeto");
    QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
    QVERIFY(QFile::exists(file));
}

}  // namespace

class ProjectWindowTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    // Saving, changing, resetting and reopening must give back the same inputs and particulars,
    // both in this window and in a fresh one.
    void saveResetAndOpenGiveTheSameJob() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("barca.tavrels"));
        WindowUnderTest t;
        QWidget* w = &t.window;
        QCOMPARE(w->windowTitle(), captionText());
        loadBargeJob(t);
        const QStringList before = inputs(w);
        const QStringList particulars = column(w, "StringGrid_DadosHid", 1);
        // 31 rows, because the applied items add three particulars rows to the table's 28.
        QCOMPARE(particulars.size(), 31);

        t.platform.saveAnswers << file;
        ctrl(w, Qt::Key_S);
        // The first save asks for a path once, offering the tavrels suffix; the caption then shows
        // the file's base name.
        QCOMPARE(t.platform.saveRequests, 1);
        QCOMPARE(t.platform.lastSaveSuffix, QStringLiteral("tavrels"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));

        // A change shows; saving again goes to the same file without asking.
        type(w, "edit_De", "5");
        // The star follows the content: typing the saved value back removes it again.
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca*"));
        type(w, "edit_De", "0");
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));
        type(w, "edit_Passo", "2,5");
        // With the project open, Ctrl+S writes to the same file without a dialog: the request
        // count stays at 1 and the star goes.
        ctrl(w, Qt::Key_S);
        QCOMPARE(t.platform.saveRequests, 1);
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));
        const QStringList saved = inputs(w);

        click(w, "btn_reset_pg");
        // btn_reset_pg changes the inputs, which marks the open project as modified.
        QVERIFY(inputs(w) != saved);
        // "Limpar" changed the saved project's inputs: opening asks first.
        t.platform.askAnswers << Platform::Answer::no;
        t.platform.openAnswers << file;
        ctrl(w, Qt::Key_O);
        QCOMPARE(t.platform.questions, QStringList{QStringLiteral("Salvar alterações no projeto?")});
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // Opening restores every input and the same particulars as after the second save, with the
        // hull path of the sample.
        QCOMPARE(inputs(w), saved);
        QCOMPARE(column(w, "StringGrid_DadosHid", 1), particulars);
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));
        QCOMPARE(QString::fromStdString(t.window.state().hull.filename), sample("box_barge.txt"));

        // A fresh window opens it the same way (as `tavrels FILE` does).
        WindowUnderTest other;
        // openFile takes a path directly, with no dialog.
        QVERIFY(other.window.openFile(file));
        QCOMPARE(inputs(&other.window), saved);
        QCOMPARE(column(&other.window, "StringGrid_DadosHid", 1), particulars);
        Q_UNUSED(before);
    }

    // Six broken copies of one good file are opened, each refused with its own message.
    void refusedProjectsLeaveTheWindowAsItWas() {
        QTemporaryDir dir;
        WindowUnderTest t;
        QWidget* w = &t.window;
        loadBargeJob(t);
        const QString good = dir.filePath(QStringLiteral("bom.tavrels"));
        t.platform.saveAnswers << good;
        click(w, "btn_salvar_projeto");
        QFile g(good);
        QVERIFY(g.open(QIODevice::ReadOnly));
        const QByteArray text = g.readAll();
        const QStringList before = inputs(w);
        const QStringList particulars = column(w, "StringGrid_DadosHid", 1);
        const QString caption = w->windowTitle();

        QByteArray badOffsets = text;
        // A plus sign before one offsets value gives text that is refused as offsets.
        badOffsets.replace("0.0000 0.000000 0.000000", "0.0000 0.000000 +0.000000");
        QByteArray heavy = text;
        // A light ship 100 times heavier gets the loading condition refused.
        heavy.replace("\"massa\": 6000.0", "\"massa\": 600000.0");
        const struct {
            const char* name;
            QByteArray contents;
            const char* message;
        } cases[] = {
            {"nao.tavrels", "0 0 0\n1 1 1\n", "O arquivo não é um projeto do Tavrels"},
            {"metade.tavrels", text.left(text.size() / 2), "O arquivo não é um projeto do Tavrels"},
            {"v99.tavrels", QByteArray(text).replace("\"versao\": 2", "\"versao\": 99"), "versão mais nova"},
            {"tipo.tavrels", QByteArray(text).replace("\"rho\": 1.025", "\"rho\": \"x\""), "condicoes[1].rho"},
            {"cotas.tavrels", badOffsets, "As cotas do projeto foram recusadas"},
            {"pesado.tavrels", heavy, "A condição de carregamento do projeto foi recusada"},
        };
        // Each case writes its bytes and opens them: the error must contain its text, and the
        // inputs, particulars and caption must be exactly as before.
        for (const auto& c : cases) {
            const QString path = dir.filePath(QLatin1String(c.name));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
            f.close();
            // Clearing first makes last() this case's message.
            t.platform.clear();
            t.platform.openAnswers << path;
            click(w, "btn_abrir_projeto");
            QVERIFY2(t.platform.last().title == QStringLiteral("ERRO"), c.name);
            QVERIFY2(t.platform.last().text.contains(QString::fromUtf8(c.message)), qPrintable(t.platform.last().text));
            QCOMPARE(inputs(w), before);
            QCOMPARE(column(w, "StringGrid_DadosHid", 1), particulars);
            QCOMPARE(w->windowTitle(), caption);
        }
    }

    // Closing asks only when an open project is modified; cancel, yes and no are each tried.
    void closingWithUnsavedChangesAsks() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("fechar.tavrels"));
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        // No project: closes as it always did, without a question.
        {
            WindowUnderTest plain;
            plain.importFile(sample("box_barge.txt"));
            QVERIFY(plain.window.close());
            QVERIFY(plain.platform.questions.isEmpty());
        }
        // A shortcut reaches the window only while it is active, so it is activated again after
        // the other window closed.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        t.platform.saveAnswers << file;
        ctrl(w, Qt::Key_S);
        QCOMPARE(t.platform.saveRequests, 1);
        QVERIFY(w->close());  // saved: nothing to ask
        QVERIFY(t.platform.questions.isEmpty());
        // The window is shown again for the steps that follow.
        w->show();

        type(w, "edit_dens", "1,012");
        // An edit after saving marks the project modified, so the next close asks.
        QVERIFY(t.window.projectFile()->modified());
        t.platform.askAnswers << Platform::Answer::cancel;
        // Cancel refuses the close: close returns false and the window stays visible.
        QVERIFY(!w->close());
        QCOMPARE(t.platform.questions.value(0), QStringLiteral("Salvar alterações no projeto?"));
        QVERIFY(w->isVisible());

        t.platform.askAnswers << Platform::Answer::yes;
        // Yes saves before closing, so a fresh window opening the file reads 1,012.
        QVERIFY(w->close());
        WindowUnderTest reopened;
        QVERIFY(reopened.window.openFile(file));
        QCOMPARE(find<QLineEdit>(&reopened.window, "edit_dens")->text(), QStringLiteral("1,012"));

        w->show();
        type(w, "edit_dens", "1,5");
        t.platform.askAnswers << Platform::Answer::no;
        // No closes without saving, so the file still holds 1,012 rather than 1,5.
        QVERIFY(w->close());
        WindowUnderTest again;
        QVERIFY(again.window.openFile(file));
        QCOMPARE(find<QLineEdit>(&again.window, "edit_dens")->text(), QStringLiteral("1,012"));
    }

    // Whatever "Salvar" accepts, "Abrir" opens: a field opening would refuse
    // is named at the save, and nothing is written.
    void saveRefusesWhatOpeningWouldRefuse() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("campos.tavrels"));
        WindowUnderTest t;
        QWidget* w = &t.window;
        saveBargeJob(t, file);
        const QByteArray saved = contents(file);
        const struct {
            const char* edit;
            const char* text;
            const char* named;
        } cases[] = {
            {"edit_Passo", "", "o campo \"Passo\" de \"Análise a Grandes Ângulos\" (\"\") não é um número."},
            {"edit_ate_calado", "10 m", "o campo \"Calado: Até\" (\"10 m\") não é um número."},
            {"edit_cr1_de", "1.0,0", "(\"1.0,0\") não é um número."},
        };
        // Each case sets text that is not a number and saves: the message opens with the refusal
        // and ends naming the field; the file keeps its bytes and the caption keeps its star.
        for (const auto& c : cases) {
            auto* e = find<QLineEdit>(w, QLatin1String(c.edit));
            const QString before = e->text();
            e->setText(QString::fromUtf8(c.text));
            t.platform.clear();
            ctrl(w, Qt::Key_S);
            QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
            QVERIFY2(t.platform.last().text.startsWith(QStringLiteral("O projeto não foi salvo: ")), c.edit);
            QVERIFY2(t.platform.last().text.endsWith(QString::fromUtf8(c.named)), qPrintable(t.platform.last().text));
            QCOMPARE(contents(file), saved);
            QVERIFY(w->windowTitle().endsWith(QLatin1Char('*')));
            // The old text goes back, so each case has a single refused field.
            e->setText(before);
        }
        // One item more than a project holds.
        auto* panel = find<ConditionPanel>(w, "layout_entry_data");
        const std::vector<WeightItem> items = panel->items();
        // kMaxItems + 1 identical items; the message gives the limit as 100000.
        panel->setItems(std::vector<WeightItem>(kMaxItems + 1, WeightItem{"x", 1, 50, 0, 1}));
        t.platform.clear();
        ctrl(w, Qt::Key_S);
        QCOMPARE(t.platform.last().text,
                 QStringLiteral("O projeto não foi salvo: são 100001 itens de carga, no máximo 100000."));
        QCOMPARE(contents(file), saved);
        // The earlier items are restored before the valid save below.
        panel->setItems(items);
        // Mended, it saves and opens again.
        type(w, "edit_Passo", "2");
        t.platform.clear();
        ctrl(w, Qt::Key_S);
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        WindowUnderTest other;
        QVERIFY(other.window.openFile(file));
        QCOMPARE(find<QLineEdit>(&other.window, "edit_Passo")->text(), QStringLiteral("2"));
    }

    void aFailedSaveSaysWhy() {
        QTemporaryDir dir;
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        // The parent folder does not exist, so writing fails; the message says why and the caption
        // gains no project name.
        const QString target = dir.filePath(QStringLiteral("nao/existe.tavrels"));
        t.platform.saveAnswers << target;
        click(&t.window, "btn_salvar_projeto");
        QCOMPARE(t.platform.last().text,
                 QStringLiteral("Não foi possível salvar o arquivo \"%1\": a pasta não existe").arg(target));
        QCOMPARE(t.window.windowTitle(), captionText());
    }

    // "Abrir Projeto..." and Ctrl+O, a sweep running or not, ask before a
    // modified project goes; "Cancelar" keeps everything, the dialog unopened.
    void openingAsksBeforeDroppingUnsavedWork() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("abrir.tavrels"));
        WindowUnderTest t;
        QWidget* w = &t.window;
        saveBargeJob(t, file);
        type(w, "edit_Ate", "90");
        QVERIFY(t.window.projectFile()->modified());
        // openRequests counts the open dialogs shown, and must not grow while the question is
        // cancelled.
        const int importDialogs = t.platform.openRequests;

        t.platform.askAnswers << Platform::Answer::cancel;
        t.platform.openAnswers << file;
        click(w, "btn_abrir_projeto");
        QCOMPARE(t.platform.questions.size(), 1);
        QCOMPARE(t.platform.openRequests, importDialogs);
        QCOMPARE(find<QLineEdit>(w, "edit_Ate")->text(), QStringLiteral("90"));

        // During a sweep.
        click(w, "btn_rotate");
        // btn_rotate starts the sweep, and cancelling the question must leave it running.
        QVERIFY(t.window.state().sweep.running);
        t.platform.askAnswers << Platform::Answer::cancel;
        ctrl(w, Qt::Key_O);
        QCOMPARE(t.platform.questions.size(), 2);
        QCOMPARE(t.platform.openRequests, importDialogs);
        QVERIFY(t.window.state().sweep.running);
        QCOMPARE(find<QLineEdit>(w, "edit_Ate")->text(), QStringLiteral("90"));

        // "Não": the project saved is opened in its place.
        t.platform.askAnswers << Platform::Answer::no;
        ctrl(w, Qt::Key_O);
        QCOMPARE(t.platform.questions.size(), 3);
        // No drops the change: the open dialog appears once, the sweep stops, the saved end of 60
        // returns, and the project is unmodified.
        QCOMPARE(t.platform.openRequests, importDialogs + 1);
        QVERIFY(!t.window.state().sweep.running);
        QCOMPARE(find<QLineEdit>(w, "edit_Ate")->text(), QStringLiteral("60"));
        QVERIFY(!t.window.projectFile()->modified());
    }

    // "Cancelar" at the closing question keeps "Curvas e Tabelas" and its run.
    void cancellingTheCloseKeepsTheBooklet() {
        QTemporaryDir dir;
        WindowUnderTest t;
        QWidget* w = &t.window;
        saveBargeJob(t, dir.filePath(QStringLiteral("curvas.tavrels")));
        click(w, "btn_curvas");
        // The booklet is held in a QPointer, so its deletion shows as null.
        QPointer<BookletWindow> b = bookletLauncher(t.window)->booklet();
        QVERIFY(b);
        b->tabs->setCurrentIndex(1);
        QStringList masses, angles;
        // 40 masses from 400 to 16000 and 46 angles from 0 to 90 by 2, each list joined with "; ".
        for (int k = 1; k <= 40; ++k) masses << QString::number(400 * k);
        for (int a = 0; a <= 90; a += 2) angles << QString::number(a);
        b->edit_kn_desloc->setText(masses.join(QStringLiteral("; ")));
        b->edit_kn_angulos->setText(angles.join(QStringLiteral("; ")));
        click(b, "btn_kn_calcular");
        QVERIFY2(b->running(), qPrintable(t.platform.last().text));
        // The edit marks the project modified, so closing asks.
        type(w, "edit_Ate", "90");

        t.platform.askAnswers << Platform::Answer::cancel;
        // Cancel keeps the window, the booklet and its run.
        QVERIFY(!w->close());
        QCOMPARE(t.platform.questions.size(), 1);
        QVERIFY(b);
        QVERIFY(b->running());

        t.platform.askAnswers << Platform::Answer::no;
        // No closes the window without saving, and the booklet goes with it.
        QVERIFY(w->close());
        QVERIFY(!b);  // its run cancelled and waited for
    }

    // The offsets go through the offsets import whatever their file was
    // called; a name ending in .stl reads them as offsets all the same.
    void offsetsNamedLikeAnStlOpen() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("barca.tavrels"));
        WindowUnderTest t;
        saveBargeJob(t, file);
        const QStringList saved = inputs(&t.window);
        const QStringList particulars = column(&t.window, "StringGrid_DadosHid", 1);
        const QString stl = dir.filePath(QStringLiteral("stl.tavrels"));
        QByteArray text = contents(file);
        // The file holds the hull path as QFile encodes it; the test checks that and replaces it
        // with casco.stl.
        const QByteArray name = QFile::encodeName(sample("box_barge.txt"));
        QVERIFY(text.contains(name));
        put(stl, text.replace(name, "casco.stl"));

        WindowUnderTest other;
        // Opening must give the saved inputs and particulars, even though the hull name in the
        // file ends in .stl.
        other.importFile(sample("box_barge.txt"));
        QVERIFY(other.window.openFile(stl));
        QVERIFY2(other.platform.messages.isEmpty(), qPrintable(other.platform.last().text));
        QCOMPARE(inputs(&other.window), saved);
        QCOMPARE(column(&other.window, "StringGrid_DadosHid", 1), particulars);
        // The caption takes the project file's base name, stl.
        QCOMPARE(other.window.windowTitle(), captionText() + QStringLiteral(" - stl"));
    }

    // "Resetar" and another hull end the open project: the caption drops its
    // name and "Salvar" asks for a new one instead of overwriting the old job.
    void anotherHullEndsTheProject() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("barca.tavrels"));
        WindowUnderTest t;
        saveBargeJob(t, file);
        const QByteArray job = contents(file);
        click(&t.window, "btn_reset_pg");
        // Reset followed by another hull's import ends the project, so the caption drops the name.
        t.importFile(sample("wigley.txt"));
        QCOMPARE(t.window.windowTitle(), captionText());
        const QString other = dir.filePath(QStringLiteral("wigley.tavrels"));
        t.platform.saveAnswers << other;
        ctrl(&t.window, Qt::Key_S);
        // Two save requests in all, one from saveBargeJob and one here: Ctrl+S asked for a new
        // path, and barca.tavrels keeps its bytes.
        QCOMPARE(t.platform.saveRequests, 2);
        QCOMPARE(contents(file), job);
        QVERIFY(QFile::exists(other));
        QCOMPARE(t.window.windowTitle(), captionText() + QStringLiteral(" - wigley"));
    }

    // The window shows one condition of the ship; saving keeps the others,
    // the ship's identification, the weather settings and the import options
    // as the file had them, and the one shown as it was edited.
    void savingKeepsWhatTheWindowDoesNotShow() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("barca.tavrels"));
        {
            WindowUnderTest t;
            // keepOrder is set before saving; the block ends this window before the file is
            // rewritten.
            click(&t.window, "btn_checkbox_manter_ordem");
            saveBargeJob(t, file);
        }
        ProjectRead read = readProjectFile(QFile::encodeName(file).toStdString());
        QVERIFY2(read.ok(), read.error.c_str());
        Project p = *read.project;
        QVERIFY(p.importOptions.keepOrder);
        ConditionInputs arrival = p.condition;
        arrival.usarItens = false;
        arrival.calado = 3.0;
        // Three conditions: the saved one as Partida, and two copies with items off and draft 3,0;
        // current 0 makes the window show Partida.
        p.conditions = {{"Partida", p.condition, p.applied}, {"Chegada", arrival, false}, {"Lastro", arrival, false}};
        p.current = 0;
        p.ship.name = "Barcaça Um";
        p.weatherChecked = true;
        p.weather.phif = 42.0;
        // writeProject's output replaces the file, so the window opens this edited project.
        put(file, QByteArray::fromStdString(writeProject(p)));

        WindowUnderTest t;
        QVERIFY(t.window.openFile(file));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // The weather criterion's settings are the window's once opened.
        QVERIFY(find<QCheckBox>(&t.window, "btn_checkbox_vento")->isChecked());
        QCOMPARE(find<QLineEdit>(&t.window, "edit_vento_phif")->text(), QStringLiteral("42"));
        // Only the sweep end changes before this save.
        type(&t.window, "edit_Ate", "50");
        ctrl(&t.window, Qt::Key_S);
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));

        read = readProjectFile(QFile::encodeName(file).toStdString());
        QVERIFY2(read.ok(), read.error.c_str());
        const Project& back = *read.project;
        // projectConditions gives all three conditions in file order.
        const std::vector<ProjectCondition> all = projectConditions(back);
        QCOMPARE(all.size(), std::size_t(3));
        QCOMPARE(all[0].name, std::string("Partida"));
        QCOMPARE(all[1].name, std::string("Chegada"));
        QCOMPARE(all[2].inputs.calado, 3.0);
        QVERIFY(all[0].inputs.usarItens);
        // sweep[1] holds edit_Ate's text exactly as typed, 50.
        QCOMPARE(back.sweep[1], std::string("50"));
        QCOMPARE(back.ship.name, std::string("Barcaça Um"));
        QVERIFY(back.weatherChecked);
        QCOMPARE(back.weather.phif, 42.0);
        QVERIFY(back.importOptions.keepOrder);
    }

    // With the items on, the draft the project holds is shown as it is.
    void theDraftSurvivesTheItems() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("itens.tavrels"));
        WindowUnderTest t;
        saveBargeJob(t, file);
        QByteArray text = contents(file);
        // Saved in mass mode, the file holds a draft of 0.0 and the mode deslocamento.
        QVERIFY(text.contains("\"calado\": 0.0"));
        // As a file written in the draft mode holds it: the items choose the mass mode on opening.
        QVERIFY(text.contains("\"modo\": \"deslocamento\""));
        text.replace("\"modo\": \"deslocamento\"", "\"modo\": \"calado\"");
        // The file is rewritten in draft mode with a draft of 2.0.
        put(file, text.replace("\"calado\": 0.0", "\"calado\": 2.0"));
        WindowUnderTest other;
        QVERIFY(other.window.openFile(file));
        // Opening shows the file's draft, keeps the items box ticked, and counts as unmodified.
        QCOMPARE(find<QLineEdit>(&other.window, "edit_calado")->text(), QStringLiteral("2"));
        QVERIFY(find<QCheckBox>(&other.window, "btn_checkbox_itens")->isChecked());
        QVERIFY(!other.window.projectFile()->modified());
        // And saved again, it stays.
        other.platform.askAnswers.clear();
        // The save button writes to the open project's file, and the draft of 2.0 is still there.
        click(&other.window, "btn_salvar_projeto");
        QVERIFY(contents(file).contains("\"calado\": 2.0"));
    }
};

QTEST_MAIN(ProjectWindowTest)
#include "test_project_window.moc"
