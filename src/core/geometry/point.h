#pragma once
// Hull geometry is stored in single precision; every sum, integral and result
// is computed in double (or wider). Storing back to float where the program
// does is part of its behaviour: point order and several tie-breaks depend on it.
#include <vector>

namespace tavrels {

struct TPoint3D {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

using TPoint3DDynArray = std::vector<TPoint3D>;

// One station per entry, in ascending X.
using Hull = std::vector<TPoint3DDynArray>;

}  // namespace tavrels
