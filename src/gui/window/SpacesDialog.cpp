/*
 * Edits either a list of compartments or a list of openings in one table. The constructor that is
 * called fixes the kind, and every later action branches on it. build lays out the table, the hint
 * and the buttons and wires them for both kinds. Rows are written with filling_ raised, so the
 * itemChanged handler, present only for compartments, recomputes the read-only capacity column
 * once after a bulk fill rather than after every cell. readCompartments and readOpenings turn the
 * table into validated lists. ok stores that list and accepts; exportar writes it as CSV.
 */
#include "window/SpacesDialog.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <set>

#include "base/csv.h"
#include "kit/export_file.h"
#include "kit/numbers.h"
#include "kit/platform.h"
#include "kit/widgets.h"

namespace tavrels::gui {

namespace {

// The order must match the column constants used by setCompartmentRow and the read functions. The
// last header is the computed capacity column, which is never read back.
const char* const kCompartmentHeaders[] = {"Nome",         "x ré [m]", "x vante [m]", "y mín. [m]",
                                           "y máx. [m]",   "z mín. [m]", "z máx. [m]", "Permeabilidade",
                                           "Densidade [t/m³]", "Capacidade [m³]"};
const char* const kOpeningHeaders[] = {"Nome", "x [m]", "y [m]", "z [m]"};

// A missing value shows as an empty cell, and the read functions turn an empty cell back into no
// value, so optional fields survive the round trip.
QString optionalText(const std::optional<double>& v) { return v ? numberText(*v) : QString(); }

std::string optionalCsv(const std::optional<double>& v) { return v ? csvNumber(*v) : std::string(); }

}  // namespace

// hull_ is set only by this constructor. The paths that dereference it (capacities and the final
// hull check) run only for the compartment kind.
SpacesDialog::SpacesDialog(const std::vector<Compartment>& list, const HullModel& hull, Platform& platform,
                           QWidget* parent)
    : QDialog(parent), kind_(Kind::compartments), hull_(&hull), platform_(platform) {
    QStringList headers;
    for (const char* h : kCompartmentHeaders) headers << QString::fromUtf8(h);
    build("compartimentos", QStringLiteral("Compartimentos"), headers,
          QStringLiteral("A caixa [x ré, x vante] × [y mín., y máx.] × [z mín., z máx.] recortada do casco; y e z "
                       "vazios: a extensão do próprio casco. Permeabilidade vazia: 1. Densidade vazia: um espaço "
                       "vazio, que não é carregado. A capacidade (volume × permeabilidade) segue o que é digitado."));
    filling_ = true;
    table->setRowCount(static_cast<int>(list.size()));
    for (std::size_t k = 0; k < list.size(); ++k) setCompartmentRow(static_cast<int>(k), list[k]);
    filling_ = false;
    refreshCapacities();
    // User edits go through this handler. Fills done with filling_ raised are skipped, including
    // the capacity cells that refreshCapacities writes itself, which would otherwise re-enter it.
    connect(table, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) refreshCapacities();
    });
    resize(880, 380);
}

SpacesDialog::SpacesDialog(const std::vector<Opening>& list, Platform& platform, QWidget* parent)
    : QDialog(parent), kind_(Kind::openings), platform_(platform) {
    QStringList headers;
    for (const char* h : kOpeningHeaders) headers << QString::fromUtf8(h);
    build("aberturas", QStringLiteral("Aberturas"), headers,
          QStringLiteral("Pontos por onde a água entra no casco (suspiros, ventilações, portas), nos "
                                           "eixos do casco: o ângulo de alagamento φf é a menor banda em que um deles "
                                           "alcança a água."));
    filling_ = true;
    table->setRowCount(static_cast<int>(list.size()));
    for (std::size_t k = 0; k < list.size(); ++k) setOpeningRow(static_cast<int>(k), list[k]);
    filling_ = false;
    resize(620, 340);
}

