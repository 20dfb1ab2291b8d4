#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli_common.h"
#include "stability/imo.h"
#include "sweep_options.h"

namespace tavrels::cli {

namespace {

// The thirteen edits as typed; the defaults are the window's texts.
struct ImoOptions {
    std::vector<std::string> cr1{"0", "30", "0,055"};
    std::vector<std::string> cr2{"0", "40", "0,090"};
    std::vector<std::string> cr3{"30", "40", "0,030"};
    std::vector<std::string> cr4{"30", "0,20"};
    std::string cr5 = "30";
    std::string cr6 = "0,15";
};

// A text that is not a finite number (in the window's style: comma or point)
// stops the evaluation, as the window's conversion error does, naming the option.
ImoField field(const std::string& text, const char* option) {
    auto f = imoField(text);
    if (!f) throw Refused{std::string(option) + ": '" + text + "' is not a valid floating point value"};
    return std::move(*f);
}

ImoInputs toInputs(const ImoOptions& o) {
    ImoInputs in;
    in.cr1De = field(o.cr1[0], "--cr1"), in.cr1Ate = field(o.cr1[1], "--cr1"), in.cr1Valor = field(o.cr1[2], "--cr1");
    in.cr2De = field(o.cr2[0], "--cr2"), in.cr2Ate = field(o.cr2[1], "--cr2"), in.cr2Valor = field(o.cr2[2], "--cr2");
    in.cr3De = field(o.cr3[0], "--cr3"), in.cr3Ate = field(o.cr3[1], "--cr3"), in.cr3Valor = field(o.cr3[2], "--cr3");
    in.cr4Em = field(o.cr4[0], "--cr4"), in.cr4Valor = field(o.cr4[1], "--cr4");
    in.cr5Valor = field(o.cr5, "--cr5");
    in.cr6Valor = field(o.cr6, "--cr6");
    return in;
}

nlohmann::ordered_json imoJson(const ApplyOptions& a, const SweepOptions& s, const ImoOptions& o) {
    // The window only lets the criteria be evaluated after a sweep, so a
    // refused condition or sweep is what the user hears about first.
    const SweepRun run = importApplyAndSweep(a, s);
    const ImoInputs in = toInputs(o);
    const SweepState& sw = run.state.sweep;
    const ImoResult r = evaluateImo(sw.AngleBanda, sw.KNbanda, run.state.cond.GMt, in);
    if (!r.ok) throw Refused{r.message};

    nlohmann::ordered_json criteria = nlohmann::ordered_json::array();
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
    j["aborted"] = run.aborted;
    j["message"] = run.aborted ? nlohmann::ordered_json(kMsgTrimLimite) : nlohmann::ordered_json(nullptr);
    j["report"] = r.report;
    j["criteria"] = std::move(criteria);
    return j;
}

}  // namespace

void addImoCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "imo", "Apply a loading condition, run the heel sweep and check the IMO criteria on its GZ curve");
    auto a = std::make_shared<ApplyOptions>();
    auto s = std::make_shared<SweepOptions>();
    auto o = std::make_shared<ImoOptions>();
    addApplyOptions(cmd, *a);
    addSweepOptions(cmd, *s);
    const char* typed = " (as typed in the window: decimal comma or point)";
    cmd->add_option("--cr1", o->cr1, std::string("Criterion 1: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr2", o->cr2, std::string("Criterion 2: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr3", o->cr3, std::string("Criterion 3: DE ATE VALOR") + typed)->expected(3);
    cmd->add_option("--cr4", o->cr4, std::string("Criterion 4: EM VALOR") + typed)->expected(2);
    cmd->add_option("--cr5", o->cr5, std::string("Criterion 5: VALOR") + typed);
    cmd->add_option("--cr6", o->cr6, std::string("Criterion 6: VALOR") + typed);
    cmd->callback([a, s, o] { run([a, s, o] { return imoJson(*a, *s, *o); }); });
}

}  // namespace tavrels::cli
