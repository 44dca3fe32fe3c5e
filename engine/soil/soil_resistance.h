// Soil profile and p-y curve generation (p-y option 2).
#pragma once

#include "common/run_context.h"

namespace korval {

// Builds the soil profile below the excavation, reports it, generates the p-y curves of every
// profile layer and writes the curve file "soildata" in ctx.work_dir: the user curves of
// ctx.problem.user_curves first, then the generated ones. Throws AnalysisStop when a curve
// cannot be generated from the data.
void GenerateSoilResistanceCurves(RunContext& ctx);

}  // namespace korval
