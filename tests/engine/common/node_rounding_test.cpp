// Depths to nodes: halves away from zero, and a half in exact arithmetic stays a half.
#include "common/node_rounding.h"

#include <gtest/gtest.h>

namespace korval {
namespace {

TEST(NearestNode, RoundsToTheNearestNodeWithHalvesAwayFromZero) {
    struct Case {
        double depth, h;
        int node;
    };
    const Case cases[] = {
        {25, 10, 3},              // a half
        {24.99999999995, 10, 3},  // within 1e-9 of a half: the half
        {24.99, 10, 2},
        {0.3, 0.2, 2},  // 1.4999999999999998 in binary, a half in exact arithmetic
        {14.9, 10, 1},
        {15.1, 10, 2},
        {-25, 10, -3},
        {0, 10, 0},
        {10.4, 1, 10},
        {10.5, 1, 11},
        {0.35, 0.1, 4},  // 3.4999999999999996 in binary
        {1.0 - 1e-12, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestNode(c.depth, c.h), c.node) << c.depth << "/" << c.h;
    }
}

}  // namespace
}  // namespace korval
