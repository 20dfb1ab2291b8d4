/*
 * Tests the weight-item path from the loading list to the solved condition: `itemTotals` turns a
 * list of solid weights and tanks into mass, centres, free-surface correction and fluid KG, and
 * `applyCondition` with `usarItens` set solves the hull at those totals. `checkItems` and
 * `readItemsCsv` are tested for refusals whose messages name the item or line and the field. Other
 * tests check that a refusal leaves the applied hydrostatics untouched and that `alterar` drops
 * the item rows. Heeling sweeps compare the item path with a single weight placed at the fluid KG.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/items.h"
#include "stability/heel.h"

using namespace tavrels;

namespace {

// Feeds a non-number into mass and VCG so the checks that reject "not a number" are exercised.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds a non-tank item; `fsm` is a free-surface moment given directly, so 0 means no free
// surface.
WeightItem solid(const char* name, double m, double x, double y, double z, double fsm = 0.0) {
    WeightItem it;
    it.name = name;
    it.mass = m;
    it.lcg = x;
    it.tcg = y;
    it.vcg = z;
    it.fsm = fsm;
    return it;
}

// Starts from a solid item with `fsm` left at 0, so the tank's moment comes only from
// `rhoL·l·b³/12`.
WeightItem tank(const char* name, double m, double x, double y, double z, double l, double b, double rhoL) {
    WeightItem it = solid(name, m, x, y, z);
    it.tank = true;
    it.l = l;
    it.b = b;
    it.rhoL = rhoL;
    return it;
}

// The box barge's loading: lightship plus a partly filled double-bottom tank.
std::vector<WeightItem> bargeItems() {
    // Free-surface moment of the tank is 1.025·20·10³/12 ≈ 1708.33; with 8200 t in all, KG solid
    // is (6000·5 + 2200·2)/8200 ≈ 4.1951 and the correction is 1708.33/8200 ≈ 0.2083.
    return {solid("Peso leve", 6000, 50, 0, 5), tank("Lastro", 2200, 50, 0, 2, 20, 10, 1.025)};
}

// Setting `usarItens` makes the condition take its weight from `itens` rather than from the
// single-mass fields.
ConditionInputs withItems(std::vector<WeightItem> items) {
    ConditionInputs in;
    in.usarItens = true;
    in.itens = std::move(items);
    return in;
}

// Gives the same weight as one mass at (x, y, z) by displacement, for comparison with the item
// path.
ConditionInputs plainMass(double m, double x, double y, double z) {
    ConditionInputs in;
    in.immersion = ImmersionMode::Deslocamento;
    in.desloc = m;
    in.CGx = x;
    in.CGy = y;
    in.CGz = z;
    return in;
}

// ASSERT in a void helper only returns from the helper, so a failed start leaves the state
// unswept; the loop runs ticks until the sweep reports it has stopped.
void sweep(AnalysisState& s) {
    ASSERT_TRUE(startSweep(s, {0.0, 60.0, 5.0, 1.0}).ok);
    while (s.sweep.running) tickSweep(s);
}

}  // namespace

TEST(Items, TotalsTable) {
    struct Case {
        const char* what;
        std::vector<WeightItem> items;
        double mass, LCG, TCG, KG, FSC;
    };
    // Each case pairs the totals with hand values; the tank case is 0.85·6·4³/12 = 27.2, divided
    // by 100 t gives 0.272, and the direct moment 80 over 800 t gives 0.1.
    const Case cases[] = {
        {"one item is the single-weight condition", {solid("a", 1234.5, 47.25, -0.5, 6.125)}, 1234.5, 47.25, -0.5,
         6.125, 0.0},
        {"two equal items at symmetric TCG", {solid("bb", 500, 40, 3, 4), solid("be", 500, 60, -3, 6)}, 1000, 50, 0,
         5, 0.0},
        {"a rectangular tank's moment rhoL*l*b^3/12", {tank("t", 100, 10, 0, 1, 6, 4, 0.85)}, 100, 10, 0, 1,
         0.85 * 6 * 64 / 12.0 / 100},
        {"a moment given directly", {solid("s", 400, 30, 0, 3, 80), solid("s2", 400, 30, 0, 5)}, 800, 30, 0, 4, 0.1},
        {"the box barge", bargeItems(), 8200, 50, 0, 34400.0 / 8200, 1.025 * 20 * 1000 / 12 / 8200},
    };
    for (const Case& c : cases) {
        const ItemTotals t = itemTotals(c.items);
        EXPECT_DOUBLE_EQ(t.mass, c.mass) << c.what;
        EXPECT_DOUBLE_EQ(t.LCG, c.LCG) << c.what;
        EXPECT_DOUBLE_EQ(t.TCG, c.TCG) << c.what;
        EXPECT_DOUBLE_EQ(t.KG, c.KG) << c.what;
        EXPECT_NEAR(t.FSC, c.FSC, 1e-12) << c.what;
        // The fluid KG is expected to be exactly the solid KG plus the correction, with no
        // separate rounding.
        EXPECT_DOUBLE_EQ(t.KGfluid, t.KG + t.FSC) << c.what;
    }
    EXPECT_NEAR(freeSurfaceMoment(bargeItems()[1]), 1708.3333, 1e-4);
    // An empty list has no mass to divide by, so KG is expected to come out as NaN rather than
    // zero.
    EXPECT_TRUE(std::isnan(itemTotals({}).KG));
}

// Box barge 100 x 20 x 10: the closed forms of the loading above.
TEST(Items, BoxBargeClosedForms) {
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
    const ApplyResult r = applyCondition(s, withItems(bargeItems()));
    ASSERT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    const auto rows = particulars(s);
    // Three rows are added after the standard particulars when items are in use: solid KG,
    // free-surface correction and fluid KG.
    ASSERT_EQ(rows.size(), kParticularRows + 3u);
    EXPECT_STREQ(rows[28].name, "KG (sólido)");
    EXPECT_STREQ(rows[29].name, "Correção Sup. Livre");
    EXPECT_STREQ(rows[30].name, "KG (fluido)");
    EXPECT_NEAR(*rows[28].value, 4.1951, 5e-5);
    EXPECT_NEAR(*rows[29].value, 0.2083, 5e-5);
    EXPECT_NEAR(*rows[30].value, 4.4035, 5e-5);
    EXPECT_NEAR(*rows[5].value, 8200, 1e-6);            // Desloc. [Massa]
    // Displacement volume is 8200/1.025 = 8000 m³, and on a 100 × 20 waterplane that is a draft of
    // 4.0.
    EXPECT_NEAR(*rows[4].value, 8000, 1e-3);            // Desloc. [Vol]
    EXPECT_NEAR(*rows[12].value, 4.0, 1e-5);            // Calado Absoluto
    EXPECT_NEAR(s.cond.BMt, 100.0 * 20 * 20 * 20 / 12 / 8000, 1e-4);
    // GMt = KB + BMt − KG fluid = 2 + 8.3333 − 4.4035 ≈ 5.9299.
    EXPECT_NEAR(*rows[27].value, 5.9299, 1e-4);         // GMt (Corrig.)
    // GMt(fluid) = KMt - KG fluid, the same number the table shows.
    EXPECT_NEAR(s.cond.GMt, s.cond.VCBprojPlot + s.cond.BMt - s.cond.KGfluido, 1e-6);
    // Exact equality: the stored fluid KG is the sum of the two stored parts.
    EXPECT_EQ(s.cond.KGfluido, s.cond.KGsolido + s.cond.FSC);
}

// The items are only a way to state the weight: the condition solved and
// swept is exactly the single weight at (LCG, TCG, KG fluid).
TEST(Items, SameAsSingleWeightAtFluidKg) {
    const HullModel hull = fixtures::wigley(100, 10, 6, 9, 21, 9);
    const std::vector<WeightItem> items = {solid("leve", 900, 48, 0, 5), tank("óleo", 200, 60, 0.5, 2, 8, 6, 0.9),
                                           solid("carga", 300, 40, -0.2, 7, 35)};
    const ItemTotals t = itemTotals(items);
    AnalysisState a = fixtures::loadedState(hull);
    AnalysisState b = fixtures::loadedState(hull);
    ASSERT_EQ(applyCondition(a, withItems(items)).outcome, ApplyOutcome::applied);
    // The second state gets the same totals as a plain mass at the fluid KG, so any difference
    // would come from the item path itself.
    ASSERT_EQ(applyCondition(b, plainMass(t.mass, t.LCG, t.TCG, t.KGfluid)).outcome, ApplyOutcome::applied);
    for (int r = 0; r < kParticularRows; ++r)
        EXPECT_EQ(a.cond.DadosHid[std::size_t(r)], b.cond.DadosHid[std::size_t(r)]) << kParticularNames[std::size_t(r)];
    // No items' rows; the two of its list (TCG 0.029 m) alike for both.
    const std::vector<Particular> rowsB = particulars(b);
    // The totals' nonzero TCG makes the plain condition list, which adds two rows; the item
    // condition adds three more, giving five.
    ASSERT_EQ(rowsB.size(), kParticularRows + 2u);
    EXPECT_STREQ(rowsB[kParticularRows].name, kParticularBanda);
    EXPECT_EQ(particulars(a).size(), kParticularRows + 5u);
    EXPECT_FALSE(b.cond.comItens);
    EXPECT_EQ(b.cond.FSC, 0.0);
    sweep(a);
    sweep(b);
    ASSERT_FALSE(a.sweep.KNbanda.empty());
    EXPECT_EQ(a.sweep.KNbanda, b.sweep.KNbanda);  // bit for bit

    // The free surface lowers every arm (by about FSC·sin(phi)).
    std::vector<WeightItem> noSurface = items;
    // Clearing the tank flag and the direct moment keeps every mass and centre but removes the
    // whole free-surface correction.
    noSurface[1].tank = false;
    noSurface[2].fsm = 0;
    AnalysisState c = fixtures::loadedState(hull);
    ASSERT_EQ(applyCondition(c, withItems(noSurface)).outcome, ApplyOutcome::applied);
    sweep(c);
    // Starts at index 1 because at zero heel the free surface shifts the arm by FSC·sin 0 = 0, so
    // the first arms match.
    for (std::size_t k = 1; k < a.sweep.KNbanda.size(); ++k) EXPECT_LT(a.sweep.KNbanda[k], c.sweep.KNbanda[k]);
    // Removing the free surface raises GMt by exactly the correction the totals report.
    EXPECT_NEAR(c.cond.GMt - a.cond.GMt, t.FSC, 1e-4);
}

TEST(Items, RefusedNamingItemAndField) {
    const HullModel hull = fixtures::boxBarge();  // 100 x 20 x 10
    struct Case {
        const char* what;
        std::vector<WeightItem> items;
        std::string message;  // empty: accepted
    };
    // A negative breadth is rejected as its own field before any moment is formed.
    WeightItem badTank = tank("tq", 10, 50, 0, 1, 5, -2, 1);
    // Limits scale with the hull: the box is 20 m wide and 10 m deep, so a TCG of 30.5 or a VCG of
    // 20.5 falls just beyond the allowed band; 1e103 cubed is past the largest double.
    const Case cases[] = {
        {"negative mass", {solid("leve", 100, 50, 0, 5), solid("carga", -1, 50, 0, 5)},
         "Item 2 (\"carga\"): Massa Inválida. Deve ser um número maior ou igual a 0."},
        {"mass not a number", {solid("x", kNaN, 50, 0, 5)}, "Item 1 (\"x\"): Massa Inválida"},
        {"LCG too far aft", {solid("x", 1, -100.5, 0, 5)}, "Item 1 (\"x\"): LCG Inválido"},
        {"LCG just within twice the length", {solid("x", 1, 199, 0, 5), solid("y", 1, 0, 0, 5)}, ""},
        {"TCG beyond the box by more than the beam", {solid("x", 1, 50, 30.5, 5)}, "Item 1 (\"x\"): TCG Inválido"},
        {"VCG not a number", {solid("x", 1, 50, 0, kNaN)}, "Item 1 (\"x\"): VCG Inválido. Não é um número."},
        {"VCG above the deck by more than the depth", {solid("x", 1, 50, 0, 20.5)}, "Item 1 (\"x\"): VCG Inválido"},
        {"negative FSM", {solid("x", 1, 50, 0, 5, -3)}, "Item 1 (\"x\"): FSM Inválido"},
        {"negative tank breadth", {badTank}, "Item 1 (\"tq\"): b Inválido"},
        // b³ beyond a double: the moment cannot be computed, though it is no negative FSM
        {"a tank breadth of 1e103", {solid("leve", 100, 50, 0, 5), tank("tq", 10, 50, 0, 1, 5, 1e103, 1)},
         "Item 2 (\"tq\"): Superfície livre Inválida. O FSM = ρl·l·b³/12 passa do que pode ser calculado."},
        {"no items", {}, kMsgItensVazios},
        {"only empty items", {solid("x", 0, 50, 0, 5)}, kMsgItensVazios},
        {"zero-mass item with others", {solid("x", 0, 50, 0, 5), solid("y", 5, 50, 0, 5)}, ""},
    };
    for (const Case& c : cases) {
        const std::string m = checkItems(c.items, hull);
        if (c.message.empty())
            EXPECT_EQ(m, "") << c.what;
        else
            EXPECT_EQ(m.substr(0, c.message.size()), c.message) << c.what << ": " << m;
    }
}

TEST(Items, RefusalLeavesTheAppliedCondition) {
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
    // The barge condition is applied first so that later refusals can be checked against its
    // stored hydrostatics.
    ASSERT_EQ(applyCondition(s, withItems(bargeItems())).outcome, ApplyOutcome::applied);
    const auto before = s.cond.DadosHid;
    // Too heavy for the hull: the condition's own message.
    std::vector<WeightItem> heavy = bargeItems();
    // 38200 t in all exceeds the barge's full volume of 20000 m³ at 1.025, so the condition's own
    // displacement message is expected.
    heavy.push_back(solid("demais", 30000, 50, 0, 5));
    const ApplyResult r = applyCondition(s, withItems(heavy));
    EXPECT_EQ(r.outcome, ApplyOutcome::refused);
    EXPECT_EQ(r.message.rfind(kMsgDeslocMaior, 0), 0u) << r.message;
    std::vector<WeightItem> bad = bargeItems();
    bad[0].mass = -1;
    EXPECT_EQ(applyCondition(s, withItems(bad)).outcome, ApplyOutcome::refused);
    // Neither refusal, one from the condition and one from the item check, may change the stored
    // particulars.
    EXPECT_EQ(s.cond.DadosHid, before);
    // Next to no mass leaves no draft to solve for: said so, not that the solver failed.
    for (const double tiny : {1e-300, 1e-9}) {
        const ApplyResult t = applyCondition(s, withItems({solid("pó", tiny, 50, 0, 5)}));
        EXPECT_EQ(t.outcome, ApplyOutcome::refused) << tiny;
        EXPECT_EQ(t.message, kMsgItensMassaPequena) << tiny;
    }
    // A millionth of the largest volume (20000 m³) and a little more.
    EXPECT_EQ(applyCondition(s, withItems({solid("pó", 0.99e-6 * 20000 * 1.025, 50, 0, 5)})).message,
              kMsgItensMassaPequena);
    EXPECT_EQ(s.cond.DadosHid, before);
    EXPECT_TRUE(s.cond.comItens);
    // `alterar` is expected to drop the item mode, so the particulars fall back to the standard
    // rows.
    alterar(s);
    EXPECT_FALSE(s.cond.comItens);
    EXPECT_EQ(particulars(s).size(), std::size_t(kParticularRows));
}

TEST(ItemsCsv, ReadsBothLayouts) {
    // Covers a byte-order mark, CRLF endings, a skipped blank line, a comma inside quotes, doubled
    // quotes, a quoted line break and spaces around a number.
    const ItemsCsvResult a = readItemsCsv(
        "\xEF\xBB\xBFname,mass,lcg,tcg,vcg,fsm\r\n"
        "Peso leve,6000,50,0,5,\r\n"
        "\"Carga, porão 1\",1200.5,40.25,-0.5,3e0,12.5\r\n"
        "\r\n"
        "\"Nome \"\"com\"\" aspas\nem duas linhas\", 1 ,2,3,4,0\n");
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_EQ(a.items.size(), 3u);
    EXPECT_EQ(a.items[0].name, "Peso leve");
    // An empty `fsm` field reads as 0.
    EXPECT_EQ(a.items[0].fsm, 0.0);
    EXPECT_EQ(a.items[1].name, "Carga, porão 1");
    EXPECT_EQ(a.items[1].mass, 1200.5);
    EXPECT_EQ(a.items[1].tcg, -0.5);
    EXPECT_EQ(a.items[1].vcg, 3.0);
    EXPECT_EQ(a.items[1].fsm, 12.5);
    EXPECT_EQ(a.items[2].name, "Nome \"com\" aspas\nem duas linhas");
    EXPECT_EQ(a.items[2].mass, 1.0);

    // In the tank layout, an empty `l`, `b` and `rho_l` together make a plain item, as the second
    // row shows.
    const ItemsCsvResult b = readItemsCsv("name,mass,lcg,tcg,vcg,l,b,rho_l\nLastro,2200,50,0,2,20,10,1.025\nLeve,6000,50,0,5,,,\n");
    ASSERT_TRUE(b.ok()) << b.error;
    ASSERT_EQ(b.items.size(), 2u);
    EXPECT_TRUE(b.items[0].tank);
    EXPECT_NEAR(freeSurfaceMoment(b.items[0]), 1708.3333, 1e-4);
    EXPECT_FALSE(b.items[1].tank);
    EXPECT_EQ(freeSurfaceMoment(b.items[1]), 0.0);
}

TEST(ItemsCsv, RefusesBadInputNamingLineAndField) {
    const std::string h = "name,mass,lcg,tcg,vcg,fsm\n";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // Numbers are strict: a decimal comma, `nan`, a leading plus, an overflow and an empty field
    // are all refused.
    const Case cases[] = {
        {"empty file", "", "O arquivo de itens está vazio"},
        {"wrong header", "nome,massa,lcg,tcg,vcg,fsm\n", "Linha 1: cabeçalho inválido"},
        {"decimal comma", h + "a,1,2,3,4,0\nb,\"1,5\",2,3,4,0\n", "Linha 3, campo mass: \"1,5\" não é um número"},
        {"text as a number", h + "a,1,x,3,4,0\n", "Linha 2, campo lcg:"},
        {"nan", h + "a,nan,2,3,4,0\n", "Linha 2, campo mass:"},
        {"leading plus", h + "a,+1,2,3,4,0\n", "Linha 2, campo mass:"},
        {"overflow", h + "a,1e999,2,3,4,0\n", "Linha 2, campo mass:"},
        {"empty vcg", h + "a,1,2,3,,0\n", "Linha 2, campo vcg:"},
        {"too few fields", h + "a,1,2,3,4\n", "Linha 2: 5 campos, o cabeçalho tem 6."},
        {"too many fields", h + "a,1,2,3,4,5,6\n", "Linha 2: 7 campos"},
        {"unterminated quote", h + "\"a,1,2,3,4,5\n", "Linha 2: aspas abertas e não fechadas."},
        {"text after a closing quote", h + "\"a\"b,1,2,3,4,5\n", "Linha 2: texto depois das aspas"},
        {"quote inside a bare field", h + "a\"b,1,2,3,4,5\n", "Linha 2: aspas no meio"},
        {"line count after a quoted break", h + "\"a\nb\",1,2,3,4,5\nc,1,2,3,4,x\n", "Linha 4, campo fsm:"},
        {"partial tank surface", "name,mass,lcg,tcg,vcg,l,b,rho_l\nt,1,2,3,4,5,,1\n", "Linha 2, campo b:"},
    };
    for (const Case& c : cases) {
        const ItemsCsvResult r = readItemsCsv(c.text);
        EXPECT_FALSE(r.ok()) << c.what;
        // A failed read returns no items at all, not the rows read before the error.
        EXPECT_TRUE(r.items.empty()) << c.what;
        EXPECT_EQ(r.error.substr(0, c.message.size()), c.message) << c.what << ": " << r.error;
    }
    // A file that cannot be opened is reported as a failure rather than as an empty list.
    EXPECT_FALSE(readItemsCsvFile("/nonexistent/itens.csv").ok());
}
