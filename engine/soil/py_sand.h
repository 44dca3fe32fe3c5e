// Frictional soil resistance shared by the sand and silt curves: the wedge and flow ultimate
// resistances of a wall unit in sand, the empirical factors A and B that scale them to the
// ultimate resistance and to the end of the parabola, the four-segment curve, and the
// equivalent depth of a frictional layer below other layers.
#pragma once

#include "soil/py_framework.h"

namespace korval {

// Angles and earth-pressure coefficients of a friction angle φ (radians). `pi` is the value of π
// the formulas are used with (the sand curves were calibrated with 3.1416).
struct FrictionAngles {
    double phi = 0.0;
    double alpha = 0.0;  // φ/2: spread of the wedge
    double beta = 0.0;   // π/4 + φ/2: inclination of the wedge's failure plane
    double k0 = 0.4;     // at-rest coefficient
    double ka = 0.0;     // Rankine active coefficient tan²(π/4 − φ/2)
    double kp = 0.0;     // Rankine passive coefficient tan²(π/4 + φ/2)
};
FrictionAngles FrictionAnglesFor(double phi, double pi);

// Factors A (ultimate) and B (end of the parabola) against x/b, static loading; constant below
// six widths.
double SandFactorA(double x_over_b);
double SandFactorB(double x_over_b);

// Ultimate resistance per unit length at depth x of a unit of width b in soil of average
// effective unit weight gamma: by a passive wedge near the surface and by flow around the unit.
struct WedgeAndFlow {
    double wedge = 0.0;
    double flow = 0.0;
};
WedgeAndFlow SandWedgeAndFlow(const FrictionAngles& a, double gamma, double x, double b);

// Coulomb passive coefficient of a continuous vertical wall in level ground with wall friction δ.
double WallPassiveCoefficient(double phi, double delta);

// The four-segment curve: initial straight line k·xp·y, parabola from ym = b/60 with p = pm, a
// straight line to pu at yu = 3b/80, then constant; never above the initial straight line.
void FourSegmentCurve(double pu, double pm, double b, double initial_modulus, double xp,
                      BranchValues& y, BranchValues& p);

// Equivalent depth of a frictional layer below other layers: the depth at which the integrated
// resistance of the layer's own soil reaches `resistance_above`, found by integrating from the
// surface in `steps` equal steps; `with_cohesion` adds the clay resistance of strength c (silt).
// `first_curve_z` is the depth of the layer's first curve below the excavation surface.
double FrictionEquivalentDepth(const FrictionAngles& a, double gamma, double b,
                               double resistance_above, double first_curve_z, int steps,
                               bool with_cohesion, double c);

// Friction angle from the profile back to degrees for the report.
double PhiDegrees(double phi_radians);

}  // namespace korval
