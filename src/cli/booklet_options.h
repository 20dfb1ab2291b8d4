#pragma once
// Options shared by the curves, kn and maxkg subcommands: comma-separated
// lists of numbers, the displacement pair --masses | --volumes, the import of
// FILE into a fresh analysis state, and the IMO criterion options.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "analysis_state.h"
#include "stability/imo.h"

namespace tavrels::cli {

// "1,2.5,3" -> {1, 2.5, 3}, any length; an empty text is an empty list.
// Throws Refused on anything that is not a list of numbers with a decimal point.
std::vector<double> parseList(const std::string& text, const char* what);

struct DisplacementOptions {
    std::string masses, volumes;
    const CLI::Option* massesOpt = nullptr;
};

// --masses | --volumes, exactly one required.
void addDisplacementOptions(CLI::App* cmd, DisplacementOptions& o);

struct ParsedDisplacements {
    std::vector<double> values;
    bool byMass = true;
};
ParsedDisplacements parseDisplacements(const DisplacementOptions& o);

// The state "Importar" leaves; throws Refused with the import's message.
AnalysisState importedState(const std::string& file);

// The thirteen criterion edits as typed (decimal comma or point); the
// defaults are the window's texts.
struct CriteriaOptions {
    std::vector<std::string> cr1{"0", "30", "0,055"};
    std::vector<std::string> cr2{"0", "40", "0,090"};
    std::vector<std::string> cr3{"30", "40", "0,030"};
    std::vector<std::string> cr4{"30", "0,20"};
    std::string cr5 = "30";
    std::string cr6 = "0,15";
};
void addCriteriaOptions(CLI::App* cmd, CriteriaOptions& o);
// Throws Refused on a text that is not a number.
ImoInputs toImoInputs(const CriteriaOptions& o);

}  // namespace tavrels::cli
