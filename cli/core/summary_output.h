// Printing a run's summary: lines for people, or one JSON document for scripts.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/analysis_run.h"
#include "core/run_results.h"
#include "core/run_summary.h"

namespace korval::cli {

struct FileResult {
    RunFiles files;
    std::string error;  // the run was not performed: why
    RunSummary summary;
    // Every number at full precision, when asked for (--json, --csv) and readable; otherwise
    // `results_error` says why there are none.
    std::optional<RunResults> results;
    std::string results_error;
};

void PrintText(std::ostream& out, const FileResult& result);

// A value as korval prints it to people: four significant digits ("%.4g").
std::string ShortNumber(double v);
// With `full`, each problem also carries its results at full precision ("results").
void PrintJson(std::ostream& out, const std::vector<FileResult>& results, bool full = false);

}  // namespace korval::cli
