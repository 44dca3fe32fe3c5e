// Active earth pressure generated from the soil layers, for earth-pressure options 2
// (distribution following the layers) and 3 (trapezoidal apparent pressure for anchored walls).
#pragma once

#include "common/run_context.h"

namespace korval {

// Runs the earth-pressure module for the current problem: divides the layers at the excavation
// level and the backfill water table, reports wall, surcharge and soil information, coefficients
// and layer forces, and writes the distribution to the pressure file "bmwall.001" in
// ctx.work_dir. Sets ctx.problem.backfill_overburden_at_excavation. Throws AnalysisStop when the
// data do not allow a distribution.
void GenerateEarthPressure(RunContext& ctx);

}  // namespace korval
