// Soil resistance in the linear solution: each p-y curve replaced, at the current deflection, by
// the straight line through the curve segment that holds it (a spring plus a constant force), and
// the curves spread over the wall's nodes.
#pragma once

#include <vector>

#include "common/detailed_results.h"
#include "common/run_context.h"

namespace korval {

// The resistance of a curve near one deflection: p = force − stiffness·w. `stiffness` enters the
// wall equations as a lateral spring (F/L), `force` as a lateral load (F; the curves' p already
// carry the increment length).
struct LinearizedCurve {
    double stiffness = 0.0;
    double force = 0.0;
};

// The segment of `curve` in which deflection `w` lies (a deflection equal to a point uses the
// segment ending there). Below the first point or above the last one the end segment is extended
// and `off_curve` is set; so it is for a curve of one or two points, which has no segment to
// choose (one point: no resistance at all). `off_curve` is never cleared here.
LinearizedCurve LinearizeCurve(const SoilCurve& curve, double w, bool& off_curve);

// Adds every soil curve of `problem`, linearised at the deflections in `deflection`, to the
// working springs and loads. A curve with a positive continuation flag joins the next curve: the
// nodes between them receive the linear interpolation of the two linearised curves, and the two
// end nodes of every such pair receive half, so that a chain of curves on consecutive nodes gives
// each node its own curve in full except the first and the last of the chain; a joined curve that
// finds no partner acts alone, in full at its node. Throws AnalysisStop when a curve lies above
// the start of the chain it joins.
// When `used` is given (one entry per node 0..N, cleared by the caller), what each node received
// is recorded there as well: the spring, the force, the curves with their weights and whether
// the deflection lay beyond one of them.
void ApplySoilCurves(const Problem& problem, const StationArray& deflection, StationArray& load,
                     StationArray& spring, bool& off_curve,
                     std::vector<NodeSpring>* used = nullptr);

}  // namespace korval
