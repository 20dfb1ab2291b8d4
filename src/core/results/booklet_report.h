#pragma once
// The stability booklet as a report model: a cover with the ship's
// identification, the contents, the units and conventions, the hull's
// dimensions, the summary of every loading condition, one chapter per
// condition, then once the optional curves of form, cross curves and
// limiting KG. Each chapter starts on a page of its own.
#include <string>
#include <vector>

#include "app/project.h"
#include "app/project_booklet.h"
#include "results/report.h"

namespace tavrels::report {

inline constexpr const char* kBookletTitle = "Caderno de Estabilidade Intacta";

struct BookletInputs {
    const Project* project = nullptr;
    const AnalysisState* loaded = nullptr;  // the hull as imported
    const std::vector<ConditionCheck>* checks = nullptr;
    const BookletSettings* settings = nullptr;
    std::string dateTime;
    const booklet::CurvesResult* curves = nullptr;
    const booklet::KnResult* kn = nullptr;
    const booklet::MaxKgResult* maxkg = nullptr;
};

// The summary's columns and one row per condition, as the booklet and the
// batch tool's CSV give them.
std::vector<std::string> bookletSummaryHeaders(bool weather);
std::vector<std::vector<std::string>> bookletSummaryRows(const std::vector<ConditionCheck>& checks, bool weather);

Model buildBooklet(const BookletInputs& in);

}  // namespace tavrels::report
