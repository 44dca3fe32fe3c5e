// The wall as a free body after the last solution: do the applied loads and couples balance the
// soil, spring and support reactions? A solution that does not is no solution of the wall, however
// the iteration ended: a wall that nothing holds, or that can turn about its one restraint, leaves
// the difference equations singular, and the elimination's zero-pivot guard then pins a node that
// has no support (the wall "closes" with a moment at its free end).
#pragma once

#include <ostream>
#include <string>

#include "common/run_context.h"

namespace korval {

// A resultant counts as balanced when it is within this fraction of the problem's own force (or
// moment) scale. Round-off in a sound solution stays many orders below it; a node pinned by the
// zero-pivot guard is out by the order of the loads themselves.
inline constexpr double kEquilibriumTolerance = 1e-6;

// Sums the external actions on the wall for the last solution: `ei`, `load` and `spring` are the
// working arrays that solution used (soil included), `deflection` its result. The reaction at a
// node with a specified deflection or slope is whatever its own equation leaves unbalanced there.
EquilibriumCheck CheckEquilibrium(const Problem& problem, const StationArray& ei,
                                  const StationArray& load, const StationArray& spring,
                                  const StationArray& deflection);

// The verdict lines for the report and the run notes (nothing when the wall is balanced or the
// check was not made): what is wrong, why, the unbalanced force and moment, and what to add.
void WriteEquilibriumVerdict(std::ostream& out, const EquilibriumCheck& check,
                             const UnitLabels& labels);

// The verdict on one line for machine-readable summaries, "unrestrained: " or "unstable: " and the
// reason as the report words it; empty when there is no verdict.
std::string EquilibriumVerdictLine(const EquilibriumCheck& check, const UnitLabels& labels);

}  // namespace korval
