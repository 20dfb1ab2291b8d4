#include "cli_common.h"

namespace tavrels::cli {

void addSolveCommand(CLI::App& app) {
    app.add_subcommand("solve", "(not yet available)");
}

}  // namespace tavrels::cli
