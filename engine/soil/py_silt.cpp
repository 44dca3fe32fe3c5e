// Silt (c-φ soil) p-y curves under static loading: the ultimate resistance is the frictional
// resistance of sand, scaled by A or B, plus the cohesive resistance of soft clay; the curve has
// the four segments of the sand curve.
#include <algorithm>
#include <cmath>

#include "common/record_format.h"
#include "soil/py_sand.h"
#include "soil/py_soil_types.h"

namespace korval {
namespace {

// Wall friction of a continuous wall in silt: 10 degrees.
constexpr double kSiltWallFriction = 0.17453332;

}  // namespace

void GenerateSiltCurves(PyLayerGenerator& g) {
    const double b = g.width();
    const double x0 = g.excavation_depth();
    const double k_py = g.layer().k_py;
    // The exact π, unlike the 3.1416 of the sand curves.
    const double pi = 4.0 * std::atan(1.0);
    const ReportUnits& u = g.units();
    double deq = 0.0;
    double previous_z = 0.0;
    double previous_pu = 0.0;
    for (int k = 0; k < kCurvesPerLayer; ++k) {
        const double z = g.CurveDepth(k);
        const double c = g.Strength(z);
        const double gamma = g.AverageUnitWeight(z);
        const double phi = g.Phi(z);
        if (std::sin(phi) * std::sin(phi) < 1.0e-10) {
            // When a console is attached it gets a message before the stop.
            if (g.console() != nullptr) {
                WriteRecord(*g.console(),
                            "(/, /, 7X, 'WARNING-------The Angle of the slope can not', /,"
                            " 7X, '              be greater than the internal  ', /,"
                            " 7X, '              friction angle of the sand.   ', /)");
            }
            g.Stop("6",
                   "IS SILT WITH A FRICTION ANGLE OF ZERO AT DEPTH " + MessageNumber(x0 + z) +
                       ";\nA SILT CURVE CANNOT BE FORMED WITHOUT FRICTION.",
                   "GIVE " + g.InputLayerName() + " ITS FRICTION ANGLE, OR DESCRIBE IT AS A CLAY.");
        }
        const FrictionAngles a = FrictionAnglesFor(phi, pi);
        const double root_ka = std::sqrt(a.ka);
        // Cohesion lowers the shift by 2c·√ka·b. Example: σ = 12, ka = 0.25, b = 1, c = 2 gives 3
        // − 2 = 1; results below 1.0E-5, negatives included, become no shift.
        double pa = g.overburden() * a.ka * b - 2.0 * c * root_ka * b;
        if (g.active_pressure_generated()) {
            // The generated active pressure is reduced by the same cohesive term before the larger
            // value is taken.
            pa = std::max(pa, g.active_pressure() - 2.0 * c * root_ka * b);
        }
        if (pa < 1.0e-5) {
            pa = 0.0;
        }
        if (k == 0 && !g.first_layer()) {
            // Silt integrates in 50 steps and adds cohesive resistance at the strength c of the
            // first curve's depth.
            deq = g.SetEquivalentDepth(
                FrictionEquivalentDepth(a, gamma, b, g.ResistanceAbove(), z, 50, true, c));
        }

        for (CurveSide side : {CurveSide::kExcavation, CurveSide::kBackfill}) {
            const double x = side == CurveSide::kExcavation ? z : x0 + z;
            const double xp = g.first_layer() ? x : (x - g.layer().top) + deq;
            const WedgeAndFlow r = SandWedgeAndFlow(a, gamma, xp, b);
            double ps_phi = std::min(r.wedge, r.flow);
            double puc = 0.0;
            if (g.continuous_wall()) {
                // A continuous wall uses Coulomb passive at 10° wall friction, and its cohesive
                // part γ·x·b + 2c·b uses x, not xp.
                ps_phi = WallPassiveCoefficient(phi, kSiltWallFriction) * gamma * x * b;
                puc = gamma * x * b + 2.0 * c * b;
            } else if (c > 0.0) {
                // Soft-clay factor, starting at 3 at xp = 0 and capped at 9. Without cohesion puc
                // stays 0, which avoids dividing by c.
                const double np = 3.0 + gamma * xp / c + 0.5 * xp / b;
                puc = np < 9.0 ? np * c * b : 9.0 * c * b;
            }
            // Silt reads A and B at xp/b, where sand reads them at x/b.
            const double fa = SandFactorA(xp / b);
            const double fb = SandFactorB(xp / b);
            // The cohesive part is added unscaled to both pu and pm, so it shifts the whole curve
            // up; it is not multiplied by A or B.
            const double pu = fa * ps_phi + puc;
            const double pm = fb * ps_phi + puc;
            // Adds to R the same way as sand does: trapezoids between curves and the last pu down
            // to the bottom, from excavation-side values.
            if (side == CurveSide::kExcavation) {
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
            // The four-segment curve, with the sand curve's initial modulus k_py·xp.
            FourSegmentCurve(pu, pm, b, k_py * xp, xp, y, p);

            Branch branch;
            branch.depth = x;
            branch.resistance_depth = xp;
            branch.ultimate = pu;
            branch.shift = pa;
            branch.multipliers = g.MultipliersAt(x0 + z);
            // The shift is subtracted on the excavation side and added on the backfill side.
            ApplyShiftAndMultipliers(branch, side, y, p);

            BranchReport report;
            // The last heading is "Pu" with the φ sign of the DOS code page (byte 0xED).
            report.heading =
                FormatRecord(
                    "(/, /, 5X, 'DEPTH', 6X, 'DIAM', 6X, 'PHI', 2X, 'GAMMA AVG', 8X, 'A', 9X, 'B',"
                    " 5X, 'Puc', 7X, A)",
                    {"Pu\xED"}) +
                FormatRecord("(7X, A, 8X, A, 12X, A)", {u.length, u.length, u.unit_weight}) +
                FormatRecord("(2F10.2, F10.1, E10.3, 2F10.2, 2E10.3)",
                             {x, b, PhiDegrees(phi), gamma, fa, fb, puc, ps_phi}) +
                FormatRecord("()") +
                FormatRecord("(37X, 'Y', 19X, 'P', /, 37X, A, 16X, A)",
                             {u.length, u.force_per_length});
            report.row_layout = "(21X, 2E20.3)";
            g.Emit(k, side, branch, report);
        }
        // Updated after both sides so that the next curve's trapezoid starts here.
        previous_z = z;
    }
}

}  // namespace korval
