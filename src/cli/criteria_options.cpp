#include "criteria_options.h"

#include <utility>

#include "cli_common.h"

namespace tavrels::cli {

namespace {

ImoField field(const std::string& text, const char* option) {
    auto f = imoField(text);
    if (!f) throw Refused{std::string(option) + ": '" + text + "' is not a valid floating point value"};
    return std::move(*f);
}

}  // namespace

void addCriteriaOptions(CLI::App* cmd, CriteriaOptions& o) {
    const char* typed = " (as typed in the window: decimal comma or point)";
    cmd->add_option("--cr1", o.cr1, std::string("Criterion 1: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr2", o.cr2, std::string("Criterion 2: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr3", o.cr3, std::string("Criterion 3: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr4", o.cr4, std::string("Criterion 4: EM VALOR") + typed)->expected(2);
    cmd->add_option("--cr5", o.cr5, std::string("Criterion 5: VALOR") + typed);
    cmd->add_option("--cr6", o.cr6, std::string("Criterion 6: VALOR") + typed);
}

ImoInputs toImoInputs(const CriteriaOptions& o) {
    ImoInputs in;
    in.cr1De = field(o.cr1[0], "--cr1"), in.cr1Ate = field(o.cr1[1], "--cr1"), in.cr1Valor = field(o.cr1[2], "--cr1");
    in.cr2De = field(o.cr2[0], "--cr2"), in.cr2Ate = field(o.cr2[1], "--cr2"), in.cr2Valor = field(o.cr2[2], "--cr2");
    in.cr3De = field(o.cr3[0], "--cr3"), in.cr3Ate = field(o.cr3[1], "--cr3"), in.cr3Valor = field(o.cr3[2], "--cr3");
    in.cr4Em = field(o.cr4[0], "--cr4"), in.cr4Valor = field(o.cr4[1], "--cr4");
    in.cr5Valor = field(o.cr5, "--cr5");
    in.cr6Valor = field(o.cr6, "--cr6");
    return in;
}

}  // namespace tavrels::cli
