/*
 * Checks number text shown to and read from the user. formatFixed rounds half away from zero on
 * the double's exact stored value, with a comma by default and no thousands separator. It never
 * writes a negative zero, and it returns fixed texts for NaN and the infinities. parseUserNumber
 * accepts either a comma or a point as the decimal mark, and refuses everything else listed. The
 * tests also tie the displayed digits to the import's roundTo4 and to a parse-back round trip.
 */
#include "base/format.h"

#include "geometry/offsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tavrels {
namespace {

struct FormatCase {
    double v;
    int decimals;
    const char* text;
};

// Ties are judged on the binary value. For example, 2.675 is stored just below 2.675 and gives
// 2,67, while 1/32 is exact and rounds up.
TEST(FormatFixed, PatternsRoundHalfAwayFromZeroOnTheExactValue) {
    const FormatCase cases[] = {
        {0.0, 4, "0,0000"},
        {1.0, 4, "1,0000"},
        {0.055, 4, "0,0550"},
        {1234.5, 4, "1234,5000"},           // no thousands separator
        {-3.14159, 4, "-3,1416"},
        {0.03125, 4, "0,0313"},             // an exact tie goes up
        {-0.03125, 4, "-0,0313"},           // and away from zero
        {0.125, 2, "0,13"},
        {2.5, 0, "3"},
        {0.00005, 4, "0,0001"},             // stored a little above the half
        {-0.00005, 4, "-0,0001"},
        {0.00015, 4, "0,0001"},             // stored a little below the half
        {2.675, 2, "2,67"},
        {1.005, 2, "1,00"},
        {0.00004999, 4, "0,0000"},
        {-0.00004, 4, "0,0000"},            // rounds to zero: no sign
        {-0.0, 4, "0,0000"},
        {9.99995, 4, "10,0000"},            // carry into a new integer digit
        {999.995, 2, "1000,00"},
        {30.0, 2, "30,00"},
        {1e-300, 4, "0,0000"},
        {5e-324, 4, "0,0000"},              // the smallest subnormal
        {123456789012.34567, 4, "123456789012,3457"},
        {1e20, 2, "100000000000000000000,00"},
        {0.0001, 4, "0,0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.v, c.decimals), c.text) << c.v << " with " << c.decimals;
    }
}

TEST(FormatFixed, SeparatorAndNonFinite) {
    EXPECT_EQ(formatFixed(1.5, 4, '.'), "1.5000");
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::quiet_NaN(), 4), kTextNaN);
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 4), kTextPosInf);
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 4), kTextNegInf);
    // The largest double written with no decimals has 309 integer digits, so very large values are
    // never switched to exponent form.
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::max(), 0).size(), 309u);
}

TEST(FormatFixed, ShowsTheDigitsTheImportRoundsTo) {
    // The offsets are rounded to four decimals on import; the window must
    // show those same digits for the same numbers, ties included.
    for (int k = -400; k <= 400; ++k) {
        // The four sequences hit exact binary ties (k/32), values stored just above or below a
        // fifth-decimal half, and arbitrary fractions, both positive and negative.
        for (double v : {k / 32.0, k * 0.00005, k * 0.00015 + 1.0, k * 1.2345e-3}) {
            const auto shown = parseUserNumber(formatFixed(v, 4));
            ASSERT_TRUE(shown.has_value()) << v;
            EXPECT_EQ(*shown, roundTo4(v)) << v;
        }
    }
}

// The input may have one decimal mark, an optional leading minus, an exponent and surrounding
// spaces. Refused inputs include a leading plus, inner blanks, grouping marks, hex, inf or nan,
// incomplete exponents and values that overflow.
TEST(ParseUserNumber, AcceptsCommaOrPointAndRefusesTheRest) {
    struct Ok {
        const char* text;
        double v;
    };
    const Ok accepted[] = {
        {"1.025", 1.025}, {"1,025", 1.025}, {"0", 0.0},      {"-3", -3.0},
        {"30", 30.0},     {"0,055", 0.055}, {",5", 0.5},     {"5,", 5.0},
        {"1e3", 1000.0},  {"2,5E-1", 0.25}, {"-1.5e+2", -150.0}, {" 12 ", 12.0},
        {"2,0", 2.0},
    };
    for (const auto& c : accepted) {
        const auto v = parseUserNumber(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.v) << c.text;
    }
    const char* refused[] = {
        "",      " ",     "1.0,2", "1,000,5", "1.000.5", "+1",  "-",   ",",     "abc",
        "1e",    "1e+",   "e5",    "inf",     "nan",     "-inf", "1 2", "1'000", "0x10",
        "1e999", "--1",   "1-",    "1,5x",
    };
    for (const char* t : refused) EXPECT_FALSE(parseUserNumber(t).has_value()) << '"' << t << '"';
}

// Each value has at most four decimals, so the shown text parses back to within a few ulps of the
// original.
TEST(ParseUserNumber, RoundTripsWhatFormatFixedShows) {
    for (double v : {0.0, 0.055, -12.3456, 180.0, 1.025}) {
        const auto back = parseUserNumber(formatFixed(v, 4));
        ASSERT_TRUE(back.has_value());
        EXPECT_DOUBLE_EQ(*back, v);
    }
}

}  // namespace
}  // namespace tavrels
