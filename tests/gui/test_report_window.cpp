// "Relatório PDF..." in the real window: the file name proposed, the PDF read
// back with pdftotext (the particulars as the table shows them, every line of
// the IMO memo, the curves computed in "Curvas e Tabelas"), and a failed write
// that leaves the old file whole.
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "stability/imo.h"
#include "stability/weather.h"
#include "window/WeatherDialog.h"
#include "window/booklet/BookletLauncher.h"
#include "window/booklet/BookletWindow.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Runs pdftotext in layout mode with "-" as the output, so the text arrives on standard output.
// Layout mode keeps a table's cells on one line, which the line patterns below rely on; a timeout
// after 30 s or a failed start gives an empty string.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void reportOfTheBargeHoldsTheParticularsAndTheImoReport() {
        WindowUnderTest t;
        auto* button = find<QPushButton>(&t.window, "btn_relatorio");
        QCOMPARE(button->text(), QStringLiteral("Relatório PDF..."));
        // The report button stays disabled until entry data have been applied, not merely once a
        // hull is imported.
        QVERIFY(!button->isEnabled());
        t.importFile(sample("box_barge.txt"));
        QVERIFY(!button->isEnabled());
        type(&t.window, "edit_calado", QStringLiteral("5"));
        type(&t.window, "edit_CGx", QStringLiteral("50"));
        type(&t.window, "edit_CGz", QStringLiteral("5"));
        click(&t.window, "btn_entry_data_apply");
        QVERIFY(button->isEnabled());
        type(&t.window, "edit_Ate", QStringLiteral("60"));
        click(&t.window, "btn_rotate");
        // The sweep runs on Timer1, so the test waits up to 30 s for the timer to stop before
        // reading results.
        QTRY_VERIFY_WITH_TIMEOUT(!find<QTimer>(&t.window, QStringLiteral("Timer1"))->isActive(), 30000);
        click(&t.window, "btn_IMO");
        // The IMO memo is split on newlines, and each line is later sought in the PDF.
        const QStringList memo =
            find<QPlainTextEdit>(&t.window, QStringLiteral("txtbox"))->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(memo.size() > 10);

        // The curves of form computed in "Curvas e Tabelas" join the report.
        click(&t.window, "btn_curvas");
        // Clicking the curves button makes the launcher hold a booklet window. Its computation
        // runs on while the test polls running() for up to 60 s.
        BookletWindow* b = bookletLauncher(t.window)->booklet();
        QVERIFY(b);
        click(b, "btn_curvas_calcular");
        QVERIFY(QTest::qWaitFor([b] { return !b->running(); }, 60000));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        // Clearing the recorded messages makes messages and last() describe this click alone, and
        // the queued answer is what the save dialog returns.
        t.platform.clear();
        t.platform.saveAnswers << path;
        click(&t.window, "btn_relatorio");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // The proposed name comes from the imported file's base name: box_barge.txt gives
        // "Relatório - box_barge.pdf".
        QCOMPARE(t.platform.lastSaveFileName, QStringLiteral("Relatório - box_barge.pdf"));
        QCOMPARE(t.platform.lastSaveSuffix, QStringLiteral("pdf"));
        const QString text = pdfText(path);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");

        // Each particular as the window's table shows it, on one line with its name.
        const auto* grid = find<QTableWidget>(&t.window, QStringLiteral("StringGrid_DadosHid"));
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString name = grid->item(r, 0)->text();
            const QString value = grid->item(r, 1) ? grid->item(r, 1)->text() : QString();
            // Name and value are both escaped so characters such as brackets or dots match
            // literally. The pattern requires whitespace between them and allows only whitespace
            // before the line break, so the value must close its line.
            const QRegularExpression line(QRegularExpression::escape(name) + QStringLiteral("\\s+") +
                                          QRegularExpression::escape(value) + QStringLiteral("\\s*\\n"));
            QVERIFY2(line.match(text).hasMatch(), qPrintable(name + QStringLiteral(" ") + value));
        }
        // Each memo line is trimmed because layout output may indent it. Blank lines trim to empty
        // and always match.
        for (const QString& l : memo) QVERIFY2(text.contains(l.trimmed()), qPrintable(l));
        for (const char* s : {"Curvas Hidrostáticas", "Análise de Estabilidade", "Página 1 de", "box_barge.txt"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);

        // A write that fails says why and leaves the existing file whole.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The chosen path lies in folders that do not exist, so the write must fail.
        t.platform.saveAnswers << dir.filePath(QStringLiteral("nao/existe/relatorio.pdf"));
        click(&t.window, "btn_relatorio");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QVERIFY(t.platform.last().text.startsWith(QStringLiteral("Não foi possível salvar o arquivo")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void withoutASweepTheReportRunsOneWithThePanelsAngles() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        type(&t.window, "edit_calado", QStringLiteral("5"));
        type(&t.window, "edit_CGx", QStringLiteral("50"));
        type(&t.window, "edit_CGz", QStringLiteral("5"));
        click(&t.window, "btn_entry_data_apply");
        // A step of 0 makes the angles invalid, and the error comes before any save dialog, as
        // saveRequests staying 0 shows.
        type(&t.window, "edit_Passo", QStringLiteral("0"));
        t.platform.clear();
        click(&t.window, "btn_relatorio");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QCOMPARE(t.platform.last().text, QStringLiteral("Ângulos Inválidos."));
        QCOMPARE(t.platform.saveRequests, 0);

        // With a valid 70° end and a 10° step but no sweep run, the report must compute its own
        // sweep.
        type(&t.window, "edit_Ate", QStringLiteral("70"));
        type(&t.window, "edit_Passo", QStringLiteral("10"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        t.platform.clear();
        t.platform.saveAnswers << path;
        click(&t.window, "btn_relatorio");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QString text = pdfText(path);
        // The panel's last angle, 70, must appear in the text either at a line start or between
        // spaces.
        QVERIFY(text.contains(QStringLiteral("\n70,0000")) || text.contains(QStringLiteral(" 70,0000 ")));  // the panel's last angle
        QVERIFY(text.contains(QStringLiteral("ANALISE DE CRITERIOS DA IMO")));
        // The window's own sweep was not touched.
        QVERIFY(t.window.state().sweep.AngleBanda.empty());
    }

    // The verdict covers the weather criterion the IMO panel checks, and a
    // sweep too short for the criteria writes no report at all.
    void theVerdictCoversTheWeatherCriterionAndThereIsNoReportWithoutOne() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        type(&t.window, "edit_calado", QStringLiteral("5"));
        type(&t.window, "edit_CGx", QStringLiteral("50"));
        type(&t.window, "edit_CGz", QStringLiteral("5"));
        click(&t.window, "btn_entry_data_apply");
        // An end angle of 20° is too short for the criteria, which gives the range error before
        // any save dialog.
        type(&t.window, "edit_Ate", QStringLiteral("20"));
        t.platform.clear();
        click(&t.window, "btn_relatorio");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QCOMPARE(t.platform.last().text, QString::fromUtf8(kMsgImoRange));
        QCOMPARE(t.platform.saveRequests, 0);

        // A deck cargo that heels the barge past 16 degrees in the steady wind.
        WeatherInputs wind;
        wind.windage = {{"carga", 20000.0, 20.0}};
        auto* dialog = find<WeatherDialog>(&t.window, QStringLiteral("dialog_vento"));
        // The windage is loaded into the wind dialog and accepted with OK, then the wind criterion
        // is switched on before the report runs with a 60° end.
        dialog->load(wind);
        click(dialog, "btn_vento_ok");
        find<QCheckBox>(&t.window, QStringLiteral("btn_checkbox_vento"))->setChecked(true);
        type(&t.window, "edit_Ate", QStringLiteral("60"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vento.pdf"));
        t.platform.clear();
        t.platform.saveAnswers << path;
        click(&t.window, "btn_relatorio");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QString text = pdfText(path);
        // Criterion 7 must be the only one named in the failing verdict, and no approval line may
        // appear.
        QVERIFY2(text.contains(QStringLiteral("Condição REPROVADA nos critérios: 7.")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Condição APROVADA")));
        QVERIFY(text.contains(QStringLiteral("Critério 7 - Vento e Balanço (IS 2008 2.3):")));
    }
};

QTEST_MAIN(TestReportWindow)
#include "test_report_window.moc"
