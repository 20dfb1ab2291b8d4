/*
 * Formats doubles with a fixed count of decimals and a chosen separator, and parses numbers typed
 * with either a point or a comma. formatFixed rounds on the shortest round-trip decimal digits
 * from std::to_chars rather than on the binary value, then splits the scaled digit string at the
 * separator; parseUserNumber checks the text's shape itself before handing a normalised copy to
 * std::from_chars.
 */
#include "results/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tavrels {

namespace {

// Shortest round-trip digits of a finite, non-negative value and the decimal
// exponent of its first digit: v = D[0].D[1]D[2]... x 10^exp10.
struct DecimalDigits {
    std::string digits;
    int exp10 = 0;
};

DecimalDigits shortestDigits(double magnitude) {
    char buf[64];
    // With no precision, scientific to_chars gives the shortest digits that read back to the same
    // value: 1234.5 gives "1.2345e+03", so digits "12345" and exp10 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    DecimalDigits out;
    const char* p = buf;
    const char* end = res.ptr;
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') out.digits.push_back(*p);
    }
    if (p != end) {
        ++p;  // 'e'
        if (p != end && *p == '+') ++p;
        std::from_chars(p, end, out.exp10);
    }
    return out;
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& s) {
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (*it == '9') {
            *it = '0';
        } else {
            ++*it;
            return;
        }
    }
    // All nines carry into a new leading digit: "99" becomes "100".
    s = "1" + s;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string formatFixed(double v, int decimals, char sep) {
    if (std::isnan(v)) return kTextNaN;
    if (std::isinf(v)) return v > 0 ? kTextPosInf : kTextNegInf;
    decimals = std::clamp(decimals, 0, 17);

    const bool negative = std::signbit(v);
    const DecimalDigits d = shortestDigits(std::fabs(v));

    // The value times 10^decimals, as an integer string: the first `keep`
    // digits (padded with zeros), rounded on the digit that follows.
    const long keep = long(d.exp10) + decimals + 1;
    std::string scaled;
    int next = 0;
    if (keep > 0) {
        const auto ukeep = static_cast<std::size_t>(keep);
        scaled = d.digits.substr(0, std::min(ukeep, d.digits.size()));
        scaled.resize(ukeep, '0');
        if (ukeep < d.digits.size()) next = d.digits[ukeep] - '0';
    } else if (keep == 0) {
        next = d.digits.front() - '0';
    }
    if (next >= 5) {
        if (scaled.empty()) scaled.push_back('0');
        incrementDigits(scaled);
    }
    const auto width = static_cast<std::size_t>(decimals) + 1;
    // Padding to decimals + 1 digits leaves at least one integer digit: "1" with 2 decimals
    // becomes "001".
    if (scaled.size() < width) scaled = std::string(width - scaled.size(), '0') + scaled;

    const bool zero = std::all_of(scaled.begin(), scaled.end(), [](char c) { return c == '0'; });
    std::string out;
    out.reserve(scaled.size() + 2);
    // A negative value that rounds to all zeros, such as -0.001 with two decimals, prints without
    // its sign.
    if (negative && !zero) out.push_back('-');
    const std::size_t intDigits = scaled.size() - static_cast<std::size_t>(decimals);
    out.append(scaled, 0, intDigits);
    if (decimals > 0) {
        out.push_back(sep);
        out.append(scaled, intDigits, std::string::npos);
    }
    return out;
}

std::optional<double> parseUserNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    // Check the whole shape first: from_chars alone would accept "inf",
    // "nan" and stop early on a second separator.
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only a leading minus is allowed; a plus sign, a lone separator or a second separator leaves
    // the scan short, and the text is refused.
    if (i < n && text[i] == '-') ++i;
    std::size_t mantissaDigits = 0;
    bool separator = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        for (; i < n && isDigit(text[i]); ++i) ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;

    std::string normal(text);
    std::replace(normal.begin(), normal.end(), ',', '.');
    double v = 0.0;
    const char* b = normal.data();
    const char* e = b + normal.size();
    const auto [ptr, ec] = std::from_chars(b, e, v, std::chars_format::general);
    // from_chars reports an overflowing exponent such as "1e999" as out of range, and the
    // finiteness test refuses any other result that is not finite.
    if (ec != std::errc{} || ptr != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace tavrels
