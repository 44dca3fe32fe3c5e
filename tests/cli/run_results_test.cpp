// Reading the engine's results file: damaged lines and values that are not finite numbers are
// refused with the line, never passed on into JSON or CSV.
#include "core/run_results.h"

#include <gtest/gtest.h>

#include <string>

namespace korval::cli {
namespace {

// One well-formed results file holding one problem, one record per line keyed by its first word.
// Counted from 1, the lines run KORVAL RESULTS 1, PROBLEM 2, PRESSURE 3, CURVE 4, MONITOR 5, NODE
// 6, SPRING 7, LOADED 8, WARNING 9, SOLVED 10 and END OF RESULTS 11. The line numbers in the
// damage messages below rest on these positions.
constexpr const char* kGood =
    "KORVAL RESULTS 1\n"
    "PROBLEM 2\n"
    "PRESSURE 0 1.5 1.5 0\n"
    "CURVE 3 1 0.9 2 -0.1 5 0.1 -5\n"
    "MONITOR 1 0 2 0.25 0.1 0.2 0.3 0.4 0.5\n"
    "NODE 0 0 0.125 -0.001 0 0 0 35910\n"
    "SPRING 0 3000 0.5 1 2 1 0.25 2 0.75\n"
    "LOADED 0 10 0 0 0 -5 5\n"
    "WARNING DEFLECTION OFF Q - W CURVES\n"
    "SOLVED\n"
    "END OF RESULTS\n";

// Each check reads a field from a different kind of line, so a misread of any record kind fails
// here.
TEST(RunResultsFile, ReadsEveryItem) {
    std::string error;
    const auto run = ReadRunResultsFile(kGood, error);
    ASSERT_TRUE(run) << error;
    EXPECT_TRUE(run->complete);
    ASSERT_EQ(run->problems.size(), 1u);
    const ProblemResults& pb = run->problems[0];
    EXPECT_EQ(pb.units_code, 2);
    EXPECT_TRUE(pb.solved);
    ASSERT_EQ(pb.curves.size(), 1u);
    // CURVE gives a point count of 2 and then that many (x, y) pairs, so points[1] is (0.1, -5).
    EXPECT_EQ(pb.curves[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(pb.curves[0].points[1].second, -5.0);
    ASSERT_EQ(pb.springs.size(), 1u);
    EXPECT_TRUE(pb.springs[0].beyond);
    // The SPRING line ends with a count of 2 and two (int, double) pairs; curves[1] is the second
    // pair, (2, 0.75).
    EXPECT_EQ(pb.springs[0].curves[1], (std::pair<int, double>{2, 0.75}));
    EXPECT_DOUBLE_EQ(pb.loaded[0].shear_below, 5.0);
    EXPECT_EQ(pb.warnings, std::vector<std::string>{"DEFLECTION OFF Q - W CURVES"});
    EXPECT_DOUBLE_EQ(pb.monitor[0].top[4], 0.5);
    // Each CSV row, the header included, ends in CRLF, and the NODE values come out as they stand
    // in the file.
    EXPECT_EQ(NodesCsv(pb),
              "node,depth (m),deflection (m),slope (rad),moment (kN-m),shear (kN),net reaction "
              "(kN),EI (kN-m2)\r\n"
              "0,0,0.125,-0.001,0,0,0,35910\r\n");
}

TEST(RunResultsFile, DamageIsRefusedWithItsLine) {
    const std::string good = kGood;
    struct Case {
        std::string from, to, message;
    };
    const Case cases[] = {
        {"NODE 0 0 0.125", "NODE 0 0 nan",
         "line 6 of the results file: a value is not a finite number (nan)"},
        {"PRESSURE 0 1.5", "PRESSURE 0 inf",
         "line 3 of the results file: a value is not a finite number (inf)"},
        {"CURVE 3 1 0.9 2 -0.1 5 0.1 -5", "CURVE 3 1 0.9 3 -0.1 5 0.1 -5",
         "line 4 of the results file: a number is missing or damaged"},
        {"SPRING 0 3000 0.5 1 2", "SPRING 0 3000 0.5 7 2",
         "line 7 of the results file: a count or number is missing or out of range"},
        {"SOLVED", "SOLVED 1",
         "line 10 of the results file: the line holds more items than it should"},
        {"WARNING", "WHATEVER",
         "line 9 of the results file: an unknown line \"WHATEVER DEFLECTION OFF Q - W CURVES\""},
        {"KORVAL RESULTS 1", "KORVAL RESULTS 2",
         "the engine's results file is not one this korval reads"},
        {"END OF RESULTS\n", "END OF RESULTS\nNODE 1",
         "line 12 of the results file: data after its end"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // find takes the first occurrence, so each `from` must occur in kGood. If it did not, find
        // would return npos and replace would throw std::out_of_range.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(ReadRunResultsFile(text, error)) << c.to;
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    // Empty text has no line to name and gets its own message.
    EXPECT_FALSE(ReadRunResultsFile("", error));
    EXPECT_EQ(error, "the engine wrote no results file");
}

}  // namespace
}  // namespace korval::cli
