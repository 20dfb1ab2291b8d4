/*
 * Holds the references the panels share, the window's busy areas and the draft range most recently
 * proposed.
 */
#include "window/WindowContext.h"

namespace tavrels::gui {

WindowContext::WindowContext(AnalysisState& state, Platform& platform, QWidget* window)
    : state_(state), platform_(platform), window_(window) {}

void WindowContext::setAreas(QWidget* scrollbox, QWidget* viewport, QWidget* results) {
    scrollbox_ = scrollbox;
    viewport_ = viewport;
    results_ = results;
}

// The range is stored before the signal, so listeners read the new value from
// proposedDraftRange().
void WindowContext::proposeDraftRange(const DraftRange& range) {
    draftRange_ = range;
    emit draftRangeProposed();
}

}  // namespace tavrels::gui
