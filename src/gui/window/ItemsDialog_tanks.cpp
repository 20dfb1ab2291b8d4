// The tank rows of "Itens de Carga": a tank (a compartment with a density)
// chosen from a list, its filling typed, the fluid computed by the core.
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <set>

#include "hydrostatics/tank_table.h"
#include "kit/numbers.h"
#include "kit/platform.h"
#include "kit/widgets.h"
#include "window/ItemsDialog.h"

namespace tavrels::gui {

namespace {

// Header texts in TankColumn order. readTanks also takes the filling column's name from here for
// its error box, so this list and the enum must stay in step.
const char* const kTankHeaders[] = {"Tanque", "Enchimento [%]", "Volume [m³]", "Massa [t]",
                                    "LCG",    "TCG",            "VCG",         "FSM [t·m]"};

// Wraps the kit's putCell. A read-only cell keeps only the enabled and selectable flags, so the
// computed columns can be selected and copied but not typed into.
void putCell(QTableWidget* t, int r, int c, const QString& text, bool editable) {
    QTableWidgetItem* it = gui::putCell(t, r, c, text);
    if (!editable) it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

// The tank's cell edits as a list of the tanks: a keyboard user opens it with
// F2 (or by typing) and the table keeps its one Tab stop.
class TankChoice : public QStyledItemDelegate {
public:
    // The names are fixed once buildTanks makes the delegate, so compartments added later do not
    // show up in the list while this dialog is open.
    TankChoice(QStringList names, QObject* parent) : QStyledItemDelegate(parent), names_(std::move(names)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("combo_tanque"));
        combo->addItems(names_);
        return combo;
    }
    // If the cell's text is not in the list (for example a loaded tank that no longer has a
    // density), the combo stays on its first entry. Committing the editor then puts that first
    // tank's name in the cell.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        const int k = combo->findText(index.data().toString());
        if (k >= 0) combo->setCurrentIndex(k);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    QStringList names_;
};

}  // namespace

// With no hull the result is empty, so every row's computed cells stay blank. The range test is
// written as a negation so that a NaN filling is skipped too, just like 100.5 or -1. Each filling
// is looked up and filled on its own, so an out-of-range filling leaves only its own row out.
std::vector<TankLoad> tankLoads(const TankSpaces& spaces, const std::vector<TankFill>& fills) {
    std::vector<TankLoad> out;
    if (spaces.hull == nullptr) return out;
    for (const TankFill& f : fills) {
        const Compartment* c = findCompartment(spaces.compartments, f.name);
        if (c == nullptr || !c->density || !(f.percent >= 0.0 && f.percent <= 100.0)) continue;
        // The fluid settles under a plane at zero heel and the spaces' trim, as the label above
        // the table tells the user.
        const TankFillResult r =
            fillTank(shapeOf(*spaces.hull, *c), *c, f.percent, levelPlane(0.0, spaces.trimDeg));
        out.push_back({f.name, f.percent, r.volume, r.mass, r.lcg, r.tcg, r.vcg, r.fsm});
    }
    return out;
}


// Only compartments with a density become choices. With none, the label points the user to
// "Compartimentos..." and "Adicionar Tanque" is disabled, but rows passed in as tanks are still
// shown.
void ItemsDialog::buildTanks(QLayout* into, const std::vector<TankFill>& tanks) {
    QStringList names;
    for (const Compartment& c : spaces_.compartments)
        if (c.density) names << QString::fromStdString(c.name);
    lbl_tanques = new QLabel(names.isEmpty() ? QStringLiteral("Tanques: nenhum compartimento com densidade "
                                                              "(defina-os em \"Compartimentos...\").")
                                             : QStringLiteral("Tanques (enchimento em % da capacidade; massa e "
                                                              "centro do fluido calculados a banda zero):"),
                             this);
    lbl_tanques->setObjectName(QStringLiteral("lbl_tanques"));
    lbl_tanques->setWordWrap(true);
    into->addWidget(lbl_tanques);

    StringGrid_Tanques = new QTableWidget(0, kTankColumns, this);
    StringGrid_Tanques->setObjectName(QStringLiteral("StringGrid_Tanques"));
    StringGrid_Tanques->setAccessibleName(QStringLiteral("Tanques"));
    QStringList headers;
    for (const char* h : kTankHeaders) headers << QString::fromUtf8(h);
    StringGrid_Tanques->setHorizontalHeaderLabels(headers);
    StringGrid_Tanques->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid_Tanques->horizontalHeader()->setSectionResizeMode(tNome, QHeaderView::Interactive);
    StringGrid_Tanques->horizontalHeader()->setSectionResizeMode(tPercent, QHeaderView::ResizeToContents);
    StringGrid_Tanques->setColumnWidth(tNome, 140);
    StringGrid_Tanques->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid_Tanques->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid_Tanques->setTabKeyNavigation(false);
    StringGrid_Tanques->setItemDelegateForColumn(tNome, new TankChoice(names, StringGrid_Tanques));
    // A few rows: the items above keep the room.
    StringGrid_Tanques->setMinimumHeight(90);
    StringGrid_Tanques->setMaximumHeight(150);
    into->addWidget(StringGrid_Tanques);

    auto* row = new QHBoxLayout;
    btn_tanques_adicionar = makeButton(this, "btn_tanques_adicionar", QStringLiteral("Adicionar Tanque"));
    btn_tanques_excluir = makeButton(this, "btn_tanques_excluir", QStringLiteral("Excluir Tanque"));
    row->addWidget(btn_tanques_adicionar);
    row->addWidget(btn_tanques_excluir);
    row->addStretch(1);
    static_cast<QBoxLayout*>(into)->addLayout(row);
    btn_tanques_adicionar->setEnabled(!names.isEmpty());

    // While filling_ is set, the itemChanged handler ignores these writes. The filling is written
    // with a comma as the decimal separator and up to 15 significant digits, so 37.5 shows as
    // "37,5".
    filling_ = true;
    StringGrid_Tanques->setRowCount(static_cast<int>(tanks.size()));
    for (std::size_t k = 0; k < tanks.size(); ++k) {
        putCell(StringGrid_Tanques, int(k), tNome, QString::fromStdString(tanks[k].name), true);
        QString pct = QString::number(tanks[k].percent, 'g', 15);
        pct.replace(QLatin1Char('.'), QLatin1Char(','));
        putCell(StringGrid_Tanques, int(k), tPercent, pct, true);
    }
    filling_ = false;
    refreshTanks();

    connect(btn_tanques_adicionar, &QPushButton::clicked, this, &ItemsDialog::addTank);
    connect(btn_tanques_excluir, &QPushButton::clicked, this, &ItemsDialog::removeTank);
    // Only edits to the tank or filling columns recompute anything. The computed cells that
    // refreshTanks writes have columns past tPercent and are written under filling_, so they
    // cannot start another pass.
    connect(StringGrid_Tanques, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (filling_ || it->column() > tPercent) return;
        refreshTanks();
        refreshTotals();
    });
}

