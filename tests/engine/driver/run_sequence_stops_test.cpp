// Every way an analysis ends early: the exact report lines, then the closing line and the
// plot-data file's result block; later problems of the file are not analysed.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_run.h"
#include "test_problem.h"

namespace korval {
namespace {

using testing::RunEngineOnText;
using testing::TestProblem;

constexpr const char* kEnd = "\n\n\n     END OF ANALYSIS                             \n";

// The report's text after its last problem heading, where the stop lines stand.
bool EndsWithStop(const std::string& report, const std::string& stop) {
    const std::string tail = stop + kEnd;
    return report.size() >= tail.size() && report.compare(report.size() - tail.size(), tail.size(), tail) == 0;
}

struct StopCase {
    const char* name;
    TestProblem problem;
    const char* stop;  // the report text of the stop
};

TestProblem With(void (*edit)(TestProblem&)) {
    TestProblem p;
    edit(p);
    return p;
}

// A problem with p-y curves generated from one soil layer (type and bottom depth, then its top
// values, which the bottom repeats), optionally followed by a second layer whose values hold
// a negative strength.
TestProblem WithLayer(const std::string& layer, const std::string& values,
                      const std::string& second_layer = "") {
    TestProblem p;
    p.py_option = 2;
    p.soil_block = {"60 12 12 1000 1000 1 1 0",
                    "0 0 0 0 0 0",
                    "0",
                    second_layer.empty() ? "1" : "2",
                    layer,
                    values,
                    values};
    if (!second_layer.empty()) {
        p.soil_block.insert(p.soil_block.end(),
                            {second_layer, "0.09 -3 0 0 0 0", "0.09 -3 0 0 0 0"});
    }
    return p;
}

const std::string kStorage = "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";
const std::string kOrder = "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n";

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopTest, ReportsTheStopAndEndsTheRun) {
    const StopCase& c = GetParam();
    TestProblem second = c.problem;
    TestProblem first = c.problem;
    first.continuation = 9;  // a long-term problem follows, which must not be analysed
    const auto out = RunEngineOnText(first.Text() + second.Text());
    EXPECT_TRUE(EndsWithStop(out.report, c.stop)) << out.report.substr(out.report.size() > 600 ? out.report.size() - 600 : 0);
    EXPECT_EQ(out.report.find("Long Term"), std::string::npos);
    // No problem completed: the result block holds no rows.
    EXPECT_NE(out.plot.find("1 0 1\n"), std::string::npos) << out.plot;
}

std::vector<std::string> Lines(int n, const std::string& line) { return std::vector<std::string>(static_cast<std::size_t>(n), line); }

INSTANTIATE_TEST_SUITE_P(
    Stops, StopTest,
    ::testing::Values(
        StopCase{"MoreThan20SpecifiedPoints",
                 With([](TestProblem& p) { p.restraints = Lines(21, "1 5 0 0"); }),
                 "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n"},
        StopCase{"SpecifiedPointsOutOfOrder", With([](TestProblem& p) {
                     p.restraints = {"1 5 0 0", "1 4 0 0"};
                 }),
                 kOrder.c_str()},
        StopCase{"FirstSpecifiedPointAboveMinusOne",
                 With([](TestProblem& p) { p.restraints = {"1 -2 0 0"}; }), kOrder.c_str()},
        StopCase{"RangeEndingAboveItsStart", With([](TestProblem& p) {
                     p.stiffness = {"0 10 1 1.0E+09"};
                     p.loads = {"1 6 2 100 0 0"};
                 }),
                 kOrder.c_str()},
        StopCase{"InterpolatedRangeClosingAboveItsStart", With([](TestProblem& p) {
                     p.loads = {"2 6 6 100 0 0", "1 0 3 100 0 0"};
                 }),
                 kOrder.c_str()},
        StopCase{"StationDataBelowTheWall",
                 With([](TestProblem& p) { p.loads = {"1 11 11 100 0 0"}; }),
                 "\n\n     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\n"},
        StopCase{"StiffnessBelowTheWall",
                 With([](TestProblem& p) { p.stiffness = {"0 12 1 1.0E+09"}; }),
                 "\n\n     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\n"},
        StopCase{"OppositeValuesBelowTheWallDoNotCancel", With([](TestProblem& p) {
                     p.stiffness = {"0 11 1 100"};        // EI 50 at node 11 ...
                     p.loads = {"1 11 11 0 -50 0"};       // ... and a couple of −50 there
                 }),
                 "\n\n     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\n"},
        StopCase{"MoreThan63UserCurves", With([](TestProblem& p) {
                     p.py_option = 1;
                     p.user_curve_count = 64;
                 }),
                 kStorage.c_str()},
        StopCase{"MoreThan407Increments",
                 With([](TestProblem& p) { p.geometry = "408 1 100 1E-05 10"; }), kStorage.c_str()},
        StopCase{"MoreThan50ModificationRows",
                 With([](TestProblem& p) { p.modifications = Lines(51, "10 1 1"); }),
                 kStorage.c_str()},
        StopCase{"MoreThan1200PressureRows", With([](TestProblem& p) {
                     p.earth_pressure_option = 1;
                     p.pressure = Lines(1201, "1 1");
                 }),
                 kStorage.c_str()},
        StopCase{"MoreThan20SurchargeLoads", With([](TestProblem& p) {
                     p.py_option = 2;
                     p.soil_block = {"60 12 12 1000 1000 1 1 0", "0 0 0 0 0 0", "21"};
                 }),
                 kStorage.c_str()},
        StopCase{"MoreThan10SoilLayers", With([](TestProblem& p) {
                     p.py_option = 2;
                     p.soil_block = {"60 12 12 1000 1000 1 1 0", "0 0 0 0 0 0", "0", "11"};
                 }),
                 kStorage.c_str()},
        StopCase{"MoreThan34CurvePoints", With([](TestProblem& p) {
                     p.py_option = 1;
                     p.user_curves = {{"5 35 1 1"}};
                 }),
                 kStorage.c_str()},
        StopCase{"MoreThan20MomentEiCurves", With([](TestProblem& p) {
                     p.moment_ei = std::vector<std::vector<std::string>>(21, {"0 10 1", "1 1"});
                 }),
                 kStorage.c_str()},
        StopCase{"MoreThan100MomentEiPoints",
                 With([](TestProblem& p) { p.moment_ei = {{"0 10 101"}}; }), kStorage.c_str()},
        StopCase{"RangeModeThree", With([](TestProblem& p) { p.stiffness = {"0 10 3 1.0E+09"}; }),
                 "\n\n     ERROR STOP -- RANGE MODE 3 IN RECORD R5 (LINE 4): 1 HOLDS A VALUE OVER "
                 "ITS RANGE, 2 "
                 "INTERPOLATES TO THE NEXT ROW\n"},
        StopCase{"NodeBeyondTheStoredNodes",
                 With([](TestProblem& p) { p.springs = {"10 14 1 1 0"}; }),
                 "\n\n     ERROR STOP -- NODE 14 OUTSIDE THE STORED NODES -3 TO 13 IN RECORD R7 "
                 "(LINE 8)\n"},
        StopCase{"UserCurveNodeBeyondTheStoredNodes", With([](TestProblem& p) {
                     p.py_option = 1;
                     p.user_curves = {{"20 2 1 1", "-1 -1", "1 1"}};
                 }),
                 "\n\n     ERROR STOP -- NODE 20 OUTSIDE THE STORED NODES -3 TO 13 IN RECORD R14 "
                 "(LINE 9)\n"},
        StopCase{"TextWhereANumberBelongs",
                 With([](TestProblem& p) { p.geometry = "10 12 abc 1E-05 60"; }),
                 "\n\n     ERROR STOP -- A NUMBER WAS EXPECTED IN RECORD R3 (LINE 3 OF THE DATA "
                 "FILE), FOUND "
                 "'abc'\n"},
        StopCase{
            "ZeroIncrementLength", With([](TestProblem& p) { p.geometry = "10 0 100 1E-05 60"; }),
            "\n\n     ERROR STOP -- THE INCREMENT LENGTH MUST BE POSITIVE IN RECORD R3 (LINE 3)\n"},
        // Magnitudes no wall can have would overflow the equations into a report of asterisks.
        StopCase{"IncrementLengthBeyondAnyWall",
                 With([](TestProblem& p) { p.geometry = "10 1E300 100 1E-05 60"; }),
                 "\n\n     ERROR STOP -- THE VALUE 1E+300 IN RECORD R3 (LINE 3) IS BEYOND ANY "
                 "PHYSICAL QUANTITY: "
                 "MAGNITUDES UP TO 1E+20 ARE ACCEPTED\n"},
        StopCase{"LoadBeyondAnyWall", With([](TestProblem& p) { p.loads = {"1 0 0 -1E308 0 0"}; }),
                 "\n\n     ERROR STOP -- THE VALUE -1E+308 IN RECORD R6 (LINE 6) IS BEYOND ANY "
                 "PHYSICAL QUANTITY: "
                 "MAGNITUDES UP TO 1E+20 ARE ACCEPTED\n"},
        StopCase{"SoilValueBeyondAnyWall", With([](TestProblem& p) {
                     p.py_option = 2;
                     p.soil_block = {
                         "60 12 12 1000 1000 1 1 0", "0 0 0 0 0 0",      "0", "1", "4 120",
                         "0.07 0 30 0 1.1E21 0",     "0.07 0 30 0 100 0"};
                 }),
                 "\n\n     ERROR STOP -- THE VALUE 1.1E+21 IN RECORD R13 (LINE 14) IS BEYOND ANY "
                 "PHYSICAL QUANTITY: "
                 "MAGNITUDES UP TO 1E+20 ARE ACCEPTED\n"},
        // Rankine's coefficient for a sloping backfill has no real value once the slope reaches
        // a right angle: the run would take the square root of a negative coefficient.
        StopCase{"BackfillSlopeOfARightAngleOrMore", With([](TestProblem& p) {
                     p.py_option = 2;
                     p.earth_pressure_option = 2;
                     p.soil_block = {
                         "60 12 12 1000 1000 1 1 240", "0 0 0 0 0 0",          "0", "1", "1 120",
                         "0.07 1 300 0.02 100 0",      "0.07 1 300 0.02 100 0"};
                 }),
                 "\n\n     ERROR STOP -- THE BACKFILL SLOPE 240 DEGREES IN RECORD R10 (LINE 9) IS "
                 "NOT THE SLOPE OF A BACKFILL SURFACE: IT MUST LIE BETWEEN -90 AND 90 DEGREES\n"},
        StopCase{"WallStiffnessBelowAnyWall",
                 With([](TestProblem& p) { p.stiffness = {"0 10 1 1.0001E-296"}; }),
                 "\n\n     ERROR STOP -- THE WALL STIFFNESS 1.0001E-296 IN RECORD R5 (LINE 4) IS "
                 "BELOW 1E-10 (0 IS ACCEPTED)\n"},
        // The same floor for the rigidities of a moment-EI curve (they become the wall's
        // stiffness) and for the width the curve generators measure depths in (x/b).
        StopCase{"MomentEiRigidityBelowAnyWall", With([](TestProblem& p) {
                     p.moment_ei = {{"0 10 2", "0 1.0E+09", "1.0E+05 1E-320"}};
                 }),
                 "\n\n     ERROR STOP -- THE WALL STIFFNESS 9.99989E-321 IN RECORD R15 (LINE 11) "
                 "IS BELOW 1E-10 (0 IS ACCEPTED)\n"},
        StopCase{"ResistanceWidthBelowAnyWall", With([](TestProblem& p) {
                     p = WithLayer("4 120", "0.07 0 30 0 100 0");
                     p.soil_block[0] = "60 12 2E-12 1000 1000 1 1 0";
                 }),
                 "\n\n     ERROR STOP -- THE WIDTH FOR SOIL RESISTANCE WP 2E-12 IN RECORD R10 "
                 "(LINE 9) IS BELOW 1E-10 (0 IS ACCEPTED)\n"},
        // A deflection multiplier with a slipped exponent crowds the points of a user curve so
        // close that the slope between them overflows.
        StopCase{"UserCurvePointsCloserThanASlopeCanSay", With([](TestProblem& p) {
                     p.py_option = 1;
                     p.user_curves = {{"5 3 1 1E-320", "-1 -100", "0 0", "1 100"}};
                 }),
                 "\n\n     ERROR STOP -- THE USER P-Y CURVE AT NODE 5 HAS POINTS 1 AND 2 SO CLOSE "
                 "IN DEFLECTION THAT THE SLOPE BETWEEN THEM IS NOT A FINITE NUMBER: CHECK THE "
                 "POINTS AND MULTIPLIERS OF THAT CURVE\n"},
        StopCase{"IncrementLengthFinerThanAnyWall",
                 With([](TestProblem& p) { p.geometry = "10 1E-12 100 1E-05 60"; }),
                 "\n\n     ERROR STOP -- THE INCREMENT LENGTH 1E-12 IN RECORD R3 (LINE 3) IS BELOW "
                 "1E-10\n"},
        // Soil values outside their physical range would send roots and powers of negative
        // numbers through the generators; each is refused at its layer's value line.
        StopCase{"NegativeCohesionOfAClay", WithLayer("1 120", "0.07 -1 0 0.02 100 0"),
                 "\n\n     ERROR STOP -- SOIL LAYER 1 IN RECORD R13 (LINE 14): ITS COHESION -1 "
                 "CANNOT BE NEGATIVE\n"},
        StopCase{
            "SandFrictionAngleBeyondFiftyDegrees", WithLayer("4 120", "0.07 0 75 0 100 0"),
            "\n\n     ERROR STOP -- SOIL LAYER 1 IN RECORD R13 (LINE 14): ITS FRICTION ANGLE 75 "
            "LIES BEYOND 50 DEGREES\n"},
        StopCase{
            "NegativeUnitWeightOfASilt", WithLayer("5 120", "-0.07 1 30 0.02 100 0"),
            "\n\n     ERROR STOP -- SOIL LAYER 1 IN RECORD R13 (LINE 14): ITS TOTAL UNIT WEIGHT "
            "-0.07 CANNOT BE NEGATIVE\n"},
        StopCase{"WeakRockQualityBeyondAHundredPercent",
                 WithLayer("7 120", "0.09 800 0 0.0005 1E5 150"),
                 "\n\n     ERROR STOP -- SOIL LAYER 1 IN RECORD R13 (LINE 14): ITS RQD 150 LIES "
                 "BEYOND 100 PERCENT\n"},
        // A sand's filler positions are not soil values: a negative one there is not checked, so
        // the run stops only at the next layer's wrong value.
        StopCase{"FillerPositionsAreNotChecked",
                 WithLayer("4 120", "0.07 -1 30 -1 100 -1", "6 130"),
                 "\n\n     ERROR STOP -- SOIL LAYER 2 IN RECORD R13 (LINE 17): ITS COMPRESSIVE "
                 "STRENGTH -3 CANNOT BE NEGATIVE\n"}),
    [](const auto& p) { return p.param.name; });

TEST(RunSequenceStops, TwentyOneSpecifiedPointsShowTheirHeadingBeforeTheStop) {
    TestProblem p;
    p.restraints = Lines(21, "1 5 0 0");
    const auto out = RunEngineOnText(p.Text());
    const auto heading = out.report.find("*        SPECIFIED DEFLECTIONS AND SLOPES        *");
    const auto geometry = out.report.find("NUMBER OF INCREMENTS");
    const auto stop = out.report.find("TOO MUCH DATA FOR AVAILABLE STORAGE");
    ASSERT_NE(heading, std::string::npos);
    EXPECT_LT(geometry, heading);
    EXPECT_LT(heading, stop);
    EXPECT_EQ(out.report.find(" 5        1"), std::string::npos);  // no point row echoed
}

TEST(RunSequenceStops, DataFileEndingInsideARecordNamesRecordAndLine) {
    TestProblem p;
    std::string text = p.Text();
    text = text.substr(0, text.find("1 0 0 1000"));  // ends inside the load table
    const auto out = RunEngineOnText(text);
    EXPECT_TRUE(EndsWithStop(out.report, "\n\n     ERROR STOP -- UNEXPECTED END OF DATA FILE IN RECORD R6 (LINE 6)\n"))
        << out.report;
}

TEST(RunSequenceStops, EmptyDataFileStillEndsTheRun) {
    const auto out = RunEngineOnText("");
    EXPECT_TRUE(EndsWithStop(out.report, "\n\n     ERROR STOP -- UNEXPECTED END OF DATA FILE IN RECORD R1 (LINE 1)\n"))
        << out.report;
    EXPECT_EQ(out.plot, "1 0 0\n");
}

TEST(RunSequenceStops, LaterProblemErrorKeepsTheCompletedProblemsBlock) {
    TestProblem first;
    first.continuation = 9;
    TestProblem second;
    second.restraints = {"1 5 0 0", "1 4 0 0"};
    const auto out = RunEngineOnText(first.Text() + second.Text());
    EXPECT_TRUE(EndsWithStop(out.report, kOrder));
    EXPECT_NE(out.report.find("Long Term :  Test wall"), std::string::npos);
    // The short-term block (case code 2, N + 2 = 12 rows, English) is written when the long-term
    // problem is announced, and its rows are repeated at the end of the stopped run.
    const std::string heading = "\n2 12 1\n";
    const auto announced = out.plot.find(heading);
    ASSERT_NE(announced, std::string::npos) << out.plot;
    const auto repeated = out.plot.find(heading, announced + 1);
    ASSERT_NE(repeated, std::string::npos) << out.plot;
    EXPECT_EQ(out.plot.substr(repeated), out.plot.substr(announced, out.plot.size() - repeated));
}

// A staged file numbers its problems as stages; a long-term problem among them would be headed as
// the next stage and shift every later stage and plot block.
TEST(RunSequenceStops, LongTermProblemCannotFollowAConstructionStage) {
    std::string text;
    for (int continuation : {1, 9, 2, 3}) {
        TestProblem stage;
        stage.stage_count = 3;
        stage.continuation = continuation;
        text += stage.Text();
    }
    const auto out = RunEngineOnText(text);
    // Each problem is 9 lines long: the second one's continuation code stands on line 18.
    EXPECT_TRUE(EndsWithStop(
        out.report,
        "\n\n     ERROR STOP -- A LONG-TERM PROBLEM CANNOT FOLLOW A CONSTRUCTION STAGE: "
        "CONTINUATION CODE 9 IN RECORD R16 (LINE 18) OF STAGE 2 OF 3\n"))
        << out.report;
    EXPECT_EQ(out.report.find("Stage No :  3"), std::string::npos);
}

}  // namespace
}  // namespace korval
