#pragma once
// The text the "Exportar" panel writes: a result table in fixed-width
// fields, either one file line per table row ("Colunas") or one file line
// per table column ("Linhas"). The text is UTF-8 (headers such as
// "Ângulo [º]" keep their letters) and every line, the last one too, ends
// with CR LF.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrels {

enum class ExportLayout { colunas, linhas };

// What the shown table holds: its headers in column order and, per column,
// one number per row. The numbers are those the cells show (or would show
// when a chart has put "PLOT" in them).
struct ExportTable {
    std::vector<std::string> headers;
    std::vector<std::vector<double>> columns;  // columns[c][row]
    std::size_t rowCount() const { return columns.empty() ? 0 : columns.front().size(); }
};

// Integer digits of the zero-padded number pattern of each layout:
// "00000000000.0000" by columns, "0000000.0000" by rows.
inline constexpr int kExportIntDigitsColunas = 11;
inline constexpr int kExportIntDigitsLinhas = 7;
inline constexpr std::size_t kExportFieldWidth = 16;

// The header right-aligned in 16 characters (counted as characters, not
// bytes); a longer header is kept whole.
std::string exportHeaderField(std::string_view header);

// v with four decimals, zero-padded to `intDigits` integer digits, then the
// leading zeros blanked: scanning from the left, each "0" becomes a space
// until a character other than "0", or a "0" right before the decimal comma,
// is met. A minus sign stops the scan at once, so a negative number keeps
// its sign and all its zeros. A value that is not finite is written as its
// text, right-aligned in the same width.
std::string exportNumber(double v, int intDigits, char sep = ',');

// The whole file. checked[c] tells whether column c is written; columns
// beyond checked.size() are not. Column c's separator after its field is
// left out only when c is the last column of the table, as the panel
// always did (so an unchecked last column leaves a trailing blank).
std::string exportText(const ExportTable& table, const std::vector<bool>& checked, ExportLayout layout,
                       char sep = ',');

}  // namespace tavrels
