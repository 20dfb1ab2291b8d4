// Projects in the batch tool: the import options a project records, a
// condition chosen by name, `report --project` and the report of the
// condition applied, and the booklet of every condition read back with
// poppler's pdftotext.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/project.h"
#include "cli_run.h"

namespace {

namespace fs = std::filesystem;
using tavrels::clitest::CliRun;
using tavrels::clitest::runCli;
using tavrels::clitest::sample;
using tavrels::clitest::shellQuoted;
using tavrels::clitest::slurp;

class CliProject : public ::testing::Test {
protected:
    // The folder is per process, like the one in the items tests, and TearDown removes it.
    fs::path dir = fs::temp_directory_path() / ("tavrels_cli_project_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string file(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return shellQuoted(p.string());
    }
    // The project is serialized with writeProject into a file in the fixture folder. The
    // shell-quoted path is returned.
    std::string project(const std::string& name, const tavrels::Project& p) {
        return file(name, tavrels::writeProject(p));
    }
    // The text of a PDF, as pdftotext lays it out.
    std::string pdfText(const fs::path& pdf) {
        const fs::path out = pdf.string() + ".txt";
        const std::string cmd = "pdftotext -layout " + shellQuoted(pdf.string()) + " " + shellQuoted(out.string());
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return slurp(out);
    }
};

// The condition is set by displacement, with LCG fixed at 50. The TCG defaults to 0, so a listed
// condition needs the third argument.
tavrels::ConditionInputs byMass(double mass, double kg, double tcg = 0.0) {
    tavrels::ConditionInputs c;
    c.immersion = tavrels::ImmersionMode::Deslocamento;
    c.desloc = mass;
    c.CGx = 50;
    c.CGy = tcg;
    c.CGz = kg;
    return c;
}

std::string bargeText() { return slurp(std::string(TAVRELS_SAMPLES_DIR) + "/box_barge.txt"); }

// The box barge with a light, a loaded (items, a slack tank) and a listed condition.
tavrels::Project threeConditions() {
    tavrels::Project p;
    p.offsetsName = "box_barge.txt";
    p.offsets = bargeText();
    tavrels::ConditionInputs cargo;
    cargo.immersion = tavrels::ImmersionMode::Deslocamento;
    cargo.usarItens = true;
    tavrels::WeightItem tank{"Lastro", 2200, 50, 0, 2};
    tank.tank = true;
    tank.l = 20;
    tank.b = 10;
    tank.rhoL = 1.025;
    cargo.itens = {{"Peso leve", 6000, 50, 0, 5}, tank};
    // The third field of each entry is whether the condition was saved applied. "Chegada" is saved
    // unapplied.
    p.conditions = {{"Leve", byMass(5000, 5), true}, {"Partida", cargo, true}, {"Chegada", byMass(7000, 4.5, 0.4), false}};
    p.current = 1;
    p.condition = cargo;
    p.applied = true;
    p.ship.name = "Barca Ipê";
    p.ship.imoNumber = "9123456";
    p.ship.preparedBy = "Ana Souza";
    return p;
}

// The status is checked, then one named value of the particulars table is returned.
double particular(const CliRun& r, const char* name) {
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out)["particulars"][name].get<double>();
}

}  // namespace

// --keep-order was dropped with --project, and the project did not record it.
TEST_F(CliProject, TheImportOptionsOfTheProjectAndOfTheCommandLine) {
    // A bulb: the neck nearer the keel than the bulb's top; the order of the file is its outline.
    std::string bulb;
    // Both stations, at x 0 and 10, get the same eight points. The half-breadth is 2 up to z 2,
    // narrows to 0.5 between z 2.5 and 3, then widens to 3. Any reordering of these points changes
    // the outline, and so the volume at draft 3.
    for (const char* x : {"0", "10"})
        for (const char* p : {"0 0", "2 0", "2 2", "0.5 2.5", "0.5 3", "3 3.5", "3 6", "0 6"})
            bulb += std::string(x) + ' ' + p + '\n';
    const std::string offsets = file("bulbo.txt", bulb);
    const std::string condition = " --draft 3 --cg 5,0,1";
    const double kept = particular(runCli("apply --keep-order " + offsets + condition), "Desloc. [Vol]");
    const double reordered = particular(runCli("apply " + offsets + condition), "Desloc. [Vol]");
    // The test only means something if the two orderings really give different volumes.
    ASSERT_NE(kept, reordered);

    tavrels::Project p;
    p.offsetsName = "bulbo.txt";
    p.offsets = bulb;
    p.condition.calado = 3;
    p.condition.CGx = 5;
    p.condition.CGz = 1;
    p.applied = true;
    const std::string plain = project("plain.tavrels", p);
    p.importOptions.keepOrder = true;
    const std::string recorded = project("kept.tavrels", p);
    // Exact equality holds because a recorded keepOrder should run the same computation as the
    // flag.
    EXPECT_EQ(particular(runCli("apply --project " + recorded), "Desloc. [Vol]"), kept);
    EXPECT_EQ(particular(runCli("apply --project " + plain), "Desloc. [Vol]"), reordered);
    // The flag on the command line turns keep-order on even for a project that did not record it.
    EXPECT_EQ(particular(runCli("apply --keep-order --project " + plain), "Desloc. [Vol]"), kept);
}

