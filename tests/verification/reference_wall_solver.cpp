#include "reference_wall_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace korval::verification {
namespace {

struct Resistance {
    double value = 0.0;
    double slope = 0.0;  // d(value)/dw
};

// The curve's resistance at w and its slope: linear between points and along the end segments
// beyond them.
Resistance CurveAt(const NodeCurve& curve, double w) {
    const std::size_t n = curve.y.size();
    std::size_t k = 1;
    while (k < n - 1 && w > curve.y[k]) {
        ++k;
    }
    const double dy = curve.y[k] - curve.y[k - 1];
    if (dy == 0.0) {
        return {};
    }
    const double slope = (curve.p[k] - curve.p[k - 1]) / dy;
    return {curve.p[k - 1] + slope * (w - curve.y[k - 1]), slope};
}

// One node's share of the chain: each weight applies to the resistance of one curve at the
// node's deflection.
struct Share {
    std::size_t curve = 0;
    double weight = 0.0;
};

// For every node 0..N, which curves act on it and with what weight: between the nodes of two
// neighbouring curves linear interpolation, and every pair of neighbours giving its two end
// nodes half, so that a node where two pairs meet takes its curve in full. A curve at the same
// node as the one before it adds nothing; a pair starting at or below the wall's foot adds
// nothing, and one ending below it stops at the foot.
std::vector<std::vector<Share>> ChainShares(const std::vector<NodeCurve>& chain, int last_node) {
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(last_node + 1));
    auto add = [&](int node, std::size_t curve, double weight) {
        if (weight != 0.0) {
            shares[static_cast<std::size_t>(node)].push_back({curve, weight});
        }
    };
    std::size_t start = 0;
    for (std::size_t c = 1; c < chain.size(); ++c) {
        const int top = chain[start].node;
        const int bottom = chain[c].node;
        if (bottom == top) {
            continue;
        }
        if (top < last_node) {
            const int end = std::min(bottom, last_node);
            const double span = bottom - top;
            for (int j = top; j <= end; ++j) {
                const double t = (j - top) / span;
                const double half = (j == top || j == end) ? 0.5 : 1.0;
                add(j, start, half * (1.0 - t));
                add(j, c, half * t);
            }
        }
        start = c;
    }
    return shares;
}

// Solves A·x = b in place by Gaussian elimination with partial pivoting.
std::vector<double> SolveDense(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) {
                pivot = r;
            }
        }
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            if (f == 0.0) {
                continue;
            }
            for (std::size_t k = col; k < n; ++k) {
                a[r][k] -= f * a[col][k];
            }
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    for (std::size_t r = n; r-- > 0;) {
        double sum = b[r];
        for (std::size_t k = r + 1; k < n; ++k) {
            sum -= a[r][k] * x[k];
        }
        x[r] = sum / a[r][r];
    }
    return x;
}

}  // namespace

std::vector<double> SolveReferenceWall(const ReferenceWall& wall) {
    const int last = static_cast<int>(wall.ei.size()) - 1;            // N
    const std::size_t unknowns = static_cast<std::size_t>(last + 3);  // nodes −1 .. N+1
    const auto shares = ChainShares(wall.chain, last);
    const double h3 = wall.h * wall.h * wall.h;
    // Index of node j among the unknowns; EI of node j, zero off the wall.
    auto at = [](int j) { return static_cast<std::size_t>(j + 1); };
    auto ei = [&](int j) {
        return j >= 0 && j <= last ? wall.ei[static_cast<std::size_t>(j)] : 0.0;
    };

    std::vector<double> w(unknowns, 0.0);
    for (int iteration = 0; iteration < 200; ++iteration) {
        std::vector<std::vector<double>> jacobian(unknowns, std::vector<double>(unknowns, 0.0));
        std::vector<double> residual(unknowns, 0.0);
        // M(k) = EI(k)·(W(k−1) − 2W(k) + W(k+1)) enters the equations of nodes k−1, k, k+1 with
        // weights 1, −2, 1.
        for (int k = -1; k <= last + 1; ++k) {
            const double f = ei(k);
            if (f == 0.0) {
                continue;
            }
            const double moment = f * (w[at(k - 1)] - 2.0 * w[at(k)] + w[at(k + 1)]);
            const std::pair<int, double> rows[] = {{k - 1, 1.0}, {k, -2.0}, {k + 1, 1.0}};
            const std::pair<int, double> columns[] = {{k - 1, f}, {k, -2.0 * f}, {k + 1, f}};
            for (const auto& [row, rw] : rows) {
                residual[at(row)] += rw * moment;
                for (const auto& [column, cw] : columns) {
                    jacobian[at(row)][at(column)] += rw * cw;
                }
            }
        }
        for (int j = 0; j <= last; ++j) {
            const std::size_t r = at(j);
            const std::size_t node = static_cast<std::size_t>(j);
            residual[r] += h3 * (wall.spring[node] * w[r] - wall.load[node]);
            jacobian[r][r] += h3 * wall.spring[node];
            for (const Share& s : shares[node]) {
                const Resistance soil = CurveAt(wall.chain[s.curve], w[r]);
                residual[r] -= h3 * s.weight * soil.value;
                jacobian[r][r] -= h3 * s.weight * soil.slope;
            }
        }
        for (double& v : residual) {
            v = -v;
        }
        const std::vector<double> step = SolveDense(std::move(jacobian), std::move(residual));
        double largest_step = 0.0, largest = 0.0;
        for (std::size_t i = 0; i < unknowns; ++i) {
            w[i] += step[i];
            largest_step = std::max(largest_step, std::fabs(step[i]));
            largest = std::max(largest, std::fabs(w[i]));
        }
        if (largest_step <= 1e-14 * largest) {
            return std::vector<double>(w.begin() + 1, w.end() - 1);
        }
    }
    ADD_FAILURE() << "the reference solution did not settle in 200 Newton steps";
    return std::vector<double>(w.begin() + 1, w.end() - 1);
}

}  // namespace korval::verification
