#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::shellQuoted;

namespace fs = std::filesystem;

const std::string kBox = shellQuoted(std::string(TAVRELS_SAMPLES_DIR).append("/box_barge.txt"));
// Box barge L 100, B 20 at draft 4 with KG 6: GM = 2 + 100/12 - 6.
const std::string kBoxCondition = kBox + " --draft 4 --cg 50,0,6";

TEST(CliGz, BoxBargeSweepPrintsOneRowPerAngle) {
    const CliRun r = runCli("gz " + kBoxCondition + " --to 20");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["aborted"], false);
    EXPECT_TRUE(j["message"].is_null());
    const auto& rows = j["rows"];
    ASSERT_EQ(rows.size(), 5u);
    for (const char* h : {"Ângulo [º]", "GZ", "Desloc. [Vol]", "Desloc. [Massa]", "LCB a.p.E.P.", "LCB a.p.O.", "TCB",
                          "VCB a.p.O.", "Trim [º]"})
        EXPECT_TRUE(rows[0].contains(h)) << h;
    EXPECT_EQ(rows[0]["Ângulo [º]"], 0.0);
    EXPECT_EQ(rows[0]["GZ"], 0.0);
    EXPECT_EQ(rows[0]["Desloc. [Vol]"], 8000.0);
    EXPECT_EQ(rows[0]["Desloc. [Massa]"], 8200.0);
    // Wall-sided at 20 degrees (deck edge dry, bilge wet up to 21.8).
    const double GM = 2.0 + 100.0 / 12.0 - 6.0, BM = 100.0 / 12.0, phi = 20.0 * std::numbers::pi / 180.0;
    EXPECT_EQ(rows[4]["Ângulo [º]"], 20.0);
    EXPECT_NEAR(rows[4]["GZ"].get<double>(), std::sin(phi) * (GM + BM * std::tan(phi) * std::tan(phi) / 2), 1e-5);
}

TEST(CliGz, SweepEndingAtTheTrimLimitSaysSo) {
    const CliRun r = runCli("gz " + kBox + " --draft 9.9 --cg 49,0,2");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["aborted"], true);
    EXPECT_EQ(j["message"], "Trim maior que 75º ou menor que -75º.");
    ASSERT_EQ(j["rows"].size(), 16u);
    EXPECT_EQ(j["rows"].back()["Ângulo [º]"], 75.0);
}

// The table of CSV cannot hold the flag: the abort goes to stderr with a
// status of its own, after the rows up to it.
TEST(CliGz, CsvOfAnAbortedSweepSaysSoAndExitsWithThree) {
    for (const char* cmd : {"gz ", "imo "}) {
        SCOPED_TRACE(cmd);
        const CliRun r = runCli(cmd + kBox + " --draft 9.9 --cg 49,0,2 --format csv");
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "Trim maior que 75º ou menor que -75º.\n");
        EXPECT_FALSE(r.out.empty());
    }
    const CliRun whole = runCli("gz " + kBoxCondition + " --to 20 --format csv");
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.err, "");
}

