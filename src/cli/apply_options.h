#pragma once
// The loading-condition options shared by the subcommands that start from an
// applied condition (apply, gz, imo): FILE, --draft | --mass, --rho,
// --trim-fixed, --cg, --pp, or --items in place of --draft/--mass and --cg.
// Numbers use a decimal point.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include <optional>

#include "analysis_state.h"
#include "app/project.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/tank_loading.h"
#include "stability/openings.h"

namespace tavrels::cli {

struct ApplyOptions {
    std::string file;
    double draft = 0.0;      // --draft T ("Calado Sem Trim")
    double mass = 0.0;       // --mass M ("Deslocamento [Massa]")
    double rho = 1.025;      // --rho R
    double trimFixed = 0.0;  // --trim-fixed DEG ("Trim Fixo"; free trim without it)
    std::string cg = "0,0,0";  // --cg X,Y,Z
    std::string pp;            // --pp AP,FP (perpendiculars at the ends of the waterline without it)
    std::string items;         // --items FILE.csv: the weight items make the condition
    std::string project;       // --project FILE.tavrels: the offsets and the condition, in place of the above
    std::string compartments;        // --compartments FILE.csv
    std::vector<std::string> fills;  // --fill NAME=PERCENT, repeatable (with --items and --compartments)
    std::string freeSurface = "fsm";  // --free-surface fsm|shift|none
    std::string openings;             // --openings FILE.csv (name,x,y,z)
    std::string condition;     // --condition NAME: which of the project's conditions (default: its current one)
    // Which options were given (set by addApplyOptions).
    const CLI::Option* massOpt = nullptr;
    const CLI::Option* trimOpt = nullptr;
    const CLI::Option* ppOpt = nullptr;
    const CLI::Option* itemsOpt = nullptr;
    const CLI::Option* projectOpt = nullptr;
    const CLI::Option* conditionOpt = nullptr;
    const CLI::Option* freeSurfaceOpt = nullptr;
    const CLI::App* immersionGroup = nullptr;
};

// Adds FILE and the options above to `cmd`: FILE with exactly one of
// --draft/--mass/--items, or --project alone.
// `o` must outlive the parse (keep it in a shared_ptr captured by the callback).
void addApplyOptions(CLI::App* cmd, ApplyOptions& o);

// The panel's inputs from the options. Throws CLI::ValidationError on a
// malformed --cg or --pp list.
ConditionInputs toInputs(const ApplyOptions& o);

struct AppliedCondition {
    AnalysisState state;
    std::vector<WeightItem> items;  // as read from --items (or the project's condition uses)
    std::vector<TankLoad> tanks;    // the filled tanks, as they joined the condition
    std::vector<Opening> openings;  // as read from --openings (or the project's)
    std::vector<Compartment> compartments;  // as read from --compartments (or the project's)
    FreeSurfaceMode freeSurface = FreeSurfaceMode::fsm;  // how the tanks' free surface counted
    Downflooding downflooding;      // of the applied condition (with --openings)
    ApplyOutcome outcome = ApplyOutcome::empty;  // applied or empty
    ConditionInputs inputs;                      // the condition applied, its items included
    std::optional<Project> project;              // with --project: as opened, the chosen condition current
};

// With --project: the project opened (read, imported with its options or the
// ones given, the chosen condition applied when it was saved applied) by the
// core's one opening path. A refusal throws cli::Refused.
OpenedProject openProjectOption(const ApplyOptions& o, bool applyCondition = true);

// Imports FILE and applies the condition. A refused import, a refused input
// or a failed solve throws cli::Refused with the program's message. With
// --project, the project's compartments, openings, tank fillings and
// free-surface mode stand for the options not given (the options win).
AppliedCondition importAndApply(const ApplyOptions& o);

// Reads --items (empty without it); a refused file throws cli::Refused.
std::vector<WeightItem> readItemsOption(const std::string& file);

// "items", "KG", "FSC", "KGfluid" of a condition built from items: the items
// as read (a tank with its free surface and the moment it gives) and the
// heights of the centre of gravity. Nothing is added without items.
void addItemsJson(nlohmann::ordered_json& j, const std::vector<WeightItem>& items, const ItemTotals& totals);

// The --fill, --compartments and --free-surface options on `cmd` (added by
// addApplyOptions; maxkg adds them on its own).
std::vector<CLI::Option*> addTankOptions(CLI::App* cmd, ApplyOptions& o);
struct TankOptionsRead {
    std::vector<Compartment> compartments;
    std::vector<TankFill> fills;
    FreeSurfaceMode mode = FreeSurfaceMode::fsm;
};
// The options read and checked (throws cli::Refused naming the fault).
TankOptionsRead readTankOptions(const ApplyOptions& o, const HullModel& hull);

// "downflooding": {"angle": degrees or null, "opening": the name or null}.
nlohmann::ordered_json downfloodingJson(const Downflooding& d);

// "tanks": per filled tank {name, percent, volume, mass, lcg, tcg, vcg, fsm}.
nlohmann::ordered_json tanksJson(const std::vector<TankLoad>& tanks);

// The items' JSON of a condition (addItemsJson) with, when tanks were
// filled, "tanks" (name, percent, volume, mass, lcg, tcg, vcg, fsm) and the
// heights of the whole condition.
void addConditionItemsJson(nlohmann::ordered_json& j, const AnalysisState& s, const std::vector<WeightItem>& items,
                           const std::vector<TankLoad>& tanks);

// "list" of an applied condition: {"angle": the equilibrium heel in degrees
// (signed as the sweep's angles, 0 upright, null when no equilibrium is found
// up to 90º), "side": the side that goes down, "+Y" or "-Y" (null upright)}.
// The criteria are judged toward that side.
nlohmann::ordered_json listJson(const AnalysisState& s);

}  // namespace tavrels::cli
