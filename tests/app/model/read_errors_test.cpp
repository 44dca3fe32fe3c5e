// Short and malformed data files: the exact message with the right line and item, what was read
// is kept, and every table is padded to its minimum rows.
#include <gtest/gtest.h>

#include <string>

#include "TProblemTables.h"
#include "TProgramData.h"
#include "model_test_problems.h"
#include "support/test_files.h"

namespace {

using namespace model_test;

// Only the first occurrence is replaced. A missing pattern records a non-fatal failure and returns
// the text unchanged. An edit to kSmallEnglishText that removes a pattern is then reported rather
// than silently testing the intact file.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The small English file cut just after `last_kept`.
std::string CutAfter(const std::string& text, const std::string& last_kept) {
    // The text is kept through the end of the first occurrence of `last_kept`, and everything
    // after it is dropped.
    const std::size_t at = text.find(last_kept);
    EXPECT_NE(at, std::string::npos) << last_kept;
    return text.substr(0, at + last_kept.size());
}

struct BadFileCase {
    const char* name;
    std::string text;
    const char* message;
};

// Every Open writes to the same bad.kv4d and reads it in layout 1. The fixture's model is reused
// across calls within a test, so each read must replace what the previous one left.
class ReadErrors : public ::testing::TestWithParam<BadFileCase> {
  protected:
    TProblemTables tables;
    TProgramData model{tables};
    korval::testing::TempDir dir;

    std::optional<std::string> Open(const std::string& text) {
        korval::testing::WriteFile(dir / "bad.kv4d", text);
        return model.CreateFromFile(dir / "bad.kv4d", 1);
    }
};

// Even a failed read must clear the modified state exactly once and announce new units at least
// once. It must also leave every table with a row and CurrentLayout set.
TEST_P(ReadErrors, ReportLineAndItemAndKeepRowsInEveryTable) {
    int modified_cleared = 0;
    model.OnModifiedCleared = [&] { ++modified_cleared; };
    int refreshed = 0;
    model.OnUnitsChanged = [&] { ++refreshed; };
    // The message must match exactly, including the "\r" between the line-and-item part and the
    // reason.
    EXPECT_EQ(Open(GetParam().text), std::optional<std::string>(GetParam().message));
    EXPECT_GE(refreshed, 1) << "open dialogs must reload the values of the problem read";
    for (TGridTable* table : tables.AllTables()) {
        EXPECT_GE(table->RowCount(), 1) << table->Caption().toStdString();
    }
    EXPECT_EQ(modified_cleared, 1);
    EXPECT_TRUE(model.CurrentLayout);
}

const std::string kSmall = kSmallEnglishText;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadErrors,
    ::testing::Values(
        BadFileCase{"WordWhereNIsExpected", Replace(kSmall, "10 12\t100", "ten 12\t100"),
                    "Error on Line 3 Item 1\rAn integer was expected but not found."},
        BadFileCase{"FractionalCount", Replace(kSmall, "1 0\t1\t2", "1 0\t1.5\t2"),
                    "Error on Line 2 Item 3\rAn integer was expected but not found."},
        BadFileCase{"WordWhereADepthIsExpected", Replace(kSmall, "246\t0.5", "246\t0,5"),
                    "Error on Line 8 Item 2\rA floating point number was expected but not "
                    "found."},
        BadFileCase{"EndsInsideTheStiffness",
                    CutAfter(Replace(kSmall, "1 0\t1\t2", "1 0\t2\t2"), "2.9E10\r\n") + "0\t5",
                    "This file either invalid or incomplete."},
        BadFileCase{"EndsAfterTheTitle", "Title only\r\n",
                    "This file either invalid or incomplete."},
        BadFileCase{"Empty", "", "This file either invalid or incomplete."},
        BadFileCase{"UnknownSoilType", Replace(kSmall, "4 360 ", "9 360 "),
                    "Error on Line 16 Item 1\rA soil type from 1 to 7 was expected but not "
                    "found."},
        BadFileCase{"CountBeyondAnyStorage",
                    Replace(kSmall, "0\r\n2\r\n1 120", "0\r\n20000\r\n1 120"),
                    "Error on Line 12 Item 1\rA count of at most 10000 was expected but not "
                    "found."}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// This subclass only reuses the fixture and its Open helper for TEST_F; GetParam is not called.
class ReadKeepsWhatWasRead : public ReadErrors {};

TEST_F(ReadKeepsWhatWasRead, FileEndingInsideTheStiffnessKeepsItsRows) {
    // Two stiffness rows announced; the file ends after "0 5" of the second.
    const auto message =
        Open(CutAfter(Replace(kSmall, "1 0\t1\t2", "1 0\t2\t2"), "2.9E10\r\n") + "0\t5");
    ASSERT_EQ(message, std::optional<std::string>("This file either invalid or incomplete."));
    EXPECT_EQ(model.Title, "Small wall");
    EXPECT_EQ(model.Increments, 10);
    EXPECT_EQ(model.FreeHeight, 60.0);
    TGridTable& wall = tables.PileSect();
    ASSERT_EQ(wall.RowCount(), 2);
    EXPECT_EQ(wall.Cells(1, 0).AsInteger(), 10);
    EXPECT_EQ(wall.Cells(3, 0).AsFloat(), 2.9E10L);
    // The unfinished second row is kept with the 5 read into column 1, the same column that holds
    // 10 in the first row.
    EXPECT_EQ(wall.Cells(1, 1).AsInteger(), 5);
}

TEST_F(ReadKeepsWhatWasRead, UnknownSoilTypeKeepsTheLayersBefore) {
    // The error at layer 2 keeps layer 1. Its depth 120 in the file reads back as 10 (÷ 12), and
    // its nested bottom row's column 3 holds 500.
    ASSERT_TRUE(Open(Replace(kSmall, "4 360 ", "9 360 ")).has_value());
    TGridTable& soil = tables.NewSoil();
    ASSERT_GE(soil.RowCount(), 1);
    EXPECT_EQ(soil.Cells(0, 0).AsInteger(), 1);
    EXPECT_NEAR(static_cast<double>(soil.Cells(1, 0).AsFloat()), 10.0, 1E-12);
    EXPECT_NEAR(static_cast<double>(Nested(soil, 2, 0).Cells(3, 1).AsFloat()), 500.0, 1E-9);
}

// The earlier problem stays, and the message begins with "Cannot open file" and the quoted path.
// The test checks this through the title and the two soil rows of BuildSmallEnglish.
TEST_F(ReadKeepsWhatWasRead, UnreadableFileLeavesTheOpenProblemAlone) {
    BuildSmallEnglish(model, tables);
    const auto message = model.CreateFromFile(dir / "absent.kv4d", 1);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->starts_with("Cannot open file \"" + (dir / "absent.kv4d").string() + "\""))
        << *message;
    EXPECT_EQ(model.Title, "Small wall");
    EXPECT_EQ(tables.NewSoil().RowCount(), 2);
}

}  // namespace

