// Sand p-y curves under static loading: the smaller of the wedge and flow resistances scaled by
// the empirical factors A and B (from full-scale tests on piles in sand), and a curve of four
// segments — initial straight line, parabola, straight line, constant.
#include "soil/py_sand.h"

#include <algorithm>
#include <cmath>

#include "common/record_format.h"
#include "soil/py_soil_types.h"

namespace korval {
namespace {

// Ratios x/b at which factors A and B are tabulated; each factor array holds one value per ratio
// in the same order, and both end with equal values at five and six widths.
constexpr double kRatio[] = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
constexpr double kFactorA[] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
constexpr double kFactorB[] = {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50};

// Linear in x/b on the segment ending at the first tabulated ratio above it.
double Tabulated(const double (&values)[10], double x_over_b) {
    // Picks the segment ending at the first tabulated ratio above x/b, stopping at the last
    // segment (5 to 6). Example, x/b = 1.2: the loop passes 0.5 and 1.0 and stops at i = 3 (ratio
    // 1.5), so A = 2.11 + (1.76 − 2.11)·0.2/0.5 = 1.97.
    constexpr std::size_t n = std::size(kRatio);
    std::size_t i = 1;
    while (i < n - 1 && !(kRatio[i] > x_over_b)) {
        ++i;
    }
    // Ratios past 6 extrapolate the last segment, which is flat, so the factor stays constant. A
    // ratio exactly on a tabulated value returns that value, e.g. x/b = 4 gives A = 0.90.
    return values[i - 1] +
           (values[i] - values[i - 1]) * (x_over_b - kRatio[i - 1]) / (kRatio[i] - kRatio[i - 1]);
}

// The π value the sand curves pass to FrictionAnglesFor; silt uses the exact π instead.
constexpr double kSandPi = 3.1416;

}  // namespace

double PhiDegrees(double phi_radians) {
    // Converts with 3.1416, the same π value the sand formulas use, for the report only.
    return phi_radians * 180.0 / 3.1416;
}

// Example, φ = 30°: alpha = 15°, beta = 60°, ka = tan²30° = 1/3, kp = tan²60° = 3; k0 keeps its
// default 0.4.
FrictionAngles FrictionAnglesFor(double phi, double pi) {
    FrictionAngles a;
    a.phi = phi;
    a.alpha = phi / 2.0;
    a.beta = pi / 4.0 + phi / 2.0;
    const double t_active = std::tan(pi / 4.0 - phi / 2.0);
    const double t_passive = std::tan(pi / 4.0 + phi / 2.0);
    a.ka = t_active * t_active;
    a.kp = t_passive * t_passive;
    return a;
}

double SandFactorA(double x_over_b) {
    return Tabulated(kFactorA, x_over_b);
}
double SandFactorB(double x_over_b) {
    return Tabulated(kFactorB, x_over_b);
}

WedgeAndFlow SandWedgeAndFlow(const FrictionAngles& a, double gamma, double x, double b) {
    const double tan_phi = std::tan(a.phi);
    const double tan_beta = std::tan(a.beta);
    const double tan_alpha = std::tan(a.alpha);
    const double sin_beta = std::sin(a.beta);
    const double tan_bmp = std::tan(a.beta - a.phi);
    WedgeAndFlow r;
    // The wedge term grows with x², so it governs near the surface, while the flow term grows
    // linearly with x and governs deeper down; callers take the smaller.
    r.wedge = gamma * x *
              (a.k0 * x * tan_phi * sin_beta / (tan_bmp * std::cos(a.alpha)) +
               tan_beta / tan_bmp * (b + x * tan_beta * tan_alpha) +
               a.k0 * x * tan_beta * (tan_phi * sin_beta - tan_alpha) - a.ka * b);
    // tan4·tan4 is tan⁸β in the flow resistance.
    const double tan4 = std::pow(tan_beta, 4.0);
    r.flow = a.ka * b * gamma * x * (tan4 * tan4 - 1.0) + a.k0 * b * gamma * x * tan_phi * tan4;
    return r;
}

double WallPassiveCoefficient(double phi, double delta) {
    // With δ = 0 this reduces to (1 + sin φ)/(1 − sin φ), the Rankine passive coefficient.
    const double root = 1.0 - std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta));
    return std::cos(phi) * std::cos(phi) / (std::cos(delta) * root * root);
}

