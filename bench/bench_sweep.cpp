// A whole heel sweep, 0 to 180 degrees by 5, in free trim: 37 heeled
// equilibria, each a Newton solve in sinkage and trim plus one integration.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/core/fixtures.h"
#include "app/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "stability/heel.h"

namespace {

using namespace tavrels;

void runSweep(benchmark::State& bs, AnalysisState& s) {
    int rows = 0;
    for (auto _ : bs) {
        if (!startSweep(s, {0, 180, 5, 1}).ok) {
            bs.SkipWithError("sweep refused");
            return;
        }
        while (s.sweep.running) tickSweep(s);
        rows = static_cast<int>(s.sweep.AngleBanda.size());
        benchmark::DoNotOptimize(s.sweep.KNbanda.data());
    }
    bs.counters["rows"] = rows;
}

// The largest sample at its design draft, the CG on the vertical of its
// upright centre of buoyancy and 12 m above the base.
void BM_SweepKcs(benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return;
    }
    AnalysisState s;
    loadImport(s, std::move(*imp.imported));
    ConditionInputs in;
    in.calado = 10.8;
    in.trimLivre = false;  // upright, to read the LCB
    if (applyCondition(s, in).outcome != ApplyOutcome::applied) {
        bs.SkipWithError("upright condition not applied");
        return;
    }
    in.trimLivre = true;
    in.CGx = s.cond.LCBproj;
    in.CGz = 12.0;
    if (applyCondition(s, in).outcome != ApplyOutcome::applied) {
        bs.SkipWithError("condition not applied");
        return;
    }
    runSweep(bs, s);
}
BENCHMARK(BM_SweepKcs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Wigley hull, 41 stations of 41 points per side, at its design draft.
void BM_SweepWigley41x41(benchmark::State& bs) {
    AnalysisState s = fixtures::loadedState(fixtures::wigley(100, 10, 6.25, 10, 41, 40));
    ConditionInputs in;
    in.calado = 6.25;
    in.CGx = 50.0;
    in.CGz = 4.0;
    if (applyCondition(s, in).outcome != ApplyOutcome::applied) {
        bs.SkipWithError("condition not applied");
        return;
    }
    runSweep(bs, s);
}
BENCHMARK(BM_SweepWigley41x41)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
