/*
 * Turns the stored draft/trim grid into what the response viewer draws, and into the design
 * response of each trim row. scenePoint is the single mapping from (trim, draft, value) to data
 * units, with the value negated into Y; the surfaces, lines and floor are all built from it, and
 * responseScale and responseCentre work on the same axes. refreshResponseDisplay has to run
 * whenever the grid or the shown table changes. It sets the range that the scale, centre, axes and
 * crossing curves read, and the design arrays that designSurface needs.
 */
#include "analysis/response_view.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "base/format.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/rotation.h"

namespace tavrels {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TPoint3D scenePoint(double trim, double draft, double value) {
    return {static_cast<float>(trim), static_cast<float>(-value), static_cast<float>(draft)};
}

bool finite(const TPoint3D& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// A range that is empty, reversed or infinite counts as 1, so 10/span stays finite; trims from -40
// to 40 give 10/80 = 0.125 per degree.
double span(double lo, double hi) {
    const double w = hi - lo;
    return w > 0.0 && std::isfinite(w) ? w : 1.0;
}

}  // namespace

const std::vector<std::vector<double>>& shownResponse(const ResponseState& r) {
    return r.showLCB ? r.LCBarmazena : r.DeslArmazena;
}

ResponseRange responseRange(const std::vector<std::vector<double>>& R) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const auto& row : R)
        for (double v : row) {
            // The range is taken over the same float values that the scene points hold, so the box
            // matches what is drawn.
            const float f = static_cast<float>(v);
            if (!std::isfinite(f)) continue;
            lo = std::min(lo, double(f));
            hi = std::max(hi, double(f));
        }
    // With no finite value lo stays +inf above hi, so both fall to 0 and the padding gives -0.5 to
    // 0.5; a flat table at 20 becomes 19 to 21, 5% on each side.
    if (lo > hi) lo = hi = 0.0;
    if (!(hi > lo)) {
        const double h = lo == 0.0 ? 0.5 : 0.05 * std::abs(lo);
        return {lo - h, lo + h};
    }
    return {lo, hi};
}

std::vector<double> designLCG(const HullModel& hull, ResponseState& r) {
    std::vector<double> out;
    out.reserve(r.trimarmazena.size());
    // With no draft column there is no d0, and the list comes back empty.
    if (r.caladoarmazena.empty()) return out;
    const RotationAxes axes{hull.Depth, r.T0, hull.Loa};
    // Every row uses the first draft column d0 and repeats Placer's moves on the CG (heel, lift by
    // T0 - minZ2 - d0, pitch, then the X shift), so it is comparable with the "LCB a.p.O." values
    // of the table.
    const double d0 = r.caladoarmazena[0];
    for (double t : r.trimarmazena) {
        TPoint3D p = rotPoint(r.CGteste[0], r.thetaBandaREC, RotationAxis::roll, axes);
        p.Z = static_cast<float>(double(p.Z) + r.T0 - r.minZ2 - d0);
        p = rotPoint(p, t, RotationAxis::pitch, axes);
        p.X = static_cast<float>(double(p.X) - std::sin(t * kDeg) * (r.minZ2 - r.T0 + d0));
        r.CGteste[1] = p;
        out.push_back(p.X);
    }
    return out;
}

void refreshResponseDisplay(const HullModel& hull, ResponseState& r) {
    const ResponseRange range = responseRange(shownResponse(r));
    r.minimoLCBanalise = range.min;
    r.maximoLCBanalise = range.max;
    // The design arrays hold one entry per trim row; for displacement the entry is the design
    // displacement, repeated.
    r.trimprojeto = r.trimarmazena;
    if (r.showLCB)
        r.Respostaprojeto = designLCG(hull, r);
    else
        r.Respostaprojeto.assign(r.trimarmazena.size(), r.DeslocProjAnalise);
}

void selectResponse(AnalysisState& st, bool showLCB) {
    auto& r = st.response;
    r.showLCB = showLCB;
    // These are cleared first so that, with no grid, the design band stays empty instead of
    // keeping the other response's values.
    r.trimprojeto.clear();
    r.Respostaprojeto.clear();
    if (!r.empty()) refreshResponseDisplay(st.hull, r);
    alterar(st);
    st.cond.T0 = st.hull.Depth / 2.0;
    st.display.waterPlateHeight = st.cond.T0;
}

std::array<double, 3> responseScale(const ResponseState& r) {
    return {10.0 / span(r.DeTrim, r.AteTrim), 10.0 / span(r.minimoLCBanalise, r.maximoLCBanalise),
            10.0 / span(r.DeCal, r.AteCal)};
}

std::array<double, 3> responseCentre(const ResponseState& r) {
    const auto s = responseScale(r);
    // Y is negated to match scenePoint.
    return {(r.AteTrim + r.DeTrim) / 2.0 * s[0], -(r.maximoLCBanalise + r.minimoLCBanalise) / 2.0 * s[1],
            (r.AteCal + r.DeCal) / 2.0 * s[2]};
}

std::array<double, 3> scaledPoint(const ResponseState& r, double trim, double draft, double value) {
    const auto s = responseScale(r);
    return {trim * s[0], -value * s[1], draft * s[2]};
}

