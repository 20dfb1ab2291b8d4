#include "stability/weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "stability/heel.h"

namespace tavrels {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(WeatherTables, InterpolateLinearlyAndHoldTheirEnds) {
    struct Case {
        double (*table)(double);
        double x, expected;
    };
    const Case cases[] = {
        {weatherX1, 1.0, 1.0},   {weatherX1, 2.4, 1.0},   {weatherX1, 2.45, 0.99},  {weatherX1, 2.7, 0.95},
        {weatherX1, 3.3, 0.84},  {weatherX1, 3.5, 0.80},  {weatherX1, 5.0, 0.80},   {weatherX2, 0.30, 0.75},
        {weatherX2, 0.45, 0.75}, {weatherX2, 0.525, 0.855}, {weatherX2, 0.65, 0.97}, {weatherX2, 1.0, 1.0},
        {weatherK, 0.0, 1.0},    {weatherK, 0.5, 0.99},   {weatherK, 2.25, 0.835},  {weatherK, 3.5, 0.72},
        {weatherK, 9.0, 0.70},   {weatherS, 3.0, 0.100},  {weatherS, 6.0, 0.100},   {weatherS, 6.5, 0.099},
        {weatherS, 10.0, 0.079}, {weatherS, 18.0, 0.038}, {weatherS, 25.0, 0.035},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.table(c.x), c.expected, 1e-12) << c.x;
    EXPECT_TRUE(std::isnan(weatherS(std::nan(""))));
}

TEST(WeatherInputs, RefusesWhatIsOutOfRange) {
    EXPECT_EQ(checkWeatherInputs(WeatherInputs{}), "");
    struct Case {
        void (*spoil)(WeatherInputs&);
        const char* message;
    };
    const Case cases[] = {
        {[](WeatherInputs& w) { w.P = 0.0; }, kMsgVentoPressao},
        {[](WeatherInputs& w) { w.P = 505.0; }, kMsgVentoPressao},
        {[](WeatherInputs& w) { w.P = std::nan(""); }, kMsgVentoPressao},
        {[](WeatherInputs& w) { w.windage = {{"casario", -1.0, 5.0}}; }, kMsgVentoArea},
        {[](WeatherInputs& w) { w.windage = {{"casario", 1.0, INFINITY}}; }, kMsgVentoAltura},
        // a centre below the base line
        {[](WeatherInputs& w) { w.windage = {{"a", 100.0, -50.0}}; }, kMsgVentoAltura},
        {[](WeatherInputs& w) { w.windage = {{"carga", 0.0, -2.0}}; }, kMsgVentoAltura},
        {[](WeatherInputs& w) { w.Ak = -0.1; }, kMsgVentoBolina},
        {[](WeatherInputs& w) { w.phif = 0.0; }, kMsgVentoAlagamento},
        {[](WeatherInputs& w) { w.phif = 90.5; }, kMsgVentoAlagamento},
        {[](WeatherInputs& w) { w.step = 2.0; }, kMsgVentoPasso},
    };
    for (const Case& c : cases) {
        WeatherInputs w;
        c.spoil(w);
        EXPECT_EQ(checkWeatherInputs(w), c.message);
    }
    WeatherInputs edge;
    edge.P = 504.0;
    edge.phif = 90.0;
    edge.windage = {{"carga", 0.0, 0.0}};  // on the base line
    EXPECT_EQ(checkWeatherInputs(edge), "");
}

// A curve GZ = G sin(n phi) tabulated at 1 degree, with the exact integral of
// GZ - level to check the criterion's areas against.
struct SineCurve {
    double G, n;
    double gz(double deg) const { return G * std::sin(n * deg * kDeg); }
    double integral(double x0, double x1, double level) const {
        return G * (std::cos(n * x0 * kDeg) - std::cos(n * x1 * kDeg)) / n - level * (x1 - x0) * kDeg;
    }
    // The angle in (0, 90/n] where GZ = level, and its mirror on the far side of the peak.
    double rise(double level) const { return std::asin(level / G) / n / kDeg; }
    double fall(double level) const { return 180.0 / n - rise(level); }
};

TEST(WeatherEvaluation, ChecksAndBoundsOnKnownCurves) {
    struct Case {
        const char* name;
        SineCurve curve;
        double lw1, phi1;
        std::optional<double> phif, deckEdge;
        Phi2Bound bound;
        bool passArea, passPhi0, passDeckEdge;
    };
    const Case cases[] = {
        {"passes", {1.0, 2.0}, 0.05, 20.0, {}, {}, Phi2Bound::fifty, true, true, true},
        {"b below a", {0.15, 2.0}, 0.05, 25.0, {}, {}, Phi2Bound::fifty, false, true, true},
        {"phi0 above 16", {1.0, 1.5}, 0.45, 5.0, {}, {}, Phi2Bound::fifty, true, false, true},
        {"bounded by phif", {1.0, 2.0}, 0.05, 20.0, 30.0, {}, Phi2Bound::phif, true, true, true},
        {"bounded by phic", {1.0, 3.0}, 0.4, 5.0, {}, {}, Phi2Bound::phic, true, true, true},
        {"deck edge", {1.0, 2.0}, 0.05, 20.0, {}, 1.5, Phi2Bound::fifty, true, true, false},
        // A lever that holds the ship to windward of the upright is no pass.
        {"phi0 below 0", {1.0, 2.0}, -0.05, 20.0, {}, {}, Phi2Bound::fifty, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> angles, gz;
        for (int a = -60; a <= 60; ++a) {
            angles.push_back(a);
            gz.push_back(c.curve.gz(a));
        }
        WeatherResult levers;
        levers.evaluated = true;
        levers.lw1 = c.lw1;
        levers.lw2 = 1.5 * c.lw1;
        levers.phi1 = c.phi1;
        WeatherShip ship;
        ship.deckEdge = c.deckEdge;
        WeatherInputs in;
        in.phif = c.phif;
        const WeatherResult r = evaluateWeather(levers, ship, in, angles, gz);
        ASSERT_TRUE(r.evaluated) << r.message;

        const double phi0 = c.curve.rise(c.lw1);
        const double gust = c.curve.rise(1.5 * c.lw1);
        double phi2 = c.phif.value_or(50.0);
        if (c.bound == Phi2Bound::phic) phi2 = c.curve.fall(1.5 * c.lw1);
        EXPECT_NEAR(r.phi0, phi0, 0.02);
        EXPECT_NEAR(r.phiGust, gust, 0.02);
        EXPECT_EQ(r.phi2Bound, c.bound);
        EXPECT_NEAR(r.phi2, phi2, 0.02);
        // The 1-degree trapezoids against the exact integrals.
        EXPECT_NEAR(r.areaA, -c.curve.integral(phi0 - c.phi1, gust, 1.5 * c.lw1), 3e-4);
        EXPECT_NEAR(r.areaB, c.curve.integral(gust, phi2, 1.5 * c.lw1), 3e-4);
        EXPECT_EQ(r.passArea, c.passArea);
        EXPECT_EQ(r.passPhi0, c.passPhi0);
        EXPECT_EQ(r.passDeckEdge, c.passDeckEdge);
        EXPECT_EQ(r.passed, c.passArea && c.passPhi0 && c.passDeckEdge);
    }
}

TEST(WeatherEvaluation, CurveNotReachingTheWindwardRollIsNotEvaluated) {
    std::vector<double> angles, gz;
    for (int a = -5; a <= 60; ++a) {
        angles.push_back(a);
        gz.push_back(std::sin(2.0 * a * kDeg));
    }
    WeatherResult levers;
    levers.evaluated = true;
    levers.lw1 = 0.05;
    levers.lw2 = 0.075;
    levers.phi1 = 20.0;
    const WeatherResult r = evaluateWeather(levers, WeatherShip{}, WeatherInputs{}, angles, gz);
    EXPECT_FALSE(r.evaluated);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.message, kMsgVentoFaixa);
}

// The box barge L 100, B 20, D 10 at draft 4 (8200 t at 1.025) with KG 6.
class WeatherBox : public ::testing::Test {
protected:
    void SetUp() override {
        state = fixtures::loadedState(fixtures::boxBarge());
        const ApplyResult a = applyCondition(state, fixtures::draftCondition(4.0, 50.0, 6.0));
        ASSERT_EQ(a.outcome, ApplyOutcome::applied) << a.message;
    }
    AnalysisState state;
    static constexpr double KG = 6.0;
    static constexpr double GM = 2.0 + 400.0 / 48.0 - KG;  // KB + BM - KG
    static constexpr double BM = 400.0 / 48.0;
    // The box's righting arm in closed form, up to the deck edge: wall-sided
    // while both bilges stay under water (tan phi <= T/(B/2) = 0.4), then a
    // triangle of 80 m² between the lee side (height a), the bottom (width b)
    // and the water, a·b = 160 and a/b = tan phi, until a reaches D
    // (tan phi = 0.625). Odd in phi.
    static double boxArm(double deg) {
        const double t = std::abs(deg) * kDeg, tn = std::tan(t);
        const double gz = tn <= 0.4 ? std::sin(t) * (GM + 0.5 * BM * tn * tn)
                                    : (10.0 - std::sqrt(160.0 / tn) / 3.0) * std::cos(t) -
                                          (KG - std::sqrt(160.0 * tn) / 3.0) * std::sin(t);
        return deg < 0 ? -gz : gz;
    }
    static double deckEdge() { return std::atan(0.625) / kDeg; }
};

TEST_F(WeatherBox, ProfileAndLeversMatchTheHandFigures) {
    const WeatherShip ship = weatherShip(state);
    EXPECT_NEAR(ship.profile.above, 600.0, 1e-3);
    EXPECT_NEAR(ship.profile.zAbove, 7.0, 1e-4);
    EXPECT_NEAR(ship.profile.below, 400.0, 1e-3);
    EXPECT_NEAR(ship.profile.zBelow, 2.0, 1e-4);
    EXPECT_NEAR(ship.displacement, 8200.0, 1e-2);
    EXPECT_NEAR(ship.GM, GM, 1e-3);
    ASSERT_TRUE(ship.deckEdge.has_value());
    EXPECT_NEAR(*ship.deckEdge, deckEdge(), kDeckEdgeResolution);

    const WeatherResult r = weatherLevers(ship, WeatherInputs{});
    ASSERT_TRUE(r.evaluated) << r.message;
    EXPECT_NEAR(r.A, 600.0, 1e-3);
    EXPECT_NEAR(r.Z, 5.0, 1e-4);
    EXPECT_NEAR(r.lw1, 504.0 * 600.0 * 5.0 / (1000.0 * 9.81 * 8200.0), 1e-6);
    EXPECT_NEAR(r.lw2, 1.5 * r.lw1, 1e-12);
    EXPECT_NEAR(r.X1, 0.80, 1e-12);
    EXPECT_NEAR(r.X2, 1.0, 1e-9);
    EXPECT_NEAR(r.k, 1.0, 1e-12);
    EXPECT_NEAR(r.r, 1.03, 1e-6);
    EXPECT_NEAR(r.C, 0.445, 1e-6);
    EXPECT_NEAR(r.T, 8.551, 1e-3);
    EXPECT_NEAR(r.s, 0.08914, 1e-5);
    EXPECT_NEAR(r.phi1, 26.42, 0.01);

    // Z to half the draft, windage added, sharp bilge, bilge keels.
    WeatherInputs more;
    more.zHalfDraft = true;
    more.windage = {{"casario", 200.0, 15.0}};
    const WeatherResult m = weatherLevers(ship, more);
    EXPECT_NEAR(m.A, 800.0, 1e-3);
    EXPECT_NEAR(m.Z, (600.0 * 7.0 + 200.0 * 15.0) / 800.0 - 2.0, 1e-4);
    more.sharpBilge = true;
    EXPECT_NEAR(weatherLevers(ship, more).k, 0.7, 1e-12);
    more.sharpBilge = false;
    more.Ak = 0.02 * 100.0 * 20.0;  // 2 % of L·B
    EXPECT_NEAR(weatherLevers(ship, more).k, 0.88, 1e-9);
}

TEST_F(WeatherBox, CriterionMatchesAnIndependentIntegration) {
    std::vector<double> angles, arms;
    const WeatherResult r = weatherCriterion(state, WeatherInputs{}, &angles, &arms);
    ASSERT_TRUE(r.evaluated) << r.message;
    ASSERT_TRUE(r.deckEdgeAngle.has_value());
    const double edge = deckEdge();

    // phi0 and the gust intercept on the wall-sided curve, by bisection.
    auto solve = [](double level) {
        double lo = 0.0, hi = 10.0;
        for (int i = 0; i < 60; ++i) (boxArm(0.5 * (lo + hi)) < level ? lo : hi) = 0.5 * (lo + hi);
        return lo;
    };
    const double phi0 = solve(r.lw1), gust = solve(r.lw2);
    EXPECT_NEAR(r.phi0, phi0, 0.01);
    EXPECT_NEAR(r.phiGust, gust, 0.01);

    // Fine trapezoids of the closed-form arm up to the deck edge (the windward
    // roll stays within it), then the sweep's own points from there on.
    auto fine = [](double x0, double x1, double level) {
        const int n = 20000;
        const double h = (x1 - x0) / n;
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += 0.5 * h * kDeg * (boxArm(x0 + i * h) + boxArm(x0 + (i + 1) * h) - 2.0 * level);
        return sum;
    };
    const double start = phi0 - r.phi1;
    ASSERT_GT(start, -edge);
    const double a = -fine(start, gust, r.lw2);
    double b = fine(gust, edge, r.lw2);
    double px = edge, pf = boxArm(edge) - r.lw2;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        if (angles[i] <= edge || angles[i] > 50.0) continue;
        const double f = arms[i] - r.lw2;
        b += 0.5 * (angles[i] - px) * kDeg * (f + pf);
        px = angles[i];
        pf = f;
    }
    EXPECT_NEAR(px, 50.0, 1e-9);
    EXPECT_EQ(r.phi2Bound, Phi2Bound::fifty);
    EXPECT_NEAR(r.areaA, a, 2e-4);
    EXPECT_NEAR(r.areaB, b, 2e-4);
    EXPECT_TRUE(r.passed);

