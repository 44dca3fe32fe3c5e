// The node a depth belongs to.
#pragma once

namespace korval {

// depth / h rounded to the nearest node, halves away from zero. A quotient within 1e-9 of a half
// counts as the half, so that a depth lying on a half increment in exact arithmetic is not sent
// either way by floating-point noise.
int NearestNode(double depth, double increment_length);

}  // namespace korval
