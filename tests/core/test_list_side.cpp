// A listed ship judged on its worse side: the side and the equilibrium heel
// of a condition with its centre of gravity off the centreline, and every
// verdict (the six criteria, the weather criterion, the limiting KG, the
// report) the same for a condition and its mirror image, and on the side of
// the list.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/format.h"
#include "booklet/limiting_kg.h"
#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "results/report.h"
#include "stability/heel.h"
#include "stability/imo.h"
#include "stability/list_side.h"
#include "stability/weather.h"

namespace tavrels {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The box barge 100 x 20 x 10 at draft 5, KG 5, the CG `tcg` off the centreline.
AnalysisState listedBarge(double tcg, double KG = 5.0) {
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
    ConditionInputs in = fixtures::draftCondition(5.0, 50.0, KG);
    in.CGy = tcg;
    const ApplyResult a = applyCondition(s, in);
    EXPECT_EQ(a.outcome, ApplyOutcome::applied) << a.message;
    return s;
}

AnalysisState swept(const AnalysisState& applied, double to = 60.0) {
    const report::SweepOutcome o = report::sweptCopy(applied, {0, to, 5, 1});
    EXPECT_TRUE(o.ok && o.message.empty()) << o.message;
    return o.state;
}

// The wall-sided box (both bilges under water, the deck edge dry up to
// tan(phi) = 0.5) lists where tan(phi)·(GM + BM/2·tan²(phi)) = TCG.
double wallSidedList(double tcg) {
    const double BM = 400.0 / 60.0, GM = 2.5 + BM - 5.0;
    double lo = 0.0, hi = 0.5;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (mid * (GM + 0.5 * BM * mid * mid) < std::abs(tcg) ? lo : hi) = mid;
    }
    return std::atan(lo) / kDeg;
}

TEST(ListedCondition, SideEquilibriumHeelAndParticulars) {
    struct Case {
        double tcg;
        ListSide side;
        const char* key;
        double sign;  // of the equilibrium heel
    };
    const Case cases[] = {
        {0.5, ListSide::negative, "+Y", -1.0},
        {-0.5, ListSide::positive, "-Y", 1.0},
        {0.0, ListSide::upright, "", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tcg);
        AnalysisState s = listedBarge(c.tcg);
        EXPECT_EQ(listSide(s), c.side);
        EXPECT_STREQ(listSideKey(c.side), c.key);
        const double heel = equilibriumHeel(s);
        EXPECT_NEAR(heel, c.sign * wallSidedList(c.tcg), 1e-3);
        // There the righting arm vanishes.
        if (c.side != ListSide::upright) {
            AnalysisState at = s;
            ASSERT_TRUE(startSweep(at, {heel, heel, 1, 1}).ok);
            EXPECT_NEAR(at.sweep.KNbanda.front(), 0.0, 1e-6);
        }

        // The particulars: two rows only while the condition lists, the
        // heel once settleList has found it, the side as a word.
        std::vector<Particular> rows = particulars(s);
        if (c.side == ListSide::upright) {
            EXPECT_EQ(rows.size(), std::size_t(kParticularRows));
            settleList(s);
            EXPECT_FALSE(s.cond.bandaEquilibrio.has_value());
            continue;
        }
        ASSERT_EQ(rows.size(), kParticularRows + 2u);
        EXPECT_STREQ(rows[kParticularRows].name, kParticularBanda);
        EXPECT_FALSE(rows[kParticularRows].value.has_value());
        settleList(s);
        rows = particulars(s);
        ASSERT_TRUE(rows[kParticularRows].value.has_value());
        EXPECT_DOUBLE_EQ(*rows[kParticularRows].value, heel);
        EXPECT_STREQ(rows[kParticularRows + 1].name, kParticularLadoBanda);
        EXPECT_FALSE(rows[kParticularRows + 1].value.has_value());
        EXPECT_EQ(rows[kParticularRows + 1].text, c.key);
        // Another apply forgets the list.
        ASSERT_EQ(applyCondition(s, fixtures::draftCondition(5.0, 50.0, 5.0)).outcome, ApplyOutcome::applied);
        EXPECT_FALSE(s.cond.bandaEquilibrio.has_value());
        EXPECT_EQ(particulars(s).size(), std::size_t(kParticularRows));
    }
}

