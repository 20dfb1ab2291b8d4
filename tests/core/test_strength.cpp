// Longitudinal strength: weight spread along the length, buoyancy per
// station, shear force and bending moment against closed forms on a box barge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/items.h"
#include "hydrostatics/tank_loading.h"
#include "results/strength_section.h"
#include "strength/strength.h"

using namespace tavrels;

namespace {

WeightItem item(const char* name, double m, double lcg, double vcg = 3.0) {
    WeightItem it;
    it.name = name;
    it.mass = m;
    it.lcg = lcg;
    it.vcg = vcg;
    return it;
}

WeightItem spread(const char* name, double m, double lcg, double xAft, double xFwd, double vcg = 3.0) {
    WeightItem it = item(name, m, lcg, vcg);
    it.spread = true;
    it.xAft = xAft;
    it.xFwd = xFwd;
    return it;
}

// The box barge 100 x 20 x 10 floating under `items` (free trim, rho 1.025).
AnalysisState floating(const std::vector<WeightItem>& items) {
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
    ConditionInputs in;
    in.usarItens = true;
    in.itens = items;
    const ApplyResult r = applyCondition(s, in);
    EXPECT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    return s;
}

// The rows at x: the first and the last one there (two where SF steps).
const StrengthRow& rowAt(const StrengthResult& r, double x, bool last = false) {
    const StrengthRow* found = nullptr;
    for (const StrengthRow& row : r.rows)
        if (std::abs(row.x - x) < 1e-9) {
            found = &row;
            if (!last) break;
        }
    static const StrengthRow none{std::nan(""), std::nan(""), std::nan(""), std::nan(""), std::nan(""), std::nan("")};
    EXPECT_NE(found, nullptr) << "no row at x = " << x;
    return found ? *found : none;
}

// The barge of 7200 t spread evenly and 1000 t over 45..55: Δ 8200 t at a
// draft of 4, even keel; 82 t/m of buoyancy, so the load is +10 t/m at the
// ends and -90 t/m amidships.
std::vector<WeightItem> bargeLoad() {
    return {spread("Casco e carga", 7200, 50, 0, 100), spread("Porão central", 1000, 50, 45, 55)};
}

}  // namespace

TEST(Strength, BoxBargeClosedForms) {
    const AnalysisState s = floating(bargeLoad());
    EXPECT_NEAR(s.cond.correcao[1], 0.0, 1e-6);
    const StrengthResult r = longitudinalStrength(s, bargeLoad());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_NEAR(r.weightTotal, 8200, 1e-9);
    EXPECT_NEAR(r.buoyancyTotal, 8200, 1e-2);
    EXPECT_NEAR(r.closingSF, 0.0, 1e-2);
    EXPECT_NEAR(r.closingBM, 0.0, 1.0);
    EXPECT_EQ(r.xAft, 0.0);
    EXPECT_EQ(r.xFwd, 100.0);
    struct Expect {
        double x, weight, SF, BM;
    };
    // SF = 10 x up to 45; BM = 5 x² there, 11 250 t·m of sagging at 50.
    for (const Expect& e : {Expect{0, 72, 0, 0}, Expect{20, 72, 200, 2000}, Expect{45, 72, 450, 10125},
                            Expect{50, 172, 0, 11250}, Expect{55, 172, -450, 10125}, Expect{100, 72, 0, 0}}) {
        const StrengthRow& row = rowAt(r, e.x);
        EXPECT_NEAR(row.weight, e.weight, 1e-9) << e.x;
        EXPECT_NEAR(row.buoyancy, 82, 1e-3) << e.x;
        EXPECT_NEAR(row.SF, e.SF, 1e-2) << e.x;
        EXPECT_NEAR(row.BM, e.BM, 0.1) << e.x;
    }
    // The hold's ends step the weight, not SF: two rows at 45, one value of SF.
    EXPECT_NEAR(rowAt(r, 45, true).weight, 172, 1e-9);
    EXPECT_NEAR(rowAt(r, 45, true).SF, 450, 1e-2);
    EXPECT_NEAR(std::abs(r.maxSF), 450, 1e-2);
    EXPECT_TRUE(std::abs(r.xSF - 45) < 1e-6 || std::abs(r.xSF - 55) < 1e-6) << r.xSF;
    EXPECT_NEAR(r.maxBM, 11250, 0.1);
    EXPECT_NEAR(r.xBM, 50, 1e-6);
    for (const StrengthRow& row : r.rows) EXPECT_NEAR(row.load, row.buoyancy - row.weight, 1e-12);
    // Rows at one x (a step) or apart: no extreme found a rounding error away from an end.
    for (std::size_t k = 1; k < r.rows.size(); ++k) {
        const double dx = r.rows[k].x - r.rows[k - 1].x;
        EXPECT_TRUE(dx == 0.0 || dx > 1e-6) << r.rows[k].x;
    }
}

