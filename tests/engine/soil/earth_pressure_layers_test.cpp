// The layer model of the active earth pressure: coefficients, division at the key depths,
// vertical stresses and the layer forces with the tension zone, water and surcharge share.
//
// Expected values are hand calculations from Rankine's coefficients and the layer geometry;
// the surcharge share was computed separately with a script outside the tests.
#include "soil/earth_pressure_layers.h"

#include <gtest/gtest.h>

#include "earth_test_fixtures.h"
#include "soil/surcharge.h"

namespace korval {
namespace {

using testing::TestLayer;

SoilInput Soil(double free_height, double water, std::initializer_list<TestLayer> layers) {
    SoilInput soil = testing::TestSoil(free_height, water, layers);
    soil.wall.water_depth_excavation = 100.0;
    return soil;
}

EarthPressureModel Analyse(const SoilInput& soil, int units_code = 2) {
    EarthPressureModel model = TakeOver(soil, units_code);
    ComputeStressesAndCoefficients(model);
    ComputeLayerForces(model, soil);
    return model;
}

// Rankine: Ka = tan²(45 − φ/2), Kp = tan²(45 + φ/2); for a backfill sloping at β < φ,
// Ka = cos β·(cos β − √(cos²β − cos²φ))/(cos β + √(cos²β − cos²φ)).
TEST(Coefficients, MatchRankineForLevelAndSlopingBackfill) {
    struct Case {
        double phi, slope, ka, kp;
    };
    for (const Case& c : {Case{25.0, 0.0, 0.4059, 2.464}, Case{30.0, 0.0, 0.3333, 3.000},
                          Case{35.0, 0.0, 0.2710, 3.690}, Case{30.0, 20.0, 0.4142, 3.000},
                          Case{30.0, -20.0, 0.4142, 3.000}}) {
        const EarthPressureCoefficients k = RankineCoefficients(c.phi, c.slope);
        EXPECT_NEAR(k.ka, c.ka, 5e-5) << "phi " << c.phi << " slope " << c.slope;
        EXPECT_NEAR(k.sqrt_ka * k.sqrt_ka, k.ka, 1e-15);
        EXPECT_NEAR(k.kp, c.kp, 5e-4) << "phi " << c.phi;
        EXPECT_FALSE(k.slope_ignored);
    }
}

TEST(Coefficients, KeepTheLevelValueWhenTheSlopeIsNotBelowPhi) {
    for (double slope : {30.0, 40.0, -35.0}) {
        const EarthPressureCoefficients k = RankineCoefficients(30.0, slope);
        EXPECT_TRUE(k.slope_ignored) << slope;
        EXPECT_NEAR(k.ka, 0.3333, 5e-5);
    }
    const EarthPressureCoefficients clay = RankineCoefficients(0.0, 5.0);
    EXPECT_TRUE(clay.slope_ignored);
    EXPECT_NEAR(clay.ka, 1.0, 1e-5);
}

TEST(Coefficients, SlopeWarningOnlyForLayersAboveTheExcavation) {
    SoilInput soil =
        Soil(3.0, 50.0,
             {{1, 2.0, 18.0, 20.0, 0.0}, {4, 3.0, 18.0, 0.0, 30.0}, {2, 9.0, 19.0, 50.0, 0.0}});
    soil.wall.backfill_slope = 10.0;
    const EarthPressureModel model = Analyse(soil);
    ASSERT_EQ(model.layer_count(), 3);
    EXPECT_EQ(model.slope_warning_layers, std::vector<int>{1});  // not the clay below H
}

struct DivisionCase {
    const char* name;
    double free_height, water;
    std::vector<double> tops;  // expected ZTOP of every layer after division
    int lx, lw;
};

class DivisionTest : public ::testing::TestWithParam<DivisionCase> {};

// Two input layers: sand to 4, clay to 10.
TEST_P(DivisionTest, SplitsAtTheKeyDepthsOnly) {
    const DivisionCase& c = GetParam();
    const EarthPressureModel model = TakeOver(
        Soil(c.free_height, c.water, {{4, 4.0, 18.0, 0.0, 30.0}, {3, 10.0, 19.0, 40.0, 0.0}}), 2);
    ASSERT_EQ(model.layer_count(), static_cast<int>(c.tops.size()));
    for (int n = 1; n <= model.layer_count(); ++n) {
        EXPECT_EQ(model.layer(n).ZTOP, c.tops[static_cast<std::size_t>(n - 1)]) << "layer " << n;
        const double bottom = n < model.layer_count() ? model.layer(n + 1).ZTOP : 10.0;
        EXPECT_NEAR(model.layer(n).thickness, bottom - model.layer(n).ZTOP, 1e-15);
    }
    EXPECT_EQ(model.bottom, 10.0);
    EXPECT_EQ(model.lx, c.lx);
    EXPECT_EQ(model.lw, c.lw);
    EXPECT_FALSE(model.too_many_layers);
}

INSTANTIATE_TEST_SUITE_P(
    KeyDepths, DivisionTest,
    ::testing::Values(
        DivisionCase{"WaterAndExcavationInsideLayers", 6.0, 2.0, {0.0, 2.0, 4.0, 6.0}, 4, 2},
        DivisionCase{"WaterAtTheExcavationLevel", 6.0, 6.0, {0.0, 4.0, 6.0}, 3, 3},
        DivisionCase{"WaterWithinToleranceOfTheExcavation", 6.0, 6.000004, {0.0, 4.0, 6.0}, 3, 3},
        DivisionCase{"ExcavationAtALayerBoundary", 4.0, 7.0, {0.0, 4.0, 7.0}, 2, 3},
        DivisionCase{"ExcavationWithinToleranceOfABoundary", 4.000004, 50.0, {0.0, 4.0}, 2, 0},
        DivisionCase{"WaterAtTheSurface", 6.0, 0.0, {0.0, 4.0, 6.0}, 3, 1},
        DivisionCase{"WaterAboveTheSurface", 6.0, -1.0, {0.0, 4.0, 6.0}, 3, 0},
        DivisionCase{"ExcavationAtTheLastBottom", 10.0, 50.0, {0.0, 4.0}, 0, 0},
        DivisionCase{"ExcavationBelowTheLastBottom", 12.0, 3.0, {0.0, 3.0, 4.0}, 0, 2}),
    [](const auto& p) { return p.param.name; });

TEST(Division, MoreThanTwentyOneLayersSetsTheFlag) {
    EarthPressureModel model;
    model.free_height = 10.5;
    model.water_backfill = 30.0;
    std::vector<InputEarthLayer> input;
    for (int i = 0; i < 21; ++i) {
        InputEarthLayer layer;
        layer.top = i;
        layer.bottom = i + 1.0;
        input.push_back(layer);
    }
    DivideLayers(model, input);
    EXPECT_EQ(model.layer_count(), 22);  // 21 layers, one of them split at 10.5
    EXPECT_TRUE(model.too_many_layers);
    EXPECT_EQ(model.lx, 12);

    input.pop_back();
    DivideLayers(model, input);
    EXPECT_EQ(model.layer_count(), 21);
    EXPECT_FALSE(model.too_many_layers);
}

TEST(Division, StopsAtALayerWithoutThickness) {
    const EarthPressureModel model = TakeOver(
        Soil(2.0, 50.0,
             {{4, 4.0, 18.0, 0.0, 30.0}, {4, 4.0, 18.0, 0.0, 30.0}, {4, 8.0, 18.0, 0.0, 30.0}}),
        2);
    EXPECT_EQ(model.bad_layer, 2);
    EXPECT_EQ(model.layer_count(), 2);  // the first layer split at the excavation level
    EXPECT_EQ(model.bottom, 4.0);
}

// SI, F = 0.8, q = 10: dry sand 0–3 (γ 18, φ 30), sand 3–6 below the water table at 3 (γ 20),
// clay 6–8 (γ 19, c 30), excavation at 8 on sand to 12.
TEST(LayerForces, OverburdenWeightCohesionAndWaterByHand) {
    SoilInput soil = Soil(8.0, 3.0,
                          {{4, 3.0, 18.0, 0.0, 30.0},
                           {4, 6.0, 20.0, 0.0, 30.0},
                           {1, 8.0, 19.0, 30.0, 0.0},
                           {4, 12.0, 19.0, 0.0, 30.0}});
    soil.wall.active_factor = 0.8;
    soil.default_surcharge.uniform = 10.0;
    const EarthPressureModel model = Analyse(soil);
    ASSERT_EQ(model.layer_count(), 4);
    ASSERT_EQ(model.lx, 4);
    ASSERT_EQ(model.lw, 2);

    // Vertical stress: total for the clay, effective for the drained layers below the water.
    const double sigvp[] = {10.0, 64.0, 124.0, 162.0 - 5.0 * 9.81};
    const bool submerged[] = {false, true, true, true};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(model.layer(n).SIGVP, sigvp[n - 1], 1e-12) << "layer " << n;
        EXPECT_EQ(model.layer(n).submerged, submerged[n - 1]) << "layer " << n;
    }

