/*
 * Runs the import command on offset files and checks the hull it prints. It covers the box barge's
 * dimensions, stations and point cloud, and the origin read from a file's coordinates. It also
 * covers the refusal of a bad or missing file, and how --keep-order keeps each station's outline
 * as given while refusing one that crosses itself.
 */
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
    // The box is 100 long, 20 wide and 10 deep, with 11 stations 10 m apart; each station has six
    // points and a girth of 10 + 20 + 10 = 40.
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
    // Each full station runs from the deck edge at Y -10 across to the deck edge at Y +10.
    EXPECT_EQ(j["Nuvem"][0][0], nlohmann::json::array({0.0, -10.0, 10.0}));
    EXPECT_EQ(j["Nuvem"][0][5], nlohmann::json::array({0.0, 10.0, 10.0}));
    EXPECT_EQ(j["origin"], nlohmann::json::parse(R"({"X": 0.0, "Y": 0.0, "Z": 0.0})"));
}

TEST(CliImport, StatesWhereTheZeroLiesInTheFile) {
    const fs::path moved = fs::temp_directory_path() / ("tavrels_moved_" + std::to_string(::getpid()) + ".txt");
    // X runs from -12.5 to 30 and Z from -3 to 2, so the depth is 2 - (-3) = 5 and the origin sits
    // at X -12.5, Z -3.
    std::ofstream(moved, std::ios::binary) << "-12.5 0 -3\n-12.5 4 2\n30 0 -2.75\n30 4 2\n";
    const CliRun r = runCli("import '" + moved.string() + "'");
    fs::remove(moved);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["origin"], nlohmann::json::parse(R"({"X": -12.5, "Y": 0.0, "Z": -3.0})"));
    EXPECT_EQ(j["Depth"], 5.0);
}

TEST(CliImport, RefusedFileExitsWithStatusTwoAndNothingOnStdout) {
    const fs::path bad = fs::temp_directory_path() / ("tavrels_bad_offsets_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(bad, std::ios::binary);
        // The tab in the second line is refused as an invalid character.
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
    // The message for a missing file names that file.
    EXPECT_NE(missing.err.find("tavrels_no_such_file.txt"), std::string::npos);
}

TEST(CliImport, KeepOrderKeepsTheOutlineOfEachStationAndRefusesOneThatCrossesItself) {
    // A bulb: the neck at (0.5, 2.5) lies nearer the keel than the bulb's top (2, 2).
    const char* outline[] = {"0 0", "2 0", "2 2", "0.5 2.5", "0.5 3", "3 3.5", "3 6", "0 6"};
    const fs::path bulb = fs::temp_directory_path() / ("tavrels_bulb_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(bulb, std::ios::binary);
        // Writes two stations, at X 0 and X 10, each with the same eight-point outline.
        for (const char* x : {"0", "10"})
            for (const char* p : outline) f << x << ' ' << p << '\n';
    }
    const CliRun kept = runCli("import --keep-order '" + bulb.string() + "'");
    const CliRun reordered = runCli("import '" + bulb.string() + "'");
    fs::remove(bulb);
    ASSERT_EQ(kept.status, 0) << kept.err;
    const auto j = nlohmann::json::parse(kept.out);
    // The full station: the mirror of the outline, then the outline as given.
    EXPECT_EQ(j["Nuvem"][0][8], nlohmann::json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(j["Nuvem"][0][11], nlohmann::json::array({0.0, 0.5, 2.5}));
    EXPECT_EQ(j["Nuvem"][0][15], nlohmann::json::array({0.0, 0.0, 6.0}));
    ASSERT_EQ(reordered.status, 0) << reordered.err;
    // Without --keep-order the points are reordered, so the neck is no longer at index 11.
    EXPECT_NE(nlohmann::json::parse(reordered.out)["Nuvem"][0][11], j["Nuvem"][0][11]);

    const fs::path eight = fs::temp_directory_path() / ("tavrels_eight_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(eight, std::ios::binary);
        // The segment from (0, 2) to (2, 4) and the segment from (0, 4) to (1, 1) meet at (0.5,
        // 2.5), so this outline crosses itself.
        for (const char* x : {"3.5", "8"})
            for (const char* p : {"0 0", "2 0", "0 2", "2 4", "0 4", "1 1"}) f << x << ' ' << p << '\n';
    }
    const CliRun crossed = runCli("hydro --keep-order '" + eight.string() + "' --waterline 1");
    fs::remove(eight);
    EXPECT_EQ(crossed.status, 2);
    EXPECT_TRUE(crossed.out.empty());
    // The refusal names the first station by its X, printed with four decimals.
    EXPECT_NE(crossed.err.find("X = 3.5000"), std::string::npos) << crossed.err;
}

}  // namespace
