#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/rotation.h"

using namespace tavrels;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

std::map<std::string, double> table(const AnalysisState& st) {
    std::map<std::string, double> m;
    for (const auto& p : particulars(st)) {
        EXPECT_TRUE(p.value.has_value()) << p.name;
        m[p.name] = p.value.value_or(kNaN);
    }
    return m;
}

ConditionInputs fixedTrim(ConditionInputs in, double trim) {
    in.trimLivre = false;
    in.trimFixo = trim;
    return in;
}

ConditionInputs withRho(ConditionInputs in, double rho) {
    in.rho = rho;
    return in;
}

ConditionInputs byMass(double mass, double CGx, double CGz, double rho = 1.025) {
    ConditionInputs in;
    in.immersion = ImmersionMode::Deslocamento;
    in.desloc = mass;
    in.rho = rho;
    in.CGx = CGx;
    in.CGz = CGz;
    return in;
}

}  // namespace

TEST(Condition, BoxBargeParticularsMatchClosedForms) {
    const double L = 100, B = 20, D = 10, T = 4, KG = 6;
    AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, D));
    const ApplyResult r = applyCondition(st, fixtures::draftCondition(T, L / 2, KG));
    ASSERT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    EXPECT_TRUE(r.message.empty());

    const auto p = table(st);
    ASSERT_EQ(p.size(), std::size_t(kParticularRows));
    const std::map<std::string, double> expected = {
        {"Loa", L},
        {"Boca", B},
        {"Pontal", D},
        {"Dens. Água", 1.025},
        {"Desloc. [Vol]", L * B * T},
        {"Desloc. [Massa]", 1.025 * L * B * T},
        {"Lwl", L},
        {"Boca Máx. Sub.", B},
        {"Calado na aPP", T},
        {"Calado na MN", T},
        {"Calado na fPP", T},
        {"Calado em LCF", T},
        {"Calado Absoluto", T},
        {"LCB a.p.E.P.", L / 2},
        {"LCB a.p.O.", L / 2},
        {"LCF a.p.E.P.", L / 2},
        {"LCF a.p.O.", L / 2},
        {"TCB", 0},
        {"VCB a.p.L.B.", T / 2},
        {"VCB a.p.O.", T / 2},
        {"Área Plano Flut.", L * B},
        {"Área Molhada", L * (B + 2 * T)},
        {"Cb", 1},
        {"Cp", 1},
        {"Cm", 1},
        {"Cwp", 1},
        {"BMt", B * B / (12 * T)},
        {"GMt (Corrig.)", T / 2 + B * B / (12 * T) - KG},
    };
    for (const auto& [name, value] : expected) EXPECT_NEAR(p.at(name), value, 1e-3 * std::max(1.0, std::abs(value))) << name;

    // Order and names of the rows are the window's.
    const auto rows = particulars(st);
    for (int i = 0; i < kParticularRows; ++i) EXPECT_STREQ(rows[i].name, kParticularNames[i]);
    EXPECT_STREQ(rows[4].name, "Desloc. [Vol]");
    EXPECT_STREQ(rows[27].name, "GMt (Corrig.)");

    // The floating position, the perpendiculars at the ends of the waterline
    // and the markers of the view (scene axes X, -Z, Y).
    EXPECT_NEAR(st.cond.correcaoProj[1], 0.0, 1e-4);
    EXPECT_NEAR(st.cond.correcaoProj[0], 0.0, 1e-4);
    EXPECT_EQ(st.cond.correcao, st.cond.correcaoProj);
    EXPECT_TRUE(st.cond.trimLivre);
    EXPECT_DOUBLE_EQ(st.cond.LCBinicial, L / 2);
    EXPECT_NEAR(st.cond.aPPcalc, 0.0, 1e-4);
    EXPECT_NEAR(st.cond.fPPcalc, L, 1e-4);
    EXPECT_TRUE(st.display.markersVisible);
    const auto& m = st.display.CoordCBeCGplot;
    EXPECT_NEAR(m[6], L / 2, 1e-3);   // sphere_LCB
    EXPECT_NEAR(m[7], -T / 2, 1e-3);
    EXPECT_NEAR(m[4], -T / 2 - D / 10, 1e-3);  // cylinder_CB_corpo above it
    EXPECT_NEAR(m[1], -T / 2 - D / 5, 1e-3);   // cone_CB_ponta
    EXPECT_NEAR(m[15], L / 2, 1e-3);  // sphere_LCG
    EXPECT_NEAR(m[16], -KG, 1e-3);
    EXPECT_NEAR(m[13], D / 10 - KG, 1e-3);  // cylinder_CG_corpo below it
    EXPECT_NEAR(st.display.CoordCFplot[1], L / 2, 1e-3);
    EXPECT_NEAR(st.display.CoordCFplot[3], -T, 1e-3);
    EXPECT_NEAR(st.display.waterPlateHeight, T, 1e-9);
    EXPECT_NEAR(st.display.limits.LimXpos, L, 1e-3);
    EXPECT_NEAR(st.display.limits.LimYneg, -B / 2, 1e-3);
    EXPECT_NEAR(st.display.limits.LimZpos, D, 1e-3);
    EXPECT_NEAR(st.display.MNplot[1].Z, 1.1 * D, 1e-3);
}

