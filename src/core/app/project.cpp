/*
 * Serializes a project (hull source, loading conditions, ship data, wind, sweep, IMO and grid
 * fields, spaces) as indented ordered JSON, validates its fields, and opens it into a fresh
 * analysis state. Writing, checking and opening all read the condition list through
 * projectConditions, which folds the shown condition's inputs and applied flag into the list entry
 * at current. Opening runs checkProjectFields first, then re-imports the stored hull, checks
 * compartments against it and, if the chosen condition was applied, applies it, with its tanks
 * when it has fills. Any failure leaves a message in error and no state.
 */
#include "app/project.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/load_import.h"
#include "base/atomic_file.h"
#include "app/load_import.h"
#include "base/base64.h"
#include "base/csv.h"
#include "base/format.h"
#include "geometry/hull_file.h"
#include "geometry/offsets.h"
#include "geometry/slice.h"
#include "results/report.h"
#include "hydrostatics/tank_loading.h"
#include "stability/imo.h"
#include "stability/list_side.h"

namespace tavrels {

namespace {

using json = nlohmann::ordered_json;

// JSON has no NaN or infinity, so non-finite values are written as null and finite ones as
// numbers.
json numberOrNull(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }

// A mode other than shift or none falls to "fsm"; conditionJson writes the key only when the mode
// is not fsm.
const char* freeSurfaceKey(FreeSurfaceMode m) {
    return m == FreeSurfaceMode::shift ? "shift" : m == FreeSurfaceMode::none ? "none" : "fsm";
}

// A tank item carries its dimensions l, b and fluid density rho_l in place of a fixed fsm; the aft
// and forward extents appear only for a spread item.
json itemJson(const WeightItem& it) {
    json j;
    j["nome"] = validUtf8(it.name);
    j["massa"] = numberOrNull(it.mass);
    j["lcg"] = numberOrNull(it.lcg);
    j["tcg"] = numberOrNull(it.tcg);
    j["vcg"] = numberOrNull(it.vcg);
    if (it.tank) {
        j["l"] = numberOrNull(it.l);
        j["b"] = numberOrNull(it.b);
        j["rho_l"] = numberOrNull(it.rhoL);
    } else {
        j["fsm"] = numberOrNull(it.fsm);
    }
    if (it.spread) {
        j["x_aft"] = numberOrNull(it.xAft);
        j["x_fwd"] = numberOrNull(it.xFwd);
    }
    return j;
}

// Both calado and desloc are written whatever modo says, and "tanques" appears only when the
// condition has fills.
json conditionJson(const ProjectCondition& pc) {
    const ConditionInputs& in = pc.inputs;
    json c;
    c["nome"] = validUtf8(pc.name);
    c["modo"] = in.immersion == ImmersionMode::Deslocamento ? "deslocamento" : "calado";
    c["calado"] = numberOrNull(in.calado);
    c["desloc"] = numberOrNull(in.desloc);
    c["rho"] = numberOrNull(in.rho);
    c["trimLivre"] = in.trimLivre;
    c["trimFixo"] = numberOrNull(in.trimFixo);
    c["CG"] = json::array({numberOrNull(in.CGx), numberOrNull(in.CGy), numberOrNull(in.CGz)});
    c["ppDadas"] = in.ppGiven;
    c["ap"] = numberOrNull(in.ap);
    c["fp"] = numberOrNull(in.fp);
    c["usarItens"] = in.usarItens;
    c["itens"] = json::array();
    for (const WeightItem& it : in.itens) c["itens"].push_back(itemJson(it));
    if (!in.tanques.empty()) {
        c["tanques"] = json::array();
        for (const TankFill& t : in.tanques)
            c["tanques"].push_back({{"nome", validUtf8(t.name)}, {"porcentagem", numberOrNull(t.percent)}});
    }
    // The free-surface key is left out for fsm, so a written file only ever names shift or none.
    if (in.superficieLivre != FreeSurfaceMode::fsm) c["superficieLivre"] = freeSurfaceKey(in.superficieLivre);
    c["aplicada"] = pc.applied;
    return c;
}

// An absent optional and a present non-finite value both become null.
json optionalNumber(const std::optional<double>& v) { return v ? numberOrNull(*v) : json(nullptr); }

// The ship's spaces, each list only when it has something (a project
// without them reads as before).
void addSpacesJson(json& j, const ShipSpaces& s) {
    // Optional bounds and density are written as null when unset, so every compartment entry has
    // the same keys.
    if (!s.compartments.empty()) {
        json list = json::array();
        for (const Compartment& c : s.compartments)
            list.push_back({{"nome", validUtf8(c.name)},        {"xRe", numberOrNull(c.xAft)},
                            {"xVante", numberOrNull(c.xFwd)},   {"yMin", optionalNumber(c.yMin)},
                            {"yMax", optionalNumber(c.yMax)},   {"zMin", optionalNumber(c.zMin)},
                            {"zMax", optionalNumber(c.zMax)},   {"permeabilidade", numberOrNull(c.permeability)},
                            {"densidade", optionalNumber(c.density)}});
        j["compartimentos"] = std::move(list);
    }
    if (!s.openings.empty()) {
        json list = json::array();
        for (const Opening& o : s.openings)
            list.push_back({{"nome", validUtf8(o.name)}, {"x", numberOrNull(o.x)}, {"y", numberOrNull(o.y)},
                            {"z", numberOrNull(o.z)}});
        j["aberturas"] = std::move(list);
    }
    if (!s.damageCases.empty()) {
        json list = json::array();
        for (const DamageCase& d : s.damageCases) {
            json names = json::array();
            for (const std::string& n : d.compartments) names.push_back(validUtf8(n));
            list.push_back({{"nome", validUtf8(d.name)}, {"compartimentos", std::move(names)}});
        }
        j["avarias"] = std::move(list);
    }
    // The criteria are written when there are damage cases or any of the four fields differs from
    // a default-constructed DamageCriteria; otherwise the key is omitted.
    const DamageCriteria& k = s.damageCriteria;
    const DamageCriteria standard;
    if (!s.damageCases.empty() || k.range != standard.range || k.gzMax != standard.gzMax ||
        k.area != standard.area || k.heel != standard.heel)
        j["criteriosAvaria"] = {{"alcance", numberOrNull(k.range)}, {"gzMax", numberOrNull(k.gzMax)},
                                {"area", numberOrNull(k.area)}, {"banda", numberOrNull(k.heel)}};
}

// Holds the tick flag, P, the windage list and the other wind inputs; phif is null when unset.
json weatherJson(const Project& p) {
    const WeatherInputs& w = p.weather;
    json j;
    j["usar"] = p.weatherChecked;
    j["P"] = numberOrNull(w.P);
    j["elementos"] = json::array();
    for (const WindageElement& e : w.windage)
        j["elementos"].push_back({{"nome", validUtf8(e.name)}, {"area", numberOrNull(e.area)}, {"altura", numberOrNull(e.height)}});
    j["Ak"] = numberOrNull(w.Ak);
    j["bojoEmQuina"] = w.sharpBilge;
    j["phif"] = w.phif ? numberOrNull(*w.phif) : json(nullptr);
    j["zMeioCalado"] = w.zHalfDraft;
    j["passo"] = numberOrNull(w.step);
    return j;
}


}  // namespace

// An explicit hull kind wins; otherwise the offsets file name decides, STL when isStlPath accepts
// it.
ProjectHull hullKindOf(const Project& p) {
    if (p.hullKind) return *p.hullKind;
    return isStlPath(p.offsetsName) ? ProjectHull::stl : ProjectHull::offsets;
}

// Builds the list as the file stores it. A project with no list gets one entry named after the
// offsets file's stem, or "Condição 1" when the stem is empty. The entry at current, or entry 0
// when current is out of range, then takes the shown inputs and applied flag. For example, 3
// conditions with current 5 overwrite entry 0.
std::vector<ProjectCondition> projectConditions(const Project& p) {
    std::vector<ProjectCondition> list = p.conditions;
    if (list.empty()) {
        const std::string name = report::stemName(p.offsetsName);
        list.push_back({name.empty() ? std::string("Condição 1") : name, {}, false});
    }
    const std::size_t k = p.current < list.size() ? p.current : 0;
    list[k].inputs = p.condition;
    list[k].applied = p.applied;
    return list;
}

// Searches the folded list, so the index matches projectConditions' order; it returns the first
// exact, byte-for-byte name match.
std::optional<std::size_t> findCondition(const Project& p, const std::string& name) {
    const std::vector<ProjectCondition> list = projectConditions(p);
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k].name == name) return k;
    return std::nullopt;
}

