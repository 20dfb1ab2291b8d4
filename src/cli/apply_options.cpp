/*
 * Registers the loading-condition options of the subcommands and turns them into an applied
 * condition, with JSON for the results. addApplyOptions fills ApplyOptions and keeps pointers to
 * the CLI::Option objects, so later code can tell a given option from its default. importAndApply
 * follows one of two paths. It either opens a project through openProjectOption, where any tank
 * option given replaces the project's own, or it imports FILE, reads --items and the tank options,
 * and applies the condition with or without tanks. Refusals from the readers and the solver are
 * thrown as Refused carrying their message. The JSON helpers write numbers through jnum and names
 * through validUtf8.
 */
#include "apply_options.h"

#include <utility>
#include <vector>

#include "cli_common.h"
#include "app/load_import.h"
#include "geometry/offsets.h"
#include "app/project.h"
#include "base/csv.h"
#include "stability/list_side.h"
#include "tank_options.h"

namespace tavrels::cli {

void addApplyOptions(CLI::App* cmd, ApplyOptions& o) {
    auto* file = cmd->add_option("FILE", o.file, "Offsets text file: one X Y Z point per line");
    auto* immersion = cmd->add_option_group("immersion", "How the hull is immersed (one of)");
    auto* draft = immersion->add_option("--draft", o.draft, "Draft at zero trim that fixes the design displacement");
    auto* mass = immersion->add_option("--mass", o.mass, "Displacement mass");
    auto* items = immersion->add_option(
        "--items", o.items,
        "Weight items CSV (name,mass,lcg,tcg,vcg,fsm or name,mass,lcg,tcg,vcg,l,b,rho_l, either optionally "
        "followed by x_aft,x_fwd): their total mass at their centre of gravity raised by the free-surface correction");
    // --draft and --mass exclude each other, and --items excludes both, so the group can take at
    // most one immersion option.
    draft->excludes(mass);
    items->excludes(draft);
    items->excludes(mass);
    o.itemsOpt = items;
    // The group accepts none as well as one, so --project alone passes the parse. importAndApply
    // refuses a missing immersion option later, when there is no project.
    immersion->require_option(0, 1);
    o.immersionGroup = immersion;
    o.massOpt = mass;
    auto* rho = cmd->add_option("--rho", o.rho, "Water density (default 1.025)");
    auto* trim = cmd->add_option("--trim-fixed", o.trimFixed, "Fixed trim in degrees (default: free trim)");
    o.trimOpt = trim;
    auto* cg = cmd->add_option("--cg", o.cg, "Centre of gravity X,Y,Z in the hull's axes as imported (default 0,0,0)");
    // --cg excludes --items, since the items' own centre of gravity sets the condition.
    cg->excludes(items);
    auto* pp = cmd->add_option("--pp", o.pp, "Aft and fore perpendiculars AP,FP (default: the ends of the waterline)");
    o.ppOpt = pp;
    auto* project = cmd->add_option(
        "--project", o.project,
        "Project file (.tavrels) saved by the window: its offsets and loading condition, in place of FILE and "
        "the condition options");
    // --project excludes FILE and every condition option. It does not exclude the tank options or
    // --openings, which stand for the project's own.
    for (CLI::Option* other : {file, draft, mass, items, rho, trim, cg, pp}) project->excludes(other);
    o.projectOpt = project;
    o.conditionOpt = cmd->add_option("--condition", o.condition,
                    "With --project: the loading condition of that name (default: the project's current one)")
        ->needs(project);
    addTankOptions(cmd, o);  // with --project, each given stands for the project's own
}

// Returns the options it added, so a command that adds them on its own can act on them. The
// --free-surface option is also kept in `o`, so an explicit mode can be told from the "fsm"
// default.
std::vector<CLI::Option*> addTankOptions(CLI::App* cmd, ApplyOptions& o) {
    std::vector<CLI::Option*> added;
    added.push_back(cmd->add_option("--compartments", o.compartments,
                    "Compartments CSV (name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density)"));
    added.push_back(cmd->add_option("--fill", o.fills,
                    "NAME=PERCENT: the tank NAME of --compartments filled to PERCENT of its capacity joins the "
                    "items at its fluid's centroid (repeatable; needs --items)"));
    CLI::Option* freeSurface = cmd->add_option("--free-surface", o.freeSurface,
                    "fsm (the tanks' moments raise KG, default), shift (the fluid settles level at every heel "
                    "of the sweep) or none");
    o.freeSurfaceOpt = freeSurface;
    added.push_back(freeSurface);
    added.push_back(cmd->add_option("--openings", o.openings,
                                    "Downflooding openings CSV (name,x,y,z): the downflooding angle bounds the "
                                    "IMO areas and the weather criterion unless --downflooding is given"));
    return added;
}

// Works in order: mode name, --fill without --compartments, compartments read against the hull,
// each NAME=PERCENT parsed, then the fills checked against the compartments. The first fault
// throws Refused with its message.
TankOptionsRead readTankOptions(const ApplyOptions& o, const HullModel& hull) {
    TankOptionsRead r;
    const std::optional<FreeSurfaceMode> mode = freeSurfaceModeOf(o.freeSurface);
    if (!mode) throw Refused{"--free-surface: use fsm, shift ou none."};
    r.mode = *mode;
    if (!o.fills.empty() && o.compartments.empty()) throw Refused{"--fill requer --compartments."};
    if (!o.compartments.empty()) r.compartments = readCompartmentsOption(o.compartments, hull);
    for (const std::string& f : o.fills) {
        TankFillParse p = parseTankFill(f);
        if (!p.error.empty()) throw Refused{p.error};
        r.fills.push_back(std::move(p.fill));
    }
    if (std::string m = checkTankFills(r.fills, r.compartments); !m.empty()) throw Refused{m};
    return r;
}

// One object per tank, in the order given, with every number passed through jnum.
nlohmann::ordered_json tanksJson(const std::vector<TankLoad>& tanks) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TankLoad& t : tanks) {
        nlohmann::ordered_json r;
        r["name"] = validUtf8(t.name);
        r["percent"] = jnum(t.percent);
        r["volume"] = jnum(t.volume);
        r["mass"] = jnum(t.mass);
        r["lcg"] = jnum(t.lcg);
        r["tcg"] = jnum(t.tcg);
        r["vcg"] = jnum(t.vcg);
        r["fsm"] = jnum(t.fsm);
        list.push_back(std::move(r));
    }
    return list;
}

