// Loading one construction stage into the open problem.
#include <gtest/gtest.h>

#include "LoadStageFile.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "model_test_problems.h"
#include "support/test_files.h"

namespace {

using namespace model_test;

class StageFiles : public ::testing::Test {
  protected:
    TProblemTables tables;
    // The model is built with a reference to the tables, which are declared first and are
    // therefore constructed before it.
    TProgramData model{tables};
    korval::testing::TempDir dir;
};

// The file for stage 2 of 3 is written from a small problem, the open model is then changed, and
// loading the file must bring back every written value while leaving the long-term distributed
// loads untouched.
TEST_F(StageFiles, WrittenStageLoadsBackIntoTheOpenProblem) {
    BuildSmallEnglish(model, tables);
    model.GeneratedPressureFlag = true;  // as reading a stage with generated pressure marks it
    SetRows(tables.LongDist(), {{0, 0}, {10, 100}});  // not in a stage file: must stay as it is
    model.StageCount = 3;
    model.CurrentStage = 2;
    model.StageFileName = (dir / "wall.st2").string();
    model.WriteStageData();
    // Padded before the snapshot so that it matches the minimum rows the tables hold after
    // reading.
    tables.PadToMinRows();
    const Snapshot written = TakeSnapshot(model, tables);

    // Another stage is open, with different values.
    model.FreeHeight = 30;
    model.ApplyConcentratedLoads = true;
    SetRows(tables.PileSect(), {{0, 5, 1, 1}, {5, 10, 1, 2}});
    // Extra soil rows beyond the written ones must be dropped by the load, not kept.
    tables.NewSoil().SetRowCount(5);

    // A returned message means failure; std::nullopt means the stage was read.
    ASSERT_EQ(LoadStageFile(model, tables, model.StageFileName), std::nullopt);
    // Stage 2's file carries this generated title rather than "Small wall", so the title comes
    // from the file.
    EXPECT_EQ(model.Title, " Stage No : 2");
    // The switch set to true above is reset from the file.
    EXPECT_FALSE(model.ApplyConcentratedLoads);
    EXPECT_TRUE(model.CurrentLayout);
    // Tables and scalars are compared within 1E-7, which allows for rounding in the written text.
    ExpectSameProblem(written, TakeSnapshot(model, tables), 1E-7);
}

TEST_F(StageFiles, OlderLayoutIsReadWhileTheMarkerIsCleared) {
    model.Create();
    // Cleared first, so that the last check shows loading sets the marker again.
    model.CurrentLayout = false;
    const std::string stage =
        "T\r\n1 0\t1\t0\t2\t2\t1\t2\r\n10 12\t100\t1E-5\t60\r\n0\t10\t1\t2.9E10\r\n0\r\n0\r\n"
        "60\t12\t12\t600\t600\t1\t1\t0\r\n0\t5\t1000\t100\t2\t10\r\n0\r\n8\t2\r\n-1\t100\r\n"
        "1\t-100\r\n2\r\n";
    ASSERT_EQ(LoadStageText(model, tables, stage), std::nullopt);
    EXPECT_EQ(model.StageCount, 2);
    EXPECT_EQ(tables.SurchargeTable().RowCount(), 3);
    EXPECT_EQ(tables.PYCurves2().Cells(0, 0).AsInteger(), 8);
    EXPECT_TRUE(model.CurrentLayout) << "set again after reading";
}

// Each tuple is (option, flag before, flag after): option 2 sets the flag, option 1 clears it, and
// option 3 leaves it as it was, so both of its cases keep their starting value.
TEST_F(StageFiles, GeneratedPressureIsMarkedOnlyByOptionTwo) {
    model.Create();
    for (const auto& [option, before, after] :
         {std::tuple{2, false, true}, std::tuple{3, true, true}, std::tuple{3, false, false},
          std::tuple{1, true, false}}) {
        model.GeneratedPressureFlag = before;
        model.CurrentLayout = true;
        // The option becomes the fifth item of the second record, and option 1 is followed by
        // different records than options 2 and 3.
        const std::string stage = "T\r\n1 0 1 0 " + std::to_string(option) +
                                  " 0 0 2 0\r\n10 12 100 1E-5 60\r\n0 10 1 2.9E10\r\n0\r\n0\r\n" +
                                  (option == 1 ? "1\r\n0 0\r\n"
                                               : "60 12 12 0 0 1 1 0\r\n"
                                                 "0 0 0 0 0 0\r\n0\r\n0\r\n");
        ASSERT_EQ(LoadStageText(model, tables, stage), std::nullopt) << option;
        EXPECT_EQ(model.GeneratedPressureFlag, after) << "option " << option;
    }
}

// Reading a file that does not exist returns a message and leaves the model as BuildSmallEnglish
// made it.
TEST_F(StageFiles, MissingStageFileChangesNothing) {
    BuildSmallEnglish(model, tables);
    const auto message = LoadStageFile(model, tables, dir / "wall.st4");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(model.Title, "Small wall");
    EXPECT_EQ(tables.NewSoil().RowCount(), 2);
}

}  // namespace
