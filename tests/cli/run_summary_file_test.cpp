// korval prints its summary from the engine's run-summary file instead of reading the report and
// the plot data back. What it prints must not change by a character: for every example, whole and
// cut off at several places (so that stops of every kind occur, before, inside and between
// problems), the text and JSON printed from the summary file equal those printed from the outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_summary.h"
#include "core/summary_output.h"
#include "support/engine_run.h"
#include "support/test_files.h"

namespace korval::cli {
namespace {

namespace fs = std::filesystem;

std::string Printed(const RunSummary& summary) {
    FileResult result;
    result.files = OutputsFor("wall.kv4d");
    result.summary = summary;
    std::ostringstream out;
    PrintText(out, result);
    PrintJson(out, {result});
    return out.str();
}

// The first `lines` lines of `text`.
std::string FirstLines(const std::string& text, int lines) {
    std::size_t end = 0;
    for (int i = 0; i < lines && end != std::string::npos; ++i) {
        end = text.find('\n', end);
        end = end == std::string::npos ? end : end + 1;
    }
    return text.substr(0, end);
}

TEST(RunSummaryFile, PrintsWhatTheReportAndPlotDataSay) {
    std::vector<fs::path> files;
    for (const char* folder : {"examples", "tests/engine/driver/fixtures"}) {
        for (const auto& entry : fs::directory_iterator(testing::SourcePath(folder))) {
            if (entry.path().extension() == ".kv4d") {
                files.push_back(entry.path());
            }
        }
    }
    ASSERT_GT(files.size(), 10u);
    int compared = 0;
    for (const fs::path& file : files) {
        const std::string text = testing::ReadFile(file);
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        for (const int keep : {lines + 1, 1, 2, 3, lines / 5, lines / 3, lines / 2, 2 * lines / 3, lines - 1}) {
            const testing::EngineOutputs out = testing::RunEngineOnText(FirstLines(text, keep));
            ASSERT_FALSE(out.summary.empty()) << file;
            EXPECT_EQ(Printed(ReadRunSummaryFile(out.summary)), Printed(SummariseRun(out.report, out.plot)))
                << file.filename() << " cut after " << keep << " lines\n"
                << out.summary;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

// A wall that nothing holds, and one that can turn about its one spring: the equilibrium verdict
// reaches korval alike from the summary file and from the report.
TEST(RunSummaryFile, EquilibriumVerdictAsTheReportGivesIt) {
    const std::string free_wall =
        "Free wall\r\n2 0 1 0 0 0 0 1 0\r\n20 0.5 1 1E-05 0\r\n0 20 1 50000\r\n1\r\n";
    for (const std::string& tail : {std::string("1 0 0 100 0 0\r\n0\r\n0\r\n"),
                                    std::string("1 10 10 100 0 0\r\n1\r\n0 0 1 1000 0\r\n0\r\n")}) {
        const testing::EngineOutputs out = testing::RunEngineOnText(free_wall + tail);
        const RunSummary run = ReadRunSummaryFile(out.summary);
        ASSERT_EQ(run.problems.size(), 1u);
        EXPECT_NE(run.problems[0].equilibrium, "");
        EXPECT_EQ(Printed(run), Printed(SummariseRun(out.report, out.plot)));
    }
}

// A blank title: the report's title heading is blank, and the problem has no title.
TEST(RunSummaryFile, BlankTitleStaysBlank) {
    std::string text = testing::ReadFile(testing::SourcePath("tests/engine/driver/fixtures/english_one_problem.kv4d"));
    text = "\n" + text.substr(text.find('\n') + 1);
    const RunSummary run = ReadRunSummaryFile(testing::RunEngineOnText(text).summary);
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_EQ(run.problems[0].title, "");
    EXPECT_TRUE(run.problems[0].solved);
    EXPECT_TRUE(run.ended);
}

}  // namespace
}  // namespace korval::cli
