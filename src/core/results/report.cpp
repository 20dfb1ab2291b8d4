/*
 * Turns an analysis state that has a condition applied into a report model of sections made of
 * paragraphs, tables and charts, with every number written by `num`. `buildReport` is the entry
 * point: it refuses when no condition is applied or the IMO criteria cannot be evaluated, then
 * fills the title fields and appends the sections in a fixed order. That order is dimensions,
 * condition (with the tanks table), particulars, stability, IMO criteria, weather, openings, extra
 * sections, curves, KN, maximum KG and damage cases. The weather criterion is evaluated once and
 * shared by the IMO table and its own section. `sweptCopy` prepares the swept state by running a
 * whole sweep synchronously on a copy.
 */
#include "results/report.h"

#include <cmath>

#include "base/format.h"
#include "results/spaces_section.h"
#include "stability/list_side.h"

#ifndef TAVRELS_VERSION
// Used when the build defines no version, so `programVersion` always returns some text.
#define TAVRELS_VERSION "0"
#endif

namespace tavrels::report {

namespace {

// Four decimals with a decimal comma, as the window shows them. Non-finite values are not replaced
// by a dash here, unlike the `num` of the spaces sections.
std::string num(double v) { return formatFixed(v, 4, ','); }

// A two-column table of names and texts.
Table propertyTable(std::vector<std::pair<std::string, std::string>> rows) {
    // The rows are taken by value so their strings can be moved into the table rather than copied.
    Table t;
    t.headers = {"Propriedade", "Valor"};
    for (auto& [name, value] : rows) t.rows.push_back({std::move(name), std::move(value)});
    return t;
}

}  // namespace

Table itemsTable(const std::vector<WeightItem>& items) {
    Table t;
    t.headers = {"Item", "Massa", "LCG", "TCG", "VCG", "FSM"};
    for (const WeightItem& it : items)
        t.rows.push_back({it.name, num(it.mass), num(it.lcg), num(it.tcg), num(it.vcg), num(freeSurfaceMoment(it))});
    const ItemTotals tot = itemTotals(items);
    // The totals row puts KG, the centre of the solid weight, under the VCG column, and the sum of
    // the moments under FSM.
    t.rows.push_back({"Total", num(tot.mass), num(tot.LCG), num(tot.TCG), num(tot.KG), num(tot.FSM)});
    return t;
}

namespace {

Section dimensionsSection(const AnalysisState& s) {
    Section sec{"Dimensões Principais", {}};
    sec.blocks.push_back(tableBlock(propertyTable({
        {"Loa", num(s.hull.Loa)},
        {"Boca", num(s.hull.Boca)},
        {"Pontal", num(s.hull.Depth)},
        {"Balizas", std::to_string(s.hull.stations())},
        {"Pontos", std::to_string(s.hull.Cotas.size())},
    })));
    return sec;
}

Section conditionSection(const ConditionInputs& c, const std::vector<TankLoad>& tanks) {
    std::vector<std::pair<std::string, std::string>> rows;
    // The filled tanks are part of the condition: their fluid counts in its totals.
    std::vector<WeightItem> all = c.itens;
    for (WeightItem& t : tankItems(tanks, c.superficieLivre)) all.push_back(std::move(t));
    const ItemTotals totals = itemTotals(all);
    // Item mode wins over the immersion mode: when `usarItens` is set, the draft or typed
    // displacement is not reported even if given.
    if (c.usarItens) {
        // The items make the condition: their total mass at their centre.
        rows.push_back({"Modo", "Itens de Carga"});
        rows.push_back({"Deslocamento [Massa]", num(totals.mass)});
    } else if (c.immersion == ImmersionMode::Calado) {
        rows.push_back({"Modo", "Calado Sem Trim"});
        rows.push_back({"Calado", num(c.calado)});
    } else {
        rows.push_back({"Modo", "Deslocamento [Massa]"});
        rows.push_back({"Deslocamento [Massa]", num(c.desloc)});
    }
    rows.push_back({"Dens. Água", num(c.rho)});
    // Free trim prints a label; fixed trim prints its angle, e.g. 0.5 gives "Trim Fixo: 0,5000º".
    rows.push_back({"Trim", c.trimLivre ? std::string("Trim Livre") : "Trim Fixo: " + num(c.trimFixo) + "º"});
    // Only in item mode do the CG, the FSC and the corrected KG come from the computed totals.
    // Otherwise the CG typed in the panel is shown and no free-surface rows appear.
    if (c.usarItens) {
        rows.push_back({"CG (X; Y; Z)", num(totals.LCG) + "; " + num(totals.TCG) + "; " + num(totals.KG)});
        rows.push_back({"Correção de superfície livre (FSC)", num(totals.FSC)});
        rows.push_back({"KG corrigido (KG + FSC)", num(totals.KGfluid)});
    } else {
        rows.push_back({"CG (X; Y; Z)", num(c.CGx) + "; " + num(c.CGy) + "; " + num(c.CGz)});
    }
    if (c.ppGiven)
        rows.push_back({"Perpendiculares (aPP; fPP)", num(c.ap) + "; " + num(c.fp)});
    else
        rows.push_back({"Perpendiculares", "Fixar nos Limites do Lwl Inicial"});
    Section sec{"Condição de Carregamento", {}};
    sec.blocks.push_back(tableBlock(propertyTable(std::move(rows))));
    if (c.usarItens) sec.blocks.push_back(tableBlock(itemsTable(c.itens)));
    return sec;
}

Section particularsSection(const AnalysisState& s) {
    std::vector<std::pair<std::string, std::string>> rows;
    // A particular with a numeric value is formatted; one without falls back to its text.
    for (const Particular& p : particulars(s)) rows.push_back({p.name, p.value ? num(*p.value) : p.text});
    Section sec{"Dados Hidrostáticos", {}};
    sec.blocks.push_back(tableBlock(propertyTable(std::move(rows))));
    return sec;
}

Section stabilitySection(const AnalysisState& s, const ImoInputs& criteria, const std::string& sweepMessage) {
    Section sec{"Análise de Estabilidade", {}};
    // The early-stop reason comes before the table, so a reader sees the rows are partial before
    // reading them.
    if (!sweepMessage.empty()) sec.blocks.push_back(paragraph({"A análise parou antes do fim: " + sweepMessage}));
    Table t;
    for (const char* h : kStabilityHeaders) t.headers.emplace_back(h);
    // Each stability row is a sequence of numbers, one cell per header of `kStabilityHeaders`.
    for (const StabilityRow& row : stabilityRows(s)) {
        std::vector<std::string> cells;
        for (double v : row) cells.push_back(num(v));
        t.rows.push_back(std::move(cells));
    }
    sec.blocks.push_back(tableBlock(std::move(t)));
    Chart c;
    c.title = "Curva de Estabilidade Estática (GZ)";
    c.xLabel = "Ângulo [º]";
    c.yLabel = "GZ";
    // The chart plots the sweep's arrays as they ran, not the list-side curve the criteria are
    // judged on.
    c.series.push_back({"GZ", s.sweep.AngleBanda, s.sweep.KNbanda});
    ChartReferences refs = gzReferenceLines(criteria);  // the window's GZ chart shows the same
    c.verticals = std::move(refs.verticals);
    c.horizontals = std::move(refs.horizontals);
    sec.blocks.push_back(chartBlock(std::move(c)));
    return sec;
}

const char* verdictWord(bool pass) { return pass ? "APROVADO" : "REPROVADO"; }

// Criterion 7's rows of the criteria table.
void addWeatherRows(Table& t, const WeatherResult& w) {
    if (!w.evaluated) {
        t.rows.push_back({"7", "Vento e Balanço (IS 2008 2.3)", "", "não avaliado", verdictWord(false)});
        return;
    }
    t.rows.push_back({"7", "Área b >= Área a [m.rad]", num(w.areaA), num(w.areaB), verdictWord(w.passArea)});
    t.rows.push_back({"7", "0º <= φ0 <= 16º", num(kWeatherPhi0Max), num(w.phi0), verdictWord(w.passPhi0)});
    // The limit is `kWeatherDeckEdgeShare` times the deck-edge immersion angle. A dash stands in
    // when no such angle was found.
    t.rows.push_back({"7", "φ0 <= 0,8 x imersão do convés [º]",
                      w.deckEdgeAngle ? num(kWeatherDeckEdgeShare * *w.deckEdgeAngle) : std::string("—"),
                      num(w.phi0), verdictWord(w.passDeckEdge)});
}

Section imoSection(const AnalysisState& s, const ImoResult& r, const ImoInputs& in,
                   const std::optional<WeatherResult>& weather) {
    Section sec{"Critérios da IMO", {}};
    Table t;
    t.headers = {"Critério", "Exigência", "Limite", "Valor", "Resultado"};
    std::vector<std::string> failed;
    // Criteria 1 to 3 are the three area checks, `r.areas[0..2]`. Their angle bounds are shown as
    // the user typed them, not reformatted.
    for (std::size_t k = 0; k < 3; ++k) {
        const ImoCheck& a = r.areas[k];
        const int criterion = int(k) + 1;
        const std::string& de = imoFieldOf(in, criterion, ImoRelation::from).text;
        const std::string& ate = imoFieldOf(in, criterion, ImoRelation::to).text;
        t.rows.push_back({std::to_string(k + 1), "Área(" + de + "º~" + ate + "º)", num(a.limit), num(a.computed),
                          verdictWord(a.pass)});
        // `failed` collects criterion numbers in table order, for the verdict sentence.
        if (!a.pass) failed.push_back(std::to_string(k + 1));
    }
    t.rows.push_back({"4", "GZ(" + in.cr4Em.text + "º)", num(r.gzAt.limit), num(r.gzAt.computed),
                      verdictWord(r.gzAt.pass)});
    if (!r.gzAt.pass) failed.push_back("4");
    t.rows.push_back({"5", "Ângulo de max(GZ) [º]", num(r.maximum.limit), num(r.maximum.thetaMax),
                      verdictWord(r.maximum.pass)});
    if (!r.maximum.pass) failed.push_back("5");
    t.rows.push_back({"6", "GM Inicial (reta tangente)", num(r.gm.limit),
                      r.gm.GMtan ? num(*r.gm.GMtan) : std::string("indisponível"), verdictWord(r.gm.passTangent)});
    t.rows.push_back({"6", "GMt (KB + BM - KG)", num(r.gm.limit), num(r.gm.GMt), verdictWord(r.gm.passGMt)});
    // Criterion 6 has two rows but is listed once: it fails if either the tangent GM or the GMt
    // check fails.
    if (!(r.gm.passTangent && r.gm.passGMt)) failed.push_back("6");
    if (weather) {
        addWeatherRows(t, *weather);
        if (!weather->passed) failed.push_back("7");
    }
    sec.blocks.push_back(tableBlock(std::move(t)));

    std::string verdict = kVerdictPass;
    if (!failed.empty()) {
        verdict = kVerdictFailPrefix;
        // The prefix, then comma-separated numbers, then a period. For example, failures {"2",
        // "6"} give kVerdictFailPrefix + "2, 6.".
        for (std::size_t i = 0; i < failed.size(); ++i) verdict += (i ? ", " : "") + failed[i];
        verdict += ".";
    }
    std::vector<std::string> lines{verdict};
    // The list-side line is added, with a closing period, only when `listReportLine` has something
    // to say.
    if (std::string list = listReportLine(s); !list.empty()) lines.push_back(list + ".");
    sec.blocks.push_back(paragraph(std::move(lines)));
    // The criteria's own text report is kept in monospace so its column layout survives, with the
    // list line appended.
    Block memo;
    memo.kind = Block::Kind::monospace;
    memo.lines = r.report;
    addListLine(memo.lines, s);
    sec.blocks.push_back(std::move(memo));
    return sec;
}

// The six criteria's values, as typed.
std::string criteriaText(const ImoInputs& c) {
    return "área " + c.cr1De.text + "º~" + c.cr1Ate.text + "º >= " + c.cr1Valor.text + "; área " + c.cr2De.text + "º~" + c.cr2Ate.text +
           "º >= " + c.cr2Valor.text + "; área " + c.cr3De.text + "º~" + c.cr3Ate.text + "º >= " + c.cr3Valor.text +
           "; GZ(" + c.cr4Em.text + "º) >= " + c.cr4Valor.text + "; ângulo de max(GZ) >= " + c.cr5Valor.text +
           "º; GM >= " + c.cr6Valor.text;
}

// The criteria a limiting KG holds, as its section states them.
std::string criteriaHeld(const booklet::MaxKgResult& r) {
    // Which sentence appears depends on whether the limiting KG was computed with the weather
    // criterion.
    return r.weather ? "KG máximo que atende aos critérios 1 a 7 (com o critério de vento e balanço)."
                     : "KG máximo que atende aos critérios 1 a 6.";
}

}  // namespace

const char* programVersion() { return TAVRELS_VERSION; }

std::string baseName(const std::string& path) {
    // Both separators are searched, so Windows and POSIX paths work. For example,
    // "C:\\x\\hull.dat" gives "hull.dat", and a path with no separator is returned whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stemName(const std::string& path) {
    std::string b = baseName(path);
    const std::size_t dot = b.find_last_of('.');
    // `dot > 0` keeps a name that only begins with a dot whole. Only the last extension is cut:
    // "a.b.txt" gives "a.b".
    if (dot != std::string::npos && dot > 0) b.resize(dot);
    return b;
}

Section curvesSection(const booklet::CurvesResult& r, double trim) {
    Section sec{"Curvas Hidrostáticas", {}};
    // The trim is passed in separately because the curves result does not carry it here.
    sec.blocks.push_back(paragraph({"Trim: " + num(trim) + "º", "Dens. Água: " + num(r.rho),
                                    "Calados: de " + num(r.De) + " até " + num(r.Ate) + ", passo " + num(r.Passo)}));
    Table t;
    for (const char* h : booklet::kCurvesKeys) t.headers.emplace_back(h);
    std::vector<double> draft, mass, kmt;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const booklet::CurvesRow& row = r.rows[i];
        std::vector<std::string> cells;
        for (double v : row) cells.push_back(formatValue(v, 4, ','));
        // `aboveData` may be shorter than the rows, hence the bound check. A flagged draft gets "
        // *", explained by the footnote paragraph added after the table.
        if (i < r.aboveData.size() && r.aboveData[i]) cells[0] += " *";
        t.rows.push_back(std::move(cells));
        // The two charts take columns 0, 2 and 10 of each row, as their labels name them: draft,
        // displacement mass and KMt.
        draft.push_back(row[0]);
        mass.push_back(row[2]);
        kmt.push_back(row[10]);
    }
    sec.blocks.push_back(tableBlock(std::move(t)));
    if (r.anyAboveData()) sec.blocks.push_back(paragraph({booklet::kMsgAcimaDosDados}));
    sec.blocks.push_back(chartBlock({"Deslocamento", "Calado", "Desloc. [Massa]", {{"Desloc. [Massa]", draft, mass}}, {}, {}}));
    sec.blocks.push_back(chartBlock({"Altura Metacêntrica Transversal", "Calado", "KMt", {{"KMt", draft, kmt}}, {}, {}}));
    return sec;
}