// With tanks, the KG, FSC and KGfluid that addItemsJson wrote from the items alone are overwritten
// by the condition's heights.
void addConditionItemsJson(nlohmann::ordered_json& j, const AnalysisState& s, const std::vector<WeightItem>& items,
                           const std::vector<TankLoad>& tanks) {
    addItemsJson(j, items, itemTotals(items));
    if (tanks.empty()) return;
    j["tanks"] = tanksJson(tanks);
    // the condition's heights, the tanks' fluid included
    j["KG"] = jnum(s.cond.KGsolido);
    j["FSC"] = jnum(s.cond.FSC);
    j["KGfluid"] = jnum(s.cond.KGfluido);
}

// Giving --mass selects immersion by displacement with draft 0. Otherwise the draft is used,
// including with --items, where it stays at its 0.0 default. For example, --mass 1200 gives
// Deslocamento with desloc = 1200 and calado = 0.
ConditionInputs toInputs(const ApplyOptions& o) {
    ConditionInputs in;
    const bool byMass = o.massOpt != nullptr && o.massOpt->count() > 0;
    in.immersion = byMass ? ImmersionMode::Deslocamento : ImmersionMode::Calado;
    in.calado = byMass ? 0.0 : o.draft;
    in.desloc = byMass ? o.mass : 0.0;
    in.rho = o.rho;
    in.trimLivre = o.trimOpt == nullptr || o.trimOpt->count() == 0;
    in.trimFixo = in.trimLivre ? 0.0 : o.trimFixed;
    // Without --cg the default "0,0,0" is parsed, so the list always has exactly three numbers.
    const std::vector<double> cg = parseNumberList(o.cg, 3, "--cg");
    in.CGx = cg[0];
    in.CGy = cg[1];
    in.CGz = cg[2];
    // --pp is parsed only when given. Otherwise ap and fp keep the values ConditionInputs starts
    // with.
    in.ppGiven = o.ppOpt != nullptr && o.ppOpt->count() > 0;
    if (in.ppGiven) {
        const std::vector<double> pp = parseNumberList(o.pp, 2, "--pp");
        in.ap = pp[0];
        in.fp = pp[1];
    }
    return in;
}

std::vector<WeightItem> readItemsOption(const std::string& file) {
    ItemsCsvResult r = readItemsCsvFile(file);
    if (!r.ok()) throw Refused{r.error};
    return std::move(r.items);
}

