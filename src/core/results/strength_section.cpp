/*
 * Turns a longitudinal strength result into a report section: a paragraph of summary lines, a
 * table with one row per strength row, then a shear-force chart and a bending-moment chart. A
 * single loop over the rows fills the table and the x, SF and BM vectors, so both charts plot the
 * table's stations. Any allowable curves are sampled at those same x values.
 */
#include "results/strength_section.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"

namespace tavrels::report {

namespace {

// Text lines and table cells both go through this helper, so they share one format with a comma
// separator.
std::string num(double v) { return formatValue(v, 4, ','); }

std::string shareText(const char* what, const AllowedShare& s) {
    // The verdict tests the unrounded percent, so exactly 100 counts as within and anything above
    // it as exceeded.
    return std::string(what) + ": " + formatValue(s.percent, 1, ',') + "% do admissível em x = " + num(s.x) +
           (s.percent <= 100.0 ? " (dentro)." : " (EXCEDIDO).");
}

// The allowable drawn as the two curves +a(x) and -a(x) over the rows' x.
void addAllowable(Chart& c, const Allowable& a, const std::vector<double>& xs) {
    Series up{"Admissível", {}, {}}, down{"−Admissível", {}, {}};
    // Each row's x gives one point on both curves. With no rows, the allowable series are empty.
    for (const double x : xs) {
        up.xs.push_back(x);
        up.ys.push_back(a.at(x));
        down.xs.push_back(x);
        down.ys.push_back(-a.at(x));
    }
    c.series.push_back(std::move(up));
    c.series.push_back(std::move(down));
}

}  // namespace

Section strengthSection(const StrengthResult& r, const std::optional<Allowable>& allowableSF,
                        const std::optional<Allowable>& allowableBM) {
    Section sec{kTituloResistencia, {}};
    std::vector<std::string> lines = {
        "Força cortante máxima: " + num(r.maxSF) + " t (" + num(r.maxSF * kGravidade) + " kN) em x = " + num(r.xSF),
        "Momento fletor máximo: " + num(r.maxBM) + " t·m (" + num(r.maxBM * kGravidade) + " kN·m) em x = " +
            num(r.xBM),
        "Valores de fecho na extremidade de vante: SF " + num(r.closingSF) + " t, BM " + num(r.closingBM) + " t·m.",
        kMsgCorrecaoLinear,
        "Momento fletor positivo: tosamento; negativo: alquebramento. g = 9,81 m/s².",
    };
    if (r.shareSF) lines.push_back(shareText("Força cortante", *r.shareSF));
    if (r.shareBM) lines.push_back(shareText("Momento fletor", *r.shareBM));
    // The verdict line appears only when at least one share was computed. Without shares, the
    // paragraph states no pass or fail.
    if (r.shareSF || r.shareBM)
        lines.emplace_back(r.passed ? "Resistência longitudinal: APROVADA." : "Resistência longitudinal: REPROVADA.");
    sec.blocks.push_back(paragraph(std::move(lines)));

    Block table;
    table.kind = Block::Kind::table;
    table.table.headers = {"x [m]", "Peso [t/m]", "Empuxo [t/m]", "Carga [t/m]", "SF [t]", "BM [t·m]"};
    std::vector<double> xs, sf, bm;
    for (const StrengthRow& row : r.rows) {
        table.table.rows.push_back({num(row.x), num(row.weight), num(row.buoyancy), num(row.load), num(row.SF),
                                    num(row.BM)});
        xs.push_back(row.x);
        sf.push_back(row.SF);
        bm.push_back(row.BM);
    }
    sec.blocks.push_back(std::move(table));

    Block sfChart;
    sfChart.kind = Block::Kind::chart;
    sfChart.chart = {"Força Cortante", "x [m]", "SF [t]", {{"SF", xs, sf}}, {}, {}};
    // Allowable curves are appended after the computed series, which stays the chart's first
    // series.
    if (allowableSF) addAllowable(sfChart.chart, *allowableSF, xs);
    sec.blocks.push_back(std::move(sfChart));
    Block bmChart;
    bmChart.kind = Block::Kind::chart;
    bmChart.chart = {"Momento Fletor", "x [m]", "BM [t·m]", {{"BM", xs, bm}}, {}, {}};
    if (allowableBM) addAllowable(bmChart.chart, *allowableBM, xs);
    sec.blocks.push_back(std::move(bmChart));
    return sec;
}

}  // namespace tavrels::report
