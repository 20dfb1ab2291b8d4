// Version 2 of the project file: the hull as it was imported (an STL's bytes
// whole, the import options), several named conditions, the ship's
// identification and the weather settings; small hand-written projects;
// version 1 files opening as they always did; the one opening path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/project.h"
#include "app/project_booklet.h"
#include "base/base64.h"
#include "fixtures.h"
#include "app/load_import.h"
#include "mesh_fixtures.h"
#include "stability/list_side.h"

using namespace tavrels;

namespace {

namespace fs = std::filesystem;

// Builds an offsets text of eleven stations, x = 0, 10, ..., 100, each as three "x y z" lines:
// keel at the centreline, bilge at y = 10 and deck edge at z = 10. This is the half-section of the
// 100 x 20 x 10 box. For x = 0 the lines are "0 0 0", "0 10 0" and "0 10 10", so the whole text
// has 33 lines.
std::string bargeOffsets() {
    std::string t;
    for (int x = 0; x <= 100; x += 10) {
        const std::string xs = std::to_string(x);
        t += xs + " 0 0\n" + xs + " 10 0\n" + xs + " 10 10\n";
    }
    return t;
}

// A condition given by displacement, with the longitudinal CG fixed at 50, the middle of the 100 m
// barge. The transverse CG defaults to 0, so the barge floats upright unless a tcg is passed.
ConditionInputs byMass(double mass, double kg, double tcg = 0.0) {
    ConditionInputs c;
    c.immersion = ImmersionMode::Deslocamento;
    c.desloc = mass;
    c.CGx = 50;
    c.CGy = tcg;
    c.CGz = kg;
    return c;
}

// Three conditions of a barge 100 x 20 x 10, the second shown, with items in the third.
Project threeConditions() {
    // The file name with a .txt extension is what makes the round trip report an offsets hull
    // rather than an STL one.
    Project p;
    p.offsetsName = "barca.txt";
    p.offsets = bargeOffsets();
    p.importOptions.keepOrder = true;
    ConditionInputs cargo;
    cargo.immersion = ImmersionMode::Deslocamento;
    cargo.usarItens = true;
    // The 2200 mass and the height of 2 are what enter the KG that the booklet test checks: (6000
    // * 5 + 2200 * 2) / 8200.
    WeightItem tank{"Lastro", 2200, 50, 0, 2};
    // The tank's length, breadth and liquid density give it a free surface, so its condition's FSC
    // comes out above zero.
    tank.tank = true;
    tank.l = 20;
    tank.b = 10;
    tank.rhoL = 1.025;
    cargo.itens = {{"Peso leve", 6000, 50, 0, 5}, tank};
    // The first item is spread from x = 10 to x = 80, while the tank stays a point mass; the round
    // trip checks both.
    cargo.itens[0].spread = true;
    cargo.itens[0].xAft = 10;
    cargo.itens[0].xFwd = 80;
    // The second condition is saved unapplied on purpose. Being the current one, its applied flag
    // is expected back from p.applied, not from this entry.
    p.conditions = {{"Leve", byMass(6000, 5), true}, {"Partida", byMass(8200, 4.5, 0.5), false}, {"Carga", cargo, true}};
    // current and condition must agree: the panel fields hold a copy of the inputs of the
    // condition that is shown.
    p.current = 1;
    p.condition = p.conditions[1].inputs;
    p.applied = true;
    p.ship = {"Barca Ipê", "9876543", "Armador S.A.", "Estaleiro Sul", "CE-001", "B", "Ana", "01/12/2026",
              "Bruno", "02/12/2026", "Carla", "03/12/2026"};
    p.weatherChecked = true;
    p.weather.P = 300;
    p.weather.windage = {{"Casaria", 120, 14.5}, {"Mastro", 8, 20}};
    p.weather.Ak = 4;
    p.weather.sharpBilge = true;
    p.weather.phif = 38;
    p.weather.zHalfDraft = true;
    p.weather.step = 0.5;
    // Sweep fields are kept as typed, with a decimal comma, and are compared as strings after
    // reading.
    p.sweep = {"0", "90", "2,5", "1"};
    return p;
}

}  // namespace

