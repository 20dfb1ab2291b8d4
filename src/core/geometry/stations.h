#pragma once
// Station assembly: groups the sorted, shifted offsets into half stations,
// orders each from the keel to the sheer, puts its innermost point on the
// centreline, and derives the keel point, the sheer point and the girth.
#include <cstdint>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

struct AssembledStations {
    Hull Nuvem;                  // half stations, keel .. sheer
    std::vector<double> xbal;
    std::vector<double> qz;
    TPoint3DDynArray Quilha;     // N points
    TPoint3DDynArray Borda;      // half sheer line, N + 2 points
    std::vector<double> perTot;  // half girths
    std::int32_t iter = 0;       // N - 1
};

// Cotas: sorted by X with Sortt and shifted (least X and least Z are 0).
AssembledStations assembleStations(const TPoint3DDynArray& Cotas);

// Orders one station in place (Y sort, near-duplicate runs by Z, orientation,
// start point on the centreline, distance ordering). Exposed for tests.
void orderStation(TPoint3DDynArray& station);

}  // namespace tavrels
