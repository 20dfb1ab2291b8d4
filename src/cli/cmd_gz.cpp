/*
 * Provides the sweep options and importApplyAndSweep, which other commands share, plus the "gz"
 * subcommand. importApplyAndSweep applies the loading condition, starts the heel sweep and ticks
 * it to completion in one go, returning the swept state with the condition's items, tanks,
 * openings and compartments. gzJson prints one object per stability row, together with the
 * condition items, the abort status, the deck-edge angle, the list and the downflooding data.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "cli_common.h"
#include "stability/weather.h"
#include "sweep_options.h"

namespace tavrels::cli {

void addSweepOptions(CLI::App* cmd, SweepOptions& o) {
    cmd->add_option("--from", o.from, "Initial heel in degrees (default 0)");
    cmd->add_option("--to", o.to, "Final heel in degrees (default 180)");
    cmd->add_option("--step", o.step, "Heel step in degrees (default 5)");
}

SweepRun importApplyAndSweep(const ApplyOptions& a, const SweepOptions& o) {
    AppliedCondition applied = importAndApply(a);
    // Aggregate initialisation in member order: aborted starts false and one member is left
    // default. The moves empty applied, which is not used afterwards.
    SweepRun run{std::move(applied.state), false, std::move(applied.items), std::move(applied.tanks),
                 std::move(applied.openings), applied.downflooding, {}, std::move(applied.inputs),
                 std::move(applied.project), std::move(applied.compartments), applied.freeSurface};
    // the condition before the sweep: the openings' and the damage cases' start
    if (!run.openings.empty() || !run.compartments.empty()) run.applied = run.state;
    const SweepStartResult start = startSweep(run.state, {o.from, o.to, o.step, 1.0});
    if (!start.ok) throw Refused{start.message};
    // The window's timer, without the waiting.
    SweepTick last = SweepTick::idle;
    while (run.state.sweep.running) last = tickSweep(run.state);
    run.aborted = last == SweepTick::aborted;
    return run;
}

namespace {

// The stability table, one object per angle keyed by the column headers.
nlohmann::ordered_json gzJson(const ApplyOptions& a, const SweepOptions& o) {
    const SweepRun run = importApplyAndSweep(a, o);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const StabilityRow& row : stabilityRows(run.state)) {
        nlohmann::ordered_json r = nlohmann::ordered_json::object();
        // row[0], the row's first column, is the position handed to openingsImmersedAt, which
        // reads the condition from before the sweep.
        for (std::size_t c = 0; c < kStabilityHeaders.size(); ++c) r[kStabilityHeaders[c]] = jnum(row[c]);
        // the openings under water at this row's position
        if (!run.openings.empty()) r["openings"] = openingsImmersedAt(run.applied, run.openings, row[0]);
        rows.push_back(std::move(r));
    }
    nlohmann::ordered_json j;
    j["filename"] = run.state.hull.filename;
    if (run.state.cond.comItens) addConditionItemsJson(j, run.state, run.items, run.tanks);
    j["rows"] = std::move(rows);
    j["aborted"] = run.aborted;
    // The abort message is written only for an aborted sweep; otherwise the field is null.
    j["message"] = run.aborted ? nlohmann::ordered_json(sweepAbortMessage(run.state)) : nlohmann::ordered_json(nullptr);
    // A particular of the swept condition: the sweep has put it back.
    const std::optional<double> edge = deckEdgeAngle(run.state);
    // null when the state has no deck-edge angle.
    j["deckEdgeAngle"] = edge ? jnum(*edge) : nlohmann::ordered_json(nullptr);
    j["list"] = listJson(run.state);
    if (!run.openings.empty()) j["downflooding"] = downfloodingJson(run.downflooding);
    return j;
}

}  // namespace

void addGzCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("gz", "Apply a loading condition, run the heel sweep and print the GZ table");
    auto a = std::make_shared<ApplyOptions>();
    auto o = std::make_shared<SweepOptions>();
    addApplyOptions(cmd, *a);
    addSweepOptions(cmd, *o);
    cmd->callback([a, o] { run([a, o] { return gzJson(*a, *o); }); });
}

}  // namespace tavrels::cli