// Reading stops at the first row whose filling is not a number, and that row is reported counting
// from 1. An empty cell asks for a number. The tank name is taken as typed and is checked only by
// checkTankFills, after every row has been read.
std::optional<std::vector<TankFill>> ItemsDialog::readTanks(bool showError) {
    std::vector<TankFill> out;
    const QTableWidget* t = StringGrid_Tanques;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString pct = cellText(t, r, tPercent);
        const std::optional<double> v = parseNumber(pct);
        if (!v) {
            if (showError)
                platform_.message(QStringLiteral("ERRO"),
                                  QStringLiteral("Tanques, linha %1, coluna %2: %3")
                                      .arg(r + 1)
                                      .arg(QString::fromUtf8(kTankHeaders[tPercent]),
                                           pct.isEmpty() ? QStringLiteral("informe um número.")
                                                         : notANumberMessage(pct)));
            return std::nullopt;
        }
        out.push_back({cellText(t, r, tNome).toStdString(), *v});
    }
    // An unknown tank, a void space, a filling outside 0..100, a tank twice: the core names it.
    if (const std::string m = checkTankFills(out, spaces_.compartments); !m.empty()) {
        if (showError) platform_.message(QStringLiteral("ERRO"), QString::fromStdString(m));
        return std::nullopt;
    }
    return out;
}

// Each row's fluid once its tank and filling read (the other rows aside).
void ItemsDialog::refreshTanks() {
    filling_ = true;
    for (int r = 0; r < StringGrid_Tanques->rowCount(); ++r) {
        std::array<QString, kTankColumns> texts;
        const std::optional<double> pct = parseNumber(cellText(StringGrid_Tanques, r, tPercent));
        if (pct) {
            const std::vector<TankLoad> l =
                tankLoads(spaces_, {{cellText(StringGrid_Tanques, r, tNome).toStdString(), *pct}});
            if (!l.empty()) {
                // The order of v must follow tVolume..tFSM: column c reads v[c - tVolume], so
                // tMassa (3) takes v[1], the mass.
                const double v[] = {l[0].volume, l[0].mass, l[0].lcg, l[0].tcg, l[0].vcg, l[0].fsm};
                for (int c = tVolume; c < kTankColumns; ++c)
                    if (std::isfinite(v[c - tVolume])) texts[std::size_t(c)] = formatNumber(v[c - tVolume]);
            }
        }
        for (int c = tVolume; c < kTankColumns; ++c) putCell(StringGrid_Tanques, r, c, texts[std::size_t(c)], false);
    }
    filling_ = false;
}

// With tanks A, B and C having densities and rows for A and B, the new row gets C. If all are used
// it gets A. With no tank having a density, nothing is added. The new row starts at "0" and the
// cursor goes to its filling cell for typing.
void ItemsDialog::addTank() {
    // The first tank not yet filled, else the first one.
    QString name;
    std::set<QString> used;
    for (int r = 0; r < StringGrid_Tanques->rowCount(); ++r) used.insert(cellText(StringGrid_Tanques, r, tNome));
    for (const Compartment& c : spaces_.compartments) {
        if (!c.density) continue;
        const QString n = QString::fromStdString(c.name);
        if (name.isEmpty()) name = n;
        if (!used.count(n)) {
            name = n;
            break;
        }
    }
    if (name.isEmpty()) return;
    const int row = StringGrid_Tanques->rowCount();
    filling_ = true;
    StringGrid_Tanques->insertRow(row);
    putCell(StringGrid_Tanques, row, tNome, name, true);
    putCell(StringGrid_Tanques, row, tPercent, QStringLiteral("0"), true);
    filling_ = false;
    StringGrid_Tanques->setCurrentCell(row, tPercent);
    refreshTanks();
    refreshTotals();
}

// Without a current row nothing is removed. Afterwards the cursor stays on the same index, or
// moves to the new last row: removing row 4 of rows 0..4 puts it on row 3. The totals are
// refreshed here, not through the itemChanged handler.
void ItemsDialog::removeTank() {
    const int row = StringGrid_Tanques->currentRow();
    if (row < 0) return;
    StringGrid_Tanques->removeRow(row);
    if (StringGrid_Tanques->rowCount() > 0)
        StringGrid_Tanques->setCurrentCell(std::min(row, StringGrid_Tanques->rowCount() - 1), tNome);
    refreshTotals();
}

}  // namespace tavrels::gui
