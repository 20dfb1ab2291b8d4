// The export text of a stability table of 37 rows (0 to 180 degrees by 5),
// every column checked, in each layout.
#include <benchmark/benchmark.h>

#include <cmath>

#include "results/export.h"
#include "stability/heel.h"

namespace {

using namespace tavrels;

// Builds a 37-row stability table (heels 0 to 180 by 5) with made-up values in nine columns, then
// times exportText on it with every column selected, in the layout picked by the benchmark
// argument, and reports the text's size.
ExportTable stabilityTable() {
    ExportTable t;
    for (const char* h : kStabilityHeaders) t.headers.emplace_back(h);
    t.columns.assign(t.headers.size(), {});
    for (int a = 0; a <= 180; a += 5) {
        const double r = a * 3.141592653589793 / 180.0;
        const double row[9] = {double(a), 0.8 * std::sin(r) - 0.1, 9512.25, 9750.05, 115.2,
                               -0.4 * std::cos(r), 3.1 * std::sin(r), -4.2, 0.01 * a - 0.9};
        // Only the first nine columns are filled, so kStabilityHeaders must hold at least nine
        // names or this indexes past the end.
        for (std::size_t c = 0; c < 9; ++c) t.columns[c].push_back(row[c]);
    }
    return t;
}

void BM_ExportStability(benchmark::State& bs) {
    const ExportTable t = stabilityTable();
    const std::vector<bool> all(t.headers.size(), true);
    // Argument 0 picks colunas; any other value picks linhas.
    const auto layout = bs.range(0) == 0 ? ExportLayout::colunas : ExportLayout::linhas;
    std::size_t bytes = 0;
    for (auto _ : bs) {
        const std::string text = exportText(t, all, layout);
        // Each pass exports the same table, so the last size stands for all of them.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    bs.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportStability)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
