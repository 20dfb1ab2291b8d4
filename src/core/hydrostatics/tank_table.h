#pragma once
// Calibration tables of compartments: for each sounding (the height of the
// fluid's surface above the compartment's lowest point, measured square to
// the surface) the volume, the filling, the mass and the centroid of the
// contents, and their free-surface moment, at a given heel and trim.
#include <optional>
#include <string>
#include <vector>

#include "hydrostatics/compartments.h"

namespace tavrels {

struct TankRow {
    double sounding = 0.0;
    double volume = 0.0;   // net: gross x permeability
    double percent = 0.0;  // of the capacity
    std::optional<double> mass;  // volume x density (none for a void space)
    double lcg = 0.0, tcg = 0.0, vcg = 0.0;  // NaN while empty
    std::optional<double> fsm;               // density x the free surface's own transverse moment
};

struct TankTable {
    std::string name;
    double capacity = 0.0;  // net volume when full
    std::vector<TankRow> rows;  // every `step` from 0, then the last at capacity
};

// The most soundings one compartment's table may list.
inline constexpr std::size_t kMaxTankRows = 100000;
inline constexpr const char* kMsgPassoSondagem =
    "Passo de sondagem inválido. Deve ser um número maior que 0 (e no máximo 100000 linhas por compartimento).";

struct TankTablesResult {
    std::vector<TankTable> tables;
    std::string error;
};

// Refused (kMsgPassoSondagem) for a step that is not positive or gives more
// than kMaxTankRows rows for some compartment.
TankTablesResult tankTables(const HullModel& hull, const std::vector<Compartment>& list, double step,
                            double heelDeg, double trimDeg);

// The fluid of a compartment filled to `percent` of its capacity, settled
// with its surface normal to `normal` (level water at the floating position).
struct TankFillResult {
    double volume = 0.0;  // net
    double mass = 0.0;
    double lcg = 0.0, tcg = 0.0, vcg = 0.0;
    double fsm = 0.0;  // 0 when empty or full
};
TankFillResult fillTank(const CompartmentShape& shape, const Compartment& c, double percent, const Plane& normal);

}  // namespace tavrels