    const double tol = 2e-4;  // Ka = 1/3 to the precision of 57.2958 degrees per radian
    const EarthPressureLayer& dry = model.layer(1);
    EXPECT_NEAR(dry.PA1, 10.0 / 3.0 * 3.0 * 0.8, tol);
    EXPECT_NEAR(dry.PA2, 0.5 * 18.0 * 9.0 / 3.0 * 0.8, tol);
    EXPECT_EQ(dry.PA3, 0.0);
    EXPECT_EQ(dry.PW2, 0.0);
    EXPECT_DOUBLE_EQ(dry.Z1, 1.5);
    EXPECT_DOUBLE_EQ(dry.Z2, 2.0);

    const EarthPressureLayer& wet = model.layer(2);
    EXPECT_NEAR(wet.PA1, 64.0 / 3.0 * 3.0 * 0.8, tol);
    EXPECT_NEAR(wet.PA2, 0.5 * (20.0 - 9.81) * 9.0 / 3.0 * 0.8, tol);
    EXPECT_NEAR(wet.PW1, 0.0, 1e-12);
    EXPECT_NEAR(wet.PW2, -0.5 * 9.81 * 9.0, 1e-12);

    const EarthPressureLayer& clay = model.layer(3);
    EXPECT_FALSE(clay.tension);
    EXPECT_NEAR(clay.PA1, 124.0 * 2.0 * 0.8, 1e-3);
    EXPECT_NEAR(clay.PA2, 0.5 * 19.0 * 4.0 * 0.8, 1e-4);
    EXPECT_NEAR(clay.PA3, -2.0 * 30.0 * 2.0 * 0.8, 1e-4);
    EXPECT_EQ(clay.PW1, 0.0);  // undrained: total stresses, no separate water force
    EXPECT_EQ(clay.PW2, 0.0);

