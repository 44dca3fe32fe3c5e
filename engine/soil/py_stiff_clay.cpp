// Stiff clay p-y curves under static loading.
//
// With free water (type 2) the curve rises with the square root of y/y50 (y50 = ε50·b), softens
// after As·y50 and drops linearly to a residual beyond 18·As·y50; As is an empirical factor of the
// depth-to-width ratio from field tests in submerged stiff clay. Without free water (type 3) the
// curve rises with the quarter power of y/y50 (y50 = 2.5·ε50·b) to the ultimate resistance at
// 16·y50 and stays there.
#include <algorithm>
#include <cmath>

#include "common/record_format.h"
#include "soil/py_soil_types.h"

namespace korval {
namespace {

// As against x/b, linear between the tabulated ratios and constant beyond the last.
double FactorAs(double x_over_b) {
    // As is read from this table by linear interpolation; for x/b = 2.5 the search stops at i = 3,
    // giving 0.55 + 0.04·0.5 = 0.57.
    static constexpr double kRatio[] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
    static constexpr double kAs[] = {0.223, 0.46, 0.55, 0.59, 0.60, 0.60};
    constexpr std::size_t n = std::size(kRatio);
    std::size_t i = 1;
    // The search never moves past the last interval, so ratios beyond 5 extrapolate along the flat
    // 0.60–0.60 segment and stay at 0.60.
    while (i < n - 1 && !(kRatio[i] > x_over_b)) {
        ++i;
    }
    return kAs[i - 1] +
           (kAs[i] - kAs[i - 1]) * (x_over_b - kRatio[i - 1]) / (kRatio[i] - kRatio[i - 1]);
}

// a ≤ bound as exact arithmetic would decide it for deflections that are multiples of the bound's
// own step: a relative tolerance of 1e-9 keeps a point on a bound in the segment that ends there.
bool AtMost(double a, double bound) {
    return a <= bound + 1.0e-9 * std::fabs(bound);
}

// Resistance of the type 2 curve before the cap by the initial modulus.
double FreeWaterResistance(double y, double pc, double y50, double as) {
    // u = As·y50 is the deflection at the peak, where softening begins.
    const double u = as * y50;
    const double rise = 0.5 * pc * std::sqrt(y / y50);
    if (AtMost(y, u)) {
        return rise;
    }
    if (AtMost(y, 6.0 * u)) {
        // The softening term is zero at u; the max keeps the pow base non-negative for points that
        // AtMost let through at the bound.
        return rise - 0.055 * pc * std::pow(std::max(y / u - 1.0, 0.0), 1.25);
    }
    // At 6u the softening term is 0.055·5^1.25·pc ≈ 0.411·pc, so this is the curve's value where
    // the linear drop starts.
    const double peak_less_drop = 0.5 * pc * std::sqrt(6.0 * as) - 0.411 * pc;
    if (AtMost(y, 18.0 * u)) {
        // The slope 0.0625·pc/y50 over the 12u from 6u to 18u removes 0.75·As·pc, which meets the
        // constant residual below without a step.
        return peak_less_drop - 0.0625 * (pc / y50) * (y - 6.0 * u);
    }
    return peak_less_drop - 0.75 * pc * as;
}

}  // namespace

// Each curve depth takes its strength, average strength and ultimate resistance on both sides; the
// excavation side also adds the residual resistance to the layer integral. Deflections are placed
// as multiples of As·y50 and each resistance is capped by the initial line ks·x·y.
void GenerateStiffClayWithFreeWaterCurves(PyLayerGenerator& g) {
    const double b = g.width();
    const double x0 = g.excavation_depth();
    const double ks = g.layer().k_py;
    const ReportUnits& u = g.units();
    double previous_z = 0.0;
    double previous_pc = 0.0;
    // Strength at the curves so far, for the average strength of layers below the first.
    double strength_area = 0.0;
    double previous_c = 0.0;
    for (int k = 0; k < kCurvesPerLayer; ++k) {
        const double z = g.CurveDepth(k);
        const double c = g.Strength(z);
        const double gamma = g.AverageUnitWeight(z);
        const double e50 = g.E50(z);
        if (!(e50 > 0.0)) {
            StopForClayWithoutStrain(g, z);
        }
        // The first layer uses the generator's mean strength. Lower layers use a trapezoid average
        // of c from the first curve depth, which is just c at k = 0.
        double cavg = c;
        if (g.first_layer()) {
            cavg = g.MeanStrength(z);
        } else if (k > 0) {
            strength_area += 0.5 * (c + previous_c) * (z - previous_z);
            const double span = z - g.CurveDepth(0);
            cavg = span > 0.0 ? strength_area / span : c;
        }
        const double pa = ClayActiveShift(g, c);
        // Unlike soft clay and type 3, y50 here is ε50·b without the 2.5 factor.
        const double y50 = e50 * b;

        for (CurveSide side : {CurveSide::kExcavation, CurveSide::kBackfill}) {
            const double x = side == CurveSide::kExcavation ? z : x0 + z;
            double pc = 0.0;
            if (g.continuous_wall()) {
                pc = gamma * x * b + 2.0 * c * b;
            } else {
                const double wedge = 2.0 * cavg * b + gamma * b * x + 2.83 * cavg * x;
                const double flow = 11.0 * c * b;
                // The ultimate resistance is the smaller of the wedge and flow values, so the
                // wedge governs near the surface.
                pc = std::min(wedge, flow);
            }
            const double as = FactorAs(x / b);
            // fr is the residual over pc, because 0.5·√(6As) ≈ 1.225·√As. The integral therefore
            // accumulates the softened residual resistance, not pc.
            const double fr = 1.225 * std::sqrt(as) - 0.75 * as - 0.411;
            if (side == CurveSide::kExcavation) {
                if (k > 0) {
                    g.AddToIntegral(0.5 * (pc + previous_pc) * fr * (z - previous_z));
                }
                // Only the excavation side updates previous_pc, so the next trapezoid pairs
                // excavation-side values.
                previous_pc = pc;
            }

            // Twelve half-steps reach 6u, where the linear drop begins. They are followed by 10u,
            // 14u, the residual start at 18u and a far point at 200u; y[0] stays zero, so p[0] is
            // zero.
            const double step = 0.5 * as * y50;
            BranchValues y{};
            for (int i = 1; i <= 12; ++i) {
                y[static_cast<std::size_t>(i)] = i * step;
            }
            y[13] = 10.0 * as * y50;
            y[14] = 14.0 * as * y50;
            y[15] = 18.0 * as * y50;
            y[16] = 200.0 * as * y50;
            BranchValues p{};
            for (std::size_t j = 0; j < y.size(); ++j) {
                p[j] = std::min(FreeWaterResistance(y[j], pc, y50, as), ks * x * y[j]);
            }

            Branch branch;
            branch.depth = x;
            branch.resistance_depth = x;
            branch.ultimate = pc;
            branch.shift = pa;
            branch.multipliers = g.MultipliersAt(x0 + z);
            ApplyShiftAndMultipliers(branch, side, y, p);

            BranchReport report;
            report.heading =
                FormatRecord(
                    "(/, /, 9X, 'DEPTH BELOW GS', 6X, 'DIAM', 8X, 'C', 9X, 'CAVG', 4X, 'GAMMA "
                    "AVG', 6X, 'E50')") +
                FormatRecord("(15X, A, 13X, A, 5X, A, 2X, A, 2X, A)",
                             {u.length, u.length, u.stress, u.stress, u.unit_weight}) +
                FormatRecord("(9X, F10.2, 5X, F10.3, 1X, E10.2, 1X, E10.2, 1X, E10.2, E12.4)",
                             {x, b, c, cavg, gamma, e50});
            report.row_layout = "(21X, 2F20.3)";
            g.Emit(k, side, branch, report);
        }
        previous_c = c;
        previous_z = z;
    }
}

// For layers below the first, this sets the equivalent depth once, at the first curve. xp then
// measures resistance depth from the layer top plus that depth, so the wedge resistance continues
// from what the layers above supplied.
void GenerateStiffClayWithoutFreeWaterCurves(PyLayerGenerator& g) {
    const double b = g.width();
    const double x0 = g.excavation_depth();
    const ReportUnits& u = g.units();
    double deq = 0.0;
    double previous_z = 0.0;
    double previous_pu = 0.0;
    // Scaled by 16·y50, these fractions place thirteen points from very small deflections up to
    // half the deflection at the ultimate resistance.
    static constexpr double kFractions[] = {1.0e-5, 5.0e-5, 1.0e-4, 5.0e-4, 0.001, 0.005, 0.01,
                                            0.025,  0.05,   0.075,  0.1,    0.25,  0.5};
    for (int k = 0; k < kCurvesPerLayer; ++k) {
        const double z = g.CurveDepth(k);
        const double c = g.Strength(z);
        const double gamma = g.AverageUnitWeight(z);
        const double e50 = g.E50(z);
        if (!(e50 > 0.0)) {
            StopForClayWithoutStrain(g, z);
        }
        // Every layer here uses the generator's mean strength, unlike type 2, which averages curve
        // strengths below the first layer.
        const double cavg = g.MeanStrength(z);
        if (k == 0 && !g.first_layer()) {
            deq = g.SetEquivalentDepth(ClayEquivalentDepth(c, b, gamma, g.ResistanceAbove()));
        }
        const double pa = ClayActiveShift(g, c);
        const double y50 = 2.5 * e50 * b;

        BranchValues y{};
        for (std::size_t i = 0; i < std::size(kFractions); ++i) {
            y[i + 1] = 16.0 * y50 * kFractions[i];
        }
        y[14] = 16.0 * y50;
        y[15] = 18.0 * y50;
        y[16] = 20.0 * y50;

        for (CurveSide side : {CurveSide::kExcavation, CurveSide::kBackfill}) {
            const double x = side == CurveSide::kExcavation ? z : x0 + z;
            const double xp = g.first_layer() ? x : (x - g.layer().top) + deq;
            double pu = 0.0;
            if (g.continuous_wall()) {
                pu = gamma * x * b + 2.0 * c * b;
            } else {
                // The wedge value grows with xp and is capped by the flow value 9cb.
                pu = std::min(3.0 * cavg * b + gamma * b * xp + 0.5 * cavg * xp, 9.0 * c * b);
            }
            if (side == CurveSide::kExcavation) {
                if (k > 0) {
                    // The ultimate resistance holds on the whole curve beyond 16·y50, so the
                    // integral takes a trapezoid of pu itself.
                    g.AddToIntegral(0.5 * (pu + previous_pu) * (z - previous_z));
                }
                previous_pu = pu;
            }
            BranchValues p{};
            for (std::size_t j = 0; j < y.size(); ++j) {
                // At y = 16·y50 the fourth root is 2, so 0.5·pu·2 = pu and the rise meets the
                // constant part exactly.
                p[j] = y[j] <= 16.0 * y50 ? 0.5 * pu * std::sqrt(std::sqrt(y[j] / y50)) : pu;
            }

            Branch branch;
            branch.depth = x;
            branch.resistance_depth = xp;
            branch.ultimate = pu;
            branch.shift = pa;
            branch.multipliers = g.MultipliersAt(x0 + z);
            ApplyShiftAndMultipliers(branch, side, y, p);

            BranchReport report;
            report.heading = FormatRecord(
                                 "(/, /, 10X, 'DEPTH BELOW GS', 5X, 'DIAM', 8X, 'C', 7X, 'CAVG', "
                                 "4X, 'GAMMA AVG', 5X, 'E50')") +
                             FormatRecord("(16X, A, 12X, A, 5X, A, 1X, A, 1X, A, 1X)",
                                          {u.length, u.length, u.stress, u.stress, u.unit_weight}) +
                             FormatRecord("(10X, F10.2, 5X, F10.3, 3E10.2, E12.4)",
                                          {x, b, c, cavg, gamma, e50}) +
                             FormatRecord("(38X, 'Y', 19X, 'P', /, 38X, A, 15X, A)",
                                          {u.length, u.force_per_length});
            // Five decimals keep the small first deflections visible; with 16·y50·1e-5 the first
            // point is far below 0.001.
            report.row_layout = "(21X, 2F20.5)";
            g.Emit(k, side, branch, report);
        }
        previous_z = z;
    }
}

}  // namespace korval
