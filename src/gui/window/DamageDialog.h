#pragma once
// "Avarias": the damage cases of the ship (each a set of holed
// compartments), the residual criteria they are judged by, "Calcular" on a
// worker thread over copies of the hull and the applied condition, the
// table of the cases' damaged equilibria with each criterion's verdict, and
// the residual GZ curve of the case picked in it. The cases and criteria go
// to the window context as they are edited (the project keeps them); the
// case picked is announced so that the viewer can show it.
#include <QDialog>
#include <atomic>
#include <memory>
#include <vector>

#include "stability/damage.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;
class QTimer;

namespace tavrels::gui {

class WindowContext;
class ChartPlot;

class DamageDialog : public QDialog {
    Q_OBJECT
public:
    explicit DamageDialog(WindowContext& context, QWidget* parent);
    ~DamageDialog() override;

    bool running() const { return worker_ != nullptr; }
    // The results of the last run, in the order of the cases.
    const std::vector<DamageResult>& results() const { return results_; }

    QTableWidget* StringGrid_Avarias_Casos;  // a row per case: its name, a check per compartment
    QPushButton* btn_avarias_adicionar;
    QPushButton* btn_avarias_remover;
    QLineEdit *edit_avarias_alcance, *edit_avarias_gzmax, *edit_avarias_area, *edit_avarias_banda;
    QPushButton* btn_avarias_calcular;
    QPushButton* btn_avarias_cancelar;
    QProgressBar* progress_avarias;
    QTableWidget* StringGrid_Avarias_Resultados;  // a row per case computed
    ChartPlot* chart_avarias;
    QPushButton* btn_avarias_fechar;

public slots:
    void btn_avarias_calcularClick();
    void cancelar();

signals:
    // The case picked in the results (null when none, or the window is hidden).
    void caseShown(const tavrels::DamageResult* result);

protected:
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The cases' table from the context's spaces (compartments as columns).
    void loadCases();
    // The table and the criteria back into the context's spaces.
    void storeCases();
    // The results of inputs changed since: off the table and the viewer.
    void dropResults();
    std::vector<DamageCase> casesOfTable() const;
    bool readCriteria(DamageCriteria& out);
    void finished();
    void showResults();
    void showCase(int row);

    WindowContext& ctx_;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::shared_ptr<std::atomic<std::size_t>> done_;
    std::shared_ptr<std::vector<DamageResult>> out_;
    QTimer* progressTimer_ = nullptr;
    std::vector<DamageResult> results_;
    bool loading_ = false;  // the table is being filled: no edits to store
};

}  // namespace tavrels::gui
