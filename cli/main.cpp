// korval: analyses data files in batch through the engine library, the same way the desktop
// program runs an analysis, converts data files of older layouts, and draws result graphs.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_command.h"
#include "core/analysis_run.h"
#include "core/engine_library.h"
#include "core/parallel_runs.h"
#include "core/summary_output.h"
#include "core/tools_program.h"

namespace {

// Printed for `--help`, `-h` and `help`, and also with no arguments at all, when the exit status
// is 2.
constexpr const char* kHelp = R"(korval - batch analysis of flexible retaining walls

Usage:
  korval run [--json] [--csv DIR] [--out-dir DIR] [-j N] FILE.kv4d...
                                     analyse each data file
  korval check FILE.kv4d...          list what to query in each data file before a run
  korval convert IN OUT [--layout 2013|3.0|2.0]
                                     rewrite a data file in the current layout
  korval plot FILE --graph NAME --out PICTURE [--width IN] [--height IN] [--ppi N] [--stage K]
                                     draw a result graph or the wall into a picture file
  korval --help                      this text

run
  Each data file is analysed by the engine library KORVAL2013_DLL (next to this program), in a
  private temporary folder, exactly as the desktop program does it. The report (.kv4o), the
  plot data (.kv4p) and the run notes (.kv4r) are written beside the data file. For every
  problem of the file korval prints how the iteration ended, the largest deflection, moment and
  shear with the depth where each occurs (in the problem's units: inches and pounds, metres and
  kilonewtons, or the consistent units L and F), and the number of p-y curves; or the message
  with which the analysis stopped. --json prints the same as one JSON document, and with it, per
  problem, every result at full precision: each node's depth, deflection, slope, moment, shear,
  net soil reaction and EI, the moment and shear just above and below each node carrying a
  concentrated load or couple, the soil springs of the last iteration (stiffness, force, the
  curves they came from, beyond a curve or not), the earth-pressure rows, the p-y curves used,
  the iteration monitor and the warnings. --csv DIR writes NAME-problemK-nodes.csv and
  NAME-problemK-springs.csv into DIR for each problem K of each data file NAME. --out-dir DIR
  writes the report, plot data and run notes into DIR instead. -j N analyses up to N files at
  once, each in a process of its own; outputs and summary are the same as one at a time,
  printed in the order of the files.
  Exit status: 0 when every file was analysed (an analysis that stopped at an input error was
  still performed: its report says why), 1 when a data file is missing or its full results
  cannot be read or written, 2 when the engine library cannot be loaded, the command line is
  wrong or a folder given cannot be written.

check
  Reads each data file with the engine's own reader and lists, one line each as
  FILE:LINE: RECORD: what to query, a record whose items run onto the next line, piles whose
  width WP and spacing WA make the wall continuous or reduce the soil resistance (with the
  p-multiplier), a soil layer whose five p-y curves stand far apart for the pile width, a wall
  that no soil, spring or specified deflection holds, a free height below the wall's tip, and
  water tables or surcharges outside the wall. A damaged file gives the engine's message with
  the record and the line.
  Exit status: 0 no findings, 1 findings, 2 a file that cannot be read.

convert
  Reads IN with the desktop program's reader (the layout taken from the file unless --layout is
  given) and writes OUT in the current layout.

plot
  Draws one graph of an analysed data file (FILE.kv4d, whose .kv4p beside it holds the results of
  `korval run`, or the .kv4p itself) with the desktop program's painting, without a window:
    deflection, moment, shear, reaction   one result against depth, a curve per problem
    dms                                   deflection, moment and shear side by side, with the soil
    py                                    the p-y curves (those of the last problem)
    pressure, combined                    the earth pressure; total, from soils, from surcharges
    wall                                  the side view of the wall in its soil (data file only)
  PICTURE's extension chooses the format: .png or .bmp (width x ppi by height x ppi pixels), .svg
  or .pdf (vectors). --width and --height in inches (default 6 by 4), --ppi default 72. --stage K
  draws construction stage K's wall and soil (default 1); the result graphs show every stage.
  Exit status: 0 written; 1 an unknown graph, data that cannot be read or hold no such graph, or a
  picture that cannot be written (nothing is written then); 2 a wrong command line.
)";

// Read as raw bytes. A file that is missing or cannot be read gives an empty string rather than an
// error.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "-j N", "-jN" or "--jobs N": the number of analyses at once; 0 when the count is not a whole
// number of 1 or more.
int JobCount(const std::string& text) {
    // strtol must consume the whole text: "4" gives 4, while "4x", "", "0" and "2000" (above the
    // 1024 cap) all give 0.
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    return (!text.empty() && *end == '\0' && n >= 1 && n <= 1024) ? static_cast<int>(n) : 0;
}

namespace fs = std::filesystem;