TEST(Condition, DisplacementModeGivesTheSameConditionAsItsDraft) {
    struct Case {
        const char* name;
        HullModel hull;
        double T, CGx, CGz;
    };
    const Case cases[] = {
        {"barge", fixtures::boxBarge(100, 20, 10), 4, 50, 6},
        {"wigley, CG aft", fixtures::wigley(100, 10, 6.25, 10, 41, 41), 5, 48, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisState a = fixtures::loadedState(c.hull);
        ASSERT_EQ(applyCondition(a, fixtures::draftCondition(c.T, c.CGx, c.CGz)).outcome, ApplyOutcome::applied);
        const double mass = 1.025 * a.cond.DeslocProj;

        AnalysisState b = fixtures::loadedState(c.hull);
        const ApplyResult r = applyCondition(b, byMass(mass, c.CGx, c.CGz));
        ASSERT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
        EXPECT_NEAR(b.cond.T0, c.T, 1e-4) << "the even-keel draft of the displacement";
        const auto pa = table(a), pb = table(b);
        for (const auto& [name, value] : pa) EXPECT_NEAR(pb.at(name), value, 2e-4 * std::max(1.0, std::abs(value))) << name;
    }
}

TEST(Condition, DisplacementModeGoesOnWhenTheEvenKeelSolveGivesUpAtAFiniteSinkage) {
    // A sliver of volume on a V-bottomed hull: the even-keel Newton solve
    // crawls (its central difference spans more than the draft) and hands
    // over; the fallback finds the sinkage at zero trim and then fails its
    // trim search. The reference draft is still a number, and the free-trim
    // solve that follows finds the floating position on its own.
    const double mass = 1e-8, rho = 1.025;
    AnalysisState st = fixtures::loadedState(fixtures::wigley(100, 10, 6.25, 10, 41, 41));
    const ApplyResult r = applyCondition(st, byMass(mass, 50, 1, rho));
    ASSERT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    EXPECT_GT(st.cond.T0, 0.0);
    EXPECT_LT(st.cond.T0, 1e-4);
    EXPECT_NEAR(st.cond.DeslocProj, mass / rho, 1e-5 * mass / rho);
    EXPECT_NEAR(st.cond.correcaoProj[1], 0.0, 1e-6);
}

TEST(Condition, FreeTrimPutsBuoyancyUnderGravityInLevelWaterAxes) {
    AnalysisState st = fixtures::loadedState(fixtures::wigley(100, 10, 6.25, 10, 41, 41));
    const ApplyResult r = applyCondition(st, fixtures::draftCondition(5, 53, 4));
    ASSERT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    const auto p = table(st);
    EXPECT_LT(st.cond.correcaoProj[1], -0.1) << "a CG forward of midship trims by the head";
    EXPECT_NEAR(p.at("LCB a.p.O."), st.cond.CG[1].X, 2e-3);
    EXPECT_GT(p.at("Calado na fPP"), p.at("Calado na aPP"));
    // The water surface is at T0 in level-water axes: the CF marker sits on it.
    EXPECT_NEAR(st.display.CoordCFplot[3], -st.cond.T0, 1e-6);
    // KB + BM - KG, heights in level-water axes.
    EXPECT_NEAR(p.at("GMt (Corrig.)"), p.at("VCB a.p.O.") + p.at("BMt") - st.cond.CG[1].Z, 1e-9);
}

TEST(Condition, WigleyMetacentricRadiusFromTheWaterplane) {
    // At its design draft the Wigley hull has BM = (3/35) B^2 / T.
    const double L = 100, B = 10, T = 6.25;
    AnalysisState st = fixtures::loadedState(fixtures::wigley(L, B, T, 10, 41, 41));
    ASSERT_EQ(applyCondition(st, fixedTrim(fixtures::draftCondition(T, L / 2, 3), 0)).outcome, ApplyOutcome::applied);
    EXPECT_NEAR(st.cond.BMt, 3.0 / 35 * B * B / T, 0.01 * 3.0 / 35 * B * B / T);
}

TEST(Condition, FixedTrimKeepsItsTrimAndTheDesignVolume) {
    const double L = 100, B = 20, T = 4, trim = 2;
    AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, 10));
    ASSERT_EQ(applyCondition(st, fixedTrim(fixtures::draftCondition(T, 30, 6), trim)).outcome, ApplyOutcome::applied);
    EXPECT_EQ(st.cond.correcaoProj[1], trim);
    EXPECT_FALSE(st.cond.trimLivre);
    const auto p = table(st);
    EXPECT_NEAR(p.at("Desloc. [Vol]"), L * B * T, 1e-2);
    // Both ends wet: the perpendiculars at the ends, the drafts on the slope.
    EXPECT_NEAR(p.at("Calado na aPP") - p.at("Calado na fPP"), std::tan(trim * kPi / 180) * L, 1e-3);
    EXPECT_NEAR(p.at("Calado na MN"), T, 1e-3);
    // The hull is turned in the view: "a.p.O." differs from "a.p.E.P.".
    EXPECT_GT(std::abs(p.at("LCB a.p.O.") - p.at("LCB a.p.E.P.")), 0.01);
}

