// Curves of form, cross curves and limiting KG against closed forms (box
// barge, circular cylinder) and against the window's own condition and sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"
#include "booklet/work_limit.h"
#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "stability/heel.h"

namespace tavrels {
namespace {

using namespace booklet;
constexpr double kDeg = std::numbers::pi / 180.0;

std::size_t column(const char* key) {
    for (std::size_t c = 0; c < kCurvesKeys.size(); ++c)
        if (std::string(kCurvesKeys[c]) == key) return c;
    ADD_FAILURE() << "no column " << key;
    return 0;
}

TEST(CurvesOfForm, BoxBargeEveryColumnAtThreeDrafts) {
    const double L = 100, B = 20, D = 10, rho = 1.025;
    const HullModel box = fixtures::boxBarge(L, B, D, 11);
    const CurvesResult r = curvesOfForm(box, {2, 8, 3, 0.0, rho, 0});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const double T = 2 + 3.0 * double(i);
        const double V = L * B * T, BMt = B * B / (12 * T), BMl = L * L / (12 * T);
        const std::vector<std::pair<const char*, double>> expected = {
            {"Calado", T},
            {"Desloc. [Vol]", V},
            {"Desloc. [Massa]", rho * V},
            {"LCB", L / 2},
            {"VCB", T / 2},
            {"LCF", L / 2},
            {"Área Plano Flut.", L * B},
            {"Massa por Unid. Imersão", rho * L * B},
            {"BMt", BMt},
            {"BMl", BMl},
            {"KMt", T / 2 + BMt},
            {"KMl", T / 2 + BMl},
            {"Momento Trim 1º", rho * V * BMl * kDeg},
            {"Área Molhada", L * (B + 2 * T)},  // the end faces count only once under water
            {"Cb", 1},
            {"Cp", 1},
            {"Cm", 1},
            {"Cwp", 1}};
        ASSERT_EQ(expected.size(), kCurvesColumns);
        for (const auto& [key, value] : expected)
            EXPECT_NEAR(r.rows[i][column(key)], value, 1e-6 * std::max(1.0, std::abs(value)))
                << key << " at T = " << T;
    }
}

TEST(CurvesOfForm, AValueThatDoesNotExistIsNaNNeverAnInfinityOrANumber) {
    // At draft 0 nothing is under the water: nothing per unit of volume and no
    // form coefficient exists. The box still has its bottom for a waterplane;
    // the Wigley hull, all keel line there, has none (its Cwp read -0.175).
    const std::vector<std::string> perVolume = {"LCB", "VCB", "BMt", "BMl", "KMt", "KMl", "Cb", "Cp", "Cm", "Cwp"};
    struct Case {
        const char* name;
        HullModel hull;
        std::vector<std::string> none;
    };
    std::vector<std::string> noPlane = perVolume;
    noPlane.push_back("LCF");
    const Case cases[] = {{"box", fixtures::boxBarge(100, 20, 10, 11), perVolume},
                          {"Wigley", fixtures::wigley(100, 10, 6.25, 10, 21, 12), noPlane}};
    for (const Case& c : cases) {
        const CurvesResult r = curvesOfForm(c.hull, {0, 5, 5, 0.0, 1.025, 0});
        ASSERT_TRUE(r.ok) << r.message;
        for (std::size_t k = 0; k < kCurvesColumns; ++k) {
            const bool none = std::find(c.none.begin(), c.none.end(), kCurvesKeys[k]) != c.none.end();
            EXPECT_EQ(std::isnan(r.rows[0][k]), none) << c.name << " " << kCurvesKeys[k] << " " << r.rows[0][k];
            if (!none) {
                EXPECT_TRUE(std::isfinite(r.rows[0][k])) << c.name << " " << kCurvesKeys[k];
            }
            EXPECT_TRUE(std::isfinite(r.rows[1][k])) << c.name << " at T = 5: " << kCurvesKeys[k];
        }
    }
    // No waterplane has no area (not -2e-15) and no moment to trim.
    const CurvesResult w = curvesOfForm(cases[1].hull, {0, 0, 1, 0.0, 1.025, 0});
    EXPECT_EQ(w.rows[0][column("Área Plano Flut.")], 0.0);
    EXPECT_EQ(w.rows[0][column("Momento Trim 1º")], 0.0);
    // A flat bottom has one: the box's moment to trim at draft 0 is rho I_L.
    const CurvesResult b = curvesOfForm(cases[0].hull, {0, 0, 1, 0.0, 1.025, 0});
    EXPECT_NEAR(b.rows[0][column("Momento Trim 1º")], 1.025 * 20 * 100 * 100 * 100 / 12 * kDeg, 1e-6);
}

TEST(CurvesOfForm, DraftsAboveTheHullsDataAreMarkedWithoutFormCoefficients) {
    // A barge whose forward station ends at Z = 6 (a low bow): above it the
    // water runs over the data, the waterline shortens and Cb passed 1.
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i <= 10; ++i) {
        const float x = float(10 * i), top = i == 10 ? 6.0f : 10.0f;
        halves.push_back({{x, 0.0f, 0.0f}, {x, 10.0f, 0.0f}, {x, 10.0f, top}});
    }
    const HullModel low = fixtures::hullFromHalves(halves);
    // Level at 4, 6 (the top itself) and 8; and at 5 trimmed by the head,
    // which puts the bow (Z 5 + 50 tan 2 = 6.75) under.
    const struct {
        double draft, trim;
        bool above;
    } cases[] = {{4, 0, false}, {6, 0, false}, {8, 0, true}, {5, -2, true}, {5, 2, false}};
    for (const auto& c : cases) {
        const CurvesResult r = curvesOfForm(low, {c.draft, c.draft, 1, c.trim, 1.025, 0});
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(r.aboveData.size(), 1u);
        EXPECT_EQ(r.aboveData[0], c.above) << c.draft << " trim " << c.trim;
        EXPECT_EQ(r.anyAboveData(), c.above);
        for (const char* k : {"Cb", "Cp", "Cm", "Cwp"})
            EXPECT_EQ(std::isnan(r.rows[0][column(k)]), c.above) << k << " at " << c.draft << " trim " << c.trim;
        // The hull as its data close it: the volume is still there.
        EXPECT_GT(r.rows[0][column("Desloc. [Vol]")], 0.0);
    }
}

