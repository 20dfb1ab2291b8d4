// libFuzzer target: any bytes as a project file (.tavrels). The reader must
// refuse them with a message, or give a project that writes back to a text
// it reads again as the same project; a project it gives is then checked as
// opening it would (its offsets imported, its condition applied), which must
// end in a refusal or nothing at all, never in a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/project.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const tavrels::ProjectRead r = tavrels::readProject(contents);
    if (!r.ok()) {
        require(!r.error.empty(), "a refusal says why");
        return 0;
    }
    const std::string written = tavrels::writeProject(*r.project);
    const tavrels::ProjectRead again = tavrels::readProject(written);
    require(again.ok(), "a project written reads back");
    require(tavrels::writeProject(*again.project) == written, "the round trip is stable");
    (void)tavrels::checkProject(*r.project);
    return 0;
}
