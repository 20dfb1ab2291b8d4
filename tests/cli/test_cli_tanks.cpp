// Compartments and tanks: calibration tables, loading by filling.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <numbers>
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

// Each test gets a directory named by the process id; csv() writes files into it, and TearDown
// removes it.
class CliTanks : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tavrels_tanks_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string csv(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return shellQuoted(p.string());
    }
    // The header shared by every compartments file here; each test appends its rows to it.
    static constexpr const char* kHead = "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density\n";
    // The box barge's wing tank on +Y and a void space forward of it.
    std::string barge() { return csv("c.csv", std::string(kHead) + "WT,40,60,6,10,0,4,,1.025\nV,60,80,,,,,0.95,\n"); }
};

TEST_F(CliTanks, TableOfAWingTankMatchesTheBox) {
    const CliRun r = runCli("tanks " + sample("box_barge.txt") + " --compartments " + barge() + " --step 0.5");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["tanks"].size(), 2u);
    const auto& wt = j["tanks"][0];
    EXPECT_EQ(wt["name"], "WT");
    // 20 × 4 × 4 = 320 m³.
    EXPECT_NEAR(wt["capacity"].get<double>(), 320.0, 1e-9);
    const auto& rows = wt["rows"];
    ASSERT_EQ(rows.size(), 9u);  // 0, 0.5, ..., 3.5 and the capacity at 4
    // Row 4 is sounding 2: volume 20·4·2 = 160, 50 %, mass 160 · 1.025 = 164, and a centroid at x
    // 50, y (6+10)/2 = 8 and z 1. The free surface moment is density·l·b³/12 = 1.025·20·4³/12 ≈
    // 109.3.
    const auto& half = rows[4];
    EXPECT_NEAR(half["sounding"].get<double>(), 2.0, 1e-12);
    EXPECT_NEAR(half["volume"].get<double>(), 160.0, 1e-9);
    EXPECT_NEAR(half["percent"].get<double>(), 50.0, 1e-9);
    EXPECT_NEAR(half["mass"].get<double>(), 164.0, 1e-9);
    EXPECT_NEAR(half["lcg"].get<double>(), 50.0, 1e-9);
    EXPECT_NEAR(half["tcg"].get<double>(), 8.0, 1e-9);
    EXPECT_NEAR(half["vcg"].get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(half["fsm"].get<double>(), 1.025 * 20 * 64 / 12.0, 1e-9);
    // The empty and the full tank have no free surface, so their moment is exactly 0.
    EXPECT_EQ(rows[0]["fsm"], 0.0);
    EXPECT_EQ(rows[8]["fsm"], 0.0);
    EXPECT_NEAR(rows[8]["percent"].get<double>(), 100.0, 1e-9);
    // The void space: permeability scales the volume; no mass, no moment.
    const auto& v = j["tanks"][1];
    EXPECT_NEAR(v["capacity"].get<double>(), 0.95 * 20 * 20 * 10, 1e-9);
    // Without a density the void's rows carry null, not zero.
    EXPECT_TRUE(v["rows"][3]["mass"].is_null());
    EXPECT_TRUE(v["rows"][3]["fsm"].is_null());

    // Heeled 10º to the tank's side (a negative heel lowers +Y).
    const CliRun h = runCli("tanks " + sample("box_barge.txt") + " --compartments " + barge() + " --heel -10");
    ASSERT_EQ(h.status, 0) << h.err;
    const auto hj = nlohmann::json::parse(h.out);
    const auto& hr = hj["tanks"][0]["rows"];
    // the fluid lies against the outer side
    bool seenHalf = false;
    for (const auto& row : hr)
        if (!seenHalf && row["percent"].get<double>() > 50.0) {
            seenHalf = true;
            EXPECT_GT(row["tcg"].get<double>(), 8.0);
        }
    EXPECT_TRUE(seenHalf);

    // Step 2 gives soundings 0, 2 and 4; the header is taken up to the first '\r' of its CRLF.
    const CliRun c = runCli("tanks " + sample("box_barge.txt") + " --compartments " + barge() +
                            " --step 2 --format csv");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.out.substr(0, c.out.find('\r')), "name,sounding,volume,percent,mass,lcg,tcg,vcg,fsm");
    // WT's half-full row is printed without trailing zeros: 2, 160, 50, 164, 50, 8, 1.
    EXPECT_NE(c.out.find("\nWT,2,160,50,164,50,8,1,"), std::string::npos) << c.out;
}

