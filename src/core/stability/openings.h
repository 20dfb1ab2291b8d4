#pragma once
// Downflooding openings: points of the hull (air pipes, vents, doors) where
// water floods in once they reach the sea. The downflooding angle of a
// condition is the least heel, toward the side the criteria are judged on,
// at which an opening reaches the water at the condition's displacement and
// trim mode.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_state.h"

namespace tavrels {

struct Opening {
    std::string name;
    double x = 0.0, y = 0.0, z = 0.0;  // hull axes as imported
};

// The openings CSV: header name,x,y,z, one record per opening, under the
// items file's rules. Refused, naming the line, the opening and the field:
// a field that is not a number, an empty or repeated name.
struct OpeningsCsvResult {
    std::vector<Opening> openings;
    std::string error;
    bool ok() const { return error.empty(); }
};
inline constexpr std::size_t kMaxOpenings = 10000;
inline constexpr std::size_t kMaxOpeningsCsvBytes = 16u << 20;
OpeningsCsvResult readOpeningsCsv(std::string_view text);
OpeningsCsvResult readOpeningsCsvFile(const std::string& path);

// The height of each opening above the water at the floating position the
// state is in (heeled by the sweep's thetaBanda or upright): negative under
// water.
std::vector<double> openingHeights(const AnalysisState& s, const std::vector<Opening>& openings);

// The names of the openings under water at the state's floating position.
std::vector<std::string> openingsImmersed(const AnalysisState& s, const std::vector<Opening>& openings);

// The openings under water at the condition heeled to `angle` (degrees,
// signed as the sweep's), solved as a heel step of the sweep does.
std::vector<std::string> openingsImmersedAt(const AnalysisState& applied, const std::vector<Opening>& openings,
                                            double angle);

struct Downflooding {
    std::optional<double> angle;  // degrees, by magnitude; none up to 90º
    std::string opening;          // the first to reach the water
};

// Heels a copy of the applied condition by 1º steps up to 90º toward the
// side of its list (positive angles upright), then bisects to 0.01º.
Downflooding downfloodingAngle(const AnalysisState& applied, const std::vector<Opening>& openings);

}  // namespace tavrels
