/*
 * Builds the results frame: check boxes that pick which of four tables is visible, the tables
 * themselves, and an export panel, and it moves data between the analysis state, the tables and
 * the chart. The show* methods fill the tables from the state. The box handlers show one table,
 * uncheck and re-enable the other boxes, and disable the shown table's box. While charting, the
 * table's x column and plotted column are copied into the ChartState vectors, and their cells are
 * replaced by the kPlotCell marker. restoreChartedTable writes those cells back. chartedTable
 * finds the charted table by the marker in row 0, so the marker, colunaPlot and PlotYgraphReserva
 * must change together.
 */
#include "window/ResultTables.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "window/WindowContext.h"
#include "kit/help_texts.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "hydrostatics/condition.h"
#include "window/ChartArea.h"
#include "window/ExportPanel.h"
#include <QPushButton>
#include "stability/heel.h"

namespace tavrels::gui {

namespace {

// Six headers, in the same order as the six values showStrength writes in each row.
constexpr std::array<const char*, 6> kStrengthHeaders = {
    "x [m]", "Peso [t/m]", "Empuxo [t/m]", "Carga [t/m]", "Força Cortante [t]", "Momento Fletor [t·m]"};
// The strength table charts the shear force first.
constexpr int kStrengthFirstPlot = 4;

// Turns a fixed array of UTF-8 names into header labels.
template <std::size_t N>
QStringList headerList(const std::array<const char*, N>& names) {
    QStringList l;
    for (const char* n : names) l << QString::fromUtf8(n);
    return l;
}

// Every table is read-only with single-cell selection; its headers are clickable because a header
// click picks the column to chart.
QTableWidget* makeGrid(QWidget* parent, const char* name, const QStringList& headers, int rows,
                       const QString& accessible) {
    auto* g = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalHeaderLabels(headers);
    g->setAccessibleName(accessible);
    g->setAlternatingRowColors(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // One Tab stop for the whole table: the arrow keys walk its cells.
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    // Row height follows the font: its line height plus 4 pixels.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    g->horizontalHeader()->setSectionsClickable(true);
    g->horizontalHeader()->setHighlightSections(false);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Each column starts at its header's text width plus 24, with a floor of 90.
    for (int c = 0; c < g->columnCount(); ++c) {
        const int w = g->fontMetrics().horizontalAdvance(headers[c]) + 24;
        g->setColumnWidth(c, std::max(w, 90));
    }
    return g;
}

}  // namespace

ResultTables::ResultTables(WindowContext& context, ChartArea* chart, QWidget* parent)
    : QFrame(parent), ctx_(context), chart_(chart) {
    setObjectName(QStringLiteral("panel_results"));
    setFrameShape(QFrame::StyledPanel);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);

    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(0);
    btn_checkbox_DH = makeCheck(this, "btn_checkbox_DH", QStringLiteral("Dados Hidrostáticos"), true);
    btn_checkbox_DHD = makeCheck(this, "btn_checkbox_DHD", QStringLiteral("Dados Hidrost. Detalhados"));
    btn_checkbox_AE = makeCheck(this, "btn_checkbox_AE", QStringLiteral("Análise de Estabilidade"));
    btn_checkbox_resistencia =
        makeCheck(this, "btn_checkbox_resistencia", QStringLiteral("Resistência Longitudinal"));
    btn_checkbox_graph = makeCheck(this, "btn_checkbox_graph", QStringLiteral("Gráficos"));
    btn_speed_img_question_results =
        makePictureButton(this, "btn_speed_img_question_results", Picture::question, QStringLiteral("Socorro"));
    btn_speed_img_question_results_2 =
        makePictureButton(this, "btn_speed_img_question_results_2", Picture::question, QStringLiteral("Socorro"));
    boxes->addWidget(btn_checkbox_DH);
    boxes->addWidget(btn_checkbox_DHD);
    boxes->addWidget(btn_checkbox_AE);
    boxes->addWidget(btn_checkbox_resistencia);
    btn_checkbox_resistencia->hide();  // only while a condition of items has its strength
    auto* graphRow = new QHBoxLayout;
    graphRow->addWidget(btn_checkbox_graph);
    graphRow->addWidget(btn_speed_img_question_results);
    graphRow->addWidget(btn_speed_img_question_results_2);
    graphRow->addStretch(1);
    boxes->addLayout(graphRow);
    boxes->addStretch(1);
    row->addLayout(boxes);
    // Every box starts disabled; the handlers enable the boxes whose tables may be shown.
    for (QCheckBox* b : {btn_checkbox_DH, btn_checkbox_DHD, btn_checkbox_AE, btn_checkbox_resistencia, btn_checkbox_graph})
        b->setEnabled(false);

