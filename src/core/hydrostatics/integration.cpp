#include "hydrostatics/integration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

#include "hydrostatics/extremes.h"
#include "hydrostatics/pitch_turn.h"
#include "hydrostatics/polygon.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The integration runs hundreds of times per equilibrium search, so the hot
// path avoids allocation (scratch buffers live in a per-thread workspace and
// in the caller's result) and compares points through small private helpers
// with the exact semantics of the shared point-array operations (minimo,
// maximo, maximoDb, findd): NaN skipped by the extremes, earliest index on ties,
// coordinates compared as floats widened to double.

namespace tavrels {

namespace {

using namespace detail;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Where the water surface W cuts the segment from `up` (above water) to `down`,
// in the interpolation form that makes a vertical segment give the Y of its
// upper point (the inner quotient is infinite there).
TPoint3D crossing(const TPoint3D& up, const TPoint3D& down, double W, float x) {
    // An end of the station exactly at the water surface is its own crossing.
    if (double(up.Z) == W) return {x, up.Y, up.Z};
    const double y1 = up.Y, z1 = up.Z;
    const double y2 = down.Y, z2 = down.Z;
    const double y = y1 + (W - z1) / ((z2 - z1) / (y2 - y1));
    return {x, static_cast<float>(y), static_cast<float>(W)};
}

// The greatest float not above w: a float z is at or below w exactly when it
// is at or below this one.
float floatAtOrBelow(double w) {
    constexpr double top = std::numeric_limits<float>::max();
    if (w >= top) return w == INFINITY ? INFINITY : std::numeric_limits<float>::max();
    if (w < -top) return -INFINITY;
    float f = static_cast<float>(w);
    if (double(f) > w) f = std::nextafter(f, -INFINITY);
    return f;
}

// Set bits of a 4-bit mask.
constexpr unsigned char kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

struct Run {
    std::size_t first, last;
};

// The working station: the caller's points when the station stays open,
// otherwise a ring kept in the workspace.
struct StationView {
    const TPoint3D* p = nullptr;
    std::size_t n = 0;
    const TPoint3D& operator[](std::size_t k) const { return p[k]; }
    const TPoint3D& back() const { return p[n - 1]; }
    bool empty() const { return n == 0; }
};

// Least and greatest Y of the submerged points of a station (NaN skipped; 0
// when there is none, like an untouched search record).
struct Extent {
    float yMin = 0, yMax = 0;
};

// Scratch that persists between calls so that the steady state allocates nothing.
struct Workspace {
    std::vector<TPoint3DDynArray> rings;  // working stations closed into rings
    std::vector<StationView> view;        // every working station
    std::vector<Extent> extent;           // of InterpCUM[i]
    std::vector<float> zLow;              // least Z of each station (NaN: none)
    std::vector<std::size_t> P;
    std::vector<Run> runs;
    TPoint3DDynArray side1, side2;  // first-side and second-side crossing lists
    TPoint3DDynArray turned;
    std::vector<double> values;
};

Workspace& workspace() {
    thread_local Workspace ws;
    return ws;
}

// Area sums (shoelace), girth of the open piece and the extent of its points
// in Y. The sums over the segments are split into two interleaved lanes (SSE2
// where available): the result differs from a sequential sum only in
// rounding, and this loop is most of the cost of an integration.
struct PieceSums {
    double s = 0.0, su = 0.0, sv = 0.0, girth = 0.0;
    double yMin = INFINITY, yMax = -INFINITY;
};

// One segment a -> b. A NaN compares false and never replaces a bound.
inline void addSegment(double ua, double va, double ub, double vb, double (&acc)[4]) {
    const double cross = ua * vb - ub * va;
    acc[0] += cross;
    acc[1] += (ua + ub) * cross;
    acc[2] += (va + vb) * cross;
    const double du = ub - ua, dv = vb - va;
    acc[3] += std::sqrt(du * du + dv * dv);
}

void sumPiece(const TPoint3D* p, std::size_t n, bool closeBack, PieceSums& r) {
    if (n == 0) return;
    // The coordinates are widened to double as they are read (no copy).
    const auto U = [p](std::size_t k) { return double(p[k].Y); };
    const auto V = [p](std::size_t k) { return double(p[k].Z); };
    double yMin = r.yMin, yMax = r.yMax;
    yMin = U(0) < yMin ? U(0) : yMin;
    yMax = U(0) > yMax ? U(0) : yMax;
    double acc[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t j = 0;
#if defined(__SSE2__)
    {
        __m128d s = _mm_setzero_pd(), su = s, sv = s, g = s;
        __m128d mn = _mm_set1_pd(yMin), mx = _mm_set1_pd(yMax);
        // (Y, Z) of point k widened: Y in the low lane of .first, Z of .second
        const auto yz = [p](std::size_t k) {
            return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p[k].Y)));
        };
        __m128d uPrev = _mm_set1_pd(U(0)), vPrev = _mm_set1_pd(V(0));  // high lanes: point j
        for (; j + 2 < n; j += 2) {  // segments j and j + 1
            const __m128 q = _mm_unpacklo_ps(yz(j + 1), yz(j + 2));  // Y1 Y2 Z1 Z2
            const __m128d ub = _mm_cvtps_pd(q), vb = _mm_cvtps_pd(_mm_movehl_ps(q, q));
            const __m128d ua = _mm_shuffle_pd(uPrev, ub, 1), va = _mm_shuffle_pd(vPrev, vb, 1);
            uPrev = ub;
            vPrev = vb;
            const __m128d c = _mm_sub_pd(_mm_mul_pd(ua, vb), _mm_mul_pd(ub, va));
            s = _mm_add_pd(s, c);
            su = _mm_add_pd(su, _mm_mul_pd(_mm_add_pd(ua, ub), c));
            sv = _mm_add_pd(sv, _mm_mul_pd(_mm_add_pd(va, vb), c));
            const __m128d du = _mm_sub_pd(ub, ua), dv = _mm_sub_pd(vb, va);
            g = _mm_add_pd(g, _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(du, du), _mm_mul_pd(dv, dv))));
            // min/max return their second operand when either is NaN
            mn = _mm_min_pd(ub, mn);
            mx = _mm_max_pd(ub, mx);
        }
        double lanes[2];
        const auto fold = [&](__m128d v) {
            _mm_storeu_pd(lanes, v);
            return lanes[0] + lanes[1];
        };
        acc[0] = fold(s);
        acc[1] = fold(su);
        acc[2] = fold(sv);
        acc[3] = fold(g);
        _mm_storeu_pd(lanes, mn);
        yMin = lanes[0] < lanes[1] ? lanes[0] : lanes[1];
        _mm_storeu_pd(lanes, mx);
        yMax = lanes[0] > lanes[1] ? lanes[0] : lanes[1];
    }
