// The window's own speed, from a click to the filled tables: "Aplicar" on the
// largest sample, switching a table, and importing a large offsets file
// through the window. Runs under a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>

#include "window/MainWindow.h"
#include "kit/platform.h"

namespace {

using tavrels::gui::MainWindow;

// A platform that never opens a box.
class QuietPlatform : public tavrels::gui::Platform {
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
T* find(const QWidget& w, const char* name) {
    return w.findChild<T*>(QLatin1String(name));
}

void click(const QWidget& w, const char* name) { find<QAbstractButton>(w, name)->click(); }

bool needsDisplay(benchmark::State& state) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) return false;
    state.SkipWithError("needs a display");
    return true;
}

// Aplicar on KCS (63 stations, 10 068 offsets), free trim: the solve, the
// results and both tables, then one pass of the event loop to paint them.
void BM_AplicarKcs(benchmark::State& state) {
    if (needsDisplay(state)) return;
    QuietPlatform platform;
    MainWindow w(platform);
    w.show();
    QApplication::processEvents();
    if (!w.openFile(QStringLiteral(TAVRELS_SAMPLES_DIR "/kcs.txt"))) state.SkipWithError("import failed");
    for (auto _ : state) {
        state.PauseTiming();
        click(w, "btn_entry_data_change");
        find<QLineEdit>(w, "edit_calado")->setText(QStringLiteral("10"));
        find<QLineEdit>(w, "edit_CGx")->setText(QStringLiteral("118"));
        find<QLineEdit>(w, "edit_CGz")->setText(QStringLiteral("10"));
        QApplication::processEvents();
        state.ResumeTiming();
        click(w, "btn_entry_data_apply");
        QApplication::processEvents();
    }
    if (platform.boxes != 0 || !w.state().cond.applied) state.SkipWithError("the condition was not applied");
}
BENCHMARK(BM_AplicarKcs)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Switching between the particulars and the per-station table of KCS.
void BM_SwitchTable(benchmark::State& state) {
    if (needsDisplay(state)) return;
    QuietPlatform platform;
    MainWindow w(platform);
    w.show();
    w.openFile(QStringLiteral(TAVRELS_SAMPLES_DIR "/kcs.txt"));
    find<QLineEdit>(w, "edit_calado")->setText(QStringLiteral("10"));
    find<QLineEdit>(w, "edit_CGx")->setText(QStringLiteral("118"));
    find<QLineEdit>(w, "edit_CGz")->setText(QStringLiteral("10"));
    click(w, "btn_entry_data_apply");
    QApplication::processEvents();
    bool particulars = true;
    for (auto _ : state) {
        click(w, particulars ? "btn_checkbox_DH" : "btn_checkbox_DHD");
        QApplication::processEvents();
        particulars = !particulars;
    }
}
BENCHMARK(BM_SwitchTable)->Unit(benchmark::kMillisecond);

// An offsets file of 100 000 points: 200 stations of 500 points of a Wigley-like hull.
QString writeLargeFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    QByteArray out;
    const int stations = 200, points = 500;
    for (int i = 0; i < stations; ++i) {
        const double x = 100.0 * i / (stations - 1);
        const double xi = 2.0 * x / 100.0 - 1.0;
        for (int k = 0; k < points; ++k) {
            const double z = 10.0 * k / (points - 1);
            const double zeta = (6.25 - std::min(z, 6.25)) / 6.25;
            const double y = 5.0 * (1.0 - xi * xi) * (1.0 - zeta * zeta);
            out += QByteArray::number(x, 'f', 4) + ' ' + QByteArray::number(y, 'f', 4) + ' ' +
                   QByteArray::number(z, 'f', 4) + '\n';
        }
    }
    f.write(out);
    return path;
}

void BM_Import100kPoints(benchmark::State& state) {
    if (needsDisplay(state)) return;
    QTemporaryDir dir;
    const QString path = writeLargeFile(dir);
    QuietPlatform platform;
    MainWindow w(platform);
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        if (!w.state().hull.empty()) click(w, "btn_reset_pg");
        QApplication::processEvents();
        state.ResumeTiming();
        if (!w.openFile(path)) state.SkipWithError("import failed");
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Import100kPoints)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
