#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"

namespace tavrels {
namespace {

using fixtures::contextFor;

// w(trim, 0) over the stations.
std::vector<double> waterline(const HullModel& h, double T0, double trimDeg = 0.0) {
    std::vector<double> w;
    for (double x : h.xbal) w.push_back(std::tan(trimDeg * std::numbers::pi / 180.0) * (h.Loa / 2 - x) + T0);
    return w;
}

TEST(IntegrationBoxBarge, EvenKeelMatchesClosedForms) {
    const double L = 100, B = 20, D = 10, T = 4;
    const HullModel h = fixtures::boxBarge(L, B, D);
    const Hull before = h.Nuvem;
    const Integration r = integraCASCO(h.Nuvem, waterline(h, T), contextFor(h, T));

    EXPECT_NEAR(r.DeslocCalc, L * B * T, 1e-9);
    EXPECT_NEAR(r.LCBcalc, L / 2, 1e-9);
    EXPECT_NEAR(r.TCBcalc, 0.0, 1e-9);
    EXPECT_NEAR(r.VCBcalc, T / 2, 1e-9);
    EXPECT_NEAR(r.AreaWP, L * B, 1e-9);
    EXPECT_NEAR(r.LCFao, L / 2, 1e-9);
    EXPECT_NEAR(r.TCF, 0.0, 1e-9);
    EXPECT_NEAR(r.LCFaep, L / 2, 1e-9);
    EXPECT_NEAR(r.Lwl, L, 1e-9);
    EXPECT_NEAR(r.MaxBwl, B, 1e-9);
    EXPECT_NEAR(r.Tabs, T, 1e-9);
    EXPECT_NEAR(r.AreaMol, L * (B + 2 * T), 1e-9);
    for (double c : {r.Cb, r.Cp, r.Cm, r.Cwp}) EXPECT_NEAR(c, 1.0, 1e-9);
    for (double t : {r.Tapp, r.Tfpp, r.Tmn, r.Tlcf}) EXPECT_NEAR(t, T, 1e-12);

    ASSERT_EQ(r.status.size(), h.Nuvem.size());
    for (auto s : r.status) EXPECT_EQ(s, StationStatus::parsubm);
    EXPECT_EQ(r.xbal2.size(), h.xbal.size());
    EXPECT_EQ(r.areabal2.size(), r.xbal2.size());
    EXPECT_EQ(r.perSubCUM2.size(), r.xbal2.size());
    EXPECT_EQ(r.centrobal2.size(), r.xbal2.size());
    // The outline runs forward along -Y and back along +Y, and is closed.
    ASSERT_GE(r.WP.size(), 4u);
    EXPECT_EQ(r.WP.front().X, r.WP.back().X);
    EXPECT_EQ(r.WP.front().Y, r.WP.back().Y);
    EXPECT_LT(r.WP.front().Y, 0.0f);

    // the caller's hull is untouched
    ASSERT_EQ(h.Nuvem.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        for (std::size_t k = 0; k < before[i].size(); ++k) {
            EXPECT_EQ(h.Nuvem[i][k].Y, before[i][k].Y);
            EXPECT_EQ(h.Nuvem[i][k].Z, before[i][k].Z);
        }
}

TEST(IntegrationBoxBarge, UnderWaterAboveTheDeck) {
    const double L = 100, B = 20, D = 10, W = 12;
    const HullModel h = fixtures::boxBarge(L, B, D);
    const Integration r = integraCASCO(h.Nuvem, waterline(h, W), contextFor(h, W));
    for (auto s : r.status) EXPECT_EQ(s, StationStatus::intsubm);
    EXPECT_TRUE(r.WP.empty());
    EXPECT_EQ(r.AreaWP, 0.0);
    EXPECT_EQ(r.LCFao, 0.0);
    EXPECT_EQ(r.LCFaep, 0.0);
    EXPECT_NEAR(r.Lwl, L, 1e-12);
    EXPECT_EQ(r.xbal2.size(), h.xbal.size());
    EXPECT_NEAR(r.DeslocCalc, L * B * D, 1e-9);
    EXPECT_NEAR(r.VCBcalc, D / 2, 1e-9);
    EXPECT_NEAR(r.AreaMol, 2 * (L * B + L * D) + 2 * B * D, 1e-9);
    for (std::size_t i = 0; i < h.Nuvem.size(); ++i) {
        EXPECT_NEAR(r.perSubCUM[i], 2 * (B + D), 1e-9);  // the deck is wetted too
        EXPECT_NEAR(r.areabal[i], B * D, 1e-9);
    }
}


// A prism: the same full section (Y, Z pairs, sheer -Y .. keel .. sheer +Y) at every X.
Hull prism(const std::vector<std::pair<float, float>>& yz, const std::vector<double>& xs) {
    Hull h;
    for (double x : xs) {
        TPoint3DDynArray st;
        for (auto [y, z] : yz) st.push_back({float(x), y, z});
        h.push_back(st);
    }
    return h;
}

IntegrationContext plainContext(const std::vector<double>& xs, double T0) {
    IntegrationContext ctx;
    ctx.xbal = xs;
    ctx.Loa = xs.back();
    ctx.T0 = T0;
    ctx.fPPcalc = xs.back();
    ctx.trimWP = 0.0;
    return ctx;
}

// Single sections cut at W = 1: the piece, its area, centroid and girth.
TEST(IntegrationSection, CutAtTheWaterline) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> yz;
        StationStatus status;
        std::vector<std::pair<float, float>> interp;  // expected InterpCUM (Y, Z)
        std::size_t pieces;
        double area, cy, cz, girth;
    };
    const double heeledGirth = std::sqrt(0.9225) + 0.4 + 2 + 1;
    const Case cases[] = {
        {"rectangle", {{-1, 2}, {-1, 0}, {1, 0}, {1, 2}}, StationStatus::parsubm,
         {{-1, 1}, {-1, 0}, {1, 0}, {1, 1}}, 1, 2.0, 0.0, 0.5, 4.0},
        // the -Y end under water: closed across the deck, crossing on the deck segment
        {"heeled", {{-1, 0.4f}, {-1, 0}, {1, 0}, {1, 2}}, StationStatus::parsubm,
         {{-0.25f, 1}, {-1, 0.4f}, {-1, 0}, {1, 0}, {1, 1}}, 1, 1.775, 0.0, 0.0, heeledGirth},
        // first end exactly at the water: the station stays open and the end
        // point is its own crossing
        {"first end at W", {{-1, 1}, {-1, 0}, {1, 0}, {1, 2}}, StationStatus::parsubm,
         {{-1, 1}, {-1, 1}, {-1, 0}, {1, 0}, {1, 1}}, 1, 2.0, 0.0, 0.5, 4.0},
        {"last end at W", {{-1, 2}, {-1, 0}, {1, 0}, {1, 1}}, StationStatus::parsubm,
         {{-1, 1}, {-1, 0}, {1, 0}, {1, 1}, {1, 1}}, 1, 2.0, 0.0, 0.5, 4.0},
        // an end touching the water next to an emerged point: a piece of no area
        // that leaves the station's area and centre alone
        {"touching end", {{0, 1}, {-1, 2}, {-1, 0}, {1, 0}, {1, 2}}, StationStatus::parsubm,
         {{0, 1}, {0, 1}, {0, 1}, {-1, 1}, {-1, 0}, {1, 0}, {1, 1}}, 2, 2.0, 0.0, 0.5, 4.0},
        // hollow keel above the water between two bilges: two pieces
        {"two runs", {{-2, 3}, {-1, 0}, {-0.0f, 2}, {0, 2}, {1, 0}, {2, 3}}, StationStatus::parsubm,
         {{-4.0f / 3, 1}, {-1, 0}, {-0.5f, 1}, {0.5f, 1}, {1, 0}, {4.0f / 3, 1}}, 2, 5.0 / 6, 0.0,
         2.0 / 3, 2 * (std::sqrt(1 + 1.0 / 9) + std::sqrt(1.25))},
        {"dry", {{-1, 3}, {-1, 2}, {1, 2}, {1, 3}}, StationStatus::intemer, {}, 0, 0.0, 0.0, 0.0, 0.0},
        {"submerged ring", {{-1, 0.5f}, {-1, 0}, {1, 0}, {1, 0.5f}}, StationStatus::intsubm,
         {{1, 0.5f}, {-1, 0.5f}, {-1, 0}, {1, 0}, {1, 0.5f}}, 1, 1.0, 0.0, 0.25, 5.0},  // deck included
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> xs{0, 10};
        const Hull h = prism(c.yz, xs);
        const std::vector<double> w{1.0, 1.0};
        const Integration r = integraCASCO(h, w, plainContext(xs, 1.0));
        EXPECT_EQ(r.status[0], c.status);
        ASSERT_EQ(r.InterpCUM[0].size(), c.interp.size());
        for (std::size_t k = 0; k < c.interp.size(); ++k) {
            EXPECT_NEAR(r.InterpCUM[0][k].Y, c.interp[k].first, 1e-6) << k;
            EXPECT_NEAR(r.InterpCUM[0][k].Z, c.interp[k].second, 1e-6) << k;
            EXPECT_EQ(r.InterpCUM[0][k].X, 0.0f);
        }
        ASSERT_EQ(r.possCUM[0].size(), c.pieces);
        std::size_t counted = 0;
        for (const auto& piece : r.possCUM[0])
            for (auto idx : piece) EXPECT_EQ(idx, std::int32_t(counted++));
        EXPECT_EQ(counted, c.interp.size());
        EXPECT_NEAR(r.areabal[0], c.area, 1e-6);
        EXPECT_NEAR(r.perSubCUM[0], c.girth, 1e-6);
        if (c.status != StationStatus::intemer) {
            if (c.name != std::string("heeled")) {
                EXPECT_NEAR(r.centrobal[0].Y, c.cy, 1e-6);
                EXPECT_NEAR(r.centrobal[0].Z, c.cz, 1e-6);
            }
            EXPECT_EQ(r.centrobal[0].X, 0.0f);
            EXPECT_EQ(r.centrobal[1].X, 10.0f);
        } else {
            EXPECT_EQ(r.centrobal[0].X, 0.0f);
            EXPECT_EQ(r.centrobal[1].X, 0.0f);  // a dry station has no centre
        }
        EXPECT_NEAR(r.DeslocCalc, 10 * c.area, 1e-5);
        if (c.status == StationStatus::parsubm) {
            // one crossing point per side and station, plus the two ends and the closure
            EXPECT_EQ(r.WP.size(), 2u + 1u + 2u + 1u + 1u);
            EXPECT_NEAR(r.WP.front().Y, c.interp.front().first, 1e-6);
            EXPECT_NEAR(r.WP[3].Y, c.interp.back().first, 1e-6);
        }
    }
}

// The heel sequence of the section case: the centroid by hand.
TEST(IntegrationSection, HeeledSectionCentroid) {
    const std::vector<double> xs{0, 10};
    const Hull h = prism({{-1, 0.4f}, {-1, 0}, {1, 0}, {1, 2}}, xs);
    const std::vector<double> w{1.0, 1.0};
    const Integration r = integraCASCO(h, w, plainContext(xs, 1.0));
    // polygon (-0.25,1) (-1,0.4) (-1,0) (1,0) (1,1): rectangle 2x1 less the
    // triangle (-1,1) (-0.25,1) (-1,0.4) of area 0.225
    const double cyRect = 0.0, czRect = 0.5, aRect = 2.0;
    const double aTri = 0.225, cyTri = (-1 - 0.25 - 1) / 3.0, czTri = (1 + 1 + 0.4) / 3.0;
    EXPECT_NEAR(r.centrobal[0].Y, (aRect * cyRect - aTri * cyTri) / 1.775, 1e-6);
    EXPECT_NEAR(r.centrobal[0].Z, (aRect * czRect - aTri * czTri) / 1.775, 1e-6);
}

// Among three or more submerged indices, a last one that stands alone is not a run.
TEST(IntegrationSection, LoneLastSubmergedIndexIsDropped) {
    const std::vector<double> xs{0, 10};
    // open station whose last point touches the water after an emerged point
    const Hull h = prism({{-1, 2}, {-1, 0}, {1, 0}, {1, 2}, {0.5f, 1}}, xs);
    const std::vector<double> w{1.0, 1.0};
    const Integration r = integraCASCO(h, w, plainContext(xs, 1.0));
    ASSERT_EQ(r.possCUM[0].size(), 1u);
    EXPECT_NEAR(r.areabal[0], 2.0, 1e-9);
    EXPECT_NEAR(r.InterpCUM[0].back().Y, 1.0, 1e-6);
}

// A waterline a hair off a point's height (closer than a float can tell)
// still puts the point on its own side: the points are compared with the
// waterline as it is, on a station long enough to be read several points at
// a time, on its longer (listed) side as on the other.
TEST(IntegrationSection, PointsAHairFromTheWaterline) {
    const std::vector<double> xs{0, 10};
    const Hull h = prism({{-1, 2}, {-1, 1}, {-1, 0.5f}, {-1, 0}, {-0.5f, 0}, {0, 0}, {0.5f, 0}, {1, 0},
                          {1, 0.25f}, {1, 0.5f}, {1, 1}, {1, 1.5f}, {1, 2}},
                         xs);
    struct Case {
        double w;
        StationStatus status;
        std::size_t interp;  // points of the one piece
    };
    const double hair = 1e-12;
    const Case cases[] = {
        {1.0 - hair, StationStatus::parsubm, 10}, {1.0, StationStatus::parsubm, 12},
        {1.0 + hair, StationStatus::parsubm, 12}, {0.5 - hair, StationStatus::parsubm, 8},
        {0.5 + hair, StationStatus::parsubm, 10}, {-hair, StationStatus::intemer, 0},
        {1e300, StationStatus::intsubm, 14},      {-1e300, StationStatus::intemer, 0},
    };
    for (const Case& c : cases) {
        const std::vector<double> w{c.w, c.w};
        const Integration r = integraCASCO(h, w, plainContext(xs, c.w));
        EXPECT_EQ(r.status[0], c.status) << c.w;
        EXPECT_EQ(r.InterpCUM[0].size(), c.interp) << c.w;
    }
}

// Volume, centre of buoyancy and waterplane of the Wigley hull at its design
// draft converge to the closed forms as the stations and points are refined.
TEST(IntegrationWigley, ConvergesToClosedForms) {
    const double L = 100, B = 10, T = 6.25, D = 10;
    struct Errors {
        double vol, vcb, awp, lcb, cb;
    };
    auto errorsAt = [&](int n) {
        const HullModel h = fixtures::wigley(L, B, T, D, n, n);
        const Integration r = integraCASCO(h.Nuvem, waterline(h, T), contextFor(h, T));
        EXPECT_NEAR(r.MaxBwl, B, 1e-5);
        EXPECT_NEAR(r.Tabs, T, 1e-6);
        EXPECT_NEAR(r.TCBcalc, 0.0, 1e-9);
        return Errors{std::abs(r.DeslocCalc / (4.0 / 9 * L * B * T) - 1), std::abs(r.VCBcalc / (5 * T / 8) - 1),
                      std::abs(r.AreaWP / (2.0 / 3 * L * B) - 1), std::abs(r.LCBcalc / (L / 2) - 1),
                      std::abs(r.Cb / (4.0 / 9) - 1)};
    };
    const Errors coarse = errorsAt(21);
    const Errors fine = errorsAt(41);
    EXPECT_LT(fine.vol, 2e-3);
    EXPECT_LT(fine.vcb, 2e-3);
    EXPECT_LT(fine.awp, 2e-3);
    EXPECT_LT(fine.lcb, 1e-6);
    EXPECT_LT(fine.cb, 5e-3);
    EXPECT_LT(fine.vol, coarse.vol / 3);  // second order: about a quarter
    EXPECT_LT(fine.vcb, coarse.vcb / 2);
    EXPECT_LT(fine.awp, coarse.awp / 3);
}

// A wall-sided box heeled about the heel axis lying in the water surface
// (T = Depth/2) keeps its volume; the centre of buoyancy moves as the
// wall-sided formulas say, and the waterplane widens to B/cos(phi).
TEST(IntegrationHeel, WallSidedBox) {
    const double L = 100, B = 20, D = 10, T = 5;
    for (double phi : {10.0, -20.0, 25.0}) {
        SCOPED_TRACE(phi);
        HullModel h = fixtures::boxBarge(L, B, D);
        const RotationAxes axes{D, T, L};
        Hull turned = h.Nuvem;
        for (auto& st : turned) rotCASCO(st, phi, "rolll", axes);
        h.Nuvem = std::move(turned);
        const Integration r = integraCASCO(h.Nuvem, waterline(h, T), contextFor(h, T, 0.0, phi));
        const double t = std::tan(phi * std::numbers::pi / 180), c = std::cos(phi * std::numbers::pi / 180);
        // centre of buoyancy in the hull's upright axes (towards the side that
        // goes down, -Y for a positive heel), then turned with the hull
        const double yB = -B * B / (12 * T) * t;
        const double zB = T / 2 + B * B / (24 * T) * t * t;
        const TPoint3D cb = rotPoint({float(L / 2), float(yB), float(zB)}, phi, "rolll", axes);
        EXPECT_NEAR(r.DeslocCalc, L * B * T, 1e-6 * L * B * T);
        EXPECT_NEAR(r.LCBcalc, L / 2, 1e-6);
        EXPECT_NEAR(r.TCBcalc, cb.Y, 1e-5);
        EXPECT_NEAR(r.VCBcalc, cb.Z, 1e-5);
        EXPECT_NEAR(r.AreaWP, L * B / c, 1e-3);
        EXPECT_NEAR(r.TCF, 0.0, 1e-5);
        // from the crossing on the low side to the bilge corner of the high side
        const double s = std::sin(std::abs(phi) * std::numbers::pi / 180);
        EXPECT_NEAR(r.MaxBwl, B / 2 / c + B / 2 * c + D / 2 * s, 1e-4);
        EXPECT_NEAR(r.Lwl, L, 1e-9);
        // lowest bilge corner below the water surface
        EXPECT_NEAR(r.Tabs, B / 2 * s + T * c, 1e-5);
        // sides plus bottom, both cut by the inclined water surface
        EXPECT_NEAR(r.AreaMol, L * (B + 2 * T), 1e-3);
    }
}

// A box whose keel rises aft: the first two stations are dry and the
// waterline ends between stations 1 and 2, where the keel line meets it.
TEST(IntegrationRisingKeel, AftEndInsertedWithNoArea) {
    const double B = 20, W = 3;
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i <= 10; ++i) {
        const float x = float(10 * i);
        const float keel = std::max(0.0f, 6.0f - 0.2f * x);
        halves.push_back({{x, 0, keel}, {x, float(B / 2), keel}, {x, float(B / 2), 10}});
    }
    const HullModel h = fixtures::hullFromHalves(halves);
    const Integration r = integraCASCO(h.Nuvem, waterline(h, W), contextFor(h, W));
    EXPECT_EQ(r.status[0], StationStatus::intemer);
    EXPECT_EQ(r.status[1], StationStatus::intemer);
    EXPECT_EQ(r.status[2], StationStatus::parsubm);
    EXPECT_TRUE(r.InterpCUM[0].empty());
    EXPECT_EQ(r.areabal[0], 0.0);
    EXPECT_EQ(r.centrobal[1].X, 0.0f);
    ASSERT_EQ(r.xbal2.size(), h.xbal.size() + 1);
    EXPECT_NEAR(r.xbal2[2], 15.0, 1e-9);
    EXPECT_EQ(r.areabal2[2], 0.0);
    EXPECT_EQ(r.perSubCUM2[2], 0.0);
    EXPECT_NEAR(r.centrobal2[2].X, 15.0f, 1e-5);
    EXPECT_NEAR(r.xbal2[3], 20.0, 1e-12);
    // sections 0, 0 | 0 at x = 15 | B*1 at 20 | B*3 from 30 on, by trapezoids
    EXPECT_NEAR(r.DeslocCalc, 2.5 * (B * 1) + 5 * (B * 1 + B * 3) + 70 * B * 3, 1e-9);
    EXPECT_NEAR(r.AreaMol, 2.5 * (B + 2) + 5 * ((B + 2) + (B + 6)) + 70 * (B + 6), 1e-9);
    // the waterplane starts at the end point on the centreline
    EXPECT_NEAR(r.Lwl, 85.0, 1e-5);
    EXPECT_NEAR(r.AreaWP, 80 * B + 5 * B / 2, 1e-3);
    EXPECT_NEAR(r.Tabs, W, 1e-6);
}