// Writes format and version tags, then the hull. An STL is stored base64-encoded with its slicing
// scale, stations and spacing; offsets are stored as text with the keep-order flag.
std::string writeProject(const Project& p) {
    json j;
    j["formato"] = kProjectFormat;
    j["versao"] = kProjectVersion;
    json casco;
    casco["arquivo"] = validUtf8(p.offsetsName);
    const HullFileOptions& io = p.importOptions;
    if (hullKindOf(p) == ProjectHull::stl) {
        casco["tipo"] = "stl";
        casco["base64"] = encodeBase64(p.offsets);
        casco["escala"] = numberOrNull(io.slice.scale);
        casco["balizas"] = io.slice.stations;
        casco["espacamento"] = io.slice.spacing == StationSpacing::ends ? "extremidades" : "uniforme";
    } else {
        casco["tipo"] = "cotas";
        casco["texto"] = validUtf8(p.offsets);
        casco["manterOrdem"] = io.keepOrder;
    }
    j["casco"] = std::move(casco);
    // condicaoAtual is clamped as projectConditions clamps current, so it always names the entry
    // that received the shown inputs.
    const std::vector<ProjectCondition> list = projectConditions(p);
    j["condicoes"] = json::array();
    for (const ProjectCondition& c : list) j["condicoes"].push_back(conditionJson(c));
    j["condicaoAtual"] = p.current < list.size() ? p.current : 0;
    const ShipIdentification& n = p.ship;
    j["navio"] = {{"nome", validUtf8(n.name)},          {"numeroIMO", validUtf8(n.imoNumber)},
                  {"armador", validUtf8(n.owner)},      {"estaleiro", validUtf8(n.builder)},
                  {"documento", validUtf8(n.document)}, {"revisao", validUtf8(n.revision)},
                  {"elaborado", validUtf8(n.preparedBy)}, {"elaboradoData", validUtf8(n.preparedOn)},
                  {"verificado", validUtf8(n.checkedBy)}, {"verificadoData", validUtf8(n.checkedOn)},
                  {"aprovado", validUtf8(n.approvedBy)},  {"aprovadoData", validUtf8(n.approvedOn)}};
    j["vento"] = weatherJson(p);
    json sweep;
    // Sweep, IMO and grid values are stored as the user's strings, keyed by parallel key tables
    // that must be at least as long as each field array.
    for (std::size_t k = 0; k < p.sweep.size(); ++k) sweep[kProjectSweepKeys[k]] = validUtf8(p.sweep[k]);
    j["analise_grandes_angulos"] = std::move(sweep);
    json crit;
    for (std::size_t k = 0; k < p.imo.size(); ++k) crit[kProjectImoKeys[k]] = validUtf8(p.imo[k]);
    j["imo"] = {{"originais", p.imoOriginal}, {"criterios", std::move(crit)}};
    json grid;
    for (std::size_t k = 0; k < p.grid.size(); ++k) grid[kProjectGridKeys[k]] = validUtf8(p.grid[k]);
    j["grade"] = std::move(grid);
    addSpacesJson(j, p.spaces);
    // ordered_json keeps keys in insertion order; the dump uses two-space indentation and ends
    // with a newline.
    return j.dump(2) + "\n";
}