// l, b and rho_l are written only for tank items. fsm is written for every item, as
// freeSurfaceMoment gives it.
void addItemsJson(nlohmann::ordered_json& j, const std::vector<WeightItem>& items, const ItemTotals& totals) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WeightItem& it : items) {
        nlohmann::ordered_json r;
        r["name"] = validUtf8(it.name);
        r["mass"] = jnum(it.mass);
        r["lcg"] = jnum(it.lcg);
        r["tcg"] = jnum(it.tcg);
        r["vcg"] = jnum(it.vcg);
        if (it.tank) {
            r["l"] = jnum(it.l);
            r["b"] = jnum(it.b);
            r["rho_l"] = jnum(it.rhoL);
        }
        r["fsm"] = jnum(freeSurfaceMoment(it));
        list.push_back(std::move(r));
    }
    j["items"] = std::move(list);
    j["KG"] = jnum(totals.KG);
    j["FSC"] = jnum(totals.FSC);
    j["KGfluid"] = jnum(totals.KGfluid);
}

// Upright gives angle 0 and side null. Otherwise the angle is the equilibrium heel stored in the
// condition, or equilibriumHeel computed when none is stored.
nlohmann::ordered_json listJson(const AnalysisState& s) {
    const ListSide side = listSide(s);
    nlohmann::ordered_json j;
    if (side == ListSide::upright) {
        j["angle"] = jnum(0.0);
        j["side"] = nullptr;
        return j;
    }
    const std::optional<double> banda = s.cond.bandaEquilibrio;
    j["angle"] = jnum(banda ? *banda : equilibriumHeel(s));
    j["side"] = listSideKey(side);
    return j;
}

OpenedProject openProjectOption(const ApplyOptions& o, bool applyCondition) {
    ProjectRead read = readProjectFile(o.project);
    if (!read.ok()) throw Refused{read.error};
    OpenOptions options;
    // A condition is named when --condition was given, even as an empty string, because the
    // option's count is checked as well as its text.
    if (!o.condition.empty() || (o.conditionOpt != nullptr && o.conditionOpt->count() > 0))
        options.condition = o.condition;
    const ImportOverrides given = importOverrides();
    options.keepOrder = given.keepOrder;
    options.stations = given.stations;
    options.spacing = given.spacing;
    options.scale = given.scale;
    Project project = std::move(*read.project);
    // With applyCondition false, every condition and the project are marked unapplied, so
    // openProject does not apply them and the caller can apply the condition itself.
    if (!applyCondition) {
        for (ProjectCondition& c : project.conditions) c.applied = false;
        project.applied = false;
    }
    OpenedProject opened = openProject(std::move(project), options);
    if (!opened.ok()) throw Refused{opened.error};
    return opened;
}

