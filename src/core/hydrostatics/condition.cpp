#include "hydrostatics/condition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "hydrostatics/floating_position.h"
#include "hydrostatics/rotation.h"
#include "hydrostatics/solvers.h"
#include "results/format.h"
#include "tolerances.h"

namespace tavrels {

namespace {

// The condition's waterline: every station at T0, or sloped by the trim.
void setWaterlines(AnalysisState& st, double trimDeg) {
    auto& c = st.cond;
    if (trimDeg == 0.0)
        c.LinhaDaguaProj.assign(st.hull.stations(), c.T0);
    else
        c.LinhaDaguaProj = trimmedWaterline(st.hull.xbal, st.hull.Loa, c.T0, trimDeg, 0.0);
    c.LinhaDagua = c.LinhaDaguaProj;
}

// Nothing floats: the view goes back to the hull as imported and no result is shown.
void emptyCondition(AnalysisState& st) {
    auto& c = st.cond;
    c.DeslocProj = c.LCBproj = c.TCBproj = c.VCBproj = 0.0;
    c.applied = false;
    st.calc.centrobal.clear();
    st.calc.InterpCUM.clear();
    st.display.analysisPlacement.reset();
    if (!st.display.headless) {
        st.display.NuvemPlot = st.hull.Nuvem;
        st.display.limits = boundingBox(st.display.NuvemPlot, st.display.limits);
    }
    st.display.BordaPlot = st.hull.Borda;
    st.display.QuilhaPlot = st.hull.Quilha;
}

// Second moment of the waterplane about the centreline over the volume, from
// the -Y side of the outline turned into level-water axes.
double metacentricRadius(const TPoint3DDynArray& WP, double trimDeg, const RotationAxes& axes,
                         double volume) {
    if (WP.empty()) return 0.0;
    TPoint3DDynArray turned = WP;
    rotCASCO(turned, trimDeg, "pitch", axes);
    double sum = 0.0;
    for (std::size_t k = 1; k < turned.size(); ++k) {
        const double x0 = turned[k - 1].X, x1 = turned[k].X;
        if (!(x1 - x0 >= 0.0)) break;  // past the forward end of the -Y side
        const double y0 = -double(turned[k - 1].Y), y1 = -double(turned[k].Y);
        sum += (y1 * y1 * y1 + y0 * y0 * y0) * (x1 - x0) / 2.0;
    }
    return (2.0 / 3.0) * sum / volume;
}

// The results of a condition whose floating position is known: state.calc
// holds the integration of NuvemAnalise (lowered) at LinhaDagua (sloped).
void presentResults(AnalysisState& st, const ConditionInputs& in) {
    auto& c = st.cond;
    auto& d = st.display;
    const HullModel& h = st.hull;
    const RotationAxes axes = rotationAxes(st);
    const double c0 = c.correcaoProj[0], c1 = c.correcaoProj[1];

    c.DeslocProj = st.calc.DeslocCalc;
    c.LCBproj = st.calc.LCBcalc;
    c.TCBproj = st.calc.TCBcalc;
    c.VCBproj = st.calc.VCBcalc;

    const TPoint3D cb = rotPoint({static_cast<float>(c.LCBproj), static_cast<float>(c.TCBproj),
                                  static_cast<float>(c.VCBproj)},
                                 c1, "pitch", axes);
    c.LCBprojPlot = cb.X;
    c.VCBprojPlot = cb.Z;

    // The CG was entered for the hull as imported; it follows the sinkage and trim.
    c.CG[1] = rotPoint({c.CG[0].X, c.CG[0].Y, static_cast<float>(double(c.CG[0].Z) - c0)}, c1, "pitch", axes);

    if (!in.ppGiven) {
        // The ends of this condition's waterline (hull axes).
        const auto& WP = st.calc.WP;
        if (!WP.empty()) {
            auto [lo, hi] = std::minmax_element(WP.begin(), WP.end(),
                                                [](const TPoint3D& a, const TPoint3D& b) { return a.X < b.X; });
            c.aPPcalc = lo->X;
            c.fPPcalc = hi->X;
        } else {
            c.aPPcalc = h.xbal.front();
            c.fPPcalc = h.xbal.back();
        }
    }

    // Again with the final pair, so that the drafts are taken at the final
    // perpendiculars and the waterplane is turned by the final trim.
    c.correcao = c.correcaoProj;
    st.calc = integraCASCO(c.NuvemAnalise, c.LinhaDagua, integrationContext(st));
    const Integration& calc = st.calc;

    c.BMt = metacentricRadius(calc.WP, c.correcao[1], axes, calc.DeslocCalc);
    c.GMt = c.VCBprojPlot + c.BMt - double(c.CG[1].Z);

    // Display copies in level-water axes, with the perpendicular markers.
    d.BordaPlot = h.Borda;
    d.QuilhaPlot = h.Quilha;
    refreshScene(st, 0.0);

    // Markers of the centres (the CG arrow hangs below its sphere, the CB
    // arrow stands above its own).
    placeBuoyancyMarkers(d, c.LCBprojPlot, c.VCBprojPlot, c.TCBproj, calc.LCFao, calc.TCF, c.T0, h.Depth);
    placeGravityMarkers(d, c.CG[1], h.Depth);
    d.markersVisible = true;

    // The two tables.
    c.DadosHidDetalh.clear();
    const std::size_t rows = std::min({calc.xbal2.size(), calc.areabal2.size(), calc.centrobal2.size(),
                                       calc.perSubCUM2.size()});
    for (std::size_t k = 0; k < rows; ++k)
        c.DadosHidDetalh.push_back({calc.xbal2[k], calc.areabal2[k], double(calc.centrobal2[k].Y),
                                    double(calc.centrobal2[k].Z), calc.perSubCUM2[k]});
    c.DadosHid = {h.Loa,
                  h.Boca,
                  h.Depth,
                  c.rho,
                  c.DeslocProj,
                  c.DeslocProj * c.rho,
                  calc.Lwl,
                  calc.MaxBwl,
                  calc.Tapp,
                  calc.Tmn,
                  calc.Tfpp,
                  calc.Tlcf,
                  calc.Tabs,
                  c.LCBproj,
                  c.LCBprojPlot,
                  calc.LCFaep,
                  calc.LCFao,
                  c.TCBproj,
                  c.VCBproj + c.correcao[0],
                  c.VCBprojPlot,
                  calc.AreaWP,
                  calc.AreaMol,
                  calc.Cb,
                  calc.Cp,
                  calc.Cm,
                  calc.Cwp,
                  c.BMt,
                  c.GMt};
    c.bandaEquilibrio.reset();  // found later, where the condition is shown
    c.applied = true;
}

// A solve the condition can use: the trim within the limits (the failure
// value 90 is not) and a sinkage that is a number.
bool solved(const SolverOutcome& out) { return out.converged(); }

ApplyResult solverFailed(AnalysisState& st) {
    alterar(st);
    return {ApplyOutcome::solverFailed, kMsgNaoConvergiu};
}

ApplyResult applyImpl(AnalysisState& st, const ConditionInputs& given, bool resetOnFailure) {
    if (st.hull.empty()) return {ApplyOutcome::refused, ""};
    // Items become one mass at one centre before anything else is looked at,
    // so that every check below sees the condition that will be solved.
    ConditionInputs in = given;
    ItemTotals totals;
    if (in.usarItens) {
        if (std::string m = checkItems(in.itens, st.hull); !m.empty()) return {ApplyOutcome::refused, m};
        totals = itemTotals(in.itens);
        in.immersion = ImmersionMode::Deslocamento;
        in.desloc = totals.mass;
        in.CGx = totals.LCG;
        in.CGy = totals.TCG;
        in.CGz = totals.KGfluid;
    }
    auto& c = st.cond;
    const HullModel& h = st.hull;
    const std::size_t n = h.stations();

    if (in.ppGiven) {
        c.aPPcalc = in.ap;
        c.fPPcalc = in.fp;
    }

    // The largest volume the hull can hold: up to just below the deck height.
    // It is a measurement, not a position: the state's integration is not replaced.
    {
        const std::vector<double> deep(n, h.Depth - tol::kBelowDeck);
        c.DeslocMax = integraCASCO(h.Nuvem, deep, integrationContext(st)).DeslocCalc;
    }
    c.rho = in.rho;

    const bool byMass = in.immersion == ImmersionMode::Deslocamento;
    const auto fail = [&]() -> ApplyResult {
        if (resetOnFailure) return solverFailed(st);
        return {ApplyOutcome::solverFailed, kMsgNaoConvergiu};
    };
    if (byMass && !(in.desloc >= 0.0)) return {ApplyOutcome::refused, kMsgDeslocNegativo};
    const auto maiorQueMax = [&]() -> ApplyResult {
        return {ApplyOutcome::refused,
                std::string(kMsgDeslocMaior) + formatFixed(c.DeslocMax, 4, ',') + kMsgDeslocMaiorFim};
    };
    // A density below the least is refused for itself, not for the volume it makes.
    const bool tinyRho = c.rho > 0.0 && c.rho < kDensidadeMinima;
    if (byMass && !tinyRho && !(in.desloc / c.rho <= c.DeslocMax)) return maiorQueMax();
    if (!in.trimLivre && !(in.trimFixo >= -tol::kTrimLimit && in.trimFixo <= tol::kTrimLimit))
        return {ApplyOutcome::refused, kMsgTrimFixo};
    if (!(in.CGx >= 0.0 && in.CGx <= h.Loa)) return {ApplyOutcome::refused, kMsgLCG};
    if (const char* m = densityRefusal(c.rho)) return {ApplyOutcome::refused, m};
    // Items of next to no mass (1e-300 t) leave no draft to solve for: say so
    // rather than that the solver failed.
    if (in.usarItens && !(in.desloc / c.rho >= kItensVolumeMinimo * c.DeslocMax))
        return {ApplyOutcome::refused, kMsgItensMassaPequena};

    // A draft fixes the design volume; at or above the deck height it would
    // be the whole hull (or more), which the displacement mode refuses: the
    // two modes accept the same conditions. Measured before anything changes.
    Integration atDraft;
    if (!byMass) {
        IntegrationContext ctx = integrationContext(st);
        ctx.T0 = in.calado;
        atDraft = integraCASCO(h.Nuvem, std::vector<double>(n, in.calado), ctx);
        if (atDraft.DeslocCalc > c.DeslocMax) return maiorQueMax();
    }

    c.trimLivre = in.trimLivre;
    c.NuvemAnalise = h.Nuvem;

    // Immersion: fix the design displacement.
    if (!byMass) {
        c.T0 = in.calado;
        setWaterlines(st, 0.0);
        st.display.waterPlateHeight = c.T0;
        st.calc = std::move(atDraft);
        c.DeslocProj = st.calc.DeslocCalc;
    } else if (in.desloc != 0.0) {
        c.T0 = h.Depth / 2.0;
        setWaterlines(st, 0.0);
        c.NuvemAnalise = h.Nuvem;
        c.DeslocProj = in.desloc / c.rho;
        SolverOutcome sink = newtonR("Desloca", 0.0, solverProblem(st), c.LinhaDagua, c.correcao);
        c.correcao = sink.correcao;
        st.calc = std::move(sink.last);  // the solver leaves its last integration behind
        // Only the sinkage is used here: the solve that follows finds the
        // floating position whatever this reference draft is, so a failed
        // solve goes on with its sinkage (the trim element is not read). An
        // infinite sinkage would leave no reference draft at all.
        if (!std::isfinite(c.correcao[0])) return fail();
        c.T0 = c.T0 + c.correcao[0];  // the even-keel draft of the displacement
        setWaterlines(st, 0.0);
        st.display.waterPlateHeight = c.T0;
    } else {
        c.DeslocProj = 0.0;
        c.correcaoProj[0] = 0.0;
        c.T0 = 0.0;
        setWaterlines(st, 0.0);
        st.display.waterPlateHeight = 0.0;
    }
    c.correcaoProj[1] = 0.0;

    // An empty condition has nothing to float, whatever the trim mode: a zero
    // target would only run the solver to its limits.
    if (!(c.DeslocProj > 0.0)) {
        emptyCondition(st);
        return {ApplyOutcome::empty, ""};
    }

    c.CG[0] = {static_cast<float>(in.CGx), static_cast<float>(in.CGy), static_cast<float>(in.CGz)};
    if (in.trimLivre) {
        c.LCBinicial = c.CG[0].X;
        c.NuvemAnalise = h.Nuvem;
        SolverOutcome eq = newtonR("DeslLCB", c.CG[0].Z, solverProblem(st), c.LinhaDagua, c.correcao);
        c.correcao = eq.correcao;
        st.calc = std::move(eq.last);  // the solver leaves its last integration behind
        if (!solved(eq)) return fail();
        c.correcaoProj = c.correcao;
    } else {
        c.correcaoProj[1] = in.trimFixo;
        setWaterlines(st, c.correcaoProj[1]);
        c.NuvemAnalise = h.Nuvem;
        SolverOutcome eq = newtonR("Desloca", c.CG[0].Z, solverProblem(st), c.LinhaDagua, c.correcao);
        c.correcao = eq.correcao;
        st.calc = std::move(eq.last);  // the solver leaves its last integration behind
        // Checked before the fixed trim is put back: a failed sinkage solve
        // is no condition at all.
        if (!solved(eq)) return fail();
        c.correcaoProj[0] = c.correcao[0];
    }
    setWaterlines(st, c.correcaoProj[1]);
    for (auto& s : c.NuvemAnalise) lowerBy(s, c.correcaoProj[0]);
    st.calc = integraCASCO(c.NuvemAnalise, c.LinhaDagua, integrationContext(st));
    c.comItens = in.usarItens;
    c.KGfluido = in.CGz;
    c.FSC = in.usarItens ? totals.FSC : 0.0;
    c.KGsolido = in.usarItens ? totals.KG : in.CGz;
    presentResults(st, in);
    return {ApplyOutcome::applied, ""};
}

}  // namespace

ConditionInputs defaultInputs() { return ConditionInputs{}; }

const char* densityRefusal(double rho) {
    if (!(std::isfinite(rho) && rho > 0.0)) return kMsgDensidade;
    if (rho < kDensidadeMinima) return kMsgDensidadeMinima;
    return nullptr;
}

ApplyResult applyCondition(AnalysisState& state, const ConditionInputs& inputs) {
    state.cond.fluidos.clear();
    return applyImpl(state, inputs, true);
}

void alterar(AnalysisState& st) {
    auto& c = st.cond;
    auto& d = st.display;
    const float L = static_cast<float>(st.hull.Loa);
    const float top = static_cast<float>(1.1 * st.hull.Depth);
    c.correcao = {0.0, 0.0};
    c.correcaoProj = {0.0, 0.0};
    d.aPPplot = {TPoint3D{0.0f, 0.0f, 0.0f}, TPoint3D{0.0f, 0.0f, top}};
    d.fPPplot = {TPoint3D{L, 0.0f, 0.0f}, TPoint3D{L, 0.0f, top}};
    d.MNplot = {TPoint3D{L / 2.0f, 0.0f, 0.0f}, TPoint3D{L / 2.0f, 0.0f, top}};

    // A draft just below the keel: no displacement, so the empty condition
    // resets the view. It cannot fail; if it somehow did, it must not reset again.
    ConditionInputs in = defaultInputs();
    in.calado = kAlterarDraft;
    applyImpl(st, in, false);

    c.trimLivre = true;
    c.applied = false;
    c.comItens = false;
    c.KGsolido = c.FSC = c.KGfluido = 0.0;
    c.fluidos.clear();
    st.sweep.AngleBanda.clear();
    c.DadosHidDetalh.clear();
    d.markersVisible = false;
}

std::vector<Particular> particulars(const AnalysisState& st) {
    std::vector<Particular> rows;
    rows.reserve(kParticularRows);
    const bool hull = !st.hull.empty();
    const std::array<double, 3> dims = {st.hull.Loa, st.hull.Boca, st.hull.Depth};
    for (int r = 0; r < kParticularRows; ++r) {
        Particular p{kParticularNames[r], std::nullopt};
        if (r < 3) {
            if (hull) p.value = dims[r];
        } else if (st.cond.applied) {
            p.value = st.cond.DadosHid[r];
        }
        rows.push_back(p);
    }
    if (st.cond.applied && st.cond.comItens) {
        const std::array<double, 3> kg = {st.cond.KGsolido, st.cond.FSC, st.cond.KGfluido};
        for (std::size_t k = 0; k < kg.size(); ++k) rows.push_back({kItemParticularNames[k], kg[k]});
    }
    if (const ListSide side = listSide(st); side != ListSide::upright) {
        const std::optional<double>& banda = st.cond.bandaEquilibrio;
        rows.push_back({kParticularBanda, banda && std::isfinite(*banda) ? banda : std::nullopt});
        rows.push_back({kParticularLadoBanda, std::nullopt, listSideKey(side)});
    }
    return rows;
}

ListSide listSide(const AnalysisState& st) {
    if (!st.cond.applied) return ListSide::upright;
    // The arm at the upright floating position: the trim turns about Y, so
    // the CG keeps its Y.
    const double arm = double(st.cond.CG[0].Y) - st.cond.TCBproj;
    const double tolerance = tol::kListArm * std::max(st.hull.Boca, 1.0);
    if (!(std::abs(arm) > tolerance)) return ListSide::upright;
    return arm > 0.0 ? ListSide::negative : ListSide::positive;
}

const char* listSideKey(ListSide side) {
    switch (side) {
        case ListSide::negative: return "+Y";
        case ListSide::positive: return "-Y";
        case ListSide::upright: break;
    }
    return "";
}

const std::vector<SectionRow>& sectionRows(const AnalysisState& st) {
    static const std::vector<SectionRow> none;
    return st.cond.applied ? st.cond.DadosHidDetalh : none;
}

}  // namespace tavrels
