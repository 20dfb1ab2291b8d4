/*
 * Implements the "imo" subcommand. Weather options are converted first; then the condition is
 * applied and swept through importApplyAndSweep. The criteria inputs are adjusted to the openings'
 * downflooding angle, the six IMO criteria are evaluated on the curve judged toward the side of a
 * list, and the weather criterion runs when asked for. The JSON holds one entry per criterion, the
 * text report, the list, the downflooding data and the optional weather result.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_common.h"
#include "criteria_options.h"
#include "stability/imo.h"
#include "stability/list_side.h"
#include "sweep_options.h"
#include "weather_options.h"

namespace tavrels::cli {

namespace {

nlohmann::ordered_json imoJson(const ApplyOptions& a, const SweepOptions& s, const CriteriaOptions& o,
                               const WeatherOptions& w) {
    // An empty optional leaves out the weather criterion and its report lines below.
    std::optional<WeatherInputs> weather = toWeatherInputs(w, s.step);
    // The window only lets the criteria be evaluated after a sweep, so a
    // refused condition or sweep is what the user hears about first.
    const SweepRun run = importApplyAndSweep(a, s);
    ImoInputs in = toImoInputs(o);
    // The downflooding angle of the openings bounds the areas (to 40º or to
    // it when less) and the weather criterion's second angle, unless an
    // angle was typed.
    const std::optional<double> phif = run.downflooding.angle;
    // Adjusts only for a positive angle, and only when --downflooding was not typed.
    if (phif && *phif > 0.0 && w.downfloodingOpt->count() == 0) {
        // below an area's start it has no area left, and fails
        for (auto [de, ate] : {std::pair{&in.cr2De, &in.cr2Ate}, std::pair{&in.cr3De, &in.cr3Ate}})
            if (ate->value > *phif) *ate = *imoField(jnum(std::max(*phif, de->value)).dump());
        if (weather) weather->phif = *phif;
    }
    // Judged toward the side of a list; the sweep itself is not printed here.
    const JudgedCurve judged = judgedCurve(run.state);
    // The GMt passed in is the condition's, read from the swept state.
    const ImoResult r = evaluateImo(judged.angles, judged.arms, run.state.cond.GMt, in);
    if (!r.ok) throw Refused{r.message};

    nlohmann::ordered_json criteria = nlohmann::ordered_json::array();
    // Entries 2k and 2k+1 are the start and end of criterion k+1, so the report shows the ends
    // after any clipping above.
    const std::array<const ImoField*, 6> areaEnds{&in.cr1De, &in.cr1Ate, &in.cr2De,
                                                  &in.cr2Ate, &in.cr3De, &in.cr3Ate};
    for (std::size_t k = 0; k < 3; ++k) {
        const ImoCheck& c = r.areas[k];
        criteria.push_back({{"criterion", k + 1},
                            {"de", jnum(areaEnds[2 * k]->value)},
                            {"ate", jnum(areaEnds[2 * k + 1]->value)},
                            {"area", jnum(c.computed)},
                            {"limit", jnum(c.limit)},
                            {"pass", c.pass}});
    }
    criteria.push_back({{"criterion", 4},
                        {"em", jnum(in.cr4Em.value)},
                        {"GZ", jnum(r.gzAt.computed)},
                        {"limit", jnum(r.gzAt.limit)},
                        {"pass", r.gzAt.pass}});
    criteria.push_back({{"criterion", 5},
                        {"maxGZ", jnum(r.maximum.maxGZ)},
                        {"theta", jnum(r.maximum.thetaMax)},
                        {"limit", jnum(r.maximum.limit)},
                        {"pass", r.maximum.pass}});
    criteria.push_back({{"criterion", 6},
                        {"GMtan", r.gm.GMtan ? jnum(*r.gm.GMtan) : nlohmann::ordered_json(nullptr)},
                        {"GMt", jnum(r.gm.GMt)},
                        {"limit", jnum(r.gm.limit)},
                        {"passTangent", r.gm.passTangent},
                        {"passGMt", r.gm.passGMt}});

    nlohmann::ordered_json j;
    j["filename"] = run.state.hull.filename;
    if (run.state.cond.comItens) addConditionItemsJson(j, run.state, run.items, run.tanks);
    // Either the sweep or the judging of the curve aborting marks the output as aborted.
    const bool aborted = run.aborted || judged.aborted;
    j["aborted"] = aborted;
    j["message"] = aborted ? nlohmann::ordered_json(sweepAbortMessage(run.state)) : nlohmann::ordered_json(nullptr);
    j["list"] = listJson(run.state);
    if (!run.openings.empty()) j["downflooding"] = downfloodingJson(run.downflooding);
    std::vector<std::string> report = r.report;
    // The list line follows the IMO lines, and the weather lines follow it.
    addListLine(report, run.state);
    std::optional<WeatherResult> wr;
    if (weather) {
        wr = weatherCriterion(run.state, *weather);
        for (std::string& line : weatherReport(*wr)) report.push_back(std::move(line));
    }
    j["report"] = std::move(report);
    j["criteria"] = std::move(criteria);
    if (wr) j["weather"] = weatherJson(*wr);
    return j;
}

}  // namespace

void addImoCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "imo", "Apply a loading condition, run the heel sweep and check the IMO criteria on its GZ curve");
    auto a = std::make_shared<ApplyOptions>();
    auto s = std::make_shared<SweepOptions>();
    auto o = std::make_shared<CriteriaOptions>();
    auto w = std::make_shared<WeatherOptions>();
    addApplyOptions(cmd, *a);
    addSweepOptions(cmd, *s);
    addCriteriaOptions(cmd, *o);
    addWeatherOptions(cmd, *w);
    cmd->callback([a, s, o, w] { run([a, s, o, w] { return imoJson(*a, *s, *o, *w); }); });
}

}  // namespace tavrels::cli
