// Soil profile and p-y curve generation for one problem: profile, its report, the curves of every
// profile layer, and the curve file the run sequence loads into the solver.
#include "soil/soil_resistance.h"

#include "soil/py_framework.h"
#include "soil/soil_profile.h"

namespace korval {

void GenerateSoilResistanceCurves(RunContext& ctx) {
    Problem& problem = ctx.problem;
    if (ctx.console != nullptr) {
        *ctx.console << " READ SOIL DATA....\n";
    }
    problem.labels = UnitLabelsFor(problem.control.units_code);

    const SoilProfile profile = BuildSoilProfile(problem);
    WriteSoilProfileReport(*ctx.report, profile, problem);
    const PyCurves curves = GeneratePyCurves(profile, problem, *ctx.report, ctx.console);
    WriteCurveFile(ctx.work_dir, problem, curves, &ctx.scratch_made);
    if (ProblemDetails* details = CurrentDetails(ctx.details)) {
        details->warnings.insert(details->warnings.end(), curves.warnings.begin(),
                                 curves.warnings.end());
    }

    // From here on the wall's free height is the one the soil data gave.
    problem.geometry.free_height = problem.soil.wall.free_height;
}

}  // namespace korval
