// tavrels-cli: the hydrostatic core as a batch tool with JSON output.
#include <CLI/CLI.hpp>

#include "cli_common.h"

int main(int argc, char** argv) {
    CLI::App app{"Tavrels: hydrostatics and intact stability of monohulls (batch tool)"};
    app.require_subcommand(1);
    tavrels::cli::addImportCommand(app);
    tavrels::cli::addHydroCommand(app);
    tavrels::cli::addSolveCommand(app);
    tavrels::cli::addApplyCommand(app);
    tavrels::cli::addGzCommand(app);
    tavrels::cli::addImoCommand(app);
    tavrels::cli::addCurvesCommand(app);
    tavrels::cli::addKnCommand(app);
    tavrels::cli::addMaxKgCommand(app);
    tavrels::cli::addGridCommand(app);
    tavrels::cli::addReportCommand(app);
    tavrels::cli::addSliceCommand(app);
    tavrels::cli::addTanksCommand(app);
    tavrels::cli::addDamageCommand(app);
    tavrels::cli::addStrengthCommand(app);
    tavrels::cli::addBookletCommand(app);
    // Parses, checks every number, runs, and maps every outcome to an exit status.
    return tavrels::cli::runCommandLine(app, argc, argv);
}
