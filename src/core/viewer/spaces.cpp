/*
 * Builds the viewer's drawables for compartments and openings. spaceLines turns each compartment
 * into wireframe line pairs, coloured flooded or not, plus a three-stroke cross per opening.
 * floodedSolid closes each flooded compartment in a triangle list built from sections resampled to
 * 48 points. damagedWaterPlane tilts the water plane to a given heel, trim and aft draft. Each
 * result is built in hull axes, moved by placedPoints into the same floating position as the hull
 * mesh and only then mapped to scene axes.
 */
#include "viewer/spaces.h"

#include <algorithm>
#include <cmath>

#include "analysis/placement.h"
#include "hydrostatics/floating_position.h"

namespace tavrels::viewer {

namespace {

TPoint3D toScene(const TPoint3D& p) { return {p.X, -p.Z, p.Y}; }

// At most this many sections of a compartment are drawn: the two ends and
// evenly picked stations between them.
constexpr std::size_t kSectionsDrawn = 6;

// Indices of the section's points with the least and greatest Y and Z.
std::array<std::size_t, 4> extremes(const CompartmentShape::Section& s) {
    // Starting every index at 0 means an empty or single-point section yields all zeros.
    std::array<std::size_t, 4> k{0, 0, 0, 0};
    for (std::size_t i = 1; i < s.y.size(); ++i) {
        if (s.y[i] < s.y[k[0]]) k[0] = i;
        if (s.y[i] > s.y[k[1]]) k[1] = i;
        if (s.z[i] < s.z[k[2]]) k[2] = i;
        if (s.z[i] > s.z[k[3]]) k[3] = i;
    }
    return k;
}

TPoint3D at(double x, const CompartmentShape::Section& s, std::size_t i) {
    return {float(x), float(s.y[i]), float(s.z[i])};
}

// The outline of one compartment as pairs of hull-axes points.
void outline(const CompartmentShape& shape, std::vector<TPoint3D>& pairs) {
    const auto& all = shape.sections;
    std::vector<std::size_t> pick;
    if (all.empty()) return;
    const std::size_t n = all.size();
    // Up to 6 sections give all of them; 11 give 0, 2, 4, 6, 8 and 10. The first and last are
    // always included.
    for (std::size_t j = 0; j < std::min(n, kSectionsDrawn); ++j)
        pick.push_back(n <= kSectionsDrawn ? j : j * (n - 1) / (kSectionsDrawn - 1));
    // The end sections stand at the box's ends.
    const auto xOf = [&](std::size_t j) {
        // The clamp keeps interior sections inside the box.
        return j == 0 ? shape.xAft : j == n - 1 ? shape.xFwd : std::clamp(all[j].x, shape.xAft, shape.xFwd);
    };
    for (std::size_t j : pick) {
        const auto& s = all[j];
        // The modulo closes each outline back to its first point.
        for (std::size_t i = 0; i < s.y.size(); ++i) {
            pairs.push_back(at(xOf(j), s, i));
            pairs.push_back(at(xOf(j), s, (i + 1) % s.y.size()));
        }
    }
    for (std::size_t p = 0; p + 1 < pick.size(); ++p) {
        const auto &a = all[pick[p]], &b = all[pick[p + 1]];
        if (a.y.empty() || b.y.empty()) continue;
        // Neighbouring picked sections are joined by four lines, between their least-Y,
        // greatest-Y, least-Z and greatest-Z points.
        const auto ka = extremes(a), kb = extremes(b);
        for (std::size_t e = 0; e < 4; ++e) {
            pairs.push_back(at(xOf(pick[p]), a, ka[e]));
            pairs.push_back(at(xOf(pick[p + 1]), b, kb[e]));
        }
    }
}

// Points of a closed outline at even steps of its length, `n` of them.
std::vector<std::array<double, 2>> resampled(const CompartmentShape::Section& s, std::size_t n) {
    const std::size_t m = s.y.size();
    // at[i] is the arc length up to vertex i, and at[m] closes the loop. Callers here pass at
    // least 3 points.
    std::vector<double> at{0.0};
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = (i + 1) % m;
        at.push_back(at.back() + std::hypot(s.y[j] - s.y[i], s.z[j] - s.z[i]));
    }
    std::vector<std::array<double, 2>> out;
    const double total = at.back();
    std::size_t i = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // For a unit square with n = 8, total is 4 and k = 1 wants 0.5, halfway along the first
        // edge. A zero-length segment gives f = 0.
        const double want = total * double(k) / double(n);
        while (i + 1 < m && at[i + 1] < want) ++i;
        const std::size_t j = (i + 1) % m;
        const double seg = at[i + 1] - at[i];
        const double f = seg > 0.0 ? (want - at[i]) / seg : 0.0;
        out.push_back({s.y[i] + f * (s.y[j] - s.y[i]), s.z[i] + f * (s.z[j] - s.z[i])});
    }
    return out;
}

}  // namespace

