// The input echo of whole data files against reports checked line by line by hand: English, SI
// and consistent units, a short-term problem followed by its long-term problem, and a run of three
// construction stages.
#include <gtest/gtest.h>

#include "support/engine_run.h"
#include "support/test_files.h"

namespace korval {
namespace {

using testing::ExpectMatchesGolden;
using testing::ReadFile;
using testing::ReportWithoutResults;
using testing::RunEngineOnText;
using testing::SourcePath;

struct GoldenCase {
    const char* name;
    const char* fixture;
    const char* golden;
};

class EchoGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(EchoGoldenTest, EchoMatchesHandCheckedReport) {
    const GoldenCase& c = GetParam();
    const auto out = RunEngineOnText(ReadFile(SourcePath(std::string("tests/engine/driver/fixtures/") + c.fixture)));
    ExpectMatchesGolden(ReportWithoutResults(out.report), std::string("engine/driver/golden/") + c.golden);
    // Every boxed heading comes after exactly two blank lines.
    const std::string stars(50, '*');
    EXPECT_NE(out.report.find("\n\n\n      " + stars + "\n"), std::string::npos);
    EXPECT_EQ(out.report.find("\n\n\n\n      " + stars + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EchoGoldenTest,
                         ::testing::Values(GoldenCase{"English", "english_one_problem.kv4d", "english_one_problem.txt"},
                                           GoldenCase{"SiLongTerm", "si_long_term.kv4d", "si_long_term.txt"},
                                           GoldenCase{"OtherUnitsStaged", "other_units_three_stages.kv4d",
                                                      "other_units_three_stages.txt"}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace korval
