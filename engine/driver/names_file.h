// The names file "NAMES.dat": four lines naming the data file, the report, the plot-data file and
// the run notes of a run, an optional fifth naming the run-summary file and an optional sixth
// naming the results file.
#pragma once

#include <filesystem>
#include <optional>

#include "driver/run_sequence.h"

namespace korval {

// Reads the names file from `folder` (its name matched without regard to case). Trailing blanks
// and line ends are dropped; paths may be of any length. Empty when the file is missing or holds
// fewer than four non-empty lines.
std::optional<RunFiles> ReadNamesFile(const std::filesystem::path& folder);

}  // namespace korval
