// korval check: each finding on a small data file that has it and no other, the engine's message
// for damaged files, the shipped examples' findings pinned (most have none), and the command's
// exit statuses for clean, queried and unreadable files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_command.h"
#include "check/data_file_check.h"
#include "support/test_files.h"

namespace korval {
namespace {

namespace fs = std::filesystem;
using cli::CheckDataFile;
using cli::DataFileCheck;
using testing::ReadFile;
using testing::SourcePath;
using testing::TempDir;
using testing::WriteFile;

// A cantilever sheet pile per metre of wall (WA = WP = 1 m) in sand, 9 m long, 4 m cut: nothing
// to query. Line numbers are those of the data file.
const std::vector<std::string> kCleanWall = {
    "Cantilever sheet pile in sand",  // 1  R1
    "2\t0\t1\t0\t2\t2\t0\t1\t0",      // 2  R2
    "90\t0.1\t1\t1E-05\t4",           // 3  R3
    "0\t90\t1\t71820",                // 4  R5
    "0",                              // 5  R6 count
    "0",                              // 6  R7 count
    "4\t1\t1\t20\t20\t1\t1\t0",       // 7  R10
    "10\t0\t0\t0\t0\t0",              // 8  R11
    "0",                              // 9  R12 count
    "1",                              // 10 R13 count
    "4\t15",                          // 11 R13 layer 1
    "18\t0\t32\t0\t24400\t0",         // 12
    "18\t0\t32\t0\t24400\t0",         // 13
    "0",                              // 14 R16
};

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\r\n";
    }
    return text;
}

DataFileCheck Check(const std::string& text) {
    std::istringstream in(text);
    return CheckDataFile(in);
}

struct FindingCase {
    const char* name;
    // Line number (1-based) to replace and its new text; an empty text removes nothing.
    std::vector<std::pair<int, std::string>> edits;
    std::vector<std::pair<int, std::string>> inserted_after;  // line, new line
    const char* record;
    int line;
    const char* text_part;  // a part of the finding's text that carries its point
    friend void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.name; }
};

class CheckFindingTest : public ::testing::TestWithParam<FindingCase> {};

TEST_P(CheckFindingTest, FindsItOnTheRecordAndLineAtFault) {
    const FindingCase& c = GetParam();
    std::vector<std::string> lines = kCleanWall;
    for (const auto& [line, text] : c.edits) {
        lines[static_cast<std::size_t>(line - 1)] = text;
    }
    for (auto it = c.inserted_after.rbegin(); it != c.inserted_after.rend(); ++it) {
        lines.insert(lines.begin() + it->first, it->second);
    }
    const DataFileCheck check = Check(Join(lines));
    // Reading out of step may end at a later record; the finding comes first all the same.
    if (std::string(c.name) != "LoadRecordMissingAnItem") {
        EXPECT_EQ(check.stop, "");
    }
    ASSERT_FALSE(check.findings.empty());
    const cli::Finding& f = check.findings.front();
    EXPECT_EQ(f.problem, 1);
    EXPECT_EQ(f.record, c.record);
    EXPECT_EQ(f.line, c.line);
    EXPECT_NE(f.text.find(c.text_part), std::string::npos) << f.text;
}

