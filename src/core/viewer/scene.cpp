/*
 * Builds what the hull viewer draws from the analysis state. hullLines fills one SceneLine batch
 * in a fixed order and sends each hull line through LineWriter. LineWriter maps hull axes to scene
 * axes, flattens points onto a plane in the front, profile and top views, and in the body plan
 * keeps a dropped line's slot with empty ends. WetPoints decides which station points are
 * underwater by looking for nearby submerged points. Other functions size the grid and markers
 * from the hull dimensions and build the control box, grid and box lines, the water plane, the
 * centre markers per view and the placed panel mesh.
 */
#include "viewer/scene.h"

#include <algorithm>
#include <cmath>

#include "analysis/placement.h"
#include "hydrostatics/floating_position.h"

namespace tavrels::viewer {

namespace {

// Hull (X, Y, Z) becomes scene (X, -Z, Y); for example, hull (10, 2, 3) becomes (10, -3, 2).
TPoint3D toScene(const TPoint3D& h) { return {h.X, -h.Z, h.Y}; }
TPoint3D toFloat(Vec3 v) { return {float(v.x), float(v.y), float(v.z)}; }

// Draws the lines of steps that share the flat-view rule and the body plan.
class LineWriter {
public:
    LineWriter(const AnalysisState& s, const LineOptions& o, std::vector<SceneLine>& out)
        : out_(out), view_(o.view) {
        const auto& h = s.hull;
        // Flat-view planes sit 0.01 beyond half the length (front) and half the depth (top).
        frontX_ = static_cast<float>(h.Loa / 2.0 + 0.01);
        topY_ = static_cast<float>(-h.Depth / 2.0 - 0.01);
        // The body plan applies only to the front view at zero heel.
        bodyPlan_ = o.view == View::Front && s.sweep.thetaBanda == 0.0;
        // half_ is the middle station: 21 stations give 10. xHalf_ falls back to 0 when xbal is
        // too short.
        half_ = s.display.NuvemPlot.size() / 2;
        xHalf_ = half_ < h.xbal.size() ? h.xbal[half_] : 0.0;
    }

    void line(const TPoint3D& A, const TPoint3D& B, std::uint32_t argb, float opacity) {
        TPoint3D a = toScene(A), b = toScene(B);
        flatten(a);
        flatten(b);
        out_.push_back({a, b, argb, opacity});
    }
    // A line of station i: the body plan keeps the aft half's -Y side and the
    // forward half's +Y side, judged by the second end point.
    void stationLine(std::size_t i, const TPoint3D& A, const TPoint3D& B, std::uint32_t argb, float opacity) {
        if (bodyPlan_) {
            // B is still in hull axes here. The aft half (i <= half_) keeps centreline points,
            // while the forward half needs Y strictly above 0.
            const bool keep = i <= half_ ? B.Y <= 0.0f : B.Y > 0.0f;
            if (!keep) return dropped(argb, opacity);
        }
        line(A, B, argb, opacity);
    }
    // A sheer line, judged by the first end point's X against the middle station.
    void sheerLine(const TPoint3D& A, const TPoint3D& B) {
        if (bodyPlan_) {
            // Both sides test strictly, so a sheer line starting on the centreline (A.Y == 0) is
            // dropped either way.
            const bool keep = double(A.X) <= xHalf_ ? A.Y < 0.0f : A.Y > 0.0f;
            if (!keep) return dropped(colour::black, 1.0f);
        }
        line(A, B, colour::black, 1.0f);
    }

private:
    // The placeholder keeps the colour and opacity, with default-constructed ends.
    void dropped(std::uint32_t argb, float opacity) { out_.push_back({{}, {}, argb, opacity}); }
    // The point is already in scene axes, so Front pins X, Profile pins scene Z and Top pins scene
    // Y.
    void flatten(TPoint3D& p) const {
        switch (view_) {
            case View::Front: p.X = frontX_; break;
            case View::Profile: p.Z = -0.01f; break;
            case View::Top: p.Y = topY_; break;
            case View::ThreeD: break;
        }
    }

