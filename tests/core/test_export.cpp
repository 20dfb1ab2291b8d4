/*
 * Checks the fixed-width text export, byte for byte. exportNumber pads the integer part with zeros
 * to intDigits, then blanks the leading zeros. exportHeaderField right-aligns a header in sixteen
 * characters. exportText writes only the checked columns of an ExportTable, either as columns or
 * as rows, with CRLF line ends. Judging by the widths expected, the columns layout formats numbers
 * with 11 integer digits and the rows layout with 7.
 */
#include "results/export.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tavrels {
namespace {

// One exportNumber input and its exact expected text; `text` includes every padding blank.
struct NumberCase {
    double v;
    int intDigits;
    char sep;
    const char* text;
};

// With 11 integer digits and four decimals a field is 16 wide. Non-finite values are right-aligned
// in the same width. A number with more integer digits than intDigits widens the field instead of
// being cut.
TEST(ExportNumber, ZeroPaddedThenLeadingZerosBlanked) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const NumberCase cases[] = {
        {12.3456, 11, ',', "         12,3456"},
        {0.5, 11, ',', "          0,5000"},
        {0.0, 11, ',', "          0,0000"},
        {100.5, 11, ',', "        100,5000"},       // inner zeros stay
        {-12.5, 11, ',', "-00000000012,5000"},      // the sign stops the blanking
        {-0.00001, 11, ',', "          0,0000"},    // rounds to zero: no sign
        {0.5, 11, '.', "           .5000"},         // only a comma stops the scan
        {12345678901234.5, 11, ',', "12345678901234,5000"},
        {0.5, 7, ',', "      0,5000"},
        {-3.25, 7, ',', "-0000003,2500"},
        {0.00005, 7, ',', "      0,0001"},
        {nan, 11, ',', "             NaN"},
        {-std::numeric_limits<double>::infinity(), 7, ',', "        -Inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exportNumber(c.v, c.intDigits, c.sep), c.text) << c.v << " / " << c.intDigits;
    }
}

// Width is counted in characters, so multibyte UTF-8 headers get fewer pad blanks. A header over
// sixteen characters is kept whole.
TEST(ExportHeaderField, RightAlignedInSixteenCharactersNotBytes) {
    EXPECT_EQ(exportHeaderField("GZ"), "              GZ");
    EXPECT_EQ(exportHeaderField("Ângulo [º]"), "      Ângulo [º]");  // 10 characters, 12 bytes
    EXPECT_EQ(exportHeaderField("Desloc. [Massa]"), " Desloc. [Massa]");
    EXPECT_EQ(exportHeaderField("Exatamente 16 ch"), "Exatamente 16 ch");
    EXPECT_EQ(exportHeaderField("Um cabeçalho muito longo"), "Um cabeçalho muito longo");
    EXPECT_EQ(exportHeaderField(""), std::string(16, ' '));
}

// Four two-row columns: a long header, a negative GZ that shows the unblanked sign padding, and a
// last column used to test line endings.
ExportTable sampleTable() {
    return {{"Ângulo [º]", "GZ", "Um cabeçalho muito longo", "Trim [º]"},
            {{0.0, 5.0}, {0.5, -0.0123}, {12.3456, 1234.5}, {0.0, 100.25}}};
}

struct TextCase {
    const char* name;
    std::vector<bool> checked;
    ExportLayout layout;
    const char* text;
};

// An empty checked vector is treated as nothing checked.
TEST(ExportText, ByteForByte) {
    const TextCase cases[] = {
        {"first three by columns: the unchecked last column leaves a trailing blank",
         {true, true, true, false},
         ExportLayout::colunas,
         "      Ângulo [º]               GZ Um cabeçalho muito longo \r\n"
         "          0,0000           0,5000          12,3456 \r\n"
         "          5,0000 -00000000000,0123        1234,5000 \r\n"},
        {"first three by rows",
         {true, true, true, false},
         ExportLayout::linhas,
         "      Ângulo [º]       0,0000        5,0000 \r\n"
         "              GZ       0,5000  -0000000,0123 \r\n"
         "Um cabeçalho muito longo      12,3456     1234,5000 \r\n"},
        {"the last column checked ends each line without a blank",
         {false, true, false, true},
         ExportLayout::colunas,
         "              GZ         Trim [º]\r\n"
         "          0,5000           0,0000\r\n"
         "-00000000000,0123         100,2500\r\n"},
        {"rows layout keeps its trailing blank after the last value",
         {false, true, false, true},
         ExportLayout::linhas,
         "              GZ       0,5000  -0000000,0123 \r\n"
         "        Trim [º]       0,0000      100,2500 \r\n"},
        {"nothing checked by columns: an empty line per row and the header",
         {false, false, false, false},
         ExportLayout::colunas,
         "\r\n\r\n\r\n"},
        {"nothing checked by rows: an empty file", {}, ExportLayout::linhas, ""},
    };
    const ExportTable table = sampleTable();
    for (const auto& c : cases) {
        EXPECT_EQ(exportText(table, c.checked, c.layout), c.text) << c.name;
    }
}

// A table whose columns hold no values still writes its headers. In the columns layout that is a
// single line; in the rows layout it is one line per header with its trailing blank.
TEST(ExportText, TableWithoutRowsAndRaggedColumns) {
    const ExportTable empty{{"Ângulo [º]", "GZ"}, {{}, {}}};
    EXPECT_EQ(exportText(empty, {true, true}, ExportLayout::colunas), "      Ângulo [º]               GZ\r\n");
    EXPECT_EQ(exportText(empty, {true, true}, ExportLayout::linhas),
              "      Ângulo [º] \r\n              GZ \r\n");
    // A short column gives no number rather than a read past its end.
    const ExportTable ragged{{"A", "B"}, {{1.0, 2.0}, {3.0}}};
    // The row count comes from the longest column, so a cell missing from a shorter column is
    // written as NaN.
    EXPECT_EQ(exportText(ragged, {false, true}, ExportLayout::colunas),
              "               B\r\n          3,0000\r\n             NaN\r\n");
}

}  // namespace
}  // namespace tavrels
