/*
 * Holds the conventions every subcommand shares: JSON number helpers, one strict rule for decimal
 * and whole-number text, and the run wrappers that print a body's result and record its exit
 * status. runCommandLine adds --format and the import options to each subcommand, attaches the
 * number checks, parses, and returns the status a run wrapper left in g_status, or a refusal or
 * output-failure code. The file-level globals carry the parsed options to importOptions,
 * importOverrides and run, so those read meaningful values only once parsing has reached the
 * chosen subcommand's callback.
 */
#include "cli_common.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "hydrostatics/rotation.h"

namespace tavrels::cli {

namespace {
// Status of the last run or runText call; runCommandLine returns it when parsing ends without an
// exception.
int g_status = 0;
std::string g_format = "json";  // --format of the subcommand that runs
HullFileOptions g_import;         // how the subcommand that runs reads its hull
std::string g_spacing = "even";
// The import options of all subcommands; importOverrides reads each one's count, which is nonzero
// only for an option that appears on the parsed command line.
std::vector<CLI::Option*> g_importOptions;  // of every subcommand: the one that runs has them counted
}

// to_chars gives the float's shortest round-trip text, and reading that text back as a double
// turns 0.1f into the double 0.1. If to_chars fails, d keeps the plainly widened value.
nlohmann::ordered_json jnum(float v) {
    if (!std::isfinite(v)) return nullptr;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    if (ec == std::errc{}) std::from_chars(buf, end, d);
    return d;
}

nlohmann::ordered_json jnum(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

nlohmann::ordered_json jpoint(const TPoint3D& p) { return nlohmann::ordered_json::array({jnum(p.X), jnum(p.Y), jnum(p.Z)}); }

nlohmann::ordered_json jpoints(const TPoint3DDynArray& pts) {
    auto a = nlohmann::ordered_json::array();
    for (const auto& p : pts) a.push_back(jpoint(p));
    return a;
}

nlohmann::ordered_json jnums(const std::vector<double>& v) {
    auto a = nlohmann::ordered_json::array();
    for (double d : v) a.push_back(jnum(d));
    return a;
}

// Works on a copy of the station cloud; each station is rotated in place by heelDeg about the roll
// axis built from Depth, T0 and Loa.
Hull heeledHull(const HullModel& h, double heelDeg, double T0) {
    Hull hull = h.Nuvem;
    const RotationAxes axes{h.Depth, T0, h.Loa};
    for (auto& station : hull) rotCASCO(station, heelDeg, RotationAxis::roll, axes);
    return hull;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A whole number, for integer options: an optional "-" and digits.
std::optional<std::string> integerNumberError(std::string_view text) {
    // Skips one leading minus; empty text or a lone "-" leaves no digits and is refused at once.
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    if (i == text.size()) return quoted(text) + " is not a whole number";
    for (; i < text.size(); ++i)
        if (!isDigit(text[i])) return quoted(text) + " is not a whole number";
    // The shape is already only digits, so a from_chars failure here can only mean the value does
    // not fit a long long.
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || ptr != text.data() + text.size()) return quoted(text) + " is out of range";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> decimalNumberError(std::string_view text) {
    const std::string notNumber =
        quoted(text) + " is not a finite decimal number written with a point (such as 4, -0.5 or 1.2e3)";
    // The shape first: from_chars alone would take "inf", "nan" and "1e" as numbers.
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    std::size_t digits = 0;
    bool point = false;
    // Digits and at most one point in any order, so ".5" and "5." pass; a second point stops the
    // scan and the leftover check below refuses it.
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone "-" or "." has no digits and is refused.
    if (digits == 0) return notNumber;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are refused.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        for (; i < n && isDigit(text[i]); ++i) ++expDigits;
        if (expDigits == 0) return notNumber;
    }
    // Anything left over, such as a comma, a second point or a letter, refuses the whole text.
    if (i != n) return notNumber;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + n, v, std::chars_format::general);
    // A well-formed text whose value exceeds a double, such as "1e999", gets its own message.
    if (ec == std::errc::result_out_of_range) return quoted(text) + " is beyond the range of a number";
    if (ec != std::errc{} || ptr != text.data() + n || !std::isfinite(v)) return notNumber;
    return std::nullopt;
}

std::optional<double> parseDecimalNumber(std::string_view text) {
    if (decimalNumberError(text)) return std::nullopt;
    double v = 0.0;
    // The text passed the check above, so it parses whole and the result needs no second test.
    std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    return v;
}

namespace {

// Why a list is refused, or nothing when it holds `count` numbers.
std::optional<std::string> numberListError(std::string_view text, std::size_t count) {
    // Splits on every comma and keeps empty parts: "1,,2" gives three parts, the middle one empty,
    // which then fails the number rule.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // The count is checked first, so "1,2" given for a three-number list reports the wrong length,
    // not a number error.
    if (parts.size() != count)
        return quoted(text) + " is not a list of " + std::to_string(count) + " numbers separated by commas";
    for (std::string_view part : parts)
        if (auto e = decimalNumberError(part)) return "in " + quoted(text) + ": " + *e;
    return std::nullopt;
}

}  // namespace

std::vector<double> parseNumberList(const std::string& text, std::size_t count, const std::string& option) {
    if (auto e = numberListError(text, count)) throw CLI::ValidationError(option.empty() ? *e : option + ": " + *e);
    std::vector<double> out;
    std::size_t start = 0;
    // numberListError has proved there are exactly count valid parts, so every dereferenced value
    // exists.
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        out.push_back(*parseDecimalNumber(std::string_view(text).substr(start, comma - start)));
        start = comma + 1;
    }
    return out;
}

