#include "stability/damage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "booklet/parallel.h"

namespace tavrels {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kBeyond = 60.0;  // the residual curve runs this far past the equilibrium

// A solid cut by the sea: the hull counts +1, a holed compartment -permeability.
struct Part {
    CompartmentShape shape;
    double factor = 1.0;
};

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The damaged ship: what floats, what it must carry and where.
struct Ship {
    std::vector<Part> parts;
    Vec G;              // the centre of gravity raised by the free-surface correction
    double need = 0.0;  // the displaced volume the mass asks for
    const HullModel* hull = nullptr;
    const std::vector<Opening>* openings = nullptr;
    double scale = 1.0;  // the hull's length, for tolerances
};

// What lies under the plane: volume and centre.
struct Under {
    double V = 0.0;
    Vec B;
};

Under under(const Ship& s, const Plane& p) {
    double V = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
    for (const Part& part : s.parts) {
        const CompartmentVolume v = compartmentBelow(part.shape, p);
        if (!(v.volume > 0.0)) continue;
        const double w = part.factor * v.volume;
        V += w;
        mx += w * v.lcg;
        my += w * v.tcg;
        mz += w * v.vcg;
    }
    Under u;
    u.V = V;
    if (V > 0.0) u.B = {mx / V, my / V, mz / V};
    return u;
}

// The horizontal directions of a heeled and trimmed position: across (the
// sweep's level-water Y) and fore and aft.
Vec across(const Plane& n) {
    const double r = std::hypot(n.ny, n.nz);
    return {0.0, n.nz / r, -n.ny / r};
}
Vec along(const Plane& n) {
    const double r = std::hypot(n.ny, n.nz);
    return {r, -n.ny * n.nx / r, -n.nz * n.nx / r};
}

// A floating position at a given heel: the plane's level and the trim, and
// the last Jacobian of the residuals there (carried from one heel to the
// next, where it is nearly right).
struct Position {
    double d = 0.0, trim = 0.0;
    std::array<double, 4> J{};  // d(volume, arm) / d(level, trim), row by row
    bool hasJ = false;
};

struct Solved {
    bool ok = false;
    Position pos;
    Under u;
    double gz = 0.0;
};

// Sinkage and trim that carry the volume with the centre of buoyancy on the
// vertical of G fore and aft: Newton with Broyden's updates of the Jacobian
// (taken by differences at the start and whenever a step does not help) and
// a halving line search, starting from `start`.
Solved solveAt(const Ship& s, double heel, Position start) {
    Solved out;
    const Vec G = s.G;
    const auto residual = [&](double d, double trim, Under& u) {
        const Plane p = levelPlane(heel, trim, d);
        u = under(s, p);
        const Vec l = along(p);
        return std::array<double, 2>{u.V - s.need, u.V > 0.0 ? dot(l, u.B) - dot(l, G) : -s.scale};
    };
    Position q = start;
    Under u;
    std::array<double, 2> r = residual(q.d, q.trim, u);
    const double tolV = 1e-10 * s.need, tolA = 1e-9 * s.scale;
    const double hd = 1e-6 * s.scale, ht = 1e-5;
    const auto differences = [&] {
        Under w;
        const auto rd = residual(q.d + hd, q.trim, w);
        const auto rt = residual(q.d, q.trim + ht, w);
        q.J = {(rd[0] - r[0]) / hd, (rt[0] - r[0]) / ht, (rd[1] - r[1]) / hd, (rt[1] - r[1]) / ht};
        q.hasJ = true;
    };
    if (!q.hasJ) differences();
    bool fresh = !start.hasJ;
    for (int it = 0; it < 80; ++it) {
        if (std::abs(r[0]) <= tolV && std::abs(r[1]) <= tolA) {
            out.ok = true;
            break;
        }
        const auto& J = q.J;
        const double det = J[0] * J[3] - J[1] * J[2];
        if (!(std::abs(det) > 0.0) || !std::isfinite(det)) {
            if (fresh) break;
            differences();
            fresh = true;
            continue;
        }
        double dd = -(r[0] * J[3] - J[1] * r[1]) / det;
        double dt = -(J[0] * r[1] - J[2] * r[0]) / det;
        // steps no larger than a tenth of the length in sinkage and 5° in trim
        const double k =
            std::min({1.0, 0.1 * s.scale / std::max(std::abs(dd), 1e-300), 5.0 / std::max(std::abs(dt), 1e-300)});
        dd *= k;
        dt *= k;
        const double wp = std::max(std::abs(J[0]), 1e-9 * s.scale * s.scale);
        const auto size = [&](const std::array<double, 2>& v) { return std::abs(v[0]) / wp + std::abs(v[1]); };
        const double now = size(r);
        Under ut;
        std::array<double, 2> rn = residual(q.d + dd, q.trim + dt, ut);
        int half = 0;
        while (!(size(rn) < now) && half < 30) {
            if (half == 0 && !fresh) break;  // a stale Jacobian: take a fresh one first
            dd /= 2;
            dt /= 2;
            rn = residual(q.d + dd, q.trim + dt, ut);
            ++half;
        }
        if (!(size(rn) < now)) {
            if (fresh) break;
            differences();
            fresh = true;
            continue;
        }
        // Broyden: the Jacobian made to map this step onto the change it made
        const double n2 = dd * dd + dt * dt;
        const double e0 = rn[0] - r[0] - (J[0] * dd + J[1] * dt), e1 = rn[1] - r[1] - (J[2] * dd + J[3] * dt);
        q.J = {J[0] + e0 * dd / n2, J[1] + e0 * dt / n2, J[2] + e1 * dd / n2, J[3] + e1 * dt / n2};
        fresh = false;
        q.d += dd;
        q.trim += dt;
        r = rn;
        u = ut;
        if (std::abs(q.trim) > 75.0) break;
    }
    if (!out.ok) out.ok = std::abs(r[0]) <= tolV && std::abs(r[1]) <= tolA;
    out.pos = q;
    out.u = u;
    const Plane p = levelPlane(heel, q.trim, q.d);
    const Vec t = across(p);
    out.gz = dot(t, G) - dot(t, u.B);
    return out;
}

// The level of level water that puts `need` under it, upright and on an
// even keel (bisection over the hull's depth); NaN when even the whole hull
// is not enough.
double evenKeelLevel(const Ship& s) {
    const Plane n = levelPlane(0.0, 0.0);
    double lo = INFINITY, hi = -INFINITY;
    for (const Part& p : s.parts) {
        const PlaneRange r = planeRange(p.shape, n);
        lo = std::min(lo, r.low);
        hi = std::max(hi, r.high);
    }
    if (!(under(s, levelPlane(0.0, 0.0, hi)).V >= s.need)) return kNaN;
    for (int i = 0; i < 100 && hi - lo > 1e-12 * s.scale; ++i) {
        const double m = 0.5 * (lo + hi);
        (under(s, levelPlane(0.0, 0.0, m)).V < s.need ? lo : hi) = m;
    }
    return 0.5 * (lo + hi);
}

// The waterplane's chords in the stations' planes, integrated along the
// length as the sections are: length and the first two moments of the
// across coordinate.
struct Chords {
    double L = 0.0, M1 = 0.0, M2 = 0.0;
};

Chords sectionChords(const CompartmentShape::Section& sec, const Plane& p, std::vector<double>& t) {
    Chords c;
    const double level = p.d - p.nx * sec.x;
    const double r = std::hypot(p.ny, p.nz);
    t.clear();
    const std::size_t n = sec.y.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t q = k + 1 == n ? 0 : k + 1;
        const double sp = p.ny * sec.y[k] + p.nz * sec.z[k] - level;
        const double sq = p.ny * sec.y[q] + p.nz * sec.z[q] - level;
        if ((sp > 0.0) == (sq > 0.0)) continue;
        const double u = sp / (sp - sq);
        const double yy = sec.y[k] + u * (sec.y[q] - sec.y[k]);
        const double zz = sec.z[k] + u * (sec.z[q] - sec.z[k]);
        t.push_back((p.nz * yy - p.ny * zz) / r);
    }
    std::sort(t.begin(), t.end());
    for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
        const double t0 = t[k], t1 = t[k + 1];
        c.L += t1 - t0;
        c.M1 += (t1 * t1 - t0 * t0) / 2.0;
        c.M2 += (t1 * t1 * t1 - t0 * t0 * t0) / 3.0;
    }
    return c;
}