TEST(CurvesOfForm, DraftsAreCountedNotAccumulated) {
    // 0.3 / 0.1 is a hair under 3: the last draft still counts, and each
    // draft is De + i*Passo (repeated addition would give 0.30000000000000004
    // only by luck, and drift on longer series).
    const std::vector<double> d = draftSeries(0.0, 0.3, 0.1);
    ASSERT_EQ(d.size(), 4u);
    for (std::size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i], 0.0 + double(i) * 0.1);
    const std::vector<double> many = draftSeries(1.0, 2.0, 0.01);
    ASSERT_EQ(many.size(), 101u);
    EXPECT_EQ(many[100], 1.0 + 100 * 0.01);
    EXPECT_EQ(draftSeries(5, 5, 1).size(), 1u);
    // The limit counts drafts, not steps.
    EXPECT_EQ(draftSeries(0, 9.9999, 1e-4).size(), kMaxDrafts);
    EXPECT_TRUE(draftSeries(0, 10, 1e-4).empty());
}

TEST(CurvesOfForm, RefusesBadSeries) {
    const HullModel box = fixtures::boxBarge();
    struct Case {
        CurvesRequest q;
        const char* message;
    };
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {{1, 5, 0, 0, 1.025, 0}, kMsgPassoInvalido},
        {{1, 5, -1, 0, 1.025, 0}, kMsgPassoInvalido},
        {{5, 1, 1, 0, 1.025, 0}, kMsgIntervaloInvalido},
        {{nan, 5, 1, 0, 1.025, 0}, kMsgValorInvalido},
        {{1, 5, 1, 80, 1.025, 0}, kMsgTrimFixo},
        {{1, 5, 1, 0, 0, 0}, kMsgDensidade},
        {{1, 5, 1, 0, 1e-320, 0}, kMsgDensidadeMinima},
        {{0, 10, 1e-5, 0, 1.025, 0}, kMsgMuitosCalados},
        // 100000 steps make 100001 drafts, one past the limit
        {{0, 10, 1e-4, 0, 1.025, 0}, kMsgMuitosCalados},
        // 1e6 + i*2e-11 rounds to the spacing there (1.2e-10): rows would repeat
        {{1e6, 1e6 + 1e-9, 2e-11, 0, 1.025, 0}, kMsgPassoArredondado},
    };
    for (const auto& c : cases) {
        const CurvesResult r = curvesOfForm(box, c.q);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_TRUE(r.rows.empty());
    }
}

