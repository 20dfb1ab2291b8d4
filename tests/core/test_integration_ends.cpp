// The waterline where it meets the ends of the hull: heeled and trimmed ends
// between stations, a station end exactly at the water, a pointed stern.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"

namespace tavrels {
namespace {

using fixtures::contextFor;

constexpr double kDeg = std::numbers::pi / 180.0;

std::vector<double> waterline(const HullModel& h, double T0, double trimDeg) {
    std::vector<double> w;
    for (double x : h.xbal) w.push_back(std::tan(trimDeg * kDeg) * (h.Loa / 2 - x) + T0);
    return w;
}

Integration heeledAt(const HullModel& upright, double T0, double trimDeg, double heel) {
    HullModel h = upright;
    const RotationAxes axes{h.Depth, T0, h.Loa};
    Hull turned = h.Nuvem;
    for (auto& st : turned) rotCASCO(st, heel, "rolll", axes);
    h.Nuvem = std::move(turned);
    return integraCASCO(h.Nuvem, waterline(h, T0, trimDeg), contextFor(h, T0, trimDeg, heel));
}

// Heeled and trimmed, the waterline ends between two stations whose lowest
// points are level (a flat bottom, a level keel): the end still has a place
// across the ship, the waterplane its area and centre, and a small heel
// barely changes the area of the upright hull.
TEST(IntegrationEnds, HeeledAndTrimmedEndsOnALevelKeel) {
    struct Case {
        const char* name;
        HullModel hull;
        double T0, trim, heel;
    };
    const Case cases[] = {
        {"box, bow out of the water", fixtures::boxBarge(), 1.0, 3.0, 5.0},
        {"box, stern out of the water", fixtures::boxBarge(), 1.0, -3.0, -5.0},
        {"box, small heel", fixtures::boxBarge(), 1.0, 3.0, 0.01},
        {"wigley", fixtures::wigley(100, 10, 6.25, 10, 21, 11), 0.4, 2.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Integration r = heeledAt(c.hull, c.T0, c.trim, c.heel);
        const Integration upright = heeledAt(c.hull, c.T0, c.trim, 0.0);
        ASSERT_FALSE(r.WP.empty());
        for (const auto& p : r.WP) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
        for (double v : {r.AreaWP, r.LCFao, r.TCF, r.Cwp, r.LCFaep, r.Tlcf}) EXPECT_TRUE(std::isfinite(v)) << v;
        EXPECT_GT(r.AreaWP, 0.5 * upright.AreaWP);
        EXPECT_NEAR(r.LCFaep, std::cos(c.trim * kDeg) * r.LCFao, 0.5);
        // the draft at the centre of flotation, not at the transom
        const double wLcf = std::tan(c.trim * kDeg) * (c.hull.Loa / 2 - r.LCFaep) + c.T0;
        EXPECT_NEAR(r.Tlcf, wLcf, 1e-9);
        if (std::abs(c.heel) < 0.1) {
            EXPECT_NEAR(r.AreaWP, upright.AreaWP, 1e-3 * upright.AreaWP);
            EXPECT_NEAR(r.LCFao, upright.LCFao, 1e-2);
        }
    }
    // Where the flat bottom of the box leaves the water, the end lies on the
    // line of its lowest bilge corners, at their Y.
    const HullModel box = fixtures::boxBarge();
    const RotationAxes axes{box.Depth, 1.0, box.Loa};
    const TPoint3D corner = rotPoint({0, -10, 0}, 5.0, "rolll", axes);
    const Integration r = heeledAt(box, 1.0, 3.0, 5.0);
    const double t = std::tan(3.0 * kDeg);
    const double xEnd = box.Loa / 2 + (1.0 - double(corner.Z)) / t;
    bool found = false;
    for (const auto& p : r.WP) {
        if (std::abs(p.X - xEnd) < 1e-3) {
            found = true;
            EXPECT_NEAR(p.Y, corner.Y, 1e-4);
        }
    }
    EXPECT_TRUE(found) << "no end at X = " << xEnd;
}

// A station end exactly at the water surface, the other end under water and
// the hull above water between them (a box nearly upside down): the section
// is the same as with the water a hair above or below, so the volume and the
// waterplane go on continuously through the tie.
TEST(IntegrationEnds, StationEndExactlyAtTheWater) {
    const HullModel upright = fixtures::boxBarge(100, 20, 10);
    for (double heel : {-150.0, 150.0}) {
        SCOPED_TRACE(heel);
        HullModel h = upright;
        const RotationAxes axes{h.Depth, 0.0, h.Loa};
        Hull turned = h.Nuvem;
        for (auto& st : turned) rotCASCO(st, heel, "rolll", axes);
        h.Nuvem = std::move(turned);
        // the sheer point that lands just above the middle
        const TPoint3DDynArray& s0 = h.Nuvem[0];
        const double W = heel < 0 ? s0.front().Z : s0.back().Z;
        ASSERT_LT(heel < 0 ? s0.back().Z : s0.front().Z, W);
        std::vector<Integration> r;
        for (double w : {std::nextafter(W, 0.0), W, std::nextafter(W, 20.0)})
            r.push_back(integraCASCO(h.Nuvem, std::vector<double>(h.Nuvem.size(), w), contextFor(h, w, 0.0, heel)));
        for (int k : {0, 2}) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(r[1].DeslocCalc, r[k].DeslocCalc, 1e-6 * r[k].DeslocCalc);
            EXPECT_NEAR(r[1].VCBcalc, r[k].VCBcalc, 1e-5);
            EXPECT_NEAR(r[1].TCBcalc, r[k].TCBcalc, 1e-5);
            EXPECT_NEAR(r[1].AreaWP, r[k].AreaWP, 1e-4 * r[k].AreaWP);
            EXPECT_NEAR(r[1].TCF, r[k].TCF, 1e-4);
            EXPECT_NEAR(r[1].AreaMol, r[k].AreaMol, 1e-5 * r[k].AreaMol);
        }
        // the box holds L*B*D less the dry wedge: more than half of it
        EXPECT_GT(r[1].DeslocCalc, 0.5 * 100 * 20 * 10);
        EXPECT_NEAR(r[1].AreaWP, 100 * 20, 0.01);
    }
}

// A pointed stern (the aftmost station a single offset): the centre of
// flotation is measured from the vertical through that point, as from a
// transom a hair high, and the draft at it follows.
TEST(IntegrationEnds, PointedSternMeasuresTheLcfFromItsPoint) {
    const auto hullWithStern = [](float transomTop) {
        std::vector<TPoint3DDynArray> halves;
        if (transomTop > 0.5f)
            halves.push_back({{0, 0, 0.5f}, {0, 0, transomTop}});
        else
            halves.push_back({{0, 0, 0.5f}});
        for (float x : {10.0f, 20.0f, 30.0f}) halves.push_back({{x, 0, 0}, {x, 2, 0}, {x, 2, 2}});
        return fixtures::hullFromHalves(halves);
    };
    const HullModel pointed = hullWithStern(0.5f);
    const HullModel hair = hullWithStern(0.5001f);
    for (double trim : {0.0, 1.0, -1.0}) {
        SCOPED_TRACE(trim);
        const Integration r = heeledAt(pointed, 1.0, trim, 0.0);
        const Integration ref = heeledAt(hair, 1.0, trim, 0.0);
        EXPECT_NEAR(r.LCFaep, ref.LCFaep, 1e-4);
        EXPECT_NEAR(r.LCFaep, r.LCFao, 0.05);
        const double wLcf = std::tan(trim * kDeg) * (pointed.Loa / 2 - r.LCFaep) + 1.0;
        EXPECT_NEAR(r.Tlcf, wLcf, 1e-9);
    }
    const Integration level = heeledAt(pointed, 1.0, 0.0, 0.0);
    EXPECT_NEAR(level.LCFaep, level.LCFao, 1e-9);  // measured from X = 0
    const Integration trimmed = heeledAt(pointed, 1.0, 1.0, 0.0);
    EXPECT_NEAR(trimmed.LCFaep, 17.95, 0.05);
    EXPECT_NEAR(trimmed.Tlcf, 0.95, 0.01);
}

}  // namespace
}  // namespace tavrels