TEST(Condition, PerpendicularsGivenOrAtTheEndsOfTheWaterline) {
    const double L = 100, B = 20, T = 2, trim = 3;
    {
        // Given: the drafts are read at them.
        ConditionInputs in = fixedTrim(fixtures::draftCondition(T, 50, 5), trim);
        in.ppGiven = true;
        in.ap = 10;
        in.fp = 90;
        AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, 10));
        ASSERT_EQ(applyCondition(st, in).outcome, ApplyOutcome::applied);
        EXPECT_EQ(st.cond.aPPcalc, 10);
        EXPECT_EQ(st.cond.fPPcalc, 90);
        const auto p = table(st);
        EXPECT_NEAR(p.at("Calado na aPP") - p.at("Calado na fPP"), std::tan(trim * kPi / 180) * 80, 1e-3);
    }
    {
        // At the ends of the waterline: the bow is out of the water, the fore
        // perpendicular lies where the bottom emerges, and its draft is 0.
        AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, 10));
        ASSERT_EQ(applyCondition(st, fixedTrim(fixtures::draftCondition(T, 50, 5), trim)).outcome, ApplyOutcome::applied);
        EXPECT_NEAR(st.cond.aPPcalc, 0.0, 1e-4);
        EXPECT_LT(st.cond.fPPcalc, L - 1);
        const auto p = table(st);
        EXPECT_NEAR(p.at("Calado na fPP"), 0.0, 1e-3);
        EXPECT_NEAR(p.at("Lwl"), (st.cond.fPPcalc - st.cond.aPPcalc) / std::cos(trim * kPi / 180), 1e-2);
    }
}

