#pragma once
// Damage cases by lost buoyancy. A holed compartment's volume under the
// outside water, times its permeability, carries nothing at any position:
// the ship keeps its intact mass and centre of gravity, except that a holed
// tank loses its contents (their mass and free surface leave the condition).
// Each case is solved free in sinkage, heel and trim; the residual righting
// arm then runs from that heel to 60° beyond it, free in trim, and the case
// is judged by editable criteria.
//
// Everything is integrated from the hull's stations the way compartments
// are (hydrostatics/compartments.h): the hull itself is the compartment
// without bounds, so the hull and the holes are cut by the same planes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_state.h"
#include "geometry/hull_model.h"
#include "hydrostatics/compartments.h"
#include "hydrostatics/tank_loading.h"
#include "stability/openings.h"

namespace tavrels {

inline constexpr const char* kMsgNavioAfunda = "Navio afunda com esta avaria.";
inline constexpr const char* kMsgNavioEmborca = "Navio emborca com esta avaria.";

// The contents of a tank: they leave the condition when its compartment is
// holed. `fsm` is the free-surface moment (t·m) the tank adds to the
// condition's.
struct TankContents {
    std::string compartment;
    double mass = 0.0, lcg = 0.0, tcg = 0.0, vcg = 0.0, fsm = 0.0;
};

// The intact condition: its mass (t) and solid centre of gravity (hull
// axes), the sum of its free-surface moments (t·m), the water's density,
// the perpendiculars the drafts are read at, and the tanks' contents
// (already counted in mass, centre and fsm).
struct IntactCondition {
    double mass = 0.0;
    double lcg = 0.0, tcg = 0.0, vcg = 0.0;
    double fsm = 0.0;
    double rho = 1.025;
    double aPP = 0.0, fPP = 0.0;
    std::vector<TankContents> tanks;
};

// The intact condition of an applied one: its mass and centre of gravity
// (the solid weight's with its free-surface moment as a moment, when items
// built it), the water, the perpendiculars, and the filled tanks' contents
// (with their moments in "fsm" mode only: otherwise the condition holds no
// moment of theirs).
IntactCondition intactConditionOf(const AnalysisState& state, const std::vector<TankLoad>& tanks = {},
                                  FreeSurfaceMode mode = FreeSurfaceMode::fsm);

struct DamageCase {
    std::string name;
    std::vector<std::string> compartments;
};

// Every case names at least one compartment, each a compartment of the
// list (a name neither empty nor holding a control character), none twice.
// The refusal names the case and the compartment; empty when all are good.
std::string checkDamageCases(const std::vector<DamageCase>& cases, const std::vector<Compartment>& compartments);

// The residual stability a case must keep.
struct DamageCriteria {
    double range = 20.0;    // degrees beyond the equilibrium
    double gzMax = 0.1;     // m, within the range
    double area = 0.0175;   // m·rad, within the range
    double heel = 25.0;     // degrees, the equilibrium heel at most
};

// "range=20,gzmax=0.1,area=0.0175,heel=25": any of the four keys, in any
// order; the others keep `base`. A refusal (unknown key, a value that is
// not a finite non-negative number, a key twice) is returned in `error`.
struct DamageCriteriaParse {
    DamageCriteria criteria;
    std::string error;
};
DamageCriteriaParse parseDamageCriteria(std::string_view text, const DamageCriteria& base = {});

struct DamageOptions {
    double step = 1.0;  // degrees between the rows of the residual curve
    DamageCriteria criteria;
};

// The residual curve: heel (degrees, signed as the sweep's angles: a
// positive heel lowers the -Y side), GZ (m, positive rights the ship from a
// positive heel, as the sweep's), trim (degrees, bow up positive), and the
// openings under water there.
struct DamageRow {
    double heel = 0.0, gz = 0.0, trim = 0.0;
    std::vector<std::string> openings;
};

struct DamageCriterion {
    const char* key = "";
    double value = 0.0, limit = 0.0;
    bool passed = false;
};

enum class DamageOutcome { floats, sinks, capsizes };

struct DamageResult {
    DamageCase which;
    DamageOutcome outcome = DamageOutcome::floats;
    std::string message;  // kMsgNavioAfunda or kMsgNavioEmborca when it does not float
    // The damaged equilibrium.
    double draftAP = 0.0, draftFP = 0.0, draftMid = 0.0, heel = 0.0, trim = 0.0;
    double GMt = 0.0;        // of the damaged waterplane, with the free-surface correction
    double freeboard = 0.0;  // the least height of the deck edge above water; negative under it
    std::vector<std::string> openingsImmersed;
    std::vector<DamageRow> gz;
    double range = 0.0;  // degrees from the equilibrium
    double gzMax = 0.0;  // m, the greatest righting arm within the range
    double area = 0.0;   // m·rad within the range
    std::vector<DamageCriterion> criteria;  // range, gzMax, area, heel, openings (no value when it does not float)
    bool passed = false;
};

// One case. Precondition: checkDamageCases accepted it; the mass is positive.
DamageResult analyseDamage(const HullModel& hull, const std::vector<Compartment>& compartments,
                           const IntactCondition& intact, const DamageCase& c, const std::vector<Opening>& openings,
                           const DamageOptions& options);

// Every case, spread over the machine's cores; a case that sinks or
// capsizes does not stop the others.
std::vector<DamageResult> analyseDamageCases(const HullModel& hull, const std::vector<Compartment>& compartments,
                                             const IntactCondition& intact, const std::vector<DamageCase>& cases,
                                             const std::vector<Opening>& openings, const DamageOptions& options);

}  // namespace tavrels
