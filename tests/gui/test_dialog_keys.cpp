// The keyboard in the dialogs and in "Curvas e Tabelas": every table is one
// Tab stop (the arrows walk its cells), Enter means OK and Escape cancels or
// closes, so a user without a mouse can commit, leave and come back.
#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "window/ConditionPanel.h"
#include "window/ItemsDialog.h"
#include "window/SpacesDialog.h"
#include "window/WeatherDialog.h"
#include "window/booklet/BookletLauncher.h"
#include "window/booklet/BookletWindow.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Sets the window active both on the widget and through QApplication, then waits for Qt to report
// it active. The result is false if that wait times out, so callers wrap it in QVERIFY before they
// send any keys.
bool activate(QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Focus in the table's cell (row, 0); Tab and Shift+Tab must both leave it
// within one key, wherever the current cell is.
void tabLeavesTable(QTableWidget* table, int row) {
    // The loop runs twice: once with no modifier, which is Tab, and once with Shift, which is
    // Shift+Tab. Both directions must leave the table.
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        table->setFocus(Qt::OtherFocusReason);
        // The current cell is set after the focus is placed, so each key starts from column 0 of
        // the given row. That row must already exist, which is why every caller adds a row first.
        table->setCurrentCell(row, 0);
        // Waits for the focus to actually land on the table. Without this, the Tab could be sent
        // while another widget still holds the focus, and the check would not test the table at
        // all.
        QTRY_COMPARE(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Tab, mods);
        // One key press must take the focus out of the table. On failure, the table's object name
        // is printed to say which grid kept it.
        QVERIFY2(QApplication::focusWidget() != table, qPrintable(table->objectName()));
        // The column is still 0, so the Tab was not used up as a move to the next cell.
        QCOMPARE(table->currentColumn(), 0);
    }
    // The arrows still walk the cells.
    table->setFocus(Qt::OtherFocusReason);
    // The loop left the focus elsewhere, so it is put back. One Right arrow from column 0 must
    // then reach column 1, which means the table needs at least two columns.
    table->setCurrentCell(row, 0);
    QTest::keyClick(table, Qt::Key_Right);
    QCOMPARE(table->currentColumn(), 1);
}

// Finds the dialog by object name among the main window's children. If it is missing, qFatal
// aborts the whole run instead of failing one check.
ItemsDialog* openItems(WindowUnderTest& t) {
    click(&t.window, "btn_itens");
    auto* d = t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens"));
    if (!d) qFatal("the items editor did not open");
    (void)QTest::qWaitForWindowExposed(d);
    return d;
}

// The Tab stops of a window in order: focusable by Tab and shown.
QStringList tabStops(QWidget* window) {
    QStringList out;
    // The focus chain is circular, so the walk starts after the window and ends when it comes back
    // to it. The window itself is examined on that last step.
    QWidget* w = window;
    do {
        w = w->nextInFocusChain();
        // A widget counts only if Tab can focus it, it is shown whenever the window is, and it is
        // enabled. Unnamed widgets are listed by class name, which is how a stray QScrollArea
        // would show up.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    } while (w != window);
    return out;
}

}  // namespace

