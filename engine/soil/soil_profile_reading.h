// Reading the soil profile's distributions at a depth z below the excavation surface: strength
// parameters, the mean strength of a layer, and the average effective unit weight of the soil
// above a depth. Pure functions; the curve generator decides what a depth beyond a distribution
// means for the analysis.
#pragma once

#include <optional>
#include <vector>

#include "soil/soil_profile.h"

namespace korval {

enum class StrengthColumn { kStrength, kPhi, kE50, kSixth };

// The column's value at z, linear between points. At a layer boundary (two points at one depth)
// the lower layer's value is taken, unless it is practically zero, so that a boundary between
// soils of different kinds reads the parameter from the soil that has it. Nothing beyond the last
// point (and nothing from an empty distribution).
std::optional<double> ReadStrengthColumn(const std::vector<StrengthPoint>& points,
                                         StrengthColumn column, double z);

// Mean strength of profile layer `layer` (0-based) from its top to z: the average of its top
// strength and its strength at z on its own linear variation (at its top, the distribution's
// value). `beyond` is set when z lies below the last strength point; the value is then the
// layer's variation extended.
struct MeanStrength {
    double value = 0.0;
    bool beyond = false;
};
MeanStrength LayerMeanStrength(const SoilProfile& profile, int layer, double z);

// Average effective unit weight of the soil from the excavation surface to z: the integral of the
// weight distribution (trapezoidal rule over its points) divided by z; near the surface the first
// positive weight. Nothing when z lies below the last weight point.
std::optional<double> AverageEffectiveUnitWeight(const std::vector<WeightPoint>& points, double z);

}  // namespace korval