Section knSection(const booklet::KnResult& r) {
    Section sec{"Curvas Cruzadas (KN)", {}};
    sec.blocks.push_back(paragraph(
        {"Dens. Água: " + num(r.rho),
         r.trimFixed ? "Trim Fixo: " + num(*r.trimFixed) + "º"
                     : "Trim Livre; LCG " + (r.lcg ? num(*r.lcg) : std::string("= LCB de cada deslocamento sem banda"))}));
    Table t;
    t.headers = {"Desloc. [Vol]", "Desloc. [Massa]", "LCG"};
    // One column per heel angle, written without decimals, e.g. 30 gives "KN(30º)".
    for (double a : r.angles) t.headers.push_back("KN(" + formatFixed(a, 0, ',') + "º)");
    Chart c{"Curvas Cruzadas", "Ângulo [º]", "KN", {}, {}, {}};
    for (const booklet::KnRow& row : r.rows) {
        std::vector<std::string> cells{num(row.displacement.volume), num(row.displacement.mass), num(row.LCG)};
        for (double kn : row.KN) cells.push_back(num(kn));
        t.rows.push_back(std::move(cells));
        // One chart series per displacement, each plotting its KN row against the shared angle
        // list.
        c.series.push_back({"Desloc. " + num(row.displacement.mass), r.angles, row.KN});
    }
    sec.blocks.push_back(tableBlock(std::move(t)));
    sec.blocks.push_back(chartBlock(std::move(c)));
    return sec;
}

