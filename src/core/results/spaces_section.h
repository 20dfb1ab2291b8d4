#pragma once
// The ship's spaces in the report: the filled tanks of the condition, the
// downflooding openings with the angle they give, and one section per
// damage case (its equilibrium, its criteria and its residual GZ curve).
#include <vector>

#include "hydrostatics/tank_loading.h"
#include "results/report.h"
#include "stability/damage.h"
#include "stability/openings.h"

namespace tavrels::report {

inline constexpr const char* kTituloAberturas = "Aberturas de Alagamento";
inline constexpr const char* kTituloAvariaPrefix = "Estabilidade em Avaria: ";

// The filled tanks: name, %, volume, mass, LCG, TCG, VCG, FSM, and a row of
// totals (the mass's centre and the moments' sum).
Table tanksTable(const std::vector<TankLoad>& tanks);
// The openings (name, x, y, z) and the downflooding angle with the opening
// that gives it.
Section openingsSection(const std::vector<Opening>& openings, const Downflooding& downflooding);
// One damage case: the flooded compartments, the equilibrium (drafts at the
// perpendiculars and amidships, heel, trim, GMt, freeboard, the openings
// under water), the criteria with value, limit and verdict, and the residual
// GZ chart; a case that sinks or capsizes says so.
Section damageSection(const DamageResult& r);

}  // namespace tavrels::report
