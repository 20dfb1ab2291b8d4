// The stability-booklet tables on the sample hulls: curves of form over 100
// drafts, cross curves for 10 displacements x 19 angles, limiting KG for 10
// displacements. Each spreads its drafts or displacements over the cores;
// the 1-thread cases show what the threads bring.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "app/load_import.h"
#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"
#include "geometry/offsets.h"

namespace {

using namespace tavrels;
using namespace tavrels::booklet;

bool loadSample(AnalysisState& s, const char* name, benchmark::State& bs) {
    ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/" + name);
    if (!imp.ok()) {
        bs.SkipWithError(imp.error.c_str());
        return false;
    }
    loadImport(s, std::move(*imp.imported));
    return true;
}

// KCS, drafts 0.2 to 20 by 0.2.
void BM_CurvesKcs100Drafts(benchmark::State& bs) {
    AnalysisState s;
    if (!loadSample(s, "kcs.txt", bs)) return;
    const CurvesRequest q{0.2, 20.0, 0.2, 0.0, 1.025, static_cast<unsigned>(bs.range(0))};
    for (auto _ : bs) {
        const CurvesResult r = curvesOfForm(s.hull, q);
        if (r.rows.size() != 100) bs.SkipWithError("not 100 rows");
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_CurvesKcs100Drafts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// KCS, volumes 10 000 to 55 000 by 5 000, heel 0 to 90 by 5, free trim.
void BM_KnKcs10x19(benchmark::State& bs) {
    AnalysisState s;
    if (!loadSample(s, "kcs.txt", bs)) return;
    KnRequest q;
    q.byMass = false;
    for (int k = 0; k < 10; ++k) q.values.push_back(10000.0 + 5000.0 * k);
    for (int a = 0; a <= 90; a += 5) q.angles.push_back(a);
    q.threads = static_cast<unsigned>(bs.range(0));
    for (auto _ : bs) {
        const KnResult r = crossCurves(s, q);
        if (!r.ok) bs.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_KnKcs10x19)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// Wigley sample, volumes 600 to 2 400 by 200, the default criteria and sweep.
void BM_MaxKgWigley10(benchmark::State& bs) {
    AnalysisState s;
    if (!loadSample(s, "wigley.txt", bs)) return;
    MaxKgRequest q;
    q.byMass = false;
    for (int k = 0; k < 10; ++k) q.values.push_back(600.0 + 200.0 * k);
    q.threads = static_cast<unsigned>(bs.range(0));
    for (auto _ : bs) {
        const MaxKgResult r = limitingKg(s, q);
        if (!r.ok) bs.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_MaxKgWigley10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