namespace {

// The lists of numbers given as one word, by option name.
struct NumberListOption {
    const char* name;
    std::size_t count;
};
// Lists checked by option name against a fixed length, such as three numbers for --cg and two for
// --pp.
constexpr NumberListOption kNumberLists[] = {{"--cg", 3}, {"--pp", 2}, {"--drafts", 3}, {"--trims", 3}, {"--curves", 3}};

void checkOptionsOf(CLI::App& app) {
    for (CLI::Option* opt : app.get_options()) {
        const std::string type = opt->get_type_name();
        // Options are sorted by the type name CLI11 reports; any other option is matched by name
        // against kNumberLists.
        if (type == "FLOAT") {
            // CLI11 takes a non-empty string from a check as its failure message, so value_or("")
            // lets a valid number pass.
            opt->check([](const std::string& t) { return decimalNumberError(t).value_or(""); });
        } else if (type == "INT" || type == "UINT") {
            opt->check([](const std::string& t) { return integerNumberError(t).value_or(""); });
        } else {
            for (const NumberListOption& list : kNumberLists) {
                if (!opt->check_name(list.name)) continue;
                const std::size_t count = list.count;
                opt->check([count](const std::string& t) { return numberListError(t, count).value_or(""); });
            }
        }
    }
    // The filter accepts every subcommand, option groups included, so the checks reach every
    // level.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) checkOptionsOf(*sub);
}

}  // namespace

void checkNumericOptions(CLI::App& app) { checkOptionsOf(app); }

void addFormatOption(CLI::App& app) {
    // All subcommands write to the one g_format, so after parsing it holds the value given on the
    // command line, or json.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        sub->add_option("--format", g_format,
                        "Output: json (default), or csv: one table, a header row, RFC 4180, \".\" decimal point")
            ->check(CLI::IsMember({"json", "csv"}));
}

void addImportOptions(CLI::App& app) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
        // slice gets no --keep-order; every other subcommand gets all four options, bound to the
        // shared g_import and g_spacing.
        if (sub->get_name() != "slice")
            g_importOptions.push_back(sub->add_flag(
                "--keep-order", g_import.keepOrder,
                "Offsets: each station's points are its outline in the file's order, from the keel over "
                "the deck to the centreline (a bulb, a cambered deck), not re-ordered from the keel out; with "
                "--project, in place of the project's own choice"));
        g_importOptions.push_back(
            sub->add_option("--stations", g_import.slice.stations, "STL: the number of stations cut (default 101)"));
        g_importOptions.push_back(
            sub->add_option("--spacing", g_spacing, "STL: even (default) or ends: the stations closer towards the ends")
                ->check(CLI::IsMember({"even", "ends"})));
        g_importOptions.push_back(
            sub->add_option("--scale", g_import.slice.scale,
                            "STL: the mesh's unit in the hull's unit (0.001 for a mesh in millimetres; default 1)"));
    }
}

HullFileOptions importOptions() {
    HullFileOptions o = g_import;
    // --spacing is kept as text for its IsMember check and mapped here: anything but "ends" means
    // even.
    o.slice.spacing = g_spacing == "ends" ? StationSpacing::ends : StationSpacing::even;
    return o;
}

ImportOverrides importOverrides() {
    ImportOverrides o;
    const HullFileOptions given = importOptions();
    for (const CLI::Option* opt : g_importOptions) {
        // Only options that were given override the project; the rest leave their optional field
        // empty.
        if (opt->count() == 0) continue;
        if (opt->check_name("--keep-order")) o.keepOrder = given.keepOrder;
        if (opt->check_name("--stations")) o.stations = given.slice.stations;
        if (opt->check_name("--spacing")) o.spacing = given.slice.spacing;
        if (opt->check_name("--scale")) o.scale = given.slice.scale;
    }
    return o;
}

ImportResult importHullFile(const std::string& file) { return importHull(file, 0.0, importOptions()); }

