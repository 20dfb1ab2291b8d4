// The report model built from the state: its sections in order, numbers as
// the window shows them, the IMO report whole, the booklet parts only when
// given; the booklet CSV and the cancellation of a booklet run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "base/format.h"
#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"
#include "fixtures.h"
#include "hydrostatics/condition.h"
#include "results/booklet_csv.h"
#include "results/report.h"
#include "stability/heel.h"
#include "stability/imo.h"

namespace tavrels {
namespace {

using report::Block;
using report::Section;

// The box barge at draft 5 with its CG at (50, 0, 5), swept 0..60 by 5.
AnalysisState sweptBarge(std::string* sweepMessage = nullptr) {
    // The file name is set so that the report can derive its file name and hull name from the
    // path.
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
    s.hull.filename = "/dados/cascos/box_barge.txt";
    const ApplyResult a = applyCondition(s, fixtures::draftCondition(5, 50, 5));
    EXPECT_EQ(a.outcome, ApplyOutcome::applied) << a.message;
    // Sweeping 0 to 60 by 5 gives 13 angles, the 13 rows of the GZ table below. sweptCopy works on
    // a copy and reports its own message.
    report::SweepOutcome o = report::sweptCopy(s, {0, 60, 5, 1});
    EXPECT_TRUE(o.ok) << o.message;
    if (sweepMessage) *sweepMessage = o.message;
    return o.state;
}

// Returns the first block of the given kind, or null when the section has none.
const Block* firstOf(const Section& s, Block::Kind kind) {
    for (const Block& b : s.blocks)
        if (b.kind == kind) return &b;
    return nullptr;
}

std::vector<std::string> titles(const report::Model& m) {
    std::vector<std::string> t;
    for (const Section& s : m.sections) t.push_back(s.title);
    return t;
}

std::string valueOf(const report::Table& t, const std::string& name) {
    for (const auto& row : t.rows)
        if (row[0] == name) return row[1];
    return "<none>";
}

TEST(Report, BoxBargeSectionsNumbersAndImoReport) {
    // Starts as "x" so that the check below sees the message really cleared to an empty string.
    std::string sweepMessage = "x";
    const AnalysisState s = sweptBarge(&sweepMessage);
    EXPECT_EQ(sweepMessage, "");
    report::Inputs in;
    in.swept = &s;
    in.condition = fixtures::draftCondition(5, 50, 5);
    in.dateTime = "16/12/2026 21:30";
    const report::BuildResult r = report::buildReport(in);
    ASSERT_TRUE(r.ok) << r.message;
    const report::Model& m = r.model;
    EXPECT_EQ(m.caption, report::kProgramCaption);
    EXPECT_EQ(m.fileName, "box_barge.txt");
    EXPECT_EQ(m.hullName, "box_barge");
    EXPECT_EQ(m.dateTime, "16/12/2026 21:30");
    EXPECT_FALSE(m.version.empty());
    EXPECT_EQ(titles(m), (std::vector<std::string>{"Dimensões Principais", "Condição de Carregamento",
                                                   "Dados Hidrostáticos", "Análise de Estabilidade",
                                                   "Critérios da IMO"}));

    const report::Table& dims = firstOf(m.sections[0], Block::Kind::table)->table;
    // Numbers appear as the window shows them: four decimals with a decimal comma.
    EXPECT_EQ(valueOf(dims, "Loa"), "100,0000");
    EXPECT_EQ(valueOf(dims, "Boca"), "20,0000");
    EXPECT_EQ(valueOf(dims, "Pontal"), "10,0000");
    EXPECT_EQ(valueOf(dims, "Balizas"), "11");

    const report::Table& cond = firstOf(m.sections[1], Block::Kind::table)->table;
    EXPECT_EQ(valueOf(cond, "Modo"), "Calado Sem Trim");
    EXPECT_EQ(valueOf(cond, "Calado"), "5,0000");
    EXPECT_EQ(valueOf(cond, "Dens. Água"), "1,0250");
    EXPECT_EQ(valueOf(cond, "Trim"), "Trim Livre");
    EXPECT_EQ(valueOf(cond, "CG (X; Y; Z)"), "50,0000; 0,0000; 5,0000");

    // Box barge at T = 5: V = L B T, BM = B^2 / (12 T), GM = KB + BM - KG.
    const report::Table& hyd = firstOf(m.sections[2], Block::Kind::table)->table;
    EXPECT_EQ(hyd.rows.size(), std::size_t(kParticularRows));
    // V = 100 * 20 * 5 = 10000; mass 10000 * 1.025 = 10250; BM = 400 / 60 = 6.6667; GM = 2.5 +
    // 6.6667 - 5 = 4.1667.
    EXPECT_EQ(valueOf(hyd, "Desloc. [Vol]"), "10000,0000");
    EXPECT_EQ(valueOf(hyd, "Desloc. [Massa]"), "10250,0000");
    EXPECT_EQ(valueOf(hyd, "BMt"), "6,6667");
    EXPECT_EQ(valueOf(hyd, "GMt (Corrig.)"), "4,1667");

    const Section& stab = m.sections[3];
    const report::Table& gz = firstOf(stab, Block::Kind::table)->table;
    ASSERT_EQ(gz.rows.size(), 13u);
    EXPECT_EQ(gz.headers.front(), "Ângulo [º]");
    EXPECT_EQ(gz.rows[2][0], "10,0000");
    const report::Chart& chart = firstOf(stab, Block::Kind::chart)->chart;
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].xs, s.sweep.AngleBanda);
    EXPECT_EQ(chart.series[0].ys, s.sweep.KNbanda);
    // The chart's reference lines are at 30 and 40 degrees, with a GZ line at 0.20.
    ASSERT_EQ(chart.verticals.size(), 2u);
    EXPECT_EQ(chart.verticals[0].value, 30.0);
    EXPECT_EQ(chart.verticals[1].value, 40.0);
    ASSERT_EQ(chart.horizontals.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.horizontals[0].value, 0.20);

