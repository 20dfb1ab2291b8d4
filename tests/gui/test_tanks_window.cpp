// Compartments, tanks and openings through the real window: "Compartimentos..."
// and "Aberturas..." with their refusals, a wing tank of the box barge filled
// in "Itens...", the free-surface choice on the sweep's GZ, the openings'
// downflooding angle bounding the criteria, "Tabelas de Tanques", and the
// filled tanks in the strength, "Avarias..." and "Relatório PDF...".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "base/format.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/tank_loading.h"
#include "kit/numbers.h"
#include "stability/damage.h"
#include "stability/list_side.h"
#include "strength/strength.h"
#include "window/ConditionPanel.h"
#include "window/DamageDialog.h"
#include "window/DamageLauncher.h"
#include "window/ItemsDialog.h"
#include "window/SpacesDialog.h"
#include "window/booklet/BookletLauncher.h"
#include "window/booklet/BookletWindow.h"
#include "window/booklet/TankTablesTab.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels;
using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// Used only to turn degrees into radians for the expected angles and the GZ formulas below.
constexpr double kPi = 3.14159265358979323846;

// Writes a cell's text, creating its item first, because QTableWidget::item returns null for a
// cell that was never set, as a freshly added row's cells may be.
void setCell(QTableWidget* t, int r, int c, const QString& text) {
    auto* it = t->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(r, c, it);
    }
    it->setText(text);
}

// Clicks the window's button and looks the dialog up among the window's children by object name;
// qFatal stops the whole run if it is missing, since every later step would use the null pointer.
SpacesDialog* openSpaces(WindowUnderTest& t, const char* button, const char* name) {
    click(&t.window, button);
    auto* d = t.window.findChild<SpacesDialog*>(QLatin1String(name));
    if (!d) qFatal("%s did not open", name);
    return d;
}

// The dialog's object name picks the add button: the compartments dialog gets its own, any other
// dialog the openings' one.
void typeRow(SpacesDialog* d, const QStringList& cells) {
    click(d, d->objectName() == QStringLiteral("dlg_compartimentos") ? "btn_compartimentos_adicionar"
                                                                      : "btn_aberturas_adicionar");
    // The add button has just appended the row, so the last row is the one to fill; columns past
    // the given cells keep whatever the dialog put in them.
    const int r = d->table->rowCount() - 1;
    for (int c = 0; c < cells.size(); ++c) setCell(d->table, r, c, cells[c]);
}

// The box barge (100 x 20 x 10) with wing tanks of 40..60 x 6..10 x 0..4 on
// the sides given ("+" on +Y, "-" on -Y), sea water in them.
void defineTanks(WindowUnderTest& t, const QStringList& sides) {
    SpacesDialog* d = openSpaces(t, "btn_compartimentos", "dlg_compartimentos");
    // The blank eighth cell leaves the permeability empty, which the dialog counts as the full box
    // (320 m³ for this size, as the first test shows); the density uses the window's decimal
    // comma.
    for (const QString& s : sides)
        typeRow(d, {QStringLiteral("TQ") + s, "40", "60", s == QStringLiteral("+") ? "6" : "-10",
                    s == QStringLiteral("+") ? "10" : "-6", "0", "4", "", "1,025"});
    click(d, "btn_compartimentos_ok");
    // No message may have been raised by accepting, otherwise the failure shows the last message's
    // text.
    QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
    // Waits until the window no longer holds the dialog, so a later openSpaces finds a fresh one
    // rather than this closing one.
    QTRY_VERIFY(!t.window.findChild<SpacesDialog*>(QStringLiteral("dlg_compartimentos")));
}

ItemsDialog* openItems(WindowUnderTest& t) {
    click(&t.window, "btn_itens");
    auto* d = t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens"));
    if (!d) qFatal("the items editor did not open");
    return d;
}

// The lightship (at midships unless `lcg` says) and each tank filled to `percent`.
void loadTanks(WindowUnderTest& t, const QStringList& tanks, const char* percent, const char* lcg = "50") {
    ItemsDialog* d = openItems(t);
    // The lightship row is added only when the items grid is empty, so a second call on the same
    // window does not weigh it twice.
    if (d->StringGrid_Itens->rowCount() == 0) {
        click(d, "btn_itens_adicionar");
        const QStringList lightship{"Peso leve", "6000", QString::fromLatin1(lcg), "0", "5"};
        for (int c = 0; c < lightship.size(); ++c) setCell(d->StringGrid_Itens, 0, c, lightship[c]);
    }
    // The tank rows are cleared first, so each call replaces the filled tanks instead of adding to
    // them.
    d->StringGrid_Tanques->setRowCount(0);
    for (const QString& name : tanks) {
        click(d, "btn_tanques_adicionar");
        const int r = d->StringGrid_Tanques->rowCount() - 1;
        // Only the name and the filling are typed; the dialog computes the other columns, which
        // the user cannot edit.
        setCell(d->StringGrid_Tanques, r, ItemsDialog::tNome, name);
        setCell(d->StringGrid_Tanques, r, ItemsDialog::tPercent, QString::fromLatin1(percent));
    }
    click(d, "btn_itens_ok");
    QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
    QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));
}

