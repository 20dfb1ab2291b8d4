#pragma once
// "Itens de Carga": the table of weight items of a loading condition, with
// their totals kept up to date as cells are typed. The totals, the free
// surface and every check are the core's; the dialog only reads the cells.
// Below the items, the tanks filled by percentage: a compartment with a
// density and its filling, the fluid's mass, centroid and free-surface
// moment computed from the hull (ItemsDialog_tanks.cpp).
#include <QDialog>
#include <optional>
#include <vector>

#include "hydrostatics/compartments.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/items.h"
#include "hydrostatics/tank_loading.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavrels::gui {

class Platform;

// The compartments the tank rows choose from, cut from `hull`, and the trim
// their fluid is shown settled at (the condition's fixed trim, else level).
struct TankSpaces {
    const HullModel* hull = nullptr;
    std::vector<Compartment> compartments;
    double trimDeg = 0.0;
};

// The fluid of each filling of a tank (a compartment with a density) at
// zero heel and the spaces' trim; fillings of unknown tanks, void spaces or
// percentages outside 0..100 are left out (the apply refuses them by name).
std::vector<TankLoad> tankLoads(const TankSpaces& spaces, const std::vector<TankFill>& fills);

class ItemsDialog : public QDialog {
    Q_OBJECT
public:
    ItemsDialog(const std::vector<WeightItem>& items, Platform& platform, QWidget* parent,
                const std::vector<TankFill>& tanks = {}, TankSpaces spaces = {},
                FreeSurfaceMode mode = FreeSurfaceMode::fsm);

    // The items as typed, or nothing (after an "ERRO" box naming the line and
    // the column) when a cell is not a number.
    std::optional<std::vector<WeightItem>> readItems(bool showError);
    // What "OK" accepted.
    const std::vector<WeightItem>& accepted() const { return accepted_; }
    const std::vector<TankFill>& acceptedTanks() const { return acceptedTanks_; }

    // The tank rows as typed, or nothing (after an "ERRO" box naming the
    // line, the column or the tank) when one is refused.
    std::optional<std::vector<TankFill>> readTanks(bool showError);

    // x_aft and x_fwd: the extent the mass is spread over (both empty: a point mass).
    enum Column { cNome, cMassa, cLCG, cTCG, cVCG, cFSM, cL, cB, cRhoL, cXAft, cXFwd, kColumns };
    // The tank rows: the tank and its filling are typed, the rest computed.
    enum TankColumn { tNome, tPercent, tVolume, tMassa, tLCG, tTCG, tVCG, tFSM, kTankColumns };

    QTableWidget* StringGrid_Itens;
    QTableWidget* StringGrid_ItensTotais;
    QPushButton* btn_itens_adicionar;
    QPushButton* btn_itens_excluir;
    QPushButton* btn_itens_duplicar;
    QPushButton* btn_itens_subir;
    QPushButton* btn_itens_descer;
    QPushButton* btn_itens_importar;
    QPushButton* btn_itens_exportar;
    QTableWidget* StringGrid_Tanques;
    QLabel* lbl_tanques;
    QPushButton* btn_tanques_adicionar;
    QPushButton* btn_tanques_excluir;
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
    void buildTanks(QLayout* into, const std::vector<TankFill>& tanks);
    void refreshTanks();
    void addTank();
    void removeTank();

    Platform& platform_;
    std::vector<WeightItem> accepted_;
    std::vector<TankFill> acceptedTanks_;
    TankSpaces spaces_;
    FreeSurfaceMode mode_ = FreeSurfaceMode::fsm;
    bool filling_ = false;
};

}  // namespace tavrels::gui
