// The window on a screen scaled by two (QT_SCALE_FACTOR=2): it opens at its
// start size in logical pixels, on the screen, with every text whole.
#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QtTest>

#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels::gui;
using namespace tavrels::gui::testing;

class WindowScaledTest : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("QT_SCALE_FACTOR", "2");
        configureBeforeApplication();
    }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void theWindowOpensOnTheScreenWithEveryTextWhole() {
        WindowUnderTest t;
        QCOMPARE(t.window.devicePixelRatio(), 2.0);
        t.importFile(sample("box_barge.txt"));
        // The start size is the smallest, even on a screen too small for it
        // (1280 x 1024 scaled by two): the window is then on the screen from its top left.
        const QRect screen = t.window.screen()->availableGeometry();
        if (screen.width() >= 885 && screen.height() >= 510)
            QVERIFY(screen.contains(t.window.geometry()));
        else
            QVERIFY(screen.contains(t.window.geometry().topLeft()));
        QCOMPARE(t.window.centralWidget()->size(), QSize(885, 510));
        QCOMPARE(t.window.minimumSize(), QSize(885, 510));
        for (QWidget* c : t.window.findChildren<QWidget*>()) {
            if (!c->isVisible()) continue;
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
            if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap()) text = l->text();
            if (text.isEmpty()) continue;
            QVERIFY2(c->width() >= c->minimumSizeHint().width() && c->width() >= c->sizeHint().width() - 1,
                     qPrintable(c->objectName() + QStringLiteral(" '") + text + QStringLiteral("' is clipped")));
            const QRect inParent(c->mapTo(c->parentWidget(), QPoint(0, 0)), c->size());
            QVERIFY2(c->parentWidget()->rect().contains(inParent), qPrintable(c->objectName() + " leaves its panel"));
        }
        const auto* scroll = find<QScrollArea>(&t.window, "ScrollBox1");
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        screenshot(&t.window, QStringLiteral("scale-2"));
    }
};

QTEST_MAIN(WindowScaledTest)
#include "test_window_scaled.moc"
