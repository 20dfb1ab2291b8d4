#include "cli_common.h"

namespace tavrels::cli {

void addImoCommand(CLI::App& app) {
    app.add_subcommand("imo", "(not yet available)");
}

}  // namespace tavrels::cli
