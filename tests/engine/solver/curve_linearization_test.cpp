// p-y curves as springs and loads: the segment chosen for a deflection, and how curves and chains
// of curves are spread over the nodes.
#include "solver/curve_linearization.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/analysis_stop.h"
#include "wall_fixture.h"

namespace korval {
namespace {

SoilCurve MakeCurve(const std::vector<double>& y, const std::vector<double>& p) {
    SoilCurve curve;
    curve.point_count = static_cast<int>(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        curve.y[i] = y[i];
        curve.p[i] = p[i];
    }
    return curve;
}

struct LinearizeCase {
    const char* name;
    std::vector<double> y;
    std::vector<double> p;
    double w;
    double stiffness;  // by hand: −(p2 − p1)/(y2 − y1) of the segment
    double force;      // by hand: stiffness·y1 + p1, the resistance line's value at w = 0
    bool off_curve;
    friend void PrintTo(const LinearizeCase& c, std::ostream* os) { *os << c.name; }
};

class LinearizeCurveTest : public ::testing::TestWithParam<LinearizeCase> {};

TEST_P(LinearizeCurveTest, ChoosesSegmentAndFlagsDeflectionsOffTheCurve) {
    const LinearizeCase& c = GetParam();
    bool off_curve = false;
    const LinearizedCurve line = LinearizeCurve(MakeCurve(c.y, c.p), c.w, off_curve);
    EXPECT_DOUBLE_EQ(line.stiffness, c.stiffness);
    EXPECT_DOUBLE_EQ(line.force, c.force);
    EXPECT_EQ(off_curve, c.off_curve);
}

// Curve through (−2, 4), (−1, 3), (0, 0), (1, −2), (3, −3). Segments: 1–2 S = 1, Q0 = 2;
// 3–4 S = 2, Q0 = 0; 4–5 S = 0.5, Q0 = −1.5.
const std::vector<double> kY = {-2, -1, 0, 1, 3};
const std::vector<double> kP = {4, 3, 0, -2, -3};

INSTANTIATE_TEST_SUITE_P(
    Segments, LinearizeCurveTest,
    ::testing::Values(
        LinearizeCase{"InsideASegment", kY, kP, 0.5, 2.0, 0.0, false},
        LinearizeCase{"AtAPointUsesTheSegmentEndingThere", kY, kP, 1.0, 2.0, 0.0, false},
        LinearizeCase{"AtTheSecondPoint", kY, kP, -1.0, 1.0, 2.0, false},
        LinearizeCase{"AtTheFirstPoint", kY, kP, -2.0, 1.0, 2.0, false},
        LinearizeCase{"BelowTheFirstPoint", kY, kP, -5.0, 1.0, 2.0, true},
        LinearizeCase{"AtTheLastPoint", kY, kP, 3.0, 0.5, -1.5, false},
        LinearizeCase{"AboveTheLastPoint", kY, kP, 7.0, 0.5, -1.5, true},
        LinearizeCase{"VerticalStepAtTheStart", {0, 0, 1, 2}, {1, 0, -1, -2}, 0.0, 0.0, 0.0, false},
        LinearizeCase{"VerticalStepAtTheEnd", {-1, 0, 1, 1}, {1, 0, -1, -2}, 2.0, 0.0, 0.0, true},
        LinearizeCase{"TwoPointsAlwaysOff", {-1, 1}, {2, -2}, 0.0, 2.0, 0.0, true},
        LinearizeCase{"OnePointHasNoResistance", {0}, {5}, 0.0, 0.0, 0.0, true}),
    [](const auto& p) { return p.param.name; });

TEST(LinearizeCurveTest, NeverClearsAnEarlierOffCurveFlag) {
    bool off_curve = true;
    LinearizeCurve(MakeCurve(kY, kP), 0.5, off_curve);
    EXPECT_TRUE(off_curve);
}

// Straight curves p = q − k·y (S = k and Q0 = q on every segment) make the spread values easy to
// follow by hand.
struct CurveAt {
    int node;
    double k;
    double q;
    int continuation;
};

SoilCurve StraightCurve(const CurveAt& at) {
    SoilCurve curve = MakeCurve({-1, 0, 1}, {at.q + at.k, at.q, at.q - at.k});
    curve.first_node = curve.last_node = at.node;
    curve.continuation = at.continuation;
    return curve;
}

struct SpreadCase {
    const char* name;
    std::vector<CurveAt> curves;
    std::vector<double> spring;  // expected, nodes 0..8
    std::vector<double> load;
    friend void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }
};

class ApplySoilCurvesTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(ApplySoilCurvesTest, SpreadsCurvesOverTheirNodes) {
    const SpreadCase& c = GetParam();
    auto problem = testing::MakeWall(8, 1.0);
    for (const CurveAt& at : c.curves) {
        problem->curves[problem->curve_count++] = StraightCurve(at);
    }
    StationArray load{};
    StationArray spring{};
    bool off_curve = false;
    ApplySoilCurves(*problem, problem->deflection, load, spring, off_curve);
    for (int node = -3; node <= 11; ++node) {
        const bool on_wall = node >= 0 && node <= 8;
        EXPECT_DOUBLE_EQ(spring[Slot(node)], on_wall ? c.spring[node] : 0.0) << "node " << node;
        EXPECT_DOUBLE_EQ(load[Slot(node)], on_wall ? c.load[node] : 0.0) << "node " << node;
    }
    EXPECT_FALSE(off_curve);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ApplySoilCurvesTest,
    ::testing::Values(
        SpreadCase{"SingleCurveInFull",
                   {{4, 10, 1, 0}},
                   {0, 0, 0, 0, 10, 0, 0, 0, 0},
                   {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        SpreadCase{"StandAloneCurvesEachInFull",
                   {{2, 10, 1, 0}, {5, 20, -2, 0}},
                   {0, 0, 10, 0, 0, 20, 0, 0, 0},
                   {0, 0, 1, 0, 0, -2, 0, 0, 0}},
        // Each node its own curve, halves at the first and the last node of the chain.
        SpreadCase{"ConsecutiveNodesHalfAtChainEnds",
                   {{3, 30, 3, 1}, {4, 40, 4, 1}, {5, 50, 5, 1}, {6, 60, 6, 1}},
                   {0, 0, 0, 15, 40, 50, 30, 0, 0},
                   {0, 0, 0, 1.5, 4, 5, 3, 0, 0}},
        // Linear interpolation between nodes 2 and 6, halves at both.
        SpreadCase{"NonAdjacentNodesInterpolated",
                   {{2, 10, 1, 1}, {6, 30, 5, 0}},
                   {0, 0, 5, 15, 20, 25, 15, 0, 0},
                   {0, 0, 0.5, 2, 3, 4, 2.5, 0, 0}},
        // A second curve at the chain's start node is passed over; the chain runs on to node 5.
        SpreadCase{"LaterCurveAtTheStartNodeSkipped",
                   {{3, 10, 2, 1}, {3, 99, 9, 1}, {5, 30, 4, 0}},
                   {0, 0, 0, 5, 20, 15, 0, 0, 0},
                   {0, 0, 0, 1, 3, 2, 0, 0, 0}},
        // A pair reaching below the bottom node 8 is cut there: node 8 has t = 1/2.
        SpreadCase{"ChainCutAtTheBottomNode",
                   {{6, 10, 2, 1}, {10, 50, 6, 0}},
                   {0, 0, 0, 0, 0, 0, 5, 20, 15},
                   {0, 0, 0, 0, 0, 0, 1, 3, 2}},
        SpreadCase{"ChainStartingAtTheBottomNodeAppliesNothing",
                   {{8, 10, 2, 1}, {9, 50, 6, 0}},
                   {0, 0, 0, 0, 0, 0, 0, 0, 0},
                   {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        SpreadCase{"SingleCurveAtTheBottomNodeInFull",
                   {{8, 10, 2, 0}, {9, 50, 6, 0}},
                   {0, 0, 0, 0, 0, 0, 0, 0, 10},
                   {0, 0, 0, 0, 0, 0, 0, 0, 2}},
        // A chain that never finds a partner acts as a curve standing alone, not at all would
        // drop its soil: a joined curve last in the list, or followed only by one at its node.
        SpreadCase{"UnpairedChainStartInFull",
                   {{1, 10, 1, 0}, {4, 40, 4, 1}},
                   {0, 10, 0, 0, 40, 0, 0, 0, 0},
                   {0, 1, 0, 0, 4, 0, 0, 0, 0}},
        SpreadCase{"UnpairedChainStartWithALaterCurveAtItsNode",
                   {{3, 10, 2, 1}, {3, 99, 9, 1}},
                   {0, 0, 0, 10, 0, 0, 0, 0, 0},
                   {0, 0, 0, 2, 0, 0, 0, 0, 0}},
        // A closed chain followed by a new one: the flag-0 curve ends the first chain.
        SpreadCase{"TwoChains",
                   {{1, 10, 1, 1}, {2, 20, 2, 0}, {4, 40, 4, 1}, {5, 50, 5, 1}},
                   {0, 5, 10, 0, 20, 25, 0, 0, 0},
                   {0, 0.5, 1, 0, 2, 2.5, 0, 0, 0}}),
    [](const auto& p) { return p.param.name; });

TEST(ApplySoilCurvesTest, LinearisesEachNodeAtItsOwnDeflection) {
    // One curve through (−1, 2), (0, 0), (1, −1): S = 2 below zero, S = 1 above; beyond 1 the
    // last segment is extended and the flag is set.
    auto problem = testing::MakeWall(4, 1.0);
    SoilCurve curve = MakeCurve({-1, 0, 1}, {2, 0, -1});
    curve.continuation = 1;
    for (int node = 1; node <= 3; ++node) {
        curve.first_node = curve.last_node = node;
        problem->curves[problem->curve_count++] = curve;
    }
    problem->deflection[Slot(1)] = -0.5;
    problem->deflection[Slot(2)] = 0.5;
    problem->deflection[Slot(3)] = 0.5;
    StationArray load{};
    StationArray spring{};
    bool off_curve = false;
    ApplySoilCurves(*problem, problem->deflection, load, spring, off_curve);
    EXPECT_DOUBLE_EQ(spring[Slot(1)], 1.0);  // half of 2
    EXPECT_DOUBLE_EQ(spring[Slot(2)], 1.0);
    EXPECT_DOUBLE_EQ(spring[Slot(3)], 0.5);  // half of 1
    EXPECT_FALSE(off_curve);

    problem->deflection[Slot(2)] = 1.5;
    ApplySoilCurves(*problem, problem->deflection, load, spring, off_curve);
    EXPECT_TRUE(off_curve);
}

// Curves placed above the wall: a chain from node −3 acts on the equation nodes −1 and 0 by
// interpolation (t = 1/2 and 3/4 towards the curve at node 1, which takes half); a curve at node
// −2 acts on nothing, yet its zero deflection lies below its first point and is reported.
TEST(ApplySoilCurvesTest, CurvesAboveTheWallAreStillEvaluated) {
    auto problem = testing::MakeWall(8, 1.0);
    problem->curves[problem->curve_count++] = StraightCurve({-3, 10, 1, 1});
    problem->curves[problem->curve_count++] = StraightCurve({1, 50, 5, 0});
    StationArray load{};
    StationArray spring{};
    bool off_curve = false;
    ApplySoilCurves(*problem, problem->deflection, load, spring, off_curve);
    EXPECT_DOUBLE_EQ(spring[Slot(-1)], 30.0);
    EXPECT_DOUBLE_EQ(load[Slot(-1)], 3.0);
    EXPECT_DOUBLE_EQ(spring[Slot(0)], 40.0);
    EXPECT_DOUBLE_EQ(load[Slot(0)], 4.0);
    EXPECT_DOUBLE_EQ(spring[Slot(1)], 25.0);
    EXPECT_DOUBLE_EQ(load[Slot(1)], 2.5);
    EXPECT_FALSE(off_curve);

    SoilCurve above = MakeCurve({1, 2, 3}, {-1, -2, -3});
    above.first_node = above.last_node = -2;
    problem->curves[problem->curve_count++] = above;
    StationArray load2{};
    StationArray spring2{};
    ApplySoilCurves(*problem, problem->deflection, load2, spring2, off_curve);
    EXPECT_TRUE(off_curve);
    for (int node = -1; node <= 9; ++node) {
        EXPECT_DOUBLE_EQ(spring2[Slot(node)], spring[Slot(node)]) << "node " << node;
        EXPECT_DOUBLE_EQ(load2[Slot(node)], load[Slot(node)]) << "node " << node;
    }
}

TEST(ApplySoilCurvesTest, CurveAboveItsChainStartStopsTheAnalysis) {
    auto problem = testing::MakeWall(8, 1.0);
    problem->curves[problem->curve_count++] = StraightCurve({5, 10, 0, 1});
    problem->curves[problem->curve_count++] = StraightCurve({3, 10, 0, 0});
    StationArray load{};
    StationArray spring{};
    bool off_curve = false;
    try {
        ApplySoilCurves(*problem, problem->deflection, load, spring, off_curve);
        FAIL() << "curves out of order were accepted";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.report_text(), "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");
    }
}

}  // namespace
}  // namespace korval
