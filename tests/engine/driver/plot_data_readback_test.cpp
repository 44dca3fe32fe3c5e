// The plot-data file read back in the order the desktop program reads it: block 1, its case code
// telling how many blocks follow, each block's three sections, and nothing left over.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/engine_run.h"
#include "support/test_files.h"

namespace korval {
namespace {

using testing::ReadFile;
using testing::RunEngineOnText;
using testing::SourcePath;

// What one block of the plot-data file shows: its pressure-row count, units codes, the point count
// of each curve, the case code and the five-column result rows; the pressure values and curve
// values are read past but not kept.
struct PlotBlock {
    int pressure_rows = 0;
    int units_code = 0;
    std::vector<int> curve_points;
    int case_code = 0;
    std::vector<std::vector<double>> results;  // depth, deflection, moment, shear, reaction
    int results_units = 0;
};

// Reads the plot text as whitespace-separated tokens; call ReadAll before AtEnd, since the reader
// only moves forward.
class PlotReader {
public:
    explicit PlotReader(const std::string& text) : in_(text) {}

    // The first block's case code is the number of blocks in the file, so a code of 3 reads blocks
    // 2 and 3 after it; a code of 1, 0 or less reads the first block alone.
    std::vector<PlotBlock> ReadAll() {
        std::vector<PlotBlock> blocks{ReadBlock()};
        const int count = blocks.front().case_code;
        for (int b = 2; b <= count; ++b) {
            blocks.push_back(ReadBlock());
        }
        return blocks;
    }
    // Consumes one token if any is left, so a second call would look past it.
    bool AtEnd() {
        std::string token;
        return !(in_ >> token);
    }

private:
    // std::stod throws when the token does not start with a number; a token such as "1.5x" parses
    // only 3 of its 4 characters, and the length check catches that.
    double Real() {
        std::string token;
        if (!(in_ >> token)) {
            throw std::runtime_error("the file ends early");
        }
        std::size_t used = 0;
        const double v = std::stod(token, &used);
        if (used != token.size()) {
            throw std::runtime_error("not a number: " + token);
        }
        return v;
    }
    // 3.0 passes and is returned as 3; 3.5 throws, because truncation changes it.
    int Integer() {
        const double v = Real();
        if (v != static_cast<int>(v)) {
            throw std::runtime_error("not an integer");
        }
        return static_cast<int>(v);
    }
    // Block layout: pressure row count, then four values per row; units code; curve count, then
    // for each curve its depth, point count and point pairs; then case code, result row count,
    // results units and five values per result row.
    PlotBlock ReadBlock() {
        PlotBlock b;
        b.pressure_rows = Integer();
        for (int r = 0; r < b.pressure_rows * 4; ++r) {
            Real();
        }
        b.units_code = Integer();
        const int curves = Integer();
        for (int c = 0; c < curves; ++c) {
            Real();  // depth
            const int points = Integer();
            b.curve_points.push_back(points);
            // Starts below any real value, so the first point always passes.
            double previous_y = -1e300;
            for (int j = 0; j < points; ++j) {
                const double y = Real();
                Real();
                // EXPECT rather than ASSERT, so the read carries on and later counts stay aligned
                // with the file.
                EXPECT_GE(y, previous_y) << "curve points run from the most negative deflection";
                previous_y = y;
            }
        }
        b.case_code = Integer();
        const int rows = Integer();
        b.results_units = Integer();
        for (int r = 0; r < rows; ++r) {
            std::vector<double> row;
            for (int k = 0; k < 5; ++k) {
                row.push_back(Real());
            }
            b.results.push_back(row);
        }
        return b;
    }

    std::istringstream in_;
};

// Parse errors come out as exceptions, which the test framework reports as a failure of the
// calling test.
std::vector<PlotBlock> ReadBack(const char* fixture) {
    const auto out = RunEngineOnText(ReadFile(SourcePath(std::string("tests/engine/driver/fixtures/") + fixture)));
    PlotReader reader(out.plot);
    std::vector<PlotBlock> blocks = reader.ReadAll();
    EXPECT_TRUE(reader.AtEnd()) << "nothing follows the last block";
    return blocks;
}

TEST(PlotDataReadBack, OneProblem) {
    const auto blocks = ReadBack("english_one_problem.kv4d");
    ASSERT_EQ(blocks.size(), 1u);
    const PlotBlock& b = blocks[0];
    EXPECT_EQ(b.case_code, 1);
    EXPECT_EQ(b.pressure_rows, 3);
    EXPECT_EQ(b.units_code, 1);
    EXPECT_EQ(b.curve_points, (std::vector<int>{3, 3, 3}));
    ASSERT_EQ(b.results.size(), 22u);  // N + 2 rows: nodes 0 .. N+1
    EXPECT_EQ(b.results.front()[0], 0.0);
    // 22 rows are nodes 0 to 21, so the last depth is 21 increments of 12.0, that is 252.
    EXPECT_DOUBLE_EQ(b.results.back()[0], 21 * 12.0);
    // The specified deflection of 0.5 at the top of the wall (E13.4 keeps four digits).
    EXPECT_NEAR(b.results.front()[1], 0.5, 5e-5);
}

// The case code is the total number of blocks and is repeated in every block, so both blocks carry
// 2.
TEST(PlotDataReadBack, ShortTermAndLongTermPair) {
    const auto blocks = ReadBack("si_long_term.kv4d");
    ASSERT_EQ(blocks.size(), 2u);
    for (const PlotBlock& b : blocks) {
        EXPECT_EQ(b.case_code, 2);
        EXPECT_EQ(b.units_code, 2);
        EXPECT_EQ(b.results_units, 2);
        EXPECT_EQ(b.results.size(), 12u);
    }
}

// This fixture writes no pressure rows and no curves, so each block goes straight from its counts
// to its six result rows.
TEST(PlotDataReadBack, ThreeStages) {
    const auto blocks = ReadBack("other_units_three_stages.kv4d");
    ASSERT_EQ(blocks.size(), 3u);
    for (const PlotBlock& b : blocks) {
        EXPECT_EQ(b.case_code, 3);
        EXPECT_EQ(b.pressure_rows, 0);
        EXPECT_TRUE(b.curve_points.empty());
        EXPECT_EQ(b.results.size(), 6u);
    }
    // Each stage carries its own load at the top (1, 2, 3 F), so each block holds its own rows.
    EXPECT_NE(blocks[0].results[0][1], blocks[1].results[0][1]);
    EXPECT_NE(blocks[1].results[0][1], blocks[2].results[0][1]);
}

}  // namespace
}  // namespace korval
