// One analysis of a data file through the engine's entry, run the way the desktop program runs
// it: a names file with absolute paths in a private folder that is current during the call (the
// engine writes its scratch files there), the previous current folder restored and the private
// folder emptied afterwards, whatever the outcome. The folder is the process's own, kept for its
// next run and removed when the process ends.
#pragma once

#include <filesystem>
#include <string>

#include "core/engine_library.h"

namespace korval::cli {

struct RunFiles {
    std::filesystem::path data;
    std::filesystem::path report;  // .kv4o
    std::filesystem::path plot;    // .kv4p
    std::filesystem::path notes;   // .kv4r
};

// The outputs lie beside the data file, or in `out_dir` when one is given: the data file's name
// with the extension replaced.
RunFiles OutputsFor(const std::filesystem::path& data_file,
                    const std::filesystem::path& out_dir = {});

// Removes this process's private run folder, which RunAnalysis makes at the first run and reuses
// for the next; a process that ends normally removes it itself, a forked worker (which ends with
// _exit) calls this first.
void ReleaseRunFolder();

// Runs the analysis. Returns an empty string when the run was performed, otherwise what went
// wrong (the data file is missing, the temporary folder cannot be made, the engine refused the
// handshake). Output files of an earlier run are removed first, so that nothing stale is read as
// this run's result.
// When `summary` is given, the engine is asked for its run-summary file, whose text is left there
// (empty when the engine wrote none); likewise `results` for the results file of every number.
std::string RunAnalysis(EngineLibrary::Entry entry, const RunFiles& files,
                        std::string* summary = nullptr, std::string* results = nullptr);

}  // namespace korval::cli
