// One frame of the hull viewer: the largest sample after "Aplicar", with and
// without the panel mesh (100 panels between stations), in the 3D view. Needs
// a display (xvfb-run); skipped on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <memory>
#include <string>

#include "window/startup.h"
#include "app/window_state.h"
#include "app/load_import.h"
#include "geometry/mesh.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "gl/HullViewport.h"

namespace {

using namespace tavrels;

struct Fixture {
    AnalysisState state;
    std::unique_ptr<gui::HullViewport> viewer;
    std::string error;

    Fixture() {
        ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
        if (!imp.ok()) {
            error = imp.error;
            return;
        }
        loadImport(state, std::move(*imp.imported));
        ConditionInputs in;
        in.calado = 10.8;
        in.CGx = 120.0;
        in.CGz = 12.0;
        if (applyCondition(state, in).outcome != ApplyOutcome::applied) {
            error = "condition not applied";
            return;
        }
        viewer = std::make_unique<gui::HullViewport>(state);
        viewer->resize(608, 362);
        viewer->show();
        QApplication::processEvents();
        cameraConstants(state.viewer, state.hull.Loa);
        viewer->newHull();
        viewer->setView(viewer::View::ThreeD);
        viewer->setWaterPlane(true);
        viewer->setMarkersVisible(true);
        viewer->grabFramebuffer();  // the first frame compiles the shaders
    }
};

// Lives until the process ends: the benchmarks' main owns the application,
// and the viewer must not outlive it in a static destructor.
Fixture& fixture() {
    static Fixture* f = new Fixture;
    return *f;
}

void frame(benchmark::State& bs, bool mesh) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        bs.SkipWithError("needs a display");
        return;
    }
    Fixture& f = fixture();
    if (!f.error.empty()) {
        bs.SkipWithError(f.error.c_str());
        return;
    }
    if (mesh) {
        f.viewer->buildPanelMesh(kDefaultPaineis);
    } else {
        f.viewer->clearPanelMesh();
    }
    f.viewer->grabFramebuffer();  // upload outside the loop
    for (auto _ : bs) {
        f.viewer->renderFrame();
    }
    bs.counters["triangles"] = double(f.viewer->meshTriangles());
}

void BM_FrameKcs(benchmark::State& bs) { frame(bs, false); }
void BM_FrameKcsMesh(benchmark::State& bs) { frame(bs, true); }
BENCHMARK(BM_FrameKcs)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameKcsMesh)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// After a change of the state: lines, mesh placement and upload data, then the frame.
void BM_RefreshAndFrameKcsMesh(benchmark::State& bs) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        bs.SkipWithError("needs a display");
        return;
    }
    Fixture& f = fixture();
    if (!f.error.empty()) {
        bs.SkipWithError(f.error.c_str());
        return;
    }
    f.viewer->buildPanelMesh(kDefaultPaineis);
    for (auto _ : bs) {
        f.viewer->refresh();
        f.viewer->renderFrame();
    }
}
BENCHMARK(BM_RefreshAndFrameKcsMesh)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
