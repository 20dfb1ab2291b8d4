// Reading a project without building a JSON document: the parser's events go
// straight into the fields the format has. Anything else is skipped as it
// streams by (nothing of it is kept), nesting deeper than the format's is
// refused at once, and so is an item past the limit: a hostile file costs
// the time to read it and no more memory than its own size, whatever it holds.
#include <nlohmann/json.hpp>

#include <array>
#include <climits>
#include <deque>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/project.h"
#include "base/read_file.h"
#include "base/base64.h"
#include "results/report.h"

namespace tavrels {

namespace {

using json = nlohmann::ordered_json;

// The refusal for a root that is not an object, nesting too deep, or a missing or foreign
// "formato".
const char* const kNotAProject = "O arquivo não é um projeto do Tavrels.";

// One value of a field the format has. Objects keep their known members,
// arrays their first elements (only the CG is a list of scalars); what lies
// inside an unexpected container is never kept, only its kind.
struct Member;

// Keeps only what its Kind needs. Integers fill both `i` and `d`, so a number field reads any
// numeric kind through `d`.
struct Value {
    enum class Kind { null, boolean, integer, number, string, object, array } kind = Kind::null;
    bool b = false;
    double d = 0.0;
    long long i = 0;
    // False only for an unsigned integer above LLONG_MAX, whose `i` is then clamped; integer
    // checks refuse it through this flag.
    bool intFits = true;
    std::string s;
    // Members keep file order and are searched linearly by key.
    std::vector<Member> members;
    std::vector<Value> elements;
    // Set when a list of scalars got an element past its cap; the extra elements are dropped, not
    // kept.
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

// The slot for a member about to be read. A repeated key reuses and resets its earlier slot, so
// the last occurrence in the file wins and duplicates never pile up.
Value& Value::slot(std::string key) {
    for (Member& m : members)
        if (m.key == key) {
            m.value = Value{};
            return m.value;
        }
    members.push_back(Member{std::move(key), Value{}});
    return members.back().value;
}

// Thrown by the field readers below and caught in readProject or noteItem, where it becomes the
// refusal message; nothing partly read is returned.
struct Invalid {
    std::string message;
};

[[noreturn]] void invalid(const std::string& where, const char* what) {
    throw Invalid{"Projeto inválido: o campo \"" + where + "\" " + what};
}

// Joins a context and a key as messages name them: "" and "casco" give "casco"; "casco" and "tipo"
// give "casco.tipo".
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

// Integers pass too, through the double kept beside `i`; infinities are refused by name.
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

// The string is moved out of the value, so a text field is read once; a second read of the same
// key would give an empty text.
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
    // `where` already carries the item's 1-based index, as in "condicoes[2].itens[3]".
    if (j.kind != Value::Kind::object) invalid(where, "deve ser um objeto.");
    WeightItem it;
    it.name = text(j, "nome", where);
    it.mass = number(j, "massa", where);
    it.lcg = number(j, "lcg", where);
    it.tcg = number(j, "tcg", where);
    it.vcg = number(j, "vcg", where);
    // An item is a tank when any of "l", "b" or "rho_l" is present, and then all three are
    // required; otherwise "fsm" is required instead.
    it.tank = j.find("l") || j.find("b") || j.find("rho_l");
    if (it.tank) {
        it.l = number(j, "l", where);
        it.b = number(j, "b", where);
        it.rhoL = number(j, "rho_l", where);
    } else {
        it.fsm = number(j, "fsm", where);
    }
    // The extent the mass is spread over along the length: both ends or none.
    if (j.find("x_aft") || j.find("x_fwd")) {
        it.spread = true;
        it.xAft = number(j, "x_aft", where);
        it.xFwd = number(j, "x_fwd", where);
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
    // `where` is the container's place in the format: empty for the root, a dotted path for nested
    // objects, or a record's element name. Any other context keeps nothing.
    if (where.empty())
        return in({"formato", "versao", "cotas", "condicao", "analise_grandes_angulos", "imo", "grade", "casco",
                   "condicoes", "condicaoAtual", "navio", "vento", "compartimentos", "aberturas", "avarias",
                   "criteriosAvaria"});
    if (where == "cotas") return in({"arquivo", "texto"});
    if (where == "casco")
        return in({"arquivo", "tipo", "texto", "base64", "manterOrdem", "escala", "balizas", "espacamento"});
    if (where == "condicao")
        return in({"nome", "modo", "calado", "desloc", "rho", "trimLivre", "trimFixo", "CG", "ppDadas", "ap", "fp",
                   "usarItens", "itens", "tanques", "superficieLivre", "aplicada"});
    if (where == "item") return in({"nome", "massa", "lcg", "tcg", "vcg", "fsm", "l", "b", "rho_l", "x_aft", "x_fwd"});
    if (where == "imo") return in({"originais", "criterios"});
    if (where == "navio")
        return in({"nome", "numeroIMO", "armador", "estaleiro", "documento", "revisao", "elaborado", "elaboradoData",
                   "verificado", "verificadoData", "aprovado", "aprovadoData"});
    if (where == "vento") return in({"usar", "P", "elementos", "Ak", "bojoEmQuina", "phif", "zMeioCalado", "passo"});
    if (where == "elemento") return in({"nome", "area", "altura"});
    if (where == "compartimento")
        return in({"nome", "xRe", "xVante", "yMin", "yMax", "zMin", "zMax", "permeabilidade", "densidade"});
    if (where == "abertura") return in({"nome", "x", "y", "z"});
    if (where == "avaria") return in({"nome", "compartimentos"});
    if (where == "tanque") return in({"nome", "porcentagem"});
    if (where == "criteriosAvaria") return in({"alcance", "gzMax", "area", "banda"});
    const auto inKeys = [&](const auto& keys) {
        for (const char* k : keys)
            if (key == k) return true;
        return false;
    };
    // These three objects accept exactly the keys that texts() and optTexts() read.
    if (where == "analise_grandes_angulos") return inKeys(kProjectSweepKeys);
    if (where == "imo.criterios") return inKeys(kProjectImoKeys);
    if (where == "grade") return inKeys(kProjectGridKeys);
    return false;
}

// A list of records (compartments, openings, damage cases, a condition's
// tanks): each element an object of known members, kept up to the list's cap.
struct Records {
    // A deque, so a record's Value keeps its address while later records are appended: its open
    // frame points into it while it is filled.
    std::deque<Value> values;
    // Set only when the list was met as an array in its place; recordList refuses the member
    // otherwise.
    bool seen = false;
    // Kept rather than thrown, so the parse runs on and the format is judged first; recordList
    // throws it when the list is read.
    std::string error;  // the first element that is no object
};

// One loading condition as it streams by: its members, and its items read
// one by one as each ends.
struct ConditionSlot {
    Value value;
    // Indexes start at 1: "condicoes[1]" is the first element, as the messages count.
    std::string where;  // "condicao" (version 1) or "condicoes[k]"
    // Filled by noteItem as each item object ends, so the item Values themselves never accumulate.
    std::vector<WeightItem> items;
    std::string itemError;  // the first item refused (its message)
    // Counts every element, object or not, against kMaxItems.
    std::size_t itemCount = 0;
    Records tanks;  // "tanques"
};

// Builds the root Value from the parser's events. The items, the
// conditions and the windage elements are lists: each element is read as it
// ends, so that a long list never stands as values.
class Reader {
public:
    // Holds the known members. A list read element by element leaves only its kind here, and its
    // contents go to the members below.
    Value root;
    // Version 1's single condition. Its items stream in here during the parse; its other members
    // are moved in from the root once parsing ends.
    ConditionSlot single{{}, "condicao", {}, {}, 0, {}};  // version 1's "condicao"
    // A deque, so each ConditionSlot keeps its address while open frames point into it.
    std::deque<ConditionSlot> conditions;           // version 2's "condicoes"
    bool conditionsSeen = false;
    std::string conditionError;  // the first element of "condicoes" that is no object
    std::deque<Value> windage;   // "vento.elementos"
    bool windageSeen = false;
    std::string windageError;
    Records compartments, openings, damageCases;  // the ship's spaces
    // Empty when the parse stopped on malformed text instead (parse_error).
    std::string abortError;  // why the parse was stopped, when this reader stopped it

