#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "fixtures.h"
#include "hydrostatics/rotation.h"
#include "hydrostatics/solvers.h"
#include "tolerances.h"

using namespace tavrels;

namespace {

// The hull upright, T0 at half depth, a waterline at T0 with the given trim.
struct Floating {
    HullModel hull;
    SolverProblem problem;
    std::vector<double> LinhaDagua;

    Floating(HullModel h, double volume, double LCBinicial = 0.0, double trimDeg = 0.0) : hull(std::move(h)) {
        problem.NuvemAnalise = &hull.Nuvem.get();
        problem.xbal = hull.xbal;
        problem.Loa = hull.Loa;
        problem.T0 = hull.Depth / 2;
        problem.Depth = hull.Depth;
        problem.DeslocProj = volume;
        problem.LCBinicial = LCBinicial;
        problem.aPPcalc = 0;
        problem.fPPcalc = hull.Loa;
        LinhaDagua = trimmedWaterline(hull.xbal, hull.Loa, problem.T0, trimDeg, 0.0);
    }
    Floating(const Floating&) = delete;
};

double percentError(double value, double target) { return std::abs(100.0 - 100.0 * value / target); }

// In level-water axes the centre of buoyancy must lie on the vertical of the
// centre of gravity: turn both by the solved trim and compare their X.
double verticalMismatch(const Floating& s, const SolverOutcome& out, double CGz) {
    const RotationAxes axes{s.hull.Depth, s.problem.T0, s.hull.Loa};
    // The solver moves the waterline, not the hull: lower both points instead.
    const float d = static_cast<float>(out.correcao[0]);
    const TPoint3D cb{float(out.last.LCBcalc), 0.0f, float(out.last.VCBcalc) - d};
    const TPoint3D g{float(s.problem.LCBinicial), 0.0f, float(CGz) - d};
    return rotPoint(cb, out.correcao[1], "pitch", axes).X - rotPoint(g, out.correcao[1], "pitch", axes).X;
}

}  // namespace

TEST(Solvers, DeslocaOnBargeLandsOnTheDraftAndKeepsZeroTrimElement) {
    // The volume of a box is linear in the sinkage, so the first step lands
    // on the draft up to the single-precision crossing heights of the trial
    // lines (a second step settles that), also with a sloped waterline.
    // "Desloca" reports trim 0 whatever the slope.
    const double L = 100, B = 20, T = 3;
    for (double trim : {0.0, 1.0, -2.0}) {
        SCOPED_TRACE(trim);
        Floating s(fixtures::boxBarge(L, B, 10), L * B * T, 0.0, trim);
        const SolverOutcome out = newtonR("Desloca", 0.0, s.problem, s.LinhaDagua, {0.0, 0.0});
        EXPECT_LE(out.integrations, 1 + 2 * 3);
        EXPECT_TRUE(out.converged());
        EXPECT_EQ(out.correcao[1], 0.0);
        EXPECT_NEAR(out.correcao[0], T - s.problem.T0, 1e-5);
        EXPECT_LE(percentError(out.last.DeslocCalc, L * B * T), tol::kSolverPercent);
        // The waterline keeps the slope it started with.
        ASSERT_EQ(out.lastWaterline.size(), s.hull.stations());
        const double slope = (out.lastWaterline.back() - out.lastWaterline.front()) / L;
        EXPECT_NEAR(slope, -std::tan(trim * std::numbers::pi / 180), 1e-12);
    }
}