#endif
    for (; j + 1 < n; ++j) {
        addSegment(U(j), V(j), U(j + 1), V(j + 1), acc);
        yMin = U(j + 1) < yMin ? U(j + 1) : yMin;
        yMax = U(j + 1) > yMax ? U(j + 1) : yMax;
    }
    r.girth = acc[3];
    if (closeBack) addSegment(U(n - 1), V(n - 1), U(0), V(0), acc);
    r.s = acc[0];
    r.su = acc[1];
    r.sv = acc[2];
    r.yMin = yMin;
    r.yMax = yMax;
}

// Area and centroid from the sums, as centroxy gives them (a piece of no area
// gets the finite mean of its points).
detail::AreaCentroid centroidFrom(const PieceSums& r, const TPoint3D* p, std::size_t n, bool closeBack) {
    detail::AreaCentroid c;
    c.area = 0.5 * r.s;
    if (c.area != 0.0) {
        const double f = 1.0 / (6.0 * c.area);
        c.cu = f * r.su;
        c.cv = f * r.sv;
        return c;
    }
    return detail::polygonCentroid<detail::PlaneYZ>(p, n, closeBack);
}

Extent extentOf(const PieceSums& r) {
    Extent e;
    // a range still at its start saw no number
    if (r.yMin <= r.yMax) {
        e.yMin = static_cast<float>(r.yMin);
        e.yMax = static_cast<float>(r.yMax);
    }
    return e;
}

