#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydrostatics/section.h"

namespace tavrels {
namespace {

// (u, v) into the plane of the kind.
TPoint3DDynArray inPlane(std::initializer_list<std::pair<float, float>> uv, const std::string& tipo) {
    TPoint3DDynArray pts;
    for (auto [u, v] : uv) pts.push_back(tipo == "baliza" ? TPoint3D{9, u, v} : TPoint3D{u, v, 9});
    return pts;
}

TEST(Centroxy, AreaAndCentroidInBothPlanes) {
    struct Case {
        std::initializer_list<std::pair<float, float>> uv;
        double area, cu, cv;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1.0, 0.5, 0.5},   // unit square, counter-clockwise
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, -1.0, 0.5, 0.5},  // clockwise: negative area
        {{{0, 0}, {2, 0}, {0, 3}, {0, 0}}, 3.0, 2.0 / 3.0, 1.0},     // triangle
    };
    for (const char* tipo : {"baliza", "waterp"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(tipo);
            const auto r = centroxy(inPlane(c.uv, tipo), tipo);
            ASSERT_TRUE(r.has_value());
            EXPECT_DOUBLE_EQ((*r)[0], c.area);
            EXPECT_DOUBLE_EQ((*r)[1], c.cu);
            EXPECT_DOUBLE_EQ((*r)[2], c.cv);
        }
    }
}

TEST(Centroxy, OpenListHasNoClosingTermAndUnknownKindNoResult) {
    // the triangle (1,0),(1,1),(0,1) listed open: with its closing edge it
    // would have area 0.5; without it the shoelace sum gives 1
    auto r = centroxy(inPlane({{1, 0}, {1, 1}, {0, 1}}, "baliza"), "baliza");
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ((*r)[0], 1.0);
    EXPECT_FALSE(centroxy(inPlane({{0, 0}, {1, 0}, {0, 1}, {0, 0}}, "baliza"), "Baliza").has_value());
    EXPECT_FALSE(centroxy({}, "").has_value());
}

TEST(Centroxy, ZeroAreaGivesFiniteCentroid) {
    // all points on one line (a piece lying in the water surface)
    auto r = centroxy(inPlane({{-1, 2}, {0, 2}, {3, 2}, {-1, 2}}, "baliza"), "baliza");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ((*r)[0], 0.0);
    EXPECT_NEAR((*r)[1], 2.0 / 3.0, 1e-12);  // mean of the three distinct points
    EXPECT_EQ((*r)[2], 2.0);
    r = centroxy({}, "waterp");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ((*r)[0], 0.0);
    EXPECT_TRUE(std::isfinite((*r)[1]) && std::isfinite((*r)[2]));
}

TEST(Direcao, TurnDirection) {
    struct Case {
        TPoint3D a, b, c;
        int expected;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 0}, {3, 3, 5}, 0},  // collinear (Z ignored)
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, 1},  // counter-clockwise
        {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, 2}, // clockwise
        {{0, 0, 0}, {nan, 0, 0}, {1, 1, 0}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(direcao(c.a, c.b, c.c), c.expected);
}

TEST(Interseta, SegmentsMeet) {
    struct Case {
        TPoint3D p1, p2, p3, p4;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true},   // proper crossing
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false},  // collinear, disjoint
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, true},   // collinear, overlapping
        {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, true},   // shared end point
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false},  // parallel
        {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 3, 0}, false},  // would meet only if extended
        {{1, 0, 0}, {3, 0, 0}, {0, 0, 0}, {4, 0, 0}, true},   // one inside the other
    };
    for (const auto& c : cases) {
        EXPECT_EQ(interseta(c.p1, c.p2, c.p3, c.p4), c.expected);
        EXPECT_EQ(interseta(c.p3, c.p4, c.p1, c.p2), c.expected);  // symmetric
    }
}

}  // namespace
}  // namespace tavrels
