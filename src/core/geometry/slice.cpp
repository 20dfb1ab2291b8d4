#include "geometry/slice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <utility>

#include "geometry/ordered_stations.h"
#include "geometry/stl.h"

namespace tavrels {

namespace {

SlicedHull refuse(std::string message) {
    SlicedHull s;
    s.error = std::move(message);
    return s;
}

std::string fixed4(double v) {
    std::array<char, 64> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 4).ptr;
    return std::string(buf.data(), end);
}

std::string cutMessage(double x, const char* what) { return "O corte da malha em X = " + fixed4(x) + " " + what; }

// ---- welding: corners with the same coordinates are one vertex ----

std::uint32_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v); }

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

struct Welded {
    std::vector<TPoint3D> vertex;
    std::vector<std::uint32_t> id;  // one per corner
};

Welded weld(const std::vector<TPoint3D>& corners) {
    Welded w;
    w.id.resize(corners.size());
    std::size_t cap = 16;
    while (cap < 2 * corners.size()) cap *= 2;
    std::vector<std::uint32_t> table(cap, UINT32_MAX);
    const std::size_t mask = cap - 1;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TPoint3D& p = corners[i];
        const std::uint32_t bx = bitsOf(p.X), by = bitsOf(p.Y), bz = bitsOf(p.Z);
        std::size_t slot = mix((std::uint64_t{bx} << 32 | by) ^ mix(bz)) & mask;
        while (true) {
            const std::uint32_t v = table[slot];
            if (v == UINT32_MAX) {
                table[slot] = static_cast<std::uint32_t>(w.vertex.size());
                w.id[i] = table[slot];
                w.vertex.push_back({p.X == 0.0f ? 0.0f : p.X, p.Y == 0.0f ? 0.0f : p.Y, p.Z == 0.0f ? 0.0f : p.Z});
                break;
            }
            const TPoint3D& q = w.vertex[v];
            if (bitsOf(q.X) == bx && bitsOf(q.Y) == by && bitsOf(q.Z) == bz) {
                w.id[i] = v;
                break;
            }
            slot = (slot + 1) & mask;
        }
    }
    return w;
}

std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
}

// ---- cutting and chaining ----

struct YZ {
    float y = 0.0f, z = 0.0f;
};

struct Segment {
    std::uint64_t key[2];
    YZ p[2];
};

// Where the plane x = c meets the edge from a (x < c) to b (x >= c). Both
// triangles of the edge find the very same point, so the cut chains by edge.
YZ crossing(const TPoint3D& a, const TPoint3D& b, double c) {
    const double t = (c - double(a.X)) / (double(b.X) - double(a.X));
    return {static_cast<float>(double(a.Y) + t * (double(b.Y) - double(a.Y))),
            static_cast<float>(double(a.Z) + t * (double(b.Z) - double(a.Z)))};
}

// The cut's polylines: loops (closed) and chains ending on open edges.
struct Polyline {
    std::vector<YZ> p;
    bool closed = false;
};

bool chain(const std::vector<Segment>& segs, std::vector<Polyline>& out) {
    const std::size_t ends = 2 * segs.size();
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byKey(ends);
    for (std::size_t e = 0; e < ends; ++e) byKey[e] = {segs[e / 2].key[e % 2], static_cast<std::uint32_t>(e)};
    std::sort(byKey.begin(), byKey.end());
    std::vector<std::int64_t> partner(ends, -1);
    for (std::size_t i = 0; i < ends;) {
        std::size_t j = i + 1;
        while (j < ends && byKey[j].first == byKey[i].first) ++j;
        if (j - i > 2) return false;
        if (j - i == 2) {
            partner[byKey[i].second] = byKey[i + 1].second;
            partner[byKey[i + 1].second] = byKey[i].second;
        }
        i = j;
    }
    std::vector<char> seen(segs.size(), 0);
    const auto point = [&](std::size_t e) { return segs[e / 2].p[e % 2]; };
    const auto walk = [&](std::size_t start, bool closed) {
        Polyline line;
        line.closed = closed;
        std::size_t e = start;
        while (true) {
            seen[e / 2] = 1;
            line.p.push_back(point(e));
            const std::size_t other = e ^ 1;
            const std::int64_t next = partner[other];
            if (next < 0) {
                line.p.push_back(point(other));
                break;
            }
            if (seen[static_cast<std::size_t>(next) / 2]) break;
            e = static_cast<std::size_t>(next);
        }
        out.push_back(std::move(line));
    };
    // Chains first, from one of their free ends; what is left are loops.
    for (std::size_t e = 0; e < ends; ++e)
        if (partner[e] < 0 && !seen[e / 2]) walk(e, false);
    for (std::size_t s = 0; s < segs.size(); ++s)
        if (!seen[s]) walk(2 * s, true);
    return true;
}