void FourSegmentCurve(double pu, double pm, double b, double initial_modulus, double xp,
                      BranchValues& y, BranchValues& p) {
    // Example, b = 60: ym = 1, yu = 2.25, and the first twelve steps of 1/12 end exactly at ym;
    // the last three points lie one, two and three widths past yu.
    const double ym = b / 60.0;
    const double yu = 3.0 * b / 80.0;
    const double s = ym / 12.0;
    y[0] = 0.0;
    for (int i = 1; i <= 12; ++i) {
        y[static_cast<std::size_t>(i)] = i * s;
    }
    y[13] = yu;
    y[14] = yu + b;
    y[15] = yu + 2.0 * b;
    y[16] = yu + 3.0 * b;
    // Checked before the slope, whose quotient by pm would otherwise be undefined.
    if (!(pm > 0.0)) {
        p.fill(0.0);  // no resistance (no overburden at all): the curve is zero
        return;
    }
    const double slope = (pu - pm) / (yu - ym);
    // The parabola p = C·y^(1/n) passes through (ym, pm) with the slope of the straight line there.
    const double inv_n = slope * ym / pm;
    const double c = pm / std::pow(ym, inv_n);
    // Where the parabola meets the initial straight line.
    const double yk = xp > 0.0 ? std::pow(c / initial_modulus, 1.0 / (1.0 - inv_n)) : 2.0 * b;
    for (std::size_t j = 0; j < y.size(); ++j) {
        const double v = y[j];
        double r = 0.0;
        if (v <= yk) {
            r = initial_modulus * v;
        } else if (v <= ym) {
            r = c * std::pow(v, inv_n);
        } else if (v <= yu) {
            r = pm + slope * (v - ym);
        } else {
            r = pu;
        }
        // The final min keeps every point at or below the initial straight line, whichever segment
        // produced it.
        p[j] = std::min(r, initial_modulus * v);
    }
}

double FrictionEquivalentDepth(const FrictionAngles& a, double gamma, double b,
                               double resistance_above, double first_curve_z, int steps,
                               bool with_cohesion, double c) {
    // A layer with nothing above it (or no resistance above) gets no equivalent depth.
    if (!(resistance_above > 0.0)) {
        return 0.0;
    }
    const double tan_phi = std::tan(a.phi);
    const double tan_alpha = std::tan(a.alpha);
    const double tan_beta = std::tan(a.beta);
    const double d1 = a.kp - a.ka;
    const double t =
        tan_beta *
        (a.kp * tan_alpha +
         a.k0 * (tan_phi * std::sin(a.beta) * (1.0 + 1.0 / std::cos(a.alpha)) - tan_alpha));
    const double u = a.kp * a.kp * (a.kp + a.k0 * tan_phi) - a.ka;
    // Depth where the wedge resistance, growing with x², reaches the flow resistance.
    const double xs = (u - d1) * b / t;
    const double dx = xs / steps;
    double integral = 0.0;
    for (int i = 1; i <= steps; ++i) {
        const double x = i * dx;
        const double previous = integral;
        // Each step adds the integrand at its lower end times dx (a right-endpoint sum), with A
        // read at x/b.
        double f = SandFactorA(x / b) * gamma * (d1 * b * x + t * x * x);
        if (with_cohesion) {
            f += 3.0 * c * b + gamma * b * x + 0.5 * c * x;
        }
        integral += f * dx;
        if (integral > resistance_above) {
            // Interpolates back inside the last step. Example: previous 90, integral 110, target
            // 100, dx = 0.1, x = 2.0 gives 2.0 − 10·0.1/20 = 1.95.
            return x - (integral - resistance_above) * dx / (integral - previous);
        }
    }
    // Below xs the resistance grows linearly (flow).
    double rate = 0.88 * gamma * b * u * first_curve_z;
    if (with_cohesion) {
        rate += 9.0 * c * b;
    }
    return xs + (resistance_above - integral) / rate;
}

