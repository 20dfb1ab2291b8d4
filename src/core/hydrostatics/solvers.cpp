#include "hydrostatics/solvers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tolerances.h"

namespace tavrels {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The secant free-trim solve: its forward-difference trim step (degrees), the
// largest trim step it takes (degrees), and its budget of integrations before
// the central-difference Newton and the bisection take over.
constexpr double kSecantTrimStep = 0.01;
constexpr double kSecantMaxTrimStep = 5.0;
constexpr int kSecantMaxIntegrations = 30;
constexpr int kSecantHalvings = 3;
// Within the tolerance, the residuals (relative volume, LCB over the length)
// at which the secant solve stops, and the most steps it takes toward them.
// The integration's own noise (float crossings) is 1e-9 to 1e-8 there: a
// tighter target is met only by chance.
constexpr double kSecantTight = 5e-9;
constexpr int kSecantPolishSteps = 3;
constexpr double kPolishGain = 1.0 / 16.0;  // of the squared residuals: a quarter of each
constexpr int kNestedMaxTrims = 12;
// The trims (degrees) within which a heel step keeps the secant solve's answer.
constexpr double kSecantTrimBand = tol::kTrimLimit / 2.0;

// A NaN error must never read as converged, so the tests are written as
// "not within the tolerance" rather than "greater than the tolerance".
bool within(double err) { return err <= tol::kSolverPercent; }

// Trim (degrees) of a waterline from its end heights: positive when the bow rises.
double slopeTrim(std::span<const double> LinhaDagua, std::span<const double> xbal) {
    const std::size_t n = LinhaDagua.size();
    return -std::atan((LinhaDagua[0] - LinhaDagua[n - 1]) / (xbal[0] - xbal[n - 1])) * 180.0 /
           std::numbers::pi;
}

// Every evaluation of a solve goes through here: one integration of the hull
// (never moved) at a trial waterline, with the working pair correcao as it
// stands at that moment, into a buffer reused from call to call.
class Evaluator {
    const SolverProblem& p_;
    double CGz_;
    std::size_t n_;

public:
    Evaluator(const SolverProblem& p, double CGz, std::size_t n, std::array<double, 2> correcaoIn)
        : p_(p), CGz_(CGz), n_(n), correcao(correcaoIn) {
        lastW.reserve(n);
    }

    void integrate(std::span<const double> w) {
        IntegrationContext ctx;
        ctx.xbal = p_.xbal.first(n_);
        ctx.Loa = p_.Loa;
        ctx.T0 = p_.T0;
        ctx.correcao = correcao;
        ctx.aPPcalc = p_.aPPcalc;
        ctx.fPPcalc = p_.fPPcalc;
        ctx.thetaBanda = p_.thetaBanda;
        ctx.trimWP = correcao[1];
        integraCASCO(*p_.NuvemAnalise, w, ctx, buf);
        lastW.assign(w.begin(), w.end());
        ++count;
    }

    // w(c, d) into `out` (sized to the stations)
    void waterline(std::vector<double>& out, double c, double d) const {
        out.resize(n_);
        const double t = std::tan(c * kDeg);
        for (std::size_t i = 0; i < n_; ++i) out[i] = t * (p_.Loa / 2.0 - p_.xbal[i]) + p_.T0 + d;
    }
    double waterline0(double c) const { return std::tan(c * kDeg) * (p_.Loa / 2.0 - p_.xbal[0]) + p_.T0; }

    double D() const { return buf.DeslocCalc; }
    double L() const { return buf.LCBcalc; }
    double eD() const { return std::abs(100.0 - 100.0 * buf.DeslocCalc / p_.DeslocProj); }
    // Target LCB at trim c, with VCBcalc of the most recent integration.
    double Lstar(double c) const { return p_.LCBinicial - std::tan(c * kDeg) * (CGz_ - buf.VCBcalc); }
    static double eL(double L, double Ls) { return std::abs(100.0 - 100.0 * L / Ls); }

