#include "hydrostatics/solvers.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "tolerances.h"

namespace tavrels {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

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