// A point mass steps SF at its X; masses at the ends hog the girder (BM < 0).
TEST(Strength, PointMassesStepTheShearForce) {
    const std::vector<WeightItem> amidships = {spread("Casco", 7200, 50, 0, 100), item("Bloco", 1000, 50)};
    const StrengthResult r = longitudinalStrength(floating(amidships), amidships);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_NEAR(rowAt(r, 50).SF, 500, 1e-2);
    EXPECT_NEAR(rowAt(r, 50, true).SF, -500, 1e-2);
    EXPECT_NEAR(rowAt(r, 50).BM, 12500, 0.1);
    EXPECT_NEAR(rowAt(r, 50, true).BM, 12500, 0.1);
    EXPECT_NEAR(r.maxBM, 12500, 0.1);

    const std::vector<WeightItem> ends = {spread("Casco", 7200, 50, 0, 100), item("Ré", 500, 10),
                                          item("Vante", 500, 90)};
    const StrengthResult h = longitudinalStrength(floating(ends), ends);
    ASSERT_TRUE(h.ok()) << h.error;
    // SF = 10 x - 500 past 10: BM(50) = 5·50² - 500·40 = -7500 (hogging).
    EXPECT_NEAR(rowAt(h, 10).SF, 100, 1e-2);
    EXPECT_NEAR(rowAt(h, 10, true).SF, -400, 1e-2);
    EXPECT_NEAR(rowAt(h, 50).BM, -7500, 0.1);
    EXPECT_NEAR(h.maxBM, -7500, 0.1);
}

// The trapezoid keeps the item's mass and puts its centroid at the LCG,
// from a triangle at one third to the mirror triangle at two thirds.
TEST(Strength, TrapezoidKeepsMassAndCentroid) {
    struct Case {
        double lcg, wAft, wFwd;
    };
    for (const Case& c : {Case{20, 10, 0}, Case{25, 5, 5}, Case{22, 8, 2}, Case{30, 0, 10}}) {
        const std::vector<WeightPiece> p = weightPieces({spread("t", 150, c.lcg, 10, 40)});
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].wAft, c.wAft, 1e-9) << c.lcg;
        EXPECT_NEAR(p[0].wFwd, c.wFwd, 1e-9) << c.lcg;
        const double mass = 30 * (p[0].wAft + p[0].wFwd) / 2;
        const double moment = 30 * 30 * (p[0].wAft + 2 * p[0].wFwd) / 6 + 10 * mass;
        EXPECT_NEAR(mass, 150, 1e-9);
        EXPECT_NEAR(moment / mass, c.lcg, 1e-9);
    }
    // Along the barge: 7200 t as a trapezoid over 0..100 at LCG 45 with
    // 1000 t over 90..100 at 95. The trimmed box floats on a buoyancy linear
    // in x, from the end stations' areas; SF and BM are then closed forms,
    // less the fore end's values spread linearly.
    const std::vector<WeightItem> items = {spread("Casco", 7200, 45, 0, 100), spread("Proa", 1000, 95, 90, 100)};
    const AnalysisState s = floating(items);
    const StrengthResult r = longitudinalStrength(s, items);
    ASSERT_TRUE(r.ok()) << r.error;
    const double b0 = 1.025 * s.calc.areabal.front(), b1 = 1.025 * (s.calc.areabal.back() - b0 / 1.025) / 100;
    const double wa = 144 * (2 - 3 * 0.45), wf = 144 * (3 * 0.45 - 1);
    // Up to 90, and at 100 with the bow's 1000 t (centroid 95).
    const auto sfRaw = [&](double x) { return b0 * x + b1 * x * x / 2 - (wa * x + (wf - wa) * x * x / 200); };
    const auto bmRaw = [&](double x) {
        return b0 * x * x / 2 + b1 * x * x * x / 6 - (wa * x * x / 2 + (wf - wa) * x * x * x / 600);
    };
    const double sfEnd = sfRaw(100) - 1000, bmEnd = bmRaw(100) - 1000 * 5;
    EXPECT_NEAR(r.closingSF, sfEnd, 0.01);
    EXPECT_NEAR(r.closingBM, bmEnd, 0.5);
    for (const double x : {10.0, 40.0, 60.0, 90.0}) {
        EXPECT_NEAR(rowAt(r, x).buoyancy, b0 + b1 * x, 1e-4) << x;  // float station points
        EXPECT_NEAR(rowAt(r, x).weight, wa + (wf - wa) * x / 100, 1e-9) << x;
        EXPECT_NEAR(rowAt(r, x).SF, sfRaw(x) - sfEnd * x / 100, 0.01) << x;
        EXPECT_NEAR(rowAt(r, x).BM, bmRaw(x) - bmEnd * x / 100, 0.5) << x;
    }
    EXPECT_NEAR(r.rows.back().SF, 0.0, 1e-9);
    EXPECT_NEAR(r.rows.back().BM, 0.0, 1e-9);
}

