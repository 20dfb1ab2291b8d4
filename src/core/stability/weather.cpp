#include "stability/weather.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "base/format.h"
#include "geometry/deck_edge.h"
#include "hydrostatics/condition.h"
#include "stability/heel.h"
#include "stability/list_side.h"

namespace tavrels {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr const char* kRule = "-------------------------------------";
constexpr const char* kDoubleRule = "===========================================";

template <std::size_t N>
double interpolateTable(const std::array<double, N>& xs, const std::array<double, N>& ys, double x) {
    if (std::isnan(x)) return kNaN;
    if (x <= xs.front()) return ys.front();
    if (x >= xs.back()) return ys.back();
    std::size_t i = 1;
    while (xs[i] < x) ++i;
    return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
}

// A righting-arm curve read with linear interpolation between its points.
class Curve {
public:
    Curve(std::span<const double> angles, std::span<const double> gz)
        : a_(angles.begin(), angles.begin() + std::ptrdiff_t(std::min(angles.size(), gz.size()))),
          g_(gz.begin(), gz.begin() + std::ptrdiff_t(a_.size())) {}

    bool covers(double x) const { return !a_.empty() && x >= a_.front() && x <= a_.back(); }

    double at(double x) const {
        if (!covers(x)) return kNaN;
        std::size_t i = 0;
        while (i + 1 < a_.size() && a_[i + 1] <= x) ++i;
        if (a_[i] == x || i + 1 == a_.size()) return g_[i];
        return g_[i] + (g_[i + 1] - g_[i]) * (x - a_[i]) / (a_[i + 1] - a_[i]);
    }

    // The first angle above `from` where GZ - level turns from below zero to
    // zero or above (`rising`), or from above zero to zero or below.
    std::optional<double> crossing(double from, double level, bool rising) const {
        double px = from, pf = at(from) - level;
        for (std::size_t i = 0; i < a_.size(); ++i) {
            if (a_[i] <= from) continue;
            const double cf = g_[i] - level;
            const bool crossed = rising ? (pf < 0.0 && cf >= 0.0) : (pf > 0.0 && cf <= 0.0);
            if (crossed) return px + (a_[i] - px) * pf / (pf - cf);
            px = a_[i];
            pf = cf;
        }
        return std::nullopt;
    }

    // The last angle below `from` where GZ - level is below zero, coming down
    // from a value at or above it.
    std::optional<double> crossingBelow(double from, double level) const {
        double px = from, pf = at(from) - level;
        for (std::size_t i = a_.size(); i-- > 0;) {
            if (a_[i] >= from) continue;
            const double cf = g_[i] - level;
            if (pf >= 0.0 && cf < 0.0) return px + (a_[i] - px) * pf / (pf - cf);
            px = a_[i];
            pf = cf;
        }
        return std::nullopt;
    }

    // The integral of GZ - level from x0 to x1 (radians): the trapezoidal
    // rule over (x0, GZ(x0)), the points inside and (x1, GZ(x1)), as the six
    // criteria integrate.
    double area(double x0, double x1, double level) const {
        if (!(x1 > x0)) return 0.0;
        double sum = 0.0, px = x0, pf = at(x0) - level;
        auto add = [&](double x, double f) {
            sum += (x - px) * kDegToRad / 2.0 * (f + pf);
            px = x;
            pf = f;
        };
        for (std::size_t i = 0; i < a_.size(); ++i)
            if (a_[i] > x0 && a_[i] < x1) add(a_[i], g_[i] - level);
        add(x1, at(x1) - level);
        return sum;
    }

    double first() const { return a_.empty() ? kNaN : a_.front(); }

private:
    std::vector<double> a_, g_;
};

// One heeled position at the condition's displacement, as a sweep's first
// step leaves it; false when no position is found at that heel.
bool heelTo(AnalysisState& s, double angle) {
    const SweepStartResult start = startSweep(s, SweepRequest{angle, angle, 1.0, 1.0});
    return start.ok && !s.sweep.atualiza;
}

std::string fmt(double v, char sep) { return formatFixed(v, 4, sep); }

}  // namespace