// Heeled, the aft end of the waterline lies where the line through the lowest
// points of the last dry and the first wet station meets the water, off the
// centreline; a heel by a multiple of 180 degrees keeps it on the centreline.
TEST(IntegrationRisingKeel, HeeledAftEndFollowsTheKeelPoints) {
    const double B = 20, D = 10, W = 2;
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i <= 10; ++i) {
        const float x = float(10 * i);
        const float keel = std::max(0.0f, 6.0f - 0.2f * x);
        halves.push_back({{x, 0, keel}, {x, float(B / 2), keel}, {x, float(B / 2), float(D)}});
    }
    const HullModel upright = fixtures::hullFromHalves(halves);
    for (double heel : {10.0, 360.0}) {
        SCOPED_TRACE(heel);
        HullModel h = upright;
        const RotationAxes axes{D, W, h.Loa};
        Hull turned = h.Nuvem;
        for (auto& st : turned) rotCASCO(st, heel, "rolll", axes);
        h.Nuvem = std::move(turned);
        const Integration r = integraCASCO(h.Nuvem, waterline(h, W), contextFor(h, W, 0.0, heel));
        ASSERT_EQ(r.status[1], StationStatus::intemer);
        ASSERT_EQ(r.status[2], StationStatus::parsubm);
        // lowest points: the -Y bilge corners of stations 1 and 2
        const TPoint3D a = rotPoint({10, -10, 4}, heel, "rolll", axes);
        const TPoint3D b = rotPoint({20, -10, 2}, heel, "rolll", axes);
        const double xa = 10 + 10 * (double(a.Z) - W) / (double(a.Z) - double(b.Z));
        const double ya = heel == 360.0 ? 0.0 : a.Y + (double(b.Y) - a.Y) * (W - a.Z) / (double(b.Z) - a.Z);
        ASSERT_EQ(r.xbal2.size(), h.xbal.size() + 1);
        EXPECT_NEAR(r.xbal2[2], xa, 1e-5);
        const TPoint3D& end = r.WP[r.WP.size() - 2];  // the aft end closes the outline
        EXPECT_NEAR(end.X, xa, 1e-4);
        EXPECT_NEAR(end.Y, ya, 1e-4);
        EXPECT_NEAR(end.Z, W, 1e-6);
    }
}

