#pragma once
// The JSON form of one hull integration, shared by the subcommands that print
// hydrostatic particulars (hydro, solve).
#include <nlohmann/json.hpp>

#include "hydrostatics/integration.h"

namespace tavrels::cli {

// Every scalar result, keyed by the program's field names.
nlohmann::ordered_json integrationScalarsJson(const Integration& r);

// The scalars plus the extended station lists (xbal2, areabal2, perSubCUM2,
// centrobal2 as [X, Y, Z]) and the waterplane outline WP.
nlohmann::ordered_json integrationJson(const Integration& r);

}  // namespace tavrels::cli
