// The shipped examples are what a new user runs first, so each must analyse to a result an
// engineer would accept for the wall it describes: the iteration closes, the wall moves towards the
// excavation at its top, and the bending moment peaks where the wall type puts it. Each example is
// analysed through the engine library exactly as `korval run` does it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

struct ExampleCase {
    const char* file;
    double excavation_depth;  // H, in the file's length unit
    PeakMoment peak;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.file; }

class ShippedExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ShippedExample, ClosesWithTheWallMovingTowardsTheExcavation) {
    const ExampleCase& c = GetParam();
    EngineLibrary library;
    ASSERT_TRUE(library.Load(fs::path(KORVAL_BINARY_DIR) / EngineLibrary::FileName())) << library.error();

    TempDir dir;
    const fs::path data = dir / c.file;
    fs::copy_file(SourcePath(std::string("examples/") + c.file), data);
    const cli::RunFiles files = cli::OutputsFor(data);
    ASSERT_EQ(cli::RunAnalysis(library.entry(), files), "");

    const cli::RunSummary run = cli::SummariseRun(ReadFile(files.report), ReadFile(files.plot));
    ASSERT_TRUE(run.ended);
    ASSERT_FALSE(run.problems.empty());
    for (const ProblemSummary& p : run.problems) {
        SCOPED_TRACE("problem " + std::to_string(p.number) + ": " + p.title);
        ASSERT_EQ(p.stop, "");
        ASSERT_TRUE(p.solved);
        EXPECT_EQ(p.Outcome(), "closed");
        EXPECT_GE(p.iterations, 1);
        ASSERT_TRUE(p.deflection.present && p.moment.present && p.shear.present);
        // Positive deflection is towards the excavation; an earth-retaining wall goes that way,
        // and for these walls its largest movement is at the top or in the retained height.
        EXPECT_GT(p.deflection.value, 0.0);
        EXPECT_LE(p.deflection.depth, c.excavation_depth + 1e-9);
        if (c.peak == PeakMoment::BelowExcavation) {
            EXPECT_GT(p.moment.depth, c.excavation_depth);
        }
        EXPECT_GT(p.curves_total, 0);
    }
}

// H from each file's geometry record.
const ExampleCase kExamples[] = {
    {"anchored_sheet_pile_trapezoid_english.kv4d", 240.0, PeakMoment::Anywhere},
    {"anchored_soldier_pile_clay_english.kv4d", 216.0, PeakMoment::Anywhere},
    {"cantilever_layered_water_strip_load_si.kv4d", 4.5, PeakMoment::BelowExcavation},
    {"cantilever_sheet_pile_sand_si.kv4d", 4.0, PeakMoment::BelowExcavation},
    {"cantilever_sloping_backfill_si.kv4d", 3.5, PeakMoment::BelowExcavation},
    {"clay_over_sand_over_weak_rock_si.kv4d", 5.0, PeakMoment::BelowExcavation},
    {"cracked_concrete_shaft_wall_si.kv4d", 6.0, PeakMoment::BelowExcavation},
    {"sand_soldier_pile_si.kv4d", 4.0, PeakMoment::BelowExcavation},
    {"silt_sheet_pile_english.kv4d", 84.0, PeakMoment::BelowExcavation},
    {"soft_clay_sheet_pile_english.kv4d", 72.0, PeakMoment::BelowExcavation},
    {"stiff_clay_dry_soldier_pile_english.kv4d", 96.0, PeakMoment::BelowExcavation},
    {"stiff_clay_free_water_soldier_pile_si.kv4d", 3.0, PeakMoment::BelowExcavation},
    {"strong_rock_drilled_shaft_si.kv4d", 4.0, PeakMoment::BelowExcavation},
    {"user_pressure_user_curves_english.kv4d", 120.0, PeakMoment::BelowExcavation},
    {"weak_rock_drilled_shaft_english.kv4d", 144.0, PeakMoment::BelowExcavation},
};

INSTANTIATE_TEST_SUITE_P(Examples, ShippedExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<ExampleCase>& param_info) {
                             const std::string file = param_info.param.file;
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
