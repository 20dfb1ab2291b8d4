// Resizing the maximized window with KCS applied and the stability table
// filled: the areas placed once, the tables' columns fitted, then (or not)
// one paint. Runs under a display (xvfb-run); a frame of a 60 Hz screen is 16.7 ms.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include "kit/platform.h"
#include "window/MainWindow.h"

namespace {

using tavrels::gui::MainWindow;

class SilentPlatform : public tavrels::gui::Platform {
public:
    int boxes = 0;
    QString chooseFileToOpen(const QString&, const QString&) override { return {}; }
    QString chooseFileToSave(const QString&, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }

protected:
    void showBox(const QString&, const QString&) override { ++boxes; }
};

template <class T = QWidget>
T* child(const QWidget& w, const char* name) {
    return w.findChild<T*>(QLatin1String(name));
}

// range(0): 1 paints each resize (the 3D view too, in software GL under
// Xvfb), 0 only lays the window out.
void BM_ResizeMaximizedWithStability(benchmark::State& state) {
    const bool paint = state.range(0) != 0;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        state.SkipWithError("needs a display");
        return;
    }
    SilentPlatform platform;
    MainWindow w(platform);
    w.showMaximized();
    // Without a window manager (Xvfb) nothing maximizes: take the screen by hand.
    const QRect screen = w.screen()->availableGeometry();
    w.setGeometry(screen);
    for (int n = 0; w.size() != screen.size() && n < 10000; ++n) QApplication::processEvents();
    if (!w.openFile(QStringLiteral(TAVRELS_SAMPLES_DIR "/kcs.txt"))) {
        state.SkipWithError("import failed");
        return;
    }
    child<QLineEdit>(w, "edit_calado")->setText(QStringLiteral("10"));
    child<QLineEdit>(w, "edit_CGx")->setText(QStringLiteral("118"));
    child<QLineEdit>(w, "edit_CGz")->setText(QStringLiteral("10"));
    child<QAbstractButton>(w, "btn_entry_data_apply")->click();
    child<QAbstractButton>(w, "btn_rotate")->click();
    QElapsedTimer waited;
    waited.start();
    while (child<QTimer>(w, "Timer1")->isActive() && waited.elapsed() < 120000) QApplication::processEvents();
    child<QAbstractButton>(w, "btn_checkbox_AE")->click();
    if (platform.boxes != 0 || child<QTableWidget>(w, "StringGrid_Analise_Estabil")->rowCount() != 37) {
        state.SkipWithError("the sweep did not fill the table");
        return;
    }
    QApplication::processEvents();
    w.setUpdatesEnabled(paint);
    const QSize full = w.size();
    const QSize smaller = full - QSize(40, 30);
    bool big = true;
    for (auto _ : state) {
        big = !big;
        const QSize target = big ? full : smaller;
        w.resize(target);
        // The display answers the resize; then the layout and the paint.
        for (int n = 0; w.size() != target && n < 10000; ++n) QApplication::processEvents();
        QApplication::processEvents();
    }
    state.counters["width"] = full.width();
    state.counters["height"] = full.height();
}
BENCHMARK(BM_ResizeMaximizedWithStability)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
