// `booklet`: every loading condition of a project applied, swept and judged,
// the summary printed and, with --out, the stability booklet written as a PDF
// (drawn by the window's renderer; every number is computed before the file
// is touched, so a refusal writes nothing).
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/project.h"
#include "app/project_booklet.h"
#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"
#include "booklet_options.h"
#include "cli_common.h"
#include "pdf_report.h"
#include "results/booklet_report.h"
#include "base/csv.h"

namespace tavrels::cli {

namespace {

// Raw option text; the lists stay strings until bookletJson parses them, and an empty string means
// that part was not asked for.
struct BookletCommandOptions {
    std::string project;
    bool weather = false;
    std::string out;
    std::string curves;  // DE,ATE,PASSO
    std::string kn;      // masses
    // The default heel angles of the cross curves, every 10 degrees from 0 to 90.
    std::string knAngles = "0,10,20,30,40,50,60,70,80,90";
    std::string maxkg;   // masses
};

// The project's hull as imported with its options (or the ones given), no condition applied.
struct LoadedProject {
    Project project;
    AnalysisState loaded;
};

LoadedProject loadProject(const std::string& path) {
    ProjectRead read = readProjectFile(path);
    if (!read.ok()) throw Refused{read.error};
    Project p = std::move(*read.project);
    // Every condition, and the project, is marked unapplied before opening, so the returned state
    // holds only the imported hull.
    for (ProjectCondition& c : p.conditions) c.applied = false;
    p.applied = false;
    // Import options given on the command line replace the project's own; those left out stay
    // empty in OpenOptions, so the project's choice stands.
    const ImportOverrides given = importOverrides();
    OpenOptions options;
    options.keepOrder = given.keepOrder;
    options.stations = given.stations;
    options.spacing = given.spacing;
    options.scale = given.scale;
    OpenedProject opened = openProject(std::move(p), options);
    if (!opened.ok()) throw Refused{opened.error};
    return {std::move(*opened.project), std::move(*opened.state)};
}

nlohmann::ordered_json conditionJson(const ConditionCheck& c, bool weather) {
    nlohmann::ordered_json j;
    j["name"] = validUtf8(c.name);
    j["checked"] = c.checked;
    // An unchecked condition keeps its name and message, and every number below it is null.
    j["message"] = c.checked ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(validUtf8(c.message));
    const auto value = [&](double v) { return c.checked ? jnum(v) : nlohmann::ordered_json(nullptr); };
    j["displacement"] = value(c.displacement);
    j["draftAP"] = value(c.draftAP);
    j["draftFP"] = value(c.draftFP);
    j["trim"] = value(c.trim);
    j["KG"] = value(c.KG);
    j["FSC"] = value(c.FSC);
    j["GMt"] = value(c.GMt);
    j["heel"] = value(c.heel);
    // Six criteria, or seven with the weather criterion; entries missing from passes are written
    // as false, so every condition has the same members.
    const std::size_t criteria = weather ? 7 : 6;
    for (std::size_t k = 0; k < criteria; ++k)
        j["criterion" + std::to_string(k + 1)] = k < c.passes.size() ? nlohmann::ordered_json(bool(c.passes[k])) : nlohmann::ordered_json(false);
    j["verdict"] = c.pass ? "APROVADO" : "REPROVADO";
    return j;
}

nlohmann::ordered_json bookletJson(const BookletCommandOptions& o) {
    // Each list is set only when its option text is non-empty, and only a set list becomes a part
    // of the booklet.
    std::optional<std::vector<double>> draftRange, knMasses, maxkgMasses;
    if (!o.curves.empty()) {
        draftRange = parseList(o.curves, "--curves");
        // --curves must hold exactly three numbers: the first, the last and the step.
        if (draftRange->size() != 3) throw Refused{"--curves: informe DE,ATE,PASSO (três números)."};
    }
    if (!o.kn.empty()) knMasses = parseList(o.kn, "--kn");
    if (!o.maxkg.empty()) maxkgMasses = parseList(o.maxkg, "--maxkg");
    // The angles are parsed even when --kn is absent, so a malformed --kn-angles is refused on its
    // own.
    const std::vector<double> angles = parseList(o.knAngles, "--kn-angles");
    // All option text is checked here, before the project is read, so a malformed or misplaced
    // option is refused without opening any file.
    if ((draftRange || knMasses || maxkgMasses) && o.out.empty())
        throw Refused{"--curves, --kn e --maxkg são partes do caderno em PDF: informe --out."};

    const LoadedProject lp = loadProject(o.project);
    const BookletSettingsRead read = bookletSettings(lp.project, o.weather);
    if (!read.error.empty()) throw Refused{read.error};
    const BookletSettings& settings = read.settings;
    // Every condition is applied and judged before any part is computed; an unchecked condition
    // carries its message rather than a refusal.
    const std::vector<ConditionCheck> checks = checkConditions(lp.project, lp.loaded, settings);
    // The booklet parts at the density of the current condition.
    const double rho = lp.project.condition.rho;

    booklet::CurvesResult curves;
    booklet::KnResult kn;
    booklet::MaxKgResult maxkg;
    // A part that fails refuses the whole command, before the summary or the PDF is produced.
    if (draftRange) {
        curves = booklet::curvesOfForm(lp.loaded.hull, {(*draftRange)[0], (*draftRange)[1], (*draftRange)[2], 0.0, rho});
        if (!curves.ok) throw Refused{"--curves: " + curves.message};
    }
    if (knMasses) {
        booklet::KnRequest q;
        q.values = *knMasses;
        q.angles = angles;
        q.rho = rho;
        kn = booklet::crossCurves(lp.loaded, q);
        if (!kn.ok) throw Refused{"--kn: " + kn.message};
    }
    if (maxkgMasses) {
        booklet::MaxKgRequest q;
        q.values = *maxkgMasses;
        q.rho = rho;
        // The limiting KG uses the same criteria, sweep and weather setting as the conditions' own
        // check.
        q.criteria = settings.criteria;
        q.sweep = settings.sweep;
        q.weather = settings.weather;
        maxkg = booklet::limitingKg(lp.loaded, q);
        if (!maxkg.ok) throw Refused{"--maxkg: " + maxkg.message};
    }

    nlohmann::ordered_json j;
    j["project"] = o.project;
    j["filename"] = validUtf8(lp.project.offsetsName);
    j["weather"] = o.weather;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::size_t passed = 0;
    for (const ConditionCheck& c : checks) {
        list.push_back(conditionJson(c, o.weather));
        // passed counts the conditions whose verdict is APROVADO.
        passed += c.pass ? 1 : 0;
    }
    j["conditions"] = std::move(list);
    j["passed"] = passed;
    // The PDF comes last, after every number is computed, so a refusal above leaves no file
    // written.
    if (!o.out.empty()) {
        // The PDF renderer needs a Qt application for its fonts.
        ensureGuiApplication();
        report::BookletInputs in;
        in.project = &lp.project;
        in.loaded = &lp.loaded;
        in.checks = &checks;
        in.settings = &settings;
        in.dateTime = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
        // Parts not requested are passed as null pointers, and the booklet is built without them.
        in.curves = draftRange ? &curves : nullptr;
        in.kn = knMasses ? &kn : nullptr;
        in.maxkg = maxkgMasses ? &maxkg : nullptr;
        const report::Model model = report::buildBooklet(in);
        const pdf::WriteResult w = pdf::writeReportPdf(model, QString::fromLocal8Bit(o.out.c_str()));
        // A failed write is a refusal, naming the path and the writer's error.
        if (!w.ok) throw Refused{"Não foi possível salvar o arquivo \"" + o.out + "\": " + w.error.toStdString()};
        j["out"] = o.out;
        j["pages"] = w.pages;
    }
    return j;
}

}  // namespace

void addBookletCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "booklet", "Every loading condition of a project applied, swept over its heel range and judged against "
                   "its IMO criteria: the summary, and with --out the stability booklet as an A4 PDF");
    auto o = std::make_shared<BookletCommandOptions>();
    cmd->add_option("--project", o->project, "Project file (.tavrels)")->required();
    cmd->add_flag("--weather", o->weather, "Also the weather criterion (criterion 7), with the project's settings");
    cmd->add_option("--out", o->out, "The booklet PDF to write (replaced only once complete)");
    cmd->add_option("--curves", o->curves, "Curves of form for the drafts DE,ATE,PASSO (upright, no trim)");
    cmd->add_option("--kn", o->kn, "Cross curves (KN, free trim) for the displacement masses M1,M2,...");
    cmd->add_option("--kn-angles", o->knAngles, "Heel angles of the cross curves (default 0,10,...,90)");
    cmd->add_option("--maxkg", o->maxkg, "Limiting KG for the displacement masses M1,M2,... (the project's sweep "
                                         "and criteria)");
    // With --format csv the table has one row per condition, taken from the conditions array.
    cmd->callback([o] {
        run([o] { return bookletJson(*o); },
            [](const nlohmann::ordered_json& j) { return rowsTable(j["conditions"]); });
    });
}

}  // namespace tavrels::cli