TEST(ListedCondition, JudgedCurveIsTheSideOfTheList) {
    const AnalysisState toPlusY = swept(listedBarge(0.5));
    const AnalysisState toMinusY = swept(listedBarge(-0.5));
    const AnalysisState upright = swept(listedBarge(0.0));

    // The sweep's own table keeps its angles; the curve judged is the mirror
    // image's for a list to negative angles, and the sweep itself otherwise.
    const JudgedCurve plus = judgedCurve(toPlusY);
    const JudgedCurve minus = judgedCurve(toMinusY);
    EXPECT_EQ(plus.side, ListSide::negative);
    EXPECT_EQ(minus.angles, toMinusY.sweep.AngleBanda);
    EXPECT_EQ(minus.arms, toMinusY.sweep.KNbanda);
    EXPECT_EQ(judgedCurve(upright).arms, upright.sweep.KNbanda);
    ASSERT_EQ(plus.angles, minus.angles);
    ASSERT_EQ(plus.arms.size(), minus.arms.size());
    for (std::size_t i = 0; i < plus.arms.size(); ++i) {
        EXPECT_NEAR(plus.arms[i], minus.arms[i], 1e-9) << plus.angles[i];
        // The side of the list is the worse one: GZ - TCG·cos(phi) there.
        EXPECT_LT(plus.arms[i], toPlusY.sweep.KNbanda[i]) << plus.angles[i];
        EXPECT_NEAR(plus.arms[i], upright.sweep.KNbanda[i] - 0.5 * std::cos(plus.angles[i] * kDeg), 1e-4)
            << plus.angles[i];
    }
}

TEST(ListedCondition, VerdictsOfAConditionAndItsMirrorImageAgree) {
    // TCG 1.2 m: the list side fails the area to 30º, the other side would pass.
    AnalysisState listed = listedBarge(1.2);
    settleList(listed);
    const AnalysisState a = swept(listed);
    const AnalysisState b = swept(listedBarge(-1.2));
    const ImoInputs criteria = imoDefaults();
    const ImoResult onOwnSide = evaluateImo(a.sweep.AngleBanda, a.sweep.KNbanda, a.cond.GMt, criteria);
    ASSERT_TRUE(onOwnSide.ok);
    EXPECT_TRUE(onOwnSide.areas[0].pass);

    report::Inputs in;
    in.weather = WeatherInputs{};
    in.swept = &a;
    const report::BuildResult ra = report::buildReport(in);
    in.swept = &b;
    const report::BuildResult rb = report::buildReport(in);
    ASSERT_TRUE(ra.ok && rb.ok);
    const report::Section& imoA = ra.model.sections[4];
    const report::Section& imoB = rb.model.sections[4];
    EXPECT_EQ(imoA.blocks[0].table.rows, imoB.blocks[0].table.rows);
    EXPECT_EQ(imoA.blocks[0].table.rows[0][4], "REPROVADO");
    const std::vector<std::string>& verdictA = imoA.blocks[1].lines;
    ASSERT_EQ(verdictA.size(), 2u);
    EXPECT_EQ(verdictA[0].rfind(report::kVerdictFailPrefix, 0), 0u);
    EXPECT_EQ(verdictA[0], imoB.blocks[1].lines[0]);
    // The list and its side, in the verdict and in the memo.
    EXPECT_NE(verdictA[1].find("(para o lado +Y)"), std::string::npos) << verdictA[1];
    EXPECT_NE(imoB.blocks[1].lines[1].find("(para o lado -Y)"), std::string::npos);
    EXPECT_EQ(imoA.blocks[2].lines[3] + ".", verdictA[1]);
    const report::Table& hyd = ra.model.sections[2].blocks[0].table;
    ASSERT_EQ(hyd.rows.size(), kParticularRows + 2u);
    EXPECT_EQ(hyd.rows[kParticularRows], (std::vector<std::string>{kParticularBanda, formatFixed(*listed.cond.bandaEquilibrio, 4)}));
    EXPECT_EQ(hyd.rows[kParticularRows + 1], (std::vector<std::string>{kParticularLadoBanda, "+Y"}));

    // The weather criterion: the wind toward the list, the same steady heel
    // on both, never negative.
    const WeatherResult wa = weatherCriterion(a, WeatherInputs{});
    const WeatherResult wb = weatherCriterion(b, WeatherInputs{});
    ASSERT_TRUE(wa.evaluated && wb.evaluated) << wa.message << wb.message;
    EXPECT_EQ(wa.side, ListSide::negative);
    EXPECT_EQ(wb.side, ListSide::positive);
    EXPECT_GT(wa.phi0, wallSidedList(1.2));
    EXPECT_NEAR(wa.phi0, wb.phi0, 1e-9);
    EXPECT_NEAR(wa.areaB, wb.areaB, 1e-9);
    EXPECT_EQ(wa.passed, wb.passed);
    EXPECT_EQ(weatherReport(wa)[1], "   Vento para o lado da banda (+Y imerso)");
}

TEST(ListedCondition, LimitingKgOfMirrorImagesIsOneLimitBelowTheUpright) {
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge());
    booklet::MaxKgRequest q;
    q.values = {10250};
    q.sweep = {0, 60, 5, 1};
    const auto limit = [&](double tcg) {
        q.tcg = tcg;
        const booklet::MaxKgResult r = booklet::limitingKg(loaded, q);
        EXPECT_TRUE(r.ok) << r.message;
        return r.ok && r.rows[0].KGmax ? *r.rows[0].KGmax : std::nan("");
    };
    const double plus = limit(0.6), minus = limit(-0.6), upright = limit(0.0);
    EXPECT_NEAR(plus, minus, booklet::kKgResolution);
    EXPECT_LT(plus, upright - 0.01);
}

}  // namespace
}  // namespace tavrels
