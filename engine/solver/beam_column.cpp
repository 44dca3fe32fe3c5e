// Finite-difference beam-column. The classic five-point scheme for a wall with varying stiffness:
// the bending term is the second difference of M = EI·w'' (so a stiffness that changes between
// nodes enters through its neighbours), axial load and rotational springs enter through the
// second difference of w, and each couple enters as a force pair on the nodes either side of it.
// Rows are eliminated from the top down into W(j) = A(j) + B(j)·W(j+1) + C(j)·W(j+2), then the
// deflections are recovered from the bottom up; the work and the storage are linear in N.
#include "solver/beam_column.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace korval {
namespace {

double At(const StationArray& values, int node) {
    return values[Slot(node)];
}

// The recursion coefficients of one node: W(j) = A + B·W(j+1) + C·W(j+2).
struct Recursion {
    StationArray a{};
    StationArray b{};
    StationArray c{};
};

// The row of a node just above a specified slope, as the elimination first produced it, before
// it was replaced by the slope condition. The row two below needs it back (see the code-5 step).
struct KeptRow {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double pivot_inverse = 0.0;  // D′ = −1/D of that row
};

// A pivot that is zero, or so small that it has fallen below the normal doubles, is a singular
// row: such a value is the residue of a cancellation or a stiffness no wall has (a node without
// bending stiffness whose only restraint is a spring or rotational restraint of 1E-300), and its
// reciprocal would overflow into infinities whose products are not numbers.
bool IsSingularPivot(double pivot) {
    return std::fabs(pivot) < std::numeric_limits<double>::min();
}

}  // namespace

DifferenceRow DifferenceRowAt(const Problem& problem, const StationArray& ei,
                              const StationArray& load, const StationArray& spring, int j) {
    const double h = problem.geometry.increment_length;
    const double h2 = h * h;
    const double h3 = h2 * h;
    // U = h·P + R: axial load and rotational spring both resist (or, in compression, drive) a
    // change of slope, and enter the equations the same way.
    auto u = [&](int node) {
        return h * At(problem.axial, node) + At(problem.rotational_spring, node);
    };
    const double f_above = At(ei, j - 1);
    const double f_here = At(ei, j);
    const double f_below = At(ei, j + 1);
    const double u_above = u(j - 1);
    const double u_below = u(j + 1);
    DifferenceRow row;
    row.a = f_above - 0.25 * h * u_above;
    row.b = -2.0 * (f_above + f_here);
    row.c = f_above + 4.0 * f_here + f_below + h3 * At(spring, j) + 0.25 * h * (u_above + u_below);
    row.d = -2.0 * (f_here + f_below);
    row.e = f_below - 0.25 * h * u_below;
    row.f = h3 * At(load, j) - 0.5 * h2 * (At(problem.moment, j - 1) - At(problem.moment, j + 1));
    return row;
}

SolveCounts SolveOnce(const Problem& problem, const StationArray& ei, const StationArray& load,
                      const StationArray& spring, StationArray& deflection) {
    const int n = problem.geometry.increments;
    const double h = problem.geometry.increment_length;
    assert(n >= 0 && Slot(n + 2) < kStationSlots);

    // Specified values, one per point in node order; the cursor moves on once a point's last
    // condition has been applied. A cursor beyond the list (boundary codes that do not match the
    // points) reads zero rather than past the list.
    const int specified_count = std::min(problem.specified_count, kMaxSpecifiedPoints);
    int cursor = 0;
    auto specified = [&]() {
        return cursor < specified_count ? problem.specified[cursor] : SpecifiedPoint{};
    };

    Recursion r;
    KeptRow kept;
    for (int j = -1; j <= n + 1; ++j) {
        const DifferenceRow row = DifferenceRowAt(problem, ei, load, spring, j);
        const double ca = row.a, cb = row.b, cc = row.c, cd = row.d, ce = row.e, cf = row.f;

        const int s = Slot(j);
        const double e = ca * r.b[s - 2] + cb;
        const double d = ca * r.c[s - 2] + e * r.b[s - 1] + cc;
        // A zero pivot (a node with no stiffness and no spring) leaves the node's coefficients
        // zero instead of dividing by zero: its deflection follows as zero.
        const double d_inv = IsSingularPivot(d) ? 0.0 : -1.0 / d;
        r.c[s] = d_inv * ce;
        r.b[s] = d_inv * (e * r.c[s - 1] + cd);
        r.a[s] = d_inv * (e * r.a[s - 1] + ca * r.a[s - 2] - cf);

        switch (problem.boundary_code[s]) {
            case 2:  // specified deflection
            case 4:  // specified deflection; its slope follows at the node below
                r.c[s] = 0.0;
                r.b[s] = 0.0;
                r.a[s] = specified().deflection;
                if (problem.boundary_code[s] == 2) {
                    ++cursor;
                }
                break;
            case 3:  // above a specified slope θ at j+1: W(j) = W(j+2) − 2h·θ
                kept = {r.a[s], r.b[s], r.c[s], d_inv};
                r.c[s] = 1.0;
                r.b[s] = 0.0;
                r.a[s] = -2.0 * h * specified().slope;
                break;
            case 5: {
                // Below a specified slope. The slope needs an unknown restraining couple, which
                // acts as a force pair on the rows above and below the slope node; adding the
                // row replaced at the code-3 node (scaled back by its pivot) to this row removes
                // that couple, so equilibrium holds in the sum. A kept row whose pivot was zero
                // (it had no stiffness, or the slope sits above the wall) contributes nothing.
                const double ratio = kept.pivot_inverse == 0.0 ? 0.0 : d_inv / kept.pivot_inverse;
                const double theta = specified().slope;
                const double denominator = 1.0 - (kept.b * r.b[s - 1] + kept.c - 1.0) * ratio;
                // A vanishing denominator means the combined row is singular: treated like a
                // zero pivot.
                const double g = IsSingularPivot(denominator) ? 0.0 : 1.0 / denominator;
                r.c[s] = g * r.c[s];
                r.b[s] = g * (r.b[s] + kept.b * r.c[s - 1] * ratio);
                r.a[s] = g * (r.a[s] + (kept.b * r.a[s - 1] + 2.0 * h * theta + kept.a) * ratio);
                ++cursor;
                break;
            }
            default:  // code 1: ordinary node
                break;
        }
    }

    // Back substitution. Nodes N+2 and N+3 carry no deflection during the iteration.
    const double tolerance = problem.geometry.closure_tolerance;
    const double max_deflection = problem.geometry.max_deflection;
    auto w = [&](int node) { return node <= n + 1 ? deflection[Slot(node)] : 0.0; };
    SolveCounts counts;
    deflection[Slot(n + 1)] = r.a[Slot(n + 1)];
    for (int j = n; j >= 0; --j) {
        const int s = Slot(j);
        const double previous = deflection[s];
        deflection[s] = r.a[s] + r.b[s] * w(j + 1) + r.c[s] * w(j + 2);
        // A deflection that overflowed (infinite or not a number) has certainly left the
        // allowable range; counting it there keeps an overflowing wall from reading as closed.
        if (!(std::fabs(deflection[s]) <= max_deflection)) {
            ++counts.beyond_max;
        }
        if (std::fabs(deflection[s] - previous) > tolerance) {
            ++counts.not_closed;
        }
    }
    const int top = Slot(-1);
    deflection[top] = r.a[top] + r.b[top] * w(0) + r.c[top] * w(1);
    return counts;
}

