// Secant stiffness from moment–EI curves, against values worked out by hand.
#include "solver/moment_ei.h"

#include <gtest/gtest.h>

#include <vector>

#include "wall_fixture.h"

namespace korval {
namespace {

void AddMomentEiCurve(Problem& problem, int from, int to, const std::vector<double>& moment,
                      const std::vector<double>& ei) {
    MomentEiCurve& curve = problem.moment_ei[problem.moment_ei_count++];
    curve.from_node = from;
    curve.to_node = to;
    curve.point_count = static_cast<int>(moment.size());
    for (std::size_t i = 0; i < moment.size(); ++i) {
        curve.moment[i] = moment[i];
        curve.ei[i] = ei[i];
    }
}

struct UpdateCase {
    const char* name;
    std::vector<double> moment;
    std::vector<double> ei;
    double w_below;  // deflection of node 3; nodes 1 and 2 stay at zero, so κ = |w_below| (h = 1)
    double expected_ei;
    friend void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }
};

class MomentEiUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(MomentEiUpdateTest, FindsRigidityWhereMomentEqualsEiTimesCurvature) {
    const UpdateCase& c = GetParam();
    auto problem = testing::MakeWall(4, 1.0);
    AddMomentEiCurve(*problem, 2, 2, c.moment, c.ei);
    problem->deflection[Slot(3)] = c.w_below;
    StationArray ei{};
    ei[Slot(2)] = 77.0;
    UpdateMomentEi(*problem, problem->deflection, ei);
    EXPECT_NEAR(ei[Slot(2)], c.expected_ei, 1e-12 * c.expected_ei);
}

// A cracking section: EI 100 up to M = 10 (κ = 0.1), falling to 50 at M = 20 (κ = 0.4). On the
// second segment M = 10 + 10t and EI = 100 − 50t; M = κ·EI gives t = (10 − 100κ)/(−50κ − 10).
INSTANTIATE_TEST_SUITE_P(
    Curves, MomentEiUpdateTest,
    ::testing::Values(
        UpdateCase{"Elastic", {0, 10, 20}, {100, 100, 50}, 0.05, 100.0},
        UpdateCase{"NoCurvature", {0, 10, 20}, {100, 100, 50}, 0.0, 100.0},
        UpdateCase{"Cracked", {0, 10, 20}, {100, 100, 50}, 0.25, 200.0 / 3.0},  // t = 2/3
        UpdateCase{"CurvatureSignIgnored", {0, 10, 20}, {100, 100, 50}, -0.25, 200.0 / 3.0},
        UpdateCase{"BeyondTheLastPoint", {0, 10, 20}, {100, 100, 50}, 0.8, 30.0},  // t = 1.4
        // Along (0, 100)–(50, 200) the moment and EI·κ run parallel for κ = 0.5: no crossing,
        // the node keeps its EI.
        UpdateCase{"ParallelSegmentKeepsEi", {0, 50}, {100, 200}, 0.5, 77.0},
        UpdateCase{"SinglePointKeepsEi", {10}, {100}, 0.25, 77.0}),
    [](const auto& p) { return p.param.name; });

TEST(MomentEiUpdateTest, OnlyTheWallsOwnNodesChange) {
    auto problem = testing::MakeWall(4, 1.0);
    AddMomentEiCurve(*problem, -2, 9, {0, 10, 20}, {100, 100, 50});
    StationArray ei{};
    UpdateMomentEi(*problem, problem->deflection, ei);
    for (int node = -3; node <= 8; ++node) {
        EXPECT_EQ(ei[Slot(node)], node >= 0 && node <= 4 ? 100.0 : 0.0) << "node " << node;
    }
}

}  // namespace
}  // namespace korval
