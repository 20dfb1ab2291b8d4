#pragma once
// The response-surface analysis mode: the panel panel_analise (grid
// parameters, design values, LCB reading, response shown, "Rodar", and
// "Cruzar" in panel_analise_2) over the input column, and the response
// viewer area panel_viewport_2 (Viewport3D2, its view buttons, the two track
// bars and their labels) in place of the hull viewer. The computation is the
// core's (analysis/); this class reads the edits and shows the results.
#include <QObject>
#include <optional>
#include <string>

#include "analysis/response_grid.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;

namespace tavrels::gui {

class WindowParts;
class ResponseArea;
class ResponseViewport;

class AnalysisPanel : public QObject {
    Q_OBJECT
public:
    explicit AnalysisPanel(const WindowParts& window);

    // The edits as numbers; throws NotANumber before anything changes.
    GridInputs readInputs() const;

    QWidget* panel_analise_1;
    QWidget* panel_analise_2;
    QCheckBox* btn_checkbox_analise2;
    QLineEdit *edit_de_calado, *edit_ate_calado, *edit_passo_calado;
    QLineEdit *edit_de_trim, *edit_ate_trim, *edit_passo_trim;
    QLineEdit *edit_analise_banda, *edit_analise_dens;
    QLineEdit *edit_analise_LCG, *edit_analise_TCG, *edit_analise_VCG, *edit_analise_desloc;
    QCheckBox *btn_checkbox_lcbapo, *btn_checkbox_lcbapep;
    QCheckBox *btn_checkbox_analise_LCB, *btn_checkbox_analise_desloc;
    QCheckBox* btn_checkbox_visualizar;
    QToolButton* btn_speed_question_leitura;
    QPushButton* btn_analise;
    QPushButton* btn_cruzamento;

    ResponseViewport* Viewport3D2;
    QPushButton *btn_caladoXtrim, *btn_caladoXLCB, *btn_trimXLCB, *btn_reset_cr_analise;
    QSlider *trackbar_calado, *trackbar_trim;
    QLabel *lb_analise_calado, *lb_analise_trim, *lb_analise_resposta, *lb_analise_projeto;

public slots:
    void btn_checkbox_analiseChange(bool checked);
    void btn_checkbox_analise2Change(bool checked);
    void btn_checkbox_lcbapoChange(bool checked);
    void btn_checkbox_lcbapepChange(bool checked);
    void btn_checkbox_analise_LCBChange(bool checked);
    void btn_checkbox_analise_deslocChange(bool checked);
    void btn_checkbox_visualizarChange(bool checked);
    void btn_speed_question_leituraClick();
    void btn_analiseClick();
    void btn_cruzamentoClick();
    void trackbar_trimChange(int position);
    void trackbar_caladoChange(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void buildViewerArea();
    void setMode(bool on);
    // "Alterar" of the loading condition, then the water back at Depth/2.
    void resetCondition();
    // The bars pushed to their maximum and back to `trim`/`calado`, so that
    // their handlers bring both viewers to that sample.
    void refreshTrackBars(int trim, int calado);
    void showSample();
    void placeInset();
    // "Rodar"'s grid with its progress; nullopt when the program quit meanwhile.
    std::optional<std::string> runGridInBackground(AnalysisState& state, const GridInputs& in);

    const WindowParts& w_;
    ResponseArea* area_ = nullptr;
    bool placing_ = false;  // placeInset() is moving the area
    QObject* watchedArea_ = nullptr;  // the response area, whose resizes close the inset
    bool modeOn_ = false;
};

}  // namespace tavrels::gui
