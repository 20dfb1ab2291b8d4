/*
 * Implements the "damage" subcommand. Each --damage text becomes a named case listing compartment
 * names, and the loading condition is applied through the shared apply options. The intact
 * condition then goes to analyseDamageCases, which yields one result per case, and each result
 * becomes a JSON object. damageTable flattens those objects into CSV rows. Options that need no
 * file are checked before any import. A project given with --project supplies the compartments,
 * cases and criteria that the command line leaves out. caseOf and damageCasesOf sit outside the
 * anonymous namespace, so other code can call them.
 */
#include <memory>
#include <string>
#include <vector>

#include "apply_options.h"
#include "damage_options.h"
#include "cli_common.h"
#include "base/csv.h"
#include "stability/damage.h"
#include "stability/heel.h"
#include "tank_options.h"

namespace tavrels::cli {

// Splits at every comma without trimming, so "A, B" gives "A" and " B", while "A,,B" or a trailing
// comma gives an empty name. The whole text is kept as the case name, and empty text gives a case
// with no compartments.
DamageCase caseOf(const std::string& text) {
    DamageCase c;
    c.name = text;
    if (text.empty()) return c;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        // With no comma left, the length is npos and the rest of the text is taken.
        c.compartments.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return c;
}

std::vector<DamageResult> damageCasesOf(const AnalysisState& s, const std::vector<TankLoad>& tanks,
                                        FreeSurfaceMode mode, const std::vector<Compartment>& list,
                                        const std::vector<DamageCase>& cases, const std::vector<Opening>& openings,
                                        const DamageOptions& options) {
    // The intact condition is derived once from the state, tanks and free-surface mode, and every
    // case is analysed from it.
    const IntactCondition in = intactConditionOf(s, tanks, mode);
    return analyseDamageCases(s.hull, list, in, cases, openings, options);
}

namespace {

struct DamageCliOptions {
    std::vector<std::string> damage;
    double step = 1.0;
    std::string criteria;
};

// Names pass through validUtf8 before entering the JSON, whose serialiser throws on invalid UTF-8
// by default.
nlohmann::ordered_json names(const std::vector<std::string>& list) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const std::string& n : list) a.push_back(validUtf8(n));
    return a;
}

nlohmann::ordered_json caseJson(const DamageResult& r) {
    nlohmann::ordered_json j;
    j["name"] = validUtf8(r.which.name);
    j["compartments"] = names(r.which.compartments);
    // Only a floating case has drafts, heel and trim at equilibrium. Any other outcome writes
    // null, which damageTable turns into five empty cells.
    if (r.outcome == DamageOutcome::floats) {
        nlohmann::ordered_json e;
        e["draftAP"] = jnum(r.draftAP);
        e["draftFP"] = jnum(r.draftFP);
        e["draftMid"] = jnum(r.draftMid);
        e["heel"] = jnum(r.heel);
        e["trim"] = jnum(r.trim);
        j["equilibrium"] = std::move(e);
    } else {
        j["equilibrium"] = nullptr;
    }
    j["GMt"] = jnum(r.GMt);
    j["freeboard"] = jnum(r.freeboard);
    j["openingsImmersed"] = names(r.openingsImmersed);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const DamageRow& row : r.gz) {
        nlohmann::ordered_json x;
        x["heel"] = jnum(row.heel);
        x["gz"] = jnum(row.gz);
        x["trim"] = jnum(row.trim);
        x["openings"] = names(row.openings);
        rows.push_back(std::move(x));
    }
    j["gz"] = std::move(rows);
    j["range"] = jnum(r.range);
    j["gzMax"] = jnum(r.gzMax);
    j["area"] = jnum(r.area);
    nlohmann::ordered_json crit = nlohmann::ordered_json::object();
    // Criteria are keyed by their key, so a repeated key keeps only the last one's value.
    for (const DamageCriterion& c : r.criteria)
        crit[c.key] = {{"value", jnum(c.value)}, {"limit", jnum(c.limit)}, {"passed", c.passed}};
    j["criteria"] = std::move(crit);
    j["passed"] = r.passed;
    // An empty message is written as null, not as "".
    j["message"] = r.message.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.message);
    return j;
}