TEST(ProjectV2, RoundTripOfOffsetsAndStlHullsWithTheirOptions) {
    const Project p = threeConditions();
    const std::string text = writeProject(p);
    // The writer emits the version key in exactly this spacing. The hostile-file test also relies
    // on that spacing when it rewrites the text.
    EXPECT_NE(text.find("\"versao\": 2"), std::string::npos);
    const ProjectRead r = readProject(text);
    ASSERT_TRUE(r.ok()) << r.error;
    const Project& q = *r.project;
    EXPECT_EQ(q.offsets, p.offsets);
    EXPECT_EQ(hullKindOf(q), ProjectHull::offsets);
    EXPECT_TRUE(q.importOptions.keepOrder);
    ASSERT_EQ(q.conditions.size(), 3u);
    EXPECT_EQ(q.current, 1u);
    EXPECT_EQ(q.conditions[2].name, "Carga");
    EXPECT_TRUE(q.conditions[2].applied);
    EXPECT_TRUE(q.conditions[1].applied);  // the shown one's is the panel's
    EXPECT_TRUE(q.applied);
    // 0.5 is the tcg of "Partida", the shown condition, which reaches the panel inputs.
    EXPECT_EQ(q.condition.CGy, 0.5);
    EXPECT_EQ(q.conditions[2].inputs.itens.size(), 2u);
    EXPECT_TRUE(q.conditions[2].inputs.itens[1].tank);
    // An item spread along the length keeps its extent; a point mass has none.
    EXPECT_FALSE(q.conditions[2].inputs.itens[1].spread);
    ASSERT_TRUE(q.conditions[2].inputs.itens[0].spread);
    EXPECT_EQ(q.conditions[2].inputs.itens[0].xAft, 10);
    EXPECT_EQ(q.conditions[2].inputs.itens[0].xFwd, 80);
    EXPECT_EQ(q.ship, p.ship);
    EXPECT_TRUE(q.weatherChecked);
    EXPECT_EQ(q.weather.windage.size(), 2u);
    EXPECT_EQ(q.weather.windage[1].height, 20);
    EXPECT_EQ(q.weather.phif, std::optional<double>(38));
    EXPECT_TRUE(q.weather.sharpBilge && q.weather.zHalfDraft);
    EXPECT_EQ(q.weather.step, 0.5);
    EXPECT_EQ(q.sweep, p.sweep);
    // Writing the read project yields the same text byte for byte, so nothing is lost or reordered
    // in a read–write cycle.
    EXPECT_EQ(writeProject(q), text);

    // An STL's bytes, every byte value among them, with the slicing options.
    Project stl = p;
    // The upper-case extension is still taken as an STL by hullKindOf, which the check further
    // down confirms.
    stl.offsetsName = "casco.STL";
    stl.offsets = meshes::binaryStl(meshes::box(100, 20, 10));
    // These four bytes include NUL, 0xFF, 0x80 and 0x7F, which are not valid UTF-8 on their own.
    // They must survive, which needs the base64 form the writer uses for STL hulls.
    stl.offsets += std::string("\x00\xff\x80\x7f", 4);
    // Stations, spacing and scale, in that order, as the three checks after the read confirm.
    stl.importOptions.slice = {51, StationSpacing::ends, 0.001};
    const std::string stlText = writeProject(stl);
    const ProjectRead s = readProject(stlText);
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.project->offsets, stl.offsets);
    EXPECT_EQ(hullKindOf(*s.project), ProjectHull::stl);
    EXPECT_EQ(s.project->importOptions.slice.stations, 51);
    EXPECT_EQ(s.project->importOptions.slice.spacing, StationSpacing::ends);
    EXPECT_EQ(s.project->importOptions.slice.scale, 0.001);
    EXPECT_EQ(writeProject(*s.project), stlText);
}

// A project saved after importing an STL kept the bytes as if they were an
// offsets text: every byte that is not UTF-8 became U+FFFD and no later
// open took the file. The window builds such a project without saying what
// the bytes are; the name says it, as the import chose.
TEST(ProjectV2, AnStlHullSavedOpensAgain) {
    Project p;
    p.offsetsName = "/home/ana/barca.stl";
    p.offsets = meshes::binaryStl(meshes::box(100, 20, 10));
    // Mass 8200 at density 1.025 is 8000 m³; over a 100 x 20 waterplane that is a draft of 4, the
    // value checked against DadosHid[9].
    p.condition = byMass(8200, 4);
    p.applied = true;
    const ProjectRead r = readProject(writeProject(p));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.project->offsets, p.offsets);
    // openProject imports the bytes by their file name's extension, with no kind stored in the
    // project, and then applies the condition.
    const OpenedProject o = openProject(*r.project);
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_NEAR(o.state->hull.Loa, 100.0, 1e-3);
    EXPECT_TRUE(o.state->cond.applied);
    EXPECT_NEAR(o.state->cond.DadosHid[9], 8200 / 1.025 / 2000, 1e-3);  // draft at midship
}

