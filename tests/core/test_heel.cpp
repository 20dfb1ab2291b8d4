#include "stability/heel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "tolerances.h"

namespace tavrels {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

}  // namespace

void PrintTo(SweepTick t, std::ostream* os) {
    static const char* const names[] = {"idle", "step", "completed", "aborted"};
    *os << names[static_cast<int>(t)];
}

namespace {

// The hull applied with a condition; the test fails if the apply does.
AnalysisState appliedState(const HullModel& hull, const ConditionInputs& in) {
    AnalysisState s = fixtures::loadedState(hull);
    const ApplyResult r = applyCondition(s, in);
    EXPECT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    return s;
}

// Ticks until the sweep stops running; returns the last tick's outcome.
SweepTick runToEnd(AnalysisState& s) {
    SweepTick last = SweepTick::idle;
    for (int guard = 0; guard < 10000 && s.sweep.running; ++guard) last = tickSweep(s);
    EXPECT_FALSE(s.sweep.running);
    return last;
}

std::vector<StabilityRow> sweep(AnalysisState& s, double De, double Ate, double Passo, SweepTick* end = nullptr) {
    const SweepStartResult start = startSweep(s, {De, Ate, Passo, 1.0});
    EXPECT_TRUE(start.ok) << start.message;
    const SweepTick last = runToEnd(s);
    if (end) *end = last;
    return stabilityRows(s);
}

TEST(HeelSweep, BoxBargeFollowsTheWallSidedFormula) {
    // L 100, B 20, D 10 at draft 4 with KG 6: the deck edge stays dry and the
    // bilge wet while tan(phi) <= min(2(D - T)/B, 2T/B) = 0.4, i.e. to 21.8 degrees.
    const double B = 20, T = 4, KG = 6;
    AnalysisState s = appliedState(fixtures::boxBarge(100, B, 10, 11), fixtures::draftCondition(T, 50, KG));
    const double BM = B * B / (12 * T), GM = T / 2 + BM - KG;
    EXPECT_NEAR(s.cond.GMt, GM, 1e-4);

    SweepTick end{};
    const auto rows = sweep(s, 0, 20, 5, &end);
    EXPECT_EQ(end, SweepTick::completed);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double phi = rows[k][0] * kDeg;
        EXPECT_EQ(rows[k][0], 5.0 * double(k));
        const double wallSided = std::sin(phi) * (GM + BM * std::tan(phi) * std::tan(phi) / 2);
        EXPECT_NEAR(rows[k][1], wallSided, 1e-5) << rows[k][0] << " degrees";
        EXPECT_NEAR(rows[k][2], 100 * B * T, 100 * B * T * 1e-6);  // volume held
        EXPECT_NEAR(rows[k][3], rows[k][2] * 1.025, 1e-9);         // mass = volume x rho
        EXPECT_NEAR(rows[k][8], 0.0, 1e-3);                         // no trim on a symmetric box
    }
    EXPECT_NEAR(rows[0][1], 0.0, 1e-6);
}

TEST(HeelSweep, CylinderAboutItsAxisGivesTheSineCurveToCapsizeAndBeyond) {
    // Heeled about its own axis (Depth/2) a circular cylinder keeps its
    // metacentre at the axis: GZ = (R - KG) sin(phi) at every angle. With
    // vertices every 2.5 degrees, 5-degree steps map the polygon onto itself.
    const double R = 5, KG = 3;
    AnalysisState s = appliedState(fixtures::cylinder(R, 20, 5, 73), fixtures::draftCondition(4, 10, KG));
    SweepTick end{};
    const auto rows = sweep(s, 0, 180, 5, &end);
    EXPECT_EQ(end, SweepTick::completed);
    ASSERT_EQ(rows.size(), 37u);  // 0, 5, ..., 180
    const double volume = rows[0][2];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k][0], 5.0 * double(k));
        EXPECT_NEAR(rows[k][1], (R - KG) * std::sin(rows[k][0] * kDeg), 1e-5) << rows[k][0] << " degrees";
        EXPECT_NEAR(rows[k][2], volume, volume * 1e-6);
    }
}

