#pragma once
// "Cruzar": where the response surfaces meet their design values. Each
// crossing curve is traced along the grid lines (first along the drafts of
// every row, then along the trims of every column), cleaned of points that
// are not numbers, and ordered into a polyline by nearest neighbours. The
// equilibrium is where the displacement polyline meets the LCB polyline; with
// several meetings the last one met (displacement segments outside, LCB
// segments inside) is taken.
#include <array>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "geometry/point.h"

namespace tavrels {

inline constexpr const char* kTituloEquilibrio = "Trim e Calado de Equilíbrio.";
inline constexpr const char* kMsgEquilibrioNaoEncontrado = "Equilíbrio não encontrado na grade analisada.";

// "Equilíbrio em Trim = [1,2345]º e Calado = [0,5000]."
std::string equilibriumMessage(double trim, double draft, char sep = ',');

enum class CrossingKind {
    LCB,    // the design varies with the trim; samples that are not numbers are passed over
    Desl,   // the design is one value; every sample is looked at
};

// The crossings of table R (rows = trims, columns = drafts) with the design
// P (one value per row), in the order the two passes find them; each point is
// (trim, draft, value) in single precision. Not cleaned, not ordered.
TPoint3DDynArray crossingPoints(const std::vector<double>& trims, const std::vector<double>& drafts,
                                const std::vector<std::vector<double>>& R, const std::vector<double>& P,
                                CrossingKind kind);

// Removes every point with a coordinate that is not finite.
void cleanCrossing(TPoint3DDynArray& curve);

// Nearest-neighbour ordering. The LCB curve starts at its lowest draft and
// measures distances in the viewer's scaled units (scale = X, Y, Z factors of
// trim, response and draft); the displacement curve starts at its lowest trim
// and measures plain distances. Ties go to the earliest point.
void orderCrossing(TPoint3DDynArray& curve, CrossingKind kind, const std::array<double, 3>& scale);

// The three steps above.
TPoint3DDynArray crossingCurve(const std::vector<double>& trims, const std::vector<double>& drafts,
                               const std::vector<std::vector<double>>& R, const std::vector<double>& P,
                               CrossingKind kind, const std::array<double, 3>& scale);

struct Equilibrium {
    bool found = false;
    double trim = 0.0, draft = 0.0;
};

// Where the two polylines meet in the trim/draft plane. The meeting point of
// two segments is found parametrically, so segments of equal trim or equal
// slope give a finite point; collinear segments that overlap meet at the
// first end point that lies on the other segment.
Equilibrium equilibrium(const TPoint3DDynArray& LCBcross, const TPoint3DDynArray& DESLcross);

// The whole of "Cruzar" on the last grid: both curves, the equilibrium, and
// the response shown left as it was. When found, the hull is placed at the
// equilibrium (placeFloating). Precondition: the grid is not empty.
void cruzar(AnalysisState& state);

}  // namespace tavrels