    const std::vector<std::string> report = weatherReport(r);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report.front(), "Critério 7 - Vento e Balanço (IS 2008 2.3):");
    EXPECT_EQ(report[1], "   P = 504,0000 Pa; A = 600,0000 m²; Z = 5,0000 m");
}

// On the centre plane the curve to windward is the lee curve turned over, and
// is read as such; the deck-edge angle comes from the same sweep's steps. Off
// it, each side keeps its own arms.
TEST_F(WeatherBox, WindwardArmsMirrorTheLeeOnesOnlyForAConditionThatIsItsOwnMirrorImage) {
    const auto armAt = [](const std::vector<double>& angles, const std::vector<double>& arms, double a) {
        for (std::size_t i = 0; i < angles.size(); ++i)
            if (angles[i] == a) return arms[i];
        ADD_FAILURE() << "no row at " << a;
        return 0.0;
    };
    // One heel step solved on its own, as a sweep of one angle.
    const auto solvedAt = [](const AnalysisState& applied, double a) {
        AnalysisState s = applied;
        EXPECT_TRUE(startSweep(s, SweepRequest{a, a, 1.0, 1.0}).ok);
        return s.sweep.KNbanda.front();
    };
    struct Case {
        double TCG;
        bool mirrored;
    };
    for (const Case c : {Case{0.0, true}, Case{-0.2, false}}) {
        SCOPED_TRACE(c.TCG);
        ConditionInputs in = fixtures::draftCondition(4.0, 50.0, 6.0);
        in.CGy = c.TCG;
        ASSERT_EQ(applyCondition(state, in).outcome, ApplyOutcome::applied);
        std::vector<double> angles, arms;
        const WeatherResult r = weatherCriterion(state, WeatherInputs{}, &angles, &arms);
        ASSERT_TRUE(r.evaluated) << r.message;
        ASSERT_LT(angles.front(), -20.0);
        EXPECT_NEAR(angles.back(), 51.0, 1e-9);
        for (std::size_t i = 1; i < angles.size(); ++i) EXPECT_EQ(angles[i] - angles[i - 1], 1.0);
        for (double a : {5.0, 20.0}) {
            const double lee = armAt(angles, arms, a), windward = armAt(angles, arms, -a);
            EXPECT_NEAR(windward, solvedAt(state, -a), 1e-6);
            if (c.mirrored)
                EXPECT_EQ(windward, -lee);
            else
                EXPECT_GT(std::abs(windward + lee), 0.3);  // twice the TCG's arm, about
        }
        ASSERT_TRUE(r.deckEdgeAngle.has_value());
        EXPECT_EQ(*r.deckEdgeAngle, *deckEdgeAngle(state));
    }
}