// Sweeps that would never end or run for hours are refused at once.
TEST(CliGz, HostileSweepsAreRefused) {
    const std::string wigley = shellQuoted(std::string(TAVRELS_SAMPLES_DIR).append("/wigley.txt"));
    struct Case {
        std::string args;
        const char* message;
    };
    // The step survives at both ends but is lost at 1.0 (1.0 + 1.11e-16 is 1.0).
    const std::string inside = " --from 0.99999999999999989 --to 1.0000000000000002 --step 1.1102230246251565e-16";
    const Case cases[] = {
        {"gz " + wigley + " --mass 1025 --cg 50,0,3" + inside, "Ângulos Inválidos.\n"},
        {"maxkg " + wigley + " --volumes 1000" + inside, "Ângulos Inválidos.\n"},
        {"gz " + wigley + " --mass 1025 --cg 50,0,3 --step 0.0017",
         "Passo muito pequeno: a análise passaria de 100000 ângulos.\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

// A tower 2 x 1 x 10 at draft 1: past 60 degrees of heel the sinkage solve
// finds no waterline. In fixed trim that is the solver's failure, not the trim's.
TEST(CliGz, FixedTrimSweepEndingOnAFailedSinkageSolveSaysSo) {
    const fs::path tower = fs::temp_directory_path() / ("tavrels_tower_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(tower);
        for (int x = 0; x <= 2; ++x) f << x << " 0 0\n" << x << " 0.5 0\n" << x << " 0.5 10\n";
    }
    const std::string file = shellQuoted(tower.string()) + " --draft 1 --cg 1,0,5 --to 90 --step 10";
    struct Case {
        const char* trim;
        const char* message;
    };
    const Case cases[] = {
        {" --trim-fixed 0", "Programa demorou demais ou não conseguiu convergir. Tente um CG mais razoável."},
        {"", "Trim maior que 75º ou menor que -75º."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trim);
        const CliRun r = runCli("gz " + file + c.trim);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["aborted"], true);
        EXPECT_EQ(j["message"], c.message);
        ASSERT_EQ(j["rows"].size(), 7u);  // 0 .. 60 degrees
        for (const auto& row : j["rows"]) EXPECT_NEAR(row["Desloc. [Vol]"].get<double>(), 2.0, 2e-6);
    }
    fs::remove(tower);
}

TEST(CliImo, DefaultCriteriaOnTheBoxBarge) {
    const CliRun r = runCli("imo " + kBoxCondition + " --cr1 0 30 0.055");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    const auto& report = j["report"];
    ASSERT_EQ(report.size(), 24u);
    EXPECT_EQ(report[0], "===========================================");
    EXPECT_EQ(report[1], "ANALISE DE CRITERIOS DA IMO");
    EXPECT_EQ(report[2], "===========================================");
    EXPECT_EQ(report[3], "-------------------------------------");
    EXPECT_EQ(report[4], "Criterio 1 - Área(0º~30º) >= 0.055:");  // the limit as typed
    EXPECT_EQ(report[7], "Criterio 2 - Área(0º~40º) >= 0,090:");  // the window's default text
    EXPECT_EQ(report[21], "   APROVADO: GMt (obtido com KB + BM - KG) = 4,3333 >= 0,15");
    const auto& c = j["criteria"];
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0]["limit"], 0.055);
    EXPECT_EQ(c[0]["pass"], true);
    EXPECT_EQ(c[4]["theta"], 35.0);
    EXPECT_NEAR(c[5]["GMt"].get<double>(), 2.0 + 100.0 / 12.0 - 6.0, 1e-9);
}

