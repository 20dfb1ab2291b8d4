#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "viewer/camera.h"
#include "viewer_fixtures.h"

using namespace tavrels;
using namespace tavrels::viewer;

namespace {

constexpr double W = 608, H = 362, kRadius = 1000;

HullExtent hull(double Loa, double Boca, double Depth) { return {true, Loa, Boca, Depth}; }

// The camera right after an import of a hull of this size and a view button.
CameraRig cameraFor(const HullExtent& h, View v) {
    CameraRig rig;
    applyCameraConstants(rig, cameraConstants(h.Loa));
    applyView(rig, v, h);
    return rig;
}

using fixtures::name;

}  // namespace

TEST(ViewerCamera, ConstantsFromTheHullSize) {
    struct Case {
        double Loa, slow, fast, dh1;
        int S;
    };
    for (const Case c : {Case{50, 1.25, 5, 0.875, 1}, Case{200, 5, 20, 350 * std::pow(0.2, 7), 1},
                         Case{8, 0.2, 0.8, 2.8, 1}, Case{4, 0.1, 0.4, 1.4, 20}, Case{100, 2.5, 10, 3.5, 1},
                         Case{100.5, 2.5125, 10.05, 350 * std::pow(0.1005, 7), 1}}) {
        const CameraConstants k = cameraConstants(c.Loa);
        EXPECT_DOUBLE_EQ(k.ZOOM_slow, c.slow) << c.Loa;
        EXPECT_DOUBLE_EQ(k.ZOOM_fast, c.fast) << c.Loa;
        EXPECT_NEAR(k.dh1, c.dh1, 1e-12 * c.dh1) << c.Loa;
        EXPECT_EQ(k.dv1, k.dh1) << c.Loa;
        EXPECT_EQ(k.ScaleForSmallBoats, c.S) << c.Loa;
    }
    EXPECT_NEAR(cameraConstants(200).dh1, 0.00448, 1e-12);
}

TEST(ViewerCamera, ZoomStaysInsideItsLimits) {
    struct Case {
        double d;
        int delta;
        bool ctrl;
        double expected;
    };
    CameraRig rig;  // steps 0.5 and 2
    for (const Case c : {Case{-20, 120, false, -19.5}, Case{-20, -120, false, -20.5}, Case{-20, 120, true, -18},
                         Case{-0.9, 120, false, -0.9},        // would reach -0.4
                         Case{-999.7, -120, false, -999.7},   // would reach -1000.2
                         Case{-1.1, 120, false, -0.6}, Case{-999.5, -120, false, -1000}}) {
        rig.d = c.d;
        rig.zoom(c.delta, c.ctrl);
        EXPECT_NEAR(rig.d, c.expected, 1e-4) << c.d << " " << c.delta;
    }
    CameraRig ship = cameraFor(hull(50, 8, 4), View::ThreeD);
    const double before = ship.d;
    EXPECT_TRUE(ship.zoom(120, true));
    EXPECT_DOUBLE_EQ(ship.d - before, 5.0);
}

TEST(ViewerCamera, OrbitTurnsOneDegreePerPixel) {
    CameraRig rig;
    rig.rotatePress(10, 20);
    rig.rotateMove(15, 30);
    EXPECT_DOUBLE_EQ(rig.ax, -35.0);
    EXPECT_DOUBLE_EQ(rig.ay, 65.0);
    rig.rotateMove(-400, 500);  // no limit on either angle
    EXPECT_DOUBLE_EQ(rig.ax, -505.0);
    EXPECT_DOUBLE_EQ(rig.ay, -350.0);
}

