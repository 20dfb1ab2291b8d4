/*
 * Builds the rig's matrices and turns mouse input into camera changes. The view, projection and
 * root matrices compose in toPixel. Each press method stores an anchor (RotAngRec, varDrag) that
 * the matching move method reads, so a drag needs its press first. The free functions set the
 * constants that come from the hull's size, switch the orthographic mode while rescaling the
 * pivot, apply the view buttons' presets, and give the flat views their coordinate readout.
 */
#include "viewer/camera.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"

namespace tavrels::viewer {

namespace {

// The inner and outer pivots' turn, applied to a direction of the camera's frame.
Vec3 turned(const CameraRig& r, Vec3 v) {
    // The product applies the elevation about X to v first, then the azimuth about Y, as the inner
    // pivot sits inside the outer one.
    return (Mat4::rotationY(r.ay) * Mat4::rotationX(r.ax)).transformDirection(v);
}

double halfAngleTan(double deg) { return std::tan(radians(deg) / 2.0); }

}  // namespace

double CameraRig::viewHeightAtPivot() const {
    // For example, at distance 20 this gives 10 x 2 tan(0.05°) x 20 ≈ 0.349; the perspective
    // branch gives 2 tan(22.5°) x 20 ≈ 16.57.
    if (ortho) return kOrthoFieldFactor * 2.0 * halfAngleTan(kOrthoAngle) * distance();
    return 2.0 * halfAngleTan(kPerspectiveAngle) * distance();
}

Vec3 CameraRig::screenRight() const { return turned(*this, {1, 0, 0}); }
Vec3 CameraRig::screenDown() const { return turned(*this, {0, 1, 0}); }
Vec3 CameraRig::viewDirection() const { return turned(*this, {0, 0, 1}); }
// d is negative, so the eye sits behind the pivot, opposite the viewing direction.
Vec3 CameraRig::eyePosition() const { return pivot + (double(S) * d) * viewDirection(); }

Mat4 CameraRig::viewMatrix() const {
    // Read right to left, this inverts the rig: move the pivot to the origin, undo ay, then ax,
    // then push the scene -S·d (positive) ahead along +Z before flipping to GL.
    const Mat4 flip = Mat4::scaling({1.0, -1.0, -1.0});  // Y-down, +Z-ahead frame -> GL eye space
    return flip * Mat4::translation({0.0, 0.0, -double(S) * d}) * Mat4::rotationX(-ax) * Mat4::rotationY(-ay) *
           Mat4::translation({-pivot.x, -pivot.y, -pivot.z});
}

Mat4 CameraRig::projectionMatrix(double width, double height, double sceneRadius) const {
    // A zero or negative height falls back to an aspect of 1 rather than dividing by it.
    const double aspect = height > 0.0 ? width / height : 1.0;
    const double D = distance();
    // reach covers the distance, the pivot's offset from the origin and twice the radius; the 1e-3
    // floor keeps it above zero for an empty scene.
    const double reach = D + length(pivot) + 2.0 * std::max(sceneRadius, 1e-3);
    if (ortho) {
        const double halfH = viewHeightAtPivot() / 2.0;
        // The near plane is at -reach, so geometry between the eye and the pivot is still drawn in
        // the flat views.
        return Mat4::orthographic(halfH * aspect, halfH, -reach, reach + D);
    }
    const double zNear = std::max(D * 0.005, reach * 1e-5);
    return Mat4::perspective(kPerspectiveAngle, aspect, zNear, reach + D);
}

Mat4 CameraRig::rootMatrix() const {
    const double s = rootScale();
    return Mat4::scaling({s, s, s});
}

Vec3 CameraRig::toPixel(Vec3 scenePoint, double width, double height, double sceneRadius) const {
    const Mat4 m = projectionMatrix(width, height, sceneRadius) * viewMatrix() * rootMatrix();
    const Vec3 ndc = m.project(scenePoint);
    // NDC y grows upwards and pixel y downwards, so it is flipped; depth maps from -1..1 to 0..1.
    return {(ndc.x + 1.0) / 2.0 * width, (1.0 - ndc.y) / 2.0 * height, (ndc.z + 1.0) / 2.0};
}

void CameraRig::rotatePress(double mx, double my) {
    // rotateMove then gives ax = ax0 + (my0 - my) and ay = ay0 + (mx - mx0): one degree per pixel
    // of drag, held in single precision.
    RotAngRec.X = static_cast<float>(ax + my);
    RotAngRec.Y = static_cast<float>(ay - mx);
}

void CameraRig::rotateMove(double mx, double my) {
    ax = double(RotAngRec.X) - my;
    ay = double(RotAngRec.Y) + mx;
}

TPoint3D CameraRig::panPoint(double mx, double my, double height) const {
    // The scene distance one pixel spans at the pivot's depth, carried into
    // the plane of the screen; the pivot moves by S times the change of p.
    const double pixel = height > 0.0 ? viewHeightAtPivot() / height : 0.0;
    // The division by S cancels the multiplication by S in panPress and panMove.
    const Vec3 q = (pixel / double(S)) * (mx * screenRight() + my * screenDown());
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)};
}

