#pragma once
// The trim turn of rotCASCO (RotationAxis::pitch) for one point at a time,
// shared with the integration so that its hot loops turn points without
// building copies of whole stations. rotCASCO is defined in terms of this, so
// both agree to the bit.
#include <cmath>
#include <numbers>

#include "geometry/point.h"

namespace tavrels::detail {

struct PitchTurn {
    double s = 0.0, c = 1.0, T0 = 0.0, lowering = 0.0;
    bool identity = true;  // theta == 0: the points are left as they are

    PitchTurn(double thetaDeg, double T0_, double Loa) : T0(T0_) {
        if (thetaDeg == 0.0) return;
        identity = false;
        const double t = thetaDeg * std::numbers::pi / 180.0;
        s = std::sin(t);
        c = std::cos(t);
        lowering = s * Loa / 2.0;
    }

    // Rotation about X = 0, Z = T0 (a point on the axis stays), then the
    // lowering; each step stores its coordinate back in single precision.
    void apply(TPoint3D& p) const {
        if (identity) return;
        const double x = p.X;
        const double z = double(p.Z) - T0;
        if (!(x == 0.0 && z == 0.0)) {
            p.X = static_cast<float>(x * c - z * s);
            p.Z = static_cast<float>(x * s + z * c + T0);
        }
        p.Z = static_cast<float>(double(p.Z) - lowering);
    }

    TPoint3D operator()(TPoint3D p) const {
        apply(p);
        return p;
    }
};

}  // namespace tavrels::detail
