#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;

namespace fs = std::filesystem;

const std::string kBarge = std::string("'") + TAVRELS_SAMPLES_DIR + "/box_barge.txt'";

}  // namespace

TEST(CliApply, BoxBargeParticularsAndSections) {
    // L 100, B 20, draft 4, KG 6, CG on the LCB: closed forms.
    const CliRun r = runCli("apply " + kBarge + " --draft 4 --cg 50,0,6");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["outcome"], "applied");
    EXPECT_NEAR(j["T0"].get<double>(), 4.0, 1e-9);
    ASSERT_EQ(j["correcaoProj"].size(), 2u);
    EXPECT_NEAR(j["correcaoProj"][1].get<double>(), 0.0, 1e-4);

    const auto& p = j["particulars"];
    ASSERT_EQ(p.size(), 28u);
    const std::pair<const char*, double> expected[] = {
        {"Loa", 100},           {"Dens. Água", 1.025},     {"Desloc. [Vol]", 8000},
        {"Desloc. [Massa]", 8200}, {"LCB a.p.E.P.", 50},   {"VCB a.p.L.B.", 2},
        {"Cb", 1},              {"BMt", 400.0 / 48},       {"GMt (Corrig.)", 2 + 400.0 / 48 - 6},
    };
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(p.contains(name)) << name;
        EXPECT_NEAR(p[name].get<double>(), value, 1e-3) << name;
    }

    const auto& sections = j["sections"];
    ASSERT_EQ(sections.size(), 11u);
    EXPECT_NEAR(sections[5]["Posição X"].get<double>(), 50.0, 1e-4);
    EXPECT_NEAR(sections[5]["SAC(X)"].get<double>(), 80.0, 1e-3);
    EXPECT_NEAR(sections[5]["Centroide Zsub"].get<double>(), 2.0, 1e-4);
    EXPECT_NEAR(sections[5]["Perimetro Sub."].get<double>(), 28.0, 1e-3);
    EXPECT_TRUE(sections[5].contains("Centroide Ysub"));
}

TEST(CliApply, RefusalsExitWithStatusTwoAndTheirMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {" --mass -1", "Deslocamento Inválido. Não pode ser menor que 0."},
        {" --mass 1e9", "Deslocamento Inválido. Não pode ser maior do que o valor máximo volumétrico para esta "
                        "embarcação: 19999,7997 [Vol]."},
        {" --draft 4 --trim-fixed 75.01", "Trim Fixo Inválido. Não pode ser maior que 75º ou menor que -75º."},
        {" --draft 4 --cg 100.5,0,0", "LCG Inválido. Não pode ser maior que Loa ou menor que 0."},
        {" --draft 4 --cg 100.5,0,0 --rho 0", "LCG Inválido. Não pode ser maior que Loa ou menor que 0."},
        {" --draft 4 --cg 50,0,6 --rho 0", "Densidade Negativa ou Igual a Zero."},
        {" --mass 1000 --cg 50,0,6 --rho -1.025", "Densidade Negativa ou Igual a Zero."},
        {" --draft 4 --cg 0,0,5",
         "Programa demorou demais ou não conseguiu convergir. Tente um CG mais razoável."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = runCli("apply " + kBarge + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
    }
}

TEST(CliApply, EmptyConditionHasOnlyTheHullRows) {
    const CliRun r = runCli("apply " + kBarge + " --draft 0");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["outcome"], "empty");
    EXPECT_EQ(j["particulars"]["Pontal"], 10.0);
    EXPECT_TRUE(j["particulars"]["Desloc. [Vol]"].is_null());
    EXPECT_TRUE(j["sections"].empty());
}

TEST(CliSolve, FreeTrimAndFixedTrimOnTheBarge) {
    {
        const CliRun r = runCli("solve " + kBarge + " --volume 8000 --free-trim --cg 50,0,6");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_TRUE(j["converged"].get<bool>());
        EXPECT_NEAR(j["correcao"][0].get<double>(), 4.0 - 5.0, 1e-4);
        EXPECT_NEAR(j["correcao"][1].get<double>(), 0.0, 1e-4);
        EXPECT_NEAR(j["DeslocCalc"].get<double>(), 8000.0, 0.01);
    }
    {
        const CliRun r = runCli("solve " + kBarge + " --volume 1e6 --trim 0");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_FALSE(j["converged"].get<bool>());
        EXPECT_EQ(j["correcao"][1], 90.0);
    }
}
