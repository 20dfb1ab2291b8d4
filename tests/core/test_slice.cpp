#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "app/load_import.h"
#include "fixtures.h"
#include "geometry/offsets.h"
#include "geometry/slice.h"
#include "geometry/stl.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/integration.h"
#include "mesh_fixtures.h"
#include "stability/heel.h"

namespace tavrels {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

HullModel imported(const std::string& stl, SliceOptions o = {}) {
    const ImportResult r = importStl(stl, "t.stl", 0.0, o);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? r.imported->hull : HullModel{};
}

using fixtures::upright;

// GZ at the given angles, at constant displacement in free trim from the draft T.
std::vector<double> gz(const HullModel& h, double T, double KG, const std::vector<double>& angles) {
    AnalysisState s = fixtures::loadedState(h);
    const ApplyResult a = applyCondition(s, fixtures::draftCondition(T, h.Loa / 2, KG));
    EXPECT_EQ(a.outcome, ApplyOutcome::applied) << a.message;
    std::vector<double> out;
    const SweepStartResult start = startSweep(s, {0, 90, 5, 1.0});
    EXPECT_TRUE(start.ok) << start.message;
    for (int guard = 0; guard < 1000 && s.sweep.running; ++guard) tickSweep(s);
    const auto rows = stabilityRows(s);
    for (double phi : angles)
        for (const auto& row : rows)
            if (row[0] == phi) out.push_back(row[1]);
    EXPECT_EQ(out.size(), angles.size());
    return out;
}

// GZ at 30 degrees for a displacement mass and a CG, in free trim.
double gz30ByMass(const HullModel& h, double mass, double LCG, double KG) {
    AnalysisState s = fixtures::loadedState(h);
    ConditionInputs in;
    in.immersion = ImmersionMode::Deslocamento;
    in.desloc = mass;
    in.CGx = LCG;
    in.CGz = KG;
    const ApplyResult a = applyCondition(s, in);
    EXPECT_EQ(a.outcome, ApplyOutcome::applied) << a.message;
    const SweepStartResult start = startSweep(s, {0, 30, 5, 1.0});
    EXPECT_TRUE(start.ok) << start.message;
    for (int guard = 0; guard < 1000 && s.sweep.running; ++guard) tickSweep(s);
    for (const auto& row : stabilityRows(s))
        if (row[0] == 30.0) return row[1];
    ADD_FAILURE() << "no GZ at 30 degrees";
    return 0.0;
}

TEST(Slice, TheZeroIsTheMeshsLowestVertexWhateverTheStations) {
    // The keel's lowest point lies between the cuts at 11 stations (X = 50, 60)
    // and on one at 101 (X = 55): one CG is one height in both.
    const std::string stl = meshes::binaryStl(meshes::vKeel());
    const HullModel coarse = imported(stl, {.stations = 11}), fine = imported(stl, {.stations = 101}),
                    finer = imported(stl, {.stations = 201});
    EXPECT_GT(*std::min_element(coarse.qz.begin(), coarse.qz.end()), 0.15);
    EXPECT_NEAR(*std::min_element(fine.qz.begin(), fine.qz.end()), 0.0, 1e-6);
    const double g11 = gz30ByMass(coarse, 8000, 50, 6), g101 = gz30ByMass(fine, 8000, 50, 6),
                 g201 = gz30ByMass(finer, 8000, 50, 6);
    // The lowest cut taken as the zero would raise the CG 0.18 m at 11 stations:
    // GZ(30) 0.09 m apart. Converging instead, as the stations close in.
    EXPECT_NEAR(g11, g201, 0.005);
    EXPECT_LT(std::fabs(g101 - g201), std::fabs(g11 - g201) + 1e-4);

    // The zero in the file's coordinates: the mesh moved and in millimetres.
    meshes::Corners moved = meshes::vKeel();
    for (TPoint3D& p : moved) p = {(p.X - 7.5f) * 1000.0f, p.Y * 1000.0f, (p.Z + 3.25f) * 1000.0f};
    const HullModel mm = imported(meshes::binaryStl(moved), {.stations = 11, .scale = 0.001});
    EXPECT_DOUBLE_EQ(mm.origin[0], -7500.0);
    EXPECT_DOUBLE_EQ(mm.origin[1], 0.0);
    EXPECT_DOUBLE_EQ(mm.origin[2], 3250.0);
    EXPECT_NEAR(*std::min_element(mm.qz.begin(), mm.qz.end()), *std::min_element(coarse.qz.begin(), coarse.qz.end()),
                1e-5);
    // An offsets file: its first station and its lowest point.
    const ImportResult offsets = importOffsets("12.5 0 -2\n12.5 4 1\n30 0 -1.5\n30 4 1\n", "o.txt");
    ASSERT_TRUE(offsets.ok()) << offsets.error;
    EXPECT_DOUBLE_EQ(offsets.imported->hull.origin[0], 12.5);
    EXPECT_DOUBLE_EQ(offsets.imported->hull.origin[2], -2.0);
}

TEST(Slice, BoxAsMeshAndAsOffsetsGiveTheSameParticulars) {
    const HullModel offsets = fixtures::boxBarge(100, 20, 10, 11);
    // The whole box, and its starboard and port halves closed on the centre plane.
    meshes::Corners starboard = meshes::box(100, 10, 10), port = starboard;
    for (TPoint3D& p : starboard) p.Y += 5;
    for (TPoint3D& p : port) p.Y -= 5;
    for (const meshes::Corners& box : {meshes::box(100, 20, 10), starboard, port}) {
        const HullModel mesh = imported(meshes::binaryStl(box), {.stations = 11});
        ASSERT_EQ(mesh.stations(), 11u);
        EXPECT_FLOAT_EQ(float(mesh.Loa), 100.0f);
        EXPECT_FLOAT_EQ(float(mesh.Boca), 20.0f);
        EXPECT_FLOAT_EQ(float(mesh.Depth), 10.0f);
        const Integration a = upright(mesh, 4.0), b = upright(offsets, 4.0);
        EXPECT_NEAR(a.DeslocCalc, 8000.0, 8000.0 * 1e-6);
        EXPECT_NEAR(a.DeslocCalc, b.DeslocCalc, 1e-6 * b.DeslocCalc);
        EXPECT_NEAR(a.LCBcalc, 50.0, 1e-4);
        EXPECT_NEAR(a.VCBcalc, 2.0, 1e-4);
        EXPECT_NEAR(a.AreaWP, 2000.0, 2000.0 * 1e-6);
        const std::vector<double> angles = {30, 60, 90};
        const auto ga = gz(mesh, 4.0, 6.0, angles), gb = gz(offsets, 4.0, 6.0, angles);
        for (std::size_t k = 0; k < ga.size() && k < gb.size(); ++k) EXPECT_NEAR(ga[k], gb[k], 1e-4) << angles[k];
    }
}

TEST(Slice, CylinderAboutItsAxisGivesTheSineCurve) {
    // 360 sides: the polygon's area is pi R^2 (1 - 5e-5), its GZ (R - KG) sin(phi) to a few 1e-4 R.
    const double R = 5, L = 40, KG = 3;
    const HullModel h = imported(meshes::textStl(meshes::cylinder(float(R), float(L), 360)), {.stations = 21});
    EXPECT_NEAR(h.Depth, 2 * R, 1e-5);
    const Integration half = upright(h, R);
    const double exact = std::numbers::pi * R * R * L / 2;
    EXPECT_NEAR(half.DeslocCalc, exact, 2e-4 * exact);
    EXPECT_NEAR(half.VCBcalc, R - 4 * R / (3 * std::numbers::pi), 1e-3);
    const std::vector<double> angles = {30, 60, 90};
    const auto g = gz(h, R, KG, angles);
    for (std::size_t k = 0; k < g.size(); ++k)
        EXPECT_NEAR(g[k], (R - KG) * std::sin(angles[k] * kDeg), 2e-3) << angles[k];
}

TEST(Slice, WigleyWholeOrHalfMatchesItsClosedFormsAndTheOffsetsOfTheSameStations) {
    const double L = 100, B = 10, T = 6.25, D = 10;
    const double V = 4.0 / 9.0 * L * B * T, Awp = 2.0 / 3.0 * L * B, BM = 3.0 / 35.0 * B * B / T;
    const HullModel offsets = fixtures::wigley(L, B, T, D, 101, 121);
    for (const bool whole : {false, true}) {
        const HullModel h = imported(meshes::binaryStl(meshes::wigley(float(L), float(B), float(T), float(D), 400,
                                                                      60, whole)));
        ASSERT_EQ(h.stations(), 101u) << whole;
        const Integration r = upright(h, T);
        // Trapezoids over 101 stations on (1 - xi^2): -1.3e-4 of the volume.
        EXPECT_NEAR(r.DeslocCalc / V, 1.0, 5e-4) << whole;
        EXPECT_NEAR(r.LCBcalc, L / 2, 1e-3) << whole;
        EXPECT_NEAR(r.VCBcalc, 5 * T / 8, 2e-3) << whole;
        EXPECT_NEAR(r.AreaWP / Awp, 1.0, 5e-4) << whole;
        AnalysisState s = fixtures::loadedState(h);
        ASSERT_EQ(applyCondition(s, fixtures::draftCondition(T, L / 2, 0)).outcome, ApplyOutcome::applied);
        EXPECT_NEAR(s.cond.GMt - 5 * T / 8, BM, 2e-3 * BM) << whole;
        const std::vector<double> angles = {30, 60, 90};
        const auto a = gz(h, T, 4.0, angles), b = gz(offsets, T, 4.0, angles);
        for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
            EXPECT_NEAR(a[k], b[k], 2e-3) << angles[k] << (whole ? " whole" : " half");
    }
}

TEST(Slice, EndSpacingPutsTheStationsCloserAtTheEnds) {
    const std::vector<double> even = stationPositions(0, 100, 5, StationSpacing::even);
    const std::vector<double> ends = stationPositions(0, 100, 5, StationSpacing::ends);
    const double wantEven[] = {0, 25, 50, 75, 100};
    const double wantEnds[] = {0, 50 * (1 - std::sqrt(0.5)), 50, 50 * (1 + std::sqrt(0.5)), 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(even[i], wantEven[i], 1e-12);
        EXPECT_NEAR(ends[i], wantEnds[i], 1e-12);
    }
}

TEST(Slice, APointedEndNarrowerThanTheCentrePlaneToleranceIsAStationOfNoWidth) {
    // The end planes lie 1/2000 of the first interval inside the ends, where
    // the Wigley hull is 1e-4 wide: within the centre plane's tolerance.
    const HullModel h = imported(meshes::binaryStl(meshes::wigley(100, 10, 6.25, 10, 1000, 10, true)), {.stations = 201});
    ASSERT_EQ(h.stations(), 201u);
    for (const std::size_t s : {std::size_t(0), std::size_t(200)}) {
        const TPoint3DDynArray& st = h.Nuvem[s];
        for (const TPoint3D& p : st) EXPECT_LE(std::fabs(p.Y), 2e-4f);
        EXPECT_EQ(st.back().Z, 10.0f);  // up to the deck
    }
    EXPECT_GT(h.Nuvem[1].back().Y + h.Nuvem[1][h.Nuvem[1].size() / 2 + 2].Y, 0.0f);
}

TEST(Slice, ScaleTurnsMillimetresIntoMetres) {
    const HullModel h = imported(meshes::binaryStl(meshes::box(100000, 20000, 10000)), {.stations = 11, .scale = 0.001});
    EXPECT_FLOAT_EQ(float(h.Loa), 100.0f);
    EXPECT_NEAR(upright(h, 4.0).DeslocCalc, 8000.0, 8000.0 * 1e-6);
}

TEST(Slice, ABulbAndACamberedDeckAreKeptInTheOutline) {
    // A box whose stations carry a bulb below a neck and a deck cambered 1 m:
    // every section is the same polygon, so the volume is its area times L.
    const std::vector<std::array<float, 2>> outline = {
        {0, 0}, {2, 0}, {2, 2}, {0.5f, 2.5f}, {0.5f, 3}, {4, 3.5f}, {4, 8}, {2, 8.75f}, {0, 9}};
    std::vector<TPoint3D> ring;  // the whole section, starboard then port
    for (const auto& p : outline) ring.push_back({0, p[0], p[1]});
    for (std::size_t k = outline.size() - 2; k >= 1; --k) ring.push_back({0, -outline[k][0], outline[k][1]});
    const float L = 30;
    meshes::Corners c;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const TPoint3D a = ring[k], b = ring[(k + 1) % n];
        meshes::quad(c, {0, a.Y, a.Z}, {L, a.Y, a.Z}, {L, b.Y, b.Z}, {0, b.Y, b.Z});
    }
    // End caps: fans from a point inside the section that sees the whole outline.
    for (std::size_t k = 0; k < n; ++k) {
        const TPoint3D a = ring[k], b = ring[(k + 1) % n];
        meshes::tri(c, {0, 0, 1}, {0, b.Y, b.Z}, {0, a.Y, a.Z});
        meshes::tri(c, {L, 0, 1}, {L, a.Y, a.Z}, {L, b.Y, b.Z});
    }
    double area = 0;
    for (std::size_t k = 0; k < n; ++k)
        area += double(ring[k].Y) * ring[(k + 1) % n].Z - double(ring[(k + 1) % n].Y) * ring[k].Z;
    area /= 2;
    const HullModel h = imported(meshes::binaryStl(c), {.stations = 7});
    EXPECT_FLOAT_EQ(float(h.Depth), 9.0f);
    EXPECT_NEAR(upright(h, 9.5).DeslocCalc, area * L, 1e-5 * area * L);
    // The outline keeps the fold: the neck comes after the bulb's top.
    const TPoint3DDynArray& st = h.Nuvem[3];
    std::size_t bulbTop = 0, neck = 0;
    for (std::size_t k = 0; k < st.size(); ++k) {
        if (st[k].Y == 2.0f && st[k].Z == 2.0f) bulbTop = k;
        if (st[k].Y == 0.5f && st[k].Z == 2.5f) neck = k;
    }
    EXPECT_GT(neck, bulbTop);
    EXPECT_GT(bulbTop, st.size() / 2);
}

