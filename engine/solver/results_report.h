// What the nonlinear solution writes as text: one monitor row per solution in the run notes, and
// the results section of the report (outcome lines, table heading in the problem's units, one row
// per wall node).
#pragma once

#include <ostream>
#include <vector>

#include "common/run_context.h"

namespace korval {

// One row of the iteration monitor: the iteration number, whether some deflection was off its
// curve, the count of nodes not closed and the deflections of nodes 1..5. A wall of fewer than five
// increments shows zero for the nodes below its bottom node, which are not part of the wall.
void WriteMonitorRow(std::ostream& notes, int iteration, bool off_curve, int not_closed,
                     const StationArray& deflection, int increments);

// The results section: the outcome of the iteration, the verdict of the equilibrium check when
// the wall is not in equilibrium, then the table of `rows` (nodes −1..N+1 as DeriveResults gives
// them; nodes 0..N are printed).
void PrintResults(std::ostream& report, const IterationOutcome& outcome, const UnitLabels& labels,
                  const std::vector<ResultRow>& rows, const EquilibriumCheck& equilibrium = {});

}  // namespace korval