Chords waterplaneOf(const CompartmentShape& shape, const Plane& p) {
    Chords sum;
    const auto& secs = shape.sections;
    std::vector<Chords> q(secs.size());
    std::vector<double> t;
    for (std::size_t k = 0; k < secs.size(); ++k) q[k] = sectionChords(secs[k], p, t);
    for (std::size_t k = 0; k + 1 < secs.size(); ++k) {
        const double x0 = secs[k].x, x1 = secs[k + 1].x;
        const double a = std::max(x0, shape.xAft), b = std::min(x1, shape.xFwd);
        if (!(x1 > x0) || !(b > a)) continue;
        const auto at = [&](double x, double Chords::*m) {
            return ((x1 - x) * (q[k].*m) + (x - x0) * (q[k + 1].*m)) / (x1 - x0);
        };
        const double h = (b - a) / 2.0;
        sum.L += h * (at(a, &Chords::L) + at(b, &Chords::L));
        sum.M1 += h * (at(a, &Chords::M1) + at(b, &Chords::M1));
        sum.M2 += h * (at(a, &Chords::M2) + at(b, &Chords::M2));
    }
    return sum;
}

// GMt of the damaged waterplane: the height of B above G along the
// vertical plus the waterplane's transverse moment about its own centreline
// over the volume.
double metacentricHeight(const Ship& s, const Plane& p, const Under& u) {
    Chords c;
    for (const Part& part : s.parts) {
        const Chords w = waterplaneOf(part.shape, p);
        c.L += part.factor * w.L;
        c.M1 += part.factor * w.M1;
        c.M2 += part.factor * w.M2;
    }
    const double stretch = 1.0 / std::hypot(p.ny, p.nz);
    const double I = c.L > 0.0 ? stretch * (c.M2 - c.M1 * c.M1 / c.L) : 0.0;
    const Vec n{p.nx, p.ny, p.nz};
    return dot(n, u.B) - dot(n, s.G) + I / u.V;
}

