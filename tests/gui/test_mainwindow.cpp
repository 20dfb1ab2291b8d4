// Drives the real window under Xvfb.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QtTest>

#include "window/MainWindow.h"
#include "kit/caption.h"
#include "window/startup.h"
#include "fake_platform.h"

using tavrels::gui::MainWindow;

// Opens the main window on a fake platform, checks its title and object name, shows it, saves a
// grabbed screenshot in the temp folder and closes it. It then checks that the C library still
// formats numbers with a dot.
class MainWindowTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { tavrels::gui::configureBeforeApplication(); }

private slots:
    void initTestCase() { tavrels::gui::configureApplication(*qApp); }

    void opensWithCaptionAndClosesCleanly() {
        tavrels::gui::testing::FakePlatform platform;
        auto* w = new MainWindow(platform);
        // With WA_DeleteOnClose, close deletes the window; the QPointer turning null shows it, and
        // QTRY waits because the deletion is deferred.
        w->setAttribute(Qt::WA_DeleteOnClose);
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Tavrel\"s - Quilvara em Monocascos - NORVE"));
        QCOMPARE(w->objectName(), QStringLiteral("TForm1"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QPixmap shot = w->grab();
        QVERIFY(!shot.isNull());
        shot.save(QDir::temp().filePath(QStringLiteral("tavrels-mainwindow.png")));
        QPointer<MainWindow> guard(w);
        QVERIFY(w->close());
        QTRY_VERIFY(guard.isNull());
    }

    void numbersUseTheCLocaleInTheCLibrary() {
        // Qt must not leave a comma locale in the C library.
        char buf[32];
        // "%.1f" gives 1.5 only under the C locale; a comma locale would give 1,5.
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        QCOMPARE(QString::fromLatin1(buf), QStringLiteral("1.5"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
