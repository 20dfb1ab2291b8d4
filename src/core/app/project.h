#pragma once
// The project file (.tavrels): one UTF-8 JSON object that keeps a whole job
// so that it survives closing the window. It holds the hull itself (the
// offsets text, or an STL's bytes in base64: the file stands alone) with the
// original file's name and the options it was imported with, the ship's
// identification, several named loading conditions (each with its inputs or
// weight items and whether it was applied) and which one is shown, the
// weather criterion's settings, and the texts of the heel sweep's, the IMO
// criteria's and the analysis grid's edits. It never holds results: opening
// it imports the hull again and applies the shown condition again.
//
// Version 1 (one condition, offsets only) is still read, every field
// required as it always was; a project is always written as version 2, where
// only "formato", "versao", "casco" and "condicoes" are required and every
// other field takes the value a new window shows. Reading is strict about
// what is there: anything that is not this program's project, a newer format
// version, a field of the wrong type or a number that is not finite is
// refused with a message naming it, and nothing is returned.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis_state.h"
#include "app/ship_spaces.h"
#include "geometry/hull_file.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/tank_loading.h"
#include "stability/imo.h"
#include "stability/weather.h"

namespace tavrels {

inline constexpr const char* kProjectFormat = "tavrels-projeto";
inline constexpr int kProjectVersion = 2;
// The hull file's own limit (as base64 for an STL), and room for the rest.
inline constexpr std::size_t kMaxProjectBytes = ((256u << 20) / 3 + 1) * 4 + (16u << 20);
// More loading conditions than a booklet ever has; a file past it is refused.
inline constexpr std::size_t kMaxProjectConditions = 1000;
// More windage elements than a profile ever has.
inline constexpr std::size_t kMaxWindageElements = 1000;
// More damage cases than a ship's study ever has.
inline constexpr std::size_t kMaxProjectDamageCases = 1000;
// Deeper nesting than this is no project of ours (and would only cost stack).
inline constexpr int kMaxProjectDepth = 16;

enum class ProjectHull { offsets, stl };

// One loading condition of the ship.
struct ProjectCondition {
    std::string name;
    ConditionInputs inputs;
    bool applied = false;  // applied when saved
};

// The ship's identification, for the booklet's cover.
struct ShipIdentification {
    std::string name, imoNumber, owner, builder;  // builder: the yard or the designer
    std::string document, revision;
    std::string preparedBy, preparedOn, checkedBy, checkedOn, approvedBy, approvedOn;
    bool operator==(const ShipIdentification&) const = default;
};

struct Project {
    std::string offsetsName;  // the original file's name (as it was when imported)
    std::string offsets;      // the hull file's contents: the offsets text, or the STL's bytes
    // What `offsets` holds. Unset: by the name's extension, as the import
    // chose (".stl" is a mesh); a file read always sets it.
    std::optional<ProjectHull> hullKind;
    HullFileOptions importOptions;  // keep-order for offsets; stations, spacing and scale for an STL
    // The condition shown, and whether it was applied. `conditions` holds
    // every condition of the ship; the one at `current` is written from
    // `condition` and `applied`, and reading sets those two from it. With no
    // list the project has the one condition, named after the hull.
    ConditionInputs condition;
    bool applied = false;     // the condition was applied when saved
    std::vector<ProjectCondition> conditions;
    std::size_t current = 0;
    ShipIdentification ship;
    // Compartments, openings and damage cases: the ship's, whatever the condition.
    ShipSpaces spaces;
    // The weather criterion: whether it is checked with the IMO criteria, and its inputs.
    bool weatherChecked = false;
    WeatherInputs weather;
    // Edit texts in the window's own notation (decimal comma): the sweep
    // (De, Até, Passo, Tempo), the IMO criteria in the panel's order and the
    // analysis grid (drafts, trims, heel, density, design CG and displacement).
    std::array<std::string, 4> sweep{"0", "180", "5", "1"};
    bool imoOriginal = true;
    std::array<std::string, kImoFields.size()> imo{"0", "30", "0,055", "0", "40", "0,090", "30", "40", "0,030", "30", "0,20", "30", "0,15"};
    std::array<std::string, 12> grid{"0", "20", "0,5", "-40", "40", "2", "0", "1,025", "0", "0", "0", "0"};
};

// What the hull's bytes are: the kind read or set, else by the name.
ProjectHull hullKindOf(const Project& project);
// Every condition, the shown one as `condition` and `applied` have it (one
// named after the hull when the project has no list).
std::vector<ProjectCondition> projectConditions(const Project& project);
// The index of the condition named `name` (exactly), if any.
std::optional<std::size_t> findCondition(const Project& project, const std::string& name);

inline constexpr std::array<const char*, 4> kProjectSweepKeys = {"De", "Ate", "Passo", "Tempo"};
// The criteria's keys are their names in the criteria table.
inline constexpr std::array<const char*, kImoFields.size()> kProjectImoKeys = [] {
    std::array<const char*, kImoFields.size()> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = kImoFields[k].key;
    return keys;
}();
inline constexpr std::array<const char*, 12> kProjectGridKeys = {
    "DeCal", "AteCal", "PassoCal", "DeTrim", "AteTrim", "PassoTrim",
    "banda", "rho", "LCG", "TCG", "VCG", "DeslocProjAnalise"};

// The JSON text, UTF-8, ended by a line break.
std::string writeProject(const Project& project);

struct ProjectRead {
    std::optional<Project> project;
    std::string error;  // names what is wrong; empty on success
    bool ok() const { return project.has_value(); }
};

// Parses and checks the structure and the values' types as the text streams
// by, without building a document: members the format does not have are
// skipped unkept, nesting deeper than kMaxProjectDepth and more than
// kMaxItems items stop the reading at once. The offsets are not imported
// here (see openProject).
// A version 1 project's one condition is named `name` (the hull file's
// name without its extension when empty); readProjectFile gives the
// project file's name.
ProjectRead readProject(std::string_view text, const std::string& name = {});
ProjectRead readProjectFile(const std::string& path);

// A field opening would refuse in a project the window is about to save: an
// edit text that is not a number, more than kMaxItems items, a number that
// is not finite (written as null). `key` is the field's name in the file
// ("analise_grandes_angulos.Passo", "condicao.itens"), `message` the refusal
// opening gives. Saving checks it so that whatever is saved opens again.
struct ProjectFieldProblem {
    std::string key;
    std::string message;
};
std::optional<ProjectFieldProblem> checkProjectFields(const Project& project);
// The ship's spaces and the conditions' tank fillings alone, as reading
// checks them (checkProjectFields includes it): names present and unique,
// finite numbers, each compartment's box and permeability, the damage cases
// and the fillings against the compartments. The hull's own checks
// (checkCompartments) wait for the import in openProject.
std::optional<ProjectFieldProblem> spacesProblem(const Project& project);

// A project opened into an analysis state, all of it done before the caller
// changes anything: its fields checked, its hull imported (once, with the
// options it records) into `state` and, when the chosen condition was saved
// applied, that condition applied there too (`apply`; a listed condition
// settles at its equilibrium heel). `state` starts as a fresh analysis
// (reference draft 0); the window keeps its own camera and response grid
// when it takes it over. `project.condition` and `applied` are then the
// chosen condition's, `project.current` its index.
struct OpenedProject {
    std::optional<Project> project;
    std::optional<AnalysisState> state;
    DraftRange proposedDraftRange;
    ApplyResult apply;  // outcome `empty` when the condition was not applied
    std::vector<TankLoad> tanks;  // the condition's filled tanks as they joined it, when applied
    std::string error;  // what refused it; empty when it opens
    bool ok() const { return error.empty(); }
};
struct OpenOptions {
    // The condition to open: by name (refused when there is none of that
    // name), else the project's current one.
    std::optional<std::string> condition;
    // The import options given on the command line or in the window, in
    // place of the ones the project records (each when set).
    std::optional<bool> keepOrder;
    std::optional<int> stations;
    std::optional<StationSpacing> spacing;
    std::optional<double> scale;
};
OpenedProject openProject(Project project, const OpenOptions& options = {});
OpenedProject openProjectFile(const std::string& path, const OpenOptions& options);

// The window's calls: `keepOrder` set keeps the file's order whatever the
// project records (as "Manter Ordem" checked imports); unset, the project's own.
OpenedProject prepareProject(Project project, bool keepOrder = false);
OpenedProject openProjectFile(const std::string& path, bool keepOrder = false);

// What opening the project would refuse, before anything changes: the
// offsets the import refuses, a text the edits would not take as a number,
// and, when it was applied, a condition the apply refuses. Empty when it opens.
std::string checkProject(const Project& project);

// Writes `contents` whole or not at all (base/atomic_file.h). Returns the
// message naming the file and the reason, empty on success.
std::string writeFileWhole(const std::string& path, std::string_view contents);

}  // namespace tavrels
