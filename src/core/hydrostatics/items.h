#pragma once
// A loading condition built from weight items: a lightship plus cargo,
// stores and tanks. The items add up to one mass and one centre of gravity;
// partly filled tanks add their free-surface moments, which raise the
// effective centre of gravity by FSC = sum(FSM) / sum(m). The condition that
// is solved and swept is the total mass at (LCG, TCG, KG fluid), so the GZ
// curve, GMt and the IMO criteria all see the corrected height.
#include <array>
#include <string>
#include <vector>

#include "geometry/hull_model.h"
#include "hydrostatics/particulars.h"

namespace tavrels {

struct WeightItem {
    std::string name;
    double mass = 0.0;                  // t
    double lcg = 0.0, tcg = 0.0, vcg = 0.0;  // hull axes as imported
    // A tank may give its free surface (a rectangle l x b of a liquid of
    // density rhoL) instead of the moment itself.
    bool tank = false;
    double fsm = 0.0;                   // t·m, used when !tank
    double l = 0.0, b = 0.0, rhoL = 0.0;  // used when tank
    // The extent along the length the item's mass is spread over, for the
    // longitudinal strength: a trapezoid over [xAft, xFwd] whose centroid is
    // the LCG. Without it the item is a point mass at its LCG.
    bool spread = false;
    double xAft = 0.0, xFwd = 0.0;  // used when spread
};

// rhoL·l·b³/12 for a tank, else the moment given.
double freeSurfaceMoment(const WeightItem& item);

struct ItemTotals {
    double mass = 0.0;     // sum(m)
    double LCG = 0.0, TCG = 0.0;
    double KG = 0.0;       // the solid weight's VCG
    double FSM = 0.0;      // sum of the free-surface moments
    double FSC = 0.0;      // FSM / mass
    double KGfluid = 0.0;  // KG + FSC
};

// Plain sums; with no mass the centres and the correction are NaN.
ItemTotals itemTotals(const std::vector<WeightItem>& items);

// The first fault of the list, as a message naming the item (its position
// from 1 and its name) and the field; empty when the items can make a
// condition. Refused: a mass that is negative or not a number; a centre that
// is not a number or lies outside the hull's box by more than the box's own
// size in that direction; a free-surface moment (or tank l, b, rhoL) that is
// negative or not a number; an extent whose ends are not numbers or lie
// outside the hull's length by more than the length, or whose aft
// end is not aft of its fore end, or that leaves the LCG outside its middle
// third (no trapezoid without negative ordinates has its centroid there);
// an empty list or a total mass of 0. A total above
// what the hull can hold is the condition's own refusal.
std::string checkItems(const std::vector<WeightItem>& items, const HullModel& hull);

inline constexpr const char* kMsgItensVazios = "Massa Total dos Itens Igual a Zero. Inclua ao menos um item com massa.";
// The least displacement the items may make, as a share of the largest volume
// the hull holds: far below any real condition, far above the solver's limits.
inline constexpr double kItensVolumeMinimo = 1e-6;
inline constexpr const char* kMsgItensMassaPequena =
    "Massa Total dos Itens pequena demais: o volume deslocado fica abaixo de um milionésimo do maior que o casco "
    "comporta, e a posição de equilíbrio não pode ser calculada.";
inline constexpr const char* kMsgItensSomaInvalida =
    "Soma dos Itens Inválida: os momentos excedem o que pode ser calculado.";

// An extent's LCG between a third and two thirds of [xAft, xFwd], within
// kTercoFolga of the extent.
inline constexpr double kTercoFolga = 1e-6;
bool lcgInMiddleThird(const WeightItem& item);

// The three rows the particulars table gains while the items make the condition.
inline constexpr std::array<ExtraParticular, 3> kItemParticulars = {{
    {"KG (sólido)", "KG (sólido)", "'x'"},
    {"Correção Sup. Livre", "Correção Sup. Livre", "'x'"},
    {"KG (fluido)", "KG (fluido)", "'x'"},
}};

// The items CSV: a header record "name,mass,lcg,tcg,vcg,fsm" or
// "name,mass,lcg,tcg,vcg,l,b,rho_l", either of them optionally followed by
// ",x_aft,x_fwd" (the extent an item's mass is spread over; both empty for a
// point mass), then one record per item (RFC 4180:
// fields separated by commas, records by CR LF or LF, a field in double
// quotes may hold commas, quotes doubled and line breaks). Numbers use "."
// as the decimal point (blanks around them are ignored). An empty fsm is 0;
// in the tank layout, l, b and rho_l are either all empty (no free surface)
// or all given. Blank lines are skipped. A name that is not UTF-8 is kept
// with U+FFFD in place of each byte that does not decode.
struct ItemsCsvResult {
    std::vector<WeightItem> items;
    std::string error;  // names the line and the field; empty on success
    bool ok() const { return error.empty(); }
};

inline constexpr std::size_t kMaxItemsCsvBytes = 16u << 20;
inline constexpr std::size_t kMaxItems = 100000;

ItemsCsvResult readItemsCsv(std::string_view text);
// Reads the file whole first; a file that cannot be read or is larger than
// kMaxItemsCsvBytes is refused.
ItemsCsvResult readItemsCsvFile(const std::string& path);

}  // namespace tavrels
