// korval run as a user calls it: the real program and engine library from the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver/test_problem.h"
#include "support/test_files.h"

namespace korval {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::SourcePath;
using testing::TempDir;
using testing::WriteFile;

// Exit status is -1 unless the program exited normally. No test here expects -1, so a run killed
// by a signal fails whatever status it asserts. `out` holds standard output and `err` holds
// standard error.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command through the shell with its standard error sent to a scratch file in `dir`.
// Standard output is read from the pipe in 4096-byte pieces until `fread` returns 0. The exit code
// is taken from the wait status that `pclose` returns.
CommandResult RunCommand(const std::string& command, const TempDir& dir) {
    CommandResult r;
    const fs::path err = dir / "stderr.txt";
    // The redirection is appended last, so it applies to the whole command line, including any
    // `TMPDIR=` prefix placed before the program.
    FILE* pipe = popen((command + " 2>" + err.string()).c_str(), "r");
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        r.out.append(buffer, n);
    }
    // `pclose` waits for the child, so the scratch file is complete before it is read.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadFile(err);
    // The scratch file is removed so that a directory listing of `dir` after the command sees only
    // what korval wrote. The first test below depends on this.
    fs::remove(err);
    return r;
}

// The program as the build leaves it. Copies of it placed elsewhere are used to test what korval
// does when its neighbours are absent.
const fs::path kKorval = fs::path(KORVAL_BINARY_DIR) / "korval";

// Fixtures are copied into the temporary folder because korval writes its outputs beside the data
// file, and the source tree must stay untouched.
fs::path CopyFixture(const TempDir& dir, const char* name) {
    const fs::path to = dir / name;
    fs::copy_file(SourcePath(std::string("tests/engine/driver/fixtures/") + name), to);
    return to;
}

TEST(KorvalRun, AnalysesAFileAndLeavesItsOutputsBesideIt) {
    TempDir dir;
    const fs::path data = CopyFixture(dir, "si_long_term.kv4d");
    const CommandResult r = RunCommand(kKorval.string() + " run " + data.string(), dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // The summary names the data file on a line of its own, then one indented line per problem,
    // titled as in the file.
    EXPECT_NE(r.out.find(data.string() + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  problem 1 (Cantilever wall, SI units): "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  problem 2 (Long Term :  Cantilever wall, SI units): "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("outputs: " + (dir / "si_long_term.kv4o").string()), std::string::npos);
    // Nothing but the data file and its three outputs: names and scratch files stayed in the
    // private run folder.
    std::vector<std::string> names;
    // `stderr.txt` was already removed by `RunCommand`, so anything beyond the four names would
    // have come from korval.
    for (const auto& e : fs::directory_iterator(dir.path())) {
        names.push_back(e.path().filename().string());
    }
    // `directory_iterator` gives no fixed order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"si_long_term.kv4d", "si_long_term.kv4o", "si_long_term.kv4p",
                                               "si_long_term.kv4r"}));
    // The report is checked for its closing marker, so a report cut short fails here.
    EXPECT_NE(ReadFile(dir / "si_long_term.kv4o").find("END OF ANALYSIS"), std::string::npos);
}

