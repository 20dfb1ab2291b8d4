#pragma once
// The panel mesh: every full station resampled into the same number of points
// evenly spaced along its girth, consecutive stations joined by strips of
// triangles and the two end stations closed by fans.
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

inline constexpr const char* kMsgPaineis = "Número de painéis deve ser valor inteiro, par e de 2 a 200.";
inline constexpr std::int32_t kDefaultPaineis = 100;

// Resamples the station Nuv, of girth perim, into N points spaced perim/(N-1)
// along it from its first point; the last output point is Nuv's last point.
// N >= 2. A walk that runs out of station (a girth longer than the points
// reach) repeats the station's last point.
TPoint3DDynArray interpMesh(const TPoint3DDynArray& Nuv, std::int32_t N, double perim);

// The number of panels between two stations must be even and from 2 to 200;
// the points per resampled station are then a/2 + 1.
bool validPanelCount(long long a);
inline std::int32_t meshPointsPerStation(std::int32_t a) { return a / 2 + 1; }

// NuvemMesh: one resampled station per station (perTot[i] the girth of station i).
Hull meshStations(const Hull& Nuvem, const std::vector<double>& perTot, std::int32_t a);

// The vertex list of the mesh, in scene axes (X, -Z, Y), three vertices per
// triangle and none shared: the strips station by station, then the fan of
// the first station and the fan of the last. The index list is 0, 1, 2, ...
std::vector<TPoint3D> panelMeshVertices(const Hull& NuvemMeshPlot);

// Smooth vertex normals: the face normals of every triangle meeting at a
// position (positions closer than `weld` count as one) summed and normalised.
// Neighbouring triangles may be wound either way (the surface is drawn
// two-sided), so each face normal is first turned to agree with the sum it
// joins.
std::vector<TPoint3D> smoothNormals(const std::vector<TPoint3D>& vertices, float weld = 0.001f);

}  // namespace tavrels