TEST(CurvesOfForm, AgreesWithAnAppliedDraftOnSharedQuantities) {
    const HullModel wig = fixtures::wigley(100, 10, 6.25, 10, 21, 12);
    const double T = 5.0, rho = 1.025;
    AnalysisState s = fixtures::loadedState(wig);
    ConditionInputs in = fixtures::draftCondition(T, 50, 3);
    in.trimLivre = false;  // even keel at T
    ASSERT_EQ(applyCondition(s, in).outcome, ApplyOutcome::applied);
    const CurvesRow row = curvesRow(wig, T, 0.0, rho);
    const auto& h = s.cond.DadosHid;  // rows as the window shows them
    const std::vector<std::pair<const char*, double>> shared = {
        {"Desloc. [Vol]", h[4]}, {"LCB", h[13]},       {"VCB", h[18]}, {"LCF", h[15]},
        {"Área Plano Flut.", h[20]}, {"Área Molhada", h[21]}, {"Cb", h[22]},  {"Cp", h[23]},
        {"Cm", h[24]},           {"Cwp", h[25]},          {"BMt", h[26]}};
    for (const auto& [key, value] : shared)
        EXPECT_NEAR(row[column(key)], value, 1e-5 * std::max(1.0, std::abs(value))) << key;
}

TEST(CrossCurves, BoxBargeIsWallSidedUpToDeckEdgeImmersion) {
    // L 100, B 20, D 10, KG 0: KN = sin(phi) (KM + BM tan^2(phi) / 2) while
    // tan(phi) <= min(2(D - T)/B, 2T/B): 0.3 for T = 3 and 7, 0.5 for T = 5.
    const double L = 100, B = 20;
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge(L, B, 10, 11));
    KnRequest q;
    q.byMass = false;
    q.values = {L * B * 3, L * B * 5, L * B * 7};
    q.angles = {0, 5, 10, 15, 16};
    const KnResult r = crossCurves(loaded, q);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.rows.size(), 3u);
    for (const KnRow& row : r.rows) {
        const double T = row.displacement.volume / (L * B);
        const double BM = B * B / (12 * T), KM = T / 2 + BM;
        EXPECT_NEAR(row.LCG, L / 2, 1e-6);
        ASSERT_EQ(row.KN.size(), q.angles.size());
        for (std::size_t k = 0; k < q.angles.size(); ++k) {
            const double phi = q.angles[k] * kDeg;
            EXPECT_NEAR(row.KN[k], std::sin(phi) * (KM + BM * std::tan(phi) * std::tan(phi) / 2), 1e-4)
                << "T " << T << " phi " << q.angles[k];
        }
    }
}

TEST(CrossCurves, CylinderKnIsRadiusTimesSine) {
    // The centre of buoyancy of a circular section stays under its axis,
    // which lies R above the keel, at any heel and any displacement.
    const double R = 5, L = 20;
    const AnalysisState loaded = fixtures::loadedState(fixtures::cylinder(R, L, 5, 121));
    KnRequest q;
    q.byMass = false;
    const double full = std::numbers::pi * R * R * L;
    q.values = {0.25 * full, 0.5 * full, 0.75 * full};
    q.angles = {0, 15, 30, 45, 60, 90, 120, 150, 180};
    const KnResult r = crossCurves(loaded, q);
    ASSERT_TRUE(r.ok) << r.message;
    for (const KnRow& row : r.rows)
        for (std::size_t k = 0; k < q.angles.size(); ++k)
            EXPECT_NEAR(row.KN[k], R * std::sin(q.angles[k] * kDeg), 2e-3 * R)
                << row.displacement.volume << " at " << q.angles[k];
}

TEST(CrossCurves, GzOfTheSweepIsKnLessKgSineAtFixedTrim) {
    const AnalysisState loaded = fixtures::loadedState(fixtures::wigley(100, 10, 6.25, 10, 21, 12));
    const double mass = 1800, KG = 3.5, trim = 0.5;
    KnRequest q;
    q.values = {mass};
    q.trimFixed = trim;
    q.angles = {0, 10, 20, 30, 40, 50, 60};
    const KnResult kn = crossCurves(loaded, q);
    ASSERT_TRUE(kn.ok) << kn.message;

    AnalysisState s = loaded;
    ConditionInputs in;
    in.immersion = ImmersionMode::Deslocamento;
    in.desloc = mass;
    in.trimLivre = false;
    in.trimFixo = trim;
    in.CGx = 50;
    in.CGz = KG;
    ASSERT_EQ(applyCondition(s, in).outcome, ApplyOutcome::applied);
    ASSERT_TRUE(startSweep(s, {0, 60, 10, 1}).ok);
    while (s.sweep.running) tickSweep(s);
    ASSERT_EQ(s.sweep.KNbanda.size(), q.angles.size());
    for (std::size_t k = 0; k < q.angles.size(); ++k)
        EXPECT_NEAR(s.sweep.KNbanda[k], kn.rows[0].KN[k] - KG * std::sin(q.angles[k] * kDeg), 1e-5)
            << q.angles[k];
}

