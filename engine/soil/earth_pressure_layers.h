// The layer model of the active earth-pressure calculation: the soil layers divided at the
// excavation level and the backfill water table, the vertical stress at each layer top, the
// Rankine coefficients, and the resultant active earth and water forces of the layers above the
// excavation level.
//
// Depths X are measured down from the top of the wall, which is the backfill surface. Forces and
// pressures are per unit width of wall. Layer numbers in the report and in `lx`, `lw` are 1-based;
// `layers[L - 1]` is layer L.
#pragma once

#include <vector>

#include "common/run_context.h"

namespace korval {

// Two depths closer than this are the same depth (a layer boundary, the water table, the
// excavation level).
inline constexpr double kDepthTolerance = 1.0e-5;

// The layer table can hold 21 layers after division.
inline constexpr int kMaxEarthPressureLayers = 21;

struct EarthPressureLayer {
    // Soil properties, taken from the top values of the input layer.
    double thickness = 0.0;    // t (L)
    double cohesion = 0.0;     // c (F/L²)
    double phi = 0.0;          // friction angle φ (degrees)
    double unit_weight = 0.0;  // total unit weight γ (F/L³)
    bool drained = false;      // sand and silt: effective stresses and a separate water pressure
    int input_layer = 0;       // the input layer it belongs to (1-based)

    double ZTOP = 0.0;       // X of the layer top (L)
    double factor = 1.0;     // modification factor for active earth pressure
    bool submerged = false;  // top at or below the backfill water table
    double SIGVP = 0.0;      // vertical stress at the top (F/L²): effective for drained layers
    double ka = 0.0, sqrt_ka = 0.0, kp = 0.0;

    // Resultant forces (F/L) and their depths (L).
    double PA1 = 0.0;  // overburden (and surcharge) over the layer, acting at Z1
    double PA2 = 0.0;  // the layer's own weight, acting at Z2
    double PA3 = 0.0;  // cohesion (negative)
    double PA4 = 0.0;  // compressive part of a layer whose top is in tension, acting at Z3
    double Z1 = -1000.0, Z2 = -1000.0, Z3 = -1.0e-5;
    double PW1 = 0.0;      // water pressure from above the layer top (stored negative)
    double PW2 = 0.0;      // water pressure within the layer (stored negative)
    double Zc = 0.0;       // height of the compressive part of a layer in tension (L)
    bool tension = false;  // the layer's top is in tension: only PA4 acts
};

// Everything the earth-pressure module takes over from the problem and derives from it.
struct EarthPressureModel {
    int units_code = 1;
    double free_height = 0.0;       // H: X of the excavation level
    double width_active = 0.0;      // WA
    double width_resistance = 0.0;  // WP, reported only
    double water_backfill = 0.0;    // WT
    double water_excavation = 0.0;  // WTE
    double slope = 0.0;             // β, degrees
    double factor = 1.0;            // F, applied to every layer
    double uniform = 0.0;           // q, uniform surface pressure
    double gamma_w = 0.0;           // unit weight of water

    std::vector<EarthPressureLayer> layers;  // after division
    double bottom = 0.0;                     // ZTOP(N_L + 1): bottom of the last layer
    bool too_many_layers = false;
    int bad_layer = 0;  // first input layer of zero or negative thickness (1-based), 0 if none
    int lx = 0;         // first layer below the excavation level (its ZTOP equals H), 0 if none
    int lw = 0;         // layer whose ZTOP equals WT, 0 if none
    std::vector<int> slope_warning_layers;  // layers above H whose φ does not exceed |β|

    int layer_count() const { return static_cast<int>(layers.size()); }
    const EarthPressureLayer& layer(int number) const {
        return layers[static_cast<std::size_t>(number - 1)];
    }
};

// An input layer as it enters the division: its soil properties and its top and bottom depths.
struct InputEarthLayer {
    EarthPressureLayer soil;
    double top = 0.0;
    double bottom = 0.0;
};

// Takes over the wall, water, slope, uniform surcharge and layers from the soil block and divides
// the layers (below). Layer boundaries are the bottom depths as entered.
EarthPressureModel TakeOver(const SoilInput& soil, int units_code);

// Divides `input` (layers in depth order) at the key depths
// `water_backfill` and `free_height`: a key depth strictly inside a layer (farther than the depth
// tolerance from its top and bottom) splits it, both parts keeping the layer's properties. Key
// depths at or above the surface are ignored, two key depths within the tolerance count as one.
// The walk stops at the first layer whose thickness is not positive. Sets layers, bottom,
// too_many_layers (more than 21 layers), lx and lw.
void DivideLayers(EarthPressureModel& model, const std::vector<InputEarthLayer>& input);

// Submerged flags, vertical stress at every layer top, and the coefficients of every layer; fills
// slope_warning_layers.
void ComputeStressesAndCoefficients(EarthPressureModel& model);

// Active earth forces of the layers above the excavation level (with the surcharge share from
// the surcharge rows of `soil`) and the water forces of the drained layers below the backfill
// water table.
void ComputeLayerForces(EarthPressureModel& model, const SoilInput& soil);

// Σ (PA1 + PA2 + PA3 + PA4 − PW1 − PW2) over the layers above the excavation level.
double NetActiveForce(const EarthPressureModel& model);

// Active and passive coefficients (Rankine) for a friction angle φ and a backfill slope β, both in
// degrees; `slope_ignored` is set when β ≠ 0 and |β| ≥ φ (the level-backfill value is kept).
struct EarthPressureCoefficients {
    double ka = 0.0, sqrt_ka = 0.0, kp = 0.0;
    bool slope_ignored = false;
};
EarthPressureCoefficients RankineCoefficients(double phi, double slope);

}  // namespace korval
