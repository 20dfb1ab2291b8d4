#pragma once
// The deck edge (sheer point) of a station: where the side meets the deck.
//
// A half section runs from the keel along the side and either ends at the
// sheer (offsets given up to the deck edge) or goes on over the deck back to
// the centreline (stations that keep their order, an STL's cuts). Walked back
// from its last point, the deck is the run of segments that go outwards and
// fall no more than they go out (at most 45° below the horizontal, or rise
// less than that); the deck edge is the outer end of that run, where the
// outline turns down the side, turns inwards or rises steeply (the foot of a
// bulwark). An outline that ends at the sheer has no such run: its last point
// is the deck edge. A rounded gunwale puts it where the curve passes 45°, a
// tumblehome side at its top. Segments shorter than a millionth of the
// station's extent (repeated points) are passed over.
#include <cstddef>
#include <span>

#include "geometry/point.h"

namespace tavrels {

// The index of the deck edge in a half section whose points run from the keel
// outwards (Y >= 0) to the outline's end; 0 for an empty one.
std::size_t deckEdgeIndex(std::span<const TPoint3D> half);

}  // namespace tavrels
