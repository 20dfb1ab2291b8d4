#pragma once
// The criteria's results as a table: one row per check, with what is
// required, what the curve gives and the verdict, from the same evaluation
// the text report is written from.
#include <array>
#include <string>
#include <vector>

#include "stability/imo.h"
#include "stability/weather.h"

namespace tavrels {

inline constexpr std::array<const char*, 4> kCriteriaHeaders = {"Critério", "Exigido", "Obtido", "Situação"};
inline constexpr const char* kCriterionPassed = "Aprovado";
inline constexpr const char* kCriterionFailed = "Reprovado";

struct CriterionRow {
    std::string criterion, required, obtained;
    bool pass = false;
    const char* verdict() const { return pass ? kCriterionPassed : kCriterionFailed; }
};

// The six criteria: 1 to 5 a row each, 6 two (the tangent's GM and GMt).
std::vector<CriterionRow> imoCriteriaRows(const ImoResult& r, const ImoInputs& in, char sep = ',');
// The weather criterion: area b against a, φ0 against 16º and against the
// deck edge's share; one row with the reason when it could not be evaluated.
std::vector<CriterionRow> weatherCriteriaRows(const WeatherResult& r, char sep = ',');

}  // namespace tavrels
