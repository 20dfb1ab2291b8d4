/*
 * Runs the command-line tool's slice subcommand on meshes and checks the station text it prints,
 * then reads that text back through hydro and import to confirm it describes the same hull. A
 * generated box is written as a binary STL to a temporary file and sliced at a scale that turns
 * millimetres into metres. The hydrostatics from that text are then compared key by key with those
 * from the mesh itself. Refused inputs must exit with status 2, print nothing on stdout and name
 * their cause on stderr.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../core/mesh_fixtures.h"
#include "cli_run.h"

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::shellQuoted;
namespace fs = std::filesystem;

fs::path writeTemp(const std::string& name, const std::string& contents) {
    // The process id in the name keeps test processes running at the same time from writing the
    // same file. An existing file is overwritten, and the caller removes it.
    const fs::path p = fs::temp_directory_path() / ("tavrels_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(p, std::ios::binary) << contents;
    return p;
}

TEST(CliSlice, WritesOrderedStationsThatImportIntoTheSameHull) {
    // A box in millimetres, 100 x 20 x 10 m.
    const fs::path stl = writeTemp("box.stl", tavrels::meshes::binaryStl(tavrels::meshes::box(100000, 20000, 10000)));
    // Shared by slice and by the mesh run of hydro so both cut the same hull: 0.001 turns the
    // box's 100000 mm into 100 m.
    const std::string opts = " --stations 5 --scale 0.001";
    const CliRun sliced = runCli("slice " + shellQuoted(stl.string()) + opts);
    ASSERT_EQ(sliced.status, 0) << sliced.err;
    // One station: keel on the centreline, bilge, deck edge, deck on the centreline.
    std::istringstream lines(sliced.out);
    std::string first[4];
    // Fills the four strings with the first four lines; a line past the end leaves its string
    // empty and the comparisons below fail.
    for (std::string& l : first) std::getline(lines, l);
    EXPECT_EQ(first[0], "0 0 0");
    EXPECT_EQ(first[1], "0 10 0");
    EXPECT_EQ(first[2], "0 10 10");
    EXPECT_EQ(first[3], "0 0 10");
    // Five stations of four points each make 5 × 4 = 20 lines, so no blank line separates
    // stations.
    EXPECT_EQ(std::count(sliced.out.begin(), sliced.out.end(), '\n'), 20);

    const fs::path txt = writeTemp("box.txt", sliced.out);
    // At waterline 4 the 100 × 20 m box displaces 100 × 20 × 4 = 8000, the value checked on the
    // mesh run below.
    const CliRun fromText = runCli("hydro --keep-order " + shellQuoted(txt.string()) + " --waterline 4");
    const CliRun fromMesh = runCli("hydro " + shellQuoted(stl.string()) + opts + " --waterline 4");
    // Removed before the asserts, since a failing ASSERT returns from the test and would leave the
    // files behind.
    fs::remove(stl);
    fs::remove(txt);
    ASSERT_EQ(fromText.status, 0) << fromText.err;
    ASSERT_EQ(fromMesh.status, 0) << fromMesh.err;
    const auto a = nlohmann::json::parse(fromText.out), b = nlohmann::json::parse(fromMesh.out);
    EXPECT_NEAR(b["DeslocCalc"].get<double>(), 8000.0, 1e-3);
    // The tolerance is relative with a floor: 1e-6 of the value but never below 1e-6 absolute,
    // e.g. 8e-3 for 8000 and 1e-6 for a value of 0.5.
    for (const char* k : {"DeslocCalc", "LCBcalc", "VCBcalc", "AreaWP", "AreaMol"})
        EXPECT_NEAR(a[k].get<double>(), b[k].get<double>(), 1e-6 * std::max(1.0, std::fabs(b[k].get<double>()))) << k;
}

TEST(CliSlice, TheTextOfALargeScaleImportsBack) {
    // The bulb hull in millimetres: X = 100000 once printed as 1e+05, which
    // the offsets refuse ('+' is no character of theirs).
    const CliRun sliced = runCli("slice " + tavrels::clitest::sample("bulb_hull.stl") + " --scale 1000");
    ASSERT_EQ(sliced.status, 0) << sliced.err;
    // No exponent letter and no plus sign anywhere in the text, so every number is written as a
    // plain decimal.
    EXPECT_EQ(sliced.out.find_first_of("eE+"), std::string::npos);
    EXPECT_NE(sliced.out.find("\n100000 "), std::string::npos);
    const fs::path txt = writeTemp("bulb_mm.txt", sliced.out);
    const CliRun back = runCli("import --keep-order " + shellQuoted(txt.string()));
    fs::remove(txt);
    ASSERT_EQ(back.status, 0) << back.err;
    // Exact equality: the printed 100000 must read back as the very same double.
    EXPECT_EQ(nlohmann::json::parse(back.out)["Loa"].get<double>(), 100000.0);
}

TEST(CliSlice, RefusedMeshesPrintNothing) {
    tavrels::meshes::Corners holed = tavrels::meshes::box(100, 20, 10);
    // Drops the last three corners, one triangle, so the box is left with open edges.
    holed.resize(holed.size() - 3);
    const fs::path open = writeTemp("open.stl", tavrels::meshes::binaryStl(holed));
    const fs::path empty = writeTemp("empty.stl", "");
    const struct {
        std::string args, expected;
    } cases[] = {
        {"slice " + shellQuoted(open.string()), "arestas abertas"},
        {"import " + shellQuoted(open.string()), "arestas abertas"},
        {"slice " + shellQuoted(empty.string()), "O arquivo STL está vazio."},
        {"slice " + shellQuoted(open.string()) + " --spacing middle", "--spacing"},
        {"slice " + shellQuoted(open.string()) + " --stations 1.5", "--stations"},
        {"slice " + shellQuoted(open.string()) + " --scale nan", "--scale"},
        // refused for what the scale does, before the shape is looked at
        {"slice " + shellQuoted(open.string()) + " --scale 1e-300", "A malha é pequena demais"},
        {"slice " + shellQuoted(open.string()) + " --scale 1e300", "A escala é grande demais"},
    };
    // Each case must exit 2 with empty stdout and its text on stderr. The option cases run on the
    // open mesh yet expect the option's name rather than the open-edge message.
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << ": " << r.err;
    }
    fs::remove(open);
    fs::remove(empty);
}

}  // namespace
