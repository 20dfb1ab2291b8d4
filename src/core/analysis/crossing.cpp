/*
 * Finds where the stored trim/draft response tables of LCB and displacement equal their design
 * values, and from those curves the equilibrium trim and draft. walk scans one grid line and
 * reports each sign change or exact hit between response and design. crossingPoints runs it along
 * every row and then every column and interpolates the points. cleanCrossing drops non-finite
 * points and orderCrossing chains them by nearest neighbour. cruzar runs this for both responses
 * on the AnalysisState, intersects the two polylines, and places the hull when they meet.
 */
#include "analysis/crossing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/placement.h"
#include "analysis/response_view.h"
#include "base/format.h"
#include "hydrostatics/section.h"

namespace tavrels {

namespace {

// Points are stored in single precision, so coordinates are narrowed here.
void add(TPoint3DDynArray& out, double x, double y, double z) {
    out.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

// One walk along a grid line. `at(i)` is the response at the i-th sample of
// the line, `design(i)` the design there, and `between(i, fromAbove)` appends
// the crossing between samples i-1 and i. The side flag says whether the
// response stood above the design at the last sample looked at.
template <class At, class Design, class Between, class Exact>
void walk(std::size_t n, CrossingKind kind, At at, Design design, Between between, Exact exact) {
    if (n == 0) return;
    // This is true when the response exceeds the design at sample 0, and also when either value is
    // NaN. A first sample exactly on the design starts below and is then recorded by `exact`.
    bool above = !(design(0) >= at(0));
    for (std::size_t i = 0; i < n; ++i) {
        const double v = at(i);
        // Only LCB skips NaN samples. For displacement, every comparison with NaN is false, so the
        // side is simply kept.
        if (kind == CrossingKind::LCB && std::isnan(v)) continue;
        const double p = design(i);
        if (above) {
            if (p > v) {
                // There is no earlier sample at i = 0 to interpolate from. A NaN neighbour yields
                // a NaN point, which cleanCrossing removes later.
                if (i > 0) between(i, true);
                above = false;
            } else if (p == v) {
                exact(i);
                above = false;
            }
        } else {
            if (p == v) {
                exact(i);
                above = true;
            } else if (p < v) {
                if (i > 0) between(i, false);
                above = true;
            }
        }
    }
}

// A width that is not positive and finite becomes 1, so the scale factors in cruzar never divide
// by zero.
double orZero(double w) { return w > 0.0 && std::isfinite(w) ? w : 1.0; }

}  // namespace

std::string equilibriumMessage(double trim, double draft, char sep) {
    return "Equilíbrio em Trim = [" + formatFixed(trim, 4, sep) + "]º e Calado = [" + formatFixed(draft, 4, sep) +
           "].";
}

TPoint3DDynArray crossingPoints(const std::vector<double>& t, const std::vector<double>& d,
                                const std::vector<std::vector<double>>& R, const std::vector<double>& P,
                                CrossingKind kind) {
    TPoint3DDynArray out;
    // Rows are bounded by all three row-indexed inputs, and columns by the drafts and the first
    // row's length.
    const std::size_t rows = std::min({t.size(), R.size(), P.size()});
    if (rows == 0) return out;
    const std::size_t cols = std::min(d.size(), R[0].size());

    // Along the drafts of each row: the design is one value on the line.
    for (std::size_t k = 0; k < rows; ++k) {
        const auto& row = R[k];
        const double p = P[k];
        const std::size_t n = std::min(cols, row.size());
        walk(
            n, kind, [&](std::size_t j) { return row[j]; }, [&](std::size_t) { return p; },
            [&](std::size_t j, bool fromAbove) {
                if (fromAbove) {
                    // With row[j-1] = 10, row[j] = 6 and p = 8, a = 0.5, so the crossing draft
                    // lies midway between d[j] and d[j-1].
                    const double a = (p - row[j]) / (row[j - 1] - row[j]);
                    add(out, t[k], d[j] + a * (d[j - 1] - d[j]), p);
                } else {
                    const double a = (p - row[j - 1]) / (row[j] - row[j - 1]);
                    add(out, t[k], d[j - 1] + a * (d[j] - d[j - 1]), p);
                }
            },
            [&](std::size_t j) { add(out, t[k], d[j], row[j]); });
    }

    // Along the trims of each column.
    for (std::size_t j = 0; j < cols; ++j) {
        // A row shorter than column j reads as NaN here. LCB passes over it, and displacement
        // keeps the previous side.
        auto at = [&](std::size_t k) { return j < R[k].size() ? R[k][j] : std::numeric_limits<double>::quiet_NaN(); };
        walk(
            rows, kind, at, [&](std::size_t k) { return P[k]; },
            [&](std::size_t k, bool fromAbove) {
                const double r0 = at(k - 1), r1 = at(k);
                if (kind == CrossingKind::LCB) {
                    // Response and design are both straight between the rows:
                    // the crossing is where their difference changes sign.
                    const double f0 = r0 - P[k - 1], f1 = r1 - P[k];
                    // With f0 = 2 and f1 = -2, a = 0.5: the trim is halfway between the rows and
                    // the value halfway between r0 and r1.
                    const double a = f0 / (f0 - f1);
                    add(out, t[k - 1] + a * (t[k] - t[k - 1]), d[j], r0 + a * (r1 - r0));
                } else if (fromAbove) {
                    const double a = (P[k] - r1) / (r0 - r1);
                    add(out, t[k] + a * (t[k - 1] - t[k]), d[j], P[k]);
                } else {
                    const double a = (P[k] - r0) / (r1 - r0);
                    add(out, t[k - 1] + a * (t[k] - t[k - 1]), d[j], P[k]);
                }
            },
            [&](std::size_t k) { add(out, t[k], d[j], at(k)); });
    }
    return out;
}

void cleanCrossing(TPoint3DDynArray& curve) {
    std::erase_if(curve, [](const TPoint3D& p) {
        return !std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z);
    });
}

void orderCrossing(TPoint3DDynArray& curve, CrossingKind kind, const std::array<double, 3>& scale) {
    // The start is the lowest draft (Y) for LCB and the lowest trim (X) for displacement. The
    // strict < keeps the earliest point on ties.
    if (curve.empty()) return;
    const bool lcb = kind == CrossingKind::LCB;
    std::size_t first = 0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const float a = lcb ? curve[i].Y : curve[i].X, b = lcb ? curve[first].Y : curve[first].X;
        if (a < b) first = i;
    }
    TPoint3DDynArray ordered;
    ordered.reserve(curve.size());
    ordered.push_back(curve[first]);
    curve.erase(curve.begin() + static_cast<std::ptrdiff_t>(first));
    // Only LCB is scaled, and displacement measures plain distances. Each step takes the nearest
    // remaining point, so ordering costs quadratic time in the point count.
    const double sx = lcb ? scale[0] : 1.0, sy = lcb ? scale[1] : 1.0, sz = lcb ? scale[2] : 1.0;
    while (!curve.empty()) {
        const TPoint3D& last = ordered.back();
        std::size_t best = 0;
        double bestD = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < curve.size(); ++i) {
            // X is the trim, Y the draft and Z the response value.
            const double dx = (double(curve[i].X) - last.X) * sx;
            // Y is the draft, so it takes the draft factor scale[2]. The response Z takes
            // scale[1].
            const double dy = (double(curve[i].Y) - last.Y) * sz;
            const double dz = (double(curve[i].Z) - last.Z) * sy;
            const double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (dist < bestD) {
                bestD = dist;
                best = i;
            }
        }
        ordered.push_back(curve[best]);
        curve.erase(curve.begin() + static_cast<std::ptrdiff_t>(best));
    }
    curve = std::move(ordered);
}