TEST(ProjectV2, ASmallHandWrittenProjectTakesTheDefaults) {
    const std::string text = R"({"formato": "tavrels-projeto", "versao": 2,
        "casco": {"tipo": "cotas", "texto": ")" + [] {
        std::string t = bargeOffsets();
        std::string escaped;
        for (char c : t) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
        return escaped;
    }() + R"("},
        "condicoes": [{"nome": "Partida", "modo": "deslocamento", "desloc": 8200, "CG": [50, 0, 4], "aplicada": true},
                      {"nome": "Chegada", "modo": "calado", "calado": 3}]})";
    const ProjectRead r = readProject(text);
    ASSERT_TRUE(r.ok()) << r.error;
    const Project& p = *r.project;
    const Project fresh;
    EXPECT_EQ(p.sweep, fresh.sweep);
    EXPECT_EQ(p.imo, fresh.imo);
    EXPECT_EQ(p.grid, fresh.grid);
    EXPECT_TRUE(p.imoOriginal);
    EXPECT_FALSE(p.weatherChecked);
    // With no current index in the file, the first condition is shown.
    EXPECT_EQ(p.current, 0u);
    EXPECT_EQ(p.conditions[1].inputs.calado, 3.0);
    EXPECT_EQ(p.conditions[1].inputs.rho, 1.025);
    EXPECT_TRUE(p.conditions[1].inputs.trimLivre);
    // checkProject returns an empty string when the project can be opened.
    EXPECT_EQ(checkProject(p), "");
    const OpenedProject o = openProject(p);
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_TRUE(o.state->cond.applied);
    // The other one, by its name: saved unapplied, filled in only.
    OpenOptions chegada;
    // Opening by name selects that condition as the current one. Because it was saved unapplied,
    // its inputs are only filled in and the state is left unapplied.
    chegada.condition = "Chegada";
    const OpenedProject other = openProject(p, chegada);
    ASSERT_TRUE(other.ok()) << other.error;
    EXPECT_EQ(other.project->current, 1u);
    EXPECT_FALSE(other.state->cond.applied);
    OpenOptions lastro;
    lastro.condition = "Lastro";
    // An unknown name fails with a message that quotes it.
    EXPECT_EQ(openProject(p, lastro).error, "O projeto não tem uma condição chamada \"Lastro\".");
}