    auto* grids = new QVBoxLayout;
    grids->setSpacing(0);
    QStringList dhNames;
    for (const char* n : kParticularNames) dhNames << QString::fromUtf8(n);
    StringGrid_DadosHid =
        makeGrid(this, "StringGrid_DadosHid", {QStringLiteral("Propriedade"), QStringLiteral("Valor")},
                 static_cast<int>(dhNames.size()), QStringLiteral("Dados Hidrostáticos"));
    // Column 0 of the particulars holds the names; column 1 is filled later with their values.
    for (int r = 0; r < dhNames.size(); ++r) setCellText(StringGrid_DadosHid, r, 0, dhNames[r]);
    // The name column is sized from a sample name plus 16 pixels; the value column stretches to
    // the rest.
    StringGrid_DadosHid->setColumnWidth(0, StringGrid_DadosHid->fontMetrics().horizontalAdvance(
                                               QStringLiteral("Área Plano Flut.  ")) + 16);
    StringGrid_DadosHid->horizontalHeader()->setStretchLastSection(true);
    StringGrid_DadosHid_Detalh = makeGrid(this, "StringGrid_DadosHid_Detalh", headerList(kSectionHeaders), 4,
                                          QStringLiteral("Dados Hidrost. Detalhados"));
    StringGrid_Analise_Estabil = makeGrid(this, "StringGrid_Analise_Estabil", headerList(kStabilityHeaders), 4,
                                          QStringLiteral("Análise de Estabilidade"));
    StringGrid_Resistencia = makeGrid(this, "StringGrid_Resistencia", headerList(kStrengthHeaders), 0,
                                      QStringLiteral("Resistência Longitudinal"));
    StringGrid_DadosHid_Detalh->hide();
    StringGrid_Analise_Estabil->hide();
    StringGrid_Resistencia->hide();
    for (QTableWidget* g :
         {StringGrid_DadosHid, StringGrid_DadosHid_Detalh, StringGrid_Analise_Estabil, StringGrid_Resistencia})
        grids->addWidget(g);
    row->addLayout(grids, 1);

    exportPanel = new ExportPanel(context, this);
    // "Exportar" writes the table shown (the per-station data or the stability), as charted.
    exportPanel->setSource(
        [this]() -> const QTableWidget* {
            // The order decides which table is exported if more than one box is checked; the
            // particulars or no table give nullptr.
            if (btn_checkbox_DHD->isChecked()) return StringGrid_DadosHid_Detalh;
            if (btn_checkbox_AE->isChecked()) return StringGrid_Analise_Estabil;
            if (btn_checkbox_resistencia->isChecked()) return StringGrid_Resistencia;
            return nullptr;
        },
        chart_);
    row->addWidget(exportPanel, 0, Qt::AlignTop);
    // count() − 1 is the index of the final stretch, so the report button lands below the check
    // rows and above the stretch.
    boxes->insertWidget(boxes->count() - 1, exportPanel->btn_relatorio, 0, Qt::AlignLeft);
    // Tab reaches it where it stands, below the check boxes.
    setTabOrder(btn_speed_img_question_results_2, exportPanel->btn_relatorio);

    // The counts are cached before emptying, because emptyStability, emptySections and
    // setParticularRows loop over these fields.
    AE_columns = StringGrid_Analise_Estabil->columnCount();
    DHD_columns = StringGrid_DadosHid_Detalh->columnCount();
    DH_rows = StringGrid_DadosHid->rowCount();
    emptySections();
    emptyStability();