struct BadMesh {
    const char* name;
    meshes::Corners corners;
    SliceOptions options;
    std::string expected;  // the start of the refusal
};

TEST(Slice, MeshesThatCannotBeStationsAreRefused) {
    meshes::Corners holed = meshes::box(100, 20, 10);
    holed.erase(holed.begin() + 6, holed.begin() + 9);  // one triangle of the port side gone
    meshes::Corners twoHulls = meshes::box(100, 4, 10);
    for (TPoint3D p : meshes::box(100, 4, 10)) twoHulls.push_back({p.X, p.Y + 10, p.Z});
    meshes::Corners stacked = meshes::box(100, 20, 10);  // a second box inside the first
    for (TPoint3D p : meshes::box(50, 10, 4)) stacked.push_back({p.X + 25, p.Y, p.Z + 3});
    meshes::Corners gap = meshes::box(40, 20, 10);  // two boxes one behind the other
    for (TPoint3D p : meshes::box(40, 20, 10)) gap.push_back({p.X + 60, p.Y, p.Z});

    const BadMesh cases[] = {
        {"a hole", holed, {}, "A malha tem 3 arestas abertas"},
        {"Z longest", meshes::box(10, 20, 100), {}, kMsgSliceAxis},
        {"Y longest", meshes::box(10, 100, 5), {}, kMsgSliceAxis},
        {"a second hull off the centreline", twoHulls, {}, "O corte da malha em X = 0.0000 tem uma curva que não toca"},
        {"a hull inside a hull", stacked, {.stations = 11}, "O corte da malha em X = 30.0000 não é uma única curva"},
        {"a gap along the length", gap, {.stations = 11}, "O corte da malha em X = 50.0000 não encontra o casco"},
        {"one station", meshes::box(100, 20, 10), {.stations = 1}, kMsgSliceStations},
        {"a zero scale", meshes::box(100, 20, 10), {.scale = 0}, kMsgSliceScale},
        {"a NaN scale", meshes::box(100, 20, 10), {.scale = std::nan("")}, kMsgSliceScale},
        {"a scale past a float", meshes::box(100, 20, 10), {.scale = 1e38}, kMsgSliceLarge},
        {"a scale past a double", meshes::box(100, 20, 10), {.scale = 1e300}, kMsgSliceLarge},
        // below the least hull, with the scale or without
        {"a scale that leaves nothing", meshes::box(100, 20, 10), {.scale = 1e-300}, kMsgSliceSmall},
        {"a scale that leaves 9 cm", meshes::box(90, 20, 10), {.scale = 0.001}, kMsgSliceSmall},
        {"coordinates near 1e-39", meshes::box(4e-39f, 2e-39f, 1e-39f), {}, kMsgSliceSmall},
    };
    for (const BadMesh& c : cases) {
        const ImportResult r = importStl(meshes::binaryStl(c.corners), "t.stl", 0.0, c.options);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << c.name << ": " << r.error;
    }
}

