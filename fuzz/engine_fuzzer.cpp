// The engine on one data file, through the whole run sequence in a private folder (the scratch
// files go there too). Promises checked: the run never crashes, no operation anywhere in the run
// produces a NaN (the invalid-operation trap is on for the length of the run, so the first one
// stops the process where it arises), the report always ends with the closing line, no output
// file holds a non-finite number, and the plot-data file holds no overflowing (asterisk) field,
// which its reader could not read. The results file of every number is asked for too, and must
// end with its closing line and hold no non-finite number.
#include <cfenv>
#include <string>

#include "driver/run_sequence.h"
#include "harness_support.h"

namespace {

// Traps the invalid-operation exception for its lifetime. Where the C library offers no trap
// control the run still goes on, checked by the other promises.
class InvalidOperationTrap {
  public:
    InvalidOperationTrap() {
        std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__GLIBC__)
        feenableexcept(FE_INVALID);
#endif
    }
    ~InvalidOperationTrap() {
#if defined(__GLIBC__)
        fedisableexcept(FE_INVALID);
#endif
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    InvalidOperationTrap(const InvalidOperationTrap&) = delete;
    InvalidOperationTrap& operator=(const InvalidOperationTrap&) = delete;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korval::fuzz;
    const auto& folder = PrivateFolder();
    const korval::RunFiles files{folder / "problem.kv4d", folder / "problem.kv4o",
                                 folder / "problem.kv4p", folder / "problem.kv4r",
                                 folder / "summary.txt",  folder / "results.txt"};
    WriteBytes(files.data, std::string_view(reinterpret_cast<const char*>(data), size));
    // One storage for the run state of every input: under AddressSanitizer each fresh allocation
    // of that size is mapped, cleared page by page and unmapped again, a quarter of the time of a
    // small input.
    static korval::RunStateStorage run_state;
    {
        const InvalidOperationTrap trap;
        korval::RunAnalysis(files, folder, nullptr, nullptr, &run_state);
    }
    const std::string report = ReadBytes(files.report);
    const std::string plot = ReadBytes(files.plot);
    const std::string notes = ReadBytes(files.notes);
    const std::string results = ReadBytes(files.results);
    if (report.find("\n     END OF ANALYSIS") == std::string::npos) {
        Broken("the report does not end with the closing line", report);
    }
    // The report echoes the titles (cut to 70 characters, which can make a word of "inf" out of
    // "info"), so a report whose input holds those letters anywhere is not checked here; NaN
    // arising anywhere is caught by the trap in any case.
    std::string input(reinterpret_cast<const char*>(data), size);
    for (char& c : input) {
        c = FoldedCase(c);
    }
    const bool report_checked =
        input.find("inf") == std::string::npos && input.find("nan") == std::string::npos;
    if ((report_checked && HoldsNonFiniteWord(report)) || HoldsNonFiniteWord(plot) ||
        HoldsNonFiniteWord(notes) || (report_checked && HoldsNonFiniteWord(results))) {
        Broken("an output file holds nan or inf", report + "\n====\n" + plot);
    }
    if (!results.ends_with("END OF RESULTS\n")) {
        Broken("the results file does not end with its closing line", results);
    }
    if (plot.find('*') != std::string::npos) {
        Broken("the plot-data file holds an overflowing field", plot);
    }
    return 0;
}
