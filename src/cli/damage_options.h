#pragma once
// The damage cases of an applied condition, shared by `damage` and `report`.
#include <string>
#include <vector>

#include "analysis_state.h"
#include "hydrostatics/tank_loading.h"
#include "stability/damage.h"

namespace tavrels::cli {

// "A,B" is one case of the compartments A and B, named as typed.
DamageCase caseOf(const std::string& text);

// Every case of the condition applied in `s` (its filled `tanks` lose their
// contents with their holes; their moments count as `mode` counted them).
// The cases must have passed checkDamageCases.
std::vector<DamageResult> damageCasesOf(const AnalysisState& s, const std::vector<TankLoad>& tanks,
                                        FreeSurfaceMode mode, const std::vector<Compartment>& list,
                                        const std::vector<DamageCase>& cases, const std::vector<Opening>& openings,
                                        const DamageOptions& options);

}  // namespace tavrels::cli