TEST(Condition, SectionTableGainsARowForEachDryEnd) {
    struct Case {
        const char* name;
        HullModel hull;
        double trim;
        std::size_t extra;
    };
    const std::vector<double> level(11, 0.0);
    std::vector<double> aftRising = level, bothRising = level;
    aftRising[0] = 3, aftRising[1] = 2, aftRising[2] = 1;
    bothRising = aftRising;
    bothRising[10] = 3, bothRising[9] = 1.5;
    const Case cases[] = {
        {"both ends wet", fixtures::keeledBarge(100, 20, 10, level), 0, 0},
        {"bow lifted by the trim", fixtures::keeledBarge(100, 20, 10, level), 3, 1},
        {"keel rising aft", fixtures::keeledBarge(100, 20, 10, aftRising), 0, 1},
        {"keel rising at both ends", fixtures::keeledBarge(100, 20, 10, bothRising), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisState st = fixtures::loadedState(c.hull);
        ASSERT_EQ(applyCondition(st, fixedTrim(fixtures::draftCondition(1.2, 50, 5), c.trim)).outcome, ApplyOutcome::applied);
        const auto& rows = sectionRows(st);
        ASSERT_EQ(rows.size(), c.hull.stations() + c.extra);
        for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_GE(rows[k][0], rows[k - 1][0]);
        // The inserted ends lie between stations, with area and girth 0;
        // the dry stations keep their rows.
        std::size_t inserted = 0;
        for (const SectionRow& row : rows) {
            bool atStation = false;
            for (double x : c.hull.xbal) atStation = atStation || row[0] == x;
            if (atStation) continue;
            ++inserted;
            EXPECT_EQ(row[1], 0.0);
            EXPECT_EQ(row[4], 0.0);
        }
        EXPECT_EQ(inserted, c.extra);
        // A wet station's row: its area, centroid and girth.
        const SectionRow& mid = rows[rows.size() / 2];
        EXPECT_GT(mid[1], 0.0);
        EXPECT_NEAR(mid[2], 0.0, 1e-4);
        EXPECT_GT(mid[3], 0.0);
        EXPECT_GT(mid[4], 20.0);
    }
    EXPECT_STREQ(kSectionHeaders[0], "Posição X");
    EXPECT_STREQ(kSectionHeaders[4], "Perimetro Sub.");
}

TEST(Condition, ValidationsInOrderWithTheirMessages) {
    const double L = 100;
    AnalysisState probe = fixtures::loadedState(fixtures::boxBarge(L, 20, 10));
    // A refused mass still measures the largest volume.
    const ApplyResult big = applyCondition(probe, byMass(1e9, 50, 5, 1.0));
    ASSERT_EQ(big.outcome, ApplyOutcome::refused);
    const double Dmax = probe.cond.DeslocMax;
    ASSERT_NEAR(Dmax, L * 20 * (10 - 0.0001), 0.01);
    EXPECT_EQ(big.message,
              "Deslocamento Inválido. Não pode ser maior do que o valor máximo volumétrico para esta "
              "embarcação: 19999,7997 [Vol].");

    const std::string maior = big.message;
    struct Case {
        const char* name;
        ConditionInputs in;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {"mass = rho * DeslocMax", byMass(Dmax * 2.0, 50, 5, 2.0), ""},
        {"a little more", byMass(Dmax * 2.0 * (1 + 1e-9), 50, 5, 2.0), maior},
        {"negative mass", byMass(-1, 50, 5), kMsgDeslocNegativo},
        {"mass not a number", byMass(kNaN, 50, 5), kMsgDeslocNegativo},
        {"density 0", byMass(100, 50, 5, 0.0), maior},
        {"negative mass before a bad LCG", byMass(-1, -5, 5), kMsgDeslocNegativo},
        {"trim 75", fixedTrim(fixtures::draftCondition(4, 50, 5), 75), ""},
        {"trim -75", fixedTrim(fixtures::draftCondition(4, 50, 5), -75), ""},
        {"trim 75.01", fixedTrim(fixtures::draftCondition(4, 50, 5), 75.01), kMsgTrimFixo},
        {"trim -75.01", fixedTrim(fixtures::draftCondition(4, 50, 5), -75.01), kMsgTrimFixo},
        {"trim not a number", fixedTrim(fixtures::draftCondition(4, 50, 5), kNaN), kMsgTrimFixo},
        {"bad trim before a bad LCG", fixedTrim(fixtures::draftCondition(4, L + 1, 5), 80), kMsgTrimFixo},
        {"trim ignored in free trim", [] { auto in = fixtures::draftCondition(4, 50, 5); in.trimFixo = 80; return in; }(), ""},
        {"LCG 0", fixedTrim(fixtures::draftCondition(4, 0, 5), 0), ""},
        {"LCG Loa", fixedTrim(fixtures::draftCondition(4, L, 5), 0), ""},
        {"LCG below 0", fixedTrim(fixtures::draftCondition(4, -0.01, 5), 0), kMsgLCG},
        {"LCG beyond Loa", fixedTrim(fixtures::draftCondition(4, L + 0.01, 5), 0), kMsgLCG},
        {"LCG not a number", fixtures::draftCondition(4, kNaN, 5), kMsgLCG},
        {"density 0 by draft", withRho(fixtures::draftCondition(4, 50, 5), 0.0), kMsgDensidade},
        {"density -0 by draft", withRho(fixtures::draftCondition(4, 50, 5), -0.0), kMsgDensidade},
        {"negative density by draft", withRho(fixtures::draftCondition(4, 50, 5), -1.025), kMsgDensidade},
        {"density not a number", withRho(fixtures::draftCondition(4, 50, 5), kNaN), kMsgDensidade},
        {"infinite density", withRho(fixtures::draftCondition(4, 50, 5), kInf), kMsgDensidade},
        {"negative density by mass", byMass(100, 50, 5, -1.025), kMsgDensidade},
        {"infinite density by mass", byMass(100, 50, 5, kInf), kMsgDensidade},
        {"density not a number by mass", byMass(100, 50, 5, kNaN), maior},
        {"negative mass before a bad density", byMass(-1, 50, 5, -1.025), kMsgDeslocNegativo},
        {"bad trim before a bad density", withRho(fixedTrim(fixtures::draftCondition(4, 50, 5), 80), 0), kMsgTrimFixo},
        {"bad LCG before a bad density", withRho(fixtures::draftCondition(4, -1, 5), -1), kMsgLCG},
        // below any liquid a ship floats in, refused for itself with the limit
        {"a tiny density", withRho(fixtures::draftCondition(4, 50, 5), 1e-300), kMsgDensidadeMinima},
        {"a denormal density", withRho(fixtures::draftCondition(4, 50, 5), 1e-320), kMsgDensidadeMinima},
        {"just below the least density", withRho(fixtures::draftCondition(4, 50, 5), 0.0999), kMsgDensidadeMinima},
        {"the least density", withRho(fixtures::draftCondition(4, 50, 5), 0.1), ""},
        {"a tiny density by mass", byMass(100, 50, 5, 1e-320), kMsgDensidadeMinima},
        {"bad LCG before a tiny density", withRho(fixtures::draftCondition(4, -1, 5), 1e-320), kMsgLCG},
        // a draft holds what the mass mode would: no more than DeslocMax
        {"draft at the deck height", fixtures::draftCondition(10, 50, 5), maior},
        {"draft far above the deck, fixed trim", fixedTrim(fixtures::draftCondition(1e20, 50, 5), 5), maior},
        {"draft just below the largest volume", fixtures::draftCondition(10 - 0.00011, 50, 5), ""},
        {"bad LCG before a draft above the deck", fixtures::draftCondition(10, -1, 5), kMsgLCG},
        {"bad density before a draft above the deck", withRho(fixtures::draftCondition(10, 50, 5), 0), kMsgDensidade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, 20, 10));
        const ApplyResult r = applyCondition(st, c.in);
        if (c.message.empty()) {
            EXPECT_NE(r.outcome, ApplyOutcome::refused) << r.message;
            EXPECT_NE(r.message, kMsgDeslocNegativo);
        } else {
            EXPECT_EQ(r.outcome, ApplyOutcome::refused);
            EXPECT_EQ(r.message, c.message);
        }
    }
    EXPECT_EQ(std::string(kMsgDeslocNegativo), "Deslocamento Inválido. Não pode ser menor que 0.");
    EXPECT_EQ(std::string(kMsgTrimFixo), "Trim Fixo Inválido. Não pode ser maior que 75º ou menor que -75º.");
    EXPECT_EQ(std::string(kMsgLCG), "LCG Inválido. Não pode ser maior que Loa ou menor que 0.");
    EXPECT_EQ(std::string(kMsgDensidade), "Densidade Negativa ou Igual a Zero.");
}