TEST(HeelSweep, SceneAndMarkersFollowTheHeeledHull) {
    // Box barge 100 x 20 x 10 on its side (90 degrees about Y = 0, Z = 5):
    // its depth now lies across, Y from -5 to 5, and its breadth upright,
    // 20 high. The CG (50, 0, 6) turns to Y = -1, Z = 5; the centre of
    // buoyancy stays on the centreline, so GZ = -(KG - Depth/2) = -1.
    AnalysisState s = appliedState(fixtures::boxBarge(), fixtures::draftCondition(4, 50, 6));
    ASSERT_TRUE(startSweep(s, {90, 90, 5, 1}).ok);
    const double c0 = s.cond.correcao[0];
    const Limits& L = s.display.limits;
    EXPECT_FLOAT_EQ(float(L.LimYneg), -5.0f);
    EXPECT_FLOAT_EQ(float(L.LimYpos), 5.0f);
    EXPECT_NEAR(L.LimZneg, -5.0 - c0, 1e-5);
    EXPECT_NEAR(L.LimZpos, 15.0 - c0, 1e-5);
    EXPECT_NEAR(L.LimZneg + 8.0, s.cond.T0, 1e-4);  // 8000 m3 over 100 x 10 floats 8 deep

    const auto rows = stabilityRows(s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0][1], -1.0, 1e-5);
    EXPECT_NEAR(rows[0][6], 0.0, 1e-5);

    // Marker slots in scene axes (X, -Z, Y): CB cone, cylinder, sphere, then
    // the CG cone, cylinder, sphere.
    const auto& m = s.display.CoordCBeCGplot;
    const double D = 10.0;
    EXPECT_FLOAT_EQ(float(m[6]), float(rows[0][5]));            // sphere_LCB X = LCB a.p.O.
    EXPECT_FLOAT_EQ(float(m[7]), float(-rows[0][7]));           // sphere_LCB scene Y = -VCB a.p.O.
    EXPECT_FLOAT_EQ(float(m[8]), float(rows[0][6]));            // sphere_LCB scene Z = TCB
    EXPECT_FLOAT_EQ(float(m[1]), float(-rows[0][7] - D / 5));   // the cone stands above
    EXPECT_FLOAT_EQ(float(m[4]), float(-rows[0][7] - D / 10));  // then the cylinder
    EXPECT_FLOAT_EQ(float(m[15]), 50.0f);
    EXPECT_NEAR(m[16], -(5.0 - c0), 1e-5);
    EXPECT_NEAR(m[17], -1.0, 1e-6);
    EXPECT_NEAR(m[10], D / 5 - (5.0 - c0), 1e-5);  // the CG arrow hangs below
    EXPECT_NEAR(m[13], D / 10 - (5.0 - c0), 1e-5);

    // The perpendicular markers turn with the hull: the top end (Z = 11)
    // goes to Y = -6 at the heel axis height.
    EXPECT_NEAR(s.display.aPPplot[1].Y, -6.0, 1e-5);
    EXPECT_NEAR(s.display.aPPplot[1].Z, 5.0 - c0, 1e-5);
    EXPECT_NEAR(s.display.MNplot[1].X, (s.cond.aPPcalc + s.cond.fPPcalc) / 2, 1e-4);
    EXPECT_EQ(bandaLabel(s.sweep.thetaBanda), "Banda: 90,00º");
}

TEST(HeelSweep, OneRowWhenDeEqualsAteAndTheNextTickCompletes) {
    AnalysisState s = appliedState(fixtures::boxBarge(), fixtures::draftCondition(4, 50, 6));
    ASSERT_TRUE(startSweep(s, {30, 30, 7, 1}).ok);
    EXPECT_EQ(s.sweep.thetaBanda, 30.0);
    EXPECT_EQ(tickSweep(s), SweepTick::completed);
    const auto rows = stabilityRows(s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], 30.0);
    EXPECT_EQ(s.sweep.Nangle, 0);
    EXPECT_EQ(tickSweep(s), SweepTick::idle);
}

