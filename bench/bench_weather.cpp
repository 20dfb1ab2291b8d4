// The weather criterion on the largest sample: the side profile, a heel sweep
// from beyond the windward roll to 50 degrees by 1, and the deck-edge
// immersion angle by bisection (each a heeled equilibrium).
#include <benchmark/benchmark.h>

#include <string>

#include "app/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "stability/weather.h"

namespace {

using namespace tavrels;

// KCS at its design draft, the CG on the vertical of its upright centre of
// buoyancy and 12 m above the base.
void BM_WeatherKcs(benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return;
    }
    AnalysisState s;
    loadImport(s, std::move(*imp.imported));
    ConditionInputs in;
    in.calado = 10.8;
    in.trimLivre = false;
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
    for (auto _ : bs) {
        const WeatherResult r = weatherCriterion(s, WeatherInputs{});
        if (!r.evaluated) bs.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r.areaB);
    }
}
BENCHMARK(BM_WeatherKcs)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The deck-edge angle alone.
void BM_DeckEdgeKcs(benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return;
    }
    AnalysisState s;
    loadImport(s, std::move(*imp.imported));
    ConditionInputs in;
    in.calado = 10.8;
    in.trimLivre = false;
    if (applyCondition(s, in).outcome != ApplyOutcome::applied) {
        bs.SkipWithError("condition not applied");
        return;
    }
    for (auto _ : bs) benchmark::DoNotOptimize(deckEdgeAngle(s));
}
BENCHMARK(BM_DeckEdgeKcs)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
