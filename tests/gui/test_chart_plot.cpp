// The chart plot and the export file writer on their own, outside the window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

#include "window/startup.h"
#include "kit/ChartPlot.h"
#include "kit/export_file.h"

using tavrels::gui::ChartPlot;

namespace {

// A stand-in for the chart area: the gradient behind a plot.
class Backdrop : public QWidget {
public:
    // Wraps a plot in 5-pixel margins over the chart gradient. The plot takes this widget as its
    // image source, so saved images have the backdrop's size.
    Backdrop() {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(5, 5, 5, 5);
        plot = new ChartPlot(this);
        layout->addWidget(plot);
        plot->setImageSource(this);
        resize(608, 362);
    }
    ChartPlot* plot;

protected:
    // Paints the gradient over the whole backdrop; the plot draws on top.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        tavrels::gui::paintChartBackground(p, QRectF(rect()));
    }
};

// A GZ-like curve from 0 to 180 degrees by 5, negative past the vanishing angle.
void gzCurve(std::vector<double>& xs, std::vector<double>& ys) {
    // 37 points, 0 to 180 degrees by 5.
    for (int a = 0; a <= 180; a += 5) {
        xs.push_back(a);
        // At 180 both sines vanish, leaving -0.05, so the curve ends below zero.
        ys.push_back(0.8 * std::sin(a * M_PI / 180.0) - 0.2 * std::sin(2 * a * M_PI / 180.0) - 0.05 * a / 180.0);
    }
}

// Images are saved beside the test binary for inspection.
QString buildDir() { return QCoreApplication::applicationDirPath(); }

// Converts the point to whole pixels before clicking.
void click(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(w, b, Qt::NoModifier, at.toPoint());
}

}  // namespace

class ChartPlotTest : public QObject {
    Q_OBJECT
public:
    // Runs before QApplication exists; initTestCase configures the application once it does.
    static void initMain() { tavrels::gui::configureBeforeApplication(); }

private slots:
    void initTestCase() { tavrels::gui::configureApplication(*qApp); }

    void picksTogglesMovesAndDragsTheReadout() {
        Backdrop b;
        std::vector<double> xs, ys;
        gzCurve(xs, ys);
        b.plot->setSource(&xs, &ys);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // The plot rectangle is laid out only after the first paint, so this polls.
        QTRY_VERIFY(!b.plot->plotRect().isEmpty());
        const QRectF R = b.plot->plotRect();
        // Ends of the data on the borders of the plot rectangle.
        QCOMPARE(b.plot->screenPoint(0).x(), R.left());
        QCOMPARE(b.plot->screenPoint(xs.size() - 1).x(), R.right());

        // Index 6 is 6 × 5 = 30 degrees.
        const QPointF p6 = b.plot->screenPoint(6);  // 30 degrees
        click(b.plot, p6);
        // Four decimals with a decimal comma, as the readout shows them.
        const QString t6 = QStringLiteral("X: 30,0000   Y: %1").arg(QString::number(ys[6], 'f', 4).replace('.', ','));
        QCOMPARE(b.plot->lb_graph_data->text(), t6);
        QVERIFY(b.plot->panel_graph_data->isVisible());
        // The readout's top-left corner is placed at the picked point.
        QCOMPARE(b.plot->panel_graph_data->pos(), p6.toPoint());
        QVERIFY(b.plot->hasSelection());
        b.grab().save(buildDir() + QStringLiteral("/chart-gz.png"));

        // Another point moves the readout; the same point again hides it.
        const QPointF p20 = b.plot->screenPoint(20);
        click(b.plot, p20);
        QVERIFY(b.plot->lb_graph_data->text().startsWith(QStringLiteral("X: 100,0000   Y: ")));
        QCOMPARE(b.plot->panel_graph_data->pos(), p20.toPoint());
        // Clicking the selected point again toggles the readout off and resets its text.
        click(b.plot, p20);
        QCOMPARE(b.plot->lb_graph_data->text(), QStringLiteral("X:         Y:"));
        QVERIFY(!b.plot->panel_graph_data->isVisible());
        QVERIFY(!b.plot->hasSelection());

        // A click away from every point changes nothing.
        click(b.plot, QPointF(R.center().x() + 1.5, R.top() + 2));
        QVERIFY(!b.plot->hasSelection());

        // Dragging the readout keeps the offset of the press.
        click(b.plot, p6);
        const QPoint start = b.plot->panel_graph_data->pos();
        const QPoint grab = start + QPoint(30, 8);
        // Presses 30,8 inside the panel, moves by (-40,25) with the left button held, and
        // releases; the panel shifts by the same amount.
        QTest::mousePress(b.plot, Qt::LeftButton, Qt::NoModifier, grab);
        QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(-40, 25)), b.plot->mapToGlobal(QPointF(grab + QPoint(-40, 25))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b.plot, &move);
        QTest::mouseRelease(b.plot, Qt::LeftButton, Qt::NoModifier, grab + QPoint(-40, 25));
        QCOMPARE(b.plot->panel_graph_data->pos(), start + QPoint(-40, 25));
        QCOMPARE(b.plot->lb_graph_data->text(), t6);  // still selected

