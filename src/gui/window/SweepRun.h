#pragma once
// The heel sweep's run, above the panels it moves: "Iniciar" and "Parar" of
// the sweep panel, one heel step per tick of its timer, and what the window
// shows at the completion and at the abort (the tables, the chart, the
// viewer's labels, the panels that close while the hull heels).
#include <QObject>

#include "window/WindowParts.h"

namespace tavrels::gui {

class SweepRun : public QObject {
    Q_OBJECT
public:
    SweepRun(const WindowParts& parts, QObject* parent);

public slots:
    void btn_rotateClick();
    void btn_rotate_stopClick();
    void Timer1Timer();

private:
    void sweepCompleted();
    void sweepAborted();

    const WindowParts& w_;
};

}  // namespace tavrels::gui
