/*
 * Places the analysis hull, floating at one trim and draft of the response grid, in the hull
 * viewer's frame. Placer takes its moves from the grid's stored heel, T0 and minZ2: sink heels the
 * points and lifts them, turn pitches them by the trim and shifts them in X, and place does both.
 * placeFloating integrates a copy that is only sunk, under a sloped waterline, and then turns
 * every display copy and marker. showSample and the two mode switches drive placeFloating and set
 * the shared state around it.
 */
#include "analysis/placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hydrostatics/condition.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"

namespace tavrels {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Heel, sink, trim: the three moves that put hull points into the viewer's frame.
struct Placer {
    RotationAxes axes;
    // sinkBy takes the heeled hull's lowest point minZ2 to T0 - draft: with T0 5, minZ2 -1 and
    // draft 2 it is 4, so -1 becomes 3. c equals -sin(trim)*sinkBy, about -0.69 at a trim of 10
    // degrees, so turn adds about 0.69 to X.
    double heel, trim, sinkBy, c;

    Placer(const AnalysisState& st, double trim_, double draft) : trim(trim_) {
        const ResponseState& r = st.response;
        axes = {st.hull.Depth, r.T0, st.hull.Loa};
        heel = r.thetaBandaREC;
        sinkBy = r.T0 - r.minZ2 - draft;
        c = std::sin(trim * kDeg) * (r.minZ2 - r.T0 + draft);
    }
    // The heel has to come before the lift, because minZ2 was measured on the heeled hull.
    void sink(TPoint3DDynArray& pts) const {
        rotCASCO(pts, heel, RotationAxis::roll, axes);
        for (auto& p : pts) p.Z = static_cast<float>(double(p.Z) + sinkBy);
    }
    void turn(TPoint3DDynArray& pts) const {
        rotCASCO(pts, trim, RotationAxis::pitch, axes);
        for (auto& p : pts) p.X = static_cast<float>(double(p.X) - c);
    }
    void place(TPoint3DDynArray& pts) const {
        sink(pts);
        turn(pts);
    }
};

TPoint3D midpoint(const TPoint3D& a, const TPoint3D& b) {
    return {static_cast<float>((double(a.X) + b.X) / 2.0), static_cast<float>((double(a.Y) + b.Y) / 2.0),
            static_cast<float>((double(a.Z) + b.Z) / 2.0)};
}

}  // namespace

