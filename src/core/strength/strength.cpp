/*
 * Computes the longitudinal shear force and bending moment of a floating condition and compares
 * them with allowable curves read from CSV text. Item weights become point masses or trapezoidal
 * loads, and tank contents become piecewise-linear loads built from the settled fluid's section
 * areas; buoyancy comes from the condition's station areas times density. longitudinalStrength
 * cuts the length at every station, load extent and allowable point, so the net load is linear on
 * each span. It then integrates shear and moment exactly from the aft end and spreads the closing
 * residuals linearly, so both curves end at zero. Rows are reported at the cut points and at
 * interior extremes, and the share of each allowable is searched continuously along every span.
 */
#include "strength/strength.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>

#include "base/format.h"

namespace tavrels {

// Only items with positive mass become pieces, and a NaN mass is skipped too. A point piece
// carries its mass at lcg with zero ordinates; a spread piece carries its ordinates in t/m and a
// zero mass.
std::vector<WeightPiece> weightPieces(const std::vector<WeightItem>& items) {
    std::vector<WeightPiece> pieces;
    pieces.reserve(items.size());
    for (const WeightItem& it : items) {
        if (!(it.mass > 0.0)) continue;
        if (!it.spread) {
            pieces.push_back({it.lcg, it.lcg, 0.0, 0.0, it.mass});
            continue;
        }
        // A trapezoid of mean ordinate W/2 with its centroid at a share s of
        // the extent: wAft = (2 - 3s) W, wFwd = (3s - 1) W, both >= 0 for s in
        // the middle third (uniform at s = 1/2, a triangle at either end).
        const double length = it.xFwd - it.xAft;
        // The centroid share is held to the middle third, so an lcg outside it moves to the nearer
        // bound and both ordinates stay non-negative. Example: 10 t over 5 m with the lcg two
        // thirds along gives W = 4, wAft = 0 and wFwd = 4, a triangle of area 10.
        const double s = std::clamp((it.lcg - it.xAft) / length, 1.0 / 3.0, 2.0 / 3.0);
        const double W = 2.0 * it.mass / length;
        // An extent too short for its ordinates to be numbers is a point.
        if (!std::isfinite(W)) {
            pieces.push_back({it.lcg, it.lcg, 0.0, 0.0, it.mass});
            continue;
        }
        pieces.push_back({it.xAft, it.xFwd, (2.0 - 3.0 * s) * W, (3.0 * s - 1.0) * W, 0.0});
    }
    return pieces;
}

// Loads whose compartment is not found, or whose mass is not positive, are skipped. Otherwise the
// mass is unused: the weight comes from the settled fluid's section areas times density and
// permeability.
std::vector<WeightPiece> tankWeightPieces(const HullModel& hull, const std::vector<Compartment>& list,
                                          const std::vector<TankLoad>& loads, double trimDeg) {
    std::vector<WeightPiece> pieces;
    for (const TankLoad& l : loads) {
        const Compartment* c = findCompartment(list, l.name);
        if (!c || !(l.mass > 0.0)) continue;
        const CompartmentShape shape = shapeOf(hull, *c);
        const double gross = compartmentWhole(shape).volume * l.percent / 100.0;
        const SettledFluid fluid = settleFluid(shape, levelPlane(0.0, trimDeg), gross);
        const std::vector<double> areas = sectionAreasBelow(shape, fluid.surface);
        // A compartment without a density gets zero ordinates, so its pieces add nothing.
        const double perMetre = c->density.value_or(0.0) * c->permeability;
        const auto& secs = shape.sections;
        // There is one linear piece per station interval, clipped to the compartment's extent. Its
        // end ordinates lie on the straight line between the two stations' areas below the fluid
        // surface.
        for (std::size_t k = 0; k + 1 < secs.size(); ++k) {
            const double x0 = secs[k].x, x1 = secs[k + 1].x;
            const double a = std::max(x0, shape.xAft), b = std::min(x1, shape.xFwd);
            if (!(x1 > x0) || !(b > a)) continue;
            const auto w = [&](double x) {
                return perMetre * (areas[k] * ((x1 - x) / (x1 - x0)) + areas[k + 1] * ((x - x0) / (x1 - x0)));
            };
            pieces.push_back({a, b, w(a), w(b), 0.0});
        }
    }
    return pieces;
}

// Empty points give NaN, and the end values are held outside the points. Inside, the value is
// interpolated linearly; for example, points (0, 100) and (10, 200) give 140 at x = 4.
double Allowable::at(double x) const {
    if (points.empty()) return std::numeric_limits<double>::quiet_NaN();
    if (x <= points.front().first) return points.front().second;
    if (x >= points.back().first) return points.back().second;
    // x lies strictly inside, so the first point past it is neither the first point nor the end,
    // and lo is valid.
    const auto hi = std::upper_bound(points.begin(), points.end(), x,
                                     [](double v, const std::pair<double, double>& p) { return v < p.first; });
    const auto lo = hi - 1;
    return lo->second + (hi->second - lo->second) * (x - lo->first) / (hi->first - lo->first);
}

namespace {

// Spaces, tabs and carriage returns are stripped, so CRLF text reads like LF text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A point-decimal number, no comma (the fields are split on commas already).
std::optional<double> fieldNumber(std::string_view f) {
    if (f.find(',') != std::string_view::npos) return std::nullopt;
    return parseUserNumber(f);
}

}  // namespace

// On any row error the points are cleared, so a result carries either points or an error. Blank
// lines are skipped but still counted, so a message's line number matches the text.
AllowableRead readAllowableCsv(std::string_view text, const std::string& column) {
    AllowableRead r;
    // A three-byte marker at the very start is dropped so that it does not cling to the header's
    // first field.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::string header = "x," + column;
    bool headerSeen = false;
    std::size_t lineNo = 0;
    // The lineNo == 0 clause forces one pass on empty text, which breaks at the blank line with no
    // header seen.
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const std::size_t eol = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, eol));
        // Without a newline, the rest is the last line and text becomes empty, which ends the loop
        // after it.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty()) {
            if (text.empty()) break;
            continue;
        }
        const std::string where = "Linha " + std::to_string(lineNo);
        const std::size_t comma = line.find(',');
        if (!headerSeen) {
            // The header needs x and exactly the requested column after its first comma. A third
            // field makes the second part differ from the column, so the header fails.
            if (comma == std::string_view::npos || trimmed(line.substr(0, comma)) != "x" ||
                trimmed(line.substr(comma + 1)) != column) {
                r.error = where + ": cabeçalho inválido. Use " + header + ".";
                return r;
            }
            headerSeen = true;
            continue;
        }
        if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) {
            r.error = where + ": dê dois campos, x e o valor admissível.";
            r.allowable.points.clear();
            return r;
        }
        const std::optional<double> x = fieldNumber(trimmed(line.substr(0, comma)));
        const std::optional<double> v = fieldNumber(trimmed(line.substr(comma + 1)));
        // If x parsed, the value is the bad field; otherwise x is named, even when both fields
        // fail.
        if (!x || !v) {
            r.error = where + ", campo " + (x ? column : std::string("x")) +
                      ": não é um número (use ponto como separador decimal).";
            r.allowable.points.clear();
            return r;
        }
        // The negated test also refuses NaN.
        if (!(*v > 0.0)) {
            r.error = where + ", campo " + column + ": o valor admissível deve ser maior que 0.";
            r.allowable.points.clear();
            return r;
        }
        // x must rise strictly, because a repeated x would make Allowable::at divide by zero
        // between equal abscissae.
        if (!r.allowable.points.empty() && !(*x > r.allowable.points.back().first)) {
            r.error = where + ", campo x: os valores de x devem crescer de linha a linha.";
            r.allowable.points.clear();
            return r;
        }
        r.allowable.points.emplace_back(*x, *v);
    }
    // Reaching the end without a header, or with a header and no rows, is an error.
    if (!headerSeen) {
        r.error = "O arquivo de valores admissíveis está vazio: falta o cabeçalho " + header + ".";
    } else if (r.allowable.points.empty()) {
        r.error = "O arquivo de valores admissíveis não tem pontos depois do cabeçalho " + header + ".";
    }
    return r;
}

