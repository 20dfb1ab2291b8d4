#include "app/project.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "geometry/load_import.h"
#include "geometry/offsets.h"
#include "results/csv.h"
#include "results/format.h"
#include "stability/imo.h"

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

// The deepest nesting of arrays and objects, counted without parsing (and
// without recursion), so that a hostile file cannot exhaust the stack.
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxProjectDepth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

struct Invalid {
    std::string message;
};

[[noreturn]] void invalid(const std::string& where, const char* what) {
    throw Invalid{"Projeto inválido: o campo \"" + where + "\" " + what};
}

const json& field(const json& obj, const char* key, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) invalid(where.empty() ? key : where + "." + key, "está faltando.");
    return *it;
}

std::string path(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

const json& object(const json& obj, const char* key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_object()) invalid(path(where, key), "deve ser um objeto.");
    return v;
}

double number(const json& obj, const char* key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_number()) invalid(path(where, key), "deve ser um número.");
    const double d = v.get<double>();
    if (!std::isfinite(d)) invalid(path(where, key), "deve ser um número finito.");
    return d;
}

bool boolean(const json& obj, const char* key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_boolean()) invalid(path(where, key), "deve ser verdadeiro ou falso.");
    return v.get<bool>();
}

std::string text(const json& obj, const char* key, const std::string& where) {
    const json& v = field(obj, key, where);
    if (!v.is_string()) invalid(path(where, key), "deve ser um texto.");
    return v.get<std::string>();
}

template <std::size_t N>
void texts(const json& obj, const std::array<const char*, N>& keys, std::array<std::string, N>& out,
           const std::string& where) {
    for (std::size_t k = 0; k < N; ++k) out[k] = text(obj, keys[k], where);
}

WeightItem readItem(const json& j, const std::string& where) {
    if (!j.is_object()) invalid(where, "deve ser um objeto.");
    WeightItem it;
    it.name = text(j, "nome", where);
    it.mass = number(j, "massa", where);
    it.lcg = number(j, "lcg", where);
    it.tcg = number(j, "tcg", where);
    it.vcg = number(j, "vcg", where);
    it.tank = j.contains("l") || j.contains("b") || j.contains("rho_l");
    if (it.tank) {
        it.l = number(j, "l", where);
        it.b = number(j, "b", where);
        it.rhoL = number(j, "rho_l", where);
    } else {
        it.fsm = number(j, "fsm", where);
    }
    return it;
}

Project fromJson(const json& j) {
    if (!j.is_object() || !j.contains("formato") || j["formato"] != kProjectFormat)
        throw Invalid{"O arquivo não é um projeto do Tavrels."};
    const json& version = field(j, "versao", "");
    if (!version.is_number_integer()) invalid("versao", "deve ser um número inteiro.");
    const auto v = version.get<long long>();
    if (v > kProjectVersion)
        throw Invalid{"O projeto é de uma versão mais nova do formato (" + std::to_string(v) +
                      ") do que este programa lê (" + std::to_string(kProjectVersion) + ")."};
    if (v < 1) invalid("versao", "deve ser 1 ou maior.");

    Project p;
    const json& cotas = object(j, "cotas", "");
    p.offsetsName = text(cotas, "arquivo", "cotas");
    p.offsets = text(cotas, "texto", "cotas");

    const json& c = object(j, "condicao", "");
    const std::string cw = "condicao";
    ConditionInputs& in = p.condition;
    const std::string mode = text(c, "modo", cw);
    if (mode == "calado")
        in.immersion = ImmersionMode::Calado;
    else if (mode == "deslocamento")
        in.immersion = ImmersionMode::Deslocamento;
    else
        invalid("condicao.modo", "deve ser \"calado\" ou \"deslocamento\".");
    in.calado = number(c, "calado", cw);
    in.desloc = number(c, "desloc", cw);
    in.rho = number(c, "rho", cw);
    in.trimLivre = boolean(c, "trimLivre", cw);
    in.trimFixo = number(c, "trimFixo", cw);
    const json& cg = field(c, "CG", cw);
    if (!cg.is_array() || cg.size() != 3) invalid("condicao.CG", "deve ser uma lista de três números.");
    for (const json& x : cg)
        if (!x.is_number() || !std::isfinite(x.get<double>()))
            invalid("condicao.CG", "deve ser uma lista de três números.");
    in.CGx = cg[0].get<double>();
    in.CGy = cg[1].get<double>();
    in.CGz = cg[2].get<double>();
    in.ppGiven = boolean(c, "ppDadas", cw);
    in.ap = number(c, "ap", cw);
    in.fp = number(c, "fp", cw);
    in.usarItens = boolean(c, "usarItens", cw);
    const json& items = field(c, "itens", cw);
    if (!items.is_array()) invalid("condicao.itens", "deve ser uma lista.");
    if (items.size() > kMaxItems) invalid("condicao.itens", "tem itens demais.");
    for (std::size_t k = 0; k < items.size(); ++k)
        in.itens.push_back(readItem(items[k], "condicao.itens[" + std::to_string(k + 1) + "]"));
    p.applied = boolean(c, "aplicada", cw);

    texts(object(j, "analise_grandes_angulos", ""), kProjectSweepKeys, p.sweep, "analise_grandes_angulos");
    const json& imo = object(j, "imo", "");
    p.imoOriginal = boolean(imo, "originais", "imo");
    texts(object(imo, "criterios", "imo"), kProjectImoKeys, p.imo, "imo.criterios");
    texts(object(j, "grade", ""), kProjectGridKeys, p.grid, "grade");
    return p;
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

ProjectRead readProject(std::string_view text) {
    ProjectRead r;
    if (nestingDepth(text) > kMaxProjectDepth) {
        r.error = "O arquivo não é um projeto do Tavrels.";
        return r;
    }
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        r.error = "O arquivo não é um projeto do Tavrels (o texto JSON está incompleto ou malformado).";
        return r;
    }
    try {
        r.project = fromJson(j);
    } catch (const Invalid& e) {
        r.error = e.message;
    } catch (const nlohmann::json::exception&) {
        r.error = "O arquivo não é um projeto do Tavrels.";
    }
    return r;
}

