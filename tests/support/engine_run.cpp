// Runs the engine in-process on a data file's text.
#include "support/engine_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "driver/run_sequence.h"
#include "support/test_files.h"

namespace korval::testing {

// Writes the text into a fresh temporary folder, runs the analysis on files there, and reads every
// output back before `dir` is destroyed on return and removes the folder.
EngineOutputs RunEngineOnText(std::string_view data_file_text, bool results,
                              RunStateStorage* storage) {
    TempDir dir;
    WriteFile(dir / "problem.kv4d", data_file_text);
    // When results is false, the results file gets an empty path and out.results stays empty.
    RunFiles files{dir / "problem.kv4d", dir / "problem.kv4o",
                   dir / "problem.kv4p", dir / "problem.kv4r",
                   dir / "summary.txt",  results ? dir / "results.txt" : std::filesystem::path()};
    std::ostringstream console;
    RunAnalysis(files, dir.path(), &console, nullptr, storage);
    EngineOutputs out;
    // ReadFile throws if the engine did not write the file.
    out.report = ReadFile(files.report);
    out.plot = ReadFile(files.plot);
    out.notes = ReadFile(files.notes);
    out.summary = ReadFile(files.summary);
    if (results) {
        out.results = ReadFile(files.results);
    }
    out.console = console.str();
    return out;
}

// Copies the text up to each results heading, then skips ahead to the next banner or closing
// lines. For "echo, results, banner, results, END" it keeps the echo, the second problem's banner
// and echo, and the END lines.
std::string ReportWithoutResults(const std::string& report) {
    std::string kept;
    std::size_t from = 0;
    for (;;) {
        // The section's layout begins with two line ends before its heading.
        const auto results = report.find("\n\n     RESULTS -- ITERATION", from);
        // With no further heading, substr to npos keeps the whole rest of the report.
        kept += report.substr(from, results == std::string::npos ? std::string::npos : results - from);
        if (results == std::string::npos) {
            return kept;
        }
        // A later problem's banner follows its two blank lines.
        const auto banner = report.find("\n\n KORVAL - A PROGRAM", results);
        const auto closing = report.find("\n\n\n     END OF ANALYSIS", results);
        // npos is the largest value, so min picks whichever marker was found; if neither is found,
        // the tail after the last results section is dropped.
        from = std::min(banner, closing);
        if (from == std::string::npos) {
            return kept;
        }
    }
}

void ExpectMatchesGolden(const std::string& actual, std::string_view relative) {
    const auto path = SourcePath("tests") / std::string(relative);
    const char* update = std::getenv("KORVAL_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the file; any other value compares as usual.
    if (update != nullptr && std::string(update) == "1") {
        WriteFile(path, actual);
        return;
    }
    std::string expected;
    try {
        expected = ReadFile(path);
    } catch (const std::exception& e) {
        // FAIL returns from this function, so the comparison below never runs on a missing file.
        FAIL() << e.what() << " (run with KORVAL_UPDATE_GOLDEN=1 to create it)";
    }
    if (expected == actual) {
        return;
    }
    // Point at the first differing line rather than dumping both files.
    std::istringstream a(actual), e(expected);
    std::string la, le;
    int line = 0;
    // Stops at the first unequal line or when either text runs out. Texts differing only in a
    // final line end both run out at the same line, and the failure shows "<end>" twice.
    while (true) {
        ++line;
        const bool more_a = static_cast<bool>(std::getline(a, la));
        const bool more_e = static_cast<bool>(std::getline(e, le));
        if (!more_a || !more_e || la != le) {
            ADD_FAILURE() << "differs from " << path.string() << " at line " << line << "\n  expected: \""
                          << (more_e ? le : "<end>") << "\"\n  actual:   \"" << (more_a ? la : "<end>") << "\"";
            return;
        }
    }
}

}  // namespace korval::testing
