/*
 * Pins down the point-array helpers: extreme search by a coordinate code or over plain doubles,
 * filtering by comparison, sorting by one coordinate, reversing, deleting by position and
 * mirroring a half section. Points are compared on sign and NaN through samePoint and samePoints,
 * since several expectations turn on -0, NaN and float rounding. The extreme searches write into a
 * record the caller passes, so the tests preset a sentinel to show which cases leave it untouched.
 * Sortt is checked against a literal selection sort built from minimo.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/pointarray.h"

namespace tavrels {
namespace {

const float kNaNf = std::numeric_limits<float>::quiet_NaN();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool samePoint(const TPoint3D& a, const TPoint3D& b) {
    // Bitwise comparison of each coordinate: tells -0 from +0 and matches NaN.
    auto bits = [](float f) { return std::signbit(f) ? -1 : 1; };
    auto eq = [&](float x, float y) {
        // Any NaN matches any other NaN, whatever its payload.
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        return x == y && bits(x) == bits(y);
    };
    return eq(a.X, b.X) && eq(a.Y, b.Y) && eq(a.Z, b.Z);
}

::testing::AssertionResult samePoints(const TPoint3DDynArray& got, const TPoint3DDynArray& want) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!samePoint(got[i], want[i]))
            return ::testing::AssertionFailure() << "point " << i << ": (" << got[i].X << ", " << got[i].Y << ", "
                                                 << got[i].Z << ") != (" << want[i].X << ", " << want[i].Y << ", "
                                                 << want[i].Z << ")";
    }
    return ::testing::AssertionSuccess();
}

// ---- minimo / maximo ------------------------------------------------------------

struct ExtremeCase {
    const char* name;
    TPoint3DDynArray pts;
    // The coordinate letter; the cases show that only upper-case X, Y and Z are recognised.
    const char* code;
    bool findMax;
    bool found;  // false: the caller's record must be untouched
    // Index of the expected extreme, read only when found is true.
    std::int32_t pos;
};

TEST(PointArrayExtremes, TieBreaksNaNAndUnknownCodes) {
    // Ties keep the earliest index, NaN entries are passed over wherever they stand, and a
    // lower-case code, unknown code, empty array or all-NaN array finds nothing.
    const ExtremeCase cases[] = {
        {"earliest of equal minima", {{2, 0, 0}, {1, 5, 0}, {1, 7, 0}}, "X", false, true, 1},
        {"earliest of equal maxima", {{0, 3, 0}, {0, 3, 1}}, "Y", true, true, 0},
        {"NaN skipped, also at the start", {{kNaNf, 0, 0}, {4, 0, 0}, {3, 0, 0}}, "X", false, true, 2},
        {"NaN skipped by maximo", {{kNaNf, 0, 0}, {3, 0, 0}, {4, 0, 0}, {kNaNf, 0, 0}}, "X", true, true, 2},
        {"-0 and +0 tie", {{0, -0.0f, 0}, {0, 0.0f, 0}}, "Y", false, true, 0},
        {"lower-case code", {{kNaNf, 0, 0}, {4, 0, 0}, {3, 0, 0}}, "x", false, false, 0},
        {"unknown code", {{1, 2, 3}}, "W", true, false, 0},
        {"empty array", {}, "X", false, false, 0},
        {"all NaN", {{kNaNf, 0, 0}, {kNaNf, 1, 1}}, "X", true, false, 0},
    };
    // The sentinel point and Pos 42 preset in the record reveal any write made when nothing is
    // found.
    const TPoint3D sentinel{-9, -8, -7};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPoint3D got{};
        std::int32_t pos = 0;
        if (c.findMax) {
            TMyRec3 r{sentinel, 42};
            maximo(c.pts, c.code, r);
            got = r.Maximo;
            pos = r.Pos;
        } else {
            TMyRec r{sentinel, 42};
            minimo(c.pts, c.code, r);
            got = r.Minimo;
            pos = r.Pos;
        }
        if (c.found) {
            EXPECT_EQ(pos, c.pos);
            // The record must hold the whole point found, not only the compared coordinate.
            EXPECT_TRUE(samePoint(got, c.pts[static_cast<std::size_t>(c.pos)]));  // the whole point
        } else {
            EXPECT_EQ(pos, 42);
            EXPECT_TRUE(samePoint(got, sentinel));
        }
    }
}

TEST(PointArrayExtremes, CompareWidenedFloatsWithoutRounding) {
    // 1 + 2^-23 and 1 differ only in the last bit of the float.
    const TPoint3DDynArray pts{{0, 0, std::nextafter(1.0f, 2.0f)}, {0, 0, 1.0f}};
    TMyRec r;
    minimo(pts, "Z", r);
    // The smaller 1.0f at index 1 wins, so the comparison sees the last-bit difference.
    EXPECT_EQ(r.Pos, 1);
}

TEST(PointArrayExtremes, MinimoDbAndMaximoDb) {
    struct Case {
        std::vector<double> v;
        bool found;
        double value;
        std::int32_t pos;
    };
    // A leading NaN is skipped and equal minima keep the earliest, so -3 is found at index 1.
    const Case minCases[] = {
        {{kNaN, 5, 2, 2}, true, 2, 2},
        {{kNaN, 1, 3}, true, 1, 1},
        {{}, false, 0, 0},
        {{kNaN, kNaN}, false, 0, 0},
        {{-1, -3, -3, 7}, true, -3, 1},
    };
    for (const auto& c : minCases) {
        TMyRec2 r{123.0, 42};
        minimoDb(c.v, r);
        if (c.found) {
            EXPECT_EQ(r.Minimo, c.value);
            EXPECT_EQ(r.Pos, c.pos);
        } else {
            EXPECT_EQ(r.Minimo, 123.0);
            EXPECT_EQ(r.Pos, 42);
        }
    }

    // maximoDb returns its result in a TMyRec2, with the value in the field named Minimo.
    const Case maxCases[] = {
        {{1, kNaN, 0.5}, true, 0.5, 2},  // NaN replaces the maximum, the next value replaces the NaN
        {{1, 3, 3}, true, 3, 1},
        {{7}, true, 7, 0},
        {{5, 2, 1}, true, 5, 0},
    };
    for (const auto& c : maxCases) {
        const TMyRec2 r = maximoDb(c.v);
        EXPECT_EQ(r.Minimo, c.value);
        EXPECT_EQ(r.Pos, c.pos);
    }
    // A NaN last in the list is what comes out, since nothing follows to replace it.
    const TMyRec2 trailing = maximoDb(std::vector<double>{1, 2, kNaN});
    EXPECT_TRUE(std::isnan(trailing.Minimo));
    EXPECT_EQ(trailing.Pos, 2);
    // A NaN first in the list is replaced by the value after it.
    const TMyRec2 leading = maximoDb(std::vector<double>{kNaN, -4});
    EXPECT_EQ(leading.Minimo, -4);
    EXPECT_EQ(leading.Pos, 1);
}

// ---- findd ----------------------------------------------------------------------

TEST(PointArrayFindd, ComparisonsNaNAndExactEquality) {
    const TPoint3DDynArray pts{
        {0.1f, 0, 0},   // 0: the float nearest to 0.1, not the double 0.1
        {0.5f, 0, 0},   // 1
        {kNaNf, 0, 0},  // 2
        {-2, 0, 0},     // 3
        {0.5f, 0, 0},   // 4
    };
    struct Case {
        const char* code;
        const char* comparison;
        double value;
        std::vector<std::int32_t> want;
    };
    // NaN satisfies the four ordering comparisons but not iguala; the value is compared as a
    // double, so 0.1 misses 0.1f, and a lower-case code or unknown comparison gives an empty list.
    const Case cases[] = {
        {"X", "iguala", 0.1, {}},
        {"X", "iguala", double(0.1f), {0}},
        {"X", "iguala", 0.5, {1, 4}},
        {"X", "menordoque", 0.5, {0, 2, 3}},
        {"X", "maiordoque", 0.1, {0, 1, 2, 4}},  // 0.1f is a little above 0.1
        {"X", "maiorigual", 0.5, {1, 2, 4}},
        {"X", "menorigual", 0.1, {2, 3}},
        {"Y", "iguala", 0.0, {0, 1, 2, 3, 4}},
        {"x", "iguala", 0.5, {}},
        {"X", "igual", 0.5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.comparison + " " + std::to_string(c.value));
        EXPECT_EQ(findd(pts, c.code, c.comparison, c.value), c.want);
    }
}

// ---- Sortt ----------------------------------------------------------------------

// The selection sort exactly as the program describes it: the first minimum of
// the tail is swapped into place.
void literalSelectionSort(TPoint3DDynArray& a, std::string_view code) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // minimo runs on a copy of the tail, so r.Pos is relative to i.
        TPoint3DDynArray tail(a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
        TMyRec r;
        minimo(tail, code, r);
        std::swap(a[i], a[i + static_cast<std::size_t>(r.Pos)]);
    }
}

// Not stable: at i = 0 the minimum C swaps with A, giving C, B, A; at i = 1 B is the earliest
// minimum of B and A, so nothing moves.
TEST(PointArraySortt, EqualKeysComeOutInSelectionSortOrder) {
    TPoint3DDynArray a{{1, 0, 0}, {1, 1, 0}, {0, 2, 0}};
    Sortt(a, "X");
    EXPECT_TRUE(samePoints(a, {{0, 2, 0}, {1, 1, 0}, {1, 0, 0}}));  // C, B, A
}

TEST(PointArraySortt, MatchesLiteralSelectionSortOnRandomData) {
    // The fixed seed makes every round reproducible.
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + static_cast<int>(rng() % 60);
        const int distinct = 1 + static_cast<int>(rng() % 6);  // few keys: many ties
        TPoint3DDynArray a;
        for (int k = 0; k < n; ++k) {
            // Keys are multiples of 0.5 from -1 to 1.5, at most six distinct values, so ties are
            // common.
            const float key = static_cast<float>(static_cast<int>(rng() % static_cast<unsigned>(distinct)) - 2) * 0.5f;
            // Y holds the index so tied points stay distinguishable; Z repeats the key, with some
            // zeros as -0 to mix signed-zero ties into the Z sort.
            a.push_back({key, static_cast<float>(k), key == 0.0f && (rng() & 1U) ? -0.0f : key});
        }
        for (const char* code : {"X", "Z"}) {
            TPoint3DDynArray fast = a, slow = a;
            Sortt(fast, code);
            literalSelectionSort(slow, code);
            ASSERT_TRUE(samePoints(fast, slow)) << "round " << round << " code " << code;
        }
    }
}

TEST(PointArraySortt, UnknownCodeAndTinyArraysAreLeftAlone) {
    TPoint3DDynArray a{{3, 0, 0}, {1, 0, 0}};
    // A lower-case code is not recognised, so the array keeps its order.
    Sortt(a, "y");
    EXPECT_TRUE(samePoints(a, {{3, 0, 0}, {1, 0, 0}}));
    TPoint3DDynArray empty;
    Sortt(empty, "X");
    EXPECT_TRUE(empty.empty());
}

// ---- Flip, DeletePos, DeletePosInt ---------------------------------------------

TEST(PointArrayEdit, FlipAndDeleteKeepTheLength) {
    TPoint3DDynArray none;
    Flip(none);
    EXPECT_TRUE(none.empty());
    TPoint3DDynArray one{{1, 2, 3}};
    Flip(one);
    EXPECT_TRUE(samePoints(one, {{1, 2, 3}}));
    TPoint3DDynArray three{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    Flip(three);
    EXPECT_TRUE(samePoints(three, {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}));

    const TPoint3DDynArray p{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    TPoint3DDynArray a = p;
    DeletePos(a, 0);
    // Later points shift down one place and the last slot keeps its old value, so the length never
    // changes; deleting the last position changes nothing.
    EXPECT_TRUE(samePoints(a, {p[1], p[2], p[2]}));
    a = p;
    DeletePos(a, 2);
    EXPECT_TRUE(samePoints(a, p));
    a = p;
    DeletePos(a, 1);
    EXPECT_TRUE(samePoints(a, {p[0], p[2], p[2]}));

    std::vector<std::int32_t> v{10, 11, 12, 13};
    DeletePosInt(v, 1);
    // DeletePosInt follows the same rule on integers: 11 is removed and 13 fills the freed last
    // slot.
    EXPECT_EQ(v, (std::vector<std::int32_t>{10, 12, 13, 13}));
    DeletePosInt(v, 3);
    EXPECT_EQ(v, (std::vector<std::int32_t>{10, 12, 13, 13}));
}

// ---- duplicaBORDO ---------------------------------------------------------------

TEST(PointArrayDuplicaBORDO, MirrorsTheHalfSection) {
    // The result is the half reversed with Y negated, followed by the half itself, twice as long;
    // an empty half gives an empty result.
    EXPECT_TRUE(duplicaBORDO({}).empty());
    EXPECT_TRUE(samePoints(duplicaBORDO({{1, 2, 3}}), {{1, -2, 3}, {1, 2, 3}}));

    const TPoint3DDynArray half{{5, 0, 0}, {5, 1, 1}, {5, 2, 3}};
    const TPoint3DDynArray copy = half;
    const TPoint3DDynArray full = duplicaBORDO(half);
    EXPECT_TRUE(samePoints(full, {{5, -2, 3}, {5, -1, 1}, {5, -0.0f, 0}, {5, 0, 0}, {5, 1, 1}, {5, 2, 3}}));
    EXPECT_TRUE(std::signbit(full[2].Y));   // the keel point mirrored is -0
    EXPECT_FALSE(std::signbit(full[3].Y));  // and the original keeps +0
    // The input half is left as it was.
    EXPECT_TRUE(samePoints(half, copy));
}

}  // namespace
}  // namespace tavrels