// The pieces of a polyline on the starboard side (Y > tol), each from the
// centreline to the centreline, running upwards.
struct Arc {
    std::vector<YZ> p;
};

YZ onCentreline(const YZ& off, const YZ& on) {
    if (off.y >= 0.0f) return {0.0f, off.z};
    const double t = double(off.y) / (double(off.y) - double(on.y));
    return {0.0f, static_cast<float>(double(off.z) + t * (double(on.z) - double(off.z)))};
}

// False when a piece of the starboard side does not reach the centreline at
// both ends (a loop of its own: an appendage, a second hull).
bool starboardArcs(const Polyline& line, float tol, std::vector<Arc>& arcs) {
    const std::vector<YZ>& p = line.p;
    const std::size_t n = p.size();
    const auto on = [&](std::size_t i) { return p[i].y > tol; };
    std::size_t start = 0;
    while (start < n && on(start)) ++start;
    if (start == n) return false;
    const std::size_t steps = line.closed ? n : n - start - 1;
    Arc arc;
    bool inside = false;
    for (std::size_t k = 1; k <= steps; ++k) {
        const std::size_t i = (start + k) % n;
        const std::size_t prev = (start + k - 1) % n;
        if (on(i)) {
            if (!inside) arc.p = {onCentreline(p[prev], p[i])};
            inside = true;
            arc.p.push_back(p[i]);
        } else if (inside) {
            arc.p.push_back(onCentreline(p[i], p[prev]));
            if (arc.p.front().z > arc.p.back().z) std::reverse(arc.p.begin(), arc.p.end());
            arcs.push_back(std::move(arc));
            arc = {};
            inside = false;
        }
    }
    // A chain must end off the starboard side, and before the first point too.
    return !inside && (line.closed || start == 0);
}

// Appends p to the outline, leaving out a repeated point and a point on the
// straight line between its neighbours (a flat face's triangles cut it into
// pieces in a row). A point within `weld` of the last one is the same point:
// a plane through a ring of vertices meets every edge of each vertex a
// rounding apart, and such points, a tenth of a micrometre out of order at a
// sharp corner, would make the outline cross itself. A point on the
// centreline wins over one off it, so that each piece still ends there.
void appendPoint(std::vector<YZ>& outline, const YZ& p, float weld) {
    if (!outline.empty()) {
        YZ& last = outline.back();
        if (std::fabs(double(last.y) - p.y) <= weld && std::fabs(double(last.z) - p.z) <= weld) {
            if (p.y == 0.0f && last.y != 0.0f && outline.size() > 1) last = p;
            return;
        }
    }
    if (outline.size() >= 2) {
        const YZ& a = outline[outline.size() - 2];
        const YZ& b = outline.back();
        const double abY = double(b.y) - a.y, abZ = double(b.z) - a.z;
        const double bpY = double(p.y) - b.y, bpZ = double(p.z) - b.z;
        if (abY * bpZ - abZ * bpY == 0.0 && abY * bpY + abZ * bpZ > 0.0) outline.back() = p;
        else outline.push_back(p);
        return;
    }
    outline.push_back(p);
}

// The stations keep their order; Z = 0 is the mesh's lowest vertex, not the
// lowest cut, so that a height (a CG) means one place whatever the stations.
ImportResult importSliced(SlicedHull sliced, const std::string& filename, double T0) {
    ImportResult r = importPoints(std::move(sliced.Cotas), filename, T0, true, sliced.zLow);
    if (r.ok()) r.imported->hull.origin = sliced.origin;
    return r;
}

}  // namespace

std::vector<double> stationPositions(double x0, double x1, int n, StationSpacing spacing) {
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double f = double(i) / double(n - 1);
        const double g = spacing == StationSpacing::ends ? (1.0 - std::cos(std::numbers::pi * f)) / 2.0 : f;
        x[static_cast<std::size_t>(i)] = x0 + (x1 - x0) * g;
    }
    x.back() = x1;
    return x;
}