nlohmann::ordered_json damageJson(const ApplyOptions& a, const DamageCliOptions& o) {
    // The options that need no file first: a slip refuses at once.
    DamageOptions opt;
    opt.step = o.step;
    // The step is validated as if for a sweep from 0 to 60 degrees, before any file is read.
    if (const SweepAngles sa = checkSweepAngles(0.0, 60.0, o.step); sa.message) throw Refused{sa.message};
    if (!o.criteria.empty()) {
        const DamageCriteriaParse p = parseDamageCriteria(o.criteria);
        if (!p.error.empty()) throw Refused{p.error};
        opt.criteria = p.criteria;
    }
    std::vector<DamageCase> cases;
    for (const std::string& d : o.damage) cases.push_back(caseOf(d));
    // projectOpt may be null; only a --project actually given on the command line counts.
    const bool fromProject = a.projectOpt != nullptr && a.projectOpt->count() > 0;
    // Without a project, both --compartments and at least one --damage must be typed.
    if (a.compartments.empty() && !fromProject) throw Refused{"damage requer --compartments."};
    if (cases.empty() && !fromProject) throw Refused{"damage requer --damage."};

    const AppliedCondition applied = importAndApply(a);
    const AnalysisState& s = applied.state;
    // The negated comparison refuses a zero, negative or NaN projected displacement, as well as
    // any condition that was not applied.
    if (applied.outcome != ApplyOutcome::applied || !(s.cond.DeslocProj > 0.0)) throw Refused{kMsgDeslocamentoNulo};
    // The project's cases and criteria stand for the options not given.
    if (applied.project && cases.empty()) cases = applied.project->spaces.damageCases;
    if (applied.project && o.criteria.empty()) opt.criteria = applied.project->spaces.damageCriteria;
    if (cases.empty()) throw Refused{"damage requer --damage (o projeto não tem avarias)."};
    const std::vector<Compartment>& list = applied.compartments;
    if (list.empty()) throw Refused{"damage requer --compartments (o projeto não tem compartimentos)."};
    // The cases are checked against the compartment list only after both sources are merged.
    if (std::string m = checkDamageCases(cases, list); !m.empty()) throw Refused{m};

    const std::vector<DamageResult> results =
        damageCasesOf(s, applied.tanks, applied.freeSurface, list, cases, applied.openings, opt);
    // The displacement held as a volume times the density gives the mass: for example, 100 × 1.025
    // = 102.5.
    const double mass = s.cond.DeslocProj * s.cond.rho;
    nlohmann::ordered_json j;
    j["filename"] = s.hull.filename;
    j["mass"] = jnum(mass);
    j["step"] = jnum(o.step);
    if (!applied.tanks.empty()) j["tanks"] = tanksJson(applied.tanks);
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const DamageResult& r : results) all.push_back(caseJson(r));
    j["cases"] = std::move(all);
    return j;
}

// In CSV, one row per case: the equilibrium, the figures and each
// criterion's verdict; lists joined with ";".
CsvTable damageTable(const nlohmann::ordered_json& j) {
    // Joins names with ";" and no leading separator, so ["A","B"] gives "A;B" and an empty list
    // gives "".
    const auto joined = [](const nlohmann::ordered_json& list) {
        std::string t;
        for (const auto& n : list) t += (t.empty() ? "" : ";") + n.get<std::string>();
        return t;
    };
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& c : j["cases"]) {
        nlohmann::ordered_json x;
        x["name"] = c["name"];
        x["compartments"] = joined(c["compartments"]);
        for (const char* k : {"draftAP", "draftFP", "draftMid", "heel", "trim"})
            x[k] = c["equilibrium"].is_null() ? nlohmann::ordered_json(nullptr) : c["equilibrium"][k];
        for (const char* k : {"GMt", "freeboard"}) x[k] = c[k];
        x["openingsImmersed"] = joined(c["openingsImmersed"]);
        for (const char* k : {"range", "gzMax", "area"}) x[k] = c[k];
        // Each criterion adds a column named after its key plus "Passed", e.g. "rangePassed".
        for (const auto& [k, v] : c["criteria"].items()) x[k + "Passed"] = v["passed"];
        x["passed"] = c["passed"];
        x["message"] = c["message"];
        rows.push_back(std::move(x));
    }
    return rowsTable(rows);
}

}  // namespace

void addDamageCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "damage", "Damage cases by lost buoyancy: the damaged equilibrium, the residual GZ curve and its criteria");
    auto a = std::make_shared<ApplyOptions>();
    auto o = std::make_shared<DamageCliOptions>();
    addApplyOptions(cmd, *a);
    // expected(1) with TakeAll makes each occurrence take one value and keeps all of them, so
    // repeating --damage gives one case per occurrence.
    cmd->add_option("--damage", o->damage,
                    "Compartments holed together, comma-separated (repeat the option for each case; with --project, the "
        "project's cases without it)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--step", o->step, "Heel step of the residual GZ curve in degrees (default 1)");
    cmd->add_option("--damage-criteria", o->criteria,
                    "Residual criteria, any of range=20,gzmax=0.1,area=0.0175,heel=25 (the defaults)");
    // damageTable is handed to run as the converter for CSV output.
    cmd->callback([a, o] { run([a, o] { return damageJson(*a, *o); }, damageTable); });
}

}  // namespace tavrels::cli
