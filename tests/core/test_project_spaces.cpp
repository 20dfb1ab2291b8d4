// The ship's spaces in the project file: compartments, openings, damage
// cases and their criteria, and each condition's tank fillings and
// free-surface mode; read as strictly as the rest, and a condition with
// filled tanks opened with its tanks loaded.
#include <gtest/gtest.h>

#include <string>

#include "app/project.h"
#include "app/project_booklet.h"
#include "results/booklet_report.h"

using namespace tavrels;

namespace {

// The same 100 m barge offsets as in the other project test: eleven stations of three points each.
std::string bargeOffsets() {
    std::string t;
    for (int x = 0; x <= 100; x += 10) {
        const std::string xs = std::to_string(x);
        t += xs + " 0 0\n" + xs + " 10 0\n" + xs + " 10 10\n";
    }
    return t;
}

// A barge 100 x 20 x 10 with a wing tank on each side, a void fore peak,
// two openings and two damage cases; the condition is light ship plus the
// port tank half full, its free surface shifting.
Project bargeWithSpaces() {
    Project p;
    p.offsetsName = "barca.txt";
    p.offsets = bargeOffsets();
    p.importOptions.keepOrder = true;
    // Order is name, aft x, fore x, yMin, yMax, zMin, zMax, permeability, density. Unset bounds
    // take the hull's extent, so the port tank spans y 6 to 10 over the full height.
    Compartment port{"TQ BB", 40, 60, 6, 10, std::nullopt, std::nullopt, 1.0, 1.0};
    Compartment starboard{"TQ BE", 40, 60, -10, -6, 0, 8, 0.98, 0.85};
    // With no density and no y or z bounds, the peak is read back as a void spanning the hull's
    // section.
    Compartment peak{"Pique de vante", 90, 100, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.95, std::nullopt};
    p.spaces.compartments = {port, starboard, peak};
    // Each opening is a name followed by x, y, z.
    p.spaces.openings = {{"Suspiro BB", 50, 9.5, 12}, {"Porta", 20, -4, 11.5}};
    // A case names the compartments it floods; each name must match a compartment.
    p.spaces.damageCases = {{"Costado BB", {"TQ BB"}}, {"Proa", {"Pique de vante", "TQ BE"}}};
    // The first value is read back as the range and the last as the heel.
    p.spaces.damageCriteria = {15, 0.05, 0.015, 20};
    ConditionInputs c;
    c.immersion = ImmersionMode::Deslocamento;
    c.usarItens = true;
    c.itens = {{"Peso leve", 7000, 50, 0, 5}};
    // Compartment name and percent filled, here 50.
    c.tanques = {{"TQ BB", 50}};
    c.superficieLivre = FreeSurfaceMode::shift;
    // The listed condition is its name, its inputs and an applied flag; the same inputs are also
    // the current condition.
    p.conditions = {{"Partida", c, true}};
    p.condition = c;
    p.applied = true;
    return p;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Returns the text unchanged on a miss, so the failed expectation is reported instead of
    // replace throwing at npos.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

TEST(ProjectSpaces, RoundTripKeepsEverySpaceAndFilling) {
    const Project p = bargeWithSpaces();
    const std::string text = writeProject(p);
    const ProjectRead r = readProject(text);
    ASSERT_TRUE(r.ok()) << r.error;
    const ShipSpaces& s = r.project->spaces;
    ASSERT_EQ(s.compartments.size(), 3u);
    const Compartment& be = s.compartments[1];
    EXPECT_EQ(be.name, "TQ BE");
    EXPECT_EQ(be.yMin, -10.0);
    EXPECT_EQ(be.zMax, 8.0);
    EXPECT_EQ(be.permeability, 0.98);
    EXPECT_EQ(be.density, 0.85);
    const Compartment& peak = s.compartments[2];
    EXPECT_FALSE(peak.yMin || peak.yMax || peak.zMin || peak.zMax || peak.density);  // the hull's extent, a void
    EXPECT_FALSE(s.compartments[0].zMin);
    ASSERT_EQ(s.openings.size(), 2u);
    EXPECT_EQ(s.openings[1].name, "Porta");
    EXPECT_EQ(s.openings[1].y, -4.0);
    ASSERT_EQ(s.damageCases.size(), 2u);
    EXPECT_EQ(s.damageCases[1].compartments, (std::vector<std::string>{"Pique de vante", "TQ BE"}));
    EXPECT_EQ(s.damageCriteria.range, 15.0);
    EXPECT_EQ(s.damageCriteria.heel, 20.0);
    ASSERT_EQ(r.project->condition.tanques.size(), 1u);
    EXPECT_EQ(r.project->condition.tanques[0].name, "TQ BB");
    EXPECT_EQ(r.project->condition.tanques[0].percent, 50.0);
    EXPECT_EQ(r.project->condition.superficieLivre, FreeSurfaceMode::shift);
    EXPECT_EQ(writeProject(*r.project), text);

    // Without spaces nothing of them is written, and nothing is read back.
    Project bare = p;
    // Spaces, fillings and the shifting mode are cleared, and the listed condition is updated too,
    // since both are written.
    bare.spaces = {};
    bare.condition.tanques.clear();
    bare.condition.superficieLivre = FreeSurfaceMode::fsm;
    bare.conditions[0].inputs = bare.condition;
    const std::string plain = writeProject(bare);
    for (const char* key : {"compartimentos", "aberturas", "avarias", "criteriosAvaria", "tanques", "superficieLivre"})
        EXPECT_EQ(plain.find(key), std::string::npos) << key;
    const ProjectRead back = readProject(plain);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_TRUE(back.project->spaces.compartments.empty());
    EXPECT_EQ(back.project->condition.superficieLivre, FreeSurfaceMode::fsm);
}

TEST(ProjectSpaces, HostileSpacesAreRefusedNamingTheField) {
    const std::string good = writeProject(bargeWithSpaces());
    // kMaxOpenings empty objects placed ahead of the two real openings make kMaxOpenings + 2
    // elements.
    std::string many = good;
    many = replaced(many, "\"aberturas\": [", "\"aberturas\": [" + [] {
        std::string t;
        for (std::size_t k = 0; k < kMaxOpenings; ++k) t += "{},";
        return t;
    }());
    // Several fragments include the writer's newlines and indentation, so these cases follow
    // writeProject's layout exactly.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"compartments not a list", replaced(good, "\"compartimentos\": [", "\"compartimentos\": \"x\", \"outros\": ["),
         "o campo \"compartimentos\" deve ser uma lista."},
        {"a compartment not an object", replaced(good, "\"compartimentos\": [", "\"compartimentos\": [3, "),
         "o campo \"compartimentos[1]\" deve ser um objeto."},
        {"a bound not a number", replaced(good, "\"yMin\": -10.0", "\"yMin\": \"-10\""),
         "o campo \"compartimentos[2].yMin\" deve ser um número."},
        {"ends reversed", replaced(good, "\"xVante\": 100.0", "\"xVante\": 80.0"),
         "o campo \"compartimentos[3].xRe\" (compartimento \"Pique de vante\") deve ser menor que xVante."},
        {"min above max", replaced(good, "\"zMax\": 8.0", "\"zMax\": -1.0"), "compartimentos[2].zMin"},
        {"permeability", replaced(good, "\"permeabilidade\": 0.98", "\"permeabilidade\": 1.5"),
         "o campo \"compartimentos[2].permeabilidade\""},
        {"negative density", replaced(good, "\"densidade\": 0.85", "\"densidade\": -0.85"),
         "o campo \"compartimentos[2].densidade\""},
        {"a repeated name", replaced(good, "\"nome\": \"TQ BE\"", "\"nome\": \"TQ BB\""),
         "o campo \"compartimentos[2].nome\" repete o nome \"TQ BB\"."},
        {"an empty opening name", replaced(good, "\"nome\": \"Porta\"", "\"nome\": \"\""), "aberturas[2].nome"},
        {"an opening without z", replaced(good, "\"z\": 11.5", "\"w\": 11.5"), "o campo \"aberturas[2].z\" está faltando."},
        {"too many openings", many, "o campo \"aberturas\" tem elementos demais."},
        {"a damage case of an unknown compartment", replaced(good, "\"Pique de vante\",\n        \"TQ BE\"", "\"Pique\",\n        \"TQ BE\""),
         "Avaria \"Proa\": compartimento \"Pique\" não existe."},
        {"a damage case of no compartments", replaced(good, "\"compartimentos\": [\n        \"TQ BB\"\n      ]",
                                                      "\"compartimentos\": []"),
         "Avaria \"Costado BB\": nenhum compartimento avariado."},
        {"a damage case's names not texts", replaced(good, "\"Pique de vante\",\n        \"TQ BE\"", "7,\n        \"TQ BE\""),
         "o campo \"avarias[2].compartimentos\" deve ser uma lista de textos."},
        {"a negative criterion", replaced(good, "\"alcance\": 15.0", "\"alcance\": -1"), "criteriosAvaria.alcance"},
        {"a filling of no compartment", replaced(good, "\"nome\": \"TQ BB\",\n          \"porcentagem\"",
                                                 "\"nome\": \"TQ X\",\n          \"porcentagem\""),
         "condição \"Partida\": Tanque \"TQ X\": não há compartimento com este nome."},
        {"a percent over 100", replaced(good, "\"porcentagem\": 50.0", "\"porcentagem\": 150"),
         "Tanque \"TQ BB\": o percentual deve estar entre 0 e 100."},
        {"a filling without percent", replaced(good, "\"porcentagem\": 50.0", "\"percentual\": 50"),
         "o campo \"condicoes[1].tanques[1].porcentagem\" está faltando."},
        {"free-surface mode", replaced(good, "\"superficieLivre\": \"shift\"", "\"superficieLivre\": \"real\""),
         "o campo \"condicoes[1].superficieLivre\" deve ser \"fsm\", \"shift\" ou \"none\"."},
    };
    for (const auto& c : cases) {
        // As in the other test, the message only has to contain the fragment.
        const ProjectRead r = readProject(c.text);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    }
    // What the window would save is refused before saving, as reading would.
    Project unnamed = bargeWithSpaces();
    // A non-finite height must be caught before saving, keyed by the opening counted from 1.
    unnamed.spaces.openings[0].z = std::numeric_limits<double>::infinity();
    const auto problem = checkProjectFields(unnamed);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->key, "aberturas[1]");
}

