// Runs the engine in-process on a data file's text, in a private temporary folder, and hands back
// everything it wrote: report, plot data, run notes, run-summary file and console lines.
#pragma once

#include <string>
#include <string_view>

namespace korval {
class RunStateStorage;
}

namespace korval::testing {

struct EngineOutputs {
    std::string report;
    std::string plot;
    std::string notes;
    std::string console;
    std::string summary;  // the run-summary file
    std::string results;  // the results file, when asked for
};

// With `results`, the engine is also asked for its results file of every number; with
// `storage`, the run builds its state there instead of allocating it.
EngineOutputs RunEngineOnText(std::string_view data_file_text, bool results = false,
                              RunStateStorage* storage = nullptr);

// The report without its results sections (each from its "RESULTS -- ITERATION" line up to the
// next problem's banner or the closing lines): the input echo and the generators' sections.
std::string ReportWithoutResults(const std::string& report);

// Compares `actual` with the golden file tests/<relative>. With KORVAL_UPDATE_GOLDEN=1 in the
// environment the golden file is rewritten instead (review the diff before committing it).
void ExpectMatchesGolden(const std::string& actual, std::string_view relative);

}  // namespace korval::testing
