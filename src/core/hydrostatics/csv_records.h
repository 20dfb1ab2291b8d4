#pragma once
// The record splitting and number reading that every CSV input of the
// program shares (weight items, compartments, openings).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrels::detail {

struct CsvRecord {
    std::size_t line = 0;  // where it starts, from 1
    std::vector<std::string> fields;
};

struct CsvSplit {
    std::vector<CsvRecord> records;
    std::string error;
};

// RFC 4180 records, blank lines skipped; more than maxRecords records are
// refused with a message counting `what` ("itens", "compartimentos", ...).
CsvSplit splitRecords(std::string_view text, std::size_t maxRecords, std::string_view what);

std::string_view trimBlanks(std::string_view s);

// Whether the record is exactly these column names (blanks around each allowed).
template <std::size_t N>
bool headerIs(const CsvRecord& r, const std::array<const char*, N>& names) {
    if (r.fields.size() != N) return false;
    for (std::size_t k = 0; k < N; ++k)
        if (trimBlanks(r.fields[k]) != names[k]) return false;
    return true;
}

// An optional "-", digits with an optional fraction, an optional exponent:
// no "+", no "inf"/"nan", no hexadecimal, no comma.
std::optional<double> parseNumber(std::string_view s);

// The whole file, or an error: "unreadable" when it cannot be read, a
// message naming the limit when it is larger than maxBytes.
struct FileText {
    std::string text;
    std::string error;
};
FileText readWholeFile(const std::string& path, std::size_t maxBytes, const std::string& unreadable,
                       const std::string& tooLarge);

}  // namespace tavrels::detail