    connect(btn_checkbox_DH, &QCheckBox::toggled, this, &ResultTables::btn_checkbox_DHChange);
    connect(btn_checkbox_DHD, &QCheckBox::toggled, this, &ResultTables::btn_checkbox_DHDChange);
    connect(btn_checkbox_AE, &QCheckBox::toggled, this, &ResultTables::btn_checkbox_AEChange);
    connect(btn_checkbox_resistencia, &QCheckBox::toggled, this, &ResultTables::btn_checkbox_resistenciaChange);
    connect(btn_checkbox_graph, &QCheckBox::toggled, this, &ResultTables::btn_checkbox_graphChange);
    connect(StringGrid_DadosHid_Detalh->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ResultTables::StringGrid_DadosHid_DetalhHeaderClick);
    connect(StringGrid_Analise_Estabil->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ResultTables::StringGrid_Analise_EstabilHeaderClick);
    connect(StringGrid_Resistencia->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ResultTables::StringGrid_ResistenciaHeaderClick);
    connect(btn_speed_img_question_results, &QToolButton::clicked, this,
            &ResultTables::btn_speed_img_question_resultsClick);
    connect(btn_speed_img_question_results_2, &QToolButton::clicked, this,
            &ResultTables::btn_speed_img_question_results_2Click);
}

// --- cells ----------------------------------------------------------------------

void ResultTables::setCellText(QTableWidget* grid, int row, int col, const QString& text) {
    // Cells are created on first write. Every cell is right-aligned except column 0 of the
    // particulars, which is recognised by its object name.
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (col != 0 || grid->objectName() != QLatin1String("StringGrid_DadosHid"))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, col, item);
    }
    item->setText(text);
}

void ResultTables::setCell(QTableWidget* grid, int row, int col, double value) {
    setCellText(grid, row, col, formatNumber(value));
}

// A cell with no item reads as an empty string.
QString ResultTables::cellText(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

// Empty, marker or unparseable text gives NaN, so such cells reach the chart as NaN rather than 0.
double ResultTables::cellNumber(const QTableWidget* grid, int row, int col) {
    return parseNumber(cellText(grid, row, col)).value_or(std::numeric_limits<double>::quiet_NaN());
}

QStringList ResultTables::headers(const QTableWidget* grid) const {
    QStringList l;
    for (int c = 0; c < grid->columnCount(); ++c) l << grid->horizontalHeaderItem(c)->text();
    return l;
}

// Every cell gets an item with empty text, so later reads find items, not null.
void ResultTables::emptyStability(int rows) {
    StringGrid_Analise_Estabil->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < AE_columns; ++c) setCellText(StringGrid_Analise_Estabil, r, c, QString());
}

void ResultTables::emptySections(int rows) {
    StringGrid_DadosHid_Detalh->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < DHD_columns; ++c) setCellText(StringGrid_DadosHid_Detalh, r, c, QString());
}

// Cuts the particulars back to the fixed kParticularRows and blanks the values from firstRow on;
// the names in column 0 stay.
void ResultTables::emptyParticulars(int firstRow) {
    setParticularRows(kParticularRows);
    for (int r = firstRow; r < DH_rows; ++r) setCellText(StringGrid_DadosHid, r, 1, QString());
}

// The weight items' rows and the list's follow the 28 of every condition,
// only while the items make it or it lists; showCondition names them.
void ResultTables::setParticularRows(int rows) {
    // Keeps DH_rows in step with the table; an unchanged count does nothing.
    if (rows == DH_rows) return;
    StringGrid_DadosHid->setRowCount(rows);
    DH_rows = rows;
}

// --- filling from the state -----------------------------------------------------------

void ResultTables::refresh(const AnalysisState& state) { exportPanel->refresh(stageOf(state)); }

// Fills only the first three rows, the hull dimensions; a row with no value keeps its current
// text.
void ResultTables::showHullDimensions() {
    const auto rows = particulars(ctx_.state());
    for (int r = 0; r < 3; ++r)
        if (rows[r].value) setCell(StringGrid_DadosHid, r, 1, *rows[r].value);
}

void ResultTables::showCondition() {
    const AnalysisState& st = ctx_.state();
    const auto& sections = sectionRows(st);
    // The row count follows the state's sections, and each cell is written as a formatted number.
    StringGrid_DadosHid_Detalh->setRowCount(static_cast<int>(sections.size()));
    for (int r = 0; r < static_cast<int>(sections.size()); ++r)
        for (int c = 0; c < DHD_columns; ++c) setCell(StringGrid_DadosHid_Detalh, r, c, sections[r][c]);
    const auto rows = particulars(st);
    setParticularRows(static_cast<int>(rows.size()));
    // Only the names past the fixed rows are rewritten, since those rows differ by condition; the
    // fixed names were set in the constructor.
    for (int r = kParticularRows; r < DH_rows; ++r)
        setCellText(StringGrid_DadosHid, r, 0, QString::fromUtf8(rows[std::size_t(r)].name));
    // Starts at row 3, leaving the hull dimensions to showHullDimensions; a row with no number
    // shows its text instead.
    for (int r = 3; r < DH_rows; ++r) {
        if (rows[r].value)
            setCell(StringGrid_DadosHid, r, 1, *rows[r].value);
        else
            setCellText(StringGrid_DadosHid, r, 1, QString::fromStdString(rows[r].text));
    }
}

