// Active pressure distribution, trapezoidal apparent pressure and the pressure file.
#include "soil/earth_pressure_distribution.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/analysis_stop.h"
#include "common/record_format.h"
#include "common/scratch_file.h"
#include "soil/surcharge.h"

namespace korval {
namespace {

// Apparent-pressure envelopes for braced and anchored excavations carry more than the Rankine
// force: the trapezoid is scaled to 1.3 times it.
constexpr double kTrapezoidForceRatio = 1.3;

// Below the excavation-side water table the net pressure never drops to zero or below: a tiny
// positive value, rising with the point index, keeps the loaded rows distinct and positive.
constexpr double kPressureFloor = 1.0e-5;
constexpr double kFloorStep = 1.0e-12;

double StepsPerLength(int units_code) {
    return units_code == 2 ? 20.0 : 1.0;
}

// The height of one layer's point: the top plus k steps, and the layer bottom itself for the last
// step, so that no rounding moves the last point off a layer boundary or the excavation level.
struct StepPosition {
    double depth;      // X
    double below_top;  // ζ
};

StepPosition StepAt(const EarthPressureLayer& layer, double layer_bottom, int k, int steps) {
    if (k == steps) {
        return {layer_bottom, layer.thickness};
    }
    const double zeta = k * layer.thickness / steps;
    return {layer.ZTOP + zeta, zeta};
}

// Earth and water pressure at ζ below the top of a layer, before the excavation-side water.
double EarthAndWaterPressure(const EarthPressureModel& model, const EarthPressureLayer& layer,
                             double zeta) {
    if (layer.tension) {
        const double d = zeta - (layer.thickness - layer.Zc);
        if (d > 0.0 && layer.Zc > 0.0) {
            return 2.0 * layer.PA4 * d / (layer.Zc * layer.Zc);
        }
        return 0.0;
    }
    const bool water = layer.drained && layer.submerged;
    const double gamma_water = water ? model.gamma_w : 0.0;
    const double gamma = water ? layer.unit_weight - model.gamma_w : layer.unit_weight;
    const double f = layer.factor;
    return (gamma * layer.ka * f + gamma_water) * zeta + layer.SIGVP * layer.ka * f -
           2.0 * layer.cohesion * layer.sqrt_ka * f +
           (layer.ZTOP - model.water_backfill) * gamma_water;
}

}  // namespace

int DistributionSteps(double thickness, int units_code) {
    const double v = thickness * StepsPerLength(units_code);
    if (!(v > 0.0)) {
        return 0;
    }
    if (v > static_cast<double>(kMaxPressureRows)) {
        return kMaxPressureRows;  // more than the table can hold anyway; stopped by the caller
    }
    const double whole = std::floor(v);
    return static_cast<int>(whole) + (v - whole >= 0.5 - 1.0e-9 ? 1 : 0);
}

PressureDistribution ComputeDistribution(const EarthPressureModel& model, const SoilInput& soil) {
    PressureDistribution dist;
    const double first_ka = model.layers.empty() ? 0.0 : model.layers.front().ka;
    PressurePoint top;
    top.total = top.soil = first_ka * model.uniform;
    dist.points.push_back(top);

    int count = 1;
    for (int n = 1; n < model.lx; ++n) {
        count += DistributionSteps(model.layer(n).thickness, model.units_code);
        if (count > kMaxPressureRows) {
            throw AnalysisStop::StorageStop();
        }
    }

    for (int n = 1; n < model.lx; ++n) {
        const EarthPressureLayer& layer = model.layer(n);
        const double layer_bottom = model.layer(n + 1).ZTOP;
        const int steps = DistributionSteps(layer.thickness, model.units_code);
        for (int k = 1; k <= steps; ++k) {
            const StepPosition at = StepAt(layer, layer_bottom, k, steps);
            const int index = static_cast<int>(dist.points.size()) + 1;  // 2 for the first step
            PressurePoint p;
            p.x = at.depth;
            p.soil = EarthAndWaterPressure(model, layer, at.below_top);
            p.surcharge = LateralSurchargePressure(soil, model.free_height, p.x);
            p.total = p.soil + p.surcharge;
            if (p.x > model.water_excavation) {
                // Water standing in the excavation pushes back on the wall; its pressure offsets
                // the backfill water of a layer below the backfill water table.
                if (layer.submerged) {
                    const double w = (p.x - model.water_excavation) * model.gamma_w;
                    p.total -= w;
                    p.soil -= w;
                }
                if (p.total < kPressureFloor) {
                    p.total = index * kFloorStep;
                }
            }
            const PressurePoint& previous = dist.points.back();
            dist.force += (previous.total + p.total) / 2.0 * (p.x - previous.x);
            dist.points.push_back(p);
        }
    }
    return dist;
}

void CheckSupportsForTrapezoid(const SupportRows& supports) {
    if (supports.row_count <= 0) {
        throw AnalysisStop::GeneratorStop(
            "3",
            "The trapezoidal earth-pressure distribution (option 3) is drawn between the anchors\n"
            "or struts of the wall, but the spring table has no rows. Enter at least one anchor "
            "or\n"
            "strut row (from node equal to to node) in the spring table, or choose the triangular\n"
            "distribution (option 2).");
    }
    const bool last_needed = supports.row_count > 1;
    if (!supports.first_recorded || (last_needed && !supports.last_recorded)) {
        throw AnalysisStop::GeneratorStop(
            "3",
            "The trapezoidal earth-pressure distribution (option 3) takes the depths of the top "
            "and\n"
            "bottom anchors or struts from the first and the last rows of the spring table, but "
            "one\n"
            "of these rows spans several nodes. Make the first and the last spring rows anchor or\n"
            "strut rows at a single node (from node equal to to node), or choose option 2.");
    }
}

double TrapezoidPressure(const Trapezoid& t, double x) {
    if (t.upper > 0.0 && x < t.upper) {
        return t.pmax * x / t.upper;
    }
    if (x <= t.upper + t.middle || !(t.lower > 0.0)) {
        return t.pmax;
    }
    return std::max(0.0, t.pmax - (x - t.upper - t.middle) * t.pmax / t.lower);
}

Trapezoid TrapezoidFor(const SupportRows& supports, double depth, double force) {
    Trapezoid t;
    t.depth = depth;
    const double first = supports.first_depth;
    t.upper = 2.0 * first / 3.0;
    if (supports.row_count <= 1) {
        t.lower = 2.0 * (depth - first) / 3.0;
        t.middle = depth / 3.0;
    } else {
        t.lower = 2.0 * (depth - supports.last_depth) / 3.0;
        t.middle = depth - t.upper - t.lower;
    }
    if (!(depth > 0.0)) {
        return t;  // no free height: nothing to carry
    }
    // Area of the unit-height shape over 0 ≤ X ≤ Hd. The shape is linear between its corners, so
    // the midpoint of each piece gives the piece exactly. For supports above the excavation level
    // this is Hd − (b1 + b3)/2; it stays right when a support lies at or below that level.
    Trapezoid unit = t;
    unit.pmax = 1.0;
    std::vector<double> corners = {0.0, depth};
    for (double c : {t.upper, t.upper + t.middle}) {
        if (c > 0.0 && c < depth) {
            corners.push_back(c);
        }
    }
    std::sort(corners.begin(), corners.end());
    double area = 0.0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const double length = corners[i] - corners[i - 1];
        area += length * TrapezoidPressure(unit, (corners[i] + corners[i - 1]) / 2.0);
    }
    t.pmax = area > 0.0 ? kTrapezoidForceRatio * force / area : 0.0;
    return t;
}