std::string checkWeatherInputs(const WeatherInputs& in) {
    if (!(in.P > 0.0 && in.P <= kWindPressureMax)) return kMsgVentoPressao;
    for (const WindageElement& e : in.windage) {
        if (!(e.area >= 0.0 && std::isfinite(e.area))) return kMsgVentoArea;
        if (!(e.height >= 0.0 && std::isfinite(e.height))) return kMsgVentoAltura;
    }
    if (!(in.Ak >= 0.0 && std::isfinite(in.Ak))) return kMsgVentoBolina;
    if (in.phif && !(*in.phif > 0.0 && *in.phif <= 90.0)) return kMsgVentoAlagamento;
    if (!(in.step > 0.0 && in.step <= 1.0)) return kMsgVentoPasso;
    return {};
}

double weatherX1(double BoverD) {
    static constexpr std::array<double, 11> x{2.4, 2.5, 2.6, 2.7, 2.8, 2.9, 3.0, 3.1, 3.2, 3.4, 3.5};
    static constexpr std::array<double, 11> y{1.0, 0.98, 0.96, 0.95, 0.93, 0.91, 0.90, 0.88, 0.86, 0.82, 0.80};
    return interpolateTable(x, y, BoverD);
}

double weatherX2(double Cb) {
    static constexpr std::array<double, 6> x{0.45, 0.50, 0.55, 0.60, 0.65, 0.70};
    static constexpr std::array<double, 6> y{0.75, 0.82, 0.89, 0.95, 0.97, 1.0};
    return interpolateTable(x, y, Cb);
}

double weatherK(double AkPercent) {
    static constexpr std::array<double, 8> x{0.0, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
    static constexpr std::array<double, 8> y{1.0, 0.98, 0.95, 0.88, 0.79, 0.74, 0.72, 0.70};
    return interpolateTable(x, y, AkPercent);
}

double weatherS(double T) {
    static constexpr std::array<double, 8> x{6, 7, 8, 12, 14, 16, 18, 20};
    static constexpr std::array<double, 8> y{0.100, 0.098, 0.093, 0.065, 0.053, 0.044, 0.038, 0.035};
    return interpolateTable(x, y, T);
}

LateralProfile lateralProfile(const Hull& Nuvem, std::span<const double> xbal, std::span<const double> waterline) {
    const std::size_t n = std::min({Nuvem.size(), xbal.size(), waterline.size()});
    // Per station: strip heights and the heights of their middles.
    std::vector<double> hUp(n, 0.0), zUp(n, 0.0), hDown(n, 0.0), zDown(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (Nuvem[i].empty()) continue;
        double lo = Nuvem[i].front().Z, hi = lo;
        for (const TPoint3D& p : Nuvem[i]) {
            lo = std::min(lo, double(p.Z));
            hi = std::max(hi, double(p.Z));
        }
        const double w = std::clamp(waterline[i], lo, hi);
        hUp[i] = hi - w;
        zUp[i] = 0.5 * (hi + w);
        hDown[i] = w - lo;
        zDown[i] = 0.5 * (w + lo);
    }
    LateralProfile p;
    double mUp = 0.0, mDown = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double dx = 0.5 * (xbal[i] - xbal[i - 1]);
        p.above += dx * (hUp[i] + hUp[i - 1]);
        mUp += dx * (hUp[i] * zUp[i] + hUp[i - 1] * zUp[i - 1]);
        p.below += dx * (hDown[i] + hDown[i - 1]);
        mDown += dx * (hDown[i] * zDown[i] + hDown[i - 1] * zDown[i - 1]);
    }
    p.zAbove = p.above > 0.0 ? mUp / p.above : 0.0;
    p.zBelow = p.below > 0.0 ? mDown / p.below : 0.0;
    return p;
}

LateralProfile conditionProfile(const AnalysisState& s) {
    // The condition's waterline is held over the hull lowered by the sinkage:
    // raised by it, it is in the hull's own axes, heights from the base line.
    std::vector<double> w(s.cond.LinhaDaguaProj);
    for (double& v : w) v += s.cond.correcaoProj[0];
    return lateralProfile(s.hull.Nuvem, s.hull.xbal, w);
}

