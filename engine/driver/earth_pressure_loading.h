// Earth pressure onto the wall: the generated distribution read back from the pressure file, the
// surcharge pressure added to a user's table, the rows for the plot-data file and the lateral
// loads at the nodes.
#pragma once

#include <vector>

#include "common/run_context.h"
#include "solver/plot_data_writer.h"

namespace korval {

// Reads the generated distribution ("BMWALL.001" in ctx.work_dir), multiplies its pressures by
// the width for active earth pressure, echoes every k-th row and the last, keeps the pressure at
// the excavation level for the p-y curves, and returns the echoed rows for the plot-data file.
// Leaves ctx.problem.pressure with totals multiplied by h.
std::vector<PressurePlotRow> LoadGeneratedPressure(RunContext& ctx);

// A user's table (earth-pressure option 1): adds the lateral surcharge pressure times the width for
// active earth pressure at every row when there are surcharge loads, multiplies each total by h
// once, and returns all rows for the plot-data file.
std::vector<PressurePlotRow> PrepareUserPressure(RunContext& ctx);

// Loads the pressure rows (totals already multiplied by h) onto nodes 1 .. M−1 as lateral loads,
// interpolating the table at each node's depth.
void DistributePressureOntoNodes(Problem& pb);

}  // namespace korval
