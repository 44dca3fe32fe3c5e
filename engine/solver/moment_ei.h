// Nonlinear bending stiffness: a wall section that cracks or yields loses stiffness as its moment
// grows. Each moment–EI curve gives the section's flexural rigidity against bending moment; the
// wall's EI is made consistent with the current curvature.
#pragma once

#include "common/run_context.h"

namespace korval {

// For every moment–EI curve of `problem` and every wall node 0..N it covers, replaces ei at the
// node by the rigidity at which the curve's moment equals EI times the node's curvature
// |W(J−1) − 2·W(J) + W(J+1)| / h², interpolated on the curve segment where that happens (the last
// segment extended when the curvature lies beyond the curve). A node keeps its EI when the curve
// has fewer than two points or the segment gives no such point (moment and EI·curvature run
// parallel along it).
void UpdateMomentEi(const Problem& problem, const StationArray& deflection, StationArray& ei);

}  // namespace korval
