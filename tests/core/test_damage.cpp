#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fixtures.h"
#include "stability/damage.h"

namespace tavrels {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

Compartment room(const char* name, double x0, double x1, std::optional<double> y0 = {},
                 std::optional<double> y1 = {}, double permeability = 1.0) {
    Compartment c;
    c.name = name;
    c.xAft = x0;
    c.xFwd = x1;
    c.yMin = y0;
    c.yMax = y1;
    c.permeability = permeability;
    return c;
}

// The 100 x 20 x 10 box barge at draft 4 (8200 t in sea water), KG 6.
IntactCondition bargeAt4(double kg = 6.0) {
    IntactCondition in;
    in.mass = 8200.0;
    in.lcg = 50.0;
    in.vcg = kg;
    in.rho = 1.025;
    in.aPP = 0.0;
    in.fPP = 100.0;
    return in;
}

DamageResult one(const std::vector<Compartment>& list, const IntactCondition& in, const std::string& name,
                 const std::vector<Opening>& openings = {}, double step = 1.0) {
    DamageOptions o;
    o.step = step;
    return analyseDamage(fixtures::boxBarge(), list, in, {name, {name}}, openings, o);
}

// A compartment over the whole section amidships: the barge sinks bodily to
// 8000 / (90 x 20), keeps GMt = KB + BM of the remaining waterplane - KG and
// rights itself as a wall-sided box does until the bilge emerges.
TEST(Damage, MidshipCompartmentOfABoxBargeMatchesTheClosedForms) {
    const DamageResult r = one({room("C", 45, 55)}, bargeAt4(), "C");
    ASSERT_EQ(r.outcome, DamageOutcome::floats) << r.message;
    EXPECT_NEAR(r.draftMid, 4.4444444, 1e-6);
    EXPECT_NEAR(r.draftAP, 4.4444444, 1e-6);
    EXPECT_NEAR(r.draftFP, 4.4444444, 1e-6);
    EXPECT_NEAR(r.heel, 0.0, 1e-9);
    EXPECT_NEAR(r.trim, 0.0, 1e-7);
    EXPECT_NEAR(r.GMt, 2.2222222 + 7.5 - 6.0, 1e-6);
    EXPECT_NEAR(r.freeboard, 10.0 - 4.4444444, 1e-6);
    ASSERT_GE(r.gz.size(), 61u);
    const double gm = 20.0 / 9.0 + 7.5 - 6.0;
    for (const DamageRow& row : r.gz) {
        if (std::abs(row.heel) > 23.0) break;  // the bilge emerges at tan = 4.444 / 10
        const double f = row.heel * kRad;
        EXPECT_NEAR(row.gz, std::sin(f) * (gm + 3.75 * std::tan(f) * std::tan(f)), 1e-6) << row.heel;
        EXPECT_NEAR(row.trim, 0.0, 1e-6) << row.heel;
    }
    EXPECT_NEAR(r.range, 60.0, 1e-9);
    EXPECT_TRUE(r.passed);
}

// Permeability scales the lost volume: with 0.5 the draft is 8000 / (95 x 20).
TEST(Damage, PermeabilityScalesTheLostVolume) {
    const DamageResult r = one({room("C", 45, 55, {}, {}, 0.5)}, bargeAt4(), "C");
    ASSERT_EQ(r.outcome, DamageOutcome::floats);
    EXPECT_NEAR(r.draftMid, 8000.0 / 1900.0, 1e-6);
    // KB is half the draft; half the holed waterplane still counts
    EXPECT_NEAR(r.GMt, 8000.0 / 1900.0 / 2.0 + 95.0 * 8000.0 / 12.0 / 8000.0 - 6.0, 1e-6);
}

// An independent solution for a wing compartment x 40..60 of the box barge
// running the full depth between y0 and y1: the sections are wall-sided, so
// the volume under the line y sin φ + z cos φ = d over a y interval is
// integrated in closed form, d follows from the volume, and φ is bisected
// until B is under G.
struct WallSided {
    double heel, draft;
};
WallSided wingByHand(double y0, double y1, double mu, double kg) {
    const auto moments = [](double a, double b, double al, double be, double& A, double& My, double& Mz) {
        A = al * (b - a) - be * (b * b - a * a) / 2;
        My = al * (b * b - a * a) / 2 - be * (b * b * b - a * a * a) / 3;
        Mz = 0.5 * (al * al * (b - a) - al * be * (b * b - a * a) + be * be * (b * b * b - a * a * a) / 3);
    };
    const auto arm = [&](double phi, double& dOut) {
        const double s = std::sin(phi), c = std::cos(phi);
        // volume linear in al = d / c: V = 100 (20 al) - 20 mu (A of the wing)
        const double be = s / c;
        double A1, My1, Mz1, A2, My2, Mz2;
        moments(-10, 10, 0.0, be, A1, My1, Mz1);
        moments(y0, y1, 0.0, be, A2, My2, Mz2);
        const double al = (8000.0 - 100.0 * A1 + 20.0 * mu * A2) / (100.0 * 20.0 - 20.0 * mu * (y1 - y0));
        dOut = al * c;
        moments(-10, 10, al, be, A1, My1, Mz1);
        moments(y0, y1, al, be, A2, My2, Mz2);
        const double V = 100 * A1 - 20 * mu * A2;
        const double By = (100 * My1 - 20 * mu * My2) / V, Bz = (100 * Mz1 - 20 * mu * Mz2) / V;
        return (0.0 * c - kg * s) - (By * c - Bz * s);
    };
    double lo = -20 * kRad, hi = 20 * kRad, d = 0.0;
    const double flo = arm(lo, d);
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (lo + hi);
        ((arm(m, d) < 0) == (flo < 0) ? lo : hi) = m;
    }
    arm(0.5 * (lo + hi), d);
    return {0.5 * (lo + hi) / kRad, d / std::cos(0.5 * (lo + hi))};
}

