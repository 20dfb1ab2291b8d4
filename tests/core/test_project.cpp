#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/project.h"

using namespace tavrels;

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A box barge 100 x 20 x 10 as an offsets file.
std::string bargeOffsets() {
    std::string t;
    for (int x = 0; x <= 100; x += 10) {
        const std::string xs = std::to_string(x);
        t += xs + " 0 0\n" + xs + " 10 0\n" + xs + " 10 10\n";
    }
    return t;
}

Project sampleProject() {
    Project p;
    p.offsetsName = "barcaça.txt";
    p.offsets = bargeOffsets();
    ConditionInputs& c = p.condition;
    c.immersion = ImmersionMode::Deslocamento;
    c.desloc = 8200;
    c.rho = 1.025;
    c.trimLivre = false;
    c.trimFixo = 0.5;
    c.CGx = 50;
    c.CGz = 4.25;
    c.ppGiven = true;
    c.ap = 1;
    c.fp = 99;
    c.usarItens = true;
    WeightItem leve{"Peso leve", 6000, 50, 0, 5};
    WeightItem lastro{"Lastro \"1\"", 2200, 50, 0, 2};
    lastro.tank = true;
    lastro.l = 20;
    lastro.b = 10;
    lastro.rhoL = 1.025;
    c.itens = {leve, lastro};
    p.applied = true;
    p.sweep = {"0", "90", "2,5", "1"};
    p.imoOriginal = false;
    p.imo = {"0", "30", "0,055", "0", "40", "0,09", "30", "40", "0,03", "30", "0,2", "25", "0,15"};
    p.grid = {"1", "8", "0,5", "-4", "4", "1", "0", "1,025", "50", "0", "4", "8200"};
    return p;
}

}  // namespace

TEST(Project, RoundTripKeepsEveryInput) {
    const Project p = sampleProject();
    const std::string text = writeProject(p);
    const ProjectRead r = readProject(text);
    ASSERT_TRUE(r.ok()) << r.error;
    const Project& q = *r.project;
    EXPECT_EQ(q.offsetsName, p.offsetsName);
    EXPECT_EQ(q.offsets, p.offsets);
    EXPECT_EQ(q.applied, p.applied);
    EXPECT_EQ(q.sweep, p.sweep);
    EXPECT_EQ(q.imoOriginal, p.imoOriginal);
    EXPECT_EQ(q.imo, p.imo);
    EXPECT_EQ(q.grid, p.grid);
    const ConditionInputs &a = p.condition, &b = q.condition;
    EXPECT_EQ(b.immersion, a.immersion);
    EXPECT_EQ(b.desloc, a.desloc);
    EXPECT_EQ(b.trimLivre, a.trimLivre);
    EXPECT_EQ(b.trimFixo, a.trimFixo);
    EXPECT_EQ(b.CGz, a.CGz);
    EXPECT_EQ(b.ppGiven, a.ppGiven);
    EXPECT_EQ(b.fp, a.fp);
    EXPECT_EQ(b.usarItens, a.usarItens);
    ASSERT_EQ(b.itens.size(), 2u);
    EXPECT_EQ(b.itens[1].name, "Lastro \"1\"");
    EXPECT_TRUE(b.itens[1].tank);
    EXPECT_EQ(b.itens[1].b, 10.0);
    EXPECT_FALSE(b.itens[0].tank);
    EXPECT_EQ(writeProject(q), text);  // stable
    EXPECT_EQ(checkProject(q), "");
}