// Trim is a sloped waterline; turned into level-water axes the waterplane is
// L/cos long, its centre lies at mid-length along the ship, and the transom's
// lowest corner is the deepest point.
TEST(IntegrationTrim, TrimmedBoxBarge) {
    const double L = 100, B = 20, D = 10, T = 4;
    for (double trim : {1.5, -2.0}) {
        SCOPED_TRACE(trim);
        const HullModel h = fixtures::boxBarge(L, B, D);
        const double tr = trim * std::numbers::pi / 180, t = std::tan(tr);
        const Integration r = integraCASCO(h.Nuvem, waterline(h, T, trim), contextFor(h, T, trim));
        EXPECT_NEAR(r.DeslocCalc, L * B * T, 1e-8 * L * B * T);
        // sections B*w(x) with w linear: the trapezoids are exact for the volume;
        // for the moment of a quadratic they are off by h^2 t / (6 T), h = 10
        EXPECT_NEAR(r.LCBcalc, L / 2 - t * L * L / (12 * T) - 100 * t / (6 * T), 1e-6);
        EXPECT_NEAR(r.Tapp, T + t * L / 2, 1e-9);
        EXPECT_NEAR(r.Tfpp, T - t * L / 2, 1e-9);
        EXPECT_NEAR(r.Tmn, T, 1e-9);
        EXPECT_NEAR(r.Lwl, L / std::cos(tr), 1e-4);
        EXPECT_NEAR(r.AreaWP, L * B / std::cos(tr), 1e-2);
        EXPECT_NEAR(r.LCFao, L / 2 * std::cos(tr), 1e-4);
        EXPECT_NEAR(r.LCFaep, L / 2, 1e-4);
        EXPECT_NEAR(r.Tlcf, T, 1e-5);
        EXPECT_NEAR(r.Tabs, T * std::cos(tr) + std::sin(std::abs(tr)) * L / 2, 1e-5);
    }
}

