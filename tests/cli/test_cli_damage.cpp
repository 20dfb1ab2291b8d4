// tavrels-cli damage: lost-buoyancy cases of the compartments of a hull.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_run.h"

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;
using tavrels::clitest::shellQuoted;

namespace fs = std::filesystem;

class CliDamage : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tavrels_damage_" + std::to_string(::getpid()));
    std::string comps;
    void SetUp() override {
        fs::create_directories(dir);
        const fs::path p = dir / "comp.csv";
        std::ofstream(p, std::ios::binary) << "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density\n"
                                              "C,45,55,,,,,,\nW,20,40,5,10,,,,\nPique,60,100,,,,,,\n";
        comps = shellQuoted(p.string());
    }
    void TearDown() override { fs::remove_all(dir); }
    CliRun damage(const std::string& extra) {
        return runCli("damage " + sample("box_barge.txt") + " --draft 4 --cg 50,0,6 --compartments " + comps + " " +
                      extra);
    }
};

// The box barge at draft 4: the midship case as the closed forms give it,
// the wing case heeling toward +Y, the case that sinks with its message, and
// the others still there.
TEST_F(CliDamage, CasesOfTheBoxBarge) {
    const CliRun r = damage("--damage C --damage W --damage Pique,C --step 5 --damage-criteria heel=5");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["cases"].size(), 3u);
    const auto& c = j["cases"][0];
    EXPECT_EQ(c["name"], "C");
    EXPECT_NEAR(c["equilibrium"]["draftMid"].get<double>(), 4.4444444, 1e-6);
    EXPECT_NEAR(c["equilibrium"]["heel"].get<double>(), 0.0, 1e-9);
    EXPECT_NEAR(c["GMt"].get<double>(), 3.7222222, 1e-6);
    EXPECT_NEAR(c["freeboard"].get<double>(), 5.5555556, 1e-6);
    ASSERT_EQ(c["gz"].size(), 13u);
    const double f = 10.0 * M_PI / 180.0;
    EXPECT_NEAR(c["gz"][2]["gz"].get<double>(), std::sin(f) * (3.7222222 + 3.75 * std::tan(f) * std::tan(f)), 1e-6);
    EXPECT_EQ(c["passed"], true);
    EXPECT_TRUE(c["message"].is_null());

    const auto& w = j["cases"][1];
    EXPECT_LT(w["equilibrium"]["heel"].get<double>(), -1.0);
    EXPECT_GT(w["equilibrium"]["draftAP"].get<double>(), w["equilibrium"]["draftFP"].get<double>());
    EXPECT_EQ(w["criteria"]["heel"]["limit"], 5.0);
    EXPECT_EQ(w["criteria"]["heel"]["passed"], false);
    EXPECT_EQ(w["passed"], false);
    EXPECT_LT(w["gz"][1]["heel"].get<double>(), w["gz"][0]["heel"].get<double>());

    const auto& s = j["cases"][2];
    EXPECT_EQ(s["compartments"], nlohmann::json::array({"Pique", "C"}));
    EXPECT_EQ(s["message"], "Navio afunda com esta avaria.");
    EXPECT_TRUE(s["equilibrium"].is_null());
    EXPECT_EQ(s["passed"], false);
}

TEST_F(CliDamage, CsvHasOneRowPerCase) {
    const CliRun r = damage("--damage C --damage Pique,C --format csv");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::string header, first, second, more;
    std::getline(in, header);
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, more));
    EXPECT_EQ(header.rfind("name,compartments,draftAP,draftFP,draftMid,heel,trim,GMt,freeboard,", 0), 0u) << header;
    EXPECT_EQ(first.rfind("C,C,4.44444", 0), 0u) << first;
    EXPECT_NE(second.find("\"Pique,C\",Pique;C,"), std::string::npos) << second;
    EXPECT_NE(second.find("Navio afunda com esta avaria."), std::string::npos);
}

