/*
 * Reads an STL mesh, binary or text, into a flat list of triangle corners (three per triangle), or
 * into an StlMesh whose error holds a message. readStl refuses empty or oversized input, then
 * takes the binary form when the count at byte 80 matches the size exactly. Otherwise it takes the
 * text form when the data starts with "solid", and otherwise it refuses with a message on the
 * size. In text, Words feeds readText one word at a time and counts lines for its syntax messages.
 * Both readers refuse any NaN, infinite or beyond-float coordinate.
 */
#include "geometry/stl.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/read_file.h"

namespace tavrels {

namespace {

// An 80-byte header, then a 4-byte triangle count, so triangles start at byte 84. Each is 50
// bytes: a normal and three vertices of 12 bytes each, then 2 more bytes.
constexpr std::size_t kHeader = 80;
constexpr std::size_t kBinaryStart = 84;
constexpr std::size_t kFacetBytes = 50;

StlMesh refuse(std::string message) {
    StlMesh m;
    m.error = std::move(message);
    return m;
}

// Assembles the bytes least significant first, whatever the host's byte order; the unsigned char
// cast keeps bytes above 0x7F from sign-extending.
std::uint32_t le32(const char* p) {
    const auto b = [p](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// Precondition: c holds exactly kBinaryStart + kFacetBytes * count bytes, as readStl checks. For
// example, triangle 2, vertex 1, coordinate 2 is read at 84 + 100 + 12 + 12 + 8 = 216.
StlMesh readBinary(std::string_view c, std::size_t count) {
    StlMesh m;
    m.corners.reserve(3 * count);
    for (std::size_t t = 0; t < count; ++t) {
        const char* facet = c.data() + kBinaryStart + t * kFacetBytes + 12;  // past the normal
        for (int k = 0; k < 3; ++k) {
            std::array<float, 3> v{};
            for (int a = 0; a < 3; ++a) {
                v[a] = std::bit_cast<float>(le32(facet + 12 * k + 4 * a));
                if (!std::isfinite(v[a])) return refuse(kMsgStlNotFinite);
            }
            m.corners.push_back({v[0], v[1], v[2]});
        }
    }
    // A declared count of zero leaves no corners.
    if (m.corners.empty()) return refuse(kMsgStlNoTriangles);
    return m;
}

// The words of a text STL, with the line each starts on.
class Words {
public:
    explicit Words(std::string_view c) : c_(c) {}
    // Skips whitespace before the word, so line() afterwards gives the line the word starts on, or
    // the last line when the input ran out.
    bool next(std::string_view& w) {
        while (pos_ < c_.size() && isSpace(c_[pos_])) {
            if (c_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ >= c_.size()) return false;
        const std::size_t b = pos_;
        while (pos_ < c_.size() && !isSpace(c_[pos_])) ++pos_;
        w = c_.substr(b, pos_ - b);
        return true;
    }
    // The rest of the line (a solid's name), skipped.
    void skipLine() {
        while (pos_ < c_.size() && c_[pos_] != '\n') ++pos_;
    }
    std::size_t line() const { return line_; }

private:
    static bool isSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v'; }
    std::string_view c_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

std::string syntaxError(std::size_t line, std::string_view expected) {
    return "O arquivo STL (texto) não pôde ser lido na linha " + std::to_string(line) + ": esperava-se " +
           std::string(expected) + ".";
}

// A number as STL writers print it ("-1.5e+01", "+0.25"): locale-free; NaN,
// infinities and values beyond a float are refused.
bool parseCoordinate(std::string_view w, float& out, bool& finite) {
    // from_chars takes no leading '+', so "+0.25" is parsed as "0.25"; a lone "+" becomes empty
    // and is refused below.
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v, std::chars_format::general);
    // The whole word must be a number: "1.5x" is a syntax error.
    if (ptr != w.data() + w.size() || w.empty()) return false;
    // An overflowing value still counts as a number, so the caller reports kMsgStlNotFinite rather
    // than a syntax error.
    if (ec == std::errc::result_out_of_range) {
        finite = false;
        return true;
    }
    if (ec != std::errc{}) return false;
    // A value such as 1e39 fits a double but not a float, so it is not finite here.
    finite = std::isfinite(v) && std::fabs(v) <= double(FLT_MAX);
    out = finite ? static_cast<float>(v) : 0.0f;
    return true;
}

StlMesh readText(std::string_view c) {
    StlMesh m;
    Words words(c);
    std::string_view w;
    const auto expect = [&](std::string_view word) { return words.next(w) && w == word; };
    bool anySolid = false;
    // Several solids may follow one another; the corners of all of them go into one list.
    while (words.next(w)) {
        if (w != "solid") return refuse(syntaxError(words.line(), "\"solid\""));
        anySolid = true;
        words.skipLine();
        while (true) {
            if (!words.next(w)) return refuse(syntaxError(words.line(), "\"endsolid\""));
            if (w == "endsolid") {
                words.skipLine();
                break;
            }
            if (w != "facet") return refuse(syntaxError(words.line(), "\"facet\" ou \"endsolid\""));
            if (!expect("normal")) return refuse(syntaxError(words.line(), "\"normal\""));
            // The normal is parsed only for syntax: a non-finite normal is not refused, and its
            // value is dropped.
            for (int i = 0; i < 3; ++i) {
                float ignored = 0.0f;
                bool finite = true;
                if (!words.next(w) || !parseCoordinate(w, ignored, finite))
                    return refuse(syntaxError(words.line(), "um número"));
            }
            if (!expect("outer") || !expect("loop")) return refuse(syntaxError(words.line(), "\"outer loop\""));
            for (int k = 0; k < 3; ++k) {
                if (!expect("vertex")) return refuse(syntaxError(words.line(), "\"vertex\""));
                std::array<float, 3> v{};
                for (float& a : v) {
                    bool finite = true;
                    if (!words.next(w) || !parseCoordinate(w, a, finite))
                        return refuse(syntaxError(words.line(), "um número"));
                    if (!finite) return refuse(kMsgStlNotFinite);
                }
                m.corners.push_back({v[0], v[1], v[2]});
            }
            if (!expect("endloop")) return refuse(syntaxError(words.line(), "\"endloop\""));
            if (!expect("endfacet")) return refuse(syntaxError(words.line(), "\"endfacet\""));
        }
    }
    if (!anySolid) return refuse(kMsgStlEmpty);
    if (m.corners.empty()) return refuse(kMsgStlNoTriangles);
    return m;
}

bool startsWithSolid(std::string_view c) {
    std::size_t i = 0;
    while (i < c.size() && (c[i] == ' ' || c[i] == '\t' || c[i] == '\r' || c[i] == '\n')) ++i;
    // "solid" must be followed by whitespace or the end, so "solidx" is not taken as text.
    return c.substr(i, 5) == "solid" && (i + 5 == c.size() || std::isspace(static_cast<unsigned char>(c[i + 5])));
}

}  // namespace

StlMesh readStl(std::string_view c) {
    if (c.empty()) return refuse(kMsgStlEmpty);
    if (c.size() > kMaxStlFileBytes) return refuse(kMsgStlTooLarge);
    // Binary files may begin with "solid" too: the size decides first.
    if (c.size() >= kBinaryStart) {
        const std::size_t count = le32(c.data() + kHeader);
        // For example, a count of 2 matches only a size of 84 + 2 * 50 = 184 bytes.
        if (kBinaryStart + kFacetBytes * count == c.size()) return readBinary(c, count);
    }
    if (startsWithSolid(c)) return readText(c);
    // Neither text nor long enough to hold a binary header.
    if (c.size() < kBinaryStart)
        return refuse("O arquivo STL está truncado: " + std::to_string(c.size()) +
                      " bytes, menos que o cabeçalho de um STL binário (84 bytes).");
    const std::size_t count = le32(c.data() + kHeader);
    // For example, 200 bytes would fit (200 - 84) / 50 = 2 triangles.
    return refuse("O arquivo STL binário declara " + std::to_string(count) + " triângulos, mas o seu tamanho (" +
                  std::to_string(c.size()) + " bytes) não corresponde: " +
                  std::to_string((c.size() - kBinaryStart) / kFacetBytes) + " triângulos caberiam nele.");
}

StlMesh readStlFile(const std::string& path) {
    const std::string unreadable = "Não foi possível ler o arquivo STL: " + path;
    // Read in chunks up to the limit: a device or a pipe has no size to ask.
    const FileRead file = readFileWhole(path, kMaxStlFileBytes);
    // An oversized file gets its own message; any other failure gets the generic one with the
    // path.
    if (file.failure == ReadFailure::tooLarge) return refuse(kMsgStlTooLarge);
    if (!file.ok()) return refuse(unreadable);
    return readStl(file.contents);
}

}  // namespace tavrels
