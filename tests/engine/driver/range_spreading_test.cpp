// Range rows onto nodes: half weights at range ends, interpolated ranges, and the kinds formed
// from consecutive rows' modes.
#include "driver/range_spreading.h"

#include <gtest/gtest.h>

#include <vector>

namespace korval {
namespace {

// One range row for a single quantity: mode 1 holds the value over the range, and mode 2
// interpolates to the next row.
struct Row {
    int from, to, mode;
    double value;
};

// Applies one-quantity rows to a fresh station array and returns it.
StationArray Spread(const std::vector<Row>& rows, bool* in_order = nullptr) {
    // Every row writes into this one array; nodes that no row reaches stay zero.
    StationArray a{};
    StationArray* arrays[] = {&a};
    RangeTable table{std::span<StationArray* const>(arrays)};
    bool ok = true;
    for (const Row& r : rows) {
        const double v[] = {r.value};
        // Apply runs before the && so every row is applied even after one has already reported out
        // of order.
        ok = table.Apply(r.from, r.to, r.mode, v) && ok;
    }
    if (in_order) {
        *in_order = ok;
    }
    return a;
}

// Slot turns a node number into an array index, which lets the tests read nodes just outside the
// range, such as -1 and 101.
double At(const StationArray& a, int node) { return a[static_cast<std::size_t>(Slot(node))]; }

TEST(RangeSpreading, OneConstantRowHalvesItsEndNodes) {
    const StationArray a = Spread({{0, 100, 1, 8.0}});
    EXPECT_DOUBLE_EQ(At(a, 0), 4.0);
    EXPECT_DOUBLE_EQ(At(a, 100), 4.0);
    for (int k = 1; k < 100; ++k) {
        EXPECT_DOUBLE_EQ(At(a, k), 8.0) << k;
    }
    EXPECT_DOUBLE_EQ(At(a, -1), 0.0);
    EXPECT_DOUBLE_EQ(At(a, 101), 0.0);
}

TEST(RangeSpreading, TwoRangesMeetingAtANodeAverageThere) {
    const StationArray a = Spread({{0, 50, 1, 2.0}, {50, 100, 1, 6.0}});
    // Each range puts half its value on the shared node: 2/2 + 6/2 = 4.
    EXPECT_DOUBLE_EQ(At(a, 50), 4.0);
    EXPECT_DOUBLE_EQ(At(a, 49), 2.0);
    EXPECT_DOUBLE_EQ(At(a, 51), 6.0);
}

TEST(RangeSpreading, InterpolatingRowOpensARangeClosedByTheNextRow) {
    // Q1 = 10 at node 0 rising to Q2 = 30 at node 10: 10 + 2k, halved at both ends.
    const StationArray a = Spread({{0, 0, 2, 10.0}, {0, 10, 1, 30.0}});
    EXPECT_DOUBLE_EQ(At(a, 0), 5.0);
    // 10 + 2·4 = 18.
    EXPECT_DOUBLE_EQ(At(a, 4), 18.0);
    EXPECT_DOUBLE_EQ(At(a, 10), 15.0);
    EXPECT_DOUBLE_EQ(At(a, 11), 0.0);
}

TEST(RangeSpreading, ChainOfInterpolatingRowsGivesFullValueAtInnerJoints) {
    // 0..5 from 10 to 20, then 5..10 from 20 to 0.
    const StationArray a = Spread({{0, 0, 2, 10.0}, {0, 5, 2, 20.0}, {99, 10, 1, 0.0}});
    EXPECT_DOUBLE_EQ(At(a, 0), 5.0);
    EXPECT_DOUBLE_EQ(At(a, 2), 14.0);
    EXPECT_DOUBLE_EQ(At(a, 5), 20.0);
    EXPECT_DOUBLE_EQ(At(a, 8), 8.0);
    EXPECT_DOUBLE_EQ(At(a, 10), 0.0);
}

TEST(RangeSpreading, SingleNodeRowPutsItsFullValueOnTheNode) {
    const StationArray a = Spread({{7, 7, 1, 3.5}});
    EXPECT_DOUBLE_EQ(At(a, 7), 3.5);
    EXPECT_DOUBLE_EQ(At(a, 6), 0.0);
    EXPECT_DOUBLE_EQ(At(a, 8), 0.0);
}

TEST(RangeSpreading, FinalInterpolatingRowSpreadsNothing) {
    // The mode-2 row opens a range that no later row closes, so node 3 keeps only the first row's
    // 1.0.
    const StationArray a = Spread({{0, 10, 1, 1.0}, {3, 3, 2, 100.0}});
    EXPECT_DOUBLE_EQ(At(a, 3), 1.0);
}

TEST(RangeSpreading, RangeEndingAboveItsStartIsOutOfOrder) {
    bool in_order = true;
    Spread({{10, 5, 1, 1.0}}, &in_order);
    EXPECT_FALSE(in_order);
    // The second row closes the range left open at node 8 and ends it at node 4; its own from node
    // of 0 is not used.
    Spread({{8, 8, 2, 1.0}, {0, 4, 1, 2.0}}, &in_order);  // closes the range 8..4
    EXPECT_FALSE(in_order);
}

TEST(RangeSpreading, KindsFollowConsecutiveModes) {
    StationArray a{};
    StationArray* arrays[] = {&a};
    RangeTable table{std::span<StationArray* const>(arrays)};
    const double v[] = {1.0};
    // With no range open, the kind equals the mode; once a mode-2 row has opened a range, modes 1
    // and 2 become kinds 3 and 4.
    EXPECT_EQ(table.KindOf(1), 1);
    EXPECT_EQ(table.KindOf(2), 2);
    table.Apply(0, 0, 2, v);
    EXPECT_EQ(table.KindOf(1), 3);
    EXPECT_EQ(table.KindOf(2), 4);
}

}  // namespace
}  // namespace korval
