/*
 * Writes CSV pieces. Each text is first made valid UTF-8, then quoted only if needed; numbers are
 * written in their shortest round-trip form; fields are joined into CR LF records.
 */
#include "base/csv.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tavrels {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], 0 when it is not one.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // Lead bytes 0xC0, 0xC1 and anything above 0xF4 are rejected here: they could only start an
    // overlong form or a code point past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        // Only the lead byte is replaced. Scanning resumes at the next byte, so a two-byte
        // fragment of a three-byte sequence gives two replacement characters.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string csvField(std::string_view text) {
    const std::string valid = validUtf8(text);
    if (valid.find_first_of(",\"\r\n") == std::string::npos) return valid;
    std::string q = "\"";
    for (char c : valid) {
        // Each inner quote is doubled: a"b becomes "a""b".
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

std::string csvNumber(double v) {
    if (!std::isfinite(v)) return {};
    char buf[64];
    // to_chars without a format gives the shortest text that reads back exactly, and it ignores
    // the locale.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc{}) return {};
    return std::string(buf, end);
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += fields[i];
    }
    // An empty field list still yields a record made of just CR LF.
    line += "\r\n";
    return line;
}

}  // namespace tavrels
