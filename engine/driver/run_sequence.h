// One analysis run over the problems of a data file.
#pragma once

#include <filesystem>
#include <ostream>

#include "common/phase_times.h"

namespace korval {

// The files of a run, as the names file gives them.
struct RunFiles {
    std::filesystem::path data;
    std::filesystem::path report;
    std::filesystem::path plot;
    std::filesystem::path notes;
    std::filesystem::path summary;  // the run-summary file; empty: none is written
    std::filesystem::path results;  // the results file of every number; empty: none is written
};

// Performs the run: opens the data file and creates the three output files, analyses every
// problem, and ends with the closing line. Scratch files go to `work_dir`; console lines to
// `console` (may be null). Never throws: every failure is reported in the report or on the
// console. For the length of the run the process's C numeric locale is the classic one (the
// caller's is given back at the end), so two runs must not overlap in one process. When
// `phase_times` is given, the time of each phase of the run is added to it.
void RunAnalysis(const RunFiles& files, const std::filesystem::path& work_dir,
                 std::ostream* console, PhaseTimes* phase_times = nullptr);

// What the C entry does for an accepted handshake: reads the names file "NAMES.dat" from the
// current folder and performs the run there.
void RunFromNamesFile(std::ostream* console);

}  // namespace korval
