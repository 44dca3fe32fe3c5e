// The nonlinear iteration end to end: when it stops, what the monitor rows say, and the results it
// leaves. Walls of springs alone (no bending stiffness) make every node independent, so each
// iteration's deflection is worked out by hand: w = (Q + Q0)/(S + S_curve).
#include "solver/iteration.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/analysis_stop.h"
#include "solver/moment_ei.h"
#include "wall_fixture.h"

namespace korval {
namespace {

struct AnalysisRun {
    std::unique_ptr<RunContext> ctx = std::make_unique<RunContext>();
    std::ostringstream report;
    std::ostringstream notes;

    explicit AnalysisRun(std::unique_ptr<Problem> problem) {
        ctx->problem = *problem;
        ctx->report = &report;
        ctx->notes = &notes;
        ctx->plot = &report;
    }
    Problem& problem() { return ctx->problem; }
    std::vector<std::string> MonitorRows() const {
        std::vector<std::string> rows;
        std::istringstream in(notes.str());
        for (std::string line; std::getline(in, line);) {
            rows.push_back(line);
        }
        return rows;
    }
};

// Nodes 0..4 with springs of 1 and loads 0.5, 1, 2, 3, 4: w = Q.
std::unique_ptr<Problem> SpringWall() {
    auto problem = testing::MakeWall(4, 1.0);
    const double loads[5] = {0.5, 1.0, 2.0, 3.0, 4.0};
    for (int node = 0; node <= 4; ++node) {
        problem->spring[Slot(node)] = 1.0;
        problem->load[Slot(node)] = loads[node];
    }
    return problem;
}

const char* const kTableHeading = "\n   STA I      X";

// Deflections that overflow (a load of 1E300 on springs of 1E-300) must stop the analysis with a
// message, never reach the results table as fields of asterisks.
TEST(IterateProblemTest, OverflowingDeflectionsStopTheAnalysisBeforeAnyResults) {
    auto problem = SpringWall();
    problem->load[Slot(2)] = 1.0e300;
    problem->spring[Slot(2)] = 1.0e-300;
    AnalysisRun run(std::move(problem));
    try {
        IterateProblem(*run.ctx);
        FAIL() << "no stop";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.report_text(),
                  "\n\n     ERROR STOP -- THE DEFLECTION OF ITERATION 1 IS NOT A FINITE NUMBER: "
                  "THE STIFFNESS, "
                  "LOADS, SPRINGS, P-Y CURVES OR INCREMENT LENGTH OF THE DATA ARE OF MAGNITUDES NO "
                  "WALL CAN HAVE\n");
    }
    EXPECT_EQ(run.report.str().find("RESULTS -- ITERATION"), std::string::npos);
    EXPECT_EQ(run.notes.str().find("****"), std::string::npos);
}

TEST(IterateProblemTest, LinearWallClosesInTheSecondIteration) {
    AnalysisRun run(SpringWall());
    IterateProblem(*run.ctx);
    EXPECT_EQ(run.MonitorRows(),
              (std::vector<std::string>{
                  "      1       NO          5   0.100E+01 0.200E+01 0.300E+01 0.400E+01 0.000E+00",
                  "      2       NO          0   0.100E+01 0.200E+01 0.300E+01 0.400E+01 "
                  "0.000E+00"}));
    const IterationOutcome& outcome = run.problem().outcome;
    EXPECT_EQ(outcome.iterations, 2);
    EXPECT_FALSE(outcome.off_curve);
    EXPECT_EQ(outcome.beyond_max_count, 0);
    EXPECT_EQ(outcome.not_closed_count, 0);
    EXPECT_EQ(run.report.str().rfind(std::string("\n\n     RESULTS -- ITERATION  2\n"
                                                 "     --------------------\n") +
                                         kTableHeading,
                                     0),
              0u);
    // Results cover nodes −1..N+1, entry k+1 holding node k.
    const std::vector<ResultRow>& results = run.problem().results;
    ASSERT_EQ(results.size(), 7u);
    for (int node = 0; node <= 4; ++node) {
        EXPECT_EQ(results[node + 1].deflection, run.problem().load[Slot(node)]);
        EXPECT_EQ(results[node + 1].depth, node);
    }
}

// Springs and loads near the largest double overflow the solution into NaN deflections, which
// compare false with everything; such a wall must be reported as failed, never as closed.
TEST(IterateProblemTest, MaximumDeflectionExceededInTheFirstIterationStopsAtOnce) {
    auto problem = SpringWall();
    problem->geometry.max_deflection = 2.5;  // nodes 3 and 4 (w = 3, 4) exceed it
    AnalysisRun run(std::move(problem));
    IterateProblem(*run.ctx);
    ASSERT_EQ(run.MonitorRows().size(), 1u);
    EXPECT_EQ(run.problem().outcome.iterations, 1);
    EXPECT_EQ(run.problem().outcome.beyond_max_count, 2);
    EXPECT_EQ(run.problem().outcome.not_closed_count, 5);
    EXPECT_EQ(run.report.str().rfind(
                  std::string("\n\n     RESULTS -- ITERATION  1\n     --------------------\n"
                              "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   2  *** "
                              "STATIONS *****\n"
                              "\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE "
                              "*****\n") +
                      kTableHeading,
                  0),
              0u);
    EXPECT_EQ(run.problem().results[4].deflection, 3.0);
}

// Where the iteration stops on the spring wall (w = 0.5, 1, 2, 3, 4 at nodes 0..4 from the first
// solution on): a deflection exactly at the maximum is allowed, a change exactly equal to the
// tolerance is closed. With moment–EI sets the soil's closure is followed by one more solution
// against the deflections of the stiffness update (here a set that leaves EI at zero).
struct StopCase {
    const char* name;
    double max_deflection;
    double tolerance;
    bool moment_ei_set;
    IterationOutcome outcome;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class IterationStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(IterationStopTest, StopsAtTheRightIterationWithTheRightCounts) {
    const StopCase& c = GetParam();
    auto problem = SpringWall();
    problem->geometry.max_deflection = c.max_deflection;
    problem->geometry.closure_tolerance = c.tolerance;
    if (c.moment_ei_set) {
        MomentEiCurve& curve = problem->moment_ei[problem->moment_ei_count++];
        curve.from_node = 0;
        curve.to_node = 4;
        curve.point_count = 2;
        curve.moment = {0, 10};
        curve.ei = {0, 0};
    }
    AnalysisRun run(std::move(problem));
    IterateProblem(*run.ctx);
    const IterationOutcome& outcome = run.problem().outcome;
    EXPECT_EQ(outcome.iterations, c.outcome.iterations);
    EXPECT_EQ(outcome.beyond_max_count, c.outcome.beyond_max_count);
    EXPECT_EQ(outcome.not_closed_count, c.outcome.not_closed_count);
    EXPECT_EQ(run.MonitorRows().size(), static_cast<std::size_t>(c.outcome.iterations));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, IterationStopTest,
    ::testing::Values(
        StopCase{"DeflectionAtTheMaximumIsAllowed", 3.0, 1e-5, false, {1, false, 1, 5}},
        StopCase{"ChangeEqualToTheToleranceIsClosed", 100.0, 4.0, false, {1, false, 0, 0}},
        StopCase{"ChangeAboveTheToleranceIsNot", 100.0, 3.5, false, {2, false, 0, 0}},
        StopCase{"BothLimitsMetExactly", 4.0, 4.0, false, {1, false, 0, 0}},
        StopCase{"MomentEiSetsTakeOneMoreSolution", 100.0, 1e-5, true, {3, false, 0, 0}},
        StopCase{"MomentEiRecountUsesTheTolerance", 100.0, 4.0, true, {1, false, 0, 0}}),
    [](const auto& p) { return p.param.name; });

// Node 1 carries no spring but a curve through (−10, 10), (0, 0), (1, −1), (10, −1.9): stiffness
// 1 for deflections up to 1, then 0.1 (Q0 = −0.9). Iteration 1 starts on the first segment
// (w = Q); the load decides where the node ends.
struct CurveCase {
    const char* name;
    double load;
    std::vector<std::string> monitor_flags;  // NO / YES per iteration
    double final_deflection;
    bool off_curve;
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
};

class NonlinearSoilTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(NonlinearSoilTest, IteratesUntilTheNodeStaysOnItsSegment) {
    const CurveCase& c = GetParam();
    auto problem = SpringWall();
    problem->spring[Slot(1)] = 0.0;
    problem->load[Slot(1)] = c.load;
    SoilCurve& curve = problem->curves[problem->curve_count++];
    curve.first_node = curve.last_node = 1;
    curve.point_count = 4;
    curve.y = {-10, 0, 1, 10};
    curve.p = {10, 0, -1, -1.9};
    AnalysisRun run(std::move(problem));
    IterateProblem(*run.ctx);

