// The shipped examples are what a new user runs first, so each must analyse to a result an
// engineer would accept for the wall it describes: every problem of the file (each construction
// stage, the short- and the long-term case) is analysed, its iteration closes, the wall moves
// towards the excavation at its top, and the bending moment peaks where the wall type puts it. Each
// example is analysed through the engine library exactly as `korval run` does it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis_run.h"
#include "core/engine_library.h"
#include "core/run_summary.h"
#include "support/test_files.h"

namespace korval {
namespace {

namespace fs = std::filesystem;
using cli::EngineLibrary;
using cli::ProblemSummary;
using testing::ReadFile;
using testing::SourcePath;
using testing::TempDir;

// Where the largest bending moment must lie, relative to the excavation depth H.
enum class PeakMoment {
    BelowExcavation,  // cantilevers: the wall is fixed by the soil below the cut
    Anywhere,         // anchored walls: the peak may be at the anchor or in the span
};

// One problem of a data file: a construction stage, a short- or long-term case, or the only one.
struct ProblemCase {
    double excavation_depth;  // H, in the file's length unit
    PeakMoment peak;
};

struct ExampleCase {
    const char* file;
    std::vector<ProblemCase> problems;  // in the order of the file
    // Each problem moves the wall top further than the one before: a deeper stage of the same cut,
    // or the drained long term of a wall in clay. Problems that came out alike would mean a later
    // problem was analysed with an earlier one's cut or soil.
    bool later_problems_move_more = false;
};

void PrintTo(const ExampleCase& c, std::ostream* os) {
    *os << c.file;
}

class ShippedExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ShippedExample, ClosesWithTheWallMovingTowardsTheExcavation) {
    const ExampleCase& c = GetParam();
    EngineLibrary library;
    ASSERT_TRUE(library.Load(fs::path(KORVAL_BINARY_DIR) / EngineLibrary::FileName()))
        << library.error();

    TempDir dir;
    const fs::path data = dir / c.file;
    fs::copy_file(SourcePath(std::string("examples/") + c.file), data);
    const cli::RunFiles files = cli::OutputsFor(data);
    ASSERT_EQ(cli::RunAnalysis(library.entry(), files), "");

