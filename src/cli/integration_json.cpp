/*
 * Builds the JSON object of one hull integration result. integrationJson starts from
 * integrationScalarsJson and appends the station and waterplane lists after it. Because
 * ordered_json keeps insertion order, the scalars always print before the lists, in the order set
 * here.
 */
#include "integration_json.h"

#include "cli_common.h"

namespace tavrels::cli {

nlohmann::ordered_json integrationScalarsJson(const Integration& r) {
    nlohmann::ordered_json j;
    j["DeslocCalc"] = jnum(r.DeslocCalc);
    j["LCBcalc"] = jnum(r.LCBcalc);
    j["TCBcalc"] = jnum(r.TCBcalc);
    j["VCBcalc"] = jnum(r.VCBcalc);
    j["AreaMol"] = jnum(r.AreaMol);
    j["AreaWP"] = jnum(r.AreaWP);
    j["LCFao"] = jnum(r.LCFao);
    j["LCFaep"] = jnum(r.LCFaep);
    j["TCF"] = jnum(r.TCF);
    j["Lwl"] = jnum(r.Lwl);
    j["MaxBwl"] = jnum(r.MaxBwl);
    j["Tapp"] = jnum(r.Tapp);
    j["Tfpp"] = jnum(r.Tfpp);
    j["Tmn"] = jnum(r.Tmn);
    j["Tlcf"] = jnum(r.Tlcf);
    j["Tabs"] = jnum(r.Tabs);
    j["Cb"] = jnum(r.Cb);
    j["Cp"] = jnum(r.Cp);
    j["Cm"] = jnum(r.Cm);
    j["Cwp"] = jnum(r.Cwp);
    return j;
}

nlohmann::ordered_json integrationJson(const Integration& r) {
    // The lists are added after the scalars, so both functions share the same leading keys and key
    // order.
    nlohmann::ordered_json j = integrationScalarsJson(r);
    j["xbal2"] = jnums(r.xbal2);
    j["areabal2"] = jnums(r.areabal2);
    j["perSubCUM2"] = jnums(r.perSubCUM2);
    j["centrobal2"] = jpoints(r.centrobal2);
    j["WP"] = jpoints(r.WP);
    return j;
}

}  // namespace tavrels::cli