TEST(Slice, TheLeastHullIsAccepted) {
    // 10 cm long at the scale of a mesh in millimetres, and wider than long in none.
    const HullModel h = imported(meshes::binaryStl(meshes::box(100, 20, 10)), {.stations = 5, .scale = 0.001});
    EXPECT_NEAR(h.Loa, kMinHullSize, 1e-7);
}

TEST(Slice, EveryNumberTheTextWritesReadsBack) {
    // 100000 is 1e+05 at its shortest, and the offsets have no '+': the text
    // is in fixed notation, each number the float it stands for, at every size.
    for (const double scale : {1.0, 1000.0, 0.001, 1e30}) {
        SCOPED_TRACE(scale);
        const SlicedHull sliced =
            sliceMesh(meshes::wigley(100, 10, 6.25, 10, 100, 20, true), {.stations = 11, .scale = scale});
        ASSERT_TRUE(sliced.ok()) << sliced.error;
        const std::string text = offsetsText(sliced);
        EXPECT_EQ(text.find_first_of("eE+"), std::string::npos);
        std::size_t k = 0, pos = 0;
        while (pos < text.size()) {
            const std::size_t end = text.find_first_of(" \n", pos);
            float v = 0.0f;
            const auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + end, v);
            ASSERT_TRUE(ec == std::errc{} && ptr == text.data() + end) << text.substr(pos, end - pos);
            const TPoint3D& p = sliced.Cotas[k / 3];
            EXPECT_EQ(v, k % 3 == 0 ? p.X : k % 3 == 1 ? p.Y : p.Z) << text.substr(pos, end - pos);
            ++k;
            pos = end + 1;
        }
        EXPECT_EQ(k, 3 * sliced.Cotas.size());
        const ImportResult back = importOffsets(text, "w.txt", 0.0, {.keepOrder = true});
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_NEAR(back.imported->hull.Loa, 100.0 * scale, 1e-6 * 100.0 * scale);
    }
}

