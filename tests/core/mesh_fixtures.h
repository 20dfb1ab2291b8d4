#pragma once
// Closed triangle meshes of hulls with closed-form hydrostatics, written as
// STL (binary or text), for the reader and the slicer.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "geometry/point.h"

namespace tavrels::meshes {

using Corners = std::vector<TPoint3D>;

inline void tri(Corners& c, TPoint3D a, TPoint3D b, TPoint3D d) {
    c.push_back(a);
    c.push_back(b);
    c.push_back(d);
}

inline void quad(Corners& c, TPoint3D a, TPoint3D b, TPoint3D d, TPoint3D e) {
    tri(c, a, b, d);
    tri(c, a, d, e);
}

// Box L x B x D, stern at X = 0, centred on Y, keel at Z = 0: 12 triangles.
inline Corners box(float L, float B, float D) {
    const float y = B / 2;
    const TPoint3D p[8] = {{0, -y, 0}, {L, -y, 0}, {L, y, 0}, {0, y, 0},
                           {0, -y, D}, {L, -y, D}, {L, y, D}, {0, y, D}};
    Corners c;
    quad(c, p[0], p[3], p[2], p[1]);  // bottom
    quad(c, p[4], p[5], p[6], p[7]);  // deck
    quad(c, p[0], p[1], p[5], p[4]);  // port side
    quad(c, p[2], p[3], p[7], p[6]);  // starboard side
    quad(c, p[0], p[4], p[7], p[3]);  // stern
    quad(c, p[1], p[2], p[6], p[5]);  // bow
    return c;
}

// Horizontal circular cylinder of radius R along X, axis at Z = R: n sides
// around (a vertex at the keel and at the top), closed by two end fans.
inline Corners cylinder(float R, float L, int n) {
    std::vector<TPoint3D> ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n;
        ring.push_back({0, float(R * std::sin(a)), float(R - R * std::cos(a))});
    }
    ring[0].Y = 0;
    ring[static_cast<std::size_t>(n / 2)].Y = 0;
    Corners c;
    const auto at = [&](int k, float x) { TPoint3D p = ring[static_cast<std::size_t>(k % n)]; p.X = x; return p; };
    for (int k = 0; k < n; ++k) {
        quad(c, at(k, 0), at(k, L), at(k + 1, L), at(k + 1, 0));
        tri(c, {0, 0, R}, at(k + 1, 0), at(k, 0));
        tri(c, {L, 0, R}, at(k, L), at(k + 1, L));
    }
    return c;
}

// Wigley hull y = (B/2)(1 - xi^2)(1 - ((T - z)/T)^2), wall-sided from T to D,
// with a flat deck: the starboard half, open on the centre plane, or the
// whole hull when `whole`. nx intervals along, nz below T and nz/5 above.
inline Corners wigley(float L, float B, float T, float D, int nx, int nz, bool whole) {
    const int nAbove = std::max(1, nz / 5);
    std::vector<float> zs;
    for (int j = 0; j <= nz; ++j) zs.push_back(T * float(j) / float(nz));
    for (int j = 1; j <= nAbove; ++j) zs.push_back(T + (D - T) * float(j) / float(nAbove));
    const auto y = [&](float x, float z) {
        const double xi = 2.0 * x / L - 1.0;
        const double s = z < T ? 1.0 - std::pow((T - z) / T, 2.0) : 1.0;
        return float(B / 2 * (1.0 - xi * xi) * s);
    };
    Corners half;
    for (int i = 0; i < nx; ++i) {
        const float x0 = L * float(i) / float(nx), x1 = L * float(i + 1) / float(nx);
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
            const float z0 = zs[j], z1 = zs[j + 1];
            quad(half, {x0, y(x0, z0), z0}, {x0, y(x0, z1), z1}, {x1, y(x1, z1), z1}, {x1, y(x1, z0), z0});
        }
        quad(half, {x0, y(x0, D), D}, {x0, 0, D}, {x1, 0, D}, {x1, y(x1, D), D});
    }
    if (!whole) return half;
    // Both halves, without the slivers that lie in the centre plane (at the
    // keel's ends): in the whole hull they would be faces inside it.
    Corners all;
    for (std::size_t t = 0; t < half.size(); t += 3) {
        if (half[t].Y == 0 && half[t + 1].Y == 0 && half[t + 2].Y == 0) continue;
        tri(all, half[t], half[t + 1], half[t + 2]);
        tri(all, {half[t].X, -half[t].Y, half[t].Z}, {half[t + 2].X, -half[t + 2].Y, half[t + 2].Z},
            {half[t + 1].X, -half[t + 1].Y, half[t + 1].Z});
    }
    return all;
}

// A hull lofted through closed rings of the same number of points (each
// ring at one X, Y Z pairs around the section), with a quad between the
// rings and each end closed by a fan from `endCentre` (a point inside both
// end rings, on the centre plane).
struct Ring {
    float x;
    std::vector<std::pair<float, float>> yz;
};

inline Corners loft(const std::vector<Ring>& rings, float endCentreZ) {
    Corners c;
    const auto at = [&](std::size_t r, std::size_t k) {
        const Ring& g = rings[r];
        const auto& p = g.yz[k % g.yz.size()];
        return TPoint3D{g.x, p.first, p.second};
    };
    const std::size_t n = rings.front().yz.size();
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (std::size_t k = 0; k < n; ++k) quad(c, at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r + 1, k));
    const std::size_t last = rings.size() - 1;
    for (std::size_t k = 0; k < n; ++k) {
        tri(c, {rings.front().x, 0, endCentreZ}, at(0, k), at(0, k + 1));
        tri(c, {rings.back().x, 0, endCentreZ}, at(last, k + 1), at(last, k));
    }
    return c;
}

// A hull of V sections (20 wide, 10 deep, chines at Z = 3) whose keel dips
// from Z = 2 at the ends to Z = 0 at X = 55 of its 100 m: at 11 even stations
// the lowest point lies between two cuts.
inline Corners vKeel() {
    const auto ring = [](float x, float keel) {
        return Ring{x, {{0, keel}, {10, 3}, {10, 10}, {0, 10}, {-10, 10}, {-10, 3}}};
    };
    return loft({ring(0, 2), ring(55, 0), ring(100, 2)}, 6);
}

inline void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

inline void putFloat(std::string& s, float f) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    put32(s, v);
}

inline std::string binaryStl(const Corners& c, const std::string& header = "tavrels test mesh") {
    std::string s = header;
    s.resize(80, ' ');
    put32(s, static_cast<std::uint32_t>(c.size() / 3));
    for (std::size_t t = 0; t + 2 < c.size(); t += 3) {
        for (int k = 0; k < 3; ++k) putFloat(s, 0.0f);
        for (int k = 0; k < 3; ++k) {
            putFloat(s, c[t + k].X);
            putFloat(s, c[t + k].Y);
            putFloat(s, c[t + k].Z);
        }
        s += std::string(2, '\0');
    }
    return s;
}

inline std::string textStl(const Corners& c) {
    std::string s = "solid hull\n";
    char line[160];
    for (std::size_t t = 0; t + 2 < c.size(); t += 3) {
        s += "  facet normal 0 0 0\n    outer loop\n";
        for (int k = 0; k < 3; ++k) {
            std::snprintf(line, sizeof line, "      vertex %.9g %.9g %.9g\n", double(c[t + k].X), double(c[t + k].Y),
                          double(c[t + k].Z));
            s += line;
        }
        s += "    endloop\n  endfacet\n";
    }
    return s + "endsolid hull\n";
}

}  // namespace tavrels::meshes
