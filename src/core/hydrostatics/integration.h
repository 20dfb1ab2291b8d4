#pragma once
// integraCASCO: everything about the part of the hull below a waterline
// (one height per station), computed in the hull's own axes. Phase 1 cuts each
// station at the waterline (areas, centroids, wetted girths, crossings);
// phase 2 finds the waterline ends, integrates along the length, builds the
// waterplane outline and computes drafts and coefficients.
//
// The caller's hull is never modified.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

enum class StationStatus : std::uint8_t { intemer, intsubm, parsubm };

// The fields the integration reads besides the hull and the waterline.
struct IntegrationContext {
    std::span<const double> xbal;          // station X, one per station
    double Loa = 0.0;                      // for the trim turns
    double T0 = 0.0;                       // trim axis height
    std::array<double, 2> correcao{0, 0};  // [0] lowering already applied to the hull, [1] trim (deg)
    double aPPcalc = 0.0, fPPcalc = 0.0;   // X of the perpendiculars
    double thetaBanda = 0.0;               // heel (deg)
    // Angle by which the waterplane outline is turned for AreaWP/LCFao/TCF/Lwl:
    // correcao[1] normally; the grid row's trim during surface exploration.
    double trimWP = 0.0;
};

// Named with the program's field names.
struct Integration {
    // phase 1, one entry per station
    std::vector<StationStatus> status;
    std::vector<double> areabal;
    TPoint3DDynArray centrobal;
    std::vector<double> perSubCUM;
    std::vector<TPoint3DDynArray> InterpCUM;
    std::vector<std::vector<std::vector<std::int32_t>>> possCUM;
    // phase 2, extended by the waterline end points (N, N + 1 or N + 2 entries)
    std::vector<double> xbal2, areabal2, perSubCUM2;
    TPoint3DDynArray centrobal2;
    TPoint3DDynArray WP;  // closed waterplane outline, hull axes
    double DeslocCalc = 0.0, LCBcalc = 0.0, TCBcalc = 0.0, VCBcalc = 0.0;
    double AreaMol = 0.0, AreaWP = 0.0, LCFao = 0.0, LCFaep = 0.0, TCF = 0.0;
    double Lwl = 0.0, MaxBwl = 0.0;
    double Tapp = 0.0, Tfpp = 0.0, Tmn = 0.0, Tlcf = 0.0, Tabs = 0.0;
    double Cb = 0.0, Cp = 0.0, Cm = 0.0, Cwp = 0.0;
};

// Reuses the buffers of `out` (the hot path of the solvers).
void integraCASCO(const Hull& Nuvemmm, std::span<const double> LDagua,
                  const IntegrationContext& ctx, Integration& out);

Integration integraCASCO(const Hull& Nuvemmm, std::span<const double> LDagua,
                         const IntegrationContext& ctx);

}  // namespace tavrels
