#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures.h"
#include "geometry/mesh.h"

using namespace tavrels;

namespace {

void expectPoints(const TPoint3DDynArray& got, const TPoint3DDynArray& want, const std::string& what,
                  double tol = 1e-6) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].X, want[k].X, tol) << what << " point " << k;
        EXPECT_NEAR(got[k].Y, want[k].Y, tol) << what << " point " << k;
        EXPECT_NEAR(got[k].Z, want[k].Z, tol) << what << " point " << k;
    }
}

// The full section of the half station (5,0,0), (5,1,0), (5,1,1): girth 4.
const TPoint3DDynArray kSquareSection = fixtures::mirrorHalf({{5, 0, 0}, {5, 1, 0}, {5, 1, 1}});

}  // namespace

TEST(InterpMesh, ResamplesEvenlyAlongTheGirth) {
    struct Case {
        const char* what;
        TPoint3DDynArray station;
        int N;
        double perim;
        TPoint3DDynArray expected;
    };
    const std::vector<Case> cases = {
        {"square section, step 1: every corner", kSquareSection, 5, 4.0,
         {{5, -1, 1}, {5, -1, 0}, {5, 0, 0}, {5, 1, 0}, {5, 1, 1}}},
        {"square section, step 2: the keel in the middle", kSquareSection, 3, 4.0,
         {{5, -1, 1}, {5, 0, 0}, {5, 1, 1}}},
        {"N = 2 keeps the two sheer points", kSquareSection, 2, 4.0, {{5, -1, 1}, {5, 1, 1}}},
        {"points between corners", kSquareSection, 9, 4.0,
         {{5, -1, 1}, {5, -1, 0.5}, {5, -1, 0}, {5, -0.5, 0}, {5, 0, 0}, {5, 0.5, 0}, {5, 1, 0}, {5, 1, 0.5},
          {5, 1, 1}}},
        // Off the centreline the full section is longer (4) than its girth (3):
        // the interior points keep the step from the first point, the last
        // interval takes up the difference.
        {"section longer than its girth", fixtures::mirrorHalf({{5, 0.5, 0}, {5, 1, 0}, {5, 1, 1}}), 4, 3.0,
         {{5, -1, 1}, {5, -1, 0}, {5, 0, 0}, {5, 1, 1}}},
        {"slanted segment rising", {{2, 0, 0}, {2, 3, 4}}, 6, 5.0,
         {{2, 0, 0}, {2, 0.6f, 0.8f}, {2, 1.2f, 1.6f}, {2, 1.8f, 2.4f}, {2, 2.4f, 3.2f}, {2, 3, 4}}},
        {"slanted segment falling", {{2, 3, 4}, {2, 0, 0}}, 3, 5.0, {{2, 3, 4}, {2, 1.5f, 2}, {2, 0, 0}}},
        {"slanted segment, Y falling, Z rising", {{2, 3, 0}, {2, 0, 4}}, 3, 5.0, {{2, 3, 0}, {2, 1.5f, 2}, {2, 0, 4}}},
        // Nothing to walk: never past the last point.
        {"one point twice (zero girth)", {{7, 0, 2}, {7, 0, 2}}, 4, 0.0, {{7, 0, 2}, {7, 0, 2}, {7, 0, 2}, {7, 0, 2}}},
        {"girth longer than the points reach", {{1, 0, 0}, {1, 1, 0}}, 4, 9.0,
         {{1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}},
        {"a single point", {{3, 1, 1}}, 3, 1.0, {{3, 1, 1}, {3, 1, 1}, {3, 1, 1}}},
    };
    for (const auto& c : cases) {
        const TPoint3DDynArray before = c.station;
        expectPoints(interpMesh(c.station, c.N, c.perim), c.expected, c.what);
        expectPoints(c.station, before, std::string(c.what) + " (input unchanged)", 0.0);
    }
}

TEST(InterpMesh, PointsLieOnTheStationAtEqualGirthSteps) {
    // A half circle of 40 segments: each output point s lies on the polygon at
    // the girth s * step from the first point.
    const HullModel h = fixtures::cylinder(2.0, 10.0, 2, 41);
    const auto& st = h.Nuvem[0];
    const int N = 13;
    const auto out = interpMesh(st, N, h.perTot[0]);
    std::vector<double> girthAt(st.size(), 0.0);
    for (std::size_t k = 1; k < st.size(); ++k)
        girthAt[k] = girthAt[k - 1] + std::hypot(double(st[k].Y) - st[k - 1].Y, double(st[k].Z) - st[k - 1].Z);
    for (int s = 0; s < N; ++s) {
        const double target = s * h.perTot[0] / (N - 1);
        std::size_t k = 1;
        while (k + 1 < st.size() && girthAt[k] < target) ++k;
        const double t = (target - girthAt[k - 1]) / (girthAt[k] - girthAt[k - 1]);
        EXPECT_NEAR(out[s].Y, st[k - 1].Y + t * (double(st[k].Y) - st[k - 1].Y), 1e-4) << "point " << s;
        EXPECT_NEAR(out[s].Z, st[k - 1].Z + t * (double(st[k].Z) - st[k - 1].Z), 1e-4) << "point " << s;
        EXPECT_EQ(out[s].X, st[0].X);
    }
}

TEST(PanelMesh, PanelCountMustBeEvenFrom2To200) {
    for (long long a : {2LL, 4LL, 100LL, 200LL}) EXPECT_TRUE(validPanelCount(a)) << a;
    for (long long a : {3LL, 0LL, 202LL, -2LL, 201LL, 1LL}) EXPECT_FALSE(validPanelCount(a)) << a;
}

TEST(PanelMesh, CountsAndLayout) {
    const HullModel h = fixtures::wigley(100, 10, 6, 8, 21, 9);
    struct Case {
        int a;
        std::size_t points, triangles;
    };
    for (const Case c : {Case{100, 51, 2098}, Case{2, 2, 40}, Case{4, 3, 82}}) {
        const Hull M = meshStations(h.Nuvem, h.perTot, c.a);
        ASSERT_EQ(M.size(), 21u);
        for (const auto& st : M) ASSERT_EQ(st.size(), c.points) << "a = " << c.a;
        const auto v = panelMeshVertices(M);
        EXPECT_EQ(v.size(), 3 * c.triangles) << "a = " << c.a;
        EXPECT_EQ(v.size() / 3, std::size_t(c.a) * M.size() - 2) << "a = " << c.a;
    }

    const Hull M = meshStations(h.Nuvem, h.perTot, 100);
    const auto v = panelMeshVertices(M);
    auto scene = [](const TPoint3D& p) { return TPoint3D{p.X, -p.Z, p.Y}; };
    auto same = [&](std::size_t at, const TPoint3D& p, const char* what) {
        const TPoint3D s = scene(p);
        EXPECT_TRUE(v[at].X == s.X && v[at].Y == s.Y && v[at].Z == s.Z) << what << " at vertex " << at;
    };
    // The first quadrilateral: two triangles of opposite windings.
    same(0, M[0][0], "strip"), same(1, M[0][1], "strip"), same(2, M[1][0], "strip");
    same(3, M[0][1], "strip"), same(4, M[1][0], "strip"), same(5, M[1][1], "strip");
    // The last quadrilateral of the second strip.
    const std::size_t q = 6 * (50 + 49);
    same(q, M[1][49], "strip"), same(q + 5, M[2][50], "strip");
    // The fans: first station, then last, each from its first point.
    const std::size_t fan = 6 * 50 * 20;
    same(fan, M[0][0], "first fan"), same(fan + 1, M[0][1], "first fan"), same(fan + 2, M[0][2], "first fan");
    const std::size_t lastFan = fan + 3 * 49;
    same(lastFan, M[20][0], "last fan"), same(lastFan + 1, M[20][1], "last fan");
    same(v.size() - 1, M[20][50], "last fan");
}

TEST(PanelMesh, FourPanelsPutTheMiddlePointOnTheKeel) {
    const HullModel h = fixtures::wigley(100, 10, 6, 8, 11, 9);
    const Hull M = meshStations(h.Nuvem, h.perTot, 4);
    for (std::size_t j = 1; j + 1 < M.size(); ++j) {  // the end stations are a single point wide
        EXPECT_NEAR(M[j][1].Y, 0.0, 1e-4) << "station " << j;
        EXPECT_NEAR(M[j][1].Z, 0.0, 1e-4) << "station " << j;
    }
}

TEST(PanelMesh, SmoothNormalsAreRadialOnACylinder) {
    // Neighbouring triangles come wound both ways; the normals must still be
    // smooth: radial on the side of a circular cylinder.
    const double R = 2.0;
    const HullModel h = fixtures::cylinder(R, 10.0, 6, 33);
    const auto v = panelMeshVertices(meshStations(h.Nuvem, h.perTot, 16));
    const auto n = smoothNormals(v);
    ASSERT_EQ(n.size(), v.size());
    const std::size_t strips = 6 * 8 * 5;  // caps excluded
    for (std::size_t k = 0; k < strips; ++k) {
        // Scene (X, -Z, Y): the axis is at hull Z = R, i.e. scene Y = -R.
        const double ry = double(v[k].Y) + R, rz = v[k].Z;
        const double len = std::hypot(ry, rz);
        if (v[k].X == 0.0f || v[k].X == 10.0f || len < 1e-6) continue;  // the ends meet the caps
        const double cosine = (n[k].Y * ry + n[k].Z * rz) / len;
        EXPECT_NEAR(std::abs(cosine), 1.0, 0.02) << "vertex " << k;
        EXPECT_NEAR(n[k].X, 0.0, 0.02) << "vertex " << k;
    }
}