    const auto rows = run.MonitorRows();
    ASSERT_EQ(rows.size(), c.monitor_flags.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].substr(14, 3), c.monitor_flags[i] == "NO" ? "NO " : "YES") << i;
    }
    EXPECT_EQ(run.problem().outcome.iterations, static_cast<int>(rows.size()));
    EXPECT_EQ(run.problem().outcome.off_curve, c.off_curve);
    EXPECT_EQ(run.problem().outcome.not_closed_count, 0);
    EXPECT_NEAR(testing::W(run.problem(), 1), c.final_deflection, 1e-9);
    const bool off_line =
        run.report.str().find("***** DEFLECTION OFF Q - W CURVES *****") != std::string::npos;
    EXPECT_EQ(off_line, c.off_curve);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, NonlinearSoilTest,
    ::testing::Values(
        // w = −2 on the first segment at once.
        CurveCase{"StaysOnFirstSegment", -2.0, {"NO", "NO"}, -2.0, false},
        // 1.5 → (1.5 − 0.9)/0.1 = 6 on the second segment.
        CurveCase{"MovesToSecondSegment", 1.5, {"NO", "NO", "NO"}, 6.0, false},
        // 3 → (3 − 0.9)/0.1 = 21, beyond the last point: the segment is extended.
        CurveCase{"EndsBeyondTheCurve", 3.0, {"NO", "NO", "YES"}, 21.0, true}),
    [](const auto& p) { return p.param.name; });

