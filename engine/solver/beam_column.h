// The wall as a beam-column on springs, solved by central finite differences: one linear solution
// for given loads and spring stiffnesses, and the slope, moment, shear and net reaction derived
// from the final deflections.
#pragma once

#include <vector>

#include "common/run_context.h"

namespace korval {

// What one solution tells the iteration: how many nodes 0..N lie beyond the maximum allowable
// deflection, and how many moved by more than the closure tolerance since the previous solution.
struct SolveCounts {
    int beyond_max = 0;
    int not_closed = 0;
};

// One node's difference equation before any boundary condition replaces it:
// a·W(j−2) + b·W(j−1) + c·W(j) + d·W(j+1) + e·W(j+2) = f, each term a force times h³. Bending,
// springs, axial load and rotational springs are on the left; loads and the couples' force pairs
// on the right.
struct DifferenceRow {
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0, f = 0.0;
};
DifferenceRow DifferenceRowAt(const Problem& problem, const StationArray& ei,
                              const StationArray& load, const StationArray& spring, int node);

// Solves the five-point difference equations of the beam-column EI·w'''' − (P·w')' + S·w = Q
// (with couples T and rotational springs R) for nodes −1..N+1 by a forward elimination and a back
// substitution, no matrix stored. `ei`, `load` and `spring` are the working arrays of the current
// iteration (stiffness after any moment–EI update, loads and springs with the soil added); the
// couples, rotational springs, axial loads, boundary codes, specified values and the geometry
// come from `problem`. `deflection` holds the previous solution on entry (used for the closure
// count) and the new one on return; entries beyond N+1 are neither read nor written.
SolveCounts SolveOnce(const Problem& problem, const StationArray& ei, const StationArray& load,
                      const StationArray& spring, StationArray& deflection);

// Depth, deflection, slope, bending moment, shear, net reaction and EI at nodes −1..N+1 (entry
// k+1 is node k) from the final deflections, with the applied couples' force pairs taken out of
// the shear and the net reaction.
std::vector<ResultRow> DeriveResults(const Problem& problem, const StationArray& ei,
                                     const StationArray& deflection);

}  // namespace korval
