#pragma once
// Number formatting and parsing shared by the window, the reports and the
// batch tool. Everything here is locale-free: the decimal separator is an
// argument (a comma in the window) and never comes from the C library.
#include <optional>
#include <string>
#include <string_view>

namespace tavrels {

// Texts shown for values that are not finite numbers.
inline constexpr const char* kTextNaN = "NaN";
inline constexpr const char* kTextPosInf = "Inf";
inline constexpr const char* kTextNegInf = "-Inf";

// Fixed-point text with `decimals` digits after the separator, as the
// patterns "0.0000" (decimals = 4) and "0.00" (decimals = 2) show numbers:
// at least one integer digit, no thousands separator, a minus sign for
// negatives. Rounding is half away from zero on the exact value of the
// double: 0.125 shows as "0,13" with two decimals, while 2.675 (stored a
// little below) shows as "2,67". A value that rounds to zero shows without
// a sign.
// NaN and infinities show as kTextNaN, kTextPosInf and kTextNegInf.
// decimals is clamped to 0..17.
std::string formatFixed(double v, int decimals, char sep = ',');

// What a table of the booklet shows where a value does not exist (a
// coefficient of a hull not yet in the water): a dash, never a NaN.
inline constexpr const char* kTextNoValue = "—";

// formatFixed for a value that may not exist: kTextNoValue for NaN and infinities.
std::string formatValue(double v, int decimals, char sep = ',');

// A number typed by a user: optional leading minus, digits with at most one
// decimal separator (a comma or a point, either one), optional exponent
// (e or E, optional sign, digits). Surrounding blanks are ignored. No
// grouping, no plus sign in front, no "inf"/"nan": anything else, and any
// value too large for a double, gives nullopt. "1.025" and "1,025" both read
// as 1.025; "1.0,2" is refused.
std::optional<double> parseUserNumber(std::string_view text);

}  // namespace tavrels