TEST(ViewerCamera, ViewButtonsSetAnglesDistanceAndPivot) {
    const HullExtent h = hull(25, 5, 3);
    struct Case {
        View v;
        double ax, ay, d;
        bool ortho;
    };
    for (const Case c : {Case{View::Front, 0, 270, -13, true}, Case{View::Profile, 0, 0, -20, true},
                         Case{View::Top, 270, 0, -20, true}, Case{View::ThreeD, -25, 60, -20, false}}) {
        CameraRig rig = cameraFor(h, c.v);
        EXPECT_EQ(rig.ax, c.ax) << name(c.v);
        EXPECT_EQ(rig.ay, c.ay) << name(c.v);
        EXPECT_EQ(rig.d, c.d) << name(c.v);
        EXPECT_EQ(rig.ortho, c.ortho) << name(c.v);
        const double shrink = c.ortho ? 45.0 : 1.0;
        EXPECT_DOUBLE_EQ(rig.pivot.x, 12.5 / shrink) << name(c.v);
        EXPECT_DOUBLE_EQ(rig.pivot.y, -1.5 / shrink) << name(c.v);
        EXPECT_EQ(rig.pivot.z, 0.0) << name(c.v);
        EXPECT_DOUBLE_EQ(rig.dh1, panFactor(25) / shrink) << name(c.v);
    }
    // Halves round to even: 0.8 x 32.5 = 26 exactly, 0.1 x 5 + 41 / 2 = 21.
    EXPECT_EQ(presetDistance(View::Profile, hull(32.5, 5, 3)), -26.0);
    EXPECT_EQ(presetDistance(View::Front, hull(41, 5, 3)), -20.0 - 1.0);
    EXPECT_EQ(presetDistance(View::Front, hull(39, 5, 3)), -20.0);  // 0.5 + 19.5 = 20

    // Without a hull: the origin and the default distance; the orthographic
    // pan factor of an empty viewer.
    CameraRig empty;
    applyView(empty, View::Top, HullExtent{});
    EXPECT_EQ(empty.d, -20.0);
    EXPECT_EQ(empty.pivot.x, 0.0);
    EXPECT_DOUBLE_EQ(empty.dh1, 0.05 / 45);

    // Small boats: everything scaled by 20.
    CameraRig small = cameraFor(hull(4, 1, 0.5), View::ThreeD);
    EXPECT_EQ(small.S, 20);
    EXPECT_DOUBLE_EQ(small.pivot.x, 40.0);
    EXPECT_DOUBLE_EQ(small.rootScale(), 20.0);
}

TEST(ViewerCamera, OrthographicToggleScalesPivotAndPanFactors) {
    const HullExtent h = hull(50, 8, 4);
    CameraRig rig = cameraFor(h, View::ThreeD);
    rig.pivot = {9, -3, 4.5};
    setOrtho(rig, true, h);
    EXPECT_DOUBLE_EQ(rig.pivot.x, 0.2);
    EXPECT_DOUBLE_EQ(rig.pivot.z, 0.1);
    EXPECT_DOUBLE_EQ(rig.dh1, 0.875 / 45);
    EXPECT_DOUBLE_EQ(rig.angleOfView(), 0.1);
    EXPECT_DOUBLE_EQ(rig.rootScale(), 1.0 / 45);
    setOrtho(rig, true, h);  // already so: nothing happens
    EXPECT_DOUBLE_EQ(rig.pivot.x, 0.2);
    setOrtho(rig, false, h);
    EXPECT_NEAR(rig.pivot.x, 9.0, 1e-12);
    EXPECT_DOUBLE_EQ(rig.dh1, 0.875);
    EXPECT_DOUBLE_EQ(rig.angleOfView(), 45.0);

    resetCentreOfRotation(rig, h);
    EXPECT_DOUBLE_EQ(rig.pivot.x, 25.0);
    EXPECT_DOUBLE_EQ(rig.pivot.y, -2.0);
    resetCentreOfRotation(rig, HullExtent{});
    EXPECT_EQ(rig.pivot.x, 0.0);
}

TEST(ViewerCamera, ViewsShowTheHullTheRightWayRound) {
    // Bow, keel, deck and the +Y side of a hull of 50 x 8 x 4, projected to the window.
    const HullExtent h = hull(50, 8, 4);
    auto px = [&](const CameraRig& rig, double X, double Y, double Z) {
        return rig.toPixel(sceneOf(X, Y, Z), W, H, kRadius);
    };
    // Profile: bow to the right, deck above the keel, the middle in the middle.
    CameraRig profile = cameraFor(h, View::Profile);
    EXPECT_GT(px(profile, 50, 0, 2).x, px(profile, 0, 0, 2).x);
    EXPECT_LT(px(profile, 25, 0, 4).y, px(profile, 25, 0, 0).y);
    EXPECT_NEAR(px(profile, 25, 0, 2).x, W / 2, 1e-6);
    EXPECT_NEAR(px(profile, 25, 0, 2).y, H / 2, 1e-6);
    // Front: +Y to the right, deck above the keel.
    CameraRig front = cameraFor(h, View::Front);
    EXPECT_GT(px(front, 25, 4, 2).x, px(front, 25, -4, 2).x);
    EXPECT_LT(px(front, 25, 0, 4).y, px(front, 25, 0, 0).y);
    // Top: bow to the right, +Y up.
    CameraRig top = cameraFor(h, View::Top);
    EXPECT_GT(px(top, 50, 0, 2).x, px(top, 0, 0, 2).x);
    EXPECT_LT(px(top, 25, 4, 2).y, px(top, 25, -4, 2).y);
    // 3D: the deck above the keel, the bow to the right of the stern, the
    // middle of the hull in the middle of the window.
    CameraRig persp = cameraFor(h, View::ThreeD);
    EXPECT_LT(px(persp, 25, 0, 4).y, px(persp, 25, 0, 0).y);
    EXPECT_GT(px(persp, 50, 0, 2).x, px(persp, 0, 0, 2).x);
    EXPECT_NEAR(px(persp, 25, 0, 2).x, W / 2, 1e-6);
    EXPECT_NEAR(px(persp, 25, 0, 2).y, H / 2, 1e-6);
}