// A load aft and its mirror image forward: SF changes sign about the middle
// and BM keeps it, with the largest values at mirrored places.
TEST(Strength, MirrorImageOfAnAsymmetricLoad) {
    const std::vector<WeightItem> aft = {spread("Casco", 7200, 50, 0, 100), spread("Porão", 1000, 18, 10, 30)};
    const std::vector<WeightItem> fwd = {spread("Casco", 7200, 50, 0, 100), spread("Porão", 1000, 82, 70, 90)};
    const AnalysisState sa = floating(aft), sf = floating(fwd);
    EXPECT_GT(std::abs(sa.cond.correcao[1]), 0.01);  // trimmed by the stern
    EXPECT_NEAR(sa.cond.correcao[1], -sf.cond.correcao[1], 1e-6);
    const StrengthResult a = longitudinalStrength(sa, aft), f = longitudinalStrength(sf, fwd);
    ASSERT_TRUE(a.ok() && f.ok());
    for (const double x : {10.0, 20.0, 30.0, 40.0, 50.0}) {
        EXPECT_NEAR(rowAt(a, x).SF, -rowAt(f, 100 - x).SF, 0.05) << x;
        EXPECT_NEAR(rowAt(a, x).BM, rowAt(f, 100 - x).BM, 0.5) << x;
    }
    EXPECT_NEAR(a.maxSF, -f.maxSF, 0.05);
    EXPECT_NEAR(a.xSF, 100 - f.xSF, 1e-3);
    EXPECT_NEAR(a.maxBM, f.maxBM, 0.5);
    EXPECT_NEAR(a.xBM, 100 - f.xBM, 1e-3);
    // The largest BM lies between stations and item ends: a row of its own.
    EXPECT_GT(std::abs(a.xBM - 10 * std::round(a.xBM / 10)), 0.1) << a.xBM;
}

