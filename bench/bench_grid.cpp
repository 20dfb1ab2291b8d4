// The response grid of the form's defaults (trims -40 to 40 by 2, drafts
// -Depth to Depth in twelve steps as an import proposes them: 41 x 41 = 1,681
// integrations) on the largest sample, serial and spread over the cores; and
// the crossing of that grid.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "analysis/crossing.h"
#include "analysis/response_grid.h"
#include "analysis/response_view.h"
#include "app/load_import.h"
#include "geometry/offsets.h"

namespace {

using namespace tavrels;

bool loadKcs(benchmark::State& bs, AnalysisState& s) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return false;
    }
    loadImport(s, std::move(*imp.imported));
    return true;
}

GridPlan kcsPlan(const HullModel& h) {
    GridPlan gridIn;
    gridIn.trims = gridValues(-40, 40, 2);
    gridIn.drafts = gridValues(0, 20, 0.5);
    gridIn.T0 = h.Depth / 2;
    gridIn.rho = 1.025;
    return gridIn;
}

void BM_GridKcs(benchmark::State& bs) {
    AnalysisState s;
    if (!loadKcs(bs, s)) return;
    const GridPlan gridIn = kcsPlan(s.hull);
    const auto threads = static_cast<unsigned>(bs.range(0));
    for (auto _ : bs) {
        GridTables t = computeGrid(s.hull, gridIn, threads);
        benchmark::DoNotOptimize(t.LCB.data());
    }
    bs.counters["samples"] = double(gridIn.trims.size() * gridIn.drafts.size());
}
BENCHMARK(BM_GridKcs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Rodar" as the window runs it: validation (with the largest volume),
// the grid on every core, the display data and the reset of the condition.
void BM_RunGridKcs(benchmark::State& bs) {
    AnalysisState s;
    if (!loadKcs(bs, s)) return;
    GridInputs in;
    in.LCG = 115;
    in.DeslocProjAnalise = 50000;
    for (auto _ : bs) {
        const std::string msg = runGrid(s, in);
        if (!msg.empty()) {
            bs.SkipWithError(msg.c_str());
            return;
        }
    }
}
BENCHMARK(BM_RunGridKcs)->Unit(benchmark::kMillisecond)->UseRealTime();

// A response switch (range, design response, surfaces) and "Cruzar".
void BM_SwitchAndCrossKcs(benchmark::State& bs) {
    AnalysisState s;
    if (!loadKcs(bs, s)) return;
    GridInputs in;
    in.LCG = 115;
    in.DeslocProjAnalise = 50000;
    if (!runGrid(s, in).empty()) {
        bs.SkipWithError("grid refused");
        return;
    }
    const bool cross = bs.range(0) != 0;
    for (auto _ : bs) {
        if (cross) {
            cruzar(s);
        } else {
            selectResponse(s, !s.response.showLCB);
            auto v = responseSurface(s.response);
            auto l = responseLines(s.response);
            benchmark::DoNotOptimize(v.data());
            benchmark::DoNotOptimize(l.data());
        }
    }
}
BENCHMARK(BM_SwitchAndCrossKcs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
