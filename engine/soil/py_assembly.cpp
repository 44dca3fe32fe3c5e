// Assembly of a generated curve's two branches into one curve, and its node.
#include "soil/py_assembly.h"

#include <cmath>

namespace korval {

AssembledCurve AssembleBranchesIntoCurve(const std::array<double, kGeneratedFilePoints>& file_y,
                                         const std::array<double, kGeneratedFilePoints>& file_p) {
    AssembledCurve c;
    // With 1-based numbering: j = 1..17 takes file point 35 − j; j = 18..33 takes file point j
    // − 16.
    for (std::size_t j = 0; j < 17; ++j) {
        c.y[j] = -file_y[33 - j];
        c.p[j] = file_p[33 - j];
    }
    for (std::size_t j = 17; j < kAssembledPoints; ++j) {
        c.y[j] = file_y[j - 16];
        c.p[j] = -file_p[j - 16];
    }
    return c;
}

}  // namespace korval
