#include "geometry/pointarray.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace tavrels {

namespace {

// Index of the coordinate named by a code, or -1 for an unknown code.
int axisOf(std::string_view code) {
    if (code == "X") return 0;
    if (code == "Y") return 1;
    if (code == "Z") return 2;
    return -1;
}

// The coordinate widened exactly to double: nothing is rounded before comparing.
double coord(const TPoint3D& p, int axis) {
    switch (axis) {
        case 0: return p.X;
        case 1: return p.Y;
        default: return p.Z;
    }
}

enum class Test { menordoque, maiordoque, maiorigual, menorigual, iguala, unknown };

Test testOf(std::string_view comparison) {
    if (comparison == "menordoque") return Test::menordoque;
    if (comparison == "maiordoque") return Test::maiordoque;
    if (comparison == "maiorigual") return Test::maiorigual;
    if (comparison == "menorigual") return Test::menorigual;
    if (comparison == "iguala") return Test::iguala;
    return Test::unknown;
}

// Finds the first non-NaN element and then every strictly better one after it.
// Returns the index found, or -1 when nothing qualifies.
template <typename Better>
std::ptrdiff_t scanExtreme(const TPoint3DDynArray& a, int axis, Better better) {
    std::ptrdiff_t best = -1;
    double bestValue = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double c = coord(a[i], axis);
        if (std::isnan(c)) continue;
        if (best < 0 || better(c, bestValue)) {
            best = static_cast<std::ptrdiff_t>(i);
            bestValue = c;
        }
    }
    return best;
}

}  // namespace

void minimo(const TPoint3DDynArray& a, std::string_view code, TMyRec& result) {
    const int axis = axisOf(code);
    if (axis < 0) return;
    const std::ptrdiff_t i = scanExtreme(a, axis, [](double c, double best) { return c < best; });
    if (i < 0) return;
    result.Minimo = a[static_cast<std::size_t>(i)];
    result.Pos = static_cast<std::int32_t>(i);
}

void maximo(const TPoint3DDynArray& a, std::string_view code, TMyRec3& result) {
    const int axis = axisOf(code);
    if (axis < 0) return;
    const std::ptrdiff_t i = scanExtreme(a, axis, [](double c, double best) { return c > best; });
    if (i < 0) return;
    result.Maximo = a[static_cast<std::size_t>(i)];
    result.Pos = static_cast<std::int32_t>(i);
}

void minimoDb(std::span<const double> v, TMyRec2& result) {
    std::ptrdiff_t best = -1;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::isnan(v[i])) continue;
        if (best < 0 || v[i] < v[static_cast<std::size_t>(best)]) best = static_cast<std::ptrdiff_t>(i);
    }
    if (best < 0) return;
    result.Minimo = v[static_cast<std::size_t>(best)];
    result.Pos = static_cast<std::int32_t>(best);
}

TMyRec2 maximoDb(std::span<const double> v) {
    TMyRec2 r;
    if (v.empty()) return r;  // callers never ask; keep it harmless
    r.Minimo = v[0];
    r.Pos = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        // Written as "unless the running value is >= the element": a NaN on
        // either side makes the comparison false, so the element replaces it.
        if (!(r.Minimo >= v[i])) {
            r.Minimo = v[i];
            r.Pos = static_cast<std::int32_t>(i);
        }
    }
    return r;
}

std::vector<std::int32_t> findd(const TPoint3DDynArray& v, std::string_view code,
                                std::string_view comparison, double value) {
    std::vector<std::int32_t> out;
    const int axis = axisOf(code);
    const Test test = testOf(comparison);
    if (axis < 0 || test == Test::unknown) return out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double c = coord(v[i], axis);
        bool pass = false;
        if (std::isnan(c)) {
            pass = test != Test::iguala;
        } else {
            switch (test) {
                case Test::menordoque: pass = c < value; break;
                case Test::maiordoque: pass = c > value; break;
                case Test::maiorigual: pass = c >= value; break;
                case Test::menorigual: pass = c <= value; break;
                case Test::iguala: pass = c == value; break;
                case Test::unknown: break;
            }
        }
        if (pass) out.push_back(static_cast<std::int32_t>(i));
    }
    return out;
}