// Phase 1 for one station.
void cutStation(std::size_t i, const TPoint3DDynArray& st, double W, double xi, Workspace& ws,
                Integration& out) {
    const std::size_t n = st.size();
    const Level level(W);
    const auto countAbove = [&](const TPoint3D* p, std::size_t m) {
        std::size_t c = 0;
        for (std::size_t k = 0; k < m; ++k) c += level.above(p[k].Z) ? 1u : 0u;
        return c;
    };

    // The working station: closed into a ring when an end is under water, so
    // that every submerged stretch is bounded by points above water (or the
    // whole station is one closed section). Exact comparisons: an end exactly
    // at the water surface keeps the station open. A ring holds one point of
    // the station twice (at `dup`).
    StationView wk{st.data(), n};
    bool open = true;
    std::size_t dup = 0;
    // An end exactly at the water surface while the other end is under water
    // and points above water lie between them: that end is the crossing and
    // the station is cut as if it were just above water, so the volume goes
    // on continuously through the tie. Left open, the run ending there would
    // close its piece by a chord through the water.
    bool tie = false;
    if (n > 0) {
        double first = st.front().Z, last = st.back().Z;
        auto& ring = ws.rings[i];
        if ((first == W && last < W) || (last == W && first < W)) {
            tie = countAbove(st.data(), n) > 0;
            if (tie) (first == W ? first : last) = INFINITY;  // taken as above water
        }
        const bool bothUnder = first < W && last < W;
        const std::size_t aboveIfBoth = bothUnder ? countAbove(st.data(), n) : 0;
        if ((first < W && last > W) || (bothUnder && aboveIfBoth == 0)) {
            // across the deck from the last point
            ring.clear();
            ring.push_back(st.back());
            ring.insert(ring.end(), st.begin(), st.end());
            open = false;
            dup = 0;
        } else if (first > W && last < W) {
            ring.assign(st.begin(), st.end());
            ring.push_back(st.front());
            open = false;
            dup = n;
        } else if (bothUnder) {
            // restart at the middle one of the points above water
            std::size_t k = 0, seen = 0;
            const std::size_t want = (aboveIfBoth - 1) / 2;
            for (; k < n; ++k)
                if (level.above(st[k].Z) && seen++ == want) break;
            ring.assign(st.begin() + std::ptrdiff_t(k), st.end());
            ring.insert(ring.end(), st.begin(), st.begin() + std::ptrdiff_t(k) + 1);
            open = false;
            dup = n;
        }
        if (!open) wk = {ring.data(), ring.size()};
    }
    ws.view[i] = wk;

    // One pass over the working station: the submerged runs of consecutive
    // indices (findd "menorigual"), the points above (findd "maiordoque",
    // counted on the station itself) and the least Z.
    auto& runs = ws.runs;
    runs.clear();
    std::size_t nb = 0, nAbove = 0;
    float zLow = INFINITY;
    bool inRun = false;
    bool oneX = true;  // every point in the plane of the first (as the import makes them)
    if (!level.nan) {
        // The same pass with the run bounds written only where a run starts
        // or ends: the loop over the points then keeps everything in
        // registers. A NaN point is both above and at or below the water.
        const TPoint3D* p = wk.p;
        const std::size_t m = wk.n;
        const float x0 = m > 0 ? p[0].X : 0.0f;
        const double w = level.w;
        std::size_t above = 0, below = 0;
        const auto mark = [&](std::size_t k, bool under) {
            if (under != inRun) {
                if (under)
                    runs.push_back({k, k});
                else
                    runs.back().last = k - 1;
                inRun = under;
            }
        };
        std::size_t k = 0;
#if defined(__SSE2__)
        {
            // Four points at a time, compared as floats with the greatest
            // float not above the water surface (the same answers as the
            // comparison in double); runs are marked one point at a time
            // only in a group where one starts or ends.
            const float wf = floatAtOrBelow(w);
            const __m128 wv = _mm_set1_ps(wf), xv = _mm_set1_ps(x0);
            __m128 low = _mm_set1_ps(INFINITY);
            int sameX = 0xF;
            const float* f = &p[0].X;
            for (; k + 4 <= m; k += 4, f += 12) {
                const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
                const __m128 z = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)),
                                                _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)), _MM_SHUFFLE(2, 0, 2, 0));
                const __m128 x = _mm_shuffle_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 3, 0, 0)),
                                                _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 2, 0));
                sameX &= _mm_movemask_ps(_mm_cmpeq_ps(x, xv));
                low = _mm_min_ps(z, low);  // the second operand when z is NaN
                const int notAbove = _mm_movemask_ps(_mm_cmple_ps(z, wv));
                const int under = _mm_movemask_ps(_mm_cmpngt_ps(z, wv));
                above += 4u - unsigned(kBits[notAbove]);
                below += unsigned(kBits[under]);
                if (under != (inRun ? 0xF : 0))
                    for (int j = 0; j < 4; ++j) mark(k + std::size_t(j), ((under >> j) & 1) != 0);
            }
            oneX = sameX == 0xF;
            float lanes[4];
            _mm_storeu_ps(lanes, low);
            for (const float l : lanes) zLow = l < zLow ? l : zLow;
        }
