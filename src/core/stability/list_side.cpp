#include "stability/list_side.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/format.h"
#include "stability/heel.h"
#include "tolerances.h"

namespace tavrels {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// Outward steps while the equilibrium is not yet bracketed, degrees.
constexpr double kListSearchStep = 2.0;
constexpr int kListMaxIterations = 100;

// The righting arm of `s` at one heel, as a sweep's first step finds it; NaN
// when no heeled position is found there.
double armAt(AnalysisState& s, double angle) {
    const SweepStartResult start = startSweep(s, SweepRequest{angle, angle, 1.0, 1.0});
    if (!start.ok || s.sweep.atualiza || s.sweep.KNbanda.empty()) return kNaN;
    return s.sweep.KNbanda.front();
}

}  // namespace

void mirrorCondition(AnalysisState& s) {
    auto& c = s.cond;
    for (TPoint3D& g : c.CG) g.Y = -g.Y;
    c.TCBproj = -c.TCBproj;
    c.DadosHid.TCB = -c.DadosHid.TCB;
    s.calc.TCBcalc = -s.calc.TCBcalc;
    s.calc.TCF = -s.calc.TCF;
    if (c.bandaEquilibrio) *c.bandaEquilibrio = -*c.bandaEquilibrio;
    s.sweep = SweepState{};
}

AnalysisState judgedCondition(const AnalysisState& applied) {
    AnalysisState s = applied;
    if (listSide(applied) == ListSide::negative) mirrorCondition(s);
    return s;
}

double equilibriumHeel(const AnalysisState& applied) {
    const ListSide side = listSide(applied);
    if (side == ListSide::upright) return 0.0;
    const double sign = side == ListSide::negative ? -1.0 : 1.0;
    AnalysisState s = judgedCondition(applied);  // the list is toward positive angles
    // From the upright to the equilibrium the arm heels the ship further (GZ < 0).
    double lo = 0.0, glo = armAt(s, 0.0);
    if (std::isnan(glo)) return kNaN;
    if (glo >= 0.0) return 0.0;
    // The first guess of a wall-sided ship, tan(phi) = arm / GM; then outwards.
    const double GM = s.cond.GMt;
    double hi = GM > 0.0 ? std::clamp(std::atan(-glo / GM) * kRadToDeg, 0.01, 45.0) : 1.0;
    double ghi = armAt(s, hi);
    while (!(ghi >= 0.0)) {
        if (std::isnan(ghi) || hi >= 90.0) return kNaN;
        lo = hi;
        glo = ghi;
        hi = std::min(90.0, hi + kListSearchStep);
        ghi = armAt(s, hi);
    }
    // Regula falsi with the Illinois correction: an end kept twice has its
    // arm halved, so that both ends close in.
    int kept = 0;  // -1: the last step moved lo, +1: hi
    for (int i = 0; i < kListMaxIterations && hi - lo > tol::kListAngle; ++i) {
        double mid = hi - ghi * (hi - lo) / (ghi - glo);
        if (!(mid > lo && mid < hi)) mid = 0.5 * (lo + hi);
        const double g = armAt(s, mid);
        if (std::isnan(g)) return kNaN;
        if (g == 0.0) return sign * mid;
        if (g < 0.0) {
            lo = mid;
            glo = g;
            if (kept == -1) ghi *= 0.5;
            kept = -1;
        } else {
            hi = mid;
            ghi = g;
            if (kept == 1) glo *= 0.5;
            kept = 1;
        }
    }
    return sign * 0.5 * (lo + hi);
}

void settleList(AnalysisState& applied) {
    applied.cond.bandaEquilibrio.reset();
    if (listSide(applied) != ListSide::upright) applied.cond.bandaEquilibrio = equilibriumHeel(applied);
}

JudgedCurve judgedCurve(const AnalysisState& swept) {
    JudgedCurve c;
    c.side = listSide(swept);
    const SweepState& sw = swept.sweep;
    if (c.side != ListSide::negative || sw.AngleBanda.empty()) {
        c.angles = sw.AngleBanda;
        c.arms = sw.KNbanda;
        return c;
    }
    const SweepRequest request{sw.De, sw.Ate, sw.Passo, 1.0};
    AnalysisState m = swept;
    mirrorCondition(m);
    if (!startSweep(m, request).ok) return c;
    SweepTick last = SweepTick::idle;
    while (m.sweep.running) last = tickSweep(m);
    c.aborted = last == SweepTick::aborted;
    c.angles = std::move(m.sweep.AngleBanda);
    c.arms = std::move(m.sweep.KNbanda);
    return c;
}

std::string listReportLine(const AnalysisState& applied, char sep) {
    const ListSide side = listSide(applied);
    if (side == ListSide::upright) return {};
    const double banda = applied.cond.bandaEquilibrio ? *applied.cond.bandaEquilibrio : equilibriumHeel(applied);
    const std::string angle =
        std::isfinite(banda) ? formatFixed(banda, 4, sep) + "º" : std::string("sem equilíbrio até 90º");
    return "Banda de equilíbrio = " + angle + " (para o lado " + listSideKey(side) +
           "): critérios avaliados para o lado da banda";
}

void addListLine(std::vector<std::string>& report, const AnalysisState& applied, char sep) {
    std::string line = listReportLine(applied, sep);
    if (line.empty()) return;
    // After the title block: a rule, the title, a rule.
    const std::size_t at = std::min<std::size_t>(3, report.size());
    report.insert(report.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

}  // namespace tavrels