TEST(Solvers, FreeTrimWithCgOnTheLevelLcbStaysLevel) {
    struct Case {
        const char* name;
        HullModel hull;
        double volume;
        double CGz;
    };
    const Case cases[] = {
        {"barge", fixtures::boxBarge(100, 20, 10), 100 * 20 * 4.0, 6.0},
        {"wigley", fixtures::wigley(100, 10, 6.25, 10, 41, 41), 4.0 / 9 * 100 * 10 * 6.25 * 0.8, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floating s(c.hull, c.volume, c.hull.Loa / 2);
        const SolverOutcome out = newtonR("DeslLCB", c.CGz, s.problem, s.LinhaDagua, {0.0, 0.0});
        EXPECT_TRUE(out.converged());
        EXPECT_NEAR(out.correcao[1], 0.0, 1e-4);
        EXPECT_LE(percentError(out.last.DeslocCalc, c.volume), tol::kSolverPercent);
        EXPECT_NEAR(out.last.LCBcalc, c.hull.Loa / 2, 1e-3);
    }
}

TEST(Solvers, FreeTrimPutsBuoyancyUnderGravity) {
    // Newton, and the bisection on its own, on a CG off midship: the trimmed
    // hull floats with the target volume and B and G on one vertical.
    const double V = 4.0 / 9 * 100 * 10 * 6.25 * 0.7;
    for (double LCG : {46.0, 53.0}) {
        for (bool bisection : {false, true}) {
            SCOPED_TRACE(testing::Message() << "LCG " << LCG << (bisection ? " Bissecao" : " newtonR"));
            Floating s(fixtures::wigley(100, 10, 6.25, 10, 41, 41), V, LCG);
            const double CGz = 4.0;
            const SolverOutcome out =
                bisection ? Bissecao(s.hull.stations(), CGz, s.problem, s.LinhaDagua, {0.0, 0.0})
                          : newtonR("DeslLCB", CGz, s.problem, s.LinhaDagua, {0.0, 0.0});
            ASSERT_TRUE(out.converged());
            EXPECT_GT(std::abs(out.correcao[1]), 0.1);
            EXPECT_LT(out.correcao[1] * (LCG - 50), 0) << "a CG forward of midship trims by the head";
            EXPECT_LE(percentError(out.last.DeslocCalc, V), tol::kSolverPercent);
            EXPECT_NEAR(verticalMismatch(s, out, CGz), 0.0, 2e-3);
            // The integration handed back is the one at the reported position.
            const auto w = trimmedWaterline(s.hull.xbal, s.hull.Loa, s.problem.T0, out.correcao[1], out.correcao[0]);
            ASSERT_EQ(out.lastWaterline.size(), w.size());
            for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(out.lastWaterline[i], w[i], 1e-9);
        }
    }
}

TEST(Solvers, UnreachableTargetsEndInFailureValue) {
    struct Case {
        const char* name;
        const char* cond;
        double volume;  // as a fraction of the barge's whole volume
        double LCG;
    };
    // Beyond the hull: the deck guard holds the line under the deck until the
    // hand-over, and the bisection cannot reach the volume either. An LCG far
    // outside the hull: the trim runs away and no bracket has a sign change.
    // A zero target: the error is never finite.
    const Case cases[] = {
        {"volume beyond the hull", "Desloca", 1.2, 50},
        {"volume beyond the hull, free trim", "DeslLCB", 1.2, 50},
        {"LCG far forward", "DeslLCB", 0.4, 1000},
        {"LCG far aft", "DeslLCB", 0.4, -500},
        {"zero target", "Desloca", 0.0, 50},
    };
    const double full = 100 * 20 * 10.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floating s(fixtures::boxBarge(100, 20, 10), c.volume * full, c.LCG);
        const SolverOutcome out = newtonR(c.cond, 5.0, s.problem, s.LinhaDagua, {0.0, 0.0});
        EXPECT_EQ(out.correcao[1], tol::kSolverFailure);
        EXPECT_FALSE(out.converged());
        // A failed solve still hands back its last integration, and it is the
        // one of the waterline handed back with it.
        IntegrationContext ctx;
        ctx.xbal = s.hull.xbal;
        ctx.Loa = s.hull.Loa;
        ctx.T0 = s.problem.T0;
        ctx.fPPcalc = s.hull.Loa;
        const Integration again = integraCASCO(s.hull.Nuvem, out.lastWaterline, ctx);
        const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(same(out.last.DeslocCalc, again.DeslocCalc)) << out.last.DeslocCalc << " " << again.DeslocCalc;
        EXPECT_TRUE(same(out.last.LCBcalc, again.LCBcalc)) << out.last.LCBcalc << " " << again.LCBcalc;
        EXPECT_TRUE(same(out.last.VCBcalc, again.VCBcalc)) << out.last.VCBcalc << " " << again.VCBcalc;
    }
}

TEST(Solvers, DeckGuardKeepsNewtonBelowTheDeck) {
    // With a target beyond the hull every Newton iteration that ends above
    // the deck is pulled back; Newton runs its 100 iterations before handing over.
    Floating s(fixtures::boxBarge(100, 20, 10), 1.2 * 100 * 20 * 10, 50);
    const SolverOutcome out = newtonR("Desloca", 0.0, s.problem, s.LinhaDagua, {0.0, 0.0});
    EXPECT_GE(out.integrations, 1 + 3 * tol::kNewtonMaxIterations);
    EXPECT_EQ(out.correcao[1], tol::kSolverFailure);
}

TEST(Solvers, NonFiniteInputsFailWithoutCrashing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        Floating s(fixtures::boxBarge(), nan, 50);
        EXPECT_FALSE(newtonR("DeslLCB", 5.0, s.problem, s.LinhaDagua, {0.0, 0.0}).converged());
    }
    {
        Floating s(fixtures::boxBarge(), 8000, nan);
        EXPECT_FALSE(newtonR("DeslLCB", 5.0, s.problem, s.LinhaDagua, {0.0, 0.0}).converged());
    }
    {
        Floating s(fixtures::boxBarge(), 8000, 50);
        s.LinhaDagua.clear();
        EXPECT_FALSE(newtonR("Desloca", 0.0, s.problem, s.LinhaDagua, {0.0, 0.0}).converged());
    }
}