// The absolute draft is the depth of the lowest hull point under the level
// water surface: every station turned by the trim, as the display shows it.
TEST(IntegrationTrim, AbsoluteDraftIsTheDeepestTurnedPoint) {
    HullModel h = fixtures::wigley(100, 10, 6.25, 10, 21, 11);
    const RotationAxes level{h.Depth, 5.0, h.Loa};
    Hull turned = h.Nuvem;
    for (auto& st : turned) rotCASCO(st, 15.0, "rolll", level);
    turned[3][2].X += 0.5f;  // one station not quite in its plane
    h.Nuvem = std::move(turned);
    for (double trim : {-3.0, 0.0, 0.7, 5.0}) {
        SCOPED_TRACE(trim);
        const Integration r = integraCASCO(h.Nuvem, waterline(h, 5.0, trim), contextFor(h, 5.0, trim, 15.0));
        double deepest = -INFINITY;
        for (TPoint3DDynArray st : h.Nuvem) {
            rotCASCO(st, trim, "pitch", level);
            for (const auto& p : st) deepest = std::max(deepest, 5.0 - double(p.Z));
        }
        EXPECT_EQ(r.Tabs, deepest);
    }
}

// Drafts at the perpendiculars: on a station, between stations, outside the
// stations; the lowering is added back.
TEST(IntegrationDrafts, InterpolatedAtThePerpendiculars) {
    const HullModel h = fixtures::boxBarge(100, 20, 10);
    const double trim = 1.0;
    const auto w = waterline(h, 4, trim);
    const auto line = [&](double x) { return std::tan(trim * std::numbers::pi / 180) * (50 - x) + 4; };
    struct Case {
        double aPP, fPP, lowering, Tapp, Tfpp, Tmn;
    };
    const Case cases[] = {
        {0, 100, 0, line(0), line(100), line(50)},          // on stations
        {-5, 105, 0, w.front(), w.back(), line(50)},        // beyond the ends
        {3, 95, 0.25, line(3) + .25, line(95) + .25, line(49) + .25},  // between stations
        {10, 10, 0, line(10), line(10), line(10)},
    };
    for (const auto& c : cases) {
        IntegrationContext ctx = contextFor(h, 4, trim);
        ctx.aPPcalc = c.aPP;
        ctx.fPPcalc = c.fPP;
        ctx.correcao[0] = c.lowering;
        const Integration r = integraCASCO(h.Nuvem, w, ctx);
        EXPECT_NEAR(r.Tapp, c.Tapp, 1e-12);
        EXPECT_NEAR(r.Tfpp, c.Tfpp, 1e-12);
        EXPECT_NEAR(r.Tmn, c.Tmn, 1e-12);
    }
}

