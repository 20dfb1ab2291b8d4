#include <memory>

#include "apply_options.h"
#include "cli_common.h"

namespace tavrels::cli {

namespace {

// The two tables of the window for the applied condition. With no
// displacement (the empty condition) only Loa, Boca and Pontal have values;
// the other rows are null and there are no sections.
nlohmann::ordered_json applyJson(const ApplyOptions& o) {
    const AppliedCondition a = importAndApply(o);
    const AnalysisState& s = a.state;

    nlohmann::ordered_json j;
    j["filename"] = s.hull.filename;
    j["outcome"] = a.outcome == ApplyOutcome::applied ? "applied" : "empty";
    j["correcaoProj"] = nlohmann::ordered_json::array({jnum(s.cond.correcaoProj[0]), jnum(s.cond.correcaoProj[1])});
    j["T0"] = jnum(s.cond.T0);
    if (s.cond.comItens) addConditionItemsJson(j, s, a.items, a.tanks);
    nlohmann::ordered_json rows = nlohmann::ordered_json::object();
    for (const Particular& p : particulars(s))
        rows[p.key] = p.value            ? jnum(*p.value)
                       : p.text.empty() ? nlohmann::ordered_json(nullptr)
                                        : nlohmann::ordered_json(p.text);
    j["particulars"] = std::move(rows);
    j["list"] = listJson(s);
    if (!a.openings.empty()) j["downflooding"] = downfloodingJson(a.downflooding);
    nlohmann::ordered_json sections = nlohmann::ordered_json::array();
    for (const SectionRow& row : sectionRows(s)) {
        nlohmann::ordered_json r = nlohmann::ordered_json::object();
        for (std::size_t c = 0; c < kSectionHeaders.size(); ++c) r[kSectionHeaders[c]] = jnum(row[c]);
        sections.push_back(std::move(r));
    }
    j["sections"] = std::move(sections);
    return j;
}

}  // namespace

void addApplyCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("apply", "Apply a loading condition and print its hydrostatic particulars");
    auto o = std::make_shared<ApplyOptions>();
    addApplyOptions(cmd, *o);
    cmd->callback([o] { run([o] { return applyJson(*o); }); });
}

}  // namespace tavrels::cli