void ResultTables::showStability() {
    const auto rows = stabilityRows(ctx_.state());
    StringGrid_Analise_Estabil->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < AE_columns; ++c) setCell(StringGrid_Analise_Estabil, r, c, rows[r][c]);
}

void ResultTables::showStrength(const StrengthResult& result) {
    // The x values in strength_ are what restoreChartedTable writes back into column 0 of the
    // strength table.
    strength_ = result.rows;
    strengthResult_ = result;
    const int rows = static_cast<int>(strength_.size());
    StringGrid_Resistencia->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const StrengthRow& s = strength_[std::size_t(r)];
        const double v[] = {s.x, s.weight, s.buoyancy, s.load, s.SF, s.BM};
        for (int c = 0; c < 6; ++c) setCell(StringGrid_Resistencia, r, c, v[c]);
    }
    btn_checkbox_resistencia->show();
    // The box stays disabled if it is already checked, keeping the rule that the shown table's box
    // cannot be clicked.
    btn_checkbox_resistencia->setEnabled(!btn_checkbox_resistencia->isChecked());
}

void ResultTables::clearStrength() {
    // Switching to the particulars first runs btn_checkbox_DHChange, which can restore a charted
    // strength table while its rows still exist.
    if (btn_checkbox_resistencia->isChecked()) btn_checkbox_DH->setChecked(true);
    strength_.clear();
    strengthResult_.reset();
    StringGrid_Resistencia->setRowCount(0);
    btn_checkbox_resistencia->setChecked(false);
    btn_checkbox_resistencia->setEnabled(false);
    btn_checkbox_resistencia->hide();
}

// --- the chart hand-over ----------------------------------------------------------------

void ResultTables::restoreChartedTable(QTableWidget* grid) {
    // Column 0 is rewritten from its source in the state (stations, strength x, or heel angles),
    // and column colunaPlot from PlotYgraphReserva. Rows past the end of a vector are left
    // untouched.
    ChartState& ch = chart_->data();
    const AnalysisState& st = ctx_.state();
    const int rows = grid->rowCount();
    for (int r = 0; r < rows; ++r) {
        if (grid == StringGrid_DadosHid_Detalh) {
            const auto& x = st.calc.xbal2;
            if (r < static_cast<int>(x.size())) setCell(grid, r, 0, x[r]);
        } else if (grid == StringGrid_Resistencia) {
            if (r < static_cast<int>(strength_.size())) setCell(grid, r, 0, strength_[std::size_t(r)].x);
        } else {
            const auto& a = st.sweep.AngleBanda;
            if (r < static_cast<int>(a.size())) setCell(grid, r, 0, a[r]);
        }
        if (r < static_cast<int>(ch.PlotYgraphReserva.size())) setCell(grid, r, ch.colunaPlot, ch.PlotYgraphReserva[r]);
    }
}

void ResultTables::chartFirstColumns(QTableWidget* grid) {
    ChartState& ch = chart_->data();
    const int rows = grid->rowCount();
    // The strength table charts column 4, the shear force; the other tables chart column 1.
    const int col = grid == StringGrid_Resistencia ? kStrengthFirstPlot : 1;
    ch.PlotXgraph.assign(rows, 0.0);
    ch.PlotYgraph.assign(rows, 0.0);
    ch.PlotYgraphReserva.assign(rows, 0.0);
    for (int r = 0; r < rows; ++r) {
        // Each value is read before its cell is overwritten; for a cell reading 12,5, 12.5 goes to
        // PlotXgraph or to both Y vectors, and the cell then shows kPlotCell.
        ch.PlotXgraph[r] = cellNumber(grid, r, 0);
        ch.PlotYgraph[r] = ch.PlotYgraphReserva[r] = cellNumber(grid, r, col);
        setCellText(grid, r, 0, QLatin1String(kPlotCell));
        setCellText(grid, r, col, QLatin1String(kPlotCell));
    }
    ch.colunaPlot = col;
}

