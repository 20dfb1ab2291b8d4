#pragma once
// The stability report as a model: a title block and sections made of
// paragraphs, tables and charts, every number already written as the window
// shows it (four decimals, decimal comma). The model is built here from the
// analysis state; a renderer only lays it out on pages and draws it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis_state.h"
#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"
#include "hydrostatics/condition.h"
#include "hydrostatics/tank_loading.h"
#include "results/chart.h"
#include "stability/heel.h"
#include "stability/damage.h"
#include "stability/imo.h"
#include "stability/openings.h"
#include "stability/weather.h"

namespace tavrels::report {

// The program's caption: the window's title and the report's heading.
inline constexpr const char* kProgramCaption = "Tavrel\"s - Quilvara em Monocascos - NORVE";
// The version the build was made from.
const char* programVersion();

inline constexpr const char* kVerdictPass = "Condição APROVADA em todos os critérios da IMO.";
inline constexpr const char* kVerdictFailPrefix = "Condição REPROVADA nos critérios: ";
inline constexpr const char* kMsgSemCondicao = "Nenhuma condição de carregamento aplicada.";

struct Table {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;  // each as long as headers
};

struct Series {
    std::string name;  // shown in the legend when the chart has more than one series
    std::vector<double> xs, ys;
};

struct Chart {
    std::string title, xLabel, yLabel;
    std::vector<Series> series;
    // Reference lines drawn across the plot, with their labels.
    using Line = ChartLine;
    std::vector<Line> verticals, horizontals;
};

struct Block {
    enum class Kind { paragraph, monospace, table, chart };
    Kind kind = Kind::paragraph;
    std::vector<std::string> lines;  // paragraph / monospace
    Table table;
    Chart chart;
};

// The blocks a section is built of.
inline Block paragraph(std::vector<std::string> lines) {
    Block b;
    b.kind = Block::Kind::paragraph;
    b.lines = std::move(lines);
    return b;
}
inline Block tableBlock(Table t) {
    Block b;
    b.kind = Block::Kind::table;
    b.table = std::move(t);
    return b;
}
inline Block chartBlock(Chart c) {
    Block b;
    b.kind = Block::Kind::chart;
    b.chart = std::move(c);
    return b;
}

struct Section {
    std::string title;
    std::vector<Block> blocks;
    bool newPage = false;  // starts on a page of its own (a booklet's chapter)
};

struct Model {
    std::string caption;   // kProgramCaption
    std::string subtitle = "Relatório de Estabilidade Intacta";
    std::string fileName;  // the hull file's name, without its folder
    std::string hullName;  // the file name without its extension: the footer's
    std::string dateTime;  // as the caller formats it
    std::string version;
    std::vector<Section> sections;
};

// What the condition was given as (the panel's inputs) and the sweep of the
// report. `swept` is the applied state after a complete sweep; the sweep may
// have ended at the trim limit (its rows so far are reported, with the
// reason). The booklet parts are optional.
struct Inputs {
    const AnalysisState* swept = nullptr;
    ConditionInputs condition;
    ImoInputs criteria = imoDefaults();
    std::string sweepMessage;  // why the sweep ended early; empty when it completed
    std::string dateTime;
    const booklet::CurvesResult* curves = nullptr;
    double curvesTrim = 0.0;
    const booklet::KnResult* kn = nullptr;
    const booklet::MaxKgResult* maxkg = nullptr;
    // The weather criterion's inputs, when the condition is checked against
    // it too: buildReport evaluates it on the swept condition; it is
    // criterion 7 of the criteria table and of the verdict, with its own
    // section after the IMO report.
    std::optional<WeatherInputs> weather;
    // Further stability sections (criteria added later), placed after the IMO report.
    std::vector<Section> extraStability;
    // The ship's spaces, each left out when empty: the condition's filled
    // tanks (their table in the condition's section), the downflooding
    // openings with the angle they give (a section after the criteria), and
    // the damage cases computed for the condition (a section each, last).
    std::vector<TankLoad> tanks;
    std::vector<Opening> openings;
    Downflooding downflooding;
    std::vector<DamageResult> damage;
};

// Refuses (message) when no condition is applied, and when the criteria
// cannot be evaluated on the sweep (kMsgImoRange): a report without a verdict
// is not written. The criteria are judged toward the side of a list
// (stability/list_side.h), on a sweep of the mirror image when the condition
// lists to negative angles; the sweep's table stays as it ran. A limiting KG
// computed for other criteria than the report's is left out, and its section
// says so.
struct BuildResult {
    bool ok = false;
    std::string message;
    Model model;
};
BuildResult buildReport(const Inputs& in);

// The sweep of the report on a copy of the applied condition, run to its end
// as the window's timer would. `message` is the start's refusal (nothing was
// swept) or, with ok, why the sweep ended early (empty when it completed).
struct SweepOutcome {
    bool ok = false;
    std::string message;
    AnalysisState state;
};
SweepOutcome sweptCopy(const AnalysisState& applied, const SweepRequest& request);

// The weight items with a row of totals (mass, LCG, TCG, KG of the solid
// weight, the sum of the free-surface moments).
Table itemsTable(const std::vector<WeightItem>& items);

// Sections of their own, used by the report and by the window's tables.
Section curvesSection(const booklet::CurvesResult& r, double trim);
Section knSection(const booklet::KnResult& r);
Section maxKgSection(const booklet::MaxKgResult& r);
inline constexpr const char* kMsgKgOutrosCriterios =
    "O KG máximo de \"Curvas e Tabelas\" foi calculado com outros critérios e não foi incluído: calcule-o de novo "
    "com os critérios deste relatório.";
// The weather criterion, for Inputs::extraStability: its verdict and report.
Section weatherSection(const WeatherResult& r);

// The base name of a path ("/a/b/kcs.txt" -> "kcs.txt") and without its
// extension ("kcs").
std::string baseName(const std::string& path);
std::string stemName(const std::string& path);

}  // namespace tavrels::report
