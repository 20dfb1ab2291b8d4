// Work run off the window's thread: the event loop keeps turning meanwhile,
// the progress shows once the work takes long, and a failure comes back.
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "kit/background.h"
#include "window/startup.h"

using tavrels::gui::runInBackground;

class BackgroundTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { tavrels::gui::configureBeforeApplication(); }

private slots:
    void initTestCase() { tavrels::gui::configureApplication(*qApp); }

    void theWindowKeepsTurningAndShowsProgress() {
        QWidget window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The work waits for the window's thread to see the progress dialog:
        // run on that thread, it would wait for ever (it gives up after 20 s).
        std::atomic<bool> seen{false};
        std::atomic<int> done{0};
        int shownValue = -1;
        QTimer probe;
        connect(&probe, &QTimer::timeout, &window, [&] {
            const auto* d = window.findChild<QProgressDialog*>(QStringLiteral("progress_background"));
            if (d && d->isVisible() && d->value() > 0) {
                shownValue = d->value();
                seen = true;
            }
        });
        probe.start(10);
        runInBackground(&window, QStringLiteral("Calculando..."),
                        {[&] {
                             done = 3;
                             for (int i = 0; i < 2000 && !seen; ++i)
                                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
                         },
                         [&] { return done.load(); }, [] {}, 10});
        QVERIFY(seen);
        QCOMPARE(shownValue, 3);
        // Gone once the work has ended.
        const auto* d = window.findChild<QProgressDialog*>(QStringLiteral("progress_background"));
        QVERIFY(!d || !d->isVisible());
    }

    void aFailureOfTheWorkComesBack() {
        QWidget window;
        bool caught = false;
        try {
            runInBackground(&window, QStringLiteral("x"),
                            {[] { throw std::runtime_error("sem memória"); }, [] { return 0; }, [] {}, 1});
        } catch (const std::runtime_error& e) {
            caught = QString::fromUtf8(e.what()) == QStringLiteral("sem memória");
        }
        QVERIFY(caught);
    }
};

QTEST_MAIN(BackgroundTest)
#include "test_background.moc"