std::vector<std::string> openingsUnder(const Ship& s, const Plane& p) {
    std::vector<std::string> names;
    for (const Opening& o : *s.openings)
        if (p.nx * o.x + p.ny * o.y + p.nz * o.z < p.d) names.push_back(o.name);
    return names;
}

double freeboardAt(const HullModel& h, const Plane& p) {
    double least = INFINITY;
    for (const TPoint3D& e : h.Borda)
        if (std::isfinite(e.X) && std::isfinite(e.Y) && std::isfinite(e.Z))
            least = std::min(least, p.nx * e.X + p.ny * e.Y + p.nz * e.Z - p.d);
    return std::isfinite(least) ? least : kNaN;
}

// The residual curve toward side `side` (+1: positive heels) from the
// equilibrium, with its range, greatest arm and area.
struct Curve {
    std::vector<DamageRow> rows;
    double range = 0.0, gzMax = 0.0, area = 0.0;
};

Curve residualCurve(const Ship& s, double heel0, Position pos0, int side, double step) {
    Curve c;
    const std::size_t n = static_cast<std::size_t>(std::ceil(kBeyond / step - 1e-9));
    Position pos = pos0;
    bool ended = false;
    double prevHeel = heel0, prevArm = 0.0;
    Position prevPos = pos0;
    for (std::size_t k = 0; k <= n && !ended; ++k) {
        const double off = std::min(kBeyond, double(k) * step);
        const double heel = heel0 + side * off;
        const Solved sv = solveAt(s, heel, pos);
        if (!sv.ok) {
            c.range = std::abs(prevHeel - heel0);
            break;
        }
        pos = sv.pos;
        const Plane p = levelPlane(heel, pos.trim, pos.d);
        DamageRow row{heel, sv.gz, pos.trim, openingsUnder(s, p)};
        const double arm = side * sv.gz;
        if (k == 0) {
            c.rows.push_back(std::move(row));
            if (!c.rows.back().openings.empty()) {
                ended = true;
                c.range = 0.0;
            }
            prevArm = std::max(arm, 0.0);
            continue;
        }
        double end = off;
        double endArm = arm;
        if (!row.openings.empty()) {
            // where the first opening reaches the water, to 0.01°
            double lo = std::abs(prevHeel - heel0), hi = off;
            Position q = prevPos;
            while (hi - lo > 0.01) {
                const double m = 0.5 * (lo + hi);
                const Solved sm = solveAt(s, heel0 + side * m, q);
                if (!sm.ok) break;
                if (openingsUnder(s, levelPlane(heel0 + side * m, sm.pos.trim, sm.pos.d)).empty()) {
                    lo = m;
                    q = sm.pos;
                } else {
                    hi = m;
                }
            }
            end = hi;
            ended = true;
        }
        const double from = std::abs(prevHeel - heel0);
        if (arm < 0.0) {
            const double cross = from + (off - from) * prevArm / (prevArm - arm);
            if (cross < end || !ended) end = cross;
            ended = true;
        }
        if (ended) endArm = prevArm + (arm - prevArm) * (end - from) / (off - from);
        c.area += 0.5 * (prevArm + endArm) * (end - from) * kRad;
        c.gzMax = std::max({c.gzMax, prevArm, endArm});
        c.range = end;
        c.rows.push_back(std::move(row));
        prevHeel = heel;
        prevArm = arm;
        prevPos = pos;
    }
    return c;
}

}  // namespace