// Each slot builds its own WindowUnderTest, so no dialog or hull carries over from one slot to the
// next.
class DialogKeysTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it constructs the QApplication. Application-level setup
    // therefore waits for initTestCase, once qApp exists.
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    void itemsTablesAreOneTabStopEnterCommitsEscapeCancels() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        // The panel is looked up before the dialog opens, so its item list can still be read after
        // the dialog is destroyed.
        auto* panel = find<ConditionPanel>(&t.window, "layout_entry_data");

        ItemsDialog* d = openItems(t);
        QVERIFY(activate(d));
        // Adding a row gives the grid the row 0 that tabLeavesTable places the cursor in.
        click(d, "btn_itens_adicionar");
        tabLeavesTable(d->StringGrid_Itens, 0);
        tabLeavesTable(find<QTableWidget>(d, "StringGrid_ItensTotais"), 0);
        // Escape drops the new row.
        d->StringGrid_Itens->setFocus(Qt::OtherFocusReason);
        // Escape is sent to the grid itself, so it must reach the dialog from inside a table that
        // has focus.
        QTest::keyClick(d->StringGrid_Itens, Qt::Key_Escape);
        // findChild keeps finding a dialog that is only hidden, so this waits for the dialog to be
        // gone from the window's children. From here on, d must not be used.
        QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));
        // The row added before Escape did not reach the panel.
        QVERIFY(panel->items().empty());

        // Enter from the table commits it.
        d = openItems(t);
        QVERIFY(activate(d));
        click(d, "btn_itens_adicionar");
        d->StringGrid_Itens->setFocus(Qt::OtherFocusReason);
        // Return from inside the grid commits the dialog. The single added row becomes exactly one
        // item on the panel.
        QTest::keyClick(d->StringGrid_Itens, Qt::Key_Return);
        QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));
        QCOMPARE(panel->items().size(), std::size_t(1));
    }

    // "Compartimentos..." and "Aberturas...": the same keys as "Itens...";
    // the tank rows of "Itens..." are one Tab stop too.
    void spacesTablesAreOneTabStopEnterCommitsEscapeCancels() {
        const struct {
            const char *button, *dialog, *add;
        } cases[] = {{"btn_compartimentos", "dlg_compartimentos", "btn_compartimentos_adicionar"},
                     {"btn_aberturas", "dlg_aberturas", "btn_aberturas_adicionar"}};
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        // Works like openItems, but for either spaces dialog, which it finds by the name given.
        const auto open = [&](const char* button, const char* name) {
            click(&t.window, button);
            auto* d = t.window.findChild<SpacesDialog*>(QLatin1String(name));
            if (!d) qFatal("%s did not open", name);
            (void)QTest::qWaitForWindowExposed(d);
            return d;
        };
        for (const auto& c : cases) {
            SpacesDialog* d = open(c.button, c.dialog);
            QVERIFY(activate(d));
            click(d, c.add);
            tabLeavesTable(d->table, 0);
            d->table->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(d->table, Qt::Key_Escape);
            QTRY_VERIFY(!t.window.findChild<SpacesDialog*>(QLatin1String(c.dialog)));
            d = open(c.button, c.dialog);
            // Zero rows on reopening show that Escape discarded the addition and did not just hide
            // the dialog.
            QCOMPARE(d->table->rowCount(), 0);  // Escape dropped the row
            QVERIFY(activate(d));
            click(d, c.add);
            // Only the compartments row gets a density of 1 before Return. The check after the
            // dialog closes requires that the commit posted no message.
            if (d->kind() == SpacesDialog::Kind::compartments)
                d->table->item(0, SpacesDialog::cDens)->setText(QStringLiteral("1"));
            d->table->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(d->table, Qt::Key_Return);
            QTRY_VERIFY(!t.window.findChild<SpacesDialog*>(QLatin1String(c.dialog)));
            QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
            d = open(c.button, c.dialog);
            QCOMPARE(d->table->rowCount(), 1);  // Enter kept it
            // Closes through the matching cancel button, so the next case starts with no spaces
            // dialog open.
            click(d, c.dialog == std::string("dlg_aberturas") ? "btn_aberturas_cancelar" : "btn_compartimentos_cancelar");
        }
        ItemsDialog* d = openItems(t);
        QVERIFY(activate(d));
        click(d, "btn_tanques_adicionar");
        // One row confirms that the tank button created the row that tabLeavesTable needs.
        QCOMPARE(d->StringGrid_Tanques->rowCount(), 1);
        tabLeavesTable(d->StringGrid_Tanques, 0);
    }

    void windageTableIsOneTabStopEnterAcceptsEscapeCancels() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        type(w, "edit_calado", QStringLiteral("4"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGz", QStringLiteral("6"));
        click(w, "btn_entry_data_apply");
        click(w, "btn_rotate");  // the criteria's panel opens once a sweep has run
        // Waits up to 20 s for Timer1 to stop before the wind dialog is opened.
        QTRY_VERIFY_WITH_TIMEOUT(!find<QTimer>(w, QStringLiteral("Timer1"))->isActive(), 20000);
        click(w, "btn_vento_parametros");
        // The same dialog object is reused for both rounds, so closing it here hides it. The items
        // and spaces dialogs, by contrast, disappear from the window's children.
        auto* d = find<WeatherDialog>(&t.window, QStringLiteral("dialog_vento"));
        QTRY_VERIFY(d->isVisible());
        QVERIFY(activate(d));
        click(d, "btn_vento_adicionar");
        auto* table = find<QTableWidget>(d, "StringGrid_Vento");
        tabLeavesTable(table, 0);
        table->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(table, Qt::Key_Escape);
        // Escape hides the dialog and leaves its result as Rejected.
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));

        click(&t.window, "btn_vento_parametros");
        QTRY_VERIFY(d->isVisible());
        QVERIFY(activate(d));
        click(d, "btn_vento_adicionar");
        table->setFocus(Qt::OtherFocusReason);
        // This uses Key_Enter, the keypad key, where the other tests use Return. Between them,
        // both keys are checked as OK.
        QTest::keyClick(table, Qt::Key_Enter);
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The accepted dialog reports the one windage row that was added before Enter.
        QCOMPARE(d->inputs().windage.size(), std::size_t(1));
    }

    void bookletTablesLetTheKeyboardOutAndEscapeCloses() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        click(&t.window, "btn_curvas");
        // QPointer becomes null if Escape deletes the window. This lets the final check accept
        // either deletion or hiding.
        QPointer<BookletWindow> b = bookletLauncher(t.window)->booklet();
        QVERIFY(b);
        QVERIFY(activate(b));
        click(b, "btn_curvas_calcular");
        // Polls running() for up to 60 s until the curve calculation ends.
        QVERIFY(QTest::qWaitFor([&] { return !b->running(); }, 60000));
        QTableWidget* table = b->curvesTab.table;
        QVERIFY(table->rowCount() > 0);
        // Row 3 is used, so the calculation must produce at least four rows. This checks Tab from
        // a row other than the first.
        tabLeavesTable(table, 3);

        // Ctrl+Tab from the table reaches the next tab.
        auto* tabs = find<QTabWidget>(b, "tabs_booklet");
        table->setFocus(Qt::OtherFocusReason);
        // Ctrl+Tab sent to the table must switch the tab widget to index 1, so the table must not
        // keep that key for itself.
        QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);

        // Escape closes the window from wherever the focus is.
        QWidget* focus = QApplication::focusWidget();
        // Whatever Qt focused after the tab switch must lie inside the booklet, so that the Escape
        // sent to it belongs to this window.
        QVERIFY(focus && b->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Escape);
        QTRY_VERIFY(b.isNull() || !b->isVisible());
    }

    void tabOrderFollowsWhatTheUserSees() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        type(w, "edit_calado", QStringLiteral("4"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGz", QStringLiteral("6"));
        click(w, "btn_entry_data_apply");
        // tabStops skips disabled widgets. If the PDF button were disabled, indexOf would give -1,
        // and the neighbour checks below would compare against the empty strings that value()
        // returns out of range.
        QVERIFY(find(w, "btn_relatorio")->isEnabled());
        const QStringList stops = tabStops(w);
        // No stop without a name of its own (the inputs' scroll box).
        QVERIFY2(!stops.contains(QStringLiteral("QScrollArea")) && !stops.contains(QStringLiteral("ScrollBox1")),
                 qPrintable(stops.join(QLatin1Char(' '))));
        // The project's buttons in their order, right after the hull panel's own controls.
        const qsizetype abrir = stops.indexOf(QStringLiteral("btn_abrir_projeto"));
        QVERIFY(abrir >= 0);
        // value() returns an empty string past the end of the list, so a button in the last place
        // fails the compare instead of reading out of range.
        QCOMPARE(stops.value(abrir + 1), QStringLiteral("btn_salvar_projeto"));
        QVERIFY2(abrir < stops.indexOf(QStringLiteral("btn_entry_data_change")),
                 qPrintable(stops.join(QLatin1Char(' '))));
        // "Relatório PDF..." below the results' check boxes, before the table.
        const qsizetype pdf = stops.indexOf(QStringLiteral("btn_relatorio"));
        // The PDF button's stop must directly follow the results' last help button.
        QCOMPARE(stops.value(pdf - 1), QStringLiteral("btn_speed_img_question_results_2"));
        // Only the prefix of the next stop's name is compared.
        QVERIFY(stops.value(pdf + 1).startsWith(QStringLiteral("StringGrid_DadosHid")));

        // KN's inputs along their rows.
        click(w, "btn_curvas");
        BookletWindow* b = bookletLauncher(t.window)->booklet();
        // Tab 1 is selected so that KN's inputs are shown, since tabStops ignores widgets that are
        // not visible.
        b->tabs->setCurrentIndex(1);
        // Checking fixed trim is what puts edit_kn_trim into the expected list, as the eighth of
        // the stops that follow the displacement field.
        click(b, "btn_checkbox_kn_trim_fixo");
        const QStringList kn = tabStops(b);
        const qsizetype first = kn.indexOf(QStringLiteral("edit_kn_desloc"));
        QCOMPARE(kn.mid(first, 8), (QStringList{"edit_kn_desloc", "edit_kn_angulos", "edit_kn_dens",
                                                "btn_checkbox_kn_massa", "btn_checkbox_kn_volume",
                                                "btn_checkbox_kn_trim_livre", "btn_checkbox_kn_trim_fixo",
                                                "edit_kn_trim"}));
    }
};

QTEST_MAIN(DialogKeysTest)
#include "test_dialog_keys.moc"