    const SolverProblem& problem() const { return p_; }
    double CGz() const { return CGz_; }
    std::size_t stations() const { return n_; }

    std::array<double, 2> correcao;
    Integration buf;
    std::vector<double> lastW;
    int count = 0;
};

SolverOutcome finish(Evaluator& ev) {
    SolverOutcome out;
    out.correcao = ev.correcao;
    out.eD = ev.eD();
    out.last = std::move(ev.buf);
    out.lastWaterline = std::move(ev.lastW);
    out.integrations = ev.count;
    return out;
}

SolverOutcome failure(Evaluator& ev) {
    ev.correcao[1] = tol::kSolverFailure;
    return finish(ev);
}

// Whether some station has points both above and below its height of the line.
bool cutsHull(const Hull& hull, std::span<const double> line) {
    const std::size_t n = std::min(hull.size(), line.size());
    for (std::size_t i = 0; i < n; ++i) {
        bool above = false, below = false;
        for (const TPoint3D& p : hull[i]) {
            above |= double(p.Z) > line[i];
            below |= double(p.Z) < line[i];
            if (above && below) return true;
        }
    }
    return false;
}

bool usable(const SolverProblem& p, std::size_t n) {
    return n > 0 && p.NuvemAnalise != nullptr && p.NuvemAnalise->size() >= n && p.xbal.size() >= n;
}

// The nested bisection, continuing the evaluations (and the working pair) of
// the caller. Starts from the trim of LinhaDagua. With `sinkageOnly` (the
// fallback of a sinkage solve at a given trim) the trim stays that of
// LinhaDagua: a sinkage found at another trim would carry another volume
// once the caller puts its own trim back.
SolverOutcome bisect(Evaluator& ev, std::span<const double> LinhaDagua, bool sinkageOnly) {
    const SolverProblem& pr = ev.problem();
    const std::size_t n = ev.stations();
    double c = slopeTrim(LinhaDagua.first(n), pr.xbal);
    double eD = 100.0, eL = 100.0;

    std::vector<double> base, lower(n), upper(n), w;
    // The integration and waterline of the last evaluation at the current
    // trim and sinkage (the mid line of the sinkage search, or the mid angle
    // of the trim search). The bracket ends probed on the way are not the
    // solution, so success reports this one rather than whatever came last.
    // A copy, not a swap: on failure ev.buf must still be the last integration.
    Integration sol;
    std::vector<double> solW(n, 0.0);
    auto keepSolution = [&] {
        sol = ev.buf;
        solW = ev.lastW;
    };

    for (int k = 0;; ++k) {
        if (within(eD) && within(eL)) {
            ev.correcao[0] = solW[0] - ev.waterline0(c);
            ev.correcao[1] = c;
            ev.buf = std::move(sol);
            ev.lastW = std::move(solW);
            return finish(ev);
        }
        if (k == tol::kBisectionMaxRounds) return failure(ev);

        // Sinkage at trim c, between lines a hull length below and above.
        ev.waterline(base, c, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            lower[i] = base[i] - pr.Loa;
            upper[i] = base[i] + pr.Loa;
        }
        ev.integrate(lower);
        ev.integrate(upper);
        for (int t = 0; !within(eD); ++t) {
            if (t > tol::kBisectionMaxSteps) return failure(ev);
            w.resize(n);
            for (std::size_t i = 0; i < n; ++i) w[i] = (lower[i] + upper[i]) / 2.0;
            ev.integrate(w);
            keepSolution();
            eD = std::abs(100.0 - 100.0 * sol.DeslocCalc / pr.DeslocProj);
            const double Ls = pr.LCBinicial - std::tan(c * kDeg) * (ev.CGz() - sol.VCBcalc);
            eL = Evaluator::eL(sol.LCBcalc, Ls);
            if (!(sol.DeslocCalc <= pr.DeslocProj))
                upper = w;
            else
                lower = w;
        }
        ev.correcao[0] = solW[0] - base[0];
        const double d = ev.correcao[0];
        if (sinkageOnly) {
            // as the Newton iterations of a sinkage solve leave the trim element
            ev.correcao[1] = 0.0;
            ev.buf = std::move(sol);
            ev.lastW = std::move(solW);
            return finish(ev);
        }

        // Trim at that sinkage: f(x) = LCB at w(x, d) minus its target, sought
        // with f > 0 at the lower angle and f < 0 at the upper one.
        auto f = [&](double x) {
            ev.waterline(w, x, d);
            ev.integrate(w);
            return ev.L() - ev.Lstar(x);
        };
        double a = c - tol::kTrimLimit, b = c + tol::kTrimLimit;
        if (a < -tol::kTrimLimit) a = -tol::kTrimLimit;
        if (a > tol::kTrimLimit) a = tol::kTrimLimit;
        if (b < -tol::kTrimLimit) b = -tol::kTrimLimit;
        if (b > tol::kTrimLimit) b = tol::kTrimLimit;
        double fa = f(a), fb = f(b);
        double m = c;
        for (int t = 0;; ++t) {
            if (within(eL)) {
                c = m;
                break;
            }
            if (t > tol::kBisectionMaxSteps) return failure(ev);
            m = (a + b) / 2.0;
            ev.waterline(w, m, d);
            ev.integrate(w);
            keepSolution();
            eD = std::abs(100.0 - 100.0 * sol.DeslocCalc / pr.DeslocProj);
            const double Ls = pr.LCBinicial - std::tan(m * kDeg) * (ev.CGz() - sol.VCBcalc);
            const double fm = sol.LCBcalc - Ls;
            eL = Evaluator::eL(sol.LCBcalc, Ls);
            if (fa > 0 && fm < 0) {
                b = m;
                fb = fm;
            } else if (fb < 0 && fm > 0) {
                a = m;
                fa = fm;
            } else {
                // No sign change across the halves: look for the first tenth
                // of the bracket (and one tenth beyond it) that has one.
                const double s = (b - a) / 10.0;
                bool found = false;
                double na = a, nb = b, nfa = fa, nfb = fb;
                for (int i = 0; i <= 10; ++i) {
                    const double lo = a + i * s, hi = a + (i + 1) * s;
                    const double flo = f(lo), fhi = f(hi);
                    if (!found && flo > 0 && fhi < 0) {
                        found = true;
                        na = lo;
                        nb = hi;
                        nfa = flo;
                        nfb = fhi;
                    }
                }
                if (!found) return failure(ev);
                a = na;
                b = nb;
                fa = nfa;
                fb = nfb;
                eL = 100.0;
            }
        }
    }
}

// The free-trim solve from a guess: Newton's method in (sinkage, trim) with the
// Jacobian taken once by forward differences and then carried along by
// Broyden's secant update, so that an iteration costs one integration. A step
// that leaves things worse takes fresh differences where it landed. Once
// within the solver's tolerance it goes on for a few steps toward the root
// itself (the integration's own noise, float crossings, sets the floor), so
// that the position does not depend on where inside the tolerance the path
// happened to enter it. Returns true with ev at the solution (its last
// integration is the one at the reported pair); false when it does not
// settle within its budget, leaves the trim limits or meets a singular
// Jacobian. A Jacobian carried from the previous heel step (`jac`, at the
// start) stands in for the first differences; its first step, if it leaves
// things worse, is not halved but retaken from fresh differences. On success
// `jac` holds the Jacobian as the solve ends, at the reported pair.
bool secantFreeTrim(Evaluator& ev, double d, double c, double& trimSlope, std::optional<SecantJacobian>& jac) {
    const SolverProblem& pr = ev.problem();
    if (!(std::isfinite(d) && std::isfinite(c) && std::abs(c) <= tol::kTrimLimit)) return false;
    // Trim in degrees moves the ends of the line by about this much per degree:
    // the scale that puts both unknowns in lengths for the secant update.
    const double k = kDeg * pr.Loa / 2.0;
    std::vector<double> w;
    // Whether a point within the tolerance was found.
    bool found = false;
    // Its integration and waterline, swapped out of ev (no copy) as it is
    // found, so that ending there costs no integration; the buffers live on
    // from solve to solve.
    thread_local Integration keptBuf;
    thread_local std::vector<double> keptW;
    bool kept = false;
    // Residuals: the volume relative to its target, the LCB from its target
    // relative to the length (the target LCB may be near zero).
    auto eval = [&](double dd, double cc, std::array<double, 2>& r) {
        ev.correcao = {dd, cc};
        ev.waterline(w, cc, dd);
        ev.integrate(w);
        const double Ls = ev.Lstar(cc);
        r = {ev.D() / pr.DeslocProj - 1.0, (ev.L() - Ls) / pr.Loa};
        return within(ev.eD()) && within(Evaluator::eL(ev.L(), Ls));
    };
    std::array<double, 2> r{}, rt{};
    std::array<std::array<double, 2>, 2> J{};
    auto differences = [&] {
        const double hd = tol::kNewtonSinkageStep, hc = kSecantTrimStep;
        eval(d + hd, c, rt);
        J[0][0] = (rt[0] - r[0]) / hd;
        J[1][0] = (rt[1] - r[1]) / hd;
        eval(d, c + hc, rt);
        J[0][1] = (rt[0] - r[0]) / hc;
        J[1][1] = (rt[1] - r[1]) / hc;
        trimSlope = J[1][1];
    };
    auto merit = [](const std::array<double, 2>& v) { return v[0] * v[0] + v[1] * v[1]; };
    auto tight = [](const std::array<double, 2>& v) {
        return std::abs(v[0]) <= kSecantTight && std::abs(v[1]) <= kSecantTight;
    };
    trimSlope = 0.0;

    int polish = 0;
    double bd = d, bc = c;
    std::array<double, 2> br{};
    auto settle = [&] {
        if (kept) {
            std::swap(ev.buf, keptBuf);
            std::swap(ev.lastW, keptW);
            ev.correcao = {bd, bc};
            kept = false;
        }
        return true;
    };
    auto consider = [&](bool ok, double dd, double cc, const std::array<double, 2>& rr) {
        if (!ok) return;
        if (!found || merit(rr) < merit(br)) {
            bd = dd;
            bc = cc;
            br = rr;
            std::swap(ev.buf, keptBuf);
            std::swap(ev.lastW, keptW);
            kept = true;
        }
        found = true;
    };

    const auto usable = [](const std::array<std::array<double, 2>, 2>& m) {
        const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
        return std::isfinite(det) && det != 0.0;
    };
    bool carried = jac && jac->at == std::array<double, 2>{d, c} && usable(jac->J);
    if (carried) {
        J = jac->J;
        trimSlope = J[1][1];
    }
    jac.reset();
    // On success, the Jacobian goes to the next step with the pair reported.
    const auto done = [&] {
        settle();
        jac = SecantJacobian{ev.correcao, J};
        return true;
    };

    consider(eval(d, c, r), d, c, r);
    // A start within the tolerance is taken as it is: the previous solution
    // asked again costs one integration.
    if (found) {
        settle();
        if (carried) jac = SecantJacobian{ev.correcao, J};
        return true;
    }
    if (!carried) differences();
    const int budget = ev.count + kSecantMaxIntegrations;
    while (ev.count < budget) {
        if (found && (tight(br) || polish == kSecantPolishSteps)) return done();
        const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        double sd = -(J[1][1] * r[0] - J[0][1] * r[1]) / det;
        double sc = -(J[0][0] * r[1] - J[1][0] * r[0]) / det;
        if (!(std::isfinite(sd) && std::isfinite(sc))) return found ? done() : false;
        // No more than a few degrees of trim at a time.
        if (std::abs(sc) > kSecantMaxTrimStep) {
            const double f = kSecantMaxTrimStep / std::abs(sc);
            sd *= f;
            sc *= f;
        }
        if (found) ++polish;
        // A step that leaves things worse is halved (a few times) from where it
        // started; one that still does is taken, with fresh differences there.
        std::array<double, 2> rn{};
        bool retake = false;
        for (int half = 0;; ++half) {
            if (!(std::abs(c + sc) <= tol::kTrimLimit)) {
                if (carried && !found) {
                    retake = true;
                    break;
                }
                return found ? done() : false;
            }
            consider(eval(d + sd, c + sc, rn), d + sd, c + sc, rn);
            if (merit(rn) < merit(r) || half == kSecantHalvings || ev.count >= budget) break;
            if (found) return done();  // no better point near the root
            if (carried) {
                retake = true;
                break;
            }
            sd /= 2.0;
            sc /= 2.0;
        }
        if (retake) {
            // The previous step's Jacobian does not hold here: differences at the start.
            carried = false;
            differences();
            continue;
        }
        carried = false;
        const std::array<double, 2> old = r;
        d += sd;
        c += sc;
        r = rn;
        if (!(merit(r) < merit(old))) {
            if (found) return done();
            differences();
            continue;
        }
        // A step toward the root that gains less than kPolishGain has met the
        // integration's own noise: further steps would only chase it.
        if (polish > 0 && !(merit(r) < merit(old) * kPolishGain)) return done();
        // Near the root the residuals change by little more than the
        // integration's own noise: a secant update there would spoil J (for
        // the steps left and for the next heel step), so it stays as it is.
        if (found) continue;
        // Broyden: J += (y - J s) s' / (s' s), with the trim scaled to a length.
        const double y0 = r[0] - old[0] - (J[0][0] * sd + J[0][1] * sc);
        const double y1 = r[1] - old[1] - (J[1][0] * sd + J[1][1] * sc);
        const double ss = sd * sd + (k * sc) * (k * sc);
        if (!(ss > 0.0)) return found ? done() : false;
        J[0][0] += y0 * sd / ss;
        J[0][1] += y0 * k * k * sc / ss;
        J[1][0] += y1 * sd / ss;
        J[1][1] += y1 * k * k * sc / ss;
    }
    return found ? done() : false;
}

// The sinkage at trim c by regula falsi (the Illinois variant) on a bracket
// found by doubling steps from d: the volume only grows with the sinkage, but
// it flattens where the hull is all under water or all out of it, where
// Newton's steps go astray. Leaves d and ev at the solution.
bool sinkageAt(Evaluator& ev, double c, double& d, double step, std::vector<double>& w) {
    const SolverProblem& pr = ev.problem();
    auto f = [&](double x) {
        ev.correcao = {x, c};
        ev.waterline(w, c, x);
        ev.integrate(w);
        return ev.D() - pr.DeslocProj;
    };
    double fd = f(d);
    if (within(ev.eD())) return true;
    if (!std::isfinite(fd)) return false;
    // Bracket [a, b] with f(a) < 0 < f(b).
    const double dir = fd < 0.0 ? 1.0 : -1.0;
    double x = d, fx = fd;
    step = std::abs(step);
    if (!(step > tol::kNewtonSinkageStep && step < pr.Loa)) step = tol::kNewtonSinkageStep * 100.0;
    for (;;) {
        const double nx = x + dir * step;
        const double fn = f(nx);
        if (within(ev.eD())) {
            d = nx;
            return true;
        }
        if (!std::isfinite(fn)) return false;
        if ((fn < 0.0) != (fd < 0.0)) {
            d = x;
            fd = fx;
            x = nx;
            fx = fn;
            break;
        }
        x = nx;
        fx = fn;
        step *= 2.0;
        if (std::abs(x - d) > 2.0 * pr.Loa) return false;
    }
    double a = d, fa = fd, b = x, fb = fx;
    if (fa > 0.0) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    int side = 0;
    for (int t = 0; t < tol::kBisectionMaxSteps; ++t) {
        double m = (a * fb - b * fa) / (fb - fa);
        // Every fourth step, and whenever the secant point falls outside, halves.
        if (t % 4 == 3 || !(m > std::min(a, b) && m < std::max(a, b))) m = (a + b) / 2.0;
        const double fm = f(m);
        if (within(ev.eD())) {
            d = m;
            return true;
        }
        if (!std::isfinite(fm)) return false;
        if (fm < 0.0) {
            a = m;
            fa = fm;
            if (side == -1) fb /= 2.0;
            side = -1;
        } else {
            b = m;
            fb = fm;
            if (side == 1) fa /= 2.0;
            side = 1;
        }
    }
    return false;
}

// The fallback of the free-trim solve: the trim by secant steps, the sinkage
// found at each trim by sinkageAt. Bounded: a handful of trims of a handful of
// integrations each.
bool nestedFreeTrim(Evaluator& ev, double d, double c, double trimSlope) {
    const SolverProblem& pr = ev.problem();
    std::vector<double> w;
    double sinkStep = 1.0;
    auto g = [&](double cc, bool& ok) {
        const double before = d;
        ok = sinkageAt(ev, cc, d, sinkStep, w);
        if (std::abs(d - before) > tol::kNewtonSinkageStep) sinkStep = std::abs(d - before);
        const double Ls = ev.Lstar(cc);
        return std::pair{(ev.L() - Ls) / pr.Loa, within(Evaluator::eL(ev.L(), Ls))};
    };
    bool ok = false;
    auto [g0, done] = g(c, ok);
    if (!ok) return false;
    if (done) return true;
    double c0 = c, c1;
    // The first trim step from the partial derivative the secant solve had.
    const double first = std::isfinite(trimSlope) && trimSlope != 0.0 ? -g0 / trimSlope : 0.1;
    c1 = c0 + std::clamp(first, -kSecantMaxTrimStep, kSecantMaxTrimStep);
    for (int t = 0; t < kNestedMaxTrims; ++t) {
        if (!(std::abs(c1) <= tol::kTrimLimit)) return false;
        auto [g1, ok1] = g(c1, ok);
        if (!ok) return false;
        if (ok1) return true;
        const double slope = (g1 - g0) / (c1 - c0);
        double next = c1 - g1 / slope;
        if (!std::isfinite(next)) return false;
        next = std::clamp(next, c1 - kSecantMaxTrimStep, c1 + kSecantMaxTrimStep);
        c0 = c1;
        g0 = g1;
        c1 = next;
    }
    return false;
}

}  // namespace

