#pragma once
// Every loading condition of a project checked as a booklet needs it: each
// applied on its own copy of the imported hull, swept over the project's
// heel range, judged against its IMO criteria (and the weather criterion
// when asked), with the figures the booklet's summary gives.
#include <optional>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "app/project.h"
#include "stability/heel.h"
#include "stability/imo.h"
#include "stability/weather.h"

namespace tavrels {

struct BookletSettings {
    SweepRequest sweep;
    ImoInputs criteria = imoDefaults();
    std::optional<WeatherInputs> weather;  // the weather criterion, when checked too
};

// The project's sweep and criteria (the original ones when it says so) and,
// with `weather`, its weather settings. `error` names a field that is not a
// number (a project checked by checkProjectFields has none).
struct BookletSettingsRead {
    BookletSettings settings;
    std::string error;
};
BookletSettingsRead bookletSettings(const Project& project, bool weather);

// One condition checked. `message` is why it could not be (the apply
// refused, the sweep did not start, the criteria could not be evaluated):
// the condition then fails.
struct ConditionCheck {
    std::string name;
    ConditionInputs inputs;
    std::vector<TankLoad> tanks;  // its filled tanks as they joined it (the project's compartments)
    std::string message;
    bool checked = false;  // applied, swept and judged
    AnalysisState swept;   // the condition after its sweep (when checked)
    std::string sweepMessage;  // why the sweep ended early, empty when it completed
    double displacement = 0.0, draftAP = 0.0, draftMid = 0.0, draftFP = 0.0;
    double trim = 0.0;  // draft at the aft perpendicular less the one at the fore, by the stern positive
    double KG = 0.0, FSC = 0.0, GMt = 0.0;
    double heel = 0.0;  // the equilibrium heel (list), degrees, 0 upright
    ImoResult imo;
    std::optional<WeatherResult> weather;
    std::vector<double> weatherAngles, weatherArms;  // the weather criterion's curve
    // The criteria in order 1..7 (7 only with the weather criterion) and the verdict.
    std::vector<bool> passes;
    bool pass = false;
};

// `loaded` is the hull as imported, no condition applied.
std::vector<ConditionCheck> checkConditions(const Project& project, const AnalysisState& loaded,
                                            const BookletSettings& settings);

}  // namespace tavrels
