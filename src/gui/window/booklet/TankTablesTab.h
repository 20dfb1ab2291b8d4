#pragma once
// "Tabelas de Tanques": the calibration tables of the ship's compartments
// (those of "Compartimentos..."), by sounding: volume, filling, mass,
// centroid and free-surface moment, at a heel and trim typed; exported in
// the batch tool's CSV columns.
#include <QWidget>
#include <optional>

#include "hydrostatics/tank_table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavrels::gui {

class WindowParts;

class TankTablesTab : public QWidget {
    Q_OBJECT
public:
    TankTablesTab(const WindowParts& main, QWidget* parent);

    // The tables last shown, as the CSV export writes them.
    std::string csv() const;

    QLineEdit* edit_tanques_passo;
    QLineEdit* edit_tanques_trim;
    QLineEdit* edit_tanques_banda;
    QPushButton* btn_tanques_calcular;
    QPushButton* btn_tanques_csv;
    QLabel* lbl_tanques_nota;
    QTableWidget* StringGrid_tanques;

public slots:
    void btn_tanques_calcularClick();
    void btn_tanques_csvClick();

private:
    void showTables(const TankTablesResult& r);

    const WindowParts& main_;
    std::optional<TankTablesResult> result_;
};

}  // namespace tavrels::gui
