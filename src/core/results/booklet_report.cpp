/*
 * Assembles the stability booklet as a document Model of sections made of paragraphs, tables and
 * charts. buildBooklet builds the body in order: the conventions, the summary of conditions, then
 * one chapter per checked condition (particulars, GZ curve, criteria) and, when given and
 * successful, the curves-of-form, cross-curve and limiting-KG sections. Only after that does it
 * put the cover and a contents section listing the body's titles in front. The summary header and
 * row builders are exported so their columns can line up.
 */
#include "results/booklet_report.h"

#include <cmath>

#include "base/format.h"
#include "results/spaces_section.h"
#include "stability/list_side.h"

namespace tavrels::report {

namespace {

// Every number in the booklet goes through here with four decimal places and ',' passed to
// formatFixed; angles use two places.
std::string num(double v) { return formatFixed(v, 4, ','); }
std::string deg(double v) { return formatFixed(v, 2, ',') + "º"; }

Table twoColumns(const char* left, const char* right, std::vector<std::pair<std::string, std::string>> rows) {
    Table t;
    t.headers = {left, right};
    for (auto& [name, value] : rows) t.rows.push_back({std::move(name), std::move(value)});
    return t;
}

const char* verdict(bool pass) { return pass ? "APROVADO" : "REPROVADO"; }

std::string orDash(const std::string& s) { return s.empty() ? std::string("—") : s; }

Section cover(const Project& p, const std::string& dateTime, const std::string& hullFile) {
    const ShipIdentification& n = p.ship;
    Section sec{"Identificação do Navio", {}};
    // When no ship name is given, the hull file's name takes its place in the heading.
    sec.blocks.push_back(paragraph({n.name.empty() ? "Navio: " + hullFile : "Navio: " + n.name}));
    sec.blocks.push_back(tableBlock(twoColumns(
        "Identificação", "",
        {{"Nome do navio", orDash(n.name)},
         {"Número IMO", orDash(n.imoNumber)},
         {"Armador", orDash(n.owner)},
         {"Estaleiro / Projetista", orDash(n.builder)},
         {"Documento", orDash(n.document)},
         {"Revisão", orDash(n.revision)},
         {"Arquivo do casco", hullFile},
         {"Data e hora", dateTime}})));
    Table sign;
    sign.headers = {"", "Nome", "Data"};
    sign.rows = {{"Elaborado", orDash(n.preparedBy), orDash(n.preparedOn)},
                 {"Verificado", orDash(n.checkedBy), orDash(n.checkedOn)},
                 {"Aprovado", orDash(n.approvedBy), orDash(n.approvedOn)}};
    sec.blocks.push_back(tableBlock(std::move(sign)));
    return sec;
}

Section conventions(const AnalysisState& s, const Project& p) {
    Section sec{"Unidades e Convenções", {}};
    sec.newPage = true;
    sec.blocks.push_back(paragraph({
        "Comprimentos em metros (m), áreas em m², volumes em m³, massas em toneladas (t), densidades em t/m³, "
        "ângulos em graus (º), braços (GZ, KN) em metros e áreas sob a curva de GZ em m·rad.",
        "Eixos: X ao longo do navio, com origem na extremidade de ré dos dados do casco e positivo para vante; "
        "Y transversal, com origem na linha de centro; Z vertical, com origem no ponto mais baixo do casco "
        "(linha de base), positivo para cima.",
        "Perpendiculares: a de ré (aPP) e a de vante (fPP) " +
            std::string(p.condition.ppGiven ? "dadas em cada condição" : "nos limites da linha d'água inicial") +
            "; os calados são lidos nelas e a meio navio (MN).",
        "Trim em metros: calado na aPP menos calado na fPP (positivo pela popa). Banda positiva abaixa o bordo "
        "-Y; uma condição com banda é julgada para o lado em que aderna.",
        "KG: altura do centro de gravidade do peso sólido; FSC: correção de superfície livre; GMt corrigido "
        "pela superfície livre.",
    }));
    sec.blocks.push_back(tableBlock(twoColumns("Dimensões do casco", "Valor",
                                               {{"Loa [m]", num(s.hull.Loa)},
                                                {"Boca [m]", num(s.hull.Boca)},
                                                {"Pontal [m]", num(s.hull.Depth)},
                                                {"Balizas", std::to_string(s.hull.stations())}})));
    return sec;
}

// The angle past the maximum where the curve comes back to zero: the end of
// the range of positive stability (none within the sweep).
std::optional<double> vanishingAngle(const std::vector<double>& a, const std::vector<double>& gz) {
    // Only points at positive heel count. The curve must first rise above zero there before a
    // later fall to zero or below is taken as the end. The crossing is interpolated linearly, for
    // example a = 40, 50 with gz = 0.2, -0.2 gives 40 + 10·0.2/0.4 = 45°.
    bool positive = false;
    for (std::size_t i = 1; i < a.size() && i < gz.size(); ++i) {
        if (a[i] <= 0.0) continue;
        if (gz[i] > 0.0) positive = true;
        if (positive && gz[i - 1] > 0.0 && gz[i] <= 0.0)
            return a[i - 1] + (a[i] - a[i - 1]) * gz[i - 1] / (gz[i - 1] - gz[i]);
    }
    return std::nullopt;
}

std::vector<Section> chapter(const ConditionCheck& c, std::size_t index, const BookletSettings& settings) {
    std::vector<Section> out;
    Section head{"Condição " + std::to_string(index + 1) + ": " + c.name, {}};
    head.newPage = true;
    // A condition that could not be checked gets just this heading section, with its message and a
    // failing verdict.
    if (!c.checked) {
        head.blocks.push_back(paragraph({"A condição não pôde ser verificada: " + c.message, "Resultado: REPROVADO."}));
        out.push_back(std::move(head));
        return out;
    }
    const AnalysisState& s = c.swept;
    if (c.inputs.usarItens) {
        head.blocks.push_back(paragraph({"Itens de carga (massas em t, centros em m, momentos de superfície livre em t·m):"}));
        head.blocks.push_back(tableBlock(itemsTable(c.inputs.itens)));
        // These totals cover c.inputs.itens alone; when the condition has tanks, the three heights
        // are taken from the condition's state instead.
        ItemTotals tot = itemTotals(c.inputs.itens);
        if (!c.tanks.empty()) {
            head.blocks.push_back(paragraph({"Tanques (volumes em m³, massas em t, centros em m, momentos em t·m):"}));
            head.blocks.push_back(tableBlock(tanksTable(c.tanks)));
            // the condition's heights, the tanks' fluid included
            tot.KG = s.cond.KGsolido;
            tot.FSC = s.cond.FSC;
            tot.KGfluid = s.cond.KGfluido;
        }
        head.blocks.push_back(paragraph({"KG do peso sólido " + num(tot.KG) + " m; correção de superfície livre FSC " +
                                         num(tot.FSC) + " m; KG corrigido " + num(tot.KGfluid) + " m."}));
    } else {
        // Without items, the line shows either the draft without trim or the mass displacement,
        // depending on the immersion mode, followed by the CG as entered.
        head.blocks.push_back(paragraph(
            {c.inputs.immersion == ImmersionMode::Calado ? "Calado sem trim: " + num(c.inputs.calado) + " m"
                                                          : "Deslocamento [Massa]: " + num(c.inputs.desloc) + " t",
             "CG (X; Y; Z): " + num(c.inputs.CGx) + "; " + num(c.inputs.CGy) + "; " + num(c.inputs.CGz) + " m"}));
    }
    head.blocks.push_back(tableBlock(twoColumns(
        "Flutuação", "Valor",
        {{"Deslocamento [t]", num(c.displacement)},
         {"Dens. Água [t/m³]", num(c.inputs.rho)},
         {"Calado na aPP [m]", num(c.draftAP)},
         {"Calado a meio navio [m]", num(c.draftMid)},
         {"Calado na fPP [m]", num(c.draftFP)},
         {"Trim [m] (+ pela popa)", num(c.trim)},
         {"Banda de equilíbrio", deg(c.heel)},
         {"KG [m]", num(c.KG)},
         {"FSC [m]", num(c.FSC)},
         {"GMt corrigido [m]", num(c.GMt)}})));
    out.push_back(std::move(head));

    Section part{"Dados Hidrostáticos - " + c.name, {}};
    std::vector<std::pair<std::string, std::string>> rows;
    // A particular without a numeric value shows its text instead.
    for (const Particular& p : particulars(s)) rows.push_back({p.name, p.value ? num(*p.value) : p.text});
    part.blocks.push_back(tableBlock(twoColumns("Propriedade", "Valor", std::move(rows))));
    out.push_back(std::move(part));

    Section gz{"Curva de GZ - " + c.name, {}};
    if (!c.sweepMessage.empty()) gz.blocks.push_back(paragraph({"A análise parou antes do fim: " + c.sweepMessage}));
    const JudgedCurve judged = judgedCurve(s);
    Chart chart;
    chart.title = "Curva de Estabilidade Estática (GZ)";
    chart.xLabel = "Ângulo de banda [º]";
    chart.yLabel = "GZ [m]";
    chart.series.push_back({"GZ", judged.angles, judged.arms});
    std::vector<std::string> marks;
    chart.verticals.push_back({c.imo.maximum.thetaMax, "GZ máx."});
    marks.push_back("Ângulo de GZ máximo: " + deg(c.imo.maximum.thetaMax) + " (GZ " + num(c.imo.maximum.maxGZ) + " m)");
    if (const auto v = vanishingAngle(judged.angles, judged.arms)) {
        chart.verticals.push_back({*v, "fim da estab. positiva"});
        marks.push_back("Faixa de estabilidade positiva: até " + deg(*v));
    } else {
        marks.push_back("Faixa de estabilidade positiva: além do fim da análise");
    }
    // The deck edge is looked for on the side the judged curve lists to: -1 for the negative side,
    // +1 otherwise.
    if (const auto edge = deckEdgeAngle(s, judged.side == ListSide::negative ? -1 : 1)) {
        chart.verticals.push_back({*edge, "imersão do convés"});
        marks.push_back("Imersão da borda do convés: " + deg(*edge));
    }
    if (settings.weather && settings.weather->phif) {
        chart.verticals.push_back({*settings.weather->phif, "alagamento"});
        marks.push_back("Ângulo de alagamento: " + deg(*settings.weather->phif));
    }
    gz.blocks.push_back(chartBlock(std::move(chart)));
    gz.blocks.push_back(paragraph(std::move(marks)));
    out.push_back(std::move(gz));

    Section crit{"Critérios - " + c.name, {}};
    Table t;
    t.headers = {"Critério", "Exigência", "Limite", "Valor", "Resultado"};
    const ImoInputs& in = settings.criteria;
    // The three area criteria take their bounds in pairs: criterion k runs from ends[2k] to
    // ends[2k+1], shown as the user's own text.
    const std::array<const ImoField*, 6> ends{&in.cr1De, &in.cr1Ate, &in.cr2De, &in.cr2Ate, &in.cr3De, &in.cr3Ate};
    for (std::size_t k = 0; k < 3; ++k)
        t.rows.push_back({std::to_string(k + 1), "Área(" + ends[2 * k]->text + "º~" + ends[2 * k + 1]->text + "º) [m·rad]",
                          num(c.imo.areas[k].limit), num(c.imo.areas[k].computed), verdict(c.imo.areas[k].pass)});
    t.rows.push_back({"4", "GZ(" + in.cr4Em.text + "º) [m]", num(c.imo.gzAt.limit), num(c.imo.gzAt.computed),
                      verdict(c.imo.gzAt.pass)});
    t.rows.push_back({"5", "Ângulo de max(GZ) [º]", num(c.imo.maximum.limit), num(c.imo.maximum.thetaMax),
                      verdict(c.imo.maximum.pass)});
    // Criterion 6 passes only when both of its GM checks pass.
    t.rows.push_back({"6", "GMt [m]", num(c.imo.gm.limit), num(c.imo.gm.GMt),
                      verdict(c.imo.gm.passTangent && c.imo.gm.passGMt)});
    if (c.weather) {
        const WeatherResult& w = *c.weather;
        // When the weather criterion was not evaluated, both areas show a dash, and its verdict
        // comes from w.passed.
        t.rows.push_back({"7", "Vento e balanço: área b >= área a [m·rad]", w.evaluated ? num(w.areaA) : "—",
                          w.evaluated ? num(w.areaB) : "—", verdict(w.passed)});
    }
    crit.blocks.push_back(tableBlock(std::move(t)));
    crit.blocks.push_back(paragraph({std::string("Veredito da condição: ") + verdict(c.pass) + "."}));
    if (c.weather && c.weather->evaluated) {
        const WeatherResult& w = *c.weather;
        Chart wc;
        wc.title = "Critério de Vento e Balanço";
        wc.xLabel = "Ângulo de banda [º]";
        wc.yLabel = "Braço [m]";
        wc.series.push_back({"GZ", c.weatherAngles, c.weatherArms});
        wc.horizontals = {{w.lw1, "lw1 = " + num(w.lw1)}, {w.lw2, "lw2 = " + num(w.lw2)}};
        // Three vertical lines mark φ0, φ0 − φ1 and φ2.
        wc.verticals = {{w.phi0, "φ0"}, {w.phi0 - w.phi1, "φ0 - φ1"}, {w.phi2, "φ2"}};
        crit.blocks.push_back(chartBlock(std::move(wc)));
        crit.blocks.push_back(paragraph({"φ0 = " + deg(w.phi0) + "; φ1 = " + deg(w.phi1) + "; φ2 = " + deg(w.phi2) +
                                         "; área a = " + num(w.areaA) + " m·rad; área b = " + num(w.areaB) + " m·rad."}));
    } else if (c.weather) {
        crit.blocks.push_back(paragraph({"Critério de vento e balanço não avaliado: " + c.weather->message}));
    }
    out.push_back(std::move(crit));
    return out;
}

}  // namespace

// There are fourteen fixed columns, then "Cr. 7" only with the weather criterion, then the
// verdict. This must match the width of bookletSummaryRows.
std::vector<std::string> bookletSummaryHeaders(bool weather) {
    std::vector<std::string> h = {"Condição",  "Desloc. [t]", "Calado aPP [m]", "Calado fPP [m]", "Trim [m]",
                                  "KG [m]",    "FSC [m]",     "GMt [m]",        "Cr. 1",          "Cr. 2",
                                  "Cr. 3",     "Cr. 4",       "Cr. 5",          "Cr. 6"};
    if (weather) h.push_back("Cr. 7");
    h.push_back("Veredito");
    return h;
}

std::vector<std::vector<std::string>> bookletSummaryRows(const std::vector<ConditionCheck>& checks, bool weather) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t criteria = weather ? 7 : 6;
    for (const ConditionCheck& c : checks) {
        std::vector<std::string> r{c.name};
        if (c.checked) {
            for (double v : {c.displacement, c.draftAP, c.draftFP, c.trim, c.KG, c.FSC, c.GMt}) r.push_back(num(v));
            // A criterion missing from c.passes is shown as failed.
            for (std::size_t k = 0; k < criteria; ++k) r.push_back(k < c.passes.size() && c.passes[k] ? "sim" : "não");
        } else {
            // Unchecked rows are padded with dashes to the same width as a checked row (name,
            // seven values, the criteria) before the verdict is added. Without weather that is 1 +
            // 7 + 6 + 1 = 15 cells, the header's width.
            r.resize(1 + 7 + criteria, "—");
        }
        r.push_back(verdict(c.pass));
        rows.push_back(std::move(r));
    }
    return rows;
}

