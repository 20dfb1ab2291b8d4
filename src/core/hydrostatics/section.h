#pragma once
// Polygon primitives: area and centroid of a closed list (first point repeated
// at the end; no implicit closing edge), turn direction, segment intersection.
#include <array>
#include <optional>
#include <string_view>

#include "geometry/point.h"

namespace tavrels {

// "baliza": (u, v) = (Y, Z) -> [area, cY, cZ]; "waterp": (u, v) = (X, Y) ->
// [area, cX, cY]. Signed area (counter-clockwise positive). Any other kind:
// no result. A zero-area polygon has area 0 and a finite centroid.
std::optional<std::array<double, 3>> centroxy(const TPoint3DDynArray& baliza, std::string_view tipo);

// 0 collinear, 2 clockwise (v > 0), 1 otherwise (also NaN). X and Y only.
int direcao(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c);

// Do segments p1-p2 and p3-p4 (X, Y) have a point in common?
bool interseta(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4);

}  // namespace tavrels