namespace {

// `key` names the condition for the caller ("condicao" for the shown one),
// `where` in the file ("condicoes[2]"), as reading it would name it.
std::optional<ProjectFieldProblem> conditionProblem(const ConditionInputs& c, const std::string& key,
                                                    const std::string& where) {
    // Checks one condition in a fixed order: the item count, then the nine scalar fields, then
    // each item. The first failure is returned, and the three CG components share the key "CG".
    // Unused item slots are filled with 0.0 so they always pass: a non-tank item checks fsm and
    // two zeros, a tank checks l, b and rho_l.
    if (c.itens.size() > kMaxItems)
        return ProjectFieldProblem{key + ".itens", "Projeto inválido: o campo \"" + where + ".itens\" tem itens demais."};
    const auto notFinite = [](std::string k, const std::string& w) {
        std::string m = "Projeto inválido: o campo \"" + w + "\" deve ser um número finito.";
        return ProjectFieldProblem{std::move(k), std::move(m)};
    };
    const std::pair<const char*, double> numbers[] = {{"calado", c.calado}, {"desloc", c.desloc}, {"rho", c.rho},
                                                      {"trimFixo", c.trimFixo}, {"CG", c.CGx}, {"CG", c.CGy},
                                                      {"CG", c.CGz}, {"ap", c.ap}, {"fp", c.fp}};
    for (const auto& [name, v] : numbers)
        if (!std::isfinite(v)) return notFinite(key + "." + name, where + "." + name);
    for (std::size_t k = 0; k < c.itens.size(); ++k) {
        const WeightItem& it = c.itens[k];
        // Items are numbered from 1, e.g. the third item is reported as "itens[3]".
        const std::string item = ".itens[" + std::to_string(k + 1) + "]";
        for (const double v : {it.mass, it.lcg, it.tcg, it.vcg, it.tank ? it.l : it.fsm, it.tank ? it.b : 0.0,
                               it.tank ? it.rhoL : 0.0})
            if (!std::isfinite(v)) return notFinite(key + item, where + item);
        // The extents are checked only for a spread item.
        if (it.spread && !(std::isfinite(it.xAft) && std::isfinite(it.xFwd))) return notFinite(key + item, where + item);
    }
    return std::nullopt;
}

// The message quotes the key and then appends the reason text.
ProjectFieldProblem refusal(std::string key, const std::string& what) {
    std::string m = "Projeto inválido: o campo \"" + key + "\" " + what;
    return ProjectFieldProblem{std::move(key), std::move(m)};
}

// An absent optional counts as finite; only a present non-finite value fails.
bool finite(const std::optional<double>& v) { return !v || std::isfinite(*v); }

// Enforces these rules on one compartment: a name, finite numbers, and xRe strictly below xVante.
// The y and z bounds must be ordered when both are present, permeability must be in (0, 1], and a
// given density must be non-negative. Finiteness is checked first, and the negated comparisons
// would also refuse NaN.
std::optional<ProjectFieldProblem> compartmentProblem(const Compartment& c, const std::string& where) {
    if (c.name.empty()) return refusal(where + ".nome", "está vazio: todo compartimento tem um nome.");
    for (const auto& [key, v] : {std::pair{"xRe", std::optional<double>(c.xAft)}, {"xVante", c.xFwd}, {"yMin", c.yMin},
                                 {"yMax", c.yMax}, {"zMin", c.zMin}, {"zMax", c.zMax},
                                 {"permeabilidade", c.permeability}, {"densidade", c.density}})
        if (!finite(v)) return refusal(where + "." + key, "deve ser um número finito.");
    const std::string who = "(compartimento \"" + validUtf8(c.name) + "\") ";
    if (!(c.xAft < c.xFwd)) return refusal(where + ".xRe", who + "deve ser menor que xVante.");
    if (c.yMin && c.yMax && !(*c.yMin < *c.yMax)) return refusal(where + ".yMin", who + "deve ser menor que yMax.");
    if (c.zMin && c.zMax && !(*c.zMin < *c.zMax)) return refusal(where + ".zMin", who + "deve ser menor que zMax.");
    if (!(c.permeability > 0.0 && c.permeability <= 1.0))
        return refusal(where + ".permeabilidade", who + "deve estar entre 0 (exclusive) e 1.");
    if (c.density && *c.density < 0.0) return refusal(where + ".densidade", who + "não pode ser negativa.");
    return std::nullopt;
}

}  // namespace

