/*
 * Builds the report pieces for the ship's spaces: the tanks table that buildReport places in the
 * condition section, the downflooding openings section, and one section per damage case. Numbers
 * are written like the rest of the report but show a dash when not finite, and user-given names
 * pass through `validUtf8` before entering any cell.
 */
#include "results/spaces_section.h"

#include <cmath>
#include <string>

#include "base/csv.h"
#include "base/format.h"

namespace tavrels::report {

namespace {

// A dash replaces NaN or infinite values, e.g. an unset centre.
std::string num(double v) { return std::isfinite(v) ? formatFixed(v, 4, ',') : std::string("—"); }

std::string joined(const std::vector<std::string>& names) {
    std::string t;
    for (const std::string& n : names) t += (t.empty() ? "" : ", ") + validUtf8(n);
    // An empty list reads "nenhuma" rather than leaving the cell blank.
    return t.empty() ? std::string("nenhuma") : t;
}

// The damage criteria as the table names them.
const char* criterionName(const std::string& key) {
    if (key == "range") return "Alcance além do equilíbrio [º] >=";
    if (key == "gzMax") return "GZ máximo residual [m] >=";
    if (key == "area") return "Área residual [m.rad] >=";
    if (key == "heel") return "Banda de equilíbrio [º] <=";
    if (key == "openings") return "Nenhuma abertura submersa no equilíbrio";
    // An unknown key gives an empty name, while the row is still shown.
    return "";
}

}  // namespace

Table tanksTable(const std::vector<TankLoad>& tanks) {
    Table t;
    t.headers = {"Tanque", "%", "Volume", "Massa", "LCG", "TCG", "VCG", "FSM"};
    double volume = 0.0, mass = 0.0, mx = 0.0, my = 0.0, mz = 0.0, fsm = 0.0;
    for (const TankLoad& l : tanks) {
        t.rows.push_back({validUtf8(l.name), num(l.percent), num(l.volume), num(l.mass), num(l.lcg), num(l.tcg),
                          num(l.vcg), num(l.fsm)});
        // Volume and FSM are summed over every tank, including empty ones.
        volume += l.volume;
        fsm += l.fsm;
        // The mass and its moments count only tanks with positive mass; NaN also fails the test.
        // For example, 10 at LCG 5 plus 30 at LCG 9 give a total LCG of (50 + 270) / 40 = 8.
        if (!(l.mass > 0.0)) continue;  // an empty tank has no centre
        mass += l.mass;
        mx += l.mass * l.lcg;
        my += l.mass * l.tcg;
        mz += l.mass * l.vcg;
    }
    // With no positive mass anywhere, the centre columns show a dash instead of dividing by zero.
    const auto centre = [&](double m) { return mass > 0.0 ? num(m / mass) : std::string("—"); };
    t.rows.push_back({"Total", "", num(volume), num(mass), centre(mx), centre(my), centre(mz), num(fsm)});
    return t;
}

Section openingsSection(const std::vector<Opening>& openings, const Downflooding& downflooding) {
    Section sec{kTituloAberturas, {}};
    sec.blocks.push_back(paragraph({downflooding.angle
                                        ? "Ângulo de alagamento φf = " + num(*downflooding.angle) + "º (abertura \"" +
                                              validUtf8(downflooding.opening) + "\")."
                                        : std::string("Nenhuma abertura alcança a água até 90º.")}));
    Table t;
    t.headers = {"Abertura", "X", "Y", "Z"};
    for (const Opening& o : openings) t.rows.push_back({validUtf8(o.name), num(o.x), num(o.y), num(o.z)});
    sec.blocks.push_back(tableBlock(std::move(t)));
    return sec;
}

Section damageSection(const DamageResult& r) {
    Section sec{kTituloAvariaPrefix + validUtf8(r.which.name), {}};
    sec.blocks.push_back(paragraph({"Compartimentos avariados: " + joined(r.which.compartments) + "."}));
    // A case that does not float gets only its message and a failed verdict: no equilibrium table,
    // criteria table or chart.
    if (r.outcome != DamageOutcome::floats) {
        sec.blocks.push_back(paragraph({r.message, "Caso REPROVADO."}));
        return sec;
    }
    Table eq;
    eq.headers = {"Propriedade", "Valor"};
    eq.rows = {{"Calado na aPP", num(r.draftAP)},
               {"Calado na fPP", num(r.draftFP)},
               {"Calado a meio", num(r.draftMid)},
               {"Banda [º]", num(r.heel)},
               {"Trim [º]", num(r.trim)},
               {"GMt", num(r.GMt)},
               {"Borda livre", num(r.freeboard)},
               {"Aberturas submersas", joined(r.openingsImmersed)}};
    sec.blocks.push_back(tableBlock(std::move(eq)));
    Table crit;
    crit.headers = {"Critério", "Valor", "Limite", "Resultado"};
    for (const DamageCriterion& c : r.criteria) {
        // The openings criterion shows the count of immersed openings against a limit of 0 instead
        // of the numeric value and limit.
        const bool openings = std::string(c.key) == "openings";
        crit.rows.push_back({criterionName(c.key), openings ? std::to_string(r.openingsImmersed.size()) : num(c.value),
                             openings ? std::string("0") : num(c.limit), c.passed ? "APROVADO" : "REPROVADO"});
    }
    sec.blocks.push_back(tableBlock(std::move(crit)));
    sec.blocks.push_back(paragraph({r.passed ? "Caso APROVADO em todos os critérios de avaria."
                                             : "Caso REPROVADO em critérios de avaria."}));
    Chart c;
    c.title = "GZ Residual - " + validUtf8(r.which.name);
    c.xLabel = "Ângulo [º]";
    c.yLabel = "GZ";
    Series s{"GZ", {}, {}};
    // The chart takes its points from the residual GZ rows in their stored order.
    for (const DamageRow& row : r.gz) {
        s.xs.push_back(row.heel);
        s.ys.push_back(row.gz);
    }
    c.series.push_back(std::move(s));
    sec.blocks.push_back(chartBlock(std::move(c)));
    return sec;
}

}  // namespace tavrels::report
