#pragma once
// "Curvas e Tabelas": the curves of form, the cross curves (KN) and the
// limiting KG of the loaded hull, each in a tab with its inputs, a table, a
// chart, a CSV export and an image. The computations are the core's, run on
// a worker thread over a copy of the hull's state: the main window stays
// responsive, "Cancelar" stops a run, and a result is shown whole or not at all.
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "analysis_state.h"
#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"
#include "stability/imo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QThread;
class QTimer;

namespace tavrels::gui {

class WindowParts;
class ChartPlot;

// The controls every tab has.
struct BookletTab {
    QWidget* page = nullptr;
    QPushButton* calcular = nullptr;
    QPushButton* cancelar = nullptr;
    QProgressBar* progress = nullptr;
    QTableWidget* table = nullptr;
    ChartPlot* chart = nullptr;
    QPushButton* csv = nullptr;
    QPushButton* imagem = nullptr;
    QList<QLineEdit*> edits;  // Enter in any of them runs "Calcular"
};

class BookletWindow : public QWidget {
    Q_OBJECT
public:
    explicit BookletWindow(const WindowParts& main);
    ~BookletWindow() override;

    // The last results shown (for the report); empty when none.
    const booklet::CurvesResult* curves() const { return curves_ ? &*curves_ : nullptr; }
    double curvesTrim() const { return curvesTrim_; }
    const booklet::KnResult* kn() const { return kn_ ? &*kn_ : nullptr; }
    const booklet::MaxKgResult* maxkg() const { return maxkg_ ? &*maxkg_ : nullptr; }
    bool running() const { return worker_ != nullptr; }

    QTabWidget* tabs = nullptr;
    QLabel* lbl_curvas_nota = nullptr;  // the drafts above the hull's data, when any
    BookletTab curvesTab, knTab, kgTab;
    // Curvas Hidrostáticas
    QLineEdit *edit_curvas_de, *edit_curvas_ate, *edit_curvas_passo, *edit_curvas_trim, *edit_curvas_dens;
    // Curvas Cruzadas (KN)
    QLineEdit *edit_kn_desloc, *edit_kn_angulos, *edit_kn_trim, *edit_kn_dens;
    QCheckBox *btn_checkbox_kn_massa, *btn_checkbox_kn_volume, *btn_checkbox_kn_trim_livre, *btn_checkbox_kn_trim_fixo;
    // KG Máximo
    QLineEdit *edit_kg_desloc, *edit_kg_de, *edit_kg_ate, *edit_kg_passo, *edit_kg_dens;
    QCheckBox *btn_checkbox_kg_massa, *btn_checkbox_kg_volume;

public slots:
    void btn_curvas_calcularClick();
    void btn_kn_calcularClick();
    void btn_kg_calcularClick();
    void cancelar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    BookletTab makeTab(const char* prefix, const QString& title, QWidget* inputs);
    void buildCurvesTab();
    void buildKnTab();
    void buildKgTab();
    void proposeValues();

    // Runs `work` on the worker thread, then `done` here (unless cancelled).
    using Work = std::function<std::function<void()>(const booklet::RunControl&)>;
    void start(BookletTab& tab, std::size_t jobs, Work work);
    void finished();
    void setRunning(BookletTab* tab);

    void showCurves(const booklet::CurvesResult& r, double trim);
    void showKn(const booklet::KnResult& r);
    void showKg(const booklet::MaxKgResult& r, bool byMass);
    void chartCurvesColumn(int column);
    void exportCsv(const QString& what, const std::string& text);
    bool refuse(const QString& message);

    // The state as the import left it (any applied condition taken off).
    AnalysisState loadedCopy() const;

    const WindowParts& main_;
    QThread* worker_ = nullptr;
    BookletTab* runningTab_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::shared_ptr<std::atomic<std::size_t>> done_;
    std::shared_ptr<std::function<void()>> show_;  // what the worker produced, to show here
    std::size_t jobs_ = 0;
    QTimer* progressTimer_ = nullptr;

    std::optional<booklet::CurvesResult> curves_;
    double curvesTrim_ = 0.0;
    int curvesColumn_ = 2;
    std::optional<booklet::KnResult> kn_;
    std::optional<booklet::MaxKgResult> maxkg_;
    bool kgByMass_ = true;
};

class ImoPanel;

// The thirteen criteria as the IMO panel holds them; throws NotANumber.
ImoInputs panelCriteria(const ImoPanel* imo);
// The weather criterion's inputs while the IMO panel checks it (its sweep's
// step: `sweepStep`, at most 1º); empty otherwise.
std::optional<WeatherInputs> panelWeather(const ImoPanel* imo, double sweepStep);

// The title of the chart of a column of the curves of form ("LCB x Calado").
QString curvesChartTitle(int column);

// The window's title for a hull file.
QString bookletTitle(const std::string& hullFile);

}  // namespace tavrels::gui