TEST(Condition, RefusalKeepsOnlyWhatWasComputedBeforeTheCheck) {
    // The LCG is the last of the four checks, the density comes after it, and
    // the design volume of a draft after that.
    struct Case {
        const char* name;
        double draft, CGx, rho;
    };
    for (const Case& k : {Case{"LCG", 4, -1, 1.1}, Case{"density", 4, 50, -1.1}, Case{"draft above the deck", 10, 50, 1.1}}) {
        SCOPED_TRACE(k.name);
        AnalysisState st = fixtures::loadedState(fixtures::boxBarge());
        const AnalysisState before = st;
        ConditionInputs in = fixtures::draftCondition(k.draft, k.CGx, 5);
        in.rho = k.rho;
        in.ppGiven = true;
        in.ap = 5;
        in.fp = 95;
        ASSERT_EQ(applyCondition(st, in).outcome, ApplyOutcome::refused);
        EXPECT_EQ(st.cond.rho, k.rho);
        EXPECT_EQ(st.cond.aPPcalc, 5);
        EXPECT_EQ(st.cond.fPPcalc, 95);
        EXPECT_GT(st.cond.DeslocMax, 0);
        EXPECT_EQ(st.cond.T0, before.cond.T0);
        EXPECT_EQ(st.cond.LinhaDaguaProj, before.cond.LinhaDaguaProj);
        EXPECT_EQ(st.cond.correcaoProj, before.cond.correcaoProj);
        EXPECT_EQ(st.calc.DeslocCalc, before.calc.DeslocCalc);
        EXPECT_TRUE(st.calc.WP.empty());
        EXPECT_FALSE(st.cond.applied);
    }
}

