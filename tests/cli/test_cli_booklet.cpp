// curves, kn and maxkg from the batch tool: results, agreement with apply and
// gz, refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;

constexpr double kDeg = std::numbers::pi / 180.0;

nlohmann::ordered_json parsed(const CliRun& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    return nlohmann::ordered_json::parse(r.out);
}

TEST(CliCurves, KeysInOrderAndBoxValues) {
    const auto j = parsed(runCli("curves " + sample("box_barge.txt") + " --drafts 2,8,3 --rho 1"));
    ASSERT_EQ(j["rows"].size(), 3u);
    const std::vector<std::string> keys = {
        "Calado", "Desloc. [Vol]", "Desloc. [Massa]", "LCB", "VCB", "LCF", "Área Plano Flut.",
        "Massa por Unid. Imersão", "BMt", "BMl", "KMt", "KMl", "Momento Trim 1º", "Área Molhada",
        "Cb", "Cp", "Cm", "Cwp"};
    std::vector<std::string> got;
    for (const auto& [k, v] : j["rows"][1].items()) got.push_back(k);
    EXPECT_EQ(got, keys);
    const auto& row = j["rows"][2];  // T = 8
    EXPECT_DOUBLE_EQ(row["Calado"].get<double>(), 8.0);
    EXPECT_NEAR(row["Desloc. [Massa]"].get<double>(), 16000.0, 1e-6);
    EXPECT_NEAR(row["KMt"].get<double>(), 4.0 + 400.0 / 96.0, 1e-9);
}

TEST(CliCurves, WhatDoesNotExistIsNullAndDraftsAboveTheDataAreMarked) {
    // Draft 0 of the Wigley hull: no volume, no waterplane; KCS to above its
    // data's lowest top (the default range runs to the depth).
    const auto w = parsed(runCli("curves " + sample("wigley.txt") + " --drafts 0,5,5"));
    for (const char* k : {"LCB", "VCB", "LCF", "BMt", "KMl", "Cb", "Cp", "Cm", "Cwp"})
        EXPECT_TRUE(w["rows"][0][k].is_null()) << k;
    EXPECT_EQ(w["rows"][0]["Desloc. [Vol]"].get<double>(), 0.0);
    EXPECT_FALSE(w["rows"][1]["Cwp"].is_null());
    EXPECT_EQ(w["above_data"], nlohmann::json::parse("[false, false]"));

    const auto k = parsed(runCli("curves " + sample("kcs.txt") + " --drafts 10,30,10"));
    ASSERT_EQ(k["above_data"].size(), 3u);
    EXPECT_FALSE(k["above_data"][0].get<bool>());
    EXPECT_TRUE(k["above_data"][2].get<bool>());
    EXPECT_TRUE(k["rows"][2]["Cb"].is_null());
    EXPECT_LT(k["rows"][0]["Cb"].get<double>(), 1.0);
}

TEST(CliCurves, AgreesWithApplyAtTheSameDraft) {
    const auto c = parsed(runCli("curves " + sample("wigley.txt") + " --drafts 5,5,1"));
    const auto a = parsed(runCli("apply " + sample("wigley.txt") + " --draft 5 --trim-fixed 0 --cg 50,0,3"));
    const auto& row = c["rows"][0];
    const auto& p = a["particulars"];
    const std::vector<std::pair<std::string, std::string>> shared = {
        {"Desloc. [Vol]", "Desloc. [Vol]"}, {"Desloc. [Massa]", "Desloc. [Massa]"}, {"LCB", "LCB a.p.E.P."},
        {"VCB", "VCB a.p.L.B."}, {"LCF", "LCF a.p.E.P."}, {"Área Plano Flut.", "Área Plano Flut."},
        {"Área Molhada", "Área Molhada"}, {"BMt", "BMt"}, {"Cb", "Cb"}, {"Cp", "Cp"}, {"Cm", "Cm"}, {"Cwp", "Cwp"}};
    for (const auto& [ck, ak] : shared) {
        const double v = p[ak].get<double>();
        EXPECT_NEAR(row[ck].get<double>(), v, 1e-5 * std::max(1.0, std::abs(v))) << ck;
    }
}