bool SolverOutcome::converged() const {
    // A sinkage solve can "converge" on an infinite step when the target is
    // the whole hull: that is no floating position either.
    // Nor is a position that misses the target volume.
    return correcao[1] >= -tol::kTrimLimit && correcao[1] <= tol::kTrimLimit && std::isfinite(correcao[0]) &&
           within(eD);
}

std::vector<double> trimmedWaterline(std::span<const double> xbal, double Loa, double T0,
                                     double trimDeg, double d) {
    std::vector<double> w(xbal.size());
    const double t = std::tan(trimDeg * kDeg);
    for (std::size_t i = 0; i < xbal.size(); ++i) w[i] = t * (Loa / 2.0 - xbal[i]) + T0 + d;
    return w;
}

SolverOutcome newtonR(std::string_view cond, double CGz, const SolverProblem& problem,
                      std::span<const double> LinhaDagua, std::array<double, 2> correcaoIn) {
    const std::size_t n = LinhaDagua.size();
    Evaluator ev(problem, CGz, n, correcaoIn);
    if (!usable(problem, n)) return failure(ev);

    const bool desloca = cond == "Desloca";
    const bool deslLCB = cond == "DeslLCB";
    double eD = 1.0, eL = 1.0;
    if (desloca) {
        eL = 0.0;
        ev.correcao[1] = 0.0;
    }

    double c = slopeTrim(LinhaDagua, problem.xbal);
    // A free-trim solve with a start (a heel step) goes by secant steps first;
    // without one (the loading condition) it is the central-difference Newton.
    const auto& g = problem.start;
    if (deslLCB && g && std::isfinite((*g)[0]) && std::abs((*g)[1]) <= tol::kTrimLimit) {
        const double d0 = (*g)[0], c0 = (*g)[1];
        double slope = 0.0;
        // Far out in trim a sweep may hold several equilibria, and the one
        // reached from the neighbouring angle need not be the one the solve
        // from the level line finds (or it finds none and the sweep ends
        // there): such a step is left to that solve, so that a sweep reads
        // the same and ends at the same angle whichever way it is computed.
        // Likewise when the level line misses the heeled hull altogether:
        // that solve then has no slope to start from and its outcome is its own.
        const auto near = [&] {
            return std::abs(ev.correcao[1]) <= kSecantTrimBand && cutsHull(*problem.NuvemAnalise, LinhaDagua);
        };
        std::optional<SecantJacobian> jac = problem.jacobian;
        const bool found = secantFreeTrim(ev, d0, c0, slope, jac);
        if (found && near()) {
            SolverOutcome out = finish(ev);
            out.jacobian = jac;
            return out;
        }
        if (!found && nestedFreeTrim(ev, d0, c0, slope) && near()) return finish(ev);
        ev.correcao = correcaoIn;  // the central-difference iteration, from the level line
    }
    std::vector<double> q, qm(n), qp(n), trial;
    ev.waterline(q, c, 0.0);
    ev.integrate(q);
    double D = ev.D();
    double Ls = ev.Lstar(c);

    for (int j = 0; !within(eD) || !within(eL); ++j) {
        if (j == tol::kNewtonMaxIterations) {
            ev.correcao[1] = c;
            return bisect(ev, LinhaDagua, desloca);
        }
        const double h = tol::kNewtonSinkageStep;
        for (std::size_t i = 0; i < n; ++i) {
            qm[i] = q[i] - h;
            qp[i] = q[i] + h;
        }
        ev.integrate(qm);
        const double Dm = ev.D();
        ev.integrate(qp);
        const double dD = (ev.D() - Dm) / (2.0 * h);

        // Above the deck at both ends the volume no longer grows: start again
        // from the trimmed line just below the deck height.
        if (q[0] > problem.Depth && q[n - 1] > problem.Depth) {
            ev.waterline(q, c, problem.Depth - tol::kDeckGuard - problem.T0);
        } else {
            const double step = (problem.DeslocProj - D) / dD;
            for (double& v : q) v += step;
        }
        ev.integrate(q);
        D = ev.D();
        double L = ev.L();
        eD = ev.eD();
        if (deslLCB) eL = Evaluator::eL(L, Ls);

        ev.correcao[0] = q[0] - ev.waterline0(c);

        if (deslLCB) {
            const double ht = tol::kNewtonTrimStep;
            ev.waterline(trial, c - ht, ev.correcao[0]);
            ev.integrate(trial);
            const double Lm = ev.L();
            ev.waterline(trial, c + ht, ev.correcao[0]);
            ev.integrate(trial);
            const double dL = (ev.L() - Lm) / (2.0 * ht);
            c = c + (Ls - L) / dL;
            if (!(c >= -tol::kTrimLimit && c <= tol::kTrimLimit)) {
                ev.correcao[1] = c;
                return bisect(ev, LinhaDagua, false);
            }
            ev.waterline(q, c, ev.correcao[0]);
            ev.integrate(q);
            D = ev.D();
            L = ev.L();
            Ls = ev.Lstar(c);
            eD = ev.eD();
            eL = Evaluator::eL(L, Ls);
            ev.correcao[1] = c;
        } else if (desloca) {
            ev.waterline(q, c, ev.correcao[0]);
        }
    }
    return finish(ev);
}

SolverOutcome Bissecao(std::size_t stations, double CGz, const SolverProblem& problem,
                       std::span<const double> LinhaDagua, std::array<double, 2> correcaoIn) {
    Evaluator ev(problem, CGz, stations, correcaoIn);
    if (!usable(problem, stations) || LinhaDagua.size() < stations) return failure(ev);
    return bisect(ev, LinhaDagua, false);
}

}  // namespace tavrels
