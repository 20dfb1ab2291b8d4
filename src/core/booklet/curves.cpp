#include "booklet/curves.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "booklet/parallel.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"
#include "hydrostatics/solvers.h"
#include "tolerances.h"

namespace tavrels::booklet {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Area, first moment about X = 0 and second moment about X = 0 of a closed
// outline in the X-Y plane (shoelace sums over the pairs of consecutive
// points; the outline repeats its first point at the end).
struct PlaneMoments {
    double area = 0.0, Sx = 0.0, Iyy = 0.0;
};

PlaneMoments planeMoments(const TPoint3DDynArray& pts) {
    double a = 0.0, sx = 0.0, iyy = 0.0;
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
        const double x0 = pts[k].X, y0 = pts[k].Y, x1 = pts[k + 1].X, y1 = pts[k + 1].Y;
        const double cross = x0 * y1 - x1 * y0;
        a += cross;
        sx += (x0 + x1) * cross;
        iyy += (x0 * x0 + x0 * x1 + x1 * x1) * cross;
    }
    return {a / 2.0, sx / 6.0, iyy / 12.0};
}

bool finite(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d)) return false;
    return true;
}

}  // namespace

std::vector<double> draftSeries(double De, double Ate, double Passo) {
    std::vector<double> out;
    if (!finite({De, Ate, Passo}) || !(Passo > 0.0) || Ate < De) return out;
    const double q = (Ate - De) / Passo;
    if (!(q <= double(kMaxDrafts))) return out;
    const auto n = static_cast<std::size_t>(std::floor(q * (1.0 + 1e-12) + 1e-9));
    if (n >= kMaxDrafts) return out;  // n + 1 drafts
    out.reserve(n + 1);
    for (std::size_t i = 0; i <= n; ++i) out.push_back(De + double(i) * Passo);
    return out;
}

CurvesRow curvesRow(const HullModel& hull, double draft, double trim, double rho) {
    IntegrationContext ctx;
    ctx.xbal = hull.xbal;
    ctx.Loa = hull.Loa;
    ctx.T0 = draft;
    ctx.correcao = {0.0, trim};
    ctx.aPPcalc = hull.xbal.empty() ? 0.0 : hull.xbal.front();
    ctx.fPPcalc = hull.xbal.empty() ? 0.0 : hull.xbal.back();
    ctx.trimWP = trim;
    const std::vector<double> waterline = trimmedWaterline(hull.xbal, hull.Loa, draft, trim, 0.0);
    const Integration r = integraCASCO(hull.Nuvem, waterline, ctx);

    const double V = r.DeslocCalc;
    // LCF in the hull's axes: a slope of the plane does not move the X of
    // its centroid, so the outline as built (hull axes) gives it directly.
    const PlaneMoments hullPlane = planeMoments(r.WP);
    const double LCF = hullPlane.area != 0.0 ? hullPlane.Sx / hullPlane.area : std::nan("");

    // Second moments on the outline turned level.
    TPoint3DDynArray level = r.WP;
    rotCASCO(level, trim, RotationAxis::pitch, RotationAxes{hull.Depth, draft, hull.Loa});
    const PlaneMoments m = planeMoments(level);
    double BMl = 0.0, IL = 0.0;
    if (!level.empty()) {
        const double xc = m.Sx / m.area;
        IL = m.Iyy - m.area * xc * xc;
        BMl = IL / V;
    }
    const double BMt = transverseRadius(level, V);
    const double VCB = r.VCBcalc;

    CurvesRow row{draft,
            V,
            V * rho,
            r.LCBcalc,
            VCB,
            level.empty() ? std::nan("") : LCF,
            r.AreaWP,
            rho * r.AreaWP,
            BMt,
            BMl,
            VCB + BMt,
            VCB + BMl,
            rho * IL * kDegToRad,  // rho V BMl, which exists without a volume too
            r.AreaMol,
            r.Cb,
            r.Cp,
            r.Cm,
            r.Cwp};
    // What does not exist is NaN, whatever the arithmetic made of it (0/0,
    // x/0, or the rounding of a waterplane of no width: a Cwp of -0.17).
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    if (!(V > 0.0)) {
        for (std::size_t c : {3u, 4u, 8u, 9u, 10u, 11u}) row[c] = none;
        for (std::size_t c = kFirstCoefficient; c < kCurvesColumns; ++c) row[c] = none;
    }
    // No waterplane (a fine hull's keel line, the water above the deck): its
    // area is 0, not the rounding of one of no width, and it has no centroid.
    if (level.empty() || !(r.AreaWP > 1e-12 * hull.Loa * hull.Boca)) {
        row[6] = row[7] = row[12] = 0.0;
        row[5] = row[17] = none;
    }
    for (double& v : row)
        if (!std::isfinite(v)) v = none;
    return row;
}

bool aboveHullData(const HullModel& hull, double draft, double trim) {
    const std::vector<double> waterline = trimmedWaterline(hull.xbal, hull.Loa, draft, trim, 0.0);
    for (std::size_t i = 0; i < hull.Nuvem.size() && i < waterline.size(); ++i) {
        float top = -INFINITY;
        for (const TPoint3D& p : hull.Nuvem[i]) top = std::max(top, p.Z);
        if (waterline[i] > double(top)) return true;
    }
    return false;
}

bool CurvesResult::anyAboveData() const {
    return std::find(aboveData.begin(), aboveData.end(), true) != aboveData.end();
}

std::string checkCurvesRequest(const CurvesRequest& q) {
    if (!finite({q.De, q.Ate, q.Passo, q.trim, q.rho})) return kMsgValorInvalido;
    if (!(q.Passo > 0.0)) return kMsgPassoInvalido;
    if (q.Ate < q.De) return kMsgIntervaloInvalido;
    if (!(q.trim >= -tol::kTrimLimit && q.trim <= tol::kTrimLimit)) return kMsgTrimFixo;
    if (const char* m = densityRefusal(q.rho)) return m;
    const std::vector<double> drafts = draftSeries(q.De, q.Ate, q.Passo);
    if (drafts.empty()) return kMsgMuitosCalados;
    // A step below the spacing of doubles at these drafts would repeat rows.
    if (std::adjacent_find(drafts.begin(), drafts.end(), std::greater_equal<>()) != drafts.end())
        return kMsgPassoArredondado;
    return {};
}

CurvesResult curvesOfForm(const HullModel& hull, const CurvesRequest& q) {
    CurvesResult res;
    res.De = q.De;
    res.Ate = q.Ate;
    res.Passo = q.Passo;
    res.trim = q.trim;
    res.rho = q.rho;
    res.message = checkCurvesRequest(q);
    if (!res.message.empty()) return res;
    const std::vector<double> drafts = draftSeries(q.De, q.Ate, q.Passo);
    res.rows.resize(drafts.size());
    std::vector<char> above(drafts.size(), 0);
    parallelFor(drafts.size(), q.threads, [&](std::size_t i) {
        if (q.control.cancelled()) return;
        res.rows[i] = curvesRow(hull, drafts[i], q.trim, q.rho);
        if (aboveHullData(hull, drafts[i], q.trim)) {
            above[i] = 1;
            for (std::size_t c = kFirstCoefficient; c < kCurvesColumns; ++c)
                res.rows[i][c] = std::numeric_limits<double>::quiet_NaN();
        }
        q.control.finished();
    });
    res.aboveData.assign(above.begin(), above.end());
    if (q.control.cancelled()) {
        res.rows.clear();
        res.message = kMsgCancelado;
        return res;
    }
    res.ok = true;
    return res;
}

}  // namespace tavrels::booklet
