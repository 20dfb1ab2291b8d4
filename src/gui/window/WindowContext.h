#pragma once
// What a panel of the main window may use besides its own controls: the
// analysis state, the platform layer, the window's busy areas and the
// window-wide signals. A panel changes the state through the core and then
// calls notifyStateChanged(); it never reaches into another panel: a request
// for another panel is a signal of its own that the main window connects.
#include <QObject>
#include <utility>

#include "analysis_state.h"
#include "app/ship_spaces.h"
#include "geometry/offsets.h"
#include "hydrostatics/tank_loading.h"
#include "kit/platform.h"

class QWidget;

namespace tavrels::gui {

class WindowContext : public QObject {
    Q_OBJECT
public:
    // `window` is the main window: the parent of dialogs and the owner of the
    // title. The context is no child of it: the window keeps it as a member.
    WindowContext(AnalysisState& state, Platform& platform, QWidget* window);

    AnalysisState& state() { return state_; }
    const AnalysisState& state() const { return state_; }
    Platform& platform() { return platform_; }
    QWidget* window() const { return window_; }

    // Tell the viewers (and whoever listens) that the state they draw changed.
    void notifyStateChanged() { emit stateChanged(); }

    // The three areas that a long computation greys out; set once the window built them.
    void setAreas(QWidget* scrollbox, QWidget* viewport, QWidget* results);
    QWidget* panelScrollbox() const { return scrollbox_; }
    QWidget* panelViewport() const { return viewport_; }
    QWidget* panelResults() const { return results_; }

    // The draft range the last import proposed to the response-surface analysis.
    DraftRange proposedDraftRange() const { return draftRange_; }
    void proposeDraftRange(const DraftRange& range);

    // The ship's compartments, openings and damage cases ("Compartimentos...",
    // "Aberturas...", "Avarias..."). Whoever changes them calls
    // setSpaces so that every listener sees the same lists.
    const ShipSpaces& spaces() const { return spaces_; }
    void setSpaces(ShipSpaces spaces) {
        spaces_ = std::move(spaces);
        emit spacesChanged();
    }

    // The downflooding angle of the applied condition, found from the
    // openings at "Aplicar"; none without openings or a condition. It bounds
    // the IMO criteria's areas and the weather criterion's second angle.
    const Downflooding& downflooding() const { return downflooding_; }
    void setDownflooding(Downflooding d) { downflooding_ = std::move(d); }

    // The filled tanks of the applied condition as they joined it, and the
    // way their free surface counts: what the strength, the damage cases and
    // the report load the ship with. Empty without tanks or a condition
    // ("Alterar", "Resetar" clear them).
    struct AppliedTanks {
        std::vector<TankLoad> loads;
        FreeSurfaceMode mode = FreeSurfaceMode::fsm;
    };
    const AppliedTanks& appliedTanks() const { return appliedTanks_; }
    void setAppliedTanks(AppliedTanks t) { appliedTanks_ = std::move(t); }

signals:
    // The analysis state changed: import, apply, "Alterar", reset, a sweep step.
    void stateChanged();
    // A hull was imported; proposedDraftRange() holds its draft range.
    void draftRangeProposed();
    // The window was resized (after its areas were laid out).
    void resized();
    // The window is closing: the question on unsaved changes was answered.
    void closing();
    // "Resetar" was asked for from elsewhere than its button (a project opened over a hull).
    void resetRequested();
    // The compartments, openings or damage cases changed.
    void spacesChanged();

private:
    AnalysisState& state_;
    Platform& platform_;
    QWidget* window_;
    QWidget* scrollbox_ = nullptr;
    QWidget* viewport_ = nullptr;
    QWidget* results_ = nullptr;
    DraftRange draftRange_;
    ShipSpaces spaces_;
    Downflooding downflooding_;
    AppliedTanks appliedTanks_;
};

}  // namespace tavrels::gui