TEST_F(WeatherBox, HighCentreOfGravityFailsAndNoMetacentricHeightIsNotEvaluated) {
    // GM 0.3 and a deck cargo: the gust finds too little energy left.
    AnalysisState high = fixtures::loadedState(fixtures::boxBarge());
    ASSERT_EQ(applyCondition(high, fixtures::draftCondition(4.0, 50.0, 10.03)).outcome, ApplyOutcome::applied);
    WeatherInputs windy;
    windy.windage = {{"convés", 1500.0, 14.0}};
    const WeatherResult r = weatherCriterion(high, windy);
    ASSERT_TRUE(r.evaluated) << r.message;
    // The arm falls back under lw2 past the deck edge, before 50 degrees.
    EXPECT_EQ(r.phi2Bound, Phi2Bound::phic);
    EXPECT_GT(r.phi2, deckEdge());
    EXPECT_LT(r.phi2, 50.0);
    EXPECT_TRUE(r.passPhi0);
    EXPECT_FALSE(r.passArea);
    EXPECT_FALSE(r.passed);

    AnalysisState unstable = fixtures::loadedState(fixtures::boxBarge());
    ASSERT_EQ(applyCondition(unstable, fixtures::draftCondition(4.0, 50.0, 11.0)).outcome, ApplyOutcome::applied);
    const WeatherResult u = weatherCriterion(unstable, WeatherInputs{});
    EXPECT_FALSE(u.evaluated);
    EXPECT_FALSE(u.passed);
    EXPECT_EQ(u.message, kMsgVentoGM);
    EXPECT_EQ(weatherReport(u).back(), "===========================================");
}

