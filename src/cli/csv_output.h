#pragma once
// --format csv: the one table a subcommand prints, built from the JSON it
// returns, with the JSON keys as column names.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tavrels::cli {

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<nlohmann::ordered_json>> rows;  // one value per column; null is an empty field
};
using TableOf = std::function<CsvTable(const nlohmann::ordered_json&)>;

// One row per object; the columns are the keys in the order they first
// appear, and a key an object lacks is an empty field.
CsvTable rowsTable(const nlohmann::ordered_json& objects);

// One row of the scalar members of `object`. A short array of scalars (a
// pair, a point) is spread into "key[0]", "key[1]", ...; longer arrays and
// objects belong to other tables and are left out.
CsvTable scalarsTable(const nlohmann::ordered_json& object);

// One row per index of the equal-length arrays named `keys` (a shorter array
// leaves its fields empty).
CsvTable columnsTable(const nlohmann::ordered_json& j, const std::vector<std::string>& keys);

// The table of a subcommand that names none: its "rows", else its
// "criteria", else its "particulars" as one row, else its scalars.
CsvTable defaultTable(const nlohmann::ordered_json& j);

// The header record and one record per row.
std::string csvText(const CsvTable& t);

}  // namespace tavrels::cli