TEST(HeelSweep, CompletionPutsTheLoadingConditionBack) {
    AnalysisState s = appliedState(fixtures::wigley(100, 10, 6.25, 10, 21, 9), fixtures::draftCondition(5, 48, 4));
    const AnalysisState applied = s;
    ASSERT_NE(applied.cond.correcaoProj[1], 0.0);  // LCG off the LCB: the condition trims
    sweep(s, 0, 60, 20);
    EXPECT_EQ(s.sweep.thetaBanda, 0.0);
    EXPECT_TRUE(s.sweep.checkRotate);
    EXPECT_FALSE(s.sweep.boolrot);
    EXPECT_EQ(s.cond.correcao, applied.cond.correcaoProj);
    EXPECT_NEAR(s.calc.DeslocCalc, applied.cond.DeslocProj, 1e-9 * applied.cond.DeslocProj);
    EXPECT_NEAR(s.calc.LCBcalc, applied.cond.LCBproj, 1e-9);
    ASSERT_EQ(s.display.NuvemPlot.size(), applied.display.NuvemPlot.size());
    for (std::size_t st = 0; st < s.display.NuvemPlot.size(); ++st)
        for (std::size_t p = 0; p < s.display.NuvemPlot[st].size(); ++p) {
            EXPECT_EQ(s.display.NuvemPlot[st][p].X, applied.display.NuvemPlot[st][p].X);
            EXPECT_EQ(s.display.NuvemPlot[st][p].Z, applied.display.NuvemPlot[st][p].Z);
        }
    for (std::size_t k = 0; k < 18; ++k)
        EXPECT_NEAR(s.display.CoordCBeCGplot[k], applied.display.CoordCBeCGplot[k], 1e-4) << k;
}

TEST(HeelSweep, HeelZeroInFreeTrimReproducesTheCondition) {
    AnalysisState s = appliedState(fixtures::wigley(100, 10, 6.25, 10, 21, 9), fixtures::draftCondition(5, 48, 4));
    const ConditionState c = s.cond;
    const auto rows = sweep(s, 0, 0, 5);
    ASSERT_EQ(rows.size(), 1u);
    const StabilityRow& r = rows[0];
    EXPECT_EQ(r[0], 0.0);
    EXPECT_NEAR(r[2], c.DeslocProj, c.DeslocProj * 1e-6);
    EXPECT_NEAR(r[4], c.LCBproj, 1e-3);
    EXPECT_NEAR(r[5], c.LCBprojPlot, 1e-3);
    EXPECT_NEAR(r[6], c.TCBproj, 1e-6);
    EXPECT_NEAR(r[7], c.VCBprojPlot, 1e-3);
    EXPECT_NEAR(r[8], c.correcaoProj[1], 1e-3);
    EXPECT_NEAR(r[1], 0.0, 1e-6);
}

TEST(HeelSweep, FixedTrimIsKeptAtEveryAngle) {
    ConditionInputs in = fixtures::draftCondition(4, 50, 6);
    in.trimLivre = false;
    in.trimFixo = 2.0;
    AnalysisState s = appliedState(fixtures::boxBarge(), in);
    const double target = s.cond.DeslocProj;
    const auto rows = sweep(s, 0, 40, 10);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& r : rows) {
        EXPECT_EQ(r[8], 2.0) << r[0];
        EXPECT_NEAR(r[2], target, target * 2e-6) << r[0];
    }
}

