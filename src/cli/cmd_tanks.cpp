/*
 * Prints the calibration tables of a hull's compartments. It reads the hull and the compartments
 * CSV, checks the compartments against the hull, and has tankTables compute a table per
 * compartment at the sounding step, heel and trim given. The JSON holds one object per table with
 * its rows, and tanksTable flattens that same JSON into a single CSV table. readCompartmentsOption
 * sits outside the anonymous namespace, so it has external linkage.
 */
#include <memory>
#include <string>

#include "booklet_options.h"
#include "cli_common.h"
#include "hydrostatics/tank_table.h"
#include "tank_options.h"

namespace tavrels::cli {

// Refuses with the CSV reader's error, or with checkCompartments' message when a compartment does
// not fit the hull.
std::vector<Compartment> readCompartmentsOption(const std::string& file, const HullModel& hull) {
    CompartmentsCsvResult r = readCompartmentsCsvFile(file);
    if (!r.ok()) throw Refused{r.error};
    if (std::string m = checkCompartments(r.compartments, hull); !m.empty()) throw Refused{m};
    return std::move(r.compartments);
}

namespace {

struct TanksOptions {
    std::string file, compartments;
    double step = 0.1, trim = 0.0, heel = 0.0;
};

// An absent value becomes JSON null, so the key is still present.
nlohmann::ordered_json optionalNum(const std::optional<double>& v) {
    return v ? jnum(*v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json tanksJson(const TanksOptions& o) {
    // The step before the file: a slip of the step refuses at once.
    if (!(o.step > 0.0)) throw Refused{kMsgPassoSondagem};
    const AnalysisState s = importedState(o.file);
    const std::vector<Compartment> list = readCompartmentsOption(o.compartments, s.hull);
    const TankTablesResult r = tankTables(s.hull, list, o.step, o.heel, o.trim);
    if (!r.error.empty()) throw Refused{r.error};

    nlohmann::ordered_json tanks = nlohmann::ordered_json::array();
    // The index pairs each table with list[k], which relies on r.tables holding one table per
    // compartment in the list's order.
    for (std::size_t k = 0; k < r.tables.size(); ++k) {
        const TankTable& t = r.tables[k];
        nlohmann::ordered_json j;
        j["name"] = t.name;
        j["capacity"] = jnum(t.capacity);
        j["permeability"] = jnum(list[k].permeability);
        // Density, mass and free-surface moment may be absent and are written as null.
        j["density"] = optionalNum(list[k].density);
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const TankRow& row : t.rows) {
            nlohmann::ordered_json x;
            x["sounding"] = jnum(row.sounding);
            x["volume"] = jnum(row.volume);
            x["percent"] = jnum(row.percent);
            x["mass"] = optionalNum(row.mass);
            x["lcg"] = jnum(row.lcg);
            x["tcg"] = jnum(row.tcg);
            x["vcg"] = jnum(row.vcg);
            x["fsm"] = optionalNum(row.fsm);
            rows.push_back(std::move(x));
        }
        j["rows"] = std::move(rows);
        tanks.push_back(std::move(j));
    }
    nlohmann::ordered_json j;
    j["filename"] = s.hull.filename;
    j["heel"] = jnum(o.heel);
    j["trim"] = jnum(o.trim);
    j["step"] = jnum(o.step);
    j["tanks"] = std::move(tanks);
    return j;
}

// In CSV, every table one after the other, each row led by its compartment.
CsvTable tanksTable(const nlohmann::ordered_json& j) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& t : j["tanks"])
        for (const auto& r : t["rows"]) {
            nlohmann::ordered_json x;
            // The name is set first, so it leads each CSV row; the row's keys follow in their JSON
            // order.
            x["name"] = t["name"];
            for (const auto& [k, v] : r.items()) x[k] = v;
            rows.push_back(std::move(x));
        }
    return rowsTable(rows);
}

}  // namespace

void addTanksCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "tanks", "Calibration tables of the compartments: volume, filling, mass, centroid and free-surface "
                 "moment by sounding");
    auto o = std::make_shared<TanksOptions>();
    cmd->add_option("FILE", o->file, "Offsets text file: one X Y Z point per line")->required();
    cmd->add_option("--compartments", o->compartments,
                    "Compartments CSV: name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density")
        ->required();
    cmd->add_option("--step", o->step, "Sounding step (default 0.1)");
    // The option is named --trim-fixed but fills trim.
    cmd->add_option("--trim-fixed", o->trim, "Trim in degrees, bow up positive (default 0)");
    cmd->add_option("--heel", o->heel, "Heel in degrees, positive lowering -Y (default 0)");
    // Passing tanksTable gives run a way to turn this JSON into the CSV table.
    cmd->callback([o] { run([o] { return tanksJson(*o); }, tanksTable); });
}

}  // namespace tavrels::cli
