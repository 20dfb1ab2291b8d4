/*
 * Builds the rows of the stability criteria table: seven for the IMO criteria (one each for
 * criteria 1 to 5, two for criterion 6) and up to three for the weather criterion. The required
 * column reuses the input fields' text as typed, while computed values go through num with the
 * caller's separator.
 */
#include "stability/criteria_table.h"

#include "base/format.h"

namespace tavrels {

namespace {

std::string num(double v, char sep) { return formatFixed(v, 4, sep); }
// Criterion k reads title k-1, so callers pass 1-based numbers. Criterion 6 is asked for twice,
// and both rows carry the same title.
std::string title(int criterion) { return kImoCriterionTitles[static_cast<std::size_t>(criterion - 1)]; }

}  // namespace

std::vector<CriterionRow> imoCriteriaRows(const ImoResult& r, const ImoInputs& in, char sep) {
    std::vector<CriterionRow> rows;
    for (int k = 1; k <= 3; ++k) {
        // r.areas holds criteria 1 to 3 in order, at index k-1.
        const ImoCheck& a = r.areas[static_cast<std::size_t>(k - 1)];
        rows.push_back({title(k),
                        "Área(" + imoFieldOf(in, k, ImoRelation::from).text + "º~" +
                            imoFieldOf(in, k, ImoRelation::to).text + "º) >= " +
                            imoFieldOf(in, k, ImoRelation::atLeast).text,
                        num(a.computed, sep), a.pass});
    }
    rows.push_back({title(4), "GZ(" + in.cr4Em.text + "º) >= " + in.cr4Valor.text, num(r.gzAt.computed, sep),
                    r.gzAt.pass});
    rows.push_back({title(5), "theta de max(GZ) >= " + in.cr5Valor.text + "º",
                    num(r.maximum.thetaMax, sep) + "º", r.maximum.pass});
    rows.push_back({title(6), "GM (tangente) >= " + in.cr6Valor.text,
                    r.gm.GMtan ? num(*r.gm.GMtan, sep) : std::string("indisponível"), r.gm.passTangent});
    rows.push_back({title(6), "GMt >= " + in.cr6Valor.text, num(r.gm.GMt, sep), r.gm.passGMt});
    return rows;
}

std::vector<CriterionRow> weatherCriteriaRows(const WeatherResult& r, char sep) {
    const std::string name = "Critério 7 - Vento e Balanço";
    // An unevaluated result yields one failed row whose obtained cell holds the result's message.
    if (!r.evaluated) return {{name, "avaliação do critério", r.message, false}};
    std::vector<CriterionRow> rows;
    rows.push_back({name, "Área b >= Área a", "b = " + num(r.areaB, sep) + "; a = " + num(r.areaA, sep), r.passArea});
    rows.push_back({name, "φ0 <= " + formatFixed(kWeatherPhi0Max, 0, sep) + "º", num(r.phi0, sep) + "º",
                    r.phi0 >= 0.0 && r.passPhi0});
    if (r.deckEdgeAngle)
        rows.push_back({name, "φ0 <= 0" + std::string(1, sep) + "8 x imersão do convés (" +
                                  num(kWeatherDeckEdgeShare * *r.deckEdgeAngle, sep) + "º)",
                        num(r.phi0, sep) + "º", r.passDeckEdge});
    return rows;
}

}  // namespace tavrels
