/*
 * Checks orderStation, which mirrors one station's points onto the positive side, shifts or
 * mirrors them by how the station's ends lie, and orders them by distance from the first point.
 * Also checks assembleStations, which groups offsets by exact X and derives per-station lists and
 * girths from them. Points are compared exactly, so expected values that come from float
 * arithmetic are written as the same float expressions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/stations.h"

namespace tavrels {
namespace {

::testing::AssertionResult samePoints(const TPoint3DDynArray& got, const TPoint3DDynArray& want) {
    // Sizes are checked first so the loop can index both arrays; the failure names the first point
    // that differs.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i].X != want[i].X || got[i].Y != want[i].Y || got[i].Z != want[i].Z)
            return ::testing::AssertionFailure() << "point " << i << ": (" << got[i].X << ", " << got[i].Y << ", "
                                                 << got[i].Z << ") != (" << want[i].X << ", " << want[i].Y << ", "
                                                 << want[i].Z << ")";
    }
    return ::testing::AssertionSuccess();
}

struct StationCase {
    const char* name;
    TPoint3DDynArray in;
    TPoint3DDynArray want;
};

TEST(StationOrdering, OrientationTableAndDistanceOrder) {
    // Computed in float so the expected Y can equal, bit for bit, a float difference of the same
    // two values.
    const float dy = 1.00005f - 1.0f;  // two points closer than the near-duplicate tolerance
    // Worked orders: {(1,0),(3,2)} shifts down by 1 to {(0,0),(2,2)}. Falling Y
    // {(2,0),(0,3),(1,1)} becomes 2 - Y, then sorts by distance from (0,0). In the chain case,
    // (0.9,0) at 0.9 comes before (0.1,1) at about 1.005, whereas a nearest-neighbour walk would
    // go next to (1.5,0.1). In the near-duplicate run, (3,0) and (3,0.00008) both lie 0.00004 in Z
    // from the start, so their distances tie.
    const StationCase cases[] = {
        {"positive side, rising end: kept",
         {{5, 0, 0}, {5, 2, 3}, {5, 1, 1}},
         {{5, 0, 0}, {5, 1, 1}, {5, 2, 3}}},
        {"negative side: mirrored and reversed, same as the positive side",
         {{5, 0, 0}, {5, -2, 3}, {5, -1, 1}},
         {{5, 0, 0}, {5, 1, 1}, {5, 2, 3}}},
        {"short of the centreline: moved onto it",
         {{5, 1, 0}, {5, 3, 2}},
         {{5, 0, 0}, {5, 2, 2}}},
        {"Y falling as Z rises: mirrored about max Y and reversed",
         {{5, 2, 0}, {5, 0, 3}, {5, 1, 1}},
         {{5, 0, 0}, {5, 1, 1}, {5, 2, 3}}},
        {"a near-duplicate pair ordered by Z, whose ends then give the third row: max Y - Y, kept",
         {{5, 1.00005f, 2}, {5, 1.0f, 2.00005f}},
         {{5, 0, 2}, {5, dy, 2.00005f}}},
        {"equal Z at both ends: neither moved nor mirrored",
         {{5, 0, 1}, {5, 2, 1}, {5, 1, 0}},
         {{5, 0, 1}, {5, 1, 0}, {5, 2, 1}}},
        {"a near-duplicate run at the end sorted by Z decides the orientation; equal distances keep their order",
         {{5, 0, 0.00004f}, {5, 3, 0.00008f}, {5, 3, 0}},
         {{5, 0, 0.00004f}, {5, 3, 0}, {5, 3, 0.00008f}}},
        {"distance from the start, not a nearest-neighbour chain",
         {{5, 0, 0}, {5, 0.1f, 1}, {5, 0.9f, 0}, {5, 1.5f, 0.1f}},
         {{5, 0, 0}, {5, 0.9f, 0}, {5, 0.1f, 1}, {5, 1.5f, 0.1f}}},
        {"single point keeps its Y", {{5, 1, 0}}, {{5, 1, 0}}},
        {"negative side with a level bottom: the mirror of the positive side",
         {{5, 0, 0}, {5, -10, 0}, {5, -10, 10}},
         {{5, 0, 0}, {5, 10, 0}, {5, 10, 10}}},
        {"negative side, ends level and short of the centreline: mirrored, kept where it lies",
         {{5, -1, 0}, {5, -2, 0}},
         {{5, 1, 0}, {5, 2, 0}}},
        {"single point on the negative side", {{5, -1, 0}}, {{5, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPoint3DDynArray s = c.in;
        orderStation(s);
        EXPECT_TRUE(samePoints(s, c.want));
    }
}

TEST(StationOrdering, BoxSectionInScrambledOrder) {
    // Deck edge, bilge and keel given from the top down come out from the keel up.
    TPoint3DDynArray s{{0, 10, 10}, {0, 10, 0}, {0, 0, 0}};
    orderStation(s);
    EXPECT_TRUE(samePoints(s, {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}}));
}

TEST(StationAssembly, GroupsByExactXAndDerivesKeelSheerAndGirth) {
    const TPoint3DDynArray cotas{
        {0, 0, 0}, {0, 1, 1},                 // station at X = 0
        {1, 0, 0.5f}, {1, 2, 2}, {1, 1, 1},   // station at X = 1
    };
    // Worked girth: station X = 1 orders to (0,0.5),(1,1),(2,2) in Y,Z, so perTot[1] = sqrt(1 +
    // 0.25) + sqrt(1 + 1); station X = 0 gives sqrt(2).
    const AssembledStations st = assembleStations(cotas);
    ASSERT_EQ(st.Nuvem.size(), 2u);
    EXPECT_EQ(st.xbal, (std::vector<double>{0, 1}));
    EXPECT_EQ(st.Nuvem[0].size(), 2u);
    EXPECT_EQ(st.Nuvem[1].size(), 3u);
    EXPECT_TRUE(samePoints(st.Nuvem[1], {{1, 0, 0.5f}, {1, 1, 1}, {1, 2, 2}}));
    // qz holds the Z of each station's first ordered point, and Quilha holds that point per
    // station.
    EXPECT_EQ(st.qz, (std::vector<double>{0, 0.5}));
    EXPECT_TRUE(samePoints(st.Quilha, {{0, 0, 0}, {1, 0, 0.5f}}));
    // Centreline point at the first sheer height, the sheer of each station,
    // centreline point at the last sheer height.
    EXPECT_TRUE(samePoints(st.Borda, {{0, 0, 1}, {0, 1, 1}, {1, 2, 2}, {1, 0, 2}}));
    ASSERT_EQ(st.perTot.size(), 2u);
    EXPECT_NEAR(st.perTot[0], std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(st.perTot[1], std::sqrt(1.25) + std::sqrt(2.0), 1e-12);
    EXPECT_EQ(st.iter, 1);
}

TEST(StationAssembly, GirthAndKeelOfSmallStations) {
    // Station X = 5 orders to (0,0),(1,1),(2,3) in Y,Z, giving a girth of sqrt(2) + sqrt(1 + 4);
    // station X = 6 has one point, so its girth is 0.
    const TPoint3DDynArray cotas{{5, 0, 0}, {5, 2, 3}, {5, 1, 1}, {6, 1, 0}};
    const AssembledStations st = assembleStations(cotas);
    ASSERT_EQ(st.Nuvem.size(), 2u);
    EXPECT_NEAR(st.perTot[0], std::sqrt(2.0) + std::sqrt(5.0), 1e-12);
    EXPECT_TRUE(samePoints(st.Nuvem[1], {{6, 1, 0}}));  // start and sheer at once
    EXPECT_EQ(st.perTot[1], 0.0);
    // The single point keeps Y = 1 in Nuvem, but its Quilha entry lies at Y = 0 with the same X
    // and Z.
    EXPECT_TRUE(samePoints(st.Quilha, {{5, 0, 0}, {6, 0, 0}}));
    // Borda opens on the centreline at the first sheer height, Z = 3, and closes on it at the
    // last, Z = 0.
    EXPECT_TRUE(samePoints(st.Borda, {{5, 0, 3}, {5, 2, 3}, {6, 1, 0}, {6, 0, 0}}));
    EXPECT_EQ(st.iter, 1);
}

TEST(StationAssembly, StationOnBothSidesIsRefused) {
    // Y = 0 belongs to either side; a strictly positive and a strictly
    // negative Y in one station do not.
    const AssembledStations one = assembleStations({{0, 0, 0}, {0, -5, 0}, {0, -5, 10}, {1, 0, 0}, {1, 5, 1}});
    // Station X = 0 holds only zero and negative Y, so it counts as one side.
    EXPECT_TRUE(one.ok());
    const AssembledStations both = assembleStations({{0, 0, 0}, {0, 5, 10}, {1, 0, 0}, {1, -5, 0}, {1, 5, 10}});
    EXPECT_FALSE(both.ok());
    EXPECT_EQ(both.error, kMsgBothSides);
    ASSERT_TRUE(both.bothSides.has_value());  // where, for the message
    EXPECT_EQ(both.bothSides->X, 1.0f);
    EXPECT_TRUE(both.bothSides->fewerOnNegative);
    // A refusal keeps no stations at all, not even the valid one at X = 0.
    EXPECT_TRUE(both.Nuvem.empty());
    EXPECT_TRUE(both.xbal.empty());
}

TEST(StationAssembly, EmptyOffsetsGiveNoStations) {
    const AssembledStations st = assembleStations({});
    EXPECT_TRUE(st.Nuvem.empty());
    EXPECT_TRUE(st.Borda.empty());
    EXPECT_TRUE(st.xbal.empty());
}

}  // namespace
}  // namespace tavrels
