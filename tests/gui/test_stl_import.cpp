// "Importar" with an STL surface mesh and with the stations keeping the order
// of their points: the scale beside the button, the refusals, and the hull the
// rest of the window works on.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "../core/mesh_fixtures.h"
#include "geometry/slice.h"
#include "kit/numbers.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

QString writeTemp(const QString& name, const std::string& contents) {
    // The file goes in the temporary folder under a name carrying the process id, so concurrent
    // test runs do not collide.
    const QString path = QDir::temp().filePath(QStringLiteral("tavrels_gui_%1_%2").arg(QCoreApplication::applicationPid()).arg(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The size is passed explicitly because binary STL contents may contain zero bytes.
    f.write(contents.data(), qint64(contents.size()));
    return path;
}

}  // namespace

class StlImportTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void aMeshInMillimetresImportsAtItsScale() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        // Both the keep-order check box and the scale edit are usable on the empty window, and the
        // scale defaults to 1.
        QVERIFY(find(w, "btn_checkbox_manter_ordem")->isEnabled() && find(w, "edit_escala")->isEnabled());
        QCOMPARE(find<QLineEdit>(w, "edit_escala")->text(), QStringLiteral("1"));
        // Drawn from X = -5000 mm, its keel at Z = 2500 mm.
        meshes::Corners box = meshes::box(100000, 20000, 10000);
        // Moves every corner 5000 mm aft and 2500 mm up, so the origin label has non-zero values
        // to show.
        for (TPoint3D& p : box) p = {p.X - 5000.0f, p.Y, p.Z + 2500.0f};
        QCOMPARE(find<QLabel>(w, "lbl_origem")->text(), QString());
        const QString path = writeTemp(QStringLiteral("box.stl"), meshes::binaryStl(box));
        type(w, "edit_escala", QStringLiteral("0,001"));
        t.importFile(path);
        QFile::remove(path);
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QVERIFY(t.platform.lastOpenFilter.contains(QStringLiteral("*.stl")));
        // The mesh is sliced into the default number of stations.
        QCOMPARE(t.window.state().hull.stations(), std::size_t(kDefaultSliceStations));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 0, 1), QStringLiteral("100,0000"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 1, 1), QStringLiteral("20,0000"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 2, 1), QStringLiteral("10,0000"));
        // btn_cotas is disabled once a mesh hull is loaded; on an empty window it is enabled, as
        // the refusal test checks.
        QVERIFY(!find(w, "btn_cotas")->isEnabled());
        // Beside the dimensions, the program's zero in the file's coordinates (mm).
        QCOMPARE(find<QLabel>(w, "lbl_origem")->text(), QStringLiteral("Origem no arquivo:\nX -5000,0000; Z 2500,0000"));

        // The rest of the window takes the stations as it takes the offsets.
        type(w, "edit_calado", QStringLiteral("4"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGz", QStringLiteral("4"));
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // 100 × 20 × 4 = 8000, the box's volume under the 4 m draft.
        QCOMPARE(cell(w, "StringGrid_DadosHid", 4, 1), QStringLiteral("8000,0000"));
        screenshot(&t.window, QStringLiteral("stl-box-applied"));
        click(w, "btn_reset_pg");
        // Resetting clears the origin label along with the hull.
        QCOMPARE(find<QLabel>(w, "lbl_origem")->text(), QString());
    }

    void theSampleHullKeepsItsBulbAndDeck() {
        WindowUnderTest t;
        t.importFile(sample("bulb_hull.stl"));
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const HullModel& h = t.window.state().hull;
        QCOMPARE(h.stations(), std::size_t(101));
        // Amidships the deck rises above its edge to the centreline.
        const TPoint3DDynArray& mid = h.Nuvem[50];
        QCOMPARE(mid.back().Y, 0.0f);
        TPoint3D edge = mid.front();
        // The loop takes the point with the largest Y as the deck edge; among equal values, the
        // last one wins.
        for (const TPoint3D& p : mid)
            if (p.Y >= edge.Y) edge = p;
        // The centreline point must stand more than 0.2 above that edge.
        QVERIFY(mid.back().Z > edge.Z + 0.2f);
        t.window.resize(1600, 1000);
        screenshot(&t.window, QStringLiteral("stl-bulb-hull"));
    }

    void keepOrderImportsTheOutlineAsGiven() {
        WindowUnderTest t;
        // Two stations, at X 0 and X 10, each outline a bulb whose half-breadth goes to 2, then in
        // to 0.5, then out to 3.
        const QString path = writeTemp(QStringLiteral("bulb.txt"),
                                       "0 0 0\n0 2 0\n0 2 2\n0 0.5 2.5\n0 0.5 3\n0 3 3.5\n0 3 6\n0 0 6\n"
                                       "10 0 0\n10 2 0\n10 2 2\n10 0.5 2.5\n10 0.5 3\n10 3 3.5\n10 3 6\n10 0 6\n");
        find<QCheckBox>(&t.window, "btn_checkbox_manter_ordem")->setChecked(true);
        t.importFile(path);
        QFile::remove(path);
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const TPoint3DDynArray& st = t.window.state().hull.Nuvem[0];
        QCOMPARE(st.size(), std::size_t(16));
        // Entries 10 and 11 keep the file's step from Y 2 in to 0.5, so the neck stays where the
        // file put it.
        QCOMPARE(st[10].Y, 2.0f);  // the bulb's top, then the neck
        QCOMPARE(st[11].Y, 0.5f);
    }

    void refusalsLeaveTheWindowEmpty() {
        meshes::Corners holed = meshes::box(100, 20, 10);
        // Dropping the last three corners removes one triangle, leaving the 3 open edges the first
        // message reports.
        holed.resize(holed.size() - 3);
        const QString open = writeTemp(QStringLiteral("open.stl"), meshes::binaryStl(holed));
        // The tall box's longest side lies along Z, which triggers the slice-axis refusal.
        const QString box = writeTemp(QStringLiteral("tall.stl"), meshes::binaryStl(meshes::box(10, 20, 100)));
        const struct {
            QString path, scale, message;
        } cases[] = {
            {open, QStringLiteral("1"), QStringLiteral("A malha tem 3 arestas abertas")},
            {box, QStringLiteral("1"), QString::fromUtf8(kMsgSliceAxis)},
            {box, QStringLiteral("abc"), notANumberMessage(QStringLiteral("abc"))},
            {box, QStringLiteral("-1"), QString::fromUtf8(kMsgSliceScale)},
            // for the size the scale leaves, not for the direction of the longest side
            {box, QStringLiteral("0,0000001"), QString::fromUtf8(kMsgSliceSmall)},
        };
        // Each case gets a fresh window and must produce exactly one message starting with the
        // expected text. It must also leave the hull empty and btn_cotas enabled.
        for (const auto& c : cases) {
            WindowUnderTest t;
            type(&t.window, "edit_escala", c.scale);
            t.importFile(c.path);
            QCOMPARE(t.platform.messages.size(), 1);
            QVERIFY2(t.platform.last().text.startsWith(c.message), qPrintable(t.platform.last().text));
            QVERIFY(t.window.state().hull.empty());
            QVERIFY(find(&t.window, "btn_cotas")->isEnabled());
        }
        // The two files are shared by several cases, so they are removed only after the loop.
        QFile::remove(open);
        QFile::remove(box);
    }
};

QTEST_MAIN(StlImportTest)
#include "test_stl_import.moc"
