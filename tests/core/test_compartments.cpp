#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/compartments.h"
#include "hydrostatics/integration.h"

namespace tavrels {
namespace {

Compartment box(const char* name, double x0, double x1, std::optional<double> y0, std::optional<double> y1,
                std::optional<double> z0, std::optional<double> z1) {
    Compartment c;
    c.name = name;
    c.xAft = x0;
    c.xFwd = x1;
    c.yMin = y0;
    c.yMax = y1;
    c.zMin = z0;
    c.zMax = z1;
    return c;
}

Plane level(double z) { return levelPlane(0.0, 0.0, z); }

// A wing tank of the 100 x 20 x 10 box barge, with its ends on stations and
// between them: the box's closed forms hold either way.
TEST(Compartments, WingTankOfABoxBargeMatchesTheClosedForms) {
    const HullModel h = fixtures::boxBarge();
    for (auto [x0, x1] : {std::pair{40.0, 60.0}, std::pair{43.0, 63.0}}) {
        const CompartmentShape s = shapeOf(h, box("WT", x0, x1, 6.0, 10.0, 0.0, 4.0));
        const CompartmentVolume whole = compartmentWhole(s);
        EXPECT_NEAR(whole.volume, 320.0, 1e-9);
        const CompartmentVolume v = compartmentBelow(s, level(2.0));
        EXPECT_NEAR(v.volume, 160.0, 1e-9);
        EXPECT_NEAR(v.lcg, (x0 + x1) / 2, 1e-9);
        EXPECT_NEAR(v.tcg, 8.0, 1e-9);
        EXPECT_NEAR(v.vcg, 1.0, 1e-9);
        EXPECT_NEAR(v.surfaceArea, 80.0, 1e-9);
        EXPECT_NEAR(v.surfaceInertia, 20.0 * 64.0 / 12.0, 1e-9);
        // the box's y bound beyond the hull's side is the side itself
        const CompartmentVolume wide = compartmentWhole(shapeOf(h, box("W", x0, x1, 6.0, 30.0, 0.0, 4.0)));
        EXPECT_NEAR(wide.volume, 320.0, 1e-9);
    }
}

// Half full at a heel: the surface tilts, the fluid goes down the low side
// (-Y for a positive heel) by b² tan φ / (12 h) and up by b² tan² φ / (24 h).
TEST(Compartments, SettledFluidAtAHeelMovesToTheLowSide) {
    const HullModel h = fixtures::boxBarge();
    const CompartmentShape s = shapeOf(h, box("WT", 40, 60, 6.0, 10.0, 0.0, 4.0));
    for (double heel : {10.0, -10.0, 25.0}) {
        const double t = std::tan(heel * std::numbers::pi / 180.0);
        const SettledFluid f = settleFluid(s, levelPlane(heel, 0.0), 160.0);
        EXPECT_NEAR(f.v.volume, 160.0, 1e-7) << heel;
        EXPECT_NEAR(f.v.tcg, 8.0 - 16.0 * t / 24.0, 1e-6) << heel;
        EXPECT_NEAR(f.v.vcg, 1.0 + 16.0 * t * t / 48.0, 1e-6) << heel;
        EXPECT_NEAR(f.v.lcg, 50.0, 1e-6) << heel;
        const double width = 4.0 / std::cos(heel * std::numbers::pi / 180.0);
        EXPECT_NEAR(f.v.surfaceInertia, 20.0 * width * width * width / 12.0, 1e-6) << heel;
    }
    // empty and full: nothing moves, no free surface
    EXPECT_EQ(settleFluid(s, levelPlane(20.0, 0.0), 0.0).v.volume, 0.0);
    const SettledFluid full = settleFluid(s, levelPlane(20.0, 0.0), 320.0);
    EXPECT_NEAR(full.v.tcg, 8.0, 1e-9);
    EXPECT_EQ(full.v.surfaceInertia, 0.0);
}

// A trimmed surface (bow up) sends the fluid aft: a 20 m long tank half
// full shifts by L² tan θ / (12 h).
TEST(Compartments, SettledFluidAtATrimMovesAft) {
    const HullModel h = fixtures::boxBarge();
    const CompartmentShape s = shapeOf(h, box("WT", 40, 60, 6.0, 10.0, 0.0, 4.0));
    const double t = std::tan(2.0 * std::numbers::pi / 180.0);
    const SettledFluid f = settleFluid(s, levelPlane(0.0, 2.0), 160.0);
    EXPECT_NEAR(f.v.lcg, 50.0 - 400.0 * t / 24.0, 1e-6);
    EXPECT_NEAR(f.v.tcg, 8.0, 1e-9);
}

// The Wigley hull y = (B/2)(1 - ξ²)(1 - ((T - z)/T)²): a tank whose inner
// wall and top cut the curved side, against a fine quadrature of the formula.
TEST(Compartments, WigleyTankMatchesItsClosedFormIntegral) {
    const double L = 100, B = 10, T = 5, D = 8;
    const HullModel h = fixtures::wigley(L, B, T, D, 101, 101);
    const double x0 = 20, x1 = 45, y0 = 1.0, y1 = 6.0, z0 = 0.5, z1 = 3.0;
    const CompartmentVolume v = compartmentWhole(shapeOf(h, box("W", x0, x1, y0, y1, z0, z1)));
    // Midpoint rule over x and z of the strip y0 .. min(y1, side).
    const int n = 1000;
    double V = 0, Mx = 0, My = 0, Mz = 0;
    for (int i = 0; i < n; ++i) {
        const double x = x0 + (x1 - x0) * (i + 0.5) / n;
        const double xi = 2 * x / L - 1;
        for (int k = 0; k < n; ++k) {
            const double z = z0 + (z1 - z0) * (k + 0.5) / n;
            const double side = (B / 2) * (1 - xi * xi) * (1 - std::pow((T - z) / T, 2));
            const double w = std::max(0.0, std::min(y1, side) - y0);
            const double dA = (x1 - x0) / n * (z1 - z0) / n;
            V += w * dA;
            Mx += x * w * dA;
            My += (y0 + std::min(y1, side)) / 2 * w * dA;
            Mz += z * w * dA;
        }
    }
    EXPECT_NEAR(v.volume / V, 1.0, 2e-3);
    EXPECT_NEAR(v.lcg, Mx / V, 0.02);
    EXPECT_NEAR(v.tcg, My / V, 0.005);
    EXPECT_NEAR(v.vcg, Mz / V, 0.005);
}

// A compartment spanning the whole hull under the waterline is the hull's
// own displacement, as the integration finds it (the same interpolation
// between stations).
TEST(Compartments, WholeHullBelowTheWaterlineIsTheDisplacement) {
    const HullModel h = fixtures::wigley(100, 10, 5, 8, 21, 11);
    const double T = 4.2;
    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    ctx.T0 = T;
    ctx.fPPcalc = h.Loa;
    const std::vector<double> w(h.xbal.size(), T);
    const Integration r = integraCASCO(h.Nuvem, w, ctx);
    const CompartmentVolume v = compartmentBelow(shapeOf(h, box("H", -1, 101, {}, {}, {}, {})), level(T));
    EXPECT_NEAR(v.volume, r.DeslocCalc, 1e-6 * r.DeslocCalc);
    EXPECT_NEAR(v.vcg, r.VCBcalc, 1e-5);
    // split off the stations, the two parts add up
    const double a = compartmentBelow(shapeOf(h, box("A", -1, 37.3, {}, {}, {}, {})), level(T)).volume;
    const double b = compartmentBelow(shapeOf(h, box("B", 37.3, 101, {}, {}, {}, {})), level(T)).volume;
    EXPECT_NEAR(a + b, r.DeslocCalc, 1e-6 * r.DeslocCalc);
}

TEST(Compartments, ReaderRefusesNamingCompartmentAndField) {
    const std::string head = "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density\n";
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"T1,60,40,,,,,,1.0\n", "Linha 2, compartimento \"T1\", campo x_fwd"},
        {"T1,40,40,,,,,,1.0\n", "campo x_fwd"},
        {"T1,40,60,5,5,,,,1.0\n", "compartimento \"T1\", campo y_max"},
        {"T1,40,60,,,3,1,,1.0\n", "compartimento \"T1\", campo z_max"},
        {"T1,40,60,,,,,0,1.0\n", "compartimento \"T1\", campo permeability"},
        {"T1,40,60,,,,,1.2,1.0\n", "campo permeability"},
        {"T1,40,60,,,,,,-1\n", "compartimento \"T1\", campo density"},
        {"T1,0,10,,,,,,\nT1,10,20,,,,,,\n", "Linha 3, compartimento \"T1\", campo name"},
        {"T1,,10,,,,,,\n", "campo x_aft"},
        {"T1,0,1e999,,,,,,\n", "campo x_fwd"},
        {"T1,0,1,nan,,,,,\n", "campo y_min"},
        {",0,1,,,,,,\n", "campo name"},
        {"T1,0,1,,,,\n", "Linha 2: 7 campos"},
    };
    for (const Case& c : cases) {
        const CompartmentsCsvResult r = readCompartmentsCsv(head + c.body);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.body << " -> " << r.error;
        EXPECT_TRUE(r.compartments.empty()) << c.body;
    }
    EXPECT_NE(readCompartmentsCsv("name,x_aft\n").error.find("cabeçalho"), std::string::npos);
    EXPECT_NE(readCompartmentsCsv("").error.find("vazio"), std::string::npos);