// At zero trim LCFaep is measured from the first station.
TEST(IntegrationTrim, LcfFromTheTransomAtZeroTrim) {
    HullModel h = fixtures::boxBarge(100, 20, 10);
    Hull moved = h.Nuvem;
    for (auto& st : moved)
        for (auto& p : st) p.X += 7.0f;
    h.Nuvem = std::move(moved);
    for (auto& x : h.xbal) x += 7.0;
    const Integration r = integraCASCO(h.Nuvem, waterline(h, 4), contextFor(h, 4));
    EXPECT_NEAR(r.LCFao, 57.0, 1e-9);
    EXPECT_NEAR(r.LCFaep, 50.0, 1e-9);
}

// Upright, with the deck edge under water at the bow (or stern) station, the
// waterplane ends square on the line where the deck edge meets the water.
TEST(IntegrationWaterplane, DeckEdgeUnderWaterAtAnEnd) {
    const double L = 100, B = 20, W = 4;
    for (bool atBow : {true, false}) {
        SCOPED_TRACE(atBow ? "bow" : "stern");
        std::vector<TPoint3DDynArray> halves;
        for (int i = 0; i <= 10; ++i) {
            const float x = float(10 * i);
            const float deck = (atBow ? i == 10 : i == 0) ? 3.0f : 10.0f;
            halves.push_back({{x, 0, 0}, {x, float(B / 2), 0}, {x, float(B / 2), deck}});
        }
        const HullModel h = fixtures::hullFromHalves(halves);
        const Integration r = integraCASCO(h.Nuvem, waterline(h, W), contextFor(h, W));
        const double end = 90 + 10 * 6.0 / 7.0;  // deck edge 10 -> 3 crosses 4
        const double len = atBow ? end : L - (L - end);
        EXPECT_NEAR(r.AreaWP, len * B, 1e-3);
        EXPECT_NEAR(r.Lwl, len, 1e-4);
        EXPECT_NEAR(r.LCFao, atBow ? len / 2 : L - len / 2, 1e-4);
        EXPECT_NEAR(r.Cwp, 1.0, 1e-6);
        EXPECT_EQ(r.xbal2.size(), h.xbal.size());  // a wholly submerged end adds no station
        EXPECT_NEAR(r.DeslocCalc, (L - 5) * B * W + 5 * B * 3, 1e-6);
        // the submerged end face is wetted
        EXPECT_NEAR(r.AreaMol, (L - 5) * (B + 2 * W) + 5 * (2 * B + 6) + B * 3, 1e-6);
    }
}