AllowableRead readAllowableCsvFile(const std::string& path, const std::string& column) {
    AllowableRead r;
    const std::string unreadable = "Não foi possível ler o arquivo de valores admissíveis: " + path;
    std::error_code ec;
    // The error code keeps is_directory from throwing. If the check itself fails, it yields false
    // and fopen decides.
    if (std::filesystem::is_directory(path, ec)) {
        r.error = unreadable;
        return r;
    }
    // The unique_ptr closes the file on every return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) {
        r.error = unreadable;
        return r;
    }
    // The size is checked before each append, so contents never exceed 1 MiB, while a file of
    // exactly 1 MiB is accepted.
    constexpr std::size_t kMax = 1u << 20;  // a curve of points, never megabytes
    std::string contents;
    std::array<char, 1 << 14> chunk{};
    while (true) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
        if (contents.size() + got > kMax) {
            r.error = "O arquivo de valores admissíveis é grande demais (mais de 1 MiB): " + path;
            return r;
        }
        contents.append(chunk.data(), got);
        // A short read means end of file or an error; ferror below tells the two apart.
        if (got < chunk.size()) break;
    }
    if (std::ferror(in.get())) {
        r.error = unreadable;
        return r;
    }
    return readAllowableCsv(contents, column);
}

namespace {

// One interval between two consecutive ends, with the load linear on it.
struct Span {
    // xa is the span's aft end and h its length; t in the members below is the distance from xa.
    double xa = 0.0, h = 0.0;
    double wa = 0.0, wb = 0.0;  // weight at its ends, t/m
    double ba = 0.0, bb = 0.0;  // buoyancy at its ends, t/m
    double SFa = 0.0, BMa = 0.0;  // uncorrected, just after xa (after a point mass there)

