// Every number of a run at full precision, gathered for batch callers that ask for the results
// file (the names file's optional sixth line). The engine fills it while it works, only when a
// caller asked: the report, the plot data and the run notes are written exactly as without it.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace korval {

// One curve the solver used, as it was loaded: p per unit length of wall (F/L) before the
// multiplication by the increment length, y (L) ascending from the backfill side (negative) to
// the excavation side (positive).
struct CurveUsed {
    bool user = false;  // a user-specified curve (else generated from the soil data)
    double depth = 0.0;
    int node = 0;
    std::vector<double> y;
    std::vector<double> p;
};

// One row of the iteration monitor.
struct MonitorEntry {
    int iteration = 0;
    bool off_curve = false;
    int not_closed = 0;           // nodes that moved by more than the closure tolerance
    double largest_change = 0.0;  // largest |deflection change| over nodes 0..N (L)
    std::array<double, 5> top{};  // deflections of nodes 1..5, as the run notes print them
};

// The soil spring a node received in the last iteration: the p-y curves linearised at the
// deflections that solution started from, p = force − stiffness·w. Both are per node (the curves'
// p times the increment length): stiffness in F/L, force in F.
struct NodeSpring {
    double stiffness = 0.0;
    double force = 0.0;
    bool beyond = false;  // the deflection lay outside a curve it came from (end segment extended)
    // The curves it came from (0-based index into the problem's curves) and their weights.
    std::vector<std::pair<int, double>> curves;

    void AddCurve(int curve, double weight) {
        for (auto& [index, w] : curves) {
            if (index == curve) {
                w += weight;
                return;
            }
        }
        curves.emplace_back(curve, weight);
    }
};

// A node that carries a concentrated load or couple of the wall tables. The printed moment and
// shear there are the averages of the values just above and just below the node.
struct LoadedNode {
    int node = 0;
    double load = 0.0;    // Q (F)
    double couple = 0.0;  // T (F·L)
    double moment_above = 0.0, moment_below = 0.0;
    double shear_above = 0.0, shear_below = 0.0;
};

struct PressureEntry {
    double depth = 0.0, total = 0.0, soil = 0.0, surcharge = 0.0;
};

struct NodeEntry {
    double depth = 0.0, deflection = 0.0, slope = 0.0, moment = 0.0, shear = 0.0;
    double net_reaction = 0.0, ei = 0.0;
};

struct ProblemDetails {
    int units_code = 0;
    std::vector<PressureEntry> pressure;  // the rows of the plot-data pressure section
    std::vector<CurveUsed> curves;
    std::vector<MonitorEntry> monitor;
    std::vector<NodeEntry> nodes;     // nodes 0..N
    std::vector<NodeSpring> springs;  // nodes 0..N
    std::vector<LoadedNode> loaded;
    std::vector<std::string> warnings;
    bool solved = false;
    // The lateral loads of the wall tables at nodes 0..N, before earth pressure is added to them.
    std::vector<double> wall_loads;
};

struct DetailedResults {
    std::vector<ProblemDetails> problems;
    // The problem being analysed; a stop before the first problem still has somewhere to go.
    ProblemDetails& current() {
        if (problems.empty()) {
            problems.emplace_back();
        }
        return problems.back();
    }
};

// The current problem's details when a caller asked for them, else null: the engine's modules
// test the pointer and do nothing more when it is null.
inline ProblemDetails* CurrentDetails(DetailedResults* details) {
    return details != nullptr ? &details->current() : nullptr;
}

}  // namespace korval
