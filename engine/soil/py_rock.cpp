// Rock p-y curves. Strong rock: a stiff linear rise with the modulus 2000·su (su = qu/2) to
// y1 = 0.0004·b, a flatter line of slope 100·su to the peak su·b at 0.0024·b, and a brittle drop
// after it to the residual resistance 0.5·γ·x·b of the broken rock. Weak rock: the initial
// modulus Kir·Er (Kir growing from 100 at the rock surface to 500 at three widths), then a
// quarter-power rise to the ultimate resistance, which grows with the depth in the rock up to
// three widths and is reduced for the rock quality by RQD. Rock needs no active-pressure shift
// and no equivalent depth, and adds nothing to the resistance integral of the layers below.
#include <algorithm>
#include <cmath>

#include "common/record_format.h"
#include "soil/py_soil_types.h"

namespace korval {

void GenerateStrongRockCurves(PyLayerGenerator& g) {
    const double b = g.width();
    const double x0 = g.excavation_depth();
    const ReportUnits& u = g.units();
    for (int k = 0; k < kCurvesPerLayer; ++k) {
        const double z = g.CurveDepth(k);
        const double qu = g.Strength(z);
        const double gamma = g.AverageUnitWeight(z);
        if (!(qu > 0.0)) {
            g.Stop("7",
                   "IS STRONG ROCK WITHOUT COMPRESSIVE STRENGTH AT DEPTH " + MessageNumber(x0 + z) +
                       ";\nA ROCK CURVE CANNOT BE FORMED WITHOUT STRENGTH.",
                   "GIVE " + g.InputLayerName() + " A POSITIVE UNIAXIAL COMPRESSIVE STRENGTH.");
        }
        const double su = qu / 2.0;
        const double es = 2000.0 * su;
        const double y1 = 0.0004 * b;
        const double p1 = es * y1;
        const double pu = su * b;
        const double y2 = y1 + (pu - p1) / (100.0 * su);
        const Multipliers mult = g.MultipliersAt(x0 + z);

        for (CurveSide side : {CurveSide::kExcavation, CurveSide::kBackfill}) {
            const double x = side == CurveSide::kExcavation ? z : x0 + z;
            Branch branch;
            branch.depth = x;
            branch.resistance_depth = x;
            branch.ultimate = pu;
            branch.multipliers = mult;
            for (int j = 0; j < kBranchPoints; ++j) {
                const auto i = static_cast<std::size_t>(j);
                // (j/15)·y2, so that the 16th point is exactly the peak deflection y2.
                const double y = (j / 15.0) * y2;
                double p = 0.0;
                if (y < y1) {
                    p = mult.p * es * y;
                } else if (y < y2) {
                    p = mult.p * (p1 + 100.0 * su * (y - y1));
                } else {
                    p = 0.5 * gamma * x * b;  // residual after brittle failure
                }
                branch.y[i] = mult.y * y;
                branch.p[i] = p;
            }

            BranchReport report;
            report.side_title = false;
            report.multiplier_line = false;
            report.heading =
                FormatRecord("(/, /, 17X, A, 5X, 'DIAM', 8X, 'C', 7X)",
                             {side == CurveSide::kExcavation ? "DEPTH-EXCAVATION SIDE"
                                                             : "DEPTH-BACKFILL SIDE  "}) +
                FormatRecord("(30X, A, 12X, A, 5X, A, 1X)", {u.length, u.length, u.stress}) +
                FormatRecord("(24X, F10.2, 5X, F10.3, E10.1)", {x, b, su}) +
                FormatRecord("(38X, 'Y', 19X, 'P', /, 38X, A, 15X, A)",
                             {u.length, u.force_per_length});
            report.row_layout = "(21X, 2E20.3)";
            g.Emit(k, side, branch, report);
        }
    }
}

void GenerateWeakRockCurves(PyLayerGenerator& g) {
    const double b = g.width();
    const double x0 = g.excavation_depth();
    const double er = g.layer().k_py;
    const ReportUnits& u = g.units();
    static constexpr double kFractions[kBranchPoints] = {0.0005, 0.001, 0.003, 0.006, 0.009, 0.02,
                                                         0.04,   0.06,  0.08,  0.1,   0.25,  0.5,
                                                         0.75,   1.0,   4.0,   8.0,   12.0};
    for (int k = 0; k < kCurvesPerLayer; ++k) {
        const double z = g.CurveDepth(k);
        const double qu_z = g.Strength(z);
        const double gamma = g.AverageUnitWeight(z);
        const double krm = g.E50(z);
        const double rqd = g.Sixth(z);
        if (k > 0 && qu_z < 1.0e-10) {
            if (g.console() != nullptr) {
                WriteRecord(*g.console(),
                            "(/, 7X, '--------------------WARNING----------------------', /,"
                            " 7X, 'THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT', /,"
                            " 7X, 'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')");
            }
            g.Stop("7",
                   "IS WEAK ROCK WITHOUT COMPRESSIVE STRENGTH AT DEPTH " + MessageNumber(x0 + z) +
                       ";\nA ROCK CURVE CANNOT BE FORMED WITHOUT STRENGTH.",
                   "GIVE " + g.InputLayerName() + " A POSITIVE UNIAXIAL COMPRESSIVE STRENGTH.");
        }
        if (!(krm > 0.0)) {
            g.Stop("8",
                   "IS WEAK ROCK WITHOUT A POSITIVE KRM AT DEPTH " + MessageNumber(x0 + z) +
                       ";\nITS P-Y CURVE NEEDS A DEFLECTION SCALE.",
                   "GIVE " + g.InputLayerName() + " A POSITIVE KRM (TYPICALLY 0.0005 TO 0.00005).");
        }
        const double qur =
            g.first_layer() ? g.MeanStrength(z) : 0.5 * (g.Strength(g.layer().top) + qu_z);
        const double alpha_r = 1.0 - rqd * 0.0066666668;  // 1 − RQD/150
        const Multipliers mult = g.MultipliersAt(x0 + z);
        const double yrm = krm * b;

        for (CurveSide side : {CurveSide::kExcavation, CurveSide::kBackfill}) {
            const double x = side == CurveSide::kExcavation ? z : x0 + z;
            const double xr = (x - g.layer().top) + 1.0e-8;
            double pur = 0.0;
            double kir = 0.0;
            if (xr <= 3.0 * b) {
                pur = alpha_r * qur * (b + 1.4 * xr);
                kir = 100.0 + 400.0 * xr / (3.0 * b);
            } else {
                pur = 5.2 * alpha_r * qur * b;
                kir = 500.0;
            }
            const double mir = kir * er;
            // The deflection where the initial line meets the quarter-power rise. Without an
            // ultimate resistance (a layer whose strength grows from zero at its top) the curve is
            // zero throughout and so is this point — not the quotient of two zeros when the
            // rock's modulus is zero as well.
            const double ya =
                pur > 0.0 ? std::pow(0.5 * pur / (std::pow(yrm, 0.25) * mir), 4.0 / 3.0) : 0.0;

            BranchValues y{};
            BranchValues p{};
            for (std::size_t j = 0; j < y.size(); ++j) {
                y[j] = yrm * kFractions[j];
                p[j] =
                    y[j] < ya ? mir * y[j] : std::min(0.5 * pur * std::pow(y[j] / yrm, 0.25), pur);
            }
            Branch branch;
            branch.depth = x;
            branch.resistance_depth = xr;
            branch.ultimate = pur;
            branch.multipliers = mult;
            ApplyShiftAndMultipliers(branch, side, y, p);  // shift stays 0

            BranchReport report;
            report.multiplier_line = false;
            report.heading =
                FormatRecord(
                    "(/, /, 14X, 'DEPTH', 5X, 'DIAM', 7X, 'Qu', 7X, ' Eu ', 3X, 'GAMMA AVG', 6X, "
                    "'E50')") +
                FormatRecord("(16X, A, 7X, A, 4X, A, 1X, A, 1X, A, 1X)",
                             {u.length, u.length, u.stress, u.stress, u.unit_weight}) +
                FormatRecord("(10X, F10.2, F10.3, 3E10.2, E12.3)", {x, b, qu_z, er, gamma, krm}) +
                FormatRecord("(37X, 'Y', 19X, 'P', /, 37X, A, 16X, A)",
                             {u.length, u.force_per_length});
            report.row_layout = "(21X, 2E20.3)";
            g.Emit(k, side, branch, report);
        }
    }
}

}  // namespace korval
