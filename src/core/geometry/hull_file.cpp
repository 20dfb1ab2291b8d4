/*
 * Chooses the importer by file name alone: a path ending in ".stl" in any letter case is sliced as
 * a mesh, and any other path is read as offsets text.
 */
#include "geometry/hull_file.h"

#include <cctype>

namespace tavrels {

bool isStlPath(const std::string& path) {
    // A path shorter than four characters cannot hold the extension, so it goes to the offsets
    // reader.
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".stl";
}

ImportResult importHull(const std::string& path, double T0, const HullFileOptions& options) {
    if (isStlPath(path)) return importStlFile(path, T0, options.slice);
    return importOffsetsFile(path, T0, ImportOptions{.keepOrder = options.keepOrder});
}

}  // namespace tavrels
