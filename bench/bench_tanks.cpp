// Compartments of the KCS: the calibration tables of ten tanks from the keel
// to the deck at about 100 soundings each; sweeps with ten slack tanks.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "geometry/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/compartments.h"
#include "hydrostatics/tank_loading.h"
#include "hydrostatics/tank_table.h"
#include "stability/heel.h"

namespace {

using namespace tavrels;

Compartment tank(const char* name, double x0, double x1, std::optional<double> y0, std::optional<double> y1,
                 std::optional<double> z0, std::optional<double> z1) {
    Compartment c;
    c.name = name;
    c.xAft = x0;
    c.xFwd = x1;
    c.yMin = y0;
    c.yMax = y1;
    c.zMin = z0;
    c.zMax = z1;
    c.density = 1.025;
    return c;
}

void BM_TankTablesKcs(benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return;
    }
    AnalysisState s;
    loadImport(s, std::move(*imp.imported));
    const HullModel& h = s.hull;
    const double L = h.Loa, D = h.Depth;
    // ten holds of a tenth of the length each, from the keel to the deck,
    // the middle ones split at the centreline
    std::vector<Compartment> list;
    for (int k = 0; k < 10; ++k) {
        const double x0 = L * 0.1 * k, x1 = L * 0.1 * (k + 1);
        const std::string n = std::to_string(k);
        if (k == 4)
            list.push_back(tank(("BB" + n).c_str(), x0, x1, {}, 0.0, {}, {}));
        else if (k == 5)
            list.push_back(tank(("BE" + n).c_str(), x0 - L * 0.1, x0, 0.0, {}, {}, {}));
        else
            list.push_back(tank(("H" + n).c_str(), x0, x1, {}, {}, {}, {}));
    }
    if (std::string m = checkCompartments(list, h); !m.empty()) {
        bs.SkipWithError(m.c_str());
        return;
    }
    const double step = D / 100.0;
    std::size_t rows = 0;
    for (auto _ : bs) {
        const TankTablesResult r = tankTables(h, list, step, 0.0, 0.0);
        rows = 0;
        for (const TankTable& t : r.tables) rows += t.rows.size();
        benchmark::DoNotOptimize(r.tables.data());
    }
    bs.counters["rows"] = double(rows);
}
BENCHMARK(BM_TankTablesKcs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// A KCS condition with ten slack tanks (wing tanks of a tenth of the length
// each side, half full), swept 0..180 by 5 with the free surface as a
// moment and with the fluid shifting at every step.
void sweepWithTanks(benchmark::State& bs, FreeSurfaceMode mode) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/kcs.txt");
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return;
    }
    AnalysisState s;
    loadImport(s, std::move(*imp.imported));
    const double L = s.hull.Loa;
    std::vector<Compartment> list;
    std::vector<TankFill> fills;
    for (int k = 0; k < 5; ++k) {
        const double x0 = L * (0.25 + 0.1 * k), x1 = x0 + 0.1 * L;
        const std::string n = std::to_string(k);
        list.push_back(tank(("BB" + n).c_str(), x0, x1, {}, -10.0, 2.0, 20.0));
        list.push_back(tank(("BE" + n).c_str(), x0, x1, 10.0, {}, 2.0, 20.0));
        fills.push_back({"BB" + n, 50.0});
        fills.push_back({"BE" + n, 50.0});
    }
    ConditionInputs in;
    in.usarItens = true;
    WeightItem light;
    light.name = "Peso leve";
    light.mass = 40000;
    light.lcg = 0.48 * L;
    light.vcg = 11.0;
    in.itens = {light};
    const TankApplyResult r = applyWithTanks(s, in, list, fills, mode);
    if (r.result.outcome != ApplyOutcome::applied) {
        bs.SkipWithError(r.result.message.c_str());
        return;
    }
    for (auto _ : bs) {
        if (!startSweep(s, {0, 180, 5, 1}).ok) {
            bs.SkipWithError("sweep refused");
            return;
        }
        while (s.sweep.running) tickSweep(s);
        benchmark::DoNotOptimize(s.sweep.KNbanda.data());
    }
    bs.counters["rows"] = double(s.sweep.AngleBanda.size());
}

void BM_SweepKcsTanksFsm(benchmark::State& bs) { sweepWithTanks(bs, FreeSurfaceMode::fsm); }
void BM_SweepKcsTanksShift(benchmark::State& bs) { sweepWithTanks(bs, FreeSurfaceMode::shift); }
BENCHMARK(BM_SweepKcsTanksFsm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SweepKcsTanksShift)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