    // This is the net load per metre, buoyancy minus weight, at each end. Shear rises where it is
    // positive.
    double qa() const { return ba - wa; }
    double qb() const { return bb - wb; }
    // SF integrates the linear net load and BM integrates SF, so on the span they are an exact
    // quadratic and an exact cubic in t.
    double SFat(double t) const { return SFa + qa() * t + (qb() - qa()) * t * t / (2.0 * h); }
    double BMat(double t) const {
        return BMa + SFa * t + qa() * t * t / 2.0 + (qb() - qa()) * t * t * t / (6.0 * h);
    }
};

// The roots of c0 + c1 t + c2 t² inside (0, h) (stable forms). A root
// within a billionth of the span of its ends is the end's row already:
// rounding would otherwise add rows a hair from it.
void rootsInside(double c0, double c1, double c2, double h, std::vector<double>& out) {
    const double margin = 1e-9 * h;
    const auto keep = [&](double t) {
        if (std::isfinite(t) && t > margin && t < h - margin) out.push_back(t);
    };
    // When the quadratic term is below 1e-14 of the polynomial's size on the span, the equation is
    // solved as linear. An all-zero polynomial has no roots.
    const double scale = std::abs(c0) + std::abs(c1) * h + std::abs(c2) * h * h;
    if (!(scale > 0.0)) return;
    if (std::abs(c2) * h * h <= 1e-14 * scale) {
        if (c1 != 0.0) keep(-c0 / c1);
        return;
    }
    const double disc = c1 * c1 - 4.0 * c2 * c0;
    if (disc < 0.0) return;
    // q takes the sign of c1, so neither root c0/q nor q/c2 subtracts nearly equal numbers.
    const double q = -0.5 * (c1 + std::copysign(std::sqrt(disc), c1));
    if (q != 0.0) keep(c0 / q);
    keep(q / c2);
}

// The largest |f| / allowable on [0, h] of a span: sampled, then narrowed
// around the best sample (golden section).
template <class F>
void shareOn(const Span& s, const Allowable& a, F f, AllowedShare& best) {
    const auto ratio = [&](double t) { return 100.0 * std::abs(f(t)) / a.at(s.xa + t); };
    constexpr int kSamples = 24;
    int k = 0;
    double top = -1.0;
    // There are 25 samples with both ends included, and ties keep the earliest. Example: h = 24 m
    // samples every metre, and the search below then runs on the 2 m between the best sample's
    // neighbours.
    for (int i = 0; i <= kSamples; ++i) {
        const double r = ratio(s.h * i / kSamples);
        if (r > top) {
            top = r;
            k = i;
        }
    }
    double lo = s.h * std::max(k - 1, 0) / kSamples, hi = s.h * std::min(k + 1, kSamples) / kSamples;
    constexpr double g = 0.6180339887498949;
    // This is a golden-section search for a maximum that cuts away the side whose inner point is
    // lower. It stops after 60 steps or when the bracket falls below 1e-12·(1 + h).
    for (int it = 0; it < 60 && hi - lo > 1e-12 * (1.0 + s.h); ++it) {
        const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        if (ratio(m1) < ratio(m2))
            lo = m1;
        else
            hi = m2;
    }
    const double tm = 0.5 * (lo + hi);
    // Both the best sample and the narrowed point are tried, so the result is never below the
    // sampled maximum even if the bracket holds several peaks. best only grows, so across calls it
    // carries the maximum over all spans.
    for (const double t : {s.h * k / kSamples, tm}) {
        const double r = ratio(t);
        if (r > best.percent) best = {r, s.xa + t};
    }
}

}  // namespace