// Why korval cannot write into `folder`, or empty when it can: it must exist, be a folder, and
// take a new file (tried, not inferred from permissions, which say nothing of a read-only mount).
std::string UnwritableFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        return "the folder " + folder.string() + " does not exist";
    }
    if (!fs::is_directory(folder, ec)) {
        return folder.string() + " is not a folder";
    }
    // mkstemp replaces XXXXXX with a unique suffix and creates the file exclusively, so the probe
    // never touches an existing file; it is removed right after.
    std::string probe = (folder / ".korval-probe-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        return "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) +
               ")";
    }
    close(fd);
    fs::remove(probe, ec);
    return {};
}

// The CSV files of problem `number` of a data file: DIR/NAME-problemK-nodes.csv and -springs.csv.
fs::path CsvPath(const fs::path& dir, const fs::path& data, int number, const char* what) {
    // stem() drops the folder and the last extension: data "a/wall.kv4d" with number 2 and "nodes"
    // gives DIR/wall-problem2-nodes.csv.
    return dir / (data.stem().string() + "-problem" + std::to_string(number) + "-" + what + ".csv");
}

// Writes `text` to `path` through a temporary file beside it, so that a failed write leaves no
// half-written file. Returns an empty string or what went wrong.
std::string WriteWhole(const fs::path& path, const std::string& text) {
    // concat() appends to the whole name: "x.csv" becomes "x.csv.part", in the same folder, so
    // that the rename below stays within one file system.
    const fs::path temporary = fs::path(path).concat(".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        // Checked after close(), so a failure while flushing the last bytes is caught as well.
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return "cannot write " + path.string();
        }
    }
    std::error_code ec;
    // rename replaces an existing target in one step, so the final name only ever holds a complete
    // file.
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return "cannot write " + path.string() + " (" + ec.message() + ")";
    }
    return {};
}

// Two data files of one name would overwrite each other's outputs in one folder: the first
// clash, or empty.
std::string ClashingName(const std::vector<std::string>& files) {
    // Only stems are compared, so "a/wall.kv4d" and "b/wall.dat" clash. The pair reported is the
    // earliest file that has a later match, with that first match.
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (fs::path(files[i]).stem() == fs::path(files[j]).stem()) {
                return files[i] + " and " + files[j];
            }
        }
    }
    return {};
}

// What one analysis hands back, also from a worker process: "S", the length of the engine's
// run-summary text, ":", that text and then the results file's text when the run was performed;
// "E" and what went wrong when it was not. Anything else is the message of a worker that died.
std::string PerformedAnswer(const std::string& summary, const std::string& results) {
    // The length prefix keeps the summary separable from the results text even when the summary
    // contains colons: summary "ab:c" with results "xyz" gives "S4:ab:cxyz".
    return "S" + std::to_string(summary.size()) + ":" + summary + results;
}

// For "S4:ab:cxyz": the first colon is at index 2, the length is 4, so summary is "ab:c" and
// results "xyz". The function returns false for an "E" answer, a missing colon, or a length longer
// than what follows the colon. strtoull stops at the colon.
bool SplitPerformedAnswer(const std::string& answer, std::string& summary, std::string& results) {
    const std::size_t colon = answer.find(':');
    if (answer.empty() || answer[0] != 'S' || colon == std::string::npos) {
        return false;
    }
    const std::size_t length = std::strtoull(answer.c_str() + 1, nullptr, 10);
    if (length > answer.size() - colon - 1) {
        return false;
    }
    summary = answer.substr(colon + 1, length);
    results = answer.substr(colon + 1 + length);
    return true;
}

