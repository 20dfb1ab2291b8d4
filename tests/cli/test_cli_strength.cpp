// strength: shear force and bending moment of a condition made of weight items.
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

// Each test gets a directory named by the process id; file() writes into it, and TearDown removes
// it with everything in it, the reports included.
class CliStrength : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tavrels_strength_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        // Returned shell-quoted, ready to be appended to a command line.
        return shellQuoted(p.string());
    }
    // The box barge with 7200 t over its length and 1000 t over 45..55.
    std::string barge() {
        // The items file uses CRLF line ends. Weight is 7200/100 = 72 t/m everywhere plus 1000/10
        // = 100 t/m over 45..55, 8200 t in all. The box at 8200 t has a buoyancy of 82 t/m, so the
        // net load is −10 t/m outside 45..55 and +90 t/m inside.
        return sample("box_barge.txt") + " --items " +
               file("barca.csv",
                    "name,mass,lcg,tcg,vcg,fsm,x_aft,x_fwd\r\nCasco e carga,7200,50,0,5,,0,100\r\n"
                    "Porão central,1000,50,0,3,,45,55\r\n");
    }
};

// Returns the row whose x lies within 1e-9 of the given x. If none does, it records a non-fatal
// failure and returns a static null json.
const nlohmann::json& rowAt(const nlohmann::json& rows, double x) {
    for (const auto& r : rows)
        if (std::abs(r["x"].get<double>() - x) < 1e-9) return r;
    static const nlohmann::json none;
    ADD_FAILURE() << "no row at " << x;
    return none;
}

}  // namespace

