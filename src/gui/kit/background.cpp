#include "kit/background.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <exception>
#include <thread>

namespace tavrels::gui {

void runInBackground(QWidget* parent, const QString& label, const BackgroundWork& work) {
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work.run();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });

    QProgressDialog progress(label, QString(), 0, work.total, parent);
    progress.setObjectName(QStringLiteral("progress_background"));
    progress.setWindowTitle(QStringLiteral("Tavrels"));
    progress.setCancelButton(nullptr);  // the work reads the window's state: it runs to its end
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);

    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        if (work.done) progress.setValue(work.done());
    });
    poll.start();
    // The loop also ends when the program quits; the work is then asked to stop.
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    poll.stop();
    if (!finished && work.stop) work.stop();
    worker.join();
    progress.close();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tavrels::gui