#endif
        for (; k < m; ++k) {
            const float z = p[k].Z;
            const double zd = z;
            oneX &= p[k].X == x0;
            zLow = z < zLow ? z : zLow;
            above += !(zd <= w) ? 1u : 0u;
            const bool under = !(zd > w);
            below += under ? 1u : 0u;
            mark(k, under);
        }
        if (inRun) runs.back().last = m - 1;
        nAbove = above;
        nb = below;
    } else {
        for (std::size_t k = 0; k < wk.n; ++k) {
            const float z = wk[k].Z;
            oneX &= wk[k].X == wk[0].X;
            zLow = z < zLow ? z : zLow;
            nAbove += level.above(z) ? 1u : 0u;
            if (level.atOrBelow(z)) {
                ++nb;
                if (inRun)
                    runs.back().last = k;
                else
                    runs.push_back({k, k});
                inRun = true;
            } else {
                inRun = false;
            }
        }
    }
    if (!open && level.above(wk[dup].Z)) --nAbove;
    if (tie) {
        // The tied end, the ring's first and last point, is no submerged point.
        if (runs.front().first == 0) {
            if (runs.front().last == 0)
                runs.erase(runs.begin());
            else
                runs.front().first = 1;
            --nb;
        }
        if (!runs.empty() && runs.back().last + 1 == wk.n) {
            if (runs.back().first == runs.back().last)
                runs.pop_back();
            else
                --runs.back().last;
            --nb;
        }
    }
    if (zLow == INFINITY && std::none_of(st.begin(), st.end(), [](const TPoint3D& q) { return q.Z == INFINITY; }))
        zLow = NAN;  // no number at all
    ws.zLow[i] = zLow;

    out.status[i] = nb == 0 ? StationStatus::intemer
                            : (nAbove == 0 ? StationStatus::intsubm : StationStatus::parsubm);
    out.perSubCUM[i] = 0.0;
    ws.extent[i] = Extent{};
    auto& interp = out.InterpCUM[i];
    auto& poss = out.possCUM[i];
    interp.clear();
    const float xf = static_cast<float>(xi);

    if (nb > 0 && nb == wk.n) {
        // Wholly submerged: the piece is the whole working station.
        interp.assign(wk.p, wk.p + wk.n);
        poss.resize(1);
        poss[0].resize(wk.n);
        for (std::size_t k = 0; k < wk.n; ++k) poss[0][k] = std::int32_t(k);
        // A ring repeats its first point. A station left open here has both
        // ends exactly at the water surface: its section is closed along that
        // surface, which bounds the area but is not wetted.
        PieceSums sums;
        sumPiece(wk.p, wk.n, open, sums);
        const auto c = centroidFrom(sums, wk.p, wk.n, open);
        out.areabal[i] = c.area;
        out.centrobal[i] = {xf, static_cast<float>(c.cu), static_cast<float>(c.cv)};
        out.perSubCUM[i] = sums.girth;
        ws.extent[i] = extentOf(sums);
        return;
    }

    // Among three or more submerged indices, a last one that does not follow
    // its predecessor forms no run.
    if (nb >= 3 && runs.back().first == runs.back().last) runs.pop_back();
    if (runs.empty()) {
        poss.clear();
        out.areabal[i] = 0.0;
        out.centrobal[i] = {0.0f, 0.0f, 0.0f};
        return;
    }

    poss.resize(runs.size());
    const float wx = wk[0].X;
    const std::size_t nw = wk.n;
    double areaSum = 0.0;
    float accY = 0.0f, accZ = 0.0f;     // accumulated in the single-precision fields
    double plainY = 0.0, plainZ = 0.0;  // unweighted, for a station of no area
    PieceSums all;
    for (std::size_t j = 0; j < runs.size(); ++j) {
        const auto [r0, rl] = runs[j];
        const std::size_t start = interp.size();
        const std::size_t len = rl - r0 + 3;
        // An end point of an open station exactly at the water surface has no
        // neighbour beyond it: the point itself is the crossing on that side.
        // (appended, not resized: the buffer keeps its capacity and nothing
        // is zeroed only to be overwritten)
        interp.push_back(r0 == 0 ? wk[0] : crossing(wk[r0 - 1], wk[r0], W, wx));
        interp.back().X = wx;
        if (oneX)
            interp.insert(interp.end(), wk.p + r0, wk.p + rl + 1);
        else
            for (std::size_t k = r0; k <= rl; ++k) interp.push_back({wx, wk[k].Y, wk[k].Z});
        interp.push_back(rl + 1 >= nw ? wk[nw - 1] : crossing(wk[rl + 1], wk[rl], W, wx));
        interp.back().X = wx;
        const TPoint3D* piece = interp.data() + start;
        auto& idx = poss[j];
        idx.resize(len);
        std::iota(idx.begin(), idx.end(), std::int32_t(start));

        PieceSums sums;
        sums.yMin = all.yMin;
        sums.yMax = all.yMax;
        sumPiece(piece, len, true, sums);
        all.yMin = sums.yMin;
        all.yMax = sums.yMax;
        const auto c = centroidFrom(sums, piece, len, true);
        areaSum += c.area;
        accY = static_cast<float>(double(accY) + c.area * c.cu);
        accZ = static_cast<float>(double(accZ) + c.area * c.cv);
        plainY += c.cu;
        plainZ += c.cv;
        out.perSubCUM[i] += sums.girth;
    }
    ws.extent[i] = extentOf(all);
    out.areabal[i] = areaSum;
    if (areaSum != 0.0) {
        out.centrobal[i] = {xf, static_cast<float>(double(accY) / areaSum),
                            static_cast<float>(double(accZ) / areaSum)};
    } else {
        // Pieces of no area (the water surface just touching the station)
        // keep a finite centre so they cannot spoil the sums along the length.
        const double nr = double(runs.size());
        out.centrobal[i] = {xf, static_cast<float>(plainY / nr), static_cast<float>(plainZ / nr)};
    }
    // The outermost crossings of the station.
    ws.side1.push_back({xf, interp.front().Y, interp.front().Z});
    ws.side2.push_back({xf, interp.back().Y, interp.back().Z});
}

