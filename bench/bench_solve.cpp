// Equilibrium solves and the apply of a loading condition. A free-trim
// ("DeslLCB") solve is a Newton iteration of six integrations per step.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/core/fixtures.h"
#include "app/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "booklet/displacements.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/solvers.h"
#include "hydrostatics/rotation.h"
#include "tolerances.h"

namespace {

using namespace tavrels;

// A free-trim solve from a level line at half depth, for the volume of the
// level hull at 45 % of its depth with the CG 1 % of the length forward of
// that LCB: the solver has to sink and trim.
void runFreeTrimSolve(benchmark::State& bs, const HullModel& h) {
    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    ctx.T0 = 0.45 * h.Depth;
    ctx.fPPcalc = h.Loa;
    const std::vector<double> level(h.stations(), ctx.T0);
    const Integration ref = integraCASCO(h.Nuvem, level, ctx);

    SolverProblem p;
    p.NuvemAnalise = &h.Nuvem.get();
    p.xbal = h.xbal;
    p.Loa = h.Loa;
    p.T0 = h.Depth / 2;
    p.Depth = h.Depth;
    p.DeslocProj = ref.DeslocCalc;
    p.LCBinicial = ref.LCBcalc + 0.01 * h.Loa;
    p.fPPcalc = h.Loa;
    const std::vector<double> start(h.stations(), p.T0);
    const double CGz = 0.45 * h.Depth;

    SolverOutcome out;
    for (auto _ : bs) {
        out = newtonR("DeslLCB", CGz, p, start, {0.0, 0.0});
        benchmark::DoNotOptimize(out.correcao.data());
    }
    if (!out.converged()) bs.SkipWithError("no equilibrium");
    bs.counters["integrations"] = out.integrations;
    bs.counters["trim"] = out.correcao[1];
}

// Wigley hull, 41 stations of 41 points per side (40 to the draft plus the deck edge).
void BM_SolveDeslLCB_Wigley41x41(benchmark::State& bs) {
    runFreeTrimSolve(bs, fixtures::wigley(100, 10, 6.25, 10, 41, 40));
}
BENCHMARK(BM_SolveDeslLCB_Wigley41x41)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool loadSample(const char* name, AnalysisState& s, benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/" + name);
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return false;
    }
    loadImport(s, std::move(*imp.imported));
    return true;
}

void BM_SolveDeslLCB_Sample(benchmark::State& bs, const char* name) {
    AnalysisState s;
    if (!loadSample(name, s, bs)) return;
    runFreeTrimSolve(bs, s.hull);
}
BENCHMARK_CAPTURE(BM_SolveDeslLCB_Sample, box_barge, "box_barge.txt")
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_SolveDeslLCB_Sample, wigley, "wigley.txt")
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_SolveDeslLCB_Sample, series60, "series60_cb060.txt")
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_SolveDeslLCB_Sample, kcs, "kcs.txt")
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// "Aplicar" in free trim on the largest sample at its design draft, the CG
// 2 m forward of the upright LCB and 12 m above the base: the largest volume,
// the draft's integration, the solve, and the results with their display copies.
void BM_ApplyFreeTrimKcs(benchmark::State& bs) {
    AnalysisState s;
    if (!loadSample("kcs.txt", s, bs)) return;
    ConditionInputs in;
    in.calado = 10.8;
    in.trimLivre = false;
    if (applyCondition(s, in).outcome != ApplyOutcome::applied) {
        bs.SkipWithError("upright condition not applied");
        return;
    }
    in.trimLivre = true;
    in.CGx = s.cond.LCBproj + 2.0;
    in.CGz = 12.0;
    alterar(s);
    ApplyOutcome outcome = ApplyOutcome::empty;
    for (auto _ : bs) {
        outcome = applyCondition(s, in).outcome;
        benchmark::DoNotOptimize(s.cond.GMt);
    }
    if (outcome != ApplyOutcome::applied) bs.SkipWithError("condition not applied");
    bs.counters["trim"] = s.cond.correcaoProj[1];
}
BENCHMARK(BM_ApplyFreeTrimKcs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The free-trim solves of a KN row on the largest sample: heel 0 to 90 by
// 10 at a share (percent) of the largest displacement, each solve starting
// where the previous angle's ended, as the heel steps do. The counter is the
// solver's integrations per angle (a heel step adds one more integration,
// at the position found).
void BM_KnRowSolvesKcs(benchmark::State& bs) {
    AnalysisState loaded;
    if (!loadSample("kcs.txt", loaded, bs)) return;
    const HullModel& h = loaded.hull;
    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    const std::vector<double> deep(h.stations(), h.Depth - tol::kBelowDeck);
    const std::vector<double> share{integraCASCO(h.Nuvem, deep, ctx).DeslocCalc * double(bs.range(0)) / 100.0};
    const booklet::DisplacementCheck checked = booklet::checkDisplacements(loaded, share, false, 1.025);
    if (!checked.message.empty()) {
        bs.SkipWithError(checked.message.c_str());
        return;
    }
    booklet::BookletApplied a = booklet::applyBookletCondition(loaded, {checked.list[0], 1.025, {}, {}, 0.0});
    if (!a.message.empty()) {
        bs.SkipWithError(a.message.c_str());
        return;
    }
    AnalysisState& s = a.state;
    const RotationAxes axes = rotationAxes(s);
    int integrations = 0, angles = 0;
    for (auto _ : bs) {
        integrations = angles = 0;
        std::array<double, 2> previous = s.cond.correcaoProj;
        for (int theta = 0; theta <= 90; theta += 10) {
            copyHull(s.cond.NuvemAnalise, s.hull.Nuvem);
            for (auto& st : s.cond.NuvemAnalise) rotCASCO(st, theta, "rolll", axes);
            const TPoint3D cg = rotPoint(s.cond.CG[0], theta, "rolll", axes);
            s.sweep.thetaBanda = theta;
            SolverProblem p = solverProblem(s);
            p.start = previous;
            const std::vector<double> level(s.hull.stations(), s.cond.T0);
            const SolverOutcome out = newtonR("DeslLCB", cg.Z, p, level, previous);
            if (!out.converged()) {
                bs.SkipWithError("no equilibrium");
                return;
            }
            previous = out.correcao;
            integrations += out.integrations;
            ++angles;
        }
    }
    bs.counters["integrations_per_angle"] = double(integrations) / angles;
}
BENCHMARK(BM_KnRowSolvesKcs)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
