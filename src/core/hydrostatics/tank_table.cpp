/*
 * Builds compartment calibration tables and the settled fluid of a single filling. tankTables
 * first builds every compartment's shape and refuses the whole request if any table would be too
 * long. It then steps a plane parallel to the level surface up from each compartment's lowest
 * point and computes one row per sounding through rowAt, ending with a full row. fillTank instead
 * settles a given fraction of the gross volume and reports the net contents.
 */
#include "hydrostatics/tank_table.h"

#include <cmath>

namespace tavrels {

namespace {

// `level` is in the plane's own units (d of the unnormalised normal), while `sounding` is only
// copied into the row. When `full` is set the whole compartment is taken, so the last row does not
// depend on how the top plane cuts the shape.
TankRow rowAt(const CompartmentShape& shape, const Compartment& c, const Plane& n, double level, double sounding,
              double grossCapacity, bool full) {
    Plane p = n;
    p.d = level;
    const CompartmentVolume v = full ? compartmentWhole(shape) : compartmentBelow(shape, p);
    TankRow r;
    r.sounding = sounding;
    r.volume = v.volume * c.permeability;
    // Gross over gross, so the percentage of the net capacity comes out without the permeability.
    r.percent = grossCapacity > 0.0 ? 100.0 * v.volume / grossCapacity : 0.0;
    r.lcg = v.lcg;
    r.tcg = v.tcg;
    r.vcg = v.vcg;
    if (c.density) {
        r.mass = r.volume * *c.density;
        // A full or empty compartment has no free surface, so its moment is 0.
        r.fsm = full || !(v.volume > 0.0) ? 0.0 : *c.density * v.surfaceInertia;
    }
    return r;
}

}  // namespace

TankTablesResult tankTables(const HullModel& hull, const std::vector<Compartment>& list, double step,
                            double heelDeg, double trimDeg) {
    TankTablesResult res;
    // The negated test refuses a NaN step, as well as zero, negative or infinite ones.
    if (!(step > 0.0) || !std::isfinite(step)) {
        res.error = kMsgPassoSondagem;
        return res;
    }
    const Plane n = levelPlane(heelDeg, trimDeg);
    // The normal need not have unit length. Plane values divided by `norm` give distances, so
    // soundings are in metres square to the surface.
    const double norm = std::sqrt(n.nx * n.nx + n.ny * n.ny + n.nz * n.nz);
    std::vector<CompartmentShape> shapes;
    // All shapes are checked before any table is built, so a single compartment too tall for the
    // step refuses the whole request. Example: a 5 m range at step 0.01 gives 500 rows, which is
    // accepted.
    for (const Compartment& c : list) {
        shapes.push_back(shapeOf(hull, c));
        const PlaneRange r = planeRange(shapes.back(), n);
        if ((r.high - r.low) / norm / step > double(kMaxTankRows)) {
            res.error = kMsgPassoSondagem;
            return res;
        }
    }
    for (std::size_t k = 0; k < list.size(); ++k) {
        const Compartment& c = list[k];
        const CompartmentShape& s = shapes[k];
        const PlaneRange r = planeRange(s, n);
        const double gross = compartmentWhole(s).volume;
        const double top = (r.high - r.low) / norm;
        TankTable t;
        t.name = c.name;
        t.capacity = gross * c.permeability;
        // Rows are made at 0, step, 2·step… while strictly below the top. A top that falls exactly
        // on a step is therefore listed only once, by the full row that follows.
        for (std::size_t i = 0;; ++i) {
            const double sounding = double(i) * step;
            if (!(sounding < top)) break;
            t.rows.push_back(rowAt(s, c, n, r.low + sounding * norm, sounding, gross, false));
        }
        t.rows.push_back(rowAt(s, c, n, r.high, top, gross, true));
        res.tables.push_back(std::move(t));
    }
    return res;
}

TankFillResult fillTank(const CompartmentShape& shape, const Compartment& c, double percent, const Plane& normal) {
    TankFillResult f;
    const double gross = compartmentWhole(shape).volume;
    // The filling is a fraction of the gross volume. Example: a gross volume of 100 m³ at 50 %
    // settles 50 m³, and a permeability of 0.98 reports a net volume of 49 m³.
    const SettledFluid s = settleFluid(shape, normal, gross * percent / 100.0);
    // A void space gives zero mass and zero moment rather than being refused; checkTankFills keeps
    // such spaces out of loadings.
    const double density = c.density.value_or(0.0);
    f.volume = s.v.volume * c.permeability;
    f.mass = f.volume * density;
    f.lcg = s.v.lcg;
    f.tcg = s.v.tcg;
    f.vcg = s.v.vcg;
    f.fsm = percent > 0.0 && percent < 100.0 ? density * s.v.surfaceInertia : 0.0;
    return f;
}

}  // namespace tavrels