// Each korval process, and each of its workers, analyses its files in one private folder of its
// own, emptied after every run and removed at the end: nothing is left in the temporary folder,
// and a scratch file of one run is never read by the next.
TEST(KorvalRun, PrivateRunFoldersAreRemovedOneAtATimeAndInParallel) {
    TempDir dir;
    // `TMPDIR` is pointed at this folder, so korval's private run folders are made where the test
    // can see whether they are gone.
    fs::create_directory(dir / "tmp");
    const fs::path a = CopyFixture(dir, "si_long_term.kv4d");
    const fs::path b = CopyFixture(dir, "english_one_problem.kv4d");
    const fs::path c = CopyFixture(dir, "other_units_three_stages.kv4d");
    const std::string files = " " + a.string() + " " + b.string() + " " + c.string();
    const std::string env = "TMPDIR=" + (dir / "tmp").string() + " ";
    const CommandResult serial = RunCommand(env + kKorval.string() + " run --json" + files, dir);
    EXPECT_EQ(serial.status, 0) << serial.err;
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    // The serial run's report is kept, because the parallel run writes the same output files over
    // it.
    const std::string report = ReadFile(dir / "other_units_three_stages.kv4o");
    const CommandResult parallel =
        RunCommand(env + kKorval.string() + " run --json -j 2" + files, dir);
    EXPECT_EQ(parallel.status, 0) << parallel.err;
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    // Workers finishing in any order must still print the same summary, file by file, as the
    // serial run.
    EXPECT_EQ(parallel.out, serial.out);
    EXPECT_EQ(ReadFile(dir / "other_units_three_stages.kv4o"), report);
}

// The fourth line holds a value the engine refuses. The summary must repeat the engine's stop
// message for that problem, and the exit status is still 0 because the analysis was carried out.
TEST(KorvalRun, StopReportedButTheRunCountsAsPerformed) {
    TempDir dir;
    WriteFile(dir / "bad.kv4d", "Bad wall\n1 0 1 0 0 0 0 1 0\n10 12 100 1E-05 60\n0 10 3 1.0E+09\n0\n0\n0\n");
    const CommandResult r = RunCommand(kKorval.string() + " run " + (dir / "bad.kv4d").string(), dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("  problem 1 (Bad wall): stopped -- ERROR STOP -- RANGE MODE 3 IN RECORD R5 (LINE 4)"),
              std::string::npos)
        << r.out;
}

// A wall that nothing holds: the engine's zero-pivot guard pins its toe, and the iteration closes.
// The run must say that the results are no solution, in the text and in the JSON.
TEST(KorvalRun, WallNotInEquilibriumIsNotPresentedAsClosed) {
    TempDir dir;
    // CRLF line ends, so this run also reads a data file saved with Windows line ends.
    WriteFile(dir / "free.kv4d",
              "Free-floating wall\r\n2 0 1 0 0 0 0 1 0\r\n20 0.5 1 1E-05 0\r\n0 20 1 50000\r\n1\r\n"
              "1 0 0 100 0 0\r\n0\r\n0\r\n");
    // The summary must give the iteration count and the engine's reason on an indented second
    // line, instead of "closed".
    const CommandResult r = RunCommand(kKorval.string() + " run " + (dir / "free.kv4d").string(), dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  problem 1 (Free-floating wall): not in equilibrium after 2 iterations\n"
                         "      wall unrestrained: NO SOIL RESISTANCE, LATERAL SPRING OR SPECIFIED "
                         "DEFLECTION HOLDS THE WALL AGAINST ITS LOADS\n"),
              std::string::npos)
        << r.out;
    const CommandResult j =
        RunCommand(kKorval.string() + " run --json " + (dir / "free.kv4d").string(), dir);
    // The JSON document carries the same verdict in `outcome` and the reason in `equilibrium`.
    EXPECT_NE(j.out.find("\"outcome\": \"not in equilibrium\""), std::string::npos) << j.out;
    EXPECT_NE(j.out.find("\"equilibrium\": \"unrestrained: NO SOIL RESISTANCE"), std::string::npos)
        << j.out;
}

