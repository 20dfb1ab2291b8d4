/*
 * Registers the "curves" subcommand. It reads an offsets file, asks the booklet code for curves of
 * form over a series of drafts and prints each draft's row as a JSON object keyed by the column
 * keys. The parsed values live in a shared CurvesOptions that the callback captures, so what CLI11
 * writes during parsing is still there when curvesJson runs.
 */
#include <memory>
#include <string>
#include <vector>

#include "booklet/curves.h"
#include "booklet_options.h"
#include "cli_common.h"

namespace tavrels::cli {

namespace {

struct CurvesOptions {
    std::string file;
    std::string drafts;  // DE,ATE,PASSO
    double trim = 0.0;
    double rho = 1.025;
};

nlohmann::ordered_json curvesJson(const CurvesOptions& o) {
    const std::vector<double> d = parseList(o.drafts, "--drafts");
    // Exactly three numbers are accepted: "0.5,3,0.25" means a first draft of 0.5, a last of 3 and
    // a step of 0.25, as the option's help describes.
    if (d.size() != 3) throw Refused{"--drafts: informe DE,ATE,PASSO (três números)."};
    const AnalysisState s = importedState(o.file);
    // The request is built positionally: first draft, last draft, step, trim, density and a final
    // 0.
    const booklet::CurvesResult r = booklet::curvesOfForm(s.hull, {d[0], d[1], d[2], o.trim, o.rho, 0});
    // A refusal from the computation becomes the command's error, carrying the computation's own
    // message.
    if (!r.ok) throw Refused{r.message};
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        // A value that does not exist at this draft is null.
        for (std::size_t c = 0; c < booklet::kCurvesColumns; ++c) j[booklet::kCurvesKeys[c]] = jnum(r.rows[i][c]);
        rows.push_back(std::move(j));
    }
    nlohmann::ordered_json j;
    j["rows"] = std::move(rows);
    // One per row: the water passes over the top of some station's data, where
    // the form coefficients do not exist (null).
    auto above = nlohmann::ordered_json::array();
    for (bool a : r.aboveData) above.push_back(a);
    j["above_data"] = std::move(above);
    return j;
}

}  // namespace

void addCurvesCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "curves", "Curves of form: hydrostatic particulars of the upright hull over a series of drafts");
    // Shared ownership keeps the fields CLI11 fills alive for the callback after addCurvesCommand
    // returns.
    auto o = std::make_shared<CurvesOptions>();
    cmd->add_option("FILE", o->file, "Offsets text file: one X Y Z point per line")->required();
    cmd->add_option("--drafts", o->drafts,
                    "DE,ATE,PASSO: drafts DE + i*PASSO up to ATE inclusive, at Loa/2 from the lowest point")
        ->required();
    cmd->add_option("--trim", o->trim, "Fixed trim in degrees, bow up positive (default 0)");
    cmd->add_option("--rho", o->rho, "Water density (default 1.025)");
    // No table function is given to run here, unlike the commands that pass one for CSV output.
    cmd->callback([o] { run([o] { return curvesJson(*o); }); });
}

}  // namespace tavrels::cli
