#pragma once
// Longitudinal strength in still water: the weight and the buoyancy along
// the length of an applied condition, and the hull girder's shear force and
// bending moment.
//
//   weight w(x)   the items: each spread over its extent [x_aft, x_fwd] as a
//                 trapezoid of its mass with its centroid at the LCG, or a
//                 point mass at the LCG;
//   buoyancy b(x) rho x the immersed area of each station at the condition's
//                 floating position, linear between stations as the hull's
//                 integration takes it (the ends of the waterline included);
//   SF(x) = integral of (b - w) from the aft end;
//   BM(x) = integral of SF from the aft end.
//
// Signs: a load (b - w) is positive upwards; SF is positive where the part
// aft of x has more buoyancy than weight; BM is positive in sagging (the
// weight amidships, the buoyancy at the ends) and negative in hogging.
//
// The load is linear between the stations, the ends of the extents and the
// point masses, so SF is exact as a quadratic and BM as a cubic on every
// interval; the rows are taken at every such end and where SF or BM has an
// extreme inside an interval, so their largest values are the curves'.
// A point mass is a step in SF: two rows at its X, before and after.
//
// The values at the fore end (the closing errors) measure the equilibrium's
// precision (a fixed trim leaves BM's closing large); both curves are then
// corrected linearly to zero at the fore end, as is customary, and the
// output says so.
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis_state.h"
#include "hydrostatics/compartments.h"
#include "hydrostatics/items.h"
#include "hydrostatics/tank_loading.h"

namespace tavrels {

// Standard gravity as loading computers apply it: t -> kN.
inline constexpr double kGravidade = 9.81;

inline constexpr const char* kMsgResistenciaSemCondicao =
    "Resistência Longitudinal: aplique uma condição de carga com deslocamento antes.";
inline constexpr const char* kMsgResistenciaSemItens =
    "Resistência Longitudinal: a condição precisa dos itens de carga, que dão o peso ao longo do comprimento.";
inline constexpr const char* kMsgCorrecaoLinear =
    "Os valores de fecho na extremidade de vante foram corrigidos linearmente para zero ao longo do comprimento.";

// A weight along the length: linear from wAft (t/m) at xAft to wFwd at xFwd,
// or a point mass `mass` at x (xAft == xFwd).
struct WeightPiece {
    double xAft = 0.0, xFwd = 0.0;
    double wAft = 0.0, wFwd = 0.0;
    double mass = 0.0;  // a point mass (else 0)
    bool point() const { return xAft == xFwd; }
};

// The items' weight along the length (items that checkItems accepts).
std::vector<WeightPiece> weightPieces(const std::vector<WeightItem>& items);

// The fluid of filled tanks along the length, by its own section areas: at
// each station of the compartment the area of its section under the fluid's
// level (upright, at the condition's trim in degrees) times the density and
// the permeability, linear between stations as the volume is integrated.
// Its total and centroid are the tank's (TankLoad). `loads` name
// compartments of `list`; empty tanks weigh nothing.
std::vector<WeightPiece> tankWeightPieces(const HullModel& hull, const std::vector<Compartment>& list,
                                          const std::vector<TankLoad>& loads, double trimDeg);

// An allowed value along the length (t for SF, t·m for BM): one value over
// the whole length, or points (x, value) with x increasing, linear between
// them and held at the end values beyond them.
struct Allowable {
    std::vector<std::pair<double, double>> points;
    double at(double x) const;
};

// The allowable CSV: a header record "x,sf" (shear force, t) or "x,bm"
// (bending moment, t·m), then one record "x,value" per point, x increasing,
// each value a positive number; "." as the decimal point.
struct AllowableRead {
    Allowable allowable;
    std::string error;  // names the line; empty on success
    bool ok() const { return error.empty(); }
};
AllowableRead readAllowableCsv(std::string_view text, const std::string& column);
AllowableRead readAllowableCsvFile(const std::string& path, const std::string& column);

struct StrengthRow {
    double x = 0.0;
    double weight = 0.0;    // t/m
    double buoyancy = 0.0;  // t/m
    double load = 0.0;      // buoyancy - weight, t/m
    double SF = 0.0;        // t, corrected
    double BM = 0.0;        // t·m, corrected
    // |SF| and |BM| in percent of their allowables (NaN without one).
    double SFpercent = std::numeric_limits<double>::quiet_NaN();
    double BMpercent = std::numeric_limits<double>::quiet_NaN();
};

// The largest share of an allowable over the length, in percent, and where.
struct AllowedShare {
    double percent = 0.0;
    double x = 0.0;
};

struct StrengthResult {
    std::string error;  // the refusal; empty on success
    bool ok() const { return error.empty(); }
    std::vector<StrengthRow> rows;
    double xAft = 0.0, xFwd = 0.0;  // the length integrated
    // The largest |SF| and |BM| (signed values) and where.
    double maxSF = 0.0, xSF = 0.0, maxBM = 0.0, xBM = 0.0;
    // At the fore end before the correction.
    double closingSF = 0.0, closingBM = 0.0;
    double weightTotal = 0.0, buoyancyTotal = 0.0;  // t
    std::optional<AllowedShare> shareSF, shareBM;    // with an allowable
    bool passed = true;  // every share given <= 100 %
};

// The strength of the applied condition of `state` loaded by `items` and,
// when tanks are filled, by their fluid (`tanks`, from tankWeightPieces).
// Refused without an applied condition or without items.
StrengthResult longitudinalStrength(const AnalysisState& state, const std::vector<WeightItem>& items,
                                    const std::optional<Allowable>& allowableSF = std::nullopt,
                                    const std::optional<Allowable>& allowableBM = std::nullopt);
StrengthResult longitudinalStrength(const AnalysisState& state, const std::vector<WeightItem>& items,
                                    const std::vector<WeightPiece>& tanks,
                                    const std::optional<Allowable>& allowableSF = std::nullopt,
                                    const std::optional<Allowable>& allowableBM = std::nullopt);

}  // namespace tavrels
