// A small wall problem built in memory the way the data-file reader fills the station arrays:
// range rows with half values at both end nodes, single-node rows in full, boundary codes set
// around specified points.
#pragma once

#include <memory>

#include "common/run_context.h"

namespace korval::testing {

inline std::unique_ptr<Problem> MakeWall(int increments, double h) {
    auto problem = std::make_unique<Problem>();
    Geometry& g = problem->geometry;
    g.increments = increments;
    g.increment_length = h;
    g.max_deflection = 100.0;
    g.closure_tolerance = 1e-5;
    g.wall_length = increments * h;
    g.two_h = 2.0 * h;
    g.h_squared = h * h;
    g.h_cubed = h * h * h;
    problem->boundary_code.fill(1);
    problem->labels = UnitLabelsFor(1);
    return problem;
}

// A constant row over from..to: the end nodes of a range hold half, a single node the full value.
inline void AddRange(StationArray& values, int from, int to, double value) {
    if (from == to) {
        values[Slot(from)] += value;
        return;
    }
    for (int node = from; node <= to; ++node) {
        values[Slot(node)] += (node == from || node == to) ? 0.5 * value : value;
    }
}

// case 1 deflection, 2 slope, 3 both, with the boundary codes the reader sets for each.
inline void AddSpecified(Problem& problem, int case_code, int node, double deflection,
                         double slope) {
    problem.specified[problem.specified_count++] = {case_code, node, deflection, slope};
    if (case_code == 1) {
        problem.boundary_code[Slot(node)] = 2;
        return;
    }
    problem.boundary_code[Slot(node - 1)] = 3;
    problem.boundary_code[Slot(node + 1)] = 5;
    if (case_code == 3) {
        problem.boundary_code[Slot(node)] = 4;
    }
}

// A couple T at one node, as a load record keeps it for the derived shear and net reaction.
inline void AddCouple(Problem& problem, int node, double torque) {
    problem.moment[Slot(node)] += torque;
    problem.couples.push_back({node, torque / (2.0 * problem.geometry.increment_length)});
}

inline double W(const Problem& problem, int node) {
    return problem.deflection[Slot(node)];
}

}  // namespace korval::testing