TEST(Project, HostileFilesAreRefusedNamingWhatIsWrong) {
    const std::string good = writeProject(sampleProject());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    std::string manyItems = "{\"formato\": \"tavrels-projeto\", \"versao\": 1, \"cotas\": {\"arquivo\": \"a\", "
                            "\"texto\": \"\"}, \"condicao\": {\"itens\": [";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", "O arquivo não é um projeto do Tavrels"},
        {"truncated", good.substr(0, good.size() / 2), "O arquivo não é um projeto do Tavrels"},
        {"other JSON", "{\"a\": 1}", "O arquivo não é um projeto do Tavrels."},
        {"an offsets file", bargeOffsets(), "O arquivo não é um projeto do Tavrels"},
        {"newer version", replaced("\"versao\": 1", "\"versao\": 99"),
         "O projeto é de uma versão mais nova do formato (99) do que este programa lê (1)."},
        {"version as text", replaced("\"versao\": 1", "\"versao\": \"1\""), "Projeto inválido: o campo \"versao\""},
        {"wrong type", replaced("\"rho\": 1.025", "\"rho\": \"1,025\""),
         "Projeto inválido: o campo \"condicao.rho\" deve ser um número."},
        {"missing field", replaced("\"trimLivre\": false,", ""),
         "Projeto inválido: o campo \"condicao.trimLivre\" está faltando."},
        {"null number", replaced("\"desloc\": 8200.0", "\"desloc\": null"), "o campo \"condicao.desloc\""},
        {"four numbers for the CG", replaced("\"CG\": [", "\"CG\": [1, "), "o campo \"condicao.CG\""},
        {"bad item", replaced("\"massa\": 2200.0", "\"massa\": true"), "o campo \"condicao.itens[2].massa\""},
        {"mode", replaced("\"deslocamento\"", "\"flutuando\""), "o campo \"condicao.modo\""},
        {"criterion text", replaced("\"cr6Valor\": \"0,15\"", "\"cr6Valor\": 0.15"),
         "o campo \"imo.criterios.cr6Valor\" deve ser um texto."},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "O arquivo não é um projeto do Tavrels."},
        {"huge array", manyItems, "O arquivo não é um projeto do Tavrels"},
    };
    for (const Case& c : cases) {
        const ProjectRead r = readProject(c.text);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    }
    // A long list of items that is well formed is still refused as a whole.
    std::string many = replaced("\"itens\": [", "\"itens\": [" + [] {
        std::string s;
        for (std::size_t k = 0; k <= kMaxItems; ++k) s += "{\"nome\": \"x\", \"massa\": 1, \"lcg\": 1, \"tcg\": 0, \"vcg\": 1, \"fsm\": 0},";
        return s;
    }());
    const ProjectRead r = readProject(many);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "Projeto inválido: o campo \"condicao.itens\" tem itens demais.");
}

TEST(Project, WhatOpeningWouldRefuse) {
    struct Case {
        const char* what;
        void (*change)(Project&);
        std::string message;
    };
    const Case cases[] = {
        {"offsets the import refuses", [](Project& p) { p.offsets = "1 2 3\n4 5 x\n"; },
         "As cotas do projeto foram recusadas: "},
        {"a sweep text that is not a number", [](Project& p) { p.sweep[2] = "cinco"; },
         "Projeto inválido: o campo \"analise_grandes_angulos.Passo\" (\"cinco\") não é um número."},
        {"a criterion", [](Project& p) { p.imo[0] = "1.0,0"; }, "Projeto inválido: o campo \"imo.criterios.cr1De\""},
        {"a grid text", [](Project& p) { p.grid[11] = ""; }, "Projeto inválido: o campo \"grade.DeslocProjAnalise\""},
        {"an applied condition the apply refuses",
         [](Project& p) { p.condition.itens[0].mass = 90000; },
         "A condição de carregamento do projeto foi recusada: Deslocamento Inválido."},
    };
    for (const Case& c : cases) {
        Project p = sampleProject();
        c.change(p);
        const std::string m = checkProject(p);
        EXPECT_EQ(m.substr(0, c.message.size()), c.message) << c.what << ": " << m;
    }
    // Not applied when saved: the condition is only filled in, not checked.
    Project p = sampleProject();
    p.condition.itens[0].mass = 90000;
    p.applied = false;
    EXPECT_EQ(checkProject(p), "");
}

TEST(Project, WrittenWholeOrNotAtAll) {
    const fs::path dir = fs::temp_directory_path() / ("tavrels_project_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "navio.tavrels";
    ASSERT_EQ(writeFileWhole(file.string(), "antes"), "");
    ASSERT_EQ(writeFileWhole(file.string(), writeProject(sampleProject())), "");
    EXPECT_EQ(slurp(file), writeProject(sampleProject()));
    const ProjectRead r = readProjectFile(file.string());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.project->offsetsName, "barcaça.txt");
    // A folder in the way: refused, the old file left as it was, no temporary behind.
    const fs::path blocked = dir / "pasta.tavrels";
    fs::create_directories(blocked / "dentro");
    EXPECT_NE(writeFileWhole(blocked.string(), "x"), "");
    EXPECT_TRUE(fs::is_directory(blocked / "dentro"));
    EXPECT_NE(writeFileWhole((dir / "nao" / "existe.tavrels").string(), "x"), "");
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    EXPECT_FALSE(readProjectFile(blocked.string()).ok());
    fs::remove_all(dir);
}
