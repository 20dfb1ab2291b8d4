#pragma once
// The one window of the program (TForm1). It owns the analysis state and
// composes the panels, each of which owns its controls and handlers:
//   left, in a scroll box: HullPanel, ConditionPanel, SweepPanel, ImoPanel, the crest;
//   right: ViewportPanel (hull viewer or chart) over ResultTables;
//   hidden until the response-surface mode: panel_analise and panel_viewport_2.
#include <QMainWindow>
#include <QString>

#include "analysis_state.h"
#include "geometry/offsets.h"
#include "kit/platform.h"
#include "window/WindowContext.h"
#include "window/WindowParts.h"

class QScrollArea;
class QSettings;
class QTimer;

namespace tavrels::gui {

class HullPanel;
class ConditionPanel;
class SweepPanel;
class ImoPanel;
class ViewportPanel;
class ResultTables;
class ChartArea;
class AnalysisPanel;
class WindowLayout;
class ProjectFile;
class HullImport;
class ConditionFlow;
class SweepRun;
class ReportExport;

// The client area when the window opens.
inline constexpr int kClientWidth = 885;
inline constexpr int kClientHeight = 510;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window does not own the platform; it must outlive the window.
    explicit MainWindow(Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    AnalysisState& state() { return state_; }
    const AnalysisState& state() const { return state_; }
    Platform& platform() { return platform_; }
    // What the panels share: the compartments, openings and damage cases among it.
    WindowContext& context() { return ctx_; }

    // Tell the viewers (and whoever listens) that the state they draw changed.
    void notifyStateChanged() { ctx_.notifyStateChanged(); }

    // Restores the layout saved in `settings` (size, position, the tables'
    // share of the height) and saves it there when the window closes; true
    // when the window was maximized. Without settings nothing is remembered.
    bool rememberIn(QSettings* settings);
    WindowLayout* windowLayout() const { return layout_; }

    // `tavrels FILE`: imports FILE as "Importar" would once it is chosen.
    bool openFile(const QString& path);

    // The draft range the last import proposed to the response-surface analysis.
    DraftRange proposedDraftRange() const { return ctx_.proposedDraftRange(); }
    void proposeDraftRange(const DraftRange& range) { ctx_.proposeDraftRange(range); }

    HullPanel* hullPanel() const { return hull_; }
    ConditionPanel* conditionPanel() const { return condition_; }
    SweepPanel* sweepPanel() const { return sweep_; }
    ImoPanel* imoPanel() const { return imo_; }
    ViewportPanel* viewportPanel() const { return viewport_; }
    ResultTables* resultTables() const { return results_; }
    ChartArea* chartArea() const;
    AnalysisPanel* analysisPanel() const { return analysis_; }
    ProjectFile* projectFile() const { return project_; }

    QWidget* panelScrollbox() const { return panel_scrollbox_; }
    QWidget* panelViewport() const;
    QWidget* panelResults() const;
    QWidget* panelEntryData() const;
    QWidget* panelRotate() const;
    QWidget* panelImo() const;
    QWidget* panelAnalise() const { return panel_analise_; }
    QWidget* panelViewport2() const { return panel_viewport_2_; }

public slots:
    void btn_reset_pgClick();

signals:
    // The analysis state changed: import, apply, "Alterar", reset, a sweep step.
    void stateChanged();
    // A hull was imported; proposedDraftRange() holds its draft range.
    void draftRangeProposed();
    // The window was resized (after its areas were laid out).
    void resized();
    // The window is closing: the question on unsaved changes was answered.
    void closing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    // The coordinators above the panels and the panels' requests to each other.
    void connectPanels();
    void setTabOrder();
    void FormResize();

    Platform& platform_;
    AnalysisState state_;
    // What the panels get (the context) and what the coordinators get (the parts).
    WindowContext ctx_{state_, platform_, this};
    WindowParts parts_{ctx_};

    QWidget* central_ = nullptr;
    QWidget* panel_scrollbox_ = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    HullPanel* hull_ = nullptr;
    ConditionPanel* condition_ = nullptr;
    SweepPanel* sweep_ = nullptr;
    ImoPanel* imo_ = nullptr;
    QWidget* panel_NORVE_ = nullptr;
    ViewportPanel* viewport_ = nullptr;
    ResultTables* results_ = nullptr;
    QWidget* panel_analise_ = nullptr;
    QWidget* panel_viewport_2_ = nullptr;
    AnalysisPanel* analysis_ = nullptr;
    WindowLayout* layout_ = nullptr;
    QSettings* settings_ = nullptr;
    ProjectFile* project_ = nullptr;
    HullImport* hullImport_ = nullptr;
    ConditionFlow* conditionFlow_ = nullptr;
    SweepRun* sweepRun_ = nullptr;
    ReportExport* report_ = nullptr;
};

using TForm1 = MainWindow;

}  // namespace tavrels::gui