// A slot into the side whose walls meet at their tip crossed by `overlap`:
// a micrometre is a mesh's rounding at a sharp re-entrant corner, half a
// metre is a surface that cuts itself.
meshes::Corners slotted(float overlap) {
    const auto ring = [overlap](float x) {
        return meshes::Ring{x, {{0, 0}, {10, 0}, {10, 4}, {4, 5 + overlap}, {4, 5 - overlap}, {10, 6}, {10, 10},
                                {0, 10}, {-10, 10}, {-10, 0}}};
    };
    return meshes::loft({ring(0), ring(50), ring(100)}, 9.5f);
}

TEST(Slice, CutPointsARoundingApartAreOnePointAndTheTextAgrees) {
    // Imported directly and through its offsets text (four decimals, which
    // join the tip's two points), the same hull.
    const meshes::Corners rounded = slotted(1e-6f);
    const ImportResult direct = importStl(meshes::binaryStl(rounded), "s.stl", 0.0, {.stations = 11});
    ASSERT_TRUE(direct.ok()) << direct.error;
    const SlicedHull sliced = sliceMesh(rounded, {.stations = 11});
    ASSERT_TRUE(sliced.ok()) << sliced.error;
    const ImportResult fromText = importOffsets(offsetsText(sliced), "s.txt", 0.0, {.keepOrder = true});
    ASSERT_TRUE(fromText.ok()) << fromText.error;
    const Integration a = upright(direct.imported->hull, 7.0), b = upright(fromText.imported->hull, 7.0);
    EXPECT_NEAR(a.DeslocCalc, 100 * (20 * 7 - 2 * 6), 1e-3);  // the slot, 6 m2, mirrored on port
    EXPECT_NEAR(a.DeslocCalc, b.DeslocCalc, 1e-6 * b.DeslocCalc);

    // A surface that cuts itself is refused by both, in the words of a mesh.
    const meshes::Corners crossed = slotted(0.5f);
    const ImportResult refused = importStl(meshes::binaryStl(crossed), "s.stl", 0.0, {.stations = 11});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error.rfind("O corte da malha em X = 0.0000 cruza a si mesmo", 0), 0u) << refused.error;
    EXPECT_EQ(refused.error.find("Manter a ordem"), std::string::npos) << refused.error;
    EXPECT_EQ(sliceMesh(crossed, {.stations = 11}).error, refused.error);
}

TEST(Slice, TheOffsetsTextImportsInOrderIntoTheSameHull) {
    const meshes::Corners c = meshes::wigley(100, 10, 6.25, 10, 100, 20, true);
    std::vector<TPoint3D> corners = c;
    const SlicedHull sliced = sliceMesh(corners, {.stations = 21});
    ASSERT_TRUE(sliced.ok()) << sliced.error;
    const ImportResult fromText = importOffsets(offsetsText(sliced), "w.txt", 0.0, {.keepOrder = true});
    ASSERT_TRUE(fromText.ok()) << fromText.error;
    const HullModel direct = imported(meshes::binaryStl(c), {.stations = 21});
    const Integration a = upright(fromText.imported->hull, 5.0), b = upright(direct, 5.0);
    // The text holds four decimals.
    EXPECT_NEAR(a.DeslocCalc, b.DeslocCalc, 1e-4 * b.DeslocCalc);
    EXPECT_NEAR(a.VCBcalc, b.VCBcalc, 1e-4);
}

}  // namespace
}  // namespace tavrels
