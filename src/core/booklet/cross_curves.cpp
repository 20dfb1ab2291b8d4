/*
 * Computes cross-curve arms (KN) for each requested displacement at each heel angle. The request
 * is validated in a fixed order: angles, then workload, then displacements, then LCG and trim.
 * Each displacement then gets its own applied condition in parallel, and heelStepArm runs a
 * one-angle sweep on that copy. Cancellation is reported before any row failure.
 */
#include "booklet/cross_curves.h"

#include <cmath>
#include <limits>

#include "booklet/curves.h"
#include "booklet/parallel.h"
#include "booklet/work_limit.h"
#include "stability/heel.h"

namespace tavrels::booklet {

// Mutates the sweep fields of `s` and leaves checkRotate set. It gives NaN when RotAnalise raises
// atualiza during the run.
double heelStepArm(AnalysisState& s, double theta) {
    auto& sw = s.sweep;
    // A sweep of one angle: with no step, De - Passo + Passo is De exactly.
    sw.checkRotate = true;
    sw.De = theta;
    sw.Ate = theta;
    sw.Passo = 0.0;
    sw.atualiza = false;
    RotAnalise(s);
    sw.checkRotate = true;
    if (sw.atualiza) {
        sw.atualiza = false;
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Lowering and trimming the centre of gravity, as the sweep does before
    // it records the arm, leaves its Y as it is.
    return double(s.cond.CG[1].Y) - s.calc.TCBcalc;
}

KnResult crossCurves(const AnalysisState& loaded, const KnRequest& q) {
    KnResult res;
    res.rho = q.rho;
    res.trimFixed = q.trimFixed;
    res.lcg = q.lcg;
    if (q.angles.empty()) {
        res.message = kMsgListaAngulosVazia;
        return res;
    }
    for (double a : q.angles) {
        if (!std::isfinite(a)) {
            res.message = kMsgValorInvalido;
            return res;
        }
    }
    // Checked before any displacement is applied, so an oversized request costs no hydrostatics.
    if (std::string m = knWorkRefusal(q.values.size(), q.angles.size()); !m.empty()) {
        res.message = m;
        return res;
    }
    DisplacementCheck checked = checkDisplacements(loaded, q.values, q.byMass, q.rho);
    if (!checked.message.empty()) {
        res.message = checked.message;
        return res;
    }
    if (std::string m = checkLcgAndTrim(loaded, q.lcg, q.trimFixed); !m.empty()) {
        res.message = m;
        return res;
    }

    const std::size_t n = checked.list.size();
    std::vector<KnRow> rows(n);
    std::vector<std::string> failures(n);
    // rows and failures are sized beforehand, and each task writes only its own index, so the
    // workers share no mutable element.
    parallelFor(n, q.threads, [&](std::size_t i) {
        if (q.control.cancelled()) return;
        KnRow& row = rows[i];
        row.displacement = checked.list[i];
        // heelStepArm alters the state it is given, so each displacement works on its own applied
        // copy and `loaded` stays untouched.
        BookletApplied a = applyBookletCondition(loaded, {row.displacement, q.rho, q.lcg, q.trimFixed, 0.0});
        row.LCG = a.LCG;
        if (!a.message.empty()) {
            failures[i] = a.message;
            return;
        }
        row.KN.reserve(q.angles.size());
        for (double theta : q.angles) {
            if (q.control.cancelled()) return;
            row.KN.push_back(heelStepArm(a.state, theta));
        }
        // Reached only by a row that computed every angle, not by a failed or cancelled one.
        q.control.finished();
    });
    // Cancellation wins over any row failure, because rows left after cancelling are incomplete.
    if (q.control.cancelled()) {
        res.message = kMsgCancelado;
        return res;
    }
    // The failure reported is the first in displacement order, not the first to happen in time.
    for (const auto& f : failures) {
        if (!f.empty()) {
            res.message = f;
            return res;
        }
    }
    res.ok = true;
    res.angles = q.angles;
    res.rows = std::move(rows);
    return res;
}

}  // namespace tavrels::booklet