    const cli::RunSummary run = cli::SummariseRun(ReadFile(files.report), ReadFile(files.plot));
    ASSERT_TRUE(run.ended);
    // A continuation code or stage count that ends the run early leaves problems unanalysed.
    ASSERT_EQ(run.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < run.problems.size(); ++i) {
        const ProblemSummary& p = run.problems[i];
        const ProblemCase& expected = c.problems[i];
        SCOPED_TRACE("problem " + std::to_string(p.number) + ": " + p.title);
        ASSERT_EQ(p.stop, "");
        ASSERT_TRUE(p.solved);
        EXPECT_EQ(p.Outcome(), "closed");
        EXPECT_EQ(p.equilibrium, "");
        EXPECT_GE(p.iterations, 1);
        ASSERT_TRUE(p.deflection.present && p.moment.present && p.shear.present);
        // Positive deflection is towards the excavation; an earth-retaining wall goes that way,
        // and for these walls its largest movement is at the top or in the retained height.
        EXPECT_GT(p.deflection.value, 0.0);
        EXPECT_LE(p.deflection.depth, expected.excavation_depth + 1e-9);
        if (expected.peak == PeakMoment::BelowExcavation) {
            EXPECT_GT(p.moment.depth, expected.excavation_depth);
        }
        EXPECT_GT(p.curves_total, 0);
        if (c.later_problems_move_more && i > 0) {
            EXPECT_GT(p.deflection.value, run.problems[i - 1].deflection.value);
        }
    }
}

// H from each problem's geometry record.
const ExampleCase kExamples[] = {
    {"anchored_sheet_pile_trapezoid_english.kv4d", {{240.0, PeakMoment::Anywhere}}},
    {"anchored_soldier_pile_clay_english.kv4d", {{216.0, PeakMoment::Anywhere}}},
    {"cantilever_layered_water_strip_load_si.kv4d", {{4.5, PeakMoment::BelowExcavation}}},
    {"cantilever_sheet_pile_sand_si.kv4d", {{4.0, PeakMoment::BelowExcavation}}},
    {"cantilever_sloping_backfill_si.kv4d", {{3.5, PeakMoment::BelowExcavation}}},
    {"clay_over_sand_over_weak_rock_si.kv4d", {{5.0, PeakMoment::BelowExcavation}}},
    {"cracked_concrete_shaft_wall_si.kv4d", {{6.0, PeakMoment::BelowExcavation}}},
    {"sand_soldier_pile_si.kv4d", {{4.0, PeakMoment::BelowExcavation}}},
    {"short_and_long_term_clay_sheet_pile_english.kv4d",
     {{120.0, PeakMoment::BelowExcavation}, {120.0, PeakMoment::BelowExcavation}},
     true},
    {"silt_sheet_pile_english.kv4d", {{84.0, PeakMoment::BelowExcavation}}},
    {"soft_clay_sheet_pile_english.kv4d", {{72.0, PeakMoment::BelowExcavation}}},
    {"staged_anchored_sheet_pile_sand_over_clay_si.kv4d",
     {{2.5, PeakMoment::BelowExcavation}, {5.0, PeakMoment::Anywhere}, {7.0, PeakMoment::Anywhere}},
     true},
    {"stiff_clay_dry_soldier_pile_english.kv4d", {{96.0, PeakMoment::BelowExcavation}}},
    {"stiff_clay_free_water_soldier_pile_si.kv4d", {{3.0, PeakMoment::BelowExcavation}}},
    {"strong_rock_drilled_shaft_si.kv4d", {{4.0, PeakMoment::BelowExcavation}}},
    {"user_pressure_user_curves_english.kv4d", {{120.0, PeakMoment::BelowExcavation}}},
    {"weak_rock_drilled_shaft_english.kv4d", {{144.0, PeakMoment::BelowExcavation}}},
};

INSTANTIATE_TEST_SUITE_P(Examples, ShippedExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<ExampleCase>& param_info) {
                             const std::string file = param_info.param.file;
                             return file.substr(0, file.find('.'));
                         });

// Examples saved exactly as the desktop program writes a data file (separators, number text, line
// ends, a staged problem as its stage files joined): the program's own reader and writer, which
// `korval convert` runs, must give back the same bytes, or the program would rewrite the example
// the first time a user saves it.
class DesktopWrittenExample : public ::testing::TestWithParam<const char*> {};

TEST_P(DesktopWrittenExample, TheDesktopProgramWritesItBackUnchanged) {
    TempDir dir;
    const fs::path example = SourcePath(std::string("examples/") + GetParam());
    const fs::path written = dir / "written.kv4d";
    const fs::path messages = dir / "messages.txt";
    const std::string command = "\"" + (fs::path(KORVAL_BINARY_DIR) / "korval").string() +
                                "\" convert \"" + example.string() + "\" \"" + written.string() +
                                "\" >/dev/null 2>\"" + messages.string() + "\"";
    const int status = std::system(command.c_str());
    if (ReadFile(messages).find("convert needs the desktop program's file reader") !=
        std::string::npos) {
        GTEST_SKIP() << "korval was built without the desktop program";
    }
    ASSERT_EQ(status, 0) << ReadFile(messages);
    EXPECT_EQ(ReadFile(written), ReadFile(example));
}

INSTANTIATE_TEST_SUITE_P(Examples, DesktopWrittenExample,
                         ::testing::Values("short_and_long_term_clay_sheet_pile_english.kv4d",
                                           "staged_anchored_sheet_pile_sand_over_clay_si.kv4d"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                             const std::string file = param_info.param;
                             return file.substr(0, file.find('.'));
                         });

// A data file added to examples/ without a line above would ship unchecked.
TEST(ShippedExamples, EveryExampleIsInTheTable) {
    for (const auto& entry : fs::directory_iterator(SourcePath("examples"))) {
        if (entry.path().extension() != ".kv4d") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        bool listed = false;
        for (const ExampleCase& c : kExamples) {
            listed = listed || name == c.file;
        }
        EXPECT_TRUE(listed) << name << " is not in kExamples";
    }
}

}  // namespace
}  // namespace korval
