#include <gtest/gtest.h>

#include "app/window_layout.h"

namespace tavrels {
namespace {

TEST(WindowLayout, TheStartSizeKeepsTheHistoricPlaces) {
    const WindowAreas a = layoutWindowAreas(WindowFrame{}, 885, 510, kDefaultResultsShare);
    EXPECT_EQ(a.column, (Box{5, 5, 260, 500}));
    EXPECT_EQ(a.viewer, (Box{272, 5, 608, 362}));
    EXPECT_EQ(a.handle, (Box{272, 367, 608, 5}));
    EXPECT_EQ(a.results, (Box{272, 372, 608, 133}));
    EXPECT_EQ(a.right, (Box{272, 5, 608, 500}));
}

TEST(WindowLayout, TheExtraHeightIsSharedAndTheAreasTileTheRightHandSide) {
    struct Case {
        int w, h;
        double share;
        int resultsH;
    };
    const Case cases[] = {
        {1600, 1000, 0.5, 133 + 245},
        {1600, 1000, 0.35, 133 + 172},  // 171.5 rounds away from zero
        {1920, 1080, 0.0, 133},
        {1920, 1080, 1.0, 133 + 570},
        {1920, 1080, 7.0, 133 + 570},   // clamped
        {1920, 1080, -1.0, 133},
        {885, 400, 1.0, 133},           // below the start height the tables keep theirs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " share " << c.share);
        const WindowAreas a = layoutWindowAreas(WindowFrame{}, c.w, c.h, c.share);
        EXPECT_EQ(a.results.h, c.resultsH);
        EXPECT_EQ(a.results.bottom(), c.h - 5);
        EXPECT_EQ(a.column.bottom(), c.h - 5);
        EXPECT_EQ(a.right.right(), c.w - 5);
        if (a.viewer.h > kMinViewerH) {
            EXPECT_EQ(a.handle.y, a.viewer.bottom());
            EXPECT_EQ(a.results.y, a.handle.bottom());
        }
    }
}

TEST(WindowLayout, AWiderColumnPushesTheRightHandSide) {
    WindowFrame f;
    f.columnW = 320;
    f.resultsH = 160;
    f.startH = 560;
    const WindowAreas a = layoutWindowAreas(f, 1000, 560, 0.5);
    EXPECT_EQ(a.column, (Box{5, 5, 320, 550}));
    EXPECT_EQ(a.viewer.x, 332);
    EXPECT_EQ(a.results, (Box{332, 395, 663, 160}));
}

TEST(WindowLayout, TheColumnSplitsInTwoWhereItWouldScrollAndTheWidthAllows) {
    WindowFrame f;
    f.columnContentH = 1400;
    struct Case {
        int w, h, columns;
    };
    const Case cases[] = {
        {885, 510, 1},     // the start size: the column scrolls
        {1150, 900, 1},    // two columns would leave the right-hand side 607 wide
        {1151, 900, 2},
        {1920, 1080, 2},
        {1920, 1410, 1},   // tall enough for one
        {1920, 1409, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const WindowAreas a = layoutWindowAreas(f, c.w, c.h, 0.5);
        EXPECT_EQ(a.columns, c.columns);
        EXPECT_EQ(a.column.w, c.columns == 2 ? 526 : 260);
        EXPECT_EQ(a.viewer.x, a.column.right() + 7);
        EXPECT_EQ(a.right.right(), c.w - 5);
    }
    EXPECT_EQ(layoutWindowAreas(WindowFrame{}, 1920, 300, 0.5).columns, 1);  // panels that always fit

    // A second column that would like more takes it while the right-hand side
    // keeps its start width, and never less than the first.
    f.secondColumnW = 600;
    const struct {
        int w, second;
    } wide[] = {{1920, 600}, {1400, 1400 - (5 + 260 + 6 + 7 + 5) - 608}, {1151, 260}};
    for (const auto& c : wide) {
        SCOPED_TRACE(c.w);
        const WindowAreas a = layoutWindowAreas(f, c.w, 1000, 0.5);
        ASSERT_EQ(a.columns, 2);
        EXPECT_EQ(a.secondColumnW, c.second);
        EXPECT_EQ(a.column.w, 260 + 6 + c.second);
        EXPECT_GE(a.right.w, 608);
    }
}

TEST(WindowLayout, DraggingTheHandleGivesBackTheShare) {
    const WindowFrame f;
    for (double share : {0.0, 0.2, 0.5, 1.0}) {
        const WindowAreas a = layoutWindowAreas(f, 1600, 1000, share);
        EXPECT_NEAR(resultsShareForTop(f, 1000, a.results.y, 0.3), share, 1.0 / 490);
    }
    EXPECT_EQ(resultsShareForTop(f, 1000, 0, 0.3), 1.0);     // above the top: all the extra height
    EXPECT_EQ(resultsShareForTop(f, 1000, 2000, 0.3), 0.0);  // below the bottom: none
    EXPECT_EQ(resultsShareForTop(f, 510, 100, 0.3), 0.3);    // no extra height: the share stays
}

TEST(WindowLayout, ASavedGeometryIsUsedOnlyWhereItFits) {
    const std::vector<Box> screens = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        Box saved;
        bool fits;
    };
    const Case cases[] = {
        {{100, 100, 1600, 900}, true},
        {{2000, 10, 1000, 800}, true},      // on the second screen
        {{1800, 100, 900, 600}, false},     // across both
        {{100, 100, 1900, 900}, false},     // leaves the first screen on the right
        {{-50, 100, 900, 600}, false},      // off the left edge
        {{4000, 100, 900, 600}, false},     // a screen that is gone
        {{100, 100, 400, 300}, false},      // smaller than the window can be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved.x << "," << c.saved.y << " " << c.saved.w << "x" << c.saved.h);
        EXPECT_EQ(savedGeometryFits(c.saved, screens, 885, 510), c.fits);
    }
    EXPECT_FALSE(savedGeometryFits({100, 100, 1000, 600}, {}, 885, 510));
}

}  // namespace
}  // namespace tavrels