// Lying on its side in fixed trim, a wedge (two stations, a V from the keel
// to the sheer) defeats Newton; the bisection finds the sinkage at the fixed
// trim, and the row carries the condition's volume, not the whole hull's.
TEST(HeelSweep, FixedTrimThroughTheFallbackCarriesTheVolume) {
    std::vector<TPoint3DDynArray> halves;
    for (float x : {0.0f, 34.0f}) halves.push_back({{x, 0, 0}, {x, 4.5f, 28}});
    ConditionInputs in;
    in.immersion = ImmersionMode::Deslocamento;
    in.desloc = 2670;
    in.CGx = 17;
    in.trimLivre = false;
    AnalysisState s = appliedState(fixtures::hullFromHalves(halves), in);
    const double target = 2670 / 1.025;
    ASSERT_NEAR(s.cond.DeslocProj, target, target * 2e-6);
    SweepTick end{};
    const auto rows = sweep(s, 90, 90, 1, &end);
    EXPECT_EQ(end, SweepTick::completed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0][2], target, target * 2e-6);
    EXPECT_EQ(rows[0][8], 0.0);
}

TEST(HeelSweep, AbortAtTheTrimLimitKeepsTheEarlierRows) {
    // Nearly full to the deck with the CG 1 m aft of midship: as the hull
    // heels its waterplane shrinks and the trim that brings the centre of
    // buoyancy under the CG grows with every step, until at 80 degrees the
    // solve finds none within 75 degrees.
    AnalysisState s = appliedState(fixtures::boxBarge(), fixtures::draftCondition(9.9, 49, 2));
    const AnalysisState applied = s;
    SweepTick end{};
    const auto rows = sweep(s, 0, 180, 5, &end);
    EXPECT_EQ(end, SweepTick::aborted);
    ASSERT_EQ(rows.size(), 16u);  // 0 .. 75 degrees; the failing angle has no row
    EXPECT_EQ(rows.back()[0], 75.0);
    for (std::size_t k = 1; k < rows.size(); ++k) {
        EXPECT_GT(rows[k][8], rows[k - 1][8]);
        EXPECT_LE(std::abs(rows[k][8]), tol::kTrimLimit);
    }
    EXPECT_EQ(s.sweep.Nangle, 15);
    EXPECT_EQ(s.sweep.thetaBanda, 0.0);
    EXPECT_EQ(s.cond.correcao, applied.cond.correcaoProj);
    EXPECT_NEAR(s.calc.DeslocCalc, applied.cond.DeslocProj, applied.cond.DeslocProj * 1e-9);
    // A new start after the abort runs from De again.
    ASSERT_TRUE(startSweep(s, {0, 10, 5, 1}).ok);
    EXPECT_EQ(s.sweep.thetaBanda, 0.0);
    EXPECT_EQ(runToEnd(s), SweepTick::completed);
    EXPECT_EQ(stabilityRows(s).size(), 3u);
}

// A tower 2 long, 1 wide and 10 deep floating upright at draft 1 in fixed
// trim: heeled past about 60 degrees it rests on its side near mid-depth, a
// waterline farther from its upright one than the solver's sinkage bracket
// (a hull length either way) reaches, and the sinkage solve fails.
AnalysisState towerInFixedTrim() {
    ConditionInputs in = fixtures::draftCondition(1, 1, 5);
    in.trimLivre = false;
    return appliedState(fixtures::boxBarge(2, 1, 10, 3), in);
}

TEST(HeelSweep, FailedSinkageSolveInFixedTrimAbortsInsteadOfRecordingARow) {
    AnalysisState s = towerInFixedTrim();
    const AnalysisState applied = s;
    ASSERT_TRUE(startSweep(s, {0, 90, 90, 1}).ok);
    EXPECT_EQ(tickSweep(s), SweepTick::aborted);
    // The upright row stays; the failed angle has none.
    const auto rows = stabilityRows(s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], 0.0);
    // The model is back in the loading condition and ready for a new start.
    EXPECT_FALSE(s.sweep.running);
    EXPECT_FALSE(s.sweep.atualiza);
    EXPECT_TRUE(s.sweep.checkRotate);
    EXPECT_EQ(s.sweep.thetaBanda, 0.0);
    EXPECT_EQ(s.cond.correcao, applied.cond.correcaoProj);
    EXPECT_NEAR(s.calc.DeslocCalc, applied.cond.DeslocProj, applied.cond.DeslocProj * 1e-9);
    for (std::size_t k = 0; k < 18; ++k)
        EXPECT_NEAR(s.display.CoordCBeCGplot[k], applied.display.CoordCBeCGplot[k], 1e-4) << k;
    EXPECT_EQ(tickSweep(s), SweepTick::idle);
}

