/*
 * Validates and totals a list of weight items. itemTotals adds up the masses and the three first
 * moments, divides by the total mass and adds each item's moment from freeSurfaceMoment.
 * checkItems walks the list and returns the first fault, prefixed by itemLabel. It ends by calling
 * itemTotals, so an empty list, a zero total mass or moments too large to divide are refused as
 * well. checkItems calls lcgInMiddleThird only after x_aft is known to lie aft of x_fwd, so the
 * extent's length is positive there.
 */
#include "hydrostatics/items.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tavrels {

double freeSurfaceMoment(const WeightItem& item) {
    // A tank's moment comes from its rectangle, for example l = 10, b = 6, ρl = 1 gives 10·216/12
    // = 180.
    if (!item.tank) return item.fsm;
    return item.rhoL * item.l * item.b * item.b * item.b / 12.0;
}

ItemTotals itemTotals(const std::vector<WeightItem>& items) {
    ItemTotals t;
    double mx = 0.0, my = 0.0, mz = 0.0;
    for (const WeightItem& it : items) {
        t.mass += it.mass;
        mx += it.mass * it.lcg;
        my += it.mass * it.tcg;
        mz += it.mass * it.vcg;
        t.FSM += freeSurfaceMoment(it);
    }
    // The negated test sends a NaN total mass down this branch as well as a zero one.
    if (!(t.mass > 0.0)) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        t.LCG = t.TCG = t.KG = t.FSC = t.KGfluid = nan;
        return t;
    }
    t.LCG = mx / t.mass;
    t.TCG = my / t.mass;
    t.KG = mz / t.mass;
    t.FSC = t.FSM / t.mass;
    t.KGfluid = t.KG + t.FSC;
    return t;
}

namespace {

std::string itemLabel(std::size_t index, const WeightItem& it) {
    // Items are numbered from 1 in messages, so the first item reads "Item 1".
    return "Item " + std::to_string(index + 1) + " (\"" + it.name + "\"): ";
}

// Within the hull's box [lo, hi] widened on each side by its size.
bool nearBox(double v, double lo, double hi) {
    const double size = hi - lo;
    // For lo = 0 and hi = 100 this accepts values from -100 to 200.
    return v >= lo - size && v <= hi + size;
}

}  // namespace

bool lcgInMiddleThird(const WeightItem& item) {
    const double length = item.xFwd - item.xAft;
    // s is the LCG's share of the extent: 0 at x_aft, 1 at x_fwd.
    const double s = (item.lcg - item.xAft) / length;
    // A millionth of the extent's slack: an LCG written with six decimals
    // for a third (33.333333 of 0..100) is taken.
    return s >= 1.0 / 3.0 - kTercoFolga && s <= 2.0 / 3.0 + kTercoFolga;
}

std::string checkItems(const std::vector<WeightItem>& items, const HullModel& hull) {
    const double halfBeam = hull.Boca / 2.0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const WeightItem& it = items[k];
        const std::string who = itemLabel(k, it);
        // The mass is checked first, so a bad mass is reported before any bad centre.
        if (!(std::isfinite(it.mass) && it.mass >= 0.0))
            return who + "Massa Inválida. Deve ser um número maior ou igual a 0.";
        const struct {
            const char* field;
            double value, lo, hi;
        } centres[] = {{"LCG", it.lcg, 0.0, hull.Loa}, {"TCG", it.tcg, -halfBeam, halfBeam},
                       {"VCG", it.vcg, 0.0, hull.Depth}};
        for (const auto& c : centres) {
            if (!std::isfinite(c.value)) return who + c.field + " Inválido. Não é um número.";
            if (!nearBox(c.value, c.lo, c.hi))
                return who + c.field + " Inválido. Fica fora do casco por mais do que o tamanho do casco.";
        }
        if (it.tank) {
            const struct {
                const char* field;
                double value;
            } surface[] = {{"l", it.l}, {"b", it.b}, {"ρl", it.rhoL}};
            for (const auto& s : surface)
                if (!(std::isfinite(s.value) && s.value >= 0.0))
                    return who + s.field + " Inválido. Deve ser um número maior ou igual a 0.";
        }
        if (it.spread) {
            for (const auto& [field, value] : {std::pair{"x_aft", it.xAft}, std::pair{"x_fwd", it.xFwd}}) {
                if (!std::isfinite(value)) return who + field + " Inválido. Não é um número.";
                if (!nearBox(value, 0.0, hull.Loa))
                    return who + field + " Inválido. Fica fora do casco por mais do que o tamanho do casco.";
            }
            // This check comes before lcgInMiddleThird, which divides by x_fwd - x_aft.
            if (!(it.xAft < it.xFwd)) return who + "Extensão Inválida. x_aft deve ficar a ré de x_fwd.";
            if (!lcgInMiddleThird(it))
                return who +
                       "LCG fora do terço médio da extensão [x_aft, x_fwd]: nenhum trapézio sem ordenadas "
                       "negativas tem o centroide aí. Alargue a extensão ou divida o item.";
        }
        const double fsm = freeSurfaceMoment(it);
        // Each of l, b, ρl is a number by now: only their product can overflow.
        if (it.tank && !std::isfinite(fsm))
            return who + "Superfície livre Inválida. O FSM = ρl·l·b³/12 passa do que pode ser calculado.";
        // For a non-tank item this catches a given fsm that is negative or NaN.
        if (!(std::isfinite(fsm) && fsm >= 0.0))
            return who + "FSM Inválido. Deve ser um número maior ou igual a 0.";
    }
    const ItemTotals t = itemTotals(items);
    if (!(t.mass > 0.0)) return kMsgItensVazios;
    // A finite mass whose centres are not finite means a moment sum overflowed.
    if (std::isfinite(t.mass) &&
        !(std::isfinite(t.LCG) && std::isfinite(t.TCG) && std::isfinite(t.KG) && std::isfinite(t.KGfluid)))
        return kMsgItensSomaInvalida;
    return {};
}

}  // namespace tavrels