SlicedHull sliceMesh(std::vector<TPoint3D> corners, const SliceOptions& options) {
    if (!(options.scale > 0.0) || !std::isfinite(options.scale)) return refuse(kMsgSliceScale);
    if (options.stations < 2 || options.stations > kMaxSliceStations) return refuse(kMsgSliceStations);
    if (corners.size() < 3) return refuse(kMsgStlNoTriangles);
    corners.resize(corners.size() / 3 * 3);

    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    float fileLo[3] = {INFINITY, INFINITY, INFINITY};
    for (TPoint3D& c : corners) {
        float* v[3] = {&c.X, &c.Y, &c.Z};
        for (int a = 0; a < 3; ++a) {
            fileLo[a] = std::min(fileLo[a], *v[a]);
            if (!std::isfinite(*v[a])) return refuse(kMsgStlNotFinite);
            *v[a] = static_cast<float>(double(*v[a]) * options.scale);
            if (!std::isfinite(*v[a])) return refuse(kMsgSliceLarge);
            lo[a] = std::min(lo[a], *v[a]);
            hi[a] = std::max(hi[a], *v[a]);
        }
    }
    const double len[3] = {double(hi[0]) - lo[0], double(hi[1]) - lo[1], double(hi[2]) - lo[2]};
    if (!(std::max({len[0], len[1], len[2]}) >= kMinHullSize)) return refuse(kMsgSliceSmall);
    if (!(len[0] > 0.0) || len[0] < len[1] || len[0] < len[2]) return refuse(kMsgSliceAxis);
    // Points this close to the centre plane lie on it (a half hull's seam).
    const float tol = static_cast<float>(1e-6 * len[0]);
    // A half hull given on port is its mirror image on starboard.
    if (hi[1] <= tol)
        for (TPoint3D& c : corners) c.Y = -c.Y;

    const Welded w = weld(corners);
    corners.clear();
    corners.shrink_to_fit();
    const std::size_t nTri = w.id.size() / 3;
    std::vector<std::array<std::uint32_t, 3>> tri;
    tri.reserve(nTri);
    for (std::size_t t = 0; t < nTri; ++t) {
        const std::uint32_t a = w.id[3 * t], b = w.id[3 * t + 1], c = w.id[3 * t + 2];
        if (a != b && b != c && a != c) tri.push_back({a, b, c});
    }
    if (tri.empty()) return refuse(kMsgStlNoTriangles);

    // Every edge must join exactly two triangles, but a half hull's open seam on the centre plane.
    {
        std::vector<std::uint64_t> edges;
        edges.reserve(3 * tri.size());
        for (const auto& t : tri)
            for (int k = 0; k < 3; ++k) edges.push_back(edgeKey(t[k], t[(k + 1) % 3]));
        std::sort(edges.begin(), edges.end());
        std::size_t open = 0, shared = 0;
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t j = i + 1;
            while (j < edges.size() && edges[j] == edges[i]) ++j;
            if (j - i == 1) {
                const TPoint3D& a = w.vertex[edges[i] >> 32];
                const TPoint3D& b = w.vertex[edges[i] & 0xffffffffU];
                if (std::fabs(a.Y) > tol || std::fabs(b.Y) > tol) ++open;
            } else if (j - i > 2) {
                ++shared;
            }
            i = j;
        }
        if (open > 0)
            return refuse("A malha tem " + std::to_string(open) +
                          " arestas abertas (furos): a superfície deve ser fechada, ou meio casco aberto apenas "
                          "no plano de simetria (Y = 0).");
        if (shared > 0)
            return refuse("A malha tem " + std::to_string(shared) +
                          " arestas compartilhadas por mais de dois triângulos: a superfície deve ser a de um "
                          "casco, sem faces internas.");
    }

    const std::vector<double> xs = stationPositions(lo[0], hi[0], options.stations, options.spacing);
    for (std::size_t i = 1; i < xs.size(); ++i)
        if (!(static_cast<float>(xs[i]) > static_cast<float>(xs[i - 1]))) return refuse(kMsgSliceDense);
    // The end stations are cut just inside the ends, so that a transom gives
    // its section and a pointed end a vanishing one rather than nothing.
    std::vector<double> planes = xs;
    const double inset = 1e-3 * std::min(xs[1] - xs[0], xs.back() - xs[xs.size() - 2]);
    planes.front() += inset;
    planes.back() -= inset;

    std::vector<std::vector<Segment>> cuts(planes.size());
    for (const auto& t : tri) {
        const TPoint3D* v[3] = {&w.vertex[t[0]], &w.vertex[t[1]], &w.vertex[t[2]]};
        const double xmin = std::min({v[0]->X, v[1]->X, v[2]->X});
        const double xmax = std::max({v[0]->X, v[1]->X, v[2]->X});
        // The planes with xmin < c <= xmax: a corner at c counts as beyond it.
        auto first = std::upper_bound(planes.begin(), planes.end(), xmin);
        const auto last = std::upper_bound(planes.begin(), planes.end(), xmax);
        for (; first != last; ++first) {
            const double c = *first;
            const bool below[3] = {v[0]->X < c, v[1]->X < c, v[2]->X < c};
            // The corner alone on its side, and the two edges from it.
            int lone = 0;
            if (below[1] != below[0] && below[1] != below[2]) lone = 1;
            if (below[2] != below[0] && below[2] != below[1]) lone = 2;
            Segment s{};
            for (int k = 0; k < 2; ++k) {
                const int other = (lone + 1 + k) % 3;
                const TPoint3D& a = below[lone] ? *v[lone] : *v[other];
                const TPoint3D& b = below[lone] ? *v[other] : *v[lone];
                s.key[k] = edgeKey(t[static_cast<std::size_t>(lone)], t[static_cast<std::size_t>(other)]);
                s.p[k] = crossing(a, b, c);
            }
            cuts[static_cast<std::size_t>(first - planes.begin())].push_back(s);
        }
    }

    SlicedHull out;
    out.zLow = lo[2];
    out.origin = {fileLo[0], 0.0, fileLo[2]};
    out.xbal.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        std::vector<Polyline> lines;
        if (!chain(cuts[i], lines))
            return refuse(cutMessage(xs[i], "passa por arestas de mais de dois triângulos."));
        cuts[i].clear();
        cuts[i].shrink_to_fit();
        std::vector<Arc> arcs;
        for (const Polyline& line : lines)
            if (!starboardArcs(line, tol, arcs))
                return refuse(cutMessage(xs[i], "tem uma curva que não toca a linha de centro (um apêndice ou "
                                                "um segundo casco?): cada corte deve ser uma única curva "
                                                "fechada em torno da linha de centro."));
        if (lines.empty()) return refuse(cutMessage(xs[i], "não encontra o casco."));
        if (arcs.empty()) {
            // A section narrower than the centre plane's tolerance (a pointed
            // end): a station of no width, from its lowest to its highest point.
            Arc flat{{{0.0f, lines.front().p.front().z}, {0.0f, lines.front().p.front().z}}};
            for (const Polyline& line : lines)
                for (const YZ& p : line.p) {
                    flat.p.front().z = std::min(flat.p.front().z, p.z);
                    flat.p.back().z = std::max(flat.p.back().z, p.z);
                }
            arcs.push_back(std::move(flat));
        }
        // The pieces one above the other along the centreline, joined into one outline.
        std::sort(arcs.begin(), arcs.end(),
                  [](const Arc& a, const Arc& b) { return a.p.front().z < b.p.front().z; });
        for (std::size_t k = 1; k < arcs.size(); ++k)
            if (arcs[k].p.front().z < arcs[k - 1].p.back().z)
                return refuse(cutMessage(xs[i], "não é uma única curva fechada: suas partes se encaixam umas "
                                                "nas outras."));
        std::vector<YZ> outline;
        for (const Arc& arc : arcs)
            for (const YZ& p : arc.p) appendPoint(outline, p, tol);
        const float x = static_cast<float>(xs[i]);
        TPoint3DDynArray station;
        station.reserve(outline.size());
        for (const YZ& p : outline) station.push_back({x, p.y, p.z});
        // Checked here, where the refusal can speak of the mesh.
        if (crossesItself(station))
            return refuse(cutMessage(xs[i], "cruza a si mesmo: a superfície da malha se corta nessa seção (faces "
                                            "que se atravessam ou se sobrepõem)."));
        out.xbal.push_back(x);
        out.Cotas.insert(out.Cotas.end(), station.begin(), station.end());
    }
    return out;
}

