#include "apply_options.h"

#include <utility>
#include <vector>

#include "cli_common.h"
#include "geometry/load_import.h"
#include "geometry/offsets.h"

namespace tavrels::cli {

void addApplyOptions(CLI::App* cmd, ApplyOptions& o) {
    cmd->add_option("FILE", o.file, "Offsets text file: one X Y Z point per line")->required();
    auto* immersion = cmd->add_option_group("immersion", "How the hull is immersed (one of)");
    auto* draft = immersion->add_option("--draft", o.draft, "Draft at zero trim that fixes the design displacement");
    auto* mass = immersion->add_option("--mass", o.mass, "Displacement mass");
    draft->excludes(mass);
    immersion->require_option(1);
    o.massOpt = mass;
    cmd->add_option("--rho", o.rho, "Water density (default 1.025)");
    o.trimOpt = cmd->add_option("--trim-fixed", o.trimFixed, "Fixed trim in degrees (default: free trim)");
    cmd->add_option("--cg", o.cg, "Centre of gravity X,Y,Z in the hull's axes as imported (default 0,0,0)");
    o.ppOpt = cmd->add_option("--pp", o.pp, "Aft and fore perpendiculars AP,FP (default: the ends of the waterline)");
}

ConditionInputs toInputs(const ApplyOptions& o) {
    ConditionInputs in;
    const bool byMass = o.massOpt != nullptr && o.massOpt->count() > 0;
    in.immersion = byMass ? ImmersionMode::Deslocamento : ImmersionMode::Calado;
    in.calado = byMass ? 0.0 : o.draft;
    in.desloc = byMass ? o.mass : 0.0;
    in.rho = o.rho;
    in.trimLivre = o.trimOpt == nullptr || o.trimOpt->count() == 0;
    in.trimFixo = in.trimLivre ? 0.0 : o.trimFixed;
    const std::vector<double> cg = parseNumberList(o.cg, 3, "--cg");
    in.CGx = cg[0];
    in.CGy = cg[1];
    in.CGz = cg[2];
    in.ppGiven = o.ppOpt != nullptr && o.ppOpt->count() > 0;
    if (in.ppGiven) {
        const std::vector<double> pp = parseNumberList(o.pp, 2, "--pp");
        in.ap = pp[0];
        in.fp = pp[1];
    }
    return in;
}

AppliedCondition importAndApply(const ApplyOptions& o) {
    const ConditionInputs in = toInputs(o);
    ImportResult imported = importHullFile(o.file);
    if (!imported.ok()) throw Refused{imported.error};
    AppliedCondition a;
    loadImport(a.state, std::move(*imported.imported));
    const ApplyResult r = applyCondition(a.state, in);
    if (r.outcome == ApplyOutcome::refused || r.outcome == ApplyOutcome::solverFailed) throw Refused{r.message};
    a.outcome = r.outcome;
    return a;
}

}  // namespace tavrels::cli
