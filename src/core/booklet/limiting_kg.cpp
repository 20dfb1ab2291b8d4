#include "booklet/limiting_kg.h"

#include <cmath>

#include "booklet/curves.h"
#include "booklet/parallel.h"

namespace tavrels::booklet {

namespace {

int firstFailing(const ImoResult& r) {
    for (int k = 0; k < 3; ++k)
        if (!r.areas[static_cast<std::size_t>(k)].pass) return k + 1;
    if (!r.gzAt.pass) return 4;
    if (!r.maximum.pass) return 5;
    if (!(r.gm.passTangent && r.gm.passGMt)) return 6;
    return 0;
}

// The row of one displacement: KG = 0 must pass, then a failing KG is found
// above it and the interval between them is halved down to kKgResolution.
MaxKgRow limitFor(const AnalysisState& loaded, const MaxKgRequest& q, const Displacement& d,
                  std::string& refusal) {
    MaxKgRow row;
    row.displacement = d;
    BookletCondition c{d, q.rho, q.lcg, std::nullopt, 0.0};
    if (!q.lcg) {
        // The LCG is the same for every KG: read it once.
        const BookletApplied upright = applyBookletCondition(loaded, c);
        if (!upright.message.empty()) {
            refusal = upright.message;
            return row;
        }
        c.lcg = upright.LCG;
    }
    row.LCG = *c.lcg;

    const KgTrial atZero = tryKg(loaded, c, q);
    if (atZero.refused) {
        refusal = atZero.message;
        return row;
    }
    if (!atZero.pass) {
        row.message = kMsgNenhumKG;
        return row;
    }

    // Criterion 6 alone bounds KG by GMt(0) - limit, as GMt falls one for one
    // with KG; start just above that and widen while it still passes.
    double lo = 0.0;
    double hi = std::max(atZero.GMt - q.criteria.cr6Valor.value, 0.0) + 0.01;
    if (!std::isfinite(hi)) hi = loaded.hull.Depth;
    c.KG = hi;
    KgTrial failing = tryKg(loaded, c, q);
    for (int widen = 0; failing.pass && widen < 8; ++widen) {
        lo = hi;
        hi = 2.0 * hi + loaded.hull.Depth;
        c.KG = hi;
        failing = tryKg(loaded, c, q);
    }
    if (failing.pass) {
        row.message = kMsgSemLimite;
        return row;
    }
    while (hi - lo > kKgResolution) {
        const double mid = 0.5 * (lo + hi);
        c.KG = mid;
        KgTrial t = tryKg(loaded, c, q);
        if (t.pass) {
            lo = mid;
        } else {
            hi = mid;
            failing = std::move(t);
        }
    }
    row.KGmax = lo;
    row.criterion = failing.failing;
    row.message = failing.message;
    return row;
}

}  // namespace

KgTrial tryKg(const AnalysisState& loaded, const BookletCondition& condition, const MaxKgRequest& q) {
    KgTrial t;
    BookletApplied a = applyBookletCondition(loaded, condition);
    if (!a.message.empty()) {
        t.message = a.message;
        return t;
    }
    AnalysisState& s = a.state;
    const SweepStartResult start = startSweep(s, q.sweep);
    if (!start.ok) {
        t.refused = true;
        t.message = start.message;
        return t;
    }
    SweepTick last = SweepTick::idle;
    while (s.sweep.running) last = tickSweep(s);
    t.GMt = s.cond.GMt;
    if (last == SweepTick::aborted) {
        t.message = kMsgTrimLimite;
        return t;
    }
    const ImoResult r = evaluateImo(s.sweep.AngleBanda, s.sweep.KNbanda, s.cond.GMt, q.criteria, '.');
    if (!r.ok) {
        t.refused = true;
        t.message = r.message;
        return t;
    }
    t.failing = firstFailing(r);
    t.pass = t.failing == 0;
    return t;
}

MaxKgResult limitingKg(const AnalysisState& loaded, const MaxKgRequest& q) {
    MaxKgResult res;
    DisplacementCheck checked = checkDisplacements(loaded, q.values, q.byMass, q.rho);
    if (!checked.message.empty()) {
        res.message = checked.message;
        return res;
    }
    if (std::string m = checkLcgAndTrim(loaded, q.lcg, std::nullopt); !m.empty()) {
        res.message = m;
        return res;
    }
    const std::size_t n = checked.list.size();
    std::vector<MaxKgRow> rows(n);
    std::vector<std::string> refusals(n);
    parallelFor(n, q.threads, [&](std::size_t i) { rows[i] = limitFor(loaded, q, checked.list[i], refusals[i]); });
    for (const auto& r : refusals) {
        if (!r.empty()) {
            res.message = r;
            return res;
        }
    }
    res.ok = true;
    res.rows = std::move(rows);
    return res;
}

}  // namespace tavrels::booklet
