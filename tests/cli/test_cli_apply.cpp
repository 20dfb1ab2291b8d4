#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"

#include <algorithm>
#include <cmath>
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
        {" --draft 10 --cg 50,0,6", "Deslocamento Inválido. Não pode ser maior do que o valor máximo volumétrico para esta "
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

// "solve" prints the floating position as "Aplicar" finds it: for the same
// condition the two agree on every quantity they both print (the sinkage is
// counted from different reference drafts, their sum is the same).
TEST(CliSolve, AgreesWithApplyOnTheFloatingPosition) {
    const std::pair<const char*, const char*> shared[] = {
        {"DeslocCalc", "Desloc. [Vol]"}, {"Tapp", "Calado na aPP"},      {"Tmn", "Calado na MN"},
        {"Tfpp", "Calado na fPP"},       {"Tlcf", "Calado em LCF"},      {"Tabs", "Calado Absoluto"},
        {"LCBcalc", "LCB a.p.E.P."},     {"TCBcalc", "TCB"},             {"LCFaep", "LCF a.p.E.P."},
        {"LCFao", "LCF a.p.O."},         {"AreaWP", "Área Plano Flut."}, {"AreaMol", "Área Molhada"},
        {"Lwl", "Lwl"},                  {"MaxBwl", "Boca Máx. Sub."},   {"Cb", "Cb"},
        {"Cp", "Cp"},                    {"Cm", "Cm"},                   {"Cwp", "Cwp"},
    };
    struct Case {
        const char* sample;
        double draft;  // the volume is the upright hull's at this draft
        const char* solveMode;
        const char* applyMode;
    };
    const Case cases[] = {
        {"box_barge", 3.0, " --trim 0", " --trim-fixed 0 --cg 50,0,6"},
        {"box_barge", 3.0, " --trim 2", " --trim-fixed 2 --cg 50,0,6"},
        {"series60_cb060", 3.9, " --free-trim --cg 60,0,5", " --cg 60,0,5"},
        {"wigley", 4.0, " --free-trim --cg 48,0,4", " --cg 48,0,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + c.solveMode);
        const std::string file = std::string("'") + TAVRELS_SAMPLES_DIR + "/" + c.sample + ".txt'";
        const CliRun imp = runCli("import " + file);
        ASSERT_EQ(imp.status, 0) << imp.err;
        const double L = nlohmann::json::parse(imp.out)["Loa"].get<double>();
        const CliRun hyd = runCli("hydro " + file + " --waterline " + std::to_string(c.draft));
        ASSERT_EQ(hyd.status, 0) << hyd.err;
        const std::string vol = nlohmann::json::parse(hyd.out)["DeslocCalc"].dump();

        const CliRun sr = runCli("solve " + file + " --volume " + vol + c.solveMode);
        const CliRun ar = runCli("apply " + file + " --mass " + vol + " --rho 1" + c.applyMode + " --pp 0," +
                                 nlohmann::json(L).dump());
        ASSERT_EQ(sr.status, 0) << sr.err;
        ASSERT_EQ(ar.status, 0) << ar.err;
        const auto s = nlohmann::json::parse(sr.out);
        const auto a = nlohmann::json::parse(ar.out);
        ASSERT_TRUE(s["converged"].get<bool>());
        ASSERT_EQ(a["outcome"], "applied");
        const auto& p = a["particulars"];
        for (const auto& [sk, ak] : shared) {
            const double x = s[sk].get<double>(), y = p[ak].get<double>();
            EXPECT_NEAR(x, y, 1e-5 * std::max(1.0, std::abs(y))) << sk;
        }
        EXPECT_NEAR(s["correcao"][1].get<double>(), a["correcaoProj"][1].get<double>(), 1e-4);
        EXPECT_NEAR(s["T0"].get<double>() + s["correcao"][0].get<double>(),
                    a["T0"].get<double>() + a["correcaoProj"][0].get<double>(), 1e-5);
        EXPECT_NEAR(s["VCBcalc"].get<double>() + s["correcao"][0].get<double>(), p["VCB a.p.L.B."].get<double>(),
                    1e-5);
    }
}

