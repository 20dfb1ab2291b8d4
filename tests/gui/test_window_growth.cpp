// The window above its start size: the tables take a share of the extra
// height through a handle the user drags, the column stops scrolling, the IMO
// report fills what is left below its panel and wraps; the layout comes back
// at the next start, and large fonts open a window that fits its texts.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include "window/WindowLayout.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

const char* const kGrid = "StringGrid_Analise_Estabil";

// A box barge at 4 m, swept from 0º to 180º in steps of 5º (37 rows), its IMO report shown.
void sweepAndReport(WindowUnderTest& t) {
    t.importFile(sample("box_barge.txt"));
    type(&t.window, "edit_calado", QStringLiteral("4"));
    type(&t.window, "edit_CGx", QStringLiteral("50"));
    type(&t.window, "edit_CGz", QStringLiteral("6"));
    click(&t.window, "btn_entry_data_apply");
    click(&t.window, "btn_rotate");
    QTRY_VERIFY_WITH_TIMEOUT(!find<QTimer>(&t.window, QStringLiteral("Timer1"))->isActive(), 20000);
    click(&t.window, "btn_IMO");
    click(&t.window, "btn_checkbox_AE");
    QVERIFY(t.platform.messages.size() == 1);  // "Resultados abaixo."
}

void resizeClient(WindowUnderTest& t, QSize size) {
    t.window.resize(size);
    QTRY_COMPARE(t.window.centralWidget()->size(), size);
    QCoreApplication::processEvents();
}

// Rows wholly inside the table's viewport.
int wholeRowsShown(const QTableWidget* g) {
    int n = 0;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->rowViewportPosition(r) >= 0 && g->rowViewportPosition(r) + g->rowHeight(r) <= g->viewport()->height())
            ++n;
    return n;
}

int contentWidth(const QAbstractItemView* view, int column) { return view->sizeHintForColumn(column); }

// The widest laid-out line of the report against the room it has; a line
// that does not fit has been cut.
void reportLinesFit(const QPlainTextEdit* memo) {
    QVERIFY(!memo->toPlainText().isEmpty());
    const int room = memo->viewport()->width();
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        for (int i = 0; i < l->lineCount(); ++i)
            QVERIFY2(l->lineAt(i).naturalTextWidth() <= room,
                     qPrintable(QStringLiteral("'%1' is %2 px in %3")
                                    .arg(b.text())
                                    .arg(l->lineAt(i).naturalTextWidth())
                                    .arg(room)));
    }
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
}

QRect inCentral(const WindowUnderTest& t, const QWidget* w) {
    return QRect(w->mapTo(t.window.centralWidget(), QPoint(0, 0)), w->size());
}

// Visible widgets of `names` lie in the client area and none covers another.
void noneOverlaps(const WindowUnderTest& t, const QStringList& names) {
    const QRect client = t.window.centralWidget()->rect();
    QList<QPair<QString, QRect>> rects;
    for (const QString& n : names) {
        const QWidget* w = find(&t.window, n);
        if (!w->isVisible()) continue;
        const QRect r = inCentral(t, w);
        QVERIFY2(client.contains(r), qPrintable(n + QStringLiteral(" leaves the window")));
        for (const auto& [other, o] : rects)
            QVERIFY2(!r.intersects(o), qPrintable(n + QStringLiteral(" overlaps ") + other));
        rects.append({n, r});
    }
}

// Texts of visible buttons and labels are not clipped and stay in their panel.
void everyTextFits(QWidget* window) {
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisible()) continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap()) text = l->text();
        if (text.isEmpty()) continue;
        QVERIFY2(c->width() >= c->minimumSizeHint().width() && c->width() >= c->sizeHint().width() - 1,
                 qPrintable(c->objectName() + QStringLiteral(" '") + text + QStringLiteral("' is clipped")));
        const QRect inParent(c->mapTo(c->parentWidget(), QPoint(0, 0)), c->size());
        QVERIFY2(c->parentWidget()->rect().contains(inParent),
                 qPrintable(c->objectName() + QStringLiteral(" '") + text + QStringLiteral("' leaves its panel")));
    }
    const auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    QVERIFY(scroll->widget()->width() >= scroll->widget()->minimumSizeHint().width());
}

}  // namespace

