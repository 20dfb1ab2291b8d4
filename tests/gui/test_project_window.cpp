// The project file through the real window: save with Ctrl+S, open with
// Ctrl+O, the caption, refused projects that leave the window as it was, and
// the question on closing with unsaved changes.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/caption.h"
#include "window/ConditionPanel.h"
#include "window/ProjectFile.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

QStringList column(const QWidget* w, const char* grid, int col) {
    QStringList out;
    const auto* t = find<QTableWidget>(w, QLatin1String(grid));
    for (int r = 0; r < t->rowCount(); ++r) out << (t->item(r, col) ? t->item(r, col)->text() : QString());
    return out;
}

// Every edit's text and every box's state of the input panels.
QStringList inputs(const QWidget* w) {
    QStringList out;
    for (const char* panel : {"layout_entry_data", "layout_rotate", "layout_IMO"}) {
        for (const QLineEdit* e : find(w, QLatin1String(panel))->findChildren<QLineEdit*>())
            out << e->objectName() + QLatin1Char('=') + e->text();
        for (const QCheckBox* b : find(w, QLatin1String(panel))->findChildren<QCheckBox*>())
            out << b->objectName() + (b->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
    }
    return out;
}

void ctrl(QWidget* w, Qt::Key key) { QTest::keyClick(w, key, Qt::ControlModifier); }

std::vector<WeightItem> bargeItems() {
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
    click(w, "btn_checkbox_itens");
    click(w, "btn_checkbox_trim_fixo");
    type(w, "edit_trim_fixo", "0,5");
    type(w, "edit_Ate", "60");
    click(w, "btn_checkbox_IMO_pers");
    type(w, "edit_cr6_valor", "0,2");
    click(w, "btn_entry_data_apply");
    QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
}

}  // namespace

class ProjectWindowTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void saveResetAndOpenGiveTheSameJob() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("barca.tavrels"));
        WindowUnderTest t;
        QWidget* w = &t.window;
        QCOMPARE(w->windowTitle(), captionText());
        loadBargeJob(t);
        const QStringList before = inputs(w);
        const QStringList particulars = column(w, "StringGrid_DadosHid", 1);
        QCOMPARE(particulars.size(), 31);

        t.platform.saveAnswers << file;
        ctrl(w, Qt::Key_S);
        QCOMPARE(t.platform.saveRequests, 1);
        QCOMPARE(t.platform.lastSaveSuffix, QStringLiteral("tavrels"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));

        // A change shows; saving again goes to the same file without asking.
        type(w, "edit_De", "5");
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca*"));
        type(w, "edit_De", "0");
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));
        type(w, "edit_Passo", "2,5");
        ctrl(w, Qt::Key_S);
        QCOMPARE(t.platform.saveRequests, 1);
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));
        const QStringList saved = inputs(w);

        click(w, "btn_reset_pg");
        QVERIFY(inputs(w) != saved);
        t.platform.openAnswers << file;
        ctrl(w, Qt::Key_O);
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QCOMPARE(inputs(w), saved);
        QCOMPARE(column(w, "StringGrid_DadosHid", 1), particulars);
        QCOMPARE(w->windowTitle(), captionText() + QStringLiteral(" - barca"));
        QCOMPARE(QString::fromStdString(t.window.state().hull.filename), sample("box_barge.txt"));

        // A fresh window opens it the same way (as `tavrels FILE` does).
        WindowUnderTest other;
        QVERIFY(other.window.openFile(file));
        QCOMPARE(inputs(&other.window), saved);
        QCOMPARE(column(&other.window, "StringGrid_DadosHid", 1), particulars);
        Q_UNUSED(before);
    }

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
        badOffsets.replace("0.0000 0.000000 0.000000", "0.0000 0.000000 +0.000000");
        QByteArray heavy = text;
        heavy.replace("\"massa\": 6000.0", "\"massa\": 600000.0");
        const struct {
            const char* name;
            QByteArray contents;
            const char* message;
        } cases[] = {
            {"nao.tavrels", "0 0 0\n1 1 1\n", "O arquivo não é um projeto do Tavrels"},
            {"metade.tavrels", text.left(text.size() / 2), "O arquivo não é um projeto do Tavrels"},
            {"v99.tavrels", QByteArray(text).replace("\"versao\": 1", "\"versao\": 99"), "versão mais nova"},
            {"tipo.tavrels", QByteArray(text).replace("\"rho\": 1.025", "\"rho\": \"x\""), "condicao.rho"},
            {"cotas.tavrels", badOffsets, "As cotas do projeto foram recusadas"},
            {"pesado.tavrels", heavy, "A condição de carregamento do projeto foi recusada"},
        };
        for (const auto& c : cases) {
            const QString path = dir.filePath(QLatin1String(c.name));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
            f.close();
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
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        t.platform.saveAnswers << file;
        ctrl(w, Qt::Key_S);
        QCOMPARE(t.platform.saveRequests, 1);
        QVERIFY(w->close());  // saved: nothing to ask
        QVERIFY(t.platform.questions.isEmpty());
        w->show();

        type(w, "edit_dens", "1,012");
        QVERIFY(t.window.projectFile()->modified());
        t.platform.askAnswers << Platform::Answer::cancel;
        QVERIFY(!w->close());
        QCOMPARE(t.platform.questions.value(0), QStringLiteral("Salvar alterações no projeto?"));
        QVERIFY(w->isVisible());

        t.platform.askAnswers << Platform::Answer::yes;
        QVERIFY(w->close());
        WindowUnderTest reopened;
        QVERIFY(reopened.window.openFile(file));
        QCOMPARE(find<QLineEdit>(&reopened.window, "edit_dens")->text(), QStringLiteral("1,012"));

        w->show();
        type(w, "edit_dens", "1,5");
        t.platform.askAnswers << Platform::Answer::no;
        QVERIFY(w->close());
        WindowUnderTest again;
        QVERIFY(again.window.openFile(file));
        QCOMPARE(find<QLineEdit>(&again.window, "edit_dens")->text(), QStringLiteral("1,012"));
    }
};

QTEST_MAIN(ProjectWindowTest)
#include "test_project_window.moc"
