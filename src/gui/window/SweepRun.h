#pragma once
// The heel sweep's run, above the panels it moves: "Iniciar" and "Parar" of
// the sweep panel, one heel step per tick of its timer, and what the window
// shows at the completion and at the abort (the tables, the chart, the
// viewer's labels, the panels that close while the hull heels).
//
// The steps are paced by the computation and "Tempo", not by the drawing:
// every step sets the progress and the heel and trim labels, but the window
// is redrawn (the viewer, the panels that follow the state, those readouts)
// in frames drawn at most at the screen's rate, and never for more than a
// third of the time, each at the last angle reached; the last step is
// always drawn.
#include <QElapsedTimer>
#include <QObject>

#include "window/WindowParts.h"

class QTimer;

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
    // A step was computed: draw it now if a frame is due, or later (at the
    // angle reached by then).
    void requestFrame();
    qint64 frameDueMs() const;
    void drawFrame();
    void endFrames();
    // The readouts' values follow every step; their painting, the frames.
    void holdReadouts(bool hold);
    bool eventFilter(QObject* watched, QEvent* event) override;

    const WindowParts& w_;
    QTimer* frame_;               // single shot: the next frame of a running sweep
    QElapsedTimer sinceFrame_;    // since the last frame was asked for
    qint64 frameCostMs_ = 0;      // what the last frame took, drawing included
    bool frameMeasured_ = true;
    bool readoutsPainted_ = true;  // the last frame's readouts are on the screen
};

}  // namespace tavrels::gui