class WindowGrowthTest : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        // Nothing here may touch the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        configureBeforeApplication();
    }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void theResultsAndTheReportAreReadableAtLargeSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void theResultsAndTheReportAreReadableAtLargeSizes() {
        QFETCH(QSize, size);
        WindowUnderTest t;
        sweepAndReport(t);
        if (QTest::currentTestFailed()) return;
        resizeClient(t, size);
        const QWidget* w = &t.window;
        screenshot(&t.window, QStringLiteral("grown-%1x%2").arg(size.width()).arg(size.height()));

        auto* grid = find<QTableWidget>(w, QLatin1String(kGrid));
        QCOMPARE(grid->rowCount(), 37);
        QVERIFY2(wholeRowsShown(grid) >= 15, qPrintable(QString::number(wholeRowsShown(grid))));
        // The tables got at least 35 % of the height beyond the start.
        QVERIFY(find(w, "panel_results")->height() >= 133 + 0.35 * (size.height() - 510));
        // Every column as wide as its contents: the first is never clipped.
        for (int c = 0; c < grid->columnCount(); ++c)
            QVERIFY2(grid->columnWidth(c) >= contentWidth(grid, c), qPrintable(QString::number(c)));
        auto* particulars = find<QTableWidget>(w, "StringGrid_DadosHid");
        QVERIFY(particulars->columnWidth(0) >= contentWidth(particulars, 0));
        // Shown, the particulars table takes the panel's width up to the export panel.
        click(w, "btn_checkbox_DH");
        QTRY_VERIFY(particulars->isVisible());
        const QWidget* exportPanel = find(w, "panel_results_export");
        const int reach = exportPanel->mapTo(find(w, "panel_results"), QPoint(0, 0)).x() -
                          particulars->mapTo(find(w, "panel_results"), QPoint(particulars->width(), 0)).x();
        QVERIFY2(reach < 30, qPrintable(QStringLiteral("%1 px left empty").arg(reach)));
        click(w, "btn_checkbox_AE");

        auto* scroll = find<QScrollArea>(w, "ScrollBox1");
        QVERIFY2(!scroll->verticalScrollBar()->isVisible(), "the input column scrolls");
        auto* memo = find<QPlainTextEdit>(w, "txtbox");
        reportLinesFit(memo);
        // The report takes the width it needs: no line breaks, not even a rule's.
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
            QVERIFY2(b.layout()->lineCount() == 1, qPrintable(b.text()));
        // The criteria's table beside it shows every column whole.
        auto* criteria = find<QTableWidget>(w, "StringGrid_Criterios");
        QVERIFY(criteria->rowCount() >= 7);
        QVERIFY(!criteria->horizontalScrollBar()->isVisible());
        // The report has the height left below its panel: the crest under it
        // reaches the bottom of the column.
        QVERIFY(memo->height() > 170);
        const QWidget* crest = find(w, "panel_NORVE");
        QCOMPARE(crest->mapTo(scroll->viewport(), QPoint(0, crest->height())).y(), scroll->viewport()->height() - 2);

        noneOverlaps(t, {"panel_scrollbox", "panel_viewport", "splitter_results", "panel_results"});
        noneOverlaps(t, {"panel_entry", "layout_entry_data", "layout_rotate", "panel_IMO", "panel_txtbox",
                         "panel_NORVE"});
        noneOverlaps(t, {"btn_checkbox_AE", "btn_checkbox_graph", kGrid, "panel_results_export"});
    }

    void theAnalysisModeGrowsWithTheWindow() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        click(&t.window, "btn_checkbox_analise");
        type(&t.window, "edit_analise_LCG", QStringLiteral("50"));
        type(&t.window, "edit_analise_VCG", QStringLiteral("2"));
        type(&t.window, "edit_analise_desloc", QStringLiteral("8610"));
        click(&t.window, "btn_analise");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        resizeClient(t, QSize(1600, 1000));
        const QWidget* w = &t.window;
        QVERIFY(find(w, "panel_analise")->isVisible());
        QVERIFY(find(w, "panel_viewport_2")->isVisible());
        // The response viewer takes the right-hand side (where the viewer and
        // the tables are); its panel takes the input column's place.
        const QRect right = inCentral(t, find(w, "panel_viewport")).united(inCentral(t, find(w, "panel_results")));
        const QRect viewer = inCentral(t, find(w, "Viewport3D2"));
        QVERIFY(right.contains(viewer));
        QVERIFY(viewer.width() >= right.width() - 10 && viewer.height() >= right.height() / 2);
        QCOMPARE(inCentral(t, find(w, "panel_analise")), inCentral(t, find(w, "panel_scrollbox")));
        // Its labels and track bars read whole, side by side without overlapping.
        for (const char* name : {"lb_analise_projeto", "lb_analise_resposta", "lb_analise_calado", "lb_analise_trim"}) {
            const auto* l = find<QLabel>(w, QLatin1String(name));
            QVERIFY2(l->isVisible() && l->width() >= l->sizeHint().width(), name);
        }
        for (const char* name : {"trackbar_calado", "trackbar_trim"}) QVERIFY2(find(w, QLatin1String(name))->width() >= 200, name);
        noneOverlaps(t, {"Viewport3D2", "lb_analise_projeto", "lb_analise_resposta", "trackbar_calado",
                         "lb_analise_calado", "trackbar_trim", "lb_analise_trim"});
        noneOverlaps(t, {"panel_analise", "panel_viewport_2"});
        screenshot(&t.window, QStringLiteral("grown-analysis-1600x1000"));
    }

    void theReportWrapsInsteadOfCuttingAtTheStartSize() {
        WindowUnderTest t;
        sweepAndReport(t);
        reportLinesFit(find<QPlainTextEdit>(&t.window, "txtbox"));
        // The start layout is the historic one; the handle has nothing to share.
        QCOMPARE(find(&t.window, "panel_results")->geometry(), QRect(272, 372, 608, 133));
        QVERIFY(!find(&t.window, "splitter_results")->isVisible());
    }

    void draggingTheHandleMovesTheBorderBetweenViewerAndTables() {
        WindowUnderTest t;
        resizeClient(t, QSize(1600, 1000));
        QWidget* handle = find(&t.window, "splitter_results");
        QWidget* viewer = find(&t.window, "panel_viewport");
        QWidget* results = find(&t.window, "panel_results");
        QVERIFY(handle->isVisible());
        QCOMPARE(results->geometry().bottom(), 994);
        const int top = results->y();

        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 2));
        QTest::mouseMove(handle, QPoint(10, 2 - 100));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, 2 - 100));
        QCOMPARE(results->y(), top - 100);
        QCOMPARE(viewer->geometry().bottom() + 1 + 5, results->y());
        QCOMPARE(results->geometry().bottom(), 994);

        // Dragged past the end: the viewer keeps its start height, the tables theirs.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 2));
        QTest::mouseMove(handle, QPoint(10, -2000));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, -2000));
        QCOMPARE(viewer->height(), 362);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 2));
        QTest::mouseMove(handle, QPoint(10, 2000));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, 2000));
        QCOMPARE(results->height(), 133);
    }

    void aRestartRestoresTheSavedSizeAndHandle() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tavrels.ini"));
        QRect saved;
        int resultsH = 0;
        {
            QSettings settings(path, QSettings::IniFormat);
            WindowUnderTest t;
            QVERIFY(!t.window.rememberIn(&settings));  // nothing saved yet: the start size
            QCOMPARE(t.window.centralWidget()->size(), QSize(885, 510));
            t.window.move(10, 20);
            resizeClient(t, QSize(1400, 900));
            t.window.windowLayout()->setResultsShare(0.8);
            resultsH = find(&t.window, "panel_results")->height();
            QCOMPARE(resultsH, 133 + 312);
            saved = t.window.geometry();
            t.window.close();
        }
        {
            QSettings settings(path, QSettings::IniFormat);
            WindowUnderTest t;
            QVERIFY(!t.window.rememberIn(&settings));
            QTRY_COMPARE(t.window.centralWidget()->size(), QSize(1400, 900));
            QCOMPARE(t.window.geometry().size(), saved.size());
            QCOMPARE(find(&t.window, "panel_results")->height(), resultsH);
        }
        // A place off every screen is dropped but the size comes back, on the
        // screen; a forgotten geometry gives the start size.
        for (bool forget : {false, true}) {
            QSettings settings(path, QSettings::IniFormat);
            if (forget)
                WindowLayout::forget(settings);
            else
                settings.setValue(QStringLiteral("janela/x"), 100000);
            WindowUnderTest t;
            QVERIFY(!t.window.rememberIn(&settings));
            QTRY_COMPARE(t.window.centralWidget()->size(), forget ? QSize(885, 510) : QSize(1400, 900));
            QVERIFY(t.window.screen()->availableGeometry().contains(t.window.geometry()));
        }
    }

    void theResetLayoutOptionIsNotAFile() {
        const QStringList args = {QStringLiteral("tavrels"), QStringLiteral("--reset-layout"),
                                  QStringLiteral("casco.txt")};
        QVERIFY(resetLayoutRequested(args));
        QCOMPARE(fileFromArguments(args), QStringLiteral("casco.txt"));
        QVERIFY(!resetLayoutRequested({QStringLiteral("tavrels"), QStringLiteral("casco.txt")}));
        QCOMPARE(fileFromArguments({QStringLiteral("tavrels"), QStringLiteral("--reset-layout")}), QString());
    }

    void aLargeSystemFontOpensAWindowThatFitsItsTexts() {
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(14);
        QApplication::setFont(large);
        {
            WindowUnderTest t;
            t.importFile(sample("box_barge.txt"));  // the longest texts appear once a hull is loaded
            QVERIFY(t.window.width() >= 885 && t.window.height() >= 510);
            everyTextFits(&t.window);
            QWidget* results = find(&t.window, "panel_results");
            QVERIFY(results->height() >= results->minimumSizeHint().height());
            noneOverlaps(t, {"panel_scrollbox", "panel_viewport", "panel_results"});
            screenshot(&t.window, QStringLiteral("font-14pt"));
        }
        QApplication::setFont(before);
    }
};

QTEST_MAIN(WindowGrowthTest)
#include "test_window_growth.moc"
