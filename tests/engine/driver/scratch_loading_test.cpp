// The generators' scratch files read back into the run: the pressure file (widths applied, long
// tables thinned for the report and the graphs, totals times h) and the curve file (user curves
// as given, generated curves assembled from their two branches onto the nearest node).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/analysis_stop.h"
#include "common/run_context.h"
#include "driver/curve_loading.h"
#include "driver/earth_pressure_loading.h"
#include "soil/earth_pressure_distribution.h"
#include "support/test_files.h"

namespace korval {
namespace {

// A run's storage writing into strings, with its scratch folder.
struct RunStorage {
    std::ostringstream report, plot, notes, console;
    testing::TempDir dir;
    std::unique_ptr<RunContext> ctx = std::make_unique<RunContext>();

    RunStorage() {
        ctx->report = &report;
        ctx->plot = &plot;
        ctx->notes = &notes;
        ctx->console = &console;
        ctx->work_dir = dir.path();
    }
    Problem& pb() { return ctx->problem; }
};

struct ThinningCase {
    const char* name;
    int units_code;
    int rows;
    std::vector<int> shown;  // rows echoed and plotted (0-based; row k lies at depth k)
};

std::vector<int> Every(int step, int last) {
    std::vector<int> rows;
    for (int k = 0; k <= last; k += step) {
        rows.push_back(k);
    }
    if (rows.back() != last) {
        rows.push_back(last);
    }
    return rows;
}

class PressureFile : public ::testing::TestWithParam<ThinningCase> {};

TEST_P(PressureFile, WidthAppliedAndLongTablesThinnedWithTheLastRowKept) {
    const ThinningCase& c = GetParam();
    RunStorage run;
    run.pb().control.units_code = c.units_code;
    run.pb().geometry.increment_length = 3.0;
    run.pb().soil.wall.width_active = 2.0;
    // Row k: depth k, total k, from the soil k, from surcharges 0.5 k (per unit width).
    std::string file = std::to_string(c.rows) + "\n";
    for (int k = 0; k < c.rows; ++k) {
        file += std::to_string(k) + " " + std::to_string(k) + " " + std::to_string(k) + " " +
                std::to_string(0.5 * k) + "\n";
    }
    testing::WriteFile(run.dir / "bmwall.001", file);  // written under the generator's spelling

    const std::vector<PressurePlotRow> shown = LoadGeneratedPressure(*run.ctx);

    ASSERT_EQ(shown.size(), c.shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const double k = c.shown[i];
        EXPECT_EQ(shown[i].depth, k);
        EXPECT_EQ(shown[i].total, 2.0 * k);
        EXPECT_EQ(shown[i].soil, 2.0 * k);
        EXPECT_EQ(shown[i].surcharge, k);
    }
    int report_lines = 0;
    for (char ch : run.report.str()) {
        report_lines += ch == '\n' ? 1 : 0;
    }
    EXPECT_EQ(report_lines, static_cast<int>(c.shown.size()));
    // Every row is kept for the wall, its total times WA and h; the last total times WA is the
    // pressure at the foot of the table that the curve generator shifts its curves by.
    EXPECT_EQ(run.pb().pressure_count, c.rows);
    EXPECT_EQ(run.pb().pressure[7].total, 2.0 * 7 * 3.0);
    EXPECT_EQ(run.pb().active_pressure_at_excavation, 2.0 * (c.rows - 1));
}

INSTANTIATE_TEST_SUITE_P(Thinning, PressureFile,
                         ::testing::Values(ThinningCase{"English51", 1, 51,
                                                        Every(6, 50)},  // 1, 7, …, 49, 51
                                           ThinningCase{"English50", 1, 50, Every(1, 49)},
                                           ThinningCase{"Si51", 2, 51, Every(4, 50)},
                                           ThinningCase{"Si50", 2, 50, Every(1, 49)},
                                           ThinningCase{"OtherUnits51", 3, 51, Every(1, 50)}),
                         [](const auto& p) { return p.param.name; });

TEST(PressureFile, EchoRowShowsDepthAndTotalTimesWidth) {
    RunStorage run;
    run.pb().control.units_code = 1;
    run.pb().geometry.increment_length = 12.0;
    run.pb().soil.wall.width_active = 2.0;
    testing::WriteFile(run.dir / "BMWALL.001", "2\n0 0 0 0\n120 0.25 0.2 0.05\n");
    LoadGeneratedPressure(*run.ctx);
    EXPECT_EQ(run.report.str(),
              "       0.000E+00           0.000E+00\n"
              "       0.120E+03           0.500E+00\n");
}

// One user curve (points already multiplied by the generator) and one generated curve whose
// branches hold, at file point k (1..34), y = k and p = 10·k, so that each kept point shows where
// it came from. The generated curve's depth 1.25 is node 2.5 with h = 0.5: node 3.
TEST(CurveFile, UserCurvesAsGivenAndGeneratedCurvesAssembledOntoTheNearestNode) {
    RunStorage run;
    run.pb().control.units_code = 2;
    run.pb().geometry.increments = 10;
    run.pb().geometry.increment_length = 0.5;
    run.pb().user_curve_count = 1;
    std::string file = "2\n4 3\n1 -20 -0.01\n2 0 0\n3 20 0.01\n";
    file += "1.25 17\n";  // a wrong point count in the heading changes nothing: 34 points follow
    for (int k = 1; k <= 34; ++k) {
        file += std::to_string(k <= 17 ? k : k - 17) + " " + std::to_string(10 * k) + " " +
                std::to_string(k) + "\n";
    }
    testing::WriteFile(run.dir / "soildata", file);

    LoadCurveFile(*run.ctx);

    const Problem& pb = run.pb();
    ASSERT_EQ(pb.curve_count, 2);
    const SoilCurve& user = pb.curves[0];
    EXPECT_EQ(user.first_node, 4);
    EXPECT_EQ(user.continuation, 0);
    ASSERT_EQ(user.point_count, 3);
    EXPECT_EQ(user.y[0], -0.01);
    EXPECT_EQ(user.p[0], -10.0);  // times h
    EXPECT_EQ(user.p[2], 10.0);

    const SoilCurve& generated = pb.curves[1];
    EXPECT_EQ(generated.first_node, 3);
    EXPECT_EQ(generated.continuation, 1);
    ASSERT_EQ(generated.point_count, 33);
    struct Point {
        int j;  // 1-based kept point
        double y, p;
    };
    // j ≤ 17: y = −y(35 − j), p = p(35 − j); j ≥ 18: y = y(j − 16), p = −p(j − 16); p times h.
    for (const Point& e :
         {Point{1, -34, 170}, Point{17, -18, 90}, Point{18, 2, -10}, Point{33, 17, -85}}) {
        EXPECT_EQ(generated.y[static_cast<std::size_t>(e.j - 1)], e.y) << e.j;
        EXPECT_EQ(generated.p[static_cast<std::size_t>(e.j - 1)], e.p) << e.j;
    }

    EXPECT_EQ(run.console.str(), " NUMBER OF P-Y CURVES = 2\n");
    const std::string plot = run.plot.str();
    EXPECT_EQ(plot.substr(0, plot.find("1.25")),
              "2 2\n"
              "2.00000000E+00 3\n"
              "-1.00000000E-02 -2.00000000E+01\n"
              "0.00000000E+00 0.00000000E+00\n"
              "1.00000000E-02 2.00000000E+01\n");
    EXPECT_NE(plot.find("1.25000000E+00 33\n-3.40000000E+01 3.40000000E+02\n"), std::string::npos);
}

// The pressure file carries the generator's values to the run in text: what is read back must be
// the very doubles written, however awkward their digits, and a file left by an earlier problem
// (under another spelling, as another program might write it) must not be what is read.
TEST(PressureFile, ReadsBackTheWrittenDoublesExactly) {
    RunStorage run;
    run.pb().control.units_code = 2;
    run.pb().geometry.increment_length = 1.0;
    run.pb().soil.wall.width_active = 1.0;
    testing::WriteFile(run.dir / "BMWALL.001", "1\n0 9 9 9\n");
    const std::vector<double> awkward = {
        1.0 / 3.0, 0.1,   -2.0 / 7.0,    6.02214076e23,       1e-300,        4.9e-324,
        -0.0,      1e308, 123456.789e-7, 0.30000000000000004, 1.0 - 0x1p-53, 0x1p-1022};
    PressureDistribution distribution;
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        const double a = awkward[i];
        const double b = awkward[(i + 5) % awkward.size()];
        distribution.points.push_back({0.5 * static_cast<double>(i) + a * 1e-12, a, b, -a});
    }
    WritePressureFile(run.dir.path(), distribution);
    LoadGeneratedPressure(*run.ctx);