TEST(IterateProblemTest, SofteningSoilThatNeverClosesStopsAfterOneHundredIterations) {
    // Curve through (−10, 10), (1, −1), (10, 8): stiffness 1 up to w = 1, then −1 (Q0 = −2).
    // Under Q = 2 the node jumps between w = 2 and w = 0 for ever.
    auto problem = SpringWall();
    problem->spring[Slot(1)] = 0.0;
    problem->load[Slot(1)] = 2.0;
    SoilCurve& curve = problem->curves[problem->curve_count++];
    curve.first_node = curve.last_node = 1;
    curve.point_count = 3;
    curve.y = {-10, 1, 10};
    curve.p = {10, -1, 8};
    AnalysisRun run(std::move(problem));
    IterateProblem(*run.ctx);
    const auto rows = run.MonitorRows();
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[98],
              "     99       NO          1   0.200E+01 0.200E+01 0.300E+01 0.400E+01 "
              "0.000E+00");
    EXPECT_EQ(rows[99],
              "    100       NO          1   0.000E+00 0.200E+01 0.300E+01 0.400E+01 "
              "0.000E+00");
    EXPECT_EQ(run.problem().outcome.iterations, 100);
    EXPECT_EQ(run.problem().outcome.not_closed_count, 1);
    EXPECT_NE(run.report.str().find("     RESULTS -- ITERATION100\n"), std::string::npos);
    EXPECT_NE(run.report.str().find("SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE"),
              std::string::npos);
}

TEST(IterateProblemTest, CurvesOutOfOrderStopBeforeAnySolution) {
    auto problem = SpringWall();
    for (int node : {3, 2}) {
        SoilCurve& curve = problem->curves[problem->curve_count++];
        curve.first_node = curve.last_node = node;
        curve.point_count = 3;
        curve.y = {-1, 0, 1};
        curve.p = {1, 0, -1};
        curve.continuation = 1;
    }
    AnalysisRun run(std::move(problem));
    try {
        IterateProblem(*run.ctx);
        FAIL() << "curves out of order were accepted";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.report_text(), "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");
    }
    EXPECT_EQ(run.notes.str(), "");
    EXPECT_EQ(run.report.str(), "");
}

TEST(IterateProblemTest, WallBeyondTheStationStorageIsRejected) {
    auto problem = testing::MakeWall(kMaxIncrements + 1, 1.0);
    AnalysisRun run(std::move(problem));
    EXPECT_THROW(IterateProblem(*run.ctx), AnalysisStop);
    EXPECT_EQ(run.notes.str(), "");
}

// A cantilever under an end couple carries the same moment T at every node, whatever its
// stiffness. With a cracking section — EI 100 up to M = 10, falling linearly to 50 at M = 20 —
// the secant rigidity at M = 16 is 100 − 50·0.6 = 70, and the top deflects by T·L²/(2·70).
TEST(IterateProblemTest, MomentEiCurvesBringTheStiffnessToTheMoment) {
    constexpr int kN = 100;
    constexpr double kLength = 10.0;
    constexpr double kTorque = 16.0;
    auto problem = testing::MakeWall(kN, kLength / kN);
    testing::AddRange(problem->ei, 0, kN, 100.0);
    testing::AddCouple(*problem, 0, kTorque);
    testing::AddSpecified(*problem, 3, kN, 0.0, 0.0);
    MomentEiCurve& curve = problem->moment_ei[problem->moment_ei_count++];
    curve.from_node = 1;
    curve.to_node = kN - 1;
    curve.point_count = 3;
    curve.moment = {0, 10, 20};
    curve.ei = {100, 100, 50};
    AnalysisRun run(std::move(problem));
    IterateProblem(*run.ctx);

    const IterationOutcome& outcome = run.problem().outcome;
    EXPECT_LT(outcome.iterations, kIterationLimit);
    EXPECT_EQ(outcome.not_closed_count, 0);
    EXPECT_EQ(run.MonitorRows().size(), static_cast<std::size_t>(outcome.iterations));
    const std::vector<ResultRow>& results = run.problem().results;
    for (int node = 1; node < kN; ++node) {
        EXPECT_NEAR(results[node + 1].ei, 70.0, 1e-3) << "node " << node;
        EXPECT_NEAR(results[node + 1].moment, kTorque, 1e-6) << "node " << node;
    }
    const double expected_top = kTorque * kLength * kLength / (2.0 * 70.0);
    EXPECT_NEAR(testing::W(run.problem(), 0), expected_top, 0.005 * expected_top);
    // The wall's input stiffness is left as read.
    EXPECT_EQ(run.problem().ei[Slot(50)], 100.0);
}

}  // namespace
}  // namespace korval
