/*
 * Registers the --cr1 to --cr6 options and converts their texts into ImoInputs. kImoFields is
 * walked in order, and each field takes the next unused text of its criterion's option, counted
 * per criterion by next. The text is converted with imoField, and a failed conversion is refused
 * with the option's name.
 */
#include "criteria_options.h"

#include <array>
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

std::vector<std::string> criterionDefaults(int criterion) {
    std::vector<std::string> texts;
    for (const ImoCriterionField& f : kImoFields)
        if (f.criterion == criterion) texts.emplace_back(f.defaultText);
    return texts;
}

void addCriteriaOptions(CLI::App* cmd, CriteriaOptions& o) {
    const char* typed = " (as typed in the window: decimal comma or point)";
    // Each option expects exactly as many texts as its criterion has fields, which keeps
    // typed[k][next[k]] in range below.
    cmd->add_option("--cr1", o.cr1, std::string("Criterion 1: DE ATE VALOR") + typed)->expected(int(imoFieldCount(1)));
    cmd->add_option("--cr2", o.cr2, std::string("Criterion 2: DE ATE VALOR") + typed)->expected(int(imoFieldCount(2)));
    cmd->add_option("--cr3", o.cr3, std::string("Criterion 3: DE ATE VALOR") + typed)->expected(int(imoFieldCount(3)));
    cmd->add_option("--cr4", o.cr4, std::string("Criterion 4: EM VALOR") + typed)->expected(int(imoFieldCount(4)));
    cmd->add_option("--cr5", o.cr5, std::string("Criterion 5: VALOR") + typed);
    cmd->add_option("--cr6", o.cr6, std::string("Criterion 6: VALOR") + typed);
}

ImoInputs toImoInputs(const CriteriaOptions& o) {
    // Criteria 5 and 6 hold a single text each, so they are wrapped as one-element lists to be
    // indexed like the others.
    const std::array<std::vector<std::string>, 6> typed{o.cr1, o.cr2, o.cr3, o.cr4, {o.cr5}, {o.cr6}};
    std::array<std::size_t, 6> next{};
    ImoInputs in;
    for (const ImoCriterionField& f : kImoFields) {
        const std::size_t k = std::size_t(f.criterion - 1);
        const std::string option = "--cr" + std::to_string(f.criterion);
        in.*f.field = field(typed[k][next[k]++], option.c_str());
    }
    return in;
}

}  // namespace tavrels::cli
