/*
 * Formats the curves-of-form, cross-curve and limiting-KG results as CSV text. Each function
 * writes a header record and then one record per result row. Numbers pass through csvNumber and
 * text through csvField, and every record is built with csvRecord.
 */
#include "results/booklet_csv.h"

#include <vector>

#include "base/csv.h"

namespace tavrels {

namespace {

// Each name is quoted as needed by csvField before the record is joined.
std::string header(const std::vector<std::string>& names) {
    std::vector<std::string> fields;
    for (const auto& n : names) fields.push_back(csvField(n));
    return csvRecord(fields);
}

}  // namespace

std::string curvesCsv(const booklet::CurvesResult& r) {
    std::string text = header({booklet::kCurvesKeys.begin(), booklet::kCurvesKeys.end()});
    for (const booklet::CurvesRow& row : r.rows) {
        std::vector<std::string> fields;
        for (double v : row) fields.push_back(csvNumber(v));
        text += csvRecord(fields);
    }
    return text;
}

// One KN column is added per angle, labelled with the angle as csvNumber writes it. Each row's KN
// values are written in order and are not checked against the number of angles.
std::string knCsv(const booklet::KnResult& r) {
    std::vector<std::string> names{"Desloc. [Vol]", "Desloc. [Massa]", "LCG"};
    for (double a : r.angles) names.push_back("KN(" + csvNumber(a) + ")");
    std::string text = header(names);
    for (const booklet::KnRow& row : r.rows) {
        std::vector<std::string> fields{csvNumber(row.displacement.volume), csvNumber(row.displacement.mass),
                                        csvNumber(row.LCG)};
        for (double kn : row.KN) fields.push_back(csvNumber(kn));
        text += csvRecord(fields);
    }
    return text;
}

std::string maxKgCsv(const booklet::MaxKgResult& r) {
    std::string text = header({"Desloc. [Vol]", "Desloc. [Massa]", "LCG", "KG máx.", "Critério limitante"});
    for (const booklet::MaxKgRow& row : r.rows) {
        // A missing KGmax leaves its field empty. The last column holds the limiting criterion's
        // number when it is non-zero, and otherwise the row's message.
        text += csvRecord({csvNumber(row.displacement.volume), csvNumber(row.displacement.mass), csvNumber(row.LCG),
                           row.KGmax ? csvNumber(*row.KGmax) : std::string(),
                           row.criterion != 0 ? std::to_string(row.criterion) : csvField(row.message)});
    }
    return text;
}

}  // namespace tavrels