void GenerateSandCurves(PyLayerGenerator& g) {
    const double b = g.width();
    const double x0 = g.excavation_depth();
    const double k_py = g.layer().k_py;
    const ReportUnits& u = g.units();
    // Set once, at the first curve of a lower layer; it stays 0 in the first layer.
    double deq = 0.0;
    // Depth and pu of the previous curve, for the trapezoid between curves; they are updated only
    // on the excavation side.
    double previous_z = 0.0;
    double previous_pu = 0.0;
    for (int k = 0; k < kCurvesPerLayer; ++k) {
        const double z = g.CurveDepth(k);
        const double gamma = g.AverageUnitWeight(z);
        const double phi = g.Phi(z);
        // A friction angle at or near zero (or near a multiple of π) stops the analysis before
        // this depth's curve is kept.
        if (std::sin(phi) * std::sin(phi) < 1.0e-10) {
            g.Stop("6",
                   "IS SAND WITH A FRICTION ANGLE OF ZERO AT DEPTH " + MessageNumber(x0 + z) +
                       ";\nA SAND CURVE CANNOT BE FORMED WITHOUT FRICTION.",
                   "GIVE " + g.InputLayerName() + " ITS FRICTION ANGLE, OR DESCRIBE IT AS A CLAY.");
        }
        const FrictionAngles a = FrictionAnglesFor(phi, kSandPi);
        // Active shift from the excavation-level overburden, raised to the generated active
        // pressure when there is one; values below 1.0E-5 count as no shift.
        double pa = g.overburden() * a.ka * b;
        if (g.active_pressure_generated()) {
            pa = std::max(pa, g.active_pressure());
        }
        if (pa < 1.0e-5) {
            pa = 0.0;
        }
        // Computed at k = 0 because it needs R of the layers above before any of this layer's
        // curves use it.
        if (k == 0 && !g.first_layer()) {
            deq = g.SetEquivalentDepth(
                FrictionEquivalentDepth(a, gamma, b, g.ResistanceAbove(), z, 100, false, 0.0));
        }

        for (CurveSide side : {CurveSide::kExcavation, CurveSide::kBackfill}) {
            const double x = side == CurveSide::kExcavation ? z : x0 + z;
            // Lower layers use the depth within the layer plus the equivalent depth, so resistance
            // continues from the layers above instead of restarting at zero.
            const double xp = g.first_layer() ? x : (x - g.layer().top) + deq;
            const WedgeAndFlow r = SandWedgeAndFlow(a, gamma, xp, b);
            double ps = std::min(r.wedge, r.flow);
            // A continuous wall (ratio below 1.1) replaces the wedge/flow value with Coulomb
            // passive pressure at δ = φ/2; A and B still scale it.
            if (g.continuous_wall()) {
                ps = WallPassiveCoefficient(phi, phi / 2.0) * gamma * x * b;
            }
            const double fa = SandFactorA(x / b);
            const double fb = SandFactorB(x / b);
            const double pu = fa * ps;
            const double pm = fb * ps;
            if (side == CurveSide::kExcavation) {
                // R of the layer: trapezoids between consecutive curves plus the last curve's pu
                // held down to the layer's bottom, using excavation-side values only.
                if (k > 0) {
                    g.AddToIntegral(0.5 * (pu + previous_pu) * (z - previous_z));
                }
                if (k == kCurvesPerLayer - 1) {
                    g.AddToIntegral(pu * (g.layer().bottom - z));
                }
                previous_pu = pu;
            }
            BranchValues y{};
            BranchValues p{};
            // The initial modulus is k_py·xp, so it grows with the resistance depth.
            FourSegmentCurve(pu, pm, b, k_py * xp, xp, y, p);

            Branch branch;
            branch.depth = x;
            branch.resistance_depth = xp;
            branch.ultimate = pu;
            branch.shift = pa;
            // Both sides take the multipliers at the wall depth X0 + z, not at their own branch
            // depth.
            branch.multipliers = g.MultipliersAt(x0 + z);
            ApplyShiftAndMultipliers(branch, side, y, p);

            BranchReport report;
            report.heading =
                FormatRecord(
                    "(/, /, 11X, 'DEPTH BELOW GS', 2X, 'DIAM', 3X, 'PHI', 2X, 'GAMMA AVG', 4X, "
                    "'A', 4X, 'B',"
                    " 5X, 'PCT', 7X, 'PCD')") +
                FormatRecord("(17X, A, 9X, A, 9X, A)", {u.length, u.length, u.unit_weight}) +
                FormatRecord("(10X, F10.2, 4X, 2F7.2, E9.2, 2X, 2F5.2, 2E9.2)",
                             {x, b, PhiDegrees(phi), gamma, fa, fb, r.wedge, r.flow}) +
                FormatRecord("()") +
                FormatRecord("(38X, 'Y', 19X, 'P', /, 38X, A, 15X, A)",
                             {u.length, u.force_per_length});
            report.row_layout = "(21X, 2F20.3)";
            g.Emit(k, side, branch, report);
        }
        // Updated after both sides so that the next curve's trapezoid starts here.
        previous_z = z;
    }
}

}  // namespace korval
