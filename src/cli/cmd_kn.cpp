/*
 * Implements the "kn" subcommand for cross curves. Displacements and heel angles are parsed, with
 * an optional fixed trim or LCG that exclude each other. The table's workload is checked before
 * the hull file is read. crossCurves then gives one row per displacement, each holding one KN per
 * angle. The JSON lists the angles and rows, and knTable spreads the KN values into one CSV column
 * per angle.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/csv.h"
#include "booklet/cross_curves.h"
#include "booklet/work_limit.h"
#include "booklet_options.h"
#include "cli_common.h"

namespace tavrels::cli {

namespace {

struct KnOptions {
    std::string file;
    DisplacementOptions disp;
    std::string angles = "0,10,20,30,40,50,60,70,80,90";
    double rho = 1.025;
    double trimFixed = 0.0, lcg = 0.0;
    // These point at the CLI options so knJson can tell a typed value from the default 0;
    // addKnCommand sets them before parsing.
    const CLI::Option* trimOpt = nullptr;
    const CLI::Option* lcgOpt = nullptr;
};

nlohmann::ordered_json knJson(const KnOptions& o) {
    const ParsedDisplacements d = parseDisplacements(o.disp);
    booklet::KnRequest q;
    q.values = d.values;
    q.byMass = d.byMass;
    q.angles = parseList(o.angles, "--angles");
    q.rho = o.rho;
    // An untyped trim leaves the request's own value, which the help calls free trim.
    if (o.trimOpt->count() > 0) q.trimFixed = o.trimFixed;
    if (o.lcgOpt->count() > 0) q.lcg = o.lcg;
    // Before the file is read: the whole table's work.
    if (std::string m = booklet::knWorkRefusal(q.values.size(), q.angles.size()); !m.empty()) throw Refused{m};
    const AnalysisState s = importedState(o.file);
    const booklet::KnResult r = booklet::crossCurves(s, q);
    if (!r.ok) throw Refused{r.message};

    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const booklet::KnRow& row : r.rows) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["Desloc. [Vol]"] = jnum(row.displacement.volume);
        j["Desloc. [Massa]"] = jnum(row.displacement.mass);
        j["LCG"] = jnum(row.LCG);
        j["KN"] = jnums(row.KN);
        rows.push_back(std::move(j));
    }
    nlohmann::ordered_json j;
    j["angles"] = jnums(r.angles);
    j["rows"] = std::move(rows);
    return j;
}

// In CSV, one column per angle: "KN(10)" for the KN at 10 degrees.
CsvTable knTable(const nlohmann::ordered_json& j) {
    CsvTable t;
    t.header = {"Desloc. [Vol]", "Desloc. [Massa]", "LCG"};
    for (const auto& a : j["angles"]) t.header.push_back("KN(" + csvNumber(a.get<double>()) + ")");
    for (const auto& row : j["rows"]) {
        // KN values are appended in angle order, matching the KN(...) headers.
        std::vector<nlohmann::ordered_json> r = {row["Desloc. [Vol]"], row["Desloc. [Massa]"], row["LCG"]};
        for (const auto& kn : row["KN"]) r.push_back(kn);
        t.rows.push_back(std::move(r));
    }
    return t;
}

}  // namespace

void addKnCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "kn", "Cross curves: KN (the righting arm with the centre of gravity on the keel line, KG = 0) "
              "for each displacement and heel angle, at constant displacement");
    auto o = std::make_shared<KnOptions>();
    cmd->add_option("FILE", o->file, "Offsets text file: one X Y Z point per line")->required();
    addDisplacementOptions(cmd, o->disp);
    cmd->add_option("--angles", o->angles, "Heel angles in degrees A1,A2,... (default 0,10,...,90)");
    cmd->add_option("--rho", o->rho, "Water density (default 1.025)");
    auto* trim = cmd->add_option("--trim-fixed", o->trimFixed, "Fixed trim in degrees (default: free trim)");
    auto* lcg = cmd->add_option("--lcg", o->lcg,
                                "LCG from the aftmost station in free trim (default: the LCB of the upright, "
                                "untrimmed floating position of each displacement)");
    // Giving both --trim-fixed and --lcg is a parse error.
    trim->excludes(lcg);
    o->trimOpt = trim;
    o->lcgOpt = lcg;
    cmd->callback([o] { run([o] { return knJson(*o); }, knTable); });
}

}  // namespace tavrels::cli