TEST(CrossCurves, ThreadsChangeNothing) {
    const AnalysisState loaded = fixtures::loadedState(fixtures::wigley(100, 10, 6.25, 10, 21, 12));
    KnRequest q;
    q.values = {800, 1200, 1600, 2000, 2400};
    q.angles = {0, 20, 40, 60, 80};
    q.threads = 1;
    const KnResult serial = crossCurves(loaded, q);
    q.threads = 3;
    const KnResult parallel = crossCurves(loaded, q);
    ASSERT_TRUE(serial.ok && parallel.ok);
    for (std::size_t i = 0; i < q.values.size(); ++i) {
        EXPECT_EQ(serial.rows[i].KN, parallel.rows[i].KN);
        EXPECT_EQ(serial.rows[i].LCG, parallel.rows[i].LCG);
    }
}

TEST(CrossCurves, RefusesBadDisplacementsAndLists) {
    const double L = 100, B = 20, D = 10;
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge(L, B, D, 11));
    struct Case {
        std::vector<double> volumes;
        std::vector<double> angles;
        std::string prefix;
    };
    const std::vector<Case> cases = {
        {{}, {0, 10}, kMsgListaDeslocVazia},
        {{1000}, {}, kMsgListaAngulosVazia},
        {{1000, L * B * D * 1.01}, {0, 10}, kMsgDeslocMaior},
        {{-5}, {0}, kMsgDeslocNegativo},
        {{0}, {0}, kMsgDeslocamentoNulo},
        {{1000}, {std::nan("")}, kMsgValorInvalido},
    };
    for (const auto& c : cases) {
        KnRequest q;
        q.byMass = false;
        q.values = c.volumes;
        q.angles = c.angles;
        const KnResult r = crossCurves(loaded, q);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.rfind(c.prefix, 0), 0u) << r.message;
    }
    KnRequest q;
    q.values = {1000};
    q.angles = {0};
    q.lcg = L + 1;
    EXPECT_EQ(crossCurves(loaded, q).message, kMsgLCG);
}

TEST(CrossCurves, TrialsKeepNoDisplayedHullAndFindTheSameArms) {
    // A trial state leaves out the offsets as read and the displayed copy of
    // the hull (most of a worker's memory on a large file); its heel steps
    // give the arms of a state that keeps them.
    const AnalysisState loaded = fixtures::loadedState(fixtures::wigley(100, 10, 6.25, 10, 21, 9));
    const BookletCondition c{{1000, 1025}, 1.025, 50.0, std::nullopt, 3.0};
    BookletApplied trial = applyBookletCondition(loaded, c);
    ASSERT_TRUE(trial.message.empty()) << trial.message;
    AnalysisState shown = trial.state;
    shown.display.headless = false;
    for (const double theta : {10.0, 30.0, 60.0}) {
        EXPECT_EQ(heelStepArm(trial.state, theta), heelStepArm(shown, theta)) << theta;
        EXPECT_EQ(trial.state.calc.DeslocCalc, shown.calc.DeslocCalc) << theta;
    }
    EXPECT_TRUE(trial.state.display.NuvemPlot.empty());
    EXPECT_FALSE(shown.display.NuvemPlot.empty());
    EXPECT_TRUE(trial.state.hull.Cotas.empty());
    // The stations are the loaded hull's own, shared and never written: after
    // the heel steps the loaded hull reads as it did.
    EXPECT_TRUE(trial.state.hull.Nuvem.sharedWith(loaded.hull.Nuvem));
    const AnalysisState fresh = fixtures::loadedState(fixtures::wigley(100, 10, 6.25, 10, 21, 9));
    ASSERT_EQ(loaded.hull.stations(), fresh.hull.stations());
    for (std::size_t s = 0; s < loaded.hull.stations(); ++s)
        for (std::size_t k = 0; k < loaded.hull.Nuvem[s].size(); ++k) {
            EXPECT_EQ(loaded.hull.Nuvem[s][k].Y, fresh.hull.Nuvem[s][k].Y);
            EXPECT_EQ(loaded.hull.Nuvem[s][k].Z, fresh.hull.Nuvem[s][k].Z);
        }
}

