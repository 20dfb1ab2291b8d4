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

TEST(CliImport, PrintsTheHullOfASample) {
    const std::string path = std::string(TAVRELS_SAMPLES_DIR) + "/box_barge.txt";
    const CliRun r = runCli("import '" + path + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["filename"], path);
    EXPECT_EQ(j["Loa"], 100.0);
    EXPECT_EQ(j["Boca"], 20.0);
    EXPECT_EQ(j["Depth"], 10.0);
    EXPECT_EQ(j["stations"], 11);
    ASSERT_EQ(j["xbal"].size(), 11u);
    EXPECT_EQ(j["xbal"][1], 10.0);
    EXPECT_EQ(j["qz"].size(), 11u);
    EXPECT_EQ(j["perTot"][0], 40.0);
    EXPECT_EQ(j["points_per_station"][0], 6);
    EXPECT_EQ(j["limits"]["Yneg"], -10.0);
    EXPECT_EQ(j["limits"]["Zpos"], 10.0);
    ASSERT_EQ(j["Nuvem"].size(), 11u);
    EXPECT_EQ(j["Nuvem"][0][0], nlohmann::json::array({0.0, -10.0, 10.0}));
    EXPECT_EQ(j["Nuvem"][0][5], nlohmann::json::array({0.0, 10.0, 10.0}));
}

TEST(CliImport, RefusedFileExitsWithStatusTwoAndNothingOnStdout) {
    const fs::path bad = fs::temp_directory_path() / ("tavrels_bad_offsets_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(bad, std::ios::binary);
        f << "0 0 0\n0\t1 1\n";
    }
    const CliRun r = runCli("import '" + bad.string() + "'");
    fs::remove(bad);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("Algum caractere inválido no arquivo das cotas (.txt)."), std::string::npos);

    const CliRun missing = runCli("import '" + (fs::temp_directory_path() / "tavrels_no_such_file.txt").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_NE(missing.err.find("tavrels_no_such_file.txt"), std::string::npos);
}

}  // namespace
