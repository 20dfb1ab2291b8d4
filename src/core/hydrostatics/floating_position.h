#pragma once
// The floating position as the analysis state holds it: what the engine and
// the solvers read from the state, and what the 3D view shows of a position
// (the display copies in level-water axes, their bounding box, the
// perpendicular markers and the markers of the centres). Shared by the loading
// condition and by every heel step, so both show a position the same way.
#include <array>

#include "analysis_state.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"
#include "hydrostatics/solvers.h"

namespace tavrels {

RotationAxes rotationAxes(const AnalysisState& state);

// The integration's inputs as they stand in the state: reference draft,
// working pair (the waterplane turned by its trim), perpendiculars, heel.
IntegrationContext integrationContext(const AnalysisState& state);

// The solvers' problem: NuvemAnalise towards DeslocProj, with LCBinicial.
SolverProblem solverProblem(const AnalysisState& state);

// Copies src into dst station by station, keeping dst's buffers.
void copyHull(Hull& dst, const Hull& src);

void lowerBy(TPoint3DDynArray& points, double by);
TPoint3D loweredBy(TPoint3D p, double by);

// Marker positions are kept the way the 3D objects hold them (single precision).
inline double asPosition(double v) { return double(static_cast<float>(v)); }

// Least and greatest X, Y, Z over every point; NaN coordinates are left out,
// and with nothing to measure the previous box is kept.
Limits boundingBox(const Hull& hull, const Limits& previous);

// The first nine slots of CoordCBeCGplot (cone, cylinder and sphere of the
// centre of buoyancy, scene axes X, -Z, Y) from the centre of buoyancy in
// level-water axes (Px, Pz) and its TCB, and CoordCFplot from the centre of
// flotation at the water surface T0.
void placeBuoyancyMarkers(DisplayState& d, double Px, double Pz, double TCB, double LCFao, double TCF,
                          double T0, double Depth);

// The last nine slots of CoordCBeCGplot from the displayed centre of gravity:
// its arrow hangs below the sphere.
void placeGravityMarkers(DisplayState& d, TPoint3D CG, double Depth);

// The display copies for heel `theta` and the working pair cond.correcao, from
// cond.NuvemAnalise (already heeled and lowered) and the sheer and keel lines
// in state.display (already heeled): NuvemPlot, the turned InterpCUM and WP in
// state.calc, BordaPlot/QuilhaPlot lowered and trimmed, the bounding box, and
// the perpendicular markers.
void refreshScene(AnalysisState& state, double theta);

// The panel mesh in the floating position (heel, lowering, trim), for the
// viewer that owns the mesh.
Hull meshPlot(const Hull& NuvemMesh, double theta, const std::array<double, 2>& correcao,
              const RotationAxes& axes);

}  // namespace tavrels