// Sweeps heel from 0 to `ate` in steps of `passo` with a timer interval of 1, then waits up to 20
// s for Timer1 to stop; false means it timed out, so callers fail instead of reading a partial
// sweep. For example, "30" and "30" give the rows 0º and 30º.
bool sweep(WindowUnderTest& t, const char* ate, const char* passo) {
    type(&t.window, "edit_De", QStringLiteral("0"));
    type(&t.window, "edit_Ate", QString::fromLatin1(ate));
    type(&t.window, "edit_Passo", QString::fromLatin1(passo));
    type(&t.window, "edit_timer", QStringLiteral("1"));
    click(&t.window, "btn_rotate");
    return QTest::qWaitFor([&] { return !find<QTimer>(&t.window, QStringLiteral("Timer1"))->isActive(); }, 20000);
}

// Text that does not parse becomes NaN, so any tolerance or sign check on it fails instead of
// passing as zero.
double number(const QString& text) { return parseNumber(text).value_or(NAN); }

// The particular named `name` of the applied condition.
QString particular(const QWidget* w, const QString& name) {
    // Scans the hydrostatic data grid's first column for the exact name and returns the second
    // column of that row; an absent name yields an empty string, which fails any comparison.
    auto* dh = find<QTableWidget>(w, QStringLiteral("StringGrid_DadosHid"));
    for (int r = 0; r < dh->rowCount(); ++r)
        if (dh->item(r, 0) && dh->item(r, 0)->text() == name) return dh->item(r, 1)->text();
    return QString();
}

// The window's condition as the core (and the batch tool) applies it: the
// hull as imported, the panel's inputs, the tanks' loads.
struct CoreCondition {
    AnalysisState state;
    ConditionInputs in;
    // Taken from the core's apply result, one entry per filled tank, for the strength and damage
    // calls below.
    std::vector<TankLoad> loads;
};

CoreCondition coreCondition(WindowUnderTest& t) {
    // The state member is a value, so alterar, the apply and settleList below work on a copy and
    // leave the window's own state as it was.
    CoreCondition c{t.window.state(), find<ConditionPanel>(&t.window, "layout_entry_data")->readInputs(), {}};
    alterar(c.state);
    // The compartments come from the window's context, while the tank list and free-surface mode
    // come from the panel's inputs, as the window applies them.
    TankApplyResult r =
        applyWithTanks(c.state, c.in, t.window.context().spaces().compartments, c.in.tanques, c.in.superficieLivre);
    // Any outcome other than applied aborts the run with the core's message, since the comparisons
    // would be meaningless without a condition.
    if (r.result.outcome != ApplyOutcome::applied) qFatal("the core refused the condition: %s", r.result.message.c_str());
    settleList(c.state);
    c.loads = std::move(r.loads);
    return c;
}

// Runs pdftotext with -layout, writing to standard output ("-"), so each table row stays on one
// line for the regexes; a timeout or a tool that cannot start gives an empty string, which fails
// every check.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TanksWindowTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before the QApplication exists, which is why this configuration
    // lives here and not in initTestCase.
    static void initMain() { configureBeforeApplication(); }

