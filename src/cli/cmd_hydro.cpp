/*
 * Implements the "hydro" subcommand. It imports the hull, heels it about the waterline height and
 * builds a waterline sloped by the trim. It then fills an IntegrationContext spanning the whole
 * length and runs integraCASCO once. The output repeats the inputs and merges in the integration's
 * fields.
 */
#include <memory>
#include <string>
#include <vector>

#include "cli_common.h"
#include "geometry/offsets.h"
#include "hydrostatics/integration.h"
#include "hydrostatics/rotation.h"
#include "hydrostatics/solvers.h"
#include "integration_json.h"

namespace tavrels::cli {

namespace {

struct HydroOptions {
    std::string file;
    double waterline = 0.0;
    double trim = 0.0;
    double heel = 0.0;
};

// One integration of the imported hull at the waterline through T at
// mid-length, sloped by the trim, the hull heeled first when asked.
nlohmann::ordered_json hydroJson(const HydroOptions& o) {
    ImportResult imported = importHullFile(o.file);
    if (!imported.ok()) throw Refused{imported.error};
    // h refers into imported, which lives until the function returns.
    const HullModel& h = imported.imported->hull;

    const double T0 = o.waterline;
    Hull NuvemAnalise = heeledHull(h, o.heel, T0);
    const std::vector<double> LinhaDagua = trimmedWaterline(h.xbal, h.Loa, T0, o.trim, 0.0);

    IntegrationContext ctx;
    ctx.xbal = h.xbal;
    ctx.Loa = h.Loa;
    ctx.T0 = T0;
    ctx.correcao = {0.0, o.trim};
    // The perpendiculars for the calculation span the whole length, from 0 to Loa.
    ctx.aPPcalc = 0.0;
    ctx.fPPcalc = h.Loa;
    ctx.thetaBanda = o.heel;
    ctx.trimWP = o.trim;
    const Integration r = integraCASCO(NuvemAnalise, LinhaDagua, ctx);

    nlohmann::ordered_json j;
    j["filename"] = h.filename;
    j["T0"] = jnum(T0);
    j["trim"] = jnum(o.trim);
    j["heel"] = jnum(ctx.thetaBanda);
    // update merges the integration's keys into j; a key with an existing name replaces the
    // earlier value.
    j.update(integrationJson(r));
    return j;
}

}  // namespace

void addHydroCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("hydro", "Integrate the hull once below a waterline and print its hydrostatics");
    auto o = std::make_shared<HydroOptions>();
    cmd->add_option("FILE", o->file, "Offsets text file: one X Y Z point per line")->required();
    cmd->add_option("--waterline", o->waterline, "Waterline height T at mid-length (T0)")->required();
    cmd->add_option("--trim", o->trim, "Trim angle in degrees (positive raises the bow)");
    cmd->add_option("--heel", o->heel, "Heel angle in degrees (positive raises the +Y side)");
    cmd->callback([o] {
        run([o] { return hydroJson(*o); });
    });
}

}  // namespace tavrels::cli
