/*
 * Builds compartment shapes from hull stations and integrates them along x. shapeOf keeps the
 * stations that bracket a box, orients each outline counter-clockwise and clips it to the box's y
 * and z limits. integrate turns each section into area, moments and free-surface chords
 * (sectionSums), then carries them linearly between stations over [xAft, xFwd]. settleFluid
 * searches for the plane level between the bounds that planeRange gives, and checkCompartments
 * integrates each box and each pair's common box.
 */
#include "hydrostatics/compartments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavrels {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Keeps the part of a closed polygon where a·y + b·z <= c (Sutherland and
// Hodgman against one half-plane: a hull section is not convex, the region
// is, and the pieces it leaves joined by stretches along the cut have the
// right area and moments).
void clipHalf(std::vector<double>& y, std::vector<double>& z, double a, double b, double c) {
    const std::size_t n = y.size();
    if (n == 0) return;
    std::vector<double> oy, oz;
    oy.reserve(n + 4);
    oz.reserve(n + 4);
    // Each edge runs from the previous corner p to corner k. A crossing is emitted before k, and k
    // is kept only when inside (a point on the line counts as inside), so the output keeps the
    // outline's order; a polygon wholly outside becomes empty.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t p = k == 0 ? n - 1 : k - 1;
        const double sp = a * y[p] + b * z[p] - c;
        const double sq = a * y[k] + b * z[k] - c;
        const bool pin = sp <= 0.0, qin = sq <= 0.0;
        if (pin != qin) {
            // Example for y <= 2 (a = 1, b = 0, c = 2): from y = 1 to y = 3, sp = -1 and sq = 1,
            // so u = 0.5 and the new point is y = 2.
            const double u = sp / (sp - sq);
            oy.push_back(y[p] + u * (y[k] - y[p]));
            oz.push_back(z[p] + u * (z[k] - z[p]));
        }
        if (qin) {
            oy.push_back(y[k]);
            oz.push_back(z[k]);
        }
    }
    y.swap(oy);
    z.swap(oz);
}

// What one section contributes, all linear between stations: area and its
// first moments; the free surface's length and the first and second moments
// of its across coordinate t.
struct SectionSums {
    double A = 0.0, Ay = 0.0, Az = 0.0;
    double L = 0.0, M1 = 0.0, M2 = 0.0;
};

SectionSums operator*(double w, const SectionSums& s) {
    return {w * s.A, w * s.Ay, w * s.Az, w * s.L, w * s.M1, w * s.M2};
}
SectionSums operator+(const SectionSums& a, const SectionSums& b) {
    return {a.A + b.A, a.Ay + b.Ay, a.Az + b.Az, a.L + b.L, a.M1 + b.M1, a.M2 + b.M2};
}

void addArea(const std::vector<double>& y, const std::vector<double>& z, SectionSums& s) {
    const std::size_t n = y.size();
    double a = 0.0, ay = 0.0, az = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t q = k + 1 == n ? 0 : k + 1;
        // Shoelace terms: half their sum is the signed area, positive counter-clockwise, and (y_k
        // + y_q)·cross / 6 sums to the area times its centroid's y. For the unit square
        // (0,0),(1,0),(1,1),(0,1) the crosses are 0, 1, 1, 0, giving A = 1 and Ay = 0.5.
        const double cross = y[k] * z[q] - y[q] * z[k];
        a += cross;
        ay += (y[k] + y[q]) * cross;
        az += (z[k] + z[q]) * cross;
    }
    s.A += 0.5 * a;
    s.Ay += ay / 6.0;
    s.Az += az / 6.0;
}

// The free surface's chords in one section: where the line ny·y + nz·z = c
// crosses the outline, paired in order along the line.
void addChords(const CompartmentShape::Section& sec, double ny, double nz, double c, double r, SectionSums& s,
               std::vector<double>& t) {
    t.clear();
    const std::size_t n = sec.y.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t q = k + 1 == n ? 0 : k + 1;
        const double sp = ny * sec.y[k] + nz * sec.z[k] - c;
        const double sq = ny * sec.y[q] + nz * sec.z[q] - c;
        if ((sp > 0.0) == (sq > 0.0)) continue;
        const double u = sp / (sp - sq);
        const double yy = sec.y[k] + u * (sec.y[q] - sec.y[k]);
        const double zz = sec.z[k] + u * (sec.z[q] - sec.z[k]);
        // t is the crossing's position along the line, measured on the unit direction (nz, -ny) /
        // r, so chord lengths are true distances within the section.
        t.push_back((nz * yy - ny * zz) / r);
    }
    // Sorted crossings pair up as the ends of wet chords, and an odd last one is dropped. The
    // chord t0 = -1, t1 = 2 adds L = 3, M1 = (4 - 1) / 2 = 1.5 and M2 = (8 + 1) / 3 = 3.
    std::sort(t.begin(), t.end());
    for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
        const double t0 = t[k], t1 = t[k + 1];
        s.L += t1 - t0;
        s.M1 += (t1 * t1 - t0 * t0) / 2.0;
        s.M2 += (t1 * t1 * t1 - t0 * t0 * t0) / 3.0;
    }
}

