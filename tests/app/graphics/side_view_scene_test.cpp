// What the side view takes from the model and its tables: soil names and parameter lines, layer
// depths in the base length unit, and which nodes are marked under which switches.
#include <gtest/gtest.h>

#include "NumberFormat.h"
#include "side_view_test_support.h"

using namespace side_view_test;

namespace {

// A text written with full stops, in the locale's decimal separator.
QString Local(const char* text) {
    // Builds the expected text in the running locale: the UTF-8 literal is decoded, then every
    // full stop becomes the locale's decimal separator. For example, "gamma= 125.5" becomes
    // "gamma= 125,5" under a comma locale. Texts without a full stop pass through unchanged.
    QString result = QString::fromUtf8(text);
    result.replace(u'.', LocaleDecimalSeparator());
    return result;
}

// Narrows each long double to double so that the vector compares with plain double literals. The
// comparison is exact, so the expected depths must be whole products such as 3 × 12 = 36.
std::vector<double> Doubles(const std::vector<long double>& values) {
    return std::vector<double>(values.begin(), values.end());
}

}  // namespace

// One soil type's case: `name` becomes the test's suffix, `row` is the only layer written, and the
// other two fields are the expected name and parameter line (the latter still with full stops).
struct SoilTextCase {
    const char* name;
    SoilRow row;
    const char* soil_name;
    const char* parameters;
};

class SideViewSoilText : public ::testing::TestWithParam<SoilTextCase> {};

// Only one layer is set, so exactly one scene layer is expected. SetSoil writes the parameter
// table's top row 1000 higher, so "gamma= 110" rather than 1110 proves that the bottom row was
// read.
TEST_P(SideViewSoilText, NameAndParametersOfTheLayersBottomRow) {
    Problem problem;
    BuildEnglishWall(problem);
    SetSoil(problem, {GetParam().row});
    const TSideViewScene scene = problem.Scene();
    ASSERT_EQ(scene.layers.size(), 1u);
    EXPECT_EQ(scene.layers[0].name, QString::fromUtf8(GetParam().soil_name));
    EXPECT_EQ(scene.layers[0].parameters, Local(GetParam().parameters));
}