// The ship heels toward the holed side (a +Y wing lowers +Y: a negative
// heel), its mirror image by as much the other way, and the residual curve
// runs toward the heel.
TEST(Damage, WingCompartmentHeelsTowardItsSide) {
    struct Case {
        double y0, y1, mu;
    };
    for (const Case k : {Case{5, 10, 1.0}, Case{-10, -5, 1.0}, Case{5, 10, 0.6}, Case{2, 10, 0.95}}) {
        const WallSided hand = wingByHand(k.y0, k.y1, k.mu, 6.0);
        const DamageResult r = one({room("W", 40, 60, k.y0, k.y1, k.mu)}, bargeAt4(), "W");
        ASSERT_EQ(r.outcome, DamageOutcome::floats) << k.y0;
        EXPECT_GT(std::abs(r.heel), 0.5) << k.y0;
        EXPECT_EQ(r.heel < 0, k.y0 > 0) << k.y0;
        EXPECT_NEAR(r.heel, hand.heel, 1e-6) << k.y0;
        EXPECT_NEAR(r.draftMid, hand.draft, 1e-6) << k.y0;
        EXPECT_NEAR(r.trim, 0.0, 1e-6) << k.y0;
        ASSERT_FALSE(r.gz.empty());
        EXPECT_NEAR(r.gz.front().heel, r.heel, 1e-12);
        EXPECT_NEAR(r.gz.front().gz, 0.0, 1e-7);
        EXPECT_NEAR(r.gz.back().heel, r.heel + (r.heel > 0 ? 60.0 : -60.0), 1e-9) << k.y0;
        EXPECT_GT(r.gzMax, 0.1);
    }
}

// A compartment at the bow trims the ship by the bow; the stern one by the
// stern as much. By hand: the remaining 90 m prism floats at z = a + b (x - 45)
// with a = 8000 / (90 x 20), and B lies on G's vertical when
// (Bx - 50) + (Bz - KG) b = 0, Bx = 45 + 675 b / a; Bz from the sections'
// vertical moments taken linear between the stations 10 m apart, as the hull's
// own integration does.
TEST(Damage, EndCompartmentTrimsByThatEnd) {
    const DamageResult fwd = one({room("F", 90, 100)}, bargeAt4(), "F");
    const DamageResult aft = one({room("A", 0, 10)}, bargeAt4(), "A");
    ASSERT_EQ(fwd.outcome, DamageOutcome::floats);
    const double a = 8000.0 / 1800.0;
    const auto f = [a](double b) {
        double mz = 0.0;
        for (int i = 0; i < 9; ++i) {
            const double t0 = a + b * (10 * i - 45), t1 = a + b * (10 * i - 35);
            mz += 5.0 * (t0 * t0 + t1 * t1) / 2.0;
        }
        return (675 * b / a - 5) + (mz / (90 * a) - 6) * b;
    };
    double lo = 0.0, hi = 0.1;
    for (int i = 0; i < 200; ++i) ((f(0.5 * (lo + hi)) < 0) == (f(lo) < 0) ? lo : hi) = 0.5 * (lo + hi);
    const double b = 0.5 * (lo + hi);
    EXPECT_NEAR(fwd.draftAP, a - 45 * b, 1e-6);
    EXPECT_NEAR(fwd.draftMid, a + 5 * b, 1e-6);
    EXPECT_NEAR(fwd.draftFP, a + 55 * b, 1e-6);
    EXPECT_NEAR(fwd.trim, -std::atan(b) / kRad, 1e-6);
    EXPECT_NEAR(fwd.draftFP, aft.draftAP, 1e-6);
    EXPECT_NEAR(fwd.draftAP, aft.draftFP, 1e-6);
    EXPECT_NEAR(fwd.trim, -aft.trim, 1e-6);
}

