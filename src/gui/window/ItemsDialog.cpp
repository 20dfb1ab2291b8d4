/*
 * Edits a list of weight items in a table. A one-row totals table below it is recomputed whenever
 * a cell changes. The tank fills are built into the same layout by buildTanks. readItems turns
 * each row into a WeightItem, checking it as it goes: refreshTotals calls it silently, while
 * export and OK call it with messages. filling_ is set while rows are written by code, so those
 * writes skip the per-cell total refresh. OK stores the items and tank fills in accepted_ and
 * acceptedTanks_ and then accepts, and Cancel rejects without storing anything.
 */
#include "window/ItemsDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

#include "kit/numbers.h"
#include "kit/platform.h"
#include "kit/widgets.h"

namespace tavrels::gui {

namespace {

// Each header sits at the index of its column constant (cNome … cXFwd). readItems also uses these
// headers to name the failing column in its messages.
const char* const kHeaders[] = {"Nome", "Massa [t]", "LCG", "TCG", "VCG", "FSM [t·m]", "l", "b", "ρl", "x_aft", "x_fwd"};
// These labels are in the order refreshTotals writes mass, LCG, TCG, KG, FSC and KG fluid.
const char* const kTotalHeaders[] = {"Σm [t]", "LCG", "TCG", "KG", "FSC", "KG fluido"};

// A number as the CSV reader takes it back exactly: the shortest text that
// reads as the same double, with "." as the decimal point.
QByteArray csvNumber(double v) {
    // With no format given, to_chars writes the shortest text that reads back as the same double,
    // using "." whatever the locale: 0.1 gives "0.1". 32 bytes hold any double written this way.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, int(r.ptr - buf));
}

// A field is quoted when it contains a comma, a quote, CR or LF, or starts or ends with white
// space. Inner quotes are doubled, so a"b becomes "a""b".
QByteArray csvField(const std::string& text) {
    QByteArray f = QByteArray::fromStdString(text);
    if (f.contains(',') || f.contains('"') || f.contains('\n') || f.contains('\r') || f != f.trimmed())
        f = '"' + f.replace('"', "\"\"") + '"';
    return f;
}

}  // namespace

ItemsDialog::ItemsDialog(const std::vector<WeightItem>& items, Platform& platform, QWidget* parent,
                         const std::vector<TankFill>& tanks, TankSpaces spaces, FreeSurfaceMode mode)
    : QDialog(parent), platform_(platform), spaces_(std::move(spaces)), mode_(mode) {
    setObjectName(QStringLiteral("dlg_itens"));
    setWindowTitle(QStringLiteral("Itens de Carga"));
    auto* v = new QVBoxLayout(this);

    StringGrid_Itens = new QTableWidget(0, kColumns, this);
    StringGrid_Itens->setObjectName(QStringLiteral("StringGrid_Itens"));
    StringGrid_Itens->setAccessibleName(QStringLiteral("Itens de Carga"));
    QStringList headers;
    for (const char* h : kHeaders) headers << QString::fromUtf8(h);
    StringGrid_Itens->setHorizontalHeaderLabels(headers);
    // Every column stretches except the name column, which the user sizes and which starts at 140
    // px.
    StringGrid_Itens->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid_Itens->horizontalHeader()->setSectionResizeMode(cNome, QHeaderView::Interactive);
    StringGrid_Itens->setColumnWidth(cNome, 140);
    StringGrid_Itens->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid_Itens->setSelectionMode(QAbstractItemView::SingleSelection);
    // One Tab stop for each table: the arrow keys walk its cells, Tab leaves it.
    StringGrid_Itens->setTabKeyNavigation(false);
    v->addWidget(StringGrid_Itens, 1);

    auto* hint = new QLabel(
        QStringLiteral("Um tanque pode dar a sua superfície livre (l, b, ρl) em vez do FSM: FSM = ρl·l·b³/12. "
                       "x_aft e x_fwd: a extensão sobre a qual a massa se distribui (vazios: massa concentrada no LCG)."),
        this);
    hint->setWordWrap(true);
    v->addWidget(hint);
    buildTanks(v, tanks);

    StringGrid_ItensTotais = new QTableWidget(1, 6, this);
    StringGrid_ItensTotais->setObjectName(QStringLiteral("StringGrid_ItensTotais"));
    StringGrid_ItensTotais->setAccessibleName(QStringLiteral("Totais dos Itens"));
    QStringList totals;
    for (const char* h : kTotalHeaders) totals << QString::fromUtf8(h);
    StringGrid_ItensTotais->setHorizontalHeaderLabels(totals);
    StringGrid_ItensTotais->setVerticalHeaderLabels({QStringLiteral("Total")});
    StringGrid_ItensTotais->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid_ItensTotais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_ItensTotais->setTabKeyNavigation(false);
    // The height is fixed to the header plus one row plus 4, so exactly the single Total row
    // shows.
    StringGrid_ItensTotais->setFixedHeight(StringGrid_ItensTotais->horizontalHeader()->sizeHint().height() +
                                           StringGrid_ItensTotais->verticalHeader()->defaultSectionSize() + 4);
    v->addWidget(StringGrid_ItensTotais);

    auto* rowButtons = new QHBoxLayout;
    btn_itens_adicionar = makeButton(this, "btn_itens_adicionar", QStringLiteral("Adicionar"));
    btn_itens_excluir = makeButton(this, "btn_itens_excluir", QStringLiteral("Excluir"));
    btn_itens_duplicar = makeButton(this, "btn_itens_duplicar", QStringLiteral("Duplicar"));
    btn_itens_subir = makeButton(this, "btn_itens_subir", QStringLiteral("Subir"));
    btn_itens_descer = makeButton(this, "btn_itens_descer", QStringLiteral("Descer"));
    btn_itens_importar = makeButton(this, "btn_itens_importar", QStringLiteral("Importar CSV..."));
    btn_itens_exportar = makeButton(this, "btn_itens_exportar", QStringLiteral("Exportar CSV..."));
    for (QPushButton* b : {btn_itens_adicionar, btn_itens_excluir, btn_itens_duplicar, btn_itens_subir,
                           btn_itens_descer, btn_itens_importar, btn_itens_exportar})
        rowButtons->addWidget(b);
    rowButtons->addStretch(1);
    btn_itens_ok = makeButton(this, "btn_itens_ok", QStringLiteral("OK"));
    btn_itens_cancelar = makeButton(this, "btn_itens_cancelar", QStringLiteral("Cancelar"));
    // Enter commits the items (once a cell's edit is closed), Escape cancels,
    // as in every dialog of the window.
    btn_itens_ok->setDefault(true);
    rowButtons->addWidget(btn_itens_ok);
    rowButtons->addWidget(btn_itens_cancelar);
    v->addLayout(rowButtons);

    // Filling with filling_ set avoids a totals pass for every cell set. refreshTotals then runs
    // once at the end.
    filling_ = true;
    StringGrid_Itens->setRowCount(static_cast<int>(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k) setRow(static_cast<int>(k), items[k]);
    filling_ = false;
    refreshTotals();

    connect(btn_itens_adicionar, &QPushButton::clicked, this, &ItemsDialog::btn_itens_adicionarClick);
    connect(btn_itens_excluir, &QPushButton::clicked, this, &ItemsDialog::btn_itens_excluirClick);
    connect(btn_itens_duplicar, &QPushButton::clicked, this, &ItemsDialog::btn_itens_duplicarClick);
    connect(btn_itens_subir, &QPushButton::clicked, this, &ItemsDialog::btn_itens_subirClick);
    connect(btn_itens_descer, &QPushButton::clicked, this, &ItemsDialog::btn_itens_descerClick);
    connect(btn_itens_importar, &QPushButton::clicked, this, &ItemsDialog::btn_itens_importarClick);
    connect(btn_itens_exportar, &QPushButton::clicked, this, &ItemsDialog::btn_itens_exportarClick);
    connect(btn_itens_ok, &QPushButton::clicked, this, &ItemsDialog::btn_itens_okClick);
    connect(btn_itens_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(StringGrid_Itens, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) refreshTotals();
    });
    resize(880, 470);
}

// A tank shows l, b and ρl and leaves FSM empty, while a non-tank item shows FSM. The extent cells
// are filled only for a spread item. Read back, each row therefore gives the same tank and spread
// flags.
void ItemsDialog::setRow(int row, const WeightItem& it) {
    putCell(StringGrid_Itens, row, cNome, QString::fromStdString(it.name));
    putCell(StringGrid_Itens, row, cMassa, numberText(it.mass));
    putCell(StringGrid_Itens, row, cLCG, numberText(it.lcg));
    putCell(StringGrid_Itens, row, cTCG, numberText(it.tcg));
    putCell(StringGrid_Itens, row, cVCG, numberText(it.vcg));
    putCell(StringGrid_Itens, row, cFSM, it.tank ? QString() : numberText(it.fsm));
    putCell(StringGrid_Itens, row, cL, it.tank ? numberText(it.l) : QString());
    putCell(StringGrid_Itens, row, cB, it.tank ? numberText(it.b) : QString());
    putCell(StringGrid_Itens, row, cRhoL, it.tank ? numberText(it.rhoL) : QString());
    putCell(StringGrid_Itens, row, cXAft, it.spread ? numberText(it.xAft) : QString());
    putCell(StringGrid_Itens, row, cXFwd, it.spread ? numberText(it.xFwd) : QString());
}

std::optional<std::vector<WeightItem>> ItemsDialog::readItems(bool showError) {
    std::vector<WeightItem> out;
    const QTableWidget* t = StringGrid_Itens;
    for (int r = 0; r < t->rowCount(); ++r) {
        const auto fail = [&](int c, const QString& why) -> std::optional<std::vector<WeightItem>> {
            if (showError)
                platform_.message(QStringLiteral("ERRO"), QStringLiteral("Linha %1, coluna %2: %3")
                                                              .arg(r + 1)
                                                              .arg(QString::fromUtf8(kHeaders[c]), why));
            return std::nullopt;
        };
        // Only the columns from cMassa on are parsed. The name column is read as text further
        // down.
        std::array<std::optional<double>, kColumns> num{};
        std::array<bool, kColumns> empty{};
        for (int c = cMassa; c < kColumns; ++c) {
            const QString s = cellText(t, r, c);
            empty[c] = s.isEmpty();
            if (empty[c]) continue;
            num[c] = parseNumber(s);
            if (!num[c]) return fail(c, notANumberMessage(s));
        }
        // Mass, LCG, TCG and VCG must not be empty. Every other column may be left blank.
        for (int c : {cMassa, cLCG, cTCG, cVCG})
            if (empty[c]) return fail(c, QStringLiteral("informe um número."));
        if (*num[cMassa] < 0.0) return fail(cMassa, QStringLiteral("deve ser um número maior ou igual a 0."));
        // The surface needs all three cells or none. With only l and b filled the count is 2, and
        // the error points at ρl, the first empty cell of the three.
        const int surface = int(!empty[cL]) + int(!empty[cB]) + int(!empty[cRhoL]);
        if (surface != 0 && surface != 3)
            return fail(empty[cL] ? cL : empty[cB] ? cB : cRhoL,
                        QStringLiteral("dê l, b e ρl juntos, ou deixe os três vazios."));
        // A tank's moment comes from its surface: a typed FSM beside it would be dropped.
        if (surface == 3 && num[cFSM] && *num[cFSM] != 0.0)
            return fail(cFSM, QStringLiteral("dê o FSM ou l, b e ρl, não os dois."));
        if (empty[cXAft] != empty[cXFwd])
            return fail(empty[cXAft] ? cXAft : cXFwd,
                        QStringLiteral("dê x_aft e x_fwd juntos, ou deixe os dois vazios (massa concentrada no LCG)."));
        // The aft end must lie strictly aft of the fore end. Equal values fail, and the error is
        // reported on x_fwd.
        if (!empty[cXAft] && !(*num[cXAft] < *num[cXFwd]))
            return fail(cXFwd, QStringLiteral("x_aft deve ficar a ré de x_fwd."));
        WeightItem it;
        it.name = cellText(t, r, cNome).toStdString();
        it.mass = *num[cMassa];
        it.lcg = *num[cLCG];
        it.tcg = *num[cTCG];
        it.vcg = *num[cVCG];
        it.fsm = num[cFSM].value_or(0.0);
        it.tank = surface == 3;
        if (it.tank) {
            it.l = *num[cL];
            it.b = *num[cB];
            it.rhoL = *num[cRhoL];
        }
        it.spread = !empty[cXAft];
        if (it.spread) {
            it.xAft = *num[cXAft];
            it.xFwd = *num[cXFwd];
            if (!lcgInMiddleThird(it))
                return fail(cLCG, QStringLiteral("fora do terço médio da extensão [x_aft, x_fwd]: nenhum trapézio "
                                                 "sem ordenadas negativas tem o centroide aí. Alargue a extensão ou divida o item."));
        }
        out.push_back(std::move(it));
    }
    // An empty table gives an empty vector, not nullopt.
    return out;
}

void ItemsDialog::refreshTotals() {
    // Called without messages, so typing never raises a dialog. Any invalid row blanks all the
    // totals.
    std::optional<std::vector<WeightItem>> items = readItems(false);
    // The tanks' fluid joins the totals as it joins the condition.
    if (items)
        if (const std::optional<std::vector<TankFill>> fills = readTanks(false))
            for (WeightItem& t : tankItems(tankLoads(spaces_, *fills), mode_)) items->push_back(std::move(t));
    std::array<QString, 6> texts;
    // With no items, or with a total that is not finite such as an LCG of zero mass, the cell is
    // left empty.
    if (items && !items->empty()) {
        const ItemTotals t = itemTotals(*items);
        const double v[] = {t.mass, t.LCG, t.TCG, t.KG, t.FSC, t.KGfluid};
        for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = std::isfinite(v[k]) ? formatNumber(v[k]) : QString();
    }
    for (int c = 0; c < 6; ++c) putCell(StringGrid_ItensTotais, 0, c, texts[std::size_t(c)]);
}

void ItemsDialog::btn_itens_adicionarClick() {
    const int row = StringGrid_Itens->rowCount();
    filling_ = true;
    StringGrid_Itens->insertRow(row);
    WeightItem blank;
    // New rows are named after their 1-based position: the fourth row becomes "Item 4".
    blank.name = "Item " + std::to_string(row + 1);
    setRow(row, blank);
    filling_ = false;
    StringGrid_Itens->setCurrentCell(row, cNome);
    refreshTotals();
}

void ItemsDialog::btn_itens_excluirClick() {
    const int row = StringGrid_Itens->currentRow();
    if (row < 0) return;
    StringGrid_Itens->removeRow(row);
    if (StringGrid_Itens->rowCount() > 0)
        StringGrid_Itens->setCurrentCell(std::min(row, StringGrid_Itens->rowCount() - 1), cNome);
    refreshTotals();
}

void ItemsDialog::btn_itens_duplicarClick() {
    const int row = StringGrid_Itens->currentRow();
    if (row < 0) return;
    filling_ = true;
    StringGrid_Itens->insertRow(row + 1);
    // The duplicate copies the cell texts below the current row, so it repeats the source row as
    // typed, even where that row is invalid.
    for (int c = 0; c < kColumns; ++c) putCell(StringGrid_Itens, row + 1, c, cellText(StringGrid_Itens, row, c));
    filling_ = false;
    StringGrid_Itens->setCurrentCell(row + 1, cNome);
    refreshTotals();
}

// Swaps the two rows' texts cell by cell. A target outside the table does nothing, so "Subir" on
// the first row (to = −1) and "Descer" on the last row both do nothing.
void ItemsDialog::moveRow(int from, int to) {
    if (from < 0 || to < 0 || to >= StringGrid_Itens->rowCount()) return;
    filling_ = true;
    for (int c = 0; c < kColumns; ++c) {
        const QString a = cellText(StringGrid_Itens, from, c);
        putCell(StringGrid_Itens, from, c, cellText(StringGrid_Itens, to, c));
        putCell(StringGrid_Itens, to, c, a);
    }
    filling_ = false;
    StringGrid_Itens->setCurrentCell(to, StringGrid_Itens->currentColumn() < 0 ? 0 : StringGrid_Itens->currentColumn());
}

void ItemsDialog::btn_itens_subirClick() { moveRow(StringGrid_Itens->currentRow(), StringGrid_Itens->currentRow() - 1); }

void ItemsDialog::btn_itens_descerClick() {
    moveRow(StringGrid_Itens->currentRow(), StringGrid_Itens->currentRow() + 1);
}

void ItemsDialog::btn_itens_importarClick() {
    const QString path =
        platform_.chooseFileToOpen(QStringLiteral("Itens de Carga (*.csv);;Todos os Arquivos (*)"), QString());
    if (path.isEmpty()) return;
    // Import replaces every row. On an error the message is shown and the table is left as it was.
    const ItemsCsvResult r = readItemsCsvFile(QFile::encodeName(path).toStdString());
    if (!r.ok()) {
        platform_.message(QStringLiteral("ERRO"), QString::fromStdString(r.error));
        return;
    }
    filling_ = true;
    StringGrid_Itens->setRowCount(static_cast<int>(r.items.size()));
    for (std::size_t k = 0; k < r.items.size(); ++k) setRow(static_cast<int>(k), r.items[k]);
    filling_ = false;
    refreshTotals();
}

// The items in the layout the import reads: "fsm" unless a tank gives its
// surface, the extent columns when an item is spread.
void ItemsDialog::btn_itens_exportarClick() {
    // Export stops on the first invalid row, after its message.
    const std::optional<std::vector<WeightItem>> items = readItems(true);
    if (!items) return;
    bool tanks = false, moments = false, spread = false;
    for (const WeightItem& it : *items) {
        tanks = tanks || it.tank;
        moments = moments || (!it.tank && it.fsm != 0.0);
        spread = spread || it.spread;
    }
    // A file carries either surfaces or FSMs. A tank next to a non-tank item with a non-zero FSM
    // cannot be written.
    if (tanks && moments) {
        platform_.message(QStringLiteral("ERRO"),
                          QStringLiteral("Um arquivo CSV de itens traz o FSM ou as superfícies (l, b, ρl), não os dois: "
                                         "dê o FSM de cada tanque ou a superfície de cada item com FSM."));
        return;
    }
    const QString path = platform_.chooseFileToSave(QStringLiteral("Exportar Itens de Carga"),
                                                    QStringLiteral("itens.csv"),
                                                    QStringLiteral("Itens de Carga (*.csv)"), QStringLiteral("csv"),
                                                    QString());
    if (path.isEmpty()) return;
    QByteArray out = tanks ? "name,mass,lcg,tcg,vcg,l,b,rho_l" : "name,mass,lcg,tcg,vcg,fsm";
    if (spread) out += ",x_aft,x_fwd";
    out += "\r\n";
    for (const WeightItem& it : *items) {
        out += csvField(it.name);
        for (double v : {it.mass, it.lcg, it.tcg, it.vcg}) out += ',' + csvNumber(v);
        // In a surface file, a non-tank row writes three empty fields so its columns stay aligned
        // with the header.
        if (!tanks)
            out += ',' + csvNumber(it.fsm);
        else if (it.tank)
            out += ',' + csvNumber(it.l) + ',' + csvNumber(it.b) + ',' + csvNumber(it.rhoL);
        else
            out += ",,,";
        if (spread) out += it.spread ? ',' + csvNumber(it.xAft) + ',' + csvNumber(it.xFwd) : QByteArray(",,");
        out += "\r\n";
    }
    QFile f(path);
    // A failed open, a short write or a failed flush shows a message. A successful save shows
    // nothing.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size() || !f.flush()) {
        platform_.message(QStringLiteral("ERRO"), QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
        return;
    }
}

// Both the items and the tank fills must read without error. Otherwise a message is shown and the
// dialog stays open with nothing stored.
void ItemsDialog::btn_itens_okClick() {
    std::optional<std::vector<WeightItem>> items = readItems(true);
    if (!items) return;
    std::optional<std::vector<TankFill>> tanks = readTanks(true);
    if (!tanks) return;
    accepted_ = std::move(*items);
    acceptedTanks_ = std::move(*tanks);
    accept();
}

}  // namespace tavrels::gui