INSTANTIATE_TEST_SUITE_P(
    Findings, CheckFindingTest,
    ::testing::Values(
        // A load row without its axial load: the spring count of the next line is read in its
        // place, and the analysis goes on out of step.
        FindingCase{"LoadRecordMissingAnItem",
                    {{5, "1"}},
                    {{5, "1\t0\t0\t100\t0"}},
                    "R6",
                    6,
                    "items run onto line 7"},
        FindingCase{"PileAnalysedAsContinuousWall",
                    {{7, "4\t0.6\t0.6\t20\t20\t1\t1\t0"}},
                    {},
                    "R10",
                    7,
                    "WA/WP = 1, below 1.1): the wall is analysed as a continuous wall"},
        // 0.5292 · 2.5^0.5659 = 0.8888.
        FindingCase{"PilesCloseEnoughToShareTheirSoil",
                    {{7, "4\t1.5\t0.6\t20\t20\t1\t1\t0"}},
                    {},
                    "R10",
                    7,
                    "the p-multiplier 0.8888 reduces the soil resistance"},
        // 0.3 m piles: the 5.2 m of sand below the cut carry curves 1.3 m = 4.33 widths apart.
        FindingCase{"CurvesFarApartForThePileWidth",
                    {{7, "4\t1\t0.3\t20\t20\t1\t1\t0"}},
                    {},
                    "R13",
                    11,
                    "five p-y curves 1.3 m apart below the excavation, 4.333 pile widths"},
        FindingCase{"NothingHoldsTheWall",
                    {{2, "2\t0\t1\t0\t2\t0\t0\t1\t0"}},
                    {},
                    "R2",
                    2,
                    "nothing holds the wall"},
        FindingCase{"FreeHeightBelowTheTip",
                    {{3, "90\t0.1\t1\t1E-05\t9.5"}},
                    {},
                    "R3",
                    3,
                    "the free height 9.5 m lies below the wall's tip at 9 m"},
        FindingCase{"NoWidthForGeneratedCurves",
                    {{7, "4\t1\t0\t20\t20\t1\t1\t0"}},
                    {},
                    "R10",
                    7,
                    "WP = 0 m: generated p-y curves need the width or diameter of a wall unit"},
        FindingCase{"ExcavationAboveTheTop",
                    {{3, "90\t0.1\t1\t1E-05\t-1"}, {7, "-1\t1\t1\t20\t20\t1\t1\t0"}},
                    {},
                    "R3",
                    3,
                    "the free height -1 m is negative: the excavation would lie above the top of "
                    "the wall; the p-y curve generator stops at it"},
        FindingCase{"WaterTableAboveTheTop",
                    {{7, "4\t1\t1\t-2\t20\t1\t1\t0"}},
                    {},
                    "R10",
                    7,
                    "the backfill water table at -2 m lies above the top of the wall"},
        // An SI file gives surcharge distances in millimetres: −500 mm is in front of the wall.
        FindingCase{"SurchargeInFrontOfTheWall",
                    {{9, "1"}},
                    {{9, "2\t20\t-500\t0"}},
                    "R12",
                    10,
                    "surcharge load 1 stands in front of the wall"},
        FindingCase{"SurchargeFurtherAwayThanTheWallIsLong",
                    {{9, "1"}},
                    {{9, "2\t20\t12000\t0"}},
                    "R12",
                    10,
                    "stands 12 m from the wall, further than the wall is long (9 m)"}),
    [](const auto& p) { return p.param.name; });

TEST(CheckDataFileTest, CleanWallHasNoFindings) {
    const DataFileCheck check = Check(Join(kCleanWall));
    EXPECT_EQ(check.stop, "");
    EXPECT_TRUE(check.findings.empty()) << check.findings.front().text;
}

// Damaged files end with the engine's own message, naming the record and the line.
TEST(CheckDataFileTest, DamagedFilesGiveTheEnginesMessage) {
    std::vector<std::string> truncated(kCleanWall.begin(), kCleanWall.begin() + 3);
    EXPECT_EQ(Check(Join(truncated)).stop,
              "ERROR STOP -- UNEXPECTED END OF DATA FILE IN RECORD R5 (LINE 4)");
    std::vector<std::string> text = kCleanWall;
    text[3] = "0\t90\tone\t71820";
    EXPECT_EQ(Check(Join(text)).stop,
              "ERROR STOP -- AN INTEGER WAS EXPECTED IN RECORD R5 (LINE 4 OF THE DATA FILE), "
              "FOUND 'one'");
    EXPECT_EQ(Check("").stop, "ERROR STOP -- UNEXPECTED END OF DATA FILE IN RECORD R1 (LINE 1)");
}

// Any cut of a real data file ends in the engine's message or in a complete file, never in a crash
// (run under the sanitizers too).
TEST(CheckDataFileTest, EveryCutOfAnExampleEndsCleanly) {
    for (const char* name : {"staged_anchored_sheet_pile_sand_over_clay_si.kv4d",
                             "user_pressure_user_curves_english.kv4d",
                             "cracked_concrete_shaft_wall_si.kv4d"}) {
        const std::string text = ReadFile(SourcePath(std::string("examples/") + name));
        for (std::size_t cut = 0; cut < text.size(); cut += 5) {
            const DataFileCheck check = Check(text.substr(0, cut));
            EXPECT_TRUE(check.stop.rfind("ERROR STOP -- ", 0) == 0 || check.stop.empty())
                << name << " cut at " << cut << ": " << check.stop;
        }
    }
}

