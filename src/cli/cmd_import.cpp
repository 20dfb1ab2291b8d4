#include <memory>
#include <string>
#include <vector>

#include "cli_common.h"
#include "geometry/offsets.h"

namespace tavrels::cli {

namespace {

// Coordinates, lengths and limits are single-precision values at heart: print
// them in their shortest form (3.479, not 3.4790000915527344).
nlohmann::ordered_json jf(double v) { return jnum(static_cast<float>(v)); }

nlohmann::ordered_json jfs(const std::vector<double>& v) {
    auto a = nlohmann::ordered_json::array();
    for (double d : v) a.push_back(jf(d));
    return a;
}

// Everything but the points, which are printed station by station from `kept`
// (a copy of them as JSON values takes some 200 bytes a point).
nlohmann::ordered_json importJson(const std::string& file, ImportResult& kept) {
    kept = importHullFile(file);
    if (!kept.ok()) throw Refused{kept.error};
    const ImportedHull& imp = *kept.imported;
    const HullModel& h = imp.hull;

    nlohmann::ordered_json j;
    j["filename"] = h.filename;
    j["Loa"] = jf(h.Loa);
    j["Boca"] = jf(h.Boca);
    j["Depth"] = jf(h.Depth);
    // The program's zero in the file's coordinates: a point of the file at
    // (x, y, z) is at (x - X, y, z - Z) here (times --scale for an STL).
    j["origin"] = {{"X", jf(h.origin[0])}, {"Y", jf(h.origin[1])}, {"Z", jf(h.origin[2])}};
    j["stations"] = h.stations();
    j["xbal"] = jfs(h.xbal);
    j["qz"] = jfs(h.qz);
    j["perTot"] = jnums(h.perTot);
    auto counts = nlohmann::ordered_json::array();
    for (const auto& s : h.Nuvem) counts.push_back(s.size());
    j["points_per_station"] = counts;
    const Limits& L = imp.limits;
    j["limits"] = {{"Xneg", jf(L.LimXneg)}, {"Xpos", jf(L.LimXpos)}, {"Yneg", jf(L.LimYneg)},
                   {"Ypos", jf(L.LimYpos)}, {"Zneg", jf(L.LimZneg)}, {"Zpos", jf(L.LimZpos)}};
    return j;
}

}  // namespace

void addImportCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("import", "Import an offsets file and print the hull as JSON");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "Offsets text file: one X Y Z point per line")->required();
    // In CSV, the table of stations.
    cmd->callback([file] {
        auto kept = std::make_shared<ImportResult>();
        run([file, kept] { return importJson(*file, *kept); },
            [](const nlohmann::ordered_json& j) {
                return columnsTable(j, {"xbal", "qz", "perTot", "points_per_station"});
            },
            StreamedArray{"Nuvem", [kept](const auto& emit) {
                              for (const auto& s : kept->imported->hull.Nuvem) emit(jpoints(s));
                          }});
    });
}

}  // namespace tavrels::cli
