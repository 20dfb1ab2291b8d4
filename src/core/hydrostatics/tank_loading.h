#pragma once
// Loading by filling: tanks (compartments with a density) filled to a
// percentage of their capacity join the weight items. The fluid's mass sits
// at its own centroid at the condition's floating position, so the
// condition is applied again until the trim it finds and the trim the fluid
// settled at agree.
//
// The free surface counts in one of three ways: "fsm", each slack tank's
// moment raises the centre of gravity (FSC = sum(FSM) / mass, as the items'
// moments do); "shift", at every heel step of the sweep the fluid settles
// level with the sea and its real centroid enters the righting arm; "none",
// the fluid stays at its upright centroid.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_state.h"
#include "hydrostatics/compartments.h"
#include "hydrostatics/condition.h"

namespace tavrels {

// "fsm", "shift", "none"; nothing else.
std::optional<FreeSurfaceMode> freeSurfaceModeOf(std::string_view key);

// "NAME=PERCENT" (the last "=" splits: a name may hold one); an error text
// naming the option's text on a malformed one.
struct TankFillParse {
    TankFill fill;
    std::string error;
};
TankFillParse parseTankFill(std::string_view text);

// The fillings' faults against the compartments: an unknown name, a void
// space (no density), a percent outside 0..100, a tank filled twice.
std::string checkTankFills(const std::vector<TankFill>& fills, const std::vector<Compartment>& list);

struct TankLoad {
    std::string name;
    double percent = 0.0;
    double volume = 0.0, mass = 0.0;
    double lcg = 0.0, tcg = 0.0, vcg = 0.0;
    double fsm = 0.0;
};

// The filled tanks as weight items at their fluid's centroid; their
// free-surface moments count only in "fsm". Empty tanks are left out.
std::vector<WeightItem> tankItems(const std::vector<TankLoad>& loads, FreeSurfaceMode mode);

struct TankApplyResult {
    ApplyResult result;
    std::vector<TankLoad> loads;
};

// Applies the items of `in` (usarItens) together with the filled tanks. In
// "shift" mode the state keeps the slack tanks for the sweep
// (state.cond.fluidos); the condition itself is the same as in "none".
TankApplyResult applyWithTanks(AnalysisState& state, ConditionInputs in, const std::vector<Compartment>& list,
                               const std::vector<TankFill>& fills, FreeSurfaceMode mode);

// The centre of gravity as entered (CG[0]) with every shifting tank's fluid
// moved from its upright centroid to where it settles at this heel and trim.
// CG[0] itself when there are none.
TPoint3D shiftedGravity(const ConditionState& cond, double heelDeg, double trimDeg);

}  // namespace tavrels