TEST_F(CliStrength, BoxBargeInTonnesAndKilonewtons) {
    const CliRun r = runCli("strength " + barge());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // Shear grows as 10·x to 450 at 45, then falls by 90 t/m to 0 at 50 and to −450 at 55. The
    // moment is the shear's area up to 50: ½·45·450 + ½·5·450 = 10125 + 1125 = 11250.
    EXPECT_NEAR(j["max"]["BM"].get<double>(), 11250, 0.1);
    EXPECT_NEAR(j["max"]["xBM"].get<double>(), 50, 1e-6);
    EXPECT_NEAR(std::abs(j["max"]["SF"].get<double>()), 450, 0.01);
    // The kilonewton values are the tonne values times 9.81.
    EXPECT_NEAR(j["max"]["BM_kN"].get<double>(), 11250 * 9.81, 1);
    EXPECT_NEAR(j["closing"]["BM"].get<double>(), 0, 1);
    EXPECT_EQ(j["closing"]["corrected"], "linear");
    EXPECT_NE(j["sign"].get<std::string>().find("tosamento (sagging)"), std::string::npos);
    // Without allowables the output has no pass or fail key.
    EXPECT_FALSE(j.contains("passed"));
    const auto& rows = j["rows"];
    EXPECT_NEAR(rowAt(rows, 45)["SF"].get<double>(), 450, 0.01);
    EXPECT_NEAR(rowAt(rows, 50)["SF"].get<double>(), 0, 0.01);
    EXPECT_NEAR(rowAt(rows, 55)["SF"].get<double>(), -450, 0.01);
    EXPECT_NEAR(rowAt(rows, 55)["SF_kN"].get<double>(), -450 * 9.81, 0.1);
    // The first row is exactly 0; the last is only near 0, after the linear closing correction.
    EXPECT_EQ(rows.front()["BM"].get<double>(), 0.0);
    EXPECT_NEAR(rows.back()["BM"].get<double>(), 0.0, 1e-6);

    // The rows as a table, one line per row after the header.
    const CliRun csv = runCli("strength " + barge() + " --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // rfind at position 0 matches only at the start, so the header, CRLF included, must be the
    // first line.
    EXPECT_EQ(csv.out.rfind("x,weight,buoyancy,load,SF,BM,SF_kN,BM_kN\r\n", 0), 0u) << csv.out.substr(0, 80);
    std::size_t lines = 0;
    for (const char c : csv.out) lines += c == '\n';
    // Counting '\n' counts one per CRLF line: the header plus one line per JSON row.
    EXPECT_EQ(lines, rows.size() + 1);
}

TEST_F(CliStrength, AllowablesAsNumbersAndFiles) {
    const CliRun ok = runCli("strength " + barge() + " --allowable-sf 500 --allowable-bm 12500");
    ASSERT_EQ(ok.status, 0) << ok.err;
    const auto j = nlohmann::json::parse(ok.out);
    EXPECT_TRUE(j["passed"].get<bool>());
    // 450 / 500 and 11250 / 12500 are both 90 %.
    EXPECT_NEAR(j["allowed"]["SF"]["percent"].get<double>(), 90, 0.01);
    EXPECT_NEAR(j["allowed"]["BM"]["percent"].get<double>(), 90, 0.01);
    EXPECT_NEAR(rowAt(j["rows"], 50)["BM_percent"].get<double>(), 90, 0.01);

    // A curve tighter near 38 than the moment there, though the largest
    // moment at 50 is within its own allowable.
    const CliRun dip = runCli("strength " + barge() + " --allowable-bm " +
                              file("bm.csv", "x,bm\n0,20000\n38,7000\n60,20000\n100,20000\n"));
    // Up to 45 the moment is 5·x², so at 38 it is 5 · 38² = 7220, above the 7000 allowed there.
    // The check fails, and the worst point is reported near 38 rather than at 50.
    ASSERT_EQ(dip.status, 0) << dip.err;
    const auto d = nlohmann::json::parse(dip.out);
    EXPECT_FALSE(d["passed"].get<bool>());
    EXPECT_NEAR(d["allowed"]["BM"]["x"].get<double>(), 38, 0.5);
    // Only a moment curve was given, so there is no shear entry.
    EXPECT_FALSE(d["allowed"].contains("SF"));
}

TEST_F(CliStrength, Refusals) {
    const std::string box = sample("box_barge.txt");
    const struct {
        std::string args, message;
    } cases[] = {
        {"strength " + box + " --mass 8200 --cg 50,0,4", "precisa dos itens de carga"},
        {"strength " + box + " --items " +
             file("terco.csv", "name,mass,lcg,tcg,vcg,fsm,x_aft,x_fwd\nleve,8000,50,0,5,,0,100\ncarga,200,12,0,3,,0,10\n"),
         "Item 2 (\"carga\"): LCG fora do terço médio"},
        {"strength " + barge() + " --allowable-sf 0", "--allowable-sf: o valor admissível deve ser maior que 0."},
        {"strength " + barge() + " --allowable-bm " + file("sf.csv", "x,sf\n0,100\n"),
         "--allowable-bm: Linha 1: cabeçalho inválido. Use x,bm."},
        {"strength " + barge() + " --allowable-sf " + shellQuoted((dir / "nao_existe.csv").string()),
         "Não foi possível ler o arquivo de valores admissíveis"},
    };
    // The cases cover --mass with --cg, which gives no items to spread, and item 2, which spans
    // 0..10 with an LCG of 12, outside that span's middle third of 10/3..20/3. They also cover a
    // curve file headed x,sf, which is refused for --allowable-bm. Each must exit 2 with nothing
    // on stdout.
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
}

// report --strength: the section after the others, refused as strength refuses.
TEST_F(CliStrength, ReportGainsTheSection) {
    const std::string out = shellQuoted((dir / "r.pdf").string());
    // The report lists its sections in the JSON it prints, while the PDF goes to the --out path.
    const CliRun r = runCli("report " + barge() + " --strength --allowable-bm 12500 --out " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["sections"].back(), "Resistência Longitudinal");
    EXPECT_TRUE(fs::exists(dir / "r.pdf"));

    const CliRun noItems =
        runCli("report " + sample("box_barge.txt") + " --mass 8200 --cg 50,0,4 --strength --out " + out + "2");
    EXPECT_EQ(noItems.status, 2);
    EXPECT_NE(noItems.err.find("precisa dos itens de carga"), std::string::npos) << noItems.err;
    EXPECT_FALSE(fs::exists(dir / "r.pdf2"));
    EXPECT_EQ(runCli("report " + barge() + " --allowable-bm 12500 --out " + out).status, 2);  // needs --strength
}

namespace {

// --fill: the tank's fluid weighs along its own length (uniform over a wing
// tank of the box barge), not at its LCG.
TEST_F(CliStrength, AFilledTankWeighsAlongItsLength) {
    // 7800 t over 0..100 is 78 t/m.
    const std::string items = file("leve.csv", "name,mass,lcg,tcg,vcg,fsm,x_aft,x_fwd\nCasco,7800,50,0,5,,0,100\n");
    const std::string comps = file("tanques.csv", "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density\n"
                                                  "W,40,60,5,10,0,4,,1.025\n");
    const CliRun r = runCli("strength " + sample("box_barge.txt") + " --items " + items + " --compartments " + comps +
                            " --fill W=50");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // Half of the 20 × 5 × 4 = 400 m³ tank is 200 m³, or 205 t at 1.025, so the weight is 8005.
    // Each row inside 40..60 carries 78 + 205/20 = 88.25 t/m.
    EXPECT_NEAR(j["weight"].get<double>(), 8005, 1e-6);
    for (const auto& row : j["rows"]) {
        const double x = row["x"].get<double>();
        // Rows at the tank's ends are left out; only rows strictly inside are checked.
        if (x > 40 && x < 60) {
            EXPECT_NEAR(row["weight"].get<double>(), 88.25, 1e-6) << x;
        }
    }
}

}  // namespace
