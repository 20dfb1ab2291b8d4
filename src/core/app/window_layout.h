#pragma once
// Where the window's areas go for a given client size: the input column on
// the left, the viewer over the result tables on the right, a drag handle
// between them. At the start size the areas keep their historic places; the
// height beyond it is shared between the viewer and the tables.
#include <vector>

namespace tavrels {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool contains(const Box& o) const { return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom(); }
    bool operator==(const Box&) const = default;
};

// The fixed parts of the layout: margins and the sizes the window starts with.
struct WindowFrame {
    int columnW = 260;       // the input column (wider when its texts need it)
    int resultsH = 133;      // the tables at the start height (taller when their texts need it)
    int startH = 510;        // the client height the window starts with
    int rightStartW = 608;   // the right-hand side's width at the start size
    int columnContentH = 0;  // the column's panels one under the other (0: they always fit)
    // What the second of two columns would like (the IMO results: the report's
    // lines whole); 0 or less than columnW: as wide as the first.
    int secondColumnW = 0;
};

inline constexpr int kLayoutMargin = 5;     // around the client area
inline constexpr int kColumnGap = 7;        // between the column and the right-hand side
inline constexpr int kHandleGap = 5;        // between the viewer and the tables: the drag handle
inline constexpr int kColumnSpacing = 6;    // between the panels, and between two columns of them
inline constexpr int kMinViewerH = 50;
inline constexpr int kMinRightW = 100;
// The tables' share of the height beyond the start height when nothing was saved.
inline constexpr double kDefaultResultsShare = 0.5;

struct WindowAreas {
    // The panels of the input column stand in two columns side by side when
    // one under the other they would not fit the height, and the window is
    // wide enough to keep the right-hand side at least as wide as it starts.
    int columns = 1;
    // With two, the second takes what it would like while the right-hand
    // side keeps at least the width it starts with.
    int secondColumnW = 0;
    Box column;   // panel_scrollbox (and panel_analise over it)
    Box right;    // the whole right-hand side (panel_viewport_2 over it)
    Box viewer;   // panel_viewport
    Box handle;   // the gap between viewer and tables
    Box results;  // panel_results
};

// `share` (clamped to 0..1) is the part of the height beyond frame.startH that
// the tables get; below the start height they keep frame.resultsH.
WindowAreas layoutWindowAreas(const WindowFrame& frame, int clientW, int clientH, double share);

// The share that puts the top of the tables at `resultsTop` (client
// coordinates), clamped to 0..1; `current` when there is no extra height.
double resultsShareForTop(const WindowFrame& frame, int clientH, int resultsTop, double current);

// A saved window rectangle is used only if it lies wholly on one of the
// screens' available areas and is at least `minW` x `minH`.
bool savedGeometryFits(const Box& saved, const std::vector<Box>& screens, int minW, int minH);

}  // namespace tavrels