// --- the table boxes --------------------------------------------------------------------

void ResultTables::showOnly(QTableWidget* grid) {
    for (QTableWidget* g :
         {StringGrid_DadosHid, StringGrid_DadosHid_Detalh, StringGrid_Analise_Estabil, StringGrid_Resistencia})
        g->setVisible(g == grid);
}

// Any other table, the particulars included, maps to the strength box.
QCheckBox* ResultTables::boxOf(const QTableWidget* grid) const {
    if (grid == StringGrid_DadosHid_Detalh) return btn_checkbox_DHD;
    if (grid == StringGrid_Analise_Estabil) return btn_checkbox_AE;
    return btn_checkbox_resistencia;
}

// A table counts as charted when row 0 of column colunaPlot holds the marker; empty tables are
// skipped, and the first match in this order wins.
QTableWidget* ResultTables::chartedTable() const {
    const int col = chart_->data().colunaPlot;
    for (QTableWidget* g : {StringGrid_DadosHid_Detalh, StringGrid_Analise_Estabil, StringGrid_Resistencia})
        if (g->rowCount() > 0 && cellText(g, 0, col) == QLatin1String(kPlotCell)) return g;
    return nullptr;
}

void ResultTables::btn_checkbox_DHChange(bool checked) {
    // Unchecking does nothing here; the box that was checked instead does the switch.
    if (!checked) return;
    exportPanel->setEnabled(false);  // the particulars are never exported
    showOnly(StringGrid_DadosHid);
    btn_checkbox_DHD->setChecked(false);
    btn_checkbox_AE->setChecked(false);
    btn_checkbox_resistencia->setChecked(false);
    btn_checkbox_DH->setEnabled(false);
    btn_checkbox_DHD->setEnabled(true);
    // Stability is offered only once the sweep has heel angles, and strength only while a result
    // is held.
    btn_checkbox_AE->setEnabled(!ctx_.state().sweep.AngleBanda.empty());
    btn_checkbox_resistencia->setEnabled(hasStrength());
    ChartState& ch = chart_->data();
    // The chart no longer holds any table's cells once the restore below has run.
    ch.changeGRID = false;
    // The first two tables are tested directly at colunaPlot; the strength table is found through
    // chartedTable.
    if (cellText(StringGrid_DadosHid_Detalh, 0, ch.colunaPlot) == QLatin1String(kPlotCell))
        restoreChartedTable(StringGrid_DadosHid_Detalh);
    else if (cellText(StringGrid_Analise_Estabil, 0, ch.colunaPlot) == QLatin1String(kPlotCell))
        restoreChartedTable(StringGrid_Analise_Estabil);
    else if (QTableWidget* g = chartedTable(); g == StringGrid_Resistencia)
        restoreChartedTable(g);
}

void ResultTables::btn_checkbox_DHDChange(bool checked) {
    if (checked) showTable(StringGrid_DadosHid_Detalh);
}

void ResultTables::btn_checkbox_AEChange(bool checked) {
    if (checked) showTable(StringGrid_Analise_Estabil);
    // The chart is repainted on both checking and unchecking.
    chart_->repaintPlot();
}

void ResultTables::btn_checkbox_resistenciaChange(bool checked) {
    if (checked) showTable(StringGrid_Resistencia);
    chart_->repaintPlot();
}

