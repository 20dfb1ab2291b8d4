/*
 * Builds the stations of an import whose points keep their outline order. Each station taken from
 * Cotas is refused if it lies on both sides, mirrored onto +Y, turned so that its outline closed
 * along the centreline has positive shoelace area (keel first, running up the side), and refused
 * if that outline crosses itself. Its X, lowest Z, keel point, sheer point and girth are stored
 * beside it. crossesItself and signedArea both work on the ring that closedOutline builds.
 */
#include "geometry/ordered_stations.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/deck_edge.h"

namespace tavrels {

namespace {

struct P2 {
    double y = 0.0, z = 0.0;
};

// Twice the signed area of triangle abc: positive when c lies to the left of a→b. With a = (0,0),
// b = (1,0), c = (0,1) it gives 1.
double cross(const P2& a, const P2& b, const P2& c) {
    return (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
}

int sign(double v) { return (v > 0.0) - (v < 0.0); }

// Each segment strictly crosses the line of the other.
bool properlyCross(const P2& a, const P2& b, const P2& c, const P2& d) {
    // A zero orientation (an end touching the other segment, or collinear segments) makes its
    // product zero, so touching never counts as crossing.
    const int o1 = sign(cross(a, b, c)), o2 = sign(cross(a, b, d));
    const int o3 = sign(cross(c, d, a)), o4 = sign(cross(c, d, b));
    return o1 * o2 < 0 && o3 * o4 < 0;
}

// The closed half outline: the points, then back down the centreline.
std::vector<P2> closedOutline(const TPoint3DDynArray& half) {
    std::vector<P2> ring;
    ring.reserve(half.size() + 2);
    for (const TPoint3D& p : half) ring.push_back({p.Y, p.Z});
    // Needs a non-empty half. An end already on the centreline adds no foot; the ring closes from
    // its last point back to ring[0].
    if (half.back().Y != 0.0f) ring.push_back({0.0, half.back().Z});
    if (half.front().Y != 0.0f) ring.push_back({0.0, half.front().Z});
    return ring;
}

double signedArea(const TPoint3DDynArray& half) {
    const std::vector<P2> ring = closedOutline(half);
    long double a = 0.0L;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const P2& p = ring[i];
        const P2& q = ring[(i + 1) % ring.size()];
        // Shoelace sum in long double. For the half [(Y 1, Z 0), (1, 1)] the ring is (1,0), (1,1),
        // (0,1), (0,0), the terms are 1, 1, 0, 0, and the area is +1.
        a += static_cast<long double>(p.y) * q.z - static_cast<long double>(q.y) * p.z;
    }
    return static_cast<double>(a / 2.0L);
}

// Length along the given points only; the closing run down the centreline is not counted.
double girth(const TPoint3DDynArray& s) {
    long double sum = 0.0L;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const long double dy = static_cast<long double>(s[i].Y) - s[i - 1].Y;
        const long double dz = static_cast<long double>(s[i].Z) - s[i - 1].Z;
        sum += std::sqrt(dy * dy + dz * dz);
    }
    return static_cast<double>(sum);
}

// The deck edge drawn as the sheer line: the station's sheer point, the one
// the deck-edge immersion angle takes.
TPoint3D deckEdge(const TPoint3DDynArray& s) { return s[deckEdgeIndex(s)]; }

}  // namespace

std::string msgSelfCrossing(double x) {
    std::array<char, 64> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, 4).ptr;
    return "A baliza em X = " + std::string(buf.data(), end) +
           " cruza a si mesma: com \"Manter a ordem dos pontos\", os pontos de cada baliza seguem o contorno "
           "da seção, da quilha ao convés, sem cruzá-lo.";
}

bool crossesItself(const TPoint3DDynArray& half) {
    if (half.size() < 2) return false;
    const std::vector<P2> ring = closedOutline(half);
    const std::size_t n = ring.size();
    // A ring of three segments has no pair that is not neighbours.
    if (n < 4) return false;
    // A sweep upwards: segments sorted by their lowest point, each tested only
    // against the segments still open at that height. A dense outline from a
    // surface mesh has thousands of points; few segments share a height.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    const auto lo = [&](std::size_t i) { return std::min(ring[i].z, ring[(i + 1) % n].z); };
    const auto hi = [&](std::size_t i) { return std::max(ring[i].z, ring[(i + 1) % n].z); };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lo(a) < lo(b); });
    std::vector<std::size_t> open;
    for (std::size_t i : order) {
        const double z = lo(i);
        // Later segments start no lower than z, so a segment ending below z can meet none of them.
        std::erase_if(open, [&](std::size_t j) { return hi(j) < z; });
        for (std::size_t j : open) {
            const std::size_t d = i > j ? i - j : j - i;
            // d == n - 1 is the first and last segment, which share ring[0].
            if (d == 1 || d == n - 1) continue;  // neighbours share a point
            if (properlyCross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return true;
        }
        open.push_back(i);
    }
    return false;
}

AssembledStations assembleOrderedStations(const TPoint3DDynArray& Cotas, double xOrigin) {
    AssembledStations out;
    // iter -1 with empty vectors marks no stations; a refusal looks the same but carries error.
    out.iter = -1;
    if (Cotas.empty()) return out;
    const auto refuse = [](std::string message) {
        AssembledStations refused;
        refused.iter = -1;
        refused.error = std::move(message);
        return refused;
    };
    // Borda ends with one entry per station plus one at each end.
    out.Borda.push_back({});  // position 0 is filled once the first sheer is known

    std::size_t begin = 0;
    while (begin < Cotas.size()) {
        TPoint3DDynArray station = takeStation(Cotas, begin);
        const float x = station.front().X;
        if (auto refused = bothSidesRefusal(station)) return std::move(*refused);
        // Mirroring comes after the both-sides check, so only a station wholly on -Y is turned to
        // +Y.
        for (TPoint3D& p : station) p.Y = std::fabs(p.Y);
        const double area = signedArea(station);
        // Zero area (every point on the centreline) falls back to Z, so the lower end comes first.
        if (area < 0.0 || (area == 0.0 && station.back().Z < station.front().Z))
            std::reverse(station.begin(), station.end());
        if (crossesItself(station)) return refuse(msgSelfCrossing(double(x) + xOrigin));

        float qz = station.front().Z;
        for (const TPoint3D& p : station) qz = std::min(qz, p.Z);
        out.xbal.push_back(x);
        out.qz.push_back(qz);
        out.Quilha.push_back({x, 0.0f, qz});
        out.Borda.push_back(deckEdge(station));
        out.perTot.push_back(girth(station));
        out.Nuvem.push_back(std::move(station));
    }
    out.Borda[0] = {out.Nuvem.front().front().X, 0.0f, out.Borda[1].Z};
    // Before this push the last entry is the last station's sheer point, so both end entries take
    // the sheer Z of their nearest station, on the centreline.
    out.Borda.push_back({out.Nuvem.back().front().X, 0.0f, out.Borda[out.Borda.size() - 1].Z});
    out.iter = static_cast<std::int32_t>(out.Nuvem.size()) - 1;
    return out;
}

}  // namespace tavrels