std::vector<ResultRow> DeriveResults(const Problem& problem, const StationArray& ei,
                                     const StationArray& deflection) {
    const int n = problem.geometry.increments;
    const double h = problem.geometry.increment_length;
    assert(n >= 0 && Slot(n + 2) < kStationSlots);
    // Differences over a zero increment would be meaningless; they are reported as zero rather
    // than as infinities.
    const double inv_h = h == 0.0 ? 0.0 : 1.0 / h;
    const double inv_2h = 0.5 * inv_h;
    const double inv_h2 = inv_h * inv_h;

    // Deflections of nodes −2..N+2: one node beyond each fictitious node by linear
    // extrapolation, which makes the curvature, and so the moment, vanish at nodes −1 and N+1.
    std::vector<double> w_ext(static_cast<std::size_t>(n) + 5, 0.0);
    auto w = [&](int node) -> double& { return w_ext[static_cast<std::size_t>(node + 2)]; };
    for (int k = -1; k <= n + 1; ++k) {
        w(k) = deflection[Slot(k)];
    }
    w(-2) = 2.0 * w(-1) - w(0);
    w(n + 2) = 2.0 * w(n + 1) - w(n);

    // Moments of nodes −2..N+2; zero outside the wall's nodes 0..N.
    std::vector<double> m_ext(static_cast<std::size_t>(n) + 5, 0.0);
    auto m = [&](int node) -> double& { return m_ext[static_cast<std::size_t>(node + 2)]; };
    for (int k = 0; k <= n; ++k) {
        m(k) = At(ei, k) * (w(k - 1) - 2.0 * w(k) + w(k + 1)) * inv_h2;
    }

    std::vector<ResultRow> rows(static_cast<std::size_t>(n) + 3);
    auto row = [&](int node) -> ResultRow& { return rows[static_cast<std::size_t>(node + 1)]; };
    for (int j = -1; j <= n + 1; ++j) {
        ResultRow& out = row(j);
        out.depth = j * h;
        out.deflection = w(j);
        out.slope = (w(j + 1) - w(j - 1)) * inv_2h;
        out.moment = m(j);
        out.shear = (m(j + 1) - m(j - 1)) * inv_2h;
        out.net_reaction = (m(j - 1) - 2.0 * m(j) + m(j + 1)) * inv_h;
        out.ei = At(ei, j);
    }

    // A couple T at node L entered the equations as the force pair +T/(2h) at L−1 and −T/(2h)
    // at L+1. The moments carry the couple correctly, but their differences still show the pair:
    // take it out of the shear at L and its neighbours, and out of the net reaction either side.
    auto on_wall = [&](int node) { return node >= -1 && node <= n + 1; };
    for (const Couple& couple : problem.couples) {
        const int l = couple.node;
        const double pair = couple.force_pair;
        if (on_wall(l)) {
            row(l).shear -= pair;
        }
        if (on_wall(l - 1)) {
            row(l - 1).shear -= 0.5 * pair;
            row(l - 1).net_reaction -= pair;
        }
        if (on_wall(l + 1)) {
            row(l + 1).shear -= 0.5 * pair;
            row(l + 1).net_reaction += pair;
        }
    }
    return rows;
}

}  // namespace korval
