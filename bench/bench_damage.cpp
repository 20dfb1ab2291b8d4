// Ten damage cases of the KCS, one compartment each (20 m slices of the
// whole section from x = 20 to 220, permeability 0.95): each a damaged
// equilibrium free in sinkage, heel and trim and a residual curve of 61
// heels at 1° (upright, both sides), the cases spread over the cores.
#include <benchmark/benchmark.h>

#include <string>

#include "app/load_import.h"
#include "geometry/offsets.h"
#include "stability/damage.h"

namespace {

using namespace tavrels;

void BM_DamageKcs(benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return;
    }
    const HullModel hull = imp.imported->hull;
    std::vector<Compartment> list;
    std::vector<DamageCase> cases;
    for (int i = 0; i < 10; ++i) {
        Compartment c;
        c.name = std::to_string(i + 1);
        c.name.insert(0, 1, 'K');
        c.xAft = 20.0 + 20.0 * i;
        c.xFwd = c.xAft + 20.0;
        c.permeability = 0.95;
        list.push_back(c);
        cases.push_back({c.name, {c.name}});
    }
    // its design draft (53 510 t), G on the upright centre of buoyancy, KG 12
    IntactCondition in;
    in.mass = 53509.63;
    in.lcg = 117.52;
    in.vcg = 12.0;
    in.aPP = 0.0;
    in.fPP = 230.0;
    std::size_t rows = 0;
    for (auto _ : bs) {
        const std::vector<DamageResult> r = analyseDamageCases(hull, list, in, cases, {}, {});
        rows = 0;
        for (const DamageResult& x : r) rows += x.gz.size();
        benchmark::DoNotOptimize(rows);
    }
    bs.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DamageKcs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
