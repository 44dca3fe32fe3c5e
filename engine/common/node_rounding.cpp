// The node a depth belongs to.
#include "common/node_rounding.h"

#include <cmath>

namespace korval {

int NearestNode(double depth, double increment_length) {
    const double q = depth / increment_length;
    const double magnitude = std::fabs(q);
    double whole = std::floor(magnitude);
    if (magnitude - whole >= 0.5 - 1e-9) {
        whole += 1.0;
    }
    // Depths are bounded by the checks on the tables; the conversion is guarded all the same.
    if (!(whole < 1e9)) {
        whole = 1e9;
    }
    return static_cast<int>(q < 0 ? -whole : whole);
}

}  // namespace korval