    std::vector<SceneLine>& out_;
    View view_;
    float frontX_ = 0.0f, topY_ = 0.0f;
    bool bodyPlan_ = false;
    std::size_t half_ = 0;
    double xHalf_ = 0.0;
};

// The submerged points of one station, sorted by Y, so that the wet test of
// a station point looks only at the few points within the tolerance in Y.
class WetPoints {
public:
    void reset(const TPoint3DDynArray& submerged) {
        // Sorting by Y is what lets wet() use a binary search; it is rebuilt for each station.
        byY_.assign(submerged.begin(), submerged.end());
        std::sort(byY_.begin(), byY_.end(), [](const TPoint3D& a, const TPoint3D& b) { return a.Y < b.Y; });
    }
    bool wet(const TPoint3D& p) const {
        const double lo = double(p.Y) - kDryPoint;
        // Starts at the first point with Y >= p.Y - kDryPoint and scans while Y <= p.Y +
        // kDryPoint. For p.Y = 1.0, only Y in [0.9999, 1.0001] is checked for X and Z.
        auto it = std::lower_bound(byY_.begin(), byY_.end(), lo,
                                   [](const TPoint3D& q, double y) { return double(q.Y) < y; });
        for (; it != byY_.end() && double(it->Y) - p.Y <= kDryPoint; ++it) {
            if (std::abs(double(p.X) - it->X) <= kDryPoint && std::abs(double(p.Z) - it->Z) <= kDryPoint)
                return true;
        }
        return false;
    }

private:
    TPoint3DDynArray byY_;
};

// Always pushes exactly three lines in scene axes, bypassing LineWriter. An axis left zero-length
// stays invisible, for example X in the front view. With Loa 50 the axes are 60 long.
void axes(const AnalysisState& s, const LineOptions& o, std::vector<SceneLine>& out) {
    const float L = static_cast<float>(1.2 * s.hull.Loa), mid = static_cast<float>(s.hull.Loa / 2.0);
    const float top = static_cast<float>(-s.hull.Depth / 2.0);
    // Entry 1 is hull Y, drawn along scene Z; entry 2 is hull Z, drawn along scene -Y.
    std::array<std::array<TPoint3D, 2>, 3> ends{};  // X, Y (hull), Z (hull); zero length = nothing
    if (!o.origem) {
    } else if (s.hull.empty()) {
        ends = {{{{{0, 0, 0}, {1, 0, 0}}}, {{{0, 0, 0}, {0, 0, 1}}}, {{{0, 0, 0}, {0, -1, 0}}}}};
    } else {
        switch (o.view) {
            case View::ThreeD:
                ends = {{{{{0, 0, 0}, {L, 0, 0}}}, {{{0, 0, 0}, {0, 0, L}}}, {{{0, 0, 0}, {0, -L, 0}}}}};
                break;
            case View::Front:
                ends[1] = {{{mid, 0, 0}, {mid, 0, L}}};
                ends[2] = {{{mid, 0, 0}, {mid, -L, 0}}};
                break;
            case View::Profile:
                ends[0] = {{{0, 0, 0}, {L, 0, 0}}};
                ends[2] = {{{0, 0, 0}, {0, -L, 0}}};
                break;
            case View::Top:
                ends[0] = {{{0, top, 0}, {L, top, 0}}};
                ends[1] = {{{0, top, 0}, {0, top, L}}};
                break;
        }
    }
    const std::array<std::uint32_t, 3> colours = {colour::orange, colour::yellow, colour::green};
    for (std::size_t k = 0; k < 3; ++k) out.push_back({ends[k][0], ends[k][1], colours[k], 0.8f});
}

}  // namespace

void hullLines(const AnalysisState& s, const LineOptions& o, std::vector<SceneLine>& out) {
    out.clear();
    const auto& d = s.display;
    const auto& calc = s.calc;
    LineWriter w(s, o, out);
    // Sections need a computed position (centrobal non-empty) as well as the flag.
    const bool sections = !calc.centrobal.empty() && o.PlotCorpoSub;

    if (sections) {
        // Submerged sections: the pieces of each station, in red.
        for (std::size_t i = 0; i < calc.possCUM.size() && i < calc.InterpCUM.size(); ++i) {
            const auto& pts = calc.InterpCUM[i];
            for (const auto& piece : calc.possCUM[i]) {
                for (std::size_t m = 0; m + 1 < piece.size(); ++m) {
                    // Each piece lists indices into InterpCUM[i]; consecutive indices form a
                    // segment, and out-of-range indices are skipped.
                    const auto a = std::size_t(piece[m]), b = std::size_t(piece[m + 1]);
                    if (a < pts.size() && b < pts.size()) w.stationLine(i, pts[a], pts[b], colour::red, 1.0f);
                }
            }
        }
        // Dry parts of the stations: a wet stretch is bridged to the ends of
        // the submerged piece it enters and leaves.
        static const TPoint3DDynArray none;
        static const std::vector<std::vector<std::int32_t>> noPieces;
        WetPoints wetPoints;
        for (std::size_t i = 0; i < d.NuvemPlot.size(); ++i) {
            const auto& st = d.NuvemPlot[i];
            const auto& wet = i < calc.InterpCUM.size() ? calc.InterpCUM[i] : none;
            const auto& pieces = i < calc.possCUM.size() ? calc.possCUM[i] : noPieces;
            auto pieceEnd = [&](std::size_t J, bool first, TPoint3D& out_) {
                // Without a piece or with a bad index, no bridge line is drawn.
                if (J >= pieces.size() || pieces[J].empty()) return false;
                const auto k = std::size_t(first ? pieces[J].front() : pieces[J].back());
                if (k >= wet.size()) return false;
                out_ = wet[k];
                return true;
            };
            wetPoints.reset(wet);
            // J advances once the station has both entered and left the water, so the n-th wet
            // stretch bridges to the n-th piece.
            std::size_t J = 0;
            bool entered = false, left = false;
            bool prevDry = st.empty() ? true : !wetPoints.wet(st[0]);
            for (std::size_t k = 1; k < st.size(); ++k) {
                const TPoint3D &B = st[k - 1], &C = st[k];
                const bool cDry = !wetPoints.wet(C);
                TPoint3D end;
                // Dry to dry draws the segment; dry to wet bridges the last dry point to the
                // piece's start; wet to dry bridges the first dry point to the piece's end. Wet to
                // wet draws nothing, because the red section covers it.
                if (cDry && prevDry) {
                    w.stationLine(i, B, C, colour::black, 0.6f);
                } else if (!cDry && prevDry) {
                    if (pieceEnd(J, true, end)) w.stationLine(i, B, end, colour::black, 0.6f);
                    entered = true;
                } else if (cDry && !prevDry) {
                    if (pieceEnd(J, false, end)) w.stationLine(i, C, end, colour::black, 0.6f);
                    left = true;
                }
                // Trace for dry, wet, wet, dry, wet, dry: entered at k = 1, left at k = 3 so J
                // becomes 1, then entered at k = 4 and left at k = 5 so J becomes 2.
                if (entered && left) {
                    ++J;
                    entered = left = false;
                }
                prevDry = cDry;
            }
        }
    }

    // Waterplane outline.
    for (std::size_t k = 0; k + 1 < calc.WP.size(); ++k) w.line(calc.WP[k], calc.WP[k + 1], colour::yellow, 0.6f);

    // Whole stations when no submerged body is drawn.
    if (d.NuvemPlot.empty() || calc.centrobal.empty() || !o.PlotCorpoSub) {
        for (std::size_t i = 0; i < d.NuvemPlot.size(); ++i) {
            const auto& st = d.NuvemPlot[i];
            for (std::size_t k = 0; k + 1 < st.size(); ++k) w.stationLine(i, st[k], st[k + 1], colour::black, 0.6f);
        }
    }

    if (!d.NuvemPlot.empty()) {
        // Keel.
        const std::size_t n = std::min(d.NuvemPlot.size(), d.QuilhaPlot.size());
        for (std::size_t i = 0; i + 1 < n; ++i) w.line(d.QuilhaPlot[i], d.QuilhaPlot[i + 1], colour::black, 1.0f);
        // Sheer: the centreline end points are left out and the last
        // station's two sheer points are joined straight across.
        const auto& B = d.BordaPlot;
        if (B.size() >= 3) {
            // With 6 points this draws 1-2, 2-3 and 3-4, then 4-1; B[0] and B[5] are never used.
            for (std::size_t i = 1; i + 3 <= B.size(); ++i) w.sheerLine(B[i], B[i + 1]);
            w.sheerLine(B[B.size() - 2], B[1]);
        }
    }

    if (o.PlotPPs) {
        w.line(d.aPPplot[0], d.aPPplot[1], colour::springGreen, 1.0f);
        w.line(d.fPPplot[0], d.fPPplot[1], colour::springGreen, 1.0f);
    }
    // The base joins the first points of the two perpendiculars.
    if (o.PlotBase) w.line(d.aPPplot[0], d.fPPplot[0], colour::whiteSmoke, 1.0f);
    if (o.PlotMN) w.line(d.MNplot[0], d.MNplot[1], colour::purple, 1.0f);

    axes(s, o, out);
}

// ---------------------------------------------------------------------------

double gridFrequency(double Loa) {
    // Loa 5 gives 0.1, Loa 5.01 gives 1, and Loa 101 gives 10.
    if (Loa <= 5.0) return 0.1;
    if (Loa <= 100.0) return 1.0;
    return 10.0;
}

SceneSetup defaultSetup() { return SceneSetup{}; }

SceneSetup sceneSetup(const HullModel& h) {
    SceneSetup st;
    // The grid is centred at mid length and spans 1.1 Loa by 1.5 Boca.
    st.grid.x = h.Loa / 2.0;
    st.grid.width = 1.1 * h.Loa;
    st.grid.height = 1.5 * h.Boca;
    st.grid.frequency = gridFrequency(h.Loa);
    // s is the cube root of the bounding volume. Loa 100, Boca 20 and Depth 10 give s of about
    // 27.14, so marker is about 0.54, sphere1 about 0.18 and cylinderHeight 2.
    const double s = std::cbrt(h.Loa * h.Boca * h.Depth);
    st.sphere1 = s / 150.0;
    st.marker = s / 50.0;
    st.markerLCF = s / 100.0;
    st.cylinderHeight = h.Depth / 5.0;
    st.cylinderWidth = s / 200.0;
    return st;
}

void gridLines(const GridPlane& g, float opacity, std::vector<SceneLine>& out) {
    // The negated comparisons also reject NaN.
    if (!(g.frequency > 0.0) || !(g.width > 0.0) || !(g.height > 0.0)) return;
    const double hw = g.width / 2.0, hh = g.height / 2.0;
    const auto along = [&](double half, double other, bool alongX) {
        // n lines on each side of the centre: half 2.5 at spacing 1 gives n = 2, so 5 lines. The
        // 1e-9 stops a quotient just under a whole number from losing its last line.
        const long n = std::lround(std::floor(half / g.frequency + 1e-9));
        for (long k = -n; k <= n; ++k) {
            const double c = double(k) * g.frequency;
            // X lines span scene Z by ±other; Z lines sit at scene Z = c, centred on 0 rather than
            // on g.x.
            if (alongX)  // a line across the ship at X = centre + c
                out.push_back({toFloat({g.x + c, 0, -other}), toFloat({g.x + c, 0, other}), colour::grid, opacity});
            else
                out.push_back({toFloat({g.x - other, 0, c}), toFloat({g.x + other, 0, c}), colour::grid, opacity});
        }
    };
    along(hw, hh, true);
    along(hh, hw, false);
}

Box defaultBox() { return {{0, 0, 0}, {1, 1, 1}}; }

Box controlBox(const Limits& L, double Depth, View view) {
    // Hull Y maps to scene Z and hull Z to -scene Y. LimX from -5 to 55 gives centre 25 and width
    // 60.
    Box b{{(L.LimXpos + L.LimXneg) / 2.0, -(L.LimZpos + L.LimZneg) / 2.0, (L.LimYpos + L.LimYneg) / 2.0},
          {L.LimXpos - L.LimXneg, L.LimZpos - L.LimZneg, L.LimYpos - L.LimYneg}};
    switch (view) {
        case View::Front: b.size.x = 0.0; break;
        case View::Profile: b.size.z = 0.0; break;
        case View::Top:
            b.size.y = 0.0;
            // Scene -Y is hull up, so subtracting raises the box.
            b.centre.y -= Depth / 10.0;
            break;
        case View::ThreeD: break;
    }
    return b;
}

void boxLines(const Box& box, std::vector<SceneLine>& out) {
    const Vec3 c = box.centre, h = box.size / 2.0;
    auto corner = [&](int i) {
        return toFloat({c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)});
    };
    // Bits 1, 2 and 4 select the X, Y and Z sign. Each edge runs from the corner without the bit
    // to the one with it, which gives 12 lines, each once, even for a flattened box.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) out.push_back({corner(i), corner(i | bit), colour::aqua, 0.5f});
}