struct EndPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// The end of the waterline between a partly submerged station q and its
// neighbour s: where the line through the two stations' keel points (or deck
// edges, when the neighbour is wholly submerged) meets the sloped waterline.
EndPoint endBetween(std::size_t a, std::size_t b, std::size_t s, const Workspace& ws,
                    const Integration& out, std::span<const double> LDagua,
                    std::span<const double> xbal, bool heeledOddly) {
    const bool deckEdge = out.status[s] == StationStatus::intsubm;
    const auto pick = [&](std::size_t i) {
        const StationView& v = ws.view[i];
        return deckEdge ? maximoOf(v.p, v.n, cz).point : minimoOf(v.p, v.n, cz).point;
    };
    const TPoint3D p1 = pick(a), p2 = pick(b);
    const double x1 = xbal[a], x2 = xbal[b];
    const double z1 = p1.Z, z2 = p2.Z;
    const double w1 = LDagua[a], w2 = LDagua[b];
    const double m = (z2 - z1) / (x2 - x1);
    const double n = (w2 - w1) / (x2 - x1);
    EndPoint e;
    e.X = (w1 + x1 * m - x1 * n - z1) / (m - n);
    e.Z = z1 + m * (e.X - x1);
    // The end lies on the segment between the two points: its Y is taken by X,
    // which is defined also where the two points are level (a flat bottom or
    // a level deck edge), where a fraction in Z would be 0/0.
    e.Y = heeledOddly ? double(p1.Y) + (double(p2.Y) - double(p1.Y)) * (e.X - x1) / (x2 - x1) : 0.0;
    return e;
}

inline TPoint3D toPoint(const EndPoint& e) {
    return {static_cast<float>(e.X), static_cast<float>(e.Y), static_cast<float>(e.Z)};
}

// Y at x on the line through a and b (linear in X).
inline double interpY(const TPoint3D& a, const TPoint3D& b, double x) {
    return double(a.Y) + (double(b.Y) - double(a.Y)) * (x - double(a.X)) / (double(b.X) - double(a.X));
}

// The station whose X equals x (findd "iguala" on the station X); N if none.
std::size_t stationAt(float x, std::span<const double> xbal, std::size_t N) {
    for (std::size_t j = 0; j < N; ++j)
        if (static_cast<float>(xbal[j]) == x) return j;
    return N;
}

// Waterline height at X*, interpolated between stations, plus the lowering.
double draftAt(double xs, std::span<const double> LDagua, std::span<const double> xbal, std::size_t N,
               double lowering) {
    std::size_t nB = 0, nF = 0, lastB = 0, firstF = N, at = N;
    for (std::size_t i = 0; i < N; ++i) {
        if (xbal[i] < xs) {
            ++nB;
            lastB = i;
        } else if (xbal[i] > xs) {
            ++nF;
            if (firstF == N) firstF = i;
        } else if (at == N && xbal[i] == xs) {
            at = i;
        }
    }
    double h;
    if (nF == 0)
        h = LDagua[N - 1];
    else if (nB == 0)
        h = LDagua[0];
    else if (at != N && nB + nF != N)
        h = LDagua[at];
    else
        h = LDagua[lastB] + (LDagua[firstF] - LDagua[lastB]) * (xs - xbal[lastB]) / (xbal[firstF] - xbal[lastB]);
    return h + lowering;
}

