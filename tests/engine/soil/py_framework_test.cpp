// The common machinery of curve generation: multipliers, the assembly of the two branches into one
// curve, the node of a generated curve, the curve file, and the stops for data from which no curve
// can be formed.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/analysis_stop.h"
#include "engine/soil/py_test_problem.h"
#include "soil/py_assembly.h"
#include "soil/py_framework.h"
#include "soil/soil_profile.h"
#include "soil/soil_resistance.h"
#include "support/test_files.h"

namespace korval {
namespace {

using testing::LayerSpec;
using testing::MakeContext;
using testing::ProblemSpec;

LayerSpec SoftClay(double bottom, double c, double e50 = 0.01) {
    return {1, bottom, {0.06, c, 0, e50, 0, 0}, {0.06, c, 0, e50, 0, 0}};
}

// English units, excavation at X = 100, wall tip at 300 (cut at 320), 24 in wide units at 24 in.
ProblemSpec Basic() {
    ProblemSpec s;
    s.units_code = 1;
    s.excavation_depth = 100;
    s.water_depth_backfill = 1000;
    s.increment_length = 10;
    s.increments = 30;
    s.width_active = 24;
    s.width_resistance = 24;
    s.layers = {SoftClay(300, 2)};
    return s;
}

TEST(CurveMultipliers, GroupReductionBetweenRatiosOf1Point1And3Point1BelowTheExcavation) {
    struct Case {
        double wa, wp, depth, expected;
    };
    // 0.5292·R^0.5659 worked out separately for each ratio.
    const Case cases[] = {
        {24, 24, 150, 1.0},                     // R = 1: one continuous wall, no reduction
        {11, 10, 150, 0.5585267217828908},      // R = 1.1: the reduction starts
        {48, 24, 150, 0.7833804156270552},      // R = 2
        {30.999, 10, 150, 1.0038607867282396},  // just below 3.1
        {31, 10, 150, 1.0},                     // R = 3.1: units far enough apart
        {60, 24, 100, 0.8888205484784691},      // R = 2.5 at the excavation level
        {60, 24, 99, 1.0},                      // above the excavation level
    };
    for (const Case& c : cases) {
        ProblemSpec s = Basic();
        s.width_active = c.wa;
        s.width_resistance = c.wp;
        const auto ctx = MakeContext(s);
        const Multipliers m = CurveMultipliers(ctx->problem, c.depth);
        EXPECT_NEAR(m.p, c.expected, 1e-15) << c.wa << "/" << c.wp << " at " << c.depth;
        EXPECT_EQ(m.y, 1.0);
    }
}

TEST(CurveMultipliers, ModificationTableInterpolatesAndStepsAtARepeatedDepth) {
    ProblemSpec s = Basic();
    s.width_active = 48;  // in the group-reduction range, which a table overrides
    s.modifications = {{0, 1, 1}, {100, 0.5, 2}, {100, 0.3, 3}, {200, 0.1, 4}};
    const auto ctx = MakeContext(s);
    struct Case {
        double depth, p, y;
    };
    const Case cases[] = {
        {-1, 1, 1},       // above the table
        {0, 1, 1},        // the first row
        {50, 0.75, 1.5},  // halfway between the first two rows
        {100, 0.3, 3},    // the repeated depth: the lower row holds
        {150, 0.2, 3.5},  // between the lower row of the step and the last row
        {200, 0.1, 4},    // the last row
        {201, 1, 1},      // below the table
    };
    for (const Case& c : cases) {
        const Multipliers m = CurveMultipliers(ctx->problem, c.depth);
        EXPECT_NEAR(m.p, c.p, 1e-15) << c.depth;
        EXPECT_NEAR(m.y, c.y, 1e-15) << c.depth;
    }

    // A step at the last depth: the last depth takes the upper row of the pair (the first row that
    // reaches it); the lower row never applies, since below it the table gives 1.
    ProblemSpec end_step = Basic();
    end_step.modifications = {{0, 1, 1}, {100, 0.5, 2}, {100, 0.3, 3}};
    const auto ends = MakeContext(end_step);
    EXPECT_EQ(CurveMultipliers(ends->problem, 100).p, 0.5);
    EXPECT_EQ(CurveMultipliers(ends->problem, 100).y, 2.0);
    EXPECT_EQ(CurveMultipliers(ends->problem, 100.5).p, 1.0);

    ProblemSpec one = Basic();
    one.modifications = {{100, 0.7, 1.2}};
    const auto single = MakeContext(one);
    EXPECT_EQ(CurveMultipliers(single->problem, 100).p, 0.7);
    EXPECT_EQ(CurveMultipliers(single->problem, 100).y, 1.2);
    EXPECT_EQ(CurveMultipliers(single->problem, 99).p, 1.0);
}

TEST(CurveAssembly, MirrorsTheBackfillSideAndAppendsTheExcavationSide) {
    std::array<double, kGeneratedFilePoints> y{};
    std::array<double, kGeneratedFilePoints> p{};
    for (std::size_t j = 0; j < 17; ++j) {
        const double k = static_cast<double>(j);
        y[j] = k;               // excavation side
        p[j] = 10.0 * k - 3.0;  // with a shift of 3
        y[17 + j] = 2.0 * k;    // backfill side
        p[17 + j] = 20.0 * k + 3.0;
    }
    const AssembledCurve c = AssembleBranchesIntoCurve(y, p);
    for (std::size_t j = 0; j < 17; ++j) {
        const double k = 16.0 - static_cast<double>(j);
        EXPECT_EQ(c.y[j], -2.0 * k) << j;
        EXPECT_EQ(c.p[j], 20.0 * k + 3.0) << j;
    }
    for (std::size_t j = 17; j < 33; ++j) {
        const double k = static_cast<double>(j) - 16.0;
        EXPECT_EQ(c.y[j], k) << j;
        EXPECT_EQ(c.p[j], -(10.0 * k - 3.0)) << j;
    }
}

// A generated soft clay curve with an active-pressure shift, assembled as the solver takes it.
TEST(CurveAssembly, GeneratedCurveRunsFromTheBackfillToTheExcavationWithThePressureAtZero) {
    ProblemSpec s = Basic();
    s.overburden = 7.0;  // b·σve − 2cb = 24·7 − 96 = 72
    const auto ctx = MakeContext(s);
    std::ostringstream report;
    const PyCurves curves =
        GeneratePyCurves(BuildSoilProfile(ctx->problem), ctx->problem, report, nullptr);
    const GeneratedCurve& g = curves.curves[2];
    ASSERT_DOUBLE_EQ(g.excavation.shift, 72.0);
    std::array<double, kGeneratedFilePoints> y{};
    std::array<double, kGeneratedFilePoints> p{};
    for (std::size_t j = 0; j < 17; ++j) {
        y[j] = g.excavation.y[j];
        p[j] = g.excavation.p[j];
        y[17 + j] = g.backfill.y[j];
        p[17 + j] = g.backfill.p[j];
    }
    const AssembledCurve c = AssembleBranchesIntoCurve(y, p);
    for (std::size_t j = 1; j < 33; ++j) {
        EXPECT_GT(c.y[j], c.y[j - 1]) << j;
    }
    EXPECT_EQ(c.y[16], 0.0);
    EXPECT_DOUBLE_EQ(c.p[16], 72.0);             // +pa at zero deflection
    EXPECT_DOUBLE_EQ(c.p[0], g.backfill.p[16]);  // towards the backfill: the backfill pushes back
    EXPECT_LT(c.p[32], 0.0);                     // towards the excavation: resistance opposes y
    EXPECT_DOUBLE_EQ(c.p[32], -g.excavation.p[16]);
}

// Reads every blank-separated number of a file.
std::vector<double> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> v;
    std::string token;
    while (in >> token) {
        v.push_back(std::stod(token));
    }
    return v;
}

TEST(CurveFile, UserCurvesOnceMultipliedThenGeneratedCurvesInFullPrecision) {
    ProblemSpec s = Basic();
    s.overburden = 7.0;
    const auto ctx = MakeContext(s);
    Problem& pb = ctx->problem;
    pb.geometry.free_height = 90;  // the geometry record's value, replaced by the soil data's
    pb.user_curve_count = 2;
    pb.user_curves[0] = {3, 3, 2.0, 0.5, {}, {}};
    pb.user_curves[0].y = {0, 1, 2};
    pb.user_curves[0].p = {0, 10, 20};
    pb.user_curves[1] = {40, 2, 1.0, 1.0, {}, {}};
    pb.user_curves[1].y = {0, 0.1};
    pb.user_curves[1].p = {0, 1.0 / 3.0};
    testing::TempDir dir;
    std::ostringstream report;
    std::ostringstream console;
    ctx->report = &report;
    ctx->console = &console;
    ctx->work_dir = dir.path();
    GenerateSoilResistanceCurves(*ctx);

    EXPECT_EQ(console.str(), " READ SOIL DATA....\n");
    EXPECT_EQ(pb.geometry.free_height, 100.0);

    const PyCurves expected = GeneratePyCurves(BuildSoilProfile(pb), pb, report, nullptr);
    ASSERT_EQ(expected.curves.size(), 5u);
    const std::vector<double> v = Numbers(testing::ReadFile(dir / "soildata"));
    std::size_t i = 0;
    auto next = [&]() { return i < v.size() ? v[i++] : std::nan(""); };
    EXPECT_EQ(next(), 7);  // 2 user curves + 5 generated
    EXPECT_EQ(next(), 3);
    EXPECT_EQ(next(), 3);
    const double user1[][2] = {{0, 0}, {20, 0.5}, {40, 1}};  // p × 2, y × 0.5, once
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(next(), j + 1);
        EXPECT_EQ(next(), user1[j][0]);
        EXPECT_EQ(next(), user1[j][1]);
    }
    EXPECT_EQ(next(), 40);
    EXPECT_EQ(next(), 2);
    EXPECT_EQ(next(), 1);
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(next(), 2);
    EXPECT_EQ(next(), 1.0 / 3.0);  // full precision: the value read back is the value written
    EXPECT_EQ(next(), 0.1);
    for (const GeneratedCurve& c : expected.curves) {
        EXPECT_EQ(next(), c.depth);
        EXPECT_EQ(next(), 34);
        for (const Branch* b : {&c.excavation, &c.backfill}) {
            for (std::size_t j = 0; j < 17; ++j) {
                EXPECT_EQ(next(), static_cast<double>(j + 1));
                EXPECT_EQ(next(), b->p[j]);
                EXPECT_EQ(next(), b->y[j]);
            }
        }
    }
    EXPECT_EQ(i, v.size());
}

