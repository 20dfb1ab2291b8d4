#pragma once
// The compartments file of the tanks options, read and checked against the
// hull it belongs to.
#include <string>
#include <vector>

#include "geometry/hull_model.h"
#include "hydrostatics/compartments.h"

namespace tavrels::cli {

// Reads --compartments and checks it against the hull; a refused file throws
// cli::Refused with the reader's or the check's message.
std::vector<Compartment> readCompartmentsOption(const std::string& file, const HullModel& hull);

}  // namespace tavrels::cli