AppliedCondition importAndApply(const ApplyOptions& o) {
    AppliedCondition a;
    if (o.projectOpt != nullptr && o.projectOpt->count() > 0) {
        // A tank option given replaces the project's own: the condition is applied here with it.
        const bool freeSurfaceGiven = o.freeSurfaceOpt != nullptr && o.freeSurfaceOpt->count() > 0;
        const bool tanksGiven = !o.compartments.empty() || !o.fills.empty() || freeSurfaceGiven;
        // With a tank option given, the project opens unapplied. The apply below is then the only
        // one, and it uses the given tanks.
        OpenedProject opened = openProjectOption(o, !tanksGiven);
        const Project& p = *opened.project;
        a.state = std::move(*opened.state);
        a.inputs = p.condition;
        // Items are carried only when the chosen condition uses them.
        a.items = p.condition.usarItens ? p.condition.itens : std::vector<WeightItem>{};
        a.compartments = o.compartments.empty() ? p.spaces.compartments
                                                : readCompartmentsOption(o.compartments, a.state.hull);
        std::vector<TankFill> fills = p.condition.tanques;
        // --fill replaces the project's whole list of fills rather than adding to it.
        if (!o.fills.empty()) {
            fills.clear();
            for (const std::string& f : o.fills) {
                TankFillParse parsed = parseTankFill(f);
                if (!parsed.error.empty()) throw Refused{parsed.error};
                fills.push_back(std::move(parsed.fill));
            }
        }
        a.freeSurface = p.condition.superficieLivre;
        if (freeSurfaceGiven) {
            const std::optional<FreeSurfaceMode> mode = freeSurfaceModeOf(o.freeSurface);
            if (!mode) throw Refused{"--free-surface: use fsm, shift ou none."};
            a.freeSurface = *mode;
        }
        if (std::string m = checkTankFills(fills, a.compartments); !m.empty()) throw Refused{m};
        // Filled tanks need a condition of items, because the items carry the condition's other
        // weights.
        if (!fills.empty() && !p.condition.usarItens)
            throw Refused{"Tanques cheios requerem uma condição de itens de carga (os demais pesos da condição)."};
        a.inputs.tanques = fills;
        a.inputs.superficieLivre = a.freeSurface;
        // A condition saved unapplied is applied here: the tool's commands start from an applied condition.
        if (!p.applied || tanksGiven) {
            ApplyResult r;
            if (fills.empty()) {
                r = applyCondition(a.state, p.condition);
            } else {
                TankApplyResult tr = applyWithTanks(a.state, p.condition, a.compartments, fills, a.freeSurface);
                r = std::move(tr.result);
                a.tanks = std::move(tr.loads);
            }
            if (r.outcome == ApplyOutcome::refused || r.outcome == ApplyOutcome::solverFailed) throw Refused{r.message};
            a.outcome = r.outcome;
            settleList(a.state);  // the list is a particular of the condition
        } else {
            // Otherwise the outcome and the tank loads come from the apply that openProject made.
            a.outcome = opened.apply.outcome;
            a.tanks = std::move(opened.tanks);
        }
        // --openings replaces the project's openings. Without it the project's are used.
        if (!o.openings.empty()) {
            OpeningsCsvResult op = readOpeningsCsvFile(o.openings);
            if (!op.ok()) throw Refused{op.error};
            a.openings = std::move(op.openings);
        } else {
            a.openings = p.spaces.openings;
        }
        // The downflooding angle is computed only when there are openings. Without them it keeps
        // its default.
        if (!a.openings.empty()) a.downflooding = downfloodingAngle(a.state, a.openings);
        // The project is moved out last, because `p` refers into it and is read up to the line
        // above.
        a.project = std::move(*opened.project);
        return a;
    }
    // Without --project, FILE and one immersion option are required. The parse let both be absent
    // so that --project could stand for them.
    if (o.file.empty()) throw Refused{"FILE is required (or --project)."};
    if (o.immersionGroup != nullptr && o.immersionGroup->count_all() == 0)
        throw Refused{"One of --draft, --mass or --items is required (or --project)."};
    ConditionInputs in = toInputs(o);
    if (o.itemsOpt != nullptr && o.itemsOpt->count() > 0) {
        a.items = readItemsOption(o.items);
        in.usarItens = true;
        in.itens = a.items;
    }
    // The mode is compared as text, so an explicit --free-surface fsm counts as no tank option
    // here. The default TankOptionsRead, with mode fsm, is then used.
    const bool tankOptions = !o.fills.empty() || !o.compartments.empty() || o.freeSurface != "fsm";
    // --fill without --items is refused before the hull file is read.
    if (!o.fills.empty() && !in.usarItens) throw Refused{"--fill requer --items (os demais pesos da condição)."};
    ImportResult imported = importHullFile(o.file);
    if (!imported.ok()) throw Refused{imported.error};
    loadImport(a.state, std::move(*imported.imported));
    a.inputs = in;
    ApplyResult r;
    // The tank options are read after loadImport, because the compartments are read against the
    // imported hull.
    const TankOptionsRead t = tankOptions ? readTankOptions(o, a.state.hull) : TankOptionsRead{};
    a.compartments = t.compartments;
    a.freeSurface = t.mode;
    // Tanks join the condition only through fills. Compartments given without fills are only
    // recorded in the result.
    if (!t.fills.empty()) {
        TankApplyResult tr = applyWithTanks(a.state, in, t.compartments, t.fills, t.mode);
        r = std::move(tr.result);
        a.tanks = std::move(tr.loads);
    } else {
        r = applyCondition(a.state, in);
    }
    if (r.outcome == ApplyOutcome::refused || r.outcome == ApplyOutcome::solverFailed) throw Refused{r.message};
    a.outcome = r.outcome;
    settleList(a.state);  // the list is a particular of the condition
    if (!o.openings.empty()) {
        OpeningsCsvResult op = readOpeningsCsvFile(o.openings);
        if (!op.ok()) throw Refused{op.error};
        a.openings = std::move(op.openings);
        a.downflooding = downfloodingAngle(a.state, a.openings);
    }
    return a;
}

// Without an angle, both fields are null. The opening's name is written only alongside an angle.
nlohmann::ordered_json downfloodingJson(const Downflooding& d) {
    nlohmann::ordered_json j;
    j["angle"] = d.angle ? jnum(*d.angle) : nlohmann::ordered_json(nullptr);
    j["opening"] = d.angle ? nlohmann::ordered_json(d.opening) : nlohmann::ordered_json(nullptr);
    return j;
}

}  // namespace tavrels::cli