SectionSums sectionSums(const CompartmentShape::Section& sec, const Plane* plane, std::vector<double>& wy,
                        std::vector<double>& wz, std::vector<double>& t) {
    SectionSums s;
    if (!plane) {
        addArea(sec.y, sec.z, s);
        return s;
    }
    // With x fixed at the station, n·p <= d becomes ny·y + nz·z <= c. A normal with no y or z part
    // (or a NaN one) leaves the section contributing zeros.
    const double c = plane->d - plane->nx * sec.x;
    const double r = std::hypot(plane->ny, plane->nz);
    if (!(r > 0.0)) return s;
    // The section is copied into the caller's scratch buffers before clipping, so the shape itself
    // is left unchanged.
    wy = sec.y;
    wz = sec.z;
    clipHalf(wy, wz, plane->ny, plane->nz, c);
    addArea(wy, wz, s);
    addChords(sec, plane->ny, plane->nz, c, r, s, t);
    return s;
}

CompartmentVolume integrate(const CompartmentShape& shape, const Plane* plane) {
    CompartmentVolume out;
    const auto& secs = shape.sections;
    std::vector<SectionSums> q(secs.size());
    std::vector<double> wy, wz, t;
    for (std::size_t k = 0; k < secs.size(); ++k) q[k] = sectionSums(secs[k], plane, wy, wz, t);

    double V = 0.0, Mx = 0.0, My = 0.0, Mz = 0.0, L = 0.0, M1 = 0.0, M2 = 0.0;
    // Each interval's part inside the box, from a to b, gets its end sums by linear interpolation
    // between its two stations and is integrated by the trapezoid rule. Intervals of zero or
    // negative length, and those outside the box, are skipped.
    for (std::size_t k = 0; k + 1 < secs.size(); ++k) {
        const double x0 = secs[k].x, x1 = secs[k + 1].x;
        const double a = std::max(x0, shape.xAft), b = std::min(x1, shape.xFwd);
        if (!(x1 > x0) || !(b > a)) continue;
        const auto at = [&](double x) { return ((x1 - x) / (x1 - x0)) * q[k] + ((x - x0) / (x1 - x0)) * q[k + 1]; };
        const SectionSums qa = at(a), qb = at(b);
        const double h = (b - a) / 2.0;
        V += h * (qa.A + qb.A);
        // the area is linear in x: its moment about x = 0, exactly
        Mx += (b - a) * (qa.A * (2 * a + b) + qb.A * (a + 2 * b)) / 6.0;
        My += h * (qa.Ay + qb.Ay);
        Mz += h * (qa.Az + qb.Az);
        L += h * (qa.L + qb.L);
        M1 += h * (qa.M1 + qb.M1);
        M2 += h * (qa.M2 + qb.M2);
    }
    out.volume = V;
    out.lcg = V > 0.0 ? Mx / V : kNaN;
    out.tcg = V > 0.0 ? My / V : kNaN;
    out.vcg = V > 0.0 ? Mz / V : kNaN;
    if (plane && L > 0.0) {
        // Along the length the surface is longer than its trace on the
        // stations' planes by |n| / |(ny, nz)|.
        const double stretch = std::sqrt(plane->nx * plane->nx + plane->ny * plane->ny + plane->nz * plane->nz) /
                               std::hypot(plane->ny, plane->nz);
        out.surfaceArea = L * stretch;
        // Parallel-axis shift from t = 0 to the surface's own centreline, clamped so that rounding
        // cannot make it negative. A chord [-1, 1] over unit length gives L = 2, M1 = 0, M2 = 2/3,
        // the b³/12 of width 2.
        out.surfaceInertia = std::max(0.0, M2 - M1 * M1 / L) * stretch;
    }
    return out;
}

}  // namespace

// The normal has unit length (sin²t + cos²t·(sin²h + cos²h) = 1). Heel and trim of 0 give (0, 0,
// 1), the plane z <= d.
Plane levelPlane(double heelDeg, double trimDeg, double d) {
    const double f = std::numbers::pi / 180.0;
    const double sh = std::sin(heelDeg * f), ch = std::cos(heelDeg * f);
    const double st = std::sin(trimDeg * f), ct = std::cos(trimDeg * f);
    return {st, sh * ct, ch * ct, d};
}