std::string checkDamageCases(const std::vector<DamageCase>& cases, const std::vector<Compartment>& compartments) {
    for (const DamageCase& c : cases) {
        if (c.compartments.empty()) return "Avaria \"" + c.name + "\": nenhum compartimento avariado.";
        for (std::size_t i = 0; i < c.compartments.size(); ++i) {
            const std::string& name = c.compartments[i];
            if (name.empty()) return "Avaria \"" + c.name + "\": nome de compartimento vazio.";
            if (std::any_of(name.begin(), name.end(), [](char ch) {
                    return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
                }))
                return "Avaria \"" + c.name + "\": nome de compartimento com caractere de controle.";
            if (!findCompartment(compartments, name))
                return "Avaria \"" + c.name + "\": compartimento \"" + name + "\" não existe.";
            for (std::size_t j = 0; j < i; ++j)
                if (c.compartments[j] == name)
                    return "Avaria \"" + c.name + "\": compartimento \"" + name + "\" repetido.";
        }
    }
    return {};
}

DamageCriteriaParse parseDamageCriteria(std::string_view text, const DamageCriteria& base) {
    DamageCriteriaParse out{base, {}};
    bool seen[4] = {false, false, false, false};
    const char* keys[4] = {"range", "gzmax", "area", "heel"};
    double* slots[4] = {&out.criteria.range, &out.criteria.gzMax, &out.criteria.area, &out.criteria.heel};
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item = text.substr(at, comma - at);
        const std::size_t eq = item.find('=');
        const std::string_view key = item.substr(0, std::min(eq, item.size()));
        int which = -1;
        for (int k = 0; k < 4; ++k)
            if (key == keys[k]) which = k;
        if (which < 0) {
            out.error = "Critério de avaria desconhecido: \"" + std::string(item) +
                        "\" (use range, gzmax, area, heel).";
            return out;
        }
        if (seen[which]) {
            out.error = "Critério de avaria repetido: \"" + std::string(key) + "\".";
            return out;
        }
        seen[which] = true;
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
        double v = 0.0;
        const auto res = std::from_chars(value.data(), value.data() + value.size(), v);
        if (value.empty() || res.ec != std::errc{} || res.ptr != value.data() + value.size() || !std::isfinite(v) ||
            v < 0.0) {
            out.error = "Critério de avaria \"" + std::string(key) + "\": valor inválido \"" + std::string(value) + "\".";
            return out;
        }
        *slots[which] = v;
        at = comma + 1;
    }
    return out;
}

