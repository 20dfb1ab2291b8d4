#pragma once
// Options shared by the curves, kn and maxkg subcommands: comma-separated
// lists of numbers, the displacement pair --masses | --volumes, and the import of
// FILE into a fresh analysis state.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "analysis_state.h"

namespace tavrels::cli {

// "1,2.5,3" -> {1, 2.5, 3}, any length; an empty text is an empty list.
// Throws Refused on anything that is not a list of numbers with a decimal point.
std::vector<double> parseList(const std::string& text, const char* what);

struct DisplacementOptions {
    std::string masses, volumes;
    const CLI::Option* massesOpt = nullptr;
    CLI::App* group = nullptr;
};

// --masses | --volumes, exactly one required (at most one when `optional`:
// another option then stands for the displacements).
void addDisplacementOptions(CLI::App* cmd, DisplacementOptions& o, bool optional = false);

struct ParsedDisplacements {
    std::vector<double> values;
    bool byMass = true;
};
ParsedDisplacements parseDisplacements(const DisplacementOptions& o);

// The state "Importar" leaves; throws Refused with the import's message.
AnalysisState importedState(const std::string& file);

}  // namespace tavrels::cli