CompartmentShape shapeOf(const HullModel& hull, const Compartment& c) {
    CompartmentShape shape;
    const std::size_t N = std::min(hull.Nuvem.size(), hull.xbal.size());
    if (N == 0) return shape;
    const double xFirst = hull.xbal.front(), xLast = hull.xbal[N - 1];
    shape.xAft = std::max(c.xAft, xFirst);
    shape.xFwd = std::min(c.xFwd, xLast);
    if (!(shape.xFwd > shape.xAft)) return shape;
    // i0 ends as the last station at or aft of xAft and i1 as the first at or forward of xFwd, so
    // the kept stations bracket the box. The clamps above make both searches find a station.
    std::size_t i0 = 0, i1 = N - 1;
    for (std::size_t i = 0; i < N; ++i)
        if (hull.xbal[i] <= shape.xAft) i0 = i;
    for (std::size_t i = N; i-- > 0;)
        if (hull.xbal[i] >= shape.xFwd) i1 = i;
    for (std::size_t i = i0; i <= i1; ++i) {
        CompartmentShape::Section sec;
        sec.x = hull.xbal[i];
        const auto& st = hull.Nuvem[i];
        sec.y.reserve(st.size());
        sec.z.reserve(st.size());
        for (const TPoint3D& p : st) {
            if (!std::isfinite(p.Y) || !std::isfinite(p.Z)) continue;
            sec.y.push_back(p.Y);
            sec.z.push_back(p.Z);
        }
        // The outline runs across the deck back to its start; whichever way
        // the station turns, the section is taken counter-clockwise.
        SectionSums s;
        addArea(sec.y, sec.z, s);
        if (s.A < 0.0) {
            std::reverse(sec.y.begin(), sec.y.end());
            std::reverse(sec.z.begin(), sec.z.end());
        }
        // Each limit is one half-plane, with yMin written as -y <= -yMin. An absent limit leaves
        // the hull's own extent.
        if (c.yMin) clipHalf(sec.y, sec.z, -1.0, 0.0, -*c.yMin);
        if (c.yMax) clipHalf(sec.y, sec.z, 1.0, 0.0, *c.yMax);
        if (c.zMin) clipHalf(sec.y, sec.z, 0.0, -1.0, -*c.zMin);
        if (c.zMax) clipHalf(sec.y, sec.z, 0.0, 1.0, *c.zMax);
        shape.sections.push_back(std::move(sec));
    }
    return shape;
}

CompartmentVolume compartmentBelow(const CompartmentShape& shape, const Plane& plane) {
    return integrate(shape, &plane);
}

CompartmentVolume compartmentWhole(const CompartmentShape& shape) { return integrate(shape, nullptr); }

std::vector<double> sectionAreasBelow(const CompartmentShape& shape, const Plane& plane) {
    std::vector<double> areas;
    areas.reserve(shape.sections.size());
    std::vector<double> wy, wz, t;
    for (const CompartmentShape::Section& sec : shape.sections) areas.push_back(sectionSums(sec, &plane, wy, wz, t).A);
    return areas;
}

PlaneRange planeRange(const CompartmentShape& shape, const Plane& n) {
    PlaneRange r{INFINITY, -INFINITY};
    const auto& secs = shape.sections;
    // Per section, the extremes of ny·y + nz·z; between stations (at the
    // box's ends) interpolated like the sections themselves.
    std::vector<double> lo(secs.size(), INFINITY), hi(secs.size(), -INFINITY);
    for (std::size_t k = 0; k < secs.size(); ++k)
        for (std::size_t j = 0; j < secs[k].y.size(); ++j) {
            const double v = n.ny * secs[k].y[j] + n.nz * secs[k].z[j];
            lo[k] = std::min(lo[k], v);
            hi[k] = std::max(hi[k], v);
        }
    for (std::size_t k = 0; k + 1 < secs.size(); ++k) {
        const double x0 = secs[k].x, x1 = secs[k + 1].x;
        const double a = std::max(x0, shape.xAft), b = std::min(x1, shape.xFwd);
        if (!(x1 > x0) || !(b > a)) continue;
        // lo, hi and nx·x are all linear in x over an interval, so its extremes lie at a and b. A
        // section with no points keeps infinite bounds, and its intervals are skipped.
        for (double x : {a, b}) {
            const double w = (x - x0) / (x1 - x0);
            if (std::isfinite(lo[k]) && std::isfinite(lo[k + 1])) {
                r.low = std::min(r.low, (1 - w) * lo[k] + w * lo[k + 1] + n.nx * x);
                r.high = std::max(r.high, (1 - w) * hi[k] + w * hi[k + 1] + n.nx * x);
            }
        }
    }
    if (!(r.low <= r.high)) r = {0.0, 0.0};
    return r;
}

