// Longitudinal strength on the largest sample: the condition of weight items
// applied (free trim) and its shear force and bending moment along the length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "strength/strength.h"

namespace {

using namespace tavrels;

WeightItem spread(std::string name, double m, double lcg, double vcg, double xAft, double xFwd) {
    WeightItem it;
    it.name = std::move(name);
    it.mass = m;
    it.lcg = lcg;
    it.vcg = vcg;
    it.spread = xAft < xFwd;
    it.xAft = xAft;
    it.xFwd = xFwd;
    return it;
}

// A container ship's loading: the lightship over the length, eight holds of
// 3500 t, a fuel tank aft and the engine as a point mass (about 49 500 t).
std::vector<WeightItem> kcsItems() {
    std::vector<WeightItem> items = {spread("Peso leve", 18000, 115, 13, 0, 243.5),
                                     spread("Óleo", 2000, 30, 4, 20, 40), spread("Motor", 1500, 40, 6, 40, 40)};
    for (int k = 0; k < 8; ++k) {
        const double a = 40 + 20 * k;
        items.push_back(spread("Porão " + std::to_string(k + 1), 3500, a + 9.5 + 0.2 * k, 14, a, a + 20));
    }
    return items;
}

void BM_StrengthKcs(benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return;
    }
    AnalysisState s;
    loadImport(s, std::move(*imp.imported));
    ConditionInputs in;
    in.usarItens = true;
    in.itens = kcsItems();
    StrengthResult r;
    for (auto _ : bs) {
        if (applyCondition(s, in).outcome != ApplyOutcome::applied) {
            bs.SkipWithError("condition not applied");
            return;
        }
        r = longitudinalStrength(s, in.itens, Allowable{{{0, 20000}}}, Allowable{{{0, 2e6}}});
        benchmark::DoNotOptimize(r.rows.data());
    }
    if (!r.ok()) bs.SkipWithError(r.error.c_str());
    bs.counters["rows"] = double(r.rows.size());
    bs.counters["maxBM_abs"] = std::abs(r.maxBM);
    bs.counters["closingBM_abs"] = std::abs(r.closingBM);
}
BENCHMARK(BM_StrengthKcs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
