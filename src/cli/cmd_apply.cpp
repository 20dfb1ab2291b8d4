#include "cli_common.h"

namespace tavrels::cli {

void addApplyCommand(CLI::App& app) {
    app.add_subcommand("apply", "(not yet available)");
}

}  // namespace tavrels::cli