// KCS listed by a TCG of 0.45 m under a high windage: toward its list the
// steady wind heels it to 17.15º and the weather criterion fails; the other
// side (where, judged, the wind held it at -13.17º and passed) is not the
// verdict. A condition and its mirror image: one verdict, one list.
TEST(CliImo, ListedShipJudgedOnTheSideOfItsList) {
    const std::string kcs = shellQuoted(std::string(TAVRELS_SAMPLES_DIR).append("/kcs.txt"));
    const std::string wind = " --weather --windage containers,2400,24 --windage bridge,300,35";
    struct Side {
        std::string tcg;
        const char* key;
        double sign;
    };
    std::vector<nlohmann::json> runs;
    for (const Side& side : {Side{"0.45", "+Y", -1.0}, Side{"-0.45", "-Y", 1.0}}) {
        SCOPED_TRACE(side.tcg);
        const CliRun r = runCli("imo " + kcs + " --mass 53500 --cg 117.5," + side.tcg + ",13.4" + wind);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["list"]["side"], side.key);
        EXPECT_NEAR(j["list"]["angle"].get<double>(), side.sign * 15.2252, 1e-4);
        EXPECT_EQ(j["weather"]["side"], side.key);
        EXPECT_NEAR(j["weather"]["phi0"].get<double>(), 17.1458, 1e-4);
        EXPECT_EQ(j["weather"]["passed"], false);
        EXPECT_EQ(j["report"][3], std::string("Banda de equilíbrio = ") + (side.sign < 0 ? "-" : "") +
                                      "15,2252º (para o lado " + side.key +
                                      "): critérios avaliados para o lado da banda");
        runs.push_back(j);
    }
    EXPECT_EQ(runs[0]["criteria"], runs[1]["criteria"]);
    EXPECT_EQ(runs[0]["criteria"][0]["pass"], false);

    // Upright: no list, judged toward positive angles as ever.
    const CliRun upright = runCli("imo " + kBoxCondition + " --weather");
    ASSERT_EQ(upright.status, 0) << upright.err;
    const auto u = nlohmann::json::parse(upright.out);
    EXPECT_EQ(u["list"]["angle"], 0.0);
    EXPECT_TRUE(u["list"]["side"].is_null());
    EXPECT_TRUE(u["weather"]["side"].is_null());
    EXPECT_EQ(u["report"][3], "-------------------------------------");
}

TEST(CliImo, RefusedInputsExitWithTheMessage) {
    const std::string range =
        "Algum ângulo ou intervalo de ângulos não contemplam os valores utilizados na análise de estabilidade a "
        "grandes ângulos.\n";
    struct Case {
        std::string args, message;
    };
    const Case cases[] = {
        {"imo " + kBoxCondition + " --from 10", range},
        {"imo " + kBoxCondition + " --cr3 40 30 0,030", range},
        {"imo " + kBoxCondition + " --cr4 190 0,20", range},
        {"imo " + kBoxCondition + " --cr6 0,1,5", "--cr6: '0,1,5' is not a valid floating point value\n"},
        {"imo " + kBoxCondition + " --cr1 0 30 nan", "--cr1: 'nan' is not a valid floating point value\n"},
        {"imo " + kBoxCondition + " --cr5 ''", "--cr5: '' is not a valid floating point value\n"},
        {"imo " + kBoxCondition + " --step 0", "Ângulos Inválidos.\n"},
        // The sweep is refused before any criterion text is read, as in the
        // window, where "Analisar" only comes after a sweep.
        {"imo " + kBoxCondition + " --step 0 --cr6 0,1,5", "Ângulos Inválidos.\n"},
        {"gz " + kBox + " --draft 0 --cg 50,0,6", "Deslocamento Nulo.\n"},
        {"gz " + kBoxCondition + " --rho -1", "Densidade Negativa ou Igual a Zero.\n"},
        // A script has no "Parar": a sweep that would never end is refused,
        // a step lost to rounding (at 180, 1e-300 is) as invalid angles first.
        {"gz " + kBoxCondition + " --step 1e-300", "Ângulos Inválidos.\n"},
        {"gz " + kBoxCondition + " --step 1e-3", "Passo muito pequeno: a análise passaria de 100000 ângulos.\n"},
        // 100000 steps whose additions stay within 1000: 100001 angles
        {"gz " + kBoxCondition + " --to 1000 --step 0.01",
         "Passo muito pequeno: a análise passaria de 100000 ângulos.\n"},
        {"gz " + kBoxCondition + " --to 1e999",
         "--to: '1e999' is beyond the range of a number\nRun with --help for more information.\n"},
        // a step lost to rounding would never move the angle
        {"gz " + kBoxCondition + " --from 100000000000000000 --to 100000000000000100 --step 1",
         "Ângulos Inválidos.\n"},
    };
    for (const auto& k : cases) {
        const CliRun r = runCli(k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        EXPECT_EQ(r.err, k.message) << k.args;
        EXPECT_TRUE(r.out.empty()) << k.args;
    }
}

}  // namespace