TEST_F(CliTanks, RefusalsNameTheCompartment) {
    struct Case {
        std::string body, args, expected;
    };
    const Case cases[] = {
        {"A,0,50,,,,,,1\nB,40,60,,,,,,1\n", "", "Compartimentos \"A\" e \"B\" se sobrepõem."},
        {"A,0,50,,,11,12,,1\n", "", "Compartimento \"A\": a caixa não contém volume do casco."},
        {"A,0,50,,,,,,-1\n", "", "compartimento \"A\", campo density"},
        {"A,0,50,,,,,,1\n", " --step 0", "Passo de sondagem inválido"},
        {"A,0,50,,,,,,1\n", " --step 1e-9", "Passo de sondagem inválido"},
    };
    // Each case rewrites bad.csv. A and B overlap over 40..50, and A's Z range of 11..12 lies
    // above the 10 m deck. A negative density is named by its field, and a step of 0 or a
    // vanishingly small one is refused.
    for (const Case& k : cases) {
        const CliRun r = runCli("tanks " + sample("box_barge.txt") + " --compartments " +
                                csv("bad.csv", std::string(kHead) + k.body) + k.args);
        EXPECT_EQ(r.status, 2) << k.body;
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(k.expected), std::string::npos) << r.err;
    }
    // The path is expected not to exist.
    const CliRun missing = runCli("tanks " + sample("box_barge.txt") + " --compartments /nonexistent.csv");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Não foi possível ler o arquivo de compartimentos"), std::string::npos);
}

TEST_F(CliTanks, FilledWingTankJoinsTheConditionOnItsSide) {
    const std::string items = csv("i.csv", "name,mass,lcg,tcg,vcg,fsm\nPeso leve,6000,50,0,5,\n");
    for (const char* side : {"+Y", "-Y"}) {
        // The same tank runs on each side of the centreline, with the side's sign carried in its Y
        // bounds.
        const std::string y = side[0] == '+' ? "6,10" : "-10,-6";
        const std::string c = csv("w.csv", std::string(kHead) + "WT,40,60," + y + ",0,4,,1.025\n");
        const CliRun r = runCli("apply " + sample("box_barge.txt") + " --items " + items + " --compartments " + c +
                                " --fill WT=50");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        ASSERT_EQ(j["tanks"].size(), 1u);
        const auto& t = j["tanks"][0];
        EXPECT_EQ(t["name"], "WT");
        EXPECT_NEAR(t["volume"].get<double>(), 160.0, 1e-6);
        EXPECT_NEAR(t["mass"].get<double>(), 164.0, 1e-6);
        // Only the magnitude of the TCG is checked, since its sign follows the side.
        EXPECT_NEAR(std::abs(t["tcg"].get<double>()), 8.0, 1e-6);
        EXPECT_NEAR(t["fsm"].get<double>(), 1.025 * 20 * 64 / 12.0, 1e-6);
        // 6000 + 164 = 6164 t.
        EXPECT_NEAR(j["particulars"]["Desloc. [Massa]"].get<double>(), 6164.0, 1e-3);
        // FSC is fsm / displacement ≈ 109.3 / 6164 ≈ 0.0177.
        EXPECT_NEAR(j["FSC"].get<double>(), t["fsm"].get<double>() / 6164.0, 1e-9);
        // The list is toward the filled tank's side.
        EXPECT_EQ(j["list"]["side"], side);
    }
}