// Every example analysed two at a time leaves the same outputs, byte for byte, and prints the same
// summary in the same order as one at a time; a missing file among them is still reported in its
// place.
TEST(KorvalRun, ParallelRunsGiveTheSameOutputsAndSummaryInFileOrder) {
    TempDir dir;
    std::string serial_args;
    std::string parallel_args;
    std::vector<std::string> names;
    // Every shipped example is used, so this test grows with `examples/` without being edited.
    for (const auto& e : fs::directory_iterator(SourcePath("examples"))) {
        if (e.path().extension() == ".kv4d") {
            names.push_back(e.path().filename().string());
        }
    }
    // Sorted so that both runs get the files in the same fixed order, whatever order the directory
    // listing gives.
    std::sort(names.begin(), names.end());
    // `missing.kv4d` goes fourth, between real files, so a parallel run must report it in its
    // place and not at the end. This needs at least three examples.
    names.insert(names.begin() + 3, "missing.kv4d");
    // Separate folders for the two runs, so the parallel run cannot overwrite the serial run's
    // outputs before they are compared.
    fs::create_directory(dir / "one");
    fs::create_directory(dir / "two");
    for (const std::string& n : names) {
        if (n != "missing.kv4d") {
            fs::copy_file(SourcePath("examples/" + n), dir / "one" / n);
            fs::copy_file(SourcePath("examples/" + n), dir / "two" / n);
        }
        serial_args += " " + (dir / "one" / n).string();
        parallel_args += " " + (dir / "two" / n).string();
    }
    const CommandResult serial = RunCommand(kKorval.string() + " run" + serial_args, dir);
    const CommandResult parallel = RunCommand(kKorval.string() + " run -j 2" + parallel_args, dir);
    // Status 1, because one named file does not exist, even though every other file is analysed.
    EXPECT_EQ(serial.status, 1);
    EXPECT_EQ(parallel.status, 1);
    // The two runs differ only in folder names, so the serial summary with each `/one/` turned
    // into `/two/` must equal the parallel summary exactly. Searching again from `at` is enough,
    // because the replaced text no longer matches.
    std::string expected = serial.out;
    for (std::size_t at = expected.find("/one/"); at != std::string::npos;
         at = expected.find("/one/", at)) {
        expected.replace(at, 5, "/two/");
    }
    EXPECT_EQ(parallel.out, expected);
    for (const std::string& n : names) {
        for (const char* ext : {".kv4o", ".kv4p", ".kv4r"}) {
            const fs::path a = (dir / "one" / n).replace_extension(ext);
            const fs::path b = (dir / "two" / n).replace_extension(ext);
            // All three outputs must exist for every real file, and none for the missing one.
            EXPECT_EQ(fs::exists(a), n != "missing.kv4d");
            if (fs::exists(a)) {
                // `EXPECT_TRUE` on `==` is used so that a failure prints the output's path and not
                // two whole files.
                EXPECT_TRUE(ReadFile(a) == ReadFile(b)) << b;
            }
        }
    }
    // A job count of 0, or `-j` with no number, is a command-line error. Such errors give status
    // 2, apart from status 1 for files that could not be analysed.
    EXPECT_EQ(RunCommand(kKorval.string() + " run -j 0" + parallel_args, dir).status, 2);
    EXPECT_EQ(RunCommand(kKorval.string() + " run -j", dir).status, 2);
}

TEST(KorvalRun, MissingDataFileIsAnErrorButOtherFilesAreStillAnalysed) {
    TempDir dir;
    const fs::path data = CopyFixture(dir, "other_units_three_stages.kv4d");
    // The missing file comes first, so this proves an error does not stop the files after it.
    const CommandResult r = RunCommand(kKorval.string() + " run " + (dir / "nothere.kv4d").string() + " " + data.string(), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("korval: data file " + (dir / "nothere.kv4d").string() + " not found"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(dir / "other_units_three_stages.kv4o"));
    // Problem 3 in the summary shows that the good file was analysed through to its last stage.
    EXPECT_NE(r.out.find("  problem 3 (Stage No : 3  Strutted excavation in stages): "), std::string::npos) << r.out;
    // A folder named as a data file is said to be one.
    const CommandResult folder = RunCommand(kKorval.string() + " run --json " + dir.path().string(), dir);
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("korval: " + dir.path().string() + " is a folder, not a data file"), std::string::npos)
        << folder.err;
}