namespace {

// Each station's lee deck edge: a full station is the mirror image of its half
// section (-Y, from the outline's end to the keel) followed by the half
// itself (+Y). The lee side is the one the heel lowers: -Y for a positive
// heel (dir > 0), +Y for a negative one. Its deck edge is the half section's
// sheer point.
std::vector<std::size_t> leeDeckEdge(const Hull& hull, double dir) {
    std::vector<std::size_t> edge(hull.size(), 0);
    TPoint3DDynArray half;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const TPoint3DDynArray& st = hull[i];
        const std::size_t n = st.size() / 2;
        if (n == 0) continue;
        half.clear();
        if (dir > 0.0) {
            for (std::size_t k = n; k-- > 0;) half.push_back({st[k].X, -st[k].Y, st[k].Z});
            edge[i] = n - 1 - deckEdgeIndex(half);
        } else {
            half.assign(st.end() - std::ptrdiff_t(n), st.end());
            edge[i] = st.size() - n + deckEdgeIndex(half);
        }
    }
    return edge;
}

// The least freeboard of the lee deck edge in the heeled position `s` is in.
double leastFreeboard(const AnalysisState& s, const std::vector<std::size_t>& edge) {
    const Hull& hull = s.hull.Nuvem;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < hull.size(); ++i) {
        if (hull[i].size() < 2 || i >= s.cond.LinhaDagua.size()) continue;
        least = std::min(least, double(s.cond.NuvemAnalise[i][edge[i]].Z) - s.cond.LinhaDagua[i]);
    }
    return least;
}

// Freeboards at whole degrees of heel toward positive angles, as a sweep
// passes them.
using KnownFreeboards = std::map<int, double>;