TEST(ProjectSpaces, OpeningLoadsTheFilledTanksAndChecksTheCompartmentsAgainstTheHull) {
    const OpenedProject o = openProject(bargeWithSpaces());
    ASSERT_TRUE(o.ok()) << o.error;
    // Half of 20 x 4 x 10 m of fluid of density 1 joins the 7000 t of items at its own centroid (y 8, z 2.5).
    ASSERT_EQ(o.tanks.size(), 1u);
    EXPECT_NEAR(o.tanks[0].mass, 400.0, 1e-6);
    EXPECT_NEAR(o.tanks[0].tcg, 8.0, 1e-6);
    EXPECT_NEAR(o.state->cond.DeslocProj * o.state->cond.rho, 7400.0, 1e-6);
    // Only the tank is off centre: 400 × 8 / 7400 ≈ 0.432.
    EXPECT_NEAR(o.state->cond.CG[0].Y, 400.0 * 8.0 / 7400.0, 1e-6);
    EXPECT_FALSE(o.state->cond.fluidos.empty());  // shifting at the heel steps

    // Two compartments sharing hull volume pass the reading but not the opening.
    Project overlap = bargeWithSpaces();
    // y 5 to 7 overlaps the port tank's 6 to 10 over the same x 40 to 60 and z 0 to 8, a clash
    // that only the hull geometry checked at opening reveals.
    overlap.spaces.compartments[1].yMin = 5.0;
    overlap.spaces.compartments[1].yMax = 7.0;
    const ProjectRead r = readProject(writeProject(overlap));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(openProject(*r.project).error,
              "Os compartimentos do projeto foram recusados: Compartimentos \"TQ BB\" e \"TQ BE\" se sobrepõem.");
    // checkProject runs the same compartment check and gives the same message.
    EXPECT_EQ(checkProject(*r.project), openProject(*r.project).error);
}