// Refused before anything is printed, naming what is wrong.
TEST_F(CliDamage, RefusalsNameTheName) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case k : {Case{"--damage Porao", "\"Porao\""}, Case{"--damage ''", "nenhum compartimento"},
                         Case{"--damage C,", "vazio"}, Case{"--damage C,C", "\"C\" repetido"},
                         Case{"--damage \"$(printf 'C\\001')\"", "caractere de controle"},
                         Case{"--damage C --damage-criteria range=x", "\"range\""},
                         Case{"--damage C --damage-criteria angle=3", "angle=3"},
                         Case{"--damage C --step 0", "Ângulos Inválidos."}}) {
        const CliRun r = damage(k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        EXPECT_EQ(r.out, "") << k.args;
        EXPECT_NE(r.err.find(k.says), std::string::npos) << k.args << ": " << r.err;
    }
}

}  // namespace

namespace {

// A filled tank that is holed loses its contents: the case is the same as
// with the tank empty. Another hole keeps them (the fluid on +Y lists the ship).
TEST_F(CliDamage, HoledTankLosesItsFilling) {
    const fs::path items = dir / "itens.csv", tanks = dir / "tanques.csv";
    std::ofstream(items, std::ios::binary) << "name,mass,lcg,tcg,vcg,fsm\nPeso leve,8000,50,0,6,\n";
    std::ofstream(tanks, std::ios::binary) << "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density\n"
                                              "T,40,60,5,10,0,4,,1.025\nV,0,10,,,,,,\n";
    const auto run = [&](const std::string& extra) {
        const CliRun r = runCli("damage " + sample("box_barge.txt") + " --items " + shellQuoted(items.string()) +
                                " --compartments " + shellQuoted(tanks.string()) + " " + extra);
        EXPECT_EQ(r.status, 0) << extra << ": " << r.err;
        return nlohmann::json::parse(r.out)["cases"][0];
    };
    const auto filled = run("--fill T=50 --damage T"), empty = run("--damage T");
    for (const char* k : {"draftMid", "heel", "trim"})
        EXPECT_NEAR(filled["equilibrium"][k].get<double>(), empty["equilibrium"][k].get<double>(), 1e-6) << k;
    EXPECT_NEAR(filled["GMt"].get<double>(), empty["GMt"].get<double>(), 1e-6);
    EXPECT_LT(run("--fill T=50 --damage V")["equilibrium"]["heel"].get<double>(), -1.0);
    EXPECT_NEAR(run("--damage V")["equilibrium"]["heel"].get<double>(), 0.0, 1e-9);
}

}  // namespace

namespace {

// --openings: an opening under water at the equilibrium fails the case;
// one on the deck's side ends the range where the water reaches it
// (the wall-sided box: tan φ = (z - T) / 10).
TEST_F(CliDamage, OpeningsJudgeTheCase) {
    const fs::path p = dir / "aberturas.csv";
    std::ofstream(p, std::ios::binary) << "name,x,y,z\nrespiro,50,-10,8.5\nporta,50,0,4.35\n";
    const CliRun r = damage("--openings " + shellQuoted(p.string()) + " --damage C --damage W");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    const auto& c = j["cases"][0];
    EXPECT_EQ(c["openingsImmersed"], nlohmann::json::array({"porta"}));
    EXPECT_EQ(c["criteria"]["openings"]["passed"], false);
    EXPECT_EQ(c["passed"], false);
    // the wing sinks the barge less (4.26 amidships): "porta" stays dry
    const auto& w = j["cases"][1];
    EXPECT_EQ(w["openingsImmersed"], nlohmann::json::array());
    EXPECT_EQ(w["criteria"]["openings"]["passed"], true);
    // heeling on toward +Y it sinks as the wing goes under, "porta" (on the
    // centreline) immerses and ends the range; "respiro" (on -Y) only rises
    const double range = w["range"].get<double>(), heel = w["equilibrium"]["heel"].get<double>();
    EXPECT_GT(range, 1.0);
    EXPECT_LT(range, 60.0);
    for (const auto& row : w["gz"]) {
        const double beyond = heel - row["heel"].get<double>();
        EXPECT_EQ(row["openings"], beyond < range ? nlohmann::json::array() : nlohmann::json::array({"porta"}))
            << row["heel"];
    }
}

}  // namespace
