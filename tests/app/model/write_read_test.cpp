// Writing data files from the model and reading them back: the exact text of a small problem,
// what writing does to switched-off tables, round trips of problems with every option (checked by
// the engine too), and that a failed save loses nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "EWriteError.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "core/run_summary.h"
#include "model_test_problems.h"
#include "support/engine_run.h"
#include "support/test_files.h"

namespace {

using korval::testing::ReadFile;
using korval::testing::TempDir;
using korval::testing::WriteFile;
using namespace model_test;

class WriteRead : public ::testing::Test {
  protected:
    TProblemTables tables;
    TProgramData model{tables};
    TempDir dir;

    std::string Write(const std::string& name) {
        model.FileName = (dir / name).string();
        model.WriteDataFile();
        return ReadFile(dir / name);
    }
};

TEST_F(WriteRead, NewProblemHoldsTheDefaults) {
    int modified_cleared = 0;
    model.OnModifiedCleared = [&] { ++modified_cleared; };
    // Every value changed first, so that each default below is really set by Create.
    BuildEnglishAllOptions(model, tables);
    model.SetUnits(2);
    model.FileName = "wall.kv4d";
    model.StageFileName = "wall.st2";
    model.UserPressureFlag = model.GeneratedPressureFlag = true;
    model.ContinuationCode = 9;
    model.StageCount = model.CurrentStage = 3;
    model.FilePressureOption = model.FileCurveOption = model.FileMomentEICount = 2;
    model.Increments = 7;
    model.PressureFactor = 0.5;
    model.WaterSwitch = 0;
    modified_cleared = 0;
    int refreshed = 0;
    model.OnUnitsChanged = [&] { ++refreshed; };

    model.Create();
    EXPECT_EQ(refreshed, 1) << "open dialogs must reload the new problem";
    EXPECT_EQ(modified_cleared, 1);
    EXPECT_EQ(model.FileName, "NewWall.kv4d");
    EXPECT_EQ(model.StageFileName, "");
    EXPECT_EQ(model.Title, "New Wall");
    const std::pair<const char*, double> values[] = {
        {"UnitsSystem", model.UnitsSystem() - 1.0},
        {"Increments", model.Increments},
        {"IncrementLength", model.IncrementLength},
        {"MaxDeflection", model.MaxDeflection - 100.0},
        {"ClosureTolerance", model.ClosureTolerance - 1E-5},
        {"FreeHeight", model.FreeHeight},
        {"PressureWidth", model.PressureWidth},
        {"CurveWidth", model.CurveWidth},
        {"WaterDepthBackfill", model.WaterDepthBackfill},
        {"WaterDepthExcavation", model.WaterDepthExcavation},
        {"PressureFactor", model.PressureFactor - 1.0},
        {"WaterSwitch", model.WaterSwitch - 1.0},
        {"BackfillSlope", model.BackfillSlope},
        {"UniformSurcharge", model.UniformSurcharge},
        {"DefaultSurcharge X", model.DefaultSurcharge[0]},
        {"DefaultSurcharge point", model.DefaultSurcharge[1]},
        {"DefaultSurcharge line", model.DefaultSurcharge[2]},
        {"DefaultSurcharge strip", model.DefaultSurcharge[3]},
        {"DefaultSurcharge width", model.DefaultSurcharge[4]},
        {"EarthPressureOption", model.EarthPressureOption - 2.0},
        {"GenerateCurves", model.GenerateCurves - 1.0},
        {"ContinuationCode", model.ContinuationCode},
        {"StageCount", model.StageCount - 1.0},
        {"CurrentStage", model.CurrentStage - 1.0},
        {"FilePressureOption", model.FilePressureOption},
        {"FileCurveOption", model.FileCurveOption},
        {"FileMomentEICount", model.FileMomentEICount},
    };
    for (const auto& [name, difference] : values) {
        EXPECT_EQ(difference, 0.0) << name << " differs from a new problem's value";
    }
    const std::pair<const char*, bool> switches[] = {
        {"UserPressureFlag", model.UserPressureFlag},
        {"GeneratedPressureFlag", model.GeneratedPressureFlag},
        {"ApplyRestraints", model.ApplyRestraints},
        {"ApplyConcentratedLoads", model.ApplyConcentratedLoads},
        {"ApplySprings", model.ApplySprings},
        {"ApplyModificationFactors", model.ApplyModificationFactors},
        {"ApplySurcharges", model.ApplySurcharges},
        {"ApplyUserCurves", model.ApplyUserCurves},
        {"ApplyMomentEICurves", model.ApplyMomentEICurves},
        {"LongTermOption", model.LongTermOption},
    };
    for (const auto& [name, on] : switches) {
        EXPECT_FALSE(on) << name << " is on in a new problem";
    }
    for (TGridTable* table : tables.AllTables()) {
        EXPECT_EQ(table->RowCount(), table->MinRows()) << table->Caption().toStdString();
        EXPECT_EQ(table->Units(), 1) << table->Caption().toStdString();
    }
    // Rows of defaults, not of the problem before.
    EXPECT_EQ(tables.PileSect().Cells(3, 0).AsFloat(), 0.0L);
    EXPECT_EQ(tables.NewSoil().Cells(0, 0).AsInteger(), 1);
}

// Every number worked out by hand: feet to inches (× 12), pounds per cubic foot to per cubic
// inch (÷ 1728), per square foot to per square inch (÷ 144), eight significant digits.
TEST_F(WriteRead, SmallEnglishProblemGivesTheExactText) {
    BuildSmallEnglish(model, tables);
    EXPECT_EQ(Write("small.kv4d"), kSmallEnglishText);

    // Writing discards the rows of switched-off tables and makes the last stiffness row constant.
    EXPECT_EQ(tables.SoilStrength().RowCount(), 0);
    EXPECT_EQ(tables.PileSect().Cells(2, 0).AsInteger(), 1);
    EXPECT_EQ(model.FilePressureOption, 2);
    EXPECT_EQ(model.FileCurveOption, 2);
    EXPECT_TRUE(model.CurrentLayout);

    // Read back: the table units again (10 ft, not 120; 120 lb/ft³, 1000 lb/ft²).
    ASSERT_EQ(model.CreateFromFile(dir / "small.kv4d", 1), std::nullopt);
    EXPECT_DOUBLE_EQ(static_cast<double>(tables.PYMod().Cells(0, 0).AsFloat()), 10.0);
    TGridTable& clay = Nested(tables.NewSoil(), 2, 0);
    EXPECT_NEAR(static_cast<double>(clay.Cells(0, 0).AsFloat()), 120.0, 120.0 * 1E-8);
    EXPECT_NEAR(static_cast<double>(clay.Cells(1, 0).AsFloat()), 1000.0, 1000.0 * 1E-8);
    EXPECT_FALSE(model.ApplySprings);
    EXPECT_EQ(tables.SoilStrength().RowCount(), 1);  // padded to its minimum, values gone
    EXPECT_EQ(tables.SoilStrength().Cells(3, 0).AsFloat(), 0.0L);
}

// The earth-pressure and p-y options of both control records of a problem with its long-term
// problem, worked out from the rule: 1 for user pressure; else the chosen distribution when curves
// are generated or the pressure is marked generated (always 2 in the long-term problem); else 0.
// p-y option 2 for generated curves, else 1 with user curves, else 0.
struct OptionsCase {
    const char* name;
    int pressure_choice;
    bool user_pressure;
    bool generated_pressure;
    int generate_curves;
    bool user_curves;
    const char* short_term_options;  // control record items 5 and 6
    const char* long_term_options;
};

class OptionsWritten : public WriteRead, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsWritten, ShortAndLongTermControlRecords) {
    const OptionsCase& c = GetParam();
    model.Create();
    model.Title = "Options";
    model.LongTermOption = true;
    model.EarthPressureOption = c.pressure_choice;
    model.UserPressureFlag = c.user_pressure;
    model.GeneratedPressureFlag = c.generated_pressure;
    model.GenerateCurves = c.generate_curves;
    model.ApplyUserCurves = c.user_curves;
    const std::string text = Write("options.kv4d");

