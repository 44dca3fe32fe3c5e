// The results section and the monitor rows, character for character.
#include "solver/results_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace korval {
namespace {

// The heading line is compared verbatim, including the space before its line end and the quote
// mark after SLOPE.
const char* const kHeading =
    "   STA I      X         DEFL.       SLOPE'      MOMENT      SHEAR    NET REACT/STA    EI \n";
// The two literals join into one underline line; the split is only for line length.
const char* const kUnderline =
    "   ------    ----        ----       -----'      ------      ------    ---------    "
    "----------\n";

// Prints the whole section into a string, with the labels UnitLabelsFor gives for the code, so
// each test compares the section as a single string.
std::string Section(const IterationOutcome& outcome, int units_code,
                    const std::vector<ResultRow>& rows) {
    std::ostringstream out;
    PrintResults(out, outcome, UnitLabelsFor(units_code), rows);
    return out.str();
}

// One case per units code, with the expected units line given without its line end, which the test
// adds.
struct UnitsCase {
    const char* name;
    int units_code;
    const char* units_line;
    // Lets gtest name the case in failure messages instead of dumping the struct's bytes.
    friend void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }
};

class ResultsTableTest : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(ResultsTableTest, ClosedSolutionPrintsHeadingUnitsAndOneRowPerWallNode) {
    const UnitsCase& c = GetParam();
    // Nodes −1, 0, 1, 2: only 0 and 1 are wall nodes of a one-increment wall.
    std::vector<ResultRow> rows(4);
    // The 99 in the two outer rows would show in the text if a row beyond the wall were printed,
    // so expecting exactly two rows catches that.
    rows[0].deflection = 99.0;
    // The seven values print in this order under X, DEFL., SLOPE', MOMENT, SHEAR, NET REACT/STA
    // and EI. The station number printed is the vector index minus one, so rows[1] prints as
    // station 0.
    rows[1] = {0.0, 0.0123, -0.5, 1500.0, -2.5e-4, 0.0, 3.0e7};
    // Mantissas print in [0.1, 1), so the exponent is one above scientific notation: 1.0e-12
    // prints as 0.100E-11 and -0.001 as -0.100E-02.
    rows[2] = {2.5, -1.0, 0.0, -0.001, 12.0, 1.0e-12, 1.5e7};
    rows[3].deflection = 99.0;
    const std::string expected =
        std::string("\n\n     RESULTS -- ITERATION  2\n     --------------------\n\n") + kHeading +
        c.units_line + "\n" + kUnderline +
        "     0   0.000E+00   0.123E-01  -0.500E+00   0.150E+04  -0.250E-03   0.000E+00   "
        "0.300E+08\n"
        "     1   0.250E+01  -0.100E+01   0.000E+00  -0.100E-02   0.120E+02   0.100E-11   "
        "0.150E+08\n";
    // With iteration 2, a false flag and zeros in the last two fields, no status lines are
    // printed, so the table heading follows the iteration underline directly.
    EXPECT_EQ(Section({2, false, 0, 0}, c.units_code, rows), expected);
}

// Code 7, outside 1 to 3, expects the same generic L and F labels as code 3.
INSTANTIATE_TEST_SUITE_P(
    Units, ResultsTableTest,
    ::testing::Values(
        UnitsCase{"English", 1,
                  "             IN          IN                    LBS-IN        LBS        LBS  "
                  "     LBS-IN**2"},
        UnitsCase{"SI", 2,
                  "              M           M                     KN- M         KN         KN  "
                  "      KN- M**2"},
        UnitsCase{"Consistent", 3,
                  "              L           L                      F- L          F          F  "
                  "       F- L**2"},
        UnitsCase{"AnyOtherCode", 7,
                  "              L           L                      F- L          F          F  "
                  "       F- L**2"}),
    [](const auto& p) { return p.param.name; });

struct OutcomeCase {
    const char* name;
    IterationOutcome outcome;
    const char* lines;  // between the iteration heading and the table heading
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class OutcomeLinesTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeLinesTest, PrintsTheLinesOfTheOutcomeInOrder) {
    const OutcomeCase& c = GetParam();
    // Only the status lines are checked here, so the units code and the three zeroed rows are
    // arbitrary.
    const std::string text = Section(c.outcome, 1, std::vector<ResultRow>(3));
    std::string number = std::to_string(c.outcome.iterations);
    // Right-justifies the count in three places: 2 becomes "  2", while 100 gets no padding.
    number.insert(0, 3 - number.size(), ' ');  // I3
    const std::string head =
        "\n\n     RESULTS -- ITERATION" + number + "\n     --------------------\n";
    // Asserting stops the test before the substr arithmetic below relies on head.size().
    ASSERT_EQ(text.substr(0, head.size()), head);
    // The status lines are whatever lies between the iteration heading and the line end before the
    // table heading. In the Closed case that is nothing, so the expected text is empty.
    const std::size_t table = text.find("\n   STA I");
    ASSERT_NE(table, std::string::npos);
    EXPECT_EQ(text.substr(head.size(), table - head.size()), c.lines);
}

// Each status line starts with a line end, which leaves a blank line before it.
const char* const kOff = "\n     ***** DEFLECTION OFF Q - W CURVES *****\n";
const char* const kNotClosed =
    "\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n";

// AllThree fixes the order: off-curve, then exceeded, then not closed. The station count sits in a
// four-wide field ("   3", "  12"); the 12345 case overflows it, so the field prints four
// asterisks, which together with the "***" before it read as seven.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeLinesTest,
    ::testing::Values(
        OutcomeCase{"Closed", {3, false, 0, 0}, ""}, OutcomeCase{"OffCurve", {5, true, 0, 0}, kOff},
        OutcomeCase{"NotClosed", {100, false, 0, 17}, kNotClosed},
        OutcomeCase{"ExceededInFirstIteration",
                    {1, false, 3, 7},
                    "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   3  *** STATIONS "
                    "*****\n\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n"},
        OutcomeCase{"AllThree",
                    {4, true, 12, 12},
                    "\n     ***** DEFLECTION OFF Q - W CURVES *****\n"
                    "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***  12  *** STATIONS "
                    "*****\n\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n"},
        OutcomeCase{"CountTooWideForItsField",
                    {1, false, 12345, 0},
                    "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT *******  *** STATIONS "
                    "*****\n"}),
    [](const auto& p) { return p.param.name; });

TEST(MonitorRowTest, BothLayoutsAndZeroBelowAShortWall) {
    // Value-initialization zeroes every slot, so any slot outside nodes 0 to 6 reads zero.
    StationArray w{};
    for (int node = 0; node <= 6; ++node) {
        // Node n holds 0.001·(n+1), so each printed number names its node: node 1 prints 0.200E-02
        // and node 5 prints 0.600E-02.
        w[Slot(node)] = 0.001 * (node + 1);
    }
    std::ostringstream out;
    // The false flag prints NO. With 10 increments, nodes 1 to 5 are all on the wall, so all five
    // values print.
    WriteMonitorRow(out, 1, false, 5, w, 10);
    WriteMonitorRow(out, 12, true, 0, w, 3);  // nodes 4 and 5 lie below a 3-increment wall
    EXPECT_EQ(out.str(),
              "      1       NO          5   0.200E-02 0.300E-02 0.400E-02 0.500E-02 0.600E-02\n"
              "     12       YES         0   0.200E-02 0.300E-02 0.400E-02 0.000E+00 0.000E+00\n");
}

}  // namespace
}  // namespace korval