void run(const std::function<nlohmann::ordered_json()>& body, const TableOf& table) {
    run(body, table, StreamedArray{});
}

namespace {

// Text as dump(2) gives it, `pad` spaces further in after every line break.
std::string dumped(const nlohmann::ordered_json& j, std::size_t pad) {
    // error_handler_t::replace writes U+FFFD for bytes that are not UTF-8 instead of throwing.
    std::string t = j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (pad == 0) return t;
    std::string out;
    out.reserve(t.size() + t.size() / 8);
    for (char ch : t) {
        out += ch;
        // Indents each new line by pad, so an element dumped alone sits at the depth it would have
        // inside the whole document.
        if (ch == '\n') out.append(pad, ' ');
    }
    return out;
}

// The document with `tail` as its last member, written as it goes: an element
// at a time is all that is held besides the document's head.
void printWithTail(const nlohmann::ordered_json& head, const StreamedArray& tail) {
    std::string text = dumped(head, 0);
    // "{\n  ...\n}" or "{}": the members so far, without the closing brace
    const bool empty = head.empty();
    // Drops "\n}" from a non-empty dump or "}" from "{}", leaving the object open: "{\n  \"a\":
    // 1\n}" becomes "{\n  \"a\": 1".
    text.resize(text.size() - (empty ? 1 : 2));
    std::cout << text << (empty ? "\n" : ",\n") << "  " << nlohmann::ordered_json(tail.key).dump() << ": [";
    bool first = true;
    tail.items([&](const nlohmann::ordered_json& item) {
        // Each element is dumped with a pad of 4, so its inner lines line up under the four-space
        // indent the array's elements get.
        std::cout << (first ? "\n    " : ",\n    ") << dumped(item, 4);
        first = false;
    });
    // An empty tail closes as "[]" on the key's line, as dump(2) prints an empty array.
    std::cout << (first ? "]" : "\n  ]") << "\n}\n";
}

}  // namespace

void run(const std::function<nlohmann::ordered_json()>& body, const TableOf& table, const StreamedArray& tail) {
    try {
        const nlohmann::ordered_json j = body();
        if (g_format == "csv") {
            // The CSV path builds its table from the returned JSON alone; the streamed tail is
            // never printed.
            std::cout << csvText(table ? table(j) : defaultTable(j));
            g_status = 0;
            // The table cannot carry the flag the JSON has: a sweep that stopped
            // at the trim limit must not pass for a complete one.
            if (j.is_object() && j.value("aborted", false)) {
                const auto& m = j["message"];
                std::cerr << (m.is_string() ? m.get<std::string>() : std::string("aborted")) << '\n';
                // The rows are still printed, but the status tells the caller the sweep is
                // incomplete.
                g_status = kExitSweepAborted;
            }
            return;
        }
        // Paths come from the file system as bytes, not always UTF-8.
        if (tail.items && j.is_object()) {
            printWithTail(j, tail);
        } else {
            std::cout << dumped(j, 0) << '\n';
        }
        g_status = 0;
    } catch (const Refused& r) {
        std::cerr << r.message << '\n';
        // The message goes to stderr, and the status becomes 2 for main to return.
        g_status = kExitRefused;
    }
}

void runText(const std::function<std::string()>& body) {
    try {
        const std::string text = body();
        std::cout << text;
        g_status = 0;
    } catch (const Refused& r) {
        std::cerr << r.message << '\n';
        g_status = kExitRefused;
    }
}

int runCommandLine(CLI::App& app, int argc, const char* const* argv) {
    int status = 0;
    try {
        addFormatOption(app);
        addImportOptions(app);
        checkNumericOptions(app);
        // The chosen subcommand's callback, and with it run or runText, executes inside parse; its
        // status is then read from g_status.
        app.parse(argc, argv);
        status = g_status;
    } catch (const CLI::ParseError& e) {
        // --help is a ParseError too, with the exit code 0; every other is a usage error.
        status = app.exit(e) == 0 ? 0 : kExitRefused;
    } catch (const Refused& r) {
        std::cerr << r.message << '\n';
        status = kExitRefused;
    } catch (const std::exception& e) {
        std::cerr << "tavrels-cli: unexpected error: " << e.what() << '\n';
        status = kExitRefused;
    } catch (...) {
        std::cerr << "tavrels-cli: unexpected error\n";
        status = kExitRefused;
    }
    // A full disk or a closed pipe shows only when the buffer is written out:
    // without this check a lost result would exit 0.
    std::cout.flush();
    // flush reports a failing C++ stream, while fflush and ferror catch the C stdio buffer; the
    // check runs after a refusal too.
    const bool written = static_cast<bool>(std::cout) && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        std::cerr << "tavrels-cli: the output could not be written\n";
        return kExitOutputFailed;
    }
    return status;
}

int exitStatus() { return g_status; }

}  // namespace tavrels::cli
