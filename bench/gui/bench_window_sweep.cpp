// The heel sweep in the window: from "Iniciar" to the filled stability table,
// 0 to 180 degrees by 5 at the 1 ms interval, on the largest sample (KCS).
// Needs a display (run it under xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "../../tests/gui/fake_platform.h"
#include "window/MainWindow.h"

namespace {

using tavrels::gui::MainWindow;
using tavrels::gui::testing::FakePlatform;

// Imports KCS through the window's own button, with the fake platform answering the file dialog,
// applies a condition, then times each click of the sweep button until its timer stops. Widgets
// are found by object name, so a renamed widget gives a null pointer and a crash rather than a
// skip.
template <class T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QLatin1String(name));
}

void BM_WindowSweepKcs(benchmark::State& bs) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        bs.SkipWithError("needs a display");
        return;
    }
    FakePlatform platform;
    MainWindow w(platform);
    w.show();
    // Queued before the click, so the import finds its file waiting.
    platform.openAnswers << QStringLiteral(TAVRELS_SAMPLES_DIR "/kcs.txt");
    child<QPushButton>(&w, "btn_cotas")->click();
    child<QLineEdit>(&w, "edit_calado")->setText(QStringLiteral("10,8"));
    child<QLineEdit>(&w, "edit_CGx")->setText(QStringLiteral("115"));
    child<QLineEdit>(&w, "edit_CGz")->setText(QStringLiteral("12"));
    child<QPushButton>(&w, "btn_entry_data_apply")->click();
    // A message after applying means the condition was refused, so no sweep would run.
    if (!platform.messages.isEmpty()) {
        bs.SkipWithError(platform.messages.constLast().text.toStdString().c_str());
        return;
    }
    auto* timer = child<QTimer>(&w, "Timer1");
    auto* start = child<QPushButton>(&w, "btn_rotate");
    std::size_t rows = 0;
    for (auto _ : bs) {
        // The sweep advances on the timer, so events are pumped, blocking between them, until the
        // timer stops.
        start->click();
        while (timer->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        rows = w.state().sweep.AngleBanda.size();
    }
    // Checked once after all iterations, so a message from any sweep skips the run.
    if (!platform.messages.isEmpty()) bs.SkipWithError(platform.messages.constLast().text.toStdString().c_str());
    bs.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_WindowSweepKcs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