TEST(KorvalRun, JsonDocumentForScripts) {
    TempDir dir;
    const fs::path data = CopyFixture(dir, "english_one_problem.kv4d");
    const CommandResult r = RunCommand(kKorval.string() + " run --json " + data.string(), dir);
    EXPECT_EQ(r.status, 0);
    // `rfind` at position 0 tests that the output starts with the document's opening, with nothing
    // printed before it.
    EXPECT_EQ(r.out.rfind("{\"files\": [", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"performed\": true"), std::string::npos);
    EXPECT_NE(r.out.find("\"title\": \"Anchored sheet pile in sand, English units - a title line that runs on\""),
              std::string::npos)
        << r.out;
    // The document must end with the closing of the `files` array and object, then one newline, so
    // a script can parse the whole of standard output.
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "]}\n");
}

TEST(KorvalRun, LibraryMissingOrBroken) {
    TempDir dir;
    // A copy of korval in a folder without the engine library beside it.
    fs::copy_file(kKorval, dir / "korval");
    const fs::path data = CopyFixture(dir, "si_long_term.kv4d");
    CommandResult r = RunCommand((dir / "korval").string() + " run " + data.string(), dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("KORVAL2013_DLL.so could not be located"), std::string::npos) << r.err;
    // A file with the library's name that is not a library must give a different message from a
    // missing one. Both have status 2.
    WriteFile(dir / "KORVAL2013_DLL.so", "not a library");
    r = RunCommand((dir / "korval").string() + " run " + data.string(), dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("KORVAL2013_DLL.so failed to properly initialize"), std::string::npos) << r.err;
    // No report is written when the engine cannot be loaded.
    EXPECT_FALSE(fs::exists(dir / "si_long_term.kv4o"));
}

