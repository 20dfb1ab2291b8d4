#include "analysis/response_grid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <numbers>
#include <thread>

#include "analysis/response_view.h"
#include "base/format.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"
#include "tolerances.h"

namespace tavrels {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// One thread's copy of the heeled hull and its integration buffers. A worker
// takes one draft at a time: the hull is sunk once for that draft and then
// integrated under the waterline of every trim.
struct SampleWorker {
    const HullModel& hull;
    const Hull& heeled;
    const GridPlan& gridIn;
    const std::vector<std::vector<double>>& waterlines;  // one per trim
    double minZ2;
    Hull sunk;
    Integration out;

    SampleWorker(const HullModel& h, const Hull& heeled_, const GridPlan& s,
                 const std::vector<std::vector<double>>& w, double minZ2_)
        : hull(h), heeled(heeled_), gridIn(s), waterlines(w), minZ2(minZ2_), sunk(heeled_) {}

    void column(std::size_t j, GridTables& t) {
        const double d = gridIn.drafts[j];
        // The lowest point of the heeled hull goes to T0 - d.
        for (std::size_t s = 0; s < heeled.size(); ++s) {
            const auto& src = heeled[s];
            auto& dst = sunk[s];
            for (std::size_t p = 0; p < src.size(); ++p)
                dst[p].Z = static_cast<float>(double(src[p].Z) + gridIn.T0 - minZ2 - d);
        }
        IntegrationContext ctx;
        ctx.xbal = hull.xbal;
        ctx.Loa = hull.Loa;
        ctx.T0 = gridIn.T0;
        ctx.aPPcalc = 0.0;
        ctx.fPPcalc = hull.Loa;
        ctx.thetaBanda = gridIn.heel;
        const RotationAxes axes{hull.Depth, gridIn.T0, hull.Loa};

        for (std::size_t k = 0; k < gridIn.trims.size(); ++k) {
            const double tr = gridIn.trims[k];
            ctx.trimWP = tr;
            integraCASCO(sunk, waterlines[k], ctx, out);
            if (gridIn.lcbFromOrigin) {
                const TPoint3D cb = rotPoint({static_cast<float>(out.LCBcalc), static_cast<float>(out.TCBcalc),
                                              static_cast<float>(out.VCBcalc)},
                                             tr, RotationAxis::pitch, axes);
                t.LCB[k][j] = double(cb.X) - std::sin(tr * kDeg) * (minZ2 - gridIn.T0 + d);
            } else {
                t.LCB[k][j] = out.LCBcalc;
            }
            t.Desl[k][j] = out.DeslocCalc * gridIn.rho;
        }
    }
};

}  // namespace

std::vector<double> gridValues(double first, double last, double step, std::size_t cap) {
    std::vector<double> v;
    if (!(step > 0.0) || !std::isfinite(first) || !std::isfinite(last) || !std::isfinite(step)) return v;
    const double bound = last + 1e-9 * step;
    for (std::size_t i = 0; v.size() <= cap; ++i) {
        const double x = first + double(i) * step;
        if (!(x <= bound)) break;
        v.push_back(x);
    }
    return v;
}

std::string validateGrid(AnalysisState& st, const GridInputs& in) {
    // Each step must fit at least once into its range, so that the grid has
    // two drafts and two trims at least.
    const auto drafts = gridValues(in.DeCal, in.AteCal, in.PassoCal);
    const auto trims = gridValues(in.DeTrim, in.AteTrim, in.PassoTrim);
    if (drafts.size() < 2 || trims.size() < 2) return kMsgVariacaoInvalida;
    // A step below the spacing of doubles repeats a row or a column.
    const auto repeats = [](const std::vector<double>& v) {
        return std::adjacent_find(v.begin(), v.end(), std::greater_equal<>()) != v.end();
    };
    if (repeats(drafts) || repeats(trims)) return kMsgVariacaoInvalida;
    // The trims a loading condition accepts: beyond them the waterline's
    // slope wraps round (180.02 degrees floats as 0.02) and the crossing
    // would report an equilibrium the hull cannot have.
    if (trims.front() < -tol::kTrimLimit || trims.back() > tol::kTrimLimit) return kMsgVariacaoInvalida;
    if (drafts.size() * trims.size() > kMaxGridSamples) return kMsgGradeGrande;
    if (!(in.DeslocProjAnalise >= 0.0)) return kMsgDeslocProjNegativo;

    const HullModel& h = st.hull;
    {
        const std::vector<double> deep(h.stations(), h.Depth - tol::kBelowDeck);
        st.cond.LinhaDagua = deep;
        st.cond.DeslocMax = integraCASCO(h.Nuvem, deep, integrationContext(st)).DeslocCalc;
    }
    // The measurement leaves nothing behind in the last integration.
    st.calc.WP.clear();
    st.calc.centrobal.clear();
    st.calc.areabal.clear();
    st.calc.InterpCUM.clear();
    st.calc.possCUM.clear();
    st.cond.rho = in.rho;

    if (in.rho >= kDensidadeMinima && !(st.cond.DeslocMax >= in.DeslocProjAnalise / in.rho))
        return std::string(kMsgDeslocProjMaior) + formatFixed(st.cond.DeslocMax, 4, ',') + kMsgDeslocMaiorFim;
    if (!(in.LCG >= 0.0 && in.LCG <= h.Loa)) return kMsgLCGProjeto;
    if (const char* m = densityRefusal(in.rho)) return m;
    return {};
}

