#pragma once
// Small hulls with closed-form hydrostatics, built directly as full stations
// (sheer -Y .. keel .. sheer +Y, the centreline point twice) so that engine
// tests do not depend on the offsets import.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "analysis_state.h"
#include "geometry/hull_model.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/integration.h"

namespace tavrels::fixtures {

// Full section from a half station running keel -> sheer on the +Y side.
inline TPoint3DDynArray mirrorHalf(const TPoint3DDynArray& half) {
    TPoint3DDynArray full;
    full.reserve(half.size() * 2);
    for (auto it = half.rbegin(); it != half.rend(); ++it) full.push_back({it->X, -it->Y, it->Z});
    full.insert(full.end(), half.begin(), half.end());
    return full;
}

// Fills xbal, qz, Quilha, Borda, perTot, Loa, Boca, Depth from half stations.
inline HullModel hullFromHalves(const std::vector<TPoint3DDynArray>& halves) {
    HullModel h;
    Hull full;
    TPoint3DDynArray halfBorda;
    halfBorda.push_back({});
    for (const auto& half : halves) {
        const float x = half.front().X;
        float zmin = half.front().Z;
        double girth = 0.0;
        for (std::size_t k = 0; k < half.size(); ++k) {
            zmin = std::min(zmin, half[k].Z);
            h.Boca = std::max(h.Boca, 2.0 * half[k].Y);
            h.Depth = std::max(h.Depth, double(half[k].Z));
            if (k > 0) {
                const double dy = double(half[k].Y) - half[k - 1].Y;
                const double dz = double(half[k].Z) - half[k - 1].Z;
                girth += std::sqrt(dy * dy + dz * dz);
            }
        }
        h.xbal.push_back(x);
        h.qz.push_back(zmin);
        h.Quilha.push_back({x, 0.0f, zmin});
        halfBorda.push_back(half.back());
        h.perTot.push_back(2.0 * girth);
        full.push_back(mirrorHalf(half));
    }
    h.Nuvem = std::move(full);
    halfBorda[0] = {halves.front().front().X, 0.0f, halves.front().back().Z};
    halfBorda.push_back({halves.back().front().X, 0.0f, halves.back().back().Z});
    h.Borda = mirrorHalf(halfBorda);
    h.Loa = h.xbal.back();
    h.iter = static_cast<std::int32_t>(halves.size()) - 1;
    return h;
}

// Box barge L x B x D, stations every L/(stations-1), three points per half station.
inline HullModel boxBarge(double L = 100, double B = 20, double D = 10, int stations = 11) {
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i < stations; ++i) {
        const float x = static_cast<float>(L * i / (stations - 1));
        halves.push_back({{x, 0.0f, 0.0f}, {x, float(B / 2), 0.0f}, {x, float(B / 2), float(D)}});
    }
    return hullFromHalves(halves);
}

// Box barge whose flat bottom lies at keel[i] at station i (a keel rising
// towards one or both ends leaves those stations dry at small drafts).
inline HullModel keeledBarge(double L, double B, double D, const std::vector<double>& keel) {
    std::vector<TPoint3DDynArray> halves;
    const int stations = static_cast<int>(keel.size());
    for (int i = 0; i < stations; ++i) {
        const float x = static_cast<float>(L * i / (stations - 1));
        const float z = static_cast<float>(keel[i]);
        halves.push_back({{x, 0.0f, z}, {x, float(B / 2), z}, {x, float(B / 2), float(D)}});
    }
    return hullFromHalves(halves);
}

// Wigley hull y = (B/2)(1 - xi^2)(1 - ((T - z)/T)^2), xi = 2x/L - 1, wall-sided
// from T up to D. `points` points from the keel to T, plus the deck edge.
inline HullModel wigley(double L, double B, double T, double D, int stations, int points) {
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i < stations; ++i) {
        const double x = L * i / (stations - 1);
        const double xi = 2 * x / L - 1;
        TPoint3DDynArray half;
        for (int k = 0; k < points; ++k) {
            const double z = T * k / (points - 1);
            const double y = (B / 2) * (1 - xi * xi) * (1 - std::pow((T - z) / T, 2));
            half.push_back({float(x), float(y), float(z)});
        }
        half.push_back({float(x), half.back().Y, float(D)});
        halves.push_back(half);
    }
    return hullFromHalves(halves);
}

// Horizontal circular cylinder of radius R and length L along X, keel at Z = 0,
// axis at Z = R (= Depth/2, the heel axis). `points` points per half circle.
inline HullModel cylinder(double R, double L, int stations, int points) {
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i < stations; ++i) {
        const double x = L * i / (stations - 1);
        TPoint3DDynArray half;
        for (int k = 0; k < points; ++k) {
            const double a = std::numbers::pi * k / (points - 1);  // 0 at the keel, pi at the top
            half.push_back({float(x), float(R * std::sin(a)), float(R - R * std::cos(a))});
        }
        half.front().Y = 0.0f;
        half.back().Y = 0.0f;
        halves.push_back(half);
    }
    return hullFromHalves(halves);
}

// The integration's context for the upright or heeled hull `h` at the
// reference height T0 and a trim, the perpendiculars at its ends.
inline IntegrationContext contextFor(const HullModel& h, double T0, double trimDeg = 0.0, double heel = 0.0) {
    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    ctx.T0 = T0;
    ctx.correcao = {0.0, trimDeg};
    ctx.aPPcalc = 0.0;
    ctx.fPPcalc = h.Loa;
    ctx.thetaBanda = heel;
    ctx.trimWP = trimDeg;
    return ctx;
}

// The integration of `h` upright at the level waterline T.
inline Integration upright(const HullModel& h, double T) {
    return integraCASCO(h.Nuvem, std::vector<double>(h.xbal.size(), T), contextFor(h, T));
}

// The analysis state as an import of `h` leaves it (no condition applied):
// display copies of the hull, perpendicular markers at the ends, a zeroed
// working copy and level waterlines at T0 = 0.
inline AnalysisState loadedState(const HullModel& h) {
    AnalysisState s;
    s.hull = h;
    s.display.NuvemPlot = h.Nuvem;
    s.display.QuilhaPlot = h.Quilha;
    s.display.BordaPlot = h.Borda;
    const float L = static_cast<float>(h.Loa), top = static_cast<float>(1.1 * h.Depth);
    s.display.aPPplot = {TPoint3D{0.0f, 0.0f, 0.0f}, TPoint3D{0.0f, 0.0f, top}};
    s.display.fPPplot = {TPoint3D{L, 0.0f, 0.0f}, TPoint3D{L, 0.0f, top}};
    s.display.MNplot = {TPoint3D{L / 2.0f, 0.0f, 0.0f}, TPoint3D{L / 2.0f, 0.0f, top}};
    s.cond.NuvemAnalise = h.Nuvem;
    for (auto& st : s.cond.NuvemAnalise)
        for (auto& p : st) p = TPoint3D{};
    s.cond.LinhaDaguaProj.assign(h.Nuvem.size(), 0.0);
    s.cond.LinhaDagua = s.cond.LinhaDaguaProj;
    return s;
}

// Draft mode, free trim, the CG at (CGx, 0, CGz): the window's defaults otherwise.
inline ConditionInputs draftCondition(double T, double CGx, double CGz) {
    ConditionInputs in;
    in.calado = T;
    in.CGx = CGx;
    in.CGz = CGz;
    return in;
}

// A whole file's bytes (empty when it cannot be read).
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of the test's own under the system's temporary folder, removed
// with all it holds.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "tavrels_test") {
        std::string templ = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        path = ::mkdtemp(templ.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace tavrels::fixtures
