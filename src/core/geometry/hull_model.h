#pragma once
// The imported hull, in the body frame: X from the aftmost station (0) to Loa,
// Y across (centreline 0, symmetric after mirroring), Z up from the lowest offset.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

struct Limits {
    double LimXneg = 0.0, LimXpos = 0.0;
    double LimYneg = 0.0, LimYpos = 0.0;
    double LimZneg = 0.0, LimZpos = 0.0;
};

// A vertical marker line: lower and upper end point.
using MarkerLine = std::array<TPoint3D, 2>;

struct HullModel {
    std::string filename;
    TPoint3DDynArray Cotas;       // offsets as read: rounded, sorted by X, shifted
    Hull Nuvem;                   // full stations, sheer (-Y) .. keel .. sheer (+Y)
    std::vector<double> xbal;     // X of each station
    std::vector<double> qz;       // least Z of each station
    TPoint3DDynArray Quilha;      // keel line, one point per station
    TPoint3DDynArray Borda;       // full sheer line, 2N + 4 points
    std::vector<double> perTot;   // girth of each full station
    double Loa = 0.0;
    double Boca = 0.0;
    double Depth = 0.0;
    std::int32_t iter = 0;        // N - 1 after the import

    bool empty() const { return Nuvem.empty(); }
    std::size_t stations() const { return Nuvem.size(); }
};

}  // namespace tavrels