TEST_F(WeatherBox, AWindLeverThatDoesNotHeelToLeewardIsNotEvaluated) {
    // A large windage on the base line brings the centre of the lateral area
    // below that of the underwater profile (2 m): Z < 0 would give a negative
    // lw1, a steady heel to windward and a pass on every check. Upright and
    // listed to either side alike.
    struct Case {
        const char* what;
        WeatherInputs in;
        double CGy;
    };
    WeatherInputs low;
    low.windage = {{"carga", 10000.0, 0.0}};
    const Case cases[] = {{"upright", low, 0.0}, {"listed to port", low, -0.3}, {"listed to starboard", low, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
        ConditionInputs ci = fixtures::draftCondition(4.0, 50.0, 6.0);
        ci.CGy = c.CGy;
        ASSERT_EQ(applyCondition(s, ci).outcome, ApplyOutcome::applied);
        const WeatherResult r = weatherCriterion(s, c.in);
        EXPECT_LT(r.Z, 0.0);
        EXPECT_FALSE(r.evaluated);
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.message, kMsgVentoZ);
        EXPECT_EQ(weatherReport(r)[weatherReport(r).size() - 3], std::string("   REPROVADO: ") + kMsgVentoZ);
    }
}

TEST(WeatherCriterion, RefusesBadInputsAndAMissingCondition) {
    AnalysisState empty = fixtures::loadedState(fixtures::boxBarge());
    EXPECT_EQ(weatherCriterion(empty, WeatherInputs{}).message, kMsgVentoSemCondicao);
    ASSERT_EQ(applyCondition(empty, fixtures::draftCondition(4.0, 50.0, 6.0)).outcome, ApplyOutcome::applied);
    WeatherInputs bad;
    bad.P = 600.0;
    const WeatherResult r = weatherCriterion(empty, bad);
    EXPECT_FALSE(r.evaluated);
    EXPECT_EQ(r.message, kMsgVentoPressao);
}

}  // namespace
}  // namespace tavrels

