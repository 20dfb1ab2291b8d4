/*
 * Tests saving and opening a project: a sample barge project goes through writeProject,
 * readProject and writeProject again, and must come back unchanged. Malformed, hostile or
 * oversized texts must be refused with a message that names the offending field, and error paths
 * count from 1, so the second weight item is itens[2]. checkProjectFields, run before saving, is
 * compared with checkProject, run on opening, so that whatever can be saved can also be opened.
 * One test forks a child to read peak memory from /proc, and another writes into a temporary
 * folder to check that refused writes leave nothing behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/project.h"
#include "fixtures.h"

using namespace tavrels;

namespace {

namespace fs = std::filesystem;

using fixtures::slurp;

// A box barge 100 x 20 x 10 as an offsets file.
std::string bargeOffsets() {
    std::string t;
    // Eleven stations, x = 0, 10, …, 100, each written as three points, so the text has 33 lines.
    for (int x = 0; x <= 100; x += 10) {
        const std::string xs = std::to_string(x);
        t += xs + " 0 0\n" + xs + " 10 0\n" + xs + " 10 10\n";
    }
    return t;
}

// Sets inputs in every part of the project. The offsets name has a non-ASCII letter and the
// ballast name holds quotes, so the writer's escaping is exercised by the round trip.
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
    // Aggregate order is name, mass, then the three centre coordinates; the light ship is also
    // spread between x 0 and 100, and the ballast is a 20 by 10 tank with its own fluid density.
    WeightItem leve{"Peso leve", 6000, 50, 0, 5};
    leve.spread = true;
    leve.xAft = 0;
    leve.xFwd = 100;
    WeightItem lastro{"Lastro \"1\"", 2200, 50, 0, 2};
    lastro.tank = true;
    lastro.l = 20;
    lastro.b = 10;
    lastro.rhoL = 1.025;
    c.itens = {leve, lastro};
    p.applied = true;
    // The analysis inputs stay as typed texts with comma decimals, so the round trip compares
    // strings, not parsed numbers.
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
    EXPECT_TRUE(b.itens[0].spread);
    EXPECT_EQ(b.itens[0].xFwd, 100.0);
    EXPECT_FALSE(b.itens[1].spread);
    // Writing what was read must give the same bytes, so a project has one written form and the
    // reader cannot pass merely by tolerating its own output.
    EXPECT_EQ(writeProject(q), text);  // stable
    // An empty string from checkProject means opening would accept the project.
    EXPECT_EQ(checkProject(q), "");
}

TEST(Project, HostileFilesAreRefusedNamingWhatIsWrong) {
    const std::string good = writeProject(sampleProject());
    // Each use starts again from the good text and changes the first occurrence only. The
    // fragments depend on writeProject's exact spelling, such as the version written as 2 and
    // "rho": 1.025, so a change in the writer's output breaks these cases.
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
        {"newer version", replaced("\"versao\": 2", "\"versao\": 99"),
         "O projeto é de uma versão mais nova do formato (99) do que este programa lê (2)."},
        {"version as text", replaced("\"versao\": 2", "\"versao\": \"1\""), "Projeto inválido: o campo \"versao\""},
        {"wrong type", replaced("\"rho\": 1.025", "\"rho\": \"1,025\""),
         "Projeto inválido: o campo \"condicoes[1].rho\" deve ser um número."},
        {"missing field", replaced("\"modo\": \"deslocamento\",", ""),
         "Projeto inválido: o campo \"condicoes[1].modo\" está faltando."},
        {"null number", replaced("\"desloc\": 8200.0", "\"desloc\": null"), "o campo \"condicoes[1].desloc\""},
        {"four numbers for the CG", replaced("\"CG\": [", "\"CG\": [1, "), "o campo \"condicoes[1].CG\""},
        {"bad item", replaced("\"massa\": 2200.0", "\"massa\": true"), "o campo \"condicoes[1].itens[2].massa\""},
        {"an extent without its fore end", replaced("\"x_fwd\": 100.0", "\"x_fwdd\": 100.0"),
         "o campo \"condicoes[1].itens[1].x_fwd\" está faltando."},
        {"mode", replaced("\"deslocamento\"", "\"flutuando\""), "o campo \"condicoes[1].modo\""},
        {"criterion text", replaced("\"cr6Valor\": \"0,15\"", "\"cr6Valor\": 0.15"),
         "o campo \"imo.criterios.cr6Valor\" deve ser um texto."},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "O arquivo não é um projeto do Tavrels."},
        {"huge array", manyItems, "O arquivo não é um projeto do Tavrels"},
    };
    // A case only needs the refusal message to contain its fragment, not to equal it.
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
    EXPECT_EQ(r.error, "Projeto inválido: o campo \"condicoes[1].itens\" tem itens demais.");

    // Version 1 keeps every field required, as it always did.
    const std::string v1 = slurp(fs::path(TAVRELS_SAMPLES_DIR "/../fuzz/corpus_project") / "barca.tavrels");
    ASSERT_TRUE(readProject(v1).ok());
    for (const char* key : {"trimLivre", "aplicada", "itens"}) {
        std::string t = v1;
        const auto at = t.find(std::string("\"") + key + "\"");
        ASSERT_NE(at, std::string::npos) << key;
        // Replacing the quoted key (its length plus two quote marks) with another key keeps valid
        // JSON while that field goes missing; each must be reported under "condicao".
        t.replace(at, std::strlen(key) + 2, "\"outro\"");
        EXPECT_EQ(readProject(t).error, "Projeto inválido: o campo \"condicao." + std::string(key) + "\" está faltando.");
    }
}

// The reader keeps only what the format has: a file built to cost memory
// (a long list of empty objects, a deep nesting, a member the format does not
// know holding a large structure) is refused at its first token or read past
// without keeping anything.
TEST(Project, StructuresTheFormatNeverHasAreNotBuilt) {
    const std::string good = writeProject(sampleProject());
    std::string emptyObjects = "[";
    // 200001 empty objects, about 600 kB, in a top-level array that is no project at all.
    for (int k = 0; k < 200000; ++k) emptyObjects += "{},";
    emptyObjects += "{}]";
    const ProjectRead list = readProject(emptyObjects);
    EXPECT_EQ(list.error, "O arquivo não é um projeto do Tavrels.");

    // Members it does not have are skipped, whatever they hold.
    std::string extra = good;
    // Inserted before the last closing brace, which is inside the outermost object; writing what
    // was read matching the good text shows the skipped members left nothing in the project.
    extra.insert(extra.rfind('}'), ", \"extra\": " + emptyObjects + ", \"nota\": \"x\"");
    const ProjectRead skipped = readProject(extra);
    ASSERT_TRUE(skipped.ok()) << skipped.error;
    EXPECT_EQ(writeProject(*skipped.project), good);

    // Nesting deeper than the format's, even where it is skipped.
    std::string deep = good;
    // The member already sits one level deep, so kMaxProjectDepth brackets go past the limit even
    // though the member would only be skipped.
    deep.insert(deep.rfind('}'), ", \"extra\": " + std::string(kMaxProjectDepth, '[') + std::string(kMaxProjectDepth, ']'));
    EXPECT_EQ(readProject(deep).error, "O arquivo não é um projeto do Tavrels.");

    // An item of the wrong shape among many is named, not the list.
    std::string shape = good;
    // The searched text is 10 characters long, so the insert lands just after the opening bracket,
    // making [1, 2] the first item.
    const auto at = shape.find("\"itens\": [") + 10;
    shape.insert(at, "[1, 2], ");
    EXPECT_EQ(readProject(shape).error, "Projeto inválido: o campo \"condicoes[1].itens[1]\" deve ser um objeto.");
}

// Kilobytes of the process's resident memory: now, and the most it has held.
long residentKb(const char* field) {
    // Returns the number in kB after the given label. rfind(field, 0) == 0 is a prefix test, and
    // stol skips the spaces after the label and stops at " kB". Returns -1 when the file or the
    // line is missing.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// Reading a file of many small structures costs a small multiple of its
// size, not a document many times larger (measured in a child, whose peak
// starts at its current size).
TEST(Project, ReadingCostsAboutTheFileInMemory) {
    // About 24 MB of empty objects under a member the format does not know. The text has no
    // "cotas", so the reader must go through to the end and then refuse.
    std::string text = "{\"formato\": \"tavrels-projeto\", \"versao\": 1, \"x\": [";
    for (int k = 0; k < 8000000; ++k) text += "{},";
    text += "{}]}";
    // The child's high-water mark covers only this reading, not what the test process allocated
    // earlier.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const long before = residentKb("VmRSS:");
        const ProjectRead r = readProject(text);
        const long grown = residentKb("VmHWM:") - before;
        // Exit 2 means the verdict itself was wrong, or VmRSS could not be read. _exit skips the
        // child's static destructors and test framework teardown.
        if (before < 0 || r.ok() || r.error.find("\"cotas\" está faltando") == std::string::npos) _exit(2);
        // The parser keeps the text since the last scalar (growing by
        // doubling): up to three times the file at its peak. A document of
        // these objects would take some twenty times the file.
        _exit(grown * 1024 < 4 * long(text.size()) ? 0 : 1);
    }
    int status = 0;
    // The parent waits and requires a normal exit with code 0; 1 means growth reached four times
    // the file size.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the reading held more than four times the file; 2: wrong verdict";
}

// Whatever the window saves opens again: the same check at both ends.
TEST(Project, FieldsOpeningRefusesAreFoundBeforeSaving) {
    struct Case {
        const char* what;
        // A plain function pointer, so each lambda must be captureless.
        void (*change)(Project&);
        std::string key;
    };
    const Case cases[] = {
        {"an empty step", [](Project& p) { p.sweep[2] = ""; }, "analise_grandes_angulos.Passo"},
        {"a unit typed", [](Project& p) { p.grid[1] = "10 m"; }, "grade.AteCal"},
        {"a criterion", [](Project& p) { p.imo[12] = "x"; }, "imo.criterios.cr6Valor"},
        {"one item too many", [](Project& p) { p.condition.itens.resize(kMaxItems + 1, p.condition.itens[0]); },
         "condicao.itens"},
        {"a density not finite", [](Project& p) { p.condition.rho = std::nan(""); }, "condicao.rho"},
        {"an item's mass not finite", [](Project& p) { p.condition.itens[1].mass = HUGE_VAL; }, "condicao.itens[2]"},
    };
    for (const Case& c : cases) {
        Project p = sampleProject();
        c.change(p);
        // Empty when every field is acceptable; otherwise it holds the field's key and a message.
        const auto problem = checkProjectFields(p);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->key, c.key) << c.what;
        // Opening that project refuses it with the same message.
        const ProjectRead r = readProject(writeProject(p));
        const std::string opened = r.ok() ? checkProject(*r.project) : r.error;
        EXPECT_NE(opened, "") << c.what;
        // For these two non-finite values only a refusal is required, not the same text.
        if (c.key != "condicao.rho" && c.key != "condicao.itens[2]") {
            EXPECT_EQ(opened, problem->message) << c.what;
        }
    }
    // The unchanged sample must raise no problem.
    EXPECT_FALSE(checkProjectFields(sampleProject()));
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
        // Only the prefix is compared, since the rest of the message comes from the import or the
        // apply step.
        EXPECT_EQ(m.substr(0, c.message.size()), c.message) << c.what << ": " << m;
    }
    // Not applied when saved: the condition is only filled in, not checked.
    Project p = sampleProject();
    p.condition.itens[0].mass = 90000;
    p.applied = false;
    EXPECT_EQ(checkProject(p), "");
}

TEST(Project, WrittenWholeOrNotAtAll) {
    // The process id in the folder name keeps concurrent runs apart.
    const fs::path dir = fs::temp_directory_path() / ("tavrels_project_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "navio.tavrels";
    // The first write creates the file, and the second replaces an existing one.
    ASSERT_EQ(writeFileWhole(file.string(), "antes"), "");
    ASSERT_EQ(writeFileWhole(file.string(), writeProject(sampleProject())), "");
    EXPECT_EQ(slurp(file), writeProject(sampleProject()));
    const ProjectRead r = readProjectFile(file.string());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.project->offsetsName, "barcaça.txt");
    // A folder in the way: refused, the old file left as it was, no temporary behind.
    const fs::path blocked = dir / "pasta.tavrels";
    // A non-empty directory at the target path must be refused and left intact.
    fs::create_directories(blocked / "dentro");
    EXPECT_NE(writeFileWhole(blocked.string(), "x"), "");
    EXPECT_TRUE(fs::is_directory(blocked / "dentro"));
    // A write whose parent folder does not exist must also be refused.
    EXPECT_NE(writeFileWhole((dir / "nao" / "existe.tavrels").string(), "x"), "");
    std::size_t files = 0;
    // Only navio.tavrels is a regular file, so neither refused write left a temporary file behind.
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    EXPECT_FALSE(readProjectFile(blocked.string()).ok());
    fs::remove_all(dir);
}
