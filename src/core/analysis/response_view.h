#pragma once
// What the response viewer shows of the grid, in the viewer's data units:
// a sample of trim t, draft d and response R stands at (X = t, Y = -R, Z = d),
// and the container's scale turns each of the three ranges into 10 units.
// Also the design response of each trim row and the switch between the two
// responses.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "geometry/hull_model.h"

namespace tavrels {

// The response table shown: LCBarmazena when "LCB" is checked, else DeslArmazena.
const std::vector<std::vector<double>>& shownResponse(const ResponseState& r);

struct ResponseRange {
    double min = 0.0, max = 0.0;
};

// Smallest and largest value of the table as single-precision copies, values
// that are not finite passed over. A range of zero width (a flat response, or
// no finite value at all) is padded so that the scale stays finite.
ResponseRange responseRange(const std::vector<std::vector<double>>& R);

// The design LCG of every trim row placed in the viewer's frame exactly as
// the "LCB a.p.O." reading places the centre of buoyancy (it does not depend
// on the draft); CGteste[1] is left at the last row's placement.
std::vector<double> designLCG(const HullModel& hull, ResponseState& r);

// The range, trimprojeto and Respostaprojeto of the response shown
// (minimoLCBanalise / maximoLCBanalise hold the range of that response).
void refreshResponseDisplay(const HullModel& hull, ResponseState& r);

// The switch between "LCB" and "Deslocamento": the display data of the newly
// shown response, then the loading condition reset ("Alterar") and the water
// surface back at Depth/2. The floor grid stays where the last run put it.
void selectResponse(AnalysisState& state, bool showLCB);

// Scale of the container: X 10/(AteTrim-DeTrim), Y 10/(max-min), Z 10/(AteCal-DeCal).
std::array<double, 3> responseScale(const ResponseState& r);

// The middle of the scaled box, where the camera's rotation centre goes.
std::array<double, 3> responseCentre(const ResponseState& r);

// A sample in scaled units (where the marker sphere stands).
std::array<double, 3> scaledPoint(const ResponseState& r, double trim, double draft, double value);

// Marker radius in scaled units: one sixth of a unit across.
inline constexpr double kMarkerDiameter = 10.0 / 60.0;

// Triangle lists in data units (three vertices per triangle). The response
// surface has two triangles per grid cell; a triangle with a vertex that is
// not a number (a sample with no volume) is left out. The design surface is a
// band over the whole draft range, constant along the draft.
std::vector<TPoint3D> responseSurface(const ResponseState& r);
std::vector<TPoint3D> designSurface(const ResponseState& r);

// The floor grid in data units: a rectangle under the whole grid at the low
// end of the range the last run found, with lines every data unit (or a
// coarser power of ten when a range would need more than kMaxFloorLines).
// Before any run: the box's floor (ten scaled units a side around the
// origin), with lines every scaled unit.
inline constexpr int kMaxFloorLines = 200;
struct FloorGrid {
    double width = 0.0, depth = 0.0;   // along trim (X) and draft (Z)
    std::array<double, 3> centre{};    // data units
    double spacingX = 1.0, spacingZ = 1.0;
};
FloorGrid floorGrid(const ResponseState& r);

// Line segments drawn over the surfaces, in data units, with ARGB colours.
struct ResponseLine {
    TPoint3D a, b;
    std::uint32_t argb;
};
inline constexpr std::uint32_t kArgbWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kArgbRed = 0xFFFF0000;
inline constexpr std::uint32_t kArgbGreen = 0xFF008000;
inline constexpr std::uint32_t kArgbOrange = 0xFFFFA500;
// The two crossing curves on the floor (white), the grid lines of the shown
// response (red) and the three axes from the corner (green trim, orange
// draft, red response). Segments with an end that is not finite are left out.
std::vector<ResponseLine> responseLines(const ResponseState& r);

// The labels under the viewer ("0.0000", decimal separator `sep`).
std::string caladoLabel(double draft, char sep = ',');            // "ΔCalado: 1,5000"
std::string trimAnaliseLabel(double trim, char sep = ',');        // "Trim: -2,0000"
std::string respostaLabel(bool lcb, double value, char sep = ',');  // "LCB: ..." / "Deslocamento: ..."

}  // namespace tavrels
