#pragma once
// Comma-separated values as spreadsheets read them (RFC 4180): a header
// record, one record per row, fields separated by commas, records ended by
// CR LF, numbers with "." as the decimal point whatever the locale.
#include <string>
#include <string_view>
#include <vector>

namespace tavrels {

// The field as written: enclosed in double quotes (inner quotes doubled) when
// it holds a comma, a double quote, a CR or a LF; bytes that are not valid
// UTF-8 become U+FFFD, one per byte.
std::string csvField(std::string_view text);

// The shortest text that reads back as the same double, "." as the decimal
// point; an empty field for a value that is not finite.
std::string csvNumber(double v);

// The fields joined by commas and ended by CR LF (each field already written
// by csvField or csvNumber).
std::string csvRecord(const std::vector<std::string>& fields);

// Text with each byte that does not decode as UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace tavrels