TEST(Strength, AllowablesAndTheVerdict) {
    const std::vector<WeightItem> items = bargeLoad();
    const AnalysisState s = floating(items);
    const auto flat = [](double v) { return Allowable{{{0.0, v}}}; };
    const StrengthResult ok = longitudinalStrength(s, items, flat(500), flat(12000));
    ASSERT_TRUE(ok.ok());
    EXPECT_NEAR(ok.shareSF->percent, 90, 0.01);
    EXPECT_NEAR(ok.shareBM->percent, 100 * 11250 / 12000.0, 0.01);
    EXPECT_NEAR(ok.shareBM->x, 50, 1e-3);
    EXPECT_NEAR(rowAt(ok, 20).SFpercent, 40, 0.01);
    EXPECT_TRUE(ok.passed);
    EXPECT_FALSE(longitudinalStrength(s, items, flat(440)).passed);
    EXPECT_FALSE(longitudinalStrength(s, items, std::nullopt, flat(11200)).passed);
    // A curve that dips where BM is not largest: BM(38) = 7220 against 7000
    // there, while 11 250 at 50 stays within its 20 000.
    const Allowable dip{{{0, 20000}, {38, 7000}, {60, 20000}}};
    const StrengthResult d = longitudinalStrength(s, items, std::nullopt, dip);
    EXPECT_FALSE(d.passed);
    EXPECT_NEAR(d.shareBM->x, 38, 0.5);
    EXPECT_GT(d.shareBM->percent, 103);
    // A rising allowable 5000 + 200x: |BM| / allowable is largest between the
    // rows at 45 and 50, where (BM / a)' = 0: t² + 140t - 475 = 0 past 45.
    const StrengthResult rising = longitudinalStrength(s, items, std::nullopt, Allowable{{{0, 5000}, {100, 25000}}});
    const double t = -70 + std::sqrt(70 * 70 + 475.0);
    const double share = 100 * (10125 + 450 * t - 45 * t * t) / (14000 + 200 * t);
    EXPECT_NEAR(rising.shareBM->percent, share, 1e-4);
    EXPECT_NEAR(rising.shareBM->x, 45 + t, 1e-3);
    EXPECT_GT(share, 75.8);  // the rows give 75 % at most
    // Without allowables there is no verdict to fail.
    const StrengthResult none = longitudinalStrength(s, items);
    EXPECT_TRUE(none.passed);
    EXPECT_FALSE(none.shareSF.has_value());
    EXPECT_TRUE(std::isnan(none.rows.front().SFpercent));
}

TEST(Strength, Refusals) {
    const std::vector<WeightItem> items = bargeLoad();
    AnalysisState s = floating(items);
    EXPECT_EQ(longitudinalStrength(s, {}).error, kMsgResistenciaSemItens);
    AnalysisState empty = fixtures::loadedState(fixtures::boxBarge());
    EXPECT_EQ(longitudinalStrength(empty, items).error, kMsgResistenciaSemCondicao);
    alterar(s);
    EXPECT_EQ(longitudinalStrength(s, items).error, kMsgResistenciaSemCondicao);

    const HullModel hull = fixtures::boxBarge();
    struct Case {
        const char* what;
        WeightItem it;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {"LCG just aft of the middle third", spread("x", 10, 13.3, 10, 20), "Item 2 (\"x\"): LCG fora do terço médio"},
        {"LCG just forward of it", spread("x", 10, 16.7, 10, 20), "Item 2 (\"x\"): LCG fora do terço médio"},
        {"LCG outside the extent", spread("x", 10, 50, 10, 20), "Item 2 (\"x\"): LCG fora do terço médio"},
        {"a third written with six decimals", spread("x", 10, 13.333333, 10, 20), ""},
        {"two thirds", spread("x", 10, 16.666667, 10, 20), ""},
        {"ends swapped", spread("x", 10, 15, 20, 10), "Item 2 (\"x\"): Extensão Inválida"},
        {"no length", spread("x", 10, 15, 15, 15), "Item 2 (\"x\"): Extensão Inválida"},
        {"x_aft not a number", spread("x", 10, 15, std::nan(""), 20), "Item 2 (\"x\"): x_aft Inválido"},
        {"x_fwd infinite", spread("x", 10, 15, 10, INFINITY), "Item 2 (\"x\"): x_fwd Inválido. Não é um número."},
        // Ends a length beyond the hull, as for the centres: far ends would
        // only overflow the moments.
        {"x_aft a length aft", spread("x", 10, 15, -100.5, 130), "Item 2 (\"x\"): x_aft Inválido. Fica fora"},
        {"x_fwd a length forward", spread("x", 10, 150, 100, 200.5), "Item 2 (\"x\"): x_fwd Inválido. Fica fora"},
        {"a hull's length beyond each end", spread("x", 10, 50, -100, 200), ""},
    };
    for (const Case& c : cases) {
        const std::vector<WeightItem> list = {item("leve", 100, 50), c.it};
        const std::string m = checkItems(list, hull);
        EXPECT_EQ(m.substr(0, c.message.size()), c.message) << c.what << ": " << m;
        if (c.message.empty()) {
            EXPECT_EQ(m, "") << c.what;
        } else {
            // The strength refuses what the condition refuses, with the same words.
            EXPECT_EQ(longitudinalStrength(floating(items), list).error, m) << c.what;
        }
    }
}