StrengthResult longitudinalStrength(const AnalysisState& state, const std::vector<WeightItem>& items,
                                    const std::optional<Allowable>& allowableSF,
                                    const std::optional<Allowable>& allowableBM) {
    return longitudinalStrength(state, items, {}, allowableSF, allowableBM);
}

StrengthResult longitudinalStrength(const AnalysisState& state, const std::vector<WeightItem>& items,
                                    const std::vector<WeightPiece>& tanks,
                                    const std::optional<Allowable>& allowableSF,
                                    const std::optional<Allowable>& allowableBM) {
    StrengthResult res;
    const Integration& calc = state.calc;
    // Buoyancy is interpolated between stations, so at least two stations are needed.
    if (!state.cond.applied || !(calc.DeslocCalc > 0.0) || calc.xbal2.size() < 2) {
        res.error = kMsgResistenciaSemCondicao;
        return res;
    }
    if (items.empty()) {
        res.error = kMsgResistenciaSemItens;
        return res;
    }
    if (std::string m = checkItems(items, state.hull); !m.empty()) {
        res.error = std::move(m);
        return res;
    }
    const double rho = state.cond.rho;
    const std::vector<double>& xs = calc.xbal2;
    const std::vector<double>& as = calc.areabal2;
    std::vector<WeightPiece> pieces = weightPieces(items);
    pieces.insert(pieces.end(), tanks.begin(), tanks.end());

    // The ends: stations, extents, point masses, the allowables' points.
    std::vector<double> ends(xs.begin(), xs.end());
    // Every extent end is a cut point, so each piece starts and ends on a span boundary.
    for (const WeightPiece& p : pieces) {
        ends.push_back(p.xAft);
        ends.push_back(p.xFwd);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    const double x0 = ends.front(), x1 = ends.back();
    // Allowable points strictly inside the length are added after x0 and x1 are fixed, so they
    // never widen the range. With them, the allowable is linear on each span as well.
    for (const auto* a : {&allowableSF, &allowableBM})
        if (*a)
            for (const auto& [x, v] : (*a)->points)
                if (x > x0 && x < x1) ends.push_back(x);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    const std::size_t E = ends.size();
    res.xAft = x0;
    res.xFwd = x1;

    // Spans with their buoyancy and weight ordinates.
    std::vector<Span> spans(E - 1);
    for (std::size_t i = 0; i + 1 < E; ++i) {
        Span& s = spans[i];
        s.xa = ends[i];
        s.h = ends[i + 1] - ends[i];
        const double xm = 0.5 * (ends[i] + ends[i + 1]);
        // Spans whose middle lies outside the stations have no buoyancy. Because stations are cut
        // points, any other span lies within one station interval, and the area is linear across
        // it.
        if (xm > xs.front() && xm < xs.back()) {
            const std::size_t k = std::size_t(std::upper_bound(xs.begin(), xs.end(), xm) - xs.begin());
            const double xl = xs[k - 1], xr = xs[k];
            const auto area = [&](double x) { return as[k - 1] + (as[k] - as[k - 1]) * (x - xl) / (xr - xl); };
            s.ba = rho * area(ends[i]);
            s.bb = rho * area(ends[i + 1]);
        }
    }
    std::vector<double> pointMass(E, 0.0);
    for (const WeightPiece& p : pieces) {
        // xAft was inserted into ends, so lower_bound lands exactly on it.
        const std::size_t a = std::size_t(std::lower_bound(ends.begin(), ends.end(), p.xAft) - ends.begin());
        if (p.point()) {
            pointMass[a] += p.mass;
            continue;
        }
        // By the share of the extent: a slope over a tiny extent could overflow.
        const auto w = [&](double x) { return p.wAft + (p.wFwd - p.wAft) * ((x - p.xAft) / (p.xFwd - p.xAft)); };
        // Both extent ends are cut points, so the spans from a up to xFwd cover the piece exactly.
        for (std::size_t i = a; i + 1 < E && ends[i] < p.xFwd; ++i) {
            spans[i].wa += w(ends[i]);
            spans[i].wb += w(ends[i + 1]);
        }
    }

    // Integration from the aft end, exact on each span.
    std::vector<double> sfBefore(E, 0.0), bm(E, 0.0);
    double sf = 0.0, moment = 0.0;
    // The shear before a point mass is kept, and the mass then drops the shear by its value while
    // the moment stays continuous. The state after the mass seeds the span before stepping to its
    // forward end.
    for (std::size_t i = 0; i < E; ++i) {
        sfBefore[i] = sf;
        bm[i] = moment;
        sf -= pointMass[i];
        res.weightTotal += pointMass[i];
        if (i + 1 == E) break;
        Span& s = spans[i];
        s.SFa = sf;
        s.BMa = moment;
        moment = s.BMat(s.h);
        sf = s.SFat(s.h);
        // The trapezoid sums are exact for linear ordinates.
        res.weightTotal += s.h * (s.wa + s.wb) / 2.0;
        res.buoyancyTotal += s.h * (s.ba + s.bb) / 2.0;
    }
    // closingSF equals buoyancyTotal minus weightTotal.
    res.closingSF = sf;
    res.closingBM = moment;
    const double L = x1 - x0;
    // Each residual is removed linearly from x0, so the corrected curves are zero at both ends.
    // Example: a closing SF of 2 t over L = 100 m gives cSF = 0.02 t/m and takes 1 t off at
    // mid-length.
    const double cSF = sf / L, cBM = moment / L;
    const auto sfC = [&](double x, double v) { return v - cSF * (x - x0); };
    const auto bmC = [&](double x, double v) { return v - cBM * (x - x0); };

    // The rows: at every end (two where something steps) and at the
    // extremes inside the spans.
    auto& rows = res.rows;
    const auto push = [&](double x, double w, double b, double sfRaw, double bmRaw) {
        rows.push_back({x, w, b, b - w, sfC(x, sfRaw), bmC(x, bmRaw)});
    };
    std::vector<double> inside;
    // Each end gets a row from its aft side and, where weight, buoyancy or shear steps, a second
    // row from its forward side. The first end has only its forward row and the last only its aft
    // one, unless a point mass sits there.
    for (std::size_t i = 0; i < E; ++i) {
        const double x = ends[i];
        const bool hasLeft = i > 0, hasRight = i + 1 < E;
        const double wl = hasLeft ? spans[i - 1].wb : spans[i].wa;
        const double bl = hasLeft ? spans[i - 1].bb : spans[i].ba;
        const double wr = hasRight ? spans[i].wa : wl;
        const double br = hasRight ? spans[i].ba : bl;
        const double sfAfter = sfBefore[i] - pointMass[i];
        if (hasLeft || pointMass[i] != 0.0) push(x, wl, bl, sfBefore[i], bm[i]);
        if ((hasRight || pointMass[i] != 0.0) &&
            (rows.empty() || rows.back().x != x || wr != wl || br != bl || sfAfter != sfBefore[i]))
            push(x, wr, br, sfAfter, bm[i]);
        if (!hasRight) break;
        const Span& s = spans[i];
        inside.clear();
        // These are extremes of the corrected curves: SF' = q − cSF is linear in t and BM' = SF −
        // cBM is quadratic. Sorting keeps the rows in x order.
        rootsInside(s.qa() - cSF, (s.qb() - s.qa()) / s.h, 0.0, s.h, inside);         // SF' = 0
        rootsInside(s.SFa - cBM, s.qa(), (s.qb() - s.qa()) / (2.0 * s.h), s.h, inside);  // BM' = 0
        std::sort(inside.begin(), inside.end());
        for (const double t : inside)
            push(s.xa + t, s.wa + (s.wb - s.wa) * t / s.h, s.ba + (s.bb - s.ba) * t / s.h, s.SFat(t), s.BMat(t));
    }

    // The peaks keep their sign, and the first of equal magnitudes wins.
    for (const StrengthRow& r : rows) {
        if (std::abs(r.SF) > std::abs(res.maxSF)) {
            res.maxSF = r.SF;
            res.xSF = r.x;
        }
        if (std::abs(r.BM) > std::abs(res.maxBM)) {
            res.maxBM = r.BM;
            res.xBM = r.x;
        }
    }

    // The shares of the allowables, along the corrected curves.
    if (allowableSF) {
        // Starting at −1 % lets the first span set the share. The search runs along the corrected
        // curves, not only at the rows.
        AllowedShare best{-1.0, x0};
        for (std::size_t i = 0; i + 1 < E; ++i) {
            const Span& s = spans[i];
            shareOn(s, *allowableSF, [&](double t) { return sfC(s.xa + t, s.SFat(t)); }, best);
        }
        res.shareSF = best;
        for (StrengthRow& r : rows) r.SFpercent = 100.0 * std::abs(r.SF) / allowableSF->at(r.x);
    }
    if (allowableBM) {
        AllowedShare best{-1.0, x0};
        for (std::size_t i = 0; i + 1 < E; ++i) {
            const Span& s = spans[i];
            shareOn(s, *allowableBM, [&](double t) { return bmC(s.xa + t, s.BMat(t)); }, best);
        }
        res.shareBM = best;
        for (StrengthRow& r : rows) r.BMpercent = 100.0 * std::abs(r.BM) / allowableBM->at(r.x);
    }
    // An allowable that was not given does not fail the result, and a share of exactly 100 %
    // passes.
    res.passed = (!res.shareSF || res.shareSF->percent <= 100.0) && (!res.shareBM || res.shareBM->percent <= 100.0);
    return res;
}

}  // namespace tavrels
