#pragma once
// The one way geometry is heeled or trimmed. A heel (roll) turns in the Y-Z
// plane about Y = 0, Z = Depth/2; a trim (pitch) turns in the X-Z plane about
// X = 0, Z = T0 and then lowers every point by sin(theta)*Loa/2, which keeps
// the height of (Loa/2, T0). theta in degrees; theta == 0 returns at once.
#include <string_view>

#include "geometry/point.h"

namespace tavrels {

struct RotationAxes {
    double Depth = 0.0;  // heel axis at Depth/2
    double T0 = 0.0;     // trim axis height
    double Loa = 0.0;    // for the lowering after a trim
};

enum class RotationAxis {
    roll,   // heel, about the longitudinal axis
    pitch,  // trim, about the transverse axis
};

void rotCASCO(TPoint3DDynArray& Cotass, double theta, RotationAxis axis, const RotationAxes& axes);

// Convenience for a single point.
TPoint3D rotPoint(TPoint3D p, double theta, RotationAxis axis, const RotationAxes& axes);

// The original program's text codes: "rolll" (three l's) and "pitch"; any
// other text turns nothing.
void rotCASCO(TPoint3DDynArray& Cotass, double theta, std::string_view movement,
              const RotationAxes& axes);
TPoint3D rotPoint(TPoint3D p, double theta, std::string_view movement, const RotationAxes& axes);

}  // namespace tavrels
