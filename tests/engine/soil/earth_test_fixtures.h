// Small soil blocks for the earth-pressure tests.
#pragma once

#include <initializer_list>

#include "common/run_context.h"

namespace korval::testing {

struct TestLayer {
    int type;  // 1 soft clay … 4 sand, 5 silt
    double bottom, unit_weight, cohesion, phi;
};

// A soil block with the given free height and backfill water table; the excavation-side water
// table far below, factor 1, level backfill, no surcharge, WA = WP = 1.
inline SoilInput TestSoil(double free_height, double water,
                          std::initializer_list<TestLayer> layers) {
    SoilInput soil;
    soil.wall.free_height = free_height;
    soil.wall.width_active = 1.0;
    soil.wall.width_resistance = 1.0;
    soil.wall.water_depth_backfill = water;
    soil.wall.water_depth_excavation = 1.0e4;
    soil.wall.active_factor = 1.0;
    double top = 0.0;
    for (const TestLayer& l : layers) {
        SoilLayerInput& in = soil.layers[static_cast<std::size_t>(soil.layer_count++)];
        in.soil_type = l.type;
        in.bottom_depth = l.bottom;
        in.thickness = l.bottom - top;
        in.top = {l.unit_weight, l.cohesion, l.phi, 0.0, 0.0, 0.0};
        in.bottom = in.top;
        top = l.bottom;
    }
    return soil;
}

}  // namespace korval::testing