std::vector<TPoint3D> floodedSolid(const AnalysisState& s, const ShipSpaces& spaces,
                                   const std::set<std::string>& flooded) {
    // Every ring has the same point count, so neighbouring rings pair index by index.
    constexpr std::size_t kRing = 48;
    std::vector<TPoint3D> tri;
    if (s.hull.empty()) return tri;
    for (const Compartment& c : spaces.compartments) {
        if (!flooded.count(c.name)) continue;
        const CompartmentShape shape = shapeOf(s.hull, c);
        std::vector<double> xs;
        std::vector<std::vector<std::array<double, 2>>> rings;
        const std::size_t n = shape.sections.size();
        for (std::size_t j = 0; j < n; ++j) {
            const auto& sec = shape.sections[j];
            // Sections under 3 points are skipped, which keeps xs and rings aligned.
            if (sec.y.size() < 3) continue;
            xs.push_back(j == 0 ? shape.xAft : j == n - 1 ? shape.xFwd : std::clamp(sec.x, shape.xAft, shape.xFwd));
            rings.push_back(resampled(sec, kRing));
        }
        const auto P = [](double x, const std::array<double, 2>& p) {
            return TPoint3D{float(x), float(p[0]), float(p[1])};
        };
        // The end faces, fanned from their centres.
        for (std::size_t e : {std::size_t(0), rings.size() - 1}) {
            // The break guards the empty case before rings.size() - 1 is used. With one ring, e is
            // 0 twice and that face is emitted twice.
            if (rings.empty()) break;
            std::array<double, 2> mid{0.0, 0.0};
            // mid is the average of the ring's 48 points.
            for (const auto& p : rings[e]) mid = {mid[0] + p[0] / kRing, mid[1] + p[1] / kRing};
            for (std::size_t k = 0; k < kRing; ++k) {
                tri.push_back(P(xs[e], mid));
                tri.push_back(P(xs[e], rings[e][k]));
                tri.push_back(P(xs[e], rings[e][(k + 1) % kRing]));
            }
        }
        // The skin between consecutive sections.
        for (std::size_t j = 0; j + 1 < rings.size(); ++j)
            for (std::size_t k = 0; k < kRing; ++k) {
                const std::size_t l = (k + 1) % kRing;
                const TPoint3D a = P(xs[j], rings[j][k]), b = P(xs[j], rings[j][l]);
                const TPoint3D c2 = P(xs[j + 1], rings[j + 1][k]), d = P(xs[j + 1], rings[j + 1][l]);
                // Each quad between the rings is split into triangles (a, b, d) and (a, d, c2).
                tri.insert(tri.end(), {a, b, d, a, d, c2});
            }
    }
    tri = placedPoints(s, std::move(tri));
    for (TPoint3D& p : tri) p = toScene(p);
    return tri;
}

std::vector<TPoint3D> placedPoints(const AnalysisState& s, std::vector<TPoint3D> points) {
    if (points.empty()) return points;
    // Wrapping the points as a one-member Hull reuses the mesh placement, in the same order of
    // precedence as placePanelMesh: analysis placement, then the computed heel and correction,
    // else unmoved.
    Hull one{TPoint3DDynArray(points.begin(), points.end())};
    if (s.display.analysisPlacement) {
        one = placedMesh(one, s, (*s.display.analysisPlacement)[0], (*s.display.analysisPlacement)[1]);
    } else if (!s.calc.centrobal.empty()) {
        one = meshPlot(one, s.sweep.thetaBanda, s.cond.correcao, rotationAxes(s));
    }
    return {one[0].begin(), one[0].end()};
}

void spaceLines(const AnalysisState& s, const ShipSpaces& spaces, const std::set<std::string>& flooded,
                std::vector<SceneLine>& out) {
    if (s.hull.empty()) return;
    std::vector<TPoint3D> pairs;
    std::vector<std::uint32_t> colours;
    for (const Compartment& c : spaces.compartments) {
        outline(shapeOf(s.hull, c), pairs);
        // One colour per pair: the resize fills only the new pairs, so colours[i / 2] matches pair
        // i.
        colours.resize(pairs.size() / 2, flooded.count(c.name) ? kFloodedColour : kCompartmentColour);
    }
    // A cross of three short strokes at each opening.
    const float r = float(std::max(s.hull.Loa, 1.0) / 150.0);
    for (const Opening& o : spaces.openings) {
        const TPoint3D p{float(o.x), float(o.y), float(o.z)};
        for (const TPoint3D d : {TPoint3D{r, 0, 0}, TPoint3D{0, r, 0}, TPoint3D{0, 0, r}}) {
            pairs.push_back({p.X - d.X, p.Y - d.Y, p.Z - d.Z});
            pairs.push_back({p.X + d.X, p.Y + d.Y, p.Z + d.Z});
        }
        colours.resize(pairs.size() / 2, kOpeningColour);
    }
    pairs = placedPoints(s, std::move(pairs));
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        out.push_back({toScene(pairs[i]), toScene(pairs[i + 1]), colours[i / 2], 1.0f});
}

std::array<TPoint3D, 6> damagedWaterPlane(const AnalysisState& s, double heel, double trim, double draftAP) {
    const Plane n = levelPlane(heel, trim);
    const double aPP = s.cond.aPPcalc;
    // The plane n·p = d passes through (aPP, 0, draftAP), so the ny term is zero.
    const double d = n.nx * aPP + n.nz * draftAP;
    const double L = s.hull.Loa, B = s.hull.Boca;
    const auto z = [&](double x, double y) { return (d - n.nx * x - n.ny * y) / n.nz; };
    std::vector<TPoint3D> corners;
    for (const auto& [x, y] :
         std::array<std::array<double, 2>, 4>{{{-0.1 * L, B}, {-0.1 * L, -B}, {1.1 * L, -B}, {1.1 * L, B}}})
        corners.push_back({float(x), float(y), float(z(x, y))});
    corners = placedPoints(s, std::move(corners));
    std::array<TPoint3D, 6> out;
    // Same two triangles as waterPlaneVertices, but each corner's height follows the tilted plane.
    const std::array<std::size_t, 6> order{0, 1, 2, 3, 2, 0};
    for (std::size_t i = 0; i < 6; ++i) out[i] = toScene(corners[order[i]]);
    return out;
}

}  // namespace tavrels::viewer
