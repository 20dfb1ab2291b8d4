#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"

namespace tavrels {
namespace {

IntegrationContext contextFor(const HullModel& h, double T0, double trimDeg = 0.0, double heel = 0.0) {
    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    ctx.T0 = T0;
    ctx.correcao = {0.0, trimDeg};
    ctx.aPPcalc = 0.0;
    ctx.fPPcalc = h.Loa;
    ctx.thetaBanda = heel;
    ctx.trimWP = trimDeg;
    return ctx;
}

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

}  // namespace
}  // namespace tavrels