std::vector<TPoint3D> responseSurface(const ResponseState& r) {
    std::vector<TPoint3D> v;
    if (r.empty()) return v;
    const auto& R = shownResponse(r);
    const auto& t = r.trimarmazena;
    const auto& d = r.caladoarmazena;
    // R is indexed [trim row][draft column], as the grid stores it.
    auto S = [&](std::size_t k, std::size_t j) { return scenePoint(t[k], d[j], R[k][j]); };
    auto triangle = [&v](const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
        if (!finite(a) || !finite(b) || !finite(c)) return;
        v.insert(v.end(), {a, b, c});
    };
    // The reservation of 6 vertices per sample is a bound above the 6 per cell actually used.
    v.reserve(t.size() * d.size() * 6);
    // Each cell between trim rows k-1, k and draft columns j, j+1 is split along the diagonal from
    // (k, j) to (k-1, j+1); a grid of 3 trims and 4 drafts gives 6 cells and 12 triangles.
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::size_t j = 0; j + 1 < d.size(); ++j) {
            triangle(S(k - 1, j), S(k, j), S(k - 1, j + 1));
            triangle(S(k, j), S(k, j + 1), S(k - 1, j + 1));
        }
    return v;
}

std::vector<TPoint3D> designSurface(const ResponseState& r) {
    std::vector<TPoint3D> v;
    const auto& t = r.trimprojeto;
    const auto& P = r.Respostaprojeto;
    // Lists of unequal length yield no band.
    if (t.size() != P.size()) return v;
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        // Each pair of adjacent trims gives a quad from DeCal to AteCal at the rows' design
        // values, split into (a, b, c) and (b, c, e).
        const TPoint3D a = scenePoint(t[k], r.DeCal, P[k]), b = scenePoint(t[k + 1], r.DeCal, P[k + 1]);
        const TPoint3D c = scenePoint(t[k], r.AteCal, P[k]), e = scenePoint(t[k + 1], r.AteCal, P[k + 1]);
        if (!finite(a) || !finite(b) || !finite(c) || !finite(e)) continue;
        v.insert(v.end(), {a, b, c, b, c, e});
    }
    return v;
}

FloorGrid floorGrid(const ResponseState& r) {
    FloorGrid g;
    if (r.empty()) {
        // One data unit per axis is the whole box (ten scaled units) before
        // any run; lines every tenth of it.
        g.width = g.depth = 1.0;
        g.spacingX = g.spacingZ = 0.1;
        return g;
    }
    g.width = r.AteTrim - r.DeTrim;
    g.depth = r.AteCal - r.DeCal;
    // Y is -grid3D2Min, the low end stored by the last run, so switching responses does not move
    // the floor.
    g.centre = {(r.AteTrim + r.DeTrim) / 2.0, -r.grid3D2Min, (r.AteCal + r.DeCal) / 2.0};
    // Spacing starts at 1 and grows tenfold until at most 200 intervals fit: a width of 80 keeps
    // 1, and 2500 gives 100 (25 intervals); a width that is not finite keeps 1.
    auto spacing = [](double w) {
        double s = 1.0;
        while (std::isfinite(w) && w / s > kMaxFloorLines) s *= 10.0;
        return s;
    };
    g.spacingX = spacing(g.width);
    g.spacingZ = spacing(g.depth);
    return g;
}

std::vector<ResponseLine> responseLines(const ResponseState& r) {
    std::vector<ResponseLine> out;
    auto line = [&out](const TPoint3D& a, const TPoint3D& b, std::uint32_t c) {
        if (finite(a) && finite(b)) out.push_back({a, b, c});
    };
    // The crossing curves hold trim in X and draft in Y, and lie on the floor at the low end of
    // the range; they are drawn even without a grid.
    for (const auto* curve : {&r.LCBcross, &r.DESLcross})
        for (std::size_t i = 1; i < curve->size(); ++i)
            line(scenePoint((*curve)[i - 1].X, (*curve)[i - 1].Y, r.minimoLCBanalise),
                 scenePoint((*curve)[i].X, (*curve)[i].Y, r.minimoLCBanalise), kArgbWhite);
    if (r.empty()) return out;

    const auto& R = shownResponse(r);
    const auto& t = r.trimarmazena;
    const auto& d = r.caladoarmazena;
    // Red lines run along the draft within each trim row, then along the trim within each draft
    // column.
    for (std::size_t k = 0; k < t.size(); ++k)
        for (std::size_t j = 1; j < d.size(); ++j)
            line(scenePoint(t[k], d[j], R[k][j]), scenePoint(t[k], d[j - 1], R[k][j - 1]), kArgbRed);
    for (std::size_t j = 0; j < d.size(); ++j)
        for (std::size_t k = 1; k < t.size(); ++k)
            line(scenePoint(t[k], d[j], R[k][j]), scenePoint(t[k - 1], d[j], R[k - 1][j]), kArgbRed);

    const double lo = r.minimoLCBanalise, hi = r.maximoLCBanalise;
    const TPoint3D corner = scenePoint(r.DeTrim, r.DeCal, lo);
    line(corner, scenePoint(r.AteTrim, r.DeCal, lo), kArgbGreen);
    line(corner, scenePoint(r.DeTrim, r.AteCal, lo), kArgbOrange);
    // The response axis climbs to 90% of the range; because Y is negated, it points toward
    // negative Y.
    line(corner, scenePoint(r.DeTrim, r.DeCal, lo + 0.9 * (hi - lo)), kArgbRed);
    return out;
}

// Each label shows four decimals with the given separator.
std::string caladoLabel(double draft, char sep) { return "ΔCalado: " + formatFixed(draft, 4, sep); }
std::string trimAnaliseLabel(double trim, char sep) { return "Trim: " + formatFixed(trim, 4, sep); }
std::string respostaLabel(bool lcb, double value, char sep) {
    return (lcb ? "LCB: " : "Deslocamento: ") + formatFixed(value, 4, sep);
}

}  // namespace tavrels
