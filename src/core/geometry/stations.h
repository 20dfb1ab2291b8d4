#pragma once
// Station assembly: groups the sorted, shifted offsets into half stations,
// orders each from the keel to the sheer, puts its innermost point on the
// centreline, and derives the keel point, the sheer point and the girth.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

inline constexpr const char* kMsgBothSides = "O arquivo contém pontos nos dois bordos. Importe apenas UM BORDO!";

// The station refused with kMsgBothSides: its X (as assembled) and the side
// that holds fewer of its points (the likely slip), for the message.
struct BothSidesStation {
    float X = 0.0f;
    bool fewerOnNegative = true;
};

struct AssembledStations {
    Hull Nuvem;                  // half stations, keel .. sheer
    std::vector<double> xbal;
    std::vector<double> qz;
    TPoint3DDynArray Quilha;     // N points
    TPoint3DDynArray Borda;      // half sheer line, N + 2 points
    std::vector<double> perTot;  // half girths
    std::int32_t iter = 0;       // N - 1
    std::string error;           // set (and everything else empty) when refused
    std::optional<BothSidesStation> bothSides;  // set with kMsgBothSides
    bool ok() const { return error.empty(); }
};

// The points of the sorted offsets from `begin` that share its X: one
// station. `begin` moves past them.
TPoint3DDynArray takeStation(const TPoint3DDynArray& Cotas, std::size_t& begin);

// The refusal (kMsgBothSides, with the station's X and the side holding fewer
// of its points) of a station with points on both sides of the centreline
// (Y > 0 and Y < 0); nothing when it lies on one side.
std::optional<AssembledStations> bothSidesRefusal(const TPoint3DDynArray& station);

// Cotas: sorted by X with Sortt and shifted (least X and least Z are 0).
// A station holding points on both sides of the centreline (Y > 0 and Y < 0)
// is refused with kMsgBothSides: the file must hold one side only.
AssembledStations assembleStations(const TPoint3DDynArray& Cotas);

// Orders one station in place (a station given on the -Y side is mirrored to
// +Y first; then the Y sort, near-duplicate runs by Z, orientation, start
// point on the centreline, distance ordering). Precondition: the station does
// not hold points on both sides. Exposed for tests.
void orderStation(TPoint3DDynArray& station);

}  // namespace tavrels