TEST(ItemsCsv, ReadsTheExtentColumns) {
    const ItemsCsvResult a = readItemsCsv(
        "name,mass,lcg,tcg,vcg,fsm,x_aft,x_fwd\n"
        "Casco,7200,50,0,5,,0,100\n"
        "Bloco,1000,50,0,3,0, , \n");
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_TRUE(a.items[0].spread);
    EXPECT_EQ(a.items[0].xAft, 0.0);
    EXPECT_EQ(a.items[0].xFwd, 100.0);
    EXPECT_FALSE(a.items[1].spread);
    const ItemsCsvResult b = readItemsCsv(
        "name,mass,lcg,tcg,vcg,l,b,rho_l,x_aft,x_fwd\r\n"
        "Lastro,2200,50,0,2,20,10,1.025,40,60\r\n");
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_TRUE(b.items[0].tank);
    EXPECT_EQ(b.items[0].rhoL, 1.025);
    EXPECT_TRUE(b.items[0].spread);
    EXPECT_EQ(b.items[0].xFwd, 60.0);

    const std::string h = "name,mass,lcg,tcg,vcg,fsm,x_aft,x_fwd\n";
    struct Case {
        const char* what;
        std::string text, message;
    };
    const Case cases[] = {
        {"only x_aft", h + "a,1,2,3,4,,1,\n", "Linha 2, campo x_fwd: dê x_aft e x_fwd juntos"},
        {"only x_fwd", h + "a,1,2,3,4,,,5\n", "Linha 2, campo x_aft: dê x_aft e x_fwd juntos"},
        {"x_aft not a number", h + "a,1,2,3,4,,a,5\n", "Linha 2, campo x_aft: \"a\" não é um número"},
        {"x_fwd with a comma", h + "a,1,2,3,4,,1,\"5,5\"\n", "Linha 2, campo x_fwd:"},
        {"the old width", h + "a,1,2,3,4,0\n", "Linha 2: 6 campos, o cabeçalho tem 8."},
        {"extent first", "name,mass,x_aft,x_fwd,lcg,tcg,vcg,fsm\n", "Linha 1: cabeçalho inválido"},
        {"only one extent column", "name,mass,lcg,tcg,vcg,fsm,x_aft\n", "Linha 1: cabeçalho inválido"},
    };
    for (const Case& c : cases) {
        const ItemsCsvResult r = readItemsCsv(c.text);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.items.empty()) << c.what;
        EXPECT_EQ(r.error.substr(0, c.message.size()), c.message) << c.what << ": " << r.error;
    }
}

