// The items CSV reader and writer (declared in items.h).
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/csv.h"
#include "base/read_file.h"
#include "hydrostatics/csv_records.h"
#include "hydrostatics/items.h"

namespace tavrels {

namespace {

// The two accepted header layouts, matched against the header once any trailing extent columns are
// cut off.
constexpr std::array<const char*, 6> kMomentHeader = {"name", "mass", "lcg", "tcg", "vcg", "fsm"};
constexpr std::array<const char*, 8> kTankHeader = {"name", "mass", "lcg", "tcg", "vcg", "l", "b", "rho_l"};
// These two columns may follow either layout.
constexpr std::array<const char*, 2> kExtentHeader = {"x_aft", "x_fwd"};

}  // namespace

namespace detail {

// RFC 4180 records. A quoted field may hold anything, a doubled quote stands
// for one; after its closing quote only a comma or the end of the record may
// follow. A bare quote inside an unquoted field is refused too, since it
// usually means a field whose quoting went wrong.
CsvSplit splitRecords(std::string_view text, std::size_t maxRecords, std::string_view what) {
    CsvSplit out;
    // Counts physical lines, so error messages and CsvRecord::line point at the right line of the
    // text.
    std::size_t line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        CsvRecord rec;
        rec.line = line;
        bool endOfRecord = false;
        while (!endOfRecord) {
            std::string field;
            // A quoted field is read up to its closing quote. A pair of quotes inside it yields
            // one quote character.
            if (i < n && text[i] == '"') {
                // The line where the quote opened is kept, so an unclosed quote is reported there
                // and not at the end of the text.
                const std::size_t openLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // Line breaks inside a quoted field still advance the counter, so records
                    // after it keep true line numbers.
                    if (c == '\n') ++line;
                    field += c;
                    ++i;
                }
                if (!closed) {
                    out.error = "Linha " + std::to_string(openLine) + ": aspas abertas e não fechadas.";
                    return out;
                }
                // After the closing quote only a separator may follow. "ab"c is refused, while
                // "ab", or "ab" at the end of the text is accepted.
                if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    out.error = "Linha " + std::to_string(line) + ": texto depois das aspas que fecham um campo.";
                    return out;
                }
            } else {
                // An unquoted field runs up to a comma, a CR, an LF or the end of the text.
                while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') {
                        out.error = "Linha " + std::to_string(line) + ": aspas no meio de um campo sem aspas.";
                        return out;
                    }
                    field += text[i++];
                }
            }
            rec.fields.push_back(std::move(field));
            // A comma always starts another field, so a trailing comma leaves one more empty
            // field.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            // End of the record: CR LF, LF, a lone CR or the end of the text.
            if (i < n && text[i] == '\r') ++i;
            // Checking CR and LF separately lets CR LF count as one line break.
            if (i < n && text[i] == '\n') ++i;
            ++line;
            endOfRecord = true;
        }
        // A blank line, or one holding only "", splits into a single empty field and is dropped.
        // Its line number is still counted.
        const bool blank = rec.fields.size() == 1 && rec.fields[0].empty();
        if (!blank) out.records.push_back(std::move(rec));
        // One record more than maxRecords is allowed, for the header. The check runs after each
        // push, so the split stops as soon as the limit is passed.
        if (out.records.size() > maxRecords + 1) {
            out.error = "O arquivo tem " + std::string(what) + " demais (no máximo " + std::to_string(maxRecords) + ").";
            return out;
        }
    }
    return out;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// An optional "-", digits with an optional fraction, an optional exponent:
// no "+", no "inf"/"nan", no hexadecimal, no comma.
std::optional<double> parseNumber(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && s[i] == '-') ++i;
    std::size_t digits = 0;
    // Integer and fraction digits are counted together, so "5." and ".5" pass while "." and "-" do
    // not.
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
    if (i < n && s[i] == '.')
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
    if (digits == 0) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) ++exp;
        // An exponent marker needs at least one digit, so "1e" and "1e+" are refused.
        if (exp == 0) return std::nullopt;
    }
    // Any leftover character, such as a comma or a unit, refuses the text.
    if (i != n) return std::nullopt;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + n, v, std::chars_format::general);
    // An exponent too large to hold, such as 1e999, is refused here.
    if (ec != std::errc{} || ptr != s.data() + n || !std::isfinite(v)) return std::nullopt;
    return v;
}

FileText readWholeFile(const std::string& path, std::size_t maxBytes, const std::string& unreadable,
                       const std::string& tooLarge) {
    FileText res;
    FileRead file = readFileWhole(path, maxBytes);
    if (file.ok())
        res.text = std::move(file.contents);
    else
        res.error = file.failure == ReadFailure::tooLarge ? tooLarge : unreadable;
    return res;
}

}  // namespace detail

namespace {

using detail::CsvRecord;
using detail::headerIs;
using detail::parseNumber;
using detail::trimBlanks;

}  // namespace

