#pragma once
#include <QMainWindow>

#include "analysis_state.h"

namespace tavrels::gui {

// The one window of the program. It owns the analysis state; panels (added as
// the program grows) own their controls and talk to the core.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    AnalysisState& state() { return state_; }

private:
    AnalysisState state_;
};

}  // namespace tavrels::gui
