#pragma once
// The results panel: three tables in one place (particulars, per-station
// data, stability), the check boxes that choose one of them and switch the
// chart mode, the chart hand-over ("PLOT" cells), the help boxes and the
// export panel.
#include <QFrame>
#include <QStringList>

#include <optional>
#include <vector>

#include "analysis_state.h"
#include "strength/strength.h"

class QCheckBox;
class QTableWidget;
class QToolButton;

namespace tavrels::gui {

class WindowContext;
class ExportPanel;
class ChartArea;

inline const char* const kPlotCell = "PLOT";

class ResultTables : public QFrame {
    Q_OBJECT
public:
    // `chart` is the viewer's chart, which the tables feed.
    ResultTables(WindowContext& context, ChartArea* chart, QWidget* parent);

    // Rows 0..2 (Loa, Boca, Pontal) from the imported hull.
    // Sets the controls that follow the state's stage (the export panel's report button).
    void refresh(const AnalysisState& state);

    void showHullDimensions();
    // Rows 3..27 of the particulars and the per-station table from the
    // applied condition (a condition without results empties them).
    void showCondition();
    // The stability table from the sweep's rows (one per angle).
    void showStability();
    // `rows` empty rows in the stability / per-station table.
    void emptyStability(int rows = 4);
    void emptySections(int rows = 4);
    // Column 1 of the particulars emptied from `firstRow` on (back to the 28 rows).
    void emptyParticulars(int firstRow);
    // 28 rows, or 31 with the weight items' heights.
    void setParticularRows(int rows);

    // The longitudinal strength of a condition of items: its table filled and
    // its box shown; cleared, both are gone and the window is as without items.
    void showStrength(const StrengthResult& result);
    void clearStrength();
    bool hasStrength() const { return !strength_.empty(); }
    // The strength shown, whole (for the report); null when none is.
    const StrengthResult* strength() const { return strengthResult_ ? &*strengthResult_ : nullptr; }

    // Writes a number with the pattern "0.0000".
    static void setCell(QTableWidget* grid, int row, int col, double value);
    static void setCellText(QTableWidget* grid, int row, int col, const QString& text);
    static QString cellText(const QTableWidget* grid, int row, int col);
    // A cell read as a number (NaN when it does not read as one).
    static double cellNumber(const QTableWidget* grid, int row, int col);

    // Restores a table in chart mode: column 0 from the model, the plotted
    // column from the held numbers.
    void restoreChartedTable(QTableWidget* grid);
    // With the chart on and the per-station table shown, charts its columns 0
    // and 1 (the strength table: x and the shear force).
    void chartFirstColumns(QTableWidget* grid);

    QCheckBox* btn_checkbox_DH;
    QCheckBox* btn_checkbox_DHD;
    QCheckBox* btn_checkbox_AE;
    QCheckBox* btn_checkbox_resistencia;
    QCheckBox* btn_checkbox_graph;
    QToolButton* btn_speed_img_question_results;
    QToolButton* btn_speed_img_question_results_2;
    QTableWidget* StringGrid_DadosHid;
    QTableWidget* StringGrid_DadosHid_Detalh;
    QTableWidget* StringGrid_Analise_Estabil;
    QTableWidget* StringGrid_Resistencia;
    ExportPanel* exportPanel;

    int AE_columns = 0, DHD_columns = 0, DH_rows = 0;

public slots:
    void btn_checkbox_DHChange(bool checked);
    void btn_checkbox_DHDChange(bool checked);
    void btn_checkbox_AEChange(bool checked);
    void btn_checkbox_resistenciaChange(bool checked);
    void btn_checkbox_graphChange(bool checked);
    void StringGrid_DadosHid_DetalhHeaderClick(int column);
    void StringGrid_Analise_EstabilHeaderClick(int column);
    void StringGrid_ResistenciaHeaderClick(int column);
    void btn_speed_img_question_resultsClick();
    void btn_speed_img_question_results_2Click();

signals:
    // "Gráfico" on or off: the viewer shows the chart instead of the hull.
    void chartShown(bool on);

private:
    void showTable(QTableWidget* shown);
    QCheckBox* boxOf(const QTableWidget* grid) const;
    // The exportable table whose cells hand a column to the chart, or null.
    QTableWidget* chartedTable() const;
    void headerClick(QTableWidget* grid, int column);
    QStringList headers(const QTableWidget* grid) const;
    void showOnly(QTableWidget* grid);

    WindowContext& ctx_;
    ChartArea* chart_;
    std::vector<StrengthRow> strength_;
    std::optional<StrengthResult> strengthResult_;
};

}  // namespace tavrels::gui
