// One analysis run over the problems of a data file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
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

struct RunContext;

// Memory for the state of one run after another in one process. A run's state is some 170 kB of
// fixed storage, built anew for every run; a caller that runs thousands of small files a second
// (the fuzzing harness) gives each run this storage instead of a fresh allocation, whose pages the
// system would map and clear again every time. The state is constructed in it at the start of
// the run and destroyed at its end, exactly as an allocated one: nothing passes from one run to
// the next.
class RunStateStorage {
public:
    RunStateStorage();
    RunStateStorage(const RunStateStorage&) = delete;
    RunStateStorage& operator=(const RunStateStorage&) = delete;

    void* Bytes() const { return bytes_.get(); }

private:
    std::unique_ptr<std::byte[]> bytes_;
};

// Performs the run: opens the data file and creates the three output files, analyses every
// problem, and ends with the closing line. Scratch files go to `work_dir`; console lines to
// `console` (may be null). Never throws: every failure is reported in the report or on the
// console. For the length of the run the process's C numeric locale is the classic one (the
// caller's is given back at the end), so two runs must not overlap in one process. When
// `phase_times` is given, the time of each phase of the run is added to it. With `storage`, the
// run's state is built there instead of being allocated; the storage must not be in use by
// another run.
void RunAnalysis(const RunFiles& files, const std::filesystem::path& work_dir,
                 std::ostream* console, PhaseTimes* phase_times = nullptr,
                 RunStateStorage* storage = nullptr);

// What the C entry does for an accepted handshake: reads the names file "NAMES.dat" from the
// current folder and performs the run there.
void RunFromNamesFile(std::ostream* console);

}  // namespace korval
