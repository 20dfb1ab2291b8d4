#pragma once
// The Jacobian the free-trim secant solve ends with, kept with the position it
// belongs to so that the next heel step (which starts from that position)
// need not take differences again.
#include <array>

namespace tavrels {

struct SecantJacobian {
    std::array<double, 2> at{0, 0};  // (sinkage, trim in degrees) where it was last updated
    // d(relative volume, LCB error over the length) / d(sinkage, trim in degrees)
    std::array<std::array<double, 2>, 2> J{};
};

}  // namespace tavrels
