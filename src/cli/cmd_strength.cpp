/*
 * Computes the still-water longitudinal strength of an applied loading condition and prints it as
 * JSON: totals, closing values, maxima, allowable shares when given, and one row per result row
 * along the length. Allowables are read first, then the condition is imported and applied, its
 * filled tanks are turned into weight pieces, and everything is passed to longitudinalStrength.
 * Each force and moment appears in tonnes and again in kN, multiplied by kGravidade.
 */
#include <memory>
#include <optional>
#include <string>

#include "apply_options.h"
#include "cli_common.h"
#include "strength_options.h"
#include "strength/strength.h"

namespace tavrels::cli {

namespace {

struct StrengthOptions {
    ApplyOptions apply;
    AllowableOptions allowable;
};

// Holds the percent of the allowable used and its position x.
nlohmann::ordered_json shareJson(const AllowedShare& s) {
    nlohmann::ordered_json j;
    j["percent"] = jnum(s.percent);
    j["x"] = jnum(s.x);
    return j;
}

nlohmann::ordered_json strengthJson(const StrengthOptions& o) {
    // The allowables are read first: a bad file costs no solve.
    const std::optional<Allowable> aSF = allowableSF(o.allowable);
    const std::optional<Allowable> aBM = allowableBM(o.allowable);
    // The condition must come from --items or --project; checking the options' counts refuses
    // before any import, and a null pointer counts as an option that was not given.
    const bool fromItems = (o.apply.itemsOpt != nullptr && o.apply.itemsOpt->count() > 0) ||
                           (o.apply.projectOpt != nullptr && o.apply.projectOpt->count() > 0);
    if (!fromItems) throw Refused{kMsgResistenciaSemItens};
    const AppliedCondition a = importAndApply(o.apply);
    // The filled tanks' fluid by its own section areas, at the trim the condition floats at.
    const std::vector<WeightPiece> tanks =
        tankWeightPieces(a.state.hull, a.compartments, a.tanks, a.state.cond.correcaoProj[1]);
    const StrengthResult r = longitudinalStrength(a.state, a.items, tanks, aSF, aBM);
    if (!r.ok()) throw Refused{r.error};

    nlohmann::ordered_json j;
    j["filename"] = a.state.hull.filename;
    j["units"] = {{"x", "m"},      {"weight", "t/m"}, {"SF", "t"},
                  {"BM", "t·m"},   {"SF_kN", "kN"},   {"BM_kN", "kN·m"}};
    j["g"] = jnum(kGravidade);
    j["sign"] = "BM positivo: tosamento (sagging); negativo: alquebramento (hogging). "
                "SF positivo: mais empuxo que peso a ré da seção.";
    j["xAft"] = jnum(r.xAft);
    j["xFwd"] = jnum(r.xFwd);
    j["weight"] = jnum(r.weightTotal);
    j["buoyancy"] = jnum(r.buoyancyTotal);
    nlohmann::ordered_json closing;
    closing["SF"] = jnum(r.closingSF);
    closing["BM"] = jnum(r.closingBM);
    // The kN figures are the tonne figures multiplied by kGravidade, as in every row below.
    closing["SF_kN"] = jnum(r.closingSF * kGravidade);
    closing["BM_kN"] = jnum(r.closingBM * kGravidade);
    closing["corrected"] = "linear";
    closing["note"] = kMsgCorrecaoLinear;
    j["closing"] = std::move(closing);
    nlohmann::ordered_json max;
    max["SF"] = jnum(r.maxSF);
    max["xSF"] = jnum(r.xSF);
    max["BM"] = jnum(r.maxBM);
    max["xBM"] = jnum(r.xBM);
    max["SF_kN"] = jnum(r.maxSF * kGravidade);
    max["BM_kN"] = jnum(r.maxBM * kGravidade);
    j["max"] = std::move(max);
    // The "allowed" and "passed" keys appear only when an allowable was given, and each share
    // appears only when the result holds it.
    if (aSF || aBM) {
        nlohmann::ordered_json allowed;
        if (r.shareSF) allowed["SF"] = shareJson(*r.shareSF);
        if (r.shareBM) allowed["BM"] = shareJson(*r.shareBM);
        j["allowed"] = std::move(allowed);
        j["passed"] = r.passed;
    }
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const StrengthRow& row : r.rows) {
        nlohmann::ordered_json x;
        x["x"] = jnum(row.x);
        x["weight"] = jnum(row.weight);
        x["buoyancy"] = jnum(row.buoyancy);
        x["load"] = jnum(row.load);
        x["SF"] = jnum(row.SF);
        x["BM"] = jnum(row.BM);
        x["SF_kN"] = jnum(row.SF * kGravidade);
        x["BM_kN"] = jnum(row.BM * kGravidade);
        // Percent columns appear only for the allowables that were given, matching the shares
        // above.
        if (aSF) x["SF_percent"] = jnum(row.SFpercent);
        if (aBM) x["BM_percent"] = jnum(row.BMpercent);
        rows.push_back(std::move(x));
    }
    j["rows"] = std::move(rows);
    return j;
}

}  // namespace

void addStrengthCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "strength",
        "Longitudinal strength in still water of a condition made of weight items: weight, buoyancy, shear force "
        "and bending moment along the length (BM positive in sagging)");
    auto o = std::make_shared<StrengthOptions>();
    addApplyOptions(cmd, o->apply);
    addAllowableOptions(cmd, o->allowable);
    cmd->callback([o] { run([o] { return strengthJson(*o); }); });
}

}  // namespace tavrels::cli