// The booklet checks a condition with filled tanks with them loaded, and
// shows their table beside the items.
TEST(ProjectSpaces, TheBookletLoadsEachConditionsTanks) {
    Project p = bargeWithSpaces();
    // With neither condition applied, opening applies nothing, so the tank mass below comes from
    // the booklet's own loading of each condition.
    p.applied = false;
    p.conditions[0].applied = false;
    const OpenedProject o = openProject(p);
    ASSERT_TRUE(o.ok()) << o.error;
    const BookletSettingsRead settings = bookletSettings(*o.project, false);
    ASSERT_EQ(settings.error, "");
    const std::vector<ConditionCheck> checks = checkConditions(*o.project, *o.state, settings.settings);
    ASSERT_EQ(checks.size(), 1u);
    ASSERT_EQ(checks[0].tanks.size(), 1u);
    EXPECT_NEAR(checks[0].tanks[0].mass, 400.0, 1e-6);
    // The 7000 t of items plus the 400 t tank, as in the opening test.
    EXPECT_NEAR(checks[0].displacement, 7400.0, 1e-6);
    report::BookletInputs in;
    in.project = &*o.project;
    in.loaded = &*o.state;
    in.checks = &checks;
    in.settings = &settings.settings;
    bool shown = false;
    // Looks through every block of every section for a table headed "Tanque" whose first row is
    // the port tank.
    for (const report::Section& s : report::buildBooklet(in).sections)
        for (const report::Block& b : s.blocks)
            shown = shown || (b.kind == report::Block::Kind::table && !b.table.headers.empty() &&
                              b.table.headers[0] == "Tanque" && b.table.rows[0][0] == "TQ BB");
    EXPECT_TRUE(shown);
}