void SpacesDialog::build(const char* prefix, const QString& title, const QStringList& headers,
                         const QString& hintText) {
    const QByteArray p(prefix);
    // The prefix names the dialog and its buttons, e.g. "compartimentos" gives
    // "dlg_compartimentos" and "btn_compartimentos_ok".
    setObjectName(QLatin1String("dlg_" + p));
    setWindowTitle(title);
    auto* v = new QVBoxLayout(this);
    table = new QTableWidget(0, static_cast<int>(headers.size()), this);
    table->setObjectName(title == QStringLiteral("Compartimentos") ? QStringLiteral("StringGrid_Compartimentos")
                                                                   : QStringLiteral("StringGrid_Aberturas"));
    table->setAccessibleName(title);
    table->setHorizontalHeaderLabels(headers);
    // Every header whole (their units with them); the name takes what is left.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setMinimumSectionSize(60);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // One Tab stop for the table: the arrow keys walk its cells, Tab leaves it.
    table->setTabKeyNavigation(false);
    v->addWidget(table, 1);
    // What a row holds, under the table.
    auto* hint = new QLabel(hintText, this);
    hint->setWordWrap(true);
    v->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    btn_adicionar = makeButton(this, ("btn_" + p + "_adicionar").constData(), QStringLiteral("Adicionar"));
    btn_excluir = makeButton(this, ("btn_" + p + "_excluir").constData(), QStringLiteral("Excluir"));
    btn_importar = makeButton(this, ("btn_" + p + "_importar").constData(), QStringLiteral("Importar CSV..."));
    btn_exportar = makeButton(this, ("btn_" + p + "_exportar").constData(), QStringLiteral("Exportar CSV..."));
    for (QPushButton* b : {btn_adicionar, btn_excluir, btn_importar, btn_exportar}) buttons->addWidget(b);
    buttons->addStretch(1);
    btn_ok = makeButton(this, ("btn_" + p + "_ok").constData(), QStringLiteral("OK"));
    btn_cancelar = makeButton(this, ("btn_" + p + "_cancelar").constData(), QStringLiteral("Cancelar"));
    // Enter accepts the table (once a cell's edit is closed), Escape cancels.
    btn_ok->setDefault(true);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancelar);
    v->addLayout(buttons);

    connect(btn_adicionar, &QPushButton::clicked, this, &SpacesDialog::adicionar);
    connect(btn_excluir, &QPushButton::clicked, this, &SpacesDialog::excluir);
    connect(btn_importar, &QPushButton::clicked, this, &SpacesDialog::importar);
    connect(btn_exportar, &QPushButton::clicked, this, &SpacesDialog::exportar);
    connect(btn_ok, &QPushButton::clicked, this, &SpacesDialog::ok);
    connect(btn_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void SpacesDialog::setCompartmentRow(int row, const Compartment& c) {
    putCell(table, row, cNome, QString::fromStdString(c.name));
    putCell(table, row, cXAft, numberText(c.xAft));
    putCell(table, row, cXFwd, numberText(c.xFwd));
    putCell(table, row, cYMin, optionalText(c.yMin));
    putCell(table, row, cYMax, optionalText(c.yMax));
    putCell(table, row, cZMin, optionalText(c.zMin));
    putCell(table, row, cZMax, optionalText(c.zMax));
    putCell(table, row, cPerm, numberText(c.permeability));
    putCell(table, row, cDens, optionalText(c.density));
    putCell(table, row, cCapacidade, QString());
    table->item(row, cCapacidade)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void SpacesDialog::setOpeningRow(int row, const Opening& o) {
    putCell(table, row, 0, QString::fromStdString(o.name));
    putCell(table, row, 1, numberText(o.x));
    putCell(table, row, 2, numberText(o.y));
    putCell(table, row, 3, numberText(o.z));
}

// Always returns false, so callers write "return fail(...), std::nullopt": the message is shown
// only when asked, and the read stops at the first fault. The row is shown one-based and the
// column by its header text.
bool SpacesDialog::fail(bool show, int row, int column, const QString& why) {
    if (show)
        platform_.message(QStringLiteral("ERRO"), QStringLiteral("Linha %1, coluna %2: %3")
                                                      .arg(row + 1)
                                                      .arg(table->horizontalHeaderItem(column)->text(), why));
    return false;
}

std::optional<std::vector<Compartment>> SpacesDialog::readCompartments(bool showError) {
    std::vector<Compartment> out;
    std::set<QString> names;
    for (int r = 0; r < table->rowCount(); ++r) {
        // Indexed by column constant. Slot cNome stays unused, and only columns up to cDens are
        // parsed.
        std::array<std::optional<double>, cCapacidade> num{};
        // Every numeric cell is parsed before the name is looked at, so a non-number anywhere in a
        // row is reported before a missing or repeated name in that row. An empty cell stays as no
        // value.
        for (int c = cXAft; c < cCapacidade; ++c) {
            const QString s = cellText(table, r, c);
            if (s.isEmpty()) continue;
            num[std::size_t(c)] = parseNumber(s);
            if (!num[std::size_t(c)]) return fail(showError, r, c, notANumberMessage(s)), std::nullopt;
        }
        Compartment c;
        const QString name = cellText(table, r, cNome);
        if (name.isEmpty()) return fail(showError, r, cNome, QStringLiteral("o compartimento precisa de um nome.")), std::nullopt;
        // Names must be unique across the table; the second row carrying an existing name is the
        // one reported.
        if (!names.insert(name).second) return fail(showError, r, cNome, QStringLiteral("nome repetido.")), std::nullopt;
        c.name = name.toStdString();
        for (int k : {cXAft, cXFwd})
            if (!num[std::size_t(k)]) return fail(showError, r, k, QStringLiteral("informe um número.")), std::nullopt;
        c.xAft = *num[cXAft];
        c.xFwd = *num[cXFwd];
        c.yMin = num[cYMin];
        c.yMax = num[cYMax];
        c.zMin = num[cZMin];
        c.zMax = num[cZMax];
        // The x range must be strictly increasing, so xAft 5 with xFwd 5 fails. Written negated,
        // it also rejects NaN, since any comparison with NaN is false.
        if (!(c.xAft < c.xFwd)) return fail(showError, r, cXFwd, QStringLiteral("deve ser maior que x ré.")), std::nullopt;
        // y and z bounds are compared only when both are given. One given bound with the other
        // empty passes here.
        if (c.yMin && c.yMax && !(*c.yMin < *c.yMax))
            return fail(showError, r, cYMax, QStringLiteral("deve ser maior que y mín.")), std::nullopt;
        if (c.zMin && c.zMax && !(*c.zMin < *c.zMax))
            return fail(showError, r, cZMax, QStringLiteral("deve ser maior que z mín.")), std::nullopt;
        // An empty permeability becomes 1. The range is (0, 1]: 0 and 1.2 fail, 1 passes.
        c.permeability = num[cPerm].value_or(1.0);
        if (!(c.permeability > 0.0 && c.permeability <= 1.0))
            return fail(showError, r, cPerm, QStringLiteral("deve estar entre 0 (exclusive) e 1.")), std::nullopt;
        c.density = num[cDens];
        // An empty density stays empty. Zero is accepted; only negatives are refused.
        if (c.density && *c.density < 0.0)
            return fail(showError, r, cDens, QStringLiteral("não pode ser negativa.")), std::nullopt;
        out.push_back(std::move(c));
    }
    // The faults that need the hull: a box with no hull in it, two that overlap.
    if (const std::string m = checkCompartments(out, *hull_); !m.empty()) {
        if (showError) platform_.message(QStringLiteral("ERRO"), QString::fromStdString(m));
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<Opening>> SpacesDialog::readOpenings(bool showError) {
    std::vector<Opening> out;
    std::set<QString> names;
    for (int r = 0; r < table->rowCount(); ++r) {
        Opening o;
        const QString name = cellText(table, r, 0);
        if (name.isEmpty()) return fail(showError, r, 0, QStringLiteral("a abertura precisa de um nome.")), std::nullopt;
        if (!names.insert(name).second) return fail(showError, r, 0, QStringLiteral("nome repetido.")), std::nullopt;
        o.name = name.toStdString();
        double* const at[] = {&o.x, &o.y, &o.z};
        // All three coordinates are required. Columns 1..3 map to x, y and z through the pointer
        // array, and no range is checked.
        for (int c = 1; c <= 3; ++c) {
            const QString s = cellText(table, r, c);
            if (s.isEmpty()) return fail(showError, r, c, QStringLiteral("informe um número.")), std::nullopt;
            const std::optional<double> v = parseNumber(s);
            if (!v) return fail(showError, r, c, notANumberMessage(s)), std::nullopt;
            *at[c - 1] = *v;
        }
        out.push_back(std::move(o));
    }
    return out;
}

// Each row's capacity once the row reads as a compartment of its own (the
// table's other rows aside): empty while it does not.
void SpacesDialog::refreshCapacities() {
    filling_ = true;
    // Each row is judged alone, without the name or uniqueness checks, so a row with a repeated
    // name still shows its capacity.
    for (int r = 0; r < table->rowCount(); ++r) {
        QString text;
        bool numbers = true;
        std::array<std::optional<double>, cCapacidade> num{};
        // Parsing stops at the first cell that is not empty and not a number. Such a row gets an
        // empty capacity.
        for (int c = cXAft; c < cCapacidade && numbers; ++c) {
            const QString s = cellText(table, r, c);
            if (!s.isEmpty()) num[std::size_t(c)] = parseNumber(s);
            numbers = s.isEmpty() || num[std::size_t(c)].has_value();
        }
        Compartment c;
        if (numbers && num[cXAft] && num[cXFwd]) {
            c.xAft = *num[cXAft];
            c.xFwd = *num[cXFwd];
            c.yMin = num[cYMin];
            c.yMax = num[cYMax];
            c.zMin = num[cZMin];
            c.zMax = num[cZMax];
            c.permeability = num[cPerm].value_or(1.0);
            // Mirrors readCompartments' x, y, z and permeability checks; density plays no part in
            // capacity. For example, a cut shape of 20 m³ with permeability 0.95 shows 19.
            const bool box = c.xAft < c.xFwd && !(c.yMin && c.yMax && !(*c.yMin < *c.yMax)) &&
                             !(c.zMin && c.zMax && !(*c.zMin < *c.zMax));
            if (box && c.permeability > 0.0 && c.permeability <= 1.0) {
                const double v = compartmentWhole(shapeOf(*hull_, c)).volume * c.permeability;
                if (std::isfinite(v)) text = formatNumber(v, 3);
            }
        }
        putCell(table, r, cCapacidade, text);
        // Without ItemIsEditable the capacity cell can be selected but not typed into.
        table->item(r, cCapacidade)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    filling_ = false;
}

void SpacesDialog::adicionar() {
    const int row = table->rowCount();
    // The new row's cells are filled with filling_ raised, and capacities are refreshed once at
    // the end.
    filling_ = true;
    table->insertRow(row);
    if (kind_ == Kind::compartments) {
        Compartment blank;
        // The default name numbers the row one-based, e.g. a table of 2 rows adds "Compartimento
        // 3". After a deletion this can repeat an existing name, which readCompartments then
        // reports.
        blank.name = "Compartimento " + std::to_string(row + 1);
        // The blank compartment is given xFwd 1.0, with its other fields left at their defaults.
        blank.xFwd = 1.0;
        setCompartmentRow(row, blank);
    } else {
        Opening blank;
        blank.name = "Abertura " + std::to_string(row + 1);
        setOpeningRow(row, blank);
    }
    filling_ = false;
    table->setCurrentCell(row, 0);
    if (kind_ == Kind::compartments) refreshCapacities();
}

void SpacesDialog::excluir() {
    const int row = table->currentRow();
    if (row < 0) return;
    table->removeRow(row);
    // Keeps the selection at the same index, or at the new last row when the last one was removed,
    // e.g. deleting index 4 of 5 rows selects index 3.
    if (table->rowCount() > 0) table->setCurrentCell(std::min(row, table->rowCount() - 1), 0);
}

void SpacesDialog::importar() {
    const bool comp = kind_ == Kind::compartments;
    const QString path = platform_.chooseFileToOpen(
        comp ? QStringLiteral("Compartimentos (*.csv);;Todos os Arquivos (*)")
             : QStringLiteral("Aberturas (*.csv);;Todos os Arquivos (*)"),
        QString());
    if (path.isEmpty()) return;
    // encodeName converts the path to the platform's file name encoding before it is handed to the
    // CSV reader.
    const std::string file = QFile::encodeName(path).toStdString();
    filling_ = true;
    if (comp) {
        const CompartmentsCsvResult r = readCompartmentsCsvFile(file);
        if (!r.ok()) {
            // filling_ must be lowered on each early return. Otherwise later edits would stop
            // refreshing capacities.
            filling_ = false;
            platform_.message(QStringLiteral("ERRO"), QString::fromStdString(r.error));
            return;
        }
        // A successful import replaces the whole table. A failed one leaves the table as it was.
        table->setRowCount(static_cast<int>(r.compartments.size()));
        for (std::size_t k = 0; k < r.compartments.size(); ++k) setCompartmentRow(int(k), r.compartments[k]);
    } else {
        const OpeningsCsvResult r = readOpeningsCsvFile(file);
        if (!r.ok()) {
            filling_ = false;
            platform_.message(QStringLiteral("ERRO"), QString::fromStdString(r.error));
            return;
        }
        table->setRowCount(static_cast<int>(r.openings.size()));
        for (std::size_t k = 0; k < r.openings.size(); ++k) setOpeningRow(int(k), r.openings[k]);
    }
    filling_ = false;
    if (comp) refreshCapacities();
}

// In the batch tool's layout, which its --compartments and --openings read.
void SpacesDialog::exportar() {
    const bool comp = kind_ == Kind::compartments;
    std::string out;
    if (comp) {
        // The table is validated before the file is chosen. An invalid table shows its error and
        // never opens the save prompt, and the capacity column is not written.
        const std::optional<std::vector<Compartment>> list = readCompartments(true);
        if (!list) return;
        out = csvRecord({"name", "x_aft", "x_fwd", "y_min", "y_max", "z_min", "z_max", "permeability", "density"});
        for (const Compartment& c : *list)
            out += csvRecord({csvField(c.name), csvNumber(c.xAft), csvNumber(c.xFwd), optionalCsv(c.yMin),
                              optionalCsv(c.yMax), optionalCsv(c.zMin), optionalCsv(c.zMax),
                              csvNumber(c.permeability), optionalCsv(c.density)});
    } else {
        const std::optional<std::vector<Opening>> list = readOpenings(true);
        if (!list) return;
        out = csvRecord({"name", "x", "y", "z"});
        for (const Opening& o : *list)
            out += csvRecord({csvField(o.name), csvNumber(o.x), csvNumber(o.y), csvNumber(o.z)});
    }
    const QString what = comp ? QStringLiteral("Compartimentos") : QStringLiteral("Aberturas");
    const QString path = platform_.chooseFileToSave(QStringLiteral("Exportar ") + what,
                                                    comp ? QStringLiteral("compartimentos.csv")
                                                         : QStringLiteral("aberturas.csv"),
                                                    what + QStringLiteral(" (*.csv)"), QStringLiteral("csv"),
                                                    QString());
    if (path.isEmpty()) return;
    QString reason;
    if (!writeFileReplacing(path, out, &reason))
        platform_.message(QStringLiteral("ERRO"), saveFailedMessage(path, reason));
}

void SpacesDialog::ok() {
    if (kind_ == Kind::compartments) {
        // A table that fails validation shows its error and keeps the dialog open. Only a valid
        // list replaces the stored one before accept.
        std::optional<std::vector<Compartment>> list = readCompartments(true);
        if (!list) return;
        compartments_ = std::move(*list);
    } else {
        std::optional<std::vector<Opening>> list = readOpenings(true);
        if (!list) return;
        openings_ = std::move(*list);
    }
    accept();
}

}  // namespace tavrels::gui
