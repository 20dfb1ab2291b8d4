#pragma once
// A listed ship judged on its worse side. A condition whose centre of gravity
// lies off the centreline lists (listSide, hydrostatics/condition.h); the
// wind may come from either side, and toward the side of the list the
// righting arms are the smaller. The six criteria, the weather criterion and
// the limiting KG are all evaluated toward that side; the sweep's own table
// keeps its angles as typed.
//
// Every hull is symmetric about its centre plane (one side is mirrored at the
// import, offsets and STL alike), so the curve toward negative angles is the
// curve of the condition's mirror image (its TCG negated) toward positive
// angles: a condition listed to negative angles is judged as its mirror
// image, with the criteria's angles as typed.
#include <string>
#include <vector>

#include "analysis_state.h"
#include "hydrostatics/condition.h"

namespace tavrels {

// The condition's mirror image about the centre plane, in place: the Y of the
// centre of gravity and of the centre of buoyancy (and the list) change sign;
// the sweep's rows are dropped.
void mirrorCondition(AnalysisState& state);

// The condition as its verdicts see it: `applied` itself, or its mirror image
// when it lists to negative angles, so that a list is always toward positive
// angles.
AnalysisState judgedCondition(const AnalysisState& applied);

// The heel (degrees, signed as the sweep's angles) at which the applied
// condition floats in equilibrium: 0 when it floats upright; else found by
// heel steps at its displacement and trim mode toward the side of the list,
// to tol::kListAngle. NaN when the arm stays toward the list up to 90º or a
// heeled position is not found on the way.
double equilibriumHeel(const AnalysisState& applied);

// Stores equilibriumHeel in state.cond.bandaEquilibrio when the applied
// condition lists (a particular shown with the others); leaves it empty
// otherwise. Called after the apply wherever the condition is shown.
void settleList(AnalysisState& applied);

// The righting-arm curve the verdicts read, from a swept state: the sweep's
// own rows while the condition lists to positive angles or floats upright;
// for a list to negative angles, the same sweep (De, Ate, Passo) of its
// mirror image, so that the criteria read the side of the list.
struct JudgedCurve {
    ListSide side = ListSide::upright;
    std::vector<double> angles, arms;
    bool aborted = false;  // the mirror image's sweep stopped early (trim limit)
};
JudgedCurve judgedCurve(const AnalysisState& swept);

// The line a report gives a listed condition before its verdicts (empty when
// it floats upright): the equilibrium heel (bandaEquilibrio, found here when
// not yet stored), the side that goes down and that the criteria are judged on.
std::string listReportLine(const AnalysisState& applied, char sep = ',');

// The six criteria's memo with listReportLine after its title, when there is one.
void addListLine(std::vector<std::string>& imoReport, const AnalysisState& applied, char sep = ',');

}  // namespace tavrels
