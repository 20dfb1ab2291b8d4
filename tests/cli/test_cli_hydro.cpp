/*
 * Runs the hydro command on hull samples at a given waterline, heel and trim and checks its
 * hydrostatics JSON. It covers the closed forms of the 100 x 20 x 10 box barge, the effect of heel
 * and trim, a positive answer from every sample, null for non-finite values, and status 2 for a
 * missing file.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;

namespace fs = std::filesystem;

// Wraps the sample path in single quotes so the shell passes it as one word.
std::string sample(const char* name) {
    std::string s = "'";
    s.append(TAVRELS_SAMPLES_DIR).append("/").append(name).append("'");
    return s;
}

TEST(CliHydro, BoxBargeClosedForms) {
    const CliRun r = runCli("hydro " + sample("box_barge.txt") + " --waterline 4");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // At draft 4 the box holds 8000 m³, with its LCB at mid-length 50 and its VCB at half the
    // draft, 2.
    EXPECT_NEAR(j["DeslocCalc"].get<double>(), 100 * 20 * 4, 1e-6);
    EXPECT_NEAR(j["LCBcalc"].get<double>(), 50, 1e-9);
    EXPECT_NEAR(j["VCBcalc"].get<double>(), 2, 1e-9);
    EXPECT_NEAR(j["AreaWP"].get<double>(), 2000, 1e-6);
    // Wetted area is the bottom plus two sides along 100 m, 100 * (20 + 4 + 4); the ends are not
    // counted.
    EXPECT_NEAR(j["AreaMol"].get<double>(), 100 * (20 + 8), 1e-6);
    // A box fills each of its enclosing forms, so all four coefficients are 1.
    for (const char* k : {"Cb", "Cp", "Cm", "Cwp"}) EXPECT_NEAR(j[k].get<double>(), 1.0, 1e-9) << k;
    for (const char* k : {"Tapp", "Tfpp", "Tmn", "Tlcf", "Tabs"}) EXPECT_NEAR(j[k].get<double>(), 4.0, 1e-9) << k;
    for (const char* k : {"TCBcalc", "LCFao", "LCFaep", "TCF", "Lwl", "MaxBwl"}) EXPECT_TRUE(j[k].is_number()) << k;
    // There are eleven stations, one every 10 m, and each section centroid has three coordinates.
    ASSERT_EQ(j["xbal2"].size(), 11u);
    EXPECT_EQ(j["areabal2"].size(), 11u);
    EXPECT_EQ(j["perSubCUM2"].size(), 11u);
    ASSERT_EQ(j["centrobal2"].size(), 11u);
    EXPECT_EQ(j["centrobal2"][3].size(), 3u);
    // The waterplane outline ends on the point it started from.
    EXPECT_EQ(j["WP"].front(), j["WP"].back());  // closed outline
}

// Heel turns the hull before the integration; trim slopes the waterline.
TEST(CliHydro, HeelAndTrim) {
    // At 20º of heel the volume stays 100 * 20 * 5 = 10000, because 10 * tan 20º is about 3.64,
    // which keeps the deck edge dry (8.64) and the bilge wet (1.36).
    CliRun r = runCli("hydro " + sample("box_barge.txt") + " --waterline 5 --heel 20");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_NEAR(j["DeslocCalc"].get<double>(), 10000, 1e-3);
    EXPECT_LT(j["TCBcalc"].get<double>(), -1.0);  // buoyancy moves to the side that goes down
    r = runCli("hydro " + sample("box_barge.txt") + " --waterline 4 --trim 1.5");
    ASSERT_EQ(r.status, 0) << r.err;
    j = nlohmann::json::parse(r.out);
    EXPECT_GT(j["Tapp"].get<double>(), j["Tfpp"].get<double>());  // positive trim raises the bow
    // Under this trim the box's LCF stays at mid-length 50.
    EXPECT_NEAR(j["LCFaep"].get<double>(), 50, 1e-4);
}

TEST(CliHydro, EverySampleAnswers) {
    // Every sample must give a positive volume and a numeric VCB in the same heeled and trimmed
    // condition.
    for (const char* f : {"box_barge.txt", "wigley.txt", "series60_cb060.txt", "kcs.txt"}) {
        const CliRun r = runCli("hydro " + sample(f) + " --waterline 5 --trim 0.5 --heel 10");
        ASSERT_EQ(r.status, 0) << f << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_GT(j["DeslocCalc"].get<double>(), 0.0) << f;
        EXPECT_TRUE(j["VCBcalc"].is_number()) << f;
    }
}

// No waterplane: the non-finite coefficient is written as null.
TEST(CliHydro, NonFiniteAsNull) {
    // A waterline of 12 lies above the 10 m depth, so no waterplane is cut.
    const CliRun r = runCli("hydro " + sample("box_barge.txt") + " --waterline 12");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_TRUE(j["Cwp"].is_null());
    EXPECT_EQ(j["AreaWP"], 0.0);
    EXPECT_TRUE(j["WP"].empty());
}

TEST(CliHydro, RefusedFile) {
    const CliRun r = runCli("hydro '/nonexistent/hull.txt' --waterline 3");
    // An unreadable file is refused with status 2 and a message, and no JSON is printed.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
}

}  // namespace
