/*
 * Tank fillings are parsed, checked against the compartments and turned into weight items for a
 * loading condition. applyWithTanks is the main path: it validates the fillings, builds each
 * tank's shape once, then alternates between settling the fluid at a trim (loadsAt) and applying
 * the condition with those loads (withLoads, applyCondition) until the trim found matches the trim
 * the fluid settled at. In "shift" mode it then records each slack tank in the state's fluidos
 * list. shiftedGravity reads that list later, once per heel step, to move the centre of gravity
 * with the settled fluid.
 */
#include "hydrostatics/tank_loading.h"

#include <charconv>
#include <cmath>
#include <set>

#include "hydrostatics/csv_records.h"
#include "hydrostatics/tank_table.h"

namespace tavrels {

std::optional<FreeSurfaceMode> freeSurfaceModeOf(std::string_view key) {
    if (key == "fsm") return FreeSurfaceMode::fsm;
    if (key == "shift") return FreeSurfaceMode::shift;
    if (key == "none") return FreeSurfaceMode::none;
    return std::nullopt;
}

// The last '=' splits, so "TQ=A=50" gives name "TQ=A" and 50. The percent is trimmed of blanks
// before parsing, but the name is kept as typed. A text with no '=', an empty name (the '=' is
// first) or an unparsable percent gives only the error text.
TankFillParse parseTankFill(std::string_view text) {
    TankFillParse r;
    const std::size_t eq = text.rfind('=');
    const std::optional<double> pct =
        eq == std::string_view::npos ? std::nullopt : detail::parseNumber(detail::trimBlanks(text.substr(eq + 1)));
    if (eq == std::string_view::npos || eq == 0 || !pct) {
        r.error = "Enchimento inválido: \"" + std::string(text) + "\". Use NOME=PERCENTUAL (por exemplo TQ1=50).";
        return r;
    }
    r.fill.name = std::string(text.substr(0, eq));
    r.fill.percent = *pct;
    return r;
}

// Returns the first fault found, or an empty string when every filling passes. The checks run in
// order for each filling (unknown name, void space, percent, repeat), so a repeated name is
// reported only when its second filling is otherwise valid.
std::string checkTankFills(const std::vector<TankFill>& fills, const std::vector<Compartment>& list) {
    std::set<std::string> seen;
    for (const TankFill& f : fills) {
        const std::string who = "Tanque \"" + f.name + "\": ";
        const Compartment* c = findCompartment(list, f.name);
        if (!c) return who + "não há compartimento com este nome.";
        if (!c->density) return who + "é um espaço vazio (sem densidade) e não pode ser carregado.";
        // Written as a negated range test so that a NaN percent is refused as well.
        if (!(f.percent >= 0.0 && f.percent <= 100.0)) return who + "o percentual deve estar entre 0 e 100.";
        if (!seen.insert(f.name).second) return who + "enchimento dado mais de uma vez.";
    }
    return {};
}

namespace {

// The shape is shared so that a ShiftingFluid made in "shift" mode can keep it after the local
// list of tanks is gone.
struct Filled {
    const Compartment* c;
    std::shared_ptr<const CompartmentShape> shape;
    double percent;
};

// The fluid is settled at zero heel and the given trim, and the loads come out in the same order
// as `tanks`; applyWithTanks pairs r.loads[k] with tanks[k] by that order.
std::vector<TankLoad> loadsAt(const std::vector<Filled>& tanks, double trimDeg) {
    std::vector<TankLoad> out;
    for (const Filled& t : tanks) {
        const TankFillResult f = fillTank(*t.shape, *t.c, t.percent, levelPlane(0.0, trimDeg));
        out.push_back({t.c->name, t.percent, f.volume, f.mass, f.lcg, f.tcg, f.vcg, f.fsm});
    }
    return out;
}

// Works on a copy of the inputs, so the caller's item list never gains the tank items. A NaN mass
// is also skipped by the negated test. In "shift" and "none" modes the free-surface moment is
// dropped here, which is why the condition comes out the same in both modes.
ConditionInputs withLoads(ConditionInputs in, const std::vector<TankLoad>& loads, FreeSurfaceMode mode) {
    for (const TankLoad& l : loads) {
        if (!(l.mass > 0.0)) continue;  // an empty tank weighs nothing and sits nowhere
        WeightItem it;
        it.name = l.name;
        it.mass = l.mass;
        it.lcg = l.lcg;
        it.tcg = l.tcg;
        it.vcg = l.vcg;
        it.fsm = mode == FreeSurfaceMode::fsm ? l.fsm : 0.0;
        in.itens.push_back(std::move(it));
    }
    return in;
}

}  // namespace

TankApplyResult applyWithTanks(AnalysisState& s, ConditionInputs in, const std::vector<Compartment>& list,
                               const std::vector<TankFill>& fills, FreeSurfaceMode mode) {
    TankApplyResult r;
    // A rejected filling refuses the whole condition before any shape is built or the state is
    // touched.
    if (std::string m = checkTankFills(fills, list); !m.empty()) {
        r.result = {ApplyOutcome::refused, m};
        return r;
    }
    std::vector<Filled> tanks;
    for (const TankFill& f : fills) {
        const Compartment* c = findCompartment(list, f.name);
        tanks.push_back({c, std::make_shared<const CompartmentShape>(shapeOf(s.hull, *c)), f.percent});
    }
    // The tanks are only ever added to the weight items, so item mode is forced on.
    in.usarItens = true;
    // The fluid settles at the trim the condition floats at, and that trim
    // depends on where the fluid is: a few rounds settle both.
    double trim = in.trimLivre ? 0.0 : in.trimFixo;
    // With at most 20 rounds, if the trims never agree the last round's application stands.
    // Example: the fluid is settled at 0°, the condition floats at 0.3°; the fluid is resettled at
    // 0.3°, the condition gives 0.3000000 again within 1e-7, and the loop stops.
    for (int round = 0; round < 20; ++round) {
        r.loads = loadsAt(tanks, trim);
        r.result = applyCondition(s, withLoads(in, r.loads, mode));
        if (r.result.outcome != ApplyOutcome::applied || !in.trimLivre) break;
        const double found = s.cond.correcaoProj[1];
        if (std::abs(found - trim) <= 1e-7) break;
        trim = found;
    }
    // Cleared on every call, including refusals and non-shift modes, so the shifting tanks of an
    // earlier condition never reach the next sweep.
    s.cond.fluidos.clear();
    if (r.result.outcome == ApplyOutcome::applied && mode == FreeSurfaceMode::shift) {
        // The share below is each tank's fraction of this total, which counts the items together
        // with the non-empty tanks.
        const double total = itemTotals(withLoads(in, r.loads, mode).itens).mass;
        for (std::size_t k = 0; k < tanks.size(); ++k) {
            const TankLoad& l = r.loads[k];
            // Empty, full or massless tanks are not recorded: a full tank's fluid cannot move, and
            // an empty one has no share.
            if (!(l.percent > 0.0 && l.percent < 100.0) || !(l.mass > 0.0)) continue;  // nothing moves
            ShiftingFluid f;
            f.shape = tanks[k].shape;
            // Converted back to gross volume because settleFluid works on the shape's gross
            // volume, as fillTank does.
            f.grossVolume = l.volume / tanks[k].c->permeability;
            f.share = l.mass / total;
            f.upright = {l.lcg, l.tcg, l.vcg};
            s.cond.fluidos.push_back(std::move(f));
        }
    }
    return r;
}

// The upright centroids were recorded at zero heel and the converged trim, so the offset added is
// zero when the fluid settles exactly where it did then. Example: share 0.1, upright tcg 0,
// settled tcg 2.0 moves Y by 0.2.
TPoint3D shiftedGravity(const ConditionState& cond, double heelDeg, double trimDeg) {
    const TPoint3D g = cond.CG[0];
    if (cond.fluidos.empty()) return g;
    double x = g.X, y = g.Y, z = g.Z;
    const Plane n = levelPlane(heelDeg, trimDeg);
    for (const ShiftingFluid& f : cond.fluidos) {
        const SettledFluid s = settleFluid(*f.shape, n, f.grossVolume);
        x += f.share * (s.v.lcg - f.upright[0]);
        y += f.share * (s.v.tcg - f.upright[1]);
        z += f.share * (s.v.vcg - f.upright[2]);
    }
    // Summed in double and narrowed to the float coordinates of TPoint3D only at the end.
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Builds the same items as withLoads, but as a fresh list instead of being appended to a
// condition's inputs.
std::vector<WeightItem> tankItems(const std::vector<TankLoad>& loads, FreeSurfaceMode mode) {
    std::vector<WeightItem> out;
    for (const TankLoad& l : loads) {
        if (!(l.mass > 0.0)) continue;
        WeightItem it;
        it.name = l.name;
        it.mass = l.mass;
        it.lcg = l.lcg;
        it.tcg = l.tcg;
        it.vcg = l.vcg;
        it.fsm = mode == FreeSurfaceMode::fsm ? l.fsm : 0.0;
        out.push_back(std::move(it));
    }
    return out;
}

}  // namespace tavrels