TEST(CliKn, BoxWallSidedAndGzAgreesAtFixedTrim) {
    // Box barge L 100, B 20 at T 4 (8200 t): wall-sided to 21.8 degrees.
    const auto kn = parsed(runCli("kn " + sample("box_barge.txt") + " --masses 8200 --angles 0,10,20 --trim-fixed 0"));
    ASSERT_EQ(kn["angles"].size(), 3u);
    const auto& row = kn["rows"][0];
    EXPECT_NEAR(row["Desloc. [Vol]"].get<double>(), 8000.0, 1e-9);
    const double T = 4, BM = 400.0 / (12 * T), KM = T / 2 + BM;
    for (std::size_t k = 0; k < 3; ++k) {
        const double phi = kn["angles"][k].get<double>() * kDeg;
        EXPECT_NEAR(row["KN"][k].get<double>(), std::sin(phi) * (KM + BM * std::tan(phi) * std::tan(phi) / 2), 1e-4);
    }
    // The sweep of the window with KG 6 at the same displacement and trim.
    const double KG = 6;
    const auto gz = parsed(runCli("gz " + sample("box_barge.txt") + " --mass 8200 --trim-fixed 0 --cg 50,0,6 --to 20 --step 10"));
    ASSERT_EQ(gz["rows"].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const double phi = kn["angles"][k].get<double>() * kDeg;
        EXPECT_NEAR(gz["rows"][k]["GZ"].get<double>(), row["KN"][k].get<double>() - KG * std::sin(phi), 1e-5);
    }
}

TEST(CliMaxKg, OneRowPerDisplacementWithItsCriterion) {
    const auto j = parsed(runCli("maxkg " + sample("box_barge.txt") + " --volumes 8000,12000 --to 90"));
    ASSERT_EQ(j["rows"].size(), 2u);
    for (const auto& row : j["rows"]) {
        std::vector<std::string> got;
        for (const auto& [k, v] : row.items()) got.push_back(k);
        EXPECT_EQ(got, (std::vector<std::string>{"Desloc. [Vol]", "Desloc. [Massa]", "LCG", "KG máx.",
                                                 "Critério limitante"}));
        EXPECT_TRUE(row["KG máx."].is_number());
        const int c = row["Critério limitante"].get<int>();
        EXPECT_TRUE(c >= 1 && c <= 6) << c;
    }
    // No KG passes a GM of 1000: null with the reason.
    const auto none = parsed(runCli("maxkg " + sample("box_barge.txt") + " --volumes 8000 --to 60 --cr6 1000"));
    EXPECT_TRUE(none["rows"][0]["KG máx."].is_null());
    EXPECT_EQ(none["rows"][0]["Critério limitante"], "Nenhum KG maior ou igual a 0 atende a todos os critérios.");
}

TEST(CliBooklet, RefusalsSayWhyAndPrintNothing) {
    const std::string box = sample("box_barge.txt");
    const std::string wigley = sample("wigley.txt");
    std::string manyVolumes = "8000", hundredAngles = "0";
    for (int i = 1; i < 2501; ++i) manyVolumes += ",8000";
    for (int i = 1; i < 100; ++i) hundredAngles.append(",").append(std::to_string(i));
    struct Case {
        std::string args;
        std::string message;  // the start of stderr
    };
    const std::vector<Case> cases = {
        {"curves " + box + " --drafts 1,5,0", "Passo Inválido."},
        {"curves " + box + " --drafts 1,5,-1", "Passo Inválido."},
        {"curves " + box + " --drafts 5,1,1", "Intervalo Inválido."},
        {"curves " + box + " --drafts 1,5", "--drafts"},
        {"curves " + box + " --drafts 1,x,1", "--drafts"},
        {"curves " + box + " --drafts 0,10,0.0001", "Passo muito pequeno: a tabela passaria de 100000 calados."},
        {"curves " + box + " --drafts 0,5,1 --rho 1e-320", "Densidade Inválida. Não pode ser menor que 0,1 t/m³."},
        {"kn " + box + " --volumes 30000", "Deslocamento Inválido. Não pode ser maior do que o valor máximo"},
        {"kn " + box + " --masses ''", "Nenhum deslocamento informado."},
        {"kn " + box + " --masses 1000 --angles ''", "Nenhum ângulo informado."},
        {"kn " + box + " --masses 1000,-2", "Deslocamento Inválido. Não pode ser menor que 0."},
        {"maxkg " + box + " --masses 40000", "Deslocamento Inválido. Não pode ser maior do que o valor máximo"},
        {"maxkg " + box + " --volumes ''", "Nenhum deslocamento informado."},
        {"maxkg " + box + " --volumes 8000 --step 0", "Ângulos Inválidos."},
        {"maxkg " + box + " --volumes 8000 --to 20", "Algum ângulo ou intervalo"},
        // each trial's sweep within its limit, the whole search not
        {"maxkg " + wigley + " --volumes 1000 --from 0 --to 180 --step 0.0018",
         "Cálculo grande demais: 1 deslocamento × 100000 ângulos × 8 valores de KG passam do limite de 250000"},
        {"kn " + box + " --volumes " + manyVolumes + " --angles " + hundredAngles,
         "Cálculo grande demais: 2501 deslocamentos × 100 ângulos passam do limite de 250000"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.args << ": " << r.err;
    }
}

}  // namespace
