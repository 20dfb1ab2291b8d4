/*
 * Lays a result table out as fixed-width text: headers right-aligned by UTF-8 character count,
 * numbers with four decimals padded to a layout-dependent count of integer digits and then
 * blank-filled, one line per row or one per column. exportText drives both layouts, skipping
 * unchecked columns and reading cells through a guard that yields NaN for a missing entry, which
 * exportNumber then writes as text.
 */
#include "results/export.h"

#include <cmath>

#include "base/format.h"

namespace tavrels {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (const char ch : s) {
        // Continuation bytes have the form 10xxxxxx, so "Ângulo" counts 6 characters though it is
        // 7 bytes.
        if ((static_cast<unsigned char>(ch) & 0xC0U) != 0x80U) ++n;
    }
    return n;
}

bool isChecked(const std::vector<bool>& checked, std::size_t c) { return c < checked.size() && checked[c]; }

// A ragged table must not read past a short column: a missing cell is no number.
double cell(const ExportTable& t, std::size_t c, std::size_t r) {
    if (c < t.columns.size() && r < t.columns[c].size()) return t.columns[c][r];
    return std::nan("");
}

}  // namespace

std::string exportHeaderField(std::string_view header) {
    const std::size_t len = utf8Length(header);
    std::string out;
    if (len < kExportFieldWidth) out.assign(kExportFieldWidth - len, ' ');
    out.append(header);
    return out;
}

std::string exportNumber(double v, int intDigits, char sep) {
    // Four decimals plus the separator: 12 characters for 7 integer digits, 16 for 11.
    const std::size_t width = static_cast<std::size_t>(intDigits) + 5;
    if (!std::isfinite(v)) {
        const std::string text = formatFixed(v, 4, sep);
        return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
    }
    std::string digits = formatFixed(v, 4, sep);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    const std::size_t intLen = digits.find(sep);
    // Example with 7 integer digits: 3.5 becomes "0000003,5000" and then "      3,5000"; 0.25
    // becomes "0000000,2500" and keeps the zero before the comma, giving "      0,2500".
    if (intLen < static_cast<std::size_t>(intDigits)) {
        digits.insert(0, static_cast<std::size_t>(intDigits) - intLen, '0');
    }
    std::string out = negative ? "-" + digits : digits;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '0') break;
        if (i + 1 < out.size() && out[i + 1] == ',') break;
        out[i] = ' ';
    }
    return out;
}

std::string exportText(const ExportTable& table, const std::vector<bool>& checked, ExportLayout layout, char sep) {
    const std::size_t n = table.headers.size();
    const std::size_t rows = table.rowCount();
    std::string out;
    if (layout == ExportLayout::colunas) {
        for (std::size_t c = 0; c < n; ++c) {
            if (!isChecked(checked, c)) continue;
            out += exportHeaderField(table.headers[c]);
            if (c + 1 != n) out += ' ';
        }
        out += kLineEnd;
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < n; ++c) {
                if (!isChecked(checked, c)) continue;
                out += exportNumber(cell(table, c, r), kExportIntDigitsColunas, sep);
                if (c + 1 != n) out += ' ';
            }
            out += kLineEnd;
        }
        return out;
    }
    for (std::size_t c = 0; c < n; ++c) {
        if (!isChecked(checked, c)) continue;
        out += exportHeaderField(table.headers[c]);
        out += ' ';
        for (std::size_t r = 0; r < rows; ++r) {
            // Each number is followed by one space, plus a second one except after the last row,
            // so numbers stand two blanks apart and the line ends with one.
            out += exportNumber(cell(table, c, r), kExportIntDigitsLinhas, sep);
            out += ' ';
            if (r + 1 != rows) out += ' ';
        }
        out += kLineEnd;
    }
    return out;
}

}  // namespace tavrels
