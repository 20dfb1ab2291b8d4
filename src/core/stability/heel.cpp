#include "stability/heel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/solvers.h"
#include "hydrostatics/tank_loading.h"
#include "tolerances.h"

namespace tavrels {

namespace {

bool trimOutOfRange(double trim) { return !(trim >= -tol::kTrimLimit && trim <= tol::kTrimLimit); }

TPoint3D buoyancyInLevelWater(const AnalysisState& s) {
    const TPoint3D cb{static_cast<float>(s.calc.LCBcalc), static_cast<float>(s.calc.TCBcalc),
                      static_cast<float>(s.calc.VCBcalc)};
    return rotPoint(cb, s.cond.correcao[1], RotationAxis::pitch, rotationAxes(s));
}

// Record the row k (when `record`) and place the markers from the step the
// model is in. CG[1] arrives heeled in hull axes and leaves in its displayed
// position (lowered and trimmed), unless `cgPlaced` says it is there already.
void recordAndPlace(AnalysisState& s, std::size_t k, bool record, bool cgPlaced) {
    auto& sw = s.sweep;
    auto& cd = s.cond;
    const TPoint3D P = buoyancyInLevelWater(s);
    if (record) {
        sw.LCBcalcPlot[k] = P.X;
        sw.VCBcalcPlot[k] = P.Z;
    }
    if (!cgPlaced) cd.CG[1] = rotPoint(loweredBy(cd.CG[1], cd.correcao[0]), cd.correcao[1], RotationAxis::pitch, rotationAxes(s));
    placeBuoyancyMarkers(s.display, P.X, P.Z, s.calc.TCBcalc, s.calc.LCFao, s.calc.TCF, cd.T0, s.hull.Depth);
    placeGravityMarkers(s.display, cd.CG[1], s.hull.Depth);
    if (record) {
        sw.CBbanda[k] = {static_cast<float>(s.calc.LCBcalc), static_cast<float>(s.calc.TCBcalc),
                         static_cast<float>(s.calc.VCBcalc)};
        sw.KNbanda[k] = double(cd.CG[1].Y) - s.calc.TCBcalc;
        sw.TrimBanda[k] = cd.correcao[1];
    }
}

void resizeResults(SweepState& sw, std::size_t n) {
    sw.AngleBanda.resize(n);
    sw.KNbanda.resize(n);
    sw.DeslocBanda.resize(n);
    sw.CBbanda.resize(n);
    sw.LCBcalcPlot.resize(n);
    sw.VCBcalcPlot.resize(n);
    sw.TrimBanda.resize(n);
}

// Appends the row of the step just taken.
void appendRow(AnalysisState& s, bool cgPlaced) {
    auto& sw = s.sweep;
    const std::size_t k = sw.AngleBanda.size();
    resizeResults(sw, k + 1);
    sw.Nangle = static_cast<std::int32_t>(k);
    sw.DeslocBanda[k] = s.calc.DeslocCalc;
    sw.AngleBanda[k] = sw.thetaBanda;
    recordAndPlace(s, k, true, cgPlaced);
}

// The abort of a sweep at the trim limit, once the step has put the loading
// condition back: the markers of buoyancy and flotation for that condition
// (the gravity markers stay where the step put them) and the sweep stops.
SweepTick abortPath(AnalysisState& s) {
    auto& sw = s.sweep;
    sw.atualiza = false;
    const TPoint3D P = buoyancyInLevelWater(s);
    placeBuoyancyMarkers(s.display, P.X, P.Z, s.calc.TCBcalc, s.calc.LCFao, s.calc.TCF, s.cond.T0,
                         s.hull.Depth);
    sw.checkRotate = true;
    sw.boolrot = true;
    sw.running = false;
    return SweepTick::aborted;
}

bool conditionUsable(const AnalysisState& s) {
    const std::size_t n = s.hull.Nuvem.size();
    return n > 0 && s.hull.xbal.size() == n && s.cond.LinhaDaguaProj.size() == n;
}

}  // namespace

// ---------------------------------------------------------------------------

void restoreLoadingCondition(AnalysisState& s) {
    auto& cd = s.cond;
    cd.correcao = cd.correcaoProj;
    s.sweep.thetaBanda = 0.0;
    s.sweep.jacobian.reset();
    cd.CG[1] = cd.CG[0];
    if (!conditionUsable(s)) return;  // nothing imported: nothing to put back

    copyHull(cd.NuvemAnalise, s.hull.Nuvem);
    for (auto& st : cd.NuvemAnalise) lowerBy(st, cd.correcaoProj[0]);
    cd.LinhaDagua = cd.LinhaDaguaProj;
    integraCASCO(cd.NuvemAnalise, cd.LinhaDaguaProj, integrationContext(s), s.calc);
    s.display.BordaPlot = s.hull.Borda;
    s.display.QuilhaPlot = s.hull.Quilha;
    refreshScene(s, 0.0);
}

RotStep RotAnalise(AnalysisState& s) {
    auto& sw = s.sweep;
    auto& cd = s.cond;
    const auto& hull = s.hull;

    // The angle grows by repeated addition of the step, as the user sees it
    // count up; the end test is strict.
    if (sw.checkRotate) sw.thetaBanda = sw.De - sw.Passo;
    sw.thetaBanda = sw.thetaBanda + sw.Passo;
    sw.checkRotate = false;
    if (sw.thetaBanda > sw.Ate) {
        sw.boolrot = false;
        restoreLoadingCondition(s);
        sw.checkRotate = true;
        sw.running = false;
        return RotStep::completed;
    }
    sw.boolrot = true;

    // Heel the upright hull, never the previous step's position.
    const RotationAxes axes = rotationAxes(s);
    const double theta = sw.thetaBanda;
    copyHull(cd.NuvemAnalise, hull.Nuvem);
    for (auto& st : cd.NuvemAnalise) rotCASCO(st, theta, RotationAxis::roll, axes);
    cd.CG[1] = rotPoint(cd.CG[0], theta, RotationAxis::roll, axes);
    s.display.BordaPlot = hull.Borda;
    s.display.QuilhaPlot = hull.Quilha;
    rotCASCO(s.display.BordaPlot, theta, RotationAxis::roll, axes);
    rotCASCO(s.display.QuilhaPlot, theta, RotationAxis::roll, axes);

    // Starting waterline: level in free trim, the condition's trimmed line in
    // fixed trim (the solver reads the trim from its slope).
    if (cd.trimLivre)
        cd.LinhaDagua.assign(hull.Nuvem.size(), cd.T0);
    else
        cd.LinhaDagua = trimmedWaterline(hull.xbal, hull.Loa, cd.T0, cd.correcaoProj[1], 0.0);

    SolverProblem problem = solverProblem(s);
    // In free trim the position of the previous step (or the loading
    // condition's) is where the solve starts.
    if (cd.trimLivre) {
        problem.start = cd.correcao;
        problem.jacobian = sw.jacobian;
    }
    sw.jacobian.reset();
    // Fluid that shifts at heel settles first at the condition's trim; in
    // free trim the solve is repeated once with the fluid settled at the
    // trim found, and the arm is taken from there.
    const bool shifting = !cd.fluidos.empty();
    const auto settleAt = [&](double trim) {
        const TPoint3D g = shiftedGravity(cd, theta, trim);
        problem.LCBinicial = g.X;
        cd.CG[1] = rotPoint(g, theta, RotationAxis::roll, axes);
    };
    if (shifting) settleAt(cd.correcaoProj[1]);

    bool failed = false;
    if (cd.trimLivre) {
        SolverOutcome out = newtonR("DeslLCB", cd.CG[1].Z, problem, cd.LinhaDagua, cd.correcao);
        if (shifting && out.converged()) {
            settleAt(out.correcao[1]);
            out = newtonR("DeslLCB", cd.CG[1].Z, problem, cd.LinhaDagua, cd.correcao);
        }
        cd.correcao = out.correcao;
        s.calc = std::move(out.last);  // the solver leaves its last integration behind
        failed = !out.converged();
        if (!failed) sw.jacobian = out.jacobian;
    } else {
        SolverOutcome out = newtonR("Desloca", 0.0, problem, cd.LinhaDagua, cd.correcao);
        cd.correcao = out.correcao;
        s.calc = std::move(out.last);
        // The solver's own trim element tells whether the sinkage was found;
        // it must be read before the fixed trim is put back, or a failed
        // solve would pass for a valid heeled position.
        failed = !out.converged();
        if (!failed) cd.correcao[1] = cd.correcaoProj[1];
        failed = failed || trimOutOfRange(cd.correcao[1]);
    }

    if (failed) {
        // Back to the loading condition; the driver reports the abort.
        cd.correcao = cd.correcaoProj;
        sw.thetaBanda = 0.0;
        sw.jacobian.reset();
        copyHull(cd.NuvemAnalise, hull.Nuvem);
        s.display.BordaPlot = hull.Borda;
        s.display.QuilhaPlot = hull.Quilha;
        cd.CG[1] = rotPoint(loweredBy(cd.CG[0], cd.correcao[0]), cd.correcao[1], RotationAxis::pitch, axes);
        placeGravityMarkers(s.display, cd.CG[1], hull.Depth);
        sw.atualiza = true;
    }

    // Final position: the waterline of the solved trim over the lowered hull.
    cd.LinhaDagua = trimmedWaterline(hull.xbal, hull.Loa, cd.T0, cd.correcao[1], 0.0);
    for (auto& st : cd.NuvemAnalise) lowerBy(st, cd.correcao[0]);
    integraCASCO(cd.NuvemAnalise, cd.LinhaDagua, integrationContext(s), s.calc);
    refreshScene(s, sw.thetaBanda);
    return RotStep::heel;
}

// ---------------------------------------------------------------------------

bool stepMovesUpTo(double magnitude, double step) {
    // Once the step is the spacing there, every sum rounds at least one
    // spacing up; below half of it the sum rounds back, and a tie may too.
    const double m = std::abs(magnitude);
    return std::isfinite(m) && step >= std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
}

SweepAngles checkSweepAngles(double De, double Ate, double Passo) {
    SweepAngles a;
    // An endless range or step would never finish: infinite angles are refused
    // with the others.
    const bool finite = std::isfinite(De) && std::isfinite(Ate) && std::isfinite(Passo);
    // The angle grows by repeated addition from De - Passo to just past Ate: a
    // step lost to rounding anywhere on the way would leave it where it is for
    // ever. The spacing of doubles is widest at the end of larger magnitude.
    const bool ok = finite && Passo > 0.0 && (Ate - De >= Passo || De == Ate) &&
                    stepMovesUpTo(std::max(std::abs(De), std::abs(Ate)) + Passo, Passo);
    if (!ok) {
        a.message = kMsgAngulosInvalidos;
        return a;
    }
    // The quotient only rules out the plainly too many; the count is the
    // sweep's own, by the same additions (the quotient may be one off them).
    if ((Ate - De) / Passo > double(kMaxSweepAngles)) {
        a.message = kMsgMuitosAngulos;
        return a;
    }
    std::size_t count = 0;
    for (double theta = De - Passo;;) {
        theta = theta + Passo;
        if (theta > Ate) break;
        if (++count > kMaxSweepAngles) {
            a.message = kMsgMuitosAngulos;
            return a;
        }
    }
    a.count = count;
    return a;
}

SweepStartResult startSweep(AnalysisState& s, const SweepRequest& r) {
    SweepStartResult res;
    const SweepAngles angles = checkSweepAngles(r.De, r.Ate, r.Passo);
    if (angles.message) {
        res.message = angles.message;
        res.uncheckMesh = angles.message == std::string_view(kMsgAngulosInvalidos);
        return res;
    }
    if (s.cond.DeslocProj == 0.0) {
        res.message = kMsgDeslocamentoNulo;
        return res;
    }
    // A whole number of milliseconds the timer can hold.
    const bool tempoOk = std::isfinite(r.tempo) && r.tempo >= 1.0 && std::floor(r.tempo) == r.tempo &&
                         r.tempo <= double(std::numeric_limits<std::int32_t>::max());
    if (!tempoOk) {
        res.message = kMsgTempoInvalido;
        return res;
    }

    auto& sw = s.sweep;
    sw.De = r.De;
    sw.Ate = r.Ate;
    sw.Passo = r.Passo;
    sw.checkRotate = true;
    sw.atualiza = false;
    sw.jacobian.reset();
    resizeResults(sw, 0);

    RotAnalise(s);  // the first angle, De

    // If that first step already hit the trim limit, the step has put the
    // loading condition back (CG[1] in its displayed position) and the row
    // recorded here is that condition's; the first tick reports the abort.
    appendRow(s, sw.atualiza);

    sw.intervalMs = static_cast<std::int32_t>(r.tempo);
    sw.running = true;
    res.ok = true;
    return res;
}

SweepTick tickSweep(AnalysisState& s) {
    auto& sw = s.sweep;
    if (!sw.running) return SweepTick::idle;
    // An abort left by the start's own step is reported before any further
    // step, so the model stays in the loading condition the abort restored.
    if (sw.atualiza) return abortPath(s);

    const RotStep step = RotAnalise(s);
    if (sw.atualiza) return abortPath(s);
    if (step == RotStep::heel) {
        appendRow(s, false);
        return SweepTick::step;
    }
    // Completed: the loading condition is back; only its markers are placed.
    recordAndPlace(s, 0, false, false);
    return SweepTick::completed;
}

void stopSweep(AnalysisState& s) {
    auto& sw = s.sweep;
    auto& cd = s.cond;
    sw.AngleBanda.clear();
    sw.boolrot = true;
    restoreLoadingCondition(s);
    sw.checkRotate = true;
    sw.atualiza = false;
    sw.running = false;

    // Markers from the condition's stored display values.
    const double Depth = s.hull.Depth;
    placeBuoyancyMarkers(s.display, cd.LCBprojPlot, cd.VCBprojPlot, cd.TCBproj, s.calc.LCFao, s.calc.TCF,
                         cd.T0, Depth);
    cd.CG[1] = rotPoint(loweredBy(cd.CG[0], cd.correcaoProj[0]), cd.correcaoProj[1], RotationAxis::pitch, rotationAxes(s));
    placeGravityMarkers(s.display, cd.CG[1], Depth);
}

const char* sweepAbortMessage(const AnalysisState& s) {
    return s.cond.trimLivre ? kMsgTrimLimite : kMsgNaoConvergiu;
}

std::vector<StabilityRow> stabilityRows(const AnalysisState& s) {
    const auto& sw = s.sweep;
    const std::size_t n = std::min({sw.AngleBanda.size(), sw.KNbanda.size(), sw.DeslocBanda.size(),
                                    sw.CBbanda.size(), sw.LCBcalcPlot.size(), sw.VCBcalcPlot.size(),
                                    sw.TrimBanda.size()});
    std::vector<StabilityRow> rows(n);
    for (std::size_t r = 0; r < n; ++r) {
        rows[r] = {sw.AngleBanda[r],  sw.KNbanda[r],         sw.DeslocBanda[r],
                   sw.DeslocBanda[r] * s.cond.rho,
                   double(sw.CBbanda[r].X), sw.LCBcalcPlot[r], double(sw.CBbanda[r].Y),
                   sw.VCBcalcPlot[r], sw.TrimBanda[r]};
    }
    return rows;
}

std::string bandaLabel(double thetaBanda, char sep) {
    return "Banda: " + formatFixed(thetaBanda, 2, sep) + "º";
}

std::string trimLabel(double trim, char sep) { return "Trim: " + formatFixed(trim, 4, sep) + "º"; }

}  // namespace tavrels