SettledFluid settleFluid(const CompartmentShape& shape, const Plane& normal, double grossVolume) {
    SettledFluid f;
    const PlaneRange range = planeRange(shape, normal);
    f.surface = normal;
    const CompartmentVolume whole = compartmentWhole(shape);
    // No volume (zero, negative or NaN) leaves the surface at the lowest point with a NaN
    // centroid. The whole volume or more gives the whole compartment with the surface at its top.
    // Neither case has a free surface.
    if (!(grossVolume > 0.0)) {
        f.surface.d = range.low;
        f.v.lcg = f.v.tcg = f.v.vcg = kNaN;
        return f;
    }
    if (grossVolume >= whole.volume) {
        f.surface.d = range.high;
        f.v = whole;
        return f;
    }
    // Regula falsi (Illinois) on the level, bisection whenever it stalls.
    double lo = range.low, hi = range.high;
    double flo = -grossVolume, fhi = whole.volume - grossVolume;
    int side = 0;
    Plane p = normal;
    CompartmentVolume v;
    for (int it = 0; it < 200; ++it) {
        // False position between the bracket ends, falling back to the midpoint when the estimate
        // leaves the open bracket and on every eighth step.
        double d = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(d > lo && d < hi) || it % 8 == 7) d = 0.5 * (lo + hi);
        p.d = d;
        v = compartmentBelow(shape, p);
        const double fd = v.volume - grossVolume;
        // Stops once the volume misses the target by at most 1e-12 times the whole, or the bracket
        // is about 1e-12 wide relative to its level. After 200 steps the last plane stands.
        if (std::abs(fd) <= 1e-12 * whole.volume || hi - lo <= 1e-12 * (1.0 + std::abs(hi))) break;
        // The end whose residual has the new residual's sign is replaced. Replacing the same end
        // twice running halves the other end's residual (the Illinois step), which pulls the
        // estimate toward that end.
        if ((fd < 0.0) == (flo < 0.0)) {
            lo = d;
            flo = fd;
            if (side == -1) fhi /= 2;
            side = -1;
        } else {
            hi = d;
            fhi = fd;
            if (side == 1) flo /= 2;
            side = 1;
        }
    }
    f.surface = p;
    f.v = v;
    return f;
}

std::string checkCompartments(const std::vector<Compartment>& list, const HullModel& hull) {
    const double tiny = 1e-12 * std::max(1.0, hull.Loa * hull.Boca * hull.Depth);
    for (const Compartment& c : list)
        if (!(compartmentWhole(shapeOf(hull, c)).volume > tiny))
            return "Compartimento \"" + c.name + "\": a caixa não contém volume do casco.";
    // An absent limit acts as unbounded, so the common box takes the larger mins and the smaller
    // maxes. Boxes that do not meet are skipped, and infinite limits stay empty so that shapeOf
    // uses the hull's extent.
    const auto lowOf = [](const std::optional<double>& v) { return v ? *v : -INFINITY; };
    const auto highOf = [](const std::optional<double>& v) { return v ? *v : INFINITY; };
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            const Compartment &a = list[i], &b = list[j];
            Compartment both;
            both.xAft = std::max(a.xAft, b.xAft);
            both.xFwd = std::min(a.xFwd, b.xFwd);
            const double y0 = std::max(lowOf(a.yMin), lowOf(b.yMin)), y1 = std::min(highOf(a.yMax), highOf(b.yMax));
            const double z0 = std::max(lowOf(a.zMin), lowOf(b.zMin)), z1 = std::min(highOf(a.zMax), highOf(b.zMax));
            if (!(both.xFwd > both.xAft && y1 > y0 && z1 > z0)) continue;
            if (std::isfinite(y0)) both.yMin = y0;
            if (std::isfinite(y1)) both.yMax = y1;
            if (std::isfinite(z0)) both.zMin = z0;
            if (std::isfinite(z1)) both.zMax = z1;
            // The first pair in list order that shares hull volume is reported.
            if (compartmentWhole(shapeOf(hull, both)).volume > tiny)
                return "Compartimentos \"" + a.name + "\" e \"" + b.name + "\" se sobrepõem.";
        }
    return {};
}

const Compartment* findCompartment(const std::vector<Compartment>& list, std::string_view name) {
    for (const Compartment& c : list)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace tavrels