DamageResult analyseDamage(const HullModel& hull, const std::vector<Compartment>& compartments,
                           const IntactCondition& intact, const DamageCase& dc, const std::vector<Opening>& openings,
                           const DamageOptions& options) {
    DamageResult res;
    res.which = dc;

    Ship s;
    s.hull = &hull;
    s.openings = &openings;
    s.scale = std::max(hull.Loa, 1e-6);
    Compartment whole;
    whole.xAft = -INFINITY;
    whole.xFwd = INFINITY;
    s.parts.push_back({shapeOf(hull, whole), 1.0});

    // The condition without the holed tanks' contents.
    double m = intact.mass, fsm = intact.fsm;
    double mx = intact.mass * intact.lcg, my = intact.mass * intact.tcg, mz = intact.mass * intact.vcg;
    for (const std::string& name : dc.compartments) {
        const Compartment* c = findCompartment(compartments, name);
        if (!c) continue;
        s.parts.push_back({shapeOf(hull, *c), -c->permeability});
        for (const TankContents& t : intact.tanks)
            if (t.compartment == name) {
                m -= t.mass;
                mx -= t.mass * t.lcg;
                my -= t.mass * t.tcg;
                mz -= t.mass * t.vcg;
                fsm -= t.fsm;
            }
    }
    s.need = m / intact.rho;
    s.G = {mx / m, my / m, mz / m + fsm / m};

    const auto fail = [&](DamageOutcome o, const char* msg) {
        res.outcome = o;
        res.message = msg;
        res.draftAP = res.draftFP = res.draftMid = res.heel = res.trim = res.GMt = res.freeboard = kNaN;
        res.range = res.gzMax = res.area = kNaN;
        const DamageCriteria& k = options.criteria;
        res.criteria = {{"range", kNaN, k.range, false},
                        {"gzMax", kNaN, k.gzMax, false},
                        {"area", kNaN, k.area, false},
                        {"heel", kNaN, k.heel, false},
                        {"openings", kNaN, 0.0, false}};
        res.passed = false;
        return res;
    };

    // Sinking: even with the water at the deck edge's lowest point, upright
    // and level, the remaining buoyancy cannot carry the mass.
    const double deckLow = [&] {
        double z = INFINITY;
        for (const TPoint3D& e : hull.Borda)
            if (std::isfinite(e.Z)) z = std::min(z, double(e.Z));
        return std::isfinite(z) ? z : hull.Depth;
    }();
    if (!(m > 0.0) || !(under(s, levelPlane(0.0, 0.0, deckLow)).V >= s.need)) return fail(DamageOutcome::sinks, kMsgNavioAfunda);
    const double d0 = evenKeelLevel(s);
    if (!std::isfinite(d0)) return fail(DamageOutcome::sinks, kMsgNavioAfunda);
    Solved up = solveAt(s, 0.0, {d0, 0.0, {}, false});
    if (!up.ok) return fail(DamageOutcome::sinks, kMsgNavioAfunda);

    // The equilibrium heel: the first angle, marching from upright toward
    // the side the arm turns the ship to, where the arm rights it.
    double heel = 0.0;
    Solved eq = up;
    const double gm0 = metacentricHeight(s, levelPlane(0.0, up.pos.trim, up.pos.d), up.u);
    const double still = 1e-9 * s.scale;
    if (std::abs(up.gz) > still || gm0 < 0.0) {
        const int side = up.gz < -still ? 1 : up.gz > still ? -1 : 1;
        double a = 0.0, ga = side * up.gz;
        Solved sa = up;
        bool found = false;
        for (int k = 1; k <= int(kBeyond) && !found; ++k) {
            const Solved sb = solveAt(s, side * double(k), sa.pos);
            if (!sb.ok) break;
            const double gb = side * sb.gz;
            if (gb >= 0.0) {
                // Illinois between a (arm heeling) and b (arm righting)
                double b = k, fa = ga, fb = gb;
                Solved sl = sa;
                Solved best = sb;
                double at = b;
                int last = 0;
                for (int it = 0; it < 100 && b - a > 1e-9; ++it) {
                    double x = (a * fb - b * fa) / (fb - fa);
                    if (!(x > a && x < b)) x = 0.5 * (a + b);
                    const Solved sx = solveAt(s, side * x, sl.pos);
                    if (!sx.ok) break;
                    const double fx = side * sx.gz;
                    best = sx;
                    at = x;
                    if (std::abs(fx) <= 1e-12 * s.scale) break;
                    if (fx < 0.0) {
                        a = x;
                        fa = fx;
                        sl = sx;
                        if (last == -1) fb /= 2;
                        last = -1;
                    } else {
                        b = x;
                        fb = fx;
                        if (last == 1) fa /= 2;
                        last = 1;
                    }
                }
                heel = side * at;
                eq = best;
                found = true;
            }
            a = k;
            ga = gb;
            sa = sb;
        }
        if (!found) return fail(DamageOutcome::capsizes, kMsgNavioEmborca);
    }

    const Plane p = levelPlane(heel, eq.pos.trim, eq.pos.d);
    const auto draftAt = [&](double x) { return (p.d - p.nx * x) / p.nz; };
    res.heel = heel;
    res.trim = eq.pos.trim;
    res.draftAP = draftAt(intact.aPP);
    res.draftFP = draftAt(intact.fPP);
    res.draftMid = draftAt(0.5 * (intact.aPP + intact.fPP));
    res.GMt = metacentricHeight(s, p, eq.u);
    res.freeboard = freeboardAt(hull, p);
    res.openingsImmersed = openingsUnder(s, p);

    // Upright, either side may be the worse: both are run and the one with
    // the smaller area kept.
    Curve curve;
    if (heel != 0.0) {
        curve = residualCurve(s, heel, eq.pos, heel > 0.0 ? 1 : -1, options.step);
    } else {
        curve = residualCurve(s, 0.0, eq.pos, 1, options.step);
        Curve other = residualCurve(s, 0.0, eq.pos, -1, options.step);
        // a mirror image ties to the last bits: the positive side then
        if (other.area < curve.area - 1e-9 * std::max(1.0, std::abs(curve.area))) curve = std::move(other);
    }
    res.gz = std::move(curve.rows);
    res.range = curve.range;
    res.gzMax = curve.gzMax;
    res.area = curve.area;

    const DamageCriteria& k = options.criteria;
    res.criteria = {
        {"range", res.range, k.range, res.range >= k.range},
        {"gzMax", res.gzMax, k.gzMax, res.gzMax >= k.gzMax},
        {"area", res.area, k.area, res.area >= k.area},
        {"heel", std::abs(res.heel), k.heel, std::abs(res.heel) <= k.heel},
        {"openings", double(res.openingsImmersed.size()), 0.0, res.openingsImmersed.empty()},
    };
    res.passed = std::all_of(res.criteria.begin(), res.criteria.end(), [](const DamageCriterion& c) { return c.passed; });
    return res;
}

