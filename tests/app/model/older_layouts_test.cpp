// Data files of versions 3.0 and 2.0, written by hand from their layout: opened, and written in
// the current layout; and how the layout of a file of unknown version is told.
#include <gtest/gtest.h>

#include "FileKind.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "model_test_problems.h"
#include "support/test_files.h"

namespace {

using korval::testing::ReadFile;
using korval::testing::SourcePath;
using namespace model_test;

std::filesystem::path Fixture(const std::string& name) {
    return SourcePath("tests/app/model/fixtures/" + name);
}

// `tables` is declared before `model`, so it is built before the model receives it. Swapping the
// two members would hand the model an unconstructed table set.
class OlderLayouts : public ::testing::Test {
  protected:
    TProblemTables tables;
    TProgramData model{tables};
    korval::testing::TempDir dir;

    // The written text is compared byte for byte with the fixture. Any change to the writer's
    // number text or line layout therefore requires updating the expected fixtures.
    void ExpectConvertedTo(const std::string& expected_fixture) {
        model.FileName = (dir / "converted.kv4d").string();
        model.WriteDataFile();
        EXPECT_EQ(ReadFile(dir / "converted.kv4d"), ReadFile(Fixture(expected_fixture)));
    }
};

TEST_F(OlderLayouts, Version30DefaultSurchargeBecomesThreeRows) {
    // Layout 2 is the one DetectFileKind reports for wall_30.kvd at the end of this file; layout 3
    // is wall_20.kvd's.
    ASSERT_EQ(model.CreateFromFile(Fixture("wall_30.kvd"), 2), std::nullopt);
    EXPECT_EQ(model.Title, "Cantilever wall, version 3.0");
    EXPECT_EQ(model.StageCount, 1);
    EXPECT_EQ(model.PressureFactor, 1.0) << "0.036 of older files means the factor 1";
    EXPECT_TRUE(model.ApplySurcharges);
    TGridTable& s = tables.SurchargeTable();
    ASSERT_EQ(s.RowCount(), 3);
    // Each row holds a type in integer column 0, then three floats. Only the second value differs
    // (1000, 100, 2); 5 and 10 repeat in every row.
    const long double expected[3][4] = {{1, 1000, 5, 10}, {2, 100, 5, 10}, {3, 2, 5, 10}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(s.Cells(0, row).AsInteger(), expected[row][0]);
        for (int col = 1; col < 4; ++col) {
            EXPECT_EQ(s.Cells(col, row).AsFloat(), expected[row][col]) << row << "," << col;
        }
    }
    // One curve, kept as one although the table's minimum is two: a padding curve would be saved.
    ASSERT_EQ(tables.PYCurves2().RowCount(), 1);
    // The single curve's columns 2 and 3 both read as 1.
    EXPECT_EQ(tables.PYCurves2().Cells(2, 0).AsFloat(), 1.0L);
    EXPECT_EQ(tables.PYCurves2().Cells(3, 0).AsFloat(), 1.0L);
    EXPECT_TRUE(model.ApplyUserCurves);
    ExpectConvertedTo("wall_30_converted.kv4d");
}

TEST_F(OlderLayouts, Version20ThicknessesAndOneValueLinePerLayer) {
    ASSERT_EQ(model.CreateFromFile(Fixture("wall_20.kvd"), 3), std::nullopt);
    TGridTable& soil = tables.NewSoil();
    ASSERT_EQ(soil.RowCount(), 2);
    // The bottom depths are 10 and 30, so the second layer's thickness is 30 - 10 = 20.
    EXPECT_EQ(soil.Cells(1, 0).AsFloat(), 10.0L);
    EXPECT_EQ(soil.Cells(1, 1).AsFloat(), 30.0L) << "bottom depth = sum of the thicknesses";
    TGridTable& sand = Nested(soil, 2, 1);
    EXPECT_EQ(sand.Caption(), "Sand");
    // Both rows of the sand table hold 32, so the layer's single value line fills the top and the
    // bottom row alike.
    EXPECT_EQ(sand.Cells(1, 0).AsFloat(), 32.0L);
    EXPECT_EQ(sand.Cells(1, 1).AsFloat(), 32.0L);
    EXPECT_FALSE(model.ApplySurcharges);
    EXPECT_EQ(model.ContinuationCode, 0);
    ExpectConvertedTo("wall_20_converted.kv4d");
}

TEST_F(OlderLayouts, SiDefaultSurchargeInMetresBecomesMillimetresInTheTable) {
    // The SI file's control record begins with 2, where kSmallEnglishText's begins with 1. Its
    // surcharge record is the six values "0 2 10 0 0 0.5".
    korval::testing::WriteFile(dir / "si.kvd",
                               "SI wall\r\n2 0 1 0 2 2 0 1\r\n10 0.5 1 1E-5 3\r\n0 10 1 4.5E4\r\n"
                               "0\r\n0\r\n3 1 1 7 7 1 1 0\r\n0 2 10 0 0 0.5\r\n0\r\n0\r\n");
    ASSERT_EQ(model.CreateFromFile(dir / "si.kvd", 2), std::nullopt);
    TGridTable& s = tables.SurchargeTable();
    ASSERT_EQ(s.RowCount(), 3);
    EXPECT_EQ(s.Cells(1, 0).AsFloat(), 10.0L);
    // 2000 and 500 are 1000 times the 2 and the 0.5 of the surcharge record, while 10 is kept
    // unchanged.
    EXPECT_EQ(s.Cells(2, 0).AsFloat(), 2000.0L);
    EXPECT_EQ(s.Cells(3, 0).AsFloat(), 500.0L);
}

struct KindCase {
    const char* name;
    const char* extension;
    const char* text;
    int kind;
};

class DetectKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(DetectKind, ByExtensionThenByTheIntegersOfTheControlRecord) {
    EXPECT_EQ(DetectFileKind(GetParam().extension, GetParam().text), GetParam().kind);
}

// An extension of .kv4d, in any letter case, gives 1 whatever the text. Otherwise the integers on
// the second line are counted, with tabs and spaces both separating them: nine give 1, eight give
// 2 and seven give 3. A trailing word is not counted, and any other count, or no second line at
// all, gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectKind,
    ::testing::Values(KindCase{"CurrentExtension", ".kv4d", "T\r\n1 0 1 0 2 2 1\r\n", 1},
                      KindCase{"CurrentExtensionAnyCase", ".KV4D", "T\n1 0 1 0 2 2 1\n", 1},
                      KindCase{"NineIntegers", ".kvd", "T\r\n1 0\t1\t0\t2\t2 0 1 0\r\n", 1},
                      KindCase{"EightIntegers", ".kvd", "T\r\n1 0\t1\t0\t2\t2\t0\t1\r\n", 2},
                      KindCase{"SevenIntegers", ".dat", "T\n1 0 1 0 2 2 1\n", 3},
                      KindCase{"TextAfterTheRecordIsNotCounted", "", "T\n1 0 1 0 2 2 1 old\n", 3},
                      KindCase{"OtherCountsReadAsCurrent", ".kvd", "T\r\n1 0 1\r\n", 1},
                      KindCase{"NoControlRecord", ".kvd", "only a title", 1}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// This overload takes a path and reads the file itself. It agrees with the layouts passed to
// CreateFromFile above: 2 for version 3.0, 3 for version 2.0.
TEST(DetectKindOfFile, ReadsTheFixtures) {
    EXPECT_EQ(DetectFileKind(Fixture("wall_30.kvd")), 2);
    EXPECT_EQ(DetectFileKind(Fixture("wall_20.kvd")), 3);
    EXPECT_EQ(DetectFileKind(Fixture("wall_30_converted.kv4d")), 1);
}

}  // namespace