double lowestHeeledZ(const Hull& heeled) {
    double z = std::numeric_limits<double>::infinity();
    for (const auto& st : heeled)
        for (const auto& p : st)
            if (!std::isnan(p.Z)) z = std::min(z, double(p.Z));
    return std::isinf(z) ? 0.0 : z;
}

GridTables computeGrid(const HullModel& hull, const GridPlan& gridIn, unsigned threads, GridProgress* progress) {
    GridTables t;
    Hull heeled = hull.Nuvem;
    const RotationAxes axes{hull.Depth, gridIn.T0, hull.Loa};
    for (auto& st : heeled) rotCASCO(st, gridIn.heel, RotationAxis::roll, axes);
    t.minZ2 = lowestHeeledZ(heeled);

    const std::size_t rows = gridIn.trims.size(), cols = gridIn.drafts.size();
    t.LCB.assign(rows, std::vector<double>(cols));
    t.Desl.assign(rows, std::vector<double>(cols));
    if (rows == 0 || cols == 0) return t;

    // The waterline of each trim passes through T0 at Loa/2.
    std::vector<std::vector<double>> waterlines(rows, std::vector<double>(hull.stations()));
    for (std::size_t k = 0; k < rows; ++k) {
        const double tanT = std::tan(gridIn.trims[k] * kDeg);
        for (std::size_t i = 0; i < hull.stations(); ++i)
            waterlines[k][i] = gridIn.T0 + tanT * (hull.Loa / 2.0 - hull.xbal[i]);
    }

    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, cols));

    // Drafts are handed out one at a time; each sample is written by exactly
    // one worker, so the tables do not depend on the number of threads.
    std::atomic<std::size_t> next{0};
    auto work = [&](std::exception_ptr& error) {
        try {
            SampleWorker w(hull, heeled, gridIn, waterlines, t.minZ2);
            for (std::size_t j = next++; j < cols; j = next++) {
                if (progress && progress->cancel.load(std::memory_order_relaxed)) {
                    next = cols;
                    break;
                }
                w.column(j, t);
                if (progress) progress->columnsDone.fetch_add(1, std::memory_order_relaxed);
            }
        } catch (...) {
            error = std::current_exception();
            next = cols;
        }
    };
    std::vector<std::exception_ptr> errors(threads);
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work, std::ref(errors[i]));
    work(errors[0]);
    for (auto& th : pool) th.join();
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    return t;
}

PreparedGrid prepareGrid(AnalysisState& st, const GridInputs& in) {
    PreparedGrid p;
    if (st.hull.empty()) {
        p.message = kMsgVariacaoInvalida;
        return p;
    }
    p.message = validateGrid(st, in);
    if (!p.message.empty()) return p;
    GridPlan& gridIn = p.plan;
    gridIn.trims = gridValues(in.DeTrim, in.AteTrim, in.PassoTrim);
    gridIn.drafts = gridValues(in.DeCal, in.AteCal, in.PassoCal);
    gridIn.heel = in.banda;
    gridIn.T0 = st.hull.Depth / 2.0;
    gridIn.rho = in.rho;
    gridIn.lcbFromOrigin = in.lcbFromOrigin;
    return p;
}

std::string runGrid(AnalysisState& st, const GridInputs& in, unsigned threads) {
    PreparedGrid p = prepareGrid(st, in);
    if (!p.message.empty()) return p.message;
    GridTables tables = computeGrid(st.hull, p.plan, threads);
    storeGrid(st, in, std::move(p.plan), std::move(tables));
    return {};
}

void storeGrid(AnalysisState& st, const GridInputs& in, GridPlan gridIn, GridTables tables) {
    auto& r = st.response;
    r.DeCal = in.DeCal;
    r.AteCal = in.AteCal;
    r.PassoCal = in.PassoCal;
    r.DeTrim = in.DeTrim;
    r.AteTrim = in.AteTrim;
    r.PassoTrim = in.PassoTrim;
    r.DeslocProjAnalise = in.DeslocProjAnalise;
    r.rho = in.rho;
    r.thetaBandaREC = in.banda;
    r.T0 = gridIn.T0;
    r.minZ2 = tables.minZ2;
    r.lcbFromOrigin = in.lcbFromOrigin;
    r.trimarmazena = std::move(gridIn.trims);
    r.caladoarmazena = std::move(gridIn.drafts);
    r.LCBarmazena = std::move(tables.LCB);
    r.DeslArmazena = std::move(tables.Desl);
    r.CGteste[0] = {static_cast<float>(in.LCG), static_cast<float>(in.TCG), static_cast<float>(in.VCG)};
    r.CGteste[1] = TPoint3D{};
    r.LCBcross.clear();
    r.DESLcross.clear();
    r.TrimEquilibrio = r.CaladoEquilibrio = 0.0;
    r.equilibrioEncontrado = false;
    st.sweep.thetaBanda = in.banda;

    refreshResponseDisplay(st.hull, r);
    r.grid3D2Min = r.minimoLCBanalise;

    // The loading condition goes back to empty and the water surface to the
    // reference height of the analysis.
    alterar(st);
    st.cond.T0 = r.T0;
    st.display.waterPlateHeight = r.T0;
}

}  // namespace tavrels
