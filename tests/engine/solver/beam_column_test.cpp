// The difference solution against beam mechanics: closed-form beams, equilibrium of every node,
// exact boundary conditions and the guarded divisions.
#include "solver/beam_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "wall_fixture.h"

namespace korval {
namespace {

using testing::AddCouple;
using testing::AddRange;
using testing::AddSpecified;
using testing::MakeWall;
using testing::W;

std::vector<ResultRow> Solve(Problem& problem) {
    SolveOnce(problem, problem.ei, problem.load, problem.spring, problem.deflection);
    return DeriveResults(problem, problem.ei, problem.deflection);
}

const ResultRow& Row(const std::vector<ResultRow>& rows, int node) {
    return rows.at(node + 1);
}

// Equilibrium of node j as the derived results show it: net reaction = Q − S·w.
void ExpectNodeEquilibrium(const Problem& problem, const std::vector<ResultRow>& rows, int node,
                           double tolerance) {
    const double expected =
        problem.load[Slot(node)] - problem.spring[Slot(node)] * problem.deflection[Slot(node)];
    EXPECT_NEAR(Row(rows, node).net_reaction, expected, tolerance) << "node " << node;
}

// A cantilever fixed at its bottom node (deflection and slope zero), loaded at its top node.
struct CantileverCase {
    const char* name;
    double force;                  // lateral load at the top (F)
    double torque;                 // couple at the top (F·L)
    double top_deflection;         // closed form: P·L³/(3EI) + T·L²/(2EI)
    double moment_at_depth_per_x;  // interior moment M(x) = P·x + T
    double moment_constant;
    double shear;  // interior shear dM/dx = P
    friend void PrintTo(const CantileverCase& c, std::ostream* os) { *os << c.name; }
};

class CantileverTest : public ::testing::TestWithParam<CantileverCase> {};

TEST_P(CantileverTest, MatchesClosedFormDeflectionMomentAndShear) {
    const CantileverCase& c = GetParam();
    constexpr int kN = 100;
    constexpr double kLength = 10.0;
    constexpr double kEi = 1.0e6;
    auto problem = MakeWall(kN, kLength / kN);
    AddRange(problem->ei, 0, kN, kEi);
    problem->load[Slot(0)] = c.force;
    if (c.torque != 0.0) {
        AddCouple(*problem, 0, c.torque);
    }
    AddSpecified(*problem, 3, kN, 0.0, 0.0);
    const auto rows = Solve(*problem);

    EXPECT_NEAR(W(*problem, 0), c.top_deflection, 0.005 * c.top_deflection);
    EXPECT_EQ(W(*problem, kN), 0.0);
    const double h = kLength / kN;
    const double moment_scale = std::abs(c.force) * kLength + std::abs(c.torque);
    for (int j = 1; j < kN; ++j) {
        EXPECT_NEAR(Row(rows, j).moment, c.moment_at_depth_per_x * j * h + c.moment_constant,
                    1e-7 * moment_scale)
            << "node " << j;
    }
    // The fixed end node holds half the stiffness of a single stiffness row, and so half the
    // moment there.
    EXPECT_NEAR(Row(rows, kN).moment, 0.5 * (c.moment_at_depth_per_x * kLength + c.moment_constant),
                1e-7 * moment_scale);
    EXPECT_EQ(Row(rows, -1).moment, 0.0);
    EXPECT_EQ(Row(rows, kN + 1).moment, 0.0);
    // Above the fixed end the shear is the applied force, whatever the couple. Central
    // differences straddle the loaded top node, which shows half of it; node −1 none.
    for (int j = -1; j <= kN - 2; ++j) {
        const double expected = j == -1 ? 0.0 : (j == 0 ? 0.5 * c.shear : c.shear);
        EXPECT_NEAR(Row(rows, j).shear, expected, 1e-7 * moment_scale) << "node " << j;
        // Every node away from the fixed end carries only what is applied to it.
        ExpectNodeEquilibrium(*problem, rows, j, 1e-7 * moment_scale);
    }
}

// P = 1000, T = 5000, L = 10, EI = 1e6: P·L³/(3EI) = 1/3, T·L²/(2EI) = 0.25.
INSTANTIATE_TEST_SUITE_P(
    Mechanics, CantileverTest,
    ::testing::Values(CantileverCase{"EndLoad", 1000.0, 0.0, 1.0 / 3.0, 1000.0, 0.0, 1000.0},
                      CantileverCase{"EndCouple", 0.0, 5000.0, 0.25, 0.0, 5000.0, 0.0},
                      CantileverCase{"LoadAndCouple", 1000.0, 5000.0, 1.0 / 3.0 + 0.25, 1000.0,
                                     5000.0, 1000.0}),
    [](const auto& p) { return p.param.name; });

// The same cantilever (H = 1000 at the top, L = 10, EI = 1e6) with an axial force along it or a
// rotational spring at its top, against closed forms (s: height above the fixed end, δ: top
// deflection, k = √(N/EI), kL = 1 for N = 1e4):
// - compression N: EI·y'' = H(L − s) + N(δ − y), y(0) = y'(0) = 0, gives
//   y = (H/(Nk))·(sin ks − tan kL·cos ks) + δ + H(L − s)/N and δ = H(tan kL − kL)/(Nk) = 0.557408;
//   at mid-height y(5) = 0.170079 and M = H·5 + N(δ − y) = 8873.28;
// - tension N: EI·y'' = H(L − s) − N(δ − y) gives
//   y = (H/(Nk))·(tanh kL·cosh ks − sinh ks) + δ − H(L − s)/N and δ = H(kL − tanh kL)/(Nk) =
//   0.238406; y(5) = 0.076104 and M = H·5 − N(δ − y) = 3376.98;
// - rotational spring R at the top: its couple T = −R·θ(0) on the tip-loaded cantilever gives
//   T = −R·HL²/(2EI)/(1 + RL/EI); R = EI/L: T = −HL/4 = −2500, δ = HL³/(3EI) + TL²/(2EI) = 5/24,
//   and M = H·5 + T = 2500 at mid-height.
struct BeamColumnCase {
    const char* name;
    double axial_compression;  // N along the whole wall (F); negative for tension
    double top_rotational_spring;
    double top_deflection;
    double mid_moment;
    friend void PrintTo(const BeamColumnCase& c, std::ostream* os) { *os << c.name; }
};

class BeamColumnTest : public ::testing::TestWithParam<BeamColumnCase> {};

TEST_P(BeamColumnTest, AxialForceAndRotationalSpringMatchClosedForms) {
    const BeamColumnCase& c = GetParam();
    constexpr int kN = 100;
    constexpr double kLength = 10.0;
    auto problem = MakeWall(kN, kLength / kN);
    AddRange(problem->ei, 0, kN, 1.0e6);
    // A load row over the whole wall (half values at its end nodes, as the data are spread); the
    // solver holds the axial load with the opposite sign of the entered compression.
    AddRange(problem->axial, 0, kN, -c.axial_compression);
    problem->rotational_spring[Slot(0)] = c.top_rotational_spring;
    problem->load[Slot(0)] = 1000.0;
    AddSpecified(*problem, 3, kN, 0.0, 0.0);
    const auto rows = Solve(*problem);
    EXPECT_NEAR(W(*problem, 0), c.top_deflection, 1e-3 * c.top_deflection);
    EXPECT_NEAR(Row(rows, kN / 2).moment, c.mid_moment, 1e-3 * c.mid_moment);
}

INSTANTIATE_TEST_SUITE_P(
    Mechanics, BeamColumnTest,
    ::testing::Values(BeamColumnCase{"AxialCompression", 1.0e4, 0.0, 0.557408, 8873.28},
                      BeamColumnCase{"AxialTension", -1.0e4, 0.0, 0.238406, 3376.98},
                      BeamColumnCase{"RotationalSpringAtTheTop", 0.0, 1.0e5, 5.0 / 24.0, 2500.0}),
    [](const auto& p) { return p.param.name; });

// Hetényi's finite beam on an elastic foundation, both ends free, load P at the end x = 0
// (λ = (k/4EI)^¼, x' = L − x, D = sinh²λL − sin²λL):
//   y(x) = 2Pλ/(k·D) · (sinh λL·cos λx·cosh λx' − sin λL·cosh λx·cos λx')
//   M(x) = P/(λ·D) · (sinh λL·sin λx·sinh λx' − sin λL·sinh λx·sin λx')   (M = EI·y'')
struct FoundationBeam {
    double ei = 1.0e6;
    double length = 10.0;
    double lambda = 0.3;
    double force = 1000.0;
    double k() const { return 4.0 * ei * std::pow(lambda, 4); }
    double d() const {
        return std::pow(std::sinh(lambda * length), 2) - std::pow(std::sin(lambda * length), 2);
    }
    double Deflection(double x) const {
        const double l = lambda * length, a = lambda * x, b = lambda * (length - x);
        return 2.0 * force * lambda / (k() * d()) *
               (std::sinh(l) * std::cos(a) * std::cosh(b) -
                std::sin(l) * std::cosh(a) * std::cos(b));
    }
    double Moment(double x) const {
        const double l = lambda * length, a = lambda * x, b = lambda * (length - x);
        return force / (lambda * d()) *
               (std::sinh(l) * std::sin(a) * std::sinh(b) -
                std::sin(l) * std::sinh(a) * std::sin(b));
    }
};

class FoundationBeamTest : public ::testing::TestWithParam<int> {};

TEST_P(FoundationBeamTest, AgreesWithClosedFormWithinOnePercent) {
    const int n = GetParam();
    const FoundationBeam beam;
    const double h = beam.length / n;
    auto problem = MakeWall(n, h);
    AddRange(problem->ei, 0, n, beam.ei);
    AddRange(problem->spring, 0, n, beam.k() * h);
    problem->load[Slot(0)] = beam.force;
    const auto rows = Solve(*problem);

    double max_y = 0.0, max_m = 0.0;
    for (int j = 0; j <= n; ++j) {
        max_y = std::max(max_y, std::abs(beam.Deflection(j * h)));
        max_m = std::max(max_m, std::abs(beam.Moment(j * h)));
    }
    EXPECT_NEAR(W(*problem, 0), beam.Deflection(0.0), 0.01 * beam.Deflection(0.0));
    EXPECT_NEAR(W(*problem, n), beam.Deflection(beam.length), 0.01 * max_y);
    for (int j = 0; j <= n; ++j) {
        EXPECT_NEAR(W(*problem, j), beam.Deflection(j * h), 0.01 * max_y) << "node " << j;
        EXPECT_NEAR(Row(rows, j).moment, beam.Moment(j * h), 0.01 * max_m) << "node " << j;
    }
    // The soil takes the whole load: the spring forces add up to P.
    double soil = 0.0;
    for (int j = 0; j <= n; ++j) {
        soil += problem->spring[Slot(j)] * W(*problem, j);
    }
    EXPECT_NEAR(soil, beam.force, 1e-6 * beam.force);
}

INSTANTIATE_TEST_SUITE_P(Mechanics, FoundationBeamTest, ::testing::Values(200, 400));

// Specified deflections and slopes on a beam on springs with a load between them. Each condition
// is met exactly; every node whose equation is not replaced by a condition stays in equilibrium.
struct SpecifiedCase {
    const char* name;
    int case_code;
    int node;
    double deflection;
    double slope;
    friend void PrintTo(const SpecifiedCase& c, std::ostream* os) { *os << c.name; }
};

class SpecifiedPointTest : public ::testing::TestWithParam<SpecifiedCase> {};

TEST_P(SpecifiedPointTest, ConditionMetExactlyAndOtherNodesInEquilibrium) {
    const SpecifiedCase& c = GetParam();
    constexpr int kN = 20;
    constexpr double kH = 0.5;
    auto problem = MakeWall(kN, kH);
    AddRange(problem->ei, 0, kN, 1000.0);
    AddRange(problem->spring, 0, kN, 20.0 * kH);
    problem->load[Slot(5)] = 3.0;
    problem->load[Slot(16)] = -1.0;
    AddSpecified(*problem, c.case_code, c.node, c.deflection, c.slope);
    const auto rows = Solve(*problem);

    if (c.case_code != 2) {
        EXPECT_EQ(W(*problem, c.node), c.deflection);
    }
    if (c.case_code != 1) {
        const double slope = (W(*problem, c.node + 1) - W(*problem, c.node - 1)) / (2.0 * kH);
        EXPECT_NEAR(slope, c.slope, 1e-12);
    }
    for (int j = -1; j <= kN + 1; ++j) {
        // A deflection condition replaces the node's own equation, a slope condition those of
        // its two neighbours.
        const bool replaced =
            (c.case_code != 2 && j == c.node) || (c.case_code != 1 && std::abs(j - c.node) == 1);
        if (!replaced) {
            ExpectNodeEquilibrium(*problem, rows, j, 1e-9);
        }
    }
    if (c.case_code == 2) {
        // A slope is held by a couple alone: the forces on the wall still balance.
        double sum = 0.0;
        for (int j = -1; j <= kN + 1; ++j) {
            sum += problem->load[Slot(j)] - problem->spring[Slot(j)] * W(*problem, j);
        }
        EXPECT_NEAR(sum, 0.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(BoundaryCodes, SpecifiedPointTest,
                         ::testing::Values(SpecifiedCase{"DeflectionInterior", 1, 9, 0.0125, 0.0},
                                           SpecifiedCase{"DeflectionAtTop", 1, 0, -0.002, 0.0},
                                           SpecifiedCase{"DeflectionAboveTheWall", 1, -1, 0.004,
                                                         0.0},
                                           SpecifiedCase{"SlopeInterior", 2, 9, 0.0, 0.003},
                                           SpecifiedCase{"SlopeAtTop", 2, 0, 0.0, -0.001},
                                           SpecifiedCase{"SlopeAtBottom", 2, 20, 0.0, 0.002},
                                           SpecifiedCase{"BothInterior", 3, 12, -0.004, 0.001},
                                           SpecifiedCase{"BothAtBottom", 3, 20, 0.0, 0.0}),
                         [](const auto& p) { return p.param.name; });

TEST(SpecifiedPointTest, SeveralPointsEachUseTheirOwnValues) {
    auto problem = MakeWall(30, 1.0);
    AddRange(problem->ei, 0, 30, 500.0);
    AddRange(problem->spring, 0, 30, 5.0);
    problem->load[Slot(14)] = 2.0;
    AddSpecified(*problem, 1, 3, 0.01, 0.0);
    AddSpecified(*problem, 2, 10, 0.0, -0.002);
    AddSpecified(*problem, 3, 20, 0.03, 0.004);
    AddSpecified(*problem, 1, 27, -0.02, 0.0);
    Solve(*problem);
    EXPECT_EQ(W(*problem, 3), 0.01);
    EXPECT_NEAR((W(*problem, 11) - W(*problem, 9)) / 2.0, -0.002, 1e-12);
    EXPECT_EQ(W(*problem, 20), 0.03);
    EXPECT_NEAR((W(*problem, 21) - W(*problem, 19)) / 2.0, 0.004, 1e-12);
    EXPECT_EQ(W(*problem, 27), -0.02);
}

// Springs alone (no bending stiffness): every node is independent and w = Q/S by hand. A node
// without any stiffness has a zero pivot and stays at zero; the slope conditions around such
// nodes must not divide by zero either.
struct PivotCase {
    const char* name;
    double spring[7];  // nodes 0..6
    int slope_node;    // −99: none
    double slope;
    double expected[7];
    friend void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }
};

class ZeroPivotTest : public ::testing::TestWithParam<PivotCase> {};

TEST_P(ZeroPivotTest, GivesFiniteHandValues) {
    const PivotCase& c = GetParam();
    auto problem = MakeWall(6, 1.0);
    const double loads[7] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
    for (int j = 0; j <= 6; ++j) {
        problem->spring[Slot(j)] = c.spring[j];
        problem->load[Slot(j)] = loads[j];
    }
    if (c.slope_node != -99) {
        AddSpecified(*problem, 2, c.slope_node, 0.0, c.slope);
    }
    const auto rows = Solve(*problem);
    for (int j = 0; j <= 6; ++j) {
        EXPECT_DOUBLE_EQ(W(*problem, j), c.expected[j]) << "node " << j;
    }
    for (const ResultRow& r : rows) {
        for (double v : {r.deflection, r.slope, r.moment, r.shear, r.net_reaction}) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Guards, ZeroPivotTest,
    ::testing::Values(
        // Node 3 has neither stiffness nor spring.
        PivotCase{"NodeWithoutStiffness", {1, 2, 1, 0, 2, 1, 7}, -99, 0.0, {1, 1, 3, 0, 2.5, 6, 1}},
        // ... or a spring below the normal doubles, whose reciprocal would overflow: the same.
        PivotCase{"NodeWithASubnormalSpring",
                  {1, 2, 1, 1e-320, 2, 1, 7},
                  -99,
                  0.0,
                  {1, 1, 3, 0, 2.5, 6, 1}},
        // Slope 0.5 at node 3; the node above it (2) has no spring, so the row kept there has a
        // zero pivot: node 4 keeps its own equation, node 2 follows from the slope.
        PivotCase{"SlopeOverNodeWithoutStiffness",
                  {1, 1, 0, 1, 2, 1, 1},
                  3,
                  0.5,
                  {1, 2, 1.5, 4, 2.5, 6, 7}},
        // Slope at node −1: the node above it lies outside the equations altogether.
        PivotCase{"SlopeAboveTheWall", {1, 1, 1, 1, 1, 1, 1}, -1, 0.25, {1, 2, 3, 4, 5, 6, 7}},
        // Springs +1 and −1 either side of the slope node: the two combined rows are singular,
        // and node 4 is treated like a zero pivot.
        PivotCase{"SingularCombinedRows", {1, 1, 1, 1, -1, 1, 1}, 3, 0.5, {1, 2, -1, 4, 0, 6, 7}}),
    [](const auto& p) { return p.param.name; });

TEST(ZeroPivotTest, WallWithNothingAtAllStaysUndeflected) {
    auto problem = MakeWall(5, 1.0);
    problem->load[Slot(2)] = 10.0;
    const SolveCounts counts =
        SolveOnce(*problem, problem->ei, problem->load, problem->spring, problem->deflection);
    for (int j = -1; j <= 6; ++j) {
        EXPECT_EQ(W(*problem, j), 0.0);
    }
    EXPECT_EQ(counts.not_closed, 0);
}

// A couple enters the equations as a force pair on its neighbours; the derived net reaction must
// show only the loads and springs, whichever node carries the couple.
class CoupleTest : public ::testing::TestWithParam<int> {};

TEST_P(CoupleTest, NetReactionIsLoadMinusSpringForceAtEveryNode) {
    const int couple_node = GetParam();
    constexpr int kN = 20;
    auto problem = MakeWall(kN, 0.5);
    AddRange(problem->ei, 0, kN, 2000.0);
    AddRange(problem->spring, 0, kN, 25.0);
    problem->load[Slot(0)] = 10.0;
    problem->load[Slot(13)] = -4.0;
    AddCouple(*problem, couple_node, 40.0);
    const auto rows = Solve(*problem);
    for (int j = -1; j <= kN + 1; ++j) {
        ExpectNodeEquilibrium(*problem, rows, j, 1e-9);
    }
    // The moment steps by the couple across its node (less what the shear adds over 2h).
    if (couple_node > 0 && couple_node < kN) {
        const double step = Row(rows, couple_node + 1).moment - Row(rows, couple_node - 1).moment;
        const double shear_part = 2.0 * 0.5 * Row(rows, couple_node).shear;  // 2h·V, h = 0.5
        EXPECT_NEAR(step - shear_part, 40.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Corrections, CoupleTest, ::testing::Values(0, 1, 8, 19, 20));

TEST(DeriveResultsTest, CentralDifferencesOfACubicByHand) {
    // w = j³ on h = 1, EI = 2: slope (j+1)³−(j−1)³)/2 = 3j² + 1, moment 2·6j = 12j, shear
    // (12(j+1) − 12(j−1))/2 = 12, net reaction 0. Beyond the ends the deflection is extrapolated
    // linearly and the moment is zero.
    constexpr int kN = 6;
    auto problem = MakeWall(kN, 1.0);
    for (int j = -1; j <= kN + 1; ++j) {
        problem->deflection[Slot(j)] = j * j * j;
        problem->ei[Slot(j)] = 2.0;
    }
    const auto rows = DeriveResults(*problem, problem->ei, problem->deflection);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kN + 3));
    for (int j = 1; j < kN; ++j) {
        EXPECT_DOUBLE_EQ(Row(rows, j).slope, 3.0 * j * j + 1.0);
        EXPECT_DOUBLE_EQ(Row(rows, j).moment, 12.0 * j);
        EXPECT_DOUBLE_EQ(Row(rows, j).net_reaction, 0.0);
    }
    for (int j = 1; j < kN - 1; ++j) {
        EXPECT_DOUBLE_EQ(Row(rows, j).shear, 12.0);
    }
    for (int j = -1; j <= kN + 1; ++j) {
        EXPECT_DOUBLE_EQ(Row(rows, j).depth, j);
        EXPECT_DOUBLE_EQ(Row(rows, j).deflection, j * j * j);
        EXPECT_DOUBLE_EQ(Row(rows, j).ei, 2.0);
    }
    EXPECT_EQ(Row(rows, -1).moment, 0.0);
    EXPECT_EQ(Row(rows, kN + 1).moment, 0.0);
    EXPECT_DOUBLE_EQ(Row(rows, -1).slope, 1.0);                // w(−2) = −2 extrapolated
    EXPECT_DOUBLE_EQ(Row(rows, kN + 1).slope, 343.0 - 216.0);  // w(N+2) = 2·343 − 216
    EXPECT_DOUBLE_EQ(Row(rows, 0).moment, 0.0);                // 2·(−1 − 0 + 1)
    EXPECT_DOUBLE_EQ(Row(rows, kN).moment, 2.0 * (125 - 432 + 343));
}

}  // namespace
}  // namespace korval
