#include "geometry/deck_edge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "stability/weather.h"

namespace tavrels {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct YZ {
    float y, z;
};

TPoint3DDynArray halfOf(const std::vector<YZ>& outline) {
    TPoint3DDynArray half;
    for (const YZ& p : outline) half.push_back({0.0f, p.y, p.z});
    return half;
}

TEST(DeckEdge, IsTheSheerPointOfEveryKindOfOutline) {
    struct Case {
        const char* name;
        std::vector<YZ> outline;  // keel .. outline's end
        std::size_t edge;
    };
    const Case cases[] = {
        {"offsets up to the sheer", {{0, 0}, {10, 0}, {10, 10}}, 2},
        {"flared side up to the sheer", {{0, 0}, {6, 2}, {9, 8}, {10, 10}}, 3},
        {"cambered deck", {{0, 0}, {10, 0}, {10, 10}, {5, 10.5f}, {0, 11}}, 2},
        {"flat deck", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
        {"flared side under a deck", {{0, 0}, {8, 0}, {10, 10}, {0, 10.2f}}, 2},
        {"tumblehome: the top of the side, not its widest point", {{0, 0}, {10, 0}, {10, 6}, {8, 10}, {0, 10.2f}}, 3},
        {"bulwark: the deck at its foot", {{0, 0}, {10, 0}, {10, 11}, {9.8f, 11}, {9.8f, 10}, {0, 10.2f}}, 4},
        {"rounded gunwale: where it passes 45 degrees",
         {{0, 0}, {10, 0}, {10, 9}, {9.7f, 9.7f}, {9, 10}, {0, 10.2f}},
         3},
        {"bulb wider than the deck", {{0, 0}, {6, 1}, {0, 2}, {0, 3}, {4, 10}, {0, 10.1f}}, 4},
        {"repeated points at the end", {{0, 0}, {10, 0}, {10, 10}, {0, 11}, {0, 11}, {1e-7f, 11}}, 2},
        {"a single point", {{0, 0}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(deckEdgeIndex(halfOf(c.outline)), c.edge) << c.name;
    EXPECT_EQ(deckEdgeIndex({}), 0u);
}

// A box 100 x 20 x 10 whose deck rises from its edges (10, 10) to 11 on the
// centreline, at draft 5. Heeled at constant volume the waterline turns about
// (0, 5) until tan phi = 0.5, where it meets the lee deck edge (10, 10) just as
// the weather bilge (10, 0) leaves the water.
HullModel camberedBox() {
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i < 11; ++i) {
        const float x = 10.0f * float(i);
        halves.push_back({{x, 0, 0}, {x, 10, 0}, {x, 10, 10}, {x, 5, 10.5f}, {x, 0, 11}});
    }
    return fixtures::hullFromHalves(halves);
}

TEST(DeckEdgeAngle, CamberedDeckGoesUnderAtItsEdgeOnEitherSide) {
    AnalysisState s = fixtures::loadedState(camberedBox());
    ASSERT_EQ(applyCondition(s, fixtures::draftCondition(5.0, 50.0, 4.0)).outcome, ApplyOutcome::applied);
    const double exact = std::atan(0.5) / kDeg;  // 26.565
    for (int side : {1, -1}) {
        const std::optional<double> edge = deckEdgeAngle(s, side);
        ASSERT_TRUE(edge.has_value()) << side;
        EXPECT_NEAR(*edge, exact, kDeckEdgeResolution) << side;
    }
    // The criterion reads the same angle.
    ASSERT_TRUE(weatherShip(s).deckEdge.has_value());
    EXPECT_NEAR(*weatherShip(s).deckEdge, exact, kDeckEdgeResolution);
}

TEST(DeckEdgeAngle, EachSideTakesItsOwnDeckEdge) {
    // A box whose -Y side is 10 deep and whose +Y side is 12: a positive heel
    // lowers the 10 m edge, a negative one the 12 m edge.
    HullModel h = fixtures::boxBarge();
    Hull full;
    for (std::size_t i = 0; i < h.Nuvem.size(); ++i) {
        const float x = float(h.xbal[i]);
        full.push_back({{x, -0.0f, 10}, {x, -10, 10}, {x, -10, 0}, {x, -0.0f, 0},
                        {x, 0, 0}, {x, 10, 0}, {x, 10, 12}, {x, 0, 12}});
    }
    h.Nuvem = std::move(full);
    h.Depth = 12.0;
    AnalysisState s = fixtures::loadedState(h);
    ASSERT_EQ(applyCondition(s, fixtures::draftCondition(5.0, 50.0, 4.0)).outcome, ApplyOutcome::applied);
    const std::optional<double> lowSide = deckEdgeAngle(s, 1), highSide = deckEdgeAngle(s, -1);
    ASSERT_TRUE(lowSide && highSide);
    EXPECT_NEAR(*lowSide, std::atan(0.5) / kDeg, kDeckEdgeResolution);
    EXPECT_GT(*highSide, *lowSide + 5.0);
}

}  // namespace
}  // namespace tavrels