// Checks the spaces and the tank fills. Counts come first, then each compartment, opening and
// damage case in list order; a name repeated from an earlier entry is refused at the later one,
// and the count limits bound the pairwise name scan. Every condition's tank fills are checked
// against the compartments, not only the shown one's.
std::optional<ProjectFieldProblem> spacesProblem(const Project& p) {
    const ShipSpaces& s = p.spaces;
    if (s.compartments.size() > kMaxCompartments) return refusal("compartimentos", "tem compartimentos demais.");
    if (s.openings.size() > kMaxOpenings) return refusal("aberturas", "tem aberturas demais.");
    if (s.damageCases.size() > kMaxProjectDamageCases) return refusal("avarias", "tem avarias demais.");
    for (std::size_t k = 0; k < s.compartments.size(); ++k) {
        const std::string where = "compartimentos[" + std::to_string(k + 1) + "]";
        if (auto problem = compartmentProblem(s.compartments[k], where)) return problem;
        for (std::size_t m = 0; m < k; ++m)
            if (s.compartments[m].name == s.compartments[k].name)
                return refusal(where + ".nome", "repete o nome \"" + validUtf8(s.compartments[k].name) + "\".");
    }
    for (std::size_t k = 0; k < s.openings.size(); ++k) {
        const Opening& o = s.openings[k];
        const std::string where = "aberturas[" + std::to_string(k + 1) + "]";
        if (o.name.empty()) return refusal(where + ".nome", "está vazio: toda abertura tem um nome.");
        if (!(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z)))
            return refusal(where, "deve ter números finitos.");
        for (std::size_t m = 0; m < k; ++m)
            if (s.openings[m].name == o.name) return refusal(where + ".nome", "repete o nome \"" + validUtf8(o.name) + "\".");
    }
    for (std::size_t k = 0; k < s.damageCases.size(); ++k) {
        const DamageCase& d = s.damageCases[k];
        const std::string where = "avarias[" + std::to_string(k + 1) + "]";
        if (d.name.empty()) return refusal(where + ".nome", "está vazio: toda avaria tem um nome.");
        if (d.compartments.size() > kMaxCompartments) return refusal(where + ".compartimentos", "tem compartimentos demais.");
        for (std::size_t m = 0; m < k; ++m)
            if (s.damageCases[m].name == d.name) return refusal(where + ".nome", "repete o nome \"" + validUtf8(d.name) + "\".");
        // Each case is passed alone, so a message from checkDamageCases belongs to this index.
        if (const std::string m = checkDamageCases({d}, s.compartments); !m.empty())
            return ProjectFieldProblem{where, "Projeto inválido: " + validUtf8(m)};
    }
    const DamageCriteria& c = s.damageCriteria;
    // Damage criteria must be finite and non-negative; NaN fails the negated test.
    for (const auto& [key, v] : {std::pair{"alcance", c.range}, {"gzMax", c.gzMax}, {"area", c.area}, {"banda", c.heel}})
        if (!(std::isfinite(v) && v >= 0.0))
            return refusal(std::string("criteriosAvaria.") + key, "deve ser um número finito não negativo.");
    const std::vector<ProjectCondition> list = projectConditions(p);
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::vector<TankFill>& fills = list[k].inputs.tanques;
        const std::string where = "condicoes[" + std::to_string(k + 1) + "].tanques";
        if (fills.size() > kMaxCompartments) return refusal(where, "tem tanques demais.");
        for (std::size_t t = 0; t < fills.size(); ++t)
            if (!std::isfinite(fills[t].percent))
                return refusal(where + "[" + std::to_string(t + 1) + "].porcentagem", "deve ser um número finito.");
        if (const std::string m = checkTankFills(fills, s.compartments); !m.empty())
            return ProjectFieldProblem{where, "Projeto inválido: condição \"" + validUtf8(list[k].name) + "\": " + validUtf8(m)};
    }
    return std::nullopt;
}

