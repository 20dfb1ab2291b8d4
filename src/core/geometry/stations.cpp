#include "geometry/stations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "geometry/pointarray.h"
#include "tolerances.h"

namespace tavrels {

namespace {

bool nearPrevious(const TPoint3D& a, const TPoint3D& b) {
    const double tol = tol::kNearDuplicate;
    return std::fabs(double(a.X) - double(b.X)) <= tol && std::fabs(double(a.Y) - double(b.Y)) <= tol &&
           std::fabs(double(a.Z) - double(b.Z)) <= tol;
}

// Points closer than the tolerance to their neighbour in the Y order are put
// in order of height, so that a vertical piece of the side (a transom edge,
// a flat of side at one breadth) runs upwards.
void sortNearDuplicateRuns(TPoint3DDynArray& s) {
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = start + 1;
        while (end < s.size() && nearPrevious(s[end], s[end - 1])) ++end;
        if (end - start >= 2) {
            TPoint3DDynArray run(s.begin() + static_cast<std::ptrdiff_t>(start),
                                 s.begin() + static_cast<std::ptrdiff_t>(end));
            Sortt(run, "Z");
            std::copy(run.begin(), run.end(), s.begin() + static_cast<std::ptrdiff_t>(start));
        }
        start = end;
    }
}

// A station given on the -Y side becomes its mirror image, so that either side
// gives exactly the same hull. Reading the side from the ends of the Y-sorted
// list alone (below) misses a -Y station whose ends lie level, such as a flat
// bottom, which would stay on -Y and integrate to a negative area.
bool onNegativeSide(const TPoint3DDynArray& s) {
    bool negative = false;
    for (const TPoint3D& p : s) {
        if (p.Y > 0.0f) return false;
        if (p.Y < 0.0f) negative = true;
    }
    return negative;
}

// Puts the innermost point on the centreline, with the side on +Y, from the
// way the ends of the Y-sorted list lie.
void orient(TPoint3DDynArray& s) {
    if (s.empty()) return;
    const TPoint3D f = s.front();
    const TPoint3D l = s.back();
    TMyRec lo{s.front(), 0};
    TMyRec3 hi{s.front(), 0};
    minimo(s, "Y", lo);
    maximo(s, "Y", hi);
    const long double minY = lo.Minimo.Y;
    const long double maxY = hi.Maximo.Y;

    enum class NewY { fromMin, fromMax, unchanged };
    NewY rule = NewY::unchanged;
    bool reverse = false;
    if (l.Z > f.Z && l.Y > f.Y) {
        rule = NewY::fromMin;
    } else if (l.Z < f.Z && l.Y > f.Y) {
        rule = NewY::fromMax;
        reverse = true;
    } else if (l.Z > f.Z && l.Y < f.Y) {
        rule = NewY::fromMax;
    } else if (l.Z < f.Z && l.Y < f.Y) {
        rule = NewY::fromMin;
        reverse = true;
    }
    for (TPoint3D& p : s) {
        if (rule == NewY::fromMin) p.Y = static_cast<float>(static_cast<long double>(p.Y) - minY);
        if (rule == NewY::fromMax) p.Y = static_cast<float>(maxY - static_cast<long double>(p.Y));
    }
    if (reverse) Flip(s);
}

// The start point first, then the others by distance from it in the Y-Z plane
// (stable among equal distances); the farthest point is the sheer.
void orderByDistanceFromStart(TPoint3DDynArray& s) {
    if (s.size() < 3) return;
    const long double y0 = s[0].Y;
    const long double z0 = s[0].Z;
    std::vector<std::pair<double, TPoint3D>> rest;
    rest.reserve(s.size() - 1);
    for (std::size_t i = 1; i < s.size(); ++i) {
        const long double dy = static_cast<long double>(s[i].Y) - y0;
        const long double dz = static_cast<long double>(s[i].Z) - z0;
        rest.emplace_back(static_cast<double>(std::sqrt(dy * dy + dz * dz)), s[i]);
    }
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rest.size(); ++i) s[i + 1] = rest[i].second;
}

double girth(const TPoint3DDynArray& s) {
    long double sum = 0.0L;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const long double dx = static_cast<long double>(s[i].X) - s[i - 1].X;
        const long double dy = static_cast<long double>(s[i].Y) - s[i - 1].Y;
        const long double dz = static_cast<long double>(s[i].Z) - s[i - 1].Z;
        sum += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return static_cast<double>(sum);
}

}  // namespace

TPoint3DDynArray takeStation(const TPoint3DDynArray& Cotas, std::size_t& begin) {
    const float x = Cotas[begin].X;
    std::size_t end = begin + 1;
    while (end < Cotas.size() && Cotas[end].X == x) ++end;
    TPoint3DDynArray station(Cotas.begin() + static_cast<std::ptrdiff_t>(begin),
                             Cotas.begin() + static_cast<std::ptrdiff_t>(end));
    begin = end;
    return station;
}

std::optional<AssembledStations> bothSidesRefusal(const TPoint3DDynArray& station) {
    std::size_t positive = 0, negative = 0;
    for (const TPoint3D& p : station) {
        positive += p.Y > 0.0f;
        negative += p.Y < 0.0f;
    }
    if (positive == 0 || negative == 0) return std::nullopt;
    AssembledStations refused;
    refused.iter = -1;
    refused.error = kMsgBothSides;
    // The side with fewer points holds the likely slip.
    refused.bothSides = BothSidesStation{station.front().X, negative <= positive};
    return refused;
}

void orderStation(TPoint3DDynArray& station) {
    if (station.empty()) return;
    if (onNegativeSide(station))
        for (TPoint3D& p : station) p.Y = -p.Y + 0.0f;  // -(-0) + 0 is +0, as the mirror file reads
    Sortt(station, "Y");
    sortNearDuplicateRuns(station);
    orient(station);
    TMyRec start{station.front(), 0};
    minimo(station, "Y", start);
    std::swap(station[0], station[static_cast<std::size_t>(start.Pos)]);
    orderByDistanceFromStart(station);
}

AssembledStations assembleStations(const TPoint3DDynArray& Cotas) {
    AssembledStations out;
    out.iter = 0;
    if (Cotas.empty()) {
        out.iter = -1;
        return out;
    }
    out.Borda.push_back({});  // position 0 is filled once the first sheer is known

    std::size_t begin = 0;
    while (begin < Cotas.size()) {
        TPoint3DDynArray station = takeStation(Cotas, begin);
        const float x = station.front().X;
        if (auto refused = bothSidesRefusal(station)) return std::move(*refused);
        out.xbal.push_back(x);
        // Order the station first, then take its least height: the orientation
        // changes Y only, so the least Z is the same before and after.
        orderStation(station);
        TMyRec low{station.front(), 0};
        minimo(station, "Z", low);
        const float qz = low.Minimo.Z;
        out.qz.push_back(qz);
        out.Quilha.push_back({x, 0.0f, qz});
        out.Borda.push_back({x, station.back().Y, station.back().Z});
        out.perTot.push_back(girth(station));
        out.Nuvem.push_back(std::move(station));
        ++out.iter;
    }

    out.Borda[0] = {out.Nuvem.front().front().X, 0.0f, out.Nuvem.front().back().Z};
    out.Borda.push_back({out.Nuvem.back().front().X, 0.0f, out.Nuvem.back().back().Z});
    --out.iter;
    return out;
}

}  // namespace tavrels
