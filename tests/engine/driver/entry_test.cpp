// The C entry: the handshake, the names file in the current folder, and files that are missing.
#include <gtest/gtest.h>

#include "korval/ikorval.h"
#include "support/test_files.h"
#include "test_problem.h"

namespace korval {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Makes a folder current for one test and restores the previous one.
class InFolder {
public:
    // The previous folder is saved before switching, so the destructor can restore it even when
    // the test fails.
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Counts only the entries directly in the folder, not in subfolders. The tests use it to show
// which files a run created.
int FileCount(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

// names.dat lists the data file and three output paths. Handshakes other than 13 (12 and 0 here)
// return 1 through both entry names, and the folder still holds only the two files the test wrote.
TEST(Entry, WrongHandshakeIsRefusedAndTouchesNothing) {
    TempDir dir;
    InFolder here(dir.path());
    WriteFile(dir / "names.dat", (dir / "a.kv4d").string() + "\n" + (dir / "a.kv4o").string() + "\n" +
                                     (dir / "a.kv4p").string() + "\n" + (dir / "a.kv4r").string() + "\n");
    WriteFile(dir / "a.kv4d", testing::TestProblem{}.Text());
    EXPECT_EQ(IKORVAL(12), 1);
    EXPECT_EQ(_IKORVAL(0), 1);
    EXPECT_EQ(FileCount(dir.path()), 2);
}

// The names file is found although it is spelt Names.DAT. Trailing spaces and CR before each
// newline are ignored. Five files remain: the names file, the data file and the three outputs.
TEST(Entry, RunsTheFilesNamedInTheNamesFileWhateverItsCase) {
    TempDir dir;
    InFolder here(dir.path());
    WriteFile(dir / "Names.DAT", (dir / "a.kv4d").string() + "  \r\n" + (dir / "a.kv4o").string() + "\r\n" +
                                     (dir / "a.kv4p").string() + "\r\n" + (dir / "a.kv4r").string() + "\r\n");
    WriteFile(dir / "a.kv4d", testing::TestProblem{}.Text());
    EXPECT_EQ(_IKORVAL(13), 0);
    EXPECT_NE(ReadFile(dir / "a.kv4o").find("     END OF ANALYSIS"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "a.kv4p"));
    EXPECT_TRUE(std::filesystem::exists(dir / "a.kv4r"));
    // Four lines, as the desktop program writes them: no run-summary file.
    EXPECT_EQ(FileCount(dir.path()), 5);
}

// The summary is written even when the data file cannot be opened; the trailing " \r" is trimmed
// from its path. Stdout is captured so that the console error does not clutter the test log.
TEST(Entry, AFifthLineAsksForTheRunSummaryFile) {
    TempDir dir;
    InFolder here(dir.path());
    WriteFile(dir / "names.dat", "missing.kv4d\nm.kv4o\nm.kv4p\nm.kv4r\n" + (dir / "summary.txt").string() + " \r\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(IKORVAL(13), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(dir / "summary.txt"),
              "KORVAL RUN SUMMARY 1\nPROBLEM\nTITLE \nCURVES 0 0\n"
              "STOP ERROR STOP -- THE DATA FILE missing.kv4d CANNOT BE OPENED\nEND OF ANALYSIS\n");
}

// A sixth line asks for the results file; a blank fifth line then asks for no run summary.
TEST(Entry, ASixthLineAsksForTheResultsFile) {
    TempDir dir;
    InFolder here(dir.path());
    // The fifth line holds a single space and counts as blank, so only the sixth line's results
    // file is added.
    WriteFile(dir / "names.dat",
              "a.kv4d\na.kv4o\na.kv4p\na.kv4r\n \n" + (dir / "results.txt").string() + "\r\n");
    WriteFile(dir / "a.kv4d", testing::TestProblem{}.Text());
    EXPECT_EQ(IKORVAL(13), 0);
    const std::string results = ReadFile(dir / "results.txt");
    EXPECT_TRUE(results.starts_with("KORVAL RESULTS 1\nPROBLEM 1\n")) << results;
    EXPECT_NE(results.find("\nNODE 10 120 "), std::string::npos) << results;
    EXPECT_TRUE(results.ends_with("SOLVED\nEND OF RESULTS\n")) << results;
    // names, data, three outputs and the results file: no run summary.
    EXPECT_EQ(FileCount(dir.path()), 6);
}

// Both an absent names file and one with only two lines return 0 and print the same console
// message. No files are created apart from the names file the test wrote.
TEST(Entry, MissingOrShortNamesFileWritesTheConsoleLinesOnly) {
    for (const char* names : {"", "only.kv4d\nonly.kv4o\n"}) {
        TempDir dir;
        InFolder here(dir.path());
        if (*names) {
            WriteFile(dir / "NAMES.dat", names);
        }
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(IKORVAL(13), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n");
        EXPECT_EQ(FileCount(dir.path()), *names ? 1 : 0);
    }
}

// A missing data file still creates the report, with the error and END OF ANALYSIS, and a plot
// file holding "1 0 0".
TEST(Entry, MissingDataFileIsReportedOnConsoleAndInTheReport) {
    TempDir dir;
    InFolder here(dir.path());
    WriteFile(dir / "names.dat", "missing.kv4d\nm.kv4o\nm.kv4p\nm.kv4r\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(IKORVAL(13), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              " ERROR STOP -- THE DATA FILE missing.kv4d CANNOT BE OPENED\n");
    EXPECT_EQ(ReadFile(dir / "m.kv4o"),
              "\n\n     ERROR STOP -- THE DATA FILE missing.kv4d CANNOT BE OPENED\n"
              "\n\n\n     END OF ANALYSIS                             \n");
    EXPECT_EQ(ReadFile(dir / "m.kv4p"), "1 0 0\n");
}

}  // namespace
}  // namespace korval