// Checks, in order, that the text fields parse as numbers (IMO fields by imoField's rule), the
// hull size, the conditions (count, values, then names), the wind inputs and finally the spaces,
// and returns the first problem found.
std::optional<ProjectFieldProblem> checkProjectFields(const Project& p) {
    const auto notNumber = [](std::string key, const std::string& t) {
        std::string m = "Projeto inválido: o campo \"" + key + "\" (\"" + validUtf8(t) + "\") não é um número.";
        return ProjectFieldProblem{std::move(key), std::move(m)};
    };
    for (std::size_t k = 0; k < p.sweep.size(); ++k)
        if (!parseUserNumber(p.sweep[k])) return notNumber(std::string("analise_grandes_angulos.") + kProjectSweepKeys[k], p.sweep[k]);
    for (std::size_t k = 0; k < p.imo.size(); ++k)
        if (!imoField(p.imo[k])) return notNumber(std::string("imo.criterios.") + kProjectImoKeys[k], p.imo[k]);
    for (std::size_t k = 0; k < p.grid.size(); ++k)
        if (!parseUserNumber(p.grid[k])) return notNumber(std::string("grade.") + kProjectGridKeys[k], p.grid[k]);
    if (p.offsets.size() > kMaxOffsetsFileBytes)
        return ProjectFieldProblem{"casco", "O casco do projeto é grande demais (mais de 256 MiB)."};
    // The shown condition is the panel's ("condicao"); the others by their place in the list.
    const std::vector<ProjectCondition> list = projectConditions(p);
    if (list.size() > kMaxProjectConditions)
        return ProjectFieldProblem{"condicoes", "Projeto inválido: o campo \"condicoes\" tem condições demais."};
    // Clamped as in projectConditions, so the "condicao" key goes to the entry holding the panel's
    // inputs.
    const std::size_t shown = p.current < list.size() ? p.current : 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string where = "condicoes[" + std::to_string(k + 1) + "]";
        if (auto problem = conditionProblem(list[k].inputs, k == shown ? std::string("condicao") : where, where))
            return problem;
    }
    // Names are checked only after all values, so a bad number in condition 3 is reported before
    // an empty name in condition 1.
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string key = "condicoes[" + std::to_string(k + 1) + "].nome";
        if (list[k].name.empty())
            return ProjectFieldProblem{key, "Projeto inválido: o campo \"" + key + "\" está vazio: toda condição tem um nome."};
        for (std::size_t m = 0; m < k; ++m)
            if (list[m].name == list[k].name)
                return ProjectFieldProblem{key, "Projeto inválido: duas condições se chamam \"" + validUtf8(list[k].name) + "\"."};
    }
    const WeatherInputs& w = p.weather;
    // A non-finite wind number fails the whole group without naming which one; phif counts only
    // when set.
    bool finite = std::isfinite(w.P) && std::isfinite(w.Ak) && std::isfinite(w.step) && (!w.phif || std::isfinite(*w.phif));
    for (const WindageElement& e : w.windage) finite = finite && std::isfinite(e.area) && std::isfinite(e.height);
    if (!finite) return ProjectFieldProblem{"vento", "Projeto inválido: o campo \"vento\" deve ter números finitos."};
    if (w.windage.size() > kMaxWindageElements)
        return ProjectFieldProblem{"vento.elementos", "Projeto inválido: o campo \"vento.elementos\" tem elementos demais."};
    return spacesProblem(p);
}

