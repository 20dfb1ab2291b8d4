// STL hulls: slicing a Wigley hull of about a million triangles into 201
// stations (welding, the closed-surface check, the cuts and their chaining),
// and the whole import of a mesh of the size of a fine model-basin hull
// (about 20 000 triangles) from the file's bytes to the analysis state.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "../tests/core/mesh_fixtures.h"
#include "analysis_state.h"
#include "app/load_import.h"
#include "geometry/slice.h"

namespace {

using namespace tavrels;

// 1000 intervals along, 241 rows round each side: 964 000 triangles.
void BM_SliceMillionTriangles201Stations(benchmark::State& bs) {
    const meshes::Corners mesh = meshes::wigley(100, 10, 6.25, 10, 1000, 200, true);
    bs.counters["triangles"] = double(mesh.size() / 3);
    for (auto _ : bs) {
        bs.PauseTiming();
        std::vector<TPoint3D> corners = mesh;
        bs.ResumeTiming();
        const SlicedHull h = sliceMesh(std::move(corners), {.stations = 201});
        if (!h.ok() || h.xbal.size() != 201) bs.SkipWithError(h.error.c_str());
        benchmark::DoNotOptimize(h.Cotas.data());
    }
}
BENCHMARK(BM_SliceMillionTriangles201Stations)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 100 intervals along, 49 rows round each side: 19 600 triangles, binary STL.
void BM_ImportStlTwentyThousandTriangles(benchmark::State& bs) {
    const std::string file = meshes::binaryStl(meshes::wigley(100, 10, 6.25, 10, 100, 40, true));
    bs.counters["triangles"] = double((file.size() - 84) / 50);
    for (auto _ : bs) {
        ImportResult r = importStl(file, "hull.stl", 0.0, {});
        if (!r.ok()) bs.SkipWithError(r.error.c_str());
        AnalysisState s;
        loadImport(s, std::move(*r.imported));
        benchmark::DoNotOptimize(s.hull.Nuvem.get().data());
    }
}
BENCHMARK(BM_ImportStlTwentyThousandTriangles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
