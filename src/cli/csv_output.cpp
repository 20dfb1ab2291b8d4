/*
 * Lays out a subcommand's JSON result as a CsvTable of column names and rows of raw JSON values,
 * then writes that table as CSV text. The builders only arrange values: rowsTable, scalarsTable
 * and columnsTable, with defaultTable choosing between the first two. All formatting happens once,
 * in csvText through cell, so a null stays null until it is written as an empty field.
 */
#include "csv_output.h"

#include <algorithm>

#include "base/csv.h"

namespace tavrels::cli {

namespace {

// scalarsTable spreads arrays of up to this many scalars into indexed columns and leaves out
// longer ones.
constexpr std::size_t kShortArray = 3;

bool isScalar(const nlohmann::ordered_json& v) { return !v.is_array() && !v.is_object(); }

// Null gives an empty field and booleans the words true and false. Integers are printed digit for
// digit with to_string, and other numbers go through csvNumber. Arrays and objects become one-line
// JSON (indent -1), with invalid UTF-8 replaced instead of throwing, then quoted by csvField like
// strings.
std::string cell(const nlohmann::ordered_json& v) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number()) return csvNumber(v.get<double>());
    if (v.is_string()) return csvField(v.get<std::string>());
    return csvField(v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

// Builds the table in two passes: first the union of keys in first-seen order, then one row per
// object aligned to that header. For example, [{"a":1},{"b":2,"a":3}] gives header a,b and rows
// [1,null] and [3,2]. A non-array gives an empty table, and elements that are not objects are
// skipped in both passes.
CsvTable rowsTable(const nlohmann::ordered_json& objects) {
    CsvTable t;
    if (!objects.is_array()) return t;
    for (const auto& o : objects) {
        if (!o.is_object()) continue;
        for (const auto& [key, value] : o.items())
            if (std::find(t.header.begin(), t.header.end(), key) == t.header.end()) t.header.push_back(key);
    }
    for (const auto& o : objects) {
        if (!o.is_object()) continue;
        std::vector<nlohmann::ordered_json> row;
        row.reserve(t.header.size());
        // A key missing from this object is stored as null, which cell writes as an empty field.
        for (const auto& key : t.header) row.push_back(o.contains(key) ? o[key] : nlohmann::ordered_json(nullptr));
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Always yields exactly one row, even when nothing qualifies. "p":[1,2] becomes columns p[0] and
// p[1], and an empty array adds no column.
CsvTable scalarsTable(const nlohmann::ordered_json& object) {
    CsvTable t;
    std::vector<nlohmann::ordered_json> row;
    for (const auto& [key, value] : object.items()) {
        if (isScalar(value)) {
            t.header.push_back(key);
            row.push_back(value);
        } else if (value.is_array() && value.size() <= kShortArray &&
                   std::all_of(value.begin(), value.end(), isScalar)) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                t.header.push_back(key + "[" + std::to_string(i) + "]");
                row.push_back(value[i]);
            }
        }
    }
    t.rows.push_back(std::move(row));
    return t;
}

// The row count is the longest array among `keys`. For example, a of length 3 and b of length 2
// give 3 rows, and b's third field is null. A key that is absent or not an array is null in every
// row.
CsvTable columnsTable(const nlohmann::ordered_json& j, const std::vector<std::string>& keys) {
    CsvTable t;
    t.header = keys;
    std::size_t n = 0;
    for (const auto& key : keys)
        if (j.contains(key) && j[key].is_array()) n = std::max(n, j[key].size());
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<nlohmann::ordered_json> row;
        for (const auto& key : keys) {
            const bool has = j.contains(key) && j[key].is_array() && i < j[key].size();
            row.push_back(has ? j[key][i] : nlohmann::ordered_json(nullptr));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// The first matching key wins, so "rows" takes precedence over "criteria" even when both exist.
CsvTable defaultTable(const nlohmann::ordered_json& j) {
    if (j.contains("rows") && j["rows"].is_array()) return rowsTable(j["rows"]);
    if (j.contains("criteria") && j["criteria"].is_array()) return rowsTable(j["criteria"]);
    if (j.contains("particulars") && j["particulars"].is_object()) return scalarsTable(j["particulars"]);
    return scalarsTable(j);
}

// Header names are quoted by csvField directly, while every row value goes through cell.
std::string csvText(const CsvTable& t) {
    std::vector<std::string> fields;
    for (const auto& h : t.header) fields.push_back(csvField(h));
    std::string text = csvRecord(fields);
    for (const auto& row : t.rows) {
        fields.clear();
        for (const auto& v : row) fields.push_back(cell(v));
        text += csvRecord(fields);
    }
    return text;
}

}  // namespace tavrels::cli
