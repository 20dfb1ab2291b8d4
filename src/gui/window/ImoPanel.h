#pragma once
// "Critérios da IMO": the six criteria (the IMO's values or the user's),
// "Analisar", and the report memo "Resultados dos Critérios da IMO".
#include <QStringList>
#include <QWidget>

#include "analysis_state.h"
#include "stability/criteria_table.h"
#include "stability/imo.h"
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tavrels::gui {

class WindowContext;
class WeatherDialog;
class ChartArea;

class ImoPanel : public QWidget {
    Q_OBJECT
public:
    ImoPanel(WindowContext& context, QWidget* parent);

    // The thirteen criterion edits in the order of the panel.
    QList<QLineEdit*> criterionEdits() const;
    // The criteria as the edits hold them, field by field of the criteria
    // table; throws NotANumber on an edit that is not a number.
    ImoInputs readCriteria() const;

    // Sets what follows the state's stage: the criteria can be checked once
    // a sweep has left its angles.
    void refresh(const AnalysisState& state);

    // The chart the criteria's reference lines and the weather levers are
    // drawn on, and whether it shows the stability table's GZ.
    void setChart(ChartArea* chart, std::function<bool()> gzShown);

    QGroupBox* panel_IMO;
    QCheckBox* btn_checkbox_IMO_original;
    QCheckBox* btn_checkbox_IMO_pers;
    QWidget* panel_IMO_pers;
    QLineEdit *edit_cr1_de, *edit_cr1_ate, *edit_cr1_valor;
    QLineEdit *edit_cr2_de, *edit_cr2_ate, *edit_cr2_valor;
    QLineEdit *edit_cr3_de, *edit_cr3_ate, *edit_cr3_valor;
    QLineEdit *edit_cr4_em, *edit_cr4_valor;
    QLineEdit* edit_cr5_valor;
    QLineEdit* edit_cr6_valor;
    QPushButton* btn_IMO;
    QToolButton* btn_speed_img_question_IMO;
    // The weather criterion (ImoPanel_weather.cpp).
    QCheckBox* btn_checkbox_vento = nullptr;
    QPushButton* btn_vento_parametros = nullptr;
    WeatherDialog* dialog_vento = nullptr;
    QGroupBox* panel_txtbox;
    // The criteria's results, a row per check (critério, exigido, obtido,
    // situação), filled with the report and emptied with it.
    QTableWidget* StringGrid_Criterios;
    QPlainTextEdit* txtbox;

public slots:
    // Defined in ImoPanel_criteria.cpp.
    void btn_IMOClick();
    void btn_checkbox_IMO_originalChange(bool checked);
    void btn_checkbox_IMO_persChange(bool checked);
    void btn_speed_img_question_IMOClick();
    void btn_vento_parametrosClick();

private:
    void addWeatherControls(QBoxLayout* v);
    // The report lines of the weather criterion when its box is checked
    // (else none), and its levers for the GZ chart.
    QStringList weatherSection();
    std::optional<std::pair<double, double>> weatherLevels_;
    std::vector<CriterionRow> weatherRows_;  // the weather criterion's rows of the last report
    void showCriteria(const std::vector<CriterionRow>& rows);
    WindowContext& ctx_;
    ChartArea* chart_ = nullptr;
    std::function<bool()> gzShown_;
};

}  // namespace tavrels::gui