    // The six criteria (the sixth in its two readings), the verdict, and the
    // memo exactly as the IMO panel writes it.
    const Section& imo = m.sections[4];
    const report::Table& crit = firstOf(imo, Block::Kind::table)->table;
    // Six criteria take seven rows, because the sixth appears twice: once by tangent and once by
    // GMt.
    ASSERT_EQ(crit.rows.size(), 7u);
    const ImoResult ref = evaluateImo(s.sweep.AngleBanda, s.sweep.KNbanda, s.cond.GMt, imoDefaults());
    ASSERT_TRUE(ref.ok);
    EXPECT_EQ(crit.rows[0][3], formatFixed(ref.areas[0].computed, 4));
    EXPECT_EQ(crit.rows[6][3], "4,1667");
    // The verdict is checked against the IMO evaluation itself, so the test holds whether or not
    // the barge passes.
    const bool allPass = ref.areas[0].pass && ref.areas[1].pass && ref.areas[2].pass && ref.gzAt.pass &&
                         ref.maximum.pass && ref.gm.passTangent && ref.gm.passGMt;
    const Block* verdict = firstOf(imo, Block::Kind::paragraph);
    ASSERT_NE(verdict, nullptr);
    if (allPass)
        EXPECT_EQ(verdict->lines.at(0), report::kVerdictPass);
    else
        EXPECT_EQ(verdict->lines.at(0).rfind(report::kVerdictFailPrefix, 0), 0u);
    EXPECT_EQ(firstOf(imo, Block::Kind::monospace)->lines, ref.report);
}

TEST(Report, VerdictNamesTheFailingCriteria) {
    // KG 9.5 m, above KM = KB + BM = 9.1667: the barge lolls.
    AnalysisState s = fixtures::loadedState(fixtures::boxBarge());
    ASSERT_EQ(applyCondition(s, fixtures::draftCondition(5, 50, 9.5)).outcome, ApplyOutcome::applied);
    const report::SweepOutcome o = report::sweptCopy(s, {0, 60, 5, 1});
    ASSERT_TRUE(o.ok) << o.message;
    report::Inputs in;
    in.swept = &o.state;
    const report::BuildResult r = report::buildReport(in);
    ASSERT_TRUE(r.ok);
    const report::Table& crit = firstOf(r.model.sections[4], Block::Kind::table)->table;
    std::string failed;
    // Each failing criterion number is collected once, comma-joined, even when it fills two rows
    // as the sixth does.
    for (const auto& row : crit.rows)
        if (row[4] == "REPROVADO" && failed.find(row[0]) == std::string::npos)
            failed += (failed.empty() ? "" : ", ") + row[0];
    // GM = 9.1667 - 9.5 = -0.333, so criterion 6 must be among the failures.
    EXPECT_NE(failed.find('6'), std::string::npos);
    const Block* verdict = firstOf(r.model.sections[4], Block::Kind::paragraph);
    EXPECT_EQ(verdict->lines.at(0), std::string(report::kVerdictFailPrefix) + failed + ".");
}

