/*
 * Draws the response and design surfaces, their lines and a floor grid from the state's response
 * results. Every point is scaled into the viewer's units on the CPU. refresh rebuilds all four
 * renderer items from AnalysisState::response, while placeMarker and the camera setters only
 * replace the primitive or move the rig. The camera is not kept in the state: only the hull
 * viewer's zoom steps are read, on each wheel turn.
 */
#include "gl/ResponseViewport.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "analysis/response_view.h"
#include "viewer/scene.h"

namespace tavrels::gui {

namespace {

using viewer::SceneLine;

// Data units -> the viewer's scaled units (the container's scale applied on
// the CPU, so that the normals of the surfaces stay true).
TPoint3D scaled(const TPoint3D& p, const std::array<double, 3>& s) {
    // Example: p = (2, 3, 4) with s = (5, 1, 0.5) gives (10, 3, 2).
    return {static_cast<float>(p.X * s[0]), static_cast<float>(p.Y * s[1]), static_cast<float>(p.Z * s[2])};
}

// Gives each triangle a flat normal from the cross product of its two edges from a. For example, a
// = (0,0,0), b = (1,0,0), c = (0,1,0) gives (0,0,1).
void triangles(const std::vector<TPoint3D>& data, const std::array<double, 3>& s, std::vector<TPoint3D>& v,
               std::vector<TPoint3D>& n) {
    v.clear();
    n.clear();
    // One or two trailing points that do not make a whole triangle are ignored.
    for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
        const TPoint3D a = scaled(data[i], s), b = scaled(data[i + 1], s), c = scaled(data[i + 2], s);
        const double ux = double(b.X) - a.X, uy = double(b.Y) - a.Y, uz = double(b.Z) - a.Z;
        const double wx = double(c.X) - a.X, wy = double(c.Y) - a.Y, wz = double(c.Z) - a.Z;
        double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A degenerate triangle keeps a zero normal; the mesh shader then lights it as if facing
        // the eye.
        if (len > 0) nx /= len, ny /= len, nz /= len;
        const TPoint3D nn{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
        v.insert(v.end(), {a, b, c});
        n.insert(n.end(), {nn, nn, nn});
    }
}

}  // namespace

ResponseViewport::ResponseViewport(AnalysisState& state, QWidget* parent) : Viewport3D(parent), state_(state) {
    setObjectName(QStringLiteral("Viewport3D2"));
    setCursor(Qt::CrossCursor);
    renderer().setBackground(viewer::colour::steelBlue);
    floor_ = renderer().addLineBatch();
    // The crossing curves and the axes lie on the floor, some along its
    // lines: drawn after it on the same plane they must win, not alternate.
    renderer().setLineBatchDepthWrite(floor_, false);
    design_ = renderer().addMesh();
    response_ = renderer().addMesh();
    lines_ = renderer().addLineBatch();
    renderer().setMeshMaterial(design_, {viewer::colour::darkBlue, 0.5f, 5.0f});
    renderer().setMeshMaterial(response_, {viewer::colour::red, 0.5f, 5.0f});
    // refresh below makes the design mesh visible. It is hidden again after, so before any run
    // only the floor shows.
    renderer().setMeshVisible(design_, false);
    refresh();  // before any run: the floor alone
    renderer().setMeshVisible(design_, false);
    // Places the pivot at the response centre.
    resetCentre();
}

void ResponseViewport::refresh() {
    const ResponseState& r = state_.response;
    const auto s = responseScale(r);
    std::vector<TPoint3D> v, n;
    triangles(responseSurface(r), s, v, n);
    renderer().setMesh(response_, v, n);
    triangles(designSurface(r), s, v, n);
    renderer().setMesh(design_, v, n);
    renderer().setMeshVisible(design_, true);

    std::vector<SceneLine> lines;
    for (const ResponseLine& l : responseLines(r)) lines.push_back({scaled(l.a, s), scaled(l.b, s), l.argb, 1.0f});
    renderer().setLines(lines_, lines);

    // The floor under the whole grid, lines every data unit (or coarser);
    // before any run a floor of the box's size.
    std::vector<SceneLine> floor;
    {
        const FloorGrid g = floorGrid(r);
        // Lines start at the first multiple of the spacing at or past the edge. For example, x0 =
        // -2.5 with spacing 1 gives lines at -2, -1, 0, and so on. The 1e-9 keeps a line that
        // falls exactly on the far edge.
        const double x0 = g.centre[0] - g.width / 2, z0 = g.centre[2] - g.depth / 2;
        const auto y = g.centre[1];
        auto add = [&](double xa, double za, double xb, double zb) {
            floor.push_back({scaled({float(xa), float(y), float(za)}, s), scaled({float(xb), float(y), float(zb)}, s),
                             0xFF505050, 0.3f});
        };
        for (double x = std::ceil(x0 / g.spacingX) * g.spacingX; x <= x0 + g.width + 1e-9; x += g.spacingX)
            add(x, z0, x, z0 + g.depth);
        for (double z = std::ceil(z0 / g.spacingZ) * g.spacingZ; z <= z0 + g.depth + 1e-9; z += g.spacingZ)
            add(x0, z, x0 + g.width, z);
    }
    renderer().setLines(floor_, floor);

    const auto c = responseCentre(r);
    // The radius is the centre's distance from the origin plus a 40-unit margin.
    setSceneRadius(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) + 40.0);
    update();
}

void ResponseViewport::placeMarker(double trim, double draft, double value) {
    const auto p = scaledPoint(state_.response, trim, draft, value);
    // Any non-finite coordinate clears the primitives, which hides the marker.
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
        renderer().setPrimitives({});
    } else {
        SceneRenderer::PrimitiveDraw m;
        m.shape = SceneRenderer::Shape::sphere;
        m.model = viewer::Mat4::translation({p[0], p[1], p[2]}) *
                  viewer::Mat4::scaling({kMarkerDiameter, kMarkerDiameter, kMarkerDiameter});
        m.material = {0xFFFFFF00, 1.0f, 5.0f};
        renderer().setPrimitives({m});
    }
    update();
}

void ResponseViewport::resetCentre() {
    const auto c = responseCentre(state_.response);
    camera().pivot = {c[0], c[1], c[2]};
    update();
}

void ResponseViewport::setAngles(double elevation, double azimuth) {
    camera().ax = elevation;
    camera().ay = azimuth;
    update();
}

void ResponseViewport::mousePressEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    if (e->buttons() == Qt::LeftButton)
        camera().panPress(pos.x(), pos.y(), height());
    else if (e->buttons() == Qt::RightButton)
        camera().rotatePress(pos.x(), pos.y());
}

void ResponseViewport::mouseMoveEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    if (e->buttons() == Qt::LeftButton) {
        setCursor(Qt::SizeAllCursor);
        camera().panMove(pos.x(), pos.y(), height());
        update();
        return;
    }
    setCursor(Qt::CrossCursor);
    if (e->buttons() == Qt::RightButton) {
        camera().rotateMove(pos.x(), pos.y());
        update();
    }
}

void ResponseViewport::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    if (delta == 0) return;
    // The zoom steps are the hull viewer's.
    camera().ZOOM_fast = state_.viewer.ZOOM_fast;
    camera().ZOOM_slow = state_.viewer.ZOOM_slow;
    if (camera().zoom(delta, e->modifiers().testFlag(Qt::ControlModifier))) update();
    e->accept();
}

}  // namespace tavrels::gui
