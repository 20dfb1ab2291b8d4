/*
 * Turns a project's saved edits into booklet settings, then checks every loading condition against
 * them. bookletSettings parses the sweep texts and, unless the original criteria are kept, the IMO
 * criteria texts. It does this only after checkProjectFields has found every one of them readable.
 * It adds the weather inputs only when asked, and only if they pass checkWeatherInputs.
 * checkConditions takes each condition from projectConditions in turn and applies it to its own
 * copy of the imported hull, then settles, sweeps and judges it, so no condition's result depends
 * on another's.
 */
#include "app/project_booklet.h"

#include <cmath>

#include "base/format.h"
#include "results/report.h"
#include "stability/list_side.h"

namespace tavrels {

BookletSettingsRead bookletSettings(const Project& p, bool weather) {
    BookletSettingsRead r;
    // Refusing here first is what lets the dereferences below go unchecked: a project that passes
    // checkProjectFields has every sweep and criteria text readable as a number.
    if (const auto problem = checkProjectFields(p)) {
        r.error = problem->message;
        return r;
    }
    BookletSettings& s = r.settings;
    s.sweep = {*parseUserNumber(p.sweep[0]), *parseUserNumber(p.sweep[1]), *parseUserNumber(p.sweep[2]), 1.0};
    if (!p.imoOriginal) {
        // The pointers follow the order of `p.imo`, the panel's order as kProjectImoKeys names it,
        // so text k lands in field k.
        ImoField* fields[] = {&s.criteria.cr1De, &s.criteria.cr1Ate, &s.criteria.cr1Valor, &s.criteria.cr2De,
                              &s.criteria.cr2Ate, &s.criteria.cr2Valor, &s.criteria.cr3De, &s.criteria.cr3Ate,
                              &s.criteria.cr3Valor, &s.criteria.cr4Em, &s.criteria.cr4Valor, &s.criteria.cr5Valor,
                              &s.criteria.cr6Valor};
        for (std::size_t k = 0; k < p.imo.size(); ++k) *fields[k] = *imoField(p.imo[k]);
    }
    if (weather) {
        WeatherInputs w = p.weather;
        if (std::string m = checkWeatherInputs(w); !m.empty()) {
            r.error = m;
            return r;
        }
        s.weather = std::move(w);
    }
    return r;
}

std::vector<ConditionCheck> checkConditions(const Project& project, const AnalysisState& loaded,
                                            const BookletSettings& settings) {
    std::vector<ConditionCheck> out;
    for (const ProjectCondition& pc : projectConditions(project)) {
        ConditionCheck c;
        c.name = pc.name;
        c.inputs = pc.inputs;
        // Each condition works on a fresh copy of the unloaded hull; applying straight to `loaded`
        // would carry one condition's state into the next.
        AnalysisState s = loaded;
        ApplyResult applied;
        // With tank fillings, the fillings are resolved against the project's compartments, and
        // the loads they produced are kept for the booklet.
        if (pc.inputs.tanques.empty()) {
            applied = applyCondition(s, pc.inputs);
        } else {
            TankApplyResult t = applyWithTanks(s, pc.inputs, project.spaces.compartments, pc.inputs.tanques,
                                               pc.inputs.superficieLivre);
            applied = std::move(t.result);
            c.tanks = std::move(t.loads);
        }
        if (applied.outcome != ApplyOutcome::applied) {
            // An `empty` outcome carries no message of its own, so the report's no-condition text
            // is given instead.
            c.message = applied.outcome == ApplyOutcome::empty ? std::string(report::kMsgSemCondicao) : applied.message;
            out.push_back(std::move(c));
            continue;
        }
        // The condition settles at its equilibrium heel before the sweep copies it, so the sweep
        // and the heel read below start from the settled state.
        settleList(s);
        report::SweepOutcome swept = report::sweptCopy(s, settings.sweep);
        if (!swept.ok) {
            c.message = swept.message;
            out.push_back(std::move(c));
            continue;
        }
        c.sweepMessage = swept.message;
        c.swept = std::move(swept.state);
        const AnalysisState& w = c.swept;
        const JudgedCurve judged = judgedCurve(w);
        c.imo = evaluateImo(judged.angles, judged.arms, w.cond.GMt, settings.criteria);
        if (!c.imo.ok) {
            c.message = c.imo.message;
            out.push_back(std::move(c));
            continue;
        }
        if (settings.weather) c.weather = weatherCriterion(w, *settings.weather, &c.weatherAngles, &c.weatherArms);
        const auto& d = w.cond.DadosHid;
        c.displacement = d[5];
        c.draftAP = d[8];
        c.draftMid = d[9];
        c.draftFP = d[10];
        // Stern-down positive: drafts of 3.2 at AP and 2.8 at FP give a trim of 0.4.
        c.trim = c.draftAP - c.draftFP;
        // With weight items, the solid KG and the free-surface correction come from the condition;
        // without them, the given CG height is the KG and the correction is 0.
        c.KG = w.cond.comItens ? w.cond.KGsolido : pc.inputs.CGz;
        c.FSC = w.cond.comItens ? w.cond.FSC : 0.0;
        c.GMt = d[27];
        if (listSide(w) != ListSide::upright)
            c.heel = w.cond.bandaEquilibrio ? *w.cond.bandaEquilibrio : equilibriumHeel(w);
        // The verdicts in the criteria's order: the areas, the GZ at an angle, the maximum, the GM
        // (tangent and GMt both needed), then the weather criterion when checked.
        for (const ImoCheck& a : c.imo.areas) c.passes.push_back(a.pass);
        c.passes.push_back(c.imo.gzAt.pass);
        c.passes.push_back(c.imo.maximum.pass);
        c.passes.push_back(c.imo.gm.passTangent && c.imo.gm.passGMt);
        if (c.weather) c.passes.push_back(c.weather->passed);
        c.pass = true;
        // Passes only when every verdict does; at least three are always pushed, so the list is
        // never empty.
        for (const bool p : c.passes) c.pass = c.pass && p;
        c.checked = true;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace tavrels