TEST(Condition, NoDisplacementGivesTheEmptyCondition) {
    struct Case {
        const char* name;
        ConditionInputs in;
    };
    const Case cases[] = {
        {"default inputs (draft 0)", defaultInputs()},
        {"draft below the keel", fixtures::draftCondition(-0.5, 50, 5)},
        {"mass 0", byMass(0, 50, 5)},
        // A zero target would only run the solver to its limits.
        {"fixed trim, draft 0", fixedTrim(fixtures::draftCondition(0, 50, 5), 2)},
        {"fixed trim, mass 0", fixedTrim(byMass(0, 50, 5), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisState st = fixtures::loadedState(fixtures::boxBarge());
        const ApplyResult r = applyCondition(st, c.in);
        EXPECT_EQ(r.outcome, ApplyOutcome::empty);
        EXPECT_TRUE(r.message.empty());
        EXPECT_FALSE(st.cond.applied);
        EXPECT_EQ(st.cond.DeslocProj, 0.0);
        EXPECT_FALSE(st.display.markersVisible);
        EXPECT_TRUE(sectionRows(st).empty());
        EXPECT_TRUE(st.calc.centrobal.empty());
        EXPECT_TRUE(st.calc.InterpCUM.empty());
        EXPECT_EQ(st.display.NuvemPlot.size(), st.hull.Nuvem.size());
        const auto rows = particulars(st);
        ASSERT_EQ(rows.size(), std::size_t(kParticularRows));
        EXPECT_EQ(rows[0].value, st.hull.Loa);
        EXPECT_EQ(rows[2].value, st.hull.Depth);
        for (int i = 3; i < kParticularRows; ++i) EXPECT_FALSE(rows[i].value.has_value()) << rows[i].name;
    }
}

TEST(Condition, SolverFailureReportsAndResets) {
    // Free trim with the CG at the stern. In fixed trim the sinkage solve can
    // fail as well: at the steepest trim a sliver of volume, or nearly the
    // whole hull, lies farther than a hull length from the line the bisection
    // starts at, and Newton and then the bisection give up. (A draft above
    // the deck, which asked for more than the hull holds, is refused before.)
    struct Case {
        const char* name;
        ConditionInputs in;
    };
    const Case cases[] = {
        {"free trim, LCG at the stern", fixtures::draftCondition(4, 0, 5)},
        {"fixed trim, sinkage not found", fixedTrim(fixtures::draftCondition(0.0025, 50, 5), 75)},
        {"fixed trim, nearly the whole hull", fixedTrim(byMass(20499, 50, 5), 75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisState st = fixtures::loadedState(fixtures::boxBarge());
        const ApplyResult r = applyCondition(st, c.in);
        EXPECT_EQ(r.outcome, ApplyOutcome::solverFailed);
        EXPECT_EQ(r.message, "Programa demorou demais ou não conseguiu convergir. Tente um CG mais razoável.");
        // "Alterar" has run: no condition, defaults back.
        EXPECT_FALSE(st.cond.applied);
        EXPECT_EQ(st.cond.correcaoProj, (std::array<double, 2>{0, 0}));
        EXPECT_EQ(st.cond.correcao, (std::array<double, 2>{0, 0}));
        EXPECT_EQ(st.cond.rho, 1.025);
        EXPECT_TRUE(st.cond.trimLivre);
        EXPECT_TRUE(sectionRows(st).empty());
        EXPECT_FALSE(particulars(st)[4].value.has_value());
    }
}

// A wedge (two stations, a V from the keel to the sheer) at a steep fixed
// trim: Newton gives up and the bisection finds the sinkage at that trim, so
// the applied condition carries the design volume of its draft.
TEST(Condition, FixedTrimThroughTheFallbackCarriesTheDesignVolume) {
    std::vector<TPoint3DDynArray> halves;
    for (float x : {0.0f, 34.0f}) halves.push_back({{x, 0, 0}, {x, 4.5f, 28}});
    for (double trim : {60.0, -60.0}) {
        SCOPED_TRACE(trim);
        AnalysisState st = fixtures::loadedState(fixtures::hullFromHalves(halves));
        const ApplyResult r = applyCondition(st, fixedTrim(fixtures::draftCondition(20, 17, 0), trim));
        ASSERT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
        const double design = 34 * 4.5 * 20 * 20 / 28;  // the upright wedge at draft 20
        EXPECT_NEAR(st.cond.DeslocProj, design, design * 1e-6);
        EXPECT_NEAR(table(st)["Desloc. [Vol]"], design, design * 2e-6);
        EXPECT_EQ(st.cond.correcaoProj[1], trim);
    }
}

TEST(Condition, AlterarRestoresTheDefaults) {
    const HullModel hull = fixtures::wigley(100, 10, 6.25, 10, 21, 11);
    AnalysisState st = fixtures::loadedState(hull);
    const AnalysisState imported = st;
    ASSERT_EQ(applyCondition(st, fixedTrim(byMass(2000, 45, 4, 1.0), 1.5)).outcome, ApplyOutcome::applied);
    st.sweep.AngleBanda = {0, 5};

    alterar(st);
    EXPECT_FALSE(st.cond.applied);
    EXPECT_TRUE(st.cond.trimLivre);
    EXPECT_EQ(st.cond.correcao, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(st.cond.correcaoProj, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(st.cond.rho, 1.025);
    EXPECT_EQ(st.cond.DeslocProj, 0.0);
    EXPECT_EQ(st.cond.T0, kAlterarDraft);
    EXPECT_FALSE(st.display.markersVisible);
    EXPECT_TRUE(st.sweep.AngleBanda.empty());
    EXPECT_TRUE(sectionRows(st).empty());
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(st.display.aPPplot[k].X, imported.display.aPPplot[k].X);
        EXPECT_EQ(st.display.aPPplot[k].Z, imported.display.aPPplot[k].Z);
        EXPECT_EQ(st.display.fPPplot[k].X, imported.display.fPPplot[k].X);
        EXPECT_EQ(st.display.MNplot[k].X, imported.display.MNplot[k].X);
        EXPECT_EQ(st.display.MNplot[k].Z, imported.display.MNplot[k].Z);
    }
    // The hull and the view of it are the imported ones.
    ASSERT_EQ(st.hull.Nuvem.size(), hull.Nuvem.size());
    for (std::size_t s = 0; s < hull.Nuvem.size(); ++s) {
        ASSERT_EQ(st.hull.Nuvem[s].size(), hull.Nuvem[s].size());
        ASSERT_EQ(st.display.NuvemPlot[s].size(), hull.Nuvem[s].size());
        for (std::size_t k = 0; k < hull.Nuvem[s].size(); ++k) {
            EXPECT_EQ(st.hull.Nuvem[s][k].Z, hull.Nuvem[s][k].Z);
            EXPECT_EQ(st.display.NuvemPlot[s][k].Z, hull.Nuvem[s][k].Z);
        }
    }
    // A new condition can be applied at once.
    EXPECT_EQ(applyCondition(st, fixtures::draftCondition(5, 50, 3)).outcome, ApplyOutcome::applied);
}

// The table names each field once: a row that read another's field (two
// drafts, two LCBs) would pass the box barge above, whose values repeat.
TEST(Particulars, EachRowOfTheTableReadsItsOwnField) {
    Particulars p;
    for (std::size_t r = 0; r < kParticularFields.size(); ++r) p.*kParticularFields[r].value = double(r + 1);
    const std::vector<double> named = {
        p.Loa,       p.Boca,      p.Pontal,    p.rho,        p.DeslocVol,      p.DeslocMassa, p.Lwl,
        p.BocaMaxSub, p.CaladoAPP, p.CaladoMN, p.CaladoFPP,  p.CaladoLCF,      p.CaladoAbsoluto, p.LCBaep,
        p.LCBao,     p.LCFaep,    p.LCFao,     p.TCB,        p.VCBalb,         p.VCBao,       p.AreaPlanoFlut,
        p.AreaMolhada, p.Cb,      p.Cp,        p.Cm,         p.Cwp,            p.BMt,         p.GMt};
    ASSERT_EQ(named.size(), kParticularFields.size());
    for (std::size_t r = 0; r < named.size(); ++r) {
        EXPECT_EQ(named[r], double(r + 1)) << kParticularFields[r].label;
        EXPECT_EQ(p[r], double(r + 1)) << kParticularFields[r].label;
        // The batch tool's keys are the texts the window shows today.
        EXPECT_STREQ(kParticularFields[r].key, kParticularNames[r]);
    }
}
