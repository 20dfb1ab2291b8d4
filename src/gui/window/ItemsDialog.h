#pragma once
// "Itens de Carga": the table of weight items of a loading condition, with
// their totals kept up to date as cells are typed. The totals, the free
// surface and every check are the core's; the dialog only reads the cells.
#include <QDialog>
#include <optional>
#include <vector>

#include "hydrostatics/items.h"

class QPushButton;
class QTableWidget;

namespace tavrels::gui {

class Platform;

class ItemsDialog : public QDialog {
    Q_OBJECT
public:
    ItemsDialog(const std::vector<WeightItem>& items, Platform& platform, QWidget* parent);

    // The items as typed, or nothing (after an "ERRO" box naming the line and
    // the column) when a cell is not a number.
    std::optional<std::vector<WeightItem>> readItems(bool showError);
    // What "OK" accepted.
    const std::vector<WeightItem>& accepted() const { return accepted_; }

    // x_aft and x_fwd: the extent the mass is spread over (both empty: a point mass).
    enum Column { cNome, cMassa, cLCG, cTCG, cVCG, cFSM, cL, cB, cRhoL, cXAft, cXFwd, kColumns };

    QTableWidget* StringGrid_Itens;
    QTableWidget* StringGrid_ItensTotais;
    QPushButton* btn_itens_adicionar;
    QPushButton* btn_itens_excluir;
    QPushButton* btn_itens_duplicar;
    QPushButton* btn_itens_subir;
    QPushButton* btn_itens_descer;
    QPushButton* btn_itens_importar;
    QPushButton* btn_itens_exportar;
    QPushButton* btn_itens_ok;
    QPushButton* btn_itens_cancelar;

public slots:
    void btn_itens_adicionarClick();
    void btn_itens_excluirClick();
    void btn_itens_duplicarClick();
    void btn_itens_subirClick();
    void btn_itens_descerClick();
    void btn_itens_importarClick();
    void btn_itens_exportarClick();
    void btn_itens_okClick();

private:
    void setRow(int row, const WeightItem& item);
    void moveRow(int from, int to);
    void refreshTotals();

    Platform& platform_;
    std::vector<WeightItem> accepted_;
    bool filling_ = false;
};

}  // namespace tavrels::gui
