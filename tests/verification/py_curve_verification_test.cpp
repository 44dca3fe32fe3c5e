// The verification record, p-y curves: every soil type's curve at two depths against its published
// method, the ultimate resistance and the curve evaluated here from the method's own formulas.
//
// Each soil is one layer from the top of the wall down to 7 m, the excavation at 3 m, in SI units.
// The curve looked at is the one at z = 2 m below the excavation surface: its excavation-side
// branch at the depth x = 2 m and its backfill-side branch at x = 5 m below the backfill surface.
// Soldier piles of width b at a spacing of 4·b (no group reduction: p- and y-multipliers 1) and
// no backfill pressure at the excavation level (no active-pressure shift), so that each branch is
// the published curve itself. Every branch is checked at all 17 of its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/soil/py_test_problem.h"
#include "figure_table.h"
#include "py_hand_formulas.h"
#include "soil/py_framework.h"
#include "soil/soil_profile.h"

namespace korval {
namespace {

using testing::LayerSpec;
using testing::MakeContext;
using testing::ProblemSpec;
using verification::FactorA;
using verification::FactorB;
using verification::Figure;
using verification::FourSegmentCurve;
using verification::SandResistance;

void Record(Figure f) {
    verification::Record(verification::Group::kSoilResistance, std::move(f));
}

constexpr double kGammaW = 9.81;
constexpr double kExcavation = 3.0;  // X0
constexpr double kZ = 2.0;           // depth of the curve below the excavation surface
constexpr double kExcavationSideDepth = kZ;
constexpr double kBackfillSideDepth = kExcavation + kZ;

// One layer of `soil_type` from the wall top to 7 m with the same six values at top and bottom
// unless `bottom` is given; water table `water` (0: submerged throughout, 100: dry).
ProblemSpec OneLayer(int soil_type, double b, double water, std::array<double, 6> top,
                     std::optional<std::array<double, 6>> bottom = std::nullopt) {
    ProblemSpec s;
    s.units_code = 2;
    s.excavation_depth = kExcavation;
    s.water_depth_backfill = water;
    s.increment_length = 0.25;
    s.increments = 40;
    s.width_active = 4.0 * b;
    s.width_resistance = b;
    s.layers = {LayerSpec{soil_type, 7.0, top, bottom.value_or(top)}};
    return s;
}

// The curve at z = 2 m: the third of the layer's five (top, quarter points, bottom).
GeneratedCurve CurveAtTwoMetres(const ProblemSpec& problem) {
    const auto ctx = MakeContext(problem);
    const SoilProfile profile = BuildSoilProfile(ctx->problem);
    std::ostringstream report;
    const PyCurves curves = GeneratePyCurves(profile, ctx->problem, report, nullptr);
    EXPECT_EQ(curves.curves.size(), 5u);
    const GeneratedCurve& curve = curves.curves.at(2);
    EXPECT_NEAR(curve.z, kZ, 1e-12);
    return curve;
}

// What the published method gives for a branch at depth x: its ultimate resistance and the
// resistance at deflection y.
struct Method {
    std::string soil;              // "soft clay", with the reference
    std::string ultimate_formula;  // how pu is formed
    std::function<double(double x)> ultimate;
    std::function<double(double x, double y)> resistance;
    // A point of the curve named by the method, on the excavation side.
    std::string point_name;
    std::function<double(double x)> point_y;
    double stated;
    // Points at or beyond this deflection (excavation and backfill side) are left out of the curve
    // comparison; a strong rock's residual after its peak is checked separately.
    std::function<double(double x)> compared_below = nullptr;
};

void Verify(const Method& m, const GeneratedCurve& curve) {
    const std::string where_e = ", x = 2 m (excavation side)";
    const std::string where_b = ", x = 5 m (backfill side)";
    EXPECT_NEAR(curve.excavation.depth, kExcavationSideDepth, 1e-12);
    EXPECT_NEAR(curve.backfill.depth, kBackfillSideDepth, 1e-12);
    EXPECT_EQ(curve.excavation.shift, 0.0);
    EXPECT_EQ(curve.backfill.shift, 0.0);
    Record({m.soil + ", pu" + where_e, m.ultimate_formula, curve.excavation.ultimate,
            m.ultimate(kExcavationSideDepth), m.stated});
    Record({m.soil + ", pu" + where_b, m.ultimate_formula, curve.backfill.ultimate,
            m.ultimate(kBackfillSideDepth), m.stated});

    // The named point: the branch must have a point at that deflection.
    const double y_named = m.point_y(kExcavationSideDepth);
    int named = -1;
    for (int j = 0; j < kBranchPoints; ++j) {
        if (std::fabs(curve.excavation.y[static_cast<std::size_t>(j)] - y_named) <=
            1e-9 * y_named) {
            named = j;
        }
    }
    if (named < 0) {
        ADD_FAILURE() << m.soil << ": no point at y = " << y_named;
    } else {
        Record({m.soil + ", p at " + m.point_name + where_e, "published curve",
                curve.excavation.p[static_cast<std::size_t>(named)],
                m.resistance(kExcavationSideDepth, y_named), m.stated});
    }

    // Every point of both branches; the row shows the point that agrees least.
    Figure worst{m.soil + ", all points of both branches, least agreement", "published curve", 0.0,
                 0.0, m.stated};
    int compared = 0;
    for (const Branch* branch : {&curve.excavation, &curve.backfill}) {
        for (std::size_t j = 0; j < branch->y.size(); ++j) {
            const double y = branch->y[j];
            if (m.compared_below && y >= m.compared_below(branch->depth)) {
                continue;
            }
            const Figure point{"", "", branch->p[j], m.resistance(branch->depth, y), m.stated};
            ++compared;
            const double d = verification::Difference(point),
                         d_worst = verification::Difference(worst);
            // Among equal differences (all exact, say) the largest resistance is shown.
            if (compared == 1 || d > d_worst ||
                (d == d_worst && std::fabs(point.expected) > std::fabs(worst.expected))) {
                worst.computed = point.computed;
                worst.expected = point.expected;
            }
        }
    }
    worst.name += " (" + std::to_string(compared) + " points)";
    Record(worst);
}

// Soft clay, Matlock (1970), static loading: Np = 3 + γ'x/c + J·x/b with J = 0.5, at most 9;
// pu = Np·c·b; p = 0.5·pu·(y/y50)^(1/3) up to pu at 8·y50, y50 = 2.5·ε50·b.
// c = 20 kPa at the excavation level rising to 40 kPa at the layer bottom (30 kPa at z = 2 m),
// γ = 17 kN/m³ dry, ε50 = 0.01, b = 0.5 m.
TEST(SoilResistanceVerification, SoftClayMatlock1970) {
    const double b = 0.5, c = 30.0, gamma = 17.0, e50 = 0.01;
    const double y50 = 2.5 * e50 * b;
    const auto pu = [=](double x) {
        return std::min(3.0 + gamma * x / c + 0.5 * x / b, 9.0) * c * b;
    };
    Verify({"soft clay (Matlock 1970)", "min(3 + γ'x/c + 0.5x/b, 9)·c·b", pu,
            [=](double x, double y) {
                return y >= 8.0 * y50 ? pu(x) : 0.5 * pu(x) * std::cbrt(y / y50);
            },
            "y = y50 (p = pu/2)", [=](double) { return y50; }, 1e-8},
           CurveAtTwoMetres(OneLayer(1, b, 100.0, {gamma, 20.0, 0.0, e50, 0.0, 0.0},
                                     std::array<double, 6>{gamma, 40.0, 0.0, e50, 0.0, 0.0})));
}

// Stiff clay with free water, Reese, Cox and Koop (1975), static loading: pc the smaller of the
// wedge 2·ca·b + γ'·b·x + 2.83·ca·x and the flow 11·c·b; a square-root rise to the peak at As·y50
// (y50 = ε50·b), a softening to 6·As·y50, a straight descent to 18·As·y50 and a residual; never
// above the initial line ks·x·y. As from the method's curve against x/b: 0.55 at x/b = 2, 0.60 at
// x/b = 5. c = 100 kPa, γ = 20 kN/m³ submerged (γ' = 10.19), ε50 = 0.005, ks = 270 MN/m³,
// b = 1 m.
TEST(SoilResistanceVerification, StiffClayWithFreeWaterReeseCoxKoop1975) {
    const double b = 1.0, c = 100.0, gamma = 20.0 - kGammaW, e50 = 0.005, ks = 270000.0;
    const double y50 = e50 * b;
    const auto as = [=](double x) { return x / b == 2.0 ? 0.55 : 0.60; };
    const auto pc = [=](double x) {
        return std::min(2.0 * c * b + gamma * b * x + 2.83 * c * x, 11.0 * c * b);
    };
    // The method's softening ends at 6·As·y50 with 0.055·5^1.25 = 0.41122 where the descent
    // begins with 0.411: a step of 0.02 % of pc. A point at 6·As·y50 (to rounding) ends the
    // softening.
    const auto p = [=](double x, double y) {
        const double a = as(x), u = pc(x);
        double r = 0.0;
        if (y <= a * y50) {
            r = 0.5 * u * std::sqrt(y / y50);
        } else if (y <= 6.0 * a * y50 * (1.0 + 1e-12)) {
            r = 0.5 * u * std::sqrt(y / y50) -
                0.055 * u * std::pow((y - a * y50) / (a * y50), 1.25);
        } else if (y <= 18.0 * a * y50) {
            r = 0.5 * u * std::sqrt(6.0 * a) - 0.411 * u - 0.0625 / y50 * u * (y - 6.0 * a * y50);
        } else {
            r = 0.5 * u * std::sqrt(6.0 * a) - 0.411 * u - 0.75 * u * a;
        }
        return std::min(r, ks * x * y);
    };
    Verify({"stiff clay with free water (Reese, Cox and Koop 1975)",
            "min(2ca·b + γ'·b·x + 2.83ca·x, 11c·b)", pc, p, "the peak y = As·y50",
            [=](double x) { return as(x) * y50; }, 1e-8},
           CurveAtTwoMetres(OneLayer(2, b, 0.0, {20.0, c, 0.0, e50, ks, 0.0})));
}

// Stiff clay without free water, Welch and Reese (1972), static loading: pu the smaller of
// 3·ca·b + γ·b·x + 0.5·ca·x and 9·c·b; p = 0.5·pu·(y/y50)^¼ up to pu at 16·y50, y50 = 2.5·ε50·b.
// c = 80 kPa, γ = 20 kN/m³ dry, ε50 = 0.005, b = 0.5 m.
TEST(SoilResistanceVerification, StiffClayWithoutFreeWaterWelchReese1972) {
    const double b = 0.5, c = 80.0, gamma = 20.0, e50 = 0.005;
    const double y50 = 2.5 * e50 * b;
    const auto pu = [=](double x) {
        return std::min(3.0 * c * b + gamma * b * x + 0.5 * c * x, 9.0 * c * b);
    };
    Verify({"stiff clay without free water (Welch and Reese 1972)",
            "min(3ca·b + γ·b·x + 0.5ca·x, 9c·b)", pu,
            [=](double x, double y) {
                return y > 16.0 * y50 ? pu(x) : 0.5 * pu(x) * std::pow(y / y50, 0.25);
            },
            "y = 4·y50 (p = pu/√2)", [=](double) { return 4.0 * y50; }, 1e-8},
           CurveAtTwoMetres(OneLayer(3, b, 100.0, {gamma, c, 0.0, e50, 0.0, 0.0})));
}

// Sand, Reese, Cox and Koop (1974), static loading: pu = A·ps at yu = 3b/80 and pm = B·ps at
// ym = b/60, ps the smaller of the wedge and flow resistances (py_hand_formulas.h); A, B = 0.90,
// 0.53 at x/b = 4 and 0.88, 0.50 at x/b = 10 (beyond 6 the factors stay constant).
// φ = 35°, γ = 18 kN/m³ dry, k = 24.4 MN/m³, b = 0.5 m. The engine's π of 3.1416 (in β and in
// the degrees of φ) moves pu by some 1e-5.
TEST(SoilResistanceVerification, SandReeseCoxKoop1974) {
    const SandResistance sand{35.0, 18.0, 0.5, 24400.0};
    const double b = sand.b;
    const auto pu = [=](double x) { return FactorA(x / b) * sand.Ps(x); };
    const auto pm = [=](double x) { return FactorB(x / b) * sand.Ps(x); };
    Verify({"sand (Reese, Cox and Koop 1974)", "A·min(wedge, flow)", pu,
            [=](double x, double y) { return FourSegmentCurve(pu(x), pm(x), b, sand.k * x, y); },
            "y = ym = b/60 (p = pm = B·ps)", [=](double) { return b / 60.0; }, 1e-4},
           CurveAtTwoMetres(OneLayer(4, b, 100.0, {sand.gamma, 0.0, sand.phi, 0.0, sand.k, 0.0})));
}

// Silt (c-φ soil, Reese and Van Impe 2001): the frictional resistance of the sand method scaled
// by A and B, plus Matlock's cohesive resistance min(3 + γx/c + 0.5x/b, 9)·c·b; the curve has the
// sand's four segments. c = 10 kPa, φ = 30°, γ = 18 kN/m³ dry, k = 20 MN/m³, b = 0.5 m.
TEST(SoilResistanceVerification, SiltCPhiSoil) {
    const SandResistance friction{30.0, 18.0, 0.5, 20000.0};
    const double b = friction.b, c = 10.0;
    const auto cohesive = [=](double x) {
        return std::min(3.0 + friction.gamma * x / c + 0.5 * x / b, 9.0) * c * b;
    };
    const auto pu = [=](double x) { return FactorA(x / b) * friction.Ps(x) + cohesive(x); };
    const auto pm = [=](double x) { return FactorB(x / b) * friction.Ps(x) + cohesive(x); };
    Verify(
        {"silt, c-φ soil (Reese and Van Impe 2001)", "A·min(wedge, flow) + min(Np, 9)·c·b", pu,
         [=](double x, double y) { return FourSegmentCurve(pu(x), pm(x), b, friction.k * x, y); },
         "y = ym = b/60 (p = pm)", [=](double) { return b / 60.0; }, 1e-4},
        CurveAtTwoMetres(
            OneLayer(5, b, 100.0, {friction.gamma, c, friction.phi, 0.01, friction.k, 0.0})));
}

// Weak rock, Reese (1997): αr = 1 − (2/3)·RQD/100; pur = αr·qur·b·(1 + 1.4·xr/b) down to
// xr = 3b and 5.2·αr·qur·b below; Kir = 100 + 400·xr/(3b), 500 below 3b; the line Kir·Er·y,
// then 0.5·pur·(y/yrm)^¼ up to pur, yrm = krm·b. The rock begins at the backfill surface, so xr is
// 2 m on the excavation side (shallow) and 5 m on the backfill side (deep).
// qur = 5 MPa, Er = 500 MPa, krm = 0.0005, RQD = 50 %, γ = 22 kN/m³, b = 1 m.
TEST(SoilResistanceVerification, WeakRockReese1997) {
    const double b = 1.0, qur = 5000.0, er = 500000.0, krm = 0.0005, rqd = 50.0;
    const double alpha = 1.0 - 2.0 / 3.0 * rqd / 100.0;
    const double yrm = krm * b;
    const auto pur = [=](double xr) {
        return xr <= 3.0 * b ? alpha * qur * b * (1.0 + 1.4 * xr / b) : 5.2 * alpha * qur * b;
    };
    const auto p = [=](double xr, double y) {
        const double kir = xr <= 3.0 * b ? 100.0 + 400.0 * xr / (3.0 * b) : 500.0;
        const double mir = kir * er;
        const double ya = std::pow(pur(xr) / (2.0 * std::pow(yrm, 0.25) * mir), 4.0 / 3.0);
        return y <= ya ? mir * y : std::min(0.5 * pur(xr) * std::pow(y / yrm, 0.25), pur(xr));
    };
    Verify({"weak rock (Reese 1997)", "αr·qur·b·(1 + 1.4·xr/b), at most 5.2·αr·qur·b", pur, p,
            "y = yrm (p = pur/2)", [=](double) { return yrm; }, 1e-6},
           CurveAtTwoMetres(OneLayer(7, b, 100.0, {22.0, qur, 0.0, krm, er, rqd})));
}

// Strong rock, the vuggy-limestone criterion of Reese and Nyman (1978): su = qu/2; the line
// 2000·su·y up to y = 0.0004·b, then a line of slope 100·su up to the peak pu = su·b, reached at
// y = 0.0024·b; brittle beyond it. The branch's 16th and 17th points, at and beyond the peak
// deflection, carry the resistance KORVAL keeps after the brittle failure, 0.5·γ·x·b (the
// overburden on the broken rock), checked in a row of its own.
// qu = 20 MPa, γ = 22 kN/m³, b = 0.5 m.
TEST(SoilResistanceVerification, StrongRockReeseNyman1978) {
    const double b = 0.5, su = 20000.0 / 2.0, gamma = 22.0;
    const double y1 = 0.0004 * b, peak = 0.0024 * b;
    const auto p = [=](double, double y) {
        return y <= y1 ? 2000.0 * su * y : 2000.0 * su * y1 + 100.0 * su * (y - y1);
    };
    const GeneratedCurve curve =
        CurveAtTwoMetres(OneLayer(6, b, 100.0, {gamma, 2.0 * su, 0, 0, 0, 0}));
    Method m{"strong rock (Reese and Nyman 1978)",
             "su·b",
             [=](double) { return su * b; },
             p,
             "y = 0.0008·b",
             [=](double) { return 0.0008 * b; },
             1e-8,
             [=](double) { return peak * (1.0 - 1e-9); }};
    Verify(m, curve);
    Record({"strong rock, residual beyond the peak, x = 5 m (backfill side)", "0.5·γ·x·b",
            curve.backfill.p[15], 0.5 * gamma * kBackfillSideDepth * b, 1e-8});
}

}  // namespace
}  // namespace korval
