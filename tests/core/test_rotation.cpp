#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "hydrostatics/rotation.h"

namespace tavrels {
namespace {

constexpr double kPi = std::numbers::pi;
const RotationAxes kAxes{/*Depth*/ 10.0, /*T0*/ 4.0, /*Loa*/ 100.0};

TPoint3DDynArray somePoints() {
    return {{0, 0, 0}, {0, -0.0f, 0}, {12.5f, 3, 1}, {50, -7, 9.5f}, {100, 10, 10}, {0, 0, 4}, {33, 0, 2}};
}

void expectSameBits(const TPoint3DDynArray& a, const TPoint3DDynArray& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(std::signbit(a[i].Y), std::signbit(b[i].Y)) << i;
        EXPECT_EQ(a[i].X, b[i].X) << i;
        EXPECT_EQ(a[i].Y, b[i].Y) << i;
        EXPECT_EQ(a[i].Z, b[i].Z) << i;
    }
}

TEST(RotCASCO, NothingChangesAtZeroAngleOrUnknownCode) {
    struct Case {
        double theta;
        std::string code;
    };
    const Case cases[] = {{0.0, "rolll"}, {0.0, "pitch"}, {-0.0, "pitch"}, {30.0, "roll"},
                          {30.0, "Pitch"}, {30.0, ""},    {30.0, "rolll "}, {30.0, "ROLLL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + " " + std::to_string(c.theta));
        TPoint3DDynArray pts = somePoints();
        rotCASCO(pts, c.theta, c.code, kAxes);
        expectSameBits(pts, somePoints());
    }
}

// The polar form used for off-centreline points must be the same rigid
// rotation as the closed form, on both sides and in every quadrant.
TEST(RotCASCO, HeelIsTheRigidRotationAboutHalfDepth) {
    for (double deg : {-170.0, -90.0, -30.0, 7.5, 45.0, 90.0, 135.0, 180.0}) {
        SCOPED_TRACE(deg);
        TPoint3DDynArray pts = somePoints();
        rotCASCO(pts, deg, "rolll", kAxes);
        const double t = deg * kPi / 180, half = kAxes.Depth / 2;
        const auto in = somePoints();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const double y = in[i].Y, z = in[i].Z - half;
            EXPECT_EQ(pts[i].X, in[i].X);
            EXPECT_NEAR(pts[i].Y, y * std::cos(t) - z * std::sin(t), 1e-5);
            EXPECT_NEAR(pts[i].Z, y * std::sin(t) + z * std::cos(t) + half, 1e-5);
        }
    }
}

TEST(RotCASCO, HeelLandmarks) {
    // A positive heel raises the +Y side.
    TPoint3D p = rotPoint({5, 3, 5}, 10, "rolll", kAxes);
    EXPECT_GT(p.Z, 5.0f);
    p = rotPoint({5, -3, 5}, 10, "rolll", kAxes);
    EXPECT_LT(p.Z, 5.0f);
    // +90: the keel point goes to (X, Depth/2, Depth/2)
    p = rotPoint({7, 0, 0}, 90, "rolll", kAxes);
    EXPECT_EQ(p.X, 7.0f);
    EXPECT_NEAR(p.Y, 5.0, 1e-6);
    EXPECT_NEAR(p.Z, 5.0, 1e-6);
    // 180: mirrored through the axis
    TPoint3DDynArray pts = somePoints();
    rotCASCO(pts, 180, "rolll", kAxes);
    const auto in = somePoints();
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_NEAR(pts[i].Y, -in[i].Y, 1e-5);
        EXPECT_NEAR(pts[i].Z, kAxes.Depth - in[i].Z, 1e-5);
    }
}

TEST(RotCASCO, PitchPivotsAtMidLengthReferenceDraft) {
    for (double deg : {-20.0, 3.0, 45.0}) {
        SCOPED_TRACE(deg);
        const double t = deg * kPi / 180;
        const double drop = std::sin(t) * kAxes.Loa / 2;
        // a point on the trim axis only goes down
        TPoint3D p = rotPoint({0, 2, 4}, deg, "pitch", kAxes);
        EXPECT_EQ(p.X, 0.0f);
        EXPECT_EQ(p.Y, 2.0f);
        EXPECT_NEAR(p.Z, 4.0 - drop, 1e-5);
        // midship at the reference draft keeps its height
        p = rotPoint({50, -1, 4}, deg, "pitch", kAxes);
        EXPECT_NEAR(p.X, std::cos(t) * 50, 1e-4);
        EXPECT_NEAR(p.Z, 4.0, 1e-5);
        EXPECT_EQ(p.Y, -1.0f);
        // positive trim raises the bow
        const TPoint3D bow = rotPoint({100, 0, 4}, deg, "pitch", kAxes);
        const TPoint3D stern = rotPoint({0, 0, 4}, deg, "pitch", kAxes);
        EXPECT_EQ(bow.Z > stern.Z, deg > 0);
    }
}

