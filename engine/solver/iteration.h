// Nonlinear solution of one problem: the beam-column iterated until the soil reactions agree
// with the p-y curves and the stiffness with the moment–EI curves.
#pragma once

#include "common/run_context.h"

namespace korval {

// Iterates, writing one monitor row per solution to the run notes; then derives the results
// (ctx.problem.results, ctx.problem.outcome) and writes the results section of the report.
// Throws AnalysisStop when curve ranges are out of order.
void IterateProblem(RunContext& ctx);

}  // namespace korval