TEST(ViewerCamera, PanKeepsThePointUnderTheCursor) {
    // A point at the pivot's depth follows the cursor exactly, whatever the
    // hull size and the projection.
    for (double Loa : {4.0, 50.0, 150.0, 400.0}) {
        const HullExtent h = hull(Loa, Loa / 6, Loa / 10);
        for (View v : {View::ThreeD, View::Profile, View::Top, View::Front}) {
            for (bool ortho : {false, true}) {
                if (v != View::ThreeD && !ortho) continue;
                CameraRig rig = cameraFor(h, v);
                setOrtho(rig, ortho, h);
                const std::string what = std::to_string(Loa) + " " + name(v) + (ortho ? " ortho" : " persp");
                // A world point beside the pivot, in the plane facing the camera.
                const double span = rig.viewHeightAtPivot();
                const Vec3 world = rig.pivot + (0.2 * span) * rig.screenRight() + (-0.1 * span) * rig.screenDown();
                const Vec3 scenePoint = world / rig.rootScale();
                const Vec3 before = rig.toPixel(scenePoint, W, H, kRadius);
                rig.panPress(100, 80, H);
                rig.panMove(160, 50, H);
                rig.panMove(100 + 37, 80 - 21, H);
                const Vec3 after = rig.toPixel(scenePoint, W, H, kRadius);
                EXPECT_NEAR(after.x - before.x, 37.0, 1e-3) << what;
                EXPECT_NEAR(after.y - before.y, -21.0, 1e-3) << what;
            }
        }
    }
}

TEST(ViewerCamera, ReadoutGivesTheHullPointUnderTheCursor) {
    struct Case {
        View v;
        bool x, y, z;  // which coordinates the view reads
    };
    for (double Loa : {4.0, 50.0, 150.0}) {
        const HullExtent h = hull(Loa, Loa / 6, Loa / 10);
        for (const Case c : {Case{View::Profile, true, false, true}, Case{View::Front, false, true, true},
                             Case{View::Top, true, true, false}}) {
            CameraRig rig = cameraFor(h, c.v);
            rig.panPress(10, 10, H);
            rig.panMove(40, -5, H);  // off the hull's middle
            rig.zoom(120, false);
            const std::string what = std::to_string(Loa) + " " + name(c.v);
            for (const auto& q : std::vector<std::array<double, 3>>{
                     {0.3 * Loa, 0.05 * Loa, 0.02 * Loa}, {0.7 * Loa, -0.04 * Loa, 0.08 * Loa}}) {
                const Vec3 at = rig.toPixel(sceneOf(q[0], q[1], q[2]), W, H, kRadius);
                const Readout r = readout(rig, c.v, at.x, at.y, W, H);
                const double tol = 1e-6 * Loa;
                if (c.x) { EXPECT_NEAR(r.X, q[0], tol) << what; }
                if (c.y) { EXPECT_NEAR(r.Y, q[1], tol) << what; }
                if (c.z) { EXPECT_NEAR(r.Z, q[2], tol) << what; }
            }
        }
    }
    // At the centre of the profile view right after its button: Loa / 2.
    const CameraRig rig = cameraFor(hull(50, 8, 4), View::Profile);
    const Readout r = readout(rig, View::Profile, W / 2, H / 2, W, H);
    EXPECT_NEAR(r.X, 25.0, 1e-9);
    const auto t = readoutTexts(View::Profile, r);
    EXPECT_EQ(t[0], "X: 25,000");
    EXPECT_EQ(t[1], "Y: 0.000");
    EXPECT_EQ(t[2], "Z: 2,000");
    EXPECT_EQ(readoutTexts(View::ThreeD, r)[0], "X:");
    EXPECT_EQ(readoutTexts(View::Front, r)[0], "X: 0.000");
    EXPECT_EQ(readoutTexts(View::Top, r)[2], "Z: 0.000");
}