    EXPECT_EQ(model.layer(4).PA1, 0.0);  // below the excavation level: no force
    EXPECT_NEAR(NetActiveForce(model), 8.0 + 21.6 + 51.2 + 12.228 + 44.145 + 198.4 + 30.4 - 96.0,
                2e-3);
}

// Soft clay 0–3 (γ 18) over sand, no surcharge: p_top = −2c, p_bot = 54 − 2c.
TEST(LayerForces, CohesiveTopInTensionKeepsOnlyTheCompressivePart) {
    struct Case {
        double cohesion, zc, pa4;
    };
    // c = 20: p_bot = 14, Zc = 3·14/54, PA4 = Zc·14/2. c = 30: p_bot = −6, nothing compressive.
    // Tolerances allow for Ka = 1 − 1.4e-6 with 57.2958 degrees per radian.
    for (const Case& c :
         {Case{20.0, 3.0 * 14.0 / 54.0, 3.0 * 14.0 / 54.0 * 7.0}, Case{30.0, 0.0, 0.0}}) {
        const EarthPressureModel model =
            Analyse(Soil(3.0, 50.0, {{1, 3.0, 18.0, c.cohesion, 0.0}, {4, 9.0, 18.0, 0.0, 30.0}}));
        const EarthPressureLayer& clay = model.layer(1);
        EXPECT_TRUE(clay.tension);
        EXPECT_EQ(clay.PA1, 0.0);
        EXPECT_EQ(clay.PA2, 0.0);
        EXPECT_EQ(clay.PA3, 0.0);
        EXPECT_NEAR(clay.Zc, c.zc, 1e-5) << "c = " << c.cohesion;
        EXPECT_NEAR(clay.PA4, c.pa4, 1e-4) << "c = " << c.cohesion;
        EXPECT_NEAR(clay.Z3, 3.0 - c.zc / 3.0, 1e-5);
    }
    // A cohesionless top with zero overburden is not a tension zone.
    const EarthPressureModel sand =
        Analyse(Soil(3.0, 50.0, {{4, 3.0, 18.0, 0.0, 30.0}, {4, 9.0, 18.0, 0.0, 30.0}}));
    EXPECT_FALSE(sand.layer(1).tension);
    EXPECT_NEAR(sand.layer(1).PA2, 27.0, 1e-3);
}

// The surcharge share of PA1 sums every surcharge row with its closed form over ten slices and
// ignores the default surcharge loads. Point load 100 at 6 and line load 50 at 2 on a wall of
// free height 10; the layer from 2 to 5 takes 14.6545683 from them.
TEST(LayerForces, SurchargeShareSumsEveryRowAndIgnoresTheDefaults) {
    SoilInput soil =
        Soil(10.0, 50.0,
             {{4, 2.0, 18.0, 0.0, 30.0}, {4, 5.0, 18.0, 0.0, 30.0}, {4, 12.0, 18.0, 0.0, 30.0}});
    soil.surcharges[0] = {1, 100.0, 6.0, 0.0};
    soil.surcharges[1] = {2, 50.0, 2.0, 0.0};
    soil.surcharge_count = 2;
    soil.default_surcharge = {0.0, 1.0, 500.0, 80.0, 40.0, 2.0};
    const EarthPressureModel model = Analyse(soil);
    EXPECT_NEAR(model.layer(2).PA1, 36.0 / 3.0 * 3.0 + 14.6545683419084, 1e-3);

    soil.surcharge_count = 0;
    const EarthPressureModel without = Analyse(soil);
    EXPECT_NEAR(without.layer(2).PA1, 36.0, 1e-3);
}

}  // namespace
}  // namespace korval
