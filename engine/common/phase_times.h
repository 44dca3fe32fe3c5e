// Wall time spent in each phase of a run, collected only when a caller (a benchmark) asks for it.
#pragma once

#include <chrono>

namespace korval {

struct PhaseTimes {
    // Seconds, summed over the problems of the run. Reading and echoing the input, opening and
    // closing the files and everything else not listed is the run's total less these.
    double earth_pressure = 0.0;  // generation, its scratch file written and read, onto the nodes
    double curves = 0.0;          // p-y curve generation, its scratch file written and read
    double iterations = 0.0;      // every solution of every iteration, monitor rows included
    double results = 0.0;         // the results section of the report and the plot-data rows
};

// Adds the time from construction to destruction to `*seconds`; does nothing for a null target.
class PhaseClock {
public:
    explicit PhaseClock(double* seconds)
        : seconds_(seconds),
          start_(seconds ? std::chrono::steady_clock::now()
                         : std::chrono::steady_clock::time_point{}) {}
    ~PhaseClock() {
        if (seconds_ != nullptr) {
            *seconds_ +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        }
    }
    PhaseClock(const PhaseClock&) = delete;
    PhaseClock& operator=(const PhaseClock&) = delete;

private:
    double* seconds_;
    std::chrono::steady_clock::time_point start_;
};

// The target inside `times` for one phase, or null when no times are collected.
inline double* PhaseSlot(PhaseTimes* times, double PhaseTimes::*phase) {
    return times != nullptr ? &(times->*phase) : nullptr;
}

}  // namespace korval
