// The active pressure distribution: sub-division, the pressure of dry, submerged and cohesive
// layers, the excavation-side water, the resultant force and the trapezoid for anchored walls.
//
// Expected pressures are Rankine's closed forms evaluated in the tests (Ka = tan²(45° − φ/2)
// with 57.2958 degrees per radian, as the method states it); forces are the areas of the
// resulting linear diagrams.
#include "soil/earth_pressure_distribution.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/analysis_stop.h"
#include "earth_test_fixtures.h"

namespace korval {
namespace {

using testing::TestSoil;

double Ka(double phi) {
    const double root = std::tan((45.0 - phi / 2.0) / 57.2958);
    return root * root;
}

PressureDistribution Distribute(const SoilInput& soil, int units_code) {
    EarthPressureModel model = TakeOver(soil, units_code);
    ComputeStressesAndCoefficients(model);
    ComputeLayerForces(model, soil);
    return ComputeDistribution(model, soil);
}

// The trapezoidal integral of the totals, as the run sequence's loading sees them.
double Integral(const PressureDistribution& d) {
    double sum = 0.0;
    for (std::size_t i = 1; i < d.points.size(); ++i) {
        sum +=
            (d.points[i].total + d.points[i - 1].total) / 2.0 * (d.points[i].x - d.points[i - 1].x);
    }
    return sum;
}

TEST(Steps, OnePerInchOnePerTwentiethOfAMetreOnePerLengthUnit) {
    struct Case {
        double thickness;
        int units_code, steps;
    };
    for (const Case& c : {Case{120.0, 1, 120}, Case{2.5, 1, 3}, Case{2.499, 1, 2},
                          Case{2.4999999999, 1, 3},             // within 1e-9 of the half
                          Case{3.0, 2, 60}, Case{0.175, 2, 4},  // 20·0.175 = 3.4999999999999996
                          Case{0.025, 2, 1}, Case{0.0249, 2, 0}, Case{0.02, 2, 0},
                          Case{12.0, 3, 12}, Case{0.5, 3, 1}, Case{0.0, 2, 0}, Case{-1.0, 1, 0}}) {
        EXPECT_EQ(DistributionSteps(c.thickness, c.units_code), c.steps)
            << c.thickness << " in units " << c.units_code;
    }
}

// Dry uniform sand, level backfill: p = Ka·(q + γ·X) at every point and P = Ka·q·H + Ka·γ·H²/2,
// exact for the trapezoidal rule because the diagram is linear.
TEST(Distribution, DryUniformSandIsLinearInEveryUnitsSystem) {
    struct Case {
        int units_code;
        double free_height, unit_weight, uniform, step;
    };
    for (const Case& c : {Case{1, 120.0, 0.07, 0.0, 1.0}, Case{2, 3.0, 18.0, 0.0, 0.05},
                          Case{3, 12.0, 0.5, 0.0, 1.0}, Case{1, 120.0, 0.07, 0.5, 1.0},
                          Case{2, 3.0, 18.0, 12.0, 0.05}}) {
        SoilInput soil =
            TestSoil(c.free_height, 1.0e4, {{4, 2.0 * c.free_height, c.unit_weight, 0.0, 30.0}});
        soil.default_surcharge.uniform = c.uniform;
        const PressureDistribution d = Distribute(soil, c.units_code);
        const double ka = Ka(30.0);
        const int steps = static_cast<int>(std::lround(c.free_height / c.step));
        ASSERT_EQ(static_cast<int>(d.points.size()), steps + 1) << "units " << c.units_code;
        for (int j = 0; j <= steps; ++j) {
            const PressurePoint& p = d.points[static_cast<std::size_t>(j)];
            EXPECT_NEAR(p.x, j * c.step, 1e-12 * c.free_height);
            const double expected = ka * (c.uniform + c.unit_weight * p.x);
            EXPECT_NEAR(p.total, expected, 1e-12 * (1.0 + expected)) << "X = " << p.x;
            EXPECT_NEAR(p.soil, expected, 1e-12 * (1.0 + expected));
            EXPECT_EQ(p.surcharge, 0.0);
        }
        EXPECT_EQ(d.points.back().x, c.free_height);
        const double force = ka * c.uniform * c.free_height +
                             ka * c.unit_weight * c.free_height * c.free_height / 2.0;
        EXPECT_NEAR(d.force, force, 1e-10 * force) << "units " << c.units_code;
        EXPECT_NEAR(Integral(d), d.force, 1e-10 * force);
    }
}

// Sand (γ 20, φ 30) below a backfill water table at 2 m: effective weight γ − γw for the soil,
// and the full water pressure γw·(X − 2) on top.
TEST(Distribution, SubmergedDrainedLayerAddsWaterPressure) {
    const PressureDistribution d = Distribute(TestSoil(5.0, 2.0, {{4, 8.0, 20.0, 0.0, 30.0}}), 2);
    ASSERT_EQ(d.points.size(), 101u);
    const double ka = Ka(30.0);
    for (const PressurePoint& p : d.points) {
        const double below = std::max(0.0, p.x - 2.0);
        const double expected =
            ka * (20.0 * std::min(p.x, 2.0) + (20.0 - 9.81) * below) + 9.81 * below;
        EXPECT_NEAR(p.total, expected, 1e-10) << "X = " << p.x;
    }
    // Force: the Rankine triangle to 2 m, then the trapezoid of soil and the water triangle.
    const double force =
        ka * (20.0 * 4.0 / 2.0 + 40.0 * 3.0 + 10.19 * 9.0 / 2.0) + 9.81 * 9.0 / 2.0;
    EXPECT_NEAR(d.force, force, 1e-9);
}

// Soft clay 0–3 m (γ 18, c 20) over sand: the top is in tension down to 3 − Zc with
// Zc = 3·14/54, then the pressure rises linearly to p_bot = 54·Ka − 2·20·√Ka ≈ 14 at 3 m.
TEST(Distribution, CohesiveLayerInTensionIsZeroDownToTheTensionDepth) {
    const PressureDistribution d =
        Distribute(TestSoil(3.0, 1.0e4, {{1, 3.0, 18.0, 20.0, 0.0}, {4, 9.0, 18.0, 0.0, 30.0}}), 2);
    ASSERT_EQ(d.points.size(), 61u);
    const double ka = Ka(0.0);
    const double p_bot = 54.0 * ka - 40.0 * std::sqrt(ka);
    const double zc = 3.0 * p_bot / (p_bot + 40.0 * std::sqrt(ka));
    int zeros = 0;
    for (const PressurePoint& p : d.points) {
        const double expected = std::max(0.0, p_bot * (p.x - (3.0 - zc)) / zc);
        EXPECT_NEAR(p.total, expected, 1e-9) << "X = " << p.x;
        zeros += p.total == 0.0 ? 1 : 0;
    }
    EXPECT_EQ(zeros, 45);  // X = 0 … 2.20 (3 − Zc = 2.2222)
    EXPECT_NEAR(d.points.back().total, p_bot, 1e-9);
}

// Sand 0–2 m over clay 2–4 m (γ 18, c 10) whose top is in compression, p_top = 36·Ka − 20·√Ka
// ≈ 16, but an uplifting line load (−300 at 0.5 m, −44.7 over the clay) makes PA1 + PA3 negative.
// The zero of the line from p_top to p_bot lies above the clay, and the clay keeps its own linear
// pressure diagram.
TEST(Distribution, LayerPushedIntoTensionWithACompressedTopKeepsItsLinearPressure) {
    SoilInput soil = TestSoil(
        4.0, 1.0e4,
        {{4, 2.0, 18.0, 0.0, 30.0}, {1, 4.0, 18.0, 10.0, 0.0}, {4, 10.0, 18.0, 0.0, 30.0}});
    soil.surcharges[0] = {2, -300.0, 0.5, 0.0};
    soil.surcharge_count = 1;
    EarthPressureModel model = TakeOver(soil, 2);
    ComputeStressesAndCoefficients(model);
    ComputeLayerForces(model, soil);
    const EarthPressureLayer& clay = model.layer(2);
    ASSERT_TRUE(clay.tension);

    const double ka = Ka(0.0);
    const double p_top = 36.0 * ka - 20.0 * std::sqrt(ka);
    const double p_bot = 72.0 * ka - 20.0 * std::sqrt(ka);
    const double zc = 2.0 * p_bot / (p_bot - p_top);
    EXPECT_NEAR(clay.Zc, zc, 1e-12);
    EXPECT_NEAR(clay.PA4, zc * p_bot / 2.0, 1e-10);
    EXPECT_NEAR(clay.Z3, 4.0 - zc / 3.0, 1e-12);

    const PressureDistribution d = ComputeDistribution(model, soil);
    ASSERT_EQ(d.points.size(), 81u);
    for (std::size_t i = 41; i < d.points.size(); ++i) {
        const PressurePoint& p = d.points[i];
        EXPECT_NEAR(p.soil, p_top + (p_bot - p_top) * (p.x - 2.0) / 2.0, 1e-9) << "X = " << p.x;
    }
}

// Water in the excavation at 2 m: a submerged layer loses γw·(X − 2) below it, a dry one keeps
// its pressure, and a total that would not be positive becomes the tiny floor j·1e-12.
TEST(Distribution, ExcavationSideWaterReducesSubmergedLayersAndKeepsAPositiveFloor) {
    const double ka = Ka(30.0);
    {  // Sand below a backfill water table at 1 m: net water pressure γw·(2 − 1) below 2 m.
        SoilInput soil = TestSoil(4.0, 1.0, {{4, 8.0, 20.0, 0.0, 30.0}});
        soil.wall.water_depth_excavation = 2.0;
        const PressureDistribution d = Distribute(soil, 2);
        for (const PressurePoint& p : d.points) {
            const double below = std::max(0.0, p.x - 1.0);
            double expected = ka * (20.0 * std::min(p.x, 1.0) + 10.19 * below) + 9.81 * below;
            if (p.x > 2.0 + 1e-9) {
                expected -= 9.81 * (p.x - 2.0);
            }
            EXPECT_NEAR(p.total, expected, 1e-10) << "X = " << p.x;
            EXPECT_NEAR(p.soil, expected, 1e-10);
        }
    }
    {  // Dry sand above a backfill water table at 6 m: no reduction.
        SoilInput soil = TestSoil(4.0, 6.0, {{4, 8.0, 20.0, 0.0, 30.0}});
        soil.wall.water_depth_excavation = 2.0;
        const PressureDistribution d = Distribute(soil, 2);
        for (const PressurePoint& p : d.points) {
            EXPECT_NEAR(p.total, ka * 20.0 * p.x, 1e-10) << "X = " << p.x;
        }
    }
    {  // Submerged silt (c 20, φ 0) wholly in tension: p_e = 0, less the excavation water.
        SoilInput soil = TestSoil(3.0, 0.0, {{5, 3.0, 18.0, 20.0, 0.0}, {4, 9.0, 18.0, 0.0, 30.0}});
        soil.wall.water_depth_excavation = 1.0;
        const PressureDistribution d = Distribute(soil, 2);
        ASSERT_EQ(d.points.size(), 61u);
        for (std::size_t i = 0; i < d.points.size(); ++i) {
            const PressurePoint& p = d.points[i];
            if (p.x > 1.0 + 1e-9) {
                EXPECT_EQ(p.total, static_cast<double>(i + 1) * 1e-12) << "X = " << p.x;
                EXPECT_NEAR(p.soil, -9.81 * (p.x - 1.0), 1e-10);
            } else {
                EXPECT_EQ(p.total, 0.0) << "X = " << p.x;
            }
        }
    }
}

// Every layer's last point lies exactly on its bottom depth and the distribution ends exactly at
// the excavation level; a layer thinner than half a step adds no point.
TEST(Distribution, PointsMeetLayerBoundariesAndTheExcavationLevelExactly) {
    const PressureDistribution d = Distribute(TestSoil(2.3, 1.0e4,
                                                       {{4, 0.7, 18.0, 0.0, 30.0},
                                                        {4, 0.72, 18.0, 0.0, 30.0},
                                                        {4, 1.3, 19.0, 0.0, 32.0},
                                                        {4, 5.0, 19.0, 0.0, 32.0}}),
                                              2);
    // 0.7 m: 14 steps; 0.02 m: none; 0.58 m: 12 steps (11.6); 1.0 m to the excavation: 20 steps.
    ASSERT_EQ(d.points.size(), 1u + 14u + 0u + 12u + 20u);
    EXPECT_EQ(d.points[14].x, 0.7);
    EXPECT_EQ(d.points[26].x, 1.3);
    EXPECT_EQ(d.points.back().x, 2.3);
    for (std::size_t i = 1; i < d.points.size(); ++i) {
        EXPECT_GT(d.points[i].x, d.points[i - 1].x);
    }
    EXPECT_NEAR(d.force, Integral(d), 1e-12 * d.force);
}

struct TrapezoidCase {
    const char* name;
    SupportRows supports;
    double upper, middle, lower;  // b1, b2, b3
    double area;                  // of the unit trapezoid over 0..Hd
    double tolerance;             // of the integrated rows: the corners off the 0.05 m grid
    double uniform = 0.0;         // q: its Ka·q at X = 0 is replaced by the trapezoid too
};

class TrapezoidTest : public ::testing::TestWithParam<TrapezoidCase> {};

// Dry sand to 6 m (γ 18, φ 30) under q: P = Ka·q·6 + Ka·18·36/2.
TEST_P(TrapezoidTest, CarriesOnePointThreeTimesTheForce) {
    const TrapezoidCase& c = GetParam();
    SoilInput soil = TestSoil(6.0, 1.0e4, {{4, 12.0, 18.0, 0.0, 30.0}});
    soil.default_surcharge.uniform = c.uniform;
    PressureDistribution d = Distribute(soil, 2);
    const PressureDistribution before = d;
    const double force = Ka(30.0) * (c.uniform * 6.0 + 18.0 * 36.0 / 2.0);
    ASSERT_NEAR(d.force, force, 1e-9);

    CheckSupportsForTrapezoid(c.supports);
    const Trapezoid t = ApplyTrapezoid(d, c.supports);
    EXPECT_NEAR(t.upper, c.upper, 1e-12);
    EXPECT_NEAR(t.middle, c.middle, 1e-12);
    EXPECT_NEAR(t.lower, c.lower, 1e-12);
    EXPECT_NEAR(t.pmax, 1.3 * force / c.area, 1e-9);
    EXPECT_NEAR(Integral(d), 1.3 * force, c.tolerance * force);

    for (std::size_t i = 0; i < d.points.size(); ++i) {
        const PressurePoint& p = d.points[i];
        double shape = 1.0;
        if (p.x < c.upper) {
            shape = p.x / c.upper;
        } else if (c.lower > 0.0 && p.x > c.upper + c.middle) {
            shape = 1.0 - (p.x - c.upper - c.middle) / c.lower;
        }
        EXPECT_NEAR(p.total, t.pmax * shape, 1e-9) << "X = " << p.x;
        EXPECT_EQ(p.soil, before.points[i].soil);  // only the total is replaced
        EXPECT_EQ(p.surcharge, before.points[i].surcharge);
    }
    EXPECT_NEAR(d.points.front().total, 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Supports, TrapezoidTest,
    ::testing::Values(
        // One anchor at 2 m: b1 = 4/3, b3 = 8/3, plateau H/3; area 2H/3.
        TrapezoidCase{
            "OneSupport", {1, true, 2.0, true, 2.0}, 4.0 / 3.0, 2.0, 8.0 / 3.0, 4.0, 2e-4},
        // Anchors from 1.5 m to 4.5 m: b1 = b3 = 1, area H − (b1 + b3)/2 = 5 (corners on the grid).
        TrapezoidCase{"SeveralSupports", {3, true, 1.5, true, 4.5}, 1.0, 4.0, 1.0, 5.0, 1e-12},
        // The same under q = 12: the written rows carry 1.3·P only if the first row, Ka·q at
        // X = 0 in the distribution, is the trapezoid's 0 as well.
        TrapezoidCase{"SeveralSupportsUnderUniformPressure",
                      {3, true, 1.5, true, 4.5},
                      1.0,
                      4.0,
                      1.0,
                      5.0,
                      1e-12,
                      12.0},
        // A support below the excavation level: the upper ramp and a plateau to H.
        TrapezoidCase{"SupportBelowTheExcavation",
                      {1, true, 7.0, true, 7.0},
                      14.0 / 3.0,
                      2.0,
                      -2.0 / 3.0,
                      6.0 - 14.0 / 6.0,
                      2e-4}),
    [](const auto& p) { return p.param.name; });

TEST(Trapezoid, NeedsTheSupportDepthsFromSingleNodeSpringRows) {
    const std::string none =
        "\n\n     STOP 3\n"
        "     The trapezoidal earth-pressure distribution (option 3) is drawn between the anchors\n"
        "     or struts of the wall, but the spring table has no rows. Enter at least one anchor "
        "or\n"
        "     strut row (from node equal to to node) in the spring table, or choose the "
        "triangular\n"
        "     distribution (option 2).\n";
    const std::string spanning =
        "\n\n     STOP 3\n"
        "     The trapezoidal earth-pressure distribution (option 3) takes the depths of the top "
        "and\n"
        "     bottom anchors or struts from the first and the last rows of the spring table, but "
        "one\n"
        "     of these rows spans several nodes. Make the first and the last spring rows anchor "
        "or\n"
        "     strut rows at a single node (from node equal to to node), or choose option 2.\n";
    struct Case {
        SupportRows supports;
        const std::string* text;
    };
    for (const Case& c :
         {Case{{0, false, 0.0, false, 0.0}, &none}, Case{{1, false, 0.0, false, 0.0}, &spanning},
          Case{{2, true, 1.0, false, 0.0}, &spanning},
          Case{{2, false, 0.0, true, 3.0}, &spanning}}) {
        try {
            CheckSupportsForTrapezoid(c.supports);
            ADD_FAILURE() << "no stop for " << c.supports.row_count << " rows";
        } catch (const AnalysisStop& stop) {
            EXPECT_EQ(stop.report_text(), *c.text);
        }
    }
    EXPECT_NO_THROW(CheckSupportsForTrapezoid({1, true, 2.0, false, 0.0}));
    EXPECT_NO_THROW(CheckSupportsForTrapezoid({4, true, 2.0, true, 5.0}));
}

TEST(Distribution, MoreRowsThanTheTableHoldsIsAStorageStop) {
    // 1200 inches of free height: 1201 points, one more than the earth-pressure table holds.
    EXPECT_THROW(Distribute(TestSoil(1200.0, 1.0e5, {{4, 2000.0, 0.07, 0.0, 30.0}}), 1),
                 AnalysisStop);
    EXPECT_EQ(Distribute(TestSoil(1199.0, 1.0e5, {{4, 2000.0, 0.07, 0.0, 30.0}}), 1).points.size(),
              1200u);
}

}  // namespace
}  // namespace korval
