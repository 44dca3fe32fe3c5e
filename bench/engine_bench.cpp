// The engine alone on the five-stage benchmark problem (bench/make_five_stage_problem.py): the
// whole run in-process, data file read and report, plot data, run notes, run summary and scratch
// files written in a temporary folder, with the time of each phase reported as counters (seconds per
// run): earth pressure, p-y curves, iterations, results, and the rest (reading and echoing the
// input, opening and closing files).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "driver/run_sequence.h"

#ifndef KORVAL_FIVE_STAGE_PROBLEM
#error "KORVAL_FIVE_STAGE_PROBLEM: the path of the generated benchmark problem"
#endif

namespace korval {
namespace {

void BM_FiveStageRun(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("korval_engine_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const RunFiles files{KORVAL_FIVE_STAGE_PROBLEM, folder / "five.kv4o", folder / "five.kv4p",
                         folder / "five.kv4r", folder / "summary.txt", {}};
    PhaseTimes phases;
    double total = 0.0;
    for (auto _ : state) {
        // As korval and the desktop program run the engine: earlier outputs go before the run (so
        // that it does not wait for the file system to finish writing out files it truncates),
        // and the run folder with the names, summary and scratch files starts empty.
        state.PauseTiming();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            fs::remove(entry.path());
        }
        state.ResumeTiming();
        std::ostringstream console;
        const auto start = std::chrono::steady_clock::now();
        RunAnalysis(files, folder, &console, &phases);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto per_run = [&state](double seconds) {
        return benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
    };
    state.counters["earth_pressure"] = per_run(phases.earth_pressure);
    state.counters["curves"] = per_run(phases.curves);
    state.counters["iterations"] = per_run(phases.iterations);
    state.counters["results"] = per_run(phases.results);
    state.counters["reading_and_rest"] =
        per_run(total - phases.earth_pressure - phases.curves - phases.iterations - phases.results);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_FiveStageRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
