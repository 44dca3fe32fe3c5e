// The verification record, p-y curves in layered soil and on closely spaced or retaining walls:
// - the equivalent depth of a layer below another layer (Georgiadis 1983): the depth at which the
//   lower layer's own soil would have integrated the ultimate resistance of the layers above,
//   evaluated here by solving that integral equation for soft clay, stiff clay, sand and silt;
// - the p-y modification table's p- and y-multipliers;
// - the active-pressure shift: the backfill's active pressure at the excavation level, carried
//   into the curves below it, checked on whole engine runs from the data file to the curve the
//   solver uses;
// - the group reduction of closely spaced soldier piles, 0.5292·(WA/WP)^0.5659 for
//   1.1 ≤ WA/WP < 3.1 at and below the excavation level.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver/test_problem.h"
#include "engine/soil/py_test_problem.h"
#include "engine_results.h"
#include "figure_table.h"
#include "py_hand_formulas.h"
#include "soil/py_framework.h"
#include "soil/soil_profile.h"

namespace korval {
namespace {

using testing::LayerSpec;
using testing::MakeContext;
using testing::ProblemSpec;
using testing::TestProblem;
using verification::Figure;
using verification::MatlockCurve;
using verification::MatlockUltimate;

void Record(Figure f) {
    verification::Record(verification::Group::kSoilResistance, std::move(f));
}

constexpr double kExcavation = 3.0;  // X0, m
constexpr double kB = 0.5;           // WP, m
constexpr double kGammaW = 9.81;     // unit weight of water, kN/m³

// Every curve of a problem generated in the engine's own process.
PyCurves Generate(const ProblemSpec& problem) {
    const auto ctx = MakeContext(problem);
    const SoilProfile profile = BuildSoilProfile(ctx->problem);
    std::ostringstream report;
    return GeneratePyCurves(profile, ctx->problem, report, nullptr);
}

// Soldier piles of width b = 0.5 m at `spacing`, the excavation at 3 m, a wall of 40 increments
// of 0.25 m, dry soil, and no earth pressure generated (so no active-pressure shift).
ProblemSpec Piles(double spacing, std::vector<LayerSpec> layers) {
    ProblemSpec s;
    s.units_code = 2;
    s.excavation_depth = kExcavation;
    s.water_depth_backfill = 100.0;
    s.increment_length = 0.25;
    s.increments = 40;
    s.width_active = spacing;
    s.width_resistance = kB;
    s.layers = std::move(layers);
    return s;
}

// Keeps in `worst` the point that agrees least; among equal differences (all exact, say) the
// largest resistance.
void KeepWorst(Figure& worst, int& compared, double computed, double expected) {
    const Figure point{"", "", computed, expected, worst.stated};
    const double d = verification::Difference(point), d_worst = verification::Difference(worst);
    if (compared++ == 0 || d > d_worst ||
        (d == d_worst && std::fabs(expected) > std::fabs(worst.expected))) {
        worst.computed = computed;
        worst.expected = expected;
    }
}

// The worst agreement over every point of both branches of `curve` against `hand(x, y)`, x the
// branch depth.
Figure WorstPoint(std::string name, const GeneratedCurve& curve,
                  const std::function<double(double x, double y)>& hand, double stated) {
    Figure worst{std::move(name), "published curve", 0.0, 0.0, stated};
    int compared = 0;
    for (const Branch* branch : {&curve.excavation, &curve.backfill}) {
        for (std::size_t j = 0; j < branch->y.size(); ++j) {
            KeepWorst(worst, compared, branch->p[j], hand(branch->depth, branch->y[j]));
        }
    }
    worst.name += " (" + std::to_string(compared) + " points)";
    return worst;
}

// ∫₀^D of Matlock's pu = min(3cb + γbx + cx/2, 9cb) dx, in closed form on either side of the
// depth xr where the wedge resistance reaches the flow resistance 9cb.
double MatlockIntegral(double c, double gamma, double b, double depth) {
    const double xr = 6.0 * c * b / (gamma * b + 0.5 * c);
    const auto wedge = [&](double d) {
        return 3.0 * c * b * d + (gamma * b + 0.5 * c) * d * d / 2.0;
    };
    return depth <= xr ? wedge(depth) : wedge(xr) + 9.0 * c * b * (depth - xr);
}

// Georgiadis' equivalent depth of a lower layer: the root D of ∫₀^D pu dx = F, by bisection, given
// the layer's integral of pu from 0 to a depth.
double EquivalentDepth(const std::function<double(double depth)>& integral,
                       double resistance_above) {
    double low = 0.0, high = 1.0;
    while (integral(high) < resistance_above) {
        high *= 2.0;
    }
    for (int i = 0; i < 200 && high - low > 1e-15 * high; ++i) {
        const double mid = 0.5 * (low + high);
        (integral(mid) < resistance_above ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

// A soft clay layer (c, ε50 constant) below an upper layer whose integrated resistance the hand
// computation gives as `upper_resistance`: the layer integral, the equivalent depth, and the
// first curve of the clay (z = 2.01 m, 0.01 m below its top at z = 2 m) against Matlock's method
// at xp = (x − layer top) + Deq, with γ̄ the average effective unit weight from the excavation
// level down to the curve.
struct SoftClayBelow {
    std::string name;
    std::string upper_formula;
    double upper_resistance;
    double c, e50, gamma_average;
    double stated;
};

void VerifySoftClayBelow(const SoftClayBelow& s, const PyCurves& curves) {
    ASSERT_EQ(curves.layers.size(), 2u);
    ASSERT_EQ(curves.curves.size(), 10u);
    Record({s.name + ": integrated resistance R of the upper layer", s.upper_formula,
            curves.layers[0].resistance, s.upper_resistance, s.stated});
    const double deq = EquivalentDepth(
        [&](double d) { return MatlockIntegral(s.c, s.gamma_average, kB, d); }, s.upper_resistance);
    Record({s.name + ": equivalent depth Deq of the soft clay", "∫₀^Deq pu dx = R, Matlock's pu",
            curves.layers[1].equivalent_depth, deq, s.stated});

    const GeneratedCurve& first = curves.curves[5];
    EXPECT_NEAR(first.z, 2.01, 1e-12);
    const double pu_excavation = MatlockUltimate(s.c, s.gamma_average, kB, 0.01 + deq);
    const double pu_backfill = MatlockUltimate(s.c, s.gamma_average, kB, kExcavation + 0.01 + deq);
    Record({s.name + ": clay pu at z = 2.01 m, excavation side, xp = 0.01 m + Deq",
            "min(3 + γ̄·xp/c + 0.5xp/b, 9)·c·b", first.excavation.ultimate, pu_excavation,
            s.stated});
    Record({s.name + ": clay pu at z = 2.01 m, backfill side, xp = 3.01 m + Deq",
            "min(3 + γ̄·xp/c + 0.5xp/b, 9)·c·b", first.backfill.ultimate, pu_backfill, s.stated});
    const double y50 = 2.5 * s.e50 * kB;
    Record(WorstPoint(
        s.name + ": clay curve at z = 2.01 m, least agreement", first,
        [&](double x, double y) {
            return MatlockCurve(x < kExcavation ? pu_excavation : pu_backfill, y50, y);
        },
        s.stated));
}

// Sand (γ = 18 kN/m³, φ = 30°, k = 20 MN/m³) from the excavation level down 2 m over soft clay
// (γ = 17 kN/m³, c = 40 kPa, ε50 = 0.01). The sand's resistance is summed as KORVAL sums a sand
// layer's: the trapezoidal rule over its five curve depths, then the last curve's pu down to the
// layer bottom. R stays below the clay's wedge integral: Deq is on the quadratic branch.
TEST(LayeredSoilVerification, SandOverSoftClay) {
    const verification::SandResistance sand{30.0, 18.0, kB, 20000.0};
    const std::array<double, 5> z = {0.01, 0.5, 1.0, 1.5, 1.99};
    std::array<double, 5> pu{};
    for (std::size_t k = 0; k < z.size(); ++k) {
        pu[k] = verification::FactorA(z[k] / kB) * sand.Ps(z[k]);
    }
    double upper = pu[4] * (2.0 - z[4]);
    for (std::size_t k = 1; k < z.size(); ++k) {
        upper += 0.5 * (pu[k] + pu[k - 1]) * (z[k] - z[k - 1]);
    }
    const double gamma_average = (18.0 * 2.0 + 17.0 * 0.01) / 2.01;
    // The engine's π of 3.1416 in the sand's angles moves R by some 1e-5.
    VerifySoftClayBelow(
        {"sand over soft clay", "trapezoidal sum of A·min(wedge, flow) over the curves", upper,
         40.0, 0.01, gamma_average, 1e-4},
        Generate(Piles(4.0 * kB,
                       {LayerSpec{4, 5.0, {18, 0, 30, 0, 20000, 0}, {18, 0, 30, 0, 20000, 0}},
                        LayerSpec{1, 9.0, {17, 40, 0, 0.01, 0, 0}, {17, 40, 0, 0.01, 0, 0}}})));
}

// Stiff clay without free water (Welch and Reese 1972: pu = min(3cb + γbx + 0.5cx, 9cb),
// γ = 20 kN/m³, c = 100 kPa, ε50 = 0.005) over soft clay (γ = 16 kN/m³, c = 15 kPa,
// ε50 = 0.02). The stiff clay's resistance is the trapezoidal rule over its five curve depths.
// R exceeds the soft clay's wedge integral: Deq lies below the depth where Np reaches 9.
TEST(LayeredSoilVerification, StiffClayOverSoftClay) {
    const std::array<double, 5> z = {0.01, 0.5, 1.0, 1.5, 1.99};
    const auto pu = [](double x) {
        const double c = 100.0, gamma = 20.0;
        return std::min(3.0 * c * kB + gamma * kB * x + 0.5 * c * x, 9.0 * c * kB);
    };
    double upper = 0.0;
    for (std::size_t k = 1; k < z.size(); ++k) {
        upper += 0.5 * (pu(z[k]) + pu(z[k - 1])) * (z[k] - z[k - 1]);
    }
    const double gamma_average = (20.0 * 2.0 + 16.0 * 0.01) / 2.01;
    VerifySoftClayBelow(
        {"stiff clay over soft clay",
         "trapezoidal sum of min(3cb + γbx + 0.5cx, 9cb) over the curves", upper, 15.0, 0.02,
         gamma_average, 1e-8},
        Generate(Piles(4.0 * kB,
                       {LayerSpec{3, 5.0, {20, 100, 0, 0.005, 0, 0}, {20, 100, 0, 0.005, 0, 0}},
                        LayerSpec{1, 9.0, {16, 15, 0, 0.02, 0, 0}, {16, 15, 0, 0.02, 0, 0}}})));
}

// ∫₀^D f(x) dx by Simpson's rule over 4000 steps: the integrands below are smooth between the
// kinks of the A table and of min(wedge, flow), which leave an error far below 1e-6 relative.
double Integral(const std::function<double(double)>& f, double depth) {
    constexpr int kSteps = 4000;
    const double h = depth / kSteps;
    double sum = f(0.0) + f(depth);
    for (int i = 1; i < kSteps; ++i) {
        sum += (i % 2 == 1 ? 4.0 : 2.0) * f(i * h);
    }
    return sum * h / 3.0;
}

// The equivalent depth of sand, silt and stiff-clay layers, each below the same upper layer: stiff
// clay without free water (c = 100 kPa, γ = 20 kN/m³, ε50 = 0.005) from the excavation level
// down 2 m, whose resistance R is the trapezoidal rule of Welch and Reese's pu over its five
// curve depths (checked above). For each lower soil the published method's Deq solves
// ∫₀^Deq pu dx = R with the lower soil's own pu, γ̄ the average unit weight down to its first
// curve (z = 2.01 m); that curve's pu is then taken at xp = 0.01 m + Deq, and the factor A of sand
// and silt at x/b or xp/b, x = 2.01 m the depth below the excavation surface.
//
// KORVAL integrates the stiff clay's pu in closed form, so the stated agreement there is
// round-off. For sand and silt it integrates the wedge resistance, written as
// γ̄·(D1·b·x + T·x²), by the rectangle rule at the step ends over 100 (sand) or 50 (silt) steps
// of the depth xs where the flow resistance takes over (xs = 8.5 m for the sand, 6.8 m for the
// silt); on a rising integrand that rule overstates the integral, so Deq comes out short, by
// less than one step (0.085 m and 0.14 m): 6 % of Deq here. pu grows faster than xp, by up to
// 1.7 times the relative shortfall: 10 %.
// A stiff clay with free water (Reese, Cox and Koop 1975) uses no equivalent depth at all: its
// pu in a lower layer is taken at the depth x below the excavation surface itself.
TEST(LayeredSoilVerification, EquivalentDepthOfSandSiltAndStiffClayBelowAnotherLayer) {
    const std::array<double, 5> z = {0.01, 0.5, 1.0, 1.5, 1.99};
    const auto upper_pu = [](double x) {
        return std::min(3.0 * 100.0 * kB + 20.0 * kB * x + 0.5 * 100.0 * x, 9.0 * 100.0 * kB);
    };
    double upper = 0.0;
    for (std::size_t k = 1; k < z.size(); ++k) {
        upper += 0.5 * (upper_pu(z[k]) + upper_pu(z[k - 1])) * (z[k] - z[k - 1]);
    }
    const LayerSpec stiff_clay{3, 5.0, {20, 100, 0, 0.005, 0, 0}, {20, 100, 0, 0.005, 0, 0}};
    const auto gamma_average = [](double gamma_below) {
        return (20.0 * 2.0 + gamma_below * 0.01) / 2.01;
    };

    struct Case {
        std::string name;  // the lower layer
        std::array<double, 6> values;
        int soil_type;
        std::string pu_formula;
        std::function<double(double x, double xp)> pu;  // the lower soil's pu, γ̄ in it
        double stated;                                  // of Deq
        double stated_pu;                               // of pu at xp
    };
    const auto welch_reese = [](double c, double gamma) {
        return [=](double, double xp) {
            return std::min(3.0 * c * kB + gamma * kB * xp + 0.5 * c * xp, 9.0 * c * kB);
        };
    };
    const double sand_gamma = gamma_average(19.0);
    const verification::SandResistance sand{35.0, sand_gamma, kB, 30000.0};
    const double silt_gamma = gamma_average(18.0);
    const verification::SandResistance silt{30.0, silt_gamma, kB, 20000.0};
    const Case cases[] = {
        // R below the wedge integral of the lower clay: Deq on the quadratic branch.
        {"stiff clay (c = 60 kPa) below stiff clay",
         {19, 60, 0, 0.007, 0, 0},
         3,
         "min(3cb + γ̄b·xp + 0.5c·xp, 9cb)",
         welch_reese(60.0, gamma_average(19.0)),
         1e-8,
         1e-8},
        // R above it: Deq below the depth where pu reaches 9cb.
        {"stiff clay (c = 20 kPa) below stiff clay",
         {19, 20, 0, 0.007, 0, 0},
         3,
         "min(3cb + γ̄b·xp + 0.5c·xp, 9cb)",
         welch_reese(20.0, gamma_average(19.0)),
         1e-8,
         1e-8},
        {"sand (φ = 35°) below stiff clay",
         {19, 0, 35, 0, 30000, 0},
         4,
         "A(x/b)·min(wedge, flow) at xp",
         [&](double x, double xp) { return verification::FactorA(x / kB) * sand.Ps(xp); },
         0.06,
         0.1},
        {"silt (c = 10 kPa, φ = 30°) below stiff clay",
         {18, 10, 30, 0.01, 20000, 0},
         5,
         "A(xp/b)·min(wedge, flow) + min(Np, 9)·c·b at xp",
         [&](double, double xp) {
             return verification::FactorA(xp / kB) * silt.Ps(xp) +
                    MatlockUltimate(10.0, silt_gamma, kB, xp);
         },
         0.06,
         0.1},
    };
    for (const Case& c : cases) {
        const PyCurves curves = Generate(
            Piles(4.0 * kB, {stiff_clay, LayerSpec{c.soil_type, 9.0, c.values, c.values}}));
        ASSERT_EQ(curves.layers.size(), 2u) << c.name;
        ASSERT_EQ(curves.curves.size(), 10u) << c.name;
        EXPECT_NEAR(curves.layers[0].resistance, upper, 1e-9 * upper) << c.name;
        // The equivalent depth integrates the published pu from the layer's own top.
        const double deq = EquivalentDepth(
            [&](double d) { return Integral([&](double x) { return c.pu(x, x); }, d); },
            curves.layers[0].resistance);
        Record({c.name + ": equivalent depth Deq", "∫₀^Deq pu dx = R, the lower soil's pu",
                curves.layers[1].equivalent_depth, deq, c.stated});
        const GeneratedCurve& first = curves.curves[5];
        EXPECT_NEAR(first.z, 2.01, 1e-12);
        EXPECT_NEAR(first.excavation.resistance_depth, 0.01 + curves.layers[1].equivalent_depth,
                    1e-12)
            << c.name;
        Record({c.name + ": pu at z = 2.01 m, excavation side, xp = 0.01 m + Deq", c.pu_formula,
                first.excavation.ultimate, c.pu(2.01, 0.01 + deq), c.stated_pu});
    }

    // Stiff clay with free water (c = 80 kPa, submerged throughout, ε50 = 0.005, ks = 270 MN/m³)
    // below the same stiff clay without free water: its first curve takes pu at x = 2.01 m, not
    // at 0.01 m + Deq. With b = 0.5 m that is the flow resistance 11cb already.
    ProblemSpec wet =
        Piles(4.0 * kB,
              {LayerSpec{3, 5.0, {20, 100, 0, 0.005, 0, 0}, {20, 100, 0, 0.005, 0, 0}},
               LayerSpec{2, 9.0, {20, 80, 0, 0.005, 270000, 0}, {20, 80, 0, 0.005, 270000, 0}}});
    wet.water_depth_backfill = 0.0;
    const PyCurves curves = Generate(wet);
    ASSERT_EQ(curves.curves.size(), 10u);
    const Branch& first = curves.curves[5].excavation;
    const double gamma_submerged = 20.0 - kGammaW;
    const double x = 2.01, c = 80.0;
    const double pc =
        std::min(2.0 * c * kB + gamma_submerged * kB * x + 2.83 * c * x, 11.0 * c * kB);
    Record({"stiff clay with free water below stiff clay: depth taken for pu at z = 2.01 m",
            "x itself (no equivalent depth)", first.resistance_depth, x, 1e-12});
    Record({"stiff clay with free water below stiff clay: pu at z = 2.01 m, excavation side",
            "min(2cb + γ'b·x + 2.83c·x, 11cb), x = 2.01 m", first.ultimate, pc, 1e-9});
}

// The p-y modification table: p- and y-multipliers given against the depth X below the top of the
// wall, linear between rows, a repeated depth a step where the lower row holds. Each branch of a
// curve is the published curve with p scaled by pm and y by ym: the point (ym·y, pm·p(y)).
// Soft clay (Matlock 1970: c = 30 kPa, γ = 17 kN/m³, ε50 = 0.01) on soldier piles at 4b (no
// group reduction of its own; a table replaces it anyway), the table
//   X = 0: 1, 1;  X = 4: 0.8, 1.5;  X = 5: 0.7, 2 and 0.5, 2.5 (a step);  X = 7: 0.3, 3.
TEST(LayeredSoilVerification, ModificationTableScalesTheCurves) {
    ProblemSpec s =
        Piles(4.0 * kB, {LayerSpec{1, 7.0, {17, 30, 0, 0.01, 0, 0}, {17, 30, 0, 0.01, 0, 0}}});
    s.modifications = {{0, 1, 1}, {4, 0.8, 1.5}, {5, 0.7, 2}, {5, 0.5, 2.5}, {7, 0.3, 3}};
    const PyCurves curves = Generate(s);
    ASSERT_EQ(curves.curves.size(), 5u);
    struct Case {
        std::size_t curve;
        const char* where;
        double pm, ym;
    };
    const double y50 = 2.5 * 0.01 * kB;
    for (const Case& c : {
             Case{1, "X = 4 m (a row)", 0.8, 1.5},
             Case{2, "X = 5 m (the lower row of a step)", 0.5, 2.5},
             Case{3, "X = 6 m (halfway between rows)", 0.4, 2.75},
         }) {
        const GeneratedCurve& curve = curves.curves.at(c.curve);
        const std::string name =
            std::string("p-y modification table, soft clay, ") + c.where + ": ";
        Record({name + "p-multiplier", "the table, linear between rows",
                curve.excavation.multipliers.p, c.pm, 1e-12});
        Record({name + "y-multiplier", "the table, linear between rows",
                curve.excavation.multipliers.y, c.ym, 1e-12});
        EXPECT_EQ(curve.backfill.multipliers.p, c.pm) << c.where;
        EXPECT_EQ(curve.backfill.multipliers.y, c.ym) << c.where;
        // Each point is (ym·y, pm·p(y)): the published curve read at y = (its y)/ym.
        Record(WorstPoint(
            name + "curve, least agreement", curve,
            [&](double x, double y) {
                return c.pm * MatlockCurve(MatlockUltimate(30.0, 17.0, kB, x), y50, y / c.ym);
            },
            1e-8));
    }
}

// A whole engine run: dry sand (γ = 18 kN/m³, φ = 30°) behind the wall down to the excavation
// at 3 m over `below` to 7 m, soldier piles of b = 0.5 m at 2 m (r = WA/WP = 4, no group
// reduction), generated earth pressure (triangular distribution) and generated curves; a wall of
// 28 increments of 0.25 m. `surcharge` holds the surcharge table's lines.
std::string RetainingWall(const std::string& below_type, const std::string& below_values,
                          const std::vector<std::string>& surcharge) {
    TestProblem p;
    p.units = 2;
    p.geometry = "28 0.25 100 1E-05 3";
    p.stiffness = {"0 28 1 100000"};
    p.loads = {};
    p.springs = {};
    p.earth_pressure_option = 2;
    p.py_option = 2;
    p.soil_block = {"3 2 0.5 100 100 1 1 0", "0 0 0 0 0 0", std::to_string(surcharge.size())};
    p.soil_block.insert(p.soil_block.end(), surcharge.begin(), surcharge.end());
    for (const std::string& line :
         {std::string("2"), std::string("4 3"), std::string("18 0 30 0 20000 0"),
          std::string("18 0 30 0 20000 0"), below_type + " 7", below_values, below_values}) {
        p.soil_block.push_back(line);
    }
    return p.Text();
}

// The curve the solver used at X = 5 m (z = 2 m below the excavation level): y from the
// backfill side to the excavation side, p opposing y.
verification::CurveRow CurveAtFiveMetres(const std::string& data) {
    const auto problems = verification::RunAndReadResults(data);
    EXPECT_EQ(problems.size(), 1u);
    for (const auto& curve : problems.at(0).curves) {
        if (std::fabs(curve.depth - 5.0) < 1e-9) {
            return curve;
        }
    }
    ADD_FAILURE() << "no curve at X = 5 m";
    return {};
}

// The backfill's active pressure below the excavation level, pa, shifts the excavation-side
// branch down (p − pa) and the backfill-side branch up (p + pa). In the curve the solver uses, p
// opposing y, both make the whole curve rise by pa: at zero deflection the soil pushes the wall
// towards the excavation with pa, and at a deflection y towards the backfill (y < 0) the
// resistance is pb(−y) + pa, towards the excavation pa − pe(y). pa is the larger of the pressure
// from the backfill overburden σve at the excavation level and the generated pressure there,
// Pae/r (Pae already times WA), each on the width b; for clays both less 2cb.
TEST(LayeredSoilVerification, ActivePressureShiftBelowTheExcavation) {
    struct Case {
        std::string name, reference;
        std::string below_type, below_values;
        std::vector<std::string> surcharge;
        double pa;
        std::function<double(double x, double y)> published;  // before the shift
        double stated;
    };
    const double sigma_ve = 18.0 * kExcavation;  // kPa
    const double ka = std::pow(std::tan(verification::Radians(45.0 - 30.0 / 2.0)), 2);
    // A line load of 30 kN/m 2 m behind the wall: at the excavation level the staircase holds the
    // pressure of the grid point 0.98·H, with m = 2/3 and n = 0.98 (Terzaghi 1954).
    const double m = 2.0 / kExcavation, n = 0.98;
    const double line = 4.0 / M_PI * 30.0 / kExcavation * m * m * n / std::pow(m * m + n * n, 2);
    const verification::SandResistance sand{30.0, 18.0, kB, 20000.0};
    const auto sand_curve = [=](double x, double y) {
        const double ps = sand.Ps(x);
        return verification::FourSegmentCurve(verification::FactorA(x / kB) * ps,
                                              verification::FactorB(x / kB) * ps, kB, sand.k * x,
                                              y);
    };
    const auto clay_curve = [](double x, double y) {
        return MatlockCurve(MatlockUltimate(20.0, 17.0, kB, x), 2.5 * 0.01 * kB, y);
    };
    const Case cases[] = {
        // Pae/r = b·(Ka·σve + σh) exceeds σve·Ka·b by the line load's pressure.
        {"sand below a sand backfill under a line load",
         "Pae/r = b·(Ka·σve + σh(0.98H))",
         "4",
         "18 0 30 0 20000 0",
         {"2 30 2000 0"},
         kB * (ka * sigma_ve + line),
         sand_curve,
         1e-4},
        // b·σve − 2cb = 7 exceeds Pae/r − 2cb = b·Ka·σve − 2cb < 0.
        {"soft clay (c = 20 kPa) below a sand backfill",
         "b·σve − 2c·b",
         "1",
         "17 20 0 0.01 0 0",
         {},
         kB * sigma_ve - 2.0 * 20.0 * kB,
         clay_curve,
         1e-8},
    };
    for (const Case& c : cases) {
        const auto curve =
            CurveAtFiveMetres(RetainingWall(c.below_type, c.below_values, c.surcharge));
        ASSERT_EQ(curve.y.size(), 33u);
        ASSERT_EQ(curve.y[16], 0.0);
        Record(
            {"active-pressure shift, " + c.name + ": pa, the curve's p at zero deflection, z = 2 m",
             c.reference, curve.p[16], c.pa, c.stated});
        Figure worst{"active-pressure shift, " + c.name + ": all 33 points, least agreement",
                     "pb(−y) + pa for y < 0, pa − pe(y) for y > 0", 0.0, 0.0, c.stated};
        int compared = 0;
        for (std::size_t j = 0; j < curve.y.size(); ++j) {
            const double y = curve.y[j];
            const double expected = y < 0.0   ? c.published(kExcavation + 2.0, -y) + c.pa
                                    : y > 0.0 ? c.pa - c.published(2.0, y)
                                              : c.pa;
            KeepWorst(worst, compared, curve.p[j], expected);
        }
        Record(worst);
    }
}

// Soldier piles of width b at a spacing WA: with 1.1 ≤ WA/WP < 3.1 the soil resistance of each
// pile is reduced by p-multiplier 0.5292·(WA/WP)^0.5659 at and below the excavation level, and not
// above it nor outside that range; the y-multiplier stays 1.
TEST(LayeredSoilVerification, GroupReductionOfCloselySpacedSoldierPiles) {
    const auto reduction = [](double ratio) { return 0.5292 * std::pow(ratio, 0.5659); };
    const std::array<double, 6> soft_clay = {17.0, 30.0, 0.0, 0.01, 0.0, 0.0};
    struct Case {
        double ratio;
        double depth;  // X below the top of the wall
        const char* where;
        double expected;
    };
    for (const Case& c : {
             Case{2.0, 5.0, "below the excavation", reduction(2.0)},
             Case{2.0, 3.0, "at the excavation level", reduction(2.0)},
             Case{2.0, 2.5, "above the excavation", 1.0},
             Case{1.1, 5.0, "below the excavation (lower end of the range)", reduction(1.1)},
             Case{1.05, 5.0, "below the excavation (below the range)", 1.0},
             Case{3.1, 5.0, "below the excavation (upper end, outside the range)", 1.0},
         }) {
        const auto ctx =
            MakeContext(Piles(c.ratio * kB, {LayerSpec{1, 7.0, soft_clay, soft_clay}}));
        const Multipliers m = CurveMultipliers(ctx->problem, c.depth);
        char name[160];
        std::snprintf(name, sizeof name, "group reduction, WA/WP = %g: p-multiplier %s, X = %g m",
                      c.ratio, c.where, c.depth);
        Record({name, c.expected == 1.0 ? "1" : "0.5292·(WA/WP)^0.5659", m.p, c.expected, 1e-12});
        EXPECT_EQ(m.y, 1.0) << name;
    }

    // The curve at z = 2 m of soft clay piles at WA = 2b, the reduction applied to the published
    // curve (Matlock 1970: c = 30 kPa, γ = 17 kN/m³, ε50 = 0.01).
    const PyCurves curves = Generate(Piles(2.0 * kB, {LayerSpec{1, 7.0, soft_clay, soft_clay}}));
    const GeneratedCurve& curve = curves.curves.at(2);
    EXPECT_EQ(curve.excavation.multipliers.p, curve.backfill.multipliers.p);
    const double y50 = 2.5 * 0.01 * kB;
    const auto hand = [&](double x, double y) {
        return reduction(2.0) * MatlockCurve(MatlockUltimate(30.0, 17.0, kB, x), y50, y);
    };
    const std::size_t at_y50 = 5;  // 0, 0.008·y50, then steps of y50/4
    ASSERT_NEAR(curve.excavation.y[at_y50], y50, 1e-15);
    Record({"group reduction, WA/WP = 2: soft clay p at y = y50, z = 2 m (excavation side)",
            "0.5292·2^0.5659 · pu/2", curve.excavation.p[at_y50], hand(2.0, y50), 1e-8});
    Record(WorstPoint("group reduction, WA/WP = 2: soft clay curve at z = 2 m, least agreement",
                      curve, hand, 1e-8));
}

}  // namespace
}  // namespace korval
