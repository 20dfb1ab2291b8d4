/*
 * Implements the "maxkg" subcommand for limiting KG. The displacements come either from a list or
 * from a weight-items CSV, optionally with filled tanks turned into extra items. The request
 * carries the IMO criteria, optional weather and sweep settings, and its workload is checked
 * before any file is read unless tanks already needed the hull. limitingKg then gives one row per
 * displacement, each with the KG limit or null and the limiting criterion number or a message.
 */
#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "booklet/limiting_kg.h"
#include "booklet/work_limit.h"
#include "booklet_options.h"
#include "hydrostatics/tank_table.h"
#include "cli_common.h"
#include "criteria_options.h"
#include "apply_options.h"
#include "sweep_options.h"
#include "weather_options.h"

namespace tavrels::cli {

namespace {

struct MaxKgOptions {
    std::string file;
    DisplacementOptions disp;
    double rho = 1.025;
    double lcg = 0.0;
    const CLI::Option* lcgOpt = nullptr;
    std::string items;
    const CLI::Option* itemsOpt = nullptr;
    SweepOptions sweep;
    CriteriaOptions criteria;
    WeatherOptions weather;
    ApplyOptions tanks;  // only --compartments, --fill and --free-surface
};

// The filled tanks as items, their fluid settled at level trim (the trials
// of the limit float at their own trims; the fluid stays where it is).
std::vector<TankLoad> tankItems(const MaxKgOptions& o, const HullModel& hull, std::vector<WeightItem>& items) {
    // A load row is recorded for every fill, but only a tank with positive mass becomes an item.
    // Its free-surface moment counts in fsm mode and is 0 in none mode.
    const TankOptionsRead t = readTankOptions(o.tanks, hull);
    if (t.mode == FreeSurfaceMode::shift)
        throw Refused{"--free-surface shift não se aplica a maxkg: use fsm ou none."};
    std::vector<TankLoad> loads;
    for (const TankFill& f : t.fills) {
        const Compartment& c = *findCompartment(t.compartments, f.name);
        const TankFillResult r = fillTank(shapeOf(hull, c), c, f.percent, levelPlane(0.0, 0.0));
        loads.push_back({c.name, f.percent, r.volume, r.mass, r.lcg, r.tcg, r.vcg, r.fsm});
        // The negated test also skips a NaN mass.
        if (!(r.mass > 0.0)) continue;
        WeightItem it;
        it.name = c.name;
        it.mass = r.mass;
        it.lcg = r.lcg;
        it.tcg = r.tcg;
        it.vcg = r.vcg;
        it.fsm = t.mode == FreeSurfaceMode::fsm ? r.fsm : 0.0;
        items.push_back(std::move(it));
    }
    return loads;
}

nlohmann::ordered_json maxkgJson(const MaxKgOptions& o) {
    // At least --items or one of the displacement options must be given.
    if (o.itemsOpt->count() == 0 && o.disp.group->count_all() == 0)
        throw Refused{"Informe os deslocamentos: --masses, --volumes ou --items."};
    booklet::MaxKgRequest q;
    q.rho = o.rho;
    q.criteria = toImoInputs(o.criteria);
    // With items the displacement is theirs and so are LCG, TCG and the
    // free-surface correction: the limit found is the solid weight's KG.
    const bool withItems = o.itemsOpt->count() > 0;
    std::vector<WeightItem> items;
    ItemTotals totals;
    std::vector<TankLoad> loads;
    std::optional<AnalysisState> imported;
    // --fill needs --items and is refused without it.
    if (!o.tanks.fills.empty() && !withItems) throw Refused{"--fill requer --items (os demais pesos da condição)."};
    if (withItems) {
        items = readItemsOption(o.items);
        if (!o.tanks.fills.empty()) {
            imported = importedState(o.file);
            // Keeps the items as read, before the tank items are appended.
            const std::vector<WeightItem> given = items;
            loads = tankItems(o, imported->hull, items);
            // This check runs with the tank items included.
            if (std::string m = checkItems(items, imported->hull); !m.empty()) throw Refused{m};
            totals = itemTotals(items);
            items = given;  // listed as read; the totals hold the tanks
        } else {
            totals = itemTotals(items);
        }
        // With items there is a single displacement: their total mass.
        q.values = {totals.mass};
        q.byMass = true;
        q.lcg = totals.LCG;
        q.tcg = totals.TCG;
        q.fsc = totals.FSC;
    } else {
        const ParsedDisplacements d = parseDisplacements(o.disp);
        q.values = d.values;
        q.byMass = d.byMass;
        // LCG is set only when --lcg was typed.
        if (o.lcgOpt->count() > 0) q.lcg = o.lcg;
    }
    q.weather = toWeatherInputs(o.weather, o.sweep.step);
    // The 1.0 matches the fourth sweep value used by importApplyAndSweep.
    q.sweep = {o.sweep.from, o.sweep.to, o.sweep.step, 1.0};
    // Before the file is read: the whole table's work, the sweep's angles first.
    if (std::string m = booklet::maxKgWorkRefusal(q.values.size(), q.sweep); !m.empty()) throw Refused{m};
    // Reuses the state imported for the tanks instead of reading the file a second time.
    const AnalysisState s = imported ? std::move(*imported) : importedState(o.file);
    if (withItems)
        if (std::string m = checkItems(items, s.hull); !m.empty()) throw Refused{m};
    const booklet::MaxKgResult r = booklet::limitingKg(s, q);
    if (!r.ok) throw Refused{r.message};

    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const booklet::MaxKgRow& row : r.rows) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["Desloc. [Vol]"] = jnum(row.displacement.volume);
        j["Desloc. [Massa]"] = jnum(row.displacement.mass);
        j["LCG"] = jnum(row.LCG);
        // null when no limiting KG was found for the displacement.
        j["KG máx."] = row.KGmax ? jnum(*row.KGmax) : nlohmann::ordered_json(nullptr);
        // A nonzero criterion is written as its number; otherwise the row's message takes its
        // place.
        if (row.criterion != 0)
            j["Critério limitante"] = row.criterion;
        else
            j["Critério limitante"] = row.message;
        // KG falha appears only in rows that have a failing KG.
        if (row.KGfailing) j["KG falha"] = jnum(*row.KGfailing);
        rows.push_back(std::move(j));
    }
    nlohmann::ordered_json j;
    if (withItems) addItemsJson(j, items, totals);
    if (!loads.empty()) j["tanks"] = tanksJson(loads);
    j["rows"] = std::move(rows);
    return j;
}

}  // namespace

void addMaxKgCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "maxkg", "Limiting KG: for each displacement the largest KG for which the six IMO criteria (and with "
                 "--weather the weather criterion) pass, judged toward the side of a list "
                 "(free trim), found to 1 mm (1e-5 of the depth on a hull deeper than 100) by bisection on full heel sweeps");
    auto o = std::make_shared<MaxKgOptions>();
    cmd->add_option("FILE", o->file, "Offsets text file: one X Y Z point per line")->required();
    addDisplacementOptions(cmd, o->disp, true);
    cmd->add_option("--rho", o->rho, "Water density (default 1.025)");
    auto* lcg = cmd->add_option("--lcg", o->lcg,
                                "LCG from the aftmost station (default: the LCB of the upright, untrimmed "
                                "floating position of each displacement)");
    o->lcgOpt = lcg;
    auto* items = cmd->add_option("--items", o->items,
                                  "Weight items CSV in place of the displacements and --lcg: their mass, LCG, TCG "
                                  "and free-surface correction; KG máx. is the solid weight's");
    // --items excludes --lcg, and the displacement group excludes --items, so only one source of
    // displacements is parsed.
    items->excludes(lcg);
    o->disp.group->excludes(items);
    o->itemsOpt = items;
    addSweepOptions(cmd, o->sweep);
    addCriteriaOptions(cmd, o->criteria);
    addWeatherOptions(cmd, o->weather);
    addTankOptions(cmd, o->tanks);
    cmd->callback([o] { run([o] { return maxkgJson(*o); }); });
}

}  // namespace tavrels::cli