// A holed tank loses its contents: the ship is lighter and G moves away
// from where they were.
TEST(Damage, HoledTankLosesItsContents) {
    IntactCondition in = bargeAt4();
    // 400 t of fluid low in a wing tank at y 5..10, with its free surface
    in.tanks.push_back({"T", 400.0, 50.0, 7.5, 1.0, 1000.0});
    in.tcg = 400.0 * 7.5 / 8200.0;
    in.vcg = (7800.0 * 6.2 + 400.0 * 1.0) / 8200.0;
    in.fsm = 1000.0;
    const DamageResult r = one({room("T", 40, 60, 5, 10), room("V", 0, 10)}, in, "T");
    ASSERT_EQ(r.outcome, DamageOutcome::floats);
    IntactCondition without = bargeAt4(6.2);
    without.mass = 7800.0;
    const DamageResult h = one({room("T", 40, 60, 5, 10)}, without, "T");
    EXPECT_NEAR(r.heel, h.heel, 1e-9);
    EXPECT_NEAR(r.draftMid, h.draftMid, 1e-9);
    EXPECT_NEAR(r.GMt, h.GMt, 1e-9);
    // another compartment's damage keeps the tank, its mass and its surface
    const DamageResult other = one({room("T", 40, 60, 5, 10), room("V", 0, 10)}, in, "V");
    EXPECT_LT(other.heel, -0.5);  // the tank's fluid on +Y lists the ship that way
}

// Sinking and capsizing are results of their case: the message, no
// equilibrium, a failed verdict, and the other cases still run.
TEST(Damage, SinkingAndCapsizingCasesLeaveTheOthersRunning) {
    const std::vector<Compartment> list = {room("BIG", 0, 70), room("C", 45, 55), room("W", 20, 80, 0, 10)};
    IntactCondition in = bargeAt4(7.0);
    DamageOptions o;
    const std::vector<DamageResult> rs = analyseDamageCases(
        fixtures::boxBarge(), list, in, {{"a", {"BIG"}}, {"b", {"C"}}, {"c", {"W"}}}, {}, o);
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[0].outcome, DamageOutcome::sinks);
    EXPECT_EQ(rs[0].message, kMsgNavioAfunda);
    EXPECT_FALSE(rs[0].passed);
    EXPECT_TRUE(std::isnan(rs[0].draftMid));
    EXPECT_EQ(rs[1].outcome, DamageOutcome::floats);
    EXPECT_TRUE(rs[1].passed);
    EXPECT_EQ(rs[2].outcome, DamageOutcome::capsizes) << rs[2].heel;
    EXPECT_EQ(rs[2].message, kMsgNavioEmborca);
    EXPECT_FALSE(rs[2].passed);
}

// An opening under water at the equilibrium fails its criterion; one that
// immerses while heeling ends the range there (the wall-sided box: where
// the water plane reaches it), and the criteria follow their limits.
TEST(Damage, OpeningsEndTheRangeAndFailTheCase) {
    const std::vector<Compartment> list = {room("C", 45, 55)};
    const DamageResult wet = one(list, bargeAt4(), "C", {{"porta", 50.0, 0.0, 4.0}});
    EXPECT_EQ(wet.openingsImmersed, std::vector<std::string>{"porta"});
    EXPECT_FALSE(wet.passed);
    EXPECT_FALSE(wet.criteria[4].passed);
    // at y = -10, z = 8.5: tan φ = (8.5 - 4.444) / 10 on the -Y side (positive heels)
    const DamageResult r = one(list, bargeAt4(), "C", {{"ar", 50.0, -10.0, 8.5}});
    const double expect = std::atan((8.5 - 40.0 / 9.0) / 10.0) / kRad;
    EXPECT_NEAR(r.range, expect, 0.01);
    EXPECT_TRUE(r.criteria[0].passed);
    // its mirror image on +Y: the upright case runs both sides and keeps the worse
    const DamageResult m = one(list, bargeAt4(), "C", {{"ar", 50.0, 10.0, 8.5}});
    EXPECT_NEAR(m.range, expect, 0.01);
    DamageOptions strict;
    strict.criteria.range = 25.0;
    const DamageResult s =
        analyseDamage(fixtures::boxBarge(), list, bargeAt4(), {"C", {"C"}}, {{"ar", 50.0, 10.0, 8.5}}, strict);
    EXPECT_FALSE(s.criteria[0].passed);
    EXPECT_FALSE(s.passed);
}

