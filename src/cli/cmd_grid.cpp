/*
 * Implements the "grid" subcommand. Three triples are parsed into GridInputs and the hull is
 * imported into a fresh AnalysisState. runGrid then tabulates LCB and displacement over every trim
 * and draft, and cruzar finds where they meet the design values on that same state. cruzar runs
 * only after runGrid returned no message. The JSON carries the grid, the crossing point lists and
 * the equilibrium when one was found. gridTable rewrites the grid as one CSV row per trim and
 * draft.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/crossing.h"
#include "analysis/response_grid.h"
#include "app/load_import.h"
#include "cli_common.h"
#include "geometry/offsets.h"

namespace tavrels::cli {

namespace {

struct GridOptions {
    std::string file;
    std::string drafts;       // --drafts DE,ATE,PASSO
    std::string trims;        // --trims DE,ATE,PASSO
    double heel = 0.0;        // --heel
    double rho = 1.025;       // --rho
    std::string cg = "0,0,0"; // --cg LCG,TCG,VCG
    double mass = 0.0;        // --mass (design displacement)
    std::string lcb = "apo";  // --lcb apo|apep
};

// Each inner vector becomes a JSON array of numbers, giving a list of rows.
nlohmann::ordered_json table(const std::vector<std::vector<double>>& rows) {
    auto a = nlohmann::ordered_json::array();
    for (const auto& row : rows) a.push_back(jnums(row));
    return a;
}

// "Rodar" and then "Cruzar" on an imported hull.
nlohmann::ordered_json gridJson(const GridOptions& o) {
    // Each triple is asked of parseNumberList as three numbers: first, last and step.
    const std::vector<double> d = parseNumberList(o.drafts, 3, "--drafts");
    const std::vector<double> t = parseNumberList(o.trims, 3, "--trims");
    const std::vector<double> cg = parseNumberList(o.cg, 3, "--cg");

    GridInputs in;
    in.DeCal = d[0], in.AteCal = d[1], in.PassoCal = d[2];
    in.DeTrim = t[0], in.AteTrim = t[1], in.PassoTrim = t[2];
    in.banda = o.heel;
    in.rho = o.rho;
    in.LCG = cg[0], in.TCG = cg[1], in.VCG = cg[2];
    in.DeslocProjAnalise = o.mass;
    // Any value other than "apo" selects the transom reading; the option's IsMember check lets
    // only "apo" or "apep" through.
    in.lcbFromOrigin = o.lcb == "apo";

    ImportResult imported = importHullFile(o.file);
    if (!imported.ok()) throw Refused{imported.error};
    AnalysisState s;
    // The imported hull is moved into the state, so imported.imported is not read after this.
    loadImport(s, std::move(*imported.imported));
    const std::string message = runGrid(s, in);
    // A message from runGrid refuses the command before cruzar is reached.
    if (!message.empty()) throw Refused{message};
    cruzar(s);

    const ResponseState& r = s.response;
    nlohmann::ordered_json j;
    j["filename"] = s.hull.filename;
    j["trimarmazena"] = jnums(r.trimarmazena);
    j["caladoarmazena"] = jnums(r.caladoarmazena);
    j["LCBarmazena"] = table(r.LCBarmazena);
    j["DeslArmazena"] = table(r.DeslArmazena);
    j["LCBcross"] = jpoints(r.LCBcross);
    j["DESLcross"] = jpoints(r.DESLcross);
    j["found"] = r.equilibrioEncontrado;
    // TrimEquilibrio and CaladoEquilibrio appear only when equilibrium was found; otherwise the
    // fixed message takes their place.
    if (r.equilibrioEncontrado) {
        j["TrimEquilibrio"] = jnum(r.TrimEquilibrio);
        j["CaladoEquilibrio"] = jnum(r.CaladoEquilibrio);
    } else {
        j["message"] = kMsgEquilibrioNaoEncontrado;
    }
    return j;
}

// In CSV, the grid in long form: one row per trim and draft.
CsvTable gridTable(const nlohmann::ordered_json& j) {
    CsvTable t;
    t.header = {"trimarmazena", "caladoarmazena", "LCBarmazena", "DeslArmazena"};
    const auto& trims = j["trimarmazena"];
    const auto& drafts = j["caladoarmazena"];
    const auto& lcb = j["LCBarmazena"];
    const auto& desl = j["DeslArmazena"];
    // Rows index the trims and columns the drafts, and both loops stop at the shorter length, so a
    // short table drops cells instead of reading past an array. A missing displacement cell is
    // written as null. For example, 2 trims × 3 drafts give 6 rows: trims[0] with each of the
    // three drafts, then trims[1].
    for (std::size_t r = 0; r < lcb.size() && r < trims.size(); ++r)
        for (std::size_t c = 0; c < lcb[r].size() && c < drafts.size(); ++c)
            t.rows.push_back({trims[r], drafts[c], lcb[r][c],
                              r < desl.size() && c < desl[r].size() ? desl[r][c] : nlohmann::ordered_json(nullptr)});
    return t;
}

}  // namespace

void addGridCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "grid", "Map the LCB and the displacement over a grid of trims and drafts and find where they meet the design");
    auto o = std::make_shared<GridOptions>();
    cmd->add_option("FILE", o->file, "Offsets text file: one X Y Z point per line")->required();
    cmd->add_option("--drafts", o->drafts,
                    "First, last and step of the drafts (height of the water at mid-length above the lowest point "
                    "of the heeled hull)")
        ->required();
    cmd->add_option("--trims", o->trims, "First, last and step of the trims in degrees")->required();
    cmd->add_option("--heel", o->heel, "Heel of the whole analysis in degrees (default 0)");
    cmd->add_option("--rho", o->rho, "Water density (default 1.025)");
    cmd->add_option("--cg", o->cg, "Design centre of gravity LCG,TCG,VCG (default 0,0,0)");
    cmd->add_option("--mass", o->mass, "Design displacement mass (default 0)");
    cmd->add_option("--lcb", o->lcb, "LCB reading: apo (from the origin, level water) or apep (from the transom)")
        ->check(CLI::IsMember({"apo", "apep"}));
    cmd->callback([o] { run([o] { return gridJson(*o); }, gridTable); });
}

}  // namespace tavrels::cli
