#include "stability/imo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "base/format.h"
#include "geometry/point.h"

namespace tavrels {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr const char* kRule = "-------------------------------------";
constexpr const char* kDoubleRule = "===========================================";

// The curve is held in single precision, as the chart's point array holds
// it; every comparison and interpolation below reads these values.
struct Curve {
    TPoint3DDynArray pts;  // X angle (deg), Y GZ

    std::size_t size() const { return pts.size(); }
    double angle(std::size_t i) const { return pts[i].X; }
    double gz(std::size_t i) const { return pts[i].Y; }

    // Linear interpolation between the last point below x and the first
    // point above it; NaN when x is not bracketed.
    double interpolate(double x) const {
        std::optional<std::size_t> lo, hi;
        for (std::size_t i = 0; i < size(); ++i) {
            if (angle(i) < x) lo = i;
            if (!hi && angle(i) > x) hi = i;
        }
        if (!lo || !hi) return kNaN;
        const double a0 = angle(*lo), a1 = angle(*hi);
        return gz(*lo) + (gz(*hi) - gz(*lo)) * (x - a0) / (a1 - a0);
    }

    // GZ at x, reading the first tabulated point at exactly x if there is one.
    double gzAtFirst(double x) const {
        for (std::size_t i = 0; i < size(); ++i)
            if (angle(i) == x) return gz(i);
        return interpolate(x);
    }

    // Same, reading the last tabulated point at exactly x.
    double gzAtLast(double x) const {
        for (std::size_t i = size(); i-- > 0;)
            if (angle(i) == x) return gz(i);
        return interpolate(x);
    }

    // Area under the curve from a to b (length x radians): a polyline from
    // (a, GZ(a)) through the tabulated points inside [a, b] to (b, GZ(b)),
    // by the trapezoidal rule. An interval holding no tabulated angle is
    // integrated between its two interpolated ends.
    double area(double a, double b) const {
        struct Vertex {
            double theta, gz;
        };
        std::vector<Vertex> poly;
        poly.push_back({a, gzAtFirst(a)});
        for (std::size_t i = 0; i < size(); ++i)
            if (angle(i) >= a && angle(i) <= b) poly.push_back({angle(i), gz(i)});
        poly.push_back({b, gzAtLast(b)});
        double sum = 0.0;
        for (std::size_t k = 1; k < poly.size(); ++k) {
            const double t1 = poly[k].theta * kDegToRad;
            const double t0 = poly[k - 1].theta * kDegToRad;
            sum += (t1 - t0) / 2.0 * (poly[k].gz + poly[k - 1].gz);
        }
        return sum;
    }
};

std::string fmt(double v, char sep) { return formatFixed(v, 4, sep); }

}  // namespace

std::optional<ImoField> imoField(std::string_view text) {
    const auto v = parseUserNumber(text);
    if (!v) return std::nullopt;
    return ImoField{std::string(text), *v};
}

ImoInputs imoDefaults() {
    ImoInputs in;
    for (const ImoCriterionField& f : kImoFields) in.*f.field = *imoField(f.defaultText);
    return in;
}

const ImoField& imoFieldOf(const ImoInputs& in, int criterion, ImoRelation relation) {
    for (const ImoCriterionField& f : kImoFields)
        if (f.criterion == criterion && f.relation == relation) return in.*f.field;
    throw std::invalid_argument("imoFieldOf: no such criterion field");
}