void placeFloating(AnalysisState& st, double trim, double draft, PlacementAt at) {
    const HullModel& h = st.hull;
    ResponseState& r = st.response;
    DisplayState& d = st.display;
    const Placer P(st, trim, draft);

    Hull sunk = h.Nuvem;
    for (auto& s : sunk) P.sink(s);
    std::vector<double> waterline(h.stations());
    const double tanT = std::tan(trim * kDeg);
    // The integrated copy is heeled and sunk but not trimmed; the trim enters only through this
    // waterline, which passes through T0 at Loa/2. For Loa 100 and a trim of 45 degrees it stands
    // at T0 + 50 at xbal 0 and at T0 - 50 at xbal 100.
    for (std::size_t i = 0; i < waterline.size(); ++i) waterline[i] = r.T0 + tanT * (h.Loa / 2.0 - h.xbal[i]);

    // The waterplane is measured at the placement's own trim.
    IntegrationContext ctx = integrationContext(st);
    ctx.T0 = r.T0;
    ctx.thetaBanda = r.thetaBandaREC;
    ctx.trimWP = trim;
    st.calc = integraCASCO(sunk, waterline, ctx);
    Integration& calc = st.calc;

    // sunk is moved only after the integration has used it. The display copy, the cumulative
    // curves and the waterplane are then turned into the viewer's frame, while Borda and Quilha
    // come straight from the hull and need both moves.
    d.NuvemPlot = std::move(sunk);
    for (auto& s : d.NuvemPlot) P.turn(s);
    for (auto& s : calc.InterpCUM) P.turn(s);
    d.BordaPlot = h.Borda;
    P.place(d.BordaPlot);
    d.QuilhaPlot = h.Quilha;
    P.place(d.QuilhaPlot);
    P.turn(calc.WP);
    d.limits = boundingBox(d.NuvemPlot, d.limits);

    // The perpendicular markers are vertical segments at X 0 and X Loa, from height 0 to 1.1
    // Depth, placed like the hull; MNplot joins their midpoints.
    const float top = static_cast<float>(1.1 * h.Depth), L = static_cast<float>(h.Loa);
    TPoint3DDynArray aPP{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, top}};
    TPoint3DDynArray fPP{{L, 0.0f, 0.0f}, {L, 0.0f, top}};
    P.place(aPP);
    P.place(fPP);
    for (std::size_t k = 0; k < 2; ++k) {
        d.aPPplot[k] = aPP[k];
        d.fPPplot[k] = fPP[k];
        d.MNplot[k] = midpoint(aPP[k], fPP[k]);
    }

    // The centre of buoyancy comes from the heeled, sunk copy, so it is only pitched and shifted
    // by c, as the grid's "LCB a.p.O." reading does; the LCF gets the shift without the pitch.
    const TPoint3D cb = rotPoint({static_cast<float>(calc.LCBcalc), static_cast<float>(calc.TCBcalc),
                                  static_cast<float>(calc.VCBcalc)},
                                 trim, RotationAxis::pitch, P.axes);
    r.LCBcalcPlot = double(cb.X) - P.c;
    r.VCBcalcPlot = cb.Z;
    placeBuoyancyMarkers(d, r.LCBcalcPlot, r.VCBcalcPlot, calc.TCBcalc, calc.LCFao - P.c, calc.TCF, r.T0, h.Depth);
    // Only at a grid sample does an LCF of exactly 0 hide entries 1 to 3 of the flotation-centre
    // markers; the equilibrium keeps them.
    if (at == PlacementAt::sample && calc.LCFao == 0.0)
        d.CoordCFplot[1] = d.CoordCFplot[2] = d.CoordCFplot[3] = kOutOfSight;

    // The design CG, unplaced in CGteste[0], goes through both moves and is kept in CGteste[1] for
    // its markers.
    TPoint3DDynArray cg{r.CGteste[0]};
    P.place(cg);
    r.CGteste[1] = cg[0];
    placeGravityMarkers(d, r.CGteste[1], h.Depth);
    d.markersVisible = true;
    d.waterPlateHeight = r.T0;

    // The panel mesh floats with the stations, and goes on doing so for as
    // long as this placement is shown (a mesh built meanwhile included).
    d.analysisPlacement = std::array<double, 2>{trim, draft};
    if (d.NuvemMesh.empty())
        d.NuvemMeshPlot.clear();
    else
        d.NuvemMeshPlot = placedMesh(d.NuvemMesh, st, trim, draft);
}

Hull placedMesh(const Hull& NuvemMesh, const AnalysisState& st, double trim, double draft) {
    const Placer P(st, trim, draft);
    Hull out = NuvemMesh;
    for (auto& s : out) P.place(s);
    return out;
}

bool showSample(AnalysisState& st, int k, int j) {
    const ResponseState& r = st.response;
    if (r.empty() || r.caladoarmazena.empty()) return false;
    const auto rows = static_cast<int>(r.trimarmazena.size()), cols = static_cast<int>(r.caladoarmazena.size());
    // Out-of-range indices go to the nearest edge: with 10 trims, k = -3 gives row 0 and k = 12
    // gives row 9.
    k = std::clamp(k, 0, rows - 1);
    j = std::clamp(j, 0, cols - 1);
    placeFloating(st, r.trimarmazena[static_cast<std::size_t>(k)], r.caladoarmazena[static_cast<std::size_t>(j)],
                  PlacementAt::sample);
    return true;
}

void enterAnalysisMode(AnalysisState& st) {
    st.sweep.thetaBanda = st.response.thetaBandaREC;
    // Depth/2 is the same T0 that prepareGrid gives every grid.
    st.cond.T0 = st.hull.Depth / 2.0;
    st.display.waterPlateHeight = st.cond.T0;
}

void leaveAnalysisMode(AnalysisState& st) {
    st.sweep.thetaBanda = 0.0;
    st.cond.T0 = 0.0;
    st.display.waterPlateHeight = 0.0;
    alterar(st);
}

}  // namespace tavrels
