// Soil-resistance curves into the solver's storage: from the curve file the generator writes
// ("SOILDATA": user curves first, then generated ones), or the user's curves directly. Each curve
// also goes to the plot-data file as it is kept.
#pragma once

#include "common/run_context.h"

namespace korval {

// Reads the curve file in ctx.work_dir. Generated curves arrive as two 17-point branches (the
// excavation side, then the backfill side, each from its origin) and are assembled into one
// 33-point curve running from the most negative deflection to the most positive.
void LoadCurveFile(RunContext& ctx);

// The continuation flag of a user curve: a curve at or below the excavation level joins the next
// curve (the soil between two curve depths takes interpolated resistance); one above it stands
// alone. A node lying on the excavation level by exact arithmetic counts as on it.
int UserCurveContinuation(int node, const Geometry& geometry);

// Keeps the user curves read from the data file (p-y option 0 or 1) with their multipliers.
void KeepUserCurves(RunContext& ctx);


}  // namespace korval
