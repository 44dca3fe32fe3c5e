// Lateral surcharge pressure: the closed forms of point, line and strip loads, the staircase over
// the free height, the layer force, the undefined free height and the report section.
//
// Expected values were computed separately from the closed forms (by hand and with a short
// script outside the tests), with π = 3.1416 in the line load and 2/π = 0.6366 in the strip load.
#include "soil/surcharge.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/analysis_stop.h"
#include "common/unit_labels.h"

namespace korval {
namespace {

SoilInput WithRows(std::initializer_list<SurchargeLoad> rows) {
    SoilInput soil;
    for (const SurchargeLoad& row : rows) {
        soil.surcharges[static_cast<std::size_t>(soil.surcharge_count++)] = row;
    }
    return soil;
}

struct ClosedFormCase {
    const char* name;
    SurchargeLoad load;
    double free_height;
    double depth;
    double expected;
};

class ClosedFormTest : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(ClosedFormTest, MatchesTheElasticSolution) {
    const ClosedFormCase& c = GetParam();
    EXPECT_NEAR(SurchargeLoadPressure(c.load, c.free_height, c.depth), c.expected,
                1e-12 * std::max(1.0, c.expected));
}

// H = 10, z = 5 (n = 0.5) unless stated. m = X/H below, at and above 0.4: at 0.4 the near-wall
// form applies, which does not depend on m.
INSTANTIATE_TEST_SUITE_P(
    Loads, ClosedFormTest,
    ::testing::Values(
        // 0.28·(100/10²)·0.25/(0.16 + 0.25)³
        ClosedFormCase{"PointNearWall", {1, 100.0, 2.0, 0.0}, 10.0, 5.0, 1.0156556056934751},
        ClosedFormCase{"PointAtRatio", {1, 100.0, 4.0, 0.0}, 10.0, 5.0, 1.0156556056934751},
        // 1.77·1·0.36·0.25/(0.36 + 0.25)³
        ClosedFormCase{"PointFar", {1, 100.0, 6.0, 0.0}, 10.0, 5.0, 0.7018208572523692},
        // 0.203·(50/10)·0.5/0.41²
        ClosedFormCase{"LineNearWall", {2, 50.0, 2.0, 0.0}, 10.0, 5.0, 3.019036287923855},
        ClosedFormCase{"LineAtRatio", {2, 50.0, 4.0, 0.0}, 10.0, 5.0, 3.019036287923855},
        // (4/3.1416)·5·0.36·0.5/0.61²
        ClosedFormCase{"LineFar", {2, 50.0, 6.0, 0.0}, 10.0, 5.0, 3.07958320510291},
        // X = 2.24 on H = 5.6 is m = 0.4 as entered, though 2.24/5.6 rounds to 0.4000000000000001:
        // near-wall forms 0.28·(100/5.6²)·0.25/0.41³ and 0.203·(50/5.6)·0.5/0.41² (the far forms
        // would give 3.2757 and 5.4102).
        ClosedFormCase{
            "PointAtRatioWithRounding", {1, 100.0, 2.24, 0.0}, 5.6, 2.8, 3.2386977222368474},
        ClosedFormCase{
            "LineAtRatioWithRounding", {2, 50.0, 2.24, 0.0}, 5.6, 2.8, 5.391136228435455},
        ClosedFormCase{"UnknownKind", {4, 50.0, 6.0, 1.0}, 10.0, 5.0, 0.0}),
    [](const auto& p) { return p.param.name; });

// The strip load's α is the angle to the bisector of the angle the strip subtends, as the elastic
// solution requires (twice the integral of the line-load solution over the strip). Reference
// values computed with 2/π, hence the relative tolerance of 1e-4.
TEST(StripLoad, UsesTheBisectorOfTheSubtendedAngle) {
    struct Case {
        double distance, width, depth, expected;
    };
    for (const Case& c : {Case{3.0, 2.0, 2.0, 5.36989}, Case{3.0, 2.0, 5.0, 1.92587},
                          Case{0.5, 2.0, 2.0, 2.20507}}) {  // the last straddles the wall line
        const SurchargeLoad strip{3, 20.0, c.distance, c.width};
        EXPECT_NEAR(SurchargeLoadPressure(strip, 10.0, c.depth), c.expected, 1e-4 * c.expected)
            << "X = " << c.distance << ", z = " << c.depth;
    }
}

// A point load 6 from the wall and a line load 2 from it on a wall of free height 10: the grid
// points lie every 0.2.
TEST(Staircase, TakesTheDeepestGridPointAboveTheDepthAndAddsTheRows) {
    const SoilInput soil = WithRows({{1, 100.0, 6.0, 0.0}, {2, 50.0, 2.0, 0.0}});
    struct Case {
        const char* what;
        double depth, expected;
    };
    for (const Case& c : {
             Case{"above the first grid point", 0.1, 0.0},
             Case{"on the first grid point", 0.2, 0.0},
             Case{"just below the first grid point", 0.2000001, 0.794463518485928},
             Case{"on the second grid point", 0.4, 0.794463518485928},
             Case{"below the second grid point", 0.41, 1.576251330475593},
             Case{"on a grid point reached with rounding noise", 3.0, 5.593376866042646},
             Case{"at the excavation level", 10.0, 1.0582371645065838},
             Case{"below the excavation level", 12.0, 1.0076242568976046},
         }) {
        EXPECT_NEAR(LateralSurchargePressure(soil, 10.0, c.depth), c.expected, 1e-12) << c.what;
    }
    // The rows add up: each row alone gives its own share at the same grid point (z = 2.8).
    const SoilInput point = WithRows({{1, 100.0, 6.0, 0.0}});
    const SoilInput line = WithRows({{2, 50.0, 2.0, 0.0}});
    EXPECT_NEAR(
        LateralSurchargePressure(point, 10.0, 3.0) + LateralSurchargePressure(line, 10.0, 3.0),
        LateralSurchargePressure(soil, 10.0, 3.0), 1e-12);
    EXPECT_GT(LateralSurchargePressure(point, 10.0, 3.0), 0.0);
    EXPECT_GT(LateralSurchargePressure(line, 10.0, 3.0), 0.0);
}

TEST(Staircase, WithoutRowsGivesNothingEvenWithoutFreeHeight) {
    SoilInput soil;
    soil.default_surcharge = {5.0, 1.0, 100.0, 10.0, 20.0, 1.0};  // defaults never act here
    EXPECT_EQ(LateralSurchargePressure(soil, 10.0, 5.0), 0.0);
    EXPECT_EQ(LateralSurchargePressure(soil, 0.0, 5.0), 0.0);
}

TEST(LayerForce, SumsTenSlicesOfTheClosedFormsOfEveryRow) {
    const SoilInput soil = WithRows({{1, 100.0, 6.0, 0.0}, {2, 50.0, 2.0, 0.0}});
    EXPECT_NEAR(SurchargeLayerForce(soil, 10.0, 2.0, 3.0), 14.6545683419084, 1e-11);
    EXPECT_EQ(SurchargeLayerForce(SoilInput{}, 10.0, 2.0, 3.0), 0.0);
}

TEST(FreeHeight, ZeroOrNegativeWithSurchargeRowsStopsTheAnalysis) {
    const SoilInput soil = WithRows({{2, 50.0, 2.0, 0.0}});
    const std::string expected =
        "\n\n     STOP 5\n"
        "     Surcharge loads act on the backfill, but the free height of the wall is 0 or less:\n"
        "     their lateral pressure is scaled by the free height and cannot be computed.\n"
        "     Enter a positive free height of the wall or remove the surcharge loads.\n";
    for (double free_height : {0.0, -2.0}) {
        try {
            LateralSurchargePressure(soil, free_height, 1.0);
            ADD_FAILURE() << "no stop for free height " << free_height;
        } catch (const AnalysisStop& stop) {
            EXPECT_EQ(stop.report_text(), expected);
        }
        EXPECT_THROW(SurchargeLayerForce(soil, free_height, 0.0, 1.0), AnalysisStop);
    }
}

TEST(SurchargeReport, ListsTheUniformPressureAndEveryRowWithItsUnits) {
    SoilInput soil = WithRows({{1, 50.0, 1.0, 0.0}, {3, 12.5, 2.0, 0.8}, {2, 20.0, 0.5, 0.0}});
    soil.default_surcharge.uniform = 10.0;
    std::ostringstream out;
    WriteSurchargeInformation(out, soil, UnitLabelsFor(2));
    EXPECT_EQ(out.str(),
              "\n\n"
              "      **************************************************\n"
              "      *              SURCHARGE INFORMATION             *\n"
              "      **************************************************\n"
              "\n\n"
              "      UNIFORM SURFACE PRESSURE     = 0.100E+02  KN/ M**2\n"
              "\n"
              "      SURCHARGE LOADING NO.        =          1\n"
              "      POINT LOAD                   =  0.500E+02  KN\n"
              "      HORIZONTAL DISTANCE BETWEEN  =  0.100E+01  M\n"
              "      THE WALL AND SURCHARGE         \n"
              "\n"
              "      SURCHARGE LOADING NO.        =          2\n"
              "      STRIP LOAD                   =  0.125E+02  KN/ M**2\n"
              "      WIDTH OF THE STRIP LOAD      =  0.800E+00  M\n"
              "      HORIZONTAL DISTANCE BETWEEN  =  0.200E+01  M\n"
              "      THE WALL AND SURCHARGE         \n"
              "\n"
              "      SURCHARGE LOADING NO.        =          3\n"
              "      LINE LOAD                    =  0.200E+02  KN/ M\n"
              "      HORIZONTAL DISTANCE BETWEEN  =  0.500E+00  M\n"
              "      THE WALL AND SURCHARGE         \n");
}

}  // namespace
}  // namespace korval
