#pragma once
// The ship's spaces, one set for all its loading conditions: the
// compartments cut from the hull (tanks and void spaces), the downflooding
// openings, and the damage cases with the criteria they are judged by.
// Empty lists leave every intact result as it is without them.
#include <vector>

#include "hydrostatics/compartments.h"
#include "stability/damage.h"
#include "stability/openings.h"

namespace tavrels {

struct ShipSpaces {
    std::vector<Compartment> compartments;
    std::vector<Opening> openings;
    std::vector<DamageCase> damageCases;
    DamageCriteria damageCriteria;
};

}  // namespace tavrels
