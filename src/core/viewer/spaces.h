#pragma once
// What the hull viewer draws of the ship's spaces, in scene axes and in the
// floating position the hull is shown at: each compartment's outline (its
// box clipped by the hull: the clipped sections at its ends and at a few
// stations between them, joined along the length at their extreme points),
// the openings as small crosses, and, for a damage case, the level water at
// its equilibrium as a plane cut through the hull.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "app/ship_spaces.h"
#include "viewer/scene.h"

namespace tavrels::viewer {

inline constexpr std::uint32_t kCompartmentColour = colour::whiteSmoke;
inline constexpr std::uint32_t kFloodedColour = colour::red;
inline constexpr std::uint32_t kOpeningColour = colour::yellow;

// Hull-axes points (X aft to fore, Y to port, Z up) moved as the state shows
// the hull: by the response analysis's placement, the last integration's heel,
// sinkage and trim, or unmoved without a position.
std::vector<TPoint3D> placedPoints(const AnalysisState& state, std::vector<TPoint3D> points);

// The compartments' outlines (the flooded ones, by name, in red) and the
// openings' crosses, appended to `out`.
void spaceLines(const AnalysisState& state, const ShipSpaces& spaces, const std::set<std::string>& flooded,
                std::vector<SceneLine>& out);

// The holed compartments as a solid (three scene-axes vertices per
// triangle): each drawn section filled and the hull's skin between them,
// every outline resampled to the same number of points along its length.
std::vector<TPoint3D> floodedSolid(const AnalysisState& state, const ShipSpaces& spaces,
                                   const std::set<std::string>& flooded);

// The water plane of a damaged equilibrium (heel and trim in degrees, the
// draft at the aft perpendicular aPP), over the hull's length and breadth
// as the intact one is drawn: two triangles in scene axes.
std::array<TPoint3D, 6> damagedWaterPlane(const AnalysisState& state, double heel, double trim, double draftAP);

}  // namespace tavrels::viewer