// Covers types 1 to 7. Clay types show c, sand shows ø, silt (type 5) shows ø then its third value
// as c, and both rock types show compressive strength. Every line ends with gamma. The lambda
// names each instance after its `name` field.
INSTANTIATE_TEST_SUITE_P(
    Types, SideViewSoilText,
    ::testing::Values(
        SoilTextCase{"SoftClay", {1, 10, 110, 500, 0}, "Soft clay", "c= 500; gamma= 110"},
        SoilTextCase{"StiffClayFreeWater",
                     {2, 10, 125.5, 1500, 0},
                     "Stiff clay w/free water",
                     "c= 1500; gamma= 125.5"},
        SoilTextCase{"StiffClayDry",
                     {3, 10, 120, 2000, 0},
                     "Stiff clay w/o free water",
                     "c= 2000; gamma= 120"},
        SoilTextCase{"Sand", {4, 10, 115, 32.5, 0}, "Sand", "\u00F8= 32.5; gamma= 115"},
        SoilTextCase{"Silt", {5, 10, 118, 28, 200}, "Silt", "\u00F8= 28; c= 200; gamma= 118"},
        SoilTextCase{"StrongRock",
                     {6, 10, 150, 720000, 0},
                     "Rock",
                     "compressive strength= 720000; gamma= 150"},
        SoilTextCase{"WeakRock",
                     {7, 10, 140, 0.0001, 0},
                     "Weak Rock",
                     "compressive strength= 0.0001; gamma= 140"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SideViewSoilText, VeryLargeAndSmallValuesInExponentForm) {
    Problem problem;
    BuildEnglishWall(problem);
    SetSoil(problem, {{6, 10, 0.00001, 2.5e20, 0}});
    EXPECT_EQ(problem.Scene().layers[0].parameters,
              Local("compressive strength= 2.5E20; gamma= 1E-5"));
}

// Types 0 and 8, just outside the 1 to 7 range, give an empty name. A valid type with no parameter
// table gives an empty parameter line.
TEST(SideViewSoilText, UnknownTypeOrNoTableGivesNoText) {
    EXPECT_EQ(SideViewSoilName(0), QString());
    EXPECT_EQ(SideViewSoilName(8), QString());
    EXPECT_EQ(SideViewSoilParameters(4, nullptr), QString());
}

// Depths entered in feet are multiplied by 12: 5 ft gives 60 in and 15 ft gives 180 in. Each
// layer's top is the previous layer's bottom, and the first layer starts at 0.
TEST(SideViewScene, LayerDepthsInFeetBecomeInchesInEnglishUnits) {
    Problem problem;
    BuildEnglishWall(problem);  // layers to 5 ft and 15 ft
    const TSideViewScene scene = problem.Scene();
    ASSERT_EQ(scene.layers.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(scene.layers[0].top), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(scene.layers[0].bottom), 60.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(scene.layers[1].top), 60.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(scene.layers[1].bottom), 180.0);
}

TEST(SideViewScene, LayerDepthsStayMetresInSiAndAsTheyAreInOtherUnits) {
    Problem si;
    BuildSiWall(si);  // layers to 1.5 m and 4.5 m
    const TSideViewScene scene = si.Scene();
    ASSERT_EQ(scene.layers.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(scene.layers[0].bottom), 1.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(scene.layers[1].bottom), 4.5);

    Problem other;
    BuildEnglishWall(other);
    // Units 3 applies no conversion, so the table's 15 stays 15 rather than becoming 180.
    other.Model().SetUnits(3);
    EXPECT_DOUBLE_EQ(static_cast<double>(other.Scene().layers[1].bottom), 15.0);
}

struct SoilSwitchCase {
    const char* name;
    int pressure_option;
    int curve_option;
    bool shown;
};

class SideViewSoilSwitch : public ::testing::TestWithParam<SoilSwitchCase> {};

// The layers are shown whenever the problem holds its soil block: generated earth pressure of
// either distribution, or generated p-y curves.
TEST_P(SideViewSoilSwitch, LayersShownWhenTheSoilBlockExists) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().FilePressureOption = GetParam().pressure_option;
    problem.Model().FileCurveOption = GetParam().curve_option;
    const TSideViewScene scene = problem.Scene();
    EXPECT_EQ(scene.show_soil, GetParam().shown);
    // BuildEnglishWall writes two soil rows, so a shown soil block yields both layers and a hidden
    // one yields none at all.
    EXPECT_EQ(scene.layers.size(), GetParam().shown ? 2u : 0u);
}

// Pressure options 0 and 1 with curve options 0 and 1 hide the layers. Pressure option 2 or 3, or
// curve option 2, shows them.
INSTANTIATE_TEST_SUITE_P(Options, SideViewSoilSwitch,
                         ::testing::Values(SoilSwitchCase{"NoneNone", 0, 0, false},
                                           SoilSwitchCase{"UserPressureUserCurves", 1, 1, false},
                                           SoilSwitchCase{"TriangularNoCurves", 2, 0, true},
                                           SoilSwitchCase{"TrapezoidalUserCurves", 3, 1, true},
                                           SoilSwitchCase{"NoPressureGenerated", 0, 2, true},
                                           SoilSwitchCase{"UserPressureGenerated", 1, 2, true}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SideViewScene, RestraintsOnlyWhenTheyApply) {
    Problem problem;
    BuildEnglishWall(problem);
    // Restraint nodes 0, 5 and 20 at h = 12 in map to depths 0, 60 and 240. The list stays empty
    // until ApplyRestraints is set.
    SetIntegerColumn(problem.Tables().Soillayer(), 1, {0, 5, 20});
    EXPECT_TRUE(problem.Scene().restraint_depths.empty());
    problem.Model().ApplyRestraints = true;
    EXPECT_EQ(Doubles(problem.Scene().restraint_depths), (std::vector<double>{0, 60, 240}));
}

TEST(SideViewScene, SpringsOnlyWhenTheyApplyAndAboveTheExcavation) {
    Problem problem;
    BuildEnglishWall(problem);  // H = 120 in = node 10
    // From-node in the second column; the third (to-node) must not be taken for it.
    TGridTable& springs = problem.Tables().SoilStrength();
    // From-nodes 3, 9, 10 and 15 would map to 36, 108, 120 and 180 in. Only 36 and 108 are kept,
    // so node 10, lying exactly at H = 120, counts as not above the excavation.
    SetIntegerColumn(springs, 1, {3, 9, 10, 15});
    // Every to-node is set to 1. If the to-node column were read as the from-node, a depth of 12
    // would appear and fail the comparison.
    for (int row = 0; row < springs.RowCount(); ++row) {
        springs.Cells(2, row).SetAsInteger(1);
    }
    EXPECT_TRUE(problem.Scene().spring_depths.empty());
    problem.Model().ApplySprings = true;
    EXPECT_EQ(Doubles(problem.Scene().spring_depths), (std::vector<double>{36, 108}));
}

struct CurveMarkCase {
    const char* name;
    int pressure_rows;
    bool apply_user_curves;
    bool on_screen;
    bool on_page;
};

class SideViewCurveMarks : public ::testing::TestWithParam<CurveMarkCase> {};

// Curve nodes 12 and 14 give 144 and 168 in whatever the switches. Marks show on screen when at
// least two pressure rows were read or ApplyUserCurves is set. On the page they follow
// ApplyUserCurves alone.
TEST_P(SideViewCurveMarks, ScreenFollowsThePlotDataOrTheSwitchPageOnlyTheSwitch) {
    Problem problem;
    BuildEnglishWall(problem);
    SetIntegerColumn(problem.Tables().PYCurves2(), 0, {12, 14});
    problem.Model().ApplyUserCurves = GetParam().apply_user_curves;
    // The pressure row count reaches the scene only through this argument, since Problem::Scene
    // passes it on to ReadSideViewScene.
    const TSideViewScene scene = problem.Scene(GetParam().pressure_rows);
    EXPECT_EQ(scene.curve_marks_on_screen, GetParam().on_screen);
    EXPECT_EQ(scene.curve_marks_on_page, GetParam().on_page);
    EXPECT_EQ(Doubles(scene.curve_depths), (std::vector<double>{144, 168}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SideViewCurveMarks,
                         ::testing::Values(CurveMarkCase{"NothingRead", 0, false, false, false},
                                           CurveMarkCase{"OnePressureRow", 1, false, false, false},
                                           CurveMarkCase{"TwoPressureRows", 2, false, true, false},
                                           CurveMarkCase{"CurvesApply", 0, true, true, true},
                                           CurveMarkCase{"Both", 40, true, true, true}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The top view needs both widths to be positive. The pairs 96/0, 0/24 and −96/24 all refuse it,
// and only 96/24 shows it; CurveWidth keeps its 24 from the second step.
TEST(SideViewScene, TopViewNeedsBothWidths) {
    Problem problem;
    BuildEnglishWall(problem);
    problem.Model().PressureWidth = 96;
    problem.Model().CurveWidth = 0;
    EXPECT_FALSE(problem.Scene().ShowTopView());
    problem.Model().PressureWidth = 0;
    problem.Model().CurveWidth = 24;
    EXPECT_FALSE(problem.Scene().ShowTopView());
    problem.Model().PressureWidth = -96;
    EXPECT_FALSE(problem.Scene().ShowTopView());
    problem.Model().PressureWidth = 96;
    EXPECT_TRUE(problem.Scene().ShowTopView());
}
