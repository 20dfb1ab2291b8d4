#include "geometry/offsets.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/read_file.h"
#include "geometry/ordered_stations.h"
#include "geometry/pointarray.h"
#include "geometry/stations.h"

namespace tavrels {

namespace {

// The characters an offsets line may hold. Line ends (LF, CR LF, and a lone CR
// as some editors write) separate the lines and are not part of them.
constexpr std::array<bool, 256> makeAllowed() {
    std::array<bool, 256> t{};
    for (char c = '0'; c <= '9'; ++c) t[static_cast<unsigned char>(c)] = true;
    for (char c : {'.', '-', 'E', 'e', ' ', ',', ';'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}
constexpr std::array<bool, 256> kAllowed = makeAllowed();

bool isSeparator(char c) { return c == ' ' || c == ',' || c == ';'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
bool isAllowedByte(char c) { return kAllowed[static_cast<unsigned char>(c)] || isLineEnd(c); }

// Order of magnitude of a decimal token (position of its leading digit relative
// to the units, plus the exponent), used only to tell an overflow from an underflow.
long long decimalMagnitude(std::string_view tok) {
    std::size_t i = 0;
    if (i < tok.size() && tok[i] == '-') ++i;
    long long lead = 0;
    bool found = false;
    long long intDigits = 0;
    for (; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i) {
        if (!found && tok[i] != '0') found = true;
        if (found) ++intDigits;
    }
    if (found) {
        lead = intDigits - 1;
    } else if (i < tok.size() && tok[i] == '.') {
        ++i;
        long long zeros = 0;
        for (; i < tok.size() && tok[i] == '0'; ++i) ++zeros;
        lead = -(zeros + 1);
    }
    while (i < tok.size() && tok[i] != 'e' && tok[i] != 'E') ++i;
    long long ex = 0;
    if (i < tok.size()) {
        ++i;
        const bool neg = i < tok.size() && tok[i] == '-';
        if (neg) ++i;
        for (; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i) {
            if (ex < 100000) ex = ex * 10 + (tok[i] - '0');
        }
        if (neg) ex = -ex;
    }
    return lead + ex;
}

// Reads one whole token as a number. A token that is not entirely a number, or
// whose value a double cannot hold, is refused; a value too small for a double
// is zero, which is what four decimals make of it anyway.
bool parseNumber(std::string_view tok, double& out) {
    const char* b = tok.data();
    const char* e = tok.data() + tok.size();
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (ptr != e) return false;
    if (ec == std::errc::result_out_of_range) {
        if (decimalMagnitude(tok) >= 0) return false;
        v = 0.0;
    } else if (ec != std::errc{}) {
        return false;
    }
    out = v;
    return true;
}

// Rounds a value read from the file to four decimals and stores it as a float.
// A value beyond the range of a float could only become an infinity, which
// would poison every later sum: it is refused like a malformed number.
bool toCoordinate(double v, float& out) {
    const double r = roundTo4(v);
    if (!(std::fabs(r) <= static_cast<double>(FLT_MAX))) return false;
    out = static_cast<float>(r);
    return true;
}

// Calls take(point, line) for every line that holds three numbers (lines
// counted from 1); returns the refusal of a malformed line (naming it), or
// an empty text.
template <class Take>
std::string readPoints(std::string_view contents, Take take) {
    std::size_t line = 1;
    const auto bad = [&line] { return std::string(kMsgInvalidNumber) + " Linha " + std::to_string(line) + "."; };
    std::size_t pos = 0;
    const std::size_t n = contents.size();
    while (pos < n) {
        std::size_t lineEnd = pos;
        while (lineEnd < n && !isLineEnd(contents[lineEnd])) ++lineEnd;

        std::array<float, 3> xyz{};
        int got = 0;
        std::size_t i = pos;
        while (got < 3) {
            while (i < lineEnd && isSeparator(contents[i])) ++i;
            if (i >= lineEnd) break;
            std::size_t j = i;
            while (j < lineEnd && !isSeparator(contents[j])) ++j;
            double v = 0.0;
            if (!parseNumber(contents.substr(i, j - i), v)) return bad();
            if (!toCoordinate(v, xyz[static_cast<std::size_t>(got)])) return bad();
            ++got;
            i = j;
        }
        if (got == 3) {
            take(TPoint3D{xyz[0], xyz[1], xyz[2]}, line);
        } else if (got > 0) {
            return bad();
        }

        pos = lineEnd;
        if (pos < n) {
            const bool cr = contents[pos] == '\r';
            ++pos;
            if (cr && pos < n && contents[pos] == '\n') ++pos;
        }
        ++line;
    }
    return {};
}

// Where a station on both sides is, for the refusal: its X as the file gives
// it and the line of its first point on the side with fewer points (a
// centreline point typed as -0.0001 among a station on +Y).
std::string bothSidesPlace(std::string_view contents, const BothSidesStation& where, float shiftX) {
    std::size_t found = 0;
    float fileX = 0.0f;
    readPoints(contents, [&](const TPoint3D& p, std::size_t line) {
        if (found != 0) return;
        const auto x = static_cast<float>(static_cast<long double>(p.X) - static_cast<long double>(shiftX));
        const bool onMinority = where.fewerOnNegative ? p.Y < 0.0f : p.Y > 0.0f;
        if (x == where.X && onMinority) {
            found = line;
            fileX = p.X;
        }
    });
    if (found == 0) return {};
    std::array<char, 32> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), fileX).ptr;
    return " Estação X = " + std::string(buf.data(), end) + ", linha " + std::to_string(found) + ".";
}

ImportResult refuse(const char* message) {
    ImportResult r;
    r.error = message;
    return r;
}

// Subtracts `by` from one coordinate of every point in extended precision,
// storing the difference back in single precision. False when a difference is
// beyond a float (offsets spanning more than the float range, 3e38 and -3e38):
// an infinite length or depth would poison every later sum.
bool shiftAll(TPoint3DDynArray& pts, float TPoint3D::*axis, float by) {
    const long double m = by;
    bool finite = true;
    for (TPoint3D& p : pts) {
        p.*axis = static_cast<float>(static_cast<long double>(p.*axis) - m);
        finite = finite && std::isfinite(p.*axis);
    }
    return finite;
}

ImportResult assembleHull(TPoint3DDynArray Cotas, const std::string& filename, double T0, bool keepOrder,
                          std::string_view contents, std::optional<float> zOrigin);

}  // namespace

double roundTo4(double v) {
    if (!std::isfinite(v)) return v;
    // From 2^52 on every double is a whole number: four decimals change nothing.
    if (std::fabs(v) >= 4503599627370496.0) return v;

    std::array<char, 64> buf{};
    char* end = nullptr;
    const double t = v * 32.0;
    if (t == std::trunc(t) && std::fmod(t, 2.0) != 0.0) {
        // An odd multiple of 1/32 ends in ...5 at the fifth decimal: an exact
        // tie. The text formatting rounds it away from zero (0.03125 -> 0.0313),
        // where the shortest-path formatter would round it to even.
        // v = odd/32, so |v| * 10000 + 1/2 = (odd * 625 + 1) / 2, exactly in integers
        // (an odd t is below 2^53, so odd * 625 stays below 2^63).
        const auto odd = static_cast<std::uint64_t>(std::fabs(t));
        const std::uint64_t k = (odd * 625 + 1) / 2;
        std::array<char, 32> digits{};
        auto [dend, dec] = std::to_chars(digits.data(), digits.data() + digits.size(), k);
        (void)dec;
        std::string_view ds(digits.data(), static_cast<std::size_t>(dend - digits.data()));
        char* p = buf.data();
        if (v < 0) *p++ = '-';
        if (ds.size() <= 4) {
            *p++ = '0';
            *p++ = '.';
            for (std::size_t z = ds.size(); z < 4; ++z) *p++ = '0';
            for (char c : ds) *p++ = c;
        } else {
            for (std::size_t i = 0; i < ds.size(); ++i) {
                if (i == ds.size() - 4) *p++ = '.';
                *p++ = ds[i];
            }
        }
        end = p;
    } else {
        end = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 4).ptr;
    }
    double r = 0.0;
    std::from_chars(buf.data(), end, r);
    return r + 0.0;  // "-0.0000" reads back as zero, not as a negative zero
}

ImportResult importOffsets(std::string_view contents, const std::string& filename, double T0,
                           const ImportOptions& options) {
    // Cleaning pass: one character outside the set refuses the whole file,
    // before any number is read. The lines are cleaned in memory: commas and
    // semicolons are separators like the space.
    for (char c : contents)
        if (!isAllowedByte(c)) return refuse(kMsgInvalidCharacter);

    // Reading pass: three numbers from every line that holds anything but
    // separators; numbers after the third are ignored.
    TPoint3DDynArray Cotas;
    Cotas.reserve(contents.size() / 16 + 1);
    if (std::string e = readPoints(contents, [&](const TPoint3D& p, std::size_t) { Cotas.push_back(p); });
        !e.empty()) {
        ImportResult r;
        r.error = std::move(e);
        return r;
    }
    if (Cotas.empty()) return refuse(kMsgNoPoints);
    Cotas.shrink_to_fit();
    return assembleHull(std::move(Cotas), filename, T0, options.keepOrder, contents, std::nullopt);
}

ImportResult importPoints(TPoint3DDynArray Cotas, const std::string& filename, double T0, bool keepOrder,
                          std::optional<float> zOrigin) {
    return assembleHull(std::move(Cotas), filename, T0, keepOrder, {}, zOrigin);
}

namespace {

// The points' text, when they came from one, lets a refusal name the line.
ImportResult assembleHull(TPoint3DDynArray Cotas, const std::string& filename, double T0, bool keepOrder,
                          std::string_view contents, std::optional<float> zOrigin) {
    if (Cotas.empty()) return refuse(kMsgNoPoints);
    // Sort by X, then put the first station at X = 0 and the lowest point at Z = 0.
    // Stations that keep their order need a stable sort: the order of the
    // points within a station is their outline.
    if (keepOrder)
        std::stable_sort(Cotas.begin(), Cotas.end(), [](const TPoint3D& a, const TPoint3D& b) { return a.X < b.X; });
    else
        Sortt(Cotas, "X");
    TMyRec least{Cotas.front(), 0};
    minimo(Cotas, "X", least);
    const float xOrigin = least.Minimo.X;
    if (!shiftAll(Cotas, &TPoint3D::X, xOrigin)) return refuse(kMsgInvalidNumber);
    least = {Cotas.front(), 0};
    minimo(Cotas, "Z", least);
    const float zShift = zOrigin ? std::min(*zOrigin, least.Minimo.Z) : least.Minimo.Z;
    if (!shiftAll(Cotas, &TPoint3D::Z, zShift)) return refuse(kMsgInvalidNumber);

    AssembledStations st = keepOrder ? assembleOrderedStations(Cotas, xOrigin) : assembleStations(Cotas);
    if (!st.ok()) {
        ImportResult refused;
        refused.error = st.error;
        if (st.bothSides && !contents.empty()) refused.error += bothSidesPlace(contents, *st.bothSides, xOrigin);
        return refused;
    }

    ImportedHull out;
    HullModel& h = out.hull;
    h.filename = filename;
    h.xbal = std::move(st.xbal);
    h.qz = std::move(st.qz);
    h.Quilha = std::move(st.Quilha);
    h.iter = st.iter;
    h.origin = {xOrigin, 0.0, zShift};

    h.Loa = h.xbal.back();
    // Every half station lies on +Y after the assembly, so twice the greatest Y
    // is also LimYpos - LimYneg, the breadth the view and its box are sized by.
    for (const TPoint3DDynArray& half : st.Nuvem) {
        TMyRec3 widest{half.front(), 0};
        maximo(half, "Y", widest);
        h.Boca = std::max(h.Boca, 2.0 * double(widest.Maximo.Y));
    }
    TMyRec3 highest{Cotas.front(), 0};
    maximo(Cotas, "Z", highest);
    h.Depth = highest.Maximo.Z;

    // Mirror every half station to both sides; the girth doubles with it.
    h.perTot = std::move(st.perTot);
    for (double& g : h.perTot) g *= 2.0;
    Hull full;
    full.reserve(st.Nuvem.size());
    for (const TPoint3DDynArray& half : st.Nuvem) full.push_back(duplicaBORDO(half));
    h.Nuvem = std::move(full);
    h.Borda = duplicaBORDO(st.Borda);
    st.Nuvem.clear();
    st.Nuvem.shrink_to_fit();

    // Bounding box of the full stations.
    Limits& L = out.limits;
    for (std::size_t s = 0; s < h.Nuvem.size(); ++s) {
        const TPoint3DDynArray& stn = h.Nuvem[s];
        TMyRec mn[3]{{stn.front(), 0}, {stn.front(), 0}, {stn.front(), 0}};
        TMyRec3 mx[3]{{stn.front(), 0}, {stn.front(), 0}, {stn.front(), 0}};
        minimo(stn, "X", mn[0]);
        minimo(stn, "Y", mn[1]);
        minimo(stn, "Z", mn[2]);
        maximo(stn, "X", mx[0]);
        maximo(stn, "Y", mx[1]);
        maximo(stn, "Z", mx[2]);
        const double lo[3] = {mn[0].Minimo.X, mn[1].Minimo.Y, mn[2].Minimo.Z};
        const double hi[3] = {mx[0].Maximo.X, mx[1].Maximo.Y, mx[2].Maximo.Z};
        if (s == 0) {
            L = {lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]};
        } else {
            L.LimXneg = std::min(L.LimXneg, lo[0]);
            L.LimYneg = std::min(L.LimYneg, lo[1]);
            L.LimZneg = std::min(L.LimZneg, lo[2]);
            L.LimXpos = std::max(L.LimXpos, hi[0]);
            L.LimYpos = std::max(L.LimYpos, hi[1]);
            L.LimZpos = std::max(L.LimZpos, hi[2]);
        }
    }

