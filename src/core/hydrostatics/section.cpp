/*
 * Puts the shared shoelace sum behind a text-coded plane choice and gives orientation and crossing
 * tests in X-Y. centroxy never adds the closing edge, so the caller's list must repeat its first
 * point. interseta builds on direcao: segments meet when each separates the other's ends, or when
 * a collinear end lies inside the other's box.
 */
#include "hydrostatics/section.h"

#include <algorithm>

#include "hydrostatics/polygon.h"

namespace tavrels {

std::optional<std::array<double, 3>> centroxy(const TPoint3DDynArray& baliza, std::string_view tipo) {
    detail::AreaCentroid r;
    if (tipo == "baliza")
        r = detail::polygonCentroid<detail::PlaneYZ>(baliza.data(), baliza.size(), false);
    else if (tipo == "waterp")
        r = detail::polygonCentroid<detail::PlaneXY>(baliza.data(), baliza.size(), false);
    else
        return std::nullopt;
    return std::array<double, 3>{r.area, r.cu, r.cv};
}

int direcao(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
    // Differences are taken in double so close float coordinates do not cancel; e.g. a=(0,0),
    // b=(1,0), c=(1,1) gives v = 0*0 - 1*1 = -1, so the result is 1.
    const double v = (double(b.Y) - a.Y) * (double(c.X) - b.X) - (double(b.X) - a.X) * (double(c.Y) - b.Y);
    if (v == 0.0) return 0;
    if (v > 0.0) return 2;
    return 1;
}

namespace {

// q within the bounding box of p-r (bounds included).
bool onBox(const TPoint3D& p, const TPoint3D& q, const TPoint3D& r) {
    return q.X <= std::max(p.X, r.X) && q.X >= std::min(p.X, r.X) && q.Y <= std::max(p.Y, r.Y) &&
           q.Y >= std::min(p.Y, r.Y);
}

}  // namespace

bool interseta(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4) {
    const int o1 = direcao(p1, p2, p3);
    const int o2 = direcao(p1, p2, p4);
    const int o3 = direcao(p3, p4, p1);
    const int o4 = direcao(p3, p4, p2);
    // General case: each segment's ends lie on opposite sides of the other's line.
    if (o1 != o2 && o3 != o4) return true;
    // A zero orientation only places the point on the line; the box test then puts it on the
    // segment itself.
    if (o1 == 0 && onBox(p1, p3, p2)) return true;
    if (o2 == 0 && onBox(p1, p4, p2)) return true;
    if (o3 == 0 && onBox(p3, p1, p4)) return true;
    if (o4 == 0 && onBox(p3, p2, p4)) return true;
    return false;
}

}  // namespace tavrels
