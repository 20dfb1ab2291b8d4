// Speed of one hull integration (integraCASCO), the operation every solver
// step, heel step and response-grid point repeats. Each case reuses its result
// buffers, as the solvers do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../tests/core/fixtures.h"
#include "geometry/offsets.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"

namespace {

using namespace tavrels;

struct Case {
    Hull hull;
    std::vector<double> xbal, waterline;
    IntegrationContext ctx;
};

// The hull at mid depth, heeled by `heel` degrees, on a level waterline.
Case makeCase(const HullModel& h, double heel) {
    Case c;
    c.hull = h.Nuvem;
    c.xbal = h.xbal;
    const double T0 = h.Depth / 2;
    if (heel != 0.0) {
        const RotationAxes axes{h.Depth, T0, h.Loa};
        for (auto& st : c.hull) rotCASCO(st, heel, "rolll", axes);
    }
    c.waterline.assign(h.xbal.size(), T0);
    c.ctx.Loa = h.Loa;
    c.ctx.T0 = T0;
    c.ctx.aPPcalc = 0.0;
    c.ctx.fPPcalc = h.Loa;
    c.ctx.thetaBanda = heel;
    return c;
}

void runCase(benchmark::State& state, const Case& c0) {
    Case c = c0;
    c.ctx.xbal = c.xbal;
    Integration out;
    for (auto _ : state) {
        integraCASCO(c.hull, c.waterline, c.ctx, out);
        benchmark::DoNotOptimize(out.DeslocCalc);
    }
    std::size_t points = 0;
    for (const auto& st : c.hull) points += st.size();
    state.counters["stations"] = double(c.hull.size());
    state.counters["points"] = double(points);
}

void registerSample(const char* file) {
    const std::string path = std::string(TAVRELS_SAMPLES_DIR) + "/" + file;
    ImportResult r = importOffsetsFile(path);
    if (!r.ok()) return;
    const HullModel h = r.imported->hull;
    for (double heel : {0.0, 30.0}) {
        const std::string name = std::string("integraCASCO/") + file + (heel == 0.0 ? "/level" : "/heel30");
        benchmark::RegisterBenchmark(name.c_str(), [c = makeCase(h, heel)](benchmark::State& s) { runCase(s, c); });
    }
}

// The budget case: Wigley hull, 41 stations of 41 points per half station
// (plus the deck edge), at its design draft.
void registerWigley() {
    const HullModel h = fixtures::wigley(100, 10, 6.25, 10, 41, 41);
    for (double heel : {0.0, 30.0}) {
        Case c = makeCase(h, heel);
        c.waterline.assign(h.xbal.size(), 6.25);
        c.ctx.T0 = 6.25;
        const std::string name = std::string("integraCASCO/wigley41x41/") + (heel == 0.0 ? "level" : "heel30");
        benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& s) { runCase(s, c); });
    }
    // trimmed: the waterplane and the stations are turned for the draft and LCF
    Case c = makeCase(h, 0.0);
    const double trim = 1.0, t = std::tan(trim * std::numbers::pi / 180);
    for (std::size_t i = 0; i < h.xbal.size(); ++i) c.waterline[i] = 6.25 + t * (h.Loa / 2 - h.xbal[i]);
    c.ctx.T0 = 6.25;
    c.ctx.correcao = {0.0, trim};
    c.ctx.trimWP = trim;
    benchmark::RegisterBenchmark("integraCASCO/wigley41x41/trim1", [c](benchmark::State& s) { runCase(s, c); });
}

const bool registered = [] {
    registerWigley();
    for (const char* f : {"box_barge.txt", "wigley.txt", "series60_cb060.txt", "kcs.txt"}) registerSample(f);
    return true;
}();

}  // namespace