void CameraRig::panPress(double mx, double my, double height) {
    p = panPoint(mx, my, height);
    const double s = S;
    varDrag = {static_cast<float>(s * p.X + pivot.x), static_cast<float>(s * p.Y + pivot.y),
               static_cast<float>(s * p.Z + pivot.z)};
}

void CameraRig::panMove(double mx, double my, double height) {
    p = panPoint(mx, my, height);
    const double s = S;
    // This equals pivot0 + S(p0 - p), so a drag to the right moves the pivot left by the pixels
    // dragged times the scene size of one pixel, and the scene follows the cursor.
    pivot = {double(varDrag.X) - s * p.X, double(varDrag.Y) - s * p.Y, double(varDrag.Z) - s * p.Z};
}

bool CameraRig::zoom(int wheelDelta, bool fast) {
    const double step = fast ? ZOOM_fast : ZOOM_slow;
    // Rounding to float keeps d in single precision. For example, d = -1 with step 0.5 and a
    // positive delta gives -0.5, which the strict limit refuses.
    const float z = static_cast<float>(wheelDelta > 0 ? d + step : d - step);
    if (!(z > kZoomFar && z < kZoomNear)) return false;
    d = double(z);
    return true;
}

// ---------------------------------------------------------------------------

double panFactor(double Loa) {
    // For example, Loa 50 gives k = 2 and 350 x 0.05² = 0.875, and Loa 5 gives 350 x 0.005 = 1.75.
    const int k = Loa > 100.0 ? 7 : (Loa > 10.0 ? 2 : 1);
    return 350.0 * std::pow(0.001 * Loa, k);
}

CameraConstants cameraConstants(double Loa) {
    CameraConstants c;
    c.ZOOM_slow = Loa / 40.0;
    c.ZOOM_fast = Loa / 10.0;
    c.dh1 = c.dv1 = panFactor(Loa);
    c.ScaleForSmallBoats = Loa < 5.0 ? 20 : 1;
    return c;
}

void applyCameraConstants(CameraRig& rig, const CameraConstants& c) {
    rig.ZOOM_slow = c.ZOOM_slow;
    rig.ZOOM_fast = c.ZOOM_fast;
    rig.dh1 = c.dh1;
    rig.dv1 = c.dv1;
    rig.S = c.ScaleForSmallBoats;
}

void setOrtho(CameraRig& rig, bool on, const HullExtent& hull) {
    if (rig.ortho == on) return;
    rig.ortho = on;
    const double base = hull.loaded ? panFactor(hull.Loa) : kNoHullPanFactor;
    rig.dh1 = rig.dv1 = on ? base / kOrthoShrink : base;
    // The root's scale is divided or multiplied by kOrthoShrink, so the pivot is scaled the same
    // way to stay over the same hull point. The early return keeps that from happening twice.
    rig.pivot = on ? rig.pivot / kOrthoShrink : kOrthoShrink * rig.pivot;
}