TEST_F(CliTanks, FreeSurfaceModesAndLimitingKg) {
    const std::string items = csv("i.csv", "name,mass,lcg,tcg,vcg,fsm\nPeso leve,6000,50,0,5,\n");
    // BB lies on −Y and BE on +Y, both half full, so their TCGs cancel and the mass is 6000 +
    // 2·164 = 6328 t.
    const std::string c = csv("two.csv", std::string(kHead) + "BB,40,60,-10,-6,0,4,,1.025\nBE,40,60,6,10,0,4,,1.025\n");
    const std::string base = sample("box_barge.txt") + " --items " + items + " --compartments " + c +
                             " --fill BB=50 --fill BE=50 --to 30 --step 30";
    double gz[3];
    const char* modes[] = {"none", "fsm", "shift"};
    for (int m = 0; m < 3; ++m) {
        const CliRun r = runCli("gz " + base + " --free-surface " + modes[m]);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        gz[m] = j["rows"][1]["GZ"].get<double>();
        // Only the fsm mode reports a positive FSC.
        EXPECT_EQ(j["FSC"].get<double>() > 0, m == 1) << modes[m];
    }
    // 2 · 109.3 / 6328 ≈ 0.0346.
    const double fsc = 2 * 1.025 * 20 * 64 / 12.0 / 6328.0;
    // With sin 30 = 0.5, GZ falls by FSC·sin φ in the fsm mode.
    EXPECT_NEAR(gz[1] - gz[0], -fsc * 0.5, 2e-5);
    // In shift mode the loss is larger by a sixth, which equals tan² 30 / 2.
    EXPECT_NEAR(gz[2] - gz[0], -fsc * 0.5 * (1 + 1.0 / 6), 2e-5);

    const CliRun k = runCli("maxkg " + sample("box_barge.txt") + " --items " + items + " --compartments " + c +
                            " --fill BB=50 --fill BE=50");
    ASSERT_EQ(k.status, 0) << k.err;
    const auto kj = nlohmann::json::parse(k.out);
    EXPECT_EQ(kj["tanks"].size(), 2u);
    // The first row's displacement includes both fills.
    EXPECT_NEAR(kj["rows"][0]["Desloc. [Massa]"].get<double>(), 6328.0, 1e-6);
}