    out.LinhaDaguaProj.assign(h.Nuvem.size(), T0);
    out.LinhaDagua = out.LinhaDaguaProj;

    const float top = static_cast<float>(1.1 * h.Depth);
    const float loa = static_cast<float>(h.Loa);
    const float mid = static_cast<float>(h.Loa / 2.0);
    out.aPPplot = {TPoint3D{0.0f, 0.0f, 0.0f}, TPoint3D{0.0f, 0.0f, top}};
    out.fPPplot = {TPoint3D{loa, 0.0f, 0.0f}, TPoint3D{loa, 0.0f, top}};
    out.MNplot = {TPoint3D{mid, 0.0f, 0.0f}, TPoint3D{mid, 0.0f, top}};

    out.proposedDraftRange = {-h.Depth, h.Depth, 1.998 * h.Depth / 12.0};

    out.NuvemPlot = h.Nuvem;
    out.BordaPlot = h.Borda;
    out.QuilhaPlot = h.Quilha;
    out.NuvemAnalise.reserve(h.Nuvem.size());
    for (const TPoint3DDynArray& stn : h.Nuvem) out.NuvemAnalise.emplace_back(stn.size());

    h.Cotas = std::move(Cotas);

    ImportResult r;
    r.imported = std::move(out);
    return r;
}

}  // namespace

ImportResult importOffsetsFile(const std::string& path, double T0, const ImportOptions& options) {
    const std::string unreadable = "Não foi possível ler o arquivo das cotas: " + path;
    // The characters are checked as the file is read, so that a device that
    // never ends (/dev/zero, /dev/urandom) is refused at its first invalid byte
    // instead of filling the memory; a file of valid characters that never
    // ends stops at the size limit.
    const FileRead file = readFileWhole(path, kMaxOffsetsFileBytes, &isAllowedByte);
    switch (file.failure) {
        case ReadFailure::none: break;
        case ReadFailure::unreadable: return refuse(unreadable.c_str());
        case ReadFailure::tooLarge: return refuse(kMsgFileTooLarge);
        case ReadFailure::badByte: return refuse(kMsgInvalidCharacter);
    }
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return importOffsets(file.contents, ec ? path : full.string(), T0, options);
}

}  // namespace tavrels
