// libFuzzer target: any bytes as the contents of an offsets file. The import
// must either refuse them with one of its messages or give a hull that keeps
// the import's promises; anything else aborts, and the sanitizers watch for
// undefined behaviour and leaks on the way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis_state.h"
#include "app/load_import.h"
#include "geometry/offsets.h"
#include "geometry/stations.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

bool knownRefusal(const std::string& e) {
    using namespace tavrels;
    // A station on both sides is named by its X and a line of the file.
    const bool bothSides = e.starts_with(kMsgBothSides) && e.find(" Estação X = ") != std::string::npos &&
                           e.find(", linha ") != std::string::npos;
    // A malformed number is named by its line (a span past a float is not).
    const bool badNumber = e == kMsgInvalidNumber || (e.starts_with(kMsgInvalidNumber) && e.ends_with(".") &&
                                                      e.find(" Linha ") == std::string_view(kMsgInvalidNumber).size());
    return e == kMsgInvalidCharacter || badNumber || e == kMsgNoPoints || bothSides ||
           e.rfind("A baliza em X = ", 0) == 0;
}

void checkHull(const tavrels::ImportedHull& imp) {
    const tavrels::HullModel& h = imp.hull;
    const std::size_t n = h.stations();
    require(n > 0, "a hull has stations");
    require(h.xbal.size() == n && h.qz.size() == n && h.perTot.size() == n && h.Quilha.size() == n,
            "one entry per station");
    require(h.Borda.size() == 2 * n + 4, "sheer line of 2N + 4 points");
    require(h.iter == static_cast<std::int32_t>(n) - 1, "iter is N - 1");
    require(h.xbal.front() == 0.0 && h.Loa == h.xbal.back(), "stations from 0 to Loa");
    for (std::size_t s = 0; s < n; ++s) {
        const tavrels::TPoint3DDynArray& st = h.Nuvem[s];
        require(!st.empty() && st.size() % 2 == 0, "a full station is a half station twice");
        if (s > 0) require(h.xbal[s] > h.xbal[s - 1], "stations in ascending X");
        const std::size_t half = st.size() / 2;
        for (std::size_t k = 0; k < st.size(); ++k) {
            const tavrels::TPoint3D& p = st[k];
            const tavrels::TPoint3D& m = st[st.size() - 1 - k];
            require(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z), "finite points");
            require(double(p.X) == h.xbal[s], "a station's points share its X");
            require(p.X == m.X && p.Y == -m.Y && p.Z == m.Z, "mirrored about the centreline");
            if (k >= half) require(p.Y >= 0.0f, "the half station lies on +Y");
            require(p.Z >= 0.0f && double(p.Z) <= h.Depth, "Z from 0 to Depth");
        }
        require(std::isfinite(h.perTot[s]) && h.perTot[s] >= 0.0, "finite girth");
    }
    require(imp.limits.LimXneg == 0.0 && imp.limits.LimZneg == 0.0, "least X and Z are 0");
    require(imp.limits.LimZpos == h.Depth, "Depth is the greatest Z");
    require(imp.limits.LimYneg == -imp.limits.LimYpos, "symmetric limits");
    require(h.Boca == imp.limits.LimYpos - imp.limits.LimYneg, "Boca spans the limits");
    require(imp.NuvemAnalise.size() == n && imp.NuvemPlot.size() == n, "working copies per station");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    // The stations that keep their order read the same file their own way.
    tavrels::ImportResult ordered = tavrels::importOffsets(contents, "fuzz.txt", 0.0, {.keepOrder = true});
    if (ordered.ok())
        checkHull(*ordered.imported);
    else
        require(knownRefusal(ordered.error), "a refusal carries one of the import's messages");
    tavrels::ImportResult r = tavrels::importOffsets(contents, "fuzz.txt");
    if (!r.ok()) {
        require(knownRefusal(r.error), "a refusal carries one of the import's messages");
        return 0;
    }
    checkHull(*r.imported);
    tavrels::AnalysisState state;
    tavrels::loadImport(state, std::move(*r.imported));
    require(state.hull.stations() == state.cond.NuvemAnalise.size(), "the state holds the hull");
    return 0;
}
