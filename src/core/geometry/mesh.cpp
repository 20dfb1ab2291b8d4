/*
 * Resamples each station into points evenly spaced along its girth, joins consecutive resampled
 * stations into unindexed triangles plus end fans, and averages face normals over welded
 * positions. meshStations feeds interpMesh with each station's girth, panelMeshVertices reads the
 * resampled stations, and smoothNormals takes every three vertices of that flat list as one
 * triangle.
 */
#include "geometry/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace tavrels {

namespace {

double distance3(const TPoint3D& a, const TPoint3D& b) {
    // The differences and their squares are taken in long double before the result is rounded to a
    // double.
    const long double dx = (long double)a.X - b.X, dy = (long double)a.Y - b.Y, dz = (long double)a.Z - b.Z;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// The point at the distance rem from P towards Q, as the resampling places it.
TPoint3D along(const TPoint3D& P, const TPoint3D& Q, double rem) {
    // Only Y and Z move; the point keeps P's X. Axis-parallel segments add rem directly, and other
    // segments follow atan(dz/dy), turned by pi when Q lies at lower Y, so the step points from P
    // towards Q. When P equals Q, no branch applies and P is returned.
    const long double py = P.Y, pz = P.Z, r = rem;
    long double y = py, z = pz;
    if (P.Y == Q.Y && P.Z < Q.Z) {
        z = pz + r;
    } else if (P.Y == Q.Y && P.Z > Q.Z) {
        z = pz - r;
    } else if (P.Y < Q.Y && P.Z == Q.Z) {
        y = py + r;
    } else if (P.Y > Q.Y && P.Z == Q.Z) {
        y = py - r;
    } else if (P.Y != Q.Y && P.Z != Q.Z) {
        const double phi = std::atan((double(P.Z) - Q.Z) / (double(P.Y) - Q.Y));
        const double a = P.Y > Q.Y ? phi + std::numbers::pi : phi;
        y = py + r * std::cos((long double)a);
        z = pz + r * std::sin((long double)a);
    }
    return {P.X, static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

TPoint3DDynArray interpMesh(const TPoint3DDynArray& Nuv, std::int32_t N, double perim) {
    // Fewer than two points cannot hold both ends, so N is raised to 2.
    if (N < 2) N = 2;
    TPoint3DDynArray out(static_cast<std::size_t>(N));
    if (Nuv.empty()) return out;
    const std::size_t last = Nuv.size() - 1;
    // Example: perim 10 with N 6 gives step 2, so output point k lies 2k along the girth.
    const double step = perim / double(N - 1);
    out[0] = Nuv[0];
    std::size_t i = 0;
    for (std::int32_t s = 1; s <= N - 2; ++s) {
        TPoint3D& q = out[std::size_t(s)];
        const TPoint3D& prev = out[std::size_t(s - 1)];
        // A one-point station repeats that point in every slot.
        if (last == 0) {
            q = Nuv[0];
            continue;
        }
        double acc = 0.0;
        TPoint3D P{};
        bool ranOut = false;
        // Segments are summed from i until the sum passes step. While nothing has been summed yet,
        // the segment starts at the previous output point, so distance is measured from where the
        // last point was placed. A NaN sum keeps walking until the points run out.
        while (acc <= step || std::isnan(acc)) {
            if (i >= last) {  // nothing left to walk: never past the last point
                ranOut = true;
                break;
            }
            ++i;
            P = (acc == 0.0) ? prev : Nuv[i - 1];
            acc += distance3(P, Nuv[i]);
        }
        if (ranOut) {
            q = Nuv[last];
            i = last - 1;  // the next walk starts on the last segment again
            continue;
        }
        // The overshooting segment is taken back out, so acc is the distance up to P. i steps back
        // so the next walk starts on this segment again, and the new point lies step - acc from P
        // towards Nuv[i+1].
        acc -= distance3(P, Nuv[i]);
        --i;
        q = along(P, Nuv[i + 1], step - acc);
        q.X = Nuv[0].X;
    }
    // The end is pinned to the station's last point whatever the girth, so rounding in the walk
    // never leaves the outline short.
    out[std::size_t(N - 1)] = Nuv[last];
    return out;
}

bool validPanelCount(long long a) { return a >= 2 && a <= 200 && a % 2 == 0; }

Hull meshStations(const Hull& Nuvem, const std::vector<double>& perTot, std::int32_t a) {
    Hull out;
    out.reserve(Nuvem.size());
    // Example: a = 100 panels give 51 points per resampled station.
    const std::int32_t n = meshPointsPerStation(a);
    for (std::size_t s = 0; s < Nuvem.size(); ++s)
        out.push_back(interpMesh(Nuvem[s], n, s < perTot.size() ? perTot[s] : 0.0));
    return out;
}

std::vector<TPoint3D> panelMeshVertices(const Hull& M) {
    std::vector<TPoint3D> v;
    auto put = [&v](const TPoint3D& p) { v.push_back({p.X, -p.Z, p.Y}); };
    if (M.empty()) return v;
    std::size_t count = 0;
    // The strip count is exact; the fans are reserved at three slots per point, a little above the
    // n - 2 triangles each one needs.
    for (std::size_t j = 0; j + 1 < M.size(); ++j) {
        // Stations of different sizes are joined only over their common prefix; the extra points
        // of the longer one get no triangles.
        const std::size_t n = std::min(M[j].size(), M[j + 1].size());
        if (n >= 2) count += 6 * (n - 1);
    }
    v.reserve(count + 3 * (M.front().size() + M.back().size()));
    for (std::size_t j = 0; j + 1 < M.size(); ++j) {
        const auto& a = M[j];
        const auto& b = M[j + 1];
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t k = 0; k + 1 < n; ++k) {
            // Each quad k between stations j and j+1 becomes two triangles sharing the diagonal
            // a[k+1] to b[k].
            put(a[k]), put(a[k + 1]), put(b[k]);
            put(a[k + 1]), put(b[k]), put(b[k + 1]);
        }
    }
    // Each end station is closed by a fan from its first point, and a station with fewer than
    // three points adds none. With a single station, front and back are the same, so its fan is
    // written twice.
    for (const auto* st : {&M.front(), &M.back()}) {
        for (std::size_t k = 1; k + 1 < st->size(); ++k) put((*st)[0]), put((*st)[k]), put((*st)[k + 1]);
    }
    return v;
}

std::vector<TPoint3D> smoothNormals(const std::vector<TPoint3D>& vertices, float weld) {
    struct Key {
        long long x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<long long>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
        }
    };
    // A weld of zero or less falls back to a cell of 1e-6.
    const double cell = weld > 0.0f ? double(weld) : 1e-6;
    auto keyOf = [cell](const TPoint3D& p) {
        // Positions are snapped to a grid of cell size; vertices weld only when they round to the
        // same cell, so two close points on either side of a cell boundary stay apart.
        return Key{std::llround(double(p.X) / cell), std::llround(double(p.Y) / cell), std::llround(double(p.Z) / cell)};
    };
    std::unordered_map<Key, std::size_t, KeyHash> slot;
    slot.reserve(vertices.size());
    std::vector<std::size_t> slotOf(vertices.size());
    std::vector<std::array<double, 3>> sum;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        // Each new cell gets the next index into sum, and slotOf maps every vertex to its cell's
        // sum.
        auto [it, added] = slot.try_emplace(keyOf(vertices[k]), sum.size());
        if (added) sum.push_back({0.0, 0.0, 0.0});
        slotOf[k] = it->second;
    }
    // Vertices are read in threes; one or two left over at the end add no face normal.
    for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
        const TPoint3D &a = vertices[t], &b = vertices[t + 1], &c = vertices[t + 2];
        const double ux = double(b.X) - a.X, uy = double(b.Y) - a.Y, uz = double(b.Z) - a.Z;
        const double vx = double(c.X) - a.X, vy = double(c.Y) - a.Y, vz = double(c.Z) - a.Z;
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more.
        const std::array<double, 3> n = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
        for (std::size_t k = t; k < t + 3; ++k) {
            auto& s = sum[slotOf[k]];
            // A face normal pointing against what its slot has summed so far is flipped before
            // adding. The first one into an empty slot adds as it is, since its dot product with
            // zero is not negative.
            const double sign = (s[0] * n[0] + s[1] * n[1] + s[2] * n[2]) < 0.0 ? -1.0 : 1.0;
            for (int c3 = 0; c3 < 3; ++c3) s[std::size_t(c3)] += sign * n[std::size_t(c3)];
        }
    }
    std::vector<TPoint3D> normals(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const auto& s = sum[slotOf[k]];
        const double len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        // A position whose normals cancel, or that touches only degenerate triangles, gets (0, -1,
        // 0).
        normals[k] = len > 0.0 ? TPoint3D{float(s[0] / len), float(s[1] / len), float(s[2] / len)}
                               : TPoint3D{0.0f, -1.0f, 0.0f};
    }
    return normals;
}

}  // namespace tavrels