TEST(KorvalRun, HelpAndBadCommandLines) {
    TempDir dir;
    // `--help` exits with 0 and shows the usage of both `run` and `check`.
    CommandResult r = RunCommand(kKorval.string() + " --help", dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("korval run [--json] [--csv DIR] [--out-dir DIR] [-j N] FILE.kv4d..."),
              std::string::npos);
    EXPECT_NE(r.out.find("korval check FILE.kv4d..."), std::string::npos);
    // Command-line errors (no data file, an unknown command) all exit with 2.
    r = RunCommand(kKorval.string() + " run", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no data file given"), std::string::npos);
    r = RunCommand(kKorval.string() + " frobnicate", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown command frobnicate"), std::string::npos);
}

// convert and plot are carried out by korval-tools beside korval, which korval starts in its place:
// its output and exit status are korval's; without it the two commands say what the build lacks.
TEST(KorvalTools, StartedForConvertAndPlotAndMissedClearly) {
    TempDir dir;
    const fs::path tools = kKorval.parent_path() / "korval-tools";
    // Without `korval-tools`, neither `plot` nor `convert` can do their work here, so the test is
    // skipped.
    if (!fs::exists(tools)) {
        GTEST_SKIP() << "korval was built without the desktop program";
    }
    const fs::path data = CopyFixture(dir, "si_long_term.kv4d");
    // `plot` reads the plot data that `run` leaves beside the data file, so the file is analysed
    // first.
    CommandResult r = RunCommand(kKorval.string() + " run " + data.string(), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunCommand(kKorval.string() + " plot " + data.string() + " --graph moment --out " +
                       (dir / "moment.svg").string(),
                   dir);
    // Which branch runs depends on how `korval-tools` was built. Without the graphics, `plot` must
    // refuse with status 2. With them, it must draw and reject an unknown graph with status 1.
    if (r.err.find("plot needs the desktop program's graphics, which this build leaves out") ==
        std::string::npos) {  // a build with the desktop program's windows
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(ReadFile(dir / "moment.svg").find("<svg"), std::string::npos);
        r = RunCommand(kKorval.string() + " plot " + data.string() + " --graph nonsense --out " +
                           (dir / "x.png").string(),
                       dir);
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.err.empty());
    } else {
        EXPECT_EQ(r.status, 2);
    }

    // A copy of korval with no `korval-tools` beside it, so `convert` has nothing to start and
    // must say what is lacking.
    fs::copy_file(kKorval, dir / "korval");
    r = RunCommand((dir / "korval").string() + " convert " + data.string() + " " + (dir / "out.kv4d").string(),
                   dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("convert needs the desktop program's file reader"), std::string::npos) << r.err;
}

namespace every_number {

// A cantilever with a head load and a straight user curve at node 2 (500 F/L per L, h = 6).
std::string CurveWall() {
    korval::testing::TestProblem p;
    p.title = "Cantilever with one curve";
    p.geometry = "20 6 100 1E-05 60";
    p.restraints = {"3 20 0.0 0.0"};
    p.stiffness = {"0 20 1 1.0E+09"};
    p.loads = {"1 0 0 1000 0 0"};
    p.springs = {};
    p.py_option = 1;
    // One curve record followed by its three points, (-1, 500), (0, 0) and (1, -500): a straight
    // line through the origin. The spring test below works from this curve.
    p.user_curves = {{"2 3 1.0 1.0", "-1 500", "0 0", "1 -500"}};
    return p.Text();
}

// Splits a file into its lines, dropping a trailing carriage return from each, so the checks hold
// for either kind of line end. Empty lines are kept, so line counts stay exact.
std::vector<std::string> CsvLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(KorvalRunEveryNumber, JsonCarriesTheResultsAndParallelJobsGiveTheSameDocument) {
    TempDir dir;
    const fs::path a = CopyFixture(dir, "si_long_term.kv4d");
    const fs::path b = CopyFixture(dir, "english_one_problem.kv4d");
    const std::string files = " " + a.string() + " " + b.string();
    const CommandResult serial = RunCommand(kKorval.string() + " run --json" + files, dir);
    const CommandResult parallel = RunCommand(kKorval.string() + " run --json -j 2" + files, dir);
    EXPECT_EQ(serial.status, 0) << serial.err;
    // Parallel jobs must not change a single byte of the JSON document.
    EXPECT_EQ(parallel.out, serial.out);
    EXPECT_NE(serial.out.find("\"results_error\": null"), std::string::npos);
    // Three problems in all, each with its full results.
    std::size_t results = 0;
    // Searching again from `at + 1` counts each results object once. The two fixtures hold two
    // problems and one problem, which makes three.
    for (auto at = serial.out.find("\"results\": {\n"); at != std::string::npos;
         at = serial.out.find("\"results\": {\n", at + 1)) {
        ++results;
    }
    EXPECT_EQ(results, 3u);
    for (const char* member :
         {"\"solved\": true", "\"nodes\": [", "\"springs\": [", "\"loaded_nodes\": [",
          "\"pressure\": [", "\"curves\": [", "\"monitor\": [", "\"warnings\": ["}) {
        EXPECT_NE(serial.out.find(member), std::string::npos) << member;
    }
    // Every number must be printed as a finite JSON number. `nan` or `inf` text would make the
    // document unreadable to a JSON parser.
    EXPECT_EQ(serial.out.find("nan"), std::string::npos);
    EXPECT_EQ(serial.out.find("inf"), std::string::npos);
}

TEST(KorvalRunEveryNumber, CsvFilesAndOutputFolder) {
    TempDir dir;
    fs::create_directory(dir / "in");
    fs::create_directory(dir / "out");
    fs::create_directory(dir / "csv");
    WriteFile(dir / "in" / "wall.kv4d", CurveWall());
    const CommandResult r =
        RunCommand(kKorval.string() + " run --out-dir " + (dir / "out").string() + " --csv " +
                       (dir / "csv").string() + " " + (dir / "in" / "wall.kv4d").string(),
                   dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // With `--out-dir`, nothing is written beside the data file.
    EXPECT_FALSE(fs::exists(dir / "in" / "wall.kv4o"));
    for (const char* output : {"wall.kv4o", "wall.kv4p", "wall.kv4r"}) {
        EXPECT_TRUE(fs::exists(dir / "out" / output)) << output;
    }
    EXPECT_NE(r.out.find("outputs: " + (dir / "out" / "wall.kv4o").string()), std::string::npos)
        << r.out;

    const auto nodes = CsvLines(dir / "csv" / "wall-problem1-nodes.csv");
    // 22 lines are the header and 21 nodes, numbered 0 to 20.
    ASSERT_EQ(nodes.size(), 22u);  // the header and nodes 0..20
    EXPECT_EQ(
        nodes[0],
        "node,depth (in),deflection (in),slope (rad),moment (lb-in),shear (lb),net reaction (lb),"
        "EI (lb-in2)");
    EXPECT_TRUE(nodes[3].starts_with("2,12,")) << nodes[3];
    const auto springs = CsvLines(dir / "csv" / "wall-problem1-springs.csv");
    ASSERT_EQ(springs.size(), 22u);
    // The spring at node 2 worked out by hand: 500 per unit length times h = 6, through the origin.
    const std::string deflection = springs[3].substr(5, springs[3].find(',', 5) - 5);
    EXPECT_EQ(springs[3], "2,12," + deflection + ",3000,0,no,\"1:1\"");
    // Node 1, at depth 6, has no curve, so its row shows 0 and an empty label. Its deflection
    // starts at offset 4, after `"1,6,"`.
    EXPECT_EQ(springs[2],
              "1,6," + springs[2].substr(4, springs[2].find(',', 4) - 4) + ",0,0,no,\"\"");
    // No temporary file is left behind.
    std::size_t csv_files = 0;
    for (const auto& e : fs::directory_iterator(dir / "csv")) {
        EXPECT_EQ(e.path().extension(), ".csv") << e.path();
        ++csv_files;
    }
    // Exactly the nodes and springs files remain in the CSV folder.
    EXPECT_EQ(csv_files, 2u);
}

TEST(KorvalRunEveryNumber, UnusableFoldersAreRefusedBeforeAnythingRuns) {
    TempDir dir;
    const fs::path data = CopyFixture(dir, "si_long_term.kv4d");
    WriteFile(dir / "plain-file", "x");
    struct Case {
        std::string options;
        std::string message;
    };
    // Each case is a bad folder option: a missing folder, a plain file, and `--csv` with no folder
    // after it.
    const Case cases[] = {
        {"--out-dir " + (dir / "missing").string(),
         "--out-dir: the folder " + (dir / "missing").string() + " does not exist"},
        {"--csv " + (dir / "plain-file").string(),
         "--csv: " + (dir / "plain-file").string() + " is not a folder"},
        {"--csv", "--csv needs a folder"},
    };
    for (const Case& c : cases) {
        const CommandResult r =
            RunCommand(kKorval.string() + " run " + data.string() + " " + c.options, dir);
        EXPECT_EQ(r.status, 2) << c.options;
        EXPECT_NE(r.err.find("korval: " + c.message), std::string::npos) << r.err;
        // The refusal comes before any analysis, so no report appears beside the data file.
        EXPECT_FALSE(fs::exists(dir / "si_long_term.kv4o")) << c.options;
    }
    // Two data files of one name would overwrite each other's outputs in one folder.
    fs::create_directory(dir / "other");
    fs::create_directory(dir / "out");
    fs::copy_file(data, dir / "other" / "si_long_term.kv4d");
    // Two data files with the same name, both sent to one output folder.
    const CommandResult r =
        RunCommand(kKorval.string() + " run --out-dir " + (dir / "out").string() + " " +
                       data.string() + " " + (dir / "other" / "si_long_term.kv4d").string(),
                   dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("would write the same output files in " + (dir / "out").string()),
              std::string::npos)
        << r.err;
    // This clash is also refused before anything is analysed, so the output folder stays empty.
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

}  // namespace every_number

}  // namespace
}  // namespace korval
