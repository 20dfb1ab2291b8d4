/*
 * Computes the window's boxes from the client size and a saved share of the extra height, and
 * turns a dragged table top back into that share so that a layout and its share round-trip.
 */
#include "app/window_layout.h"

#include <algorithm>
#include <cmath>

namespace tavrels {

namespace {

// A NaN or infinite share, such as from a corrupt saved value, falls back to the default instead
// of being clamped.
double clampShare(double share) { return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : kDefaultResultsShare; }

}  // namespace

WindowAreas layoutWindowAreas(const WindowFrame& frame, int clientW, int clientH, double share) {
    WindowAreas a;
    const int innerH = clientH - 2 * kLayoutMargin;
    const int twoColumnsW = 2 * frame.columnW + kColumnSpacing;
    // Two columns need a column taller than the inner height and enough width for both columns
    // plus the right side's start width.
    if (frame.columnContentH > innerH &&
        clientW - (kLayoutMargin + twoColumnsW + kColumnGap + kLayoutMargin) >= frame.rightStartW)
        a.columns = 2;
    int columnW = frame.columnW;
    if (a.columns == 2) {
        const int room = clientW - (kLayoutMargin + frame.columnW + kColumnSpacing + kColumnGap + kLayoutMargin) -
                         frame.rightStartW;
        // The upper bound is never below columnW, so std::clamp's bounds stay ordered; with no
        // spare room the second column is as wide as the first.
        a.secondColumnW = std::clamp(frame.secondColumnW, frame.columnW, std::max(frame.columnW, room));
        columnW = frame.columnW + kColumnSpacing + a.secondColumnW;
    }
    a.column = {kLayoutMargin, kLayoutMargin, columnW, innerH};
    const int rightX = kLayoutMargin + columnW + kColumnGap;
    const int rightW = std::max(clientW - rightX - kLayoutMargin, kMinRightW);
    a.right = {rightX, kLayoutMargin, rightW, innerH};

    // For example, clientH 610 with startH 510 gives extra 100, and share 0.5 gives resultsH 133 +
    // 50 = 183.
    const int extra = std::max(clientH - frame.startH, 0);
    const int resultsH = frame.resultsH + static_cast<int>(std::lround(clampShare(share) * extra));
    // The viewer's minimum wins over the tables' height, so in a short window the tables can run
    // past the bottom margin.
    const int viewerH = std::max(innerH - resultsH - kHandleGap, kMinViewerH);
    a.viewer = {rightX, kLayoutMargin, rightW, viewerH};
    a.handle = {rightX, a.viewer.bottom(), rightW, kHandleGap};
    a.results = {rightX, a.handle.bottom(), rightW, resultsH};
    return a;
}

double resultsShareForTop(const WindowFrame& frame, int clientH, int resultsTop, double current) {
    const int extra = clientH - frame.startH;
    if (extra <= 0) return clampShare(current);
    // The tables reach the bottom margin: their height follows from their top.
    const int resultsH = clientH - kLayoutMargin - resultsTop;
    // This is the inverse of the layout: with top 422 in a client height of 610, resultsH is 183,
    // which gives (183 - 133) / 100 = 0.5.
    return clampShare(static_cast<double>(resultsH - frame.resultsH) / extra);
}

bool savedGeometryFits(const Box& saved, const std::vector<Box>& screens, int minW, int minH) {
    if (saved.w < minW || saved.h < minH) return false;
    // A rectangle that spans two screens fails, because it must lie inside a single screen's box.
    return std::any_of(screens.begin(), screens.end(), [&](const Box& s) { return s.contains(saved); });
}

}  // namespace tavrels
