#pragma once
// Operations on point arrays and on sequences of doubles, used everywhere to
// sort points, find extremes, select points by a coordinate test and remove
// elements, plus the side mirroring of a half station.
//
// Coordinate codes are "X", "Y", "Z" (exact, case-sensitive). Comparison codes
// for findd: "menordoque" (<), "maiordoque" (>), "maiorigual" (>=),
// "menorigual" (<=), "iguala" (==). Coordinates are compared as the float value
// widened exactly to double.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

struct TMyRec {
    TPoint3D Minimo{};
    std::int32_t Pos = 0;
};

struct TMyRec2 {
    double Minimo = 0.0;  // maximoDb also reports its maximum here
    std::int32_t Pos = 0;
};

struct TMyRec3 {
    TPoint3D Maximo{};
    std::int32_t Pos = 0;
};

// The records are in-out: when no element qualifies (empty array, all NaN in
// that coordinate, unknown code) the caller's record is left exactly as it was.
void minimo(const TPoint3DDynArray& a, std::string_view code, TMyRec& result);
void maximo(const TPoint3DDynArray& a, std::string_view code, TMyRec3& result);
void minimoDb(std::span<const double> v, TMyRec2& result);
// Does not skip NaN: a NaN element replaces the running maximum and the next
// element replaces the NaN. Precondition: v is not empty.
TMyRec2 maximoDb(std::span<const double> v);

// Indices (ascending) of the points whose coordinate passes the test. NaN
// passes the four inequalities and never "iguala". Unknown codes: empty.
std::vector<std::int32_t> findd(const TPoint3DDynArray& v, std::string_view code,
                                std::string_view comparison, double value);

// In-place selection sort by one coordinate (not stable). The resulting order
// of equal keys is exactly the one the selection sort's swaps give; the
// implementation reproduces it in O(n log n). Precondition: valid code, no NaN.
void Sortt(TPoint3DDynArray& a, std::string_view code);

void Flip(TPoint3DDynArray& a);

// Shift the tail left by one; the length does not change (the last element is
// left in place, so it is present twice). Precondition: 0 <= index < size.
void DeletePos(TPoint3DDynArray& a, std::int32_t index);
void DeletePosInt(std::vector<std::int32_t>& a, std::int32_t index);

// Half station [K, P1, ..., S] -> full section [S', ..., P1', K', K, P1, ..., S]
// where a prime negates Y (the centreline point appears as -0 and +0).
TPoint3DDynArray duplicaBORDO(const TPoint3DDynArray& NuvUno);

}  // namespace tavrels
