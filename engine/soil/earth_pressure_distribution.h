// The active pressure distribution along the free height of the wall, from the backfill surface
// (X = 0) down to the excavation level (X = H), its resultant force, the trapezoidal apparent
// pressure diagram for anchored walls, and the pressure file that carries the distribution to the
// run sequence.
#pragma once

#include <filesystem>
#include <vector>

#include "common/run_context.h"
#include "soil/earth_pressure_layers.h"

namespace korval {

// One point of the distribution (pressures per unit width, F/L²).
struct PressurePoint {
    double x = 0.0;          // depth below the top of the wall (L)
    double total = 0.0;      // p_t: what loads the wall
    double soil = 0.0;       // p_e: earth and water pressure
    double surcharge = 0.0;  // p_s: lateral surcharge pressure
};

struct PressureDistribution {
    std::vector<PressurePoint> points;  // the first at X = 0, then one per step, depth order
    double force = 0.0;                 // P: trapezoidal integral of the totals over depth (F/L)
};

// Number of equal steps into which a layer of thickness t is divided: one per inch in English
// units, one per 0.05 m in SI, one per length unit otherwise; rounded half away from zero, a value
// within 1e-9 of a half counting as the half.
int DistributionSteps(double thickness, int units_code);

// The distribution over the layers above the excavation level. Each layer contributes the points
// at the ends of its steps, its last point exactly at its bottom depth. Below the excavation-side
// water table a submerged layer's pressure is reduced by the water pressure on that side, and no
// total there falls below a tiny positive value. Throws the storage stop when the points would not
// fit the wall's earth-pressure table.
PressureDistribution ComputeDistribution(const EarthPressureModel& model, const SoilInput& soil);

// The trapezoidal apparent-pressure diagram for anchored and strutted walls: a ramp from 0 at the
// top over two thirds of the depth of the first support, a plateau of pmax, and a ramp down to 0
// at the excavation level over two thirds of the distance from the last support (one support: the
// plateau spans a third of the free height). It carries 1.3 times the force of the distribution.
struct Trapezoid {
    double depth = 0.0;   // Hd: X of the last point
    double upper = 0.0;   // b1: length of the upper ramp
    double middle = 0.0;  // b2: length of the plateau
    double lower = 0.0;   // b3: length of the lower ramp
    double pmax = 0.0;
};

// Stops (code "3") when the spring table does not give the support depths the trapezoid needs.
void CheckSupportsForTrapezoid(const SupportRows& supports);

// Lengths of the trapezoid for supports checked by CheckSupportsForTrapezoid, with pmax chosen so
// that its area over 0 ≤ X ≤ Hd is 1.3·force.
Trapezoid TrapezoidFor(const SupportRows& supports, double depth, double force);

// The trapezoid's pressure at depth X.
double TrapezoidPressure(const Trapezoid& trapezoid, double x);

// Replaces every total of `distribution` by the trapezoid; the earth and surcharge parts stay.
Trapezoid ApplyTrapezoid(PressureDistribution& distribution, const SupportRows& supports);

// Stops (code "7") when a value of the distribution is not a finite number.
void CheckDistributionIsFinite(const PressureDistribution& distribution,
                               const EarthPressureModel& model);

// Writes "bmwall.001" in `folder`: the point count, then per point X, p_t, p_e, p_s in full
// precision. `made`: the scratch files the run has already made (see WriteScratchFile).
void WritePressureFile(const std::filesystem::path& folder,
                       const PressureDistribution& distribution, ScratchFilesMade* made = nullptr);

}  // namespace korval
