// The hull viewer inside the window: import, "Aplicar", the view buttons,
// the display check boxes, "Mesh" and its messages, the readout labels.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include "window/startup.h"
#include "gl/HullViewport.h"
#include "gl/ResponseViewport.h"
#include "window_driver.h"

using namespace tavrels::gui;
using namespace tavrels::gui::testing;
using tavrels::viewer::View;

namespace {

int redPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (p.red() > 100 && p.green() < 60 && p.red() > p.blue() + 30) ++n;
        }
    return n;
}

// Wheel notches over the middle of a viewer: positive towards the hull.
void wheel(QWidget* viewer, int notches, bool ctrl = false) {
    const QPointF c(viewer->width() / 2.0, viewer->height() / 2.0);
    for (int n = 0; n < std::abs(notches); ++n) {
        QWheelEvent e(c, viewer->mapToGlobal(c), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer, &e);
    }
}

// The box barge sample scaled down to a 4 m hull.
QString smallBarge(const QTemporaryDir& dir) {
    QFile in(sample("box_barge.txt"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) qFatal("box_barge.txt");
    const QString path = dir.filePath(QStringLiteral("barge_4m.txt"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) qFatal("barge_4m.txt");
    while (!in.atEnd()) {
        QStringList xyz;
        for (const QString& v : QString::fromLatin1(in.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            xyz << QString::number(v.toDouble() * 0.04, 'f', 6);
        if (!xyz.isEmpty()) out.write(xyz.join(QLatin1Char(' ')).toLatin1() + '\n');
    }
    return path;
}

QString text(const QWidget* root, const char* label) { return find<QLabel>(root, QLatin1String(label))->text(); }
QCheckBox* box(const QWidget* root, const char* name) { return find<QCheckBox>(root, QLatin1String(name)); }

}  // namespace

class HullViewerWindowTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void viewButtonsMeshAndReadout() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        auto* viewer = find<HullViewport>(w, QStringLiteral("Viewport3D1"));
        t.importFile(sample("wigley.txt"));
        QVERIFY(!t.window.state().hull.empty());
        QVERIFY(box(w, "btn_checkbox_grade")->text().startsWith(QStringLiteral("Grade: ")));
        const double Loa = t.window.state().hull.Loa, Depth = t.window.state().hull.Depth;
        type(w, "edit_calado", QLocale().toString(0.4 * Depth, 'f', 3));
        type(w, "edit_CGx", QLocale().toString(Loa / 2, 'f', 3));
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QVERIFY(t.window.state().cond.applied);
        QVERIFY(box(w, "btn_checkbox_planodagua")->isChecked());
        QVERIFY(redPixels(viewer->grabFramebuffer()) > 50);

        // "Corpo Submerso" off (and the red CB marker hidden): no red.
        QVERIFY(box(w, "btn_checkbox_LCBeLCG")->isChecked());
        box(w, "btn_checkbox_LCBeLCG")->setChecked(false);
        box(w, "btn_checkbox_corposub")->setChecked(false);
        QCOMPARE(redPixels(viewer->grabFramebuffer()), 0);
        box(w, "btn_checkbox_corposub")->setChecked(true);
        box(w, "btn_checkbox_LCBeLCG")->setChecked(true);

        // Profile view: orthographic, locked; mesh box off; readout at the
        // middle reads Loa / 2.
        click(w, "btn_speed_img_view_profile");
        QVERIFY(box(w, "btn_checkbox_OrthoView")->isChecked());
        QVERIFY(!box(w, "btn_checkbox_OrthoView")->isEnabled());
        QVERIFY(!box(w, "btn_checkbox_mesh")->isEnabled());
        QVERIFY(!box(w, "btn_checkbox_grade")->isChecked());
        QCOMPARE(text(w, "lb_viewport_posx"), QStringLiteral("X: 0.000"));
        QVERIFY(t.window.state().viewer.check2DProfile);
        const QPointF centre(viewer->width() / 2.0, viewer->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, centre, viewer->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewer, &move);
        QCOMPARE(text(w, "lb_viewport_posx"),
                 QStringLiteral("X: ") + QLocale().toString(t.window.state().hull.Loa / 2, 'f', 3));
        QCOMPARE(text(w, "lb_viewport_posy"), QStringLiteral("Y: 0.000"));
        viewer->grabFramebuffer().save(QStringLiteral("window-viewer-profile.png"));

        // Back to 3D: the readout labels lose their numbers, the mesh box is usable.
        click(w, "btn_speed_img_view_3D");
        QCOMPARE(text(w, "lb_viewport_posx"), QStringLiteral("X:"));
        QVERIFY(!box(w, "btn_checkbox_OrthoView")->isChecked());
        QVERIFY(box(w, "btn_checkbox_mesh")->isEnabled());
        QVERIFY(box(w, "btn_checkbox_grade")->isChecked());

        // "Mesh": a refused panel count, then the default 100.
        for (const char* bad : {"3", "0", "202", "-2"}) {
            t.platform.clear();
            type(w, "edit_paineis", QLatin1String(bad));
            box(w, "btn_checkbox_mesh")->setChecked(true);
            QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
            QCOMPARE(t.platform.last().text,
                     QStringLiteral("Número de painéis deve ser valor inteiro, par e de 2 a 200."));
            QVERIFY(!box(w, "btn_checkbox_mesh")->isChecked());
            QVERIFY(t.window.state().display.NuvemMesh.empty());
        }
        t.platform.clear();
        type(w, "edit_paineis", QStringLiteral("100"));
        box(w, "btn_checkbox_mesh")->setChecked(true);
        QVERIFY(t.platform.messages.isEmpty());
        const auto stations = t.window.state().hull.stations();
        QCOMPARE(text(w, "lb_total_paineis"), QStringLiteral("Total de Paineis: %1").arg(100 * stations - 2));
        QVERIFY(!find<QLineEdit>(w, QStringLiteral("edit_paineis"))->isEnabled());
        QCOMPARE(viewer->meshTriangles(), 100 * stations - 2);
        viewer->grabFramebuffer().save(QStringLiteral("window-viewer-3d-mesh.png"));
        box(w, "btn_checkbox_mesh")->setChecked(false);
        QCOMPARE(text(w, "lb_total_paineis"), QStringLiteral("Total de Paineis: 0"));
        QCOMPARE(viewer->meshTriangles(), std::size_t(0));
        QVERIFY(find<QLineEdit>(w, QStringLiteral("edit_paineis"))->isEnabled());

        // Letters: the conversion error, the box stays checked without a mesh.
        t.platform.clear();
        type(w, "edit_paineis", QStringLiteral("abc"));
        box(w, "btn_checkbox_mesh")->setChecked(true);
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QVERIFY(box(w, "btn_checkbox_mesh")->isChecked());
        QVERIFY(t.window.state().display.NuvemMesh.empty());
        box(w, "btn_checkbox_mesh")->setChecked(false);

        // "Resetar": the empty viewer, back in 3D, the mesh off.
        click(w, "btn_reset_pg");
        QVERIFY(t.window.state().hull.empty());
        QCOMPARE(redPixels(viewer->grabFramebuffer()), 0);
        QCOMPARE(viewer->view(), View::ThreeD);
        QVERIFY(!viewer->camera().ortho);
    }

    // Each notch moves the camera by Loa/40 (Ctrl: Loa/10) whatever hull came
    // before, and a step past the limits is refused; the response viewer
    // takes the same steps.
    void wheelZoomStepsFollowTheHullsLength() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        auto* viewer = find<HullViewport>(w, QStringLiteral("Viewport3D1"));
        QTemporaryDir dir;
        struct Case {
            QString file;
            double Loa;
            double d0;       // -Round(0.8 Loa), the 3D view's distance
            int fastIn;      // Ctrl notches towards the hull after 20 slow ones away
            double nearest;  // where the fast notches stop, inside -0.5
        };
        const Case cases[] = {
            {smallBarge(dir), 4.0, -3.0, 12, -0.6},         // the 12th notch would reach -0.2
            {sample("kcs.txt"), 243.5, -195.0, 15, -24.55},  // the 13th notch would reach -0.2
        };
        bool first = true;
        for (const Case& c : cases) {
            if (!first) click(w, "btn_reset_pg");
            first = false;
            t.importFile(c.file);
            QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
            const double Loa = t.window.state().hull.Loa;
            QVERIFY(std::abs(Loa - c.Loa) < 1e-3);
            QCOMPARE(t.window.state().viewer.ZOOM_slow, Loa / 40);
            QCOMPARE(t.window.state().viewer.ZOOM_fast, Loa / 10);
            QCOMPARE(viewer->camera().d, c.d0);
            wheel(viewer, -20);
            QVERIFY2(std::abs(viewer->camera().d - (c.d0 - 20 * Loa / 40)) < 1e-3,
                     qPrintable(QString::number(viewer->camera().d)));
            QCOMPARE(t.window.state().viewer.d, viewer->camera().d);
            wheel(viewer, c.fastIn, true);
            QVERIFY2(std::abs(viewer->camera().d - c.nearest) < 1e-3, qPrintable(QString::number(viewer->camera().d)));
        }
        // KCS far out with Ctrl: -24.55 - 40 x 24.35 = -998.55; the next notch would pass -1000.1.
        wheel(viewer, -45, true);
        QVERIFY2(std::abs(viewer->camera().d + 998.55) < 1e-2, qPrintable(QString::number(viewer->camera().d)));

        click(w, "btn_checkbox_analise");
        auto* response = find<ResponseViewport>(w, QStringLiteral("Viewport3D2"));
        const double r0 = response->camera().d;
        wheel(response, -3);
        QVERIFY(std::abs(response->camera().d - (r0 - 3 * 243.5 / 40)) < 1e-3);
        wheel(response, 1, true);
        QVERIFY(std::abs(response->camera().d - (r0 - 3 * 243.5 / 40 + 243.5 / 10)) < 1e-3);
    }
};

QTEST_MAIN(HullViewerWindowTest)
#include "test_hull_viewer_window.moc"