// A wedge of two stations (a V from the keel up to the sheer): steep trims
// defeat Newton's sinkage steps and the bisection takes over. At a given trim
// the fallback looks for the sinkage alone, so the volume is that of the
// waterline at that trim; a sinkage found at another trim would carry another
// volume once the caller put its trim back.
TEST(Solvers, SinkageFallbackKeepsTheGivenTrim) {
    const auto wedge = [] {
        std::vector<TPoint3DDynArray> halves;
        for (float x : {0.0f, 34.0f}) halves.push_back({{x, 0, 0}, {x, 4.5f, 28}});
        return fixtures::hullFromHalves(halves);
    };
    for (double trim : {60.0, -60.0}) {
        SCOPED_TRACE(trim);
        Floating probe(wedge(), 1.0);
        IntegrationContext ctx;
        ctx.xbal = probe.hull.xbal;
        ctx.Loa = probe.hull.Loa;
        const double target =
            integraCASCO(probe.hull.Nuvem, std::vector<double>(probe.hull.stations(), 20.0), ctx).DeslocCalc;
        Floating s(wedge(), target, 0.0, trim);
        const SolverOutcome out = newtonR("Desloca", 0.0, s.problem, s.LinhaDagua, {0, 0});
        EXPECT_GT(out.integrations, 3 * tol::kNewtonMaxIterations);  // the fallback ran
        ASSERT_TRUE(out.converged());
        EXPECT_EQ(out.correcao[1], 0.0);
        // the volume at the given trim with the sinkage found
        const std::vector<double> w =
            trimmedWaterline(s.hull.xbal, s.hull.Loa, s.problem.T0, trim, out.correcao[0]);
        IntegrationContext at = ctx;
        at.T0 = s.problem.T0;
        const Integration r = integraCASCO(s.hull.Nuvem, w, at);
        EXPECT_LE(percentError(r.DeslocCalc, target), 2 * tol::kSolverPercent);
        EXPECT_LE(out.eD, tol::kSolverPercent);
    }
    // A position that misses its target volume is no solution, whatever its trim.
    SolverOutcome missed;
    missed.eD = 10 * tol::kSolverPercent;
    EXPECT_FALSE(missed.converged());
}

// Heeled and loaded to the whole volume below the deck, the hull must rise
// above the deck on its high side and the volume barely grows with the
// sinkage: the free-trim solve of a heel step (one given a start) still ends
// in tens of integrations, from the level line or from the position of a
// neighbouring angle.
TEST(Solvers, FreeTrimOfTheFullHullHeeledIsBounded) {
    const auto wigley = [] { return fixtures::wigley(100, 10, 6.25, 10, 21, 20); };
    Floating probe(wigley(), 1.0);
    IntegrationContext ctx;
    ctx.xbal = probe.hull.xbal;
    ctx.Loa = probe.hull.Loa;
    const std::vector<double> deep(probe.hull.stations(), probe.hull.Depth - tol::kBelowDeck);
    const Integration full = integraCASCO(probe.hull.Nuvem, deep, ctx);
    Floating s(wigley(), full.DeslocCalc, full.LCBcalc);
    const RotationAxes axes{s.hull.Depth, s.problem.T0, s.hull.Loa};
    const auto solve = [&](double heel, std::optional<std::array<double, 2>> start) {
        Hull heeled = s.hull.Nuvem.get();
        for (auto& st : heeled) rotCASCO(st, heel, "rolll", axes);
        SolverProblem p = s.problem;
        p.NuvemAnalise = &heeled;
        p.start = start;
        const double CGz = rotPoint({float(full.LCBcalc), 0.0f, 4.0f}, heel, "rolll", axes).Z;
        return newtonR("DeslLCB", CGz, p, s.LinhaDagua, {0.0, 0.0});
    };
    for (double heel : {10.0, 60.0, 90.0}) {
        SCOPED_TRACE(heel);
        const SolverOutcome cold = solve(heel, std::array<double, 2>{0.0, 0.0});  // the level line at T0
        ASSERT_TRUE(cold.converged());
        EXPECT_LE(cold.integrations, 40);
        const SolverOutcome before = solve(heel - 5.0, std::array<double, 2>{0.0, 0.0});
        ASSERT_TRUE(before.converged());
        const SolverOutcome warm = solve(heel, before.correcao);
        ASSERT_TRUE(warm.converged());
        EXPECT_LE(warm.integrations, 40);
        // the same position, to the solver's tolerance
        EXPECT_NEAR(warm.correcao[0], cold.correcao[0], 1e-3);
        EXPECT_NEAR(warm.correcao[1], cold.correcao[1], 1e-3);
        // Started at its own solution, a solve takes the one integration.
        EXPECT_EQ(solve(heel, warm.correcao).integrations, 1);
    }
}

