// The run over the problems of a file: continuation codes, headings, the plot-data sections of
// every problem, and earth pressure onto the nodes.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../common/comma_locale.h"
#include "common/analysis_stop.h"
#include "common/run_context.h"
#include "driver/earth_pressure_loading.h"
#include "driver/run_sequence.h"
#include "support/engine_run.h"
#include "support/test_files.h"
#include "test_problem.h"

namespace korval {
namespace {

using testing::RunEngineOnText;
using testing::TestProblem;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ContinuationCodes, StageCountEndsTheRunEvenWhenItIsNine) {
    TestProblem p;
    p.stage_count = 9;
    p.continuation = 9;
    TestProblem never = p;
    const auto out = RunEngineOnText(p.Text() + never.Text());
    EXPECT_EQ(Count(out.report, " VERSION 2013"), 1);
    EXPECT_NE(out.report.find("Stage No : 1  Test wall"), std::string::npos);
}

TEST(ContinuationCodes, LongTermProblemFollowsCodeNine) {
    TestProblem first;
    first.title = "Short term title";
    first.continuation = 9;
    TestProblem second;
    second.title = "ignored";
    const auto out = RunEngineOnText(first.Text() + second.Text());
    EXPECT_EQ(Count(out.report, " VERSION 2013"), 2);
    EXPECT_EQ(Count(out.report, "      Long Term :  Short term title"), 2);  // echo and results headings
    EXPECT_EQ(out.report.find("ignored"), std::string::npos);
    EXPECT_TRUE(out.report.ends_with("     END OF ANALYSIS                             \n"));
}

TEST(ContinuationCodes, TitleIsCutAtSeventyAndPadded) {
    TestProblem p;
    p.title = std::string(69, 'A') + "BC";
    const auto out = RunEngineOnText(p.Text());
    EXPECT_NE(out.report.find("      " + std::string(69, 'A') + "B\n"), std::string::npos);
    EXPECT_EQ(out.report.find("BC"), std::string::npos);
    p.title = "Short";
    EXPECT_NE(RunEngineOnText(p.Text()).report.find("      Short" + std::string(65, ' ') + "\n"), std::string::npos);
}

// The plot-data file as blocks: section 1 count line, section 2 heading line, section 3 heading.
TEST(PlotDataFile, ProblemWithoutPressureOrCurvesWritesEmptySections) {
    TestProblem p;
    p.units = 2;
    const auto out = RunEngineOnText(p.Text());
    EXPECT_EQ(out.plot.substr(0, 6), "0\n2 0\n");
}

TEST(PlotDataFile, ThreeStagesGiveThreeBlocksWithCaseCodeThree) {
    std::string text;
    for (int k = 1; k <= 3; ++k) {
        TestProblem p;
        p.stage_count = 3;
        p.continuation = k;
        text += p.Text();
    }
    const auto out = RunEngineOnText(text);
    EXPECT_EQ(Count(out.plot, "0\n1 0\n"), 3);
    const std::regex block_heading("(^|\n)3 [0-9]+ 1\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(out.plot.begin(), out.plot.end(), block_heading), std::sregex_iterator()), 3);
    EXPECT_EQ(Count(out.report, "Stage No : 3  Test wall"), 2);
}

TEST(PlotDataFile, UserPressureRowsCarryTheUserValueAsSoilPart) {
    TestProblem p;
    p.earth_pressure_option = 1;
    p.pressure = {"0 0", "60 2.5", "120 5"};
    const auto out = RunEngineOnText(p.Text());
    EXPECT_EQ(out.plot.substr(0, out.plot.find("1 0\n")),
              "3\n"
              "   0.000E+00   0.000E+00   0.100E-06   0.000E+00\n"
              "   0.600E+02   0.250E+01   0.250E+01   0.000E+00\n"
              "   0.120E+03   0.500E+01   0.500E+01   0.000E+00\n");
}

TEST(PlotDataFile, UserCurvesAreWrittenWithTheirMultipliersInFreeForm) {
    TestProblem p;
    p.py_option = 1;
    p.user_curves = {{"6 2 2.0 0.5", "-1 -10", "1 10"}};
    const auto out = RunEngineOnText(p.Text());
    EXPECT_NE(out.plot.find("0\n1 1\n7.20000000E+01 2\n-5.00000000E-01 -2.00000000E+01\n5.00000000E-01 2.00000000E+01\n"),
              std::string::npos)
        << out.plot;
}

// Earth pressure rows (totals already times h) onto the nodes.
class PressureOntoNodes : public ::testing::Test {
protected:
    Problem pb;
    void SetUp() override {
        pb.geometry.increments = 20;
        pb.geometry.increment_length = 0.3;
    }
    void Rows(std::initializer_list<std::pair<double, double>> rows) {
        pb.pressure_count = 0;
        for (auto [depth, total] : rows) {
            pb.pressure[static_cast<std::size_t>(pb.pressure_count++)] = PressureRow{depth, total, 0.0, 0.0};
        }
    }
    double Load(int node) const { return pb.load[static_cast<std::size_t>(Slot(node))]; }
};

TEST_F(PressureOntoNodes, TableEndingBetweenNodesLoadsUpToTheNearestNode) {
    // Linear 10 per unit depth to 10.4 h: nodes 1..10 get 10·i·h, node 11 nothing, node 0 nothing.
    Rows({{0.0, 0.0}, {10.4 * 0.3, 10.0 * 10.4 * 0.3}});
    DistributePressureOntoNodes(pb);
    EXPECT_DOUBLE_EQ(Load(0), 0.0);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_NEAR(Load(i), 10.0 * i * 0.3, 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(Load(11), 0.0);
}

TEST_F(PressureOntoNodes, NodeBelowTheLastRowTakesThePressureOfTheNodeAbove) {
    Rows({{0.0, 0.0}, {10.6 * 0.3, 10.6}});  // rounds to node 11, which lies below the table
    DistributePressureOntoNodes(pb);
    EXPECT_NEAR(Load(10), 10.0, 1e-12);
    EXPECT_NEAR(Load(11), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(Load(12), 0.0);
}

TEST_F(PressureOntoNodes, NodesAboveTheFirstRowRiseFromZeroAtTheTop) {
    Rows({{3 * 0.3, 6.0}, {6 * 0.3, 12.0}});
    DistributePressureOntoNodes(pb);
    EXPECT_NEAR(Load(1), 2.0, 1e-12);
    EXPECT_NEAR(Load(2), 4.0, 1e-12);
    EXPECT_NEAR(Load(3), 6.0, 1e-12);
    EXPECT_NEAR(Load(5), 10.0, 1e-12);
}

TEST_F(PressureOntoNodes, RowOnANodeIsFoundWhateverTheRounding) {
    // 0.1 + 0.2 is 0.30000000000000004, just above node 1's depth 0.3: the row at 0.9 (3h) must
    // still give node 3 its own value, and a step at a node uses the row on the node.
    Rows({{0.0, 0.0}, {0.1 + 0.2, 1.0}, {0.9, 7.0}, {0.9, 100.0}});
    DistributePressureOntoNodes(pb);
    EXPECT_NEAR(Load(1), 1.0, 1e-9);
    EXPECT_NEAR(Load(3), 7.0, 1e-9);
}

}  // namespace
}  // namespace korval

namespace korval {
namespace {

// A user's table with a surcharge row: each row gains σh·WA, the SI distance is read in
// millimetres, and the free height is the geometry record's. A line load qL = 10 kN/m at 2000 mm
// from a wall of H = 4 m: m = 0.5, and the row at X = H takes the grid point n = 0.98 below it:
// σh = (4/π)(qL/H)·m²·n/(m² + n²)² = 0.53230 kN/m², times WA = 2.
TEST(PlotDataFile, SurchargeAddsToAUserTableInSiUnits) {
    TestProblem p;
    p.units = 2;
    p.geometry = "10 0.4 1 1E-05 4";
    p.stiffness = {"0 10 1 50000"};
    p.loads = {};
    p.springs = {"10 10 1 1000 0"};
    p.earth_pressure_option = 1;
    p.pressure = {"0 0", "4 5"};
    p.py_option = 2;
    p.soil_block = {"4 2 1 20 20 1 1 0", "0 0 0 0 0 0", "1", "2 10 2000 0", "1", "4 10", "18 0 30 0 20000 0",
                    "18 0 30 0 20000 0"};
    const auto out = RunEngineOnText(p.Text());
    EXPECT_EQ(out.plot.substr(0, out.plot.find("\n2 ")),
              "2\n"
              "   0.000E+00   0.000E+00   0.100E-06   0.000E+00\n"
              "   0.400E+01   0.606E+01   0.500E+01   0.106E+01")
        << out.plot;
}

}  // namespace
}  // namespace korval

namespace korval {
namespace {

// The desktop program runs the engine in its own process, whose C library its windowing toolkit
// has switched to the user's locale. A locale with a decimal comma must change nothing the engine
// reads or writes: the data file, the pressure and curve scratch files read back, the report, the
// plot data and the run notes.
TEST(ProcessLocale, DecimalCommaLocaleChangesNoOutput) {
    for (const char* file : {"examples/cantilever_sheet_pile_sand_si.kv4d",
                             "tests/engine/driver/fixtures/english_one_problem.kv4d"}) {
        const std::string text = testing::ReadFile(testing::SourcePath(file));
        const auto plain = RunEngineOnText(text);
        ASSERT_EQ(plain.report.find("ERROR"), std::string::npos) << file;
        const testing::CommaDecimalLocale comma;
        if (!comma.active()) {
            GTEST_SKIP() << "no locale with a decimal comma can be set on this machine";
        }
        const auto under_comma = RunEngineOnText(text);
        EXPECT_EQ(under_comma.report, plain.report) << file;
        EXPECT_EQ(under_comma.plot, plain.plot) << file;
        EXPECT_EQ(under_comma.notes, plain.notes) << file;
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");  // the caller's locale is given back
    }
}

}  // namespace
}  // namespace korval

namespace korval {
namespace {

// A table reaching far below the wall: the zero pressure there loads nothing and costs no time,
// and a non-zero pressure below the stored nodes stops the analysis.
TEST(PressureFarBelowTheWall, ZeroIsPassedOverAndNonZeroStops) {
    auto pb = std::make_unique<Problem>();
    pb->geometry.increments = 10;
    pb->geometry.increment_length = 1.0;
    pb->pressure_count = 1200;
    for (int k = 0; k < 1199; ++k) {
        pb->pressure[static_cast<std::size_t>(k)] = PressureRow{static_cast<double>(k) / 100.0, 0.0, 0.0, 0.0};
    }
    pb->pressure[1199] = PressureRow{1e10, 0.0, 0.0, 0.0};
    DistributePressureOntoNodes(*pb);
    for (int node = -3; node <= 13; ++node) {
        EXPECT_EQ(pb->load[static_cast<std::size_t>(Slot(node))], 0.0) << node;
    }
    pb->pressure[1199].total = 1.0;  // rises from 0 at 11.98 to 1 at 1e10: non-zero from node 12 on
    try {
        DistributePressureOntoNodes(*pb);
        ADD_FAILURE() << "no stop";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.report_text(), "\n\n     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\n");
    }
}

}  // namespace
}  // namespace korval

namespace korval {
namespace {

// A harness that runs thousands of files in one process builds each run's state in one kept
// storage. Every run must start from the state a run of its own starts from, whatever the run
// before it left behind: a staged file with generated curves, a long-term problem, a run ended
// by a stop in the middle of a stage.
TEST(RunStateStorage, EachRunInKeptStorageWritesWhatARunOfItsOwnWrites) {
    const std::string staged = testing::ReadFile(
        testing::SourcePath("examples/staged_anchored_sheet_pile_sand_over_clay_si.kv4d"));
    const std::vector<std::string> texts = {
        staged,
        testing::ReadFile(
            testing::SourcePath("examples/short_and_long_term_clay_sheet_pile_english.kv4d")),
        staged.substr(0, staged.size() * 2 / 3),
        testing::ReadFile(testing::SourcePath("examples/cantilever_sheet_pile_sand_si.kv4d")),
        staged,
    };
    RunStateStorage storage;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto own = RunEngineOnText(texts[i], true);
        ASSERT_EQ(own.report.find("STOP") != std::string::npos, i == 2) << "run " << i + 1;
        const auto kept = RunEngineOnText(texts[i], true, &storage);
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_EQ(kept.report, own.report);
        EXPECT_EQ(kept.plot, own.plot);
        EXPECT_EQ(kept.notes, own.notes);
        EXPECT_EQ(kept.summary, own.summary);
        EXPECT_EQ(kept.results, own.results);
        EXPECT_EQ(kept.console, own.console);
    }
}

}  // namespace
}  // namespace korval