Section maxKgSection(const booklet::MaxKgResult& r) {
    Section sec{"KG Máximo", {}};
    sec.blocks.push_back(paragraph(
        {criteriaHeld(r), "Dens. Água: " + num(r.rho) + "; Trim Livre; TCG " + num(r.tcg) + "; FSC " + num(r.fsc),
         "LCG " + (r.lcg ? num(*r.lcg) : std::string("= LCB de cada deslocamento sem banda")),
         "Análise a grandes ângulos: de " + num(r.sweep.De) + "º até " + num(r.sweep.Ate) + "º, passo " +
             num(r.sweep.Passo) + "º",
         "Critérios: " + criteriaText(r.criteria)}));
    Table t;
    t.headers = {"Desloc. [Vol]", "Desloc. [Massa]", "LCG", "KG máx.", "Critério limitante"};
    Series s{"KG máx.", {}, {}};
    for (const booklet::MaxKgRow& row : r.rows) {
        // A nonzero criterion number names the limiting criterion; zero means the row carries a
        // message instead, e.g. why no KG was found.
        const std::string limiting = row.criterion != 0 ? "Critério " + std::to_string(row.criterion) : row.message;
        t.rows.push_back({num(row.displacement.volume), num(row.displacement.mass), num(row.LCG),
                          row.KGmax ? num(*row.KGmax) : std::string(), limiting});
        // Rows without a KG leave an empty cell and no chart point, so the curve joins only the
        // displacements that have a result.
        if (row.KGmax) {
            s.xs.push_back(row.displacement.mass);
            s.ys.push_back(*row.KGmax);
        }
    }
    sec.blocks.push_back(tableBlock(std::move(t)));
    sec.blocks.push_back(chartBlock({"KG Máximo", "Desloc. [Massa]", "KG máx.", {std::move(s)}, {}, {}}));
    return sec;
}

