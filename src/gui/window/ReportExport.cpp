// "Relatório PDF...": the report of the applied condition, its last complete
// sweep (or one run now with the sweep panel's angles), the IMO criteria of
// the panel and whatever "Curvas e Tabelas" has computed, drawn as a PDF; or
// the stability booklet of every condition, with the same criteria.
#include "window/ReportExport.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "kit/busy.h"
#include "kit/export_file.h"
#include "kit/numbers.h"
#include "app/project_booklet.h"
#include "pdf_report.h"
#include "results/booklet_report.h"
#include "results/report.h"
#include "results/strength_section.h"
#include "stability/damage.h"
#include "stability/heel.h"
#include "window/ConditionList.h"
#include "window/ConditionPanel.h"
#include "window/ExportPanel.h"
#include "window/ImoPanel.h"
#include "window/ProjectFile.h"
#include "window/ResultTables.h"
#include "window/SweepPanel.h"
#include "window/WeatherDialog.h"
#include "window/booklet/BookletLauncher.h"
#include "window/booklet/BookletWindow.h"

namespace tavrels::gui {

ReportExport::ReportExport(const WindowParts& parts, QObject* parent) : QObject(parent), w_(parts) {
    connect(w_.resultTables()->exportPanel->btn_relatorio, &QPushButton::clicked, this,
            &ReportExport::btn_relatorioClick);
}

void ReportExport::btn_relatorioClick() {
    const AnalysisState& st = w_.state();
    if (!st.cond.applied || st.sweep.running) return;
    if (w_.conditionList && w_.conditionList->count() >= 2) {
        const int chosen = w_.platform().choose(
            QStringLiteral("Relatório PDF"), QStringLiteral("Escrever o relatório de qual condição?"),
            {QStringLiteral("Condição atual"), QStringLiteral("Todas as condições")});
        if (chosen < 0) return;
        if (chosen == 1) {
            writeBooklet();
            return;
        }
    }
    report::Inputs in;
    report::SweepOutcome own;
    try {
        in.condition = w_.conditionPanel()->readInputs();
        in.criteria = panelCriteria(w_.imoPanel());
        if (!st.sweep.AngleBanda.empty()) {
            in.swept = &st;
        } else {
            const SweepPanel* sw = w_.sweepPanel();
            const SweepRequest req{toNumber(sw->edit_De), toNumber(sw->edit_Ate), toNumber(sw->edit_Passo), 1.0};
            BusyState busy({w_.panelScrollbox(), w_.panelResults()}, true);
            own = report::sweptCopy(st, req);
            if (!own.ok) {
                busy.end();
                w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(own.message));
                return;
            }
            in.swept = &own.state;
            in.sweepMessage = own.message;
        }
    } catch (const NotANumber& e) {
        w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return;
    }
    // The weather criterion, when the IMO panel checks it: criterion 7.
    in.weather = panelWeather(w_.imoPanel(), in.swept->sweep.Passo);
    if (const BookletLauncher* l = bookletLauncher(*w_.window()); l && l->booklet() && !l->booklet()->running()) {
        const BookletWindow* b = l->booklet();
        in.curves = b->curves();
        in.curvesTrim = b->curvesTrim();
        in.kn = b->kn();
        in.maxkg = b->maxkg();
    }
    in.dateTime = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
    // The ship's spaces: the filled tanks, the openings with the applied
    // condition's downflooding angle, and the damage cases of that condition.
    const WindowContext& ctx = w_.context();
    const ShipSpaces& spaces = ctx.spaces();
    in.tanks = ctx.appliedTanks().loads;
    in.openings = spaces.openings;
    in.downflooding = ctx.downflooding();
    if (!spaces.damageCases.empty()) {
        if (const std::string m = checkDamageCases(spaces.damageCases, spaces.compartments); !m.empty()) {
            w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(m));
            return;
        }
        if (!(st.cond.DeslocProj > 0.0)) {
            w_.platform().message(QStringLiteral("ERRO"), QString::fromUtf8(kMsgDeslocamentoNulo));
            return;
        }
    }
    BusyState building({}, true);  // the weather criterion, a listed condition's mirror sweep, the damage cases
    if (!spaces.damageCases.empty()) {
        DamageOptions options;
        options.criteria = spaces.damageCriteria;
        in.damage = analyseDamageCases(st.hull, spaces.compartments,
                                       intactConditionOf(st, ctx.appliedTanks().loads, ctx.appliedTanks().mode),
                                       spaces.damageCases, spaces.openings, options);
    }
    report::BuildResult built = report::buildReport(in);
    building.end();
    if (!built.ok) {
        w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(built.message));
        return;
    }
    // A condition of items: its longitudinal strength as the table shows it.
    if (const StrengthResult* s = w_.resultTables()->strength()) built.model.sections.push_back(report::strengthSection(*s));
    writePdf(built.model);
}

void ReportExport::writeBooklet() {
    const AnalysisState& st = w_.state();
    Project p;
    BookletSettings settings;
    try {
        p.conditions = w_.conditionList->conditions();
        const SweepPanel* sw = w_.sweepPanel();
        settings.sweep = {toNumber(sw->edit_De), toNumber(sw->edit_Ate), toNumber(sw->edit_Passo), 1.0};
        settings.criteria = panelCriteria(w_.imoPanel());
    } catch (const NotANumber& e) {
        w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return;
    }
    p.current = w_.conditionList->current();
    p.condition = p.conditions[p.current].inputs;
    p.applied = p.conditions[p.current].applied;
    p.offsetsName = st.hull.filename;
    if (w_.projectFile) p.ship = w_.projectFile->ship();
    p.spaces = w_.context().spaces();
    // The weather criterion as the IMO panel has it: checked there, criterion 7 of every condition.
    settings.weather = panelWeather(w_.imoPanel(), settings.sweep.Passo);
    report::BookletInputs in;
    if (const BookletLauncher* l = bookletLauncher(*w_.window()); l && l->booklet() && !l->booklet()->running()) {
        const BookletWindow* b = l->booklet();
        in.curves = b->curves();
        in.kn = b->kn();
        in.maxkg = b->maxkg();
    }
    // Each condition applied, swept and judged on its own copy of the hull as imported.
    BusyState busy({w_.panelScrollbox(), w_.panelResults()}, true);
    AnalysisState loaded = st;
    if (loaded.cond.applied) alterar(loaded);
    const std::vector<ConditionCheck> checks = checkConditions(p, loaded, settings);
    in.project = &p;
    in.loaded = &loaded;
    in.checks = &checks;
    in.settings = &settings;
    in.dateTime = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
    const report::Model model = report::buildBooklet(in);
    busy.end();
    writePdf(model);
}

void ReportExport::writePdf(const report::Model& model) {
    const QString path = w_.platform().chooseFileToSave(
        QStringLiteral("Salvar Relatório"), pdf::defaultReportFileName(model),
        QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"), QDir::currentPath());
    if (path.isEmpty()) return;
    BusyState busy({}, true);
    const pdf::WriteResult w = pdf::writeReportPdf(model, path);
    busy.end();
    if (!w.ok) w_.platform().message(QStringLiteral("ERRO"), saveFailedMessage(path, w.error));
}

}  // namespace tavrels::gui