ItemsCsvResult readItemsCsv(std::string_view text) {
    ItemsCsvResult res;
    // The mark is stripped before splitting, so the first header name compares equal.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a spreadsheet's byte-order mark
    detail::CsvSplit split = detail::splitRecords(text, kMaxItems, "itens");
    if (!split.error.empty()) {
        res.error = std::move(split.error);
        return res;
    }
    if (split.records.empty()) {
        res.error = "O arquivo de itens está vazio: falta o cabeçalho name,mass,lcg,tcg,vcg,fsm.";
        return res;
    }
    // Either layout may end with the extent "x_aft,x_fwd".
    CsvRecord header = split.records.front();
    const std::size_t n = header.fields.size();
    // The extent columns are recognised only as the last two fields, compared after trimming
    // blanks.
    const bool extent = n >= 2 && trimBlanks(header.fields[n - 2]) == kExtentHeader[0] &&
                        trimBlanks(header.fields[n - 1]) == kExtentHeader[1];
    if (extent) header.fields.resize(n - 2);
    const bool tanks = headerIs(header, kTankHeader);
    if (!tanks && !headerIs(header, kMomentHeader)) {
        res.error = "Linha " + std::to_string(header.line) +
                    ": cabeçalho inválido. Use name,mass,lcg,tcg,vcg,fsm ou name,mass,lcg,tcg,vcg,l,b,rho_l "
                    "(um ou outro seguido ou não de x_aft,x_fwd).";
        return res;
    }
    // base is the number of fields before the extent, counting the name: 6 or 8.
    const std::size_t base = tanks ? kTankHeader.size() : kMomentHeader.size();
    std::vector<const char*> columns;
    if (tanks)
        columns.assign(kTankHeader.begin(), kTankHeader.end());
    else
        columns.assign(kMomentHeader.begin(), kMomentHeader.end());
    if (extent) columns.insert(columns.end(), kExtentHeader.begin(), kExtentHeader.end());
    const std::size_t width = columns.size();
    // Maps a field index to its column name for error messages.
    const auto names = [&](std::size_t k) { return columns[k]; };

    for (std::size_t r = 1; r < split.records.size(); ++r) {
        const CsvRecord& rec = split.records[r];
        const std::string where = "Linha " + std::to_string(rec.line);
        // Every record must have exactly the header's width. Here and at each later error the
        // items already read are cleared, so a failure never returns a partial list.
        if (rec.fields.size() != width) {
            res.error = where + ": " + std::to_string(rec.fields.size()) + " campos, o cabeçalho tem " +
                        std::to_string(width) + ".";
            res.items.clear();
            return res;
        }
        WeightItem it;
        it.name = validUtf8(rec.fields[0]);
        // Value k - 1 holds field k. The widest layout, tank plus extent, has 9 values after the
        // name.
        std::array<double, 9> v{};
        std::array<bool, 9> empty{};
        for (std::size_t k = 1; k < width; ++k) {
            const std::string_view f = trimBlanks(rec.fields[k]);
            empty[k - 1] = f.empty();
            // fsm may be left empty (no free surface), and so may a tank's
            // whole surface and the extent (a point mass); every other field
            // must be a number.
            if (f.empty() && k >= 5) continue;
            const std::optional<double> num = parseNumber(f);
            if (!num) {
                res.error = where + ", campo " + names(k) + ": \"" + validUtf8(f) +
                            "\" não é um número (use ponto como separador decimal).";
                res.items.clear();
                return res;
            }
            v[k - 1] = *num;
        }
        it.mass = v[0];
        it.lcg = v[1];
        it.tcg = v[2];
        it.vcg = v[3];
        if (tanks) {
            // The error names the first empty one of the three, for example l and rho_l given with
            // b empty names b.
            const int given = int(!empty[4]) + int(!empty[5]) + int(!empty[6]);
            if (given != 0 && given != 3) {
                res.error = where + ", campo " + names(empty[4] ? 5 : empty[5] ? 6 : 7) +
                            ": dê l, b e rho_l juntos, ou deixe os três vazios.";
                res.items.clear();
                return res;
            }
            // A tank surface is used only when all three values are given. With none given the
            // item has no free surface and fsm stays 0.
            it.tank = given == 3;
            it.l = v[4];
            it.b = v[5];
            it.rhoL = v[6];
        } else {
            it.fsm = v[4];
        }
        if (extent) {
            // Since v is offset by one, in the moment layout (base 6) x_aft is v[5] and x_fwd is
            // v[6], which are columns 6 and 7.
            const std::size_t a = base - 1, f = base;  // x_aft, x_fwd in v
            if (empty[a] != empty[f]) {
                res.error = where + ", campo " + names(empty[a] ? base : base + 1) +
                            ": dê x_aft e x_fwd juntos, ou deixe os dois vazios (massa concentrada no LCG).";
                res.items.clear();
                return res;
            }
            it.spread = !empty[a];
            it.xAft = v[a];
            it.xFwd = v[f];
        }
        res.items.push_back(std::move(it));
    }
    return res;
}

ItemsCsvResult readItemsCsvFile(const std::string& path) {
    ItemsCsvResult res;
    const std::string unreadable = "Não foi possível ler o arquivo de itens: " + path;
    // Reads through readFileWhole with the items' size limit, then parses the whole text in
    // memory.
    const FileRead file = readFileWhole(path, kMaxItemsCsvBytes);
    if (file.ok()) return readItemsCsv(file.contents);
    res.error = file.failure == ReadFailure::tooLarge ? "O arquivo de itens é grande demais (mais de 16 MiB): " + path
                                                      : unreadable;
    return res;
}

}  // namespace tavrels