TEST(Report, WeatherCriterionIsPartOfTheVerdict) {
    const AnalysisState s = sweptBarge();
    report::Inputs in;
    in.swept = &s;
    // The verdict without a weather criterion, kept to compare with the windy one.
    const report::BuildResult six = report::buildReport(in);
    ASSERT_TRUE(six.ok);
    const std::string verdictSix = firstOf(six.model.sections[4], Block::Kind::paragraph)->lines.at(0);

    // A deck cargo that heels the barge past 16 degrees in the steady wind.
    WeatherInputs windy;
    // One windage element with area 20000 at height 20.
    windy.windage = {{"carga", 20000.0, 20.0}};
    in.weather = windy;
    const report::BuildResult r = report::buildReport(in);
    ASSERT_TRUE(r.ok);
    // The weather criterion adds its own section after the IMO one and three rows to the criteria
    // table, ten in all.
    ASSERT_EQ(titles(r.model).at(5), "Critério 7 - Vento e Balanço");
    const Section& imo = r.model.sections[4];
    const report::Table& crit = firstOf(imo, Block::Kind::table)->table;
    ASSERT_EQ(crit.rows.size(), 10u);
    EXPECT_EQ(crit.rows[7][0], "7");
    EXPECT_EQ(crit.rows[8][1], "0º <= φ0 <= 16º");
    EXPECT_EQ(crit.rows[8][4], "REPROVADO");
    const std::string verdict = firstOf(imo, Block::Kind::paragraph)->lines.at(0);
    EXPECT_EQ(verdict.rfind(report::kVerdictFailPrefix, 0), 0u) << verdict;
    // The failing list ends with criterion 7.
    EXPECT_EQ(verdict.substr(verdict.size() - 2), "7.");
    // Everything but criterion 7 as without the weather criterion.
    if (verdictSix == report::kVerdictPass) {
        EXPECT_EQ(verdict, std::string(report::kVerdictFailPrefix) + "7.");
    }
}

TEST(Report, LimitingKgHeldToTheReportsCriteria) {
    const AnalysisState s = sweptBarge();
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge());
    booklet::MaxKgRequest mq;
    mq.values = {10250};
    mq.sweep = {0, 60, 5, 1};
    // The first result is computed without the weather criterion and the second with it, both at
    // the same displacement.
    const booklet::MaxKgResult six = booklet::limitingKg(loaded, mq);
    mq.weather = WeatherInputs{};
    const booklet::MaxKgResult seven = booklet::limitingKg(loaded, mq);
    ASSERT_TRUE(six.ok && seven.ok);
    // holdsCriteria tells whether a result was computed under the same criteria the report uses. A
    // differing IMO value or a missing or present weather criterion breaks the match.
    EXPECT_TRUE(booklet::holdsCriteria(seven, imoDefaults(), WeatherInputs{}));
    EXPECT_FALSE(booklet::holdsCriteria(six, imoDefaults(), WeatherInputs{}));
    ImoInputs other = imoDefaults();
    // imoField parses the text with its decimal comma; the result is dereferenced as an optional.
    other.cr1Valor = *imoField("0,06");
    EXPECT_FALSE(booklet::holdsCriteria(six, other, std::nullopt));
    WeatherInputs finer;
    finer.step = 0.5;  // the step of its sweep is not a criterion
    EXPECT_TRUE(booklet::holdsCriteria(seven, imoDefaults(), finer));

    report::Inputs in;
    in.swept = &s;
    in.weather = WeatherInputs{};
    in.maxkg = &six;  // computed without the weather criterion: left out
    report::BuildResult r = report::buildReport(in);
    ASSERT_TRUE(r.ok);
    // A result that does not hold the report's criteria is replaced by a notice in the last
    // section, with no table.
    const Section& left = r.model.sections.back();
    EXPECT_EQ(left.title, "KG Máximo");
    EXPECT_EQ(firstOf(left, Block::Kind::table), nullptr);
    EXPECT_EQ(firstOf(left, Block::Kind::paragraph)->lines.at(0), report::kMsgKgOutrosCriterios);

    in.maxkg = &seven;
    r = report::buildReport(in);
    ASSERT_TRUE(r.ok);
    const Section& held = r.model.sections.back();
    EXPECT_EQ(firstOf(held, Block::Kind::paragraph)->lines.at(0),
              "KG máximo que atende aos critérios 1 a 7 (com o critério de vento e balanço).");
    ASSERT_NE(firstOf(held, Block::Kind::table), nullptr);
    // The KG table's fourth column shows KGmax with four decimals.
    EXPECT_EQ(firstOf(held, Block::Kind::table)->table.rows.at(0)[3], formatFixed(*seven.rows[0].KGmax, 4));
}

