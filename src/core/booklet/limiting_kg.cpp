#include "booklet/limiting_kg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "booklet/curves.h"
#include "booklet/parallel.h"
#include "booklet/work_limit.h"
#include "stability/list_side.h"

namespace tavrels::booklet {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kWeatherCriterion = 7;

int firstFailing(const ImoResult& r) {
    for (int k = 0; k < 3; ++k)
        if (!r.areas[static_cast<std::size_t>(k)].pass) return k + 1;
    if (!r.gzAt.pass) return 4;
    if (!r.maximum.pass) return 5;
    if (!(r.gm.passTangent && r.gm.passGMt)) return 6;
    return 0;
}

// Where the criteria would be met if the righting arms fell exactly by
// KG·sin(phi) from those at KG = 0 (as they do at a fixed trim): the criteria
// evaluated on that curve, bisected to a hair. Only a first guess: the trials
// around it are real sweeps.
double predictedKg(const std::vector<double>& angles, const std::vector<double>& arms0, double GMt0,
                   const ImoInputs& criteria, double hi, double resolution) {
    std::vector<double> arms(arms0.size());
    const auto passes = [&](double kg) {
        for (std::size_t i = 0; i < arms.size(); ++i) arms[i] = arms0[i] - kg * std::sin(angles[i] * kDegToRad);
        const ImoResult r = evaluateImo(angles, arms, GMt0 - kg, criteria, '.');
        return r.ok && firstFailing(r) == 0;
    };
    if (!passes(0.0)) return 0.0;
    if (passes(hi)) return hi;
    double lo = 0.0;
    for (int i = 0; i < 2 * kMaxKgHalvings && hi - lo > 0.01 * resolution; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;  // nothing left between them
        (passes(mid) ? lo : hi) = mid;
    }
    return lo;
}

// Thrown between two sweeps of a displacement when the run is cancelled.
struct Cancelled {};

// The row of one displacement: KG = 0 must pass; a failing KG is then found
// above it (first close to the predicted limit, else by widening) and the
// interval between the largest passing and the smallest failing KG is halved
// down to the resolution, at most kMaxKgHalvings times.
MaxKgRow limitFor(const AnalysisState& loaded, const MaxKgRequest& q, const Displacement& d,
                  std::string& refusal) {
    MaxKgRow row;
    row.displacement = d;
    BookletCondition c{d, q.rho, q.lcg, std::nullopt, 0.0, q.tcg, q.fsc};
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

    std::vector<double> angles, arms0;
    const KgTrial atZero = tryKg(loaded, c, q, &angles, &arms0);
    if (atZero.refused) {
        refusal = atZero.message;
        return row;
    }
    if (!atZero.pass) {
        // A sweep that stopped (at the trim limit) judged no criterion: say why.
        row.message = atZero.message.empty() ? std::string(kMsgNenhumKG) : atZero.message;
        return row;
    }

    double lo = 0.0;
    std::optional<double> hi;
    KgTrial failing;
    const auto trial = [&](double kg) {
        if (q.control.cancelled()) throw Cancelled{};
        c.KG = kg;
        KgTrial t = tryKg(loaded, c, q);
        if (t.pass) {
            lo = std::max(lo, kg);
        } else if (!hi || kg < *hi) {
            hi = kg;
            failing = std::move(t);
        }
    };

    // Criterion 6 alone bounds KG by GMt(0) - limit, as GMt falls one for one with KG.
    double bound = std::max(atZero.GMt - q.criteria.cr6Valor.value, 0.0) + 0.01;
    if (!std::isfinite(bound)) bound = loaded.hull.Depth;
    const double resolution = kgResolution(loaded.hull.Depth);
    const double guess = predictedKg(angles, arms0, atZero.GMt, q.criteria, bound, resolution);
    const double kAround = 5 * resolution;
    if (guess - kAround > lo) trial(guess - kAround);
    if (!hi) trial(guess + kAround);
    if (!hi) trial(std::max(bound, lo + 10 * resolution));
    for (int widen = 0; !hi && widen < 8; ++widen) trial(2.0 * lo + loaded.hull.Depth);
    if (!hi) {
        row.message = kMsgSemLimite;
        return row;
    }
    int halvings = 0;
    for (; halvings < kMaxKgHalvings && *hi - lo > resolution; ++halvings) {
        const double mid = 0.5 * (lo + *hi);
        if (mid <= lo || mid >= *hi) break;
        trial(mid);
    }
    row.KGmax = lo;
    if (*hi - lo > resolution) row.KGfailing = *hi;
    row.criterion = failing.failing;
    row.message = failing.message;
    return row;
}

}  // namespace

