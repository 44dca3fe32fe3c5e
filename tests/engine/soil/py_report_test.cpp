// The curve tables in the report, per soil kind: side title, parameter heading and units, the
// parameter row, the column heading, the point rows and the multiplier line. Each problem is one
// uniform layer, so the parameters at the first curve are the layer's own values; the few derived
// numbers (A, B, wedge and flow resistances, a weak-rock point) were worked out separately from
// the curve formulas, and every line was written out by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/soil/py_test_problem.h"
#include "soil/py_framework.h"
#include "soil/soil_profile.h"

namespace korval {
namespace {

using testing::LayerSpec;
using testing::MakeContext;
using testing::ProblemSpec;

std::string Spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string ReportOf(const ProblemSpec& s) {
    const auto ctx = MakeContext(s);
    std::ostringstream report;
    GeneratePyCurves(BuildSoilProfile(ctx->problem), ctx->problem, report, nullptr);
    return report.str();
}

// The n-th line (0-based) after the first occurrence of `marker`'s line.
std::string LineAfter(const std::string& text, const std::string& marker, int n) {
    std::size_t pos = text.find(marker);
    if (pos == std::string::npos) {
        return "<marker not found>";
    }
    pos = text.find('\n', pos) + 1;
    for (int i = 0; i < n; ++i) {
        pos = text.find('\n', pos) + 1;
    }
    return text.substr(pos, text.find('\n', pos) - pos);
}

ProblemSpec OneLayer(int units, double x0, double wa, double wp, LayerSpec layer) {
    ProblemSpec s;
    s.units_code = units;
    s.excavation_depth = x0;
    s.water_depth_backfill = 1000;
    s.increment_length = units == 2 ? 0.5 : 12;
    s.increments = 30;
    s.width_active = wa;
    s.width_resistance = wp;
    s.layers = {layer};
    return s;
}

struct ReportCase {
    const char* name;
    ProblemSpec problem;
    std::string first_block;  // from the start of the report through the first point row
};

std::ostream& operator<<(std::ostream& os, const ReportCase& c) {
    return os << c.name;
}

const std::string kExcavation = "\n\n         AT THE EXCAVATION SIDE\n";
const std::string kZeroFixed3 = Spaces(21) + Spaces(15) + "0.000" + Spaces(15) + "0.000\n";
const std::string kZeroExp = Spaces(21) + Spaces(11) + "0.000E+00" + Spaces(11) + "0.000E+00\n";

const ReportCase kReportCases[] = {
    {"SoftClay",
     OneLayer(1, 100, 60, 24, {1, 400, {0.0637, 3, 0, 0.02, 0, 0}, {0.0637, 3, 0, 0.02, 0, 0}}),
     kExcavation + "\n" + "         DEPTH BELOW GS      DIAM        C      GAMMA AVG      E50\n" +
         "               IN             IN     LBS/IN**2  LBS/IN**3\n" +
         "              0.10          24.000 0.3000E+01 0.6370E-01   0.2000E-01\n" + "\n" +
         Spaces(37) + "Y,IN" + Spaces(13) + "P,LBS/IN\n" + kZeroFixed3},
    {"StiffClayWithFreeWater",
     OneLayer(2, 2, 0.5, 0.5,
              {2, 20, {19, 50, 0, 0.005, 100000, 0}, {19, 50, 0, 0.005, 100000, 0}}),
     kExcavation +
         "\n\n         DEPTH BELOW GS      DIAM        C         CAVG    GAMMA AVG      E50\n" +
         "                M              M      KN/ M**2   KN/ M**2   KN/ M**3\n" +
         "               0.01          0.500   0.50E+02   0.50E+02   0.19E+02  0.5000E-02\n" +
         kZeroFixed3},
    {"StiffClayWithoutFreeWater",
     OneLayer(1, 60, 40, 18, {3, 500, {0.0694, 10, 0, 0.005, 0, 0}, {0.0694, 10, 0, 0.005, 0, 0}}),
     kExcavation +
         "\n\n          DEPTH BELOW GS     DIAM        C       CAVG    GAMMA AVG     E50\n" +
         "                IN            IN     LBS/IN**2 LBS/IN**2 LBS/IN**3 \n" +
         "                0.10         18.000  0.10E+02  0.10E+02  0.69E-01  0.5000E-02\n" +
         Spaces(38) + "Y" + Spaces(19) + "P\n" + Spaces(38) + "IN" + Spaces(15) + "LBS/IN\n" +
         Spaces(21) + Spaces(13) + "0.00000" + Spaces(13) + "0.00000\n"},
    {"Sand", OneLayer(2, 5, 2, 0.6, {4, 20, {18, 0, 32, 0, 24000, 0}, {18, 0, 32, 0, 24000, 0}}),
     kExcavation +
         "\n\n           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    A    B     PCT       PCD\n" +
         "                  M          M          KN/ M**3\n" +
         "                0.01       0.60  32.00 0.18E+02   2.82 2.13 0.32E+00 0.40E+01\n" + "\n" +
         Spaces(38) + "Y" + Spaces(19) + "P\n" + Spaces(38) + " M" + Spaces(15) + " KN/ M\n" +
         kZeroFixed3},
    {"Silt", OneLayer(1, 96, 48, 20, {5, 500, {0.065, 2, 25, 0, 90, 0}, {0.065, 2, 25, 0, 90, 0}}),
     kExcavation +
         "\n\n     DEPTH      DIAM      PHI  GAMMA AVG        A         B     Puc       Pu\xED\n" +
         "       IN        IN            LBS/IN**3\n" +
         "      0.10     20.00      25.0 0.650E-01      2.83      2.14 0.120E+03 0.268E+00\n" +
         "\n" + Spaces(37) + "Y" + Spaces(19) + "P\n" + Spaces(37) + "IN" + Spaces(16) +
         "LBS/IN\n" + kZeroExp},
    {"StrongRock",
     OneLayer(2, 2, 0.9, 0.9, {6, 20, {24, 20000, 0, 0, 0, 0}, {24, 20000, 0, 0, 0, 0}}),
     "\n\n                 DEPTH-EXCAVATION SIDE     DIAM        C       \n" + Spaces(30) + " M" +
         Spaces(12) + " M" + Spaces(5) + " KN/ M**2 \n" +
         "                              0.01          0.900   0.1E+05\n" + Spaces(38) + "Y" +
         Spaces(19) + "P\n" + Spaces(38) + " M" + Spaces(15) + " KN/ M\n" + kZeroExp},
    {"WeakRock",
     OneLayer(1, 120, 60, 30,
              {7, 600, {0.08, 700, 0, 0.0005, 50000, 40}, {0.08, 700, 0, 0.0005, 50000, 40}}),
     kExcavation + "\n\n              DEPTH     DIAM       Qu        Eu    GAMMA AVG      E50\n" +
         "                IN       IN    LBS/IN**2 LBS/IN**2 LBS/IN**3 \n" +
         "                0.10    30.000  0.70E+03  0.50E+05  0.80E-01   0.500E-03\n" + Spaces(37) +
         "Y" + Spaces(19) + "P\n" + Spaces(37) + "IN" + Spaces(16) + "LBS/IN\n" + Spaces(21) +
         Spaces(11) + "0.750E-05" + Spaces(11) + "0.295E+02\n"},
};

class CurveReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(CurveReport, FirstBranchHeadingAndFirstRowAreExact) {
    const ReportCase& c = GetParam();
    const std::string report = ReportOf(c.problem);
    ASSERT_GE(report.size(), c.first_block.size());
    EXPECT_EQ(report.substr(0, c.first_block.size()), c.first_block);
}

INSTANTIATE_TEST_SUITE_P(EachSoilKind, CurveReport, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// After a branch's 17 rows: an empty line and the multipliers (not for rock, whose next branch
// follows at once).
TEST(CurveReport, MultiplierLineClosesEverySoilBranchButNoRockBranch) {
    const std::string clay = ReportOf(kReportCases[0].problem);
    const std::string header = Spaces(37) + "Y,IN";
    EXPECT_EQ(LineAfter(clay, header, 17), "");
    EXPECT_EQ(LineAfter(clay, header, 18),
              Spaces(21) + " P-Multiplier =  0.889E+00 Y-Multiplier =  0.100E+01");

    const std::string rock = ReportOf(kReportCases[5].problem);
    const std::string rock_header = Spaces(38) + " M" + Spaces(15) + " KN/ M";
    EXPECT_EQ(LineAfter(rock, rock_header, 17), "");
    EXPECT_EQ(LineAfter(rock, rock_header, 18), "");
    EXPECT_EQ(LineAfter(rock, rock_header, 19),
              "                 DEPTH-BACKFILL SIDE       DIAM        C       ");
}

// A y-multiplier of 0 leaves every deflection at 0: soft clay warns after each point but the first.
TEST(CurveReport, SoftClayWarnsOfDeflectionsBelowTheSmallestItUses) {
    ProblemSpec s = kReportCases[0].problem;
    s.modifications = {{0, 1, 0}, {1000, 1, 0}};
    const std::string report = ReportOf(s);
    const std::string warning = "\n" + Spaces(29) + "**** WARNING ****\n" + Spaces(5) +
                                "DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n" + Spaces(5) +
                                "USED A SOIL MODULUS OF ";
    // At x = 0.1: pu = (3 + γx/c + x/2b)·c·b = 216.303; the second point keeps its resistance
    // 0.5·pu·0.008^(1/3) = 21.630 at zero deflection, and Es0 = 0.5·pu·(y50/1e-14)^(2/3)/y50
    // with y50 = 1.2 is 0.2193E+12.
    const std::string first_rows =
        kZeroFixed3 + Spaces(36) + "0.000" + Spaces(14) + "21.630\n" + warning + "  0.2193E+12\n";
    EXPECT_NE(report.find(first_rows), std::string::npos);
    std::size_t count = 0;
    for (std::size_t pos = report.find(warning); pos != std::string::npos;
         pos = report.find(warning, pos + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 5u * 2u * 16u);
}

}  // namespace
}  // namespace korval