// The deck-edge search: whole degrees up from the upright until the deck edge
// is wet, then bisection between the last two. Heel steps already taken (by
// the criterion's own sweep) are read from `known` instead of solved again.
std::optional<double> deckEdgeSearch(const AnalysisState& applied, int side, const KnownFreeboards* known) {
    if (!applied.cond.applied) return std::nullopt;
    const double dir = side < 0 ? -1.0 : 1.0;
    const std::vector<std::size_t> edge = leeDeckEdge(applied.hull.Nuvem, dir);
    AnalysisState s = applied;
    // NaN when no position is found there.
    auto freeboard = [&](double angle) {
        if (known && dir > 0.0 && angle == std::floor(angle)) {
            if (auto it = known->find(int(angle)); it != known->end()) return it->second;
        }
        if (!heelTo(s, dir * angle)) return kNaN;
        return leastFreeboard(s, edge);
    };
    double lo = 0.0;
    const double f0 = freeboard(0.0);
    if (std::isnan(f0)) return std::nullopt;
    if (f0 <= 0.0) return 0.0;
    for (double hi = 1.0; hi <= 90.0; hi += 1.0) {
        const double f = freeboard(hi);
        if (std::isnan(f)) return std::nullopt;
        if (f > 0.0) {
            lo = hi;
            continue;
        }
        while (hi - lo > kDeckEdgeResolution) {
            const double mid = 0.5 * (lo + hi);
            const double fm = freeboard(mid);
            if (std::isnan(fm)) return std::nullopt;
            (fm > 0.0 ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }
    return std::nullopt;
}

// Whether every station is the mirror image of itself about the centre plane.
bool symmetricHull(const Hull& hull) {
    for (const TPoint3DDynArray& st : hull) {
        const std::size_t n = st.size();
        for (std::size_t k = 0; k < n / 2 + n % 2; ++k) {
            const TPoint3D& a = st[k];
            const TPoint3D& b = st[n - 1 - k];
            if (!(a.X == b.X && a.Z == b.Z && a.Y == -b.Y)) return false;
        }
    }
    return true;
}

// The criterion's curve toward positive angles, from `from` to just past 50°
// at `step`, and the freeboards of its steps at whole degrees. A condition
// that is its own mirror image (CG on the centre plane, the hull symmetric
// about it) has GZ(-a) = -GZ(a): the steps to windward are the mirror images
// of steps to leeward the sweep takes anyway, and are not solved again.
struct CriterionCurve {
    std::vector<double> angles, arms;
    std::optional<std::string> startMessage;  // the sweep was refused
    bool aborted = false;
    const char* abortMessage = nullptr;
};

CriterionCurve sweepCurve(const AnalysisState& applied, double from, double step, bool mirror,
                          const std::vector<std::size_t>& edge, KnownFreeboards& known) {
    CriterionCurve c;
    const double to = kWeatherPhi2Max + step;
    const bool mirrored = mirror && from < 0.0 && -from <= to;
    AnalysisState s = applied;
    const SweepStartResult start = startSweep(s, SweepRequest{mirrored ? 0.0 : from, to, step, 1.0});
    if (!start.ok) {
        c.startMessage = start.message;
        return c;
    }
    auto note = [&] {
        const double a = s.sweep.AngleBanda.back();
        if (a >= 0.0 && a <= 90.0 && a == std::floor(a)) known[int(a)] = leastFreeboard(s, edge);
    };
    if (!s.sweep.atualiza) note();
    SweepTick last = SweepTick::idle;
    while (s.sweep.running) {
        last = tickSweep(s);
        if (last == SweepTick::step) note();
    }
    if (last == SweepTick::aborted) {
        // The sweep ended early: the rows as a sweep from `from` leaves them.
        if (mirrored) return sweepCurve(applied, from, step, false, edge, known);
        c.aborted = true;
        c.abortMessage = sweepAbortMessage(s);
    }
    if (mirrored) {
        const auto& A = s.sweep.AngleBanda;
        const auto& K = s.sweep.KNbanda;
        for (std::size_t k = A.size(); k-- > 1;) {
            if (-A[k] < from) continue;
            c.angles.push_back(-A[k]);
            c.arms.push_back(-K[k]);
        }
        c.angles.insert(c.angles.end(), A.begin(), A.end());
        c.arms.insert(c.arms.end(), K.begin(), K.end());
    } else {
        c.angles = s.sweep.AngleBanda;
        c.arms = s.sweep.KNbanda;
    }
    return c;
}

}  // namespace

std::optional<double> deckEdgeAngle(const AnalysisState& applied, int side) {
    return deckEdgeSearch(applied, side, nullptr);
}

WeatherStability weatherStability(const AnalysisState& s) {
    // Both already carry the free-surface correction: CG[0].Z is the fluid KG
    // (the solid weight's KG plus FSC, equal to it without items) and GMt is
    // measured from it.
    return {double(s.cond.CG[0].Z), s.cond.GMt};
}

double keelAtMidship(const AnalysisState& s) {
    const Hull& hull = s.hull.Nuvem;
    const std::vector<double>& xbal = s.hull.xbal;
    const std::size_t n = std::min(hull.size(), xbal.size());
    const auto lowest = [&](std::size_t i) {
        double z = std::numeric_limits<double>::infinity();
        for (const TPoint3D& p : hull[i]) z = std::min(z, double(p.Z));
        return z;
    };
    if (n == 0) return 0.0;
    const double x = 0.5 * (s.cond.aPPcalc + s.cond.fPPcalc);
    if (!(x > xbal.front())) return lowest(0);
    for (std::size_t i = 1; i < n; ++i) {
        if (xbal[i] < x) continue;
        if (xbal[i] == x || xbal[i] == xbal[i - 1]) return lowest(i);
        const double t = (x - xbal[i - 1]) / (xbal[i] - xbal[i - 1]);
        return lowest(i - 1) + t * (lowest(i) - lowest(i - 1));
    }
    return lowest(n - 1);
}

namespace {

// What the criterion reads of the condition, but the deck-edge angle.
WeatherShip weatherShipAtRest(const AnalysisState& s) {
    WeatherShip w;
    const auto& dh = s.cond.DadosHid;
    w.displacement = dh.DeslocMassa;
    // The moulded draught: from the keel at midship up to the waterline there
    // (a dome or a skeg below the keel elsewhere does not deepen it).
    w.keel = keelAtMidship(s);
    w.d = dh.CaladoMN - w.keel;
    w.B = s.hull.Boca;
    w.Lwl = dh.Lwl;
    w.Cb = dh.DeslocVol / (dh.BocaMaxSub * w.Lwl * w.d);
    const WeatherStability st = weatherStability(s);
    w.KG = st.KG;
    w.GM = st.GM;
    w.profile = conditionProfile(s);
    return w;
}

}  // namespace

WeatherShip weatherShip(const AnalysisState& s) {
    WeatherShip w = weatherShipAtRest(s);
    w.deckEdge = deckEdgeAngle(s);
    return w;
}

const char* phi2BoundKey(Phi2Bound b) {
    switch (b) {
        case Phi2Bound::phif: return "phif";
        case Phi2Bound::phic: return "phic";
        case Phi2Bound::fifty: break;
    }
    return "50";
}

WeatherResult weatherLevers(const WeatherShip& ship, const WeatherInputs& in) {
    WeatherResult r;
    r.P = in.P;
    r.deckEdgeAngle = ship.deckEdge;
    double area = ship.profile.above, moment = ship.profile.above * ship.profile.zAbove;
    for (const WindageElement& e : in.windage) {
        area += e.area;
        moment += e.area * e.height;
    }
    r.A = area;
    const double zA = area > 0.0 ? moment / area : 0.0;
    const double zUnder = in.zHalfDraft ? ship.keel + 0.5 * ship.d : ship.profile.zBelow;
    r.Z = zA - zUnder;
    r.lw1 = r.P * r.A * r.Z / (1000.0 * kGravity * ship.displacement);
    r.lw2 = 1.5 * r.lw1;

    r.d = ship.d;
    const double BoverD = ship.B / ship.d;
    r.X1 = weatherX1(BoverD);
    r.X2 = weatherX2(ship.Cb);
    r.k = in.sharpBilge ? 0.7 : weatherK(in.Ak * 100.0 / (ship.Lwl * ship.B));
    // OG: the centre of gravity above the waterline at midship.
    r.r = 0.73 + 0.6 * (ship.KG - ship.keel - ship.d) / ship.d;
    r.C = 0.373 + 0.023 * BoverD - 0.043 * (ship.Lwl / 100.0);
    if (!(ship.GM > 0.0)) {
        r.T = r.s = r.phi1 = kNaN;
        r.message = kMsgVentoGM;
        return r;
    }
    r.T = 2.0 * r.C * ship.B / std::sqrt(ship.GM);
    r.s = weatherS(r.T);
    // A centre of gravity so low that r turns negative rolls nothing by this rule.
    r.phi1 = 109.0 * r.k * r.X1 * r.X2 * std::sqrt(std::max(0.0, r.r * r.s));
    // A wind lever that does not heel to leeward would make the criterion pass
    // on nothing.
    if (!(r.Z > 0.0)) {
        r.message = kMsgVentoZ;
        return r;
    }
    r.evaluated = true;
    return r;
}

WeatherResult evaluateWeather(const WeatherResult& levers, const WeatherShip& ship, const WeatherInputs& in,
                              std::span<const double> angles, std::span<const double> gz) {
    WeatherResult r = levers;
    r.deckEdgeAngle = ship.deckEdge;
    if (!r.evaluated) return r;
    r.evaluated = false;
    const Curve c(angles, gz);

    // Where the steady wind holds the ship: the intercept of lw1 nearest the upright.
    const double f0 = c.at(0.0) - r.lw1;
    if (std::isnan(f0)) {
        r.message = kMsgVentoFaixa;
        return r;
    }
    const std::optional<double> phi0 = f0 < 0.0 ? c.crossing(0.0, r.lw1, true) : c.crossingBelow(0.0, r.lw1);
    r.phi0 = phi0.value_or(kNaN);
    r.phi2 = kWeatherPhi2Max;
    r.phi2Bound = Phi2Bound::fifty;
    if (in.phif && *in.phif < r.phi2) {
        r.phi2 = *in.phif;
        r.phi2Bound = Phi2Bound::phif;
    }
    const double start = r.phi0 - r.phi1;
    if (!phi0 || !c.covers(start) || !c.covers(r.phi2)) {
        r.message = phi0 ? kMsgVentoFaixa : kMsgVentoSemPhi0;
        return r;
    }

    // The gust: a from the windward roll up to where GZ reaches lw2, b from
    // there to phi2, which the second intercept may bring in.
    const std::optional<double> gust = c.crossing(start, r.lw2, true);
    if (gust) {
        if (const auto phic = c.crossing(*gust, r.lw2, false); phic && *phic < r.phi2) {
            r.phi2 = *phic;
            r.phi2Bound = Phi2Bound::phic;
        }
    }
    r.phiGust = gust.value_or(kNaN);
    const double aEnd = gust ? std::min(*gust, r.phi2) : r.phi2;
    r.areaA = -c.area(start, aEnd, r.lw2);
    r.areaB = gust && *gust < r.phi2 ? c.area(*gust, r.phi2, r.lw2) : 0.0;

    r.passArea = r.areaB >= r.areaA;
    // A steady heel to windward (the lever heels the ship back past the
    // upright) is never a pass: the wind from the other side would be judged.
    r.passPhi0 = r.phi0 >= 0.0 && r.phi0 <= kWeatherPhi0Max;
    r.passDeckEdge = !r.deckEdgeAngle || r.phi0 <= kWeatherDeckEdgeShare * *r.deckEdgeAngle;
    r.passed = r.passArea && r.passPhi0 && r.passDeckEdge;
    r.evaluated = true;
    return r;
}

WeatherResult weatherCriterion(const AnalysisState& applied, const WeatherInputs& in, std::vector<double>* angles,
                               std::vector<double>* arms) {
    WeatherResult r;
    r.P = in.P;
    if (!applied.cond.applied || applied.hull.empty()) {
        r.message = kMsgVentoSemCondicao;
        return r;
    }
    if (std::string m = checkWeatherInputs(in); !m.empty()) {
        r.message = std::move(m);
        return r;
    }
    // The wind toward the side of a list: a list to negative angles is
    // judged as its mirror image.
    if (listSide(applied) == ListSide::negative) {
        AnalysisState mirrored = applied;
        mirrorCondition(mirrored);
        WeatherResult m = weatherCriterion(mirrored, in, angles, arms);
        m.side = ListSide::negative;
        return m;
    }
    // The deck-edge angle waits for the sweep, whose steps it reads.
    WeatherShip ship = weatherShipAtRest(applied);
    WeatherResult levers = weatherLevers(ship, in);
    levers.side = listSide(applied);
    if (!levers.evaluated) {
        levers.deckEdgeAngle = deckEdgeAngle(applied);
        return levers;
    }

    // From a little beyond the windward roll to 50°, one step past so that
    // rounding in the angles' sum cannot stop short; again from further out
    // if the steady heel turns out to windward.
    const bool mirror = applied.cond.CG[0].Y == 0.0f && symmetricHull(applied.hull.Nuvem);
    const std::vector<std::size_t> edge = leeDeckEdge(applied.hull.Nuvem, 1.0);
    KnownFreeboards known;
    CriterionCurve curve;
    double from = std::floor(-levers.phi1) - 10.0;
    for (int round = 0; round < 2; ++round) {
        curve = sweepCurve(applied, from, in.step, mirror, edge, known);
        if (curve.startMessage) {
            r = levers;
            r.evaluated = false;
            r.message = *curve.startMessage;
            r.deckEdgeAngle = deckEdgeSearch(applied, 1, &known);
            return r;
        }
        r = evaluateWeather(levers, ship, in, curve.angles, curve.arms);
        const double needed = r.phi0 - r.phi1;
        if (!r.evaluated && std::isfinite(needed) && needed < from && round == 0 && !curve.aborted) {
            from = std::floor(needed) - 1.0;
            continue;
        }
        break;
    }
    if (angles) *angles = curve.angles;
    if (arms) *arms = curve.arms;
    ship.deckEdge = deckEdgeSearch(applied, 1, &known);
    levers.deckEdgeAngle = ship.deckEdge;
    r = evaluateWeather(levers, ship, in, curve.angles, curve.arms);
    if (!r.evaluated && curve.aborted) r.message = curve.abortMessage;
    return r;
}

std::vector<std::string> weatherReport(const WeatherResult& r, char sep) {
    std::vector<std::string> L;
    auto deg = [&](double v) { return fmt(v, sep) + "º"; };
    L.push_back("Critério 7 - Vento e Balanço (IS 2008 2.3):");
    if (r.side != ListSide::upright)
        L.push_back(std::string("   Vento para o lado da banda (") + listSideKey(r.side) + " imerso)");
    L.push_back("   P = " + fmt(r.P, sep) + " Pa; A = " + fmt(r.A, sep) + " m²; Z = " + fmt(r.Z, sep) + " m");
    L.push_back("   lw1 = " + fmt(r.lw1, sep) + " m; lw2 = " + fmt(r.lw2, sep) + " m");
    L.push_back("   T = " + fmt(r.T, sep) + " s; C = " + fmt(r.C, sep) + "; X1 = " + fmt(r.X1, sep) +
                "; X2 = " + fmt(r.X2, sep) + "; k = " + fmt(r.k, sep) + "; r = " + fmt(r.r, sep) +
                "; s = " + fmt(r.s, sep));
    const std::string edge = r.deckEdgeAngle ? deg(*r.deckEdgeAngle) : std::string("não imerge até 90º");
    if (!r.evaluated) {
        L.push_back("   φ1 = " + deg(r.phi1));
        L.push_back("   Ângulo de imersão do convés = " + edge);
        L.push_back("   REPROVADO: " + r.message);
        L.push_back(kRule);
        L.push_back(kDoubleRule);
        return L;
    }
    const char* bound = r.phi2Bound == Phi2Bound::phif   ? "limitado pelo ângulo de alagamento φf"
                        : r.phi2Bound == Phi2Bound::phic ? "limitado pela 2ª interseção de lw2 com GZ, φc"
                                                         : "limitado a 50º";
    L.push_back("   φ0 = " + deg(r.phi0) + "; φ1 = " + deg(r.phi1) + "; φ2 = " + deg(r.phi2) + " (" + bound + ")");
    L.push_back("   Área a = " + fmt(r.areaA, sep) + " m.rad; Área b = " + fmt(r.areaB, sep) + " m.rad");
    L.push_back("   Ângulo de imersão do convés = " + edge);
    auto verdict = [](bool pass) { return std::string(pass ? "   APROVADO: " : "   REPROVADO: "); };
    L.push_back(verdict(r.passArea) + "Área b = " + fmt(r.areaB, sep) + (r.passArea ? " >= " : " < ") +
                "Área a = " + fmt(r.areaA, sep));
    if (r.phi0 < 0.0)
        L.push_back(verdict(false) + "φ0 = " + deg(r.phi0) + " < 0º (equilíbrio a barlavento)");
    else
        L.push_back(verdict(r.passPhi0) + "φ0 = " + deg(r.phi0) + (r.passPhi0 ? " <= " : " > ") + "16º");
    if (r.deckEdgeAngle) {
        L.push_back(verdict(r.passDeckEdge) + "φ0 = " + deg(r.phi0) + (r.passDeckEdge ? " <= " : " > ") +
                    std::string("0") + sep + "8 x imersão do convés = " + deg(kWeatherDeckEdgeShare * *r.deckEdgeAngle));
    } else {
        L.push_back(verdict(true) + "o convés não imerge até 90º");
    }
    L.push_back(kRule);
    L.push_back(kDoubleRule);
    return L;
}

}  // namespace tavrels