double kgResolution(double depth) {
    const double relative = kKgRelativeResolution * depth;
    return std::isfinite(relative) && relative > kKgResolution ? relative : kKgResolution;
}

KgTrial tryKg(const AnalysisState& loaded, const BookletCondition& condition, const MaxKgRequest& q,
              std::vector<double>* angles, std::vector<double>* arms) {
    KgTrial t;
    BookletApplied a = applyBookletCondition(loaded, condition);
    if (!a.message.empty()) {
        t.message = a.message;
        return t;
    }
    AnalysisState& s = a.state;
    // Judged toward the side of its list: a list to negative angles as its mirror image.
    if (listSide(s) == ListSide::negative) mirrorCondition(s);
    const SweepStartResult start = startSweep(s, q.sweep);
    if (!start.ok) {
        t.refused = true;
        t.message = start.message;
        return t;
    }
    SweepTick last = SweepTick::idle;
    while (s.sweep.running) last = tickSweep(s);
    t.GMt = s.cond.GMt;
    if (angles) *angles = s.sweep.AngleBanda;
    if (arms) *arms = s.sweep.KNbanda;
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
    // The weather criterion, after the six: s is back in the loading condition.
    if (t.failing == 0 && q.weather && !weatherCriterion(s, *q.weather).passed) t.failing = kWeatherCriterion;
    t.pass = t.failing == 0;
    return t;
}

bool holdsCriteria(const MaxKgResult& r, const ImoInputs& c, const std::optional<WeatherInputs>& weather) {
    const auto sameCriteria = [&] {
        return std::all_of(kImoFields.begin(), kImoFields.end(), [&](const ImoCriterionField& f) {
            return (r.criteria.*f.field).value == (c.*f.field).value;
        });
    };
    if (!sameCriteria() || r.weather.has_value() != weather.has_value()) return false;
    if (!weather) return true;
    const WeatherInputs& a = *r.weather;
    const WeatherInputs& b = *weather;
    const auto sameWindage = [](const WindageElement& x, const WindageElement& y) {
        return x.name == y.name && x.area == y.area && x.height == y.height;
    };
    return a.P == b.P && std::equal(a.windage.begin(), a.windage.end(), b.windage.begin(), b.windage.end(), sameWindage) &&
           a.Ak == b.Ak && a.sharpBilge == b.sharpBilge && a.phif == b.phif && a.zHalfDraft == b.zHalfDraft;
}

MaxKgResult limitingKg(const AnalysisState& loaded, const MaxKgRequest& q) {
    MaxKgResult res;
    res.criteria = q.criteria;
    res.rho = q.rho;
    res.sweep = q.sweep;
    res.lcg = q.lcg;
    res.tcg = q.tcg;
    res.fsc = q.fsc;
    res.weather = q.weather;
    if (std::string m = maxKgWorkRefusal(q.values.size(), q.sweep); !m.empty()) {
        res.message = m;
        return res;
    }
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
    parallelFor(n, q.threads, [&](std::size_t i) {
        if (q.control.cancelled()) {
            refusals[i] = kMsgCancelado;
            return;
        }
        try {
            rows[i] = limitFor(loaded, q, checked.list[i], refusals[i]);
        } catch (const Cancelled&) {
            refusals[i] = kMsgCancelado;
            return;
        }
        q.control.finished();
    });
    if (q.control.cancelled()) {
        res.message = kMsgCancelado;
        return res;
    }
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
