#pragma once
// "Dados de Entrada": the loading condition's inputs, their modes and the
// weight items. "Aplicar" and "Alterar" lie just below the panel, outside it
// (an applied condition disables the panel); what they do is ConditionFlow's.
#include <QGroupBox>

#include "hydrostatics/condition.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tavrels::gui {

class WindowContext;
struct TankSpaces;

class ConditionPanel : public QWidget {
    Q_OBJECT
public:
    ConditionPanel(WindowContext& context, QWidget* parent);

    // The edits read as the current modes need them; throws NotANumber.
    ConditionInputs readInputs() const;

    // Every edit whose Enter runs "Aplicar".
    QList<QLineEdit*> applyEdits() const;

    QGroupBox* panel_entry_data;
    QCheckBox* btn_checkbox_calado_maximo;
    QLineEdit* edit_calado;
    QCheckBox* btn_checkbox_desloc;
    QLineEdit* edit_desloc;
    QLabel* lb_dens;
    QLineEdit* edit_dens;
    QCheckBox* btn_checkbox_trim_livre;
    QCheckBox* btn_checkbox_trim_fixo;
    QLineEdit* edit_trim_fixo;
    QLabel* lb_grau4;
    QLabel* lb_cg;
    QLineEdit* edit_CGx;
    QLineEdit* edit_CGy;
    QLineEdit* edit_CGz;
    QCheckBox* btn_checkbox_pp_wl;
    QCheckBox* btn_checkbox_pp;
    QLabel* lb_ap;
    QLineEdit* edit_ap;
    QLabel* lb_fp;
    QLineEdit* edit_fp;
    QPushButton* btn_entry_data_apply;
    QPushButton* btn_entry_data_change;
    QCheckBox* btn_checkbox_analise;
    QToolButton* btn_speed_img_question_arfagem;
    QToolButton* btn_speed_image_question_CG;
    QCheckBox* btn_checkbox_itens;
    QPushButton* btn_itens;
    // How the filled tanks' free surface counts: "Momento (FSM)", "Deslocamento real", "Nenhuma".
    QComboBox* combo_superficie_livre;
    // The applied condition's downflooding angle (shown while there are openings).
    QLabel* lb_alagamento;

    // The weight items of "Itens..." (kept while "Usar Itens de Carga" is off).
    const std::vector<WeightItem>& items() const { return itens_; }
    void setItems(std::vector<WeightItem> items);
    // The tanks filled in "Itens..." (with the items) and the free-surface choice.
    const std::vector<TankFill>& tanks() const { return tanques_; }
    void setTanks(std::vector<TankFill> tanks);
    FreeSurfaceMode freeSurfaceMode() const;
    void setFreeSurfaceMode(FreeSurfaceMode mode);

public slots:
    void btn_checkbox_calado_maximoChange(bool checked);
    void btn_checkbox_deslocChange(bool checked);
    void btn_checkbox_trim_livreChange(bool checked);
    void btn_checkbox_trim_fixoChange(bool checked);
    void btn_checkbox_ppChange(bool checked);
    void btn_checkbox_pp_wlChange(bool checked);
    void btn_speed_img_question_arfagemClick();
    void btn_speed_image_question_CGClick();
    void btn_checkbox_itensChange(bool checked);
    void btn_itensClick();

signals:
    void itemsChanged();

private:
    // With the items on: the mass mode, the totals in the mass and CG edits
    // (KG fluid in CG Z), all read-only.
    void showItemTotals();
    // The compartments the tanks are cut from, at the trim typed.
    TankSpaces tankSpaces() const;

    WindowContext& ctx_;
    std::vector<WeightItem> itens_;
    std::vector<TankFill> tanques_;
    QGridLayout* massRow_ = nullptr;  // "Deslocamento [Massa]" and its edit
    static constexpr int kMassEditWidth = 58;  // the narrow edits of typed values
};

}  // namespace tavrels::gui