TEST_F(CliTanks, FillRefusals) {
    const std::string items = csv("i.csv", "name,mass,lcg,tcg,vcg,fsm\nPeso leve,6000,50,0,5,\n");
    const std::string c = csv("w.csv", std::string(kHead) + "WT,40,60,6,10,0,4,,1.025\nV,60,80,,,,,,\n");
    const std::string hull = sample("box_barge.txt");
    struct Case {
        std::string args, expected;
    };
    const Case cases[] = {
        {"apply " + hull + " --draft 4 --compartments " + c + " --fill WT=50", "--fill requer --items"},
        {"apply " + hull + " --items " + items + " --fill WT=50", "--fill requer --compartments"},
        {"apply " + hull + " --items " + items + " --compartments " + c + " --fill X=50", "Tanque \"X\""},
        {"apply " + hull + " --items " + items + " --compartments " + c + " --fill V=50", "espaço vazio"},
        {"apply " + hull + " --items " + items + " --compartments " + c + " --fill WT=101", "entre 0 e 100"},
        {"apply " + hull + " --items " + items + " --compartments " + c + " --fill WT", "NOME=PERCENTUAL"},
        {"gz " + hull + " --items " + items + " --free-surface slosh", "--free-surface"},
        {"maxkg " + hull + " --items " + items + " --compartments " + c + " --fill WT=50 --free-surface shift",
         "não se aplica a maxkg"},
    };
    // In order, the cases are --fill without --items, --fill without --compartments, an unknown
    // tank, the void V and a fill of 101 %. They end with a fill lacking =percentage, an unknown
    // free-surface mode and shift for maxkg, each exiting 2.
    for (const Case& k : cases) {
        const CliRun r = runCli(k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        EXPECT_NE(r.err.find(k.expected), std::string::npos) << k.args << " -> " << r.err;
    }
    // the compartments alone change nothing
    const CliRun plain = runCli("apply " + hull + " --draft 4 --cg 50,0,5");
    const CliRun with = runCli("apply " + hull + " --draft 4 --cg 50,0,5 --compartments " + c);
    ASSERT_EQ(with.status, 0) << with.err;
    // Byte-identical output: compartments with no --fill leave the condition as it was.
    EXPECT_EQ(plain.out, with.out);
}

// An opening on the wall-sided box floods at tan φf = (z - T) / y; the angle
// bounds the IMO areas ending at 40º and the weather criterion's φ2, unless
// --downflooding is typed; the gz rows name the openings under water.
TEST_F(CliTanks, OpeningsBoundTheCriteria) {
    // 8200 t in the 100 × 20 box at 1.025 floats at draft 4.
    const std::string items = csv("i.csv", "name,mass,lcg,tcg,vcg,fsm\nPeso leve,8200,50,0,5,\n");
    // Both openings sit at the side, y = −10. Suspiro floods at tan φ = (7.5 − 4)/10, 19.29º, and
    // Porta at (9 − 4)/10, about 26.6º, so Suspiro sets the angle.
    const std::string ops = csv("o.csv", "name,x,y,z\nSuspiro,50,-10,7.5\nPorta,30,-10,9\n");
    const std::string base = sample("box_barge.txt") + " --items " + items + " --openings " + ops;
    const double phif = std::atan(3.5 / 10) * 180 / std::numbers::pi;  // 19.29º

    const CliRun a = runCli("apply " + base);
    ASSERT_EQ(a.status, 0) << a.err;
    const auto aj = nlohmann::json::parse(a.out);
    EXPECT_NEAR(aj["downflooding"]["angle"].get<double>(), phif, 0.01);
    EXPECT_EQ(aj["downflooding"]["opening"], "Suspiro");

    // Rows fall at 0, 10, 20 and 30. At 10 no opening is under water, and at 20 only Suspiro is,
    // with Porta still about 6.6º away.
    const CliRun g = runCli("gz " + base + " --to 30 --step 10");
    ASSERT_EQ(g.status, 0) << g.err;
    const auto gj = nlohmann::json::parse(g.out);
    EXPECT_TRUE(gj["rows"][1]["openings"].empty());
    EXPECT_EQ(gj["rows"][2]["openings"], nlohmann::json::array({"Suspiro"}));

    const CliRun i = runCli("imo " + base + " --to 60 --step 1 --weather");
    ASSERT_EQ(i.status, 0) << i.err;
    const auto ij = nlohmann::json::parse(i.out);
    // The 0..40 area ends at φf instead of 40.
    EXPECT_NEAR(ij["criteria"][1]["ate"].get<double>(), phif, 0.01);
    EXPECT_EQ(ij["criteria"][0]["ate"], 30.0);  // 0..30 is not bounded by 40º
    EXPECT_EQ(ij["criteria"][2]["area"], 0.0);  // 30..40 has nothing left below φf
    EXPECT_FALSE(ij["criteria"][2]["pass"].get<bool>());
    EXPECT_NEAR(ij["weather"]["phi2"].get<double>(), phif, 0.01);

    const CliRun typed = runCli("imo " + base + " --to 60 --step 1 --weather --downflooding 35");
    ASSERT_EQ(typed.status, 0) << typed.err;
    const auto tj = nlohmann::json::parse(typed.out);
    // With --downflooding 35 the 0..40 area runs to 40 again, while φ2 takes the typed 35.
    EXPECT_EQ(tj["criteria"][1]["ate"], 40.0);
    EXPECT_EQ(tj["weather"]["phi2"], 35.0);

    const CliRun bad = runCli("apply " + sample("box_barge.txt") + " --items " + items + " --openings " +
                              csv("b.csv", "name,x,y,z\nA,1,2,3\nA,4,5,6\n"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("Linha 3, abertura \"A\", campo name: nome repetido."), std::string::npos) << bad.err;
}

}  // namespace
