// The wall tables read into the nodes: each table with its own item order and its own running
// range, the axial load's sign, the couples kept for the shear, and the echo's columns.
#include "driver/problem_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "support/engine_run.h"
#include "test_problem.h"

namespace korval {
namespace {

// Stiffness 100 over nodes 0..10 (h = 2). Loads: an interpolating row opening at node 0 with
// Q = 10, T = 4, axial 6, closed at node 10 with Q = 30, T = 4, axial 6; then a final
// interpolating row, which spreads nothing. Springs: one row on node 3 alone, S = 50, R = 60.
// Were the load table's running range carried into the spring table, that row would close a
// range from node 5 to node 3.
TEST(WallTables, EachTableSpreadsOnlyItsOwnQuantitiesFromItsOwnRange) {
    std::istringstream data(
        "0 10 1 100\n"
        "3\n2 0 0 10 4 6\n1 0 10 30 4 6\n2 5 5 7 7 7\n"
        "1\n3 3 1 50 60\n");
    std::ostringstream report;
    auto ctx = std::make_unique<RunContext>();
    ctx->report = &report;
    Problem& pb = ctx->problem;
    pb.control.stiffness_count = 1;
    pb.geometry.increments = 10;
    pb.geometry.increment_length = 2.0;
    FreeFormatReader in(data);
    ProblemReader(*ctx, in).ReadWallTables();

    const auto at = [](const StationArray& a, int node) {
        return a[static_cast<std::size_t>(Slot(node))];
    };
    struct Node {
        int node;
        double ei, q, t, axial, s, r;
    };
    // Q = 10 + 2k and T = 4 over 0..10, halved at both ends; the axial load with its sign turned.
    for (const Node& e : {Node{0, 50, 5, 2, -3, 0, 0}, Node{3, 100, 16, 4, -6, 50, 60},
                          Node{5, 100, 20, 4, -6, 0, 0}, Node{10, 50, 15, 2, -3, 0, 0},
                          Node{11, 0, 0, 0, 0, 0, 0}}) {
        EXPECT_EQ(at(pb.ei, e.node), e.ei) << e.node;
        EXPECT_EQ(at(pb.load, e.node), e.q) << e.node;
        EXPECT_EQ(at(pb.moment, e.node), e.t) << e.node;
        EXPECT_EQ(at(pb.axial, e.node), e.axial) << e.node;
        EXPECT_EQ(at(pb.spring, e.node), e.s) << e.node;
        EXPECT_EQ(at(pb.rotational_spring, e.node), e.r) << e.node;
    }
    // Every load row keeps its from node and the couple T/(2h).
    ASSERT_EQ(pb.couples.size(), 3u);
    EXPECT_EQ(pb.couples[0].node, 0);
    EXPECT_EQ(pb.couples[0].force_pair, 1.0);
    EXPECT_EQ(pb.couples[2].node, 5);
    EXPECT_EQ(pb.couples[2].force_pair, 1.75);
    // A single-node spring row is a support at its depth.
    EXPECT_EQ(pb.supports.row_count, 1);
    EXPECT_TRUE(pb.supports.first_recorded);
    EXPECT_EQ(pb.supports.first_depth, 6.0);

    // Rows by kind: 1 from and to, 2 from alone, 3 and 4 to alone. A load row shows the stiffness
    // held at its from node and its axial load as written; a spring row S and R.
    const std::string rows = report.str().substr(report.str().rfind("**2"));
    EXPECT_NE(
        rows.find(
            "\n        0  10  0  0.100E+03 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
            "        0      1  0.500E+02 0.100E+02 0.000E+00 0.400E+01 0.000E+00 0.600E+01\n"
            "           10  0  0.500E+02 0.300E+02 0.000E+00 0.400E+01 0.000E+00 0.600E+01\n"
            "        5      1  0.100E+03 0.700E+01 0.000E+00 0.700E+01 0.000E+00 0.700E+01\n"
            "        3   3  0  0.100E+03 0.000E+00 0.500E+02 0.000E+00 0.600E+02 0.000E+00\n"),
        std::string::npos)
        << rows;
}

TEST(ControlParameters, CountsBeyondTwoDigitsShowAsterisksBeforeTheStorageStop) {
    testing::TestProblem p;
    p.restraint_count = 100;
    const std::string report = testing::RunEngineOnText(p.Text()).report;
    const auto shown =
        report.find("      NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = **\n");
    const auto stop = report.find("     TOO MUCH DATA FOR AVAILABLE STORAGE");
    ASSERT_NE(shown, std::string::npos) << report;
    EXPECT_LT(shown, stop);
}

}  // namespace
}  // namespace korval
