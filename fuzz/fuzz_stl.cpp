// libFuzzer target: any bytes as the contents of an STL file. The reader, the
// slicer and the import that follows must either refuse them with a message
// or give a hull whose stations keep the import's promises; anything else
// aborts, and the sanitizers watch for undefined behaviour and leaks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis_state.h"
#include "app/load_import.h"
#include "geometry/slice.h"
#include "geometry/stl.h"

namespace {

// Aborts when a promise is broken, naming it on stderr, so libFuzzer keeps the input as a crash. A
// promise kept returns at once.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// Checks the STL import's hull against the import's promises: exactly `stations` stations (one per
// slicing plane), every per-station array of that length, a sheer line of 2N + 4 points, stations
// rising strictly from X = 0 to Loa, and each station a mirrored pair of halves with finite points
// from Z = 0 to Depth.
void checkHull(const tavrels::ImportedHull& imp, std::size_t stations) {
    const tavrels::HullModel& h = imp.hull;
    const std::size_t n = h.stations();
    require(n == stations, "one station per plane");
    require(h.xbal.size() == n && h.qz.size() == n && h.perTot.size() == n && h.Quilha.size() == n,
            "one entry per station");
    require(h.Borda.size() == 2 * n + 4, "sheer line of 2N + 4 points");
    require(h.xbal.front() == 0.0 && h.Loa == h.xbal.back(), "stations from 0 to Loa");
    for (std::size_t s = 0; s < n; ++s) {
        const tavrels::TPoint3DDynArray& st = h.Nuvem[s];
        // A station of odd size cannot be a half station and its mirror, so an odd size or an
        // empty station breaks the promise.
        require(!st.empty() && st.size() % 2 == 0, "a full station is a half station twice");
        if (s > 0) require(h.xbal[s] > h.xbal[s - 1], "stations in ascending X");
        for (std::size_t k = 0; k < st.size(); ++k) {
            const tavrels::TPoint3D& p = st[k];
            // `m` is the point k places from the far end. For a station of 6 points, k = 0 pairs
            // with 5, 1 with 4 and 2 with 3, and each pair must agree in X and Z with Y negated.
            const tavrels::TPoint3D& m = st[st.size() - 1 - k];
            require(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z), "finite points");
            require(p.X == m.X && p.Y == -m.Y && p.Z == m.Z, "mirrored about the centreline");
            require(p.Z >= 0.0f && double(p.Z) <= h.Depth, "Z from 0 to Depth");
        }
        require(std::isfinite(h.perTot[s]) && h.perTot[s] >= 0.0, "finite girth");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    // The mesh is read on its own first, so a refusal by the reader is checked apart from the
    // slicer's. It must carry a message and hold no corners.
    tavrels::StlMesh mesh = tavrels::readStl(contents);
    if (!mesh.ok()) {
        require(!mesh.error.empty() && mesh.corners.empty(), "a refusal carries a message and no triangles");
        return 0;
    }
    // A mesh that is read must hold whole triangles, three corners each, and at least one of them.
    require(mesh.corners.size() % 3 == 0 && !mesh.corners.empty(), "three corners per triangle");
    for (const tavrels::TPoint3D& p : mesh.corners)
        require(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z), "finite corners");
    // Eleven planes are asked for, so checkHull below expects exactly 11 stations.
    const tavrels::SliceOptions options{.stations = 11};
    // The same bytes are read again and sliced. A refusal here, after the reader has accepted
    // them, must still carry a message.
    tavrels::ImportResult r = tavrels::importStl(contents, "fuzz.stl", 0.0, options);
    if (!r.ok()) {
        require(!r.error.empty(), "a refusal carries a message");
        return 0;
    }
    checkHull(*r.imported, 11);
    tavrels::AnalysisState state;
    // loadImport takes the imported hull by move. The state's analysis copy must then hold one
    // station cloud for each hull station.
    tavrels::loadImport(state, std::move(*r.imported));
    require(state.hull.stations() == state.cond.NuvemAnalise.size(), "the state holds the hull");
    return 0;
}