private slots:
    // Runs once, after the application exists and before the first test slot.
    void initTestCase() { configureApplication(*qApp); }

    // Each refusal names the row and the field (or, for the hull's faults,
    // the compartments), and leaves the dialog open with the spaces unchanged.
    void compartmentsShowCapacityAndRefuseByName() {
        WindowUnderTest t;
        // Both space editors stay disabled until a hull is imported.
        QVERIFY(!find(&t.window, "btn_compartimentos")->isEnabled());
        t.importFile(sample("box_barge.txt"));
        QVERIFY(find(&t.window, "btn_compartimentos")->isEnabled());
        QVERIFY(find(&t.window, "btn_aberturas")->isEnabled());
        SpacesDialog* d = openSpaces(t, "btn_compartimentos", "dlg_compartimentos");
        // A box 20 long, 4 wide and 4 high at the +Y side.
        typeRow(d, {"TQ BE", "40", "60", "6", "10", "0", "4", "", "1,025"});
        // 20 x 4 x 4, shown as typed; the permeability scales it.
        QCOMPARE(cell(d, "StringGrid_Compartimentos", 0, SpacesDialog::cCapacidade), QStringLiteral("320,000"));
        // Half permeability halves the shown capacity, 320 to 160; clearing the cell again
        // restores the full box.
        setCell(d->table, 0, SpacesDialog::cPerm, QStringLiteral("0,5"));
        QCOMPARE(cell(d, "StringGrid_Compartimentos", 0, SpacesDialog::cCapacidade), QStringLiteral("160,000"));
        setCell(d->table, 0, SpacesDialog::cPerm, QString());
        d->resize(885, 400);
        screenshot(d, QStringLiteral("compartments-dialog-885"));

        // The mirror box on -Y, which does not overlap the first one.
        typeRow(d, {"TQ BB", "40", "60", "-10", "-6", "0", "4", "", "1,025"});
        // Each entry makes one bad edit to row 2 and gives the exact message expected for it; the
        // column and row checks come first, then the faults only the hull can show.
        const struct {
            int column;
            QString text, message;
        } refused[] = {
            {SpacesDialog::cXFwd, "40", "Linha 2, coluna x vante [m]: deve ser maior que x ré."},
            {SpacesDialog::cYMax, "-12", "Linha 2, coluna y máx. [m]: deve ser maior que y mín."},
            {SpacesDialog::cZMax, "abc", "Linha 2, coluna z máx. [m]: 'abc' não é um número válido."},
            {SpacesDialog::cPerm, "1,5", "Linha 2, coluna Permeabilidade: deve estar entre 0 (exclusive) e 1."},
            {SpacesDialog::cDens, "-1", "Linha 2, coluna Densidade [t/m³]: não pode ser negativa."},
            {SpacesDialog::cNome, "TQ BE", "Linha 2, coluna Nome: nome repetido."},
            // The hull's faults, named by the core: outside the hull, overlapping the first.
            {SpacesDialog::cZMin, "11", "Compartimento \"TQ BB\": a caixa não contém volume do casco."},
            {SpacesDialog::cYMax, "7", "Compartimentos \"TQ BE\" e \"TQ BB\" se sobrepõem."},
        };
        // Each case keeps the cell's earlier text, makes its bad edit, expects an ERRO with the
        // dialog still open and nothing accepted, then puts the text back so the next case sees a
        // valid table.
        for (const auto& r : refused) {
            const QString before = cell(d, "StringGrid_Compartimentos", 1, r.column);
            // Raising z max to 12 before z min becomes 11 keeps z min below z max, so the only
            // fault left is a box above the barge's 10 m depth; z max goes back to 4 only after z
            // min is restored.
            if (r.column == SpacesDialog::cZMin) setCell(d->table, 1, SpacesDialog::cZMax, QStringLiteral("12"));
            setCell(d->table, 1, r.column, r.text);
            t.platform.clear();
            click(d, "btn_compartimentos_ok");
            QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
            QCOMPARE(t.platform.last().text, r.message);
            QVERIFY(d->isVisible());
            QVERIFY(d->acceptedCompartments().empty());
            setCell(d->table, 1, r.column, before);
            if (r.column == SpacesDialog::cZMin) setCell(d->table, 1, SpacesDialog::cZMax, QStringLiteral("4"));
        }
        // With every cell restored, the same table is accepted without a message.
        t.platform.clear();
        click(d, "btn_compartimentos_ok");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QTRY_VERIFY(!t.window.findChild<SpacesDialog*>(QStringLiteral("dlg_compartimentos")));
        // Kept for the window: the dialog opens again on them.
        d = openSpaces(t, "btn_compartimentos", "dlg_compartimentos");
        QCOMPARE(d->table->rowCount(), 2);
        QCOMPARE(cell(d, "StringGrid_Compartimentos", 1, SpacesDialog::cYMin), QStringLiteral("-10"));
        click(d, "btn_compartimentos_cancelar");
        QTRY_VERIFY(!t.window.findChild<SpacesDialog*>(QStringLiteral("dlg_compartimentos")));
        // They are the hull's: "Resetar" takes them with it.
        click(&t.window, "btn_reset_pg");
        QVERIFY(!find(&t.window, "btn_compartimentos")->isEnabled());
        t.importFile(sample("box_barge.txt"));
        d = openSpaces(t, "btn_compartimentos", "dlg_compartimentos");
        QCOMPARE(d->table->rowCount(), 0);
    }

    // Written in the batch tool's layout and read back unchanged, for both tables.
    void csvRoundTrips() {
        // The directory and the files in it are removed when it goes out of scope at the end of
        // the test.
        QTemporaryDir dir;
        const struct {
            const char *button, *dialog, *exportButton, *importButton, *okButton;
            QStringList row;
            QByteArray file;
        } cases[] = {
            {"btn_compartimentos", "dlg_compartimentos", "btn_compartimentos_exportar", "btn_compartimentos_importar",
             "btn_compartimentos_ok", {"Tanque, BE", "40", "60", "6", "", "0", "4,5", "0,98", ""},
             "name,x_aft,x_fwd,y_min,y_max,z_min,z_max,permeability,density\r\n"
             "\"Tanque, BE\",40,60,6,,0,4.5,0.98,\r\n"},
            {"btn_aberturas", "dlg_aberturas", "btn_aberturas_exportar", "btn_aberturas_importar", "btn_aberturas_ok",
             {"Suspiro", "50", "-10", "8,25"}, "name,x,y,z\r\nSuspiro,50,-10,8.25\r\n"},
        };
        for (const auto& c : cases) {
            // Each case gets its own window so the compartments case cannot affect the openings
            // one.
            WindowUnderTest t;
            t.importFile(sample("box_barge.txt"));
            SpacesDialog* d = openSpaces(t, c.button, c.dialog);
            typeRow(d, c.row);
            const QString path = dir.filePath(QLatin1String(c.dialog) + QStringLiteral(".csv"));
            // Queued so the export's save prompt is answered with this path, the file read back
            // below.
            t.platform.saveAnswers << path;
            click(d, c.exportButton);
            QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), c.file);
            // The rows are cleared so the single row left after the import can only have come from
            // the file.
            d->table->setRowCount(0);
            t.platform.openAnswers << path;
            click(d, c.importButton);
            QCOMPARE(d->table->rowCount(), 1);
            // Every cell must come back as typed, with decimal commas again and the quoted name
            // whole.
            for (int k = 0; k < c.row.size(); ++k) QCOMPARE(d->table->item(0, k)->text(), c.row[k]);
            click(d, c.okButton);
            QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        }
    }

    // A wing tank filled 50 %: its fluid in "Itens..." (sounding 2: 160 m³,
    // centroid 50, 8, 1; FSM = ρ·20·4³/12), the condition heavier by its
    // mass and listed toward it; the refusals of a filling named.
    void tankFilledInItemsJoinsTheCondition() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        defineTanks(t, {"+"});
        ItemsDialog* d = openItems(t);
        click(d, "btn_itens_adicionar");
        const QStringList lightship{"Peso leve", "6000", "50", "0", "5"};
        for (int c = 0; c < lightship.size(); ++c) setCell(d->StringGrid_Itens, 0, c, lightship[c]);
        click(d, "btn_tanques_adicionar");
        QCOMPARE(cell(d, "StringGrid_Tanques", 0, ItemsDialog::tNome), QStringLiteral("TQ+"));
        setCell(d->StringGrid_Tanques, 0, ItemsDialog::tPercent, QStringLiteral("50"));
        // Volume 160, mass 164 (160 · 1,025), centroid 50, 8, 1 and free-surface moment 1,025 · 20
        // · 64 / 12 = 109,3333, read from the consecutive columns starting at tVolume.
        const QStringList shown{"160,0000", "164,0000", "50,0000", "8,0000", "1,0000", "109,3333"};
        for (int c = 0; c < shown.size(); ++c)
            QCOMPARE(cell(d, "StringGrid_Tanques", 0, ItemsDialog::tVolume + c), shown[c]);
        // The lightship's 6000 plus the fluid's 164.
        QCOMPARE(cell(d, "StringGrid_ItensTotais", 0, 0), QStringLiteral("6164,0000"));
        // The computed cells are not the user's.
        QVERIFY(!(d->StringGrid_Tanques->item(0, ItemsDialog::tMassa)->flags() & Qt::ItemIsEditable));
        screenshot(d, QStringLiteral("items-tanks-dialog"));

        const struct {
            QString name, percent, message;
        } refused[] = {
            {"TQ+", "120", "Tanque \"TQ+\": o percentual deve estar entre 0 e 100."},
            {"TQ+", "", "Tanques, linha 1, coluna Enchimento [%]: informe um número."},
            {"TQ-", "50", "Tanque \"TQ-\": não há compartimento com este nome."},
        };
        // Each bad filling is refused by accepting, with the dialog kept open for the next one;
        // TQ- is refused because only TQ+ was defined.
        for (const auto& r : refused) {
            setCell(d->StringGrid_Tanques, 0, ItemsDialog::tNome, r.name);
            setCell(d->StringGrid_Tanques, 0, ItemsDialog::tPercent, r.percent);
            t.platform.clear();
            click(d, "btn_itens_ok");
            QCOMPARE(t.platform.last().text, r.message);
            QVERIFY(d->isVisible());
        }
        // The valid name and filling are restored so the dialog can be accepted.
        setCell(d->StringGrid_Tanques, 0, ItemsDialog::tNome, QStringLiteral("TQ+"));
        setCell(d->StringGrid_Tanques, 0, ItemsDialog::tPercent, QStringLiteral("50"));
        t.platform.clear();
        click(d, "btn_itens_ok");
        QTRY_VERIFY(!t.window.findChild<ItemsDialog*>(QStringLiteral("dlg_itens")));

        // After this click the panel's displacement and centre of gravity show the items' totals,
        // fluid included.
        click(w, "btn_checkbox_itens");
        QCOMPARE(find<QLineEdit>(w, "edit_desloc")->text(), QStringLiteral("6164,0000"));
        QCOMPARE(find<QLineEdit>(w, "edit_CGy")->text(), QStringLiteral("0,2128"));  // 164·8/6164
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QCOMPARE(particular(w, QStringLiteral("Desloc. [Massa]")), QStringLiteral("6164,0000"));
        QCOMPARE(particular(w, QStringLiteral("Lado da Banda")), QStringLiteral("+Y"));
        // The list toward +Y shows as a negative equilibrium angle; the mirror case below expects
        // a positive one for -Y.
        QVERIFY(number(particular(w, QStringLiteral("Banda de Equilíbrio [º]"))) < -0.5);
        // The fluid is among the weights along the length: 164 t over its 20 m, none beyond.
        const auto* strength = find<QTableWidget>(w, "StringGrid_Resistencia");
        // 164 t over 20 m is 8,2 t/m at x 50, inside the tank's 40..60, and nothing at 30 or 70
        // outside it.
        const std::pair<double, double> perMetre[] = {{30.0, 0.0}, {50.0, 8.2}, {70.0, 0.0}};
        for (const auto& [x, weight] : perMetre) {
            int row = -1;
            // The station is matched by exact equality, so the strength grid must list 30, 50 and
            // 70 exactly.
            for (int r = 0; r < strength->rowCount() && row < 0; ++r)
                if (number(strength->item(r, 0)->text()) == x) row = r;
            QVERIFY2(row >= 0, qPrintable(QString::number(x)));
            const QString text = strength->item(row, 1)->text();
            QVERIFY2(std::abs(number(text) - weight) < 1e-3, qPrintable(QString::number(x) + QStringLiteral(": ") + text));
        }
        auto* area = find<QScrollArea>(w, QStringLiteral("ScrollBox1"));
        // Scrolls the free-surface choice into view so the screenshot shows it.
        area->ensureWidgetVisible(find(w, "combo_superficie_livre"));
        screenshot(w, QStringLiteral("tanks-window-885x510"));

        // The same tank on the other side lists the other way (the mirror image).
        click(w, "btn_entry_data_change");
        // The dialog reopens with TQ+ still there, so both tanks exist afterwards; setTanks then
        // leaves only TQ- filled.
        defineTanks(t, {"-"});
        auto* panel = find<ConditionPanel>(w, "layout_entry_data");
        panel->setTanks({{"TQ-", 50.0}});
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QCOMPARE(particular(w, QStringLiteral("Lado da Banda")), QStringLiteral("-Y"));
        QVERIFY(number(particular(w, QStringLiteral("Banda de Equilíbrio [º]"))) > 0.5);
    }

    // Two wing tanks half full: GZ(fsm) - GZ(none) = -(ΣFSM/Δ)·sin φ and
    // GZ(shift) - GZ(none) = -(ΣFSM/Δ)·sin φ·(1 + tan²φ/2) while the surface
    // touches neither the top nor the bottom of the tanks (at 30º it does not).
    void freeSurfaceChoiceChangesGz() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        defineTanks(t, {"+", "-"});
        loadTanks(t, {"TQ+", "TQ-"}, "50");
        click(w, "btn_checkbox_itens");
        auto* combo = find<QComboBox>(w, "combo_superficie_livre");
        // Exactly three free-surface choices, the ones the loop goes through.
        QCOMPARE(combo->count(), 3);
        std::map<QString, double> gz;
        // Each mode gets its own apply and a 0º..30º sweep, and the GZ at 30º (the sweep's second
        // point) is kept by mode name.
        for (const char* mode : {"Nenhuma", "Momento (FSM)", "Deslocamento real"}) {
            combo->setCurrentText(QString::fromUtf8(mode));
            QCOMPARE(combo->currentText(), QString::fromUtf8(mode));
            click(w, "btn_entry_data_apply");
            QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
            QVERIFY(sweep(t, "30", "30"));
            QCOMPARE(cell(w, "StringGrid_Analise_Estabil", 1, 0), QStringLiteral("30,0000"));
            gz[QString::fromUtf8(mode)] = t.window.state().sweep.KNbanda.at(1);
            if (std::string(mode) == "Deslocamento real") screenshot(w, QStringLiteral("tanks-shift-sweep"));
            // Unlocks the condition so the next mode can be chosen and applied.
            click(w, "btn_entry_data_change");
        }
        const double phi = 30.0 * kPi / 180.0;
        // Each tank's moment is 1,025 · 20 · 4³ / 12 ≈ 109,33; the two over Δ = 6000 + 2 · 164 =
        // 6328 give about 0,03456 m, so at 30º the FSM drop is near 0,01728 m and the shift drop
        // near 0,01728 · (1 + 1/6) ≈ 0,02016 m.
        const double fsc = 2.0 * 1.025 * 20.0 * 64.0 / 12.0 / (6000.0 + 2.0 * 164.0);
        const double fsm = gz["Momento (FSM)"] - gz["Nenhuma"];
        const double shift = gz["Deslocamento real"] - gz["Nenhuma"];
        QVERIFY2(std::abs(fsm + fsc * std::sin(phi)) < 2e-4, qPrintable(QString::number(fsm)));
        const double tan2 = std::tan(phi) * std::tan(phi);
        QVERIFY2(std::abs(shift + fsc * std::sin(phi) * (1.0 + tan2 / 2.0)) < 2e-4, qPrintable(QString::number(shift)));
    }

    // An opening on the -Y wall of the upright barge reaches the water at
    // tan φf = (z - T)/y; the angle bounds criteria 2 and 3 in the report.
    void openingBoundsTheCriteria() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        SpacesDialog* d = openSpaces(t, "btn_aberturas", "dlg_aberturas");
        // The opening sits on the -Y wall (half-breadth 10) at midships, 8 m above the keel.
        typeRow(d, {"Suspiro", "50", "-10", "8"});
        d->resize(885, 400);
        screenshot(d, QStringLiteral("openings-dialog-885"));
        click(d, "btn_aberturas_ok");
        QTRY_VERIFY(!t.window.findChild<SpacesDialog*>(QStringLiteral("dlg_aberturas")));
        // The condition is typed directly: draft 4, LCG 50, VCG 6, no items or tanks.
        type(w, "edit_calado", QStringLiteral("4"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGz", QStringLiteral("6"));
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // With z 8, draft 4 and y 10: atan(4 / 10) ≈ 21,80º.
        const double phif = std::atan((8.0 - 4.0) / 10.0) * 180.0 / kPi;  // 21,80º
        auto* label = find<QLabel>(w, "lb_alagamento");
        QVERIFY(label->isVisible());
        // The label gives the angle to two decimals and names the opening it came from.
        QCOMPARE(label->text(), QStringLiteral("Ângulo de alagamento φf: %1º (Suspiro)").arg(formatNumber(phif, 2)));
        QVERIFY(sweep(t, "60", "5"));
        // Writes the IMO criteria's results into the text box read below.
        click(w, "btn_IMO");
        t.window.resize(1600, 1000);
        find<QScrollArea>(w, QStringLiteral("ScrollBox1"))->ensureWidgetVisible(label);
        screenshot(w, QStringLiteral("openings-window-1600x1000"));
        const QString memo = find<QPlainTextEdit>(w, "txtbox")->toPlainText();
        // The expected texts show criterion 2 ending at φf and criterion 3's range shrunk to
        // 30º~30º, its bound having fallen below 30º.
        QVERIFY2(memo.contains(QStringLiteral("Área(0º~%1º)").arg(formatNumber(phif, 2))), qPrintable(memo));
        QVERIFY2(memo.contains(QStringLiteral("Área(30º~30º)")), qPrintable(memo));
        QVERIFY2(memo.contains(QStringLiteral("Área(0º~30º)")), qPrintable(memo));  // criterion 1 is not bounded
        // The weather criterion's φ2 too; a φf typed in its parameters wins over the openings'.
        find<QCheckBox>(w, "btn_checkbox_vento")->setChecked(true);
        click(w, "btn_IMO");
        QString weather = find<QPlainTextEdit>(w, "txtbox")->toPlainText();
        QVERIFY2(weather.contains(QStringLiteral("φ2 = %1").arg(formatNumber(phif, 2))) &&
                     weather.contains(QStringLiteral("limitado pelo ângulo de alagamento φf")),
                 qPrintable(weather));
        // A φf of 45 typed in the weather parameters replaces the openings' angle, so the areas
        // run to 40º again and φ2 shows 45.
        click(w, "btn_vento_parametros");
        QWidget* dialog = find(w, "dialog_vento");
        QTRY_VERIFY(dialog->isVisible());
        type(dialog, "edit_vento_phif", QStringLiteral("45"));
        click(dialog, "btn_vento_ok");
        QTRY_VERIFY(!dialog->isVisible());
        click(w, "btn_IMO");
        weather = find<QPlainTextEdit>(w, "txtbox")->toPlainText();
        QVERIFY2(weather.contains(QStringLiteral("Área(0º~40º)")) && weather.contains(QStringLiteral("φ2 = 45")),
                 qPrintable(weather));
        // The weather check is turned off and its φf cleared, so the typed 45 cannot change the
        // part without openings below.
        find<QCheckBox>(w, "btn_checkbox_vento")->setChecked(false);
        click(w, "btn_vento_parametros");
        QTRY_VERIFY(dialog->isVisible());
        type(dialog, "edit_vento_phif", QString());
        click(dialog, "btn_vento_ok");
        QTRY_VERIFY(!dialog->isVisible());

        // Without openings the label goes and the criteria are as typed.
        click(w, "btn_entry_data_change");
        d = openSpaces(t, "btn_aberturas", "dlg_aberturas");
        // Removing every row and accepting leaves the hull with no openings.
        d->table->setRowCount(0);
        click(d, "btn_aberturas_ok");
        QTRY_VERIFY(!t.window.findChild<SpacesDialog*>(QStringLiteral("dlg_aberturas")));
        // The draft and centres are typed again before the new apply.
        type(w, "edit_calado", QStringLiteral("4"));
        type(w, "edit_CGx", QStringLiteral("50"));
        type(w, "edit_CGz", QStringLiteral("6"));
        t.platform.clear();
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        // With no opening there is no downflooding angle, so the label is hidden.
        QVERIFY(!label->isVisible());
        QVERIFY(sweep(t, "60", "5"));
        click(w, "btn_IMO");
        // Criterion 2 runs to 40º again, unbounded.
        QVERIFY2(find<QPlainTextEdit>(w, "txtbox")->toPlainText().contains(QStringLiteral("Área(0º~40º)")),
                 qPrintable(t.platform.last().text));
    }

    // "Tabelas de Tanques": at sounding 2 the wing tank holds 160 m³ at LCG
    // 50, VCG 1; the last row is the capacity; exported in the tool's columns.
    void tankTablesTab() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        defineTanks(t, {"+"});
        // Opens the booklet window through its launcher; the tank tables are one of its tabs.
        click(&t.window, "btn_curvas");
        BookletWindow* b = bookletLauncher(t.window)->booklet();
        QVERIFY(b);
        auto* tab = find<TankTablesTab>(b, "tab_tanques");
        b->tabs->setCurrentWidget(tab);
        // A step of 0 is refused with an ERRO and leaves the CSV export disabled, so no empty
        // table can be written.
        type(tab, "edit_tanques_passo", QStringLiteral("0"));
        click(tab, "btn_tanques_calcular");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QVERIFY(!tab->btn_tanques_csv->isEnabled());
        t.platform.clear();
        type(tab, "edit_tanques_passo", QStringLiteral("1"));
        click(tab, "btn_tanques_calcular");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QTableWidget* g = tab->StringGrid_tanques;
        // A 1 m step over the tank's 4 m height gives soundings 0 to 4.
        QCOMPARE(g->rowCount(), 5);  // 0, 1, 2, 3 and 4, full: the capacity
        // Sounding 2 holds 160 m³ (50 %), 164 t, centroid 50, 8, 1 and a free-surface moment of
        // 109,333.
        const QStringList two{"TQ+", "2,000", "160,000", "50,00", "164,000", "50,000", "8,000", "1,000", "109,333"};
        for (int c = 0; c < two.size(); ++c) QCOMPARE(g->item(2, c)->text(), two[c]);
        QCOMPARE(g->item(4, 2)->text(), QStringLiteral("320,000"));
        QCOMPARE(g->item(4, 3)->text(), QStringLiteral("100,00"));
        b->resize(885, 510);
        screenshot(b, QStringLiteral("tank-tables-885x510"));
        b->resize(1600, 1000);
        screenshot(b, QStringLiteral("tank-tables-1600x1000"));
        const std::string csv = tab->csv();
        // The CSV uses points and drops trailing zeros; the empty tank at sounding 0 has no
        // centroid, so those cells are blank.
        QVERIFY2(csv.starts_with("name,sounding,volume,percent,mass,lcg,tcg,vcg,fsm\r\nTQ+,0,0,0,0,,,,"), csv.c_str());
        QVERIFY2(csv.find("\r\nTQ+,2,160,50,164,50,8,1,") != std::string::npos, csv.c_str());
    }

    // The applied condition's filled tanks and free-surface mode stay for the
    // window's other parts; "Alterar" and "Resetar" take them away.
    void appliedTanksStayUntilTheConditionGoes() {
        // Both buttons must clear the applied tanks; each gets a fresh window.
        for (const char* button : {"btn_entry_data_change", "btn_reset_pg"}) {
            WindowUnderTest t;
            QWidget* w = &t.window;
            t.importFile(sample("box_barge.txt"));
            defineTanks(t, {"+"});
            loadTanks(t, {"TQ+"}, "50");
            click(w, "btn_checkbox_itens");
            find<QComboBox>(w, "combo_superficie_livre")->setCurrentText(QStringLiteral("Deslocamento real"));
            click(w, "btn_entry_data_apply");
            QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
            // A reference into the window's context, kept across the click so the check after it
            // sees the same object emptied.
            const WindowContext::AppliedTanks& applied = t.window.context().appliedTanks();
            QCOMPARE(applied.loads.size(), std::size_t(1));
            QCOMPARE(applied.loads[0].name, std::string("TQ+"));
            // 160 m³ of sea water at 1,025 t/m³.
            QVERIFY(std::abs(applied.loads[0].mass - 164.0) < 1e-6);
            QVERIFY(applied.mode == FreeSurfaceMode::shift);
            click(w, button);
            // The button's name is the failure message, telling which of the two kept the loads.
            QVERIFY2(applied.loads.empty(), button);
        }
    }

    // The fluid along the length by its own sections: a wing tank 5 % full at
    // the trim of a lightship aft of midships is a wedge that no trapezoid of
    // the items' rule gives. The table is the core's strength (as the batch
    // tool's `strength --fill`).
    void strengthSpreadsTheFluidBySections() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        defineTanks(t, {"+"});
        // A 5 % filling with the lightship at LCG 40, aft of midships.
        loadTanks(t, {"TQ+"}, "5", "40");
        click(w, "btn_checkbox_itens");
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const CoreCondition c = coreCondition(t);
        // Checks that correcaoProj[1] of the applied condition exceeds 0,5 in size, so the wedge
        // case the comment describes is really reached.
        QVERIFY(std::abs(c.state.cond.correcaoProj[1]) > 0.5);
        // The core's strength from the items plus the tank's fluid pieces, cut by the hull's
        // sections at that correcaoProj[1].
        const StrengthResult s = longitudinalStrength(
            c.state, c.in.itens,
            tankWeightPieces(c.state.hull, t.window.context().spaces().compartments, c.loads, c.state.cond.correcaoProj[1]));
        QVERIFY2(s.ok(), s.error.c_str());
        const auto* grid = find<QTableWidget>(w, "StringGrid_Resistencia");
        // Same number of stations as the core, so the row-by-row comparison below pairs the same x
        // values.
        QCOMPARE(grid->rowCount(), int(s.rows.size()));
        for (int r = 0; r < grid->rowCount(); ++r) {
            const StrengthRow& row = s.rows[std::size_t(r)];
            // Columns 4 and 5 of the grid hold the shear force and bending moment, each matched to
            // the core within 1e-3.
            for (const auto& [col, value] : {std::pair{4, row.SF}, std::pair{5, row.BM}})
                QVERIFY2(std::abs(number(grid->item(r, col)->text()) - value) < 1e-3,
                         qPrintable(QStringLiteral("x %1: %2 for %3").arg(row.x).arg(grid->item(r, col)->text()).arg(value)));
        }
    }

    // "Avarias..." holing a filled wing tank: its contents run out as the sea
    // comes in, and the slack tank left counts its free surface as chosen.
    // The equilibria are the core's (the batch tool's `damage`).
    void damagedFilledTankLosesItsContents() {
        // The damage is run under two free-surface modes, so the slack tank's moment must show in
        // one and not in the other.
        const struct {
            const char* mode;
            FreeSurfaceMode key;
        } modes[] = {{"Momento (FSM)", FreeSurfaceMode::fsm}, {"Nenhuma", FreeSurfaceMode::none}};
        for (const auto& m : modes) {
            WindowUnderTest t;
            QWidget* w = &t.window;
            t.importFile(sample("box_barge.txt"));
            defineTanks(t, {"+", "-"});
            loadTanks(t, {"TQ+", "TQ-"}, "50");
            click(w, "btn_checkbox_itens");
            find<QComboBox>(w, "combo_superficie_livre")->setCurrentText(QString::fromUtf8(m.mode));
            click(w, "btn_entry_data_apply");
            QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
            // A copy of the spaces with a single case holing TQ+, set back into the context before
            // the dialog opens.
            ShipSpaces spaces = t.window.context().spaces();
            spaces.damageCases = {{"Furo", {"TQ+"}}};
            t.window.context().setSpaces(spaces);
            click(w, "btn_avarias");
            DamageDialog* d = damageLauncher(t.window)->dialog();
            QVERIFY(d);
            click(d, "btn_avarias_calcular");
            // The calculation runs in the background; waits up to 60 s for it to stop with
            // results.
            QVERIFY(QTest::qWaitFor([&] { return !d->running() && !d->results().empty(); }, 60000));
            const CoreCondition c = coreCondition(t);
            // The same damage case computed straight from the core, on the intact condition built
            // with the chosen mode.
            const DamageResult r = analyseDamage(c.state.hull, spaces.compartments,
                                                 intactConditionOf(c.state, c.loads, m.key), spaces.damageCases[0],
                                                 spaces.openings, DamageOptions{});
            QVERIFY(r.outcome == DamageOutcome::floats);
            // Result grid columns 1 to 4 and 6 hold the drafts aft, forward and at midships, the
            // heel and GMt; column 5 is not compared.
            const std::pair<int, double> figures[] = {{1, r.draftAP}, {2, r.draftFP}, {3, r.draftMid}, {4, r.heel},
                                                      {6, r.GMt}};
            for (const auto& [col, value] : figures) {
                const QString shown = cell(d, "StringGrid_Avarias_Resultados", 0, col);
                QVERIFY2(std::abs(number(shown) - value) < 2e-4,
                         qPrintable(QStringLiteral("%1, column %2: %3 for %4").arg(m.mode).arg(col).arg(shown).arg(value)));
            }
        }
    }

    // "Relatório PDF..." of a condition with a filled tank, an opening and a
    // damage case: the tank's table, the downflooding angle and the case.
    void reportHoldsTheTanksOpeningsAndDamage() {
        WindowUnderTest t;
        QWidget* w = &t.window;
        t.importFile(sample("box_barge.txt"));
        defineTanks(t, {"+"});
        loadTanks(t, {"TQ+"}, "50");
        ShipSpaces spaces = t.window.context().spaces();
        // Half-breadth 10 on +Y, 8 m above the keel.
        spaces.openings = {{"Suspiro", 50.0, 10.0, 8.0}};  // on the side the tank lists the barge to
        spaces.damageCases = {{"Furo", {"TQ+"}}};
        t.window.context().setSpaces(spaces);
        click(w, "btn_checkbox_itens");
        click(w, "btn_entry_data_apply");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        // A case holing nothing is refused by name; nothing is written.
        ShipSpaces bad = spaces;
        bad.damageCases.push_back({"Vazio", {}});
        t.window.context().setSpaces(bad);
        t.platform.saveAnswers << path;
        click(w, "btn_relatorio");
        QCOMPARE(t.platform.last().title, QStringLiteral("ERRO"));
        QVERIFY2(t.platform.last().text.contains(QStringLiteral("Vazio")), qPrintable(t.platform.last().text));
        QVERIFY(!QFile::exists(path));
        t.window.context().setSpaces(spaces);
        t.platform.clear();
        // Cleared so a path queued for the refused attempt, if it was left unused, cannot answer
        // the next prompt in place of the new one.
        t.platform.saveAnswers.clear();
        t.platform.saveAnswers << path;
        click(w, "btn_relatorio");
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.last().text));
        const QString text = pdfText(path);
        // The tank's row: filling 50, volume 160 and mass 164, with any spacing the layout gives
        // between them.
        QVERIFY2(QRegularExpression(QStringLiteral("TQ\\+\\s+50,0000\\s+160,0000\\s+164,0000")).match(text).hasMatch(),
                 qPrintable(text));
        // The condition's totals are the condition applied: the items and the tank's fluid.
        QVERIFY2(QRegularExpression(QStringLiteral("Deslocamento \\[Massa\\]\\s+6164,0000")).match(text).hasMatch(),
                 qPrintable(text));
        // The window's own angle, printed to four decimals with a comma, is the one the report
        // must show.
        const std::optional<double> phif = t.window.context().downflooding().angle;
        QVERIFY(phif);
        for (const QString& s : {QStringLiteral("Ângulo de alagamento φf = %1º (abertura \"Suspiro\")")
                                     .arg(QString::fromStdString(formatFixed(*phif, 4, ','))),
                                 QStringLiteral("Estabilidade em Avaria: Furo")})
            QVERIFY2(text.contains(s), qPrintable(s));
    }
};

// Builds the application, calling initMain first, and runs each private slot in turn; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TanksWindowTest)
#include "test_tanks_window.moc"
