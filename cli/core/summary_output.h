// Printing a run's summary: lines for people, or one JSON document for scripts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/analysis_run.h"
#include "core/run_summary.h"

namespace korval::cli {

struct FileResult {
    RunFiles files;
    std::string error;  // the run was not performed: why
    RunSummary summary;
};

void PrintText(std::ostream& out, const FileResult& result);

// A value as korval prints it to people: four significant digits ("%.4g").
std::string ShortNumber(double v);
void PrintJson(std::ostream& out, const std::vector<FileResult>& results);

}  // namespace korval::cli
