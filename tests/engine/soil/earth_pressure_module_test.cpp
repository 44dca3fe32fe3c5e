// The earth-pressure module as the run sequence calls it: the report sections of a layered case
// in English and in SI units, the pressure file read back, the warnings and the stops.
//
// The golden reports and the expected forces were produced by an independent reference
// calculation (tools/earth_pressure_reference.py, written apart from the engine) and checked by
// hand for the stresses, coefficients and layer forces.
#include "soil/earth_pressure.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "common/analysis_stop.h"
#include "common/case_insensitive_file.h"
#include "earth_test_fixtures.h"
#include "support/test_files.h"

namespace korval {
namespace {

using testing::ReadFile;
using testing::SourcePath;
using testing::TempDir;
using testing::TestSoil;

const std::regex kRowLayout(
    R"(     -?\d\.\d{16}E[+-]\d{2}    -?\d\.\d{16}E[+-]\d{2}    -?\d\.\d{16}E[+-]\d{2}    -?\d\.\d{16}E[+-]\d{2})");

struct Row {
    double x, total, soil, surcharge;
};

class EarthPressureModule : public ::testing::Test {
  protected:
    void Configure(int units_code, int option, const SoilInput& soil) {
        ctx_.report = &report_;
        ctx_.notes = &notes_;
        ctx_.console = &console_;
        ctx_.plot = &plot_;
        ctx_.work_dir = dir_.path();
        ctx_.problem.control.units_code = units_code;
        ctx_.problem.control.earth_pressure_option = option;
        ctx_.problem.labels = UnitLabelsFor(units_code);
        ctx_.problem.soil = soil;
    }

    // The pressure file as the run sequence reads it: the count, then four values per row.
    std::vector<Row> ReadPressureFile() {
        const auto path = FindFileIgnoringCase(dir_.path(), "BMWALL.001");
        EXPECT_TRUE(path.has_value());
        if (!path) {
            return {};
        }
        std::istringstream in(ReadFile(*path));
        std::string line;
        std::getline(in, line);
        const int count = std::stoi(line);
        std::vector<Row> rows;
        while (std::getline(in, line)) {
            // 5 blanks, then X, p_t, p_e and p_s with 17 significant digits, 4 blanks apart.
            EXPECT_TRUE(std::regex_match(line, kRowLayout)) << line;
            std::istringstream fields(line);
            Row r{};
            fields >> r.x >> r.total >> r.soil >> r.surcharge;
            EXPECT_FALSE(fields.fail()) << line;
            rows.push_back(r);
        }
        EXPECT_EQ(static_cast<int>(rows.size()), count);
        return rows;
    }

    static double Integral(const std::vector<Row>& rows) {
        double sum = 0.0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            sum += (rows[i].total + rows[i - 1].total) / 2.0 * (rows[i].x - rows[i - 1].x);
        }
        return sum;
    }

    // Runs the module expecting a stop; returns its report text.
    std::string StopText() {
        try {
            GenerateEarthPressure(ctx_);
        } catch (const AnalysisStop& stop) {
            EXPECT_FALSE(FindFileIgnoringCase(dir_.path(), "bmwall.001").has_value())
                << "a stopped module leaves no pressure file";
            return stop.report_text();
        }
        ADD_FAILURE() << "the module did not stop";
        return {};
    }

    TempDir dir_;
    std::ostringstream report_, notes_, console_, plot_;
    RunContext ctx_;
};

constexpr const char* kSlopeWarning =
    "\n\n**** WARNING ******\n"
    "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.\n";

// Pounds and inches: soft clay 0–60 in (γ 0.0637 pci, c 1.5 psi) with a tension zone over sand
// (γ 0.0694, φ 32) to 300 in; backfill water at 120 in, excavation at 180 in, excavation water
// below it at 200 in; backfill slope 10°, uniform surcharge 0.5 psi, a 36 in strip of 2 psi at
// 60 in from the wall.
SoilInput EnglishCase() {
    SoilInput soil =
        TestSoil(180.0, 120.0, {{1, 60.0, 0.0637, 1.5, 0.0}, {4, 300.0, 0.0694, 0.0, 32.0}});
    soil.wall.width_active = 12.0;
    soil.wall.width_resistance = 12.0;
    soil.wall.water_depth_excavation = 200.0;
    soil.wall.backfill_slope = 10.0;
    soil.default_surcharge.uniform = 0.5;
    soil.surcharges[0] = {3, 2.0, 60.0, 36.0};
    soil.surcharge_count = 1;
    return soil;
}

// Kilonewtons and metres: sand 0–2.5 m (γ 18, φ 30) over drained silt (γ 19, c 5, φ 25) to 6 m
// over stiff clay (γ 20, c 60); water table at 2.5 m, excavation at 4 m; q = 10 kPa, a point load
// of 50 kN at 1 m and a line load of 20 kN/m at 2 m.
SoilInput SiCase() {
    SoilInput soil = TestSoil(
        4.0, 2.5,
        {{4, 2.5, 18.0, 0.0, 30.0}, {5, 6.0, 19.0, 5.0, 25.0}, {2, 10.0, 20.0, 60.0, 0.0}});
    soil.wall.width_resistance = 0.6;
    soil.wall.water_depth_excavation = 5.0;
    soil.default_surcharge.uniform = 10.0;
    soil.surcharges[0] = {1, 50.0, 1.0, 0.0};
    soil.surcharges[1] = {2, 20.0, 2.0, 0.0};
    soil.surcharge_count = 2;
    return soil;
}

struct GoldenCase {
    const char* name;
    int units_code;
    SoilInput (*soil)();
    const char* golden;
    int points;
    double force;       // trapezoidal integral of the distribution
    double overburden;  // vertical stress at the excavation level
    int slope_warnings;
    Row sample;  // one row of the distribution
};

class GoldenTest : public EarthPressureModule, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenTest, ReportsEverySectionAndWritesTheDistribution) {
    const GoldenCase& c = GetParam();
    Configure(c.units_code, 2, c.soil());
    GenerateEarthPressure(ctx_);