TEST(Report, RefusalsAndCriteriaOutsideTheSweep) {
    AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge());
    report::Inputs in;
    // No state, or a state with no condition applied, gives the same refusal.
    EXPECT_EQ(report::buildReport(in).message, report::kMsgSemCondicao);
    in.swept = &loaded;
    EXPECT_EQ(report::buildReport(in).message, report::kMsgSemCondicao);

    ASSERT_EQ(applyCondition(loaded, fixtures::draftCondition(5, 50, 5)).outcome, ApplyOutcome::applied);
    // A step of zero is refused by the sweep itself.
    EXPECT_EQ(report::sweptCopy(loaded, {0, 60, 0, 1}).message, kMsgAngulosInvalidos);
    // A sweep up to 20 degrees cannot judge criteria up to 40: without a
    // verdict there is no report.
    const report::SweepOutcome o = report::sweptCopy(loaded, {0, 20, 5, 1});
    ASSERT_TRUE(o.ok);
    in.swept = &o.state;
    const report::BuildResult r = report::buildReport(in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kMsgImoRange);
    EXPECT_TRUE(r.model.sections.empty());
}

TEST(Report, BookletSectionsFollowTheStabilityInOrder) {
    const AnalysisState s = sweptBarge();
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge());
    // Drafts 0 to 10 by 5 give three rows; the middle one at draft 5 repeats the figures of the
    // hydrostatics table.
    const booklet::CurvesResult curves = booklet::curvesOfForm(loaded.hull, {0, 10, 5, 0, 1.025, 1});
    booklet::KnRequest kq;
    kq.values = {5125, 10250};
    kq.angles = {0, 10, 20};
    // The two values are masses: the row of 10250 shows that figure in its mass column.
    const booklet::KnResult kn = booklet::crossCurves(loaded, kq);
    booklet::MaxKgRequest mq;
    mq.values = {10250};
    mq.sweep = {0, 60, 5, 1};
    const booklet::MaxKgResult maxkg = booklet::limitingKg(loaded, mq);
    ASSERT_TRUE(curves.ok && kn.ok && maxkg.ok);

    report::Inputs in;
    in.swept = &s;
    in.curves = &curves;
    in.kn = &kn;
    in.maxkg = &maxkg;
    // The extra section comes straight after the IMO sections and before the three booklet
    // sections, in the order the test checks.
    in.extraStability.push_back({"Critério Extra", {}});
    const report::BuildResult r = report::buildReport(in);
    ASSERT_TRUE(r.ok);
    const std::vector<std::string> t = titles(r.model);
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(t.begin() + 5, t.end()),
              (std::vector<std::string>{"Critério Extra", "Curvas Hidrostáticas", "Curvas Cruzadas (KN)",
                                        "KG Máximo"}));

    const report::Table& ct = firstOf(r.model.sections[6], Block::Kind::table)->table;
    ASSERT_EQ(ct.rows.size(), 3u);
    EXPECT_EQ(ct.rows[1][0], "5,0000");
    EXPECT_EQ(ct.rows[1][1], "10000,0000");
    EXPECT_EQ(ct.rows[1][8], "6,6667");  // BMt

    const Section& kns = r.model.sections[7];
    const report::Table& kt = firstOf(kns, Block::Kind::table)->table;
    EXPECT_EQ(kt.headers, (std::vector<std::string>{"Desloc. [Vol]", "Desloc. [Massa]", "LCG", "KN(0º)", "KN(10º)",
                                                    "KN(20º)"}));
    EXPECT_EQ(kt.rows[1][1], "10250,0000");
    // Two series, one per displacement, not one per each of the three angles.
    EXPECT_EQ(firstOf(kns, Block::Kind::chart)->chart.series.size(), 2u);

    const report::Table& mt = firstOf(r.model.sections[8], Block::Kind::table)->table;
    ASSERT_EQ(mt.rows.size(), 1u);
    EXPECT_EQ(mt.rows[0][3], formatFixed(*maxkg.rows[0].KGmax, 4));
    // The limiting criterion is shown as "Critério" followed by its number.
    EXPECT_EQ(mt.rows[0][4], "Critério " + std::to_string(maxkg.rows[0].criterion));
}

