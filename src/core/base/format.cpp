#include "base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tavrels {

namespace {

// The exact decimal expansion of a finite, non-negative double, split into
// its integer digits and as many fraction digits as it has (at least `minFrac`).
// A double is M * 2^(e - 53) with M a 53-bit integer, so 53 - e fraction
// digits always hold it exactly.
struct ExactDecimal {
    std::string intDigits, fracDigits;
};

ExactDecimal exactDigits(double magnitude, int minFrac) {
    int e = 0;
    std::frexp(magnitude, &e);
    const int precision = std::clamp(53 - e, minFrac, 1100);
    std::string buf(static_cast<std::size_t>(precision) + 400, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed,
                                   precision);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    ExactDecimal out;
    const std::size_t dot = buf.find('.');
    out.intDigits = buf.substr(0, dot);
    if (dot != std::string::npos) out.fracDigits = buf.substr(dot + 1);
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
    s = "1" + s;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string formatFixed(double v, int decimals, char sep) {
    if (std::isnan(v)) return kTextNaN;
    if (std::isinf(v)) return v > 0 ? kTextPosInf : kTextNegInf;
    decimals = std::clamp(decimals, 0, 17);

    // Round the exact binary value: the digit after the last one kept decides
    // (5 or more goes away from zero, so exact ties like 0.125 go up too).
    // This is what the window's "0.0000" pattern does, and what the import's
    // four-decimal rounding does, so both show the same digits.
    const bool negative = std::signbit(v);
    const ExactDecimal d = exactDigits(std::fabs(v), decimals + 1);
    const auto kept = static_cast<std::size_t>(decimals);
    std::string scaled = d.intDigits + d.fracDigits.substr(0, kept);
    if (d.fracDigits.size() > kept && d.fracDigits[kept] >= '5') incrementDigits(scaled);
    const bool zero = std::all_of(scaled.begin(), scaled.end(), [](char c) { return c == '0'; });
    std::string out;
    out.reserve(scaled.size() + 2);
    if (negative && !zero) out.push_back('-');
    const std::size_t intDigits = scaled.size() - kept;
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
    if (ec != std::errc{} || ptr != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string formatValue(double v, int decimals, char sep) {
    return std::isfinite(v) ? formatFixed(v, decimals, sep) : std::string(kTextNoValue);
}

}  // namespace tavrels