Section weatherSection(const WeatherResult& r) {
    Section sec{"Critério 7 - Vento e Balanço", {}};
    // The verdict sentence precedes the monospace detail from `weatherReport`.
    sec.blocks.push_back(paragraph({std::string("Critério de vento e balanço: ") + (r.passed ? "APROVADO." : "REPROVADO.")}));
    Block memo;
    memo.kind = Block::Kind::monospace;
    memo.lines = weatherReport(r);
    sec.blocks.push_back(std::move(memo));
    return sec;
}

SweepOutcome sweptCopy(const AnalysisState& applied, const SweepRequest& request) {
    SweepOutcome out;
    // The sweep runs on a copy, so the caller's applied state is left untouched.
    out.state = applied;
    const SweepStartResult start = startSweep(out.state, request);
    // A refused start returns with `ok` false and the refusal message; nothing was swept.
    if (!start.ok) {
        out.message = start.message;
        return out;
    }
    SweepTick last = SweepTick::idle;
    while (out.state.sweep.running) last = tickSweep(out.state);
    out.ok = true;
    // Only an aborted final tick sets a message. A completed sweep returns `ok` with an empty
    // message.
    if (last == SweepTick::aborted) out.message = sweepAbortMessage(out.state);
    return out;
}

BuildResult buildReport(const Inputs& in) {
    BuildResult res;
    // A null pointer and an unapplied condition both give the same refusal.
    if (in.swept == nullptr || !in.swept->cond.applied) {
        res.message = kMsgSemCondicao;
        return res;
    }
    const AnalysisState& s = *in.swept;
    // The verdict first: without one there is no report.
    const JudgedCurve judged = judgedCurve(s);
    // The criteria use the judged curve's angles and arms, together with the condition's GMt.
    const ImoResult imo = evaluateImo(judged.angles, judged.arms, s.cond.GMt, in.criteria);
    if (!imo.ok) {
        res.message = imo.message;
        return res;
    }
    Model& m = res.model;
    m.caption = kProgramCaption;
    m.fileName = baseName(s.hull.filename);
    m.hullName = stemName(s.hull.filename);
    m.dateTime = in.dateTime;
    m.version = programVersion();
    m.sections.push_back(dimensionsSection(s));
    m.sections.push_back(conditionSection(in.condition, in.tanks));
    // `back()` is the condition section just pushed, so the tanks table ends up inside it.
    if (!in.tanks.empty()) m.sections.back().blocks.push_back(tableBlock(tanksTable(in.tanks)));
    m.sections.push_back(particularsSection(s));
    std::optional<WeatherResult> weather;
    // Evaluated once here, so the IMO table's criterion 7 and the weather section report the same
    // result.
    if (in.weather) weather = weatherCriterion(s, *in.weather);
    m.sections.push_back(stabilitySection(s, in.criteria, in.sweepMessage));
    m.sections.push_back(imoSection(s, imo, in.criteria, weather));
    if (weather) m.sections.push_back(weatherSection(*weather));
    if (!in.openings.empty()) m.sections.push_back(openingsSection(in.openings, in.downflooding));
    // The extra sections are copied in as the caller built them.
    for (const Section& extra : in.extraStability) m.sections.push_back(extra);
    if (in.curves != nullptr && in.curves->ok) m.sections.push_back(curvesSection(*in.curves, in.curvesTrim));
    if (in.kn != nullptr && in.kn->ok) m.sections.push_back(knSection(*in.kn));
    if (in.maxkg != nullptr && in.maxkg->ok) {
        // A limiting KG is included only if it was computed with this report's criteria and
        // weather setting. Otherwise a section of the same title explains that it was left out.
        if (booklet::holdsCriteria(*in.maxkg, in.criteria, in.weather))
            m.sections.push_back(maxKgSection(*in.maxkg));
        else
            m.sections.push_back({"KG Máximo", {paragraph({kMsgKgOutrosCriterios})}});
    }
    // One section per damage case, in the caller's order, always last.
    for (const DamageResult& d : in.damage) m.sections.push_back(damageSection(d));
    res.ok = true;
    return res;
}

}  // namespace tavrels::report
