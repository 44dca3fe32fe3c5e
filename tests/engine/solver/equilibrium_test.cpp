// The wall as a free body after the solution: sound walls balance (with the support, spring and
// soil reactions that statics gives by hand), and walls that nothing holds, that can turn about
// their one restraint or that have a hinge between their restraints are reported, with the cause,
// in the report and the run notes.
#include "solver/equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "solver/beam_column.h"
#include "support/engine_run.h"
#include "wall_fixture.h"

namespace korval {
namespace {

using testing::AddCouple;
using testing::AddRange;
using testing::AddSpecified;
using testing::MakeWall;
using Cause = EquilibriumCheck::Cause;

constexpr int kN = 20;
constexpr double kH = 0.5;  // a 10-long wall
constexpr double kEi = 1000.0;

struct WallCase {
    const char* name;
    std::function<void(Problem&)> build;  // on a wall of EI kEi with nothing else
    bool balanced;
    Cause cause;
    // The reactions statics gives by hand (checked when balanced): supports, springs, soil.
    double support_force;
    double spring_force;
    friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }
};

class EquilibriumTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(EquilibriumTest, BalancesSoundWallsAndNamesTheCauseOtherwise) {
    const WallCase& c = GetParam();
    auto problem = MakeWall(kN, kH);
    AddRange(problem->ei, 0, kN, kEi);
    c.build(*problem);
    SolveOnce(*problem, problem->ei, problem->load, problem->spring, problem->deflection);
    const EquilibriumCheck check = CheckEquilibrium(*problem, problem->ei, problem->load,
                                                    problem->spring, problem->deflection);
    ASSERT_TRUE(check.made);
    EXPECT_EQ(check.balanced, c.balanced)
        << "force " << check.unbalanced_force << " of " << check.force_scale << ", moment "
        << check.unbalanced_moment << " of " << check.moment_scale;
    EXPECT_EQ(check.cause, c.cause);
    if (c.balanced) {
        EXPECT_NEAR(check.support_force, c.support_force, 1e-9);
        EXPECT_NEAR(check.spring_force, c.spring_force, 1e-9);
        EXPECT_EQ(check.soil_force, 0.0);
        EXPECT_LE(std::fabs(check.unbalanced_force), 1e-9 * check.force_scale);
        EXPECT_LE(std::fabs(check.unbalanced_moment), 1e-9 * check.moment_scale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, EquilibriumTest,
    ::testing::Values(
        // A beam on two rigid supports carries its load into them.
        WallCase{"SimplySupported",
                 [](Problem& p) {
                     AddSpecified(p, 1, 0, 0.0, 0.0);
                     AddSpecified(p, 1, kN, 0.0, 0.0);
                     p.load[Slot(6)] = 10.0;
                 },
                 true, Cause::kNone, -10.0, 0.0},
        // A couple alone: the supports take a force pair ±T/L that sums to nothing.
        WallCase{"SimplySupportedUnderACouple",
                 [](Problem& p) {
                     AddSpecified(p, 1, 0, 0.0, 0.0);
                     AddSpecified(p, 1, kN, 0.0, 0.0);
                     AddCouple(p, 7, 30.0);
                 },
                 true, Cause::kNone, 0.0, 0.0},
        // Fixed head (deflection and slope): the slope's restraining couple balances the moment.
        WallCase{"FixedHeadCantileverWithTipLoadAndCouple",
                 [](Problem& p) {
                     AddSpecified(p, 3, 0, 0.0, 0.0);
                     p.load[Slot(kN)] = 5.0;
                     AddCouple(p, 10, 8.0);
                 },
                 true, Cause::kNone, -5.0, 0.0},
        // The same with an axial load at the tip, whose P-delta couple enters like a rotational
        // spring.
        WallCase{"FixedHeadCantileverWithAxialLoad",
                 [](Problem& p) {
                     AddSpecified(p, 3, 0, 0.0, 0.0);
                     p.load[Slot(kN)] = 2.0;
                     p.axial[Slot(kN)] = 40.0;
                 },
                 true, Cause::kNone, -2.0, 0.0},
        // One lateral and one rotational spring at the same node hold the wall like a fixed head.
        WallCase{"LateralAndRotationalSpringAtTheTop",
                 [](Problem& p) {
                     p.spring[Slot(0)] = 1e4;
                     p.rotational_spring[Slot(0)] = 1e5;
                     p.load[Slot(kN)] = 4.0;
                 },
                 true, Cause::kNone, 0.0, -4.0},
        // Springs along the whole wall (a beam on an elastic foundation).
        WallCase{"ElasticFoundation",
                 [](Problem& p) {
                     AddRange(p.spring, 0, kN, 100.0 * kH);
                     p.load[Slot(5)] = 3.0;
                     p.load[Slot(15)] = -1.0;
                 },
                 true, Cause::kNone, 0.0, -2.0},
        WallCase{"FreeFloating", [](Problem& p) { p.load[Slot(0)] = 100.0; }, false,
                 Cause::kNothingResists, 0.0, 0.0},
        // Held laterally at the top only: the wall turns about it under a load lower down.
        WallCase{"HeldAtTheTopOnly",
                 [](Problem& p) {
                     p.spring[Slot(0)] = 1000.0;
                     p.load[Slot(10)] = 100.0;
                 },
                 false, Cause::kHeldAtOneDepth, 0.0, 0.0},
        // Two springs, but a node without stiffness between them acts as a hinge.
        WallCase{"HingeBetweenTwoSprings",
                 [](Problem& p) {
                     p.ei[Slot(10)] = 0.0;
                     p.spring[Slot(0)] = 1000.0;
                     p.spring[Slot(kN)] = 1000.0;
                     p.load[Slot(5)] = 100.0;
                 },
                 false, Cause::kCannotBalance, 0.0, 0.0}),
    [](const auto& p) { return p.param.name; });

TEST(EquilibriumTest, FreeFloatingWallIsOutByItsLoadAndHeldWallByTheLoadsMoment) {
    {
        auto problem = MakeWall(kN, kH);
        AddRange(problem->ei, 0, kN, kEi);
        problem->load[Slot(0)] = 100.0;
        SolveOnce(*problem, problem->ei, problem->load, problem->spring, problem->deflection);
        const EquilibriumCheck check = CheckEquilibrium(*problem, problem->ei, problem->load,
                                                        problem->spring, problem->deflection);
        // Nothing acts but the load: it is the whole imbalance.
        EXPECT_DOUBLE_EQ(check.unbalanced_force, 100.0);
        EXPECT_DOUBLE_EQ(check.applied_force, 100.0);
    }
    {
        // About the top, where the one spring acts, only the load has a moment: −x·Q.
        auto problem = MakeWall(kN, kH);
        AddRange(problem->ei, 0, kN, kEi);
        problem->spring[Slot(0)] = 1000.0;
        problem->load[Slot(10)] = 100.0;
        SolveOnce(*problem, problem->ei, problem->load, problem->spring, problem->deflection);
        const EquilibriumCheck check = CheckEquilibrium(*problem, problem->ei, problem->load,
                                                        problem->spring, problem->deflection);
        EXPECT_NEAR(check.unbalanced_moment, -10 * kH * 100.0, 1.0);
    }
}

// The free-floating wall as a data file: 20 increments of 0.5 m, EI 50 000 kN·m², 100 kN at the
// top, no soil, springs or restraints. The zero-pivot guard pins its toe, and without the check it
// would read as closed with 1 000 kN·m at the free toe.
constexpr const char* kFreeWall =
    "Free-floating wall\r\n"
    "2\t0\t1\t0\t0\t0\t0\t1\t0\r\n"
    "20\t0.5\t1\t1E-05\t0\r\n"
    "0\t20\t1\t50000\r\n"
    "1\r\n"
    "1\t0\t0\t100\t0\t0\r\n"
    "0\r\n"
    "0\r\n";

constexpr const char* kVerdict =
    "\n"
    "     ***** WALL NOT IN EQUILIBRIUM -- UNRESTRAINED *****\n"
    "     NO SOIL RESISTANCE, LATERAL SPRING OR SPECIFIED DEFLECTION HOLDS THE WALL AGAINST ITS "
    "LOADS\n"
    "     UNBALANCED FORCE = 0.100E+03  KN    UNBALANCED MOMENT = 0.000E+00  KN- M\n"
    "     THESE RESULTS ARE NO SOLUTION OF THE WALL: ADD SOIL RESISTANCE, SPRINGS OR SPECIFIED "
    "DEFLECTIONS\n";

TEST(EquilibriumReportTest, FreeFloatingWallIsReportedAfterTheOutcomeAndInTheRunNotes) {
    const auto out = testing::RunEngineOnText(kFreeWall);
    EXPECT_NE(out.report.find(std::string("     RESULTS -- ITERATION  2\n"
                                          "     --------------------\n") +
                              kVerdict + "\n   STA I      X"),
              std::string::npos)
        << out.report;
    EXPECT_NE(out.notes.find(std::string("      2       NO          0   0.760E+00 0.703E+00 "
                                         "0.646E+00 0.590E+00 0.535E+00\n") +
                             kVerdict),
              std::string::npos)
        << out.notes;
    // Adds lines only: the table is still there in full.
    EXPECT_NE(out.report.find("    20   0.100E+02"), std::string::npos);
}

TEST(EquilibriumReportTest, BalancedWallAddsNothing) {
    // The same wall held at its top by a spring and a rotational spring.
    std::string text = kFreeWall;
    text.replace(text.rfind("0\r\n0\r\n"), 6, "1\r\n0\t0\t1\t1E5\t1E6\r\n0\r\n");
    const auto out = testing::RunEngineOnText(text);
    ASSERT_NE(out.report.find("RESULTS -- ITERATION"), std::string::npos) << out.report;
    EXPECT_EQ(out.report.find("EQUILIBRIUM"), std::string::npos);
    EXPECT_EQ(out.notes.find("EQUILIBRIUM"), std::string::npos);
}

}  // namespace
}  // namespace korval