TEST(ProjectV2, HostileFilesAreRefusedNamingWhatIsWrong) {
    const std::string good = writeProject(threeConditions());
    // Replaces the first occurrence of from in a valid file. The EXPECT_NE makes sure the text
    // really occurs, so no case passes on an unchanged file.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // A minimal valid start with a one-point offsets hull; cases append a conditions field to it.
    const std::string head = R"({"formato": "tavrels-projeto", "versao": 2, "casco": {"tipo": "cotas", "texto": "0 0 0"}, )";
    std::string manyConditions = head + "\"condicoes\": [";
    // The loop adds kMaxProjectConditions + 1 empty objects and one more follows, two over the
    // limit. Each object lacks a name, so the expected message shows that the count is judged
    // before any single condition.
    for (std::size_t k = 0; k <= kMaxProjectConditions; ++k) manyConditions += "{},";
    manyConditions += "{}]}";
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"newer version", replaced("\"versao\": 2", "\"versao\": 3"),
         "O projeto é de uma versão mais nova do formato (3) do que este programa lê (2)."},
        {"no hull", head.substr(0, head.find("\"casco\"")) + "\"condicoes\": []}", "o campo \"casco\" está faltando."},
        {"hull kind", replaced("\"tipo\": \"cotas\"", "\"tipo\": \"iges\""), "o campo \"casco.tipo\" deve ser"},
        {"no conditions", head + "\"condicoes\": []}", "o campo \"condicoes\" deve ter ao menos uma condição."},
        {"conditions not a list", head + "\"condicoes\": {}}", "o campo \"condicoes\" deve ser uma lista."},
        {"a condition not an object", head + "\"condicoes\": [{\"nome\": \"a\", \"modo\": \"calado\", \"calado\": 1}, 7]}",
         "o campo \"condicoes[2]\" deve ser um objeto."},
        {"no name", replaced("\"nome\": \"Leve\",", ""), "o campo \"condicoes[1].nome\" está faltando."},
        {"no value for the mode", head + "\"condicoes\": [{\"nome\": \"a\", \"modo\": \"calado\"}]}",
         "o campo \"condicoes[1].calado\" está faltando."},
        {"current out of range", replaced("\"condicaoAtual\": 1", "\"condicaoAtual\": 3"),
         "o campo \"condicaoAtual\" deve ser um número inteiro de 0 a 2."},
        {"a wrong type in a later condition", replaced("\"desloc\": 8200.0", "\"desloc\": \"8200\""),
         "o campo \"condicoes[2].desloc\" deve ser um número."},
        {"an item of the third", replaced("\"massa\": 2200.0", "\"massa\": null"),
         "o campo \"condicoes[3].itens[2].massa\""},
        {"windage element", replaced("\"altura\": 20.0", "\"altura\": \"20\""),
         "o campo \"vento.elementos[2].altura\" deve ser um número."},
        {"ship's name", replaced("\"nome\": \"Barca Ipê\"", "\"nome\": 1"), "o campo \"navio.nome\" deve ser um texto."},
        {"keep-order", replaced("\"manterOrdem\": true", "\"manterOrdem\": 1"), "o campo \"casco.manterOrdem\""},
        {"too many conditions", manyConditions, "o campo \"condicoes\" tem condições demais."},
    };
    // Each case must fail, and its message must contain the expected text, which may be only a
    // prefix of the full message.
    for (const auto& c : cases) {
        const ProjectRead r = readProject(c.text);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    }

    // STL content and options.
    Project stl = threeConditions();
    stl.offsetsName = "casco.stl";
    stl.offsets = meshes::binaryStl(meshes::box(100, 20, 10));
    const std::string stlText = writeProject(stl);
    const auto stlReplaced = [&](const std::string& from, const std::string& to) {
        std::string t = stlText;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The STL hull is stored as base64 of its bytes, so the tests can find that text in the file
    // and damage it.
    const std::string b64 = encodeBase64(stl.offsets);
    // Dropping the first character breaks the base64 text, and the read refuses it.
    EXPECT_NE(readProject(stlReplaced(b64, b64.substr(1))).error.find("o campo \"casco.base64\" não é um texto base64"),
              std::string::npos);
    // A line break inside the base64 text, written as a JSON escape, is also refused.
    EXPECT_NE(readProject(stlReplaced(b64, "Zm9v\\nYmFy")).error.find("casco.base64"), std::string::npos);
    // 101 is the default station count that the writer saved for this hull; 1 is refused.
    EXPECT_NE(readProject(stlReplaced("\"balizas\": 101", "\"balizas\": 1")).error.find("casco.balizas"),
              std::string::npos);
    EXPECT_NE(readProject(stlReplaced("\"uniforme\"", "\"aleatorio\"")).error.find("casco.espacamento"),
              std::string::npos);

    // Well formed but not openable: two conditions of one name, a hull the import refuses.
    Project twins = threeConditions();
    // Duplicate names pass readProject, which checks only the form; checkProject is where they are
    // refused.
    twins.conditions[2].name = "Leve";
    const ProjectRead read = readProject(writeProject(twins));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(checkProject(*read.project), "Projeto inválido: duas condições se chamam \"Leve\".");
    Project junk = stl;
    // An ASCII STL with no vertices is well formed as a project. The import refuses it, and
    // checkProject prefixes the import's reason.
    junk.offsets = "solid x\nfacet normal 0 0 1\nendsolid\n";
    EXPECT_NE(checkProject(junk).find("O casco do projeto foi recusado: "), std::string::npos) << checkProject(junk);
}

