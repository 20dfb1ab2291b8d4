// Weight items through the real window: the "Itens..." editor and its
// totals, the locked mass and CG edits, the particulars' three extra rows,
// the refusals.
#include <QApplication>
#include <QCheckBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "window/ConditionPanel.h"
#include "window/ItemsDialog.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Drives the items editor and the condition panel of a real window opened on the box barge sample.
// Helpers add rows through the editor's add button and fill cells as text. The tests then read the
// totals grid, the locked mass and CG edits, and the hydrostatic table. Each test builds its own
// WindowUnderTest, imports the sample first and opens the editor by its button; the editor is
// found by object name and is gone once OK or cancel closes it. Messages the window would show
// land in the fake platform, whose last entry and queued answers the tests read and set.
ItemsDialog* openEditor(const MainWindow& w) {
    click(&w, "btn_itens");
    auto* dlg = w.findChild<ItemsDialog*>(QStringLiteral("dlg_itens"));
    // qFatal ends the whole run, since every later step would use the editor pointer.
    if (!dlg) qFatal("the items editor did not open");
    return dlg;
}

// A cell with no item yet gets a new one, which the table then owns; an existing item only gets
// its text replaced.
void setCell(QTableWidget* t, int r, int c, const QString& text) {
    auto* it = t->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(r, c, it);
    }
    it->setText(text);
}

// A row typed as a user would, in the window's decimal comma.
void typeRow(ItemsDialog* d, const QStringList& cells) {
    click(d, "btn_itens_adicionar");
    // The add button appends at the bottom, so the new row is the last one; cells past the list's
    // length are left as the button made them.
    const int r = d->StringGrid_Itens->rowCount() - 1;
    for (int c = 0; c < cells.size(); ++c) setCell(d->StringGrid_Itens, r, c, cells[c]);
}

QStringList names(const ItemsDialog* d) {
    QStringList out;
    // Column 0 holds the item's name, and each row is expected to have an item there.
    for (int r = 0; r < d->StringGrid_Itens->rowCount(); ++r) out << d->StringGrid_Itens->item(r, 0)->text();
    return out;
}

// The box barge's lightship and a partly filled ballast tank.
void typeBargeItems(ItemsDialog* d) {
    // The light ship has only mass and centres; the ballast row leaves FSM empty and gives l, b
    // and ρl, so its moment comes from the surface.
    typeRow(d, {"Peso leve", "6000", "50", "0", "5", "", "", "", ""});
    typeRow(d, {"Lastro", "2200", "50", "0", "2", "", "20", "10", "1,025"});
}

}  // namespace

class ItemsWindowTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before the QApplication exists, and initTestCase finishes the setup
    // once qApp is set.
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    // The locked edits show a large total whole, not its first digits.
    void aLargeTotalReadsWholeInTheLockedEdits() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        auto* panel = find<ConditionPanel>(&t.window, "layout_entry_data");
        // One item is set on the panel directly, without the editor, and ticking the items box
        // makes the locked edits show its mass and centres.
        panel->setItems({{"Carga", 53000.0, 123.4567, -1.25, 18.5}});
        click(&t.window, "btn_checkbox_itens");
        for (const char* name : {"edit_desloc", "edit_CGx", "edit_CGy", "edit_CGz"}) {
            const auto* e = find<QLineEdit>(&t.window, QLatin1String(name));
            // The text and the edit's inner margins (frame and text margin) fit its width.
            const int needs = e->fontMetrics().horizontalAdvance(e->text()) + 8;
            QVERIFY2(e->width() >= needs, qPrintable(QStringLiteral("%1 '%2': %3 < %4")
                                                         .arg(QLatin1String(name), e->text())
                                                         .arg(e->width())
                                                         .arg(needs)));
        }
        // Four decimals with a decimal comma: 53000 shows as 53000,0000, the text whose width was
        // just checked.
        QCOMPARE(find<QLineEdit>(&t.window, "edit_desloc")->text(), QStringLiteral("53000,0000"));
        // The column keeps its width: the start layout is unchanged.
        QCOMPARE(t.window.centralWidget()->size(), QSize(885, 510));
        const QWidget* box = find(&t.window, "layout_entry_data");
        // QTRY retries while the layout settles; the mass edit must lie wholly inside the panel,
        // measured in the panel's coordinates.
        QTRY_VERIFY(box->rect().contains(QRect(find(&t.window, "edit_desloc")->mapTo(box, QPoint(0, 0)),
                                             find(&t.window, "edit_desloc")->size())));
        // The panel also must not be squeezed below the height its contents ask for.
        QTRY_VERIFY(box->height() >= box->minimumSizeHint().height());
        screenshot(find(&t.window, "layout_entry_data"), QStringLiteral("items-large-total"));
    }

    // One path end to end: typed items, their totals, the locked edits, the applied table with its
    // three extra rows, then Alterar and the items turned off.
    void editorTotalsLockedEditsAndParticulars() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        const QWidget* w = &t.window;
        ItemsDialog* d = openEditor(t.window);
        typeBargeItems(d);
        // Traced from typeBargeItems: mass 6000 + 2200 = 8200; solid KG (6000·5 + 2200·2)/8200 =
        // 34400/8200 = 4,1951; the tank's 1,025·20·10³/12 ≈ 1708,3 t·m over 8200 t gives 0,2083;
        // fluid KG 4,1951 + 0,2083 = 4,4035.
        const QStringList totals = {"8200,0000", "50,0000", "0,0000", "4,1951", "0,2083", "4,4035"};
        for (int c = 0; c < totals.size(); ++c) QCOMPARE(cell(d, "StringGrid_ItensTotais", 0, c), totals[c]);
        d->resize(760, 300);
        screenshot(d, QStringLiteral("items-editor"));
        click(d, "btn_itens_ok");
        // OK closes the editor and removes it from the window's children, possibly not at once,
        // hence QTRY.
        QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));

        // Chosen items lock the mass mode and show their totals.
        click(w, "btn_checkbox_itens");
        // Items force the mass-mode box on and disable the maximum-draft box.
        QVERIFY(find<QCheckBox>(w, "btn_checkbox_desloc")->isChecked());
        QVERIFY(!ownEnabled(find(w, "btn_checkbox_calado_maximo")));
        const std::pair<const char*, const char*> shown[] = {
            {"edit_desloc", "8200,0000"}, {"edit_CGx", "50,0000"}, {"edit_CGy", "0,0000"}, {"edit_CGz", "4,4035"}};
        // Each locked edit shows an editor total and is read-only; edit_CGz carries the fluid KG
        // 4,4035, not the solid 4,1951.
        for (const auto& [edit, text] : shown) {
            QCOMPARE(find<QLineEdit>(w, edit)->text(), QString::fromLatin1(text));
            QVERIFY2(find<QLineEdit>(w, edit)->isReadOnly(), edit);
        }
        screenshot(&t.window, QStringLiteral("items-window-885x510"));

        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        auto* dh = find<QTableWidget>(w, "StringGrid_DadosHid");
        // With items applied the table has 31 rows: the usual 28, plus solid KG, free surface
        // correction and fluid KG in rows 28 to 30.
        QCOMPARE(dh->rowCount(), 31);
        const std::pair<int, const char*> rows[] = {
            {5, "8200,0000"}, {27, "5,9299"}, {28, "4,1951"}, {29, "0,2083"}, {30, "4,4035"}};
        for (const auto& [r, text] : rows) QCOMPARE(cell(w, "StringGrid_DadosHid", r, 1), QString::fromLatin1(text));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 28, 0), QStringLiteral("KG (sólido)"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 29, 0), QStringLiteral("Correção Sup. Livre"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 30, 0), QStringLiteral("KG (fluido)"));
        t.window.resize(1600, 1000);
        screenshot(&t.window, QStringLiteral("items-window-1600x1000"));

        // "Alterar" leaves the items chosen, the table back to its 28 rows.
        click(w, "btn_entry_data_change");
        QCOMPARE(dh->rowCount(), 28);
        // The locked CGz still shows the fluid KG after Alterar.
        QCOMPARE(find<QLineEdit>(w, "edit_CGz")->text(), QStringLiteral("4,4035"));
        // Off again: the edits are the user's.
        click(w, "btn_checkbox_itens");
        // Unticking the items box unlocks the edits and enables the maximum-draft box again.
        QVERIFY(!find<QLineEdit>(w, "edit_CGz")->isReadOnly());
        QVERIFY(ownEnabled(find(w, "btn_checkbox_calado_maximo")));
        // The same mass with the solid KG typed by hand adds no particulars rows, so the table
        // stays at 28 rows and row 27 no longer reads 5,9299.
        type(w, "edit_desloc", "8200");
        type(w, "edit_CGz", "4,1951");
        click(w, "btn_entry_data_apply");
        QCOMPARE(dh->rowCount(), 28);
        QCOMPARE(cell(w, "StringGrid_DadosHid", 27, 1), QStringLiteral("6,1382"));
    }

    // The row buttons act on the current row, and the totals follow each change.
    void rowsAreAddedDuplicatedMovedAndDeleted() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        ItemsDialog* d = openEditor(t.window);
        typeRow(d, {"A", "1", "10", "0", "1"});
        typeRow(d, {"B", "2", "20", "0", "2"});
        // Duplicate copies the current row just below it, and, as the next step shows, makes the
        // copy current.
        d->StringGrid_Itens->setCurrentCell(0, 0);
        click(d, "btn_itens_duplicar");
        QCOMPARE(names(d), (QStringList{"A", "A", "B"}));
        // The copy, renamed C, still carries A's mass of 1.
        setCell(d->StringGrid_Itens, 1, 0, "C");
        // Down moves the current row one place and keeps it current, so C ends in row 2.
        click(d, "btn_itens_descer");
        QCOMPARE(names(d), (QStringList{"A", "B", "C"}));
        QCOMPARE(d->StringGrid_Itens->currentRow(), 2);
        // Two moves up take C from row 2 to the top.
        click(d, "btn_itens_subir");
        click(d, "btn_itens_subir");
        QCOMPARE(names(d), (QStringList{"C", "A", "B"}));
        d->StringGrid_Itens->setCurrentCell(1, 0);
        click(d, "btn_itens_excluir");
        QCOMPARE(names(d), (QStringList{"C", "B"}));
        // The totals follow the deletion: C's mass 1 plus B's mass 2 gives 3.
        QCOMPARE(cell(d, "StringGrid_ItensTotais", 0, 0), QStringLiteral("3,0000"));
        // "Cancelar" keeps what was there before.
        click(d, "btn_itens_cancelar");
        QVERIFY(find<ConditionPanel>(&t.window, "layout_entry_data")->items().empty());
    }

    // OK checks the rows in order and reports the first refusal; the editor stays open until every
    // row passes.
    void refusalsNameTheRowAndTheField() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        ItemsDialog* d = openEditor(t.window);
        typeRow(d, {"Leve", "6000", "50", "0", "5"});
        typeRow(d, {"Carga", "1.000,5", "50", "0", "5"});  // a thousands separator is never a number
        typeRow(d, {"Tanque", "100", "50", "0", "2", "12", "20", "10", "1,025"});  // an FSM and a surface
        // While any row is refused, the totals row is left empty rather than showing a partial
        // sum.
        QCOMPARE(cell(d, "StringGrid_ItensTotais", 0, 0), QString());
        click(d, "btn_itens_ok");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        // The message counts rows from 1 and names the column by its header.
        QVERIFY2(t.platform.last().text.startsWith(QStringLiteral("Linha 2, coluna Massa [t]:")),
                 qPrintable(t.platform.last().text));
        QVERIFY(d->isVisible());
        // A negative mass is refused at OK, not only later at "Aplicar".
        setCell(d->StringGrid_Itens, 1, 1, "-5");
        // Clearing the platform makes last() the message from this click.
        t.platform.clear();
        click(d, "btn_itens_ok");
        QCOMPARE(t.platform.last().text,
                 QStringLiteral("Linha 2, coluna Massa [t]: deve ser um número maior ou igual a 0."));
        QVERIFY(d->isVisible());
        // A mass of 0 is accepted, so only the third row's conflict remains.
        setCell(d->StringGrid_Itens, 1, 1, "0");
        t.platform.clear();
        click(d, "btn_itens_ok");
        // The surface gives the moment: a typed FSM beside it is refused, not dropped.
        QCOMPARE(t.platform.last().text,
                 QString::fromUtf8("Linha 3, coluna FSM [t·m]: dê o FSM ou l, b e ρl, não os dois."));
        QVERIFY(d->isVisible());
        setCell(d->StringGrid_Itens, 2, 5, "0");  // a zero drops nothing
        click(d, "btn_itens_ok");
        QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));
        // All three rows are kept, the zero-mass row included.
        QCOMPARE(find<ConditionPanel>(&t.window, "layout_entry_data")->items().size(), std::size_t(3));
    }

    // The extent columns: refused at OK by row and column, kept with the
    // items, and written to a CSV that the import reads back unchanged.
    void extentsAreCheckedExportedAndImported() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        ItemsDialog* d = openEditor(t.window);
        // cXAft and the other column constants index the grid; the header text checks that
        // mapping.
        QCOMPARE(d->StringGrid_Itens->horizontalHeaderItem(ItemsDialog::cXAft)->text(), QStringLiteral("x_aft"));
        // Spread from 0 to 100 with its LCG at the middle; the comma in the name is checked later
        // by the CSV export.
        typeRow(d, {"Casco, leve", "7200", "50", "0", "5", "", "", "", "", "0", "100"});
        typeRow(d, {"Carga", "1000", "50", "0", "6", "", "", "", "", "45", ""});
        // Only five cells, with no extent, so this item stays concentrated at its LCG.
        typeRow(d, {"Ponto", "10", "20", "0", "1"});
        const struct {
            QString aft, fwd, lcg, text;
        } refused[] = {
            {"45", "", "50", "Linha 2, coluna x_fwd: dê x_aft e x_fwd juntos, ou deixe os dois vazios (massa "
                             "concentrada no LCG)."},
            {"", "55", "50", "Linha 2, coluna x_aft: dê x_aft e x_fwd juntos, ou deixe os dois vazios (massa "
                             "concentrada no LCG)."},
            {"55", "45", "50", "Linha 2, coluna x_fwd: x_aft deve ficar a ré de x_fwd."},
            // 45..55 has its middle third in 48,33..51,67: an LCG at 52 has no trapezoid.
            {"45", "55", "52", "Linha 2, coluna LCG: fora do terço médio da extensão [x_aft, x_fwd]: nenhum trapézio "
                               "sem ordenadas negativas tem o centroide aí. Alargue a extensão ou divida o item."},
        };
        // Each case rewrites row 2's x_aft, x_fwd and LCG; OK must refuse it with the exact text
        // while the editor stays open.
        for (const auto& r : refused) {
            setCell(d->StringGrid_Itens, 1, ItemsDialog::cXAft, r.aft);
            setCell(d->StringGrid_Itens, 1, ItemsDialog::cXFwd, r.fwd);
            setCell(d->StringGrid_Itens, 1, ItemsDialog::cLCG, r.lcg);
            t.platform.clear();
            click(d, "btn_itens_ok");
            QCOMPARE(t.platform.last().text, r.text);
            QVERIFY(d->isVisible());
        }
        // The edge of the middle third is taken (a trapezoid down to zero at the aft end).
        setCell(d->StringGrid_Itens, 1, ItemsDialog::cLCG, "51,6666667");
        t.platform.clear();
        click(d, "btn_itens_ok");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));
        const auto& kept = find<ConditionPanel>(&t.window, "layout_entry_data")->items();
        QCOMPARE(kept.size(), std::size_t(3));
        // Rows with both extents are kept as spread items; the row without them is not.
        QVERIFY(kept[0].spread && kept[1].spread && !kept[2].spread);
        QCOMPARE(kept[1].xAft, 45.0);
        QCOMPARE(kept[1].xFwd, 55.0);

        // Reopened, the extents are there; exported and imported back, the same cells.
        d = openEditor(t.window);
        // Reopened, row 2 shows x_fwd as typed, and the concentrated row's x_aft is empty.
        QCOMPARE(cell(d, "StringGrid_Itens", 1, ItemsDialog::cXFwd), QStringLiteral("55"));
        QCOMPARE(cell(d, "StringGrid_Itens", 2, ItemsDialog::cXAft), QString());
        QStringList before;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < ItemsDialog::kColumns; ++c) before << cell(d, "StringGrid_Itens", r, c);
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("itens.csv"));
        // The fake platform answers the next save dialog with this path.
        t.platform.saveAnswers << csv;
        click(d, "btn_itens_exportar");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // CRLF line ends under a fixed header: the name holding a comma is quoted, the empty FSM
        // is written as 0, and the extents 0 and 100 as numbers.
        QVERIFY2(text.startsWith("name,mass,lcg,tcg,vcg,fsm,x_aft,x_fwd\r\n\"Casco, leve\",7200,50,0,5,0,0,100\r\n"),
                 text.constData());
        // The concentrated row ends with two empty extent fields, which the import reads back as
        // empty cells.
        QVERIFY2(text.endsWith("Ponto,10,20,0,1,0,,\r\n"), text.constData());
        // The grid is emptied first, so the rows after import can only come from the file.
        d->StringGrid_Itens->setRowCount(0);
        t.platform.openAnswers << csv;
        click(d, "btn_itens_importar");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QStringList after;
        for (int r = 0; r < d->StringGrid_Itens->rowCount(); ++r)
            for (int c = 0; c < ItemsDialog::kColumns; ++c) after << cell(d, "StringGrid_Itens", r, c);
        QCOMPARE(after, before);

        // Items with an FSM and tanks with a surface cannot share one file: said, nothing asked.
        typeRow(d, {"Lastro", "100", "50", "0", "2", "", "20", "10", "1,025"});
        // Row 3 (Ponto) gets an FSM of 3, while the appended Lastro row is given by l, b and ρl.
        setCell(d->StringGrid_Itens, 2, ItemsDialog::cFSM, "3");
        const int asked = t.platform.saveRequests;
        click(d, "btn_itens_exportar");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        // An unchanged count of save requests shows the refusal came before any save dialog.
        QCOMPARE(t.platform.saveRequests, asked);
        click(d, "btn_itens_cancelar");
    }
};

QTEST_MAIN(ItemsWindowTest)
#include "test_items_window.moc"