// Two bilges with a hollow keel above the water between them (a catamaran
// section): the waterplane outline follows the outermost crossings.
TEST(IntegrationWaterplane, TwoPiecesPerStation) {
    const std::vector<double> xs{0, 10, 20, 30};
    const Hull h = prism({{-2, 3}, {-1, 0}, {-0.0f, 2}, {0, 2}, {1, 0}, {2, 3}}, xs);
    const std::vector<double> w(4, 1.0);
    const Integration r = integraCASCO(h, w, plainContext(xs, 1.0));
    EXPECT_NEAR(r.DeslocCalc, 30 * 5.0 / 6, 1e-5);
    EXPECT_NEAR(r.MaxBwl, 8.0 / 3, 1e-6);
    EXPECT_NEAR(r.AreaWP, 30 * 8.0 / 3, 1e-4);  // the outline spans the gap
    EXPECT_NEAR(r.VCBcalc, 2.0 / 3, 1e-6);
    for (const auto& pieces : r.possCUM) EXPECT_EQ(pieces.size(), 2u);
}

// The water surface at the sheer of every station: the sections are closed
// along the surface (full area) while the surface itself is not wetted.
TEST(IntegrationBoxBarge, WaterExactlyAtTheDeck) {
    const double L = 100, B = 20, D = 10;
    const HullModel h = fixtures::boxBarge(L, B, D);
    const Integration at = integraCASCO(h.Nuvem, waterline(h, D), contextFor(h, D));
    const Integration below = integraCASCO(h.Nuvem, waterline(h, D - 1e-4), contextFor(h, D - 1e-4));
    for (auto s : at.status) EXPECT_EQ(s, StationStatus::intsubm);
    EXPECT_NEAR(at.DeslocCalc, L * B * D, 1e-6);
    EXPECT_NEAR(at.DeslocCalc, below.DeslocCalc, 0.3);
    EXPECT_NEAR(at.VCBcalc, D / 2, 1e-9);
    EXPECT_NEAR(at.perSubCUM[3], B + 2 * D, 1e-9);
}