// A heel step's position does not depend on where the solve started: from the
// level line or from the neighbouring angle's position it ends at the same
// root, far inside the tolerance (which alone would leave the sinkage free by
// some 1e-5 and the volume by 1e-6 of itself), on a hull trimmed by an
// off-centre LCG.
TEST(Solvers, HeelStepEndsAtTheSameRootFromAnyStart) {
    Floating s(fixtures::wigley(100, 10, 6.25, 10, 21, 20), 2500.0, 47.0);
    const RotationAxes axes{s.hull.Depth, s.problem.T0, s.hull.Loa};
    for (double heel : {10.0, 35.0}) {
        SCOPED_TRACE(heel);
        Hull heeled = s.hull.Nuvem.get();
        for (auto& st : heeled) rotCASCO(st, heel, "rolll", axes);
        SolverProblem p = s.problem;
        p.NuvemAnalise = &heeled;
        const double CGz = rotPoint({47.0f, 0.0f, 4.0f}, heel, "rolll", axes).Z;
        std::vector<SolverOutcome> outs;
        for (std::array<double, 2> start : {std::array<double, 2>{0.0, 0.0}, std::array<double, 2>{-0.3, 1.5},
                                            std::array<double, 2>{0.4, -2.0}}) {
            p.start = start;
            outs.push_back(newtonR("DeslLCB", CGz, p, s.LinhaDagua, {0.0, 0.0}));
            ASSERT_TRUE(outs.back().converged());
            EXPECT_LT(std::abs(outs.back().last.DeslocCalc / 2500.0 - 1.0), 1e-8);
        }
        for (const SolverOutcome& o : outs) {
            EXPECT_NEAR(o.correcao[0], outs[0].correcao[0], 1e-7);
            EXPECT_NEAR(o.correcao[1], outs[0].correcao[1], 1e-6);
        }
    }
}

// The next heel step starts from the previous one's position and may take its
// Jacobian instead of fresh differences. A good one saves integrations; a
// wrong, singular or misplaced one must cost no more than differences would
// and end at the same root; and the Jacobian handed on belongs to the pair
// reported.
TEST(Solvers, HeelStepTakesThePreviousJacobianOnlyWhereItHolds) {
    Floating s(fixtures::wigley(100, 10, 6.25, 10, 21, 20), 2500.0, 47.0);
    const RotationAxes axes{s.hull.Depth, s.problem.T0, s.hull.Loa};
    const auto solveAt = [&](double heel, std::array<double, 2> start, std::optional<SecantJacobian> jac) {
        Hull heeled = s.hull.Nuvem.get();
        for (auto& st : heeled) rotCASCO(st, heel, "rolll", axes);
        SolverProblem p = s.problem;
        p.NuvemAnalise = &heeled;
        p.start = start;
        p.jacobian = jac;
        const double CGz = rotPoint({47.0f, 0.0f, 4.0f}, heel, "rolll", axes).Z;
        return newtonR("DeslLCB", CGz, p, s.LinhaDagua, {0.0, 0.0});
    };
    const SolverOutcome first = solveAt(20.0, {0.0, 0.0}, std::nullopt);
    ASSERT_TRUE(first.converged());
    ASSERT_TRUE(first.jacobian.has_value());
    EXPECT_EQ(first.jacobian->at, first.correcao);
    const SolverOutcome fresh = solveAt(25.0, first.correcao, std::nullopt);
    ASSERT_TRUE(fresh.converged());

    SecantJacobian wrong = *first.jacobian, singular = *first.jacobian, elsewhere = *first.jacobian;
    for (auto& row : wrong.J)
        for (double& v : row) v = -v;
    singular.J = {};
    elsewhere.at[0] += 0.01;
    struct Case {
        const char* name;
        SecantJacobian jac;
        bool cheaper;
    };
    for (const Case& c : {Case{"carried", *first.jacobian, true}, Case{"wrong sign", wrong, false},
                          Case{"singular", singular, false}, Case{"elsewhere", elsewhere, false}}) {
        SCOPED_TRACE(c.name);
        const SolverOutcome o = solveAt(25.0, first.correcao, c.jac);
        ASSERT_TRUE(o.converged());
        EXPECT_NEAR(o.correcao[0], fresh.correcao[0], 1e-7);
        EXPECT_NEAR(o.correcao[1], fresh.correcao[1], 1e-6);
        if (c.cheaper)
            EXPECT_LT(o.integrations, fresh.integrations);
        else
            EXPECT_LE(o.integrations, fresh.integrations + 2);
        ASSERT_TRUE(o.jacobian.has_value());
        EXPECT_EQ(o.jacobian->at, o.correcao);
    }
}