    // A new problem holds one stiffness row and two user curves (their minimum rows).
    const std::string user_curves = c.user_curves ? "2" : "0";
    EXPECT_TRUE(text.starts_with("Options\r\n1 0\t1\t0\t" + std::string(c.short_term_options) +
                                 " " + user_curves + " 1 0\r\n"))
        << text;
    const std::string long_term = "\r\n9\r\nOptions\r\n1 0\t1\t0\t" +
                                  std::string(c.long_term_options) + " " + user_curves + " 1 0\r\n";
    EXPECT_NE(text.find(long_term), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\r\n0\r\n")) << text;
    EXPECT_EQ(model.ContinuationCode, 9);
    if (c.user_pressure) {
        EXPECT_FALSE(model.GeneratedPressureFlag) << "user pressure clears the generated mark";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsWritten,
    ::testing::Values(
        OptionsCase{"UserPressure", 1, true, true, 1, false, "1\t2", "1\t2"},
        OptionsCase{"TrapezoidIsTwoInTheLongTerm", 3, false, false, 1, false, "3\t2", "2\t2"},
        OptionsCase{"GeneratedPressureWithUserCurves", 2, false, true, 0, true, "2\t1", "2\t1"},
        OptionsCase{"GeneratedPressureWithoutCurves", 3, false, true, 0, false, "3\t0", "2\t0"},
        OptionsCase{"NothingGenerated", 3, false, false, 0, false, "0\t0", "0\t0"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Distributed loads of an English problem: depths in feet and loads per foot in the tables,
// inches and per inch in the file (10 ft = 120 in; 1200 lb/ft = 100 lb/in, 2400 lb/ft = 200).
TEST_F(WriteRead, EnglishPressureTablesAreWrittenInInchesAndReadBackInFeet) {
    BuildSmallEnglish(model, tables);
    model.EarthPressureOption = 1;
    model.UserPressureFlag = true;
    model.LongTermOption = true;
    SetRows(tables.DistLoad(), {{0, 0}, {10, 1200}});
    SetRows(tables.LongDist(), {{0, 0}, {10, 2400}});
    SetRows(tables.LongSoil(), {{4, 30}});
    const std::string text = Write("pressure.kv4d");
    const std::size_t long_term = text.find("\r\n9\r\nSmall wall\r\n");
    ASSERT_NE(long_term, std::string::npos) << text;
    const std::string pressure_rows = "\r\n246\t0.5\t2\r\n2\r\n0\t0\r\n120\t";
    EXPECT_EQ(text.find(pressure_rows + "100\r\n"), text.find(pressure_rows)) << text;
    EXPECT_LT(text.find(pressure_rows + "100\r\n"), long_term) << text;
    EXPECT_NE(text.find(pressure_rows + "200\r\n", long_term), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n1\r\n4 360 \r\n", long_term), std::string::npos)
        << "the long-term soil layers in inches";

    ASSERT_EQ(model.CreateFromFile(dir / "pressure.kv4d", 1), std::nullopt);
    for (const auto& [table, load] :
         {std::pair{&tables.DistLoad(), 1200.0}, std::pair{&tables.LongDist(), 2400.0}}) {
        ASSERT_EQ(table->RowCount(), 2) << table->Caption().toStdString();
        EXPECT_DOUBLE_EQ(static_cast<double>(table->Cells(0, 1).AsFloat()), 10.0);
        EXPECT_DOUBLE_EQ(static_cast<double>(table->Cells(1, 1).AsFloat()), load);
    }
    EXPECT_TRUE(model.UserPressureFlag);
    EXPECT_TRUE(model.LongTermOption);
}

struct RoundTripCase {
    const char* name;
    void (*build)(TProgramData&, TProblemTables&);
    int problems;
};

class RoundTrip : public WriteRead, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, RestoresEveryValueAndTheEngineAcceptsTheFile) {
    GetParam().build(model, tables);
    // Reading a file marks generated earth pressure; a problem built by hand says so itself.
    model.GeneratedPressureFlag = model.EarthPressureOption > 1 && !model.UserPressureFlag;
    const std::string first = Write("first.kv4d");
    // Writing empties switched-off tables and reading pads every table to its minimum rows.
    tables.PadToMinRows();
    const Snapshot written = TakeSnapshot(model, tables);
    const std::string title = model.Title;

    model.SetUnits(model.UnitsSystem() == 1 ? 2 : 1);  // reading must not depend on what was open
    tables.NewSoil().SetRowCount(0);
    ASSERT_EQ(model.CreateFromFile(dir / "first.kv4d", 1), std::nullopt);
    EXPECT_EQ(model.Title, title);
    ExpectSameProblem(written, TakeSnapshot(model, tables), 1E-7);

    EXPECT_EQ(Write("second.kv4d"), first) << "written again, the file changed";

    const auto outputs = korval::testing::RunEngineOnText(first);
    const auto run = korval::cli::SummariseRun(outputs.report, outputs.plot);
    EXPECT_TRUE(run.ended);
    ASSERT_EQ(static_cast<int>(run.problems.size()), GetParam().problems);
    for (const auto& problem : run.problems) {
        EXPECT_EQ(problem.stop, "") << "problem " << problem.number;
        EXPECT_TRUE(problem.solved) << "problem " << problem.number;
        EXPECT_EQ(problem.Outcome(), "closed") << "problem " << problem.number;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, RoundTrip,
    ::testing::Values(RoundTripCase{"EnglishAllOptions", &BuildEnglishAllOptions, 2},
                      RoundTripCase{"SiUserPressure", &BuildSiUserPressure, 2}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(WriteRead, FailedSaveKeepsTheOldFileAndTheModel) {
    BuildSmallEnglish(model, tables);
    const auto target = dir / "wall.kv4d";
    WriteFile(target, "the engineer's previous file\r\n");
    model.FileName = target.string();
    model.IncrementLength = std::numeric_limits<double>::quiet_NaN();
    try {
        model.WriteDataFile();
        FAIL() << "a value that is not a number was written";
    } catch (const EWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The data file cannot be written: the value of the increment length is not a "
                  "finite number.");
    }
    EXPECT_EQ(ReadFile(target), "the engineer's previous file\r\n");
    EXPECT_EQ(tables.SoilStrength().RowCount(), 1) << "the switched-off rows were discarded";
    EXPECT_EQ(tables.PileSect().Cells(2, 0).AsInteger(), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A target that cannot be created: the message names the file.
    model.IncrementLength = 12;
    model.FileName = (dir / "no such folder" / "wall.kv4d").string();
    try {
        model.WriteDataFile();
        FAIL() << "a file was written into a folder that does not exist";
    } catch (const EWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("Cannot write file \"" + model.FileName + "\""),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(WriteRead, StageFileHoldsOneProblemEndedByTheStageNumber) {
    BuildSmallEnglish(model, tables);
    model.StageCount = 3;
    model.LongTermOption = true;  // never written into a stage file
    const std::string stage_text_of[] = {"Small wall", " Stage No : 2"};
    for (int stage : {1, 2}) {
        model.CurrentStage = stage;
        model.StageFileName = (dir / ("wall.st" + std::to_string(stage))).string();
        model.WriteStageData();
        const std::string text = ReadFile(model.StageFileName);
        EXPECT_TRUE(text.starts_with(stage_text_of[stage - 1] + "\r\n1 0\t1\t2\t2\t2 0 3 0\r\n"))
            << text;
        EXPECT_TRUE(text.ends_with("0.0  \r\n" + std::to_string(stage) + "\r\n")) << text;
    }
}

}  // namespace