std::string offsetsText(const SlicedHull& sliced) {
    std::string t;
    t.reserve(sliced.Cotas.size() * 32);
    // Fixed notation: the offsets grammar has no '+', and the shortest form
    // of 100000 is 1e+05. The longest fixed float (a denormal) is 48 characters.
    std::array<char, 64> buf{};
    for (const TPoint3D& p : sliced.Cotas) {
        const float xyz[3] = {p.X, p.Y, p.Z};
        for (int a = 0; a < 3; ++a) {
            const auto end =
                std::to_chars(buf.data(), buf.data() + buf.size(), xyz[a] + 0.0f, std::chars_format::fixed).ptr;
            t.append(buf.data(), end);
            t += a == 2 ? '\n' : ' ';
        }
    }
    return t;
}

ImportResult importStl(std::string_view contents, const std::string& filename, double T0,
                       const SliceOptions& options) {
    StlMesh mesh = readStl(contents);
    if (!mesh.ok()) {
        ImportResult r;
        r.error = mesh.error;
        return r;
    }
    SlicedHull sliced = sliceMesh(std::move(mesh.corners), options);
    if (!sliced.ok()) {
        ImportResult r;
        r.error = sliced.error;
        return r;
    }
    return importSliced(std::move(sliced), filename, T0);
}

ImportResult importStlFile(const std::string& path, double T0, const SliceOptions& options) {
    StlMesh mesh = readStlFile(path);
    ImportResult r;
    if (!mesh.ok()) {
        r.error = mesh.error;
        return r;
    }
    SlicedHull sliced = sliceMesh(std::move(mesh.corners), options);
    if (!sliced.ok()) {
        r.error = sliced.error;
        return r;
    }
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return importSliced(std::move(sliced), ec ? path : full.string(), T0);
}

}  // namespace tavrels