IntactCondition intactConditionOf(const AnalysisState& s, const std::vector<TankLoad>& tanks, FreeSurfaceMode mode) {
    IntactCondition in;
    in.rho = s.cond.rho;
    in.mass = s.cond.DeslocProj * s.cond.rho;
    in.lcg = s.cond.CG[0].X;
    in.tcg = s.cond.CG[0].Y;
    // The free-surface correction of the items is a moment of the condition.
    in.vcg = s.cond.comItens ? s.cond.KGsolido : s.cond.CG[0].Z;
    in.fsm = s.cond.comItens ? s.cond.FSC * in.mass : 0.0;
    in.aPP = s.cond.aPPcalc;
    in.fPP = s.cond.fPPcalc;
    // The filled tanks' contents, already in the condition, leave it with their holes.
    const bool moments = mode == FreeSurfaceMode::fsm;
    for (const TankLoad& t : tanks) in.tanks.push_back({t.name, t.mass, t.lcg, t.tcg, t.vcg, moments ? t.fsm : 0.0});
    return in;
}

std::vector<DamageResult> analyseDamageCases(const HullModel& hull, const std::vector<Compartment>& compartments,
                                             const IntactCondition& intact, const std::vector<DamageCase>& cases,
                                             const std::vector<Opening>& openings, const DamageOptions& options) {
    std::vector<DamageResult> out(cases.size());
    booklet::parallelFor(cases.size(), 0, [&](std::size_t i) {
        out[i] = analyseDamage(hull, compartments, intact, cases[i], openings, options);
    });
    return out;
}

}  // namespace tavrels
