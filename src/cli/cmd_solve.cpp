#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cli_common.h"
#include "geometry/offsets.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"
#include "hydrostatics/solvers.h"
#include "integration_json.h"

namespace tavrels::cli {

namespace {

struct SolveOptions {
    std::string file;
    double volume = 0.0;
    bool freeTrim = false;
    std::string cg = "0,0,0";
    double trim = 0.0;
    double heel = 0.0;
};

// The floating position of the imported hull for a volume: sinkage and trim
// ("DeslLCB", from a level line at half depth, the CG giving the target LCB)
// or sinkage alone at a given trim ("Desloca"). The hull is heeled first when asked.
nlohmann::ordered_json solveJson(const SolveOptions& o) {
    ImportResult imported = importHullFile(o.file);
    if (!imported.ok()) throw Refused{imported.error};
    const HullModel& h = imported.imported->hull;

    const double T0 = h.Depth / 2.0;
    Hull NuvemAnalise = heeledHull(h, o.heel, T0);

    SolverProblem p;
    p.NuvemAnalise = &NuvemAnalise;
    p.xbal = h.xbal;
    p.Loa = h.Loa;
    p.T0 = T0;
    p.Depth = h.Depth;
    p.DeslocProj = o.volume;
    p.aPPcalc = 0.0;
    p.fPPcalc = h.Loa;
    p.thetaBanda = o.heel;

    double CGz = 0.0;
    std::vector<double> LinhaDagua;
    if (o.freeTrim) {
        const std::vector<double> cg = parseNumberList(o.cg, 3);
        p.LCBinicial = cg[0];
        CGz = cg[2];
        LinhaDagua.assign(h.stations(), T0);
    } else {
        LinhaDagua = trimmedWaterline(h.xbal, h.Loa, T0, o.trim, 0.0);
    }
    const char* mode = o.freeTrim ? "DeslLCB" : "Desloca";
    const SolverOutcome out = newtonR(mode, CGz, p, LinhaDagua, {0.0, 0.0});
    const bool converged = out.converged();

    // The solver moves the waterline over a hull it never lowers, and its
    // last integration is only one of its trials. The floating position is
    // integrated once more as "Aplicar" does it: the hull lowered by the
    // sinkage, the waterline at the solved (or the given) trim. A failed
    // solve has no position: its last trial is printed as it stands.
    std::array<double, 2> correcao = out.correcao;
    Integration at = out.last;
    std::vector<double> waterline = out.lastWaterline;
    if (converged) {
        if (!o.freeTrim) correcao[1] = o.trim;
        for (auto& st : NuvemAnalise) lowerBy(st, correcao[0]);
        waterline = trimmedWaterline(h.xbal, h.Loa, T0, correcao[1], 0.0);
        IntegrationContext ctx;
        ctx.xbal = h.xbal;
        ctx.Loa = h.Loa;
        ctx.T0 = T0;
        ctx.correcao = correcao;
        ctx.aPPcalc = p.aPPcalc;
        ctx.fPPcalc = p.fPPcalc;
        ctx.thetaBanda = o.heel;
        ctx.trimWP = correcao[1];
        at = integraCASCO(NuvemAnalise, waterline, ctx);
    }

    nlohmann::ordered_json j;
    j["filename"] = h.filename;
    j["mode"] = mode;
    j["T0"] = jnum(T0);
    j["heel"] = jnum(p.thetaBanda);
    j["correcao"] = nlohmann::ordered_json::array({jnum(correcao[0]), jnum(correcao[1])});
    j["converged"] = converged;
    j["integrations"] = out.integrations;
    j["LinhaDagua"] = jnums(waterline);
    j.update(integrationJson(at));
    return j;
}

}  // namespace

void addSolveCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("solve", "Find the floating position for a volume and print its hydrostatics");
    auto o = std::make_shared<SolveOptions>();
    cmd->add_option("FILE", o->file, "Offsets text file: one X Y Z point per line")->required();
    cmd->add_option("--volume", o->volume, "Target submerged volume")->required();
    auto* mode = cmd->add_option_group("trim", "Free trim with a CG, or a fixed trim (one of)");
    auto* freeTrim = mode->add_flag("--free-trim", o->freeTrim, "Solve sinkage and trim (\"DeslLCB\")");
    auto* trim = mode->add_option("--trim", o->trim, "Solve the sinkage at this trim in degrees (\"Desloca\")");
    freeTrim->excludes(trim);
    mode->require_option(1);
    auto* cg = cmd->add_option("--cg", o->cg, "Centre of gravity X,Y,Z: X the target of the LCB, Z its height");
    cg->needs(freeTrim);
    freeTrim->needs(cg);
    cmd->add_option("--heel", o->heel, "Heel angle in degrees (positive raises the +Y side)");
    cmd->callback([o] {
        run([o] { return solveJson(*o); });
    });
}

}  // namespace tavrels::cli