Vec3 hullCentre(const CameraRig& rig, const HullExtent& hull) {
    if (!hull.loaded) return {};
    const double s = rig.S;
    // Half the length along X, half the depth below the origin on scene Y (which is -Z), and the
    // centreline on scene Z.
    const Vec3 c{s * hull.Loa / 2.0, -s * hull.Depth / 2.0, 0.0};
    return rig.ortho ? c / kOrthoShrink : c;
}

void resetCentreOfRotation(CameraRig& rig, const HullExtent& hull) { rig.pivot = hullCentre(rig, hull); }

const ViewPreset& viewPreset(View v) {
    static const std::array<ViewPreset, 4> table = {{
        // view          ortho on/enabled  mesh   surf.  readout grid on/enabled/opacity  ax     ay
        {View::ThreeD,   false, true,      true,  true,  false,  true,  true,  0.6,       -25.0, 60.0},
        {View::Front,    true,  false,     false, false, true,   false, false, 0.6,       0.0,   270.0},
        {View::Profile,  true,  false,     false, false, true,   false, false, 0.6,       0.0,   0.0},
        {View::Top,      true,  false,     false, false, true,   true,  true,  0.3,       270.0, 0.0},
    }};
    // The table's rows follow the enum's order, so the enum value is the index.
    return table[static_cast<std::size_t>(v)];
}

double presetDistance(View v, const HullExtent& hull) {
    // Round to nearest, halves to even (the default rounding mode).
    if (v == View::Front) return -std::nearbyint(0.1 * hull.Boca + hull.Loa / 2.0);
    return -std::nearbyint(0.8 * hull.Loa);
}

void applyView(CameraRig& rig, View v, const HullExtent& hull) {
    const ViewPreset& preset = viewPreset(v);
    setOrtho(rig, preset.orthoChecked, hull);
    rig.ax = preset.ax;
    rig.ay = preset.ay;
    if (hull.loaded) {
        rig.d = double(static_cast<float>(presetDistance(v, hull)));
        resetCentreOfRotation(rig, hull);
    } else {
        rig.d = -20.0;
        rig.pivot = {};
    }
}

Readout readout(const CameraRig& rig, View v, double mx, double my, double W, double H) {
    Readout r;
    if (v == View::ThreeD || W <= 0.0 || H <= 0.0) return r;
    const double S = rig.S;
    // wv is the flat view's height at the pivot scaled by kOrthoShrink; with the pivot also scaled
    // and everything divided by S, the ortho root's scale S/45 is undone, giving hull coordinates.
    const double k = 2.0 * std::tan(radians(0.05));
    const double wv = kReadoutFactor * k * (-S * rig.d);
    const double wh = wv * W / H;
    const double across = mx * wh / W - wh / 2.0;       // right of the centre
    const double up = (H - my) * wv / H - wv / 2.0;     // above the centre
    const Vec3 P = rig.pivot;
    switch (v) {
        case View::Profile:
            r.X = (across + kOrthoShrink * P.x) / S;
            // Scene Y is hull -Z, so the pivot's Y enters with the opposite sign.
            r.Z = (up - kOrthoShrink * P.y) / S;
            break;
        case View::Front:
            r.Y = (across + kOrthoShrink * P.z) / S;
            r.Z = (up - kOrthoShrink * P.y) / S;
            break;
        case View::Top:
            r.X = (across + kOrthoShrink * P.x) / S;
            r.Y = (up + kOrthoShrink * P.z) / S;
            break;
        case View::ThreeD:
            break;
    }
    return r;
}

std::array<std::string, 3> readoutTexts(View v, const Readout& r, char sep) {
    // The coordinate along the viewing direction keeps "0.000"; the 3D view shows bare labels.
    std::array<std::string, 3> t = {"X: 0.000", "Y: 0.000", "Z: 0.000"};
    if (v == View::ThreeD) return {"X:", "Y:", "Z:"};
    if (v != View::Front) t[0] = "X: " + formatFixed(r.X, 3, sep);
    if (v != View::Profile) t[1] = "Y: " + formatFixed(r.Y, 3, sep);
    if (v != View::Top) t[2] = "Z: " + formatFixed(r.Z, 3, sep);
    return t;
}

}  // namespace tavrels::viewer
