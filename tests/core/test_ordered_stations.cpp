#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures.h"
#include "geometry/offsets.h"
#include "geometry/ordered_stations.h"
#include "hydrostatics/integration.h"

namespace tavrels {
namespace {

struct YZ {
    double y, z;
};

// An offsets text: the same half outline at every X, one point per line in the given order.
std::string offsetsText(const std::vector<double>& xs, const std::vector<YZ>& outline) {
    std::string t;
    for (double x : xs)
        for (const YZ& p : outline) t += std::to_string(x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
    return t;
}

// Area of a closed polygon (shoelace), counter-clockwise positive.
double shoelace(const std::vector<YZ>& ring) {
    double a = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const YZ& p = ring[i];
        const YZ& q = ring[(i + 1) % ring.size()];
        a += p.y * q.z - q.y * p.z;
    }
    return a / 2.0;
}

double volumeAt(const HullModel& h, double T) { return fixtures::upright(h, T).DeslocCalc; }

// A section with a bulb: the outline folds back towards the centreline above
// the bulb, so a point of the neck lies nearer the keel than the bulb's top.
const std::vector<YZ> kBulb = {{0, 0}, {2, 0}, {2, 2}, {0.5, 2.5}, {0.5, 3}, {3, 3.5}, {3, 6}, {0, 6}};

TEST(OrderedStations, TwoStationBulbGivesTheExactVolume) {
    const double L = 10.0, T = 5.0;
    // The outline below the waterline, closed on the centreline.
    const double halfArea = shoelace({{0, 0}, {2, 0}, {2, 2}, {0.5, 2.5}, {0.5, 3}, {3, 3.5}, {3, T}, {0, T}});
    const double exact = 2.0 * halfArea * L;
    const std::string text = offsetsText({0.0, L}, kBulb);

    const ImportResult ordered = importOffsets(text, "bulb.txt", 0.0, ImportOptions{.keepOrder = true});
    ASSERT_TRUE(ordered.ok()) << ordered.error;
    EXPECT_NEAR(volumeAt(ordered.imported->hull, T), exact, 1e-9 * exact);
    EXPECT_FLOAT_EQ(float(ordered.imported->hull.Depth), 6.0f);
    EXPECT_FLOAT_EQ(float(ordered.imported->hull.Boca), 6.0f);

    // Re-ordered by distance from the keel, the outline is drawn across itself.
    const ImportResult reordered = importOffsets(text, "bulb.txt");
    ASSERT_TRUE(reordered.ok()) << reordered.error;
    const double old = volumeAt(reordered.imported->hull, T);
    EXPECT_GT(std::fabs(old - exact) / exact, 0.01) << old << " vs " << exact;
}

TEST(OrderedStations, CamberedDeckIsKeptAboveTheSide) {
    // A wall-sided section whose deck rises 0.5 from its edge to the centreline.
    const std::vector<YZ> outline = {{0, 0}, {4, 0}, {4, 3}, {2, 3.375}, {0, 3.5}};
    const ImportResult r = importOffsets(offsetsText({0.0, 20.0}, outline), "deck.txt", 0.0, {.keepOrder = true});
    ASSERT_TRUE(r.ok()) << r.error;
    const HullModel& h = r.imported->hull;
    EXPECT_FLOAT_EQ(float(h.Depth), 3.5f);
    const double halfArea = shoelace({{0, 0}, {4, 0}, {4, 3}, {2, 3.375}, {0, 3.5}});
    EXPECT_NEAR(volumeAt(h, 3.6), 2.0 * halfArea * 20.0, 1e-6);
    // The sheer line runs along the deck edge, not the centreline.
    EXPECT_FLOAT_EQ(h.Borda[h.Borda.size() / 2 + 1].Y, 4.0f);
    EXPECT_FLOAT_EQ(h.Borda[h.Borda.size() / 2 + 1].Z, 3.0f);
}

TEST(OrderedStations, SheerLineRunsThroughTheTopOfATumblehome) {
    // The side widens below the deck to a knuckle at (5, 2): the sheer point,
    // where the side meets the deck, is the top of the side, not the knuckle.
    const std::vector<YZ> outline = {{0, 0}, {5, 0}, {5, 2}, {4.5, 3}, {0, 3.2}};
    const ImportResult r = importOffsets(offsetsText({0.0, 20.0}, outline), "tumble.txt", 0.0, {.keepOrder = true});
    ASSERT_TRUE(r.ok()) << r.error;
    const HullModel& h = r.imported->hull;
    EXPECT_FLOAT_EQ(h.Borda[h.Borda.size() / 2 + 1].Y, 4.5f);
    EXPECT_FLOAT_EQ(h.Borda[h.Borda.size() / 2 + 1].Z, 3.0f);
}

struct OrderCase {
    const char* name;
    std::vector<YZ> outline;
    bool accepted;
};

TEST(OrderedStations, OutlinesAcceptedAndRefused) {
    const OrderCase cases[] = {
        {"keel to deck", kBulb, true},
        {"deck to keel: turned round", {kBulb.rbegin(), kBulb.rend()}, true},
        {"on -Y: mirrored", {{0, 0}, {-2, 0}, {-2, 2}, {-0.5, 2.5}, {-0.5, 3}, {-3, 3.5}, {-3, 6}, {0, 6}}, true},
        {"a fold running back over itself", {{0, 0}, {2, 0}, {2, 3}, {2, 1}, {2, 4}, {0, 4}}, true},
        {"a pinch touching the centreline", {{0, 0}, {2, 0}, {0, 2}, {3, 4}, {0, 4}}, true},
        {"a figure of eight", {{0, 0}, {2, 0}, {0, 2}, {2, 4}, {0, 4}, {1, 1}}, false},
        {"the side crossing the deck", {{0, 0}, {3, 0}, {3, 5}, {1, 3}, {4, 3}, {0, 5}}, false},
        {"both sides", {{0, 0}, {2, 0}, {-2, 3}, {0, 3}}, false},
    };
    for (const OrderCase& c : cases) {
        const ImportResult r = importOffsets(offsetsText({7.25, 17.25}, c.outline), "t.txt", 0.0, {.keepOrder = true});
        EXPECT_EQ(r.ok(), c.accepted) << c.name << ": " << r.error;
    }
    // The refusal names the station's X as the file gives it.
    const ImportResult r = importOffsets(offsetsText({7.25, 17.25}, cases[5].outline), "t.txt", 0.0, {.keepOrder = true});
    EXPECT_EQ(r.error, msgSelfCrossing(7.25));
    EXPECT_NE(r.error.find("X = 7.2500"), std::string::npos) << r.error;
}

TEST(OrderedStations, ABoxImportsAlikeInOrderOrNot) {
    // A box given keel, bilge, sheer is the same hull either way.
    const std::string text = offsetsText({0, 25, 50, 75, 100}, {{0, 0}, {10, 0}, {10, 10}});
    const ImportResult a = importOffsets(text, "box.txt");
    const ImportResult b = importOffsets(text, "box.txt", 0.0, {.keepOrder = true});
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.imported->hull.Nuvem.size(), b.imported->hull.Nuvem.size());
    for (std::size_t s = 0; s < a.imported->hull.Nuvem.size(); ++s)
        for (std::size_t k = 0; k < a.imported->hull.Nuvem[s].size(); ++k) {
            EXPECT_EQ(a.imported->hull.Nuvem[s][k].Y, b.imported->hull.Nuvem[s][k].Y);
            EXPECT_EQ(a.imported->hull.Nuvem[s][k].Z, b.imported->hull.Nuvem[s][k].Z);
        }
    EXPECT_DOUBLE_EQ(volumeAt(a.imported->hull, 4.0), 8000.0);
    EXPECT_DOUBLE_EQ(volumeAt(b.imported->hull, 4.0), 8000.0);
}

}  // namespace
}  // namespace tavrels
