#pragma once
// Long computations off the window's thread: the window keeps painting and
// shows how far the work has gone, instead of freezing until it ends.
#include <QString>
#include <functional>

class QWidget;

namespace tavrels::gui {

struct BackgroundWork {
    std::function<void()> run;   // the computation, on a thread of its own
    std::function<int()> done;   // how far it is, out of `total` (read from this thread)
    std::function<void()> stop;  // asks it to end early (the program is quitting)
    int total = 0;
};

// Runs `work` and returns when it has ended. Meanwhile this thread runs the
// event loop without user input (so no handler can change what the work
// reads: clicks and keys wait until it ends), and a progress dialog over
// `parent` shows `label` once the work has taken more than half a second.
// An exception thrown by the work is rethrown here.
void runInBackground(QWidget* parent, const QString& label, const BackgroundWork& work);

}  // namespace tavrels::gui