TEST_F(CliProject, AConditionByItsName) {
    const std::string p = project("navio.tavrels", threeConditions());
    // With no --condition, the project's current condition is used: "Partida", 6000 + 2200 = 8200.
    const double current = particular(runCli("apply --project " + p), "Desloc. [Massa]");
    EXPECT_NEAR(current, 8200, 1e-6);
    EXPECT_NEAR(particular(runCli("apply --project " + p + " --condition Leve"), "Desloc. [Massa]"), 5000, 1e-6);
    // Saved unapplied, it is applied all the same: the commands start from an applied condition.
    const CliRun listed = runCli("gz --project " + p + " --condition Chegada --to 30");
    ASSERT_EQ(listed.status, 0) << listed.err;
    // A condition with TCG 0.4 must report a side of list in the GZ output.
    EXPECT_NE(nlohmann::json::parse(listed.out)["list"]["side"], nullptr);

    const struct {
        std::string args, message;
    } refused[] = {
        {"apply --project " + p + " --condition Lastro", "O projeto não tem uma condição chamada \"Lastro\"."},
        {"apply " + sample("box_barge.txt") + " --draft 4 --condition Leve", "--condition requires --project"},
    };
    for (const auto& c : refused) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
}

// `report --project` was refused naming an empty offsets file; `report
// --items` showed draft 0 and CG 0;0;0 as its condition; the booklet parts
// did not say what they were computed for.
TEST_F(CliProject, TheReportShowsTheConditionApplied) {
    const fs::path fromProject = dir / "projeto.pdf";
    // The --curves 0,8,2 options give the draft range that the report prints with decimal commas
    // as "de 0,0000 até 8,0000, passo 2,0000".
    const CliRun r = runCli("report --project " + project("navio.tavrels", threeConditions()) + " --to 60 --curves 0,8,2 --kn 8200 --kn-angles 0,30 --out " +
                            shellQuoted(fromProject.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = pdfText(fromProject);
    EXPECT_NE(text.find("Itens de Carga"), std::string::npos) << text;
    EXPECT_NE(text.find("Dens. Água: 1,0250"), std::string::npos);
    EXPECT_NE(text.find("Calados: de 0,0000 até 8,0000, passo 2,0000"), std::string::npos);
    EXPECT_NE(text.find("Trim Livre; LCG = LCB de cada deslocamento sem banda"), std::string::npos);

    // The CSV here matches the items of "Partida", so the condition section must show 8200 and the
    // items' centre.
    const fs::path fromItems = dir / "itens.pdf";
    const std::string items = file("itens.csv", "name,mass,lcg,tcg,vcg,l,b,rho_l\nPeso leve,6000,50,0,5,,,\nLastro,2200,50,0,2,20,10,1.025\n");
    const CliRun i = runCli("report " + sample("box_barge.txt") + " --items " + items + " --to 60 --maxkg 8200 --out " +
                            shellQuoted(fromItems.string()));
    ASSERT_EQ(i.status, 0) << i.err;
    text = pdfText(fromItems);
    const std::size_t condition = text.find("Condição de Carregamento");
    ASSERT_NE(condition, std::string::npos);
    // The section runs from the loading condition heading to the hydrostatics heading. If the
    // second heading were missing, substr would take the rest of the text.
    const std::string section = text.substr(condition, text.find("Dados Hidrostáticos") - condition);
    EXPECT_NE(section.find("8200,0000"), std::string::npos) << section;
    // The centre is (50, 0, 34400/8200 ≈ 4.1951).
    EXPECT_NE(section.find("50,0000; 0,0000; 4,1951"), std::string::npos) << section;  // the items' centre
    // An all-zero CG must not appear in the condition section.
    EXPECT_EQ(section.find("0,0000; 0,0000; 0,0000"), std::string::npos) << section;
    EXPECT_NE(section.find("Lastro"), std::string::npos);
    EXPECT_NE(section.find("Total"), std::string::npos);
    EXPECT_NE(section.find("0,2083"), std::string::npos);  // the free-surface correction
    EXPECT_NE(text.find("Análise a grandes ângulos: de 0,0000º até 60,0000º"), std::string::npos);
    EXPECT_NE(text.find("Critérios: área 0º~30º >= 0,055"), std::string::npos);
}

TEST_F(CliProject, TheBookletOfEveryCondition) {
    tavrels::Project p = threeConditions();
    // KG 11 on the light condition makes it fail. The other two still pass, so 2 of 3 are
    // approved.
    p.conditions[0].inputs.CGz = 11;  // the light ship capsizes: it fails, the others still pass
    // The sweep is stored as four strings, which the tool reads in place of --to and the related
    // options.
    p.sweep = {"0", "60", "5", "1"};
    const std::string file = project("navio.tavrels", p);
    const fs::path pdf = dir / "caderno.pdf";
    const CliRun r = runCli("booklet --project " + file + " --weather --out " + shellQuoted(pdf.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["conditions"].size(), 3u);
    EXPECT_EQ(j["passed"], 2);
    EXPECT_EQ(j["conditions"][0]["verdict"], "REPROVADO");
    EXPECT_EQ(j["conditions"][1]["name"], "Partida");
    EXPECT_NEAR(j["conditions"][1]["FSC"].get<double>(), 0.2083, 1e-4);
    // "Partida" is expected with an aft draft of 4.0 within 1e-4.
    EXPECT_NEAR(j["conditions"][1]["draftAP"].get<double>(), 4.0, 1e-4);
    // The listed condition, at TCG 0.4, reports a negative heel.
    EXPECT_LT(j["conditions"][2]["heel"].get<double>(), 0.0);
    EXPECT_EQ(j["conditions"][2]["criterion7"], true);

    const std::string text = pdfText(pdf);
    for (const char* expected : {"Número IMO", "Barca Ipê", "9123456", "Ana Souza", "Sumário",
                                 "Unidades e Convenções", "Resumo das Condições", "Condição 1: Leve",
                                 "Condição 2: Partida", "Condição 3: Chegada", "Critério de Vento e Balanço",
                                 "Calado na aPP [m]", "Imersão da borda do convés", "2 de 3 condições aprovadas"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Every chapter on a page of its own, the page count the tool gave.
    EXPECT_GE(j["pages"].get<int>(), 5);
    // A heading is never left at the foot of a page without its chart.
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = std::min(text.find('\f', at), text.size());
        const std::string page = text.substr(at, end - at);
        if (page.find("Curva de GZ - ") != std::string::npos) {
            EXPECT_NE(page.find("Curva de Estabilidade Estática (GZ)"), std::string::npos) << page;
        }
    }

    const CliRun csv = runCli("booklet --project " + file + " --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Only the first line, up to the first CRLF, is compared. It is the fixed header of the CSV
    // format.
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
              "name,checked,message,displacement,draftAP,draftFP,trim,KG,FSC,GMt,heel,criterion1,criterion2,"
              "criterion3,criterion4,criterion5,criterion6,verdict");

    // A refusal writes nothing.
    const fs::path none = dir / "nada.pdf";
    // The project file does not exist. The run must exit with status 2 and must not create the
    // PDF.
    const CliRun missing = runCli("booklet --project " + shellQuoted((dir / "nao.tavrels").string()) + " --out " +
                                  shellQuoted(none.string()));
    EXPECT_EQ(missing.status, 2);
    EXPECT_FALSE(fs::exists(none));
    EXPECT_NE(missing.err.find("Não foi possível ler o projeto"), std::string::npos) << missing.err;
}

// The project's compartments, fillings, free-surface mode, openings and
// damage cases stand for the options not given; an option given wins.
TEST_F(CliProject, TheShipsSpacesOfTheProjectAndTheOptionsThatWin) {
    tavrels::Project p;
    p.offsetsName = "box_barge.txt";
    p.offsets = bargeText();
    // Compartment "C" has no z limits (nullopt). comp.csv leaves those fields empty, and also
    // leaves empty the permeability the project sets to 1.0, so the pairs below compare equal only
    // if empty fields behave like these values.
    p.spaces.compartments = {{"T", 40, 60, 5, 10, 0, 4, 1.0, 1.025}, {"C", 45, 55, -5, 5, std::nullopt, std::nullopt, 1.0, std::nullopt}};
    p.spaces.openings = {{"Suspiro", 50, 10, 12}};
    p.spaces.damageCases = {{"Centro", {"C"}}};
    p.spaces.damageCriteria.heel = 5;
    p.condition.immersion = tavrels::ImmersionMode::Deslocamento;
    p.condition.usarItens = true;
    p.condition.itens = {{"Peso leve", 7800, 50, 0, 6}};
    // Tank T is filled to 50 in the project. The option runs repeat this as --fill T=50.
    p.condition.tanques = {{"T", 50}};
    p.applied = true;
    const std::string saved = project("espacos.tavrels", p);
    const std::string items = file("itens.csv", "name,mass,lcg,tcg,vcg,fsm\nPeso leve,7800,50,0,6,\n");
    const std::string comps = file("comp.csv",
                                   "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density\n"
                                   "T,40,60,5,10,0,4,,1.025\nC,45,55,-5,5,,,,\n");
    const std::string openings = file("aberturas.csv", "name,x,y,z\nSuspiro,50,10,12\n");
    const std::string given = sample("box_barge.txt") + " --items " + items + " --compartments " + comps;
    // A failed run yields an empty object instead of letting the parse throw. The checks that
    // follow then fail with the command attached.
    const auto json = [](const CliRun& r) {
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
    };
    // Each pair runs a project against the same data typed as options. The second pair shows that
    // --fill and --free-surface on the command line override the project.
    const struct {
        std::string fromProject, fromOptions;
    } pairs[] = {
        {"apply --project " + saved, "apply " + given + " --fill T=50 --openings " + openings},
        {"apply --project " + saved + " --fill T=20 --free-surface none",
         "apply " + given + " --fill T=20 --free-surface none --openings " + openings},
        {"damage --project " + saved, "damage " + given + " --fill T=50 --openings " + openings +
                                          " --damage C --damage-criteria heel=5"},
    };
    for (const auto& c : pairs) {
        nlohmann::json a = json(runCli(c.fromProject)), b = json(runCli(c.fromOptions));
        ASSERT_TRUE(a.contains("tanks")) << c.fromProject;
        EXPECT_EQ(a["tanks"], b["tanks"]) << c.fromProject;
        // The damage output has no particulars table, so that comparison only runs where the
        // option run has one.
        if (b.contains("particulars")) {
            EXPECT_EQ(a["particulars"], b["particulars"]) << c.fromProject;
            EXPECT_EQ(a["downflooding"], b["downflooding"]) << c.fromProject;
        }
        if (b.contains("cases")) {
            // The project names its case "Centro", while the option's case is named as typed
            // ("C"). The names are erased so the remaining case results can be compared whole.
            EXPECT_EQ(a["cases"][0]["name"], "Centro");  // the project's case by its name; the option's as typed
            a["cases"][0].erase("name");
            b["cases"][0].erase("name");
            EXPECT_EQ(a["cases"], b["cases"]) << c.fromProject;
            EXPECT_EQ(a["cases"][0]["criteria"]["heel"]["limit"], 5.0);
        }
    }
    // --fill T=20 overrides the project's 50 exactly.
    EXPECT_NEAR(json(runCli("apply --project " + saved + " --fill T=20"))["tanks"][0]["percent"].get<double>(), 20.0,
                1e-12);

    // The report of the project: its tanks, its openings and its damage case; --damage alone is refused.
    const fs::path pdf = dir / "espacos.pdf";
    const nlohmann::json report = json(runCli("report --project " + saved + " --to 60 --out " + shellQuoted(pdf.string())));
    EXPECT_EQ(report["sections"][5], "Aberturas de Alagamento");
    EXPECT_EQ(report["sections"].back(), "Estabilidade em Avaria: Centro");
    const std::string text = pdfText(pdf);
    for (const char* shown : {"Tanque", "Suspiro", "φf", "Calado a meio", "GZ Residual - Centro"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    // --damage works when the compartments come from options. Without --compartments it is
    // refused.
    const CliRun alone = runCli("report " + given + " --damage C --out " + shellQuoted((dir / "x.pdf").string()));
    EXPECT_EQ(alone.status, 0) << alone.err;
    const CliRun none = runCli("report " + sample("box_barge.txt") + " --items " + items + " --damage C --out " +
                               shellQuoted((dir / "y.pdf").string()));
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--damage requer --compartments."), std::string::npos) << none.err;
    // A --fill naming a tank the project lacks is refused, and the error quotes that name.
    const CliRun unknown = runCli("apply --project " + saved + " --fill X=20");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Tanque \"X\""), std::string::npos) << unknown.err;
}