TEST(LimitingKg, BoxBargeLimitedByTheFirstArea) {
    // L 100, B 16, D 20 at T 10: KB 5, BM 16^2/120 = 2.1333, wall-sided to
    // tan(phi) = 2T/B = 1.25 (51.3 degrees), so GZ = sin(phi)(GM + BM tan^2(phi)/2)
    // rises past 30 degrees. With the sweep's trapezoids over 0, 5, ..., 40:
    //   area 0-30  = 0.133890 GM + 0.022823 >= 0.055  ->  GM >= 0.24033
    //   area 0-40  = 0.233807 GM + 0.077821 >= 0.090  ->  GM >= 0.05209
    //   area 30-40 = 0.099918 GM + 0.054998 >= 0.030  ->  always
    //   GZ(30)     = 0.5 GM + 0.177778     >= 0.20   ->  GM >= 0.04444
    //   tangent GM = 0.991201 GM + 0.057842 >= 0.15  ->  GM >= 0.09298
    //   GMt        = GM >= 0.15
    // Criterion 1 limits: KG max = 7.13333 - 0.24033 = 6.89301.
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge(100, 16, 20, 11));
    MaxKgRequest q;
    q.byMass = false;
    q.values = {100 * 16 * 10};
    const MaxKgResult r = limitingKg(loaded, q);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.rows.size(), 1u);
    ASSERT_TRUE(r.rows[0].KGmax.has_value()) << r.rows[0].message;
    EXPECT_LE(*r.rows[0].KGmax, 6.89301 + 1e-4);
    EXPECT_GE(*r.rows[0].KGmax, 6.89301 - kKgResolution - 1e-4);
    EXPECT_EQ(r.rows[0].criterion, 1);
}

TEST(LimitingKg, CylinderLimitedByInitialGm) {
    // GZ = (R - KG) sin(phi). With the other limits at 0, criterion 6 limits
    // through the tangent: GMtan = GM (sin 10 - sin 5)/(10 - 5 degrees in
    // radians) * 57.3 pi/180 = 0.991201 GM >= 0.15, so KG max = R - 0.15133.
    const double R = 5, L = 20;
    const AnalysisState loaded = fixtures::loadedState(fixtures::cylinder(R, L, 5, 121));
    MaxKgRequest q;
    q.byMass = false;
    q.values = {0.5 * std::numbers::pi * R * R * L, 0.3 * std::numbers::pi * R * R * L};
    for (ImoField* f : {&q.criteria.cr1Valor, &q.criteria.cr2Valor, &q.criteria.cr3Valor, &q.criteria.cr4Valor})
        *f = *imoField("0");
    q.sweep = {0, 90, 5, 1};
    const MaxKgResult r = limitingKg(loaded, q);
    ASSERT_TRUE(r.ok) << r.message;
    for (const MaxKgRow& row : r.rows) {
        ASSERT_TRUE(row.KGmax.has_value()) << row.message;
        EXPECT_NEAR(*row.KGmax, R - 0.15 / 0.991201, 3e-3);
        EXPECT_EQ(row.criterion, 6);
    }
}

TEST(LimitingKg, NoKgPassesAndRefusals) {
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge(100, 20, 10, 11));
    MaxKgRequest q;
    q.byMass = false;
    q.values = {10000};
    q.criteria.cr6Valor = *imoField("1000");
    q.sweep = {0, 60, 10, 1};
    MaxKgResult r = limitingKg(loaded, q);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.rows[0].KGmax.has_value());
    EXPECT_EQ(r.rows[0].message, kMsgNenhumKG);

    // A sweep that stops at its second angle (1e298 degrees) at KG 0 judged
    // no criterion: the row says why, not that no KG passes.
    q.sweep = {0, 1e300, 1e298, 1};
    r = limitingKg(loaded, q);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.rows[0].KGmax.has_value());
    EXPECT_EQ(r.rows[0].message, kMsgTrimLimite);

    // A sweep that stops short of the criteria's angles refuses the whole table.
    q.criteria = imoDefaults();
    q.sweep = {0, 20, 5, 1};
    r = limitingKg(loaded, q);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kMsgImoRange);

    q.values = {};
    EXPECT_EQ(limitingKg(loaded, q).message, kMsgListaDeslocVazia);
    q.values = {100 * 20 * 10 * 1.5};
    EXPECT_EQ(limitingKg(loaded, q).message.rfind(kMsgDeslocMaior, 0), 0u);
}

