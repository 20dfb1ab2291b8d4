#pragma once
// "Aplicar" and "Alterar" of the loading condition, above the panels they
// change: the condition panel, the results, the viewer's labels, the hull
// panel's markers, the sweep and IMO panels.
#include <QObject>

#include "hydrostatics/condition.h"
#include "hydrostatics/tank_loading.h"
#include "window/WindowParts.h"

namespace tavrels::gui {

class ConditionFlow : public QObject {
    Q_OBJECT
public:
    ConditionFlow(const WindowParts& parts, QObject* parent);

    // What "Aplicar" shows once the core has applied the condition to the
    // state (outcome applied or empty): also used when a project brings its
    // condition already applied. `tanks` are the tanks filled in it.
    void showApplied(const ApplyResult& result, WindowContext::AppliedTanks tanks = {});

public slots:
    void btn_entry_data_applyClick();
    void btn_entry_data_changeClick();

private:
    // What an apply does once its inputs passed: the previous analysis'
    // displays are cleared; with results, they are shown.
    void clearPreviousDisplays();
    void showResults();
    // The applied condition's downflooding angle from the ship's openings
    // (kept in the context for the criteria), or none.
    void showDownflooding();
    // "Alterar": the controls, and the state unless the core has just cleared it.
    void alterarControls(bool clearState = true);

    const WindowParts& w_;
};

}  // namespace tavrels::gui