namespace {

// The selection sort asks for the first position of the least key of a suffix
// and then swaps two elements. A segment tree over positions answers that in
// O(log n), and the swaps are exactly those of the plain selection sort, so
// equal keys end in the same order.
//
// Each leaf packs (key rank << 32 | position) into one integer, so the minimum
// of two entries is the least key, and on ties the first position. The rank
// orders floats as numbers (-0 equals +0) and puts NaN after every number.
std::uint64_t keyRank(float f) {
    if (std::isnan(f)) return 0xFFFFFFFFu;
    if (f == 0.0f) f = 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    // Negative floats: flip all bits; positive: set the sign bit.
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return bits;
}

class SuffixMinTree {
public:
    explicit SuffixMinTree(const std::vector<std::uint64_t>& ranks) {
        const std::size_t n = ranks.size();
        while (size_ < n) size_ <<= 1;
        node_.assign(2 * size_, kEmpty);
        for (std::size_t i = 0; i < n; ++i) node_[size_ + i] = (ranks[i] << 32) | i;
        for (std::size_t k = size_ - 1; k >= 1; --k) node_[k] = std::min(node_[2 * k], node_[2 * k + 1]);
    }

    // Position of the first least key in [from, end).
    std::size_t minFrom(std::size_t from) const {
        std::uint64_t best = kEmpty;
        std::size_t lo = from + size_;
        std::size_t hi = 2 * size_;
        while (lo < hi) {
            if (lo & 1U) best = std::min(best, node_[lo++]);
            if (hi & 1U) best = std::min(best, node_[--hi]);
            lo >>= 1;
            hi >>= 1;
        }
        return static_cast<std::size_t>(best & 0xFFFFFFFFu);
    }

    // Exchanges the keys held at two positions.
    void swapKeys(std::size_t i, std::size_t j) {
        const std::uint64_t ri = node_[size_ + i] >> 32;
        const std::uint64_t rj = node_[size_ + j] >> 32;
        set(i, rj);
        set(j, ri);
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    void set(std::size_t i, std::uint64_t rank) {
        std::size_t k = size_ + i;
        node_[k] = (rank << 32) | i;
        for (k >>= 1; k >= 1; k >>= 1) node_[k] = std::min(node_[2 * k], node_[2 * k + 1]);
    }

    std::vector<std::uint64_t> node_;
    std::size_t size_ = 1;
};

}  // namespace

void Sortt(TPoint3DDynArray& a, std::string_view code) {
    const int axis = axisOf(code);
    if (axis < 0 || a.size() < 2) return;
    std::vector<std::uint64_t> ranks(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) ranks[i] = keyRank(static_cast<float>(coord(a[i], axis)));
    SuffixMinTree tree(ranks);
    ranks.clear();
    ranks.shrink_to_fit();
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        const std::size_t j = tree.minFrom(i);
        if (j != i) {
            std::swap(a[i], a[j]);
            tree.swapKeys(i, j);
        }
    }
}

void Flip(TPoint3DDynArray& a) { std::reverse(a.begin(), a.end()); }

void DeletePos(TPoint3DDynArray& a, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= a.size()) return;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < a.size(); ++i) a[i - 1] = a[i];
}

void DeletePosInt(std::vector<std::int32_t>& a, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= a.size()) return;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < a.size(); ++i) a[i - 1] = a[i];
}

TPoint3DDynArray duplicaBORDO(const TPoint3DDynArray& NuvUno) {
    const std::size_t n = NuvUno.size();
    TPoint3DDynArray out(2 * n);
    for (std::size_t k = 0; k < n; ++k) {
        const TPoint3D& p = NuvUno[n - 1 - k];
        out[k] = {p.X, -p.Y, p.Z};
        out[n + k] = NuvUno[k];
    }
    return out;
}

}  // namespace tavrels
