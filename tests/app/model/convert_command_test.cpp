// `korval convert`: files of older layouts rewritten in the current layout, a staged file stage by
// stage, and the error paths (exact reader message, non-zero exit, nothing written).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "convert/convert_command.h"
#include "core/run_summary.h"
#include "support/engine_run.h"
#include "support/test_files.h"

namespace {

using korval::testing::ReadFile;
using korval::testing::SourcePath;
using korval::testing::TempDir;

// Tests RunConvertCommand by calling it directly with string streams, so each Convert returns the
// exit status and both output texts. The parameterised cases convert fixtures into a temporary
// file and compare it byte for byte with expected fixtures; the layout comes from the file or from
// --layout in either spelling. Reader and open failures exit with 1 and a "korval: path: "
// message, and bad command lines exit with 2 and a "korval convert: " message. No failure leaves
// an output file.
std::string Fixture(const std::string& name) {
    return SourcePath("tests/app/model/fixtures/" + name).string();
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Convert(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunConvertCommand(args, out, err);
    return {status, out.str(), err.str()};
}

struct ConvertCase {
    const char* name;
    const char* input;
    std::vector<std::string> options;
    const char* expected;
};

class ConvertFiles : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertFiles, WritesTheCurrentLayout) {
    TempDir dir;
    const std::string output = (dir / "out.kv4d").string();
    std::vector<std::string> args = {Fixture(GetParam().input), output};
    // Options come after input and output, as in the LayoutOptionFirst case, which uses the
    // --layout=2.0 spelling.
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const Outcome result = Convert(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The success message names the output path.
    EXPECT_NE(result.out.find(output), std::string::npos) << result.out;
    EXPECT_EQ(ReadFile(output), ReadFile(Fixture(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertFiles,
    ::testing::Values(
        ConvertCase{
            "Version20TakenFromTheControlRecord", "wall_20.kvd", {}, "wall_20_converted.kv4d"},
        ConvertCase{"Version30Named", "wall_30.kvd", {"--layout", "3.0"}, "wall_30_converted.kv4d"},
        ConvertCase{"LayoutOptionFirst", "wall_20.kvd", {"--layout=2.0"}, "wall_20_converted.kv4d"},
        ConvertCase{
            "CurrentLayoutUnchanged", "wall_30_converted.kv4d", {}, "wall_30_converted.kv4d"},
        ConvertCase{
            "StagedVersion30StageByStage", "staged_30.kvd", {}, "staged_30_converted.kv4d"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The converted staged file runs in the engine with each stage reported as a closed problem, two
// here, and no stop reason.
TEST(ConvertCommand, ConvertedStagedFileRunsEveryStage) {
    const std::string text = ReadFile(Fixture("staged_30_converted.kv4d"));
    const auto outputs = korval::testing::RunEngineOnText(text);
    const auto run = korval::cli::SummariseRun(outputs.report, outputs.plot);
    EXPECT_TRUE(run.ended);
    ASSERT_EQ(run.problems.size(), 2u);
    for (const auto& problem : run.problems) {
        EXPECT_EQ(problem.stop, "");
        EXPECT_EQ(problem.Outcome(), "closed");
    }
}

TEST(ConvertCommand, ReaderErrorIsPrintedAndNothingIsWritten) {
    TempDir dir;
    const auto input = dir / "bad.kvd";
    korval::testing::WriteFile(input, "Title\r\n1 0 1 0 2 2 0 1\r\nten 12 100 1E-5 60\r\n");
    const auto output = dir / "out.kv4d";
    const Outcome result = Convert({input.string(), output.string(), "--layout", "3.0"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "korval: " + input.string() +
                              ": Error on Line 3 Item 1\nAn integer was expected but not found.\n");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(output));

    // A missing input also exits with 1 and writes nothing.
    const Outcome missing = Convert({(dir / "absent.kvd").string(), output.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Cannot open file"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(output));
}

// A long-term problem among construction stages cannot be given its stage numbers or plot blocks;
// the file is refused at the continuation code that announces it, wherever that stage stands.
TEST(ConvertCommand, LongTermProblemAfterAConstructionStageIsRefused) {
    struct Case {
        int line;  // of the continuation code set to 9 in the three-stage example
        std::string message;
    };
    const std::string refusal = "A long-term problem cannot follow a construction stage.\n";
    for (const Case& c : {Case{20, "Error on Line 20 Item 1\n" + refusal},
                          Case{41, "Construction stage 2: Error on Line 21 Item 1\n" + refusal}}) {
        SCOPED_TRACE(c.line);
        std::istringstream example(
            ReadFile(SourcePath("examples/staged_anchored_sheet_pile_sand_over_clay_si.kv4d")));
        std::string text;
        int number = 0;
        for (std::string line; std::getline(example, line);) {
            // getline strips only '\n', so the replacement keeps the '\r' of the CRLF ending.
            text += (++number == c.line ? std::string("9\r") : line) + "\n";
        }
        TempDir dir;
        const auto input = dir / "staged.kv4d";
        korval::testing::WriteFile(input, text);
        const auto output = dir / "out.kv4d";
        const Outcome result = Convert({input.string(), output.string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "korval: " + input.string() + ": " + c.message);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// A long-term problem follows an unstaged problem: a stage count in its own control record (the
// eighth item) does not make the problem staged, and the converted file converts again to itself.
TEST(ConvertCommand, StageCountOfTheLongTermProblemIsNotTheProblems) {
    std::istringstream example(
        ReadFile(SourcePath("examples/short_and_long_term_clay_sheet_pile_english.kv4d")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(example, line);) {
        lines.push_back(line);
    }
    // The second problem is found where the first line, the title, repeats; its control record is
    // the next line.
    const auto second_title = std::find(lines.begin() + 1, lines.end(), lines.front());
    ASSERT_NE(second_title, lines.end());
    std::istringstream control(*(second_title + 1));
    std::vector<std::string> items;
    for (std::string item; control >> item;) {
        items.push_back(item);
    }
    ASSERT_GE(items.size(), 8u);
    // Index 7 is the eighth item, the stage count.
    items[7] = "2";
    std::string edited;
    for (const std::string& item : items) {
        // Items are rejoined with single spaces, and "\r" restores the CRLF ending.
        edited += (edited.empty() ? "" : " ") + item;
    }
    *(second_title + 1) = edited + "\r";
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    TempDir dir;
    const auto input = dir / "long_term.kv4d";
    korval::testing::WriteFile(input, text);
    const auto once = dir / "once.kv4d";
    const auto twice = dir / "twice.kv4d";
    ASSERT_EQ(Convert({input.string(), once.string()}).status, 0);
    const Outcome again = Convert({once.string(), twice.string()});
    EXPECT_EQ(again.status, 0) << again.err;
    // Converting the converted file again must give identical bytes.
    EXPECT_EQ(ReadFile(twice.string()), ReadFile(once.string()));
}

TEST(ConvertCommand, WrongCommandLinesAreRefused) {
    TempDir dir;
    const std::string output = (dir / "out.kv4d").string();
    const std::string input = Fixture("wall_20.kvd");
    // The refused lines are: nothing, the input only, an extra third argument, --layout without a
    // value, an unknown layout 4.0, and an unknown option.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {input},
        {input, output, "third"},
        {input, output, "--layout"},
        {input, output, "--layout", "4.0"},
        {"--verbose", input, output},
    };
    for (const auto& args : wrong) {
        const Outcome result = Convert(args);
        EXPECT_EQ(result.status, 2) << args.size();
        EXPECT_TRUE(result.err.starts_with("korval convert: ")) << result.err;
    }
    // None of the refused command lines creates the output file.
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