ImoResult evaluateImo(std::span<const double> AngleBanda, std::span<const double> KNbanda,
                      double GMt, const ImoInputs& in, char sep) {
    ImoResult r;
    Curve c;
    const std::size_t n = std::min(AngleBanda.size(), KNbanda.size());
    c.pts.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        c.pts.push_back({static_cast<float>(AngleBanda[i]), static_cast<float>(KNbanda[i]), 0.0f});

    // Range checks, in the order the user reads the panel. Without a curve
    // nothing is in range.
    bool inRange = n > 0;
    if (inRange) {
        double minAng = c.angle(0), maxAng = c.angle(0);
        for (std::size_t i = 1; i < n; ++i) {
            minAng = std::min(minAng, c.angle(i));
            maxAng = std::max(maxAng, c.angle(i));
        }
        auto within = [&](double v) { return v >= minAng && v <= maxAng; };
        // An interval running backwards has no area to speak of: refused too.
        auto interval = [&](const ImoField& de, const ImoField& ate) {
            return within(de.value) && within(ate.value) && de.value <= ate.value;
        };
        inRange = interval(in.cr1De, in.cr1Ate) && interval(in.cr2De, in.cr2Ate) &&
                  interval(in.cr3De, in.cr3Ate) && within(in.cr4Em.value) && within(in.cr5Valor.value);
    }
    if (!inRange) {
        r.message = kMsgImoRange;
        return r;
    }

    // Areas 1 to 3.
    for (std::size_t k = 0; k < 3; ++k) {
        const int criterion = int(k) + 1;
        const ImoField& de = imoFieldOf(in, criterion, ImoRelation::from);
        const ImoField& ate = imoFieldOf(in, criterion, ImoRelation::to);
        const ImoField& valor = imoFieldOf(in, criterion, ImoRelation::atLeast);
        const double area = c.area(de.value, ate.value);
        r.areas[k] = {area, valor.value, valor.value <= area};
    }

    // Criterion 4: GZ at the given angle.
    {
        const double gz = c.gzAtFirst(in.cr4Em.value);
        r.gzAt = {gz, in.cr4Valor.value, in.cr4Valor.value <= gz};
    }

    // Criterion 5: the first of the greatest GZ values (ties go to the lower angle).
    {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < n; ++i) {
            if (std::isnan(c.gz(i))) continue;
            if (!best || c.gz(i) > c.gz(*best)) best = i;
        }
        const double maxGZ = best ? c.gz(*best) : kNaN;
        const double thetaMax = best ? AngleBanda[*best] : kNaN;
        r.maximum = {maxGZ, thetaMax, in.cr5Valor.value, in.cr5Valor.value <= thetaMax};
    }

    // Criterion 6: the slope through the first two angles above 0, and GMt.
    {
        std::vector<std::size_t> above;
        for (std::size_t i = 0; i < n && above.size() < 2; ++i)
            if (c.angle(i) > 0.0) above.push_back(i);
        r.gm.GMt = GMt;
        r.gm.limit = in.cr6Valor.value;
        if (above.size() == 2) {
            const double t0 = static_cast<float>(c.angle(above[0]) * kDegToRad);
            const double t1 = static_cast<float>(c.angle(above[1]) * kDegToRad);
            const double gmTan = (c.gz(above[1]) - c.gz(above[0])) / (t1 - t0) * kImoTangentFactor;
            r.gm.GMtan = gmTan;
            r.gm.passTangent = in.cr6Valor.value <= gmTan;
        }
        r.gm.passGMt = in.cr6Valor.value <= GMt;
    }

    // The report.
    auto& L = r.report;
    L.push_back(kDoubleRule);
    L.push_back("ANALISE DE CRITERIOS DA IMO");
    L.push_back(kDoubleRule);
    L.push_back(kRule);
    for (std::size_t k = 0; k < 3; ++k) {
        const int criterion = int(k) + 1;
        const std::string& de = imoFieldOf(in, criterion, ImoRelation::from).text;
        const std::string& ate = imoFieldOf(in, criterion, ImoRelation::to).text;
        const std::string& valor = imoFieldOf(in, criterion, ImoRelation::atLeast).text;
        const std::string range = de + "º~" + ate + "º)";
        L.push_back("Criterio " + std::to_string(k + 1) + " - Área(" + range + " >= " + valor + ":");
        const ImoCheck& a = r.areas[k];
        L.push_back((a.pass ? "   APROVADO: Área(" : "   REPROVADO: Área(") + range + " = " +
                    fmt(a.computed, sep) + (a.pass ? " >= " : " < ") + valor);
        L.push_back(kRule);
    }
    {
        const std::string& em = in.cr4Em.text;
        const std::string& valor = in.cr4Valor.text;
        L.push_back("Criterio 4 - GZ(" + em + "º) >= " + valor + ":");
        L.push_back((r.gzAt.pass ? "   APROVADO: GZ(" : "   REPROVADO: GZ(") + em + "º) = " +
                    fmt(r.gzAt.computed, sep) + (r.gzAt.pass ? " >= " : " < ") + valor);
        L.push_back(kRule);
    }
    {
        const std::string& valor = in.cr5Valor.text;
        const ImoMaxCheck& m = r.maximum;
        L.push_back("Criterio 5 - max(GZ) em theta >= " + valor + "º:");
        L.push_back((m.pass ? "   APROVADO: max(GZ) = " : "   REPROVADO: max(GZ) = ") + fmt(m.maxGZ, sep) +
                    " em theta = " + fmt(m.thetaMax, sep) + (m.pass ? " >= " : " < ") + valor);
        L.push_back(kRule);
    }
    {
        const std::string& valor = in.cr6Valor.text;
        const ImoGMCheck& g = r.gm;
        L.push_back("Criterio 6 - GM Inicial > " + valor + ":");
        if (g.GMtan) {
            L.push_back(std::string(g.passTangent ? "   APROVADO" : "   REPROVADO") +
                        ": GM Inicial (reta tangente no gráfico) = " + fmt(*g.GMtan, sep) +
                        (g.passTangent ? " >= " : " < ") + valor);
        } else {
            L.push_back("   REPROVADO: GM Inicial (reta tangente no gráfico) = indisponível");
        }
        L.push_back(std::string(g.passGMt ? "   APROVADO" : "   REPROVADO") +
                    ": GMt (obtido com KB + BM - KG) = " + fmt(g.GMt, sep) + (g.passGMt ? " >= " : " < ") +
                    valor);
        L.push_back(kRule);
        L.push_back(kDoubleRule);
    }
    r.ok = true;
    return r;
}

}  // namespace tavrels
