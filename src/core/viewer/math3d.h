/*
 * Value-type 3-vectors and 4x4 matrices with the builders a camera and scene need: translation,
 * scaling, rotations about X and Y, perspective and orthographic projection, and composition by
 * multiplication. Matrices hold doubles so that at(row, col) reads m[col * 4 + row], and toFloat
 * hands that same order on as floats. A point goes through transformPoint (translation applied),
 * transformDirection (translation dropped) or project (divided by its homogeneous w). With column
 * vectors, (a * b) applied to a point applies b first and then a.
 */
#pragma once
// The little linear algebra the viewers need: 3-vectors and column-major 4x4
// matrices in the layout OpenGL uploads directly.
#include <array>
#include <cmath>
#include <numbers>

namespace tavrels::viewer {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline Vec3 operator/(Vec3 a, double s) { return {a.x / s, a.y / s, a.z / s}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }

inline double radians(double deg) { return deg * std::numbers::pi / 180.0; }

// Column-major: m[col * 4 + row].
struct Mat4 {
    // The default is the identity, so Mat4{} equals identity() and each builder changes only the
    // entries it needs.
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // For example, at(0, 3) is m[12], the translation column.
    double& at(int row, int col) { return m[std::size_t(col * 4 + row)]; }
    double at(int row, int col) const { return m[std::size_t(col * 4 + row)]; }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t) {
        Mat4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static Mat4 scaling(Vec3 s) {
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    // Right-handed rotations about the axes (degrees).
    static Mat4 rotationX(double deg) {
        // At 90 degrees c is 0 and s is 1, so (0, 1, 0) maps to (0, 0, 1): Y turns onto Z.
        const double c = std::cos(radians(deg)), s = std::sin(radians(deg));
        Mat4 r;
        r.at(1, 1) = c;
        r.at(1, 2) = -s;
        r.at(2, 1) = s;
        r.at(2, 2) = c;
        return r;
    }
    static Mat4 rotationY(double deg) {
        // At 90 degrees (1, 0, 0) maps to (0, 0, -1): X turns onto -Z.
        const double c = std::cos(radians(deg)), s = std::sin(radians(deg));
        Mat4 r;
        r.at(0, 0) = c;
        r.at(0, 2) = s;
        r.at(2, 0) = -s;
        r.at(2, 2) = c;
        return r;
    }
    static Mat4 perspective(double fovyDeg, double aspect, double zNear, double zFar) {
        // f is the cotangent of half the field of view, so 90 degrees gives f = 1; after project,
        // z = -zNear lands at -1 and z = -zFar at +1.
        const double f = 1.0 / std::tan(radians(fovyDeg) / 2.0);
        Mat4 r;
        // Clearing the identity is needed so that at(3, 3) is 0 and the bottom row yields w = -z.
        r.m.fill(0.0);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
        r.at(2, 3) = 2.0 * zFar * zNear / (zNear - zFar);
        r.at(3, 2) = -1.0;
        return r;
    }
    static Mat4 orthographic(double halfW, double halfH, double zNear, double zFar) {
        Mat4 r;
        // A symmetric box: with halfW 2, x = 2 maps to 1. at(3, 3) stays 1, so project divides by
        // 1.
        r.at(0, 0) = 1.0 / halfW;
        r.at(1, 1) = 1.0 / halfH;
        r.at(2, 2) = -2.0 / (zFar - zNear);
        r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    Vec3 transformPoint(Vec3 p) const {
        // Treats p as having w = 1 and ignores the bottom row.
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    Vec3 transformDirection(Vec3 p) const {
        // Treats p as having w = 0, so the translation column drops out.
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z, at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z,
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z};
    }
    // Homogeneous transform with the perspective divide.
    Vec3 project(Vec3 p) const {
        // When w is zero, for example a point with z = 0 under perspective, the components come
        // out infinite or NaN.
        const double w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        return transformPoint(p) / w;
    }
    std::array<float, 16> toFloat() const {
        std::array<float, 16> f{};
        // The copy keeps the column-major storage order.
        for (std::size_t k = 0; k < 16; ++k) f[k] = static_cast<float>(m[k]);
        return f;
    }
};

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    // Every entry of r is overwritten, so its identity start does not matter.
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

}  // namespace tavrels::viewer