// The abort names its cause: the trim limit in free trim, the solver that
// found no sinkage in fixed trim (where the trim is given, never found).
TEST(HeelSweep, AbortMessageNamesTheFailedSolve) {
    struct Case {
        const char* name;
        AnalysisState state;
        double De, Ate, Passo;
        const char* message;
    };
    Case cases[] = {
        {"free trim", appliedState(fixtures::boxBarge(), fixtures::draftCondition(9.9, 49, 2)), 0, 180, 5,
         kMsgTrimLimite},
        {"fixed trim", towerInFixedTrim(), 0, 90, 10, kMsgNaoConvergiu},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SweepTick end{};
        sweep(c.state, c.De, c.Ate, c.Passo, &end);
        EXPECT_EQ(end, SweepTick::aborted);
        EXPECT_STREQ(sweepAbortMessage(c.state), c.message);
    }
}

TEST(HeelSweep, AbortAtTheFirstAngleShowsTheRowRecordedByTheStart) {
    AnalysisState s = towerInFixedTrim();
    const AnalysisState applied = s;
    ASSERT_TRUE(startSweep(s, {90, 120, 5, 1}).ok);
    // The first tick reports the abort without heeling the hull again.
    EXPECT_EQ(tickSweep(s), SweepTick::aborted);
    EXPECT_EQ(s.sweep.thetaBanda, 0.0);
    const auto rows = stabilityRows(s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], 0.0);  // the loading condition, upright
    EXPECT_NEAR(rows[0][2], applied.cond.DeslocProj, applied.cond.DeslocProj * 1e-9);
    EXPECT_NEAR(rows[0][1], 0.0, 1e-6);
    for (std::size_t k = 0; k < 18; ++k)
        EXPECT_NEAR(s.display.CoordCBeCGplot[k], applied.display.CoordCBeCGplot[k], 1e-4) << k;
}

