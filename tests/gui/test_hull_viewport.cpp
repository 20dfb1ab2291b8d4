// The hull viewer on its own: a sample after "Aplicar", rendered in each
// view, checked by its pixels; screenshots go to the build folder.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include "window/startup.h"
#include "app/window_state.h"
#include "app/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/condition.h"
#include "gl/HullViewport.h"

using namespace tavrels;
using tavrels::gui::HullViewport;
using tavrels::viewer::View;

namespace {

// Holds pixel counts for one captured frame. total counts every pixel, while each colour class is
// tested independently of the others.
struct Census {
    int total = 0, steelBlue = 0, red = 0, yellow = 0, grey = 0;
};

Census census(const QImage& img) {
    Census c;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            const int r = p.red(), g = p.green(), b = p.blue();
            ++c.total;
            // Steel blue means each channel is within 3 of (70, 130, 180); for example, (72, 128,
            // 181) counts.
            if (std::abs(r - 70) <= 3 && std::abs(g - 130) <= 3 && std::abs(b - 180) <= 3) ++c.steelBlue;
            // Red, also when seen through the half-transparent water plane.
            if (r > 100 && g < 60 && r > b + 30) ++c.red;
            // Yellow at 0.6 over the background.
            if (r > 150 && g > 150 && b < 110) ++c.yellow;
            // Grey means all three channels are within 12 of one another and red lies between 61
            // and 139. For example, (100, 105, 95) counts, but (150, 150, 150) does not.
            if (std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 60 && r < 140) ++c.grey;
        }
    }
    return c;
}

// Supplies the data row names and the screenshot file names. "?" is returned only for a value
// outside the four views.
const char* name(View v) {
    switch (v) {
        case View::ThreeD: return "3d";
        case View::Front: return "front";
        case View::Profile: return "profile";
        case View::Top: return "top";
    }
    return "?";
}

}  // namespace

class HullViewportTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { tavrels::gui::configureBeforeApplication(); }

private slots:
    // Builds one state and one viewer that every slot shares. The order is import, load, apply the
    // condition, and only then create the viewer.
    void initTestCase() {
        tavrels::gui::configureApplication(*qApp);
        ImportResult imp = importOffsetsFile(std::string(TAVRELS_SAMPLES_DIR) + "/series60_cb060.txt");
        QVERIFY2(imp.ok(), imp.error.c_str());
        loadImport(state_, std::move(*imp.imported));
        ConditionInputs in;
        // The draught is 0.4 times the depth; for example, a depth of 10 gives 4.
        in.calado = 0.4 * state_.hull.Depth;
        in.trimLivre = false;  // upright, level
        const ApplyResult r = applyCondition(state_, in);
        QVERIFY2(r.outcome == ApplyOutcome::applied, r.message.c_str());

        viewer_ = new HullViewport(state_);
        // A fixed 608 by 362 frame keeps the fractional thresholds comparable between runs.
        viewer_->resize(608, 362);
        viewer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer_));
        // The camera constants are set from Loa before newHull is called.
        cameraConstants(state_.viewer, state_.hull.Loa);  // as the import does
        viewer_->newHull();
        viewer_->setView(View::ThreeD);
        viewer_->setWaterPlane(true);
        viewer_->setMarkersVisible(true);
    }

    // The viewer was created without a parent, so it is deleted here.
    void cleanupTestCase() { delete viewer_; }

    void eachViewShowsTheFloatingHull_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("mesh");
        for (View v : {View::ThreeD, View::Front, View::Profile, View::Top})
            QTest::newRow(name(v)) << int(v) << false;
        // Five rows: the four views without a panel mesh, then 3D with one.
        QTest::newRow("3d-mesh") << int(View::ThreeD) << true;
    }

    void eachViewShowsTheFloatingHull() {
        QFETCH(int, view);
        QFETCH(bool, mesh);
        viewer_->setView(View(view));
        if (mesh) {
            // With 100 panels, the count returned is stations times 100 minus 2; for example, 21
            // stations give 2098.
            QCOMPARE(viewer_->buildPanelMesh(100), state_.hull.stations() * 100 - 2);
        } else {
            // Rows without a mesh clear any panel mesh that an earlier row built.
            viewer_->clearPanelMesh();
        }
        const QImage img = viewer_->grabFramebuffer();
        const QString file = QDir::current().filePath(
            QStringLiteral("hull-viewer-%1%2.png").arg(name(View(view))).arg(mesh ? "-mesh" : ""));
        QVERIFY(img.save(file));
        const Census c = census(img);
        qInfo("%s: steel blue %d, red %d, yellow %d, grey %d of %d", qPrintable(file), c.steelBlue, c.red, c.yellow,
              c.grey, c.total);
        // At least a quarter of the frame must be steel blue, more than 100 pixels red and more
        // than 30 yellow. For the 608 by 362 frame, the steel-blue floor is 55024 pixels.
        QVERIFY(c.steelBlue > c.total / 4);
        QVERIFY(c.red > 100);
        QVERIFY(c.yellow > 30);
        if (mesh) QVERIFY(c.grey > c.total / 20);  // the panels shade the hull
    }

    void flatViewReadsTheCoordinatesUnderTheCursor() {
        viewer_->setView(View::Profile);
        QSignalSpy spy(viewer_, &HullViewport::readoutChanged);
        const QPointF centre(viewer_->width() / 2.0, viewer_->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, centre, viewer_->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewer_, &move);
        // One mouse move must emit exactly one readoutChanged signal.
        QCOMPARE(spy.count(), 1);
        const QString expected = QLocale().toString(state_.hull.Loa / 2, 'f', 3);
        // At the centre of the profile, X reads Loa / 2 and Y reads 0.000, both with three
        // decimals.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("X: ") + expected);
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Y: 0.000"));
    }

    void dragPansAndIdleDrawsNothing() {
        viewer_->setView(View::ThreeD);
        viewer_->grabFramebuffer();
        // A left drag moves the centre of rotation; the next frame comes from the change.
        const auto before = viewer_->camera().pivot;
        auto send = [this](QEvent::Type t, QPointF at, Qt::MouseButton b, Qt::MouseButtons bs) {
            QMouseEvent e(t, at, viewer_->mapToGlobal(at), b, bs, Qt::NoModifier);
            QApplication::sendEvent(viewer_, &e);
        };
        send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, {150, 120}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(viewer_->cursor().shape(), Qt::SizeAllCursor);
        send(QEvent::MouseButtonRelease, {150, 120}, Qt::LeftButton, Qt::NoButton);
        // The drag must have moved the pivot in x or in z.
        QVERIFY(viewer_->camera().pivot.x != before.x || viewer_->camera().pivot.z != before.z);
        // The change must cause at least one frame to be drawn.
        QTRY_VERIFY(viewer_->framesRendered() > 0);
        // After 100 ms to settle, the frame count must stay the same for 500 ms, so an idle viewer
        // does not keep redrawing.
        QTest::qWait(100);
        const long frames = viewer_->framesRendered();
        QTest::qWait(500);
        QCOMPARE(viewer_->framesRendered(), frames);
    }

private:
    // state_ belongs to the test object, which still exists when cleanupTestCase deletes viewer_.
    AnalysisState state_;
    HullViewport* viewer_ = nullptr;
};

QTEST_MAIN(HullViewportTest)
#include "test_hull_viewport.moc"
