#include "cli_common.h"

namespace tavrels::cli {

void addGzCommand(CLI::App& app) {
    app.add_subcommand("gz", "(not yet available)");
}

}  // namespace tavrels::cli
