/*
 * Runs the grid command on the box barge sample and checks its JSON. The JSON holds displacement
 * and LCB tables over a draft-by-trim grid, the crossings of those tables with the design mass and
 * LCG, and the equilibrium where the crossings meet. Refused inputs must leave stdout empty and
 * exit with status 2.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "cli_run.h"

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;

// Box barge 100 x 20 x 10 with the design of a level float at draft 4,2.
const std::string kBarge = "grid " + sample("box_barge.txt") + " --drafts 0,8,0.5 --trims -6,6,1 --cg 50,0,2";

TEST(CliGrid, BoxBargeGridAndItsEquilibrium) {
    const CliRun r = runCli(kBarge + " --mass 8610");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // Trims run from -6 to 6 by 1, giving 13, and drafts from 0 to 8 by 0.5, giving 17; both ends
    // are included.
    ASSERT_EQ(j["trimarmazena"].size(), 13u);
    ASSERT_EQ(j["caladoarmazena"].size(), 17u);
    EXPECT_EQ(j["caladoarmazena"].back(), 8.0);
    ASSERT_EQ(j["LCBarmazena"].size(), 13u);
    // DeslArmazena is indexed [trim][draft], with one row of 17 drafts per trim.
    ASSERT_EQ(j["DeslArmazena"][0].size(), 17u);
    // Trim 0, draft 0: the hull only touches the water; its LCB is not a number.
    EXPECT_TRUE(j["LCBarmazena"][6][0].is_null());
    EXPECT_EQ(j["DeslArmazena"][6][0], 0.0);
    // Trim index 6 is trim 0 (-6 + 6 * 1) and draft index 8 is 4 m (8 * 0.5), so displacement is
    // 100 * 20 * 4 * 1.025 = 8200.
    EXPECT_NEAR(j["DeslArmazena"][6][8].get<double>(), 100 * 20 * 4 * 1.025, 1e-6);
    EXPECT_NEAR(j["LCBarmazena"][6][8].get<double>(), 50, 1e-4);
    ASSERT_FALSE(j["LCBcross"].empty());
    EXPECT_EQ(j["DESLcross"][0].size(), 3u);  // [trim, draft, value]
    // Each displacement crossing is a point where displacement equals the design mass of 8610; the
    // first one is checked here.
    EXPECT_NEAR(j["DESLcross"][0][2].get<double>(), 8610, 1e-2);
    // With 8610 / (100 * 20 * 1.025) = 4.2 m, the barge floats level at draft 4.2, because an LCG
    // of 50 sits at the box's LCB.
    ASSERT_TRUE(j["found"].get<bool>());
    EXPECT_NEAR(j["TrimEquilibrio"].get<double>(), 0, 1e-3);
    EXPECT_NEAR(j["CaladoEquilibrio"].get<double>(), 4.2, 1e-3);
}

TEST(CliGrid, NoCrossingIsReportedAsNotFound) {
    // With an LCG of 1 m the grid holds no LCB crossing, so no equilibrium can be reported.
    const CliRun r = runCli("grid " + sample("box_barge.txt") + " --drafts 1,8,1 --trims -6,6,2 --cg 1,0,2 --mass 8610");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_TRUE(j["LCBcross"].empty());
    EXPECT_FALSE(j["found"].get<bool>());
    // When there is no equilibrium its keys are left out entirely rather than written as null.
    EXPECT_FALSE(j.contains("TrimEquilibrio"));
    EXPECT_EQ(j["message"], "Equilíbrio não encontrado na grade analisada.");
}

TEST(CliGrid, TheTwoLcbReadingsDifferOnlyWhenTrimmed) {
    // Drafts are 2, 4 and 6 and trims are -4, 0 and 4, so index [1][1] is trim 0 at draft 4 and
    // index [2][1] is trim 4 at draft 4.
    const std::string base = "grid " + sample("box_barge.txt") + " --drafts 2,6,2 --trims -4,4,4 --cg 50,0,2";
    const CliRun o = runCli(base), e = runCli(base + " --lcb apep");
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(e.status, 0) << e.err;
    const auto jo = nlohmann::json::parse(o.out), je = nlohmann::json::parse(e.out);
    EXPECT_NEAR(jo["LCBarmazena"][1][1].get<double>(), je["LCBarmazena"][1][1].get<double>(), 1e-9);
    // At a trim of 4 the default reading and --lcb apep must differ by more than 0.05.
    EXPECT_GT(std::abs(jo["LCBarmazena"][2][1].get<double>() - je["LCBarmazena"][2][1].get<double>()), 0.05);
}

TEST(CliGrid, Refusals) {
    struct Case {
        std::string args;
        int status;  // 2 for every refusal, usage errors included
        std::string err;
    };
    const std::string barge = "grid " + sample("box_barge.txt");
    // These inputs each have a fixed message: a step of 0, a step of 9 that is larger than the
    // 0..8 span, reversed trims, a negative mass, an LCG beyond the Loa of 100, and a density of
    // 0.
    const Case cases[] = {
        {barge + " --drafts 0,8,0 --trims -6,6,1", 2, "Valores de Variação de Calado e/ou Trim são Inválidos."},
        {barge + " --drafts 0,8,9 --trims -6,6,1", 2, "Valores de Variação de Calado e/ou Trim são Inválidos."},
        {barge + " --drafts 0,8,1 --trims 6,-6,1", 2, "Valores de Variação de Calado e/ou Trim são Inválidos."},
        {barge + " --drafts 0,8,1 --trims -6,6,1 --mass -1", 2,
         "Deslocamento de Projeto Inválido. Não pode ser menor que 0."},
        {barge + " --drafts 0,8,1 --trims -6,6,1 --cg 101,0,0", 2,
         "LCG de Projeto Inválido. Não pode ser maior que Loa ou menor que 0."},
        {barge + " --drafts 0,8,1 --trims -6,6,1 --rho 0", 2, "Densidade Negativa ou Igual a Zero."},
        {"grid '/nonexistent/hull.txt' --drafts 0,8,1 --trims -6,6,1", 2, ""},
        {barge + " --drafts 0,8 --trims -6,6,1", 2, ""},
        {barge + " --drafts 0,8,1 --trims -6,6,1e999", 2, ""},
        {barge + " --drafts 0,8,1 --trims -6,6,1 --lcb apx", 2, ""},
        {barge + " --drafts 0,8,1 --trims -6,6,1 --heel nan", 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_FALSE(r.err.empty()) << c.args;
        // When the expected text is empty, only a non-empty stderr is checked; this covers the
        // missing file, a two-value range, an overflowing step, an unknown --lcb and a NaN heel.
        if (!c.err.empty()) {
            // Otherwise stderr must be exactly the message followed by one newline.
            EXPECT_EQ(r.err, c.err + "\n") << c.args;
        }
    }
}

}  // namespace
