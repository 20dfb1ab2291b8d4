#pragma once
// "Compartimentos" and "Aberturas": the tables of the ship's compartments
// (boxes cut from the hull, with their permeability and the density of their
// contents) and of its downflooding openings, typed or read from the batch
// tool's CSV files. The compartments' capacities are the core's, shown as the
// cells are typed; every check is the core's or the CSV reader's.
#include <QDialog>
#include <optional>
#include <vector>

#include "geometry/hull_model.h"
#include "hydrostatics/compartments.h"
#include "stability/openings.h"

class QPushButton;
class QTableWidget;

namespace tavrels::gui {

class Platform;

class SpacesDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { compartments, openings };

    // The compartments' table (its capacities are cut from `hull`).
    SpacesDialog(const std::vector<Compartment>& list, const HullModel& hull, Platform& platform, QWidget* parent);
    // The openings' table.
    SpacesDialog(const std::vector<Opening>& list, Platform& platform, QWidget* parent);

    Kind kind() const { return kind_; }

    // What "OK" accepted.
    const std::vector<Compartment>& acceptedCompartments() const { return compartments_; }
    const std::vector<Opening>& acceptedOpenings() const { return openings_; }

    // The rows as typed, or nothing (after an "ERRO" box naming the line and
    // the column, or the compartments the core refused) when one is refused.
    std::optional<std::vector<Compartment>> readCompartments(bool showError);
    std::optional<std::vector<Opening>> readOpenings(bool showError);

    enum CompartmentColumn { cNome, cXAft, cXFwd, cYMin, cYMax, cZMin, cZMax, cPerm, cDens, cCapacidade };

    QTableWidget* table;
    QPushButton* btn_adicionar;
    QPushButton* btn_excluir;
    QPushButton* btn_importar;
    QPushButton* btn_exportar;
    QPushButton* btn_ok;
    QPushButton* btn_cancelar;

private slots:
    void adicionar();
    void excluir();
    void importar();
    void exportar();
    void ok();

private:
    void build(const char* prefix, const QString& title, const QStringList& headers, const QString& hintText);
    void setCompartmentRow(int row, const Compartment& c);
    void setOpeningRow(int row, const Opening& o);
    void refreshCapacities();
    bool fail(bool show, int row, int column, const QString& why);

    Kind kind_;
    const HullModel* hull_ = nullptr;
    Platform& platform_;
    std::vector<Compartment> compartments_;
    std::vector<Opening> openings_;
    bool filling_ = false;
};

}  // namespace tavrels::gui