TPoint3DDynArray crossingCurve(const std::vector<double>& trims, const std::vector<double>& drafts,
                               const std::vector<std::vector<double>>& R, const std::vector<double>& P,
                               CrossingKind kind, const std::array<double, 3>& scale) {
    TPoint3DDynArray c = crossingPoints(trims, drafts, R, P, kind);
    cleanCrossing(c);
    orderCrossing(c, kind, scale);
    return c;
}

namespace {

bool within(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b) {
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

// Where segments a0-a1 and b0-b1 (which interseta says meet) have their
// point in common, in the X-Y plane.
std::array<double, 2> meetingPoint(const TPoint3D& a0, const TPoint3D& a1, const TPoint3D& b0, const TPoint3D& b1) {
    const double rx = double(a1.X) - a0.X, ry = double(a1.Y) - a0.Y;
    const double sx = double(b1.X) - b0.X, sy = double(b1.Y) - b0.Y;
    const double qx = double(b0.X) - a0.X, qy = double(b0.Y) - a0.Y;
    // Zero means parallel segments. Otherwise u is clamped to [0, 1], so rounding cannot push the
    // point off segment a.
    const double denom = rx * sy - ry * sx;
    if (denom != 0.0) {
        const double u = std::clamp((qx * sy - qy * sx) / denom, 0.0, 1.0);
        return {a0.X + u * rx, a0.Y + u * ry};
    }
    // Collinear: they share at least one end point's position.
    for (const TPoint3D* p : {&b0, &b1})
        if (within(*p, a0, a1)) return {p->X, p->Y};
    // When no end of b lies on a, an end of a on b is tried, and a0 is the last resort.
    for (const TPoint3D* p : {&a0, &a1})
        if (within(*p, b0, b1)) return {p->X, p->Y};
    return {a0.X, a0.Y};
}

}  // namespace

Equilibrium equilibrium(const TPoint3DDynArray& L, const TPoint3DDynArray& D) {
    Equilibrium e;
    for (std::size_t i = 1; i < D.size(); ++i)
        for (std::size_t m = 1; m < L.size(); ++m) {
            // Every segment pair is tested, and each later meeting overwrites the earlier one, so
            // the last pair found decides.
            if (!interseta(D[i - 1], D[i], L[m - 1], L[m])) continue;
            const auto p = meetingPoint(D[i - 1], D[i], L[m - 1], L[m]);
            e = {true, p[0], p[1]};
        }
    return e;
}

void cruzar(AnalysisState& st) {
    auto& r = st.response;
    if (r.empty()) return;
    const bool wasLCB = r.showLCB;

    // The LCB curve is ordered in the viewer's units of the LCB display.
    const std::vector<double> lcgDesign = designLCG(st.hull, r);
    const ResponseRange lcbRange = responseRange(r.LCBarmazena);
    const std::array<double, 3> scale = {10.0 / orZero(r.AteTrim - r.DeTrim),
                                         10.0 / orZero(lcbRange.max - lcbRange.min),
                                         10.0 / orZero(r.AteCal - r.DeCal)};
    r.LCBcross = crossingCurve(r.trimarmazena, r.caladoarmazena, r.LCBarmazena, lcgDesign, CrossingKind::LCB, scale);

    // Displacement has one design value, repeated for every trim row.
    const std::vector<double> deslDesign(r.trimarmazena.size(), r.DeslocProjAnalise);
    r.DESLcross =
        crossingCurve(r.trimarmazena, r.caladoarmazena, r.DeslArmazena, deslDesign, CrossingKind::Desl, scale);

    // Called with the flag saved before the curves were built, so the shown response stays as it
    // was.
    selectResponse(st, wasLCB);

    const Equilibrium e = equilibrium(r.LCBcross, r.DESLcross);
    r.equilibrioEncontrado = e.found;
    // Without a meeting, both equilibrium values are reset to 0 and the hull is not placed.
    r.TrimEquilibrio = e.found ? e.trim : 0.0;
    r.CaladoEquilibrio = e.found ? e.draft : 0.0;
    if (e.found) placeFloating(st, e.trim, e.draft, PlacementAt::equilibrium);
}

}  // namespace tavrels
