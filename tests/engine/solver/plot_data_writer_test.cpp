// The plot-data sections as the graphs read them: fixed record layouts character for character,
// free-form items by their values.
#include "solver/plot_data_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace korval {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

TEST(PlotDataWriterTest, PressureSectionCountThenRowsWithNoZeroSoilPart) {
    std::ostringstream none;
    WritePressureSection(none, {});
    EXPECT_EQ(none.str(), "0\n");

    // Depth, total, soil part, surcharge part in (4(2X, E10.3)); a zero soil part stands as 1.0E-7.
    const std::vector<PressurePlotRow> rows = {{12.5, -3.75, 0.0, 1234.5}, {250.0, 7.5, 2.5, 5.0}};
    std::ostringstream out;
    WritePressureSection(out, rows);
    EXPECT_EQ(out.str(),
              "2\n"
              "   0.125E+02  -0.375E+01   0.100E-06   0.123E+04\n"
              "   0.250E+03   0.750E+01   0.250E+01   0.500E+01\n");
}

TEST(PlotDataWriterTest, CurveSectionHeadingAndCurvesFixedOrFree) {
    const std::vector<double> y = {-0.5, 0.0, 0.25};
    const std::vector<double> p = {20.0, 0.0, -7.125};
    std::ostringstream out;
    WriteCurveSectionHeading(out, 2, 2);
    WriteCurve(out, 123.456, y, p, true);  // generated curves: (1X, F10.2, 1X, I5)
    WriteCurve(out, 72.0, y, p, false);    // with user curves: free form
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(Tokens(lines[0]), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(lines[1], "     123.46     3");
    const auto free_heading = Tokens(lines[5]);
    ASSERT_EQ(free_heading.size(), 2u);
    EXPECT_EQ(std::stod(free_heading[0]), 72.0);
    EXPECT_EQ(free_heading[1], "3");
    // Points y, p from the most negative deflection, as given (no factor h), one pair a line.
    for (std::size_t curve : {2u, 6u}) {
        for (std::size_t j = 0; j < 3; ++j) {
            const auto point = Tokens(lines[curve + j]);
            ASSERT_EQ(point.size(), 2u);
            EXPECT_EQ(std::stod(point[0]), y[j]);
            EXPECT_EQ(std::stod(point[1]), p[j]);
        }
    }
}

TEST(PlotDataWriterTest, ResultSectionHeadingAndRowsOfDepthDeflectionMomentShearReaction) {
    ResultBlock block;
    block.units_code = 1;
    // depth, deflection, slope, moment, shear, net reaction, EI: slope and EI are not plotted.
    block.rows = {{0.0, 0.0123456, 99.0, -1500.7, 2.25e-5, 0.0, 77.0},
                  {12.0, -0.5, 99.0, 0.0, 1.0e10, -3.25, 77.0}};
    std::ostringstream out;
    WriteResultSection(out, 3, block);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Tokens(lines[0]), (std::vector<std::string>{"3", "2", "1"}));
    // (5(1X, E13.4))
    EXPECT_EQ(lines[1], "    0.0000E+00    0.1235E-01   -0.1501E+04    0.2250E-04    0.0000E+00");
    EXPECT_EQ(lines[2], "    0.1200E+02   -0.5000E+00    0.0000E+00    0.1000E+11   -0.3250E+01");
}

}  // namespace
}  // namespace korval
