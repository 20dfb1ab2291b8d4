// The ship's spaces in the report: the filled tanks in the condition's
// section, the openings with the downflooding angle, a section per damage
// case; none of them without their inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "results/report.h"
#include "results/spaces_section.h"
#include "stability/damage.h"

namespace tavrels {
namespace {

using report::Block;
using report::Section;

// Returns the first section whose title matches exactly, or nullptr when none does, which is why
// each caller asserts non-null before dereferencing.
const Section* sectionTitled(const report::Model& m, const std::string& title) {
    for (const Section& s : m.sections)
        if (s.title == title) return &s;
    return nullptr;
}

// Keeps the section's blocks of one kind in their order, so [0] and back() count only among that
// kind; the pointers live as long as the model.
std::vector<const Block*> blocksOf(const Section& s, Block::Kind kind) {
    std::vector<const Block*> found;
    for (const Block& b : s.blocks)
        if (b.kind == kind) found.push_back(&b);
    return found;
}

TEST(ReportSpaces, TanksOpeningsAndDamageCasesHaveTheirSections) {
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
    s.hull.filename = "box_barge.txt";
    ASSERT_EQ(applyCondition(s, fixtures::draftCondition(4, 50, 6)).outcome, ApplyOutcome::applied);
    // Copied before the sweep; its hull is the one the damage analysis works on below.
    const AnalysisState applied = s;
    report::SweepOutcome swept = report::sweptCopy(s, {0, 60, 5, 1});
    ASSERT_TRUE(swept.ok) << swept.message;
    report::Inputs in;
    in.swept = &swept.state;
    in.condition = fixtures::draftCondition(4, 50, 6);
    // A report with no tanks, openings or damage, kept as the baseline for the section count.
    const report::BuildResult plain = report::buildReport(in);
    ASSERT_TRUE(plain.ok) << plain.message;

    // Two tanks on opposite sides, unequal, and an empty one: the totals'
    // centre is the full ones' (toward the heavier, -Y), the moments all summed.
    in.tanks = {{"TQ BB", 50, 200, 205, 50, 7.5, 1, 213.5}, {"TQ BE", 100, 400, 410, 50, -7.5, 2, 0},
                {"Vazio", 0, 0, 0, 0, 0, 0, 0}};
    // Each opening is a name and three coordinates, shown in the table with four decimals and a
    // comma.
    in.openings = {{"Suspiro", 50, 10, 12}, {"Porta", 20, -8, 11}};
    // The angle and the opening's name reappear word for word in the openings paragraph.
    in.downflooding = {41.87, "Suspiro"};
    // The midship compartment of the box barge holed (floats at 4,4444), and everything holed (sinks).
    const std::vector<Compartment> list = {{"C", 45, 55, {}, {}, {}, {}, 1.0, {}}, {"R", 0, 45, {}, {}, {}, {}, 1.0, {}},
                                           {"V", 55, 100, {}, {}, {}, {}, 1.0, {}}};
    IntactCondition intact;
    intact.mass = 8200;
    intact.lcg = 50;
    intact.vcg = 6;
    intact.fPP = 100;
    const std::vector<DamageCase> cases = {{"Centro", {"C"}}, {"Tudo", {"R", "C", "V"}}};
    // The chart check below reads in.damage[0] as the result of the case "Centro".
    in.damage = analyseDamageCases(applied.hull, list, intact, cases, {}, {});
    const report::BuildResult r = report::buildReport(in);
    ASSERT_TRUE(r.ok) << r.message;
    // The tanks join the existing condition section, so only the openings section and the two
    // damage sections are new.
    EXPECT_EQ(r.model.sections.size(), plain.model.sections.size() + 3);

    const Section* condition = sectionTitled(r.model, "Condição de Carregamento");
    ASSERT_NE(condition, nullptr);
    // The tank table is the condition section's last table: three input rows plus the Total row.
    const report::Table& tanks = blocksOf(*condition, Block::Kind::table).back()->table;
    ASSERT_EQ(tanks.headers, (std::vector<std::string>{"Tanque", "%", "Volume", "Massa", "LCG", "TCG", "VCG", "FSM"}));
    ASSERT_EQ(tanks.rows.size(), 4u);
    EXPECT_EQ(tanks.rows[0][0], "TQ BB");
    // Worked totals: the masses 205 + 410 + 0 = 615, TCG = (205·7,5 + 410·(−7,5))/615 = −2,5, VCG
    // = (205·1 + 410·2)/615 = 1,6667.
    EXPECT_EQ(tanks.rows[3], (std::vector<std::string>{"Total", "", "600,0000", "615,0000", "50,0000", "-2,5000",
                                                       "1,6667", "213,5000"}));

    const Section* openings = sectionTitled(r.model, report::kTituloAberturas);
    ASSERT_NE(openings, nullptr);
    EXPECT_EQ(blocksOf(*openings, Block::Kind::paragraph)[0]->lines[0],
              "Ângulo de alagamento φf = 41,8700º (abertura \"Suspiro\").");
    EXPECT_EQ(blocksOf(*openings, Block::Kind::table)[0]->table.rows[1],
              (std::vector<std::string>{"Porta", "20,0000", "-8,0000", "11,0000"}));

    // Each damage section is titled by the prefix followed by the case name.
    const Section* centre = sectionTitled(r.model, std::string(report::kTituloAvariaPrefix) + "Centro");
    ASSERT_NE(centre, nullptr);
    const std::vector<const Block*> tables = blocksOf(*centre, Block::Kind::table);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->table.rows[2], (std::vector<std::string>{"Calado a meio", "4,4444"}));
    EXPECT_EQ(tables[0]->table.rows[5], (std::vector<std::string>{"GMt", "3,7222"}));
    // Five criteria rows, each expected to read APROVADO in its fourth column.
    ASSERT_EQ(tables[1]->table.rows.size(), 5u);
    for (const auto& row : tables[1]->table.rows) EXPECT_EQ(row[3], "APROVADO") << row[0];
    const std::vector<const Block*> charts = blocksOf(*centre, Block::Kind::chart);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]->chart.title, "GZ Residual - Centro");
    // The residual GZ chart has one point per GZ sample of the case.
    EXPECT_EQ(charts[0]->chart.series[0].xs.size(), in.damage[0].gz.size());

    const Section* all = sectionTitled(r.model, std::string(report::kTituloAvariaPrefix) + "Tudo");
    ASSERT_NE(all, nullptr);
    // A sinking case gets no tables; its second paragraph holds the sinking message and the
    // verdict.
    EXPECT_TRUE(blocksOf(*all, Block::Kind::table).empty());
    EXPECT_EQ(blocksOf(*all, Block::Kind::paragraph)[1]->lines,
              (std::vector<std::string>{kMsgNavioAfunda, "Caso REPROVADO."}));
}

}  // namespace
}  // namespace tavrels