void ResultTables::showTable(QTableWidget* shown) {
    const bool hasAngles = !ctx_.state().sweep.AngleBanda.empty();
    // The table charted before, found before its box is unchecked.
    QTableWidget* charted = chartedTable();
    exportPanel->setEnabled(true);
    exportPanel->setItems(headers(shown));
    showOnly(shown);
    btn_checkbox_DH->setChecked(false);
    for (QTableWidget* g : {StringGrid_DadosHid_Detalh, StringGrid_Analise_Estabil, StringGrid_Resistencia}) {
        if (g == shown) continue;
        boxOf(g)->setChecked(false);
        // The per-station box is always enabled; stability needs heel angles and strength needs a
        // result.
        boxOf(g)->setEnabled(g == StringGrid_DadosHid_Detalh ? true
                             : g == StringGrid_Analise_Estabil ? hasAngles
                                                                : hasStrength());
    }
    // The shown table's box is disabled, so the only way away from it is to check another box.
    boxOf(shown)->setEnabled(false);
    btn_checkbox_DH->setEnabled(true);

    if (btn_checkbox_graph->isChecked()) {
        ChartArea* chart = chart_;
        chart->clearSelection();
        ChartState& ch = chart->data();
        // The previous table gets its cells back only if the chart took them and it is a different
        // table.
        if (ch.changeGRID && charted && charted != shown) restoreChartedTable(charted);
        ch.changeGRID = true;
        chartFirstColumns(shown);
        const QStringList h = headers(shown);
        const int col = ch.colunaPlot;
        // The title reads "plotted column x first column", and the axes take the same two headers.
        chart->setTitles(h[col] + QStringLiteral(" x ") + h[0], h[0], h[col]);
    }
    chart_->repaintPlot();
}

void ResultTables::btn_checkbox_graphChange(bool checked) {
    ChartState& ch = chart_->data();
    if (checked) {
        // Unchecking and then checking makes toggled fire even if the box was already checked, so
        // showTable runs with the graph box on and charts that table.
        emit chartShown(true);
        // The per-station table is shown and charted first.
        btn_checkbox_DHD->setChecked(false);
        btn_checkbox_DHD->setChecked(true);
        return;
    }
    emit chartShown(false);
    // Gives the cells back to whichever table is checked, if the chart holds them.
    if (ch.changeGRID) {
        if (btn_checkbox_DHD->isChecked())
            restoreChartedTable(StringGrid_DadosHid_Detalh);
        else if (btn_checkbox_AE->isChecked())
            restoreChartedTable(StringGrid_Analise_Estabil);
        else if (btn_checkbox_resistencia->isChecked())
            restoreChartedTable(StringGrid_Resistencia);
    }
    ch.changeGRID = false;
}

// Column 0 is the x axis and is never charted. Otherwise the old column gets its saved values
// back, the new column's numbers move into PlotYgraph and PlotYgraphReserva, and its cells show
// the marker. The old column must be restored before colunaPlot changes.
void ResultTables::headerClick(QTableWidget* grid, int column) {
    ChartArea* chart = chart_;
    if (column != 0 && btn_checkbox_graph->isChecked()) {
        chart->clearSelection();
        const QStringList h = headers(grid);
        chart->setTitles(h[column] + QStringLiteral(" x ") + h[0], h[0], h[column]);
        ChartState& ch = chart->data();
        const int rows = grid->rowCount();
        ch.PlotYgraph.assign(rows, 0.0);
        // resize rather than assign keeps the saved values the loop below writes back; any new
        // entries are NaN.
        ch.PlotYgraphReserva.resize(rows, std::numeric_limits<double>::quiet_NaN());
        for (int r = 0; r < rows; ++r) {
            setCell(grid, r, ch.colunaPlot, ch.PlotYgraphReserva[r]);
            ch.PlotYgraph[r] = cellNumber(grid, r, column);
        }
        ch.colunaPlot = column;
        for (int r = 0; r < rows; ++r) {
            ch.PlotYgraphReserva[r] = cellNumber(grid, r, column);
            setCellText(grid, r, column, QLatin1String(kPlotCell));
        }
    }
    // The chart is repainted even when the click charts nothing.
    chart->repaintPlot();
}

void ResultTables::StringGrid_DadosHid_DetalhHeaderClick(int column) {
    headerClick(StringGrid_DadosHid_Detalh, column);
}

void ResultTables::StringGrid_Analise_EstabilHeaderClick(int column) {
    headerClick(StringGrid_Analise_Estabil, column);
}

void ResultTables::StringGrid_ResistenciaHeaderClick(int column) { headerClick(StringGrid_Resistencia, column); }

void ResultTables::btn_speed_img_question_resultsClick() {
    // Opens the results help as a message.
    ctx_.platform().message(help::title(help::kResults), help::text(help::kResults));
}

void ResultTables::btn_speed_img_question_results_2Click() {
    // Opens the second results help as a message.
    ctx_.platform().message(help::title(help::kResults2), help::text(help::kResults2));
}

}  // namespace tavrels::gui