TEST(Damage, CasesAndCriteriaAreCheckedNamingTheName) {
    const std::vector<Compartment> list = {room("C", 45, 55)};
    EXPECT_EQ(checkDamageCases({{"x", {"C"}}}, list), "");
    EXPECT_NE(checkDamageCases({{"x", {}}}, list).find("\"x\""), std::string::npos);
    EXPECT_NE(checkDamageCases({{"x", {"Z\"1"}}}, list).find("Z\"1"), std::string::npos);
    EXPECT_NE(checkDamageCases({{"x", {"C", "C"}}}, list).find("repetido"), std::string::npos);

    const DamageCriteriaParse p = parseDamageCriteria("heel=15,gzmax=0.05");
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.criteria.heel, 15.0);
    EXPECT_EQ(p.criteria.gzMax, 0.05);
    EXPECT_EQ(p.criteria.range, 20.0);
    for (const char* bad : {"", "range=", "range=abc", "range=-1", "range=1,range=2", "foo=1", "range=nan", "range=1,"})
        EXPECT_NE(parseDamageCriteria(bad).error, "") << bad;
}

}  // namespace
}  // namespace tavrels

namespace tavrels {
namespace {

// The applied condition as the damage cases start from it: with items, the
// free-surface correction is a moment over the solid centre of gravity; the
// tanks' own moments count only where the condition holds them ("fsm").
TEST(Damage, IntactConditionOfAnAppliedOne) {
    AnalysisState s;
    s.cond.rho = 1.025;
    s.cond.DeslocProj = 8000.0;
    s.cond.CG[0] = {50.0f, 1.0f, 6.5f};
    s.cond.KGsolido = 6.0;
    s.cond.FSC = 0.5;
    s.cond.aPPcalc = 2.0;
    s.cond.fPPcalc = 98.0;
    const std::vector<TankLoad> tanks{{"T", 50.0, 100.0, 102.5, 40.0, 5.0, 1.0, 120.0}};
    struct Case {
        bool items;
        FreeSurfaceMode mode;
        double vcg, fsm, tankFsm;
    };
    for (const Case& c : {Case{true, FreeSurfaceMode::fsm, 6.0, 0.5 * 8200.0, 120.0},
                          Case{false, FreeSurfaceMode::fsm, 6.5, 0.0, 120.0},
                          Case{true, FreeSurfaceMode::shift, 6.0, 0.5 * 8200.0, 0.0},
                          Case{false, FreeSurfaceMode::none, 6.5, 0.0, 0.0}}) {
        s.cond.comItens = c.items;
        const IntactCondition in = intactConditionOf(s, tanks, c.mode);
        EXPECT_DOUBLE_EQ(in.mass, 8200.0);
        EXPECT_DOUBLE_EQ(in.lcg, 50.0);
        EXPECT_DOUBLE_EQ(in.tcg, 1.0);
        EXPECT_DOUBLE_EQ(in.vcg, c.vcg) << c.items;
        EXPECT_DOUBLE_EQ(in.fsm, c.fsm) << c.items;
        EXPECT_DOUBLE_EQ(in.aPP, 2.0);
        EXPECT_DOUBLE_EQ(in.fPP, 98.0);
        ASSERT_EQ(in.tanks.size(), 1u);
        EXPECT_EQ(in.tanks[0].compartment, "T");
        EXPECT_DOUBLE_EQ(in.tanks[0].mass, 102.5);
        EXPECT_DOUBLE_EQ(in.tanks[0].fsm, c.tankFsm) << int(c.mode);
    }
}

}  // namespace
}  // namespace tavrels