TEST(LimitingKg, AHullOfAbsurdSizeEndsAtItsOwnResolution) {
    // The box barge scaled by 1e11: the halving stops at 1e-5 of the depth (a
    // millimetre here is below the spacing of doubles), a ship keeps 1 mm.
    EXPECT_EQ(kgResolution(10), kKgResolution);
    EXPECT_EQ(kgResolution(100), kKgResolution);
    EXPECT_EQ(kgResolution(1e12), 1e7);
    EXPECT_EQ(kgResolution(std::numeric_limits<double>::infinity()), kKgResolution);
    const double k = 1e11;
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge(100 * k, 20 * k, 10 * k, 11));
    MaxKgRequest q;
    q.byMass = false;
    q.values = {8000 * k * k * k};
    const MaxKgResult r = limitingKg(loaded, q);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(r.rows[0].KGmax.has_value()) << r.rows[0].message;
    // KM = KB + BM = 2 + 20^2/(12*4) at T = 4 (times k); the limit lies below it.
    const double KM = (2 + 400.0 / 48) * k;
    EXPECT_GT(*r.rows[0].KGmax, 0.5 * KM);
    EXPECT_LT(*r.rows[0].KGmax, KM);
    EXPECT_FALSE(r.rows[0].KGfailing.has_value());
}

TEST(BookletWork, TheTotalIsRefusedBeforeAnyWork) {
    struct Case {
        const char* what;
        std::string refusal;
        const char* starts;  // "" for accepted
    };
    const Case cases[] = {
        {"kn at the limit", knWorkRefusal(1000, 250), ""},
        {"kn past the limit", knWorkRefusal(1001, 250),
         "Cálculo grande demais: 1001 deslocamentos × 250 ângulos passam do limite de 250000 passos de banda. "
         "Use menos deslocamentos ou menos ângulos."},
        {"kn, the angles alone", knWorkRefusal(1, 100001), kMsgMuitosAngulosLista},
        {"kn, no displacement", knWorkRefusal(0, 100000), ""},
        {"maxkg, the default sweep", maxKgWorkRefusal(844, {0, 180, 5, 1}), ""},  // 844 x 37 x 8 = 249824
        {"maxkg, one more", maxKgWorkRefusal(845, {0, 180, 5, 1}), "Cálculo grande demais: 845 deslocamentos × 37 ângulos × 8 valores de KG"},
        {"maxkg, each sweep within its limit", maxKgWorkRefusal(1, {0, 180, 0.0018, 1}),
         "Cálculo grande demais: 1 deslocamento × 100000 ângulos × 8 valores de KG passam do limite de 250000 "
         "passos de banda. Use menos deslocamentos ou um passo de banda maior."},
        {"maxkg, the sweep's own limit first", maxKgWorkRefusal(1, {0, 180, 0.0017, 1}), kMsgMuitosAngulos},
        {"maxkg, the sweep's angles first", maxKgWorkRefusal(100000, {0, 180, 0, 1}), kMsgAngulosInvalidos},
    };
    for (const auto& c : cases) {
        if (*c.starts == '\0')
            EXPECT_EQ(c.refusal, "") << c.what;
        else
            EXPECT_EQ(c.refusal.rfind(c.starts, 0), 0u) << c.what << ": " << c.refusal;
    }

    // The tables refuse with the same check before a single sweep.
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge());
    MaxKgRequest mq;
    mq.byMass = false;
    mq.values = {8000};
    mq.sweep = {0, 180, 0.0018, 1};
    EXPECT_EQ(limitingKg(loaded, mq).message, maxKgWorkRefusal(1, mq.sweep));
    KnRequest kq;
    kq.byMass = false;
    kq.values.assign(1001, 8000);
    kq.angles.assign(250, 10);
    EXPECT_EQ(crossCurves(loaded, kq).message, knWorkRefusal(1001, 250));
}

}  // namespace
}  // namespace tavrels
