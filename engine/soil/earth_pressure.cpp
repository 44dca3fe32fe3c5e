// The earth-pressure module: from the soil layers, the backfill slope, the water tables and the
// surcharge loads to the active pressure distribution that loads the wall above the excavation.
//
// Fixed order: take-over and layer division, report of the input, the checks that stop the
// analysis, vertical stresses and coefficients, layer forces, and last the distribution and the
// pressure file. Nothing is written to the pressure file before every check has passed.
#include "soil/earth_pressure.h"

#include <string>

#include "common/analysis_stop.h"
#include "common/record_format.h"
#include "soil/earth_pressure_distribution.h"
#include "soil/earth_pressure_layers.h"
#include "soil/earth_pressure_report.h"
#include "soil/surcharge.h"

namespace korval {
namespace {

// Strips only leading blanks, so the bottom depth from FormatExponent (width 10, 3 digits) reads
// without its padding inside the stop message.
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Throws the first stop that applies, in this order: a layer without thickness, no divided layer
// starting at the free height, too many divided layers, then surcharge without a positive free
// height. bad_layer counts from 1, hence the index bad_layer - 1.
void CheckLayers(const EarthPressureModel& model, const SoilInput& soil) {
    if (model.bad_layer > 0) {
        const SoilLayerInput& layer = soil.layers[static_cast<std::size_t>(model.bad_layer - 1)];
        throw AnalysisStop::GeneratorStop(
            "6", "Soil layer " + std::to_string(model.bad_layer) +
                     " has no thickness: its bottom depth " +
                     Trimmed(FormatExponent(layer.bottom_depth, 10, 3)) +
                     " does not lie below the\n"
                     "bottom of the layer above it (or the top of the wall). Enter the bottom\n"
                     "depths of the soil layers in increasing order, or remove the layer.");
    }
    // lx is 0 when FindLayerAt found no divided layer whose top matches the free height within the
    // depth tolerance.
    if (model.lx == 0) {
        throw AnalysisStop::GeneratorStop(
            "1",
            "No soil layer begins at the excavation level. The free height of the wall must lie\n"
            "below the top of the wall and above the bottom of the last soil layer: reduce the\n"
            "free height or extend the soil layers below the excavation level.");
    }
    if (model.too_many_layers) {
        throw AnalysisStop::GeneratorStop(
            "2",
            "The soil layers divided at the excavation level and the backfill water table "
            "make more than 21\n"
            "layers. Combine soil layers so that fewer remain.");
    }
    // The negated test also stops for a free height that is NaN, not only for zero or negative
    // ones.
    if (soil.surcharge_count > 0 && !(model.free_height > 0.0)) {
        StopForSurchargeWithoutFreeHeight();
    }
}

}  // namespace

void GenerateEarthPressure(RunContext& ctx) {
    Problem& problem = ctx.problem;
    const SoilInput& soil = problem.soil;
    const UnitLabels& labels = problem.labels;
    std::ostream& report = *ctx.report;

    // The input reports are written before CheckLayers, so a stopped problem still shows its wall,
    // surcharge and soil data in the report.
    EarthPressureModel model = TakeOver(soil, problem.control.units_code);
    WriteWallInformation(report, model, labels);
    WriteSurchargeInformation(report, soil, labels);
    WriteSoilInformation(report, model);
    CheckLayers(model, soil);

    ComputeStressesAndCoefficients(model);
    // CheckLayers has ruled out lx == 0, so model.layer(lx) exists here. For a drained layer below
    // the backfill water table this SIGVP is the effective stress.
    problem.backfill_overburden_at_excavation = model.layer(model.lx).SIGVP;
    WriteOverburdenStress(report, model, labels);
    WriteCoefficients(report, model);
    // One warning per listed layer, each written to the notes, the report and the problem details.
    for (std::size_t i = 0; i < model.slope_warning_layers.size(); ++i) {
        WriteSlopeWarning(*ctx.notes);
        WriteSlopeWarning(report);
        if (ProblemDetails* details = CurrentDetails(ctx.details)) {
            details->warnings.push_back(
                "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE INTERNAL FRICTION ANGLE OF SAND");
        }
    }

    ComputeLayerForces(model, soil);
    WriteLayerForces(report, model, labels);
    if (model.lw <= model.lx - 1) {
        WriteWaterForces(report, model);
    }
    // A net active force below 1e-5 only warns. The distribution is still computed and written.
    if (NetActiveForce(model) < 1.0e-5) {
        report << "\n\n     " << kNegativeNetMessage << '\n';
        if (ProblemDetails* details = CurrentDetails(ctx.details)) {
            details->warnings.emplace_back(kNegativeNetMessage);
        }
        if (ctx.console != nullptr) {
            *ctx.console << ' ' << kNegativeNetMessage << '\n';
        }
    }

    const bool trapezoid = problem.control.earth_pressure_option == 3;
    // The spring rows are checked before the distribution is computed. ApplyTrapezoid scales its
    // pmax from dist.force, which is integrated from the layered totals.
    if (trapezoid) {
        CheckSupportsForTrapezoid(problem.supports);
    }
    PressureDistribution distribution = ComputeDistribution(model, soil);
    if (trapezoid) {
        ApplyTrapezoid(distribution, problem.supports);
    }
    // This runs after ApplyTrapezoid, so the trapezoid totals are checked as well. The pressure
    // file is written only after every check has passed.
    CheckDistributionIsFinite(distribution, model);
    WritePressureFile(ctx.work_dir, distribution, &ctx.scratch_made);
}

}  // namespace korval
