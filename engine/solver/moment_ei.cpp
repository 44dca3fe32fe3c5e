// Secant stiffness from moment–EI curves. The curve's points (M, EI) define moment against
// curvature κ = M/EI; for a given κ the section's secant rigidity is found on the segment where
// the moment crosses EI·κ, both M and EI varying linearly along the segment.
#include "solver/moment_ei.h"

#include <algorithm>
#include <cmath>

namespace korval {

void UpdateMomentEi(const Problem& problem, const StationArray& deflection, StationArray& ei) {
    const int n = problem.geometry.increments;
    const double h = problem.geometry.increment_length;
    const double inv_h2 = h == 0.0 ? 0.0 : 1.0 / (h * h);
    const int curve_count = std::min(problem.moment_ei_count, kMaxMomentEiCurves);
    for (int s = 0; s < curve_count; ++s) {
        const MomentEiCurve& curve = problem.moment_ei[s];
        const int count = std::min(curve.point_count, kMaxMomentEiPoints);
        if (count < 2) {
            continue;
        }
        // Only the wall's own nodes carry stiffness; those beyond its ends stay at zero.
        const int first = std::max(curve.from_node, 0);
        const int last = std::min(curve.to_node, n);
        for (int node = first; node <= last; ++node) {
            const double curvature =
                std::fabs(deflection[Slot(node - 1)] - 2.0 * deflection[Slot(node)] +
                          deflection[Slot(node + 1)]) *
                inv_h2;
            // The first segment whose upper moment exceeds the moment the section would carry
            // at its upper rigidity; the last segment when none does.
            int upper = count - 1;
            for (int p = 1; p < count - 1; ++p) {
                if (curve.moment[p] > curvature * curve.ei[p]) {
                    upper = p;
                    break;
                }
            }
            const int lower = upper - 1;
            const double ei_rise = curve.ei[upper] - curve.ei[lower];
            const double denominator =
                ei_rise * curvature - curve.moment[upper] + curve.moment[lower];
            if (denominator == 0.0) {
                continue;
            }
            const double t = (curve.moment[lower] - curvature * curve.ei[lower]) / denominator;
            ei[Slot(node)] = curve.ei[lower] + t * ei_rise;
        }
    }
}

}  // namespace korval
