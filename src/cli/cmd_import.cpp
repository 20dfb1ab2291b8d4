#include "cli_common.h"

namespace tavrels::cli {

void addImportCommand(CLI::App& app) {
    app.add_subcommand("import", "(not yet available)");
}

}  // namespace tavrels::cli
