#include "booklet_options.h"

#include <optional>
#include <string_view>
#include <utility>

#include "cli_common.h"
#include "geometry/load_import.h"
#include "geometry/offsets.h"

namespace tavrels::cli {

std::vector<double> parseList(const std::string& text, const char* what) {
    std::vector<double> out;
    if (text.empty()) return out;
    std::size_t start = 0;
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

void addDisplacementOptions(CLI::App* cmd, DisplacementOptions& o) {
    auto* group = cmd->add_option_group("displacements", "The displacements (one of)");
    auto* m = group->add_option("--masses", o.masses, "Displacement masses M1,M2,...");
    auto* v = group->add_option("--volumes", o.volumes, "Displaced volumes V1,V2,...");
    m->excludes(v);
    group->require_option(1);
    o.massesOpt = m;
}

ParsedDisplacements parseDisplacements(const DisplacementOptions& o) {
    const bool byMass = o.massesOpt != nullptr && o.massesOpt->count() > 0;
    return {parseList(byMass ? o.masses : o.volumes, byMass ? "--masses" : "--volumes"), byMass};
}

AnalysisState importedState(const std::string& file) {
    ImportResult imported = importOffsetsFile(file);
    if (!imported.ok()) throw Refused{imported.error};
    AnalysisState s;
    loadImport(s, std::move(*imported.imported));
    return s;
}

void addCriteriaOptions(CLI::App* cmd, CriteriaOptions& o) {
    const char* typed = " (as typed in the window: decimal comma or point)";
    cmd->add_option("--cr1", o.cr1, std::string("Criterion 1: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr2", o.cr2, std::string("Criterion 2: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr3", o.cr3, std::string("Criterion 3: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr4", o.cr4, std::string("Criterion 4: EM VALOR") + typed)->expected(2);
    cmd->add_option("--cr5", o.cr5, std::string("Criterion 5: VALOR") + typed);
    cmd->add_option("--cr6", o.cr6, std::string("Criterion 6: VALOR") + typed);
}

namespace {
ImoField field(const std::string& text) {
    auto f = imoField(text);
    if (!f) throw Refused{"'" + text + "' is not a valid floating point value"};
    return std::move(*f);
}
}  // namespace

ImoInputs toImoInputs(const CriteriaOptions& o) {
    ImoInputs in;
    in.cr1De = field(o.cr1[0]), in.cr1Ate = field(o.cr1[1]), in.cr1Valor = field(o.cr1[2]);
    in.cr2De = field(o.cr2[0]), in.cr2Ate = field(o.cr2[1]), in.cr2Valor = field(o.cr2[2]);
    in.cr3De = field(o.cr3[0]), in.cr3Ate = field(o.cr3[1]), in.cr3Valor = field(o.cr3[2]);
    in.cr4Em = field(o.cr4[0]), in.cr4Valor = field(o.cr4[1]);
    in.cr5Valor = field(o.cr5);
    in.cr6Valor = field(o.cr6);
    return in;
}

}  // namespace tavrels::cli
