// --items: a condition built from weight items, on apply, gz, imo and maxkg.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/project.h"
#include "cli_run.h"

namespace {

using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;
using tavrels::clitest::shellQuoted;

namespace fs = std::filesystem;

// A CSV file in a folder of its own, removed with the fixture.
class CliItems : public ::testing::Test {
protected:
    // Each test process gets its own folder, named after its process id, so parallel runs of this
    // binary do not share or delete each other's files.
    fs::path dir = fs::temp_directory_path() / ("tavrels_items_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string csv(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The file is written in binary mode, so the text reaches disk byte for byte. The CRLF
        // line endings in barge() are kept as written.
        std::ofstream(p, std::ios::binary) << text;
        // The path comes back shell-quoted, so it can be spliced straight into the command line
        // that runCli runs.
        return shellQuoted(p.string());
    }
    // Lightship and a partly filled double-bottom tank of the box barge.
    std::string barge() {
        // Rows end in CRLF. The lightship leaves l, b and rho_l empty, so it has no free surface.
        // The ballast's free-surface moment 1708.3333 equals 20·10³/12·1.025, the product of its
        // given dimensions and density.
        return csv("barca.csv",
                   "name,mass,lcg,tcg,vcg,l,b,rho_l\r\nPeso leve,6000,50,0,5,,,\r\nLastro,2200,50,0,2,20,10,1.025\r\n");
    }
};

}  // namespace

TEST_F(CliItems, ApplyGivesTheTotalsAndTheCorrectedGMt) {
    // The expected totals are the sums of the two rows: mass 6000 + 2200 = 8200, and vertical
    // moment 6000·5 + 2200·2 = 34400.
    const CliRun r = runCli("apply " + sample("box_barge.txt") + " --items " + barge());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["items"].size(), 2u);
    EXPECT_EQ(j["items"][1]["name"], "Lastro");
    EXPECT_NEAR(j["items"][1]["fsm"].get<double>(), 1708.3333, 1e-4);
    EXPECT_NEAR(j["KG"].get<double>(), 34400.0 / 8200, 1e-12);
    // FSC is the free-surface moment over the displacement: 1708.3333 / 8200 ≈ 0.2083.
    EXPECT_NEAR(j["FSC"].get<double>(), 0.2083, 5e-5);
    // The fluid KG is the solid KG plus FSC: 34400/8200 ≈ 4.1951, plus 0.2083, gives ≈ 4.4035.
    EXPECT_NEAR(j["KGfluid"].get<double>(), 4.4035, 5e-5);
    const auto& p = j["particulars"];
    EXPECT_NEAR(p["Desloc. [Massa]"].get<double>(), 8200, 1e-6);
    EXPECT_NEAR(p["GMt (Corrig.)"].get<double>(), 5.9299, 1e-4);
    EXPECT_NEAR(p["KG (fluido)"].get<double>(), 4.4035, 5e-5);

    // The same condition typed as one weight at the fluid KG gives the same tables.
    const std::string kg = std::to_string(j["KGfluid"].get<double>());
    // This is the same displacement with one weight whose vertical CG is the fluid KG from the
    // items run. Its corrected GMt must match within 1e-6.
    const CliRun plain = runCli("apply " + sample("box_barge.txt") + " --mass 8200 --cg 50,0," + kg);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto q = nlohmann::json::parse(plain.out);
    EXPECT_FALSE(q.contains("items"));
    EXPECT_NEAR(q["particulars"]["GMt (Corrig.)"].get<double>(), p["GMt (Corrig.)"].get<double>(), 1e-6);
    // Without items the output has no "items" key. The items run adds exactly three entries to the
    // particulars table, "KG (fluido)" among them.
    EXPECT_EQ(q["particulars"].size() + 3, p.size());
}