ProjectRead readProjectFile(const std::string& path) {
    ProjectRead r;
    const std::string unreadable = "Não foi possível ler o projeto: " + path;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        r.error = unreadable;
        return r;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) {
        r.error = unreadable;
        return r;
    }
    std::string contents;
    std::array<char, 1 << 16> chunk{};
    while (true) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
        if (contents.size() + got > kMaxProjectBytes) {
            r.error = "O projeto é grande demais: " + path;
            return r;
        }
        contents.append(chunk.data(), got);
        if (got < chunk.size()) break;
    }
    if (std::ferror(in.get())) {
        r.error = unreadable;
        return r;
    }
    return readProject(contents);
}

std::string checkProject(const Project& p) {
    ImportResult imported = importOffsets(p.offsets, p.offsetsName);
    if (!imported.ok()) return "As cotas do projeto foram recusadas: " + imported.error;
    const auto notNumber = [](const std::string& where, const std::string& t) {
        return "Projeto inválido: o campo \"" + where + "\" (\"" + validUtf8(t) + "\") não é um número.";
    };
    for (std::size_t k = 0; k < p.sweep.size(); ++k)
        if (!parseUserNumber(p.sweep[k])) return notNumber(std::string("analise_grandes_angulos.") + kProjectSweepKeys[k], p.sweep[k]);
    for (std::size_t k = 0; k < p.imo.size(); ++k)
        if (!imoField(p.imo[k])) return notNumber(std::string("imo.criterios.") + kProjectImoKeys[k], p.imo[k]);
    for (std::size_t k = 0; k < p.grid.size(); ++k)
        if (!parseUserNumber(p.grid[k])) return notNumber(std::string("grade.") + kProjectGridKeys[k], p.grid[k]);
    if (p.applied) {
        AnalysisState s;
        loadImport(s, std::move(*imported.imported));
        const ApplyResult r = applyCondition(s, p.condition);
        if (r.outcome == ApplyOutcome::refused || r.outcome == ApplyOutcome::solverFailed)
            return "A condição de carregamento do projeto foi recusada: " + r.message;
    }
    return {};
}

std::string writeFileWhole(const std::string& path, std::string_view contents) {
    namespace fs = std::filesystem;
    const std::string failed = "Não foi possível gravar o arquivo: " + path;
    const fs::path target(path);
    fs::path tmp = target;
    tmp += ".tmp~";
    {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(tmp.c_str(), "wb"), &std::fclose);
        if (!out) return failed;
        const bool written = std::fwrite(contents.data(), 1, contents.size(), out.get()) == contents.size() &&
                             std::fflush(out.get()) == 0;
        if (!written || std::fclose(out.release()) != 0) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return failed;
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return failed;
    }
    return {};
}

}  // namespace tavrels