TEST(IntegrationBoxBarge, WaterBelowTheKeel) {
    const HullModel h = fixtures::boxBarge();
    const Integration r = integraCASCO(h.Nuvem, waterline(h, -1), contextFor(h, -1));
    for (std::size_t i = 0; i < h.Nuvem.size(); ++i) {
        EXPECT_EQ(r.status[i], StationStatus::intemer);
        EXPECT_EQ(r.areabal[i], 0.0);
        EXPECT_EQ(r.perSubCUM[i], 0.0);
        EXPECT_TRUE(r.InterpCUM[i].empty());
        EXPECT_TRUE(r.possCUM[i].empty());
        EXPECT_EQ(r.centrobal[i].X, 0.0f);
    }
    EXPECT_EQ(r.DeslocCalc, 0.0);
    EXPECT_EQ(r.AreaMol, 0.0);
    EXPECT_TRUE(r.WP.empty());
    EXPECT_TRUE(std::isnan(r.LCBcalc));  // no volume, no centre
    EXPECT_TRUE(std::isnan(r.Cb));
    EXPECT_EQ(r.LCFaep, 0.0);
}

// Upright, a neighbour that is wholly submerged but has a single point (its
// one point exactly at the water) has no "point 1" to square the waterplane
// end on: the end stays a single point, and nothing is read past the station.
TEST(IntegrationWaterplane, OnePointSubmergedNeighbourGivesASingleEndPoint) {
    const std::vector<double> xs{0, 10};
    const TPoint3DDynArray rect{{0, -1, 2}, {0, -1, 0}, {0, 1, 0}, {0, 1, 2}};
    for (bool atBow : {true, false}) {
        SCOPED_TRACE(atBow ? "bow" : "stern");
        Hull h(2);
        const std::size_t full = atBow ? 0 : 1, lone = 1 - full;
        h[full] = rect;
        for (auto& p : h[full]) p.X = float(xs[full]);
        h[lone] = {{float(xs[lone]), 0, 1}};
        const Integration r = integraCASCO(h, std::vector<double>{1, 1}, plainContext(xs, 1.0));
        ASSERT_EQ(r.status[lone], StationStatus::intsubm);
        ASSERT_EQ(r.status[full], StationStatus::parsubm);
        // one crossing per side, a single point at each end, the closure
        ASSERT_EQ(r.WP.size(), 5u);
        for (const auto& p : r.WP) {
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << p.X << " " << p.Y;
            EXPECT_LE(std::abs(p.Y), 1.0f);
        }
    }
}

