/*
 * Keeps the hull viewer's renderer batches in step with the analysis state. The constructor
 * registers four line batches and four meshes once and keeps their indices. Each rebuild refills
 * one of them, and beforeRender sets every one's model to the camera rig's root matrix before each
 * frame. The camera values live in the state: every handler that moves the camera pulls them into
 * the rig first and pushes them back after, so values written into the state elsewhere survive.
 * refresh is the full rebuild; it is deferred while the view is hidden in a shown window, and
 * showEvent runs it instead.
 */
#include "gl/HullViewport.h"

#include <QLocale>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "geometry/mesh.h"
#include "viewer/spaces.h"

namespace tavrels::gui {

using namespace viewer;

// Indices returned by the renderer are positions in its lists, so they stay valid and are reused
// by every rebuild. The grid, box and lines are built here, so something is drawn before the first
// refresh.
HullViewport::HullViewport(AnalysisState& state, QWidget* parent) : Viewport3D(parent), state_(state) {
    setObjectName(QStringLiteral("Viewport3D1"));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    auto& r = renderer();
    r.setBackground(colour::steelBlue);
    gridBatch_ = r.addLineBatch();
    boxBatch_ = r.addLineBatch();
    hullBatch_ = r.addLineBatch();
    spacesBatch_ = r.addLineBatch();
    hullMesh_ = r.addMesh();
    waterMesh_ = r.addMesh();
    damageWaterMesh_ = r.addMesh();
    floodedMesh_ = r.addMesh();
    // The sea at a damaged equilibrium, as the intact one; the holes in red.
    r.setMeshMaterial(damageWaterMesh_, {colour::darkBlue, 0.5f, 30.0f});
    r.setMeshMaterial(floodedMesh_, {colour::red, 0.45f, 5.0f});
    // An opacity below 1 makes the hull mesh go to the renderer's translucent pass, which is drawn
    // after the lines, as the water meshes are.
    r.setMeshMaterial(hullMesh_, {colour::dimGrey, 0.9f, 5.0f});
    r.setMeshMaterial(waterMesh_, {colour::darkBlue, 0.5f, 30.0f});
    rebuildGrid();
    rebuildBox();
    rebuildLines();
}

// Call before any camera change. Without it, values the window wrote into the state (import,
// reset) would be overwritten by the rig's stale copy at the next pushCamera.
void HullViewport::pullCamera() {
    const ViewerState& v = state_.viewer;
    CameraRig& cam = camera();
    cam.ZOOM_slow = v.ZOOM_slow;
    cam.ZOOM_fast = v.ZOOM_fast;
    cam.dh1 = v.dh1;
    cam.dv1 = v.dv1;
    cam.S = v.ScaleForSmallBoats;
    cam.ax = v.ax;
    cam.ay = v.ay;
    cam.d = v.d;
    // The pivot is kept in double precision while it is only moved here.
    const TPoint3D p{float(cam.pivot.x), float(cam.pivot.y), float(cam.pivot.z)};
    if (p.X != v.pivot.X || p.Y != v.pivot.Y || p.Z != v.pivot.Z) cam.pivot = {v.pivot.X, v.pivot.Y, v.pivot.Z};
}

// Besides the rig, refreshes the state's derived display fields: the three flat-view flags from
// the current view, the line options, the box's centre and size (the default box without a hull,
// as rebuildBox draws it), and the grid and centre-sphere sizes.
void HullViewport::pushCamera() {
    ViewerState& v = state_.viewer;
    const CameraRig& cam = camera();
    v.ZOOM_slow = cam.ZOOM_slow;
    v.ZOOM_fast = cam.ZOOM_fast;
    v.dh1 = cam.dh1;
    v.dv1 = cam.dv1;
    v.ScaleForSmallBoats = cam.S;
    v.ax = cam.ax;
    v.ay = cam.ay;
    v.d = cam.d;
    v.pivot = {float(cam.pivot.x), float(cam.pivot.y), float(cam.pivot.z)};
    v.innerPivotScale = cam.S;
    v.dummy1Scale = cam.rootScale();
    v.check2DFront = view() == View::Front;
    v.check2DProfile = view() == View::Profile;
    v.check2DTop = view() == View::Top;
    v.PlotCorpoSub = options_.PlotCorpoSub;
    v.PlotPPs = options_.PlotPPs;
    v.PlotBase = options_.PlotBase;
    v.PlotMN = options_.PlotMN;
    const Box box = state_.hull.empty() ? defaultBox() : controlBox(state_.display.limits, state_.hull.Depth, view());
    v.strokeCubePos = {float(box.centre.x), float(box.centre.y), float(box.centre.z)};
    v.strokeCubeWidth = box.size.x;
    v.strokeCubeHeight = box.size.y;
    v.strokeCubeDepth = box.size.z;
    v.gridX = setup_.grid.x;
    v.gridWidth = setup_.grid.width;
    v.gridHeight = setup_.grid.height;
    v.gridFrequency = setup_.grid.frequency;
    v.sphere1Size = setup_.sphere1;
}

// The first field tells the camera helpers whether a hull is loaded, judged by whether xbal has
// entries.
HullExtent HullViewport::extent() const {
    const auto& h = state_.hull;
    return {!h.xbal.empty(), h.Loa, h.Boca, h.Depth};
}

// scratch_ is shared by the line rebuilds. setLines copies it into the batch, so it can be reused
// at once.
void HullViewport::rebuildLines() {
    hullLines(state_, options_, scratch_);
    renderer().setLines(hullBatch_, scratch_);
}

void HullViewport::rebuildBox() {
    scratch_.clear();
    const Box box = state_.hull.empty() ? defaultBox() : controlBox(state_.display.limits, state_.hull.Depth, view());
    boxLines(box, scratch_);
    renderer().setLines(boxBatch_, scratch_);
    renderer().setLineBatchVisible(boxBatch_, boxVisible_);
}

void HullViewport::rebuildGrid() {
    scratch_.clear();
    gridLines(setup_.grid, float(gridOpacity_), scratch_);
    renderer().setLines(gridBatch_, scratch_);
    renderer().setLineBatchVisible(gridBatch_, gridVisible_);
}

// With the check box on and a hull loaded, the plane is six vertices at the display's plate height
// over length and breadth. Each vertex has the normal (0,-1,0), which is up in the scene's Y-down
// axes.
void HullViewport::rebuildWaterPlane() {
    if (!waterPlane_ || state_.hull.empty()) {
        renderer().clearMesh(waterMesh_);
        return;
    }
    const auto& h = state_.hull;
    const auto v = waterPlaneVertices(h.Loa, h.Boca, state_.display.waterPlateHeight);
    const std::vector<TPoint3D> vertices(v.begin(), v.end());
    renderer().setMesh(waterMesh_, vertices, std::vector<TPoint3D>(6, TPoint3D{0, -1, 0}));
}

// Outlines come from the copy `shown`: every space while "Compartimentos" is checked, otherwise
// only the flooded compartments and no openings. For example, hidden spaces with flooded {"A"}
// draw A alone, in red.
void HullViewport::rebuildSpaces() {
    spaceLines_.clear();
    ShipSpaces shown;
    std::set<std::string> flooded;
    if (spacesVisible_) shown = spaces_;
    if (damage_) {
        flooded = damage_->flooded;
        // The holed compartments are drawn whether or not the others are.
        if (!spacesVisible_)
            for (const Compartment& c : spaces_.compartments)
                if (flooded.count(c.name)) shown.compartments.push_back(c);
    }
    viewer::spaceLines(state_, shown, flooded, spaceLines_);
    renderer().setLines(spacesBatch_, spaceLines_);
    if (damage_) {
        // The solid uses spaces_, not `shown`, so the red fill does not depend on the check box.
        const auto solid = floodedSolid(state_, spaces_, damage_->flooded);
        renderer().setMesh(floodedMesh_, solid, smoothNormals(solid, 0.001f));
    } else {
        renderer().clearMesh(floodedMesh_);
    }
    if (damagedWater()) {
        const auto v = damagedWaterPlane(state_, damage_->heel, damage_->trim, damage_->draftAP);
        renderer().setMesh(damageWaterMesh_, std::vector<TPoint3D>(v.begin(), v.end()),
                           std::vector<TPoint3D>(6, TPoint3D{0, -1, 0}));
    } else {
        renderer().clearMesh(damageWaterMesh_);
    }
    // The intact water gives way to the damaged one while a case is shown.
    renderer().setMeshVisible(waterMesh_, viewPreset(view()).surfacesShown && !damagedWater());
}

// True only for a case that floated. showDamage stores NaN as the draft otherwise, and isfinite
// rejects it. Without a hull there is no plane either.
bool HullViewport::damagedWater() const {
    return damage_ && std::isfinite(damage_->draftAP) && !state_.hull.empty();
}

void HullViewport::setSpaces(const ShipSpaces& spaces) {
    spaces_ = spaces;
    rebuildSpaces();
    update();
}

void HullViewport::setSpacesVisible(bool on) {
    spacesVisible_ = on;
    rebuildSpaces();
    update();
}

// Copies the names and numbers it needs, so the result need not outlive the call. Only a floating
// outcome carries heel, trim and draft.
void HullViewport::showDamage(const DamageResult* r) {
    if (r && r->outcome == DamageOutcome::floats) {
        Damage d;
        d.flooded.insert(r->which.compartments.begin(), r->which.compartments.end());
        d.heel = r->heel;
        d.trim = r->trim;
        d.draftAP = r->draftAP;
        damage_ = std::move(d);
    } else if (r) {
        // No equilibrium: the holes are shown, no water plane of theirs.
        Damage d;
        d.flooded.insert(r->which.compartments.begin(), r->which.compartments.end());
        d.draftAP = std::nan("");
        damage_ = std::move(d);
    } else {
        damage_.reset();
    }
    rebuildSpaces();
    update();
}

void HullViewport::uploadPanelMesh() {
    const auto v = panelMeshVertices(state_.display.NuvemMeshPlot);
    renderer().setMesh(hullMesh_, v, smoothNormals(v, 0.001f));
}

// Visibility follows the view's preset. The damage meshes can be left visible while empty, because
// drawSolid skips a zero count.
void HullViewport::updateSurfaces() {
    const bool shown = viewPreset(view()).surfacesShown;
    renderer().setMeshVisible(hullMesh_, shown);
    renderer().setMeshVisible(waterMesh_, shown && !damagedWater());
    renderer().setMeshVisible(damageWaterMesh_, shown);
    renderer().setMeshVisible(floodedMesh_, shown);
}

// pullCamera comes first, so the rebuilds see the state's camera. pushCamera comes last, so the
// box and flags written back match the rebuilt scene. rebuilds_ counts only rebuilds that run.
void HullViewport::refresh() {
    // Hidden inside a shown window (the chart in its place, or another
    // mode's panels): rebuilt when shown.
    if (window() != this && window()->isVisible() && !isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    ++rebuilds_;
    pullCamera();
    // Without a hull the set-up returns to the defaults, detected by a grid frequency unlike the
    // default's.
    if (state_.hull.empty() && setup_.grid.frequency != defaultSetup().grid.frequency) {
        setup_ = defaultSetup();
        rebuildGrid();
    }
    rebuildLines();
    if (!state_.hull.empty()) rebuildBox();
    // With no panel stations the placed copy is emptied and the GPU mesh cleared if it holds
    // vertices. Otherwise the mesh is placed at the state's position and uploaded again.
    if (state_.display.NuvemMesh.empty()) {
        state_.display.NuvemMeshPlot.clear();
        if (renderer().meshVertexCount(hullMesh_) != 0) renderer().clearMesh(hullMesh_);
    } else {
        placePanelMesh(state_);
        uploadPanelMesh();
    }
    rebuildWaterPlane();
    rebuildSpaces();
    pushCamera();
    update();
}

void HullViewport::showEvent(QShowEvent* e) {
    Viewport3D::showEvent(e);
    if (stale_) refresh();
    // The frame drawn while being shown (into a framebuffer made anew when the
    // view was resized while hidden) does not always reach the screen: one
    // more frame once the show is done puts the scene there.
    QTimer::singleShot(0, this, [this] { update(); });
}

void HullViewport::newHull() {
    // The import has just written the hull's camera constants (zoom steps,
    // pan factors, scale) into the state: take them before writing the scene
    // set-up back, or the previous hull's constants would overwrite them.
    pullCamera();
    // sceneSetup sizes the grid and markers to the new hull. The grid is rebuilt before pushCamera
    // copies the set-up into the state.
    setup_ = sceneSetup(state_.hull);
    rebuildGrid();
    pushCamera();
    refresh();
}

// The grid opacity is taken from the preset only when the preset checks the grid; otherwise the
// last opacity stays.
void HullViewport::setView(View v) {
    pullCamera();
    options_.view = v;
    applyView(camera(), v, extent());
    pushCamera();
    if (viewPreset(v).gridChecked) gridOpacity_ = viewPreset(v).gridOpacity;
    rebuildGrid();
    rebuildBox();
    rebuildLines();
    updateSurfaces();
    update();
}

void HullViewport::setOrthographic(bool on) {
    pullCamera();
    viewer::setOrtho(camera(), on, extent());
    pushCamera();
    update();
}

void HullViewport::resetCentreOfRotation() {
    pullCamera();
    viewer::resetCentreOfRotation(camera(), extent());
    pushCamera();
    update();
}

// The line options feed hullLines, so each display check runs the full refresh.
void HullViewport::setOrigem(bool on) {
    options_.origem = on;
    refresh();
}
void HullViewport::setPlotCorpoSub(bool on) {
    options_.PlotCorpoSub = on;
    refresh();
}
void HullViewport::setPlotPPs(bool on) {
    options_.PlotPPs = on;
    refresh();
}
void HullViewport::setPlotBase(bool on) {
    options_.PlotBase = on;
    refresh();
}
void HullViewport::setPlotMN(bool on) {
    options_.PlotMN = on;
    refresh();
}
void HullViewport::setBoxVisible(bool on) {
    boxVisible_ = on;
    renderer().setLineBatchVisible(boxBatch_, on);
    update();
}
// Markers are read by beforeRender on every frame, so the flag needs no rebuild.
void HullViewport::setMarkersVisible(bool on) {
    markersVisible_ = on;
    update();
}
void HullViewport::setGridVisible(bool on) {
    gridVisible_ = on;
    renderer().setLineBatchVisible(gridBatch_, on);
    update();
}
void HullViewport::setWaterPlane(bool on) {
    waterPlane_ = on;
    rebuildWaterPlane();
    update();
}

// Without a hull nothing changes, and the triangle count of the existing mesh is returned.
std::size_t HullViewport::buildPanelMesh(int a) {
    if (!state_.hull.empty()) {
        state_.display.NuvemMesh = meshStations(state_.hull.Nuvem, state_.hull.perTot, a);
        placePanelMesh(state_);
        uploadPanelMesh();
        update();
    }
    return meshTriangles();
}

void HullViewport::clearPanelMesh() {
    state_.display.NuvemMesh.clear();
    state_.display.NuvemMeshPlot.clear();
    renderer().clearMesh(hullMesh_);
    update();
}

// Counted from the CPU copy, so it is valid before any upload.
std::size_t HullViewport::meshTriangles() const {
    return renderer().meshVertexCount(hullMesh_) / 3;
}

void HullViewport::beforeRender() {
    const CameraRig& cam = camera();
    const Mat4 root = cam.rootMatrix();
    for (int b : {gridBatch_, boxBatch_, hullBatch_, spacesBatch_}) renderer().setLineBatchModel(b, root);
    for (int m : {hullMesh_, waterMesh_, damageWaterMesh_, floodedMesh_}) renderer().setMeshModel(m, root);
    const auto& h = state_.hull;
    // Example: Loa 100, Boca 20, Depth 10 gives max(150, 40, 20, 40) = 150. This is scaled by the
    // root scale and widened by the pivot's distance from the origin.
    const double reach = std::max({1.5 * h.Loa, 2.0 * h.Boca, 2.0 * h.Depth, 40.0});
    setSceneRadius(reach * cam.rootScale() + length(cam.pivot));

    std::vector<SceneRenderer::PrimitiveDraw> prims;
    if (markersVisible_ && state_.display.markersVisible) {
        for (const Marker& m : markers(state_.display, setup_, h, view())) {
            SceneRenderer::PrimitiveDraw p;
            p.shape = m.kind == Primitive::sphere ? SceneRenderer::Shape::sphere
                      : m.kind == Primitive::cone ? SceneRenderer::Shape::cone
                                                  : SceneRenderer::Shape::cylinder;
            // Applied right to left: scale, the flip that points a cone's apex down, translation
            // to the marker, then the root matrix.
            p.model = root * Mat4::translation(m.position) * (m.pointsDown ? Mat4::rotationX(180) : Mat4{}) *
                      Mat4::scaling(m.size);
            p.material = {m.argb, 1.0f, 30.0f};
            prims.push_back(p);
        }
    }
    // Sphere1 marks the centre of rotation, wherever the pivot is in the world.
    const double s1 = setup_.sphere1 * cam.rootScale();
    // This model lacks the root matrix, so the root scale is applied to the size by hand.
    prims.push_back({SceneRenderer::Shape::sphere, Mat4::translation(cam.pivot) * Mat4::scaling({s1, s1, s1}),
                     {0xFF808080, 0.5f, 30.0f}});
    renderer().setPrimitives(std::move(prims));
}

void HullViewport::mousePressEvent(QMouseEvent* e) {
    const auto b = e->buttons();
    const QPointF pos = e->position();
    // Buttons are compared for equality, so a chord starts nothing. Rotation starts only in the 3D
    // view.
    pullCamera();
    if (b == Qt::LeftButton) {
        camera().panPress(pos.x(), pos.y(), height());
    } else if (b == Qt::RightButton && view() == View::ThreeD) {
        camera().rotatePress(pos.x(), pos.y());
    }
}

void HullViewport::mouseMoveEvent(QMouseEvent* e) {
    const auto b = e->buttons();
    const QPointF pos = e->position();
    // In the flat views, the cursor's coordinates are sent to the labels, using the widget
    // locale's decimal character. Nothing is sent while a sweep runs.
    if (view() != View::ThreeD && !state_.sweep.running) {
        const auto r = readout(camera(), view(), pos.x(), pos.y(), width(), height());
        const auto t = readoutTexts(view(), r, locale().decimalPoint().at(0).toLatin1());
        emit readoutChanged(QString::fromStdString(t[0]), QString::fromStdString(t[1]),
                            QString::fromStdString(t[2]));
    }
    if (b == Qt::LeftButton) {
        setCursor(Qt::SizeAllCursor);
        camera().panMove(pos.x(), pos.y(), height());
        pushCamera();
        update();
        return;
    }
    setCursor(Qt::CrossCursor);
    if (b == Qt::RightButton && view() == View::ThreeD) {
        camera().rotateMove(pos.x(), pos.y());
        pushCamera();
        update();
    }
}

// A horizontal-only wheel turn gives zero and is left unaccepted. The state is written back only
// when zoom reports that the camera changed.
void HullViewport::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    if (delta == 0) return;
    pullCamera();
    if (camera().zoom(delta, e->modifiers().testFlag(Qt::ControlModifier))) {
        pushCamera();
        update();
    }
    e->accept();
}

}  // namespace tavrels::gui