// Every shipped example read as the engine reads it, with the findings it has: drilled shafts
// and soldier piles close enough to share their soil, and thick layers under narrow piles.
struct ExampleFindings {
    const char* file;
    std::vector<std::pair<std::string, int>> findings;  // record, line
};

TEST(CheckDataFileTest, ShippedExamplesHaveOnlyTheirOwnFindings) {
    const std::vector<ExampleFindings> expected = {
        {"clay_over_sand_over_weak_rock_si.kv4d", {{"R10", 11}}},
        {"cracked_concrete_shaft_wall_si.kv4d", {{"R10", 7}}},
        {"sand_soldier_pile_si.kv4d", {{"R10", 11}}},
        {"short_and_long_term_clay_sheet_pile_english.kv4d", {{"R13", 14}, {"R13", 31}}},
        {"stiff_clay_free_water_soldier_pile_si.kv4d", {{"R13", 15}}},
        {"strong_rock_drilled_shaft_si.kv4d", {{"R10", 11}}},
        {"weak_rock_drilled_shaft_english.kv4d", {{"R10", 11}}},
    };
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(SourcePath("examples"))) {
        if (entry.path().extension() != ".kv4d") {
            continue;
        }
        ++examples;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const DataFileCheck check = Check(ReadFile(entry.path()));
        EXPECT_EQ(check.stop, "");
        std::vector<std::pair<std::string, int>> found;
        for (const cli::Finding& f : check.findings) {
            found.emplace_back(f.record, f.line);
        }
        std::vector<std::pair<std::string, int>> wanted;
        for (const ExampleFindings& e : expected) {
            if (name == e.file) {
                wanted = e.findings;
            }
        }
        EXPECT_EQ(found, wanted);
    }
    EXPECT_GE(examples, 17);
}

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

CommandResult RunCheck(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunCheckCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(KorvalCheckTest, ExitStatusAndOneLinePerFinding) {
    TempDir dir;
    const std::string clean = (dir / "clean.kv4d").string();
    WriteFile(clean, Join(kCleanWall));
    std::vector<std::string> lines = kCleanWall;
    lines[2] = "90\t0.1\t1\t1E-05\t9.5";
    const std::string deep = (dir / "deep.kv4d").string();
    WriteFile(deep, Join(lines));

    const CommandResult ok = RunCheck({clean});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "");
    const CommandResult found = RunCheck({clean, deep});
    EXPECT_EQ(found.status, 1);
    EXPECT_EQ(found.out, deep +
                             ":3: R3: the free height 9.5 m lies below the wall's tip at 9 m (N "
                             "times h): the excavation is deeper than the wall\n");
    EXPECT_EQ(found.err, "");
}

TEST(KorvalCheckTest, UnreadableFilesAreSaidClearlyAndGiveTwo) {
    TempDir dir;
    std::vector<std::string> truncated(kCleanWall.begin(), kCleanWall.begin() + 3);
    const std::string cut = (dir / "cut.kv4d").string();
    WriteFile(cut, Join(truncated));
    const std::string clean = (dir / "clean.kv4d").string();
    WriteFile(clean, Join(kCleanWall));

    CommandResult r = RunCheck({cut, clean});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "korval: " + cut +
                         ": ERROR STOP -- UNEXPECTED END OF DATA FILE IN RECORD R5 (LINE 4)\n");
    r = RunCheck({dir.path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "korval: " + dir.path().string() + " is a folder, not a data file\n");
    r = RunCheck({(dir / "missing.kv4d").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "korval: " + (dir / "missing.kv4d").string() + ": no such file\n");
    EXPECT_EQ(RunCheck({}).status, 2);
    EXPECT_EQ(RunCheck({"--json", clean}).status, 2);
    if (geteuid() != 0) {  // the superuser reads any file
        fs::permissions(clean, fs::perms::none);
        r = RunCheck({clean});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "korval: " + clean + " cannot be read: Permission denied\n");
        fs::permissions(clean, fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace korval