Trapezoid ApplyTrapezoid(PressureDistribution& distribution, const SupportRows& supports) {
    const double depth = distribution.points.back().x;
    const Trapezoid t = TrapezoidFor(supports, depth, distribution.force);
    for (PressurePoint& p : distribution.points) {
        p.total = TrapezoidPressure(t, p.x);
    }
    return t;
}

void CheckDistributionIsFinite(const PressureDistribution& distribution,
                               const EarthPressureModel& model) {
    for (const PressurePoint& p : distribution.points) {
        if (std::isfinite(p.x) && std::isfinite(p.total) && std::isfinite(p.soil) &&
            std::isfinite(p.surcharge)) {
            continue;
        }
        int layer = 1;
        while (layer < model.lx - 1 && !(p.x <= model.layer(layer + 1).ZTOP)) {
            ++layer;
        }
        std::string depth = FormatExponent(p.x, 10, 3);
        depth.erase(0, depth.find_first_not_of(' '));
        throw AnalysisStop::GeneratorStop(
            "7", "The active earth pressure at depth " + depth + " in layer " +
                     std::to_string(layer) +
                     " is not a finite number. Check the unit\n"
                     "weight, cohesion and friction angle of that layer and the surcharge loads.");
    }
}

void WritePressureFile(const std::filesystem::path& folder,
                       const PressureDistribution& distribution, ScratchFilesMade* made) {
    std::string& text = ScratchText();
    text = std::to_string(distribution.points.size()) + '\n';
    text.reserve(distribution.points.size() * 110 + 16);
    for (const PressurePoint& p : distribution.points) {
        // The record laid out whole, then appended in one piece.
        char line[5 + kScientificChars + 3 * (4 + kScientificChars) + 1];
        char* at = WriteFullPrecision(std::fill_n(line, 5, ' '), p.x);
        for (const double value : {p.total, p.soil, p.surcharge}) {
            at = WriteFullPrecision(std::fill_n(at, 4, ' '), value);
        }
        *at++ = '\n';
        text.append(line, static_cast<std::size_t>(at - line));
    }
    if (!WriteScratchFile(folder, "bmwall.001", text, made)) {
        throw AnalysisStop::ErrorStop("ERROR -- CANNOT WRITE THE PRESSURE FILE BMWALL.001");
    }
}

}  // namespace korval