TEST_F(CliItems, GzAndImoUseTheFluidKg) {
    const std::string items = barge();
    const auto gz = nlohmann::json::parse(runCli("gz " + sample("box_barge.txt") + " --items " + items + " --to 30").out);
    // 4.195121951219512 is 34400/8200, the solid KG of the items with no free-surface correction.
    const auto solid = nlohmann::json::parse(
        runCli("gz " + sample("box_barge.txt") + " --mass 8200 --cg 50,0,4.195121951219512 --to 30").out);
    ASSERT_EQ(gz["rows"].size(), solid["rows"].size());
    ASSERT_GT(gz["rows"].size(), 2u);
    // Wall-sided at small angles: the free surface takes FSC·sin(phi) off each arm.
    const auto& a = gz["rows"][2];
    const auto& b = solid["rows"][2];
    const double phi = a["Ângulo [º]"].get<double>() * 3.141592653589793 / 180;
    // The expected gap at this row is 0.2083·sin(phi). The tolerance is 2e-4.
    EXPECT_NEAR(b["GZ"].get<double>() - a["GZ"].get<double>(), 0.2083 * std::sin(phi), 2e-4);

    const CliRun imo = runCli("imo " + sample("box_barge.txt") + " --items " + items + " --to 90");
    ASSERT_EQ(imo.status, 0) << imo.err;
    const auto j = nlohmann::json::parse(imo.out);
    // The sixth entry of the criteria list reports the same corrected GMt that apply gives, so imo
    // also uses the fluid KG.
    EXPECT_NEAR(j["criteria"][5]["GMt"].get<double>(), 5.9299, 1e-4);
    EXPECT_NEAR(j["KGfluid"].get<double>(), 4.4035, 5e-5);
}

// The limit is the solid weight's KG: the fluid one less the correction.
TEST_F(CliItems, MaxKgOfTheSolidWeight) {
    const auto withItems =
        nlohmann::json::parse(runCli("maxkg " + sample("box_barge.txt") + " --items " + barge() + " --to 90").out);
    const auto plain =
        nlohmann::json::parse(runCli("maxkg " + sample("box_barge.txt") + " --masses 8200 --lcg 50 --to 90").out);
    ASSERT_EQ(withItems["rows"].size(), 1u);
    EXPECT_NEAR(withItems["rows"][0]["Desloc. [Massa]"].get<double>(), 8200, 1e-9);
    const double kgItems = withItems["rows"][0]["KG máx."].get<double>();
    const double kgPlain = plain["rows"][0]["KG máx."].get<double>();
    // The plain run has no free surface, so its limit should exceed the items limit by FSC. The
    // tolerance of 2e-3 is looser than the one on FSC itself.
    EXPECT_NEAR(kgPlain - kgItems, withItems["FSC"].get<double>(), 2e-3);
}

// Items off the centreline list the ship: the limit is the one toward the
// list, the same for the items' mirror image, and lower than with every item
// on the centreline.
TEST_F(CliItems, MaxKgOfListedItemsHoldsOnTheSideOfTheList) {
    // Each call writes its own CSV with an explicit fsm column: 0 for the solid weights and 120
    // for the tank. The cargo and the tank sit on opposite sides. The call returns the first row's
    // maximum KG for the Series 60 hull.
    const auto limit = [&](const std::string& name, const std::string& cargo, const std::string& tank) {
        const std::string items = csv(name, "name,mass,lcg,tcg,vcg,fsm\nPeso leve,3500,60,0,6,0\nCarga,2000,58," +
                                                cargo + ",4,0\nTanque,300,55," + tank + ",1,120\n");
        const CliRun r = runCli("maxkg " + sample("series60_cb060.txt") + " --items " + items + " --to 90");
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out)["rows"][0]["KG máx."].get<double>();
    };
    // The second layout is the mirror image of the first: every tcg changes sign. The two limits
    // must agree within 1e-3.
    const double toPlusY = limit("bb.csv", "0.8", "-0.5");
    const double toMinusY = limit("be.csv", "-0.8", "0.5");
    const double upright = limit("cl.csv", "0", "0");
    EXPECT_NEAR(toPlusY, toMinusY, 1e-3);
    // Moving the items off the centreline must cost more than 0.5 of limiting KG.
    EXPECT_LT(toPlusY, upright - 0.5);
}

