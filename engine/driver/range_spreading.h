// Distribution of table rows given over node ranges onto the wall's nodes.
//
// A row holds a value constant over its range (mode 1) or interpolated linearly to the end node of
// the next row (mode 2). Values are concentrated at the nodes with half weights at both ends of a
// range, so that two ranges meeting at a node add up to the full value there and a distributed
// quantity integrates correctly by the trapezoidal rule.
#pragma once

#include <array>
#include <span>

#include "common/run_context.h"

namespace korval {

// One table's quantities (EI; or Q, T, −P; or S, R) and its running state over the rows.
class RangeTable {
public:
    static constexpr int kMaxQuantities = 3;

    explicit RangeTable(std::span<StationArray* const> arrays);

    // The kind of the next row, 1..4, from the previous row's mode and the row's own mode
    // (1 constant, 2 interpolating): 1 constant after constant, 2 interpolating after constant,
    // 3 constant after interpolating, 4 interpolating after interpolating.
    int KindOf(int mode) const { return 2 * previous_mode_ + (mode - 1) + 1; }

    // Applies one row (from node a, to node b, mode 1 or 2, one value per quantity). Returns false
    // when the range to spread ends above its start (stations not in order); nothing is added
    // then. Nodes must lie within the stored range (checked by the caller).
    bool Apply(int from, int to, int mode, std::span<const double> values);

    // The node range the row with these arguments would spread over (start, end), for checks.
    int SpreadStart(int from, int mode) const { return KindOf(mode) <= 2 ? from : range_start_; }

private:
    void Spread(int s, int b, std::span<const double> to);

    std::array<StationArray*, kMaxQuantities> arrays_{};
    std::size_t count_ = 0;
    int range_start_ = 0;                            // s
    std::array<double, kMaxQuantities> previous_{};  // v′
    int previous_mode_ = 0;                          // m′: 0 constant (or no row yet), 1 interpolating
};

}  // namespace korval
