#pragma once
// What the hull viewer draws, computed from the analysis state: the line
// batch of the hull (stations, submerged sections, waterplane outline, keel,
// sheer, perpendiculars, base and midship lines, axes) for each view, the
// fixed objects' set-up for a new hull, the control-volume box per view, the
// water plane, the grid and the markers of the centres. All in scene axes
// (hull X, -hull Z, hull Y) under the scene root.
#include <array>
#include <cstdint>
#include <vector>

#include "analysis_state.h"
#include "viewer/camera.h"

namespace tavrels::viewer {

// Colours as alpha, red, green, blue.
namespace colour {
inline constexpr std::uint32_t red = 0xFFFF0000, black = 0xFF000000, yellow = 0xFFFFFF00;
inline constexpr std::uint32_t springGreen = 0xFF00FF7F, whiteSmoke = 0xFFF5F5F5, purple = 0xFF800080;
inline constexpr std::uint32_t orange = 0xFFFFA500, green = 0xFF008000, aqua = 0xFF00FFFF;
inline constexpr std::uint32_t grid = 0x50505050, goldenrod = 0xFFDAA520, steelBlue = 0xFF4682B4;
inline constexpr std::uint32_t dimGrey = 0xFF696969, darkBlue = 0xFF00008B, specular = 0xFF606060;
}  // namespace colour

struct SceneLine {
    TPoint3D a, b;            // scene axes
    std::uint32_t argb = 0;
    float opacity = 1.0f;
};

// The view and the drawing flags of the hull viewer.
struct LineOptions {
    View view = View::ThreeD;
    bool origem = true;        // "Origem": the axes
    bool PlotCorpoSub = true;  // "Corpo Submerso"
    bool PlotPPs = true;       // "Perpendiculares"
    bool PlotBase = true;      // "Linha de Base"
    bool PlotMN = true;        // "Meia Nau"
};

// Tolerance of the dry-point test: a station point is wet when a submerged
// point lies this close to it in X, Y and Z.
inline constexpr double kDryPoint = 0.0001;

// The lines of the hull, in drawing order, into `out` (cleared first). A line
// the body plan drops is still issued, with both ends at the origin; so are
// the axes with "Origem" off, with zero length.
void hullLines(const AnalysisState& state, const LineOptions& options, std::vector<SceneLine>& out);

// ---------------------------------------------------------------------------
// Fixed objects.

struct GridPlane {
    double x = 0.0;            // centre, scene X
    double width = 50.0;       // along scene X
    double height = 50.0;      // along scene Z (the grid lies in the horizontal plane)
    double frequency = 1.0;    // line spacing
};

struct SceneSetup {
    GridPlane grid;
    double sphere1 = 0.1;      // Sphere1, all three dimensions
    double marker = 0.0;       // sphere_LCB, sphere_LCG and the two cones
    double markerLCF = 0.0;    // sphere_LCF
    double cylinderHeight = 0.0, cylinderWidth = 0.0;
};

// 0.1 up to Loa 5, 1 up to Loa 100, 10 beyond.
double gridFrequency(double Loa);
// The start / reset set-up (no hull), and the set-up for a new hull.
SceneSetup defaultSetup();
SceneSetup sceneSetup(const HullModel& hull);

// The grid's lines (scene axes, horizontal plane through the origin), every
// `frequency` from its centre out to its edges.
void gridLines(const GridPlane& g, float opacity, std::vector<SceneLine>& out);

struct Box {
    Vec3 centre;
    Vec3 size;                 // width (X), height (scene Y), depth (scene Z)
};
// StrokeCube1: the bounding box of the display copies, flattened along the
// viewing direction in the flat views (and raised by Depth/10 in the top view).
// Without limits (start, reset) the unit box at the origin.
Box controlBox(const Limits& limits, double Depth, View view);
Box defaultBox();
void boxLines(const Box& box, std::vector<SceneLine>& out);

// MeshWaterPlane: two triangles at hull height T0, 1.2 Loa long and 2 Boca wide.
std::array<TPoint3D, 6> waterPlaneVertices(double Loa, double Boca, double T0);

// The seven markers of the centres of buoyancy, gravity and flotation.
enum class Primitive : std::uint8_t { sphere, cone, cylinder };
struct Marker {
    Primitive kind = Primitive::sphere;
    Vec3 position;             // centre, scene axes
    Vec3 size;                 // width, height, depth
    bool pointsDown = false;   // the cone turned 180 degrees about X
    std::uint32_t argb = 0;
};
// Order: cone_CB_ponta, cylinder_CB_corpo, sphere_LCB, cone_CG_ponta,
// cylinder_CG_corpo, sphere_LCG, sphere_LCF.
std::array<Marker, 7> markers(const DisplayState& display, const SceneSetup& setup, const HullModel& hull,
                              View view);

// NuvemMeshPlot from NuvemMesh in the floating position the state shows: the
// response analysis's placement while one is shown, else the heel, sinkage
// and trim of the last integration, or unmoved while no position is computed
// (no condition, or the empty one).
void placePanelMesh(AnalysisState& state);

}  // namespace tavrels::viewer
