// What the hull viewer recomputes after a change of the analysis state: the
// hull's line batch, and the panel mesh (resampling, vertex layout, normals).
#include <benchmark/benchmark.h>

#include <string>

#include "app/load_import.h"
#include "geometry/mesh.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "viewer/scene.h"

namespace {

using namespace tavrels;

// The largest sample floating at its design draft, CG 2 m forward of the upright LCB.
bool floatingKcs(AnalysisState& s, benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return false;
    }
    loadImport(s, std::move(*imp.imported));
    ConditionInputs in;
    in.calado = 10.8;
    in.CGx = 120.0;
    in.CGz = 12.0;
    if (applyCondition(s, in).outcome != ApplyOutcome::applied) {
        bs.SkipWithError("condition not applied");
        return false;
    }
    return true;
}

void BM_HullLinesKcs(benchmark::State& bs) {
    AnalysisState s;
    if (!floatingKcs(s, bs)) return;
    viewer::LineOptions o;
    o.view = static_cast<viewer::View>(bs.range(0));
    std::vector<viewer::SceneLine> lines;
    for (auto _ : bs) {
        viewer::hullLines(s, o, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    bs.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_HullLinesKcs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PanelMeshKcs(benchmark::State& bs) {
    AnalysisState s;
    if (!floatingKcs(s, bs)) return;
    std::size_t vertices = 0;
    for (auto _ : bs) {
        s.display.NuvemMesh = meshStations(s.hull.Nuvem, s.hull.perTot, kDefaultPaineis);
        viewer::placePanelMesh(s);
        const auto v = panelMeshVertices(s.display.NuvemMeshPlot);
        const auto n = smoothNormals(v);
        vertices = v.size();
        benchmark::DoNotOptimize(n.data());
    }
    bs.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_PanelMeshKcs)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
