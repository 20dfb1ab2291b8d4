// libFuzzer target: any bytes as a compartments CSV file and as an openings
// CSV file. The openings reader must refuse them with a message or give
// openings with finite coordinates and distinct UTF-8 names. The compartments
// reader must
// refuse them with a message, or give compartments whose numbers are finite,
// whose boxes are proper and whose names are UTF-8 and distinct; those the
// hull check accepts are then cut from a small box barge: the whole volume
// is positive and finite, and a fluid settled half full at a heel holds half
// of it with its centroid inside the box.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "analysis_state.h"
#include "geometry/load_import.h"
#include "geometry/offsets.h"
#include "hydrostatics/compartments.h"
#include "stability/openings.h"
#include "results/csv.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

const tavrels::HullModel& barge() {
    static const tavrels::HullModel h = [] {
        std::string text;
        for (int x = 0; x <= 20; x += 5)
            for (const char* yz : {" 0 0\n", " 4 0\n", " 4 3\n"}) text += std::to_string(x) + yz;
        tavrels::ImportResult r = tavrels::importOffsets(text, "barge.txt");
        require(r.ok(), "the fixture imports");
        tavrels::AnalysisState st;
        tavrels::loadImport(st, std::move(*r.imported));
        return st.hull;
    }();
    return h;
}

bool within(double v, const std::optional<double>& lo, const std::optional<double>& hi, double slack) {
    return (!lo || v >= *lo - slack) && (!hi || v <= *hi + slack);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const tavrels::OpeningsCsvResult op = tavrels::readOpeningsCsv(contents);
    if (op.ok()) {
        std::set<std::string> seen;
        for (const tavrels::Opening& o : op.openings) {
            require(tavrels::validUtf8(o.name) == o.name && !o.name.empty(), "opening names are UTF-8 and given");
            require(seen.insert(o.name).second, "opening names are distinct");
            require(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z), "finite openings");
        }
    } else {
        require(op.openings.empty() && !op.error.empty(), "a refused openings file gives none, and says why");
    }
    const tavrels::CompartmentsCsvResult r = tavrels::readCompartmentsCsv(contents);
    if (!r.ok()) {
        require(r.compartments.empty(), "a refusal gives no compartments");
        require(!r.error.empty(), "a refusal says why");
        return 0;
    }
    std::set<std::string> names;
    for (const tavrels::Compartment& c : r.compartments) {
        require(tavrels::validUtf8(c.name) == c.name && !c.name.empty(), "names are UTF-8 and given");
        require(names.insert(c.name).second, "names are distinct");
        require(std::isfinite(c.xAft) && std::isfinite(c.xFwd) && c.xAft < c.xFwd, "a proper length");
        require(!(c.yMin && c.yMax) || *c.yMin < *c.yMax, "a proper breadth");
        require(!(c.zMin && c.zMax) || *c.zMin < *c.zMax, "a proper height");
        require(c.permeability > 0.0 && c.permeability <= 1.0, "a permeability in (0, 1]");
        require(!c.density || *c.density >= 0.0, "no negative density");
    }
    const tavrels::HullModel& h = barge();
    if (!tavrels::checkCompartments(r.compartments, h).empty()) return 0;
    std::size_t n = 0;
    for (const tavrels::Compartment& c : r.compartments) {
        if (++n > 8) break;  // the check has seen them all; a few are cut
        const tavrels::CompartmentShape s = tavrels::shapeOf(h, c);
        const double whole = tavrels::compartmentWhole(s).volume;
        require(std::isfinite(whole) && whole > 0.0, "an accepted box holds hull volume");
        const tavrels::SettledFluid f = tavrels::settleFluid(s, tavrels::levelPlane(10.0, 0.5), whole / 2);
        require(std::abs(f.v.volume - whole / 2) <= 1e-6 * whole, "half of it settles as half");
        const double slack = 1e-6 * (1.0 + std::abs(c.xFwd - c.xAft) + 10.0);
        require(f.v.lcg >= std::max(c.xAft, 0.0) - slack && f.v.lcg <= std::min(c.xFwd, 20.0) + slack,
                "the fluid's centroid lies within the box's length");
        require(within(f.v.tcg, c.yMin, c.yMax, slack) && within(f.v.vcg, c.zMin, c.zMax, slack),
                "the fluid's centroid lies within the box");
        require(std::isfinite(f.v.surfaceInertia) && f.v.surfaceInertia >= 0.0, "a finite free surface");
    }
    return 0;
}
