/*
 * Reads downflooding openings from a CSV text or file and places them relative to the water as the
 * condition heels. openingHeights turns each opening with the hull's heel step and measures it
 * against the trimmed waterline. openingsImmersed and the private lowest both read those heights.
 * The downflooding search heels a headless copy of the applied condition by whole degrees through
 * heelTo, then bisects between the last dry degree and the first wet one. None of the public
 * functions changes the state passed to it.
 */
#include "stability/openings.h"

#include <array>
#include <cmath>
#include <set>

#include "hydrostatics/csv_records.h"
#include "hydrostatics/floating_position.h"
#include "hydrostatics/solvers.h"
#include "base/csv.h"
#include "stability/heel.h"
#include "stability/list_side.h"

namespace tavrels {

OpeningsCsvResult readOpeningsCsv(std::string_view text) {
    OpeningsCsvResult res;
    // A UTF-8 byte order mark is dropped so that the header's first field compares as "name".
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    detail::CsvSplit split = detail::splitRecords(text, kMaxOpenings, "aberturas");
    if (!split.error.empty()) {
        res.error = std::move(split.error);
        return res;
    }
    if (split.records.empty()) {
        res.error = "O arquivo de aberturas está vazio: falta o cabeçalho name,x,y,z.";
        return res;
    }
    static constexpr std::array<const char*, 4> kHeader = {"name", "x", "y", "z"};
    const detail::CsvRecord& header = split.records.front();
    if (!detail::headerIs(header, kHeader)) {
        res.error = "Linha " + std::to_string(header.line) + ": cabeçalho inválido. Use name,x,y,z.";
        return res;
    }
    std::set<std::string> names;
    // Record 0 is the header. Messages number rows by the record's own line, not by r.
    for (std::size_t r = 1; r < split.records.size(); ++r) {
        const detail::CsvRecord& rec = split.records[r];
        const std::string line = "Linha " + std::to_string(rec.line);
        // Every refusal clears the openings read so far, so a result carries either the full list
        // or an error.
        const auto refuse = [&](std::string msg) {
            res.error = std::move(msg);
            res.openings.clear();
            return res;
        };
        if (rec.fields.size() != kHeader.size())
            return refuse(line + ": " + std::to_string(rec.fields.size()) + " campos, o cabeçalho tem 4.");
        Opening o;
        o.name = validUtf8(detail::trimBlanks(rec.fields[0]));
        if (o.name.empty()) return refuse(line + ", campo name: a abertura precisa de um nome.");
        const std::string where = line + ", abertura \"" + o.name + "\", campo ";
        std::array<double, 3> v{};
        for (std::size_t k = 1; k < 4; ++k) {
            const std::string_view f = detail::trimBlanks(rec.fields[k]);
            const std::optional<double> num = detail::parseNumber(f);
            if (!num)
                return refuse(where + kHeader[k] + ": \"" + validUtf8(f) +
                              "\" não é um número (use ponto como separador decimal).");
            v[k - 1] = *num;
        }
        o.x = v[0];
        o.y = v[1];
        o.z = v[2];
        // Names are compared after trimming, so " vent" and "vent" count as a repeat.
        if (!names.insert(o.name).second) return refuse(where + "name: nome repetido.");
        res.openings.push_back(std::move(o));
    }
    return res;
}

OpeningsCsvResult readOpeningsCsvFile(const std::string& path) {
    const detail::FileText f =
        detail::readWholeFile(path, kMaxOpeningsCsvBytes, "Não foi possível ler o arquivo de aberturas: " + path,
                              "O arquivo de aberturas é grande demais (mais de 16 MiB): " + path);
    if (!f.error.empty()) {
        OpeningsCsvResult res;
        res.error = f.error;
        return res;
    }
    return readOpeningsCsv(f.text);
}

std::vector<double> openingHeights(const AnalysisState& s, const std::vector<Opening>& openings) {
    // The heel step turns the hull about the heel axis, lowers it by the
    // sinkage and lays the water along the trimmed line; the opening goes
    // the same way.
    const RotationAxes axes = rotationAxes(s);
    const auto& cd = s.cond;
    std::vector<double> h;
    h.reserve(openings.size());
    for (const Opening& o : openings) {
        // Example: with Depth 6, an opening at y 2 and z 5, a heel of 30º and a sinkage of 0.5, zc
        // = 2 and z = 2·0.5 + 2·0.866 + 3 − 0.5 ≈ 5.232. Upright, z is just o.z − 0.5.
        const double t = s.sweep.thetaBanda * std::numbers::pi / 180.0;
        const double zc = o.z - axes.Depth / 2.0;
        const double z = o.y * std::sin(t) + zc * std::cos(t) + axes.Depth / 2.0 - cd.correcao[0];
        const std::array<double, 1> x{o.x};
        // The water height is read at the opening's own x, so trim raises or lowers it along the
        // length.
        const double w = trimmedWaterline(x, s.hull.Loa, cd.T0, cd.correcao[1], 0.0)[0];
        h.push_back(z - w);
    }
    return h;
}

std::vector<std::string> openingsImmersed(const AnalysisState& s, const std::vector<Opening>& openings) {
    std::vector<std::string> names;
    const std::vector<double> h = openingHeights(s, openings);
    for (std::size_t k = 0; k < openings.size(); ++k)
        if (h[k] <= 0.0) names.push_back(openings[k].name);
    return names;
}

namespace {

// The copy heeled to `angle` and solved; false when the solve fails.
bool heelTo(AnalysisState& w, double angle) {
    auto& sw = w.sweep;
    sw.De = angle;
    sw.Ate = angle + 1.0;
    sw.Passo = 1.0;
    sw.checkRotate = true;
    sw.atualiza = false;
    RotAnalise(w);
    // The solve counts as failed when atualiza is true after RotAnalise. It is cleared first so
    // that a flag left by an earlier call is not read as a failure.
    return !sw.atualiza;
}

// The lowest opening's height and its index at the copy's position.
std::pair<double, std::size_t> lowest(const AnalysisState& w, const std::vector<Opening>& openings) {
    const std::vector<double> h = openingHeights(w, openings);
    // Needs at least one opening, which every caller checks. On a tie the earlier opening is kept.
    std::size_t k = 0;
    for (std::size_t i = 1; i < h.size(); ++i)
        if (h[i] < h[k]) k = i;
    return {h[k], k};
}

}  // namespace

std::vector<std::string> openingsImmersedAt(const AnalysisState& applied, const std::vector<Opening>& openings,
                                            double angle) {
    AnalysisState w = applied;
    w.display.headless = true;
    // An empty list means either no openings or a failed solve at that heel; the two cases are not
    // told apart.
    if (openings.empty() || !heelTo(w, angle)) return {};
    return openingsImmersed(w, openings);
}

Downflooding downfloodingAngle(const AnalysisState& applied, const std::vector<Opening>& openings) {
    Downflooding d;
    if (openings.empty() || !applied.cond.applied) return d;
    AnalysisState w = applied;
    w.display.headless = true;
    // The copy heels toward its list, to negative angles for a negative list, while the angles
    // kept and returned stay positive magnitudes.
    const double sign = listSide(applied) == ListSide::negative ? -1.0 : 1.0;
    double prev = 0.0;
    for (int deg = 0; deg <= 90; ++deg) {
        // A failed solve at any whole degree ends the search with no angle, even when earlier
        // degrees were dry.
        if (!heelTo(w, sign * deg)) return d;
        const auto [h, k] = lowest(w, openings);
        if (h <= 0.0) {
            if (deg == 0) {
                d.angle = 0.0;
                d.opening = openings[k].name;
                return d;
            }
            double lo = prev, hi = deg;
            std::size_t first = k;
            // Each halving costs one solve. A 1º bracket needs 8 halvings to fall under 0.005º
            // (1/256 ≈ 0.0039). The wet end hi is then rounded to hundredths.
            while (hi - lo > 0.005) {
                const double mid = 0.5 * (lo + hi);
                // When a solve fails mid-bisection, the bracket reached so far is kept and its wet
                // end is reported.
                if (!heelTo(w, sign * mid)) break;
                const auto [hm, km] = lowest(w, openings);
                if (hm <= 0.0) {
                    hi = mid;
                    // first follows the lowest opening at each wet midpoint, which can differ from
                    // the one found at the whole degree.
                    first = km;
                } else {
                    lo = mid;
                }
            }
            d.angle = std::round(hi * 100.0) / 100.0;
            d.opening = openings[first].name;
            return d;
        }
        prev = deg;
    }
    return d;
}

}  // namespace tavrels