TEST(Report, CurvesShowADashWhereAValueDoesNotExistAndMarkDraftsAboveTheData) {
    // Draft 0 of the Wigley hull (nothing under water, no waterplane), and a
    // barge whose bow ends at Z = 6, at draft 8.
    const booklet::CurvesResult wig =
        booklet::curvesOfForm(fixtures::wigley(100, 10, 6.25, 10, 21, 12), {0, 0, 1, 0, 1.025, 1});
    // At draft 0 nothing is under water, so undefined values show a dash. No cell may hold an 'N'
    // or an 'I', which keeps NaN or Inf text out.
    const Section w = report::curvesSection(wig, 0);
    const report::Table& wt = firstOf(w, Block::Kind::table)->table;
    ASSERT_EQ(wt.rows.size(), 1u);
    EXPECT_EQ(wt.rows[0][0], "0,0000");
    EXPECT_EQ(wt.rows[0][3], "—");   // LCB
    EXPECT_EQ(wt.rows[0][8], "—");   // BMt, not Inf
    EXPECT_EQ(wt.rows[0][17], "—");  // Cwp, not -0,1750
    for (const std::string& cell : wt.rows[0]) EXPECT_EQ(cell.find_first_of("NI"), std::string::npos) << cell;
    for (const Block& b : w.blocks) {
        if (b.kind != Block::Kind::paragraph) continue;
        for (const std::string& line : b.lines) EXPECT_NE(line, booklet::kMsgAcimaDosDados);
    }

    // A barge like the box, except that its last station rises only to z = 6.
    std::vector<TPoint3DDynArray> halves;
    for (int i = 0; i <= 10; ++i) {
        const float x = float(10 * i), top = i == 10 ? 6.0f : 10.0f;
        halves.push_back({{x, 0.0f, 0.0f}, {x, 10.0f, 0.0f}, {x, 10.0f, top}});
    }
    // Drafts 4 and 8: the 8 lies above the bow's top, so its row is marked with an asterisk, its
    // Cb is a dash, and a note is added.
    const booklet::CurvesResult low = booklet::curvesOfForm(fixtures::hullFromHalves(halves), {4, 8, 4, 0, 1.025, 1});
    const Section l = report::curvesSection(low, 0);
    const report::Table& lt = firstOf(l, Block::Kind::table)->table;
    ASSERT_EQ(lt.rows.size(), 2u);
    EXPECT_EQ(lt.rows[0][0], "4,0000");
    EXPECT_EQ(lt.rows[1][0], "8,0000 *");
    EXPECT_EQ(lt.rows[1][14], "—");  // Cb
    bool noted = false;
    for (const Block& b : l.blocks)
        if (b.kind == Block::Kind::paragraph)
            for (const std::string& line : b.lines) noted = noted || line == booklet::kMsgAcimaDosDados;
    EXPECT_TRUE(noted);
}

