// Layer division, vertical stresses, Rankine coefficients and layer forces of the active
// earth-pressure calculation.
#include "soil/earth_pressure_layers.h"

#include <algorithm>
#include <cmath>

#include "soil/surcharge.h"

namespace korval {
namespace {

// Degrees to radians as the method states it (180/π to six figures).
constexpr double kDegreesPerRadian = 57.2958;

bool SameDepth(double a, double b) {
    return std::fabs(a - b) <= kDepthTolerance;
}

// Sand and silt drain freely: their earth pressure follows from effective stresses and the pore
// water adds its own pressure. Clays and rock are treated in total stresses.
bool IsDrained(int soil_type) {
    return soil_type == 4 || soil_type == 5;
}

// The distinct key depths below the surface, ascending.
std::vector<double> KeyDepths(double water_backfill, double free_height) {
    std::vector<double> keys;
    for (double d : {water_backfill, free_height}) {
        if (d > kDepthTolerance) {
            keys.push_back(d);
        }
    }
    std::sort(keys.begin(), keys.end());
    if (keys.size() == 2 && SameDepth(keys[0], keys[1])) {
        keys.pop_back();
    }
    return keys;
}

int FindLayerAt(const std::vector<EarthPressureLayer>& layers, double depth) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (SameDepth(layers[i].ZTOP, depth)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace

EarthPressureModel TakeOver(const SoilInput& soil, int units_code) {
    EarthPressureModel model;
    model.units_code = units_code;
    model.free_height = soil.wall.free_height;
    model.width_active = soil.wall.width_active;
    model.width_resistance = soil.wall.width_resistance;
    model.water_backfill = soil.wall.water_depth_backfill;
    model.water_excavation = soil.wall.water_depth_excavation;
    model.slope = soil.wall.backfill_slope;
    model.factor = soil.wall.active_factor;
    model.uniform = soil.default_surcharge.uniform;
    model.gamma_w = UnitWeightOfWater(units_code);

    std::vector<InputEarthLayer> input;
    const int count = std::clamp(soil.layer_count, 0, kMaxSoilLayers);
    double top = 0.0;
    for (int i = 0; i < count; ++i) {
        const SoilLayerInput& in = soil.layers[static_cast<std::size_t>(i)];
        InputEarthLayer layer;
        layer.top = top;
        layer.bottom = in.bottom_depth;
        layer.soil.thickness = in.bottom_depth - top;
        layer.soil.unit_weight = in.top[0];
        layer.soil.cohesion = in.top[1];
        layer.soil.phi = in.top[2];
        layer.soil.drained = IsDrained(in.soil_type);
        layer.soil.input_layer = i + 1;
        if (!(layer.soil.thickness > 0.0) && model.bad_layer == 0) {
            model.bad_layer = i + 1;
        }
        input.push_back(layer);
        top = in.bottom_depth;
    }
    DivideLayers(model, input);
    return model;
}

void DivideLayers(EarthPressureModel& model, const std::vector<InputEarthLayer>& input) {
    const std::vector<double> keys = KeyDepths(model.water_backfill, model.free_height);
    std::size_t next_key = 0;
    model.layers.clear();
    model.bottom = 0.0;
    for (const InputEarthLayer& in : input) {
        if (!(in.bottom - in.top > 0.0)) {
            break;
        }
        double start = in.top;
        auto add_piece = [&](double piece_bottom) {
            EarthPressureLayer piece = in.soil;
            piece.ZTOP = start;
            piece.thickness = piece_bottom - start;
            piece.factor = model.factor;
            model.layers.push_back(piece);
            start = piece_bottom;
        };
        while (next_key < keys.size()) {
            const double key = keys[next_key];
            if (key <= start + kDepthTolerance) {  // already a boundary
                ++next_key;
            } else if (key < in.bottom - kDepthTolerance) {
                add_piece(key);
                ++next_key;
            } else {
                if (key <= in.bottom + kDepthTolerance) {
                    ++next_key;  // at the layer bottom: no split
                }
                break;
            }
        }
        add_piece(in.bottom);
        model.bottom = in.bottom;
    }
    model.too_many_layers = model.layer_count() > kMaxEarthPressureLayers;
    model.lx = FindLayerAt(model.layers, model.free_height);
    model.lw = FindLayerAt(model.layers, model.water_backfill);
}

EarthPressureCoefficients RankineCoefficients(double phi, double slope) {
    EarthPressureCoefficients c;
    c.sqrt_ka = std::tan((45.0 - phi / 2.0) / kDegreesPerRadian);
    c.ka = c.sqrt_ka * c.sqrt_ka;
    if (slope != 0.0) {
        if (std::fabs(slope) < phi) {
            // Rankine's active coefficient for a backfill sloping at β (the pressure acting
            // parallel to the slope).
            const double cos_b = std::cos(slope / kDegreesPerRadian);
            const double cos_phi = std::cos(phi / kDegreesPerRadian);
            const double root = std::sqrt(std::max(0.0, cos_b * cos_b - cos_phi * cos_phi));
            c.ka = cos_b * (cos_b - root) / (cos_b + root);
            c.sqrt_ka = std::sqrt(c.ka);
        } else {
            c.slope_ignored = true;
        }
    }
    const double sqrt_kp = std::tan((45.0 + phi / 2.0) / kDegreesPerRadian);
    c.kp = sqrt_kp * sqrt_kp;
    return c;
}

void ComputeStressesAndCoefficients(EarthPressureModel& model) {
    double total = model.uniform;
    model.slope_warning_layers.clear();
    for (int n = 1; n <= model.layer_count(); ++n) {
        EarthPressureLayer& layer = model.layers[static_cast<std::size_t>(n - 1)];
        layer.submerged = layer.ZTOP >= model.water_backfill - kDepthTolerance;
        // Total vertical stress from the surcharge and the layers above; a drained layer below the
        // water table carries the effective stress, the water pressure being taken separately.
        layer.SIGVP = total;
        if (layer.drained && layer.submerged) {
            layer.SIGVP -= (layer.ZTOP - model.water_backfill) * model.gamma_w;
        }
        total += layer.thickness * layer.unit_weight;

        const EarthPressureCoefficients c = RankineCoefficients(layer.phi, model.slope);
        layer.ka = c.ka;
        layer.sqrt_ka = c.sqrt_ka;
        layer.kp = c.kp;
        if (c.slope_ignored && layer.ZTOP < model.free_height - kDepthTolerance) {
            model.slope_warning_layers.push_back(n);
        }
    }
}

void ComputeLayerForces(EarthPressureModel& model, const SoilInput& soil) {
    for (int n = 1; n < model.lx; ++n) {
        EarthPressureLayer& layer = model.layers[static_cast<std::size_t>(n - 1)];
        const EarthPressureLayer& below = model.layers[static_cast<std::size_t>(n)];
        const double t = layer.thickness;
        const double f = layer.factor;
        const bool water = layer.drained && layer.submerged;
        const double gamma = water ? layer.unit_weight - model.gamma_w : layer.unit_weight;

        layer.PA1 = layer.SIGVP * layer.ka * t * f +
                    SurchargeLayerForce(soil, model.free_height, layer.ZTOP, t);
        layer.PA2 = 0.5 * gamma * t * t * layer.ka * f;
        layer.PA3 = -2.0 * layer.cohesion * layer.sqrt_ka * t * f;
        layer.Z1 = layer.ZTOP + t / 2.0;
        layer.Z2 = layer.ZTOP + 2.0 * t / 3.0;

        // Cohesion holds the top of the layer in tension: no pressure acts over the tension
        // zone, and below it the pressure rises linearly to its value at the layer bottom.
        layer.tension = layer.PA1 + layer.PA3 <= 0.0 && layer.cohesion > 0.0;
        if (layer.tension) {
            layer.PA1 = layer.PA2 = layer.PA3 = 0.0;
            const double cohesion_term = 2.0 * layer.cohesion * layer.sqrt_ka;
            const double p_top = layer.SIGVP * layer.ka - cohesion_term;
            const double p_bot = below.SIGVP * layer.ka - cohesion_term;
            // Zc is where the line through p_top and p_bot meets zero, counted up from the layer
            // bottom. With p_top > 0 (the sum made non-positive by an uplifting surcharge or a
            // factor of 0) it lies above the layer top, and the linear rise below it is the
            // layer's own pressure diagram. Where the line does not fall to zero going up, the
            // formula has no meaning: no compressive part when p_bot ≤ 0, the whole layer when
            // the pressure does not grow with depth.
            if (p_bot <= 0.0) {
                layer.Zc = 0.0;
            } else if (p_top >= p_bot) {
                layer.Zc = t;
            } else {
                layer.Zc = t * p_bot / (p_bot - p_top);
            }
            layer.PA4 = p_bot > 0.0 ? f * layer.Zc * p_bot / 2.0 : 0.0;
            layer.Z3 = below.ZTOP - layer.Zc / 3.0;
        }

        if (water) {
            layer.PW1 = -(layer.ZTOP - model.water_backfill) * model.gamma_w * t;
            layer.PW2 = -0.5 * model.gamma_w * t * t;
        }
    }
}

double NetActiveForce(const EarthPressureModel& model) {
    double sum = 0.0;
    for (int n = 1; n < model.lx; ++n) {
        const EarthPressureLayer& l = model.layer(n);
        sum += l.PA1 + l.PA2 + l.PA3 + l.PA4 - l.PW1 - l.PW2;
    }
    return sum;
}

}  // namespace korval