    const CompartmentsCsvResult ok = readCompartmentsCsv(
        "\xEF\xBB\xBF" + head + "\"Tanque, BE\",40,60,6,,0,4,0.98,0.85\r\n\r\nVazio,60,70,,,,,,\r\n");
    ASSERT_TRUE(ok.ok()) << ok.error;
    ASSERT_EQ(ok.compartments.size(), 2u);
    EXPECT_EQ(ok.compartments[0].name, "Tanque, BE");
    EXPECT_EQ(ok.compartments[0].yMin, 6.0);
    EXPECT_FALSE(ok.compartments[0].yMax);
    EXPECT_EQ(ok.compartments[0].permeability, 0.98);
    EXPECT_EQ(ok.compartments[0].density, 0.85);
    EXPECT_EQ(ok.compartments[1].permeability, 1.0);
    EXPECT_FALSE(ok.compartments[1].density);
}

TEST(Compartments, CheckRefusesEmptyBoxesAndOverlapsNamingBoth) {
    const HullModel h = fixtures::boxBarge();
    const Compartment a = box("A", 40, 60, 0.0, {}, {}, 4.0);
    const Compartment b = box("B", 60, 80, {}, {}, {}, {});  // touches A: no overlap
    const Compartment c = box("C", 0, 40, {}, 0.0, {}, {});
    EXPECT_EQ(checkCompartments({a, b, c}, h), "");
    // above the deck, beyond the side, aft of the hull
    for (const Compartment& empty : {box("E", 10, 20, {}, {}, 11.0, 12.0), box("E", 10, 20, 11.0, 12.0, {}, {}),
                                     box("E", -20, -10, {}, {}, {}, {})})
        EXPECT_EQ(checkCompartments({a, empty}, h), "Compartimento \"E\": a caixa não contém volume do casco.");
    EXPECT_EQ(checkCompartments({a, b, box("D", 55, 58, {}, {}, 3.0, 5.0)}, h),
              "Compartimentos \"A\" e \"D\" se sobrepõem.");
    // boxes that cross only outside the hull (by the narrow bow) share no volume
    const HullModel w = fixtures::wigley(100, 10, 5, 8, 21, 11);
    EXPECT_EQ(checkCompartments({box("F", 0, 20, 3.0, 6.0, {}, {}), box("G", 0, 10, {}, {}, {}, {})}, w), "");
}

}  // namespace
}  // namespace tavrels
