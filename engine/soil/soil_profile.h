// The soil profile below the excavation surface: the layers that resist the wall, the
// piecewise-linear distributions of effective unit weight and of strength with depth, and the
// depths at which soil-resistance curves are generated.
//
// Every depth here is z, measured down from the excavation surface (z = X − X0, X from the top of
// the wall, X0 the excavation depth). Between two points a distribution is linear in z.
#pragma once

#include <ostream>
#include <vector>

#include "common/run_context.h"

namespace korval {

// Curves generated per profile layer: near its top, at its quarter points and near its bottom.
inline constexpr int kCurvesPerLayer = 5;

struct ProfileLayer {
    double top = 0.0;     // z of the layer top (L)
    double bottom = 0.0;  // z of the layer bottom, after the cut below the wall tip (L)
    int soil_type = 1;    // soil type code of the data file
    double k_py = 0.0;    // top value of the fifth soil column: subgrade modulus, or rock modulus
    int input_layer = 0;  // number of the data-file layer it comes from (1-based)
};

struct WeightPoint {
    double z = 0.0;
    double gamma = 0.0;  // effective unit weight (F/L³): total above the backfill water table,
                         // submerged (total minus water) below it
};

struct StrengthPoint {
    double z = 0.0;
    double strength = 0.0;  // cohesion, undrained strength or rock compressive strength (F/L²)
    double phi = 0.0;       // friction angle, radians once the profile is complete
    double e50 = 0.0;       // strain at half the strength (clay), krm (weak rock)
    double unity = 1.0;     // a column fixed at 1.0
    double sixth = 0.0;     // RQD of weak rock (%)
};

struct SoilProfile {
    double excavation_depth = 0.0;  // X0: X of the excavation surface (L)
    double water_depth = 0.0;       // X of the backfill water table (L)
    double unit_weight_of_water = 0.0;
    std::vector<ProfileLayer> layers;  // top to bottom
    std::vector<WeightPoint> weight;
    std::vector<StrengthPoint> strength;
    std::vector<double> curve_depths;  // kCurvesPerLayer per layer, in layer order
};

// Walks the data-file layers of ctx.problem.soil: skips those above the excavation surface,
// builds both distributions (taking the backfill water table into account), cuts the profile two
// increments below the wall tip and places the curve depths. Throws AnalysisStop when a layer
// that reaches into the profile has no thickness.
SoilProfile BuildSoilProfile(const Problem& problem);

// The "SOIL LAYERS AND STRENGTH DATA" section of the report, up to the heading of the curves.
void WriteSoilProfileReport(std::ostream& report, const SoilProfile& profile,
                            const Problem& problem);

// Ratio of the width for earth pressure to the width for soil resistance, never below 1: at 1.1
// and above the wall units stand apart; below, the wall acts as a continuous wall.
double WidthRatio(const WallConfiguration& wall);

}  // namespace korval
