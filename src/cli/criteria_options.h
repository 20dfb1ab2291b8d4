#pragma once
// The thirteen IMO criterion options shared by the imo and maxkg subcommands:
// the texts a user would type in the window (decimal comma or point), which
// the report shows exactly as typed.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "stability/imo.h"

namespace tavrels::cli {

// The defaults are the window's texts.
struct CriteriaOptions {
    std::vector<std::string> cr1{"0", "30", "0,055"};
    std::vector<std::string> cr2{"0", "40", "0,090"};
    std::vector<std::string> cr3{"30", "40", "0,030"};
    std::vector<std::string> cr4{"30", "0,20"};
    std::string cr5 = "30";
    std::string cr6 = "0,15";
};

void addCriteriaOptions(CLI::App* cmd, CriteriaOptions& o);

// A text that is not a finite number stops the evaluation, as the window's
// conversion error does: throws Refused naming the option.
ImoInputs toImoInputs(const CriteriaOptions& o);

}  // namespace tavrels::cli