TEST(HeelSweep, RefusedStartsChangeNothing) {
    AnalysisState s = appliedState(fixtures::boxBarge(), fixtures::draftCondition(4, 50, 6));
    sweep(s, 0, 10, 5);  // results of an earlier sweep, to be kept
    AnalysisState empty = fixtures::loadedState(fixtures::boxBarge());
    ASSERT_EQ(applyCondition(empty, fixtures::draftCondition(0, 50, 6)).outcome, ApplyOutcome::empty);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        bool noDisplacement;
        SweepRequest req;
        const char* message;
    };
    const Case cases[] = {
        {"zero step", false, {0, 180, 0, 1}, kMsgAngulosInvalidos},
        {"negative step", false, {0, 180, -5, 1}, kMsgAngulosInvalidos},
        {"step longer than the range", false, {0, 10, 20, 1}, kMsgAngulosInvalidos},
        {"backwards", false, {30, 10, 5, 1}, kMsgAngulosInvalidos},
        {"not a number", false, {nan, 180, 5, 1}, kMsgAngulosInvalidos},
        {"endless range", false, {0, std::numeric_limits<double>::infinity(), 5, 1}, kMsgAngulosInvalidos},
        // the step is lost to rounding: the angle would never move
        {"step lost at both ends", false, {1e17, 1.000000000000001e17, 1, 1}, kMsgAngulosInvalidos},
        {"step lost at De only", false, {-1e17, 10, 1, 1}, kMsgAngulosInvalidos},
        {"step lost at Ate only", false, {0, 1e17, 1, 1}, kMsgAngulosInvalidos},
        {"step lost, De = Ate", false, {1e17, 1e17, 1, 1}, kMsgAngulosInvalidos},
        // kept at both ends (De + Passo > De, Ate + Passo > Ate) but lost at 1.0
        {"step lost inside the range", false, {0.99999999999999989, 1.0000000000000002, 1.1102230246251565e-16, 1},
         kMsgAngulosInvalidos},
        {"too many angles", false, {0, 180, 0.0017, 1}, kMsgMuitosAngulos},
        {"too many before the displacement", true, {0, 180, 0.0017, 1}, kMsgMuitosAngulos},
        {"angles before displacement", true, {0, 10, 20, 1}, kMsgAngulosInvalidos},
        {"no displacement", true, {0, 180, 5, 1}, kMsgDeslocamentoNulo},
        {"displacement before interval", true, {0, 180, 5, 0}, kMsgDeslocamentoNulo},
        {"interval 0", false, {0, 180, 5, 0}, kMsgTempoInvalido},
        {"interval one half", false, {0, 180, 5, 0.5}, kMsgTempoInvalido},
        {"interval -3", false, {0, 180, 5, -3}, kMsgTempoInvalido},
        {"interval 1.5", false, {0, 180, 5, 1.5}, kMsgTempoInvalido},
        {"interval infinite", false, {0, 180, 5, inf}, kMsgTempoInvalido},
        {"interval not a number", false, {0, 180, 5, nan}, kMsgTempoInvalido},
    };
    for (const auto& c : cases) {
        AnalysisState& target = c.noDisplacement ? empty : s;
        const AnalysisState before = target;
        const SweepStartResult r = startSweep(target, c.req);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.uncheckMesh, c.message == kMsgAngulosInvalidos) << c.what;
        EXPECT_EQ(target.sweep.AngleBanda, before.sweep.AngleBanda) << c.what;
        EXPECT_EQ(target.sweep.KNbanda, before.sweep.KNbanda) << c.what;
        EXPECT_EQ(target.sweep.thetaBanda, before.sweep.thetaBanda) << c.what;
        EXPECT_EQ(target.sweep.running, before.sweep.running) << c.what;
        EXPECT_EQ(target.sweep.Ate, before.sweep.Ate) << c.what;
        EXPECT_EQ(target.cond.correcao, before.cond.correcao) << c.what;
        EXPECT_EQ(target.calc.DeslocCalc, before.calc.DeslocCalc) << c.what;
    }
    EXPECT_EQ(stabilityRows(s).size(), 3u);

    // A whole interval other than 1 is accepted and kept for the timer.
    ASSERT_TRUE(startSweep(s, {0, 10, 5, 2}).ok);
    EXPECT_EQ(s.sweep.intervalMs, 2);
}

TEST(HeelSweep, EveryAcceptedRangeAdvancesAtEveryStep) {
    // The sweep's own addition, from De - Passo to past Ate, on the ranges the
    // check accepts: every angle is larger than the one before, and the count
    // the check gives is the count recorded, however the additions drift.
    // Near the spacing of doubles the step is accepted from exactly one
    // spacing at the largest magnitude on.
    const double u1 = std::nextafter(1.0, 2.0) - 1.0;  // spacing in [1, 2)
    struct Case {
        const char* what;
        double De, Ate, Passo;
        std::size_t count;  // 0: refused
    };
    const Case cases[] = {
        {"the default sweep", 0, 180, 5, 37},
        {"one angle", 30, 30, 5, 1},
        {"negative to positive", -30, 30, 7.5, 9},
        {"the finest step allowed", 0, 180, 0.0018, 100000},
        {"one spacing at 1", 1.0, 1.0 + 8 * u1, u1, 9},
        {"half a spacing at 1 (ties)", 1.0, 1.0 + 8 * u1, u1 / 2, 0},
        {"one spacing below 1, lost above", 0.5, 1.0, u1 / 2, 0},
        {"below -1, lost past -1", -1.0 - 4 * u1, -1.0, u1 / 2, 0},
    };
    for (const auto& c : cases) {
        const SweepAngles a = checkSweepAngles(c.De, c.Ate, c.Passo);
        if (c.count == 0) {
            EXPECT_EQ(a.message, std::string_view(kMsgAngulosInvalidos)) << c.what;
            continue;
        }
        ASSERT_EQ(a.message, nullptr) << c.what;
        EXPECT_EQ(a.count, c.count) << c.what;
        std::size_t recorded = 0;
        double theta = c.De - c.Passo;
        for (;;) {
            const double next = theta + c.Passo;
            ASSERT_GT(next, theta) << c.what << " stuck at " << theta;
            theta = next;
            if (theta > c.Ate) break;
            ++recorded;
            ASSERT_LE(recorded, a.count + 1) << c.what;
        }
        EXPECT_EQ(recorded, c.count) << c.what;
    }
}

