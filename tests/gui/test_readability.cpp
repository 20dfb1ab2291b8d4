// Reading the window: the IMO criteria with their names, units and
// relations, one Tab stop per result table, disabled controls that look so,
// and texts with enough contrast against what lies under them.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Converts one 0–255 sRGB channel to linear light. Small values scale linearly and the rest follow
// the 2.4 power curve, so 0 gives 0 and 255 gives 1.
double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    // Relative luminance weights the linear channels, green most heavily. Pure white gives 0.2126
    // + 0.7152 + 0.0722 = 1 and black gives 0.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
// The ratio is the same whichever colour comes first and runs from 1 (equal luminance) to 21.
// White on black gives (1 + 0.05) / (0 + 0.05) = 21, and the checks here require 3 or more.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Enabled widgets read the Active group and disabled ones the Disabled group. The Inactive group
// is never consulted, so results do not depend on whether the test window has focus.
QPalette::ColorGroup group(const QWidget* w) { return w->isEnabled() ? QPalette::Active : QPalette::Disabled; }

// What a text is drawn on: an edit's field, a button's face, a 3D view it
// is laid over (steel blue), or the nearest panel that paints its own background.
QColor backgroundOf(const QWidget* w) {
    // Edits and push buttons paint their own field or face, so their palette gives the ground
    // directly without looking at ancestors.
    if (qobject_cast<const QLineEdit*>(w)) return w->palette().color(group(w), QPalette::Base);
    if (qobject_cast<const QPushButton*>(w)) return w->palette().color(group(w), QPalette::Button);
    // Climbs from the parent outward. At each level a covering sibling drawn before the text's
    // branch wins over that level's own fill, and the first level that yields a colour ends the
    // search.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        // The topmost sibling under the text's branch that covers it.
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        const QWidget* under = nullptr;
        // Children come in stacking order, so siblings seen before the text's branch lie beneath
        // it, and a later qualifying sibling overwrites an earlier one, leaving the topmost. Only
        // siblings that are visible, contain the whole text rectangle and paint a background (or
        // are GL views) count.
        for (const QObject* o : p->children()) {
            const auto* c = qobject_cast<const QWidget*>(o);
            if (!c) continue;
            // Siblings after this point are stacked above the text and cannot be its ground.
            if (c == w || c->isAncestorOf(w)) break;
            if (c->isVisible() && c->geometry().contains(r) &&
                (c->autoFillBackground() || qobject_cast<const QOpenGLWidget*>(c)))
                under = c;
        }
        // A GL view's pixels are not in any palette, so the fixed steel blue stands for it.
        if (qobject_cast<const QOpenGLWidget*>(under)) return QColor(0x46, 0x82, 0xb4);
        if (under) return under->palette().color(group(under), under->backgroundRole());
        if (p->autoFillBackground()) return p->palette().color(group(p), p->backgroundRole());
    }
    // With no painting ancestor, the text sits on the top-level window's Window colour in its
    // palette's current group.
    return w->window()->palette().color(QPalette::Window);
}

QColor foregroundOf(const QWidget* w) {
    // An edit's text uses the Text role, matching the Base role its field is measured against.
    if (qobject_cast<const QLineEdit*>(w)) return w->palette().color(group(w), QPalette::Text);
    return w->palette().color(group(w), w->foregroundRole());
}

// Buttons (check boxes included), labels, edits and group-box titles carry text. Any other widget
// yields an empty string and is skipped by the checks.
QString textOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

// Dimmed by the opacity the layout gives unusable controls.
bool dimmed(const QWidget* w) {
    // Checks the widget itself and then every ancestor, since an opacity effect on a container
    // fades everything inside it.
    for (; w; w = w->parentWidget())
        if (auto* e = qobject_cast<const QGraphicsOpacityEffect*>(w->graphicsEffect()); e && e->opacity() < 1) return true;
    return false;
}