// Validation runs on the project as read, so a named condition is looked up only after every
// condition passed. The chosen one then becomes the shown condition, and its inputs and applied
// flag are written back into condition and applied.
OpenedProject openProject(Project project, const OpenOptions& options) {
    OpenedProject o;
    if (const auto problem = checkProjectFields(project)) {
        o.error = problem->message;
        return o;
    }
    // The chosen condition becomes the shown one.
    std::vector<ProjectCondition> list = projectConditions(project);
    std::size_t chosen = project.current < list.size() ? project.current : 0;
    if (options.condition) {
        const std::optional<std::size_t> k = findCondition(project, *options.condition);
        if (!k) {
            o.error = "O projeto não tem uma condição chamada \"" + validUtf8(*options.condition) + "\".";
            return o;
        }
        chosen = *k;
    }
    // From here the project holds the full folded list, so conditions[chosen] is in range.
    project.conditions = std::move(list);
    project.current = chosen;
    project.condition = project.conditions[chosen].inputs;
    project.applied = project.conditions[chosen].applied;

    HullFileOptions& io = project.importOptions;
    // Options given by the caller replace the stored import options before the re-import, and the
    // changed options stay in the returned project.
    if (options.keepOrder) io.keepOrder = *options.keepOrder;
    if (options.stations) io.slice.stations = *options.stations;
    if (options.spacing) io.slice.spacing = *options.spacing;
    if (options.scale) io.slice.scale = *options.scale;
    // The kind is stored explicitly, so a later hullKindOf returns it without looking at the file
    // name.
    project.hullKind = hullKindOf(project);
    ImportResult imported = *project.hullKind == ProjectHull::stl
                                ? importStl(project.offsets, project.offsetsName, 0.0, io.slice)
                                : importOffsets(project.offsets, project.offsetsName, 0.0,
                                                ImportOptions{.keepOrder = io.keepOrder});
    if (!imported.ok()) {
        o.error = (*project.hullKind == ProjectHull::stl ? "O casco do projeto foi recusado: "
                                                          : "As cotas do projeto foram recusadas: ") +
                  imported.error;
        return o;
    }
    o.proposedDraftRange = imported.imported->proposedDraftRange;
    // T0 starts at zero, and loadImport keeps whatever T0 the state already has.
    o.state.emplace();
    o.state->cond.T0 = 0.0;
    loadImport(*o.state, std::move(*imported.imported));
    // Releases the moved-from import result now that the state owns its contents.
    imported.imported.reset();
    o.state->hull.filename = project.offsetsName;
    // Compartments are checked against the imported hull here, which the field checks could not do
    // without it.
    if (const std::string m = checkCompartments(project.spaces.compartments, o.state->hull); !m.empty()) {
        o.error = "Os compartimentos do projeto foram recusados: " + validUtf8(m);
        o.state.reset();
        return o;
    }
    // Only an applied condition is applied again; otherwise the state holds the bare imported
    // hull.
    if (project.applied) {
        // A condition with filled tanks loads them with its items.
        if (project.condition.tanques.empty()) {
            o.apply = applyCondition(*o.state, project.condition);
        } else {
            TankApplyResult r = applyWithTanks(*o.state, project.condition, project.spaces.compartments,
                                               project.condition.tanques, project.condition.superficieLivre);
            o.apply = std::move(r.result);
            o.tanks = std::move(r.loads);
        }
        // Refused and solver-failed outcomes discard the state. When the project has several
        // conditions, the message names the chosen one.
        if (o.apply.outcome == ApplyOutcome::refused || o.apply.outcome == ApplyOutcome::solverFailed) {
            o.error = "A condição de carregamento do projeto foi recusada: " + o.apply.message;
            if (project.conditions.size() > 1)
                o.error = "A condição \"" + validUtf8(project.conditions[chosen].name) +
                          "\" do projeto foi recusada: " + o.apply.message;
            o.state.reset();
            return o;
        }
        // the equilibrium heel of a listed condition is one of its particulars
        if (o.apply.outcome == ApplyOutcome::applied) settleList(*o.state);
    }
    // On success, the returned project carries the folded list, the chosen index, the explicit
    // hull kind and the import options as used.
    o.project = std::move(project);
    return o;
}