TEST(HeelSweep, TheLimitCountsTheAnglesTheAdditionsRecord) {
    // 0 to 1000 by 0.01 is 100000 steps whose additions stay under 1000: one
    // angle more than the limit, though the quotient is exactly the limit.
    // 0 to 180 by 0.0018 is the same quotient, but there the additions drift
    // past 180 and record exactly the limit.
    struct Case {
        double De, Ate, Passo;
        bool accepted;
    };
    const Case cases[] = {{0, 1000, 0.01, false}, {0, 999.99, 0.01, true}, {0, 180, 0.0018, true},
                          {-500, 500, 0.01, false}};
    for (const Case& c : cases) {
        std::size_t recorded = 0;
        for (double theta = c.De - c.Passo; (theta = theta + c.Passo) <= c.Ate;) ++recorded;
        EXPECT_EQ(recorded > kMaxSweepAngles, !c.accepted) << c.Ate << " recorded " << recorded;
        const SweepAngles a = checkSweepAngles(c.De, c.Ate, c.Passo);
        if (c.accepted) {
            EXPECT_EQ(a.message, nullptr) << c.Ate;
            EXPECT_EQ(a.count, recorded) << c.Ate;
        } else {
            ASSERT_NE(a.message, nullptr) << c.Ate;
            EXPECT_EQ(a.message, std::string_view(kMsgMuitosAngulos)) << c.Ate;
        }
    }
}

TEST(HeelSweep, StopDiscardsTheAnglesAndPutsTheConditionBack) {
    AnalysisState s = appliedState(fixtures::wigley(100, 10, 6.25, 10, 21, 9), fixtures::draftCondition(5, 48, 4));
    const AnalysisState applied = s;
    ASSERT_TRUE(startSweep(s, {0, 180, 5, 1}).ok);
    EXPECT_EQ(tickSweep(s), SweepTick::step);
    EXPECT_EQ(tickSweep(s), SweepTick::step);
    EXPECT_EQ(s.sweep.thetaBanda, 10.0);
    stopSweep(s);
    EXPECT_FALSE(s.sweep.running);
    EXPECT_TRUE(s.sweep.AngleBanda.empty());
    EXPECT_TRUE(stabilityRows(s).empty());
    EXPECT_EQ(s.sweep.thetaBanda, 0.0);
    EXPECT_EQ(s.cond.correcao, applied.cond.correcaoProj);
    EXPECT_NEAR(s.calc.DeslocCalc, applied.cond.DeslocProj, applied.cond.DeslocProj * 1e-9);
    EXPECT_EQ(s.display.CoordCBeCGplot, applied.display.CoordCBeCGplot);
    EXPECT_EQ(s.cond.CG[1].Z, applied.cond.CG[1].Z);
    EXPECT_EQ(tickSweep(s), SweepTick::idle);
}

TEST(HeelSweep, LabelsOverTheView) {
    EXPECT_EQ(bandaLabel(5), "Banda: 5,00º");
    EXPECT_EQ(bandaLabel(0), "Banda: 0,00º");
    EXPECT_EQ(trimLabel(-0.12345), "Trim: -0,1235º");
}

}  // namespace
}  // namespace tavrels
