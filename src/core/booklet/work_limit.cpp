/*
 * Turns the size of a requested booklet table into a refusal message, or an empty string when the
 * table is accepted. Displacements times angles (times the expected KG trials for the limiting KG)
 * are compared with kMaxBookletHeelSteps without ever forming the product.
 */
#include "booklet/work_limit.h"

namespace tavrels::booklet {

namespace {

// Both counts are far below the limit when the product is: dividing instead
// of multiplying keeps an absurd count from wrapping around.
bool exceeds(std::size_t a, std::size_t b, std::size_t limit) { return b != 0 && a > limit / b; }

// Builds "1 ângulo" or "3 ângulos": the singular is used only for exactly one, so zero takes the
// plural.
std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string knWorkRefusal(std::size_t displacements, std::size_t angles) {
    // The angle list is checked on its own first, so an overlong list gets its own message even
    // when there are no displacements.
    if (angles > kMaxSweepAngles) return kMsgMuitosAngulosLista;
    if (!exceeds(displacements, angles, kMaxBookletHeelSteps)) return {};
    return "Cálculo grande demais: " + plural(displacements, "deslocamento", "deslocamentos") + " × " +
           plural(angles, "ângulo", "ângulos") + " passam do limite de " + std::to_string(kMaxBookletHeelSteps) +
           " passos de banda. Use menos deslocamentos ou menos ângulos.";
}

std::string maxKgWorkRefusal(std::size_t displacements, const SweepRequest& sweep) {
    const SweepAngles a = checkSweepAngles(sweep.De, sweep.Ate, sweep.Passo);
    if (a.message) return a.message;
    // Example: 400 angles give 3200 trials per displacement, and 250000 / 3200 = 78 in integers,
    // so 78 displacements pass and 79 are refused.
    if (!exceeds(displacements, a.count * kExpectedKgTrials, kMaxBookletHeelSteps)) return {};
    return "Cálculo grande demais: " + plural(displacements, "deslocamento", "deslocamentos") + " × " +
           plural(a.count, "ângulo", "ângulos") + " × " + std::to_string(kExpectedKgTrials) +
           " valores de KG passam do limite de " + std::to_string(kMaxBookletHeelSteps) +
           " passos de banda. Use menos deslocamentos ou um passo de banda maior.";
}

}  // namespace tavrels::booklet