TEST(AllowableCsv, ReadsPointsAndRefusesBadOnes) {
    const AllowableRead r = readAllowableCsv("\xEF\xBB\xBFx,bm\r\n0,1000\r\n\r\n50, 3000\r\n100,1000\r\n", "bm");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.allowable.points.size(), 3u);
    EXPECT_EQ(r.allowable.at(-5), 1000);
    EXPECT_EQ(r.allowable.at(25), 2000);
    EXPECT_EQ(r.allowable.at(50), 3000);
    EXPECT_EQ(r.allowable.at(200), 1000);
    struct Case {
        const char* what;
        std::string text, message;
    };
    const Case cases[] = {
        {"empty", "", "O arquivo de valores admissíveis está vazio: falta o cabeçalho x,bm."},
        {"header only", "x,bm\n", "O arquivo de valores admissíveis não tem pontos"},
        {"the other curve's header", "x,sf\n0,1\n", "Linha 1: cabeçalho inválido. Use x,bm."},
        {"decimal comma", "x,bm\n0,\"1,5\"\n", "Linha 2: dê dois campos"},
        {"text", "x,bm\n0,1\nx,2\n", "Linha 3, campo x: não é um número"},
        {"zero allowed", "x,bm\n0,0\n", "Linha 2, campo bm: o valor admissível deve ser maior que 0."},
        {"negative allowed", "x,bm\n0,-5\n", "Linha 2, campo bm: o valor admissível deve ser maior que 0."},
        {"x repeated", "x,bm\n0,1\n0,2\n", "Linha 3, campo x: os valores de x devem crescer"},
    };
    for (const Case& c : cases) {
        const AllowableRead bad = readAllowableCsv(c.text, "bm");
        EXPECT_FALSE(bad.ok()) << c.what;
        EXPECT_TRUE(bad.allowable.points.empty()) << c.what;
        EXPECT_EQ(bad.error.substr(0, c.message.size()), c.message) << c.what << ": " << bad.error;
    }
    EXPECT_FALSE(readAllowableCsvFile("/nonexistent/bm.csv", "bm").ok());
}

// The report's section: the figures, the verdict, a row per row and both curves.
TEST(Strength, ReportSection) {
    const std::vector<WeightItem> items = bargeLoad();
    const Allowable bm{{{0.0, 11000}}};
    const StrengthResult r = longitudinalStrength(floating(items), items, std::nullopt, bm);
    const report::Section sec = report::strengthSection(r, std::nullopt, bm);
    EXPECT_EQ(sec.title, "Resistência Longitudinal");
    ASSERT_EQ(sec.blocks.size(), 4u);
    const std::vector<std::string>& lines = sec.blocks[0].lines;
    EXPECT_EQ(lines[1], "Momento fletor máximo: 11250,0000 t·m (110362,5000 kN·m) em x = 50,0000");
    EXPECT_NE(std::find(lines.begin(), lines.end(), kMsgCorrecaoLinear), lines.end());
    EXPECT_EQ(lines.back(), "Resistência longitudinal: REPROVADA.");
    EXPECT_EQ(sec.blocks[1].table.rows.size(), r.rows.size());
    EXPECT_EQ(sec.blocks[2].chart.series.size(), 1u);  // SF alone
    ASSERT_EQ(sec.blocks[3].chart.series.size(), 3u);  // BM and ± its allowable
    EXPECT_EQ(sec.blocks[3].chart.series[2].ys.front(), -11000);
}

// An extent a hair long carries its mass as a point would: finite ordinates
// or a point, never a NaN in SF or BM.
TEST(Strength, HairlineExtentStaysFinite) {
    for (const double length : {1e-300, 1e-310}) {
        const std::vector<WeightItem> items = {spread("Casco", 7200, 50, 0, 100),
                                               spread("Popa", 1000, 0.4 * length, 0, length)};
        const StrengthResult r = longitudinalStrength(floating(items), items);
        ASSERT_TRUE(r.ok()) << r.error;
        for (const StrengthRow& row : r.rows) ASSERT_TRUE(std::isfinite(row.SF) && std::isfinite(row.BM)) << length;
        EXPECT_NEAR(r.weightTotal, 8200, 1e-6) << length;
    }
}

namespace {

// Items of `mass` spread evenly over 0..100, with `tank` filled to `percent`.
struct TankCase {
    AnalysisState state;
    std::vector<WeightItem> items;
    std::vector<Compartment> list;
    TankApplyResult applied;
};
TankCase withTank(const HullModel& hull, double mass, const Compartment& tank, double percent, bool freeTrim) {
    TankCase t{fixtures::loadedState(hull), {spread("Casco", mass, 50, 0, 100)}, {tank}, {}};
    ConditionInputs in;
    in.itens = t.items;
    in.trimLivre = freeTrim;
    t.applied = applyWithTanks(t.state, in, t.list, {{tank.name, percent}}, FreeSurfaceMode::fsm);
    EXPECT_EQ(t.applied.result.outcome, ApplyOutcome::applied) << t.applied.result.message;
    return t;
}

}  // namespace