namespace {

class ControlRecord : public ReadErrors {};

// Values the desktop program never writes but a hand-edited file may hold.
TEST_F(ControlRecord, EdgeValuesAreReadAsTheEngineWouldUseThem) {
    // Curves generated with no earth pressure: the curves stay generated when saved again.
    std::string text = Replace(kSmall, "1 0\t1\t2\t2\t2 0 1 0", "1 0\t1\t2\t0\t2 0 1 0");
    ASSERT_EQ(Open(text), std::nullopt);
    EXPECT_EQ(model.GenerateCurves, 1);
    EXPECT_EQ(model.FilePressureOption, 0);

    // More stages than stage files can hold, and a negative restraint count (no records).
    text = Replace(kSmall, "1 0\t1\t2\t2\t2 0 1 0", "1 -3\t1\t2\t2\t2 0 7 0");
    ASSERT_EQ(Open(text), std::nullopt);
    EXPECT_EQ(model.StageCount, 5);
    EXPECT_FALSE(model.ApplyRestraints);
    EXPECT_EQ(model.Increments, 10);
}

// One problem with no curves: the pressure table for option 1, an empty soil block for 2 or more.
std::string Problem(int pressure_option) {
    // The control record carries the pressure option in fifth place; the title line is left for
    // the caller. Option 1 adds a pressure table of two rows, option 2 or more adds a soil block
    // with no layers, and any other value adds nothing.
    std::string text = "1 0\t1\t0\t" + std::to_string(pressure_option) +
                       "\t0 0 1 0\r\n10 12\t100\t1E-5\t60\r\n0\t10\t1\t2.9E10\r\n0\r\n0\r\n";
    if (pressure_option == 1) {
        text += "2\r\n0\t0\r\n120\t10\r\n";
    } else if (pressure_option >= 2) {
        text += "60\t12\t12\t600\t600\t1\t1\t0\r\n0\t0\t0\t0\t0\t0\r\n0\r\n0\r\n";
    }
    return text;
}

// In the long-term problem only option 2 marks the earth pressure as generated; option 1 clears
// the mark; any other value leaves the short-term problem's mark as it is.
TEST_F(ControlRecord, LongTermProblemMarksGeneratedPressureOnlyWithOptionTwo) {
    struct Case {
        int short_term;
        int long_term;
        bool generated;
    };
    // The cases trace the rule. Short-term 3 sets the mark and long-term 0 leaves it (true).
    // Short-term 0 sets none and long-term 3 leaves that (false). Long-term 2 sets the mark after
    // short-term 0 (true), and long-term 1 clears the mark short-term 2 had set (false).
    for (const Case& c : {Case{3, 0, true}, Case{0, 3, false}, Case{0, 2, true}, Case{2, 1, false},
                          Case{3, 2, true}}) {
        // With 9 between the two problems, the second is read as the long-term one, as the
        // LongTermOption check shows; the final 0 ends the file.
        const std::string text =
            "Wall\r\n" + Problem(c.short_term) + "9\r\nWall\r\n" + Problem(c.long_term) + "0\r\n";
        ASSERT_EQ(Open(text), std::nullopt) << text;
        EXPECT_EQ(model.GeneratedPressureFlag, c.generated)
            << "short-term option " << c.short_term << ", long-term option " << c.long_term;
        EXPECT_TRUE(model.LongTermOption);
    }
}

TEST_F(ControlRecord, TitleWithALineBreakIsWrittenOnOneLine) {
    BuildSmallEnglish(model, tables);
    model.Title = "First part\r\nsecond part";
    model.FileName = (dir / "title.kv4d").string();
    model.WriteDataFile();
    ASSERT_EQ(model.CreateFromFile(dir / "title.kv4d", 1), std::nullopt);
    // Each character of the "\r\n" becomes a space, giving two spaces. Increments 10 still reading
    // correctly shows the lines after the title stay in place.
    EXPECT_EQ(model.Title, "First part  second part");
    EXPECT_EQ(model.Increments, 10);
}

}  // namespace
