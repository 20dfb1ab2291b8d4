// Reading a project without building a JSON document: the parser's events go
// straight into the fields the format has. Anything else is skipped as it
// streams by (nothing of it is kept), nesting deeper than the format's is
// refused at once, and so is an item past the limit: a hostile file costs
// the time to read it and no more memory than its own size, whatever it holds.
#include <nlohmann/json.hpp>

#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/project.h"
#include "base/read_file.h"

namespace tavrels {

namespace {

using json = nlohmann::ordered_json;

const char* const kNotAProject = "O arquivo não é um projeto do Tavrels.";

// One value of a field the format has. Objects keep their known members,
// arrays their first elements (only the CG is a list of scalars); what lies
// inside an unexpected container is never kept, only its kind.
struct Member;

struct Value {
    enum class Kind { null, boolean, integer, number, string, object, array } kind = Kind::null;
    bool b = false;
    double d = 0.0;
    long long i = 0;
    bool intFits = true;
    std::string s;
    std::vector<Member> members;
    std::vector<Value> elements;
    bool tooManyElements = false;

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    Value& slot(std::string key);
};

struct Member {
    std::string key;
    Value value;
};

const Value* Value::find(std::string_view key) const {
    for (const Member& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

Value* Value::find(std::string_view key) {
    for (Member& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

Value& Value::slot(std::string key) {
    for (Member& m : members)
        if (m.key == key) {
            m.value = Value{};
            return m.value;
        }
    members.push_back(Member{std::move(key), Value{}});
    return members.back().value;
}

struct Invalid {
    std::string message;
};

[[noreturn]] void invalid(const std::string& where, const char* what) {
    throw Invalid{"Projeto inválido: o campo \"" + where + "\" " + what};
}

std::string path(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

Value& field(Value& obj, const char* key, const std::string& where) {
    Value* v = obj.find(key);
    if (!v) invalid(path(where, key), "está faltando.");
    return *v;
}

Value& object(Value& obj, const char* key, const std::string& where) {
    Value& v = field(obj, key, where);
    if (v.kind != Value::Kind::object) invalid(path(where, key), "deve ser um objeto.");
    return v;
}

bool isNumber(const Value& v) { return v.kind == Value::Kind::integer || v.kind == Value::Kind::number; }

double number(Value& obj, const char* key, const std::string& where) {
    const Value& v = field(obj, key, where);
    if (!isNumber(v)) invalid(path(where, key), "deve ser um número.");
    if (!std::isfinite(v.d)) invalid(path(where, key), "deve ser um número finito.");
    return v.d;
}

bool boolean(Value& obj, const char* key, const std::string& where) {
    const Value& v = field(obj, key, where);
    if (v.kind != Value::Kind::boolean) invalid(path(where, key), "deve ser verdadeiro ou falso.");
    return v.b;
}

std::string text(Value& obj, const char* key, const std::string& where) {
    Value& v = field(obj, key, where);
    if (v.kind != Value::Kind::string) invalid(path(where, key), "deve ser um texto.");
    return std::move(v.s);
}

template <std::size_t N>
void texts(Value& obj, const std::array<const char*, N>& keys, std::array<std::string, N>& out,
           const std::string& where) {
    for (std::size_t k = 0; k < N; ++k) out[k] = text(obj, keys[k], where);
}

WeightItem readItem(Value& j, const std::string& where) {
    if (j.kind != Value::Kind::object) invalid(where, "deve ser um objeto.");
    WeightItem it;
    it.name = text(j, "nome", where);
    it.mass = number(j, "massa", where);
    it.lcg = number(j, "lcg", where);
    it.tcg = number(j, "tcg", where);
    it.vcg = number(j, "vcg", where);
    it.tank = j.find("l") || j.find("b") || j.find("rho_l");
    if (it.tank) {
        it.l = number(j, "l", where);
        it.b = number(j, "b", where);
        it.rhoL = number(j, "rho_l", where);
    } else {
        it.fsm = number(j, "fsm", where);
    }
    return it;
}

// The members each object of the format has; any other is skipped unread.
bool known(std::string_view where, std::string_view key) {
    const auto in = [&](std::initializer_list<std::string_view> keys) {
        for (std::string_view k : keys)
            if (k == key) return true;
        return false;
    };
    if (where.empty())
        return in({"formato", "versao", "cotas", "condicao", "analise_grandes_angulos", "imo", "grade"});
    if (where == "cotas") return in({"arquivo", "texto"});
    if (where == "condicao")
        return in({"modo", "calado", "desloc", "rho", "trimLivre", "trimFixo", "CG", "ppDadas", "ap", "fp",
                   "usarItens", "itens", "aplicada"});
    if (where == "item") return in({"nome", "massa", "lcg", "tcg", "vcg", "fsm", "l", "b", "rho_l"});
    if (where == "imo") return in({"originais", "criterios"});
    const auto inKeys = [&](const auto& keys) {
        for (const char* k : keys)
            if (key == k) return true;
        return false;
    };
    if (where == "analise_grandes_angulos") return inKeys(kProjectSweepKeys);
    if (where == "imo.criterios") return inKeys(kProjectImoKeys);
    if (where == "grade") return inKeys(kProjectGridKeys);
    return false;
}

// Builds the root Value from the parser's events. The items are read one by
// one as each ends, so that a long list never stands as values.
class Reader {
public:
    Value root;
    std::vector<WeightItem> items;
    std::string itemError;   // the first item refused (its message)
    std::string abortError;  // why the parse was stopped, when this reader stopped it

    bool null() { return scalar([](Value&) {}); }
    bool boolean(bool v) {
        return scalar([&](Value& x) {
            x.kind = Value::Kind::boolean;
            x.b = v;
        });
    }
    bool number_integer(json::number_integer_t v) {
        return scalar([&](Value& x) {
            x.kind = Value::Kind::integer;
            x.i = v;
            x.d = static_cast<double>(v);
        });
    }
    bool number_unsigned(json::number_unsigned_t v) {
        return scalar([&](Value& x) {
            x.kind = Value::Kind::integer;
            x.intFits = v <= static_cast<json::number_unsigned_t>(LLONG_MAX);
            x.i = x.intFits ? static_cast<long long>(v) : LLONG_MAX;
            x.d = static_cast<double>(v);
        });
    }
    bool number_float(json::number_float_t v, const std::string&) {
        return scalar([&](Value& x) {
            x.kind = Value::Kind::number;
            x.d = v;
        });
    }
    bool string(std::string& v) {
        return scalar([&](Value& x) {
            x.kind = Value::Kind::string;
            x.s = std::move(v);  // the parser clears its buffer for the next token
        });
    }
    bool binary(json::binary_t&) { return scalar([](Value&) {}); }

    bool start_object(std::size_t) { return open(Value::Kind::object); }
    bool start_array(std::size_t) { return open(Value::Kind::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Frame& f = frames_.back();
        f.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // One open container. `target` is where its contents go; null when they
    // are skipped. `where` names it in the format's terms ("condicao", "item").
    struct Frame {
        Value* target = nullptr;
        std::string where;
        std::string key;
        bool isItems = false;  // condicao.itens: each element is an item
        bool isItem = false;
    };
    std::vector<Frame> frames_;
    Value pendingItem_;

    // Where the next value goes: a member's slot, an element, or nowhere.
    Value* next() {
        if (frames_.empty()) return &root;
        Frame& f = frames_.back();
        if (!f.target) return nullptr;
        if (f.target->kind == Value::Kind::object) {
            const std::string where = f.isItem ? "item" : f.where;
            if (!known(where, f.key)) return nullptr;
            return &f.target->slot(std::move(f.key));
        }
        // A list of scalars (the CG): a fourth element only marks the list too long.
        if (f.target->elements.size() >= 3) {
            f.target->tooManyElements = true;
            return nullptr;
        }
        f.target->elements.emplace_back();
        return &f.target->elements.back();
    }

    template <typename Set>
    bool scalar(Set set) {
        if (!frames_.empty() && frames_.back().isItems) {
            // A scalar where an item belongs: an item that is not an object.
            return countItem() && (noteItem(Value{}), true);
        }
        if (Value* v = next()) set(*v);
        return true;
    }

    bool open(Value::Kind kind) {
        if (frames_.size() >= std::size_t(kMaxProjectDepth)) return stop(kNotAProject);
        if (frames_.empty() && kind != Value::Kind::object) return stop(kNotAProject);
        Frame f;
        if (!frames_.empty() && frames_.back().isItems) {
            if (!countItem()) return false;
            pendingItem_ = Value{};
            pendingItem_.kind = kind;
            if (kind == Value::Kind::object) {
                f.target = &pendingItem_;
                f.isItem = true;
            } else {
                noteItem(pendingItem_);  // not an object: refused as such, its contents skipped
            }
            frames_.push_back(std::move(f));
            return true;
        }
        const std::string parentWhere = frames_.empty() ? std::string() : frames_.back().where;
        const std::string key = frames_.empty() ? std::string() : frames_.back().key;
        const bool parentIsItem = !frames_.empty() && frames_.back().isItem;
        Value* v = next();
        if (v) {
            v->kind = kind;
            const std::string where = frames_.empty() ? std::string() : path(parentWhere, key.c_str());
            if (kind == Value::Kind::object && !parentIsItem &&
                (where.empty() || where == "cotas" || where == "condicao" || where == "analise_grandes_angulos" ||
                 where == "imo" || where == "imo.criterios" || where == "grade")) {
                f.target = v;
                f.where = where;
            } else if (kind == Value::Kind::array && where == "condicao.itens") {
                f.isItems = true;
                f.where = where;
                items.clear();
                itemError.clear();
                itemCount_ = 0;
            } else if (kind == Value::Kind::array && where == "condicao.CG") {
                f.target = v;
                f.where = where;
            }
        }
        frames_.push_back(std::move(f));
        return true;
    }

    bool close() {
        const bool wasItem = frames_.back().isItem;
        frames_.pop_back();
        if (wasItem) noteItem(pendingItem_);
        return true;
    }

    bool countItem() {
        if (++itemCount_ > kMaxItems) return stop("Projeto inválido: o campo \"condicao.itens\" tem itens demais.");
        return true;
    }
    std::size_t itemCount_ = 0;

    void noteItem(Value item) {
        const std::size_t index = items.size() + 1;
        if (!itemError.empty()) return;
        try {
            items.push_back(readItem(item, "condicao.itens[" + std::to_string(index) + "]"));
        } catch (const Invalid& e) {
            itemError = e.message;
        }
    }

    bool stop(std::string message) {
        abortError = std::move(message);
        return false;
    }
};

// The format and the version, when the root has them as they should be;
// else the message that refuses the file.
std::string formatProblem(const Value& root) {
    const Value* formato = root.find("formato");
    if (root.kind != Value::Kind::object || !formato || formato->kind != Value::Kind::string ||
        formato->s != kProjectFormat)
        return kNotAProject;
    const Value* version = root.find("versao");
    if (!version) return "Projeto inválido: o campo \"versao\" está faltando.";
    if (version->kind != Value::Kind::integer) return "Projeto inválido: o campo \"versao\" deve ser um número inteiro.";
    if (version->i > kProjectVersion || !version->intFits)
        return "O projeto é de uma versão mais nova do formato (" +
               (version->intFits ? std::to_string(version->i) : std::string("?")) + ") do que este programa lê (" +
               std::to_string(kProjectVersion) + ").";
    if (version->i < 1) return "Projeto inválido: o campo \"versao\" deve ser 1 ou maior.";
    return {};
}

Project fromValue(Reader& r) {
    Value& j = r.root;
    Project p;
    Value& cotas = object(j, "cotas", "");
    p.offsetsName = text(cotas, "arquivo", "cotas");
    p.offsets = text(cotas, "texto", "cotas");

    Value& c = object(j, "condicao", "");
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
    const Value& cg = field(c, "CG", cw);
    if (cg.kind != Value::Kind::array || cg.elements.size() != 3 || cg.tooManyElements)
        invalid("condicao.CG", "deve ser uma lista de três números.");
    for (const Value& x : cg.elements)
        if (!isNumber(x) || !std::isfinite(x.d)) invalid("condicao.CG", "deve ser uma lista de três números.");
    in.CGx = cg.elements[0].d;
    in.CGy = cg.elements[1].d;
    in.CGz = cg.elements[2].d;
    in.ppGiven = boolean(c, "ppDadas", cw);
    in.ap = number(c, "ap", cw);
    in.fp = number(c, "fp", cw);
    in.usarItens = boolean(c, "usarItens", cw);
    const Value& items = field(c, "itens", cw);
    if (items.kind != Value::Kind::array) invalid("condicao.itens", "deve ser uma lista.");
    if (!r.itemError.empty()) throw Invalid{r.itemError};
    in.itens = std::move(r.items);
    p.applied = boolean(c, "aplicada", cw);

    texts(object(j, "analise_grandes_angulos", ""), kProjectSweepKeys, p.sweep, "analise_grandes_angulos");
    Value& imo = object(j, "imo", "");
    p.imoOriginal = boolean(imo, "originais", "imo");
    texts(object(imo, "criterios", "imo"), kProjectImoKeys, p.imo, "imo.criterios");
    texts(object(j, "grade", ""), kProjectGridKeys, p.grid, "grade");
    return p;
}

}  // namespace

ProjectRead readProject(std::string_view text) {
    ProjectRead r;
    Reader reader;
    const bool parsed = json::sax_parse(text.begin(), text.end(), &reader);
    // What the file claims to be decides first: a file that is no project of
    // ours, or of a newer format, is refused as such whatever else is wrong.
    std::string problem = formatProblem(reader.root);
    if (!parsed) {
        if (reader.abortError.empty())
            r.error = "O arquivo não é um projeto do Tavrels (o texto JSON está incompleto ou malformado).";
        else
            r.error = problem.empty() ? reader.abortError : std::string(kNotAProject);
        return r;
    }
    if (!problem.empty()) {
        r.error = std::move(problem);
        return r;
    }
    try {
        r.project = fromValue(reader);
    } catch (const Invalid& e) {
        r.error = e.message;
    }
    return r;
}

ProjectRead readProjectFile(const std::string& path) {
    ProjectRead r;
    const std::string unreadable = "Não foi possível ler o projeto: " + path;
    const FileRead file = readFileWhole(path, kMaxProjectBytes);
    if (file.ok()) return readProject(file.contents);
    r.error = file.failure == ReadFailure::tooLarge ? "O projeto é grande demais: " + path : unreadable;
    return r;
}

}  // namespace tavrels
