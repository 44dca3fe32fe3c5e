// Nonlinear solution of one problem. Each iteration linearises the p-y curves at the current
// deflections, solves the wall once and compares the deflections with the previous ones; the
// soil is closed when no node moved by more than the closure tolerance. With moment–EI curves the
// stiffness is then brought to the current curvature and the soil iteration resumes, until the
// deflections also agree with those at the last stiffness update.
#include "solver/iteration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/analysis_stop.h"
#include "solver/beam_column.h"
#include "solver/curve_linearization.h"
#include "solver/equilibrium.h"
#include "solver/moment_ei.h"
#include "solver/results_report.h"

namespace korval {
namespace {

int CountMovedSince(const StationArray& saved, const StationArray& deflection, int increments,
                    double tolerance) {
    int moved = 0;
    for (int node = 0; node <= increments; ++node) {
        if (std::fabs(deflection[Slot(node)] - saved[Slot(node)]) > tolerance) {
            ++moved;
        }
    }
    return moved;
}

// Overflowing deflections or results cannot be reported: the fixed fields would fill with
// asterisks and the plot-data file could no longer be read. They arise only from data whose
// magnitudes (stiffness against springs and loads, or the increment length) are far outside any
// real wall, so the analysis stops and says so.
[[noreturn]] void StopNotFinite(const char* what, int iteration) {
    throw AnalysisStop::ErrorStop(
        std::string("ERROR STOP -- THE ") + what + " OF ITERATION " + std::to_string(iteration) +
        " IS NOT A FINITE NUMBER: THE STIFFNESS, LOADS, SPRINGS, P-Y CURVES OR "
        "INCREMENT LENGTH OF THE DATA ARE OF MAGNITUDES NO WALL CAN HAVE");
}

bool AllFinite(const StationArray& deflection, int increments) {
    for (int node = -1; node <= increments + 1; ++node) {
        if (!std::isfinite(deflection[Slot(node)])) {
            return false;
        }
    }
    return true;
}

bool AllFinite(const std::vector<ResultRow>& rows) {
    for (const ResultRow& r : rows) {
        for (double v : {r.depth, r.deflection, r.slope, r.moment, r.shear, r.net_reaction, r.ei}) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    return true;
}

double LargestChange(const StationArray& before, const StationArray& after, int increments) {
    double largest = 0.0;
    for (int node = 0; node <= increments; ++node) {
        largest = std::max(largest, std::fabs(after[Slot(node)] - before[Slot(node)]));
    }
    return largest;
}

// The deflections the run notes print with each monitor row: nodes 1..5, zero below the wall.
std::array<double, 5> TopDeflections(const StationArray& deflection, int increments) {
    std::array<double, 5> top{};
    for (int node = 1; node <= 5; ++node) {
        top[static_cast<std::size_t>(node - 1)] = node <= increments ? deflection[Slot(node)] : 0.0;
    }
    return top;
}

// A concentrated load Q at a node makes the shear jump by Q there, a couple T the moment by T
// (both growing downwards in the wall's sign convention: a head load Q gives the shear Q below
// the head); the printed values at that node are the averages of either side, so the sides are
// the printed value less and plus half the jump. The load is the one of the wall tables, before
// earth pressure was added: distributed pressure makes no jump.
void KeepLoadedNodes(const Problem& problem, ProblemDetails& details) {
    const int n = problem.geometry.increments;
    for (int node = 0; node <= n; ++node) {
        const auto at = static_cast<std::size_t>(node);
        const double q = at < details.wall_loads.size() ? details.wall_loads[at] : 0.0;
        const double t = problem.moment[Slot(node)];
        if (q == 0.0 && t == 0.0) {
            continue;
        }
        const ResultRow& r = problem.results[static_cast<std::size_t>(node) + 1];
        details.loaded.push_back(LoadedNode{node, q, t, r.moment - 0.5 * t, r.moment + 0.5 * t,
                                            r.shear - 0.5 * q, r.shear + 0.5 * q});
    }
}

void KeepDetails(const Problem& problem, std::vector<NodeSpring> springs, ProblemDetails& details) {
    const int n = problem.geometry.increments;
    details.nodes.clear();
    for (int node = 0; node <= n; ++node) {
        const ResultRow& r = problem.results[static_cast<std::size_t>(node) + 1];
        details.nodes.push_back(
            NodeEntry{r.depth, r.deflection, r.slope, r.moment, r.shear, r.net_reaction, r.ei});
    }
    details.springs = std::move(springs);
    KeepLoadedNodes(problem, details);
    const IterationOutcome& outcome = problem.outcome;
    if (outcome.off_curve) {
        details.warnings.push_back("DEFLECTION OFF Q - W CURVES");
    }
    if (outcome.beyond_max_count > 0) {
        details.warnings.push_back("MAX ALLOWABLE DEFLECTION EXCEEDED AT " +
                                   std::to_string(outcome.beyond_max_count) + " STATIONS");
    }
    if (outcome.not_closed_count > 0) {
        details.warnings.push_back("SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE");
    }
    if (const std::string verdict = EquilibriumVerdictLine(problem.equilibrium, problem.labels);
        !verdict.empty()) {
        details.warnings.push_back(verdict);
    }
    details.solved = true;
}

}  // namespace

void IterateProblem(RunContext& ctx) {
    Problem& problem = ctx.problem;
    const int n = problem.geometry.increments;
    // The station arrays hold nodes −3..N+3; a wall that does not fit is not analysed.
    if (n < 0 || n > kMaxIncrements) {
        throw AnalysisStop::StorageStop();
    }
    const double tolerance = problem.geometry.closure_tolerance;
    std::optional<PhaseClock> clock(std::in_place,
                                    PhaseSlot(ctx.phase_times, &PhaseTimes::iterations));

    StationArray ei = problem.ei;  // replaced node by node by the moment–EI curves
    StationArray load;
    StationArray spring;
    StationArray saved{};  // deflections at the last moment–EI update; the start is zero
    // The stiffness the final deflections were solved with, when an update followed that
    // solution (the iteration limit reached right after one).
    StationArray solved_ei{};
    bool ei_updated_since_solution = false;
    IterationOutcome outcome;
    ProblemDetails* const details = CurrentDetails(ctx.details);
    std::vector<NodeSpring> springs_used;
    StationArray before{};
    for (int iteration = 1; iteration <= kIterationLimit; ++iteration) {
        load = problem.load;
        spring = problem.spring;
        bool off_curve = false;
        if (details != nullptr) {
            springs_used.assign(static_cast<std::size_t>(n) + 1, NodeSpring{});
            before = problem.deflection;
        }
        ApplySoilCurves(problem, problem.deflection, load, spring, off_curve,
                        details != nullptr ? &springs_used : nullptr);
        const SolveCounts counts = SolveOnce(problem, ei, load, spring, problem.deflection);
        ei_updated_since_solution = false;
        if (!AllFinite(problem.deflection, n)) {
            StopNotFinite("DEFLECTION", iteration);
        }
        WriteMonitorRow(*ctx.notes, iteration, off_curve, counts.not_closed, problem.deflection, n);
        if (details != nullptr) {
            details->monitor.push_back(MonitorEntry{iteration, off_curve, counts.not_closed,
                                                    LargestChange(before, problem.deflection, n),
                                                    TopDeflections(problem.deflection, n)});
        }
        outcome = {iteration, off_curve, counts.beyond_max, counts.not_closed};

        if (counts.beyond_max > 0) {
            break;  // the wall has failed; iterating further would not help
        }
        if (counts.not_closed > 0) {
            continue;
        }
        if (problem.moment_ei_count == 0 ||
            CountMovedSince(saved, problem.deflection, n, tolerance) == 0) {
            break;
        }
        saved = problem.deflection;
        solved_ei = ei;
        ei_updated_since_solution = true;
        UpdateMomentEi(problem, problem.deflection, ei);
    }

    problem.results = DeriveResults(problem, ei, problem.deflection);
    if (!AllFinite(problem.results)) {
        StopNotFinite("MOMENT, SHEAR OR SOIL REACTION", outcome.iterations);
    }
    problem.outcome = outcome;
    clock.reset();
    const PhaseClock results_clock(PhaseSlot(ctx.phase_times, &PhaseTimes::results));
    // The working arrays still hold what the last solution used, soil included.
    problem.equilibrium = CheckEquilibrium(problem, ei_updated_since_solution ? solved_ei : ei,
                                           load, spring, problem.deflection);
    WriteEquilibriumVerdict(*ctx.notes, problem.equilibrium, problem.labels);
    PrintResults(*ctx.report, outcome, problem.labels, problem.results, problem.equilibrium);
    if (details != nullptr) {
        KeepDetails(problem, std::move(springs_used), *details);
    }
}

}  // namespace korval
