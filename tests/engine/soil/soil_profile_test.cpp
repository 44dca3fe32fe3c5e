// The soil profile below the excavation: layers kept and skipped, the effective-weight points
// around the backfill water table, the cut below the wall tip, curve depths, the readings of the
// distributions and the report section. Expected values worked out by hand from the layer data.
#include <gtest/gtest.h>

#include <sstream>

#include "common/analysis_stop.h"
#include "engine/soil/py_test_problem.h"
#include "soil/soil_profile.h"
#include "soil/soil_profile_reading.h"

namespace korval {
namespace {

using testing::LayerSpec;
using testing::MakeContext;
using testing::ProblemSpec;

// Effective weight below the backfill water table is the layer's unit weight minus this value, as
// the weight points expected in these tests show (0.06 − 0.036 = 0.024, printed as 0.2400E-01 in
// the report test).
constexpr double kWater = 0.036;  // lb/in³
// Expected φ values are converted with this same 3.1416 and compared within 1e-15, so the
// profile's own degree-to-radian conversion has to use it too.
constexpr double kRad = 3.1416 / 180.0;

// Sand is soil type 4 with the unit weight in slot 0 and φ in slot 2; only φ differs between top
// and bottom, so φ varies linearly through the layer.
LayerSpec Sand(double bottom, double gamma, double phi_top, double phi_bottom) {
    return {4, bottom, {gamma, 0, phi_top, 0, 50, 0}, {gamma, 0, phi_bottom, 0, 50, 0}};
}
// Soft clay is soil type 1 with cohesion in slot 1 and 0.01 in slot 3, which the strength reading
// later returns as E50.
LayerSpec SoftClay(double bottom, double gamma, double c_top, double c_bottom) {
    return {1, bottom, {gamma, c_top, 0, 0.01, 0, 0}, {gamma, c_bottom, 0, 0.01, 0, 0}};
}

// English units, excavation at X = 100, water table at X = 150, tip at 300, cut at 320.
// The first layer ends at the excavation and is skipped; the fourth is cut; the fifth dropped.
ProblemSpec LayeredProfile() {
    // Profile depths z are measured from the excavation, so z = X − 100; the tip is 30 × 10 = 300
    // and the cut lies two increments deeper at 320.
    ProblemSpec s;
    s.units_code = 1;
    s.excavation_depth = 100;
    s.water_depth_backfill = 150;
    s.increment_length = 10;
    s.increments = 30;
    s.width_active = 24;
    s.width_resistance = 24;
    // Below the excavation the kept layers span z = 0–100 (sand), 100–160 (clay) and 160–220 (sand
    // cut from a thickness of 140 to 60); the last layer starts at X = 400, past the cut.
    s.layers = {SoftClay(100, 0.05, 1, 1), Sand(200, 0.07, 30, 34), SoftClay(260, 0.06, 5, 7),
                Sand(400, 0.065, 36, 40), SoftClay(500, 0.068, 9, 9)};
    return s;
}

struct Point {
    double z;
    double value;
};

// Depths must match exactly, while weights get 1e-15 because they come from a subtraction.
void ExpectWeight(const SoilProfile& p, const std::vector<Point>& expected) {
    ASSERT_EQ(p.weight.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("weight point " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(p.weight[i].z, expected[i].z);
        EXPECT_NEAR(p.weight[i].gamma, expected[i].value, 1e-15);
    }
}

TEST(SoilProfile, SkipsLayersAboveTheExcavationAndCutsTwoIncrementsBelowTheTip) {
    const auto ctx = MakeContext(LayeredProfile());
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    ASSERT_EQ(p.layers.size(), 3u);
    const double tops[] = {0, 100, 160};
    const double bottoms[] = {100, 160, 220};
    const int types[] = {4, 1, 4};
    for (std::size_t m = 0; m < 3; ++m) {
        EXPECT_DOUBLE_EQ(p.layers[m].top, tops[m]);
        EXPECT_DOUBLE_EQ(p.layers[m].bottom, bottoms[m]);
        EXPECT_EQ(p.layers[m].soil_type, types[m]);
        EXPECT_EQ(p.layers[m].input_layer, static_cast<int>(m) + 2);
    }
    // Strength: two points per kept layer; the cut layer's bottom read at 60/140 of its thickness.
    ASSERT_EQ(p.strength.size(), 6u);
    // The clay rows carry φ = 0, so φ steps at both of its boundaries; 36 + 4·60/140 ≈ 37.714 is
    // the linear φ at the cut.
    const Point phi[] = {{0, 30},  {100, 34}, {100, 0},
                         {160, 0}, {160, 36}, {220, 36 + 4 * 60.0 / 140.0}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(p.strength[i].z, phi[i].z);
        EXPECT_NEAR(p.strength[i].phi, phi[i].value * kRad, 1e-15);
        EXPECT_EQ(p.strength[i].unity, 1.0);
    }
    EXPECT_DOUBLE_EQ(p.strength[2].strength, 5.0);
    EXPECT_DOUBLE_EQ(p.strength[3].strength, 7.0);
    // Weight: total down to the water table inside the first layer, then submerged from the water
    // table on; the dropped layer keeps its weight points.
    ExpectWeight(p, {{0, 0.07},
                     {50, 0.07},
                     {50, 0.06 - kWater},
                     {160, 0.06 - kWater},
                     {160, 0.065 - kWater},
                     {300, 0.065 - kWater},
                     {300, 0.068 - kWater},
                     {400, 0.068 - kWater}});
    // Five curves per kept layer: 0.1 inside each end and three at the quarter points, e.g. 100.1,
    // 115, 130, 145, 159.9 for the clay from z = 100 to 160.
    const std::vector<double> depths = {0.1, 25,    50,    75,  99.9, 100.1, 115,  130,
                                        145, 159.9, 160.1, 175, 190,  205,   219.9};
    ASSERT_EQ(p.curve_depths.size(), depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i) {
        EXPECT_NEAR(p.curve_depths[i], depths[i], 1e-12) << "curve " << i + 1;
    }
}

// The weight points for the positions of the backfill water table that matter.
TEST(SoilProfile, WeightFollowsTheBackfillWaterTable) {
    struct Case {
        const char* name;
        double water;
        std::vector<Point> expected;
    };
    // One soft clay layer from the excavation (X = 50) to X = 200 over a wall to X = 300.
    const double g = 0.06;
    // With the excavation at X = 50 the layer spans z = 0–150 and a table at X = 120 lies at z =
    // 70; tables at or above the excavation submerge the first point too.
    const Case cases[] = {
        {"inside the last layer: a step to the submerged weight at the table",
         120,
         {{0, g}, {70, g}, {70, g - kWater}, {150, g - kWater}}},
        {"above the excavation: all submerged", 20, {{0, g - kWater}, {150, g - kWater}}},
        {"at the excavation: the first point is submerged too",
         50,
         {{0, g - kWater}, {150, g - kWater}}},
        {"below the profile: all total", 400, {{0, g}, {150, g}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProblemSpec s;
        s.excavation_depth = 50;
        s.water_depth_backfill = c.water;
        s.increment_length = 10;
        s.increments = 30;
        s.layers = {SoftClay(200, g, 2, 2)};
        const auto ctx = MakeContext(s);
        ExpectWeight(BuildSoilProfile(ctx->problem), c.expected);
    }
}

TEST(SoilProfile, WaterTableAtALayerBoundarySubmergesTheLowerLayerFromItsTop) {
    ProblemSpec s = LayeredProfile();
    // X = 200 is the sand/clay boundary at z = 100, so no extra step point is added: point 1 ends
    // the sand and point 2 starts the clay at the same z.
    s.water_depth_backfill = 200;
    const auto ctx = MakeContext(s);
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    ASSERT_GE(p.weight.size(), 4u);
    EXPECT_NEAR(p.weight[1].gamma, 0.07, 1e-15);           // sand bottom at the table: total
    EXPECT_NEAR(p.weight[2].gamma, 0.06 - kWater, 1e-15);  // clay top at the table: submerged
    EXPECT_DOUBLE_EQ(p.weight[2].z, 100.0);
}

TEST(SoilProfile, SiCurvesLieOneCentimetreInsideTheLayer) {
    ProblemSpec s;
    s.units_code = 2;
    s.excavation_depth = 2;
    s.water_depth_backfill = 10;
    s.increment_length = 0.5;
    s.increments = 20;
    s.layers = {SoftClay(6, 18, 20, 20)};
    const auto ctx = MakeContext(s);
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    // The layer spans z = 0–4 (X = 2 to 6), so the end offset is 0.01 in metres; the cut at X = 11
    // does not reach it.
    const std::vector<double> depths = {0.01, 1, 2, 3, 3.99};
    ASSERT_EQ(p.curve_depths.size(), depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i) {
        EXPECT_NEAR(p.curve_depths[i], depths[i], 1e-12);
    }
}

// A boundary exactly at the cut ends the profile there: the layer below would have no thickness,
// and its curves no strength to read.
TEST(SoilProfile, LayerStartingAtTheCutIsDropped) {
    ProblemSpec s = LayeredProfile();
    // The second clay starts at X = 320, exactly the cut, so it is dropped from layers, strength
    // and curves but still adds two weight points (6 = 3 × 2).
    s.layers = {Sand(200, 0.07, 30, 30), SoftClay(320, 0.06, 5, 5), SoftClay(400, 0.06, 6, 6)};
    const auto ctx = MakeContext(s);
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    EXPECT_EQ(p.layers.size(), 2u);
    EXPECT_EQ(p.strength.size(), 4u);
    EXPECT_EQ(p.curve_depths.size(), 10u);
    EXPECT_EQ(p.weight.size(), 6u);
}

TEST(SoilProfile, LayerWithoutThicknessBelowTheExcavationStops) {
    ProblemSpec s = LayeredProfile();
    // Layer 2's bottom at 200 equals layer 1's, so its thickness is zero; the stop message gives
    // the depths as X values, not z.
    s.layers = {Sand(200, 0.07, 30, 30), SoftClay(200, 0.06, 5, 5), SoftClay(300, 0.06, 6, 6)};
    const auto ctx = MakeContext(s);
    try {
        BuildSoilProfile(ctx->problem);
        FAIL() << "expected a stop";
    } catch (const AnalysisStop& stop) {
        // report_text() must match character for character, including the leading blank lines and
        // five-space indents.
        EXPECT_EQ(
            stop.report_text(),
            "\n\n     STOP 12\n"
            "     SOIL LAYER 2 LIES BELOW THE EXCAVATION SURFACE BUT HAS NO THICKNESS: ITS BOTTOM\n"
            "     DEPTH 200.000 IS NOT BELOW ITS TOP 200.000.\n"
            "     GIVE SOIL LAYER 2 A BOTTOM DEPTH BELOW THAT OF THE LAYER ABOVE IT.\n");
    }
}

TEST(SoilProfile, NoLayerBelowTheExcavationGivesAnEmptyProfile) {
    ProblemSpec s = LayeredProfile();
    // Every layer ends at or above X = 100, so the profile comes back empty and no stop is raised.
    s.layers = {Sand(60, 0.07, 30, 30), SoftClay(100, 0.06, 5, 5)};
    const auto ctx = MakeContext(s);
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    EXPECT_TRUE(p.layers.empty());
    EXPECT_TRUE(p.curve_depths.empty());
}

TEST(ProfileReading, StrengthColumnsAtBoundariesAndBetweenPoints) {
    const auto ctx = MakeContext(LayeredProfile());
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    struct Case {
        StrengthColumn column;
        double z;
        double expected;
    };
    // At a boundary two points share z; in these cases the reading returns the non-zero one of the
    // pair, the clay's 5 at z = 100 and the sand's φ at both 100 and 160.
    const Case cases[] = {
        {StrengthColumn::kStrength, 100, 5},     // boundary: the lower layer's cohesion
        {StrengthColumn::kPhi, 100, 34 * kRad},  // boundary: the clay has no φ, the sand's holds
        {StrengthColumn::kPhi, 160, 36 * kRad},  // boundary: the lower sand's φ
        {StrengthColumn::kStrength, 130, 6},     // halfway between 5 and 7
        {StrengthColumn::kPhi, 50, 32 * kRad},   // halfway between 30 and 34
        {StrengthColumn::kE50, 130, 0.01},
        {StrengthColumn::kPhi, 220, (36 + 4 * 60.0 / 140.0) * kRad},  // the last point itself
    };
    for (const Case& c : cases) {
        const std::optional<double> v = ReadStrengthColumn(p.strength, c.column, c.z);
        ASSERT_TRUE(v.has_value()) << c.z;
        EXPECT_NEAR(*v, c.expected, 1e-12) << c.z;
    }
    // Depths past the last strength point (z = 220) give no value, while 220 itself still reads
    // the last point.
    EXPECT_FALSE(ReadStrengthColumn(p.strength, StrengthColumn::kStrength, 220.001).has_value());
}

TEST(ProfileReading, AverageEffectiveUnitWeightIntegratesFromTheExcavation) {
    const auto ctx = MakeContext(LayeredProfile());
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    const double submerged = 0.06 - kWater;
    struct Case {
        double z;
        double expected;
    };
    // The average is the weight integrated from z = 0 divided by z, e.g. at 130: (0.07·50 +
    // 0.024·80)/130; at z = 0 the first weight is returned, which avoids 0/0.
    const Case cases[] = {
        {0.0, 0.07},                                // at the surface: the first weight
        {25, 0.07},                                 // within the dry part
        {100, (0.07 * 50 + submerged * 50) / 100},  // across the step at the water table
        {130, (0.07 * 50 + submerged * 80) / 130},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = AverageEffectiveUnitWeight(p.weight, c.z);
        ASSERT_TRUE(v.has_value());
        EXPECT_NEAR(*v, c.expected, 1e-15) << c.z;
    }
    // The weight points end at z = 400, so any depth below that gives no average.
    EXPECT_FALSE(AverageEffectiveUnitWeight(p.weight, 400.001).has_value());
}

TEST(ProfileReading, MeanStrengthOfALayerUsesItsOwnVariation) {
    const auto ctx = MakeContext(LayeredProfile());
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    // Layer index 1 is the clay (z 100–160, cohesion 5 to 7); at z = 145 the strength is 5 +
    // 2·45/60 = 6.5, and the mean of top and depth is 5.75.
    EXPECT_DOUBLE_EQ(LayerMeanStrength(p, 1, 145).value, (5 + 6.5) / 2);
    EXPECT_DOUBLE_EQ(LayerMeanStrength(p, 1, 100).value, 5.0);  // at the top: the strength there
    const MeanStrength beyond = LayerMeanStrength(p, 1, 250);
    EXPECT_TRUE(beyond.beyond);
    // Below the layer's bottom the cohesion gradient continues: 5 + 2·150/60 = 10 at z = 250, so
    // the mean is 7.5 and beyond is set.
    EXPECT_DOUBLE_EQ(beyond.value, (5 + 5 + 2 * 150.0 / 60) / 2);  // extended variation
}

TEST(SoilProfileReport, WritesTheLayersDistributionsAndReductionFactors) {
    ProblemSpec s = LayeredProfile();
    s.layers = {Sand(200, 0.07, 30, 34), SoftClay(260, 0.06, 5, 7)};
    s.modifications = {{100, 0.9, 1.0}};
    const auto ctx = MakeContext(s);
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    std::ostringstream report;
    WriteSoilProfileReport(report, p, ctx->problem);
    const std::string stars = "      **************************************************\n";
    // Depths are printed as X (z + 100), φ back in degrees, and sand rows show ----- for E50.
    const std::string expected =
        "\n\n" + stars + "      *        SOIL LAYERS AND STRENGTH DATA           *\n" + stars +
        "\n" +
        "\n"
        "         X AT THE SURFACE OF EXCAVATION SIDE     =     100.00 IN\n"
        "\n"
        "         2 LAYER(S) OF SOIL\n"
        "\n"
        "         LAYER  1\n"
        "         THE SOIL IS A SAND\n"
        "\n"
        "         LAYER  2\n"
        "         THE SOIL IS A SOFT CLAY\n"
        "\n"
        "\n"
        "         DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH\n"
        "                            4 POINTS\n"
        "\n"
        "                     X,IN   WEIGHT,LBS/IN**3\n"
        "                 100.0000     0.7000E-01\n"
        "                 150.0000     0.7000E-01\n"
        "                 150.0000     0.2400E-01\n"
        "                 260.0000     0.2400E-01\n"
        "\n"
        "\n"
        "         DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH\n"
        "                            4 POINTS\n"
        "\n"
        "                     X,IN     S,LBS/IN**2      PHI,DEGREES      E50\n"
        "                   100.00     0.0000E+00         30.000       -----\n"
        "                   200.00     0.0000E+00         34.000       -----\n"
        "                   200.00     0.5000E+01          0.000     0.1000E-01\n"
        "                   260.00     0.7000E+01          0.000     0.1000E-01\n"
        "\n"
        "         REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS\n"
        "\n"
        "             DEPTH     P-FACTOR     Y-FACTOR\n"
        "\n"
        "             100.00      0.90        1.00\n"
        "\n"
        "\n"
        "        P-Y CURVES DATA\n"
        "\n";
    EXPECT_EQ(report.str(), expected);
}

TEST(SoilProfileReport, MoreThanNineLayersOverflowTheLayerCount) {
    ProblemSpec s;
    s.excavation_depth = 0;
    s.water_depth_backfill = 1000;
    s.increment_length = 10;
    s.increments = 20;
    for (int i = 1; i <= 10; ++i) {
        // Ten 10-deep clays from an excavation at X = 0 all lie above the cut at 220, so every one
        // is kept.
        s.layers.push_back(SoftClay(10.0 * i, 0.06, 2, 2));
    }
    const auto ctx = MakeContext(s);
    const SoilProfile p = BuildSoilProfile(ctx->problem);
    ASSERT_EQ(p.layers.size(), 10u);
    std::ostringstream report;
    WriteSoilProfileReport(report, p, ctx->problem);
    // The layer count is printed in a one-character field, so 10 appears as a single asterisk.
    EXPECT_NE(report.str().find("\n         * LAYER(S) OF SOIL\n"), std::string::npos);
}

}  // namespace
}  // namespace korval