// The point records of a generated curve keep the blanks of their soil routine: two before each
// value for silt and weak rock, one for the other soils.
TEST(CurveFile, PointRecordsKeepTheBlanksOfTheirSoilKind) {
    struct Case {
        LayerSpec layer;
        std::string blanks;
    };
    const Case cases[] = {
        {{1, 300, {0.06, 2, 0, 0.01, 0, 0}, {0.06, 2, 0, 0.01, 0, 0}}, " "},
        {{2, 300, {0.06, 9, 0, 0.005, 100, 0}, {0.06, 9, 0, 0.005, 100, 0}}, " "},
        {{3, 300, {0.06, 9, 0, 0.005, 0, 0}, {0.06, 9, 0, 0.005, 0, 0}}, " "},
        {{4, 300, {0.07, 0, 30, 0, 50, 0}, {0.07, 0, 30, 0, 50, 0}}, " "},
        {{5, 300, {0.07, 3, 30, 0, 50, 0}, {0.07, 3, 30, 0, 50, 0}}, "  "},
        {{6, 300, {0.09, 500, 0, 0, 0, 0}, {0.09, 500, 0, 0, 0, 0}}, " "},
        {{7, 300, {0.08, 500, 0, 0.0005, 50000, 50}, {0.08, 500, 0, 0.0005, 50000, 50}}, "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("soil type " + std::to_string(c.layer.soil_type));
        ProblemSpec s = Basic();
        s.layers = {c.layer};
        const auto ctx = MakeContext(s);
        std::ostringstream report;
        const PyCurves curves =
            GeneratePyCurves(BuildSoilProfile(ctx->problem), ctx->problem, report, nullptr);
        testing::TempDir dir;
        WriteCurveFile(dir.path(), ctx->problem, curves);
        std::istringstream file(testing::ReadFile(dir / "soildata"));
        std::string line;
        std::getline(file, line);  // the curve count
        std::getline(file, line);  // the first curve's depth and 34
        for (int i = 0; i < 34; ++i) {
            std::getline(file, line);
            const int j = i % 17 + 1;  // each side numbers its points from 1
            const std::string number = std::string(j < 10 ? 4 : 3, ' ') + std::to_string(j);
            ASSERT_EQ(line.substr(0, 5), number);
            // p after the blanks, then y after the same blanks
            const std::size_t p_at = 5 + c.blanks.size();
            ASSERT_EQ(line.substr(5, c.blanks.size()), c.blanks) << line;
            ASSERT_NE(line[p_at], ' ') << line;
            const std::size_t y_at = line.find(' ', p_at);
            ASSERT_EQ(line.substr(y_at, c.blanks.size()), c.blanks) << line;
            ASSERT_NE(line[y_at + c.blanks.size()], ' ') << line;
        }
    }
}

// Without generated earth pressure the overburden at the excavation level is 0, and a clay curve
// carries no shift: zero resistance at zero deflection on both sides.
TEST(CurveShift, NoOverburdenGivesNoShift) {
    const auto ctx = MakeContext(Basic());
    std::ostringstream report;
    const PyCurves curves =
        GeneratePyCurves(BuildSoilProfile(ctx->problem), ctx->problem, report, nullptr);
    for (const GeneratedCurve& c : curves.curves) {
        EXPECT_EQ(c.excavation.shift, 0.0);
        EXPECT_EQ(c.excavation.p[0], 0.0);
        EXPECT_EQ(c.backfill.p[0], 0.0);
    }
}

// A soil type code the data file does not define is generated as soft clay.
TEST(SoilKindDispatch, UnknownCodeGivesSoftClayCurves) {
    ProblemSpec clay = Basic();
    clay.width_active = 60;
    ProblemSpec unknown = clay;
    unknown.layers[0].soil_type = 9;
    const auto a = MakeContext(clay);
    const auto b = MakeContext(unknown);
    std::ostringstream ra;
    std::ostringstream rb;
    const PyCurves ca = GeneratePyCurves(BuildSoilProfile(a->problem), a->problem, ra, nullptr);
    const PyCurves cb = GeneratePyCurves(BuildSoilProfile(b->problem), b->problem, rb, nullptr);
    ASSERT_EQ(ca.curves.size(), cb.curves.size());
    for (std::size_t i = 0; i < ca.curves.size(); ++i) {
        EXPECT_EQ(ca.curves[i].excavation.p, cb.curves[i].excavation.p);
        EXPECT_EQ(ca.curves[i].backfill.y, cb.curves[i].backfill.y);
    }
    EXPECT_EQ(ra.str(), rb.str());
}

// E50 and the sixth column have no stop of their own: below the last strength point they keep
// the last point's value.
TEST(ProfileReadingForCurves, E50AndSixthValueBelowTheProfileKeepTheLastValue) {
    ProblemSpec s = Basic();
    s.layers = {{7, 300, {0.08, 500, 0, 0.0005, 50000, 40}, {0.08, 600, 0, 0.0004, 50000, 70}}};
    const auto ctx = MakeContext(s);
    const SoilProfile profile = BuildSoilProfile(ctx->problem);
    PyCurves out;
    out.layers.resize(1);
    std::ostringstream report;
    const PyLayerGenerator g(profile, ctx->problem, report, nullptr, 0, out);
    EXPECT_DOUBLE_EQ(g.E50(100.0), 0.00045);
    EXPECT_DOUBLE_EQ(g.Sixth(100.0), 55.0);
    EXPECT_EQ(g.E50(250.0), 0.0004);
    EXPECT_EQ(g.Sixth(250.0), 70.0);
}

struct StopCase {
    const char* name;
    std::function<void(ProblemSpec&, Problem&)> change;
    std::string report_text;  // the stop's text in the report
    std::string console;      // what the console shows after the opening line
};

std::ostream& operator<<(std::ostream& os, const StopCase& c) {
    return os << c.name;
}

class GenerationStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(GenerationStops, NameTheLayerAndWriteNoCurveFile) {
    const StopCase& c = GetParam();
    ProblemSpec s = Basic();
    auto scratch = std::make_unique<Problem>();
    c.change(s, *scratch);
    const auto ctx = MakeContext(s);
    if (scratch->user_curve_count > 0) {
        ctx->problem.user_curve_count = scratch->user_curve_count;
        ctx->problem.user_curves = scratch->user_curves;
    }
    testing::TempDir dir;
    std::ostringstream report;
    std::ostringstream console;
    ctx->report = &report;
    ctx->console = &console;
    ctx->work_dir = dir.path();
    // A stop comes before any value that is not a number arises, not after one.
    std::feclearexcept(FE_INVALID);
    try {
        GenerateSoilResistanceCurves(*ctx);
        FAIL() << "expected a stop";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.report_text(), c.report_text);
    }
    EXPECT_FALSE(std::fetestexcept(FE_INVALID));
    EXPECT_EQ(console.str(), " READ SOIL DATA....\n" + c.console);
    EXPECT_FALSE(std::filesystem::exists(dir / "soildata"));
}

