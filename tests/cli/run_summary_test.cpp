// Reading a run's outputs back into per-problem summaries.
#include "core/run_summary.h"

#include <gtest/gtest.h>

namespace korval::cli {
namespace {

// The report heading; the first report below holds it twice and yields two problems.
const std::string kBanner = " KORVAL - A PROGRAM FOR THE ANALYSIS OF FLEXIBLE RETAINING STRUCTURES\n VERSION 2013\n\n\n";

// Problem 1's title is the first non-blank line after the heading, with its surrounding blanks
// dropped. Its iteration count 7 comes from "ITERATION  7", and problem 2's count of 100 comes
// from "ITERATION100", where the number touches the word.
TEST(RunSummary, OutcomeLinesAndExtremesOfEachProblem) {
    const std::string report =
        kBanner + "\n      First wall   \n" +
        "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  =  1\n"
        "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  1\n"
        "\n\n     RESULTS -- ITERATION  7\n     --------------------\n" + "\n\n" + kBanner +
        "\n      Long Term :  First wall\n\n\n     RESULTS -- ITERATION100\n"
        "\n     ***** DEFLECTION OFF Q - W CURVES *****\n"
        "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***  12  *** STATIONS *****\n"
        "\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n"
        "\n\n\n     END OF ANALYSIS                             \n";
    // Problem 1: no pressure rows, 2 curves (one user, one generated), 3 result rows (N = 1).
    // Problem 2: one pressure row, no curves.
    const std::string plot =
        "0\n2 2\n 1.0 2\n-1 -1\n1 1\n 3.00 3\n-1 -1\n0 0\n1 1\n"
        "2 3 2\n 0.0 0.01 0.0 5.0 1.0\n 1.0 -0.03 -7.0 -2.0 1.0\n 2.0 0.5 99.0 99.0 1.0\n"
        "1\n 1 1 1 0\n2 0\n"
        "2 3 2\n 0.0 0.2 1.0 1.0 1.0\n 1.0 0.1 2.0 -3.0 1.0\n 2.0 0.0 0.0 0.0 0.0\n";
    const RunSummary run = SummariseRun(report, plot);
    ASSERT_EQ(run.problems.size(), 2u);
    EXPECT_TRUE(run.ended);
    const ProblemSummary& a = run.problems[0];
    EXPECT_EQ(a.title, "First wall");
    EXPECT_EQ(a.iterations, 7);
    // A problem whose report has none of the warning lines comes out as "closed".
    EXPECT_EQ(a.Outcome(), "closed");
    // Two curves in all, one user-specified and one generated, so GeneratedCurves gives 1.
    EXPECT_EQ(a.curves_total, 2);
    EXPECT_EQ(a.GeneratedCurves(), 1);
    // The row one increment below the wall (last row) is not part of the wall's results.
    EXPECT_DOUBLE_EQ(a.deflection.value, -0.03);
    EXPECT_DOUBLE_EQ(a.deflection.depth, 1.0);
    EXPECT_DOUBLE_EQ(a.moment.value, -7.0);
    // Each extreme is the wall row of largest magnitude, kept with its sign. Shear takes 5.0 at
    // depth 0 over -2.0, deflection takes -0.03 over 0.01, and the 99.0 row lies below the wall
    // and is excluded.
    EXPECT_DOUBLE_EQ(a.shear.value, 5.0);
    EXPECT_DOUBLE_EQ(a.shear.depth, 0.0);
    const ProblemSummary& b = run.problems[1];
    EXPECT_EQ(b.title, "Long Term :  First wall");
    EXPECT_EQ(b.iterations, 100);
    EXPECT_TRUE(b.off_curve);
    EXPECT_EQ(b.beyond_max_count, 12);
    EXPECT_TRUE(b.not_closed);
    // off_curve and not_closed are also set, yet Outcome reports the exceeded deflection, so that
    // line outranks the other two.
    EXPECT_EQ(b.Outcome(), "maximum allowable deflection exceeded");
    EXPECT_DOUBLE_EQ(b.shear.value, -3.0);
    EXPECT_EQ(b.GeneratedCurves(), 0);
}

// A STOP message spread over several report lines is joined with single spaces into one string,
// and it goes to the problem whose heading came before it.
TEST(RunSummary, StopsBelongToTheProblemTheyEnd) {
    const std::string report = kBanner + "\n      Wall\n\n\n     STOP 1\n     THE FREE HEIGHT MUST LIE ABOVE\n"
                                         "     THE BOTTOM OF THE LAST LAYER.\n\n\n\n     END OF ANALYSIS\n";
    const RunSummary run = SummariseRun(report, "0\n");
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_EQ(run.problems[0].stop, "STOP 1 THE FREE HEIGHT MUST LIE ABOVE THE BOTTOM OF THE LAST LAYER.");
    // Plot data "0\n" holds no problem, so plot_read stays false.
    EXPECT_FALSE(run.problems[0].plot_read);

    // A report with no heading at all still yields one problem to carry the ERROR STOP.
    const RunSummary none = SummariseRun("\n\n     ERROR STOP -- THE DATA FILE x CANNOT BE OPENED\n\n\n\n     END OF ANALYSIS\n", "1 0 0\n");
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_EQ(none.problems[0].stop, "ERROR STOP -- THE DATA FILE x CANNOT BE OPENED");
}

}  // namespace
}  // namespace korval::cli