// Usage errors and unwritable folders return 2 before any analysis. After that, any file not
// analysed, any results that cannot be read and any CSV that cannot be written set status 1, but
// the remaining files still run and print.
int Run(const std::vector<std::string>& args) {
    bool json = false;
    int jobs = 1;
    fs::path out_dir;
    fs::path csv_dir;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--out-dir" || a == "--csv") {
            // An empty folder argument counts as missing, because an empty path means "not given"
            // further on.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::cerr << "korval: " << a << " needs a folder (korval --help)\n";
                return 2;
            }
            (a == "--csv" ? csv_dir : out_dir) = args[++i];
        } else if (a == "-j" || a == "--jobs" || (a.rfind("-j", 0) == 0 && a.size() > 2)) {
            // In "-j4" the count follows the letters. "-j" and "--jobs" take the next argument, or
            // an empty count, which JobCount rejects, when none is left. "--jobs4" is not
            // recognised here and falls through to the unknown-option error.
            const std::string count = a.size() > 2 && a[1] == 'j' ? a.substr(2)
                                      : i + 1 < args.size()     ? args[++i]
                                                                : std::string();
            jobs = JobCount(count);
            if (jobs == 0) {
                std::cerr << "korval: " << a << " needs a number of analyses at once, 1 or more "
                          << "(korval --help)\n";
                return 2;
            }
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "korval: unknown option " << a << " (korval --help)\n";
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::cerr << "korval: no data file given (korval --help)\n";
        return 2;
    }
    // Every folder the outputs go to is checked before anything runs.
    for (const auto& [option, dir] :
         {std::pair{"--out-dir", &out_dir}, std::pair{"--csv", &csv_dir}}) {
        if (dir->empty()) {
            continue;
        }
        if (const std::string why = UnwritableFolder(*dir); !why.empty()) {
            std::cerr << "korval: " << option << ": " << why << '\n';
            return 2;
        }
        if (const std::string clash = ClashingName(files); !clash.empty()) {
            std::cerr << "korval: " << option << ": " << clash
                      << " would write the same output files in " << dir->string() << '\n';
            return 2;
        }
    }
    // Full-precision results are gathered for JSON and for CSV alike.
    const bool full = json || !csv_dir.empty();
    korval::cli::EngineLibrary library;
    // Loaded once, before any analysis; every analysis uses its entry.
    if (!library.Load(korval::cli::EngineLibrary::DefaultLocation())) {
        std::cerr << "korval: " << library.error() << '\n';
        return 2;
    }
    int status = 0;
    std::vector<korval::cli::FileResult> results(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Output paths are fixed for every file before anything runs, so analyse and finish see
        // the same paths for index i.
        results[i].files = korval::cli::OutputsFor(files[i], out_dir);
    }
    // Packs one analysis into a single string, the form in which an answer also comes back from a
    // worker process. The full results text is requested only with `full`.
    auto analyse = [&](int i) -> std::string {
        std::string summary;
        std::string every_number;
        const std::string error =
            korval::cli::RunAnalysis(library.entry(), results[static_cast<std::size_t>(i)].files,
                                     &summary, full ? &every_number : nullptr);
        return error.empty() ? PerformedAnswer(summary, every_number) : "E" + error;
    };
    // Called in the order of the files, once each file's analysis has been performed (or not).
    auto finish = [&](int i, const std::string& answer) {
        korval::cli::FileResult& r = results[static_cast<std::size_t>(i)];
        std::string summary;
        std::string every_number;
        const bool performed = SplitPerformedAnswer(answer, summary, every_number);
        // An answer that is neither "S..." nor "E..." is taken whole as the error: the message of
        // a worker that died.
        r.error = performed ? "" : (!answer.empty() && answer[0] == 'E') ? answer.substr(1) : answer;
        if (performed) {
            // The engine's own account of the run; the report and plot data are read back only
            // when it wrote none.
            r.summary = !summary.empty() ? korval::cli::ReadRunSummaryFile(summary)
                                         : korval::cli::SummariseRun(ReadWhole(r.files.report),
                                                                     ReadWhole(r.files.plot));
            // Results that cannot be read set status 1, but the summary is still printed.
            if (full) {
                r.results = korval::cli::ReadRunResultsFile(every_number, r.results_error);
                if (!r.results) {
                    status = 1;
                    std::cerr << "korval: " << r.files.data.string() << ": " << r.results_error
                              << '\n';
                }
            }
        } else {
            status = 1;
            std::cerr << "korval: " << r.error << '\n';
        }
        // CSV files are written only when the results were read. Problem numbers come from the
        // position in the results file (k + 1), not from ProblemSummary::number.
        if (r.results && !csv_dir.empty()) {
            for (std::size_t k = 0; k < r.results->problems.size(); ++k) {
                const korval::cli::ProblemResults& pb = r.results->problems[k];
                const int number = static_cast<int>(k) + 1;
                for (const auto& [what, text] :
                     {std::pair{"nodes", korval::cli::NodesCsv(pb)},
                      std::pair{"springs", korval::cli::SpringsCsv(pb)}}) {
                    if (const std::string why =
                            WriteWhole(CsvPath(csv_dir, r.files.data, number, what), text);
                        !why.empty()) {
                        status = 1;
                        std::cerr << "korval: " << why << '\n';
                    }
                }
            }
        }
        // Text is printed per file as it finishes. JSON is one document for all files, so it waits
        // until the end.
        if (!json) {
            korval::cli::PrintText(std::cout, r);
        }
    };
    const int count = static_cast<int>(files.size());
    // One file, or -j 1, runs in this process. Otherwise finish is still called in file order, as
    // its comment requires.
    if (jobs > 1 && count > 1) {
        korval::cli::RunInProcesses(count, jobs, analyse, finish, korval::cli::ReleaseRunFolder);
    } else {
        for (int i = 0; i < count; ++i) {
            finish(i, analyse(i));
        }
    }
    if (json) {
        // `full` is always true here, because --json implies it.
        korval::cli::PrintJson(std::cout, results, true);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kHelp;
        // No arguments at all prints the help, but exits with 2 as for a wrong command line.
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "run") {
        return Run(args);
    }
    if (command == "check") {
        return korval::cli::RunCheckCommand(args, std::cout, std::cerr);
    }
    if (command == "convert" || command == "plot") {
        // Both need the desktop program's code and Qt, which korval itself does not load.
        return korval::cli::RunToolsCommand(argv + 1, std::cerr);
    }
    std::cerr << "korval: unknown command " << command << " (korval --help)\n";
    return 2;
}