    EXPECT_EQ(report_.str(),
              ReadFile(SourcePath(std::string("tests/engine/soil/golden/") + c.golden)));
    std::string warnings;
    for (int i = 0; i < c.slope_warnings; ++i) {
        warnings += kSlopeWarning;
    }
    EXPECT_EQ(notes_.str(), warnings);
    EXPECT_DOUBLE_EQ(ctx_.problem.backfill_overburden_at_excavation, c.overburden);

    const std::vector<Row> rows = ReadPressureFile();
    ASSERT_EQ(static_cast<int>(rows.size()), c.points);
    EXPECT_NEAR(Integral(rows), c.force, 1e-11 * c.force);
    bool found = false;
    for (const Row& r : rows) {
        if (r.x == c.sample.x) {
            found = true;
            EXPECT_NEAR(r.total, c.sample.total, 1e-12 * c.sample.total);
            EXPECT_NEAR(r.soil + r.surcharge, r.total, 1e-12 * c.sample.total);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(rows.back().x, ctx_.problem.soil.wall.free_height);
}

INSTANTIATE_TEST_SUITE_P(Units, GoldenTest,
                         ::testing::Values(GoldenCase{"English",
                                                      1,
                                                      EnglishCase,
                                                      "earth_pressure_english.txt",
                                                      181,
                                                      425.8724302950452,
                                                      10.49,
                                                      1,
                                                      {90.0, 2.281713415153813, 0, 0}},
                                           GoldenCase{"SI",
                                                      2,
                                                      SiCase,
                                                      "earth_pressure_si.txt",
                                                      81,
                                                      86.26175431994838,
                                                      68.785,
                                                      0,
                                                      {2.0, 22.03165907782892, 0, 0}}),
                         [](const auto& p) { return p.param.name; });

// Without surcharge loads and excavation water the distribution is the layers' own pressure
// diagram: the file integrates to the net active force of the layer table, and the trapezoid of
// one anchor carries 1.3 times it.
TEST_F(EarthPressureModule, FileCarriesTheLayerForceAndTheTrapezoidOnePointThreeTimesIt) {
    // Sand (γ 18, φ 30) with water at 3 m, stiff clay (c 25) from 4 m, excavation at 6 m.
    const SoilInput soil =
        TestSoil(6.0, 3.0, {{4, 4.0, 18.0, 0.0, 30.0}, {3, 9.0, 19.0, 25.0, 0.0}});
    Configure(2, 2, soil);
    GenerateEarthPressure(ctx_);
    // Ka = 1/3 sand: 18·9/2/3 = 27; 54/3·1 + 8.19/2/3 + water 9.81/2 = 18 + 1.365 + 4.905;
    // clay (Ka 1): 72·2 + 19·4/2 − 2·25·2 = 82 (PA1 + PA3 > 0).
    const double layer_force = 27.0 + 18.0 + 1.365 + 4.905 + 82.0;
    // The trapezoidal rule bridges the step of the pressure at 4 m, from the sand's
    // (54 + 8.19)/3 + 9.81 to the clay's 72 − 50, over the clay's first step of 0.05 m.
    const double bridged_step = ((54.0 + 8.19) / 3.0 + 9.81 - 22.0) * 0.05 / 2.0;
    const std::vector<Row> triangular = ReadPressureFile();
    EXPECT_NEAR(Integral(triangular), layer_force + bridged_step, 1e-3);

    ctx_.problem.supports = {1, true, 2.0, true, 2.0};
    ctx_.problem.control.earth_pressure_option = 3;
    GenerateEarthPressure(ctx_);
    const std::vector<Row> trapezoid = ReadPressureFile();
    ASSERT_EQ(trapezoid.size(), triangular.size());
    EXPECT_NEAR(Integral(trapezoid), 1.3 * Integral(triangular), 2e-4 * Integral(triangular));
    EXPECT_EQ(trapezoid.front().total, 0.0);
    EXPECT_NEAR(trapezoid.back().total, 0.0, 1e-12);
}

TEST_F(EarthPressureModule, NegativeNetForceIsReportedAndTheRunGoesOn) {
    // Stiff clay (γ 18, c 40) over its whole free height of 3 m: tension everywhere.
    Configure(2, 2, TestSoil(3.0, 50.0, {{3, 8.0, 18.0, 40.0, 0.0}}));
    GenerateEarthPressure(ctx_);
    const std::string report = report_.str();
    const std::string message = "\n\n     Net active pressure is negative.\n";
    ASSERT_GE(report.size(), message.size());
    EXPECT_EQ(report.substr(report.size() - message.size()), message);
    EXPECT_EQ(console_.str(), " Net active pressure is negative.\n");
    for (const Row& r : ReadPressureFile()) {
        EXPECT_EQ(r.total, 0.0);
    }
}

TEST_F(EarthPressureModule, ReplacesAPressureFileSpelledInAnotherCase) {
    testing::WriteFile(dir_ / "BMWALL.001", "1\n     0 0 0 0\n");
    Configure(2, 2, TestSoil(1.0, 50.0, {{4, 3.0, 18.0, 0.0, 30.0}}));
    GenerateEarthPressure(ctx_);
    EXPECT_EQ(ReadPressureFile().size(), 21u);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

struct StopCase {
    const char* name;
    int option;
    SoilInput (*soil)();
    const char* text;
};

class StopTest : public EarthPressureModule, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, ReportsTheInputThenStopsWithWhatToChange) {
    const StopCase& c = GetParam();
    Configure(2, c.option, c.soil());
    EXPECT_EQ(StopText(), c.text);
    // The input is reported before the stop, and no value reaches the report as NaN or infinity.
    EXPECT_NE(report_.str().find("SOIL INFORMATION"), std::string::npos);
    EXPECT_EQ(report_.str().find("nan"), std::string::npos);
    EXPECT_EQ(report_.str().find("inf"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopTest,
    ::testing::Values(
        StopCase{
            "ExcavationAtTheBottomOfTheLastLayer", 2,
            [] {
                return TestSoil(6.0, 50.0, {{4, 2.0, 18.0, 0.0, 30.0}, {4, 6.0, 18.0, 0.0, 30.0}});
            },
            "\n\n     STOP 1\n"
            "     No soil layer begins at the excavation level. The free height of the wall must "
            "lie\n"
            "     below the top of the wall and above the bottom of the last soil layer: reduce "
            "the\n"
            "     free height or extend the soil layers below the excavation level.\n"},
        StopCase{"LayerWithoutThickness", 2,
                 [] {
                     return TestSoil(1.0, 50.0,
                                     {{4, 2.0, 18.0, 0.0, 30.0},
                                      {4, 2.0, 18.0, 0.0, 30.0},
                                      {4, 6.0, 18.0, 0.0, 30.0}});
                 },
                 "\n\n     STOP 6\n"
                 "     Soil layer 2 has no thickness: its bottom depth 0.200E+01 does not lie "
                 "below the\n"
                 "     bottom of the layer above it (or the top of the wall). Enter the bottom\n"
                 "     depths of the soil layers in increasing order, or remove the layer.\n"},
        StopCase{
            "SurchargeWithoutFreeHeight", 2,
            [] {
                SoilInput soil = TestSoil(0.0, 50.0, {{4, 6.0, 18.0, 0.0, 30.0}});
                soil.surcharges[0] = {1, 10.0, 1.0, 0.0};
                soil.surcharge_count = 1;
                return soil;
            },
            "\n\n     STOP 5\n"
            "     Surcharge loads act on the backfill, but the free height of the wall is 0 or "
            "less:\n"
            "     their lateral pressure is scaled by the free height and cannot be computed.\n"
            "     Enter a positive free height of the wall or remove the surcharge loads.\n"},
        // A unit weight near the largest double overflows the pressure below 5.39 m.
        StopCase{
            "PressureBeyondTheRangeOfNumbers", 2,
            [] {
                return TestSoil(8.0, 50.0, {{4, 10.0, 1.0e308, 0.0, 30.0}});
            },
            "\n\n     STOP 7\n"
            "     The active earth pressure at depth 0.540E+01 in layer 1 is not a finite number. "
            "Check the unit\n"
            "     weight, cohesion and friction angle of that layer and the surcharge loads.\n"},
        StopCase{"TrapezoidWithoutSupports", 3,
                 [] {
                     return TestSoil(3.0, 50.0, {{4, 6.0, 18.0, 0.0, 30.0}});
                 },
                 "\n\n     STOP 3\n"
                 "     The trapezoidal earth-pressure distribution (option 3) is drawn between the "
                 "anchors\n"
                 "     or struts of the wall, but the spring table has no rows. Enter at least one "
                 "anchor or\n"
                 "     strut row (from node equal to to node) in the spring table, or choose the "
                 "triangular\n"
                 "     distribution (option 2).\n"}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace korval
