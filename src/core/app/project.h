#pragma once
// The project file (.tavrels): one UTF-8 JSON object that keeps a whole job
// so that it survives closing the window. It holds the offsets themselves
// (the file stands alone) and the original file's name, the loading
// condition's inputs (or its weight items) and whether it was applied, and
// the texts of the heel sweep's, the IMO criteria's and the analysis grid's
// edits. It never holds results: opening it imports the offsets again and
// applies the condition again.
//
// Reading is strict: anything that is not this program's project, a newer
// format version, a field of the wrong type or a number that is not finite is
// refused with a message naming it, and nothing is returned.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis_state.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "stability/imo.h"

namespace tavrels {

inline constexpr const char* kProjectFormat = "tavrels-projeto";
inline constexpr int kProjectVersion = 1;
// The offsets file's own limit, and room for the rest.
inline constexpr std::size_t kMaxProjectBytes = (256u << 20) + (16u << 20);
// Deeper nesting than this is no project of ours (and would only cost stack).
inline constexpr int kMaxProjectDepth = 16;

struct Project {
    std::string offsetsName;  // the original file's name (as it was when imported)
    std::string offsets;      // the offsets file's text
    ConditionInputs condition;
    bool applied = false;     // the condition was applied when saved
    // Edit texts in the window's own notation (decimal comma): the sweep
    // (De, Até, Passo, Tempo), the IMO criteria in the panel's order and the
    // analysis grid (drafts, trims, heel, density, design CG and displacement).
    std::array<std::string, 4> sweep{"0", "180", "5", "1"};
    bool imoOriginal = true;
    std::array<std::string, kImoFields.size()> imo{};
    std::array<std::string, 12> grid{};
};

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
ProjectRead readProject(std::string_view text);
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

// A project made ready for the window, all of it done before the window
// changes: its fields checked, its offsets imported (once) into `state` and,
// when it was saved applied, its condition applied there too (`apply`).
// `state` starts as a fresh analysis (reference draft 0); the window keeps
// its own camera and response grid when it takes it over.
struct OpenedProject {
    std::optional<Project> project;
    std::optional<AnalysisState> state;
    DraftRange proposedDraftRange;
    ApplyResult apply;  // outcome `empty` when the condition was not applied
    std::string error;  // what refused it; empty when it opens
    bool ok() const { return error.empty(); }
};
// `keepOrder`: the stations keep the file's order, as "Manter Ordem" imports.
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
