#include "app/project.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/load_import.h"
#include "base/atomic_file.h"
#include "base/csv.h"
#include "base/format.h"
#include "geometry/offsets.h"
#include "stability/imo.h"
#include "stability/list_side.h"

namespace tavrels {

namespace {

using json = nlohmann::ordered_json;

json numberOrNull(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }

json itemJson(const WeightItem& it) {
    json j;
    j["nome"] = validUtf8(it.name);
    j["massa"] = numberOrNull(it.mass);
    j["lcg"] = numberOrNull(it.lcg);
    j["tcg"] = numberOrNull(it.tcg);
    j["vcg"] = numberOrNull(it.vcg);
    if (it.tank) {
        j["l"] = numberOrNull(it.l);
        j["b"] = numberOrNull(it.b);
        j["rho_l"] = numberOrNull(it.rhoL);
    } else {
        j["fsm"] = numberOrNull(it.fsm);
    }
    return j;
}

}  // namespace

std::string writeProject(const Project& p) {
    json j;
    j["formato"] = kProjectFormat;
    j["versao"] = kProjectVersion;
    j["cotas"] = {{"arquivo", validUtf8(p.offsetsName)}, {"texto", validUtf8(p.offsets)}};
    const ConditionInputs& in = p.condition;
    json c;
    c["modo"] = in.immersion == ImmersionMode::Deslocamento ? "deslocamento" : "calado";
    c["calado"] = numberOrNull(in.calado);
    c["desloc"] = numberOrNull(in.desloc);
    c["rho"] = numberOrNull(in.rho);
    c["trimLivre"] = in.trimLivre;
    c["trimFixo"] = numberOrNull(in.trimFixo);
    c["CG"] = json::array({numberOrNull(in.CGx), numberOrNull(in.CGy), numberOrNull(in.CGz)});
    c["ppDadas"] = in.ppGiven;
    c["ap"] = numberOrNull(in.ap);
    c["fp"] = numberOrNull(in.fp);
    c["usarItens"] = in.usarItens;
    c["itens"] = json::array();
    for (const WeightItem& it : in.itens) c["itens"].push_back(itemJson(it));
    c["aplicada"] = p.applied;
    j["condicao"] = std::move(c);
    json sweep;
    for (std::size_t k = 0; k < p.sweep.size(); ++k) sweep[kProjectSweepKeys[k]] = validUtf8(p.sweep[k]);
    j["analise_grandes_angulos"] = std::move(sweep);
    json crit;
    for (std::size_t k = 0; k < p.imo.size(); ++k) crit[kProjectImoKeys[k]] = validUtf8(p.imo[k]);
    j["imo"] = {{"originais", p.imoOriginal}, {"criterios", std::move(crit)}};
    json grid;
    for (std::size_t k = 0; k < p.grid.size(); ++k) grid[kProjectGridKeys[k]] = validUtf8(p.grid[k]);
    j["grade"] = std::move(grid);
    return j.dump(2) + "\n";
}

std::optional<ProjectFieldProblem> checkProjectFields(const Project& p) {
    const auto notNumber = [](std::string key, const std::string& t) {
        std::string m = "Projeto inválido: o campo \"" + key + "\" (\"" + validUtf8(t) + "\") não é um número.";
        return ProjectFieldProblem{std::move(key), std::move(m)};
    };
    for (std::size_t k = 0; k < p.sweep.size(); ++k)
        if (!parseUserNumber(p.sweep[k])) return notNumber(std::string("analise_grandes_angulos.") + kProjectSweepKeys[k], p.sweep[k]);
    for (std::size_t k = 0; k < p.imo.size(); ++k)
        if (!imoField(p.imo[k])) return notNumber(std::string("imo.criterios.") + kProjectImoKeys[k], p.imo[k]);
    for (std::size_t k = 0; k < p.grid.size(); ++k)
        if (!parseUserNumber(p.grid[k])) return notNumber(std::string("grade.") + kProjectGridKeys[k], p.grid[k]);
    const ConditionInputs& c = p.condition;
    if (c.itens.size() > kMaxItems)
        return ProjectFieldProblem{"condicao.itens", "Projeto inválido: o campo \"condicao.itens\" tem itens demais."};
    const auto notFinite = [](std::string key) {
        std::string m = "Projeto inválido: o campo \"" + key + "\" deve ser um número finito.";
        return ProjectFieldProblem{std::move(key), std::move(m)};
    };
    const std::pair<const char*, double> numbers[] = {{"calado", c.calado}, {"desloc", c.desloc}, {"rho", c.rho},
                                                      {"trimFixo", c.trimFixo}, {"CG", c.CGx}, {"CG", c.CGy},
                                                      {"CG", c.CGz}, {"ap", c.ap}, {"fp", c.fp}};
    for (const auto& [key, v] : numbers)
        if (!std::isfinite(v)) return notFinite(std::string("condicao.") + key);
    for (std::size_t k = 0; k < c.itens.size(); ++k) {
        const WeightItem& it = c.itens[k];
        for (const double v : {it.mass, it.lcg, it.tcg, it.vcg, it.tank ? it.l : it.fsm, it.tank ? it.b : 0.0,
                               it.tank ? it.rhoL : 0.0})
            if (!std::isfinite(v)) return notFinite("condicao.itens[" + std::to_string(k + 1) + "]");
    }
    return std::nullopt;
}

OpenedProject prepareProject(Project project, bool keepOrder) {
    OpenedProject o;
    if (const auto problem = checkProjectFields(project)) {
        o.error = problem->message;
        return o;
    }
    if (project.offsets.size() > kMaxOffsetsFileBytes) {
        o.error = "As cotas do projeto são grandes demais.";
        return o;
    }
    ImportOptions options;
    options.keepOrder = keepOrder;
    ImportResult imported = importOffsets(project.offsets, project.offsetsName, 0.0, options);
    if (!imported.ok()) {
        o.error = "As cotas do projeto foram recusadas: " + imported.error;
        return o;
    }
    o.proposedDraftRange = imported.imported->proposedDraftRange;
    o.state.emplace();
    o.state->cond.T0 = 0.0;
    loadImport(*o.state, std::move(*imported.imported));
    imported.imported.reset();
    if (project.applied) {
        o.apply = applyCondition(*o.state, project.condition);
        if (o.apply.outcome == ApplyOutcome::refused || o.apply.outcome == ApplyOutcome::solverFailed) {
            o.error = "A condição de carregamento do projeto foi recusada: " + o.apply.message;
            o.state.reset();
            return o;
        }
        // the equilibrium heel of a listed condition is one of its particulars
        if (o.apply.outcome == ApplyOutcome::applied) settleList(*o.state);
    }
    o.project = std::move(project);
    return o;
}

OpenedProject openProjectFile(const std::string& path, bool keepOrder) {
    ProjectRead read = readProjectFile(path);
    if (!read.ok()) {
        OpenedProject o;
        o.error = std::move(read.error);
        return o;
    }
    return prepareProject(std::move(*read.project), keepOrder);
}

std::string checkProject(const Project& p) { return prepareProject(p).error; }

std::string writeFileWhole(const std::string& path, std::string_view contents) {
    const std::string reason = writeFileAtomically(path, contents);
    return reason.empty() ? reason : saveFailedText(path, reason);
}

}  // namespace tavrels