// A filled tank weighs along its own length by its sections under the
// fluid's level, not as a point mass at its LCG.
TEST(Strength, FilledTanksSpreadByTheirSectionAreas) {
    // A wing tank of the box barge, x 40..60, y 5..10, z 0..4, half full of
    // sea water: 205 t evenly over 40..60, so SF slopes there by b - 88.25.
    TankCase wing = withTank(fixtures::boxBarge(), 7800, {"W", 40, 60, 5, 10, 0, 4, 1.0, 1.025}, 50, true);
    const std::vector<WeightPiece> pieces =
        tankWeightPieces(wing.state.hull, wing.list, wing.applied.loads, wing.state.cond.correcaoProj[1]);
    const StrengthResult r = longitudinalStrength(wing.state, wing.items, pieces);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_NEAR(r.weightTotal, 8005, 1e-6);
    EXPECT_NEAR(r.closingSF, 0.0, 1e-2);
    for (const auto& [x, weight] : {std::pair{30.0, 78.0}, {40.0, 78.0}, {50.0, 88.25}, {70.0, 78.0}})
        EXPECT_NEAR(rowAt(r, x).weight, weight, 1e-6) << x;
    EXPECT_NEAR(rowAt(r, 40, true).weight, 88.25, 1e-6);
    EXPECT_NEAR(rowAt(r, 60).weight, 88.25, 1e-6);
    const double b = rowAt(r, 50).buoyancy;
    EXPECT_NEAR(rowAt(r, 50).SF - rowAt(r, 40).SF, 10 * (b - 88.25), 1e-6);
    EXPECT_NEAR(rowAt(r, 60).SF - rowAt(r, 50).SF, 10 * (b - 88.25), 1e-6);

    // A tapered hull (half-breadth 5 + 0.05 x, wall-sided) with a tank over
    // its whole width x 20..80, z 0..8, half full of fresh water at even
    // keel: the level is 4, so the fluid weighs 8 (5 + 0.05 x) t/m, 48 at
    // 20 and 72 at 80, 3600 t in all with its centroid at the tank's LCG.
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i <= 10; ++i) {
        const float x = float(10 * i), y = float(5 + 0.05 * 10 * i);
        halves.push_back({{x, 0.0f, 0.0f}, {x, y, 0.0f}, {x, y, 10.0f}});
    }
    TankCase tapered = withTank(fixtures::hullFromHalves(halves), 5000,
                                {"T", 20, 80, std::nullopt, std::nullopt, 0, 8, 1.0, 1.0}, 50, false);
    const std::vector<WeightPiece> fluid = tankWeightPieces(tapered.state.hull, tapered.list, tapered.applied.loads, 0.0);
    double total = 0.0, moment = 0.0;
    for (const WeightPiece& p : fluid) {
        EXPECT_NEAR(p.wAft, 8 * (5 + 0.05 * p.xAft), 1e-6) << p.xAft;
        EXPECT_NEAR(p.wFwd, 8 * (5 + 0.05 * p.xFwd), 1e-6) << p.xFwd;
        const double h = p.xFwd - p.xAft;
        total += h * (p.wAft + p.wFwd) / 2;
        moment += h * (p.wAft * (2 * p.xAft + p.xFwd) + p.wFwd * (p.xAft + 2 * p.xFwd)) / 6;
    }
    ASSERT_EQ(tapered.applied.loads.size(), 1u);
    EXPECT_NEAR(total, 3600, 1e-6);
    EXPECT_NEAR(total, tapered.applied.loads[0].mass, 1e-6);
    EXPECT_NEAR(moment / total, tapered.applied.loads[0].lcg, 1e-9);
    const StrengthResult t = longitudinalStrength(tapered.state, tapered.items, fluid);
    ASSERT_TRUE(t.ok()) << t.error;
    EXPECT_NEAR(rowAt(t, 30).weight, 50 + 8 * 6.5, 1e-6);
    EXPECT_NEAR(t.weightTotal, 8600, 1e-6);
}
