/*
 * Gathers the condition's data into the contexts that the integration and the solver take, and
 * moves the hull and its lines into their displayed positions. Every display move uses the axes
 * built from Depth, T0 and Loa. Points are lowered by correcao[0] and trimmed by correcao[1]; the
 * perpendicular markers and the mesh are heeled by theta before that. refreshScene also trims
 * state.calc's InterpCUM and WP in place.
 */
#include "hydrostatics/floating_position.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hydrostatics/pitch_turn.h"

namespace tavrels {

namespace {

TPoint3D midpoint(const TPoint3D& a, const TPoint3D& b) {
    // Averages in double and rounds once to float, so X 1 and 2 give 1.5 with no single-precision
    // sum in between.
    return {static_cast<float>((double(a.X) + b.X) / 2.0), static_cast<float>((double(a.Y) + b.Y) / 2.0),
            static_cast<float>((double(a.Z) + b.Z) / 2.0)};
}

}  // namespace

// Resizing first makes dst have exactly src's station count. Each station is then replaced, not
// appended to.
void copyHull(Hull& dst, const Hull& src) {
    dst.resize(src.size());
    for (std::size_t s = 0; s < src.size(); ++s) dst[s].assign(src[s].begin(), src[s].end());
}

RotationAxes rotationAxes(const AnalysisState& s) { return {s.hull.Depth, s.cond.T0, s.hull.Loa}; }

IntegrationContext integrationContext(const AnalysisState& s) {
    IntegrationContext ctx;
    ctx.xbal = s.hull.xbal;
    ctx.Loa = s.hull.Loa;
    ctx.T0 = s.cond.T0;
    ctx.correcao = s.cond.correcao;
    ctx.aPPcalc = s.cond.aPPcalc;
    ctx.fPPcalc = s.cond.fPPcalc;
    ctx.thetaBanda = s.sweep.thetaBanda;
    ctx.trimWP = s.cond.correcao[1];
    return ctx;
}

SolverProblem solverProblem(const AnalysisState& s) {
    SolverProblem p;
    // Only a pointer to the state's cloud is kept, so the state must outlive the problem.
    p.NuvemAnalise = &s.cond.NuvemAnalise;
    p.xbal = s.hull.xbal;
    p.Loa = s.hull.Loa;
    p.T0 = s.cond.T0;
    p.Depth = s.hull.Depth;
    p.DeslocProj = s.cond.DeslocProj;
    p.LCBinicial = s.cond.LCBinicial;
    p.aPPcalc = s.cond.aPPcalc;
    p.fPPcalc = s.cond.fPPcalc;
    p.thetaBanda = s.sweep.thetaBanda;
    return p;
}

// Subtracts in double and rounds once: Z 2.0 lowered by 0.5 gives 1.5.
void lowerBy(TPoint3DDynArray& points, double by) {
    for (auto& p : points) p.Z = static_cast<float>(double(p.Z) - by);
}

TPoint3D loweredBy(TPoint3D p, double by) {
    p.Z = static_cast<float>(double(p.Z) - by);
    return p;
}

// A NaN coordinate is skipped on its own axis only. When no point has any non-NaN coordinate, as
// with an empty hull, the previous limits come back instead of the infinite start values.
Limits boundingBox(const Hull& hull, const Limits& previous) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Limits L{inf, -inf, inf, -inf, inf, -inf};
    bool any = false;
    auto widen = [&any](double v, double& lo, double& hi) {
        if (std::isnan(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        any = true;
    };
    for (const auto& station : hull) {
        for (const auto& p : station) {
            widen(p.X, L.LimXneg, L.LimXpos);
            widen(p.Y, L.LimYneg, L.LimYpos);
            widen(p.Z, L.LimZneg, L.LimZpos);
        }
    }
    return any ? L : previous;
}

void placeBuoyancyMarkers(DisplayState& d, double Px, double Pz, double TCB, double LCFao, double TCF,
                          double T0, double Depth) {
    // Scene Y is -Z, so the cone tip sits lowest. With Depth 10 and Pz 2 the cone is at -4, the
    // cylinder at -3 and the sphere at -2.
    const std::array<double, 9> cb = {
        Px, -Pz - Depth / 5.0,  TCB,  // cone_CB_ponta
        Px, -Pz - Depth / 10.0, TCB,  // cylinder_CB_corpo
        Px, -Pz,                TCB,  // sphere_LCB
    };
    for (std::size_t k = 0; k < cb.size(); ++k) d.CoordCBeCGplot[k] = asPosition(cb[k]);
    // These slots are filled out of index order, as the labels say: 1 is scene X, 3 is scene Y and
    // 2 is scene Z.
    d.CoordCFplot[1] = asPosition(LCFao);  // sphere_LCF: scene X,
    d.CoordCFplot[3] = asPosition(-T0);    // scene Y,
    d.CoordCFplot[2] = asPosition(TCF);    // scene Z
}

void placeGravityMarkers(DisplayState& d, TPoint3D CG, double Depth) {
    const double x = CG.X, y = CG.Y, z = CG.Z;
    // Slots 9..17 follow the nine buoyancy values. Here the cone and cylinder sit above the
    // centre: with Depth 10 and z 3 they are at -1 and -2, and the sphere is at -3.
    const std::array<double, 9> cg = {
        x, Depth / 5.0 - z,  y,  // cone_CG_ponta
        x, Depth / 10.0 - z, y,  // cylinder_CG_corpo
        x, -z,               y,  // sphere_LCG
    };
    for (std::size_t k = 0; k < cg.size(); ++k) d.CoordCBeCGplot[9 + k] = asPosition(cg[k]);
}

void refreshScene(AnalysisState& s, double theta) {
    auto& d = s.display;
    d.analysisPlacement.reset();
    const auto& cd = s.cond;
    const RotationAxes axes = rotationAxes(s);
    const double c0 = cd.correcao[0], c1 = cd.correcao[1];

    // A headless state skips the displayed copy and its limits, but the curves, lines and markers
    // below are still moved.
    if (!d.headless) {
        // The displayed copy, turned by the trim and measured in one pass
        // (as copyHull, rotCASCO and boundingBox would, to the bit).
        const detail::PitchTurn pitch(c1, axes.T0, axes.Loa);
        // Bounds kept in single precision: the points are, and widening is exact.
        constexpr float inf = std::numeric_limits<float>::infinity();
        float lo[3] = {inf, inf, inf}, hi[3] = {-inf, -inf, -inf};
        bool any = false;
        d.NuvemPlot.resize(cd.NuvemAnalise.size());
        for (std::size_t i = 0; i < cd.NuvemAnalise.size(); ++i) {
            const auto& src = cd.NuvemAnalise[i];
            auto& dst = d.NuvemPlot[i];
            dst.resize(src.size());
            for (std::size_t k = 0; k < src.size(); ++k) {
                TPoint3D p = src[k];
                pitch.apply(p);
                dst[k] = p;
                const float v[3] = {p.X, p.Y, p.Z};
                for (int a = 0; a < 3; ++a) {
                    // a NaN compares false and never moves a bound
                    lo[a] = v[a] < lo[a] ? v[a] : lo[a];
                    hi[a] = hi[a] < v[a] ? v[a] : hi[a];
                    any |= v[a] == v[a];
                }
            }
        }
        // When there is no point, or every coordinate is NaN, the limits keep their last values.
        if (any) d.limits = {double(lo[0]), double(hi[0]), double(lo[1]), double(hi[1]), double(lo[2]), double(hi[2])};
    }
    // The curves and the waterplane are only trimmed here. The deck and keel lines are lowered
    // first.
    for (auto& curve : s.calc.InterpCUM) rotCASCO(curve, c1, RotationAxis::pitch, axes);
    rotCASCO(s.calc.WP, c1, RotationAxis::pitch, axes);
    for (auto* line : {&d.BordaPlot, &d.QuilhaPlot}) {
        lowerBy(*line, c0);
        rotCASCO(*line, c1, RotationAxis::pitch, axes);
    }

    // Perpendicular markers, heeled, lowered and trimmed like the hull.
    const float top = static_cast<float>(1.1 * s.hull.Depth);
    const float ap = static_cast<float>(cd.aPPcalc), fp = static_cast<float>(cd.fPPcalc);
    TPoint3DDynArray aPP{{ap, 0.0f, 0.0f}, {ap, 0.0f, top}};
    TPoint3DDynArray fPP{{fp, 0.0f, 0.0f}, {fp, 0.0f, top}};
    for (auto* line : {&aPP, &fPP}) {
        // Heel, then lower, then trim: the same order meshPlot uses.
        rotCASCO(*line, theta, RotationAxis::roll, axes);
        lowerBy(*line, c0);
        rotCASCO(*line, c1, RotationAxis::pitch, axes);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        d.aPPplot[k] = aPP[k];
        d.fPPplot[k] = fPP[k];
        // MNplot holds the midpoints between the aft and forward markers.
        d.MNplot[k] = midpoint(aPP[k], fPP[k]);
    }
}

Hull meshPlot(const Hull& NuvemMesh, double theta, const std::array<double, 2>& correcao,
              const RotationAxes& axes) {
    // The mesh is turned on a copy, so NuvemMesh itself is left unchanged.
    Hull out = NuvemMesh;
    for (auto& st : out) {
        rotCASCO(st, theta, RotationAxis::roll, axes);
        lowerBy(st, correcao[0]);
        rotCASCO(st, correcao[1], RotationAxis::pitch, axes);
    }
    return out;
}

}  // namespace tavrels
