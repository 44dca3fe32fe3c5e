// A reference solution of the wall on nonlinear soil springs, written for the verification record
// independently of the engine's solver: the same central-difference equations of the beam,
//   M(j−1) − 2·M(j) + M(j+1) + h³·S(j)·W(j) = h³·(Q(j) + Ps(j, W(j))),
//   M(j) = EI(j)·(W(j−1) − 2·W(j) + W(j+1)),
// for the nodes −1 .. N+1 (the two outer nodes carry no stiffness, which leaves both ends free),
// solved as one nonlinear system by Newton's method on the full matrix with partial pivoting,
// where the engine linearises curve by curve and solves by a recursion along the wall.
// Ps(j, w) is the soil's resistance at node j: the p-y curves (force per node) joined into a
// chain down the wall and interpolated linearly between the nodes of two neighbouring curves, the
// first and last node of the chain taking half; a deflection beyond a curve's ends follows its
// end segment.
#pragma once

#include <vector>

namespace korval::verification {

struct NodeCurve {
    int node = 0;
    std::vector<double> y, p;  // p: force per node, opposing y
};

struct ReferenceWall {
    double h = 0.0;
    std::vector<double> ei;        // per node 0..N, as the engine spreads it (half at range ends)
    std::vector<double> load;      // Q per node 0..N (F)
    std::vector<double> spring;    // S per node 0..N (F/L)
    std::vector<NodeCurve> chain;  // in depth order, every curve joined to the next
};

// The deflections of nodes 0..N; fails the calling test when Newton's method does not settle.
std::vector<double> SolveReferenceWall(const ReferenceWall& wall);

}  // namespace korval::verification
