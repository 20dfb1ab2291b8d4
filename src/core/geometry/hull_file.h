#pragma once
// Opening a hull file of either kind: an offsets text file, or an STL surface
// mesh (by its ".stl" extension, in any case) sliced into stations.
#include <string>

#include "geometry/offsets.h"
#include "geometry/slice.h"

namespace tavrels {

struct HullFileOptions {
    bool keepOrder = false;  // offsets: each station is its outline in the file's order
    SliceOptions slice;      // STL: how many stations, their spacing, the scale
};

bool isStlPath(const std::string& path);

ImportResult importHull(const std::string& path, double T0, const HullFileOptions& options);

}  // namespace tavrels