void resetScalars(Integration& out) {
    out.DeslocCalc = out.LCBcalc = out.TCBcalc = out.VCBcalc = 0.0;
    out.AreaMol = out.AreaWP = out.LCFao = out.LCFaep = out.TCF = 0.0;
    out.Lwl = out.MaxBwl = 0.0;
    out.Tapp = out.Tfpp = out.Tmn = out.Tlcf = out.Tabs = 0.0;
    out.Cb = out.Cp = out.Cm = out.Cwp = 0.0;
}

}  // namespace

void integraCASCO(const Hull& Nuvemmm, std::span<const double> LDagua, const IntegrationContext& ctx,
                  Integration& out) {
    const std::span<const double> xbal = ctx.xbal;
    // Every per-station input must cover the station; extra entries are ignored.
    const std::size_t N = std::min({Nuvemmm.size(), LDagua.size(), xbal.size()});
    Workspace& ws = workspace();
    resetScalars(out);

    // ---- phase 1: cut every station at the waterline ----
    out.status.resize(N);
    out.areabal.resize(N);
    out.centrobal.resize(N);
    out.perSubCUM.resize(N);
    out.InterpCUM.resize(N);
    out.possCUM.resize(N);
    out.WP.clear();
    if (ws.rings.size() < N) ws.rings.resize(N);
    ws.view.resize(N);
    ws.extent.resize(N);
    ws.zLow.resize(N);
    ws.side1.clear();
    ws.side2.clear();
    for (std::size_t i = 0; i < N; ++i) cutStation(i, Nuvemmm[i], LDagua[i], xbal[i], ws, out);

    if (N == 0) {
        out.xbal2.clear();
        out.areabal2.clear();
        out.perSubCUM2.clear();
        out.centrobal2.clear();
        out.LCBcalc = out.TCBcalc = out.VCBcalc = kNaN;
        out.Lwl = out.Tapp = out.Tfpp = out.Tmn = out.Tlcf = out.Tabs = kNaN;
        out.Cb = out.Cp = out.Cm = out.Cwp = kNaN;
        return;
    }

    // ---- phase 2 ----
    auto& P = ws.P;
    P.clear();
    for (std::size_t i = 0; i < N; ++i)
        if (out.status[i] == StationStatus::parsubm) P.push_back(i);

    const double heel = ctx.thetaBanda;
    const double turns = heel / 180.0;
    const bool heeledOddly = heel != 0.0 && turns != std::trunc(turns);
    const bool upright = heel == 0.0;

    out.xbal2.assign(xbal.begin(), xbal.begin() + std::ptrdiff_t(N));
    out.areabal2.assign(out.areabal.begin(), out.areabal.end());
    out.perSubCUM2.assign(out.perSubCUM.begin(), out.perSubCUM.end());
    out.centrobal2.assign(out.centrobal.begin(), out.centrobal.end());

    EndPoint aft, fore;
    if (!P.empty()) {
        const std::size_t qa = P.front();
        if (qa == 0) {
            aft.X = xbal[0];
            aft.Y = out.InterpCUM[0].empty() ? 0.0 : double(out.InterpCUM[0].front().Y);
            aft.Z = LDagua[0];
        } else {
            aft = endBetween(qa - 1, qa, qa - 1, ws, out, LDagua, xbal, heeledOddly);
        }
        const std::size_t qf = P.back();
        if (qf == N - 1) {
            fore.X = xbal[N - 1];
            fore.Y = out.InterpCUM[N - 1].empty() ? 0.0 : double(out.InterpCUM[N - 1].back().Y);
            fore.Z = LDagua[N - 1];
        } else {
            fore = endBetween(qf, qf + 1, qf + 1, ws, out, LDagua, xbal, heeledOddly);
        }

        // Ends of the waterline inside the hull's length become stations of no area.
        const auto insertEnd = [&](double x) {
            std::size_t pos = 0;
            for (std::size_t k = 0; k < out.xbal2.size(); ++k)
                if (out.xbal2[k] < x) pos = k + 1;
            const auto off = std::ptrdiff_t(pos);
            out.xbal2.insert(out.xbal2.begin() + off, x);
            out.areabal2.insert(out.areabal2.begin() + off, 0.0);
            out.perSubCUM2.insert(out.perSubCUM2.begin() + off, 0.0);
            const float xf = static_cast<float>(x);
            out.centrobal2.insert(out.centrobal2.begin() + off, TPoint3D{xf, 0.0f, 0.0f});
        };
        if (out.status[0] == StationStatus::intemer && aft.X > xbal[0]) insertEnd(aft.X);
        if (out.status[N - 1] == StationStatus::intemer && fore.X < xbal[N - 1]) insertEnd(fore.X);
    }

    // ---- integration along the length (trapezoidal rule) ----
    {
        const std::size_t M = out.xbal2.size();
        double vol = 0.0, wet = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
        for (std::size_t k = 1; k < M; ++k) {
            const double h = (out.xbal2[k] - out.xbal2[k - 1]) / 2.0;
            const double a1 = out.areabal2[k], a0 = out.areabal2[k - 1];
            const TPoint3D& c1 = out.centrobal2[k];
            const TPoint3D& c0 = out.centrobal2[k - 1];
            vol += h * (a1 + a0);
            wet += h * (out.perSubCUM2[k] + out.perSubCUM2[k - 1]);
            mx += h * (a1 * double(c1.X) + a0 * double(c0.X));
            my += h * (a1 * double(c1.Y) + a0 * double(c0.Y));
            mz += h * (a1 * double(c1.Z) + a0 * double(c0.Z));
        }
        out.DeslocCalc = vol;
        out.LCBcalc = mx / vol;
        out.TCBcalc = my / vol;
        out.VCBcalc = mz / vol;
        // an end of the hull wholly under water wets its face
        if (out.status[0] == StationStatus::intsubm) wet += out.areabal2[0];
        if (out.status[N - 1] == StationStatus::intsubm) wet += out.areabal2[M - 1];
        out.AreaMol = wet;
    }

    // ---- waterplane outline ----
    if (!P.empty()) {
        auto& WP = out.WP;
        WP.insert(WP.end(), ws.side1.begin(), ws.side1.end());
        // fore end: two points when, upright, the deck edge goes under water
        // between the last partly submerged station and the next
        {
            const std::size_t j = WP.empty() ? N : stationAt(WP.back().X, xbal, N);
            const TPoint3D fp = toPoint(fore);
            bool two = false;
            if (upright && j + 1 < N && out.status[j + 1] == StationStatus::intsubm) {
                const StationView& s0 = ws.view[j];
                const StationView& s1 = ws.view[j + 1];
                if (!s0.empty() && s1.n >= 2) {
                    WP.push_back({fp.X, static_cast<float>(interpY(s0[0], s1[1], fore.X)), fp.Z});
                    WP.push_back({fp.X, static_cast<float>(interpY(s0.back(), s1.back(), fore.X)), fp.Z});
                    two = true;
                }
            }
            if (!two) WP.push_back(fp);
        }
        WP.insert(WP.end(), ws.side2.rbegin(), ws.side2.rend());
        {
            const std::size_t j = stationAt(WP.back().X, xbal, N);
            const TPoint3D ap = toPoint(aft);
            bool two = false;
            if (upright && j < N && j > 0 && out.status[j - 1] == StationStatus::intsubm) {
                const StationView& s0 = ws.view[j - 1];
                const StationView& s1 = ws.view[j];
                if (s0.n >= 2 && !s1.empty()) {
                    WP.push_back({ap.X, static_cast<float>(interpY(s0.back(), s1.back(), aft.X)), ap.Z});
                    WP.push_back({ap.X, static_cast<float>(interpY(s0[1], s1[0], aft.X)), ap.Z});
                    two = true;
                }
            }
            if (!two) WP.push_back(ap);
        }
        WP.push_back(ws.side1.empty() ? WP.front() : ws.side1.front());
    }

    // ---- waterplane properties ----
    if (out.WP.empty()) {
        out.AreaWP = out.LCFao = out.TCF = 0.0;
        out.Lwl = xbal[N - 1] - xbal[0];
        out.LCFaep = 0.0;  // no waterplane, no centre of flotation
    } else {
        auto& t = ws.turned;
        t.assign(out.WP.begin(), out.WP.end());
        const detail::PitchTurn wpTurn(ctx.trimWP, ctx.T0, ctx.Loa);
        for (auto& p : t) wpTurn.apply(p);
        const auto c = detail::polygonCentroid<detail::PlaneXY>(t.data(), t.size(), false);
        out.AreaWP = c.area;
        out.LCFao = c.cu;
        out.TCF = c.cv;
        out.Lwl = double(maximoOf(t, cx).point.X) - double(minimoOf(t, cx).point.X);

        // LCFaep: from the trace of the transom (first station, raised back by
        // the lowering and turned by the trim) at the height of the outline's
        // first point, along the ship's axis.
        out.LCFaep = 0.0;
        const StationView& w0 = ws.view[0];
        if (!w0.empty() && std::isfinite(out.LCFao)) {
            const detail::PitchTurn trim(ctx.correcao[1], ctx.T0, ctx.Loa);
            const auto raise = [&](TPoint3D p) {
                p.Z = static_cast<float>(double(p.Z) + ctx.correcao[0]);
                return trim(p);
            };
            const TPoint3D a = raise(w0[0]);
            TPoint3D b = raise(w0[(w0.n - 1) / 2]);
            if (a.X == b.X && a.Z == b.Z) {
                // A pointed stern: the two traces meet in one point, and the
                // transom is the vertical through it, turned like the hull.
                TPoint3D up = w0[0];
                up.Z = static_cast<float>(double(up.Z) + 1.0);
                b = raise(up);
            }
            if (!(a.X == b.X && a.Z == b.Z)) {
                double xt;
                if (a.X == b.X) {
                    xt = a.X;
                } else {
                    const double w = (double(b.Z) - double(a.Z)) / (double(b.X) - double(a.X));
                    const double K = double(a.Z) - w * double(a.X);
                    xt = (double(t.front().Z) - K) / w;
                }
                out.LCFaep = std::cos(ctx.correcao[1] * std::numbers::pi / 180.0) * (out.LCFao - xt);
            }
        }
    }

    // ---- drafts ----
    out.Tapp = draftAt(ctx.aPPcalc, LDagua, xbal, N, ctx.correcao[0]);
    out.Tfpp = draftAt(ctx.fPPcalc, LDagua, xbal, N, ctx.correcao[0]);
    out.Tmn = draftAt((ctx.aPPcalc + ctx.fPPcalc) / 2.0, LDagua, xbal, N, ctx.correcao[0]);
    out.Tlcf = draftAt(out.LCFaep, LDagua, xbal, N, ctx.correcao[0]);

    // ---- absolute draft: lowest point below the level water surface at T0 ----
    {
        const detail::PitchTurn trim(ctx.correcao[1], ctx.T0, ctx.Loa);
        auto& d = ws.values;
        d.clear();
        for (std::size_t i = 0; i < N; ++i) {
            float zmin = ws.zLow[i];  // unturned: the least Z found while cutting
            const StationView& v = ws.view[i];
            const auto oneX = [&] {
                for (std::size_t k = 1; k < v.n; ++k)
                    if (!(v[k].X == v[0].X)) return false;
                return true;
            };
            if (!trim.identity && trim.c > 0.0 && !std::isnan(zmin) && oneX()) {
                // within one station the turn raises Z monotonically (rounding
                // included), so the lowest point stays the lowest
                zmin = trim(TPoint3D{v[0].X, 0.0f, zmin}).Z;
            } else if (!trim.identity) {
                zmin = NAN;
                for (std::size_t k = 0; k < v.n; ++k) {
                    const float z = trim(v[k]).Z;
                    if (z < zmin || (std::isnan(zmin) && !std::isnan(z))) zmin = z;
                }
            }
            if (!std::isnan(zmin)) d.push_back(ctx.T0 - double(zmin));
        }
        out.Tabs = maximoDbOf(d);
    }

    // ---- maximum submerged breadth ----
    {
        auto& wd = ws.values;
        wd.clear();
        for (std::size_t i = 0; i < N; ++i) {
            if (out.InterpCUM[i].empty()) continue;
            wd.push_back(double(ws.extent[i].yMax) - double(ws.extent[i].yMin));
        }
        out.MaxBwl = wd.empty() ? 0.0 : maximoDbOf(wd);
    }

    // ---- coefficients ----
    {
        const double Amax = maximoAsFloat(out.areabal2).point.X;
        const Extreme km = maximoAsFloat(out.areabal);
        const std::size_t k = km.pos;
        const double AmaxK = km.point.X;
        const Extent& e = ws.extent[k];
        const double b = double(e.yMax) - double(e.yMin);
        const auto& ic = out.InterpCUM[k];
        const double zlow = minimoOf(ic, cz).point.Z;
        const double t = out.status[k] != StationStatus::intsubm ? LDagua[k] - zlow
                                                                : double(maximoOf(ic, cz).point.Z) - zlow;
        const double wpB = double(maximoOf(out.WP, cy).point.Y) - double(minimoOf(out.WP, cy).point.Y);
        out.Cb = out.DeslocCalc / (out.MaxBwl * out.Lwl * out.Tabs);
        out.Cp = out.DeslocCalc / (Amax * out.Lwl);
        out.Cm = AmaxK / (b * t);
        out.Cwp = out.AreaWP / (wpB * out.Lwl);
    }
}

Integration integraCASCO(const Hull& Nuvemmm, std::span<const double> LDagua,
                         const IntegrationContext& ctx) {
    Integration out;
    integraCASCO(Nuvemmm, LDagua, ctx, out);
    return out;
}

}  // namespace tavrels
