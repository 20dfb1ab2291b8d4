#pragma once
// The longitudinal strength as a section of the report: the largest values
// and the closing errors, the verdict against the allowables, the table of
// rows and the charts of SF and BM along the length.
#include <optional>

#include "results/report.h"
#include "strength/strength.h"

namespace tavrels::report {

inline constexpr const char* kTituloResistencia = "Resistência Longitudinal";

// `allowableSF` / `allowableBM` are the allowables the result was computed
// with (drawn beside the curves).
Section strengthSection(const StrengthResult& r, const std::optional<Allowable>& allowableSF = std::nullopt,
                        const std::optional<Allowable>& allowableBM = std::nullopt);

}  // namespace tavrels::report