// After a pitch through the trim, the sloped waterline of the hull axes is level at T0.
TEST(RotCASCO, PitchLevelsTheSlopedWaterline) {
    const double deg = 2.5, t = deg * kPi / 180;
    TPoint3DDynArray line;
    for (int x = 0; x <= 100; x += 10)
        line.push_back({float(x), 0.0f, float(kAxes.T0 + std::tan(t) * (kAxes.Loa / 2 - x))});
    rotCASCO(line, deg, "pitch", kAxes);
    for (const auto& p : line) EXPECT_NEAR(p.Z, kAxes.T0, 2e-5);
}

TEST(RotCASCO, OppositeTurnsGiveTheStartBack) {
    for (const char* code : {"rolll", "pitch"}) {
        SCOPED_TRACE(code);
        TPoint3DDynArray pts = somePoints();
        rotCASCO(pts, 23.0, code, kAxes);
        RotationAxes back = kAxes;
        if (std::string(code) == "pitch") {
            // undo the lowering first, then the turn
            const double drop = std::sin(23.0 * kPi / 180) * kAxes.Loa / 2;
            for (auto& p : pts) p.Z = float(p.Z + drop);
            back.Loa = 0.0;
        }
        rotCASCO(pts, -23.0, code, back);
        const auto in = somePoints();
        for (std::size_t i = 0; i < in.size(); ++i) {
            EXPECT_NEAR(pts[i].X, in[i].X, 2e-5);
            EXPECT_NEAR(pts[i].Y, in[i].Y, 2e-5);
            EXPECT_NEAR(pts[i].Z, in[i].Z, 2e-5);
        }
    }
}

TEST(RotCASCO, RotPointMatchesTheArrayForm) {
    for (const char* code : {"rolll", "pitch"}) {
        TPoint3DDynArray pts = somePoints();
        rotCASCO(pts, -12.0, code, kAxes);
        const auto in = somePoints();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const TPoint3D p = rotPoint(in[i], -12.0, code, kAxes);
            EXPECT_EQ(p.X, pts[i].X);
            EXPECT_EQ(p.Y, pts[i].Y);
            EXPECT_EQ(p.Z, pts[i].Z);
        }
    }
}

TEST(RotCASCO, NonFiniteInputsStayInTheirPoints) {
    TPoint3DDynArray pts{{0, std::nanf(""), 1}, {1, 2, INFINITY}, {3, 0, 1}};
    rotCASCO(pts, 30, "rolll", kAxes);
    EXPECT_TRUE(std::isnan(pts[0].Y));
    EXPECT_TRUE(std::isfinite(pts[2].Y));
    rotCASCO(pts, std::nan(""), "pitch", kAxes);  // NaN angle: NaN coordinates, no trap
    EXPECT_TRUE(std::isnan(pts[2].Z));
}

// The heel goes by the cheaper closed form only where it stores the same
// floats as the polar form: every point, at every angle, to the bit. Many
// points, since a wrong guard shows on about one coordinate in a few
// thousand, most often at the right angles where sums tie exactly.
TEST(RotCASCO, HeelKeepsThePolarFormsBits) {
    const auto polar = [](TPoint3D p, double deg, double half) {
        const double t = deg * kPi / 180.0;
        const double y = p.Y, z = double(p.Z) - half;
        if (y == 0.0) return TPoint3D{p.X, float((half - double(p.Z)) * std::sin(t)), float(z * std::cos(t) + half)};
        const double phi = std::atan(z / y);
        const double r = std::copysign(std::sqrt(y * y + z * z), y);
        return TPoint3D{p.X, float(r * std::cos(phi + t)), float(r * std::sin(phi + t) + half)};
    };
    TPoint3DDynArray pts = somePoints();
    pts.insert(pts.end(), {{1, 1e-30f, 5}, {1, 3, 5}, {1, -1e-3f, 5.000001f}, {1, 2, 3e38f}, {1, INFINITY, 2}});
    std::uint64_t seed = 12345;
    const auto next = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(seed >> 11) * 0x1p-53;
    };
    for (int k = 0; k < 20000; ++k) pts.push_back({1, float(next() * 20 - 2), float(next() * 25)});
    for (const double depth : {10.0, 23.5}) {
        const RotationAxes axes{depth, kAxes.T0, kAxes.Loa};
        for (double deg : {-170.0, -60.0, 1.0, 5.0, 37.0, 90.0, 180.0, 719.0, 1e5}) {
            SCOPED_TRACE(std::to_string(depth) + " " + std::to_string(deg));
            TPoint3DDynArray turned = pts;
            rotCASCO(turned, deg, RotationAxis::roll, axes);
            int differ = 0;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const TPoint3D want = polar(pts[i], deg, depth / 2.0);
                differ += std::memcmp(&want, &turned[i], sizeof(TPoint3D)) != 0;
            }
            EXPECT_EQ(differ, 0);
        }
    }
}

}  // namespace
}  // namespace tavrels