// Every version 1 file opens to the state it always did (its offsets
// imported as a text, its condition applied when it was), and again after
// it was saved as version 2.
TEST(ProjectV2, VersionOneFilesOpenAsBefore) {
    std::size_t opened = 0;
    for (const auto& e : fs::directory_iterator(TAVRELS_SAMPLES_DIR "/../fuzz/corpus_project")) {
        // Only the corpus files that declare version 1 are compared; files that cannot be read are
        // skipped.
        if (fixtures::slurp(e.path()).find("\"versao\": 1") == std::string::npos) continue;
        const ProjectRead r = readProjectFile(e.path().string());
        if (!r.ok()) continue;
        const Project& p = *r.project;
        ASSERT_EQ(p.conditions.size(), 1u) << e.path();
        // A version 1 file holds one condition, and reading names it after the file's stem.
        EXPECT_EQ(p.conditions[0].name, e.path().stem().string());
        // The state as version 1 always opened it.
        AnalysisState before;
        // Rebuilds the state the version 1 way: import the offsets as text, load them, and apply
        // the condition and settle the list only when it was applied. Files whose hull the import
        // refuses are skipped.
        ImportResult imported = importOffsets(p.offsets, p.offsetsName);
        if (!imported.ok()) continue;
        loadImport(before, std::move(*imported.imported));
        if (p.applied) {
            const ApplyResult a = applyCondition(before, p.condition);
            if (a.outcome == ApplyOutcome::applied) settleList(before);
        }
        const OpenedProject now = openProject(p);
        // The same project saved as version 2 and read back must open to the same state as well.
        const ProjectRead migrated = readProject(writeProject(p));
        ASSERT_TRUE(migrated.ok()) << e.path() << ": " << migrated.error;
        const OpenedProject again = openProject(*migrated.project);
        for (const OpenedProject* o : {&now, &again}) {
            ASSERT_TRUE(o->ok()) << e.path() << ": " << o->error;
            EXPECT_EQ(o->state->hull.Cotas.size(), before.hull.Cotas.size()) << e.path();
            EXPECT_EQ(o->state->cond.applied, before.cond.applied) << e.path();
            EXPECT_EQ(o->state->cond.DadosHid, before.cond.DadosHid) << e.path();
            EXPECT_EQ(o->state->cond.bandaEquilibrio, before.cond.bandaEquilibrio) << e.path();
        }
        ++opened;
    }
    // At least three files must go through the whole comparison, so the test cannot pass with
    // nothing checked.
    EXPECT_GE(opened, 3u);
}

TEST(ProjectV2, BookletChecksEveryConditionTowardItsList) {
    Project p = threeConditions();
    // The second lists to +Y; its mirror image lists to -Y and must be judged alike.
    Project mirror = p;
    mirror.conditions[1].inputs.CGy = -0.5;
    mirror.condition.CGy = -0.5;
    // The state is opened with every condition unapplied, so it carries the hull with nothing
    // applied. The conditions checked are the ones passed to checkConditions.
    const OpenedProject o = openProject([&] {
        Project q = p;
        for (ProjectCondition& c : q.conditions) c.applied = false;
        q.applied = false;
        return q;
    }());
    ASSERT_TRUE(o.ok()) << o.error;
    // The false argument is passed as is; the settings must read without error for the checks to
    // run.
    const BookletSettingsRead settings = bookletSettings(p, false);
    ASSERT_EQ(settings.error, "");
    const std::vector<ConditionCheck> checks = checkConditions(p, *o.state, settings.settings);
    const std::vector<ConditionCheck> mirrored = checkConditions(mirror, *o.state, settings.settings);
    ASSERT_EQ(checks.size(), 3u);
    for (const ConditionCheck& c : checks) EXPECT_TRUE(c.checked) << c.name << ": " << c.message;
    EXPECT_EQ(checks[0].name, "Leve");
    EXPECT_NEAR(checks[0].displacement, 6000, 1e-6);
    EXPECT_NEAR(checks[0].trim, 0.0, 1e-4);
    // With a zero tcg the heel is exactly 0, not merely near it.
    EXPECT_EQ(checks[0].heel, 0.0);
    EXPECT_NE(checks[1].heel, 0.0);
    EXPECT_NEAR(mirrored[1].heel, -checks[1].heel, 1e-6);
    EXPECT_EQ(mirrored[1].passes, checks[1].passes);
    // The mirror's area under GZ matches the original's, because the criteria are measured toward
    // the side of the list.
    EXPECT_NEAR(mirrored[1].imo.areas[0].computed, checks[1].imo.areas[0].computed, 1e-6);
    // The items' condition: its KG is the solid weight's, its free surface apart.
    EXPECT_NEAR(checks[2].KG, (6000 * 5 + 2200 * 2) / 8200.0, 1e-9);
    EXPECT_GT(checks[2].FSC, 0.0);
    // An unusable condition fails with its reason, the others still checked.
    Project bad = p;
    // 1e9 far exceeds the whole barge, whose 20000 m³ float about 20500 t. The condition cannot be
    // applied, yet the next one is still checked.
    bad.conditions[0].inputs.desloc = 1e9;
    const std::vector<ConditionCheck> some = checkConditions(bad, *o.state, settings.settings);
    EXPECT_FALSE(some[0].checked);
    EXPECT_FALSE(some[0].pass);
    EXPECT_NE(some[0].message, "");
    EXPECT_TRUE(some[1].checked);
}
