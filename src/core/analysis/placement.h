#pragma once
// The hull of the analysis floating at a trim and a draft of the grid's kind,
// for the hull viewer: heeled by the heel of the run, sunk so that the water
// at Loa/2 stands `draft` above its lowest point, and turned by the trim into
// the viewer's frame (the frame of the "LCB a.p.O." reading). Also the mode's
// entry and exit and the walk over the grid's samples.
#include "analysis_state.h"
#include "geometry/point.h"

namespace tavrels {

enum class PlacementAt {
    sample,       // a grid sample: a centre of flotation at exactly 0 is put out of sight
    equilibrium,  // the equilibrium of "Cruzar"
};

// Where a marker is put out of sight (scene units, every axis).
inline constexpr double kOutOfSight = 1000000.0;

// Integrates the placed hull (state.calc, the waterplane measured at `trim`)
// and writes the display copies, their box, the perpendicular markers, the
// markers of the centres, CGteste[1] and LCBcalcPlot / VCBcalcPlot of
// state.response. Precondition: a grid has run (its heel, T0 and minZ2 are used).
void placeFloating(AnalysisState& state, double trim, double draft, PlacementAt at);

// The panel mesh of the hull viewer placed the same way.
Hull placedMesh(const Hull& NuvemMesh, const AnalysisState& state, double trim, double draft);

// The track bars: sample (row k, column j), clamped into the grid. Does
// nothing and returns false when no grid has run.
bool showSample(AnalysisState& state, int k, int j);

// Entering the mode: the heel of the last run and the reference height Depth/2
// (the water surface follows it).
void enterAnalysisMode(AnalysisState& state);

// Leaving it: heel 0, reference height 0, and the loading condition reset
// ("Alterar"). The grid stays for the next visit.
void leaveAnalysisMode(AnalysisState& state);

}  // namespace tavrels