namespace tavrels {
namespace {

TEST(WeatherDraught, IsMouldedFromTheKeelAtMidshipNotFromADomeOrASkeg) {
    // The box barge at draft 5, and the same box 3 m higher above a sonar dome
    // (station 9) and a skeg (station 1) that reach 3 m below its keel: the
    // domed hull at 8 m above its lowest point floats at the same moulded
    // draught and, with the centre of gravity and the windage 3 m higher in its
    // axes, gets the same factors.
    AnalysisState plain = fixtures::loadedState(fixtures::boxBarge());
    ASSERT_EQ(applyCondition(plain, fixtures::draftCondition(5.0, 50.0, 6.0)).outcome, ApplyOutcome::applied);
    AnalysisState domed =
        fixtures::loadedState(fixtures::keeledBarge(100, 20, 13, {3, 0, 3, 3, 3, 3, 3, 3, 3, 0, 3}));
    ASSERT_EQ(applyCondition(domed, fixtures::draftCondition(8.0, 50.0, 9.0)).outcome, ApplyOutcome::applied);

    const WeatherShip p = weatherShip(plain), d = weatherShip(domed);
    EXPECT_NEAR(p.keel, 0.0, 1e-9);
    EXPECT_NEAR(p.d, 5.0, 1e-4);
    EXPECT_NEAR(d.keel, 3.0, 1e-6);
    EXPECT_NEAR(d.d, 5.0, 1e-4);
    EXPECT_NEAR(p.Cb, 1.0, 1e-4);
    EXPECT_GT(d.Cb, 1.0);  // the dome's volume over the moulded block

    WeatherInputs in;
    in.zHalfDraft = true;
    in.windage = {{"casario", 200.0, 15.0}};
    const WeatherResult a = weatherLevers(p, in);
    in.windage = {{"casario", 200.0, 18.0}};
    const WeatherResult b = weatherLevers(d, in);
    ASSERT_TRUE(a.evaluated && b.evaluated);
    EXPECT_NEAR(b.d, 5.0, 1e-4);
    EXPECT_NEAR(b.X1, a.X1, 1e-9);
    EXPECT_NEAR(b.X2, a.X2, 1e-9);
    EXPECT_NEAR(b.C, a.C, 1e-6);
    EXPECT_NEAR(b.r, a.r, 1e-6);
    EXPECT_NEAR(b.Z, a.Z, 1e-4);
}

}  // namespace
}  // namespace tavrels
