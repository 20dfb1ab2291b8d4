// `report`: the stability report as a PDF, drawn by the window's renderer.
// Only this subcommand starts Qt (offscreen, for its fonts); every number is
// computed before the file is touched, so a refusal writes nothing.
#include <QDateTime>
#include <QGuiApplication>
#include <clocale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"
#include "booklet_options.h"
#include "cli_common.h"
#include "base/csv.h"
#include "criteria_options.h"
#include "damage_options.h"
#include "pdf_report.h"
#include "results/report.h"
#include "results/strength_section.h"
#include "strength_options.h"
#include "sweep_options.h"
#include "weather_options.h"

namespace tavrels::cli {

// The fonts need a GUI application; no display is needed.
void ensureGuiApplication() {
    // Returning early when an application already exists means the setup below runs at most once
    // per process, and a second call leaves the first application untouched.
    if (QGuiApplication::instance() != nullptr) return;
    // The platform has to be set before the application is constructed; the offscreen platform
    // needs no display server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (a missing runtime folder, say) are not the tool's
    // output: stderr carries refusals only.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // These are static because a QGuiApplication keeps using the argc and argv it was given for as
    // long as it lives, and locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "tavrels-cli";
    static char* argv[] = {name, nullptr};
    // Being static, the application outlives this call and lasts until the program exits.
    static QGuiApplication app(argc, argv);
    // Qt hands the system's locale to the C library; numbers stay with ".".
    std::setlocale(LC_NUMERIC, "C");
}

namespace {

// These are all the options of the report subcommand; an empty string for curves, kn or maxkg
// means that booklet part is not asked for.
struct ReportOptions {
    ApplyOptions apply;
    SweepOptions sweep;
    CriteriaOptions criteria;
    WeatherOptions weather;
    std::string curves;  // DE,ATE,PASSO
    std::string kn;      // masses
    // This is parsed even without --kn, so a malformed --kn-angles refuses the whole report.
    std::string knAngles = "0,10,20,30,40,50,60,70,80,90";
    std::string maxkg;   // masses
    bool strength = false;  // the longitudinal strength of the items' condition
    AllowableOptions allowable;
    std::vector<std::string> damage;  // --damage A[,B]: a case each (a project's own without it)
    // When empty, a project's damage criteria apply if there is a project; otherwise
    // DamageOptions' own defaults apply.
    std::string damageCriteria;
    std::string out;
};

// The damage cases of the report: --damage's, else the project's (none
// without either); refused as the damage subcommand refuses them.
std::vector<DamageResult> reportDamage(const ReportOptions& o, const SweepRun& run) {
    // opt starts from DamageOptions' defaults, and only its criteria are replaced below.
    DamageOptions opt;
    std::vector<DamageCase> cases;
    for (const std::string& d : o.damage) cases.push_back(caseOf(d));
    if (run.project) {
        // The project's cases are used only when --damage gave none: the option replaces them and
        // is not merged with them.
        if (cases.empty()) cases = run.project->spaces.damageCases;
        if (o.damageCriteria.empty()) opt.criteria = run.project->spaces.damageCriteria;
    }
    // This is parsed before the empty-case check, so a bad --damage-criteria refuses even when
    // there is no damage case.
    if (!o.damageCriteria.empty()) {
        const DamageCriteriaParse p = parseDamageCriteria(o.damageCriteria);
        if (!p.error.empty()) throw Refused{p.error};
        opt.criteria = p.criteria;
    }
    // With no case the result is empty, and the compartment and displacement checks are skipped.
    if (cases.empty()) return {};
    if (run.compartments.empty()) throw Refused{"--damage requer --compartments."};
    if (std::string m = checkDamageCases(cases, run.compartments); !m.empty()) throw Refused{m};
    // The negated comparison refuses a NaN displacement as well as a zero or negative one.
    if (!(run.applied.cond.DeslocProj > 0.0)) throw Refused{kMsgDeslocamentoNulo};
    return damageCasesOf(run.applied, run.tanks, run.freeSurface, run.compartments, cases, run.openings, opt);
}

// The strength of the condition as applied (before any sweep), refused as
// the strength subcommand refuses it.
report::Section strengthReportSection(const ReportOptions& o) {
    // The allowables are read before the import, so a bad allowable costs no solve.
    const std::optional<Allowable> aSF = allowableSF(o.allowable);
    const std::optional<Allowable> aBM = allowableBM(o.allowable);
    // The condition is imported and applied afresh, independently of the sweep run, so the
    // strength is that of the condition before any sweep.
    const AppliedCondition a = importAndApply(o.apply);
    const std::vector<WeightPiece> tanks =
        tankWeightPieces(a.state.hull, a.compartments, a.tanks, a.state.cond.correcaoProj[1]);
    const StrengthResult r = longitudinalStrength(a.state, a.items, tanks, aSF, aBM);
    if (!r.ok()) throw Refused{"--strength: " + r.error};
    return report::strengthSection(r, aSF, aBM);
}

// All lists are parsed first, so a typo refuses before any import; then the sweep, the booklet
// parts, strength and damage are computed; only after that is Qt started, the report built, the
// PDF written and a JSON summary returned.
nlohmann::ordered_json reportJson(const ReportOptions& o) {
    ImoInputs criteria = toImoInputs(o.criteria);
    // The weather inputs take the sweep's step.
    std::optional<WeatherInputs> weather = toWeatherInputs(o.weather, o.sweep.step);
    std::optional<std::vector<double>> draftRange, knMasses, maxkgMasses;
    if (!o.curves.empty()) {
        draftRange = parseList(o.curves, "--curves");
        // For example, "0.5,3,0.1" asks for drafts from 0.5 to 3 in steps of 0.1; two or four
        // numbers are refused.
        if (draftRange->size() != 3) throw Refused{"--curves: informe DE,ATE,PASSO (três números)."};
    }
    if (!o.kn.empty()) knMasses = parseList(o.kn, "--kn");
    if (!o.maxkg.empty()) maxkgMasses = parseList(o.maxkg, "--maxkg");
    const std::vector<double> angles = parseList(o.knAngles, "--kn-angles");

    const SweepRun run = importApplyAndSweep(o.apply, o.sweep);
    // This runs before the maxkg request copies criteria and weather, so the limiting KG uses the
    // same inputs the condition is checked with.
    boundByDownflooding(criteria, weather, run.downflooding, o.weather);
    // The hull as imported, for the booklet parts only (a project's with its own import options).
    const auto loadedState = [&] {
        if (run.project) return std::move(*openProjectOption(o.apply, false).state);
        return importedState(o.apply.file);
    };
    // The hull is imported at most once, and only when curves, kn or maxkg is asked for; loaded()
    // returns a reference into this cache.
    std::optional<AnalysisState> loadedOnce;
    const auto loaded = [&]() -> const AnalysisState& {
        if (!loadedOnce) loadedOnce = loadedState();
        return *loadedOnce;
    };
    // Every booklet part uses the condition's density.
    const double rho = run.inputs.rho;

    booklet::CurvesResult curves;
    booklet::KnResult kn;
    booklet::MaxKgResult maxkg;
    if (draftRange) {
        // The first three members are the draft range from --curves, in the order DE, ATE, PASSO.
        curves = booklet::curvesOfForm(loaded().hull, {(*draftRange)[0], (*draftRange)[1], (*draftRange)[2], 0.0, rho});
        if (!curves.ok) throw Refused{"--curves: " + curves.message};
    }
    if (knMasses) {
        booklet::KnRequest q;
        q.values = *knMasses;
        q.angles = angles;
        q.rho = rho;
        kn = booklet::crossCurves(loaded(), q);
        if (!kn.ok) throw Refused{"--kn: " + kn.message};
    }
    if (maxkgMasses) {
        booklet::MaxKgRequest q;
        q.values = *maxkgMasses;
        q.rho = rho;
        q.criteria = criteria;
        // The limiting KG sweeps the same heel range and step as the condition's sweep.
        q.sweep = {o.sweep.from, o.sweep.to, o.sweep.step, 1.0};
        q.weather = weather;  // the limit holds the criteria the condition is checked against
        maxkg = booklet::limitingKg(loaded(), q);
        if (!maxkg.ok) throw Refused{"--maxkg: " + maxkg.message};
    }

    // Strength and damage are computed before Qt starts and before the file is written, so their
    // refusals write nothing.
    std::optional<report::Section> strength;
    if (o.strength) strength = strengthReportSection(o);
    std::vector<DamageResult> damage = reportDamage(o, run);

    report::Inputs in;
    in.weather = weather;
    // Qt is started only here, after every booklet, strength and damage computation has passed.
    ensureGuiApplication();
    // These pointers refer to run and to locals of this function, so they stay valid only while in
    // is used here.
    in.swept = &run.state;
    in.condition = run.inputs;  // as applied: a project's condition, the items of --items
    in.criteria = criteria;
    // The message is empty when the sweep ran to its end.
    in.sweepMessage = run.aborted ? sweepAbortMessage(run.state) : "";
    // This is local time, day first, to the minute.
    in.dateTime = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
    // A null pointer marks a booklet part that was not asked for.
    in.curves = draftRange ? &curves : nullptr;
    in.kn = knMasses ? &kn : nullptr;
    in.maxkg = maxkgMasses ? &maxkg : nullptr;
    in.tanks = run.tanks;
    in.openings = run.openings;
    in.downflooding = run.downflooding;
    // After the move, the summary below must read in.damage, not the moved-from local.
    in.damage = std::move(damage);
    report::BuildResult built = report::buildReport(in);
    if (!built.ok) throw Refused{built.message};
    // Appended after the sections buildReport made, the strength section comes last, both in the
    // PDF and in the "sections" list.
    if (strength) built.model.sections.push_back(std::move(*strength));

    // The path from the command line is converted using the local 8-bit encoding.
    const QString path = QString::fromLocal8Bit(o.out.c_str());
    const pdf::WriteResult w = pdf::writeReportPdf(built.model, path);
    if (!w.ok)
        throw Refused{"Não foi possível salvar o arquivo \"" + o.out + "\": " + w.error.toStdString()};

    nlohmann::ordered_json j;
    // The file name is taken from the swept run's hull, not from --out.
    j["filename"] = run.state.hull.filename;
    j["out"] = o.out;
    j["pages"] = w.pages;
    nlohmann::ordered_json titles = nlohmann::ordered_json::array();
    // Section titles are listed in the order of the model's sections.
    for (const report::Section& s : built.model.sections) titles.push_back(s.title);
    j["sections"] = std::move(titles);
    // The tanks and downflooding keys appear only when the run has tanks or openings.
    if (!run.tanks.empty()) j["tanks"] = tanksJson(run.tanks);
    if (!run.openings.empty()) j["downflooding"] = downfloodingJson(run.downflooding);
    if (!in.damage.empty()) {
        nlohmann::ordered_json cases = nlohmann::ordered_json::array();
        for (const DamageResult& d : in.damage)
            cases.push_back({{"name", validUtf8(d.which.name)}, {"passed", d.passed},
                             {"message", d.message.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(d.message)}});
        j["damage"] = std::move(cases);
    }
    return j;
}

}  // namespace

void addReportCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "report", "Stability report as an A4 PDF: dimensions, loading condition, hydrostatic particulars, GZ "
                  "table and chart, IMO criteria, and optionally curves of form, KN and limiting KG");
    // The options sit in a shared_ptr because CLI11 writes parsed values into them after this
    // function has returned, and the callback keeps them alive.
    auto o = std::make_shared<ReportOptions>();
    addApplyOptions(cmd, o->apply);
    addSweepOptions(cmd, o->sweep);
    addCriteriaOptions(cmd, o->criteria);
    addWeatherOptions(cmd, o->weather);
    cmd->add_option("--curves", o->curves, "Curves of form for the drafts DE,ATE,PASSO (upright, no trim)");
    cmd->add_option("--kn", o->kn, "Cross curves (KN, free trim) for the displacement masses M1,M2,...");
    cmd->add_option("--kn-angles", o->knAngles, "Heel angles of the cross curves (default 0,10,...,90)");
    cmd->add_option("--maxkg", o->maxkg, "Limiting KG for the displacement masses M1,M2,... (the sweep and "
                                         "criteria options above)");
    auto* strength = cmd->add_flag("--strength", o->strength,
                                   "Longitudinal strength of a condition made of weight items (--items or a project "
                                   "with items): SF and BM along the length, as the strength subcommand gives them");
    addAllowableOptions(cmd, o->allowable);
    // The parser refuses the SF and BM allowable options unless --strength is given too.
    o->allowable.sfOpt->needs(strength);
    o->allowable.bmOpt->needs(strength);
    // Each occurrence takes exactly one value, and TakeAll keeps every occurrence, so repeating
    // --damage gives one case per repetition.
    cmd->add_option("--damage", o->damage,
                    "A damage section for the compartments of --compartments holed together, comma-separated "
                    "(repeat for each case; with --project, the project's cases without it)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--damage-criteria", o->damageCriteria,
                    "Residual criteria of the damage cases, any of range=20,gzmax=0.1,area=0.0175,heel=25");
    cmd->add_option("--out", o->out, "The PDF file to write (replaced only once complete)")->required();
    // The whole report is computed only in the callback, after parsing has succeeded.
    cmd->callback([o] { run([o] { return reportJson(*o); }); });
}

}  // namespace tavrels::cli
