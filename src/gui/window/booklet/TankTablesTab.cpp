/*
 * Builds the tab that computes sounding tables for the main window's compartments. The sounding
 * step, trim and heel edits feed tankTables with the current hull. The rows fill a read-only grid,
 * and the same result is kept in result_ for CSV export. The Calcular button and Return in any
 * edit run the same computation. The CSV button stays disabled until a computation succeeds, and a
 * later failed run leaves the earlier grid and result_ in place. main_ is read on each click, so
 * compartments changed elsewhere are picked up at the next computation.
 */
#include "window/booklet/TankTablesTab.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/csv.h"
#include "kit/busy.h"
#include "kit/export_file.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "results/report.h"
#include "window/WindowParts.h"

namespace tavrels::gui {

namespace {

// Column titles, in the order showTables fills cells 0 to 8. The grid's column count is taken from
// this array's size, so a column added here must also be filled in showTables and written in csv.
const char* const kHeaders[] = {"Compartimento", "Sondagem [m]", "Volume [m³]", "Enchimento [%]", "Massa [t]",
                                "LCG [m]",       "TCG [m]",      "VCG [m]",     "FSM [t·m]"};

// A non-finite value (NaN or infinity) becomes an empty CSV field rather than a number. csv uses
// this only for the three centroid columns.
std::string csvOptional(double v) { return std::isfinite(v) ? csvNumber(v) : std::string(); }

}  // namespace

TankTablesTab::TankTablesTab(const WindowParts& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("tab_tanques"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* in = new QGridLayout;
    edit_tanques_passo = makeEdit(this, "edit_tanques_passo", QStringLiteral("0,1"), QStringLiteral("Passo de Sondagem [m]"));
    edit_tanques_trim = makeEdit(this, "edit_tanques_trim", QStringLiteral("0"), QStringLiteral("Trim [º]"));
    edit_tanques_banda = makeEdit(this, "edit_tanques_banda", QStringLiteral("0"), QStringLiteral("Banda [º]"));
    const QList<QPair<QString, QLineEdit*>> fields{{QStringLiteral("Passo de Sondagem [m]"), edit_tanques_passo},
                                                   {QStringLiteral("Trim [º]"), edit_tanques_trim},
                                                   {QStringLiteral("Banda [º]"), edit_tanques_banda}};
    // Captions go in row 0 and edits in row 1, one column per field; the note then spans all three
    // columns in row 2.
    for (int i = 0; i < fields.size(); ++i) {
        in->addWidget(makeCaption(this, fields[i].first, fields[i].second), 0, i);
        in->addWidget(fields[i].second, 1, i);
    }
    lbl_tanques_nota = new QLabel(this);
    lbl_tanques_nota->setObjectName(QStringLiteral("lbl_tanques_nota"));
    lbl_tanques_nota->setWordWrap(true);
    lbl_tanques_nota->setText(QStringLiteral(
        "Os compartimentos de \"Compartimentos...\" da janela principal. Sondagem: a altura da superfície do fluido "
        "acima do ponto mais baixo do compartimento; a última linha de cada um, na capacidade."));
    in->addWidget(lbl_tanques_nota, 2, 0, 1, 3);
    top->addLayout(in, 1);
    auto* buttons = new QVBoxLayout;
    btn_tanques_calcular = makeButton(this, "btn_tanques_calcular", QStringLiteral("Calcular"));
    btn_tanques_csv = makeButton(this, "btn_tanques_csv", QStringLiteral("Exportar CSV..."));
    // Nothing can be exported before the first successful computation sets result_.
    btn_tanques_csv->setEnabled(false);
    buttons->addWidget(btn_tanques_calcular);
    buttons->addWidget(btn_tanques_csv);
    buttons->addStretch(1);
    top->addLayout(buttons);
    v->addLayout(top);

    StringGrid_tanques = new QTableWidget(0, int(std::size(kHeaders)), this);
    StringGrid_tanques->setObjectName(QStringLiteral("StringGrid_tanques"));
    StringGrid_tanques->setAccessibleName(QStringLiteral("Tabelas de Tanques"));
    QStringList headers;
    for (const char* h : kHeaders) headers << QString::fromUtf8(h);
    StringGrid_tanques->setHorizontalHeaderLabels(headers);
    StringGrid_tanques->setAlternatingRowColors(true);
    StringGrid_tanques->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_tanques->setSelectionMode(QAbstractItemView::SingleSelection);
    // One Tab stop for the whole table, as the other tabs' tables.
    StringGrid_tanques->setTabKeyNavigation(false);
    StringGrid_tanques->verticalHeader()->hide();
    // Every header whole; the compartment's name takes what is left.
    StringGrid_tanques->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    StringGrid_tanques->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    v->addWidget(StringGrid_tanques, 1);

    connect(btn_tanques_calcular, &QPushButton::clicked, this, &TankTablesTab::btn_tanques_calcularClick);
    connect(btn_tanques_csv, &QPushButton::clicked, this, &TankTablesTab::btn_tanques_csvClick);
    // Return in any of the three edits runs the same computation as the button.
    for (const auto& f : fields)
        connect(f.second, &QLineEdit::returnPressed, this, &TankTablesTab::btn_tanques_calcularClick);
}

// Only when every step succeeds do the grid and result_ change. No compartments, an unreadable
// number or a non-empty r.error each show a message and return, leaving the previous tables and
// export state as they were.
void TankTablesTab::btn_tanques_calcularClick() {
    const std::vector<Compartment>& list = main_.context().spaces().compartments;
    if (list.empty()) {
        main_.platform().message(QStringLiteral("ERRO"),
                                 QStringLiteral("Nenhum compartimento: defina-os em \"Compartimentos...\"."));
        return;
    }
    double step = 0.0, trim = 0.0, heel = 0.0;
    try {
        // Fields are parsed in this order, and the first unreadable one throws, so its text is
        // what the message names and later fields are not checked.
        step = toNumber(edit_tanques_passo);
        trim = toNumber(edit_tanques_trim);
        heel = toNumber(edit_tanques_banda);
    } catch (const NotANumber& e) {
        main_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return;
    }
    TankTablesResult r;
    {
        // The busy state lives only in this block, so it ends before any error message or table
        // refresh.
        BusyState busy({this}, true);
        // Heel is passed before trim here, although the edits are read trim first.
        r = tankTables(main_.state().hull, list, step, heel, trim);
    }
    if (!r.error.empty()) {
        main_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(r.error));
        return;
    }
    showTables(r);
    // Moved only after the grid is filled, since the move leaves r unusable for showTables.
    result_ = std::move(r);
    btn_tanques_csv->setEnabled(true);
}

// Flattens every table into one grid, with each row repeating its compartment name in column 0.
// The row count is the sum of all tables' rows and is set once before filling; for example, two
// compartments with 11 and 6 sounding rows give 17 grid rows.
void TankTablesTab::showTables(const TankTablesResult& r) {
    int rows = 0;
    for (const TankTable& t : r.tables) rows += int(t.rows.size());
    StringGrid_tanques->setRowCount(rows);
    int k = 0;
    for (const TankTable& t : r.tables)
        for (const TankRow& row : t.rows) {
            const auto put = [&](int c, const QString& text) {
                auto* it = new QTableWidgetItem(text);
                // Every column but the name is right-aligned as a number.
                if (c > 0) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                StringGrid_tanques->setItem(k, c, it);
            };
            // A non-finite value shows as an empty cell; d is the decimal count, 4 unless given.
            const auto num = [](double v, int d = 4) { return std::isfinite(v) ? formatNumber(v, d) : QString(); };
            put(0, QString::fromStdString(t.name));
            put(1, num(row.sounding, 3));
            put(2, num(row.volume, 3));
            put(3, num(row.percent, 2));
            // Mass and free-surface moment are optional in a row, and an absent value leaves its
            // cell empty, as in column 8.
            put(4, row.mass ? num(*row.mass, 3) : QString());
            put(5, num(row.lcg, 3));
            put(6, num(row.tcg, 3));
            put(7, num(row.vcg, 3));
            put(8, row.fsm ? num(*row.fsm, 3) : QString());
            ++k;
        }
}

// Always begins with the header record, so with no result yet the text is that single line.
// Sounding, volume and percent go to csvNumber without the finiteness check that the centroid
// columns get, and the name is quoted through csvField.
std::string TankTablesTab::csv() const {
    std::string text = csvRecord({"name", "sounding", "volume", "percent", "mass", "lcg", "tcg", "vcg", "fsm"});
    if (!result_) return text;
    for (const TankTable& t : result_->tables)
        for (const TankRow& row : t.rows)
            text += csvRecord({csvField(t.name), csvNumber(row.sounding), csvNumber(row.volume),
                               csvNumber(row.percent), row.mass ? csvNumber(*row.mass) : std::string(),
                               csvOptional(row.lcg), csvOptional(row.tcg), csvOptional(row.vcg),
                               row.fsm ? csvNumber(*row.fsm) : std::string()});
    return text;
}

// Suggests a name built from the hull file's stem, starting in the current directory. An empty
// path means the dialog was cancelled, and nothing is written; a write failure is reported with
// writeFileReplacing's reason.
void TankTablesTab::btn_tanques_csvClick() {
    if (!result_) return;
    const QString name = QStringLiteral("Tabelas de Tanques - ") +
                         QString::fromStdString(report::stemName(main_.state().hull.filename));
    const QString path = main_.platform().chooseFileToSave(QStringLiteral("Exportar CSV"), name,
                                                           QStringLiteral("Arquivos CSV (*.csv)"),
                                                           QStringLiteral("csv"), QDir::currentPath());
    if (path.isEmpty()) return;
    QString reason;
    if (!writeFileReplacing(path, csv(), &reason))
        main_.platform().message(QStringLiteral("ERRO"), saveFailedMessage(path, reason));
}

}  // namespace tavrels::gui