        // A resize repaints at the new size and drops the picked point.
        b.resize(900, 500);
        // Widening by 292 pixels gives a plot more than 200 pixels wider, and the last point again
        // sits on the new right edge.
        QTRY_VERIFY(b.plot->plotRect().width() > R.width() + 200);
        QVERIFY(!b.plot->hasSelection());
        QCOMPARE(b.plot->screenPoint(xs.size() - 1).x(), b.plot->plotRect().right());
    }

    void constantColumnIsDrawnInAPaddedRange() {
        Backdrop b;
        std::vector<double> xs, ys;
        for (int a = 0; a <= 180; a += 5) {
            xs.push_back(a);
            ys.push_back(250.125);  // the displacement along a sweep
        }
        b.plot->setPoints(xs, ys);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTRY_VERIFY(!b.plot->plotRect().isEmpty());
        const QRectF R = b.plot->plotRect();
        // A constant column gets a padded y range, so every point falls on the plot's vertical
        // centre rather than dividing by zero.
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const QPointF s = b.plot->screenPoint(i);
            QVERIFY(std::isfinite(s.x()) && std::isfinite(s.y()));
            QCOMPARE(s.y(), R.center().y());
        }
        b.grab().save(buildDir() + QStringLiteral("/chart-constant.png"));

        // One row: both axes padded.
        b.plot->setPoints({30.0}, {0.0});
        b.repaint();
        QCOMPARE(b.plot->screenPoint(0), b.plot->plotRect().center());
        // No points: nothing drawn and a click does nothing.
        b.plot->setPoints({}, {});
        b.repaint();
        click(b.plot, b.plot->rect().center());
        QVERIFY(!b.plot->hasSelection());
    }

    void savesTheChartAsPngOrSvg() {
        Backdrop b;
        std::vector<double> xs, ys;
        gzCurve(xs, ys);
        b.plot->setSource(&xs, &ys);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTemporaryDir dir;
        QString error;
        // The non-ASCII name checks that the path survives encoding.
        const QString png = dir.filePath(QStringLiteral("gráfico.png"));
        QVERIFY2(b.plot->saveImage(png, &error), qPrintable(error));
        const QImage image(png);
        // The saved PNG has the backdrop's size in device pixels.
        QCOMPARE(image.size(), b.size() * b.devicePixelRatio());
        // The gradient: steel blue at the top, white at the bottom.
        QCOMPARE(image.pixelColor(2, 1).blue() > image.pixelColor(2, 1).red() + 40, true);

        const QString svg = dir.filePath(QStringLiteral("gráfico.svg"));
        QVERIFY2(b.plot->saveImage(svg, &error), qPrintable(error));
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("<svg"));
        // The SVG keeps the tick labels as text, so "180,0000" appears in the file.
        QVERIFY(text.contains("180,0000"));  // the tick labels are text, not pixels

        // The right-click action goes through the dialog and reports failures.
        QStringList asked;
        QString shownTitle, shownText;
        // Replaces the save dialog and the message box. The folder returned cannot be written as a
        // file, so the error path is taken.
        b.plot->setDialogs(
            [&](const QString& title, const QString& name, const QString& filter, const QString& suffix,
                const QString&) {
                asked << title << name << filter << suffix;
                return dir.path();  // a folder: cannot be written
            },
            [&](const QString& title, const QString& message) {
                shownTitle = title;
                shownText = message;
            });
        b.plot->saveImageInteractive();
        QCOMPARE(asked.value(0), QStringLiteral("Salvar Imagem"));
        QVERIFY(asked.value(2).contains(QStringLiteral("*.svg")));
        QCOMPARE(shownTitle, QStringLiteral("ERRO"));
        QVERIFY(shownText.contains(QDir::toNativeSeparators(dir.path())));
    }

    void exportFileIsReplacedWholeOrNotAtAll() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Resultados - Tavrels.txt"));
        // Non-ASCII text with CRLF line ends must come back byte for byte.
        const std::string text = "      Ângulo [º]\r\n          0,5000\r\n";
        QString error;
        // The first write creates the file, so the second one replaces an existing file.
        QVERIFY(tavrels::gui::writeFileReplacing(path, "old", &error));
        QVERIFY2(tavrels::gui::writeFileReplacing(path, text, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromStdString(text));  // UTF-8 as given, no byte-order mark
        f.close();

        struct Bad {
            const char* name;
            QString path;
        };
        // An empty file makes "plain/x.txt" a path inside a file.
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const Bad bad[] = {
            {"a folder", dir.path()},
            {"inside a file", dir.filePath(QStringLiteral("plain/x.txt"))},
            {"missing folder", dir.filePath(QStringLiteral("nada/x.txt"))},
        };
        // Each bad path returns false with a reason.
        for (const auto& c : bad) {
            error.clear();
            QVERIFY2(!tavrels::gui::writeFileReplacing(c.path, text, &error), c.name);
            QVERIFY2(!error.isEmpty(), c.name);
        }
        // Nothing but the two files we made is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        // The failure message names the path with native separators.
        QVERIFY(tavrels::gui::saveFailedMessage(path, QStringLiteral("Permission denied"))
                    .contains(QDir::toNativeSeparators(path)));
    }
};

QTEST_MAIN(ChartPlotTest)
#include "test_chart_plot.moc"
