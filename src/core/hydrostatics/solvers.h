#pragma once
// Floating position for a target volume: newtonR (Newton-Raphson with central
// differences; in free trim from a given start, first secant steps, then a
// sinkage search at a few trims) and its fallback Bissecao (nested
// bisection). They move the
// waterline w(c, d)[i] = tan(c)*(Loa/2 - xbal[i]) + T0 + d over a hull the
// caller has already heeled, and never move the hull. Failure is signalled by
// correcao[1] = 90 (any trim outside -75..75 counts as failure).
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/point.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/secant_jacobian.h"

namespace tavrels {

struct SolverProblem {
    const Hull* NuvemAnalise = nullptr;    // the hull as positioned (heeled, not lowered)
    std::span<const double> xbal;
    double Loa = 0.0, T0 = 0.0, Depth = 0.0;
    double DeslocProj = 0.0;               // target volume
    double LCBinicial = 0.0;               // X of the CG in untrimmed hull axes
    // Passed through to every integration.
    double aPPcalc = 0.0, fPPcalc = 0.0, thetaBanda = 0.0;
    // A free-trim solve starts here (sinkage, trim in degrees) when given, a
    // finite sinkage and a trim within the limits, by secant steps: the
    // position of the previous heel step is a far better guess than the level
    // line. Without it the solve is the central-difference Newton alone.
    std::optional<std::array<double, 2>> start;
    // The secant Jacobian of the solve that ended at `start` (a previous heel
    // step), taken in place of fresh differences; ignored unless its position
    // is `start` itself.
    std::optional<SecantJacobian> jacobian;
};

struct SolverOutcome {
    std::array<double, 2> correcao{0, 0};  // [0] sinkage, [1] trim (deg), 90 on failure
    Integration last;                      // the last integration evaluated
    std::vector<double> lastWaterline;     // the waterline of that integration
    int integrations = 0;                  // how many integrations the solve took
    // The secant Jacobian at correcao when the secant solve found it.
    std::optional<SecantJacobian> jacobian;
    double eD = 0.0;                       // volume error of `last`, percent
    // Trim within -75..75, a finite sinkage and the target volume within the
    // solver's tolerance.
    bool converged() const;
};

// waterline w(c, d)
std::vector<double> trimmedWaterline(std::span<const double> xbal, double Loa, double T0,
                                     double trimDeg, double d);

// cond: "Desloca" (sinkage at the trim of LinhaDagua, correcao[1] := 0; its
// fallback bisects the sinkage alone, at that trim) or "DeslLCB" (sinkage and
// trim, from problem.start when given). correcaoIn is the working pair as the caller
// left it (it reaches the integrations until the solver overwrites it).
SolverOutcome newtonR(std::string_view cond, double CGz, const SolverProblem& problem,
                      std::span<const double> LinhaDagua, std::array<double, 2> correcaoIn);

SolverOutcome Bissecao(std::size_t stations, double CGz, const SolverProblem& problem,
                       std::span<const double> LinhaDagua, std::array<double, 2> correcaoIn);

}  // namespace tavrels
