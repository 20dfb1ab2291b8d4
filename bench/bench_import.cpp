// Speed of the offsets import on large generated files, and of the selection
// sort that orders the offsets (kept in its exact order, in O(n log n)).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/offsets.h"
#include "geometry/pointarray.h"

namespace {

void appendFixed(std::string& s, double v, int decimals) {
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    s.append(buf.data(), r.ptr);
}

// A Wigley-like hull, wall-sided above its draft: `stations` stations of
// `points` points each, written the way offsets tables usually are.
std::vector<std::string> hullLines(int stations, int points) {
    const double L = 100, B = 10, T = 6.25, D = 10;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(stations) * static_cast<std::size_t>(points));
    for (int i = 0; i < stations; ++i) {
        const double x = L * i / (stations - 1);
        const double xi = 2 * x / L - 1;
        for (int k = 0; k < points; ++k) {
            const double z = D * k / (points - 1);
            const double zz = std::min(z, T);
            const double y = (B / 2) * (1 - xi * xi) * (1 - std::pow((T - zz) / T, 2));
            std::string line;
            appendFixed(line, x, 4);
            line += ' ';
            appendFixed(line, y, 6);
            line += ' ';
            appendFixed(line, z, 6);
            line += '\n';
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string joinLines(std::vector<std::string> lines, bool shuffled) {
    if (shuffled) {
        std::mt19937 rng(7);
        std::shuffle(lines.begin(), lines.end(), rng);
    }
    std::string text;
    for (const auto& l : lines) text += l;
    return text;
}

double peakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// args: stations, points per station, shuffled line order (0/1)
void BM_ImportOffsets(benchmark::State& state) {
    const std::string text = joinLines(hullLines(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                                       state.range(2) != 0);
    std::size_t points = 0;
    for (auto _ : state) {
        tavrels::ImportResult r = tavrels::importOffsets(text, "bench.txt");
        if (!r.ok()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        points = r.imported->hull.Cotas.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["text_MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peakRssMiB();  // whole process so far
}
BENCHMARK(BM_ImportOffsets)
    ->Args({500, 200, 0})
    ->Args({500, 200, 1})
    ->Args({2000, 500, 0})
    ->Args({2000, 500, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Sortt alone on random points with few distinct keys (many ties), the case
// where the exact selection-sort order matters.
void BM_Sortt(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> key(0, static_cast<int>(std::max<std::size_t>(n / 100, 1)));
    tavrels::TPoint3DDynArray pts(n);
    for (std::size_t i = 0; i < n; ++i) pts[i] = {static_cast<float>(key(rng)) * 0.25f, static_cast<float>(i), 0.0f};
    for (auto _ : state) {
        state.PauseTiming();
        tavrels::TPoint3DDynArray a = pts;
        state.ResumeTiming();
        tavrels::Sortt(a, "X");
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_Sortt)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace
