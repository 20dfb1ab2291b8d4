#pragma once
// The thirteen IMO criterion options shared by the imo and maxkg subcommands:
// the texts a user would type in the window (decimal comma or point), which
// the report shows exactly as typed.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "stability/imo.h"

namespace tavrels::cli {

// Criterion `criterion`'s default texts in the criteria table's order.
std::vector<std::string> criterionDefaults(int criterion);

// --crN holds criterion N's fields in the criteria table's order; the
// defaults are the window's texts.
struct CriteriaOptions {
    std::vector<std::string> cr1 = criterionDefaults(1);
    std::vector<std::string> cr2 = criterionDefaults(2);
    std::vector<std::string> cr3 = criterionDefaults(3);
    std::vector<std::string> cr4 = criterionDefaults(4);
    std::string cr5 = criterionDefaults(5).front();
    std::string cr6 = criterionDefaults(6).front();
};

void addCriteriaOptions(CLI::App* cmd, CriteriaOptions& o);

// A text that is not a finite number stops the evaluation, as the window's
// conversion error does: throws Refused naming the option.
ImoInputs toImoInputs(const CriteriaOptions& o);

}  // namespace tavrels::cli
