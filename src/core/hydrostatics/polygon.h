#pragma once
// Shoelace area and centroid over raw point ranges, shared by centroxy and the
// integration (which closes its submerged pieces implicitly instead of
// appending and removing a point).
#include <cstddef>

#include "geometry/point.h"

namespace tavrels::detail {

struct AreaCentroid {
    double area = 0.0;
    double cu = 0.0;
    double cv = 0.0;
};

struct PlaneYZ {
    static double u(const TPoint3D& p) { return p.Y; }
    static double v(const TPoint3D& p) { return p.Z; }
};
struct PlaneXY {
    static double u(const TPoint3D& p) { return p.X; }
    static double v(const TPoint3D& p) { return p.Y; }
};

// Sums over consecutive pairs of p[0..n-1]; with closeBack the pair
// (p[n-1], p[0]) is added, as if the first point were repeated at the end.
// A polygon of zero area (all its points on one line) has no centroid by the
// formula; it gets the mean of its distinct points so that it stays finite.
template <class Plane>
AreaCentroid polygonCentroid(const TPoint3D* p, std::size_t n, bool closeBack) {
    AreaCentroid r;
    if (n == 0) return r;
    double s = 0.0, su = 0.0, sv = 0.0;
    auto addPair = [&](const TPoint3D& a, const TPoint3D& b) {
        const double ua = Plane::u(a), va = Plane::v(a);
        const double ub = Plane::u(b), vb = Plane::v(b);
        const double cross = ua * vb - ub * va;
        s += cross;
        su += (ua + ub) * cross;
        sv += (va + vb) * cross;
    };
    for (std::size_t i = 0; i + 1 < n; ++i) addPair(p[i], p[i + 1]);
    if (closeBack) addPair(p[n - 1], p[0]);
    r.area = 0.5 * s;
    if (r.area != 0.0) {
        const double f = 1.0 / (6.0 * r.area);
        r.cu = f * su;
        r.cv = f * sv;
        return r;
    }
    std::size_t m = n;
    if (!closeBack && n >= 2 && Plane::u(p[n - 1]) == Plane::u(p[0]) &&
        Plane::v(p[n - 1]) == Plane::v(p[0]))
        m = n - 1;  // the closing repeat is not a point of its own
    double mu = 0.0, mv = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        mu += Plane::u(p[i]);
        mv += Plane::v(p[i]);
    }
    r.cu = mu / double(m);
    r.cv = mv / double(m);
    return r;
}

}  // namespace tavrels::detail