// A read failure returns its message and no state; otherwise the read project is opened.
OpenedProject openProjectFile(const std::string& path, const OpenOptions& options) {
    ProjectRead read = readProjectFile(path);
    if (!read.ok()) {
        OpenedProject o;
        o.error = std::move(read.error);
        return o;
    }
    return openProject(std::move(*read.project), options);
}

// keepOrder can only turn the option on; false leaves the project's own setting.
OpenedProject prepareProject(Project project, bool keepOrder) {
    OpenOptions options;
    if (keepOrder) options.keepOrder = true;
    return openProject(std::move(project), options);
}

OpenedProject openProjectFile(const std::string& path, bool keepOrder) {
    OpenOptions options;
    if (keepOrder) options.keepOrder = true;
    return openProjectFile(path, options);
}

// Runs the whole opening on a copy, import and apply included, and returns only its message; an
// empty string means the project opens.
std::string checkProject(const Project& p) { return prepareProject(p).error; }

// An empty reason from writeFileAtomically means success and is returned as is; otherwise it is
// wrapped in a save-failure text naming the path.
std::string writeFileWhole(const std::string& path, std::string_view contents) {
    const std::string reason = writeFileAtomically(path, contents);
    return reason.empty() ? reason : saveFailedText(path, reason);
}

}  // namespace tavrels
