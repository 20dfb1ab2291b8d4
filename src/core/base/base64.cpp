/*
 * Converts bytes to standard padded base64 text and back. Decoding accepts only the exact text
 * encodeBase64 produces, so each content has a single encoding.
 */
#include "base/base64.h"

#include <array>
#include <cstdint>

namespace tavrels {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time: each of the 64 alphabet characters maps to its 6-bit value, and every
// other byte maps to -1, which the decoder treats as a refusal.
constexpr std::array<int, 256> decodeTable() {
    std::array<int, 256> t{};
    for (int& v : t) v = -1;
    for (int k = 0; k < 64; ++k) t[static_cast<unsigned char>(kAlphabet[k])] = k;
    return t;
}
constexpr std::array<int, 256> kDecode = decodeTable();

}  // namespace

std::string encodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve(base64Length(bytes.size()));
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return std::uint32_t(static_cast<unsigned char>(bytes[k])); };
    // Each full group of three bytes becomes four characters of 6 bits each, read from bit 18
    // down: "Man" becomes "TWFu".
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One leftover byte gives two characters and "==". Two leftover bytes give three
        // characters and "=".
        const std::uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int d[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + std::size_t(k)];
            // A '=' counts as padding only in the final group and only in its third or fourth
            // place. Anywhere else it fails the table lookup.
            if (c == '=' && last && k >= 2) {
                ++pad;
                d[k] = 0;
                continue;
            }
            if (pad > 0) return std::nullopt;  // a character after the padding
            d[k] = kDecode[static_cast<unsigned char>(c)];
            if (d[k] < 0) return std::nullopt;
        }
        const std::uint32_t v = std::uint32_t(d[0]) << 18 | std::uint32_t(d[1]) << 12 | std::uint32_t(d[2]) << 6 |
                                std::uint32_t(d[3]);
        // Bits the padding drops must be zero: one text for each content.
        if ((pad == 1 && (v & 0xff) != 0) || (pad == 2 && (v & 0xffff) != 0)) return std::nullopt;
        // One pad drops the last byte and two pads drop the last two, so "TQ==" yields a single
        // byte.
        out += char((v >> 16) & 0xff);
        if (pad < 2) out += char((v >> 8) & 0xff);
        if (pad < 1) out += char(v & 0xff);
    }
    return out;
}

}  // namespace tavrels
