#include "cli_common.h"

namespace tavrels::cli {

void addHydroCommand(CLI::App& app) {
    app.add_subcommand("hydro", "(not yet available)");
}

}  // namespace tavrels::cli
