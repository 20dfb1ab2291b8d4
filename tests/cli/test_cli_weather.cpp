#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"

#include <string>

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;

// Box barge L 100, B 20, D 10 at draft 4 (8200 t) with KG 6.
const std::string kBoxCondition = sample("box_barge.txt") + " --draft 4 --cg 50,0,6";

TEST(CliWeather, ImoAddsTheCriterionToTheJsonAndTheReport) {
    const CliRun r = runCli("imo " + kBoxCondition + " --weather");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    const auto& w = j["weather"];
    for (const char* key : {"P", "A", "Z", "lw1", "lw2", "phi0", "phi1", "phi2", "phi2Bound", "T", "C", "X1", "X2",
                            "k", "r", "s", "areaA", "areaB", "deckEdgeAngle", "passed"})
        EXPECT_TRUE(w.contains(key)) << key;
    EXPECT_EQ(w["P"], 504.0);
    EXPECT_NEAR(w["A"].get<double>(), 600.0, 1e-3);
    EXPECT_NEAR(w["Z"].get<double>(), 5.0, 1e-4);
    EXPECT_NEAR(w["lw1"].get<double>(), 0.018796, 1e-6);
    EXPECT_NEAR(w["phi1"].get<double>(), 26.42, 0.01);
    EXPECT_EQ(w["phi2Bound"], "50");
    EXPECT_NEAR(w["deckEdgeAngle"].get<double>(), 32.005, 0.01);  // tan = 0.625: the bilge is out first
    EXPECT_EQ(w["passed"], true);
    // The six criteria's report, then the section.
    const auto& report = j["report"];
    bool found = false;
    for (const auto& line : report) found = found || line == "Critério 7 - Vento e Balanço (IS 2008 2.3):";
    EXPECT_TRUE(found);
    EXPECT_EQ(report.back(), "===========================================");

    // Without --weather nothing changes.
    const auto plain = nlohmann::json::parse(runCli("imo " + kBoxCondition).out);
    EXPECT_FALSE(plain.contains("weather"));
    EXPECT_LT(plain["report"].size(), report.size());
}

TEST(CliWeather, GzListsTheDeckEdgeImmersionAngle) {
    const CliRun r = runCli("gz " + kBoxCondition + " --to 20");
    ASSERT_EQ(r.status, 0) << r.err;
    // Past 21.8 degrees the weather bilge is out: a triangle of 80 m² whose
    // lee side reaches the deck (10 m) at tan phi = 10·10/160.
    EXPECT_NEAR(nlohmann::json::parse(r.out)["deckEdgeAngle"].get<double>(), 32.0054, 0.01);
}

TEST(CliWeather, CamberedDeckOfAnStlGoesUnderAtItsEdge) {
    // The sample STL's deck is cambered: its centreline is the highest point
    // of each cut, 76.5 degrees from the water at T 6, GM 1 (KM 6.4003), while
    // the deck edge is under at 20.
    const std::string stl = sample("bulb_hull.stl");
    const CliRun g = runCli("gz " + stl + " --draft 6 --cg 50,0,5.4003 --to 20");
    ASSERT_EQ(g.status, 0) << g.err;
    EXPECT_NEAR(nlohmann::json::parse(g.out)["deckEdgeAngle"].get<double>(), 20.0, 0.05);

    // At 7332 t the steady heel (11.79) lies within b >= a and 16 degrees but
    // beyond 0.8 x the deck edge's 13.6: the criterion fails.
    const CliRun r = runCli("imo " + stl + " --mass 7332 --cg 50,0,4.01 --weather --sharp-bilge" +
                            " --windage deckhouse,7000,14");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto w = nlohmann::json::parse(r.out)["weather"];
    EXPECT_NEAR(w["phi0"].get<double>(), 11.79, 0.01);
    EXPECT_NEAR(w["deckEdgeAngle"].get<double>(), 13.63, 0.05);
    EXPECT_GE(w["areaB"].get<double>(), w["areaA"].get<double>());
    EXPECT_EQ(w["passed"], false);
}

TEST(CliWeather, OptionsReachTheCriterion) {
    const CliRun r = runCli("imo " + kBoxCondition +
                            " --weather --windage 'casa, popa,200,15' --downflooding 20 --z-half-draft --sharp-bilge"
                            " --wind-pressure 400");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto w = nlohmann::json::parse(r.out)["weather"];
    EXPECT_EQ(w["P"], 400.0);
    EXPECT_NEAR(w["A"].get<double>(), 800.0, 1e-3);
    EXPECT_NEAR(w["Z"].get<double>(), (600.0 * 7.0 + 200.0 * 15.0) / 800.0 - 2.0, 1e-4);
    EXPECT_EQ(w["k"], 0.7);
    EXPECT_EQ(w["phi2"], 20.0);
    EXPECT_EQ(w["phi2Bound"], "phif");
}

TEST(CliWeather, BadOptionsAreRefused) {
    struct Case {
        const char* options;
        const char* message;
    };
    const Case cases[] = {
        {"--wind-pressure 600", "Pressão do vento inválida"},
        {"--wind-pressure 0", "Pressão do vento inválida"},
        {"--windage casa,1", "--windage"},
        {"--windage casa,x,2", "--windage"},
        {"--windage casa,-5,2", "Área lateral inválida"},
        {"--windage a,100,-50", "Altura do centro da área lateral inválida. Não pode ser menor que 0"},
        // a fourth field is not part of the name
        {"--windage a,100,10,7", "'a,100,10,7' has more than three fields"},
        {"--windage 'casa, 2,100,10'", "has more than three fields"},
        {"--bilge-keel-area -1", "Área das bolinas"},
        {"--downflooding 0", "Ângulo de alagamento inválido"},
        {"--downflooding 91", "Ângulo de alagamento inválido"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli("imo " + kBoxCondition + " --weather " + c.options);
        EXPECT_EQ(r.status, 2) << c.options;
        EXPECT_TRUE(r.out.empty()) << c.options;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.options << ": " << r.err;
    }
}

TEST(CliWeather, MaxKgWithAWindyDeckCargoIsLimitedByTheCriterion) {
    const std::string base = "maxkg " + sample("box_barge.txt") + " --masses 8200";
    const auto six = nlohmann::json::parse(runCli(base).out)["rows"][0];
    const CliRun r = runCli(base + " --weather --windage convés,3000,14");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto seven = nlohmann::json::parse(r.out)["rows"][0];
    EXPECT_LT(seven["KG máx."].get<double>(), six["KG máx."].get<double>());
    EXPECT_EQ(seven["Critério limitante"], 7);
}

}  // namespace
