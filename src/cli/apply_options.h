#pragma once
// The loading-condition options shared by the subcommands that start from an
// applied condition (apply, gz, imo): FILE, --draft | --mass, --rho,
// --trim-fixed, --cg, --pp. Numbers use a decimal point.
#include <CLI/CLI.hpp>

#include <string>

#include "analysis_state.h"
#include "hydrostatics/condition.h"

namespace tavrels::cli {

struct ApplyOptions {
    std::string file;
    double draft = 0.0;      // --draft T ("Calado Sem Trim")
    double mass = 0.0;       // --mass M ("Deslocamento [Massa]")
    double rho = 1.025;      // --rho R
    double trimFixed = 0.0;  // --trim-fixed DEG ("Trim Fixo"; free trim without it)
    std::string cg = "0,0,0";  // --cg X,Y,Z
    std::string pp;            // --pp AP,FP (perpendiculars at the ends of the waterline without it)
    // Which options were given (set by addApplyOptions).
    const CLI::Option* massOpt = nullptr;
    const CLI::Option* trimOpt = nullptr;
    const CLI::Option* ppOpt = nullptr;
};

// Adds FILE and the options above to `cmd`; exactly one of --draft/--mass is required.
// `o` must outlive the parse (keep it in a shared_ptr captured by the callback).
void addApplyOptions(CLI::App* cmd, ApplyOptions& o);

// The panel's inputs from the options. Throws CLI::ValidationError on a
// malformed --cg or --pp list.
ConditionInputs toInputs(const ApplyOptions& o);

struct AppliedCondition {
    AnalysisState state;
    ApplyOutcome outcome = ApplyOutcome::empty;  // applied or empty
};

// Imports FILE and applies the condition. A refused import, a refused input
// or a failed solve throws cli::Refused with the program's message.
AppliedCondition importAndApply(const ApplyOptions& o);

}  // namespace tavrels::cli
