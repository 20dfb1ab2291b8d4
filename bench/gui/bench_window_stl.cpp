// The window's import of an STL hull the size of a fine model-basin mesh
// (about 20 000 triangles): from openFile to the scene and the tables, as
// "Importar" does it. Runs under a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "../../tests/core/mesh_fixtures.h"
#include "kit/platform.h"
#include "window/MainWindow.h"

namespace {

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

// A whole Wigley hull, 100 intervals along and 49 rows round each side: 19 596 triangles.
void BM_ImportStl20kTriangles(benchmark::State& state) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        state.SkipWithError("needs a display");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hull.stl"));
    {
        const std::string bytes =
            tavrels::meshes::binaryStl(tavrels::meshes::wigley(100, 10, 6.25, 10, 100, 40, true));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(bytes.data(), qint64(bytes.size()));
    }
    SilentPlatform platform;
    tavrels::gui::MainWindow w(platform);
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        if (!w.state().hull.empty()) w.findChild<QAbstractButton*>(QStringLiteral("btn_reset_pg"))->click();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!w.openFile(path)) state.SkipWithError("import failed");
        QApplication::processEvents();
    }
    if (platform.boxes != 0) state.SkipWithError("a message was shown");
}
BENCHMARK(BM_ImportStl20kTriangles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
