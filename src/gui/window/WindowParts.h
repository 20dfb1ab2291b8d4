#pragma once
// The panels of the main window as the coordinators above them see them:
// the project file, the report, the booklet window, the response-surface
// mode and the flows that span several panels (import, apply, the sweep).
// Panels never get this: they get the narrow WindowContext.
#include "window/WindowContext.h"

class QWidget;

namespace tavrels::gui {

class HullPanel;
class ConditionPanel;
class SweepPanel;
class ImoPanel;
class ViewportPanel;
class ResultTables;
class ChartArea;
class AnalysisPanel;
class HullImport;
class ConditionFlow;
class SweepRun;
class ConditionList;
class ProjectFile;

class WindowParts {
public:
    explicit WindowParts(WindowContext& context) : ctx_(context) {}

    WindowContext& context() const { return ctx_; }
    AnalysisState& state() const { return ctx_.state(); }
    Platform& platform() const { return ctx_.platform(); }
    QWidget* window() const { return ctx_.window(); }
    void notifyStateChanged() const { ctx_.notifyStateChanged(); }
    DraftRange proposedDraftRange() const { return ctx_.proposedDraftRange(); }
    void proposeDraftRange(const DraftRange& range) const { ctx_.proposeDraftRange(range); }
    // "Resetar", as its button does.
    void reset() const { emit ctx_.resetRequested(); }

    HullPanel* hullPanel() const { return hull; }
    ConditionPanel* conditionPanel() const { return condition; }
    SweepPanel* sweepPanel() const { return sweep; }
    ImoPanel* imoPanel() const { return imo; }
    ViewportPanel* viewportPanel() const { return viewport; }
    ResultTables* resultTables() const { return results; }
    AnalysisPanel* analysisPanel() const { return analysis; }
    ChartArea* chartArea() const;

    QWidget* panelScrollbox() const { return ctx_.panelScrollbox(); }
    QWidget* panelViewport() const { return ctx_.panelViewport(); }
    QWidget* panelResults() const { return ctx_.panelResults(); }
    QWidget* panelEntryData() const;
    QWidget* panelRotate() const;
    QWidget* panelAnalise() const { return analise; }
    QWidget* panelViewport2() const { return viewport2; }

    // Set by the main window as it builds them.
    HullPanel* hull = nullptr;
    ConditionPanel* condition = nullptr;
    SweepPanel* sweep = nullptr;
    ImoPanel* imo = nullptr;
    ViewportPanel* viewport = nullptr;
    ResultTables* results = nullptr;
    AnalysisPanel* analysis = nullptr;
    QWidget* analise = nullptr;
    QWidget* viewport2 = nullptr;
    // The flows that span several panels, for the coordinators above them.
    HullImport* hullImport = nullptr;
    ConditionFlow* conditionFlow = nullptr;
    SweepRun* sweepRun = nullptr;
    ConditionList* conditionList = nullptr;
    ProjectFile* projectFile = nullptr;

private:
    WindowContext& ctx_;
};

}  // namespace tavrels::gui