// Reusing a result must leave nothing of the previous call behind.
TEST(IntegrationReuse, SameAsAFreshResult) {
    const HullModel wig = fixtures::wigley(100, 10, 6.25, 10, 41, 41);
    const HullModel box = fixtures::boxBarge();
    const std::vector<double> xs{0, 10, 20, 30};
    const Hull cat = prism({{-2, 3}, {-1, 0}, {-0.0f, 2}, {0, 2}, {1, 0}, {2, 3}}, xs);
    const std::vector<double> wcat(4, 1.0);
    Integration reused;
    const auto check = [&](const Hull& hull, const std::vector<double>& w, const IntegrationContext& ctx) {
        integraCASCO(hull, w, ctx, reused);
        const Integration fresh = integraCASCO(hull, w, ctx);
        EXPECT_EQ(reused.status, fresh.status);
        EXPECT_EQ(reused.areabal, fresh.areabal);
        EXPECT_EQ(reused.perSubCUM, fresh.perSubCUM);
        EXPECT_EQ(reused.possCUM, fresh.possCUM);
        EXPECT_EQ(reused.xbal2, fresh.xbal2);
        EXPECT_EQ(reused.areabal2, fresh.areabal2);
        ASSERT_EQ(reused.InterpCUM.size(), fresh.InterpCUM.size());
        for (std::size_t i = 0; i < fresh.InterpCUM.size(); ++i)
            EXPECT_EQ(reused.InterpCUM[i].size(), fresh.InterpCUM[i].size());
        EXPECT_EQ(reused.WP.size(), fresh.WP.size());
        const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        for (auto [a, b] : {std::pair{reused.DeslocCalc, fresh.DeslocCalc}, {reused.LCBcalc, fresh.LCBcalc},
                            {reused.AreaWP, fresh.AreaWP}, {reused.LCFaep, fresh.LCFaep},
                            {reused.Tabs, fresh.Tabs}, {reused.Cm, fresh.Cm}, {reused.Cwp, fresh.Cwp}})
            EXPECT_TRUE(same(a, b)) << a << " " << b;
    };
    check(wig.Nuvem, waterline(wig, 8.0), contextFor(wig, 8.0));
    check(cat, wcat, plainContext(xs, 1.0));
    check(box.Nuvem, waterline(box, 3.0, 2.0), contextFor(box, 3.0, 2.0));
    check(wig.Nuvem, waterline(wig, -1.0), contextFor(wig, -1.0));
    check(wig.Nuvem, waterline(wig, 3.0), contextFor(wig, 3.0));
}

// Degenerate input never throws, crashes or reads outside its arrays (the
// sanitizer build checks the last): empty hulls and stations, NaN heights and
// points, short waterlines.
TEST(IntegrationDegenerate, NoCrashOnBadGeometry) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    const HullModel box = fixtures::boxBarge();
    Integration r;

    integraCASCO(Hull{}, {}, IntegrationContext{}, r);
    EXPECT_TRUE(r.status.empty());
    EXPECT_EQ(r.DeslocCalc, 0.0);

    // a station without points among normal ones, then also at the end
    Hull holey = box.Nuvem;
    holey[4].clear();
    integraCASCO(holey, waterline(box, 4), contextFor(box, 4), r);
    EXPECT_EQ(r.status[4], StationStatus::intemer);
    EXPECT_NEAR(r.DeslocCalc, 100 * 20 * 4 * 0.9, 1e-6);
    holey[0].clear();
    integraCASCO(holey, waterline(box, 4), contextFor(box, 4), r);
    EXPECT_EQ(r.xbal2.size(), r.centrobal2.size());

    // NaN waterline, NaN points, NaN angles
    std::vector<double> wn = waterline(box, 4);
    wn[3] = nan;
    integraCASCO(box.Nuvem, wn, contextFor(box, 4), r);
    Hull nanHull = box.Nuvem;
    nanHull[2][1].Z = fnan;
    nanHull[6][0].Y = fnan;
    nanHull[7].back().Z = fnan;
    integraCASCO(nanHull, waterline(box, 4), contextFor(box, 4, nan, nan), r);
    integraCASCO(box.Nuvem, waterline(box, 4), contextFor(box, 4, 89.9999, 180), r);
    EXPECT_EQ(r.xbal2.size(), r.areabal2.size());

    // a single station, one-point stations, a waterline shorter than the hull
    const std::vector<double> x1{0};
    integraCASCO(prism({{0, 0}}, x1), std::vector<double>{0.0}, plainContext(x1, 0), r);
    integraCASCO(prism({{-1, 2}, {-1, 0}, {1, 0}, {1, 2}}, x1), std::vector<double>{1.0}, plainContext(x1, 1), r);
    EXPECT_EQ(r.DeslocCalc, 0.0);
    const std::vector<double> w3{1, 1, 1};
    integraCASCO(box.Nuvem, w3, contextFor(box, 1), r);
    EXPECT_EQ(r.status.size(), 3u);

    // stations at the same X (a vertical end face) and the keel line parallel to the water
    Hull twin = box.Nuvem;
    std::vector<double> tx = box.xbal;
    tx[1] = tx[0];
    for (auto& p : twin[1]) p.X = float(tx[1]);
    IntegrationContext ctx = contextFor(box, 4);
    ctx.xbal = tx;
    integraCASCO(twin, waterline(box, 4), ctx, r);
    EXPECT_TRUE(std::isfinite(r.DeslocCalc));
}
}  // namespace
}  // namespace tavrels
