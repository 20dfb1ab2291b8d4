/*
 * Finds the sheer point of a half station. It walks back from the last point while each segment
 * towards the keel goes outwards and falls no more than 45°, passing over points that nearly
 * repeat.
 */
#include "geometry/deck_edge.h"

#include <algorithm>
#include <cmath>

namespace tavrels {

std::size_t deckEdgeIndex(std::span<const TPoint3D> half) {
    if (half.empty()) return 0;
    double yMax = 0.0, zMin = half.front().Z, zMax = zMin;
    for (const TPoint3D& p : half) {
        yMax = std::max(yMax, std::fabs(double(p.Y)));
        zMin = std::min(zMin, double(p.Z));
        zMax = std::max(zMax, double(p.Z));
    }
    // The tolerance scales with the station's extent; a station of one repeated point gives 0, and
    // then only exact repeats are passed over.
    const double tiny = 1e-6 * (yMax + (zMax - zMin));
    std::size_t edge = half.size() - 1;
    for (std::size_t k = half.size() - 1; k > 0; --k) {
        // From half[k] on to the next point back, towards the keel.
        const double dy = double(half[k - 1].Y) - half[edge].Y;
        const double dz = double(half[k - 1].Z) - half[edge].Z;
        if (std::fabs(dy) <= tiny && std::fabs(dz) <= tiny) continue;
        if (!(dy > 0.0 && std::fabs(dz) <= dy)) break;
        edge = k - 1;
    }
    return edge;
}

}  // namespace tavrels