// Every shown text that is not dimmed reads at 3:1 or better.
void expectReadable(const QWidget* root, const char* stage) {
    // Counting guards against a filter that skips everything: the test fails unless more than 40
    // texts were actually measured.
    int checkedTexts = 0;
    for (const QWidget* c : root->findChildren<QWidget*>()) {
        if (!c->isVisible() || dimmed(c) || textOf(c).trimmed().isEmpty()) continue;
        const double k = contrast(foregroundOf(c), backgroundOf(c));
        QVERIFY2(k >= 3.0, qPrintable(QStringLiteral("%1: '%2' (%3) reads %4:1 on %5")
                                          .arg(QLatin1String(stage), textOf(c), c->objectName())
                                          .arg(k, 0, 'f', 2)
                                          .arg(backgroundOf(c).name())));
        ++checkedTexts;
    }
    QVERIFY(checkedTexts > 40);
}

// Finds the label beside an edit on the same row: a direction below zero looks left, above zero
// looks right. Only direct children of the edit's parent count, and a label is on the row when its
// centre lies within half the edit's height of the edit's centre. The closest label with a
// positive gap wins; touching or overlapping labels are ignored, ties keep the first found, and
// null comes back when none qualifies.
QLabel* nearestLabel(const QWidget* edit, int direction) {
    const QWidget* panel = edit->parentWidget();
    const QRect e = edit->geometry();
    QLabel* best = nullptr;
    int bestGap = 1 << 30;
    for (QLabel* l : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = l->geometry();
        if (std::abs(r.center().y() - e.center().y()) > e.height() / 2) continue;
        // QRect::right() is the last pixel column, so a label ending one column before the edit
        // gives a gap of 1.
        const int gap = direction < 0 ? e.left() - r.right() : r.left() - e.right();
        if (gap > 0 && gap < bestGap) bestGap = gap, best = l;
    }
    return best;
}

// What the screen shows of a control's text: on the window's rendering, the
// commonest colour of its area is the ground, the pixel farthest from it the text.
double renderedContrast(const QImage& shot, const QWidget* window, const QWidget* c) {
    QRect area(c->mapTo(window, QPoint(0, 0)), c->size());
    if (const auto* box = qobject_cast<const QCheckBox*>(c)) {
        // The caption only, without the tick box's frame.
        QStyleOptionButton opt;
        opt.initFrom(box);
        // The contents rectangle comes in the box's own coordinates, so it is shifted by the box's
        // position in the window.
        area = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).translated(area.topLeft());
    }
    // Shrinking by 2 px on each side keeps frame pixels out of the count, and the intersection
    // keeps pixel reads inside the image.
    area = area.adjusted(2, 2, -2, -2) & shot.rect();  // inside a button's rim
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++count[shot.pixel(x, y)];
    // The most frequent colour is taken as the ground. Among equally frequent colours, the first
    // one met in hash order wins.
    QRgb ground = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) most = it.value(), ground = it.key();
    // The search starts at 1.0, the lowest possible ratio, so an area of one colour, or an empty
    // area, returns 1 and fails the 3:1 checks.
    double best = 1.0;
    for (auto it = count.cbegin(); it != count.cend(); ++it) best = std::max(best, contrast(QColor(it.key()), QColor(ground)));
    return best;
}

}  // namespace

class ReadabilityTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it constructs the application object, so setup that must
    // precede QApplication goes here.
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void imoCriteriaCarryTheirNamesUnitsAndRelations() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        // Each row names an edit by object name, gives its expected accessible name, and gives the
        // texts of the labels directly left and right of it on its row.
        struct Case {
            const char* edit;
            const char* accessible;
            const char* before;
            const char* after;
        };
        // clang-format off
        const Case cases[] = {
            {"edit_cr1_de", "Critério 1 - Área De [º]", "De", "Até"},
            {"edit_cr1_ate", "Critério 1 - Área Até [º]", "Até", "º"},
            {"edit_cr1_valor", "Critério 1 - Área Valor ['x'.rad]", ">", "'x'.rad"},
            {"edit_cr2_de", "Critério 2 - Área De [º]", "De", "Até"},
            {"edit_cr2_ate", "Critério 2 - Área Até [º]", "Até", "º"},
            {"edit_cr2_valor", "Critério 2 - Área Valor ['x'.rad]", ">", "'x'.rad"},
            {"edit_cr3_de", "Critério 3 - Área De [º]", "De", "Até"},
            {"edit_cr3_ate", "Critério 3 - Área Até [º]", "Até", "º"},
            {"edit_cr3_valor", "Critério 3 - Área Valor ['x'.rad]", ">", "'x'.rad"},
            {"edit_cr4_em", "Critério 4 - GZ(theta) GZ em [º]", "GZ em", "º"},
            {"edit_cr4_valor", "Critério 4 - GZ(theta) Valor ['x']", ">", "'x'"},
            {"edit_cr5_valor", "Critério 5 - max(GZ) theta [º]", "theta >", "º"},
            {"edit_cr6_valor", "Critério 6 - GM Inicial Valor ['x']", "GM Inicial >", "'x'"},
        };
        // clang-format on
        for (const Case& c : cases) {
            const auto* e = find<QLineEdit>(w, QLatin1String(c.edit));
            QCOMPARE(e->accessibleName(), QString::fromUtf8(c.accessible));
            const QLabel* before = nearestLabel(e, -1);
            const QLabel* after = nearestLabel(e, +1);
            QVERIFY2(before && before->text() == QString::fromUtf8(c.before), c.edit);
            QVERIFY2(after && after->text() == QString::fromUtf8(c.after), c.edit);
            // Its text is whole inside the edit.
            QVERIFY2(e->width() >= e->fontMetrics().horizontalAdvance(e->text()) + 8, c.edit);
        }
        // The criterion names, in order, each above its row.
        QStringList names;
        // Direct child labels are visited in child order, so the comparison checks the order the
        // panel holds them in. Only texts beginning with "Critério" are collected.
        for (const QLabel* l : find(w, "panel_IMO_pers")->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text().startsWith(QStringLiteral("Critério"))) names << l->text();
        QCOMPARE(names, (QStringList{"Critério 1 - Área", "Critério 2 - Área", "Critério 3 - Área",
                                     "Critério 4 - GZ(theta)", "Critério 5 - max(GZ)", "Critério 6 - GM Inicial"}));

        // Personalised criteria: the panel opens, the pair reads black/bold and grey.
        find(w, "panel_IMO")->setEnabled(true);
        click(w, "btn_checkbox_IMO_pers");
        QVERIFY(find(w, "panel_IMO_pers")->isEnabled());
        screenshot(find(w, "panel_IMO"), QStringLiteral("imo_criteria_personalised"));
        // After switching back to the original criteria, the personalised box's caption is checked
        // by palette colours in that state.
        click(w, "btn_checkbox_IMO_original");
        const auto* pers = find<QCheckBox>(w, "btn_checkbox_IMO_pers");
        QVERIFY(contrast(foregroundOf(pers), backgroundOf(pers)) >= 3.0);
    }

    void controlsDisabledOneByOneReadAtThreeToOne() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        int seen = 0;
        // Runs twice, so faded controls are measured both on the empty window and after a hull is
        // loaded.
        for (const bool loaded : {false, true}) {
            if (loaded) t.importFile(sample("box_barge.txt"));
            // The short wait lets pending layout and paint events run before the window is
            // grabbed.
            QTest::qWait(50);
            const QImage shot = w->grab().toImage();
            for (const QWidget* c : w->findChildren<QWidget*>()) {
                const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(c->graphicsEffect());
                // Only controls that carry their own fade below full opacity, sit under no faded
                // ancestor, have text, are not edits and are wholly on screen get measured. A
                // faded container is measured once rather than through each child, and pixels come
                // from the grab because the palette does not reflect the blending.
                if (!c->isVisible() || !effect || effect->opacity() >= 1 || dimmed(c->parentWidget()) ||
                    textOf(c).trimmed().isEmpty() || qobject_cast<const QLineEdit*>(c) ||
                    c->visibleRegion().boundingRect() != c->rect())  // scrolled out of the column's view
                    continue;
                const double k = renderedContrast(shot, w, c);
                QVERIFY2(k >= 3.0, qPrintable(QStringLiteral("'%1' (%2) reads %3:1")
                                                  .arg(textOf(c), c->objectName())
                                                  .arg(k, 0, 'f', 2)));
                ++seen;
            }
        }
        // At least five faded texts must have been measured over both stages.
        QVERIFY(seen >= 5);
    }

    void aResultTableIsOneTabStop() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        // A hull, a draft and a centre of gravity are applied so the detailed table has rows, and
        // no message may appear.
        t.importFile(sample("wigley.txt"));
        type(w, "edit_calado", QStringLiteral("6,25"));
        type(w, "edit_CGx", QStringLiteral("50"));
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        click(w, "btn_checkbox_DHD");
        auto* table = find<QTableWidget>(w, "StringGrid_DadosHid_Detalh");
        // QTRY_VERIFY polls while events run, because the table appears only after the check box's
        // click is processed.
        QTRY_VERIFY(table->isVisible());
        QVERIFY(table->rowCount() >= 41);
        table->setFocus();
        // Focus can arrive asynchronously, so it is polled rather than checked once.
        QTRY_VERIFY(table->hasFocus());
        table->setCurrentCell(0, 0);
        // The arrows walk the cells.
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Right);
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 1);
        // One Tab leaves the table, and the export button is a few stops on.
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        // The Tab that left the table already counts as one stop, and the loop gives up after ten.
        int stops = 1;
        while (stops < 10 && QApplication::focusWidget()->objectName() != QLatin1String("btn_export_itemlist")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ++stops;
        }
        QVERIFY2(stops < 10, qPrintable(QApplication::focusWidget()->objectName()));
        // Shift+Tab comes back to the table in as many stops.
        for (int k = 0; k < stops; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(table->hasFocus());
    }

    void disabledControlsLookSoAndTextsReadAtThreeToOne() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        // At start-up the condition panel is disabled (not dimmed): its edits
        // look unlike the enabled ones at a glance, yet read.
        const auto* off = find<QLineEdit>(w, "edit_calado");
        QVERIFY(!off->isEnabled());
        const auto* on = find<QLineEdit>(w, "edit_cr1_de");
        find(w, "panel_IMO")->setEnabled(true);
        find(w, "panel_IMO_pers")->setEnabled(true);
        QVERIFY(on->isEnabled());
        const QColor fieldOff = backgroundOf(off), fieldOn = backgroundOf(on);
        // Lightness is on Qt's 0–255 scale. The enabled field must be at least 30 lighter than the
        // disabled one, and the disabled text at least 80 lighter than the enabled text.
        QVERIFY2(fieldOn.lightness() - fieldOff.lightness() >= 30,
                 qPrintable(fieldOn.name() + QStringLiteral(" / ") + fieldOff.name()));
        QVERIFY(foregroundOf(off).lightness() - foregroundOf(on).lightness() >= 80);
        // Disabling the panels again restores the start-up state before the screenshot and the
        // readability sweep.
        find(w, "panel_IMO_pers")->setEnabled(false);
        find(w, "panel_IMO")->setEnabled(false);
        screenshot(&t.window, QStringLiteral("readability_start"));
        expectReadable(w, "start-up");

        // Each later stage reruns the full sweep on the window as that action leaves it.
        t.importFile(sample("box_barge.txt"));
        expectReadable(w, "hull loaded");
        click(w, "btn_checkbox_analise");
        expectReadable(w, "analysis mode");
        click(w, "btn_checkbox_visualizar");
        expectReadable(w, "analysis mode with the hull");
    }
};

QTEST_MAIN(ReadabilityTest)
#include "test_readability.moc"