    const Problem& pb = run.pb();
    ASSERT_EQ(pb.pressure_count, static_cast<int>(awkward.size()));
    for (std::size_t k = 0; k < awkward.size(); ++k) {
        const PressurePoint& written = distribution.points[k];
        const PressureRow& read = pb.pressure[k];
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.depth), std::bit_cast<std::uint64_t>(written.x))
            << k;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.total),
                  std::bit_cast<std::uint64_t>(written.total))
            << k;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.soil),
                  std::bit_cast<std::uint64_t>(written.soil))
            << k;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.surcharge),
                  std::bit_cast<std::uint64_t>(written.surcharge))
            << k;
    }
}

TEST(CurveFile, NoCurvesLeaveTheEmptyMarkerInTheReport) {
    RunStorage run;
    run.pb().control.units_code = 1;
    run.pb().geometry.increments = 10;
    run.pb().geometry.increment_length = 12.0;
    testing::WriteFile(run.dir / "soildata", "0\n");
    LoadCurveFile(*run.ctx);
    EXPECT_EQ(run.report.str(), "\n" + std::string(20, ' ') + "\n");
    EXPECT_EQ(run.plot.str(), "1 0\n");
}

TEST(CurveFile, MoreThan63CurvesStopAfterTheirCountIsWritten) {
    RunStorage run;
    run.pb().control.units_code = 1;
    run.pb().geometry.increments = 10;
    run.pb().geometry.increment_length = 12.0;
    testing::WriteFile(run.dir / "soildata", "64\n");
    try {
        LoadCurveFile(*run.ctx);
        ADD_FAILURE() << "no stop";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.report_text(), "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n");
    }
    EXPECT_EQ(run.plot.str(), "1 64\n");
    EXPECT_EQ(run.pb().curve_count, 0);
}

}  // namespace
}  // namespace korval
