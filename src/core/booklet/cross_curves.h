#pragma once
// Cross curves of stability: KN, the righting arm with the centre of gravity
// on the centreline at the height of the hull's lowest point (KG = 0), for
// each displacement and heel angle. Each angle is one heel step of the
// window's sweep at that displacement: the upright hull heeled by the angle
// and floated at constant displacement, in free trim (the LCG given, or the
// LCB of the upright untrimmed floating position of that displacement) or at
// a fixed trim.
#include <optional>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "booklet/displacements.h"

namespace tavrels::booklet {

struct KnRequest {
    std::vector<double> values;       // masses (byMass) or volumes
    bool byMass = true;
    std::vector<double> angles;       // degrees
    double rho = 1.025;
    std::optional<double> trimFixed;  // degrees; free trim when empty
    std::optional<double> lcg;        // free trim only; default the upright LCB
    unsigned threads = 0;             // 0: the machine's cores
    RunControl control{};
};

struct KnRow {
    Displacement displacement;
    double LCG = 0.0;
    // One per angle; NaN where no floating position was found (the solve
    // failed or its trim left -75..75).
    std::vector<double> KN;
};

struct KnResult {
    bool ok = false;
    std::string message;
    std::vector<double> angles;
    std::vector<KnRow> rows;
    // The inputs the table was computed for, as a report states them.
    double rho = 1.025;
    std::optional<double> trimFixed;
    std::optional<double> lcg;
};

// The righting arm GZ = CG[1].Y - TCBcalc of one heel step at `theta` on an
// applied condition, as the sweep records it; NaN when the step aborts. The
// state is left in the heeled position (or the loading condition after an abort).
double heelStepArm(AnalysisState& applied, double theta);

// `loaded`: the state as the import leaves it. Refuses empty lists, angles
// that are not finite and the displacements checkDisplacements refuses.
KnResult crossCurves(const AnalysisState& loaded, const KnRequest& request);

}  // namespace tavrels::booklet
