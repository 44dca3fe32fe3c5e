// The soil routines of p-y curve generation, one per soil kind. Each generates the five curves of
// one profile layer through the layer generator of the framework.
#pragma once

#include "soil/py_framework.h"

namespace korval {

// Soft clay, static loading (also any soil type code the data file does not define).
void GenerateSoftClayCurves(PyLayerGenerator& g);
// Stiff clay with free water (type 2): square-root rise, softening after the peak.
void GenerateStiffClayWithFreeWaterCurves(PyLayerGenerator& g);
// Stiff clay without free water (type 3): quarter-power rise to the ultimate resistance.
void GenerateStiffClayWithoutFreeWaterCurves(PyLayerGenerator& g);
// Sand: wedge/flow resistance, four-segment curve.
void GenerateSandCurves(PyLayerGenerator& g);
// Silt (c-φ soil): frictional part as for sand plus a cohesive part as for soft clay.
void GenerateSiltCurves(PyLayerGenerator& g);
// Strong rock: stiff linear rise and brittle drop to a residual.
void GenerateStrongRockCurves(PyLayerGenerator& g);
// Weak rock: linear start, quarter-power rise to the ultimate resistance.
void GenerateWeakRockCurves(PyLayerGenerator& g);

// Equivalent depth of a clay layer (soft clay, stiff clay without free water) below other layers:
// the depth at which the layer's own soil, with strength c, width b and average effective unit
// weight gamma, would have integrated the resistance F of the layers above. The clay resistance
// 3cb + γbx + cx/2 grows until it reaches 9cb at xr = 6cb/(bγ + c/2), and is constant below.
double ClayEquivalentDepth(double c, double b, double gamma, double resistance_above);

// Active-pressure shift of the clay curves: the backfill's pressure at the excavation level on the
// width b (from the overburden, and from the generated distribution when there is one), less the
// cohesion's 2cb; zero when not positive.
double ClayActiveShift(const PyLayerGenerator& g, double c);

// Stops the analysis for a clay layer whose ε50 at depth z is not positive (no deflection scale).
[[noreturn]] void StopForClayWithoutStrain(const PyLayerGenerator& g, double z);

}  // namespace korval
