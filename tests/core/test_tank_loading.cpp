/*
 * Checks how named percentage fills of box tanks become loads of a condition. applyWithTanks turns
 * a lightship item list plus the fills into tank volumes, masses, centres and free-surface
 * moments, then folds them into the condition's CG and FSC. checkTankFills and parseTankFill vet
 * the fills. Heeling sweeps compare the arms under each free-surface mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/tank_loading.h"
#include "stability/heel.h"

namespace tavrels {
namespace {

// Builds a box tank 20 long (x 40 to 60) and 4 high, spanning y0 to y1, at density 1.025; a half
// fill of a 4-wide tank holds 20·4·2 = 160 and weighs 164.
Compartment wing(const char* name, double y0, double y1) {
    Compartment c;
    c.name = name;
    c.xAft = 40;
    c.xFwd = 60;
    c.yMin = y0;
    c.yMax = y1;
    c.zMin = 0.0;
    c.zMax = 4.0;
    c.density = 1.025;
    return c;
}

// One item of 6000 at lcg 50 and vcg 5 with tcg left unset, so any transverse shift of the CG
// comes from the tanks alone.
ConditionInputs lightship() {
    ConditionInputs in;
    in.usarItens = true;
    WeightItem it;
    it.name = "Peso leve";
    it.mass = 6000;
    it.lcg = 50;
    it.vcg = 5;
    in.itens = {it};
    return in;
}

AnalysisState barge() {
    AnalysisState s;
    s.hull = fixtures::boxBarge();
    return s;
}

// A single wing tank half full: its fluid sits at the box's centroid and
// the ship lists to the tank's side, whichever side that is.
TEST(TankLoading, SingleWingTankListsTheShipToItsSide) {
    // Runs once per side, so the list direction is checked for a tank at +Y and for its mirror at
    // -Y.
    for (double side : {1.0, -1.0}) {
        AnalysisState s = barge();
        const std::vector<Compartment> list = {side > 0 ? wing("WT", 6.0, 10.0) : wing("WT", -10.0, -6.0)};
        const TankApplyResult r = applyWithTanks(s, lightship(), list, {{"WT", 50.0}}, FreeSurfaceMode::fsm);
        ASSERT_EQ(r.result.outcome, ApplyOutcome::applied) << r.result.message;
        ASSERT_EQ(r.loads.size(), 1u);
        const TankLoad& l = r.loads[0];
        EXPECT_NEAR(l.volume, 160.0, 1e-6);
        EXPECT_NEAR(l.mass, 164.0, 1e-6);
        EXPECT_NEAR(l.lcg, 50.0, 1e-6);
        // The tank's centre line y = ±8 gives its tcg; half of 4 of depth puts the fluid's vcg at
        // 1.
        EXPECT_NEAR(l.tcg, 8.0 * side, 1e-6);
        EXPECT_NEAR(l.vcg, 1.0, 1e-6);
        // FSM = ρ·l·b³/12 for the rectangular surface: 1.025·20·4³/12 ≈ 109.3.
        EXPECT_NEAR(l.fsm, 1.025 * 20 * 64 / 12.0, 1e-6);
        // Lightship 6000 + tank 164 = 6164; only the tank has a transverse moment, so CG Y =
        // 164·8/6164 ≈ 0.213 toward the tank's side.
        EXPECT_NEAR(s.cond.CG[0].Y, 164.0 * 8.0 * side / 6164.0, 1e-6);
        EXPECT_NEAR(s.cond.FSC, l.fsm / 6164.0, 1e-9);
        // +Y down is a negative heel
        EXPECT_EQ(listSide(s), side > 0 ? ListSide::negative : ListSide::positive);
    }
}

TEST(TankLoading, FillsAreRefusedNamingTheTank) {
    Compartment v = wing("V", 6.0, 10.0);
    // Clearing the density turns V into a void, which checkTankFills refuses to load.
    v.density.reset();
    const std::vector<Compartment> list = {wing("WT", -10.0, -6.0), v};
    struct Case {
        std::vector<TankFill> fills;
        const char* message;
    };
    const Case cases[] = {
        {{{"X", 50}}, "Tanque \"X\": não há compartimento com este nome."},
        {{{"V", 50}}, "Tanque \"V\": é um espaço vazio (sem densidade) e não pode ser carregado."},
        {{{"WT", 100.5}}, "Tanque \"WT\": o percentual deve estar entre 0 e 100."},
        {{{"WT", -1}}, "Tanque \"WT\": o percentual deve estar entre 0 e 100."},
        {{{"WT", 10}, {"WT", 20}}, "Tanque \"WT\": enchimento dado mais de uma vez."},
    };
    // Each bad fill gets a message naming the tank; a repeated name is refused even with different
    // percentages.
    for (const Case& c : cases) EXPECT_EQ(checkTankFills(c.fills, list), c.message);
    // The name runs up to the last '=', so a tank name may itself hold '='.
    EXPECT_EQ(parseTankFill("A=B=25").fill.name, "A=B");
    EXPECT_EQ(parseTankFill("A=B=25").fill.percent, 25.0);
    // Refused: no '=', empty name, empty percentage, a non-numeric value and a trailing '%'.
    for (const char* bad : {"A", "=5", "A=", "A=x", "A=5%"}) EXPECT_FALSE(parseTankFill(bad).error.empty()) << bad;
}

// Heels from 0 to the given angle in steps of 5 and ticks until the sweep stops, then returns the
// arms; 0 to 40 gives 9 values.
std::vector<double> sweepArms(AnalysisState& s, double to) {
    EXPECT_TRUE(startSweep(s, {0, to, 5, 1}).ok);
    while (s.sweep.running) tickSweep(s);
    return s.sweep.KNbanda;
}

// Two wing tanks half full in a box barge: while the surface touches neither
// the tank's top nor its bottom, the fluid's real shift costs
// (ΣFSM/Δ)·sin φ·(1 + tan²φ/2) of the arm, the moment's correction
// (ΣFSM/Δ)·sin φ.
TEST(TankLoading, FreeSurfaceModesAgainstTheWallSidedForms) {
    const std::vector<Compartment> list = {wing("BB", -10.0, -6.0), wing("BE", 6.0, 10.0)};
    const std::vector<TankFill> fills = {{"BB", 50.0}, {"BE", 50.0}};
    // Arms per mode, indexed by the mode's integer value.
    std::vector<double> gz[3];
    double fsc = 0.0;
    for (FreeSurfaceMode m : {FreeSurfaceMode::none, FreeSurfaceMode::fsm, FreeSurfaceMode::shift}) {
        AnalysisState s = barge();
        const TankApplyResult r = applyWithTanks(s, lightship(), list, fills, m);
        ASSERT_EQ(r.result.outcome, ApplyOutcome::applied) << r.result.message;
        // Only the shift mode keeps the tanks as moving fluids in the condition; the other modes
        // leave that list empty.
        EXPECT_EQ(s.cond.fluidos.size(), m == FreeSurfaceMode::shift ? 2u : 0u);
        if (m == FreeSurfaceMode::fsm) fsc = s.cond.FSC;
        gz[int(m)] = sweepArms(s, 40);
    }
    // Two equal tanks double the FSM, divided by 6000 + 2·164 = 6328.
    EXPECT_NEAR(fsc, 2 * 1.025 * 20 * 64 / 12.0 / 6328.0, 1e-9);
    const auto& none = gz[int(FreeSurfaceMode::none)];
    const auto& fsm = gz[int(FreeSurfaceMode::fsm)];
    const auto& shift = gz[int(FreeSurfaceMode::shift)];
    ASSERT_EQ(none.size(), 9u);
    ASSERT_EQ(shift.size(), 9u);
    for (std::size_t k = 0; k < none.size(); ++k) {
        // Sweep point k sits at 5k degrees, converted to radians.
        const double phi = 5.0 * double(k) * std::numbers::pi / 180.0;
        const double t = std::tan(phi);
        EXPECT_NEAR(fsm[k] - none[k], -fsc * std::sin(phi), 2e-5) << k;
        // The tan²φ/2 term grows with heel: at 40° tan² ≈ 0.704, so the shift mode loses about 35%
        // more arm than the fsm mode.
        EXPECT_NEAR(shift[k] - none[k], -fsc * std::sin(phi) * (1 + t * t / 2), 2e-5) << k;
    }
    // a new apply without tanks leaves nothing shifting
    AnalysisState s = barge();
    applyWithTanks(s, lightship(), list, fills, FreeSurfaceMode::shift);
    // A plain apply after a shifted one must clear the fluids the earlier apply left behind.
    applyCondition(s, lightship());
    EXPECT_TRUE(s.cond.fluidos.empty());
}

}  // namespace
}  // namespace tavrels
