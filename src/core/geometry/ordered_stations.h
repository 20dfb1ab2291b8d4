#pragma once
// Stations that keep the order of their points: each station is the outline of
// the half section as drawn, from the keel on the centreline along the side and
// over the deck back to the centreline. A bulb that folds back, a cambered deck
// or a tumblehome is kept as it is, where the default import would re-order the
// points by their distance from the keel.
#include <string>

#include "geometry/point.h"
#include "geometry/stations.h"

namespace tavrels {

// The refusal of a station whose outline crosses itself; x as the file gives it.
std::string msgSelfCrossing(double x);

// Does the half section, closed along the centreline (last point, its foot on
// the centreline, the first point's foot, the first point), cross itself?
// Only true crossings count: a point touching another segment or a fold that
// runs back over itself encloses no area twice.
bool crossesItself(const TPoint3DDynArray& half);

// Cotas: every point of the hull, stations in ascending X (points of a station
// share its X exactly), each station's points in the order of its outline.
// A station on -Y is mirrored; one that runs from the deck down is turned so
// that it runs from the keel up. Refused: a station on both sides (kMsgBothSides)
// and one that crosses itself (msgSelfCrossing, naming x + xOrigin).
AssembledStations assembleOrderedStations(const TPoint3DDynArray& Cotas, double xOrigin);

}  // namespace tavrels
