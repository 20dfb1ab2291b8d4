/*
 * Turns a list of masses or volumes into checked displacements and applies a loading condition for
 * one of them to a throwaway copy of the loaded state. checkDisplacements and checkLcgAndTrim only
 * validate and do no applying. applyBookletCondition works on trialCopy's copy, so the caller's
 * state is never touched. When no LCG is given, it applies twice: once upright and untrimmed to
 * read the LCB, then on a fresh copy with that LCG and the requested trim mode.
 */
#include "booklet/displacements.h"

#include <cmath>

#include "base/format.h"
#include "booklet/curves.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/integration.h"
#include "stability/heel.h"
#include "tolerances.h"

namespace tavrels::booklet {

DisplacementCheck checkDisplacements(const AnalysisState& loaded, const std::vector<double>& values,
                                     bool byMass, double rho) {
    DisplacementCheck out;
    if (values.empty()) {
        out.message = kMsgListaDeslocVazia;
        return out;
    }
    if (const char* m = densityRefusal(rho)) {
        out.message = m;
        return out;
    }
    // The largest volume, as the apply measures it.
    const HullModel& h = loaded.hull;
    // Every station is wetted up to just below the deck, so DeslocMax is the largest volume the
    // hull holds.
    const std::vector<double> deep(h.stations(), h.Depth - tol::kBelowDeck);
    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    ctx.T0 = loaded.cond.T0;
    const double DeslocMax = integraCASCO(h.Nuvem, deep, ctx).DeslocCalc;
    for (double v : values) {
        if (!std::isfinite(v)) {
            out.message = kMsgValorInvalido;
            return out;
        }
        if (v < 0.0) {
            out.message = kMsgDeslocNegativo;
            return out;
        }
        if (v == 0.0) {
            out.message = kMsgDeslocamentoNulo;
            return out;
        }
        // With rho 1.025, a mass of 1025 gives a volume of 1000, and a volume of 1000 gives a mass
        // of 1025.
        const Displacement d = byMass ? Displacement{v / rho, v} : Displacement{v, v * rho};
        // The negated comparison also refuses the value when DeslocMax is NaN.
        if (!(d.mass / rho <= DeslocMax)) {
            out.message = std::string(kMsgDeslocMaior) + formatFixed(DeslocMax, 4, ',') + kMsgDeslocMaiorFim;
            return out;
        }
        out.list.push_back(d);
    }
    return out;
}

std::string checkLcgAndTrim(const AnalysisState& loaded, const std::optional<double>& lcg,
                            const std::optional<double>& trimFixed) {
    // The negated ranges also refuse a NaN LCG or trim.
    if (lcg && !(*lcg >= 0.0 && *lcg <= loaded.hull.Loa)) return kMsgLCG;
    if (trimFixed && !(*trimFixed >= -tol::kTrimLimit && *trimFixed <= tol::kTrimLimit)) return kMsgTrimFixo;
    return {};
}

AnalysisState trialCopy(const AnalysisState& loaded) {
    // Member by member, so that a member added later is a build warning here
    // (a missing initializer) rather than silently left out of the trials.
    const HullModel& h = loaded.hull;
    HullModel hull{h.filename, {}, h.Nuvem, h.xbal, h.qz, h.Quilha, h.Borda, h.perTot, h.Loa, h.Boca, h.Depth, h.iter};
    // The display starts fresh and headless; only the two plot outlines are carried over.
    DisplayState display;
    display.headless = true;
    display.BordaPlot = loaded.display.BordaPlot;
    display.QuilhaPlot = loaded.display.QuilhaPlot;
    return AnalysisState{std::move(hull), std::move(display), loaded.cond,  loaded.calc,
                         loaded.sweep,    loaded.viewer,      loaded.response};
}

BookletApplied applyBookletCondition(const AnalysisState& loaded, const BookletCondition& c) {
    BookletApplied out{trialCopy(loaded), {}, 0.0};
    ConditionInputs in;
    in.immersion = ImmersionMode::Deslocamento;
    in.desloc = c.displacement.mass;
    in.rho = c.rho;
    in.CGy = c.tcg;
    in.CGz = c.KG + c.fsc;
    if (c.lcg) {
        out.LCG = *c.lcg;
    } else {
        // Upright and untrimmed first, to read the LCB of this displacement.
        ConditionInputs upright = in;
        upright.trimLivre = false;
        upright.trimFixo = 0.0;
        upright.CGx = 0.0;
        const ApplyResult r = applyCondition(out.state, upright);
        if (r.outcome != ApplyOutcome::applied) {
            out.message = r.message.empty() ? kMsgDeslocamentoNulo : r.message;
            return out;
        }
        // The state is replaced after reading the LCB, so the real apply starts from the loaded
        // state rather than the upright floating position.
        out.LCG = out.state.cond.LCBproj;
        out.state = trialCopy(loaded);
    }
    in.CGx = out.LCG;
    in.trimLivre = !c.trimFixed.has_value();
    in.trimFixo = c.trimFixed.value_or(0.0);
    const ApplyResult r = applyCondition(out.state, in);
    if (r.outcome != ApplyOutcome::applied) out.message = r.message.empty() ? kMsgDeslocamentoNulo : r.message;
    return out;
}

}  // namespace tavrels::booklet
