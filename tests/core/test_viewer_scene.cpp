/*
 * Exercises the viewer scene builders on small box barges. hullLines turns the hull and its
 * condition into coloured segments in scene coordinates, where scene Y is minus hull height and
 * scene Z is hull Y. For the front, profile and top views it flattens or drops lines but keeps the
 * list length, with the three axes always last. Other tests pin the per-view control box, the grid
 * and markers sized from the hull, and the water plane's two triangles. The last two follow the
 * panel mesh as placePanelMesh moves it with the condition, or with a response-grid placement
 * until alterar ends it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/placement.h"
#include "analysis/response_grid.h"
#include "fixtures.h"
#include "geometry/mesh.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/floating_position.h"
#include "viewer/scene.h"
#include "viewer_fixtures.h"

using namespace tavrels;
using namespace tavrels::viewer;

namespace {

// Sizes fed to boxBarge and to the draft condition; expected values below derive from them, e.g.
// the axes' 1.2·L = 12.
constexpr double L = 10, B = 4, D = 2, T = 1;

// A box barge of 5 stations floating level at the draft T.
AnalysisState floatingBarge() {
    // loadedState gives the hull with no condition; the apply floats it, and the expectation
    // reports a refused apply.
    AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, D, 5));
    const ApplyResult r = applyCondition(st, fixtures::draftCondition(T, L / 2, 1.5));
    EXPECT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    return st;
}

// Takes the options by value so each call sets its own view; hullLines appends to out.
std::vector<SceneLine> lines(const AnalysisState& st, View v, LineOptions o = {}) {
    o.view = v;
    std::vector<SceneLine> out;
    hullLines(st, o, out);
    return out;
}

// Station segments: red for the wet part, black at 0.6 for the dry part.
bool isStationLine(const SceneLine& l) {
    return l.argb == colour::red || (l.argb == colour::black && l.opacity == 0.6f);
}
// Sheer and keel are black at full opacity, told apart from dry station parts by opacity alone.
bool isSheerOrKeel(const SceneLine& l) { return l.argb == colour::black && l.opacity == 1.0f; }
// The front view keeps the list length by zeroing both ends of a dropped line.
bool atOrigin(const SceneLine& l) {
    return l.a.X == 0 && l.a.Y == 0 && l.a.Z == 0 && l.b.X == 0 && l.b.Y == 0 && l.b.Z == 0;
}
// Colours and opacities come from constants, so exact comparison matches them.
int count(const std::vector<SceneLine>& ls, std::uint32_t argb, float opacity) {
    int n = 0;
    for (const auto& l : ls) n += (l.argb == argb && l.opacity == opacity);
    return n;
}
using fixtures::name;

}  // namespace

TEST(ViewerScene, LinesOfAFloatingBargeIn3D) {
    const AnalysisState st = floatingBarge();
    const auto ls = lines(st, View::ThreeD);
    // Scene Y is minus the hull height: red below the water, black dry parts above it.
    int red = 0;
    for (const auto& l : ls) {
        if (l.argb == colour::red) {
            ++red;
            // Red ends lie at or below the water, i.e. scene Y ≥ -T, within 1e-4.
            EXPECT_GE(l.a.Y, -T - 1e-4);
            EXPECT_GE(l.b.Y, -T - 1e-4);
        } else if (l.argb == colour::black && l.opacity == 0.6f) {
            EXPECT_LE(l.a.Y, -T + 1e-4);
            EXPECT_LE(l.b.Y, -T + 1e-4);
        } else if (l.argb == colour::yellow && l.opacity == 0.6f) {
            EXPECT_NEAR(l.a.Y, -T, 1e-4);
        }
    }
    EXPECT_GT(red, 0);
    // Every station: its wet bottom and both wet sides in red, its two dry sides in black.
    EXPECT_EQ(count(ls, colour::black, 0.6f), 5 * 2);
    // The waterline is drawn as WP.size() - 1 segments joining consecutive WP points.
    EXPECT_EQ(count(ls, colour::yellow, 0.6f), int(st.calc.WP.size()) - 1);
    // Keel (4 lines) and sheer (14 points: 11 lines along, one across the last station).
    EXPECT_EQ(count(ls, colour::black, 1.0f), 4 + 12);
    EXPECT_EQ(count(ls, colour::springGreen, 1.0f), 2);
    EXPECT_EQ(count(ls, colour::whiteSmoke, 1.0f), 1);
    EXPECT_EQ(count(ls, colour::purple, 1.0f), 1);
    // The last sheer line crosses the last station at the deck.
    const SceneLine* across = nullptr;
    // Keeps the last sheer or keel line in drawing order, which is the crossing at the last
    // station.
    for (const auto& l : ls)
        if (isSheerOrKeel(l)) across = &l;
    ASSERT_NE(across, nullptr);
    // It lies at X = L and at deck height Y = -D = -2, running across from Z = +2 to Z = -2.
    EXPECT_FLOAT_EQ(across->a.X, float(L));
    EXPECT_FLOAT_EQ(across->b.X, float(L));
    EXPECT_FLOAT_EQ(across->a.Y, float(-D));
    EXPECT_FLOAT_EQ(across->a.Z, float(B / 2));
    EXPECT_FLOAT_EQ(across->b.Z, float(-B / 2));
    // Axes last: X orange, Y (hull) yellow, Z (hull) green, 1.2 Loa long.
    ASSERT_GE(ls.size(), 3u);
    // The last three entries are the axes, each from the origin to 1.2·L = 12 along one scene
    // axis.
    const SceneLine* ax = &ls[ls.size() - 3];
    EXPECT_EQ(ax[0].argb, colour::orange);
    EXPECT_FLOAT_EQ(ax[0].b.X, float(1.2 * L));
    EXPECT_EQ(ax[1].argb, colour::yellow);
    EXPECT_FLOAT_EQ(ax[1].b.Z, float(1.2 * L));
    EXPECT_EQ(ax[2].argb, colour::green);
    EXPECT_FLOAT_EQ(ax[2].b.Y, float(-1.2 * L));
    // The vertical axis is drawn at opacity 0.8.
    EXPECT_EQ(ax[2].opacity, 0.8f);
}

TEST(ViewerScene, FlatViewsPressTheLinesIntoOnePlane) {
    const AnalysisState st = floatingBarge();
    struct Case {
        View v;
        int axis;  // 0 X, 1 Y, 2 Z of the scene
        float value;
        std::array<std::array<float, 6>, 3> axes;  // X, Y, Z axis: start and end
    };
    // Lines are pressed just past the view's plane: Front to X = 5.01, Profile to Z = -0.01, Top
    // to Y = -1.01. The axes sit on the plane itself (mid = 5, top = -1), and the axis along the
    // view direction collapses to the origin.
    const float mid = float(L / 2), far = float(1.2 * L), top = float(-D / 2);
    const std::vector<Case> cases = {
        {View::Front, 0, float(L / 2 + 0.01),
         {{{0, 0, 0, 0, 0, 0}, {mid, 0, 0, mid, 0, far}, {mid, 0, 0, mid, -far, 0}}}},
        {View::Profile, 2, -0.01f, {{{0, 0, 0, far, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, -far, 0}}}},
        {View::Top, 1, float(-D / 2 - 0.01), {{{0, top, 0, far, top, 0}, {0, top, 0, 0, top, far}, {0, 0, 0, 0, 0, 0}}}},
    };
    // Each flat view must return as many lines as the 3D view, so lines are matched by index.
    const std::size_t n3d = lines(st, View::ThreeD).size();
    for (const auto& c : cases) {
        const auto ls = lines(st, c.v);
        ASSERT_EQ(ls.size(), n3d) << name(c.v);  // the same lines, pressed or dropped
        // k + 3 < size stops before the three axes, which are checked separately below.
        for (std::size_t k = 0; k + 3 < ls.size(); ++k) {
            const auto& l = ls[k];
            if (atOrigin(l)) continue;  // dropped by the body plan
            const float a[3] = {l.a.X, l.a.Y, l.a.Z}, b[3] = {l.b.X, l.b.Y, l.b.Z};
            EXPECT_EQ(a[c.axis], c.value) << name(c.v) << " line " << k;
            EXPECT_EQ(b[c.axis], c.value) << name(c.v) << " line " << k;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& l = ls[ls.size() - 3 + k];
            const std::array<float, 6> got = {l.a.X, l.a.Y, l.a.Z, l.b.X, l.b.Y, l.b.Z};
            EXPECT_EQ(got, c.axes[k]) << name(c.v) << " axis " << k;
        }
    }
}

TEST(ViewerScene, FrontViewDrawsTheBodyPlan) {
    AnalysisState st = floatingBarge();
    // xMid is the middle of five stations, the split between the aft and forward halves of the
    // body plan.
    const double xMid = st.hull.xbal[5 / 2];
    for (double heel : {0.0, 1.0}) {
        // Setting the sweep heel directly is enough for hullLines to switch the body plan off.
        st.sweep.thetaBanda = heel;
        const auto full = lines(st, View::ThreeD);
        const auto front = lines(st, View::Front);
        ASSERT_EQ(full.size(), front.size());
        int dropped = 0, kept = 0;
        for (std::size_t k = 0; k < full.size(); ++k) {
            const auto& l = full[k];
            bool keep = true;
            if (isStationLine(l)) {
                // Hull Y is scene Z; the station from its X.
                const bool aft = double(l.b.X) <= xMid;
                keep = aft ? l.b.Z <= 0.0f : l.b.Z > 0.0f;
            } else if (isSheerOrKeel(l) && l.a.Z != 0.0f) {  // a sheer line (the keel lies on the centreline)
                // Sheer lines take the strict test, since they sit off the centreline.
                keep = double(l.a.X) <= xMid ? l.a.Z < 0.0f : l.a.Z > 0.0f;
            } else {
                continue;
            }
            // Any heel keeps every line, so dropped must stay zero.
            if (heel != 0.0) keep = true;
            EXPECT_EQ(!atOrigin(front[k]), keep) << "heel " << heel << " line " << k;
            // A dropped line keeps its colour, only its ends are zeroed.
            EXPECT_EQ(front[k].argb, l.argb);
            (keep ? kept : dropped)++;
        }
        EXPECT_GT(kept, 0);
        if (heel == 0.0) {
            EXPECT_GT(dropped, 0);
        } else {
            EXPECT_EQ(dropped, 0);
        }
    }
}

TEST(ViewerScene, WholeStationsWithoutSubmergedBodyOrCondition) {
    const AnalysisState st = floatingBarge();
    LineOptions off;
    // With the submerged body off there is no red: each station is drawn whole in black as 5
    // segments, and the waterline is still drawn.
    off.PlotCorpoSub = false;
    const auto ls = lines(st, View::ThreeD, off);
    EXPECT_EQ(count(ls, colour::red, 1.0f), 0);
    EXPECT_EQ(count(ls, colour::black, 0.6f), 5 * 5);  // 6 points per station
    EXPECT_EQ(count(ls, colour::yellow, 0.6f), int(st.calc.WP.size()) - 1);

    // A hull with no applied condition draws the same whole black stations and no red.
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge(L, B, D, 5));
    EXPECT_EQ(count(lines(loaded, View::ThreeD), colour::black, 0.6f), 5 * 5);
    EXPECT_EQ(count(lines(loaded, View::ThreeD), colour::red, 1.0f), 0);
}

TEST(ViewerScene, EmptyViewerShowsTheUnitAxes) {
    const AnalysisState none;
    // Without a hull the axes shrink to length 1; with origem off every line is degenerate, so
    // none has length.
    for (bool origem : {true, false}) {
        LineOptions o;
        o.origem = origem;
        const auto ls = lines(none, View::ThreeD, o);
        std::vector<SceneLine> visible;
        for (const auto& l : ls)
            if (l.a.X != l.b.X || l.a.Y != l.b.Y || l.a.Z != l.b.Z) visible.push_back(l);
        ASSERT_EQ(visible.size(), origem ? 3u : 0u);
        if (origem) {
            EXPECT_EQ(visible[0].b.X, 1.0f);
            EXPECT_EQ(visible[1].b.Z, 1.0f);
            EXPECT_EQ(visible[2].b.Y, -1.0f);
        }
    }
}

TEST(ViewerScene, ControlBoxPerView) {
    Limits lim;
    // Limits span X 0 to 10, Y -2 to 2 and Z -0.5 to 1.5.
    lim.LimXneg = 0, lim.LimXpos = 10, lim.LimYneg = -2, lim.LimYpos = 2, lim.LimZneg = -0.5, lim.LimZpos = 1.5;
    struct Case {
        View v;
        Vec3 size, centre;
    };
    // The 3D box maps hull X, Z, Y to scene x, y, z: size {10, 2, 4}, centre y = -0.5, minus the Z
    // middle. Each flat view zeroes the size along its view axis, and the top view also lowers the
    // centre by 0.3.
    for (const Case c : {Case{View::ThreeD, {10, 2, 4}, {5, -0.5, 0}}, Case{View::Front, {0, 2, 4}, {5, -0.5, 0}},
                         Case{View::Profile, {10, 2, 0}, {5, -0.5, 0}},
                         Case{View::Top, {10, 0, 4}, {5, -0.5 - 0.3, 0}}}) {
        const Box b = controlBox(lim, 3.0, c.v);
        EXPECT_DOUBLE_EQ(b.size.x, c.size.x) << name(c.v);
        EXPECT_DOUBLE_EQ(b.size.y, c.size.y) << name(c.v);
        EXPECT_DOUBLE_EQ(b.size.z, c.size.z) << name(c.v);
        EXPECT_DOUBLE_EQ(b.centre.x, c.centre.x) << name(c.v);
        EXPECT_DOUBLE_EQ(b.centre.y, c.centre.y) << name(c.v);
        EXPECT_DOUBLE_EQ(b.centre.z, c.centre.z) << name(c.v);
    }
    std::vector<SceneLine> edges;
    boxLines(controlBox(lim, 3.0, View::ThreeD), edges);
    // A box has 12 edges, 4 along each of its sizes.
    ASSERT_EQ(edges.size(), 12u);
    for (const auto& e : edges) {
        EXPECT_EQ(e.argb, colour::aqua);
        EXPECT_EQ(e.opacity, 0.5f);
        const double len = std::hypot(e.b.X - e.a.X, e.b.Y - e.a.Y, e.b.Z - e.a.Z);
        // Each edge runs along one axis, so its length is exactly one of the sizes 10, 2 or 4.
        EXPECT_TRUE(len == 10 || len == 2 || len == 4) << len;
    }
}

TEST(ViewerScene, SetUpForANewHull) {
    struct Case {
        double Loa, frequency;
    };
    // Both limits are inclusive: 5 still gives 0.1 and 100 still gives 1.
    for (const Case c : {Case{4, 0.1}, Case{5, 0.1}, Case{5.01, 1}, Case{100, 1}, Case{100.5, 10}})
        EXPECT_EQ(gridFrequency(c.Loa), c.frequency) << c.Loa;

    const HullModel h = fixtures::boxBarge(100, 20, 10, 11);
    const SceneSetup s = sceneSetup(h);
    // Marker sizes scale with the cube root of L·B·D = 20000, about 27.1.
    const double size = std::cbrt(100.0 * 20 * 10);
    EXPECT_DOUBLE_EQ(s.grid.x, 50);
    EXPECT_DOUBLE_EQ(s.grid.width, 110);
    EXPECT_DOUBLE_EQ(s.grid.height, 30);
    EXPECT_DOUBLE_EQ(s.sphere1, size / 150);
    EXPECT_DOUBLE_EQ(s.marker, size / 50);
    EXPECT_DOUBLE_EQ(s.markerLCF, size / 100);
    EXPECT_DOUBLE_EQ(s.cylinderHeight, 2);
    EXPECT_DOUBLE_EQ(s.cylinderWidth, size / 200);

    // The grid: lines every metre from the middle out, across and along.
    std::vector<SceneLine> g;
    gridLines(s.grid, 0.6f, g);
    // At a spacing of 1 m, a grid 110 by 30 gives 111 + 31 lines.
    EXPECT_EQ(g.size(), std::size_t(111 + 31));
    for (const auto& l : g) {
        EXPECT_EQ(l.a.Y, 0.0f);
        EXPECT_EQ(l.argb, colour::grid);
    }

    const auto wp = waterPlaneVertices(10, 4, 1.5);
    // Two triangles at Y = -1.5 covering X from -1 to 11 and Z from -4 to 4, sharing the diagonal
    // from (-1, 4) to (11, -4).
    const std::array<std::array<float, 3>, 6> want = {
        {{-1, -1.5f, 4}, {-1, -1.5f, -4}, {11, -1.5f, -4}, {11, -1.5f, 4}, {11, -1.5f, -4}, {-1, -1.5f, 4}}};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(wp[k].X, want[k][0]);
        EXPECT_FLOAT_EQ(wp[k].Y, want[k][1]);
        EXPECT_FLOAT_EQ(wp[k].Z, want[k][2]);
    }
}

TEST(ViewerScene, MarkersFlattenInTheFlatViews) {
    const AnalysisState st = floatingBarge();
    const SceneSetup setup = sceneSetup(st.hull);
    const auto m3 = markers(st.display, setup, st.hull, View::ThreeD);
    // sphere_LCB at the centre of buoyancy (level barge: L/2, KB = T/2), LCF on the water.
    EXPECT_NEAR(m3[2].position.x, L / 2, 1e-4);
    EXPECT_NEAR(m3[2].position.y, -T / 2, 1e-4);
    EXPECT_NEAR(m3[6].position.y, -T, 1e-4);
    EXPECT_TRUE(m3[3].pointsDown);
    EXPECT_FALSE(m3[0].pointsDown);
    // Marker 1's height is D/5 = 0.4.
    EXPECT_EQ(m3[1].size.y, D / 5);
    struct Case {
        View v;
        int axis;
        double place;
    };
    // Markers are pressed 0.001 past the plane, nearer than the lines' 0.01, each with zero size
    // across it.
    for (const Case c : {Case{View::Front, 0, L / 2 + 0.001}, Case{View::Profile, 2, -0.001},
                         Case{View::Top, 1, -D / 2 - 0.001}}) {
        const auto m = markers(st.display, setup, st.hull, c.v);
        for (std::size_t k = 0; k < m.size(); ++k) {
            const double size[3] = {m[k].size.x, m[k].size.y, m[k].size.z};
            const double pos[3] = {m[k].position.x, m[k].position.y, m[k].position.z};
            EXPECT_EQ(size[c.axis], 0.0) << name(c.v) << " marker " << k;
            EXPECT_DOUBLE_EQ(pos[c.axis], c.place) << name(c.v) << " marker " << k;
        }
    }
}

TEST(ViewerScene, PanelMeshFollowsTheFloatingHull) {
    // A trimmed barge: the mesh's middle points (a = 4 puts them on the keel)
    // lie on the keel of the displayed stations.
    AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, D, 5));
    st.display.NuvemMesh = meshStations(st.hull.Nuvem, st.hull.perTot, 4);
    placePanelMesh(st);  // no condition: unmoved
    // Without a condition the mesh stays as built, its keel point on the centreline.
    EXPECT_EQ(st.display.NuvemMeshPlot[2][1].Z, 0.0f);
    const ApplyResult r = applyCondition(st, fixtures::draftCondition(T, 0.4 * L, 1.5));
    ASSERT_EQ(r.outcome, ApplyOutcome::applied) << r.message;
    // A trim term of at least 0.1 makes the check meaningful, since an unmoved mesh would then
    // miss the keel.
    ASSERT_GT(std::abs(st.cond.correcaoProj[1]), 0.1);
    placePanelMesh(st);
    for (std::size_t j = 0; j < 5; ++j) {
        const TPoint3D& keel = st.display.NuvemPlot[j][2];
        const TPoint3D& mesh = st.display.NuvemMeshPlot[j][1];
        EXPECT_NEAR(mesh.X, keel.X, 1e-4) << j;
        EXPECT_NEAR(mesh.Z, keel.Z, 1e-4) << j;
    }
    // Clearing the mesh must clear its placed copy too.
    st.display.NuvemMesh.clear();
    placePanelMesh(st);
    EXPECT_TRUE(st.display.NuvemMeshPlot.empty());
}

TEST(ViewerScene, PanelMeshFloatsWithTheAnalysisPlacementUntilTheConditionIsReset) {
    // The response analysis places the heeled hull at a trimmed sample with
    // the loading condition reset: the mesh must follow the stations there,
    // not the (zeroed) condition.
    AnalysisState st = fixtures::loadedState(fixtures::boxBarge(L, B, D, 5));
    st.display.NuvemMesh = meshStations(st.hull.Nuvem, st.hull.perTot, 8);
    GridInputs in;
    // Trims -4, 0 and 4 and drafts 0.4, 0.8 and 1.2 at heel 10; runGrid returns an empty message
    // on success.
    in.DeTrim = -4, in.AteTrim = 4, in.PassoTrim = 4;
    in.DeCal = 0.4, in.AteCal = 1.2, in.PassoCal = 0.4;
    in.banda = 10;
    ASSERT_EQ(runGrid(st, in), "");
    // Eight panels put the mesh's points on each station's sheers, bilge
    // corners and keel, so each mesh station spans the displayed station's box.
    auto expectOnTheStations = [&st](const char* what) {
        // Compares each station's bounding box with its mesh station's box on all six limits.
        ASSERT_EQ(st.display.NuvemMeshPlot.size(), st.display.NuvemPlot.size()) << what;
        for (std::size_t j = 0; j < st.display.NuvemPlot.size(); ++j) {
            const Limits hull = boundingBox({st.display.NuvemPlot[j]}, Limits{});
            const Limits mesh = boundingBox({st.display.NuvemMeshPlot[j]}, Limits{});
            for (const auto& [h, m] : {std::pair{hull.LimXneg, mesh.LimXneg}, std::pair{hull.LimXpos, mesh.LimXpos},
                                       std::pair{hull.LimYneg, mesh.LimYneg}, std::pair{hull.LimYpos, mesh.LimYpos},
                                       std::pair{hull.LimZneg, mesh.LimZneg}, std::pair{hull.LimZpos, mesh.LimZpos}})
                EXPECT_NEAR(m, h, 1e-4) << what << " station " << j;
        }
    };
    ASSERT_TRUE(showSample(st, 2, 1));
    // Guards the test: the shown sample must be really trimmed, or an unplaced mesh could pass.
    ASSERT_GT(std::abs(st.display.NuvemPlot[0][2].Z - st.display.NuvemPlot[4][2].Z), 0.1);
    expectOnTheStations("placed");
    // Placing again must not move the mesh off the placement.
    placePanelMesh(st);  // every redraw of the viewer
    expectOnTheStations("redrawn");
    // A mesh built while the placement is shown is placed with it.
    st.display.NuvemMesh = meshStations(st.hull.Nuvem, st.hull.perTot, 8);
    // Clearing the plot forces placePanelMesh to place the new mesh from scratch.
    st.display.NuvemMeshPlot.clear();
    placePanelMesh(st);
    expectOnTheStations("rebuilt");

    // "Alterar" ends the placement: the empty condition leaves the mesh unmoved.
    alterar(st);
    EXPECT_FALSE(st.display.analysisPlacement);
    // With the placement ended and the condition empty, the placed mesh equals the built mesh
    // point for point.
    placePanelMesh(st);
    for (std::size_t k = 0; k < st.display.NuvemMesh[2].size(); ++k) {
        EXPECT_EQ(st.display.NuvemMeshPlot[2][k].X, st.display.NuvemMesh[2][k].X) << k;
        EXPECT_EQ(st.display.NuvemMeshPlot[2][k].Y, st.display.NuvemMesh[2][k].Y) << k;
        EXPECT_EQ(st.display.NuvemMeshPlot[2][k].Z, st.display.NuvemMesh[2][k].Z) << k;
    }
}
