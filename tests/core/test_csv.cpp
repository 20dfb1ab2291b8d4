/*
 * Checks the CSV writers. csvField quotes a field only for a comma, quote or line break, doubling
 * inner quotes. csvNumber writes point decimals and blanks for non-finite values.
 */
#include "base/csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tavrels {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        std::string text, written;
    };
    const std::vector<Case> cases = {
        {"Desloc. [Vol]", "Desloc. [Vol]"},
        {"Critério limitante", "Critério limitante"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"o \"casco\"", "\"o \"\"casco\"\"\""},
        {"linha 1\r\nlinha 2", "\"linha 1\r\nlinha 2\""},
        {"x\ny", "\"x\ny\""},
        {"barca\xE7\xE3o, velha", "\"barca\xEF\xBF\xBD\xEF\xBF\xBDo, velha\""},  // Latin-1 bytes
    };
    for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.written) << c.text;
}

TEST(Csv, NumbersRoundTripWithAPoint) {
    EXPECT_EQ(csvNumber(0.1), "0.1");
    EXPECT_EQ(csvNumber(8200.0), "8200");
    EXPECT_EQ(csvNumber(-2.5), "-2.5");
    // The shortest text must still parse back to exactly the same double.
    EXPECT_EQ(std::stod(csvNumber(1.0 / 3.0)), 1.0 / 3.0);
    EXPECT_EQ(csvNumber(std::nan("")), "");
    EXPECT_EQ(csvNumber(INFINITY), "");
    // csvRecord joins the fields as given, without quoting them again, and ends the record with
    // CRLF.
    EXPECT_EQ(csvRecord({"a", "", "\"b,c\""}), "a,,\"b,c\"\r\n");
}

}  // namespace
}  // namespace tavrels
