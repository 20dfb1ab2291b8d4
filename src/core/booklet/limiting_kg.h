#pragma once
// Limiting KG: for each displacement, the largest height of the centre of
// gravity for which the criteria all pass (the six IMO criteria on the
// righting-arm curve of a full heel sweep, and the weather criterion when the
// request has it), found by bisection on KG, and the criterion that limits
// it. A trial that lists (a TCG off the centreline) is judged toward the side
// of its list, as every verdict is (stability/list_side.h). The bisection starts around the KG at which the criteria would
// be met if the arms fell by KG·sin(phi) from those at KG = 0, which saves
// most of the sweeps; every KG it keeps was swept. Every trial is what the window does for a condition with that
// KG: apply (displacement mode, free trim, the CG at (LCG, 0, KG)), sweep,
// evaluate the criteria.
#include <optional>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "booklet/displacements.h"
#include "stability/heel.h"
#include "stability/imo.h"
#include "stability/weather.h"

namespace tavrels::booklet {

// The bisection stops when the passing and the failing KG are this close:
// 1 mm for a ship in metres, 1e-5 of the depth for a hull deeper than 100
// (in the file's unit), where a millimetre would take sweeps no one can wait
// for, or more than floating point can tell apart.
inline constexpr double kKgResolution = 0.001;
inline constexpr double kKgRelativeResolution = 1e-5;
double kgResolution(double depth);

// The most halvings of the interval: the resolution is reached in about 30;
// a search cut short by this cap reports its interval.
inline constexpr int kMaxKgHalvings = 60;

inline constexpr const char* kMsgNenhumKG = "Nenhum KG maior ou igual a 0 atende a todos os critérios.";
inline constexpr const char* kMsgSemLimite = "Todos os critérios são atendidos em qualquer KG testado.";

struct MaxKgRequest {
    std::vector<double> values;  // masses (byMass) or volumes
    bool byMass = true;
    double rho = 1.025;
    std::optional<double> lcg;   // default: the upright LCB of each displacement
    double tcg = 0.0;            // TCG of every trial
    double fsc = 0.0;            // free-surface correction: KG is the solid weight's, KG + fsc is applied
    ImoInputs criteria = imoDefaults();
    SweepRequest sweep{};        // the heel angles of every trial sweep
    std::optional<WeatherInputs> weather;  // also the weather criterion (number 7) when given
    unsigned threads = 0;        // 0: the machine's cores
    RunControl control{};
};

// One KG tried.
struct KgTrial {
    bool pass = false;
    int failing = 0;      // the first criterion (1..7) that fails; 0 when none or when `message` says why
    std::string message;  // the apply failed or the sweep stopped at the trim limit
    bool refused = false; // the criteria could not be evaluated on this sweep (angles)
    double GMt = 0.0;
};

// `angles` and `arms`, when given, receive the sweep's angles and righting arms.
KgTrial tryKg(const AnalysisState& loaded, const BookletCondition& condition, const MaxKgRequest& request,
              std::vector<double>* angles = nullptr, std::vector<double>* arms = nullptr);

struct MaxKgRow {
    Displacement displacement;
    double LCG = 0.0;
    std::optional<double> KGmax;  // empty when no KG >= 0 passes (or no limit was found)
    int criterion = 0;            // the limiting criterion 1..7, 0 when `message` says instead
    std::string message;
    // Set when the halvings stopped at kMaxKgHalvings (or floating point
    // could not split the interval) before the resolution: the smallest
    // failing KG found; the limit lies between KGmax and it.
    std::optional<double> KGfailing;
};

struct MaxKgResult {
    bool ok = false;
    std::string message;
    std::vector<MaxKgRow> rows;
    // The criteria the limits hold: the request's.
    ImoInputs criteria = imoDefaults();
    std::optional<WeatherInputs> weather;
    // The rest of the inputs, as a report states them.
    double rho = 1.025;
    SweepRequest sweep{};
    std::optional<double> lcg;
    double tcg = 0.0, fsc = 0.0;
};

// True when the limits of `r` hold exactly these criteria: the six with the
// same values, and the weather criterion with the same inputs (but for the
// step of its sweep), or neither without it.
bool holdsCriteria(const MaxKgResult& r, const ImoInputs& criteria, const std::optional<WeatherInputs>& weather);

MaxKgResult limitingKg(const AnalysisState& loaded, const MaxKgRequest& request);

}  // namespace tavrels::booklet
