#pragma once
// The imported hull, in the body frame: X from the aftmost station (0) to Loa,
// Y across (centreline 0, symmetric after mirroring), Z up from the lowest offset
// (of an STL, from the mesh's lowest vertex, which the stations may miss).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/point.h"

namespace tavrels {

struct Limits {
    double LimXneg = 0.0, LimXpos = 0.0;
    double LimYneg = 0.0, LimYpos = 0.0;
    double LimZneg = 0.0, LimZpos = 0.0;
};

// A vertical marker line: lower and upper end point.
using MarkerLine = std::array<TPoint3D, 2>;

// The stations as imported, read-only and shared by every copy of the model:
// the trial states of a table's workers hold a pointer to the one hull, and
// only their own working arrays. Assigning a new hull replaces the pointer;
// no copy ever changes the points another copy sees.
class SharedHull {
public:
    SharedHull() = default;
    SharedHull(Hull h) : p_(std::make_shared<const Hull>(std::move(h))) {}  // a hull converts implicitly
    SharedHull& operator=(Hull h) {
        p_ = std::make_shared<const Hull>(std::move(h));
        return *this;
    }

    const Hull& get() const { return p_ ? *p_ : none(); }
    operator const Hull&() const { return get(); }  // read as the hull it holds

    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    const TPoint3DDynArray& operator[](std::size_t i) const { return get()[i]; }
    const TPoint3DDynArray& front() const { return get().front(); }
    const TPoint3DDynArray& back() const { return get().back(); }
    Hull::const_iterator begin() const { return get().begin(); }
    Hull::const_iterator end() const { return get().end(); }
    void clear() { p_.reset(); }

    // True when both hold the same points (not equal ones: the same storage).
    bool sharedWith(const SharedHull& o) const { return p_ && p_ == o.p_; }

private:
    static const Hull& none() {
        static const Hull empty;
        return empty;
    }
    std::shared_ptr<const Hull> p_;
};

struct HullModel {
    std::string filename;
    TPoint3DDynArray Cotas;       // offsets as read: rounded, sorted by X, shifted
    SharedHull Nuvem;             // full stations, sheer (-Y) .. keel .. sheer (+Y)
    std::vector<double> xbal;     // X of each station
    std::vector<double> qz;       // least Z of each station
    TPoint3DDynArray Quilha;      // keel line, one point per station
    TPoint3DDynArray Borda;       // full sheer line, 2N + 4 points
    std::vector<double> perTot;   // girth of each full station
    double Loa = 0.0;
    double Boca = 0.0;
    double Depth = 0.0;
    std::int32_t iter = 0;        // N - 1 after the import
    // Where this frame's zero lies in the file's own coordinates (and unit):
    // the aft end and the lowest point, on the centre plane.
    std::array<double, 3> origin{};

    bool empty() const { return Nuvem.empty(); }
    std::size_t stations() const { return Nuvem.size(); }
};

}  // namespace tavrels
