#pragma once
// Compartments: spaces of the hull bounded by a box. A compartment is the
// inside of the hull within [xAft, xFwd] x [yMin, yMax] x [zMin, zMax] in the
// hull's axes; each station's outline (closed across the deck) is clipped by
// the box's y and z limits, and the clipped sections are integrated along x
// with the hull's own interpolation between stations (the section's area and
// moments linear from one station to the next, as the hull's volume is).
//
// The same cut under a plane gives the fluid in a tank (a plane parallel to
// the sea, at the level that holds the fluid's volume) and the water in a
// flooded space (the sea's own plane): compartmentBelow is the one place
// that computes both.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/hull_model.h"

namespace tavrels {

struct Compartment {
    std::string name;
    double xAft = 0.0, xFwd = 0.0;
    std::optional<double> yMin, yMax, zMin, zMax;  // empty: the hull's own extent
    double permeability = 1.0;                     // in (0, 1]
    std::optional<double> density;                 // t/m³; empty: a void space
};

// A plane in hull axes: the points p with n·p <= d lie below it; n points
// up (it need not be of unit length).
struct Plane {
    double nx = 0.0, ny = 0.0, nz = 1.0, d = 0.0;
};

// The direction "up" of level water in hull axes when the hull is heeled by
// heelDeg (positive lowers the -Y side) and trimmed by trimDeg (positive
// raises the bow), as the heel step and the trim turn do it.
Plane levelPlane(double heelDeg, double trimDeg, double d = 0.0);

// The hull inside the compartment's box, ready to be cut by planes: the
// box-clipped outline of every station from the one at or aft of xAft to
// the one at or forward of xFwd.
struct CompartmentShape {
    struct Section {
        double x = 0.0;
        std::vector<double> y, z;  // a closed polygon (the last point joins the first)
    };
    std::vector<Section> sections;
    double xAft = 0.0, xFwd = 0.0;  // the box's ends within the hull's length
};
CompartmentShape shapeOf(const HullModel& hull, const Compartment& c);

// Gross figures (no permeability): the volume and its centroid in hull axes
// (NaN without volume) and, for the cut by a plane, the free surface: its
// area and its second moment about its own longitudinal centreline, distances
// taken within the surface.
struct CompartmentVolume {
    double volume = 0.0;
    double lcg = 0.0, tcg = 0.0, vcg = 0.0;
    double surfaceArea = 0.0;
    double surfaceInertia = 0.0;
};

CompartmentVolume compartmentBelow(const CompartmentShape& shape, const Plane& plane);
CompartmentVolume compartmentWhole(const CompartmentShape& shape);
// The gross area of each section of the shape below the plane, in the order
// of shape.sections: what is below the plane is linear in x between two
// sections, within [xAft, xFwd] (the contents of a tank along the length).
std::vector<double> sectionAreasBelow(const CompartmentShape& shape, const Plane& plane);

// The least and greatest n·p over the compartment (the level of a plane of
// normal n that touches its lowest and its highest point).
struct PlaneRange {
    double low = 0.0, high = 0.0;
};
PlaneRange planeRange(const CompartmentShape& shape, const Plane& normal);

// A fluid of the given gross volume settled with its surface normal to
// `normal`: the plane's level found by bisection between the compartment's
// lowest and highest points. An empty or full compartment gives the whole
// of nothing or of everything, without a free surface.
struct SettledFluid {
    CompartmentVolume v;
    Plane surface;
};
SettledFluid settleFluid(const CompartmentShape& shape, const Plane& normal, double grossVolume);

// A slack tank whose fluid settles level with the sea at every heel step
// of the sweep: the condition holds its mass at `upright`.
struct ShiftingFluid {
    std::shared_ptr<const CompartmentShape> shape;
    double grossVolume = 0.0;
    double share = 0.0;               // its mass over the condition's
    std::array<double, 3> upright{};  // LCG, TCG, VCG
};

// The compartments' faults that need the hull: a box that holds no hull
// volume, two compartments that share hull volume (both named). Empty when
// none. The reader has refused the faults of the file itself.
std::string checkCompartments(const std::vector<Compartment>& list, const HullModel& hull);

// The compartments CSV: header name,x_aft,x_fwd,y_min,y_max,z_min,z_max,
// permeability,density, one record per compartment, under the items file's
// rules (RFC 4180, BOM allowed, "." decimals, blank lines skipped). Empty y
// and z bounds are the hull's extent, an empty permeability is 1, an empty
// density a void space. Refused, naming the line, the compartment and the
// field: x_aft >= x_fwd, a min >= its max, a permeability outside (0, 1], a
// negative density, a duplicate name, an empty name.
struct CompartmentsCsvResult {
    std::vector<Compartment> compartments;
    std::string error;
    bool ok() const { return error.empty(); }
};
inline constexpr std::size_t kMaxCompartments = 10000;
inline constexpr std::size_t kMaxCompartmentsCsvBytes = 16u << 20;
CompartmentsCsvResult readCompartmentsCsv(std::string_view text);
CompartmentsCsvResult readCompartmentsCsvFile(const std::string& path);

const Compartment* findCompartment(const std::vector<Compartment>& list, std::string_view name);

}  // namespace tavrels