TEST_F(CliItems, Refusals) {
    const std::string box = sample("box_barge.txt");
    // The cases cover options that cannot be combined with --items, maxkg with no displacements, a
    // decimal comma inside a quoted field, a negative mass, a mass above the hull's maximum
    // displacement, and a missing file.
    const struct {
        std::string args, message;
    } cases[] = {
        {"apply " + box + " --items " + barge() + " --mass 8200", "--mass excludes --items"},
        {"apply " + box + " --items " + barge() + " --cg 1,2,3", "--cg excludes --items"},
        {"maxkg " + box + " --items " + barge() + " --lcg 50", "--lcg excludes --items"},
        {"maxkg " + box + " --items " + barge() + " --masses 8200", "excludes"},
        {"maxkg " + box, "Informe os deslocamentos"},
        {"apply " + box + " --items " + csv("virgula.csv", "name,mass,lcg,tcg,vcg,fsm\na,\"6000,5\",50,0,5,0\n"),
         "Linha 2, campo mass:"},
        {"gz " + box + " --items " + csv("neg.csv", "name,mass,lcg,tcg,vcg,fsm\nleve,6000,50,0,5,0\ncarga,-2,50,0,5,0\n"),
         "Item 2 (\"carga\"): Massa Inválida."},
        {"imo " + box + " --items " + csv("pesado.csv", "name,mass,lcg,tcg,vcg,fsm\nleve,60000,50,0,5,0\n"),
         "Deslocamento Inválido. Não pode ser maior do que o valor máximo"},
        {"apply " + box + " --items " + shellQuoted((dir / "nao_existe.csv").string()),
         "Não foi possível ler o arquivo de itens"},
    };
    // Every refusal must exit with status 2, print nothing on stdout, and name its reason on
    // stderr.
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
}

// --project: the offsets and the condition of a project saved by the window.
TEST_F(CliItems, ProjectInPlaceOfFileAndCondition) {
    tavrels::Project p;
    p.offsetsName = "barcaça.txt";
    std::ifstream in(std::string(TAVRELS_SAMPLES_DIR) + "/box_barge.txt", std::ios::binary);
    // The whole sample file is read into the project, as the window would store it.
    p.offsets.assign(std::istreambuf_iterator<char>(in), {});
    p.condition.usarItens = true;
    // The ballast item gives its free-surface moment directly as 1708.3333, the value the CSV
    // derives from 20×10 at 1.025. The project's results must therefore equal the --items run.
    p.condition.itens = {{"Peso leve", 6000, 50, 0, 5}, {"Lastro", 2200, 50, 0, 2, false, 1708.3333333333333}};
    const fs::path file = dir / "barca.tavrels";
    // An empty string from writeFileWhole means the write succeeded.
    ASSERT_EQ(tavrels::writeFileWhole(file.string(), tavrels::writeProject(p)), "");
    const std::string project = shellQuoted(file.string());

    const CliRun r = runCli("apply --project " + project);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["filename"], "barcaça.txt");
    EXPECT_NEAR(j["particulars"]["GMt (Corrig.)"].get<double>(), 5.9299, 1e-4);
    const auto imo = nlohmann::json::parse(runCli("imo --project " + project + " --to 90").out);
    EXPECT_NEAR(imo["criteria"][5]["GMt"].get<double>(), 5.9299, 1e-4);

    // The refused cases: --project combined with a file or a condition option, a CSV passed as a
    // project, a format version newer than the tool reads, and apply with no hull or no condition.
    const struct {
        std::string args, message;
    } refused[] = {
        {"apply " + sample("box_barge.txt") + " --project " + project, "excludes --project"},
        {"gz --project " + project + " --mass 8200", "--project excludes --mass"},
        {"apply --project " + csv("nao.tavrels", "name,mass\n"), "O arquivo não é um projeto do Tavrels"},
        {"apply --project " + csv("v99.tavrels", "{\"formato\": \"tavrels-projeto\", \"versao\": 99}"),
         "versão mais nova do formato (99)"},
        {"apply", "FILE is required (or --project)."},
        {"apply " + sample("box_barge.txt"), "One of --draft, --mass or --items is required"},
    };
    for (const auto& c : refused) {
        const CliRun q = runCli(c.args);
        EXPECT_EQ(q.status, 2) << c.args;
        EXPECT_TRUE(q.out.empty()) << c.args;
        EXPECT_NE(q.err.find(c.message), std::string::npos) << c.args << "\n" << q.err;
    }
}
