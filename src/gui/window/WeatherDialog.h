#pragma once
// "Parâmetros..." of the weather criterion: the wind pressure, the windage
// elements (superstructures, deck cargo), the bilge keels, a sharp bilge,
// the downflooding angle and where Z ends. "OK" keeps the parameters only
// when every field reads; a refused field is named in an "ERRO" box and the
// dialog stays open with what was typed.
#include <QDialog>

#include "stability/weather.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavrels::gui {

class Platform;

class WeatherDialog : public QDialog {
    Q_OBJECT
public:
    WeatherDialog(Platform& platform, QWidget* parent);

    // Fills the fields from `in` (what "OK" last kept).
    void load(const WeatherInputs& in);
    const WeatherInputs& inputs() const { return inputs_; }
    // Takes `in` as if "OK" had kept it (a project opened).
    void setInputs(const WeatherInputs& in) {
        inputs_ = in;
        load(in);
    }

    QLineEdit* edit_vento_P;
    QTableWidget* StringGrid_Vento;
    QPushButton* btn_vento_adicionar;
    QPushButton* btn_vento_remover;
    QLineEdit* edit_vento_Ak;
    QCheckBox* btn_checkbox_vento_quina;
    QLineEdit* edit_vento_phif;
    QCheckBox* btn_checkbox_vento_meio_calado;
    QPushButton* btn_vento_ok;
    QPushButton* btn_vento_cancelar;

public slots:
    void btn_vento_okClick();

private:
    // The fields read into parameters; empty with the box already shown.
    std::optional<WeatherInputs> read();
    Platform& platform_;
    WeatherInputs inputs_;
};

}  // namespace tavrels::gui
