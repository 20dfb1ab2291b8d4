#include "hydrostatics/rotation.h"

#include "hydrostatics/pitch_turn.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <numbers>
#include <optional>
#include <span>

namespace tavrels {

namespace {

std::optional<RotationAxis> axisOf(std::string_view movement) {
    if (movement == "rolll") return RotationAxis::roll;
    if (movement == "pitch") return RotationAxis::pitch;
    return std::nullopt;
}

// Heel about Y = 0, Z = Depth/2. Points off the centreline are turned through
// their polar radius and angle; centreline points, whose angle is undefined,
// through the closed form. Both give the same rigid rotation.
void rollPolar(TPoint3D& p, double theta, double s, double c, double half) {
    const double y = p.Y;
    const double z = double(p.Z) - half;
    if (y == 0.0) {
        p.Y = static_cast<float>((half - double(p.Z)) * s);
        p.Z = static_cast<float>(z * c + half);
        return;
    }
    const double phi = std::atan(z / y);
    const double r = std::copysign(std::sqrt(y * y + z * z), y);
    p.Y = static_cast<float>(r * std::cos(phi + theta));
    p.Z = static_cast<float>(r * std::sin(phi + theta) + half);
}

// Whether every double within `margin` of v rounds to the same float as v:
// rounding is monotonic, so it is enough that both ends of the interval do
// (the ends' own rounding in double is far below the margin). NaN never passes.
inline bool roundsSafely(double v, double margin) {
    return static_cast<float>(v - margin) == static_cast<float>(v + margin);
}

// The closed form y' = y cos - z sin, z' = y sin + z cos differs from the
// polar form in double precision by a few units of the last place of the
// point's size (about 2^-51 of |y| + |z| + Depth/2 at worst), far below the
// spacing of floats. Where that difference cannot change the float stored,
// the closed form gives the polar form's very bits at a fraction of the cost
// (no arctangent, no sine or cosine per point); near a rounding boundary
// (about one coordinate in ten thousand, more at the right angles where
// sums tie exactly) the point goes the polar way. Angles beyond two turns,
// where the sum phi + theta loses digits of its own, go the polar way too.
constexpr double kClosedFormMargin = 0x1p-44;  // of |y| + |z| + Depth/2
constexpr double kClosedFormMaxAngle = 4.0 * std::numbers::pi;

void rollPoint(TPoint3D& p, double theta, double s, double c, double half) {
    const double y = p.Y;
    const double z = double(p.Z) - half;
    if (y != 0.0 && std::abs(theta) <= kClosedFormMaxAngle) {
        const double yr = y * c - z * s;
        const double zr = y * s + z * c + half;
        const double margin = (std::abs(y) + std::abs(z) + std::abs(half)) * kClosedFormMargin;
        if (roundsSafely(yr, margin) && roundsSafely(zr, margin)) {
            p.Y = static_cast<float>(yr);
            p.Z = static_cast<float>(zr);
            return;
        }
    }
    rollPolar(p, theta, s, c, half);
}

#if defined(__SSE2__)
// rollPoint two points at a time; a pair with a point it cannot settle by the
// closed form goes point by point. Returns how many points it went over.
std::size_t rollPairs(std::span<TPoint3D> pts, double theta, double s, double c, double half) {
    const __m128d vs = _mm_set1_pd(s), vc = _mm_set1_pd(c), vh = _mm_set1_pd(half);
    const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const __m128d vAbsHalf = _mm_and_pd(vh, absMask), vK = _mm_set1_pd(kClosedFormMargin);
    const __m128d zero = _mm_setzero_pd();
    std::size_t k = 0;
    for (; k + 1 < pts.size(); k += 2) {
        TPoint3D& a = pts[k];
        TPoint3D& b = pts[k + 1];
        const __m128d y = _mm_setr_pd(a.Y, b.Y);
        const __m128d z = _mm_sub_pd(_mm_setr_pd(a.Z, b.Z), vh);
        const __m128d yr = _mm_sub_pd(_mm_mul_pd(y, vc), _mm_mul_pd(z, vs));
        const __m128d zr = _mm_add_pd(_mm_add_pd(_mm_mul_pd(y, vs), _mm_mul_pd(z, vc)), vh);
        const __m128d m =
            _mm_mul_pd(_mm_add_pd(_mm_add_pd(_mm_and_pd(y, absMask), _mm_and_pd(z, absMask)), vAbsHalf), vK);
        const __m128 okY = _mm_cmpeq_ps(_mm_cvtpd_ps(_mm_sub_pd(yr, m)), _mm_cvtpd_ps(_mm_add_pd(yr, m)));
        const __m128 okZ = _mm_cmpeq_ps(_mm_cvtpd_ps(_mm_sub_pd(zr, m)), _mm_cvtpd_ps(_mm_add_pd(zr, m)));
        const int offAxis = _mm_movemask_pd(_mm_cmpneq_pd(y, zero));
        if ((_mm_movemask_ps(_mm_and_ps(okY, okZ)) & 3) == 3 && offAxis == 3) {
            float fy[4], fz[4];
            _mm_storeu_ps(fy, _mm_cvtpd_ps(yr));
            _mm_storeu_ps(fz, _mm_cvtpd_ps(zr));
            a.Y = fy[0];
            a.Z = fz[0];
            b.Y = fy[1];
            b.Z = fz[1];
        } else {
            rollPoint(a, theta, s, c, half);
            rollPoint(b, theta, s, c, half);
        }
    }
    return k;
}
#endif

void turn(std::span<TPoint3D> pts, double theta, RotationAxis axis, const RotationAxes& axes) {
    if (theta == 0.0) return;
    if (axis == RotationAxis::roll) {
        const double t = theta * std::numbers::pi / 180.0;
        const double s = std::sin(t);
        const double c = std::cos(t);
        const double half = axes.Depth / 2.0;
        std::size_t k = 0;
#if defined(__SSE2__)
        if (std::abs(t) <= kClosedFormMaxAngle) k = rollPairs(pts, t, s, c, half);
#endif
        for (; k < pts.size(); ++k) rollPoint(pts[k], t, s, c, half);
    } else {
        const detail::PitchTurn pitch(theta, axes.T0, axes.Loa);
        for (auto& p : pts) pitch.apply(p);
    }
}

}  // namespace

void rotCASCO(TPoint3DDynArray& Cotass, double theta, RotationAxis axis, const RotationAxes& axes) {
    turn(Cotass, theta, axis, axes);
}

TPoint3D rotPoint(TPoint3D p, double theta, RotationAxis axis, const RotationAxes& axes) {
    turn(std::span<TPoint3D>(&p, 1), theta, axis, axes);
    return p;
}

void rotCASCO(TPoint3DDynArray& Cotass, double theta, std::string_view movement,
              const RotationAxes& axes) {
    if (const auto axis = axisOf(movement)) turn(Cotass, theta, *axis, axes);
}

TPoint3D rotPoint(TPoint3D p, double theta, std::string_view movement, const RotationAxes& axes) {
    if (const auto axis = axisOf(movement)) turn(std::span<TPoint3D>(&p, 1), theta, *axis, axes);
    return p;
}

}  // namespace tavrels
