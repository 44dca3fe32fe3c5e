// A small problem with generated p-y curves, described by the few values a soil-resistance test
// varies: units, excavation depth, backfill water table, wall increments, widths, the pressures at
// the excavation level, the soil layers and the p-y modification rows.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/run_context.h"
#include "common/unit_labels.h"

namespace korval::testing {

struct LayerSpec {
    int soil_type = 1;
    double bottom_depth = 0.0;
    std::array<double, 6> top{};
    std::array<double, 6> bottom{};
};

struct ProblemSpec {
    int units_code = 1;
    double excavation_depth = 0.0;      // X0
    double water_depth_backfill = 0.0;  // WT
    double increment_length = 1.0;      // h
    int increments = 10;                // N
    double width_active = 1.0;          // WA
    double width_resistance = 1.0;      // WP
    double overburden = 0.0;            // σve
    double active_pressure = 0.0;       // Pae (already times WA)
    std::vector<LayerSpec> layers;
    std::vector<ModificationRow> modifications;
};

inline std::unique_ptr<RunContext> MakeContext(const ProblemSpec& s) {
    auto ctx = std::make_unique<RunContext>();
    Problem& pb = ctx->problem;
    pb.control.units_code = s.units_code;
    pb.control.py_option = 2;
    pb.control.modification_count = static_cast<int>(s.modifications.size());
    pb.modification_count = pb.control.modification_count;
    pb.labels = UnitLabelsFor(s.units_code);
    pb.geometry.increments = s.increments;
    pb.geometry.increment_length = s.increment_length;
    pb.geometry.free_height = s.excavation_depth;
    pb.soil.wall.free_height = s.excavation_depth;
    pb.soil.wall.width_active = s.width_active;
    pb.soil.wall.width_resistance = s.width_resistance;
    pb.soil.wall.water_depth_backfill = s.water_depth_backfill;
    pb.soil.wall.water_depth_excavation = s.water_depth_backfill;
    pb.backfill_overburden_at_excavation = s.overburden;
    pb.active_pressure_at_excavation = s.active_pressure;
    pb.soil.layer_count = static_cast<int>(s.layers.size());
    double previous = 0.0;
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        SoilLayerInput& in = pb.soil.layers[i];
        in.soil_type = s.layers[i].soil_type;
        in.bottom_depth = s.layers[i].bottom_depth;
        in.thickness = s.layers[i].bottom_depth - previous;
        previous = s.layers[i].bottom_depth;
        in.top = s.layers[i].top;
        in.bottom = s.layers[i].bottom;
    }
    for (std::size_t i = 0; i < s.modifications.size(); ++i) {
        pb.modifications[i] = s.modifications[i];
    }
    return ctx;
}

// |actual − expected| within a relative 1e-9 (absolute for magnitudes below 1).
inline double Tolerance(double expected) {
    return 1.0e-9 * std::max(1.0, std::abs(expected));
}

}  // namespace korval::testing