TEST(BookletCsv, BatchToolColumns) {
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge());
    const booklet::CurvesResult curves = booklet::curvesOfForm(loaded.hull, {5, 5, 1, 0, 1.025, 1});
    const std::string c = curvesCsv(curves);
    // The CSV header is comma-separated and ends with CRLF.
    EXPECT_EQ(c.substr(0, c.find("\r\n")),
              "Calado,Desloc. [Vol],Desloc. [Massa],LCB,VCB,LCF,Área Plano Flut.,Massa por Unid. Imersão,BMt,BMl,"
              "KMt,KMl,Momento Trim 1º,Área Molhada,Cb,Cp,Cm,Cwp");
    // Data uses a decimal point and no trailing zeros: draft 5, volume 10000, mass 10250.
    EXPECT_EQ(c.substr(c.find("\r\n") + 2, 13), "5,10000,10250");

    booklet::KnResult kn;
    kn.ok = true;
    kn.angles = {0, 12.5};
    kn.rows.push_back({{1000, 1025}, 50, {0, std::nan("")}});
    // A NaN KN leaves its field empty.
    EXPECT_EQ(knCsv(kn), "Desloc. [Vol],Desloc. [Massa],LCG,KN(0),KN(12.5)\r\n1000,1025,50,0,\r\n");

    booklet::MaxKgResult mk;
    mk.ok = true;
    mk.rows.push_back({{1000, 1025}, 50, 3.5, 2, "", std::nullopt});
    // With no KG, the KG field is empty and the row's message takes the criterion column. The
    // message contains a comma, so it is quoted.
    mk.rows.push_back({{2000, 2050}, 50, std::nullopt, 0, "Nenhum KG, nenhum", std::nullopt});
    EXPECT_EQ(maxKgCsv(mk), "Desloc. [Vol],Desloc. [Massa],LCG,KG máx.,Critério limitante\r\n"
                            "1000,1025,50,3.5,2\r\n2000,2050,50,,\"Nenhum KG, nenhum\"\r\n");
}

TEST(BookletRun, CancelledRunsReturnNoRowsAndFinishedOnesCount) {
    const AnalysisState loaded = fixtures::loadedState(fixtures::boxBarge());
    // With cancel already set, each run stops before producing any row and counts nothing.
    std::atomic<bool> cancel{true};
    std::atomic<std::size_t> done{0};
    const booklet::RunControl stop{&cancel, &done};

    booklet::CurvesRequest cq{0, 10, 1, 0, 1.025, 0, stop};
    const booklet::CurvesResult c = booklet::curvesOfForm(loaded.hull, cq);
    booklet::KnRequest kq;
    kq.values = {5125, 10250};
    kq.angles = {0, 10};
    kq.control = stop;
    const booklet::KnResult k = booklet::crossCurves(loaded, kq);
    booklet::MaxKgRequest mq;
    mq.values = {10250};
    mq.control = stop;
    const booklet::MaxKgResult m = booklet::limitingKg(loaded, mq);
    EXPECT_FALSE(c.ok || k.ok || m.ok);
    for (const std::string& msg : {c.message, k.message, m.message}) EXPECT_EQ(msg, booklet::kMsgCancelado);
    EXPECT_TRUE(c.rows.empty() && k.rows.empty() && m.rows.empty());
    EXPECT_EQ(done.load(), 0u);

    // Once cancel is cleared, a run over two displacements counts two finished.
    cancel = false;
    kq.control = {&cancel, &done};
    ASSERT_TRUE(booklet::crossCurves(loaded, kq).ok);
    EXPECT_EQ(done.load(), 2u);
}

TEST(Report, FileNames) {
    struct Case {
        const char* path;
        const char* base;
        const char* stem;
    };
    // Both separator styles are handled; only the last extension is dropped; and a name that
    // starts with a dot keeps its whole text as the stem.
    for (const Case& c : {Case{"/a/b/kcs.txt", "kcs.txt", "kcs"}, Case{"kcs", "kcs", "kcs"},
                          Case{"C:\\cascos\\casco.v2.txt", "casco.v2.txt", "casco.v2"}, Case{"/a/.oculto", ".oculto", ".oculto"}}) {
        EXPECT_EQ(report::baseName(c.path), c.base);
        EXPECT_EQ(report::stemName(c.path), c.stem);
    }
}

}  // namespace
}  // namespace tavrels
