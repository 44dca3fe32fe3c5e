// Soft clay p-y curves under static loading: the ultimate resistance grows from 3cb at the surface
// (wedge failure with the overburden and the width term) to 9cb (flow around the wall unit), and
// the curve rises with the cube root of y/y50 to the ultimate resistance at 8·y50, where y50 is the
// deflection at half the ultimate resistance (2.5·ε50·b).
#include <cmath>
#include <limits>

#include "common/record_format.h"
#include "soil/py_soil_types.h"

namespace korval {

double ClayActiveShift(const PyLayerGenerator& g, double c) {
    // The backfill's active pressure at the excavation level on the width b, reduced by the
    // cohesion (Rankine with φ = 0), from the overburden and from the generated distribution.
    const double b = g.width();
    double pa = b * g.overburden() - 2.0 * c * b;
    if (g.active_pressure_generated()) {
        pa = std::max(pa, g.active_pressure() - 2.0 * c * b);
    }
    return pa > 1.0e-10 ? pa : 0.0;
}

double ClayEquivalentDepth(double c, double b, double gamma, double resistance_above) {
    if (!(resistance_above > 0.0)) {
        return 0.0;
    }
    // Resistance that does not grow with depth (no strength and no weight) can match nothing
    // above it: say so without the 0/0 the transition depth would otherwise be.
    const double growth = b * gamma + 0.5 * c;
    if (growth == 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    const double xr = 6.0 * c * b / growth;
    const double pud = 9.0 * c * b;
    const double fr = 3.0 * c * b * xr + b * gamma * xr * xr / 2.0 + c * xr * xr / 4.0;
    if (resistance_above > fr) {
        return xr + (resistance_above - fr) / pud;
    }
    // Positive root of (γb/2 + c/4)·D² + 3cb·D − F = 0, in the form that stays exact when the
    // quadratic term is small.
    const double a = 0.5 * gamma * b + 0.25 * c;
    const double lin = 3.0 * c * b;
    return 2.0 * resistance_above / (lin + std::sqrt(lin * lin + 4.0 * a * resistance_above));
}

void StopForClayWithoutStrain(const PyLayerGenerator& g, double z) {
    g.Stop("8",
           "IS CLAY WITHOUT A POSITIVE E50 AT DEPTH " + MessageNumber(g.excavation_depth() + z) +
               ";\nITS P-Y CURVE NEEDS A DEFLECTION SCALE.",
           "GIVE " + g.InputLayerName() + " A POSITIVE E50.");
}

void GenerateSoftClayCurves(PyLayerGenerator& g) {
    const double b = g.width();
    const double x0 = g.excavation_depth();
    const ReportUnits& u = g.units();
    double deq = 0.0;
    double previous_z = 0.0;
    for (int k = 0; k < kCurvesPerLayer; ++k) {
        const double z = g.CurveDepth(k);
        const double c = g.Strength(z);
        const double gamma = g.AverageUnitWeight(z);
        const double e50 = g.E50(z);
        if (!(e50 > 0.0)) {
            StopForClayWithoutStrain(g, z);
        }
        if (k == 0 && !g.first_layer()) {
            deq = g.SetEquivalentDepth(ClayEquivalentDepth(c, b, gamma, g.ResistanceAbove()));
        }
        const double pa = ClayActiveShift(g, c);
        const double y50 = 2.5 * e50 * b;

        BranchValues y{};
        y[1] = 0.008 * y50;
        for (int i = 1; i <= 12; ++i) {
            y[static_cast<std::size_t>(i + 1)] = 0.25 * i * y50;
        }
        y[14] = 8.0 * y50;
        y[15] = 15.0 * y50;
        y[16] = 20.0 * y50;

        for (CurveSide side : {CurveSide::kExcavation, CurveSide::kBackfill}) {
            const double x = side == CurveSide::kExcavation ? z : x0 + z;
            const double xp = g.first_layer() ? x : (x - g.layer().top) + deq;
            double pu = 0.0;
            if (g.continuous_wall()) {
                // A continuous wall: no flow around the unit, passive resistance with cohesion.
                pu = gamma * x * b + 2.0 * c * b;
            } else {
                const double np = c > 0.0 ? 3.0 + gamma * xp / c + 0.5 * xp / b : 0.0;
                pu = np > 9.0 ? 9.0 * c * b : np * c * b;
            }
            if (side == CurveSide::kExcavation && k > 0) {
                g.AddToIntegral(pu * (z - previous_z));
            }
            // Secant modulus of the cube-root curve at the smallest deflection it is used for.
            const double es0 = 0.5 * pu * std::pow(y50 / 1.0e-14, 2.0 / 3.0) / y50;

            BranchValues p{};
            for (std::size_t j = 0; j < y.size(); ++j) {
                if (y[j] < 1.0e-14) {
                    p[j] = y[j] * es0;
                } else if (y[j] <= 8.0 * y50) {
                    p[j] = 0.5 * pu * std::cbrt(y[j] / y50);
                } else {
                    p[j] = pu;
                }
            }

            Branch branch;
            branch.depth = x;
            branch.resistance_depth = xp;
            branch.ultimate = pu;
            branch.shift = pa;
            branch.multipliers = g.MultipliersAt(x0 + z);
            ApplyShiftAndMultipliers(branch, side, y, p);

            BranchReport report;
            report.heading =
                FormatRecord(
                    "(/, 9X, 'DEPTH BELOW GS', 6X, 'DIAM', 8X, 'C', 6X, 'GAMMA AVG', 6X, 'E50')") +
                FormatRecord("(15X, A, 13X, A, 5X, A, 2X, A)",
                             {u.length, u.length, u.stress, u.unit_weight}) +
                FormatRecord("(8X, F10.2, 6X, F10.3, 1X, E10.4, 1X, E10.4, 1X, E12.4)",
                             {x, b, c, gamma, e50}) +
                FormatRecord("(/, 37X, 'Y,', A, 13X, 'P,', A)", {u.length, u.force_per_length});
            report.row_layout = "(21X, 2F20.3)";
            report.small_deflection_modulus = es0;
            g.Emit(k, side, branch, report);
        }
        previous_z = z;
    }
}

}  // namespace korval