std::string Stop(const std::string& code, const std::string& lines) {
    std::string text = "\n\n     STOP " + code + "\n";
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        text += "     " + line + "\n";
    }
    return text;
}

const std::string kStrengthWarning =
    "\n                             **** WARNING ****\n"
    "     THE VALUE OF X =  0.1E+03IS BEYOND THE EXTENT OF\n"
    "     THE INPUT STRENGTH CURVE\n";

// A weak rock layer without strength at its second curve, and the console's warning before it.
const std::string kWeakRockStrengthStop =
    Stop("7",
         "SOIL LAYER 1 (PROFILE LAYER 1) IS WEAK ROCK WITHOUT COMPRESSIVE STRENGTH AT DEPTH "
         "150.000;\n"
         "A ROCK CURVE CANNOT BE FORMED WITHOUT STRENGTH.\n"
         "GIVE SOIL LAYER 1 A POSITIVE UNIAXIAL COMPRESSIVE STRENGTH.");
const std::string kWeakRockStrengthWarning =
    "\n       --------------------WARNING----------------------\n"
    "       THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n"
    "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";

const StopCase kStopCases[] = {
    {"NoWidthForSoilResistance", [](ProblemSpec& s, Problem&) { s.width_resistance = 0; },
     Stop("9",
          "SOIL LAYER 1 (PROFILE LAYER 1) CANNOT HAVE P-Y CURVES:\n"
          "THE WIDTH FOR SOIL RESISTANCE WP = 0.000 IS NOT POSITIVE.\n"
          "GIVE THE WALL A POSITIVE WIDTH FOR SOIL RESISTANCE (THE WIDTH OR DIAMETER OF A WALL "
          "UNIT)."),
     ""},
    // Backfill-side curves lie at X = H + z: with H negative the shallow ones would lie above the
    // backfill surface, where stiff clay with free water takes the root of a negative factor.
    {"NegativeFreeHeight",
     [](ProblemSpec& s, Problem&) {
         s.excavation_depth = -24;
         s.layers = {{2, 300, {0.06, 9, 0, 0.005, 500, 0}, {0.06, 9, 0, 0.005, 500, 0}}};
     },
     Stop("9",
          "SOIL LAYER 1 (PROFILE LAYER 1) CANNOT HAVE P-Y CURVES:\n"
          "THE FREE HEIGHT OF THE WALL H = -24.000 IS NEGATIVE: THE EXCAVATION WOULD LIE ABOVE THE "
          "TOP OF THE WALL.\n"
          "GIVE THE FREE HEIGHT AS THE DEPTH OF THE EXCAVATION BELOW THE TOP OF THE WALL (0 OR "
          "MORE)."),
     ""},
    {"SoftClayWithoutE50", [](ProblemSpec& s, Problem&) { s.layers = {SoftClay(300, 2, 0.0)}; },
     Stop("8",
          "SOIL LAYER 1 (PROFILE LAYER 1) IS CLAY WITHOUT A POSITIVE E50 AT DEPTH 100.100;\n"
          "ITS P-Y CURVE NEEDS A DEFLECTION SCALE.\n"
          "GIVE SOIL LAYER 1 A POSITIVE E50."),
     ""},
    {"StiffClayWithoutE50",
     [](ProblemSpec& s, Problem&) {
         s.layers = {SoftClay(150, 2), {2, 300, {0.06, 9, 0, 0, 100, 0}, {0.06, 9, 0, 0, 100, 0}}};
     },
     Stop("8",
          "SOIL LAYER 2 (PROFILE LAYER 2) IS CLAY WITHOUT A POSITIVE E50 AT DEPTH 150.100;\n"
          "ITS P-Y CURVE NEEDS A DEFLECTION SCALE.\n"
          "GIVE SOIL LAYER 2 A POSITIVE E50."),
     ""},
    {"SandWithoutFriction",
     [](ProblemSpec& s, Problem&) {
         s.layers = {{4, 300, {0.07, 0, 0, 0, 50, 0}, {0.07, 0, 0, 0, 50, 0}}};
     },
     Stop("6",
          "SOIL LAYER 1 (PROFILE LAYER 1) IS SAND WITH A FRICTION ANGLE OF ZERO AT DEPTH 100.100;\n"
          "A SAND CURVE CANNOT BE FORMED WITHOUT FRICTION.\n"
          "GIVE SOIL LAYER 1 ITS FRICTION ANGLE, OR DESCRIBE IT AS A CLAY."),
     ""},
    {"SiltWithoutFriction",
     [](ProblemSpec& s, Problem&) {
         s.layers = {{5, 300, {0.07, 3, 0, 0, 50, 0}, {0.07, 3, 0, 0, 50, 0}}};
     },
     Stop("6",
          "SOIL LAYER 1 (PROFILE LAYER 1) IS SILT WITH A FRICTION ANGLE OF ZERO AT DEPTH 100.100;\n"
          "A SILT CURVE CANNOT BE FORMED WITHOUT FRICTION.\n"
          "GIVE SOIL LAYER 1 ITS FRICTION ANGLE, OR DESCRIBE IT AS A CLAY."),
     "\n\n       WARNING-------The Angle of the slope can not\n"
     "                     be greater than the internal  \n"
     "                     friction angle of the sand.   \n\n"},
    {"StrongRockWithoutStrength",
     [](ProblemSpec& s, Problem&) {
         s.layers = {{6, 300, {0.09, 0, 0, 0, 0, 0}, {0.09, 0, 0, 0, 0, 0}}};
     },
     Stop("7",
          "SOIL LAYER 1 (PROFILE LAYER 1) IS STRONG ROCK WITHOUT COMPRESSIVE STRENGTH AT DEPTH "
          "100.100;\n"
          "A ROCK CURVE CANNOT BE FORMED WITHOUT STRENGTH.\n"
          "GIVE SOIL LAYER 1 A POSITIVE UNIAXIAL COMPRESSIVE STRENGTH."),
     ""},
    // The first curve of a weak rock layer may have no strength (its curve is zero); the second
    // may not.
    {"WeakRockWithoutStrength",
     [](ProblemSpec& s, Problem&) {
         s.layers = {{7, 300, {0.08, 0, 0, 0.0005, 50000, 50}, {0.08, 0, 0, 0.0005, 50000, 50}}};
     },
     kWeakRockStrengthStop, kWeakRockStrengthWarning},
    // ... nor, then, a modulus: its first curve is zero, not the quotient of two zeros.
    {"WeakRockWithoutStrengthOrModulus",
     [](ProblemSpec& s, Problem&) {
         s.layers = {{7, 300, {0.08, 0, 0, 0.0005, 0, 50}, {0.08, 0, 0, 0.0005, 0, 50}}};
     },
     kWeakRockStrengthStop, kWeakRockStrengthWarning},
    {"WeakRockWithoutKrm",
     [](ProblemSpec& s, Problem&) {
         s.layers = {{7, 300, {0.08, 500, 0, 0, 50000, 50}, {0.08, 500, 0, 0, 50000, 50}}};
     },
     Stop("8",
          "SOIL LAYER 1 (PROFILE LAYER 1) IS WEAK ROCK WITHOUT A POSITIVE KRM AT DEPTH 100.100;\n"
          "ITS P-Y CURVE NEEDS A DEFLECTION SCALE.\n"
          "GIVE SOIL LAYER 1 A POSITIVE KRM (TYPICALLY 0.0005 TO 0.00005)."),
     ""},
    // A last layer thinner than the curves' distance from its boundaries.
    {"CurveBelowTheStrengthDistribution",
     [](ProblemSpec& s, Problem&) {
         s.layers = {SoftClay(200, 2), SoftClay(200.05, 2)};
     },
     Stop("1",
          "SOIL LAYER 2 (PROFILE LAYER 2) HAS A CURVE AT DEPTH 200.100 BELOW THE TOP OF THE WALL,\n"
          "WHICH LIES BELOW THE LAST POINT OF THE STRENGTH DISTRIBUTION.\n"
          "MAKE SOIL LAYER 2 THICKER OR ADD A LAYER BELOW IT."),
     kStrengthWarning + kStrengthWarning},
    {"CurveBelowTheWeightDistribution",
     [](ProblemSpec& s, Problem&) {
         s.layers = {SoftClay(200, 2),
                     {4, 200.05, {0.07, 0, 30, 0, 50, 0}, {0.07, 0, 30, 0, 50, 0}}};
     },
     Stop("4",
          "SOIL LAYER 2 (PROFILE LAYER 2) HAS A CURVE AT DEPTH 200.100 BELOW THE TOP OF THE WALL,\n"
          "WHICH LIES BELOW THE LAST POINT OF THE EFFECTIVE UNIT WEIGHT DISTRIBUTION.\n"
          "MAKE SOIL LAYER 2 THICKER OR ADD A LAYER BELOW IT."),
     ""},
    // A sand layer cut just below its top: the weight goes on below the cut, the friction angle
    // does not.
    {"CurveBelowTheFrictionAngleDistribution",
     [](ProblemSpec& s, Problem&) {
         s.layers = {SoftClay(319.95, 2),
                     {4, 400, {0.07, 0, 30, 0, 50, 0}, {0.07, 0, 30, 0, 50, 0}}};
     },
     Stop("5",
          "SOIL LAYER 2 (PROFILE LAYER 2) HAS A CURVE AT DEPTH 320.050 BELOW THE TOP OF THE WALL,\n"
          "WHICH LIES BELOW THE LAST POINT OF THE FRICTION ANGLE DISTRIBUTION.\n"
          "MAKE SOIL LAYER 2 THICKER OR ADD A LAYER BELOW IT."),
     "\n                             **** WARNING ****\n"
     "     THE VALUE OF X =  0.2E+03 IS BEYOND THE EXTENT OF\n"
     "     THE INPUT PHI CURVE\n"},
    // On the continuous wall (WA = WP) the first layer integrates pu = γ·z·b + 2cb = 1.44·z + 96
    // from curve to curve: 132·24.9 + 168·25 + 204·25 + 239.856·24.9 = 18559.2144.
    {"ClayWithoutStrengthBelowAnotherLayer",
     [](ProblemSpec& s, Problem&) {
         s.layers = {SoftClay(200, 2), SoftClay(300, 0)};
     },
     Stop("10",
          "SOIL LAYER 2 (PROFILE LAYER 2) HAS NO EQUIVALENT DEPTH: AT ITS FIRST CURVE ITS SOIL HAS "
          "NO\n"
          "RESISTANCE TO MATCH THE RESISTANCE 18559.214 OF THE LAYERS ABOVE IT.\n"
          "GIVE SOIL LAYER 2 A STRENGTH (OR FRICTION ANGLE) AND A UNIT WEIGHT AT ITS TOP."),
     ""},
    {"MultiplierOverflow",
     [](ProblemSpec& s, Problem&) {
         s.modifications = {{0, 1, 1e308}, {1000, 1, 1e308}};
     },
     Stop("11",
          "SOIL LAYER 1 (PROFILE LAYER 1) GIVES A P-Y CURVE AT DEPTH 100.100\n"
          "WITH A VALUE THAT IS NOT A FINITE NUMBER.\n"
          "CHECK THE SOIL VALUES OF SOIL LAYER 1 AND THE P-Y MODIFICATION FACTORS."),
     ""},
    {"UserCurveOverflow",
     [](ProblemSpec&, Problem& pb) {
         pb.user_curve_count = 1;
         pb.user_curves[0] = {5, 2, 1e10, 1.0, {}, {}};
         pb.user_curves[0].y = {0, 1};
         pb.user_curves[0].p = {0, 1e300};
     },
     Stop("11",
          "THE USER P-Y CURVE AT NODE 5 HAS A POINT THAT IS NOT A FINITE NUMBER AFTER ITS "
          "MULTIPLIERS.\n"
          "CHECK THE POINTS AND MULTIPLIERS OF THAT CURVE."),
     ""},
};

INSTANTIATE_TEST_SUITE_P(UndefinedCurves, GenerationStops, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace korval
