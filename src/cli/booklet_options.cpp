/*
 * Turns the shared options of the booklet-part subcommands into values: parseList splits
 * comma-separated text and checks each piece with parseDecimalNumber. addDisplacementOptions
 * registers the --masses/--volumes pair as mutually exclusive and keeps the --masses option, so
 * that parseDisplacements can later tell which of the two was given. importedState imports a hull
 * file into a new AnalysisState, and every failure is raised as Refused.
 */
#include "booklet_options.h"

#include <optional>
#include <string_view>
#include <utility>

#include "app/load_import.h"
#include "cli_common.h"
#include "geometry/offsets.h"

namespace tavrels::cli {

std::vector<double> parseList(const std::string& text, const char* what) {
    std::vector<double> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    // The test is start <= size, so a trailing comma yields an empty last piece, which
    // parseDecimalNumber refuses. For "1,2" (size 3) the pieces are "1" and "2", then start
    // becomes 4 and the loop ends; for "1," the second piece is empty and is refused.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const char* b = text.data() + start;
        const char* e = text.data() + comma;
        const std::optional<double> v = parseDecimalNumber(std::string_view(b, static_cast<std::size_t>(e - b)));
        if (!v)
            throw Refused{std::string(what) + ": '" + text +
                          "' não é uma lista de números separados por vírgula (ponto decimal)."};
        out.push_back(*v);
        start = comma + 1;
    }
    return out;
}

void addDisplacementOptions(CLI::App* cmd, DisplacementOptions& o, bool optional) {
    auto* group = cmd->add_option_group("displacements", "The displacements (one of)");
    auto* m = group->add_option("--masses", o.masses, "Displacement masses M1,M2,...");
    auto* v = group->add_option("--volumes", o.volumes, "Displaced volumes V1,V2,...");
    m->excludes(v);
    if (optional)
        group->require_option(0, 1);
    else
        group->require_option(1);
    o.massesOpt = m;
    o.group = group;
}

ParsedDisplacements parseDisplacements(const DisplacementOptions& o) {
    // When --masses was not given, the volumes text is used even if it is empty, as with an
    // optional group left out; parseList then returns an empty list with byMass false.
    const bool byMass = o.massesOpt != nullptr && o.massesOpt->count() > 0;
    return {parseList(byMass ? o.masses : o.volumes, byMass ? "--masses" : "--volumes"), byMass};
}

AnalysisState importedState(const std::string& file) {
    ImportResult imported = importHullFile(file);
    if (!imported.ok()) throw Refused{imported.error};
    AnalysisState s;
    loadImport(s, std::move(*imported.imported));
    return s;
}

}  // namespace tavrels::cli
