#pragma once
// The camera rig of a 3D viewer: an outer pivot at the centre of rotation
// turned about the scene's Y axis (azimuth ay), an inner pivot turned about
// its X axis (elevation ax) that carries the scale, and the camera on the
// inner pivot's Z axis at the distance d (negative), looking at the pivot.
//
// The scene follows a left-handed, Y-down convention: on the screen the
// camera's local +X points right and +Y points down, and it looks along +Z.
// Turning that frame by 180 degrees about X gives OpenGL's eye space, so no
// mirroring is involved. Hull geometry hangs under a scene root whose uniform
// scale is S in the perspective mode and S/45 in the orthographic one.
//
// No GL here: the widgets upload the matrices.
#include <array>
#include <cstdint>
#include <string>

#include "geometry/point.h"
#include "viewer/math3d.h"

namespace tavrels::viewer {

inline constexpr double kPerspectiveAngle = 45.0;   // degrees
inline constexpr double kOrthoAngle = 0.1;          // degrees
inline constexpr double kOrthoShrink = 45.0;        // the scene root's scale divisor in the orthographic mode
// The orthographic mode shows, at the pivot's distance, ten times what a
// 0.1 degree camera would: the extent the flat views had on the original
// viewport, and the one for which the readout factor 450 (= 45 x 10) gives
// the coordinates under the cursor.
inline constexpr double kOrthoFieldFactor = 10.0;
inline constexpr double kReadoutFactor = kOrthoShrink * kOrthoFieldFactor;
// Pan factor before any hull is loaded (the window's start value).
inline constexpr double kStartPanFactor = 0.04999750012499375;
inline constexpr double kNoHullPanFactor = 0.05;
// The camera distance stays strictly inside these limits.
inline constexpr double kZoomNear = -0.5;
inline constexpr double kZoomFar = -1000.1;

struct CameraRig {
    Vec3 pivot{};             // P: the centre of rotation (outer pivot), world coordinates
    double ax = -25.0;        // elevation of the inner pivot, degrees
    double ay = 60.0;         // azimuth of the outer pivot, degrees
    double d = -20.0;         // camera distance on the inner pivot's Z axis (held in single precision)
    std::int32_t S = 1;       // ScaleForSmallBoats: scale of the scene root and of the inner pivot
    bool ortho = false;       // "Visão Ortográfica"
    double ZOOM_slow = 0.5, ZOOM_fast = 2.0;
    // Pan factors of the state. The pan itself follows the cursor (see panPoint).
    double dh1 = kStartPanFactor, dv1 = kStartPanFactor;
    TPoint3D RotAngRec{};     // angles at a right-button press: X = ax + mouse Y, Y = ay - mouse X
    TPoint3D p{};             // the last pan point
    TPoint3D varDrag{};       // the pan anchor of a left-button press

    double angleOfView() const { return ortho ? kOrthoAngle : kPerspectiveAngle; }
    double rootScale() const { return ortho ? double(S) / kOrthoShrink : double(S); }
    // The camera's distance from the pivot in world units (the inner pivot's scale applies).
    double distance() const { return -double(S) * d; }
    // Height of the view in world units in the plane through the pivot facing the camera.
    double viewHeightAtPivot() const;

    // Unit vectors of the screen's right and down directions and of the
    // viewing direction, in world coordinates.
    Vec3 screenRight() const;
    Vec3 screenDown() const;
    Vec3 viewDirection() const;
    Vec3 eyePosition() const;

    // World -> OpenGL eye space.
    Mat4 viewMatrix() const;
    // sceneRadius: a radius (world units) around the origin that holds what is drawn.
    Mat4 projectionMatrix(double width, double height, double sceneRadius) const;
    // Scene-root coordinates (X, -Z, Y of the hull) -> world.
    Mat4 rootMatrix() const;

    // Scene-root point -> window pixel (x right, y down from the top-left
    // corner) and depth in 0..1.
    Vec3 toPixel(Vec3 scenePoint, double width, double height, double sceneRadius) const;

    // Orbit (right button).
    void rotatePress(double mx, double my);
    void rotateMove(double mx, double my);
    // Pan (left button): the point under the cursor at the pivot's depth
    // follows the cursor, in both modes and for any hull size.
    TPoint3D panPoint(double mx, double my, double height) const;
    void panPress(double mx, double my, double height);
    void panMove(double mx, double my, double height);
    // Wheel: returns false when the step would leave the limits (nothing changes).
    bool zoom(int wheelDelta, bool fast);
};

// Hull X, Y, Z -> scene (X, -Z, Y).
inline Vec3 sceneOf(const TPoint3D& h) { return {double(h.X), -double(h.Z), double(h.Y)}; }
inline Vec3 sceneOf(double X, double Y, double Z) { return {X, -Z, Y}; }

// ---------------------------------------------------------------------------
// The hull viewer's views and constants.

enum class View : std::uint8_t { ThreeD, Front, Profile, Top };

// What the size of a hull sets on the camera (the import).
struct CameraConstants {
    double ZOOM_slow = 0.5, ZOOM_fast = 2.0;
    double dh1 = kNoHullPanFactor, dv1 = kNoHullPanFactor;
    std::int32_t ScaleForSmallBoats = 1;
};
// 350 x (0.001 x Loa)^k, k = 7 above 100, 2 above 10, else 1.
double panFactor(double Loa);
CameraConstants cameraConstants(double Loa);
void applyCameraConstants(CameraRig& rig, const CameraConstants& c);

// The hull dimensions the camera needs; loaded when the hull has stations.
struct HullExtent {
    bool loaded = false;
    double Loa = 0.0, Boca = 0.0, Depth = 0.0;
};

// "Visão Ortográfica" toggled: angle, scene scale, pan factors, pivot.
// Setting the mode it already has does nothing.
void setOrtho(CameraRig& rig, bool on, const HullExtent& hull);

// The pivot at the middle of the hull (or the origin without one), in the
// current mode: "Resetar C.R." and the view buttons.
Vec3 hullCentre(const CameraRig& rig, const HullExtent& hull);
void resetCentreOfRotation(CameraRig& rig, const HullExtent& hull);

// The controls each view button sets, and its camera.
struct ViewPreset {
    View view;
    bool orthoChecked, orthoEnabled;
    bool meshEnabled;         // with a hull loaded
    bool surfacesShown;       // the panel mesh and the water plane
    bool readoutShown;        // readout labels "X: 0.000" (flat views) or "X:" (3D)
    bool gridChecked, gridEnabled;
    double gridOpacity;       // when the view leaves the grid shown
    double ax, ay;
};
const ViewPreset& viewPreset(View v);
// Camera distance of a view button with a hull loaded.
double presetDistance(View v, const HullExtent& hull);
// Flags, orthographic mode, angles, distance and pivot, in this order.
void applyView(CameraRig& rig, View v, const HullExtent& hull);

// The coordinate readout of the flat views: the hull coordinates under the
// mouse, with the one along the viewing direction shown as 0.
struct Readout {
    double X = 0.0, Y = 0.0, Z = 0.0;
};
Readout readout(const CameraRig& rig, View v, double mx, double my, double width, double height);
// Label texts "X: ...", "Y: ...", "Z: ..." (pattern "##0.000", separator sep).
std::array<std::string, 3> readoutTexts(View v, const Readout& r, char sep = ',');

}  // namespace tavrels::viewer
