#pragma once
// The integration's searches over points and values: the extremes by one
// coordinate and the level tests, with the exact semantics of the shared
// point-array operations (minimo, maximo, maximoDb, findd) but without their
// copies and string arguments, as the integration's hot loops need.
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "geometry/point.h"

namespace tavrels::detail {

// findd "maiordoque" / "menorigual": a NaN coordinate passes both tests, and
// against a NaN height only a NaN coordinate does.
struct Level {
    double w;
    bool nan;
    explicit Level(double w_) : w(w_), nan(std::isnan(w_)) {}
    bool above(float z) const { return nan ? std::isnan(z) : !(double(z) <= w); }
    bool atOrBelow(float z) const { return nan ? std::isnan(z) : !(double(z) > w); }
};

// minimo / maximo by one coordinate. The record starts as the zero point, which
// is what a caller's untouched record holds when no element qualifies.
struct Extreme {
    TPoint3D point{};
    std::size_t pos = 0;
    bool found = false;
};

template <class Coord, class Better>
inline Extreme extremeOf(const TPoint3D* p, std::size_t n, Coord coord, Better better) {
    Extreme r;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = coord(p[i]);
        if (std::isnan(v)) continue;
        if (!r.found || better(v, coord(r.point))) {
            r.point = p[i];
            r.pos = i;
            r.found = true;
        }
    }
    return r;
}

inline float cx(const TPoint3D& p) { return p.X; }
inline float cy(const TPoint3D& p) { return p.Y; }
inline float cz(const TPoint3D& p) { return p.Z; }
inline bool less(float a, float b) { return a < b; }
inline bool greater(float a, float b) { return a > b; }

inline Extreme minimoOf(const TPoint3D* p, std::size_t n, float (*coord)(const TPoint3D&)) {
    return extremeOf(p, n, coord, less);
}
inline Extreme maximoOf(const TPoint3D* p, std::size_t n, float (*coord)(const TPoint3D&)) {
    return extremeOf(p, n, coord, greater);
}
inline Extreme minimoOf(const TPoint3DDynArray& a, float (*coord)(const TPoint3D&)) {
    return minimoOf(a.data(), a.size(), coord);
}
inline Extreme maximoOf(const TPoint3DDynArray& a, float (*coord)(const TPoint3D&)) {
    return maximoOf(a.data(), a.size(), coord);
}

// maximoDb: element 0 starts; a later element replaces unless the running
// value is >= it (so NaN replaces and is replaced). Empty: NaN.
inline double maximoDbOf(const std::vector<double>& v) {
    if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
    double m = v[0];
    for (std::size_t i = 1; i < v.size(); ++i)
        if (!(m >= v[i])) m = v[i];
    return m;
}

// The maxima of the coefficients compare single-precision copies (the values
// are stored into the X of a point array and searched with maximo).
inline Extreme maximoAsFloat(const std::vector<double>& v) {
    Extreme r;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float f = static_cast<float>(v[i]);
        if (std::isnan(f)) continue;
        if (!r.found || f > r.point.X) {
            r.point = {f, 0.0f, 0.0f};
            r.pos = i;
            r.found = true;
        }
    }
    return r;
}

}  // namespace tavrels::detail