    // The nlohmann SAX callbacks; returning false from any of them stops sax_parse at once.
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
            // For example, 18446744073709551615 keeps its double but gives intFits false and `i`
            // equal to LLONG_MAX.
            x.intFits = v <= static_cast<json::number_unsigned_t>(LLONG_MAX);
            x.i = x.intFits ? static_cast<long long>(v) : LLONG_MAX;
            x.d = static_cast<double>(v);
        });
    }
    // The number's raw text is not needed; only its double is kept.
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
    // Binary values do not occur in JSON text; one is treated as a null.
    bool binary(json::binary_t&) { return scalar([](Value&) {}); }

    bool start_object(std::size_t) { return open(Value::Kind::object); }
    bool start_array(std::size_t) { return open(Value::Kind::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // The key waits in the open frame until its value arrives; next() consumes it.
    bool key(std::string& k) {
        Frame& f = frames_.back();
        f.key = std::move(k);
        return true;
    }

    // A syntax error ends the parse with abortError still empty, which readProject reports as
    // malformed text.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // What a list holds, element by element.
    enum class List { none, items, conditions, windage, records };
    // One open container. `target` is where its contents go; null when they
    // are skipped. `where` names it in the format's terms ("condicao", "item").
    struct Frame {
        // When this is null the contents are skipped, yet nested containers still push and pop
        // frames, so depth and keys stay tracked.
        Value* target = nullptr;
        std::string where;
        std::string key;
        List list = List::none;
        bool isItem = false;            // an item's object: read when it ends
        ConditionSlot* slot = nullptr;  // the condition this object is, or whose items this list holds
        Records* records = nullptr;     // a list of records: where they go
        // The default of 3 fits the CG; other lists set their own caps when opened.
        std::size_t cap = 3;            // elements kept of a list of scalars; records of a list of records
        std::string elementWhere;       // a record's name in the format ("compartimento")
    };
    std::vector<Frame> frames_;
    // Only one item object is open at a time, since an item's nested containers are skipped, so
    // one buffer serves every item.
    Value pendingItem_;

    // Where the next value goes: a member's slot, an element, or nowhere.
    Value* next() {
        // The first value is the root itself.
        if (frames_.empty()) return &root;
        Frame& f = frames_.back();
        if (!f.target) return nullptr;
        if (f.target->kind == Value::Kind::object) {
            // An item's members are checked against the item's keys, whatever its frame's path.
            const std::string where = f.isItem ? "item" : f.where;
            if (!known(where, f.key)) return nullptr;
            // An unknown key gets no slot, so its value, however large, is never stored.
            return &f.target->slot(std::move(f.key));
        }
        // A list of scalars (the CG, a damage case's compartments): one past its cap only marks it too long.
        if (f.target->elements.size() >= f.cap) {
            f.target->tooManyElements = true;
            return nullptr;
        }
        f.target->elements.emplace_back();
        return &f.target->elements.back();
    }

    template <typename Set>
    bool scalar(Set set) {
        // Inside a list read element by element, a scalar is a bad element: it is counted against
        // the cap and recorded as not an object.
        if (!frames_.empty() && frames_.back().list != List::none) {
            // A scalar where an element belongs: an element that is not an object.
            Frame& f = frames_.back();
            if (!countElement(f)) return false;
            notObject(f);
            return true;
        }
        if (Value* v = next()) set(*v);
        return true;
    }

    bool open(Value::Kind kind) {
        // Opening a container at depth kMaxProjectDepth is refused before any frame is pushed.
        if (frames_.size() >= std::size_t(kMaxProjectDepth)) return stop(kNotAProject);
        if (frames_.empty() && kind != Value::Kind::object) return stop(kNotAProject);
        Frame f;
        // A container inside an element-by-element list is that list's next element; the kind of
        // list decides where it goes.
        if (!frames_.empty() && frames_.back().list != List::none) {
            Frame& list = frames_.back();
            if (!countElement(list)) return false;
            if (kind != Value::Kind::object) {
                notObject(list);  // refused as such, its contents skipped
            } else if (list.list == List::items) {
                // The buffer is reset for each item; close() hands it to noteItem when the item's
                // object ends.
                pendingItem_ = Value{};
                pendingItem_.kind = kind;
                f.target = &pendingItem_;
                f.isItem = true;
                f.slot = list.slot;
            } else if (list.list == List::records) {
                list.records->values.emplace_back();
                list.records->values.back().kind = kind;
                f.target = &list.records->values.back();
                f.where = list.elementWhere;
            } else if (list.list == List::conditions) {
                // Each condition object gets its own slot, named by its 1-based position. That
                // slot becomes the frame's, so the condition's items and tanks go there.
                conditions.push_back({});
                ConditionSlot& c = conditions.back();
                c.where = "condicoes[" + std::to_string(conditions.size()) + "]";
                c.value.kind = kind;
                f.target = &c.value;
                f.where = "condicao";
                f.slot = &c;
            } else {
                windage.emplace_back();
                windage.back().kind = kind;
                f.target = &windage.back();
                f.where = "elemento";
            }
            frames_.push_back(std::move(f));
            return true;
        }
        // Taken before next(), which moves the key out of the parent frame.
        const std::string parentWhere = frames_.empty() ? std::string() : frames_.back().where;
        const std::string key = frames_.empty() ? std::string() : frames_.back().key;
        const bool parentIsItem = !frames_.empty() && frames_.back().isItem;
        ConditionSlot* parentSlot = frames_.empty() ? nullptr : frames_.back().slot;
        Value* v = next();
        if (v) {
            v->kind = kind;
            // The new container's path in the format, such as "vento" under the root, or
            // "condicao.itens" under either kind of condition object.
            const std::string where = frames_.empty() ? std::string() : path(parentWhere, key.c_str());
            // Only these known objects keep their members; any other object, or one inside an
            // item, opens with no target and is skipped whole.
            if (kind == Value::Kind::object && !parentIsItem &&
                (where.empty() || where == "cotas" || where == "condicao" || where == "analise_grandes_angulos" ||
                 where == "imo" || where == "imo.criterios" || where == "grade" || where == "casco" ||
                 where == "navio" || where == "vento" || where == "criteriosAvaria")) {
                f.target = v;
                f.where = where;
                if (where == "condicao") f.slot = &single;
            } else if (kind == Value::Kind::array && where == "condicao.itens" && !parentIsItem) {
                f.list = List::items;
                f.where = where;
                f.slot = parentSlot ? parentSlot : &single;
                // A repeated "itens" key starts its condition's items over, matching slot()'s
                // last-wins rule.
                f.slot->items.clear();
                f.slot->itemError.clear();
                f.slot->itemCount = 0;
            } else if (kind == Value::Kind::array && where == "condicoes") {
                f.list = List::conditions;
                f.where = where;
                // A repeated "condicoes" likewise replaces the earlier list.
                conditions.clear();
                conditionError.clear();
                conditionsSeen = true;
            } else if (kind == Value::Kind::array && where == "vento.elementos") {
                f.list = List::windage;
                f.where = where;
                windage.clear();
                windageError.clear();
                windageSeen = true;
            } else if (kind == Value::Kind::array && where == "condicao.CG") {
                f.target = v;
                f.where = where;
            } else if (kind == Value::Kind::array && where == "avaria.compartimentos") {
                f.target = v;
                f.where = where;
                f.cap = kMaxCompartments;
            } else if (kind == Value::Kind::array && !parentIsItem) {
                Records* records = nullptr;
                const char* element = "";
                std::size_t cap = kMaxCompartments;
                if (where == "compartimentos") {
                    records = &compartments;
                    element = "compartimento";
                } else if (where == "aberturas") {
                    records = &openings;
                    element = "abertura";
                    cap = kMaxOpenings;
                } else if (where == "avarias") {
                    records = &damageCases;
                    element = "avaria";
                    cap = kMaxProjectDamageCases;
                } else if (where == "condicao.tanques") {
                    records = &(parentSlot ? parentSlot : &single)->tanks;
                    element = "tanque";
                }
                if (records) {
                    *records = Records{};
                    records->seen = true;
                    f.list = List::records;
                    f.records = records;
                    f.cap = cap;
                    f.where = where;
                    f.elementWhere = element;
                }
            }
        }
        // Pushed even when the value goes nowhere, so its closing event pops the right frame.
        frames_.push_back(std::move(f));
        return true;
    }

    bool close() {
        const bool wasItem = frames_.back().isItem;
        ConditionSlot* slot = frames_.back().slot;
        frames_.pop_back();
        // An item is read only once its object is complete.
        if (wasItem) noteItem(*slot, pendingItem_);
        return true;
    }

    bool countElement(Frame& f) {
        if (f.list == List::items) {
            // Counted before the element is stored: once kMaxItems items have been counted, the
            // next element stops the parse.
            if (++f.slot->itemCount > kMaxItems)
                return stop("Projeto inválido: o campo \"" + f.slot->where + ".itens\" tem itens demais.");
        } else if (f.list == List::conditions) {
            // Checked before the new slot is added, so at most kMaxProjectConditions slots ever
            // exist.
            if (conditions.size() >= kMaxProjectConditions)
                return stop("Projeto inválido: o campo \"condicoes\" tem condições demais.");
        } else if (f.list == List::records) {
            if (f.records->values.size() >= f.cap)
                return stop("Projeto inválido: o campo \"" + recordsName(f) + "\" tem elementos demais.");
        } else if (windage.size() >= kMaxWindageElements) {
            return stop("Projeto inválido: o campo \"vento.elementos\" tem elementos demais.");
        }
        return true;
    }

    // A list of records named as the file names it ("condicoes[2].tanques").
    std::string recordsName(const Frame& f) const {
        // A tank list belongs to a condition, so its name is found through the slot that owns it.
        for (const ConditionSlot& c : conditions)
            if (f.records == &c.tanks) return c.where + ".tanques";
        return f.records == &single.tanks ? "condicao.tanques" : f.where;
    }

    // An element that is not an object: named in the first refusal of its list.
    void notObject(Frame& f) {
        if (f.list == List::items) {
            // An empty Value goes to readItem, which refuses it as not an object under the item's
            // index.
            noteItem(*f.slot, Value{});
        } else if (f.list == List::records) {
            // An empty record is still appended, so later elements keep their right indexes.
            f.records->values.emplace_back();
            if (f.records->error.empty())
                f.records->error = "Projeto inválido: o campo \"" + recordsName(f) + "[" +
                                   std::to_string(f.records->values.size()) + "]\" deve ser um objeto.";
        } else if (f.list == List::conditions) {
            conditions.push_back({});
            conditions.back().where = "condicoes[" + std::to_string(conditions.size()) + "]";
            if (conditionError.empty())
                conditionError = "Projeto inválido: o campo \"" + conditions.back().where + "\" deve ser um objeto.";
        } else {
            windage.emplace_back();
            if (windageError.empty())
                windageError = "Projeto inválido: o campo \"vento.elementos[" + std::to_string(windage.size()) +
                               "]\" deve ser um objeto.";
        }
    }

    // Items after the first refused one are not read. The index is the item's 1-based position,
    // since every item before a refusal was accepted.
    void noteItem(ConditionSlot& c, Value item) {
        const std::size_t index = c.items.size() + 1;
        if (!c.itemError.empty()) return;
        try {
            c.items.push_back(readItem(item, c.where + ".itens[" + std::to_string(index) + "]"));
        } catch (const Invalid& e) {
            c.itemError = e.message;
        }
    }

    // Returning false makes sax_parse stop; the message names the list that overflowed.
    bool stop(std::string message) {
        abortError = std::move(message);
        return false;
    }
};

// The format and the version, when the root has them as they should be;
// else the message that refuses the file.
std::string formatProblem(const Value& root) {
    // Judged on whatever root was read, even when the parse stopped early.
    const Value* formato = root.find("formato");
    if (root.kind != Value::Kind::object || !formato || formato->kind != Value::Kind::string ||
        formato->s != kProjectFormat)
        return kNotAProject;
    const Value* version = root.find("versao");
    if (!version) return "Projeto inválido: o campo \"versao\" está faltando.";
    if (version->kind != Value::Kind::integer) return "Projeto inválido: o campo \"versao\" deve ser um número inteiro.";
    // A version too large for a long long is newer than any this program reads, and is shown as
    // "?".
    if (version->i > kProjectVersion || !version->intFits)
        return "O projeto é de uma versão mais nova do formato (" +
               (version->intFits ? std::to_string(version->i) : std::string("?")) + ") do que este programa lê (" +
               std::to_string(kProjectVersion) + ").";
    if (version->i < 1) return "Projeto inválido: o campo \"versao\" deve ser 1 ou maior.";
    return {};
}

// The records of a list the reader kept: refused when it is no list or an
// element is no object.
std::deque<Value>& recordList(Value& obj, const char* key, const std::string& where, Records& records) {
    // The member must be an array that the reader took as this record list.
    if (field(obj, key, where).kind != Value::Kind::array || !records.seen) invalid(path(where, key), "deve ser uma lista.");
    // The first element that was not an object refuses the whole file.
    if (!records.error.empty()) throw Invalid{records.error};
    return records.values;
}

double optNumber(Value& obj, const char* key, const std::string& where, double fallback);
Value* optObject(Value& obj, const char* key, const std::string& where);

// The fields of a condition, version 1's all required; version 2's only the
// mode and its value, the rest as a new window shows them.
ConditionInputs readCondition(ConditionSlot& slot, bool strict, bool& applied) {
    // `strict` (version 1) makes every field required; in version 2 only "modo" and the mode's own
    // value are.
    Value& c = slot.value;
    const std::string& cw = slot.where;
    ConditionInputs in;
    // A field that is not required is read only when present, but a present field of the wrong
    // type is still refused.
    const auto num = [&](const char* key, double fallback) {
        return strict || c.find(key) ? number(c, key, cw) : fallback;
    };
    const auto flag = [&](const char* key, bool fallback) {
        return strict || c.find(key) ? boolean(c, key, cw) : fallback;
    };
    const std::string mode = text(c, "modo", cw);
    if (mode == "calado")
        in.immersion = ImmersionMode::Calado;
    else if (mode == "deslocamento")
        in.immersion = ImmersionMode::Deslocamento;
    else
        invalid(cw + ".modo", "deve ser \"calado\" ou \"deslocamento\".");
    // The mode's value is required; items, when used, make the mass.
    const bool byDraft = in.immersion == ImmersionMode::Calado;
    // In version 2, "usarItens" true lets the items give the mass, so neither draft nor
    // displacement is then required. A non-boolean value counts as false here and is refused by
    // the flag read below.
    const bool byItems = !strict && c.find("usarItens") && c.find("usarItens")->kind == Value::Kind::boolean &&
                         c.find("usarItens")->b;
    // For example, version 2 in "calado" mode without items requires "calado", while "desloc" is
    // optional with a default of 0.
    in.calado = strict || (byDraft && !byItems) ? number(c, "calado", cw) : num("calado", 0.0);
    in.desloc = strict || (!byDraft && !byItems) ? number(c, "desloc", cw) : num("desloc", 0.0);
    in.rho = num("rho", in.rho);
    in.trimLivre = flag("trimLivre", in.trimLivre);
    in.trimFixo = num("trimFixo", in.trimFixo);
    // The CG must be exactly three finite numbers. A longer list kept three elements but is
    // flagged too long, so it is refused too.
    if (strict || c.find("CG")) {
        const Value& cg = field(c, "CG", cw);
        if (cg.kind != Value::Kind::array || cg.elements.size() != 3 || cg.tooManyElements)
            invalid(cw + ".CG", "deve ser uma lista de três números.");
        for (const Value& x : cg.elements)
            if (!isNumber(x) || !std::isfinite(x.d)) invalid(cw + ".CG", "deve ser uma lista de três números.");
        in.CGx = cg.elements[0].d;
        in.CGy = cg.elements[1].d;
        in.CGz = cg.elements[2].d;
    }
    in.ppGiven = flag("ppDadas", in.ppGiven);
    in.ap = num("ap", in.ap);
    in.fp = num("fp", in.fp);
    in.usarItens = flag("usarItens", in.usarItens);
    if (strict || c.find("itens")) {
        const Value& items = field(c, "itens", cw);
        if (items.kind != Value::Kind::array) invalid(cw + ".itens", "deve ser uma lista.");
        // Items were parsed as they streamed by; the first refused one refuses the condition only
        // when "itens" is present.
        if (!slot.itemError.empty()) throw Invalid{slot.itemError};
        in.itens = std::move(slot.items);
    }
    // Tank fillings are optional in both versions.
    if (c.find("tanques")) {
        for (std::size_t k = 0; Value& t : recordList(c, "tanques", cw, slot.tanks)) {
            const std::string where = cw + ".tanques[" + std::to_string(++k) + "]";
            in.tanques.push_back({text(t, "nome", where), number(t, "porcentagem", where)});
        }
    }
    if (c.find("superficieLivre")) {
        const std::optional<FreeSurfaceMode> surface = freeSurfaceModeOf(text(c, "superficieLivre", cw));
        if (!surface) invalid(cw + ".superficieLivre", "deve ser \"fsm\", \"shift\" ou \"none\".");
        in.superficieLivre = *surface;
    }
    // Required in version 1; optional in version 2, defaulting to false.
    applied = flag("aplicada", false);
    return in;
}

// A bound of a compartment: a number, or null (or absent) for the hull's own extent.
std::optional<double> bound(Value& obj, const char* key, const std::string& where) {
    // An explicit null means the same as absence: the hull's own extent.
    const Value* v = obj.find(key);
    if (!v || v->kind == Value::Kind::null) return std::nullopt;
    return number(obj, key, where);
}

// The ship's compartments, openings, damage cases and their criteria; each
// absent list empty, absent criteria the defaults.
void readSpaces(Reader& r, Project& p) {
    Value& j = r.root;
    ShipSpaces& s = p.spaces;
    if (j.find("compartimentos"))
        for (std::size_t k = 0; Value& v : recordList(j, "compartimentos", "", r.compartments)) {
            const std::string where = "compartimentos[" + std::to_string(++k) + "]";
            Compartment c;
            c.name = text(v, "nome", where);
            c.xAft = number(v, "xRe", where);
            c.xFwd = number(v, "xVante", where);
            c.yMin = bound(v, "yMin", where);
            c.yMax = bound(v, "yMax", where);
            c.zMin = bound(v, "zMin", where);
            c.zMax = bound(v, "zMax", where);
            // A compartment's permeability defaults to 1.0 when absent.
            c.permeability = optNumber(v, "permeabilidade", where, 1.0);
            c.density = bound(v, "densidade", where);
            s.compartments.push_back(std::move(c));
        }
    if (j.find("aberturas"))
        for (std::size_t k = 0; Value& v : recordList(j, "aberturas", "", r.openings)) {
            const std::string where = "aberturas[" + std::to_string(++k) + "]";
            s.openings.push_back({text(v, "nome", where), number(v, "x", where), number(v, "y", where),
                                  number(v, "z", where)});
        }
    if (j.find("avarias"))
        for (std::size_t k = 0; Value& v : recordList(j, "avarias", "", r.damageCases)) {
            const std::string where = "avarias[" + std::to_string(++k) + "]";
            DamageCase d;
            d.name = text(v, "nome", where);
            // Names are kept up to kMaxCompartments; a longer list is refused as having too many.
            Value& names = field(v, "compartimentos", where);
            if (names.kind != Value::Kind::array) invalid(where + ".compartimentos", "deve ser uma lista de textos.");
            if (names.tooManyElements) invalid(where + ".compartimentos", "tem compartimentos demais.");
            for (Value& n : names.elements) {
                if (n.kind != Value::Kind::string) invalid(where + ".compartimentos", "deve ser uma lista de textos.");
                d.compartments.push_back(std::move(n.s));
            }
            s.damageCases.push_back(std::move(d));
        }
    if (Value* c = optObject(j, "criteriosAvaria", "")) {
        DamageCriteria& k = s.damageCriteria;
        k.range = optNumber(*c, "alcance", "criteriosAvaria", k.range);
        k.gzMax = optNumber(*c, "gzMax", "criteriosAvaria", k.gzMax);
        k.area = optNumber(*c, "area", "criteriosAvaria", k.area);
        k.heel = optNumber(*c, "banda", "criteriosAvaria", k.heel);
    }
    // Checked on the assembled project, the conditions' tank fillings included, so this has to run
    // after the conditions are read.
    if (auto problem = spacesProblem(p)) throw Invalid{problem->message};
}


// Version 1: "cotas" with the offsets text, one condition and the edit texts, all required. No
// ship identification, weather or spaces are read.
Project fromVersion1(Reader& r, const std::string& name) {
    Value& j = r.root;
    Project p;
    Value& cotas = object(j, "cotas", "");
    p.offsetsName = text(cotas, "arquivo", "cotas");
    p.offsets = text(cotas, "texto", "cotas");
    p.hullKind = ProjectHull::offsets;  // always an offsets text, whatever the file was called

    // The condition object is moved into the slot that already holds the items streamed during the
    // parse.
    r.single.value = std::move(object(j, "condicao", ""));
    p.condition = readCondition(r.single, true, p.applied);
    // The condition's name is the given one, else the offsets file's name without its extension,
    // else "Condição 1".
    const std::string conditionName = name.empty() ? report::stemName(p.offsetsName) : name;
    p.conditions = {{conditionName.empty() ? std::string("Condição 1") : conditionName, p.condition, p.applied}};

    texts(object(j, "analise_grandes_angulos", ""), kProjectSweepKeys, p.sweep, "analise_grandes_angulos");
    Value& imo = object(j, "imo", "");
    p.imoOriginal = boolean(imo, "originais", "imo");
    texts(object(imo, "criterios", "imo"), kProjectImoKeys, p.imo, "imo.criterios");
    texts(object(j, "grade", ""), kProjectGridKeys, p.grid, "grade");
    return p;
}

// The optional members of version 2: absent, the default stays.
double optNumber(Value& obj, const char* key, const std::string& where, double fallback) {
    return obj.find(key) ? number(obj, key, where) : fallback;
}
bool optBoolean(Value& obj, const char* key, const std::string& where, bool fallback) {
    return obj.find(key) ? boolean(obj, key, where) : fallback;
}
// An absent text is empty.
std::string optText(Value& obj, const char* key, const std::string& where) {
    return obj.find(key) ? text(obj, key, where) : std::string();
}
Value* optObject(Value& obj, const char* key, const std::string& where) {
    return obj.find(key) ? &object(obj, key, where) : nullptr;
}
template <std::size_t N>
void optTexts(Value* obj, const std::array<const char*, N>& keys, std::array<std::string, N>& out,
              const std::string& where) {
    // An absent object leaves every default; a present one sets only the members it has.
    if (obj == nullptr) return;
    for (std::size_t k = 0; k < N; ++k)
        if (obj->find(keys[k])) out[k] = text(*obj, keys[k], where);
}

// Any accepted version above 1. "casco" is required, and its "tipo" decides between an offsets
// text and base64 STL bytes.
Project fromVersion2(Reader& r) {
    Value& j = r.root;
    Project p;
    Value& casco = object(j, "casco", "");
    p.offsetsName = optText(casco, "arquivo", "casco");
    const std::string kind = text(casco, "tipo", "casco");
    HullFileOptions& io = p.importOptions;
    if (kind == "cotas") {
        p.hullKind = ProjectHull::offsets;
        p.offsets = text(casco, "texto", "casco");
        io.keepOrder = optBoolean(casco, "manterOrdem", "casco", false);
    } else if (kind == "stl") {
        p.hullKind = ProjectHull::stl;
        // The STL bytes travel as base64 inside the JSON text; invalid base64 refuses the file.
        std::optional<std::string> bytes = decodeBase64(text(casco, "base64", "casco"));
        if (!bytes) invalid("casco.base64", "não é um texto base64 válido.");
        p.offsets = std::move(*bytes);
        io.slice.scale = optNumber(casco, "escala", "casco", io.slice.scale);
        if (casco.find("balizas")) {
            const Value& v = *casco.find("balizas");
            // Must be an integer from 2 to kMaxSliceStations; a float such as 20.0 is refused.
            if (v.kind != Value::Kind::integer || !v.intFits || v.i < 2 || v.i > kMaxSliceStations)
                invalid("casco.balizas", ("deve ser um número inteiro de 2 a " + std::to_string(kMaxSliceStations) + ".").c_str());
            io.slice.stations = int(v.i);
        }
        if (casco.find("espacamento")) {
            const std::string spacing = text(casco, "espacamento", "casco");
            if (spacing == "uniforme")
                io.slice.spacing = StationSpacing::even;
            else if (spacing == "extremidades")
                io.slice.spacing = StationSpacing::ends;
            else
                invalid("casco.espacamento", "deve ser \"uniforme\" ou \"extremidades\".");
        }
    } else {
        invalid("casco.tipo", "deve ser \"cotas\" ou \"stl\".");
    }

    // Required: a list of objects holding at least one condition.
    const Value& list = field(j, "condicoes", "");
    if (list.kind != Value::Kind::array || !r.conditionsSeen) invalid("condicoes", "deve ser uma lista.");
    if (!r.conditionError.empty()) throw Invalid{r.conditionError};
    if (r.conditions.empty()) invalid("condicoes", "deve ter ao menos uma condição.");
    for (ConditionSlot& slot : r.conditions) {
        ProjectCondition c;
        // In version 2 each condition needs a name.
        c.name = text(slot.value, "nome", slot.where);
        c.inputs = readCondition(slot, false, c.applied);
        p.conditions.push_back(std::move(c));
    }
    if (const Value* v = j.find("condicaoAtual")) {
        // When absent, the first condition is current; when given, it must index an existing one,
        // from 0 to 2 for three conditions.
        if (v->kind != Value::Kind::integer || !v->intFits || v->i < 0 || std::size_t(v->i) >= p.conditions.size())
            invalid("condicaoAtual", ("deve ser um número inteiro de 0 a " + std::to_string(p.conditions.size() - 1) + ".").c_str());
        p.current = std::size_t(v->i);
    }
    // The shown condition is mirrored into `condition` and `applied`, as Project expects.
    p.condition = p.conditions[p.current].inputs;
    p.applied = p.conditions[p.current].applied;

    if (Value* n = optObject(j, "navio", "")) {
        ShipIdentification& s = p.ship;
        // Each identification text is optional and empty when absent.
        const std::pair<const char*, std::string*> fields[] = {
            {"nome", &s.name},           {"numeroIMO", &s.imoNumber},     {"armador", &s.owner},
            {"estaleiro", &s.builder},   {"documento", &s.document},      {"revisao", &s.revision},
            {"elaborado", &s.preparedBy}, {"elaboradoData", &s.preparedOn}, {"verificado", &s.checkedBy},
            {"verificadoData", &s.checkedOn}, {"aprovado", &s.approvedBy}, {"aprovadoData", &s.approvedOn}};
        for (const auto& [key, out] : fields) *out = optText(*n, key, "navio");
    }
    if (Value* v = optObject(j, "vento", "")) {
        WeatherInputs& w = p.weather;
        // "usar" defaults to false; each other weather input that is absent keeps WeatherInputs'
        // default.
        p.weatherChecked = optBoolean(*v, "usar", "vento", false);
        w.P = optNumber(*v, "P", "vento", w.P);
        if (v->find("elementos")) {
            if (v->find("elementos")->kind != Value::Kind::array || !r.windageSeen)
                invalid("vento.elementos", "deve ser uma lista.");
            if (!r.windageError.empty()) throw Invalid{r.windageError};
            for (std::size_t k = 0; k < r.windage.size(); ++k) {
                const std::string where = "vento.elementos[" + std::to_string(k + 1) + "]";
                Value& e = r.windage[k];
                w.windage.push_back({text(e, "nome", where), number(e, "area", where), number(e, "altura", where)});
            }
        }
        w.Ak = optNumber(*v, "Ak", "vento", w.Ak);
        w.sharpBilge = optBoolean(*v, "bojoEmQuina", "vento", w.sharpBilge);
        // A null "phif" keeps the default, just as an absent one does.
        if (const Value* phif = v->find("phif"); phif && phif->kind != Value::Kind::null)
            w.phif = number(*v, "phif", "vento");
        w.zHalfDraft = optBoolean(*v, "zMeioCalado", "vento", w.zHalfDraft);
        w.step = optNumber(*v, "passo", "vento", w.step);
    }

    // Edit texts keep the new-window defaults for every key absent.
    optTexts(optObject(j, "analise_grandes_angulos", ""), kProjectSweepKeys, p.sweep, "analise_grandes_angulos");
    if (Value* imo = optObject(j, "imo", "")) {
        p.imoOriginal = optBoolean(*imo, "originais", "imo", p.imoOriginal);
        optTexts(optObject(*imo, "criterios", "imo"), kProjectImoKeys, p.imo, "imo.criterios");
    }
    optTexts(optObject(j, "grade", ""), kProjectGridKeys, p.grid, "grade");
    // Spaces come last, because their checks cover the conditions' tank fillings.
    readSpaces(r, p);
    return p;
}

}  // namespace

ProjectRead readProject(std::string_view text, const std::string& name) {
    ProjectRead r;
    Reader reader;
    const bool parsed = json::sax_parse(text.begin(), text.end(), &reader);
    // What the file claims to be decides first: a file that is no project of
    // ours, or of a newer format, is refused as such whatever else is wrong.
    std::string problem = formatProblem(reader.root);
    // A syntax error gets the malformed-text message. When this reader stopped the parse, its
    // message stands only if the root read so far is a project of ours; otherwise the file is
    // refused as no project, for example when the limit is hit before "formato" appears.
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
        // Safe to dereference, because formatProblem has already found "versao". Version 1 goes to
        // fromVersion1; every other accepted version goes to fromVersion2.
        r.project = reader.root.find("versao")->i == 1 ? fromVersion1(reader, name) : fromVersion2(reader);
    } catch (const Invalid& e) {
        r.error = e.message;
    }
    return r;
}

ProjectRead readProjectFile(const std::string& path) {
    ProjectRead r;
    const std::string unreadable = "Não foi possível ler o projeto: " + path;
    // The file is read whole, up to kMaxProjectBytes; a larger file is refused before any parsing.
    const FileRead file = readFileWhole(path, kMaxProjectBytes);
    // The project file's name without its extension names a version 1 condition.
    if (file.ok()) return readProject(file.contents, report::stemName(path));
    r.error = file.failure == ReadFailure::tooLarge ? "O projeto é grande demais: " + path : unreadable;
    return r;
}

}  // namespace tavrels