Model buildBooklet(const BookletInputs& in) {
    Model m;
    const Project& p = *in.project;
    // The project, loaded state, checks and settings are dereferenced without a test and must be
    // given. The curves, cross-curve and limiting-KG results are optional and skipped when null or
    // not ok.
    const AnalysisState& s = *in.loaded;
    const std::vector<ConditionCheck>& checks = *in.checks;
    const bool weather = in.settings->weather.has_value();
    m.caption = kProgramCaption;
    m.subtitle = kBookletTitle;
    m.fileName = baseName(p.offsetsName);
    m.hullName = p.ship.name.empty() ? stemName(p.offsetsName) : p.ship.name;
    m.dateTime = in.dateTime;
    m.version = programVersion();

    std::vector<Section> body;
    body.push_back(conventions(s, p));
    Section summary{"Resumo das Condições", {}};
    Table t;
    t.headers = bookletSummaryHeaders(weather);
    t.rows = bookletSummaryRows(checks, weather);
    summary.blocks.push_back(tableBlock(std::move(t)));
    std::size_t passed = 0;
    for (const ConditionCheck& c : checks) passed += c.pass ? 1 : 0;
    summary.blocks.push_back(paragraph({std::to_string(passed) + " de " + std::to_string(checks.size()) +
                                        " condições aprovadas em todos os critérios" +
                                        (weather ? " (1 a 7, com o de vento e balanço)." : " (1 a 6).")}));
    body.push_back(std::move(summary));
    for (std::size_t k = 0; k < checks.size(); ++k)
        for (Section& sec : chapter(checks[k], k, *in.settings)) body.push_back(std::move(sec));
    if (in.curves != nullptr && in.curves->ok) {
        Section c = curvesSection(*in.curves, in.curves->trim);
        c.newPage = true;
        body.push_back(std::move(c));
    }
    if (in.kn != nullptr && in.kn->ok) {
        Section c = knSection(*in.kn);
        c.newPage = true;
        // The cross curves: KN against the displacement, one line per angle.
        Chart cross{"Curvas Cruzadas (KN x deslocamento)", "Deslocamento [t]", "KN [m]", {}, {}, {}};
        for (std::size_t a = 0; a < in.kn->angles.size(); ++a) {
            Series line{formatFixed(in.kn->angles[a], 0, ',') + "º", {}, {}};
            for (const booklet::KnRow& row : in.kn->rows) {
                line.xs.push_back(row.displacement.mass);
                // A row with fewer KN values than there are angles contributes NaN for that angle.
                line.ys.push_back(a < row.KN.size() ? row.KN[a] : std::nan(""));
            }
            cross.series.push_back(std::move(line));
        }
        c.blocks.push_back(chartBlock(std::move(cross)));
        body.push_back(std::move(c));
    }
    if (in.maxkg != nullptr && in.maxkg->ok) {
        // When the limiting-KG table was not computed for the criteria now in use, the section
        // keeps its title but shows only a message in place of the table.
        Section c = booklet::holdsCriteria(*in.maxkg, in.settings->criteria, in.settings->weather)
                        ? maxKgSection(*in.maxkg)
                        : Section{"KG Máximo", {paragraph({kMsgKgOutrosCriterios})}};
        c.newPage = true;
        // Each condition's KG beside the limit.
        Series marks{"KG das condições", {}, {}};
        Table kgs;
        kgs.headers = {"Condição", "Desloc. [t]", "KG + FSC [m]"};
        for (const ConditionCheck& cc : checks) {
            if (!cc.checked) continue;
            // Only checked conditions are marked, and each adds its point followed by a NaN.
            marks.xs.insert(marks.xs.end(), {cc.displacement, std::nan("")});
            marks.ys.insert(marks.ys.end(), {cc.KG + cc.FSC, std::nan("")});
            kgs.rows.push_back({cc.name, num(cc.displacement), num(cc.KG + cc.FSC)});
        }
        // The conditions' marks are added to every chart already in the section. A section without
        // a chart gets only the table.
        for (Block& b : c.blocks)
            if (b.kind == Block::Kind::chart) b.chart.series.push_back(marks);
        c.blocks.push_back(tableBlock(std::move(kgs)));
        body.push_back(std::move(c));
    }

    Section contents{"Sumário", {}};
    std::vector<std::string> lines;
    for (const Section& sec : body)
        if (sec.newPage || sec.title == "Resumo das Condições") lines.push_back(sec.title);
    contents.blocks.push_back(paragraph(std::move(lines)));
    m.sections.push_back(cover(p, in.dateTime, m.fileName));
    m.sections.push_back(std::move(contents));
    for (Section& sec : body) m.sections.push_back(std::move(sec));
    return m;
}

}  // namespace tavrels::report
