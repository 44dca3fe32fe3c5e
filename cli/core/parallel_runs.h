// Several analyses at once, each in a process of its own: the engine is not re-entrant and keeps
// one run per process, and every run already has its private folder, so forked copies of korval
// (with the engine library already loaded) can analyse different files side by side.
#pragma once

#include <functional>
#include <string>

namespace korval::cli {

// Calls `analyse(i)` for i = 0 .. count−1 in `jobs` forked worker processes, each taking the next
// index as soon as it has finished one (a process per worker rather than per file: starting a
// process costs more than a small analysis). The string `analyse` returns comes back to the parent
// whole; a worker that dies while
// analysing gives a message saying how it ended, and a fresh worker takes over. `done(i, answer)`
// is called in the parent in the order of i, as soon as analysis i and all before it have
// finished, so that results can be printed in the order of the files while later ones still run.
// `worker_ends`, when given, is called in each worker before it exits (a worker ends with _exit,
// which runs no exit handlers).
void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& analyse,
                    const std::function<void(int, const std::string&)>& done,
                    const std::function<void()>& worker_ends = {});

}  // namespace korval::cli
