#pragma once
// The heel-sweep options shared by the gz and imo subcommands, and the sweep
// itself run to its end on an applied condition.
#include <CLI/CLI.hpp>

#include <optional>

#include "apply_options.h"
#include "stability/heel.h"

namespace tavrels::cli {

struct SweepOptions {
    double from = 0.0;   // --from ("De")
    double to = 180.0;   // --to ("Até")
    double step = 5.0;   // --step ("Passo")
};

void addSweepOptions(CLI::App* cmd, SweepOptions& o);

struct SweepRun {
    AnalysisState state;
    bool aborted = false;  // the sweep ended at the trim limit
    std::vector<WeightItem> items;  // as read from --items
    std::vector<TankLoad> tanks;    // the filled tanks
    std::vector<Opening> openings;  // as read from --openings
    Downflooding downflooding;      // of the condition swept
    AnalysisState applied;          // the condition before the sweep (with --openings only)
    ConditionInputs inputs;         // the condition applied
    std::optional<Project> project; // with --project
    std::vector<Compartment> compartments;  // as read from --compartments (or the project's)
    FreeSurfaceMode freeSurface = FreeSurfaceMode::fsm;
};

// Imports, applies and runs the sweep until it stops. A refused import,
// condition or start throws cli::Refused with the program's message.
SweepRun importApplyAndSweep(const ApplyOptions& a, const SweepOptions& o);

}  // namespace tavrels::cli