std::array<TPoint3D, 6> waterPlaneVertices(double Loa, double Boca, double T0) {
    const float a = static_cast<float>(-0.1 * Loa), f = static_cast<float>(1.1 * Loa);
    const float B = static_cast<float>(Boca), h = static_cast<float>(-T0);
    // Scene Y -T0 is hull height T0. The triangles are corners (a, +B), (a, -B), (f, -B) and then
    // (f, +B), (f, -B), (a, +B); Loa 100 spans X from -10 to 110.
    return {{{a, h, B}, {a, h, -B}, {f, h, -B}, {f, h, B}, {f, h, -B}, {a, h, B}}};
}

std::array<Marker, 7> markers(const DisplayState& d, const SceneSetup& st, const HullModel& h, View view) {
    const auto& c = d.CoordCBeCGplot;
    const Vec3 cone{st.marker, st.marker, st.marker};
    const Vec3 cyl{st.cylinderWidth, st.cylinderHeight, st.cylinderWidth};
    const Vec3 lcf{st.markerLCF, st.markerLCF, st.markerLCF};
    // CoordCBeCGplot is read in threes from offsets 0 to 15, so it is indexed up to 17.
    auto at = [&c](std::size_t k) { return Vec3{c[k], c[k + 1], c[k + 2]}; };
    std::array<Marker, 7> m = {{
        {Primitive::cone, at(0), cone, false, colour::red},
        {Primitive::cylinder, at(3), cyl, false, colour::red},
        {Primitive::sphere, at(6), cone, false, colour::red},
        {Primitive::cone, at(9), cone, true, colour::black},
        {Primitive::cylinder, at(12), cyl, false, colour::black},
        {Primitive::sphere, at(15), cone, false, colour::black},
        {Primitive::sphere, {d.CoordCFplot[1], d.CoordCFplot[3], d.CoordCFplot[2]}, lcf, false, colour::goldenrod},
    }};
    // Flat views squash each marker to zero thickness and put it 0.001 beyond the hull, nearer
    // than the lines' 0.01.
    for (auto& k : m) {
        switch (view) {
            case View::Front:
                k.size.x = 0.0;
                k.position.x = h.Loa / 2.0 + 0.001;
                break;
            case View::Profile:
                k.size.z = 0.0;
                k.position.z = -0.001;
                break;
            case View::Top:
                k.size.y = 0.0;
                k.position.y = -h.Depth / 2.0 - 0.001;
                break;
            case View::ThreeD: break;
        }
    }
    return m;
}

void placePanelMesh(AnalysisState& s) {
    auto& d = s.display;
    // Order: no mesh clears the plot, a shown analysis placement wins, no computed position copies
    // the mesh unmoved, and otherwise the heel and correction of the last integration place it.
    if (d.NuvemMesh.empty()) {
        d.NuvemMeshPlot.clear();
        return;
    }
    if (d.analysisPlacement) {
        d.NuvemMeshPlot = placedMesh(d.NuvemMesh, s, (*d.analysisPlacement)[0], (*d.analysisPlacement)[1]);
        return;
    }
    if (s.calc.centrobal.empty()) {
        d.NuvemMeshPlot = d.NuvemMesh;
        return;
    }
    d.NuvemMeshPlot = meshPlot(d.NuvemMesh, s.sweep.thetaBanda, s.cond.correcao, rotationAxes(s));
}

}  // namespace tavrels::viewer
