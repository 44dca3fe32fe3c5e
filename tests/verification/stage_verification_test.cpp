// The verification record, construction stages and the long-term problem, analysed by the whole
// engine on data files:
// - a wall held fixed at each stage's excavation level, loaded by the generated Rankine pressure
//   and with no soil springs, is a cantilever with a closed form in every stage, and so are the
//   short-term (undrained clay) and long-term (drained) problems of one wall;
// - a wall on linear p-y curves is a beam on an elastic foundation with Hetényi's closed form,
//   alone and in each stage of a staged file;
// - a stage, or the long-term problem, analysed alone gives exactly the results it has inside its
//   run: KORVAL keeps no stress history from one stage or problem to the next, every stage being
//   analysed afresh from its own excavation depth, loads, supports and p-y curves;
// - every stage of a wall on generated, nonlinear p-y curves agrees with a reference solution of
//   the same equations found by other means (reference_wall_solver.h).
//
// Results are read from the plot-data file, which carries four significant digits, except those
// of the wall on linear curves, read from the results file at full precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver/test_problem.h"
#include "engine_results.h"
#include "figure_table.h"
#include "reference_wall_solver.h"
#include "support/engine_run.h"
#include "support/test_files.h"

namespace korval {
namespace {

using testing::RunEngineOnText;
using testing::TestProblem;
using verification::Figure;

void Record(Figure f) {
    verification::Record(verification::Group::kStagesAndLongTerm, std::move(f));
}

// One problem's results section of the plot-data file: per node 0..N+1 depth, deflection,
// moment, shear and net reaction.
struct ResultRows {
    std::vector<std::array<double, 5>> rows;
    double Deflection(int node) const { return rows.at(static_cast<std::size_t>(node))[1]; }
    double Moment(int node) const { return rows.at(static_cast<std::size_t>(node))[2]; }
};

// The results sections of every problem block of a plot-data file, in order.
std::vector<ResultRows> ReadResults(const std::string& plot) {
    std::istringstream in(plot);
    std::vector<ResultRows> blocks;
    int pressure_rows = 0;
    while (in >> pressure_rows) {
        double value = 0.0;
        for (int i = 0; i < 4 * pressure_rows; ++i) {
            in >> value;
        }
        int units = 0, curves = 0;
        in >> units >> curves;
        for (int c = 0; c < curves; ++c) {
            int points = 0;
            in >> value >> points;
            for (int i = 0; i < 2 * points; ++i) {
                in >> value;
            }
        }
        int case_code = 0, rows = 0;
        in >> case_code >> rows >> units;
        ResultRows block;
        block.rows.resize(static_cast<std::size_t>(std::max(rows, 0)));
        for (auto& row : block.rows) {
            for (double& v : row) {
                in >> v;
            }
        }
        if (!in) {
            ADD_FAILURE() << "plot-data file cut short";
            break;
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// The largest difference between two problems' results (deflection, moment, shear, reaction),
// each column relative to its largest magnitude; 1 when the row counts differ.
double LargestDifference(const ResultRows& a, const ResultRows& b) {
    if (a.rows.size() != b.rows.size() || a.rows.empty()) {
        return 1.0;
    }
    double largest = 0.0;
    for (std::size_t column = 1; column < 5; ++column) {
        double scale = 0.0, difference = 0.0;
        for (std::size_t i = 0; i < a.rows.size(); ++i) {
            scale = std::max(scale, std::fabs(b.rows[i][column]));
            difference = std::max(difference, std::fabs(a.rows[i][column] - b.rows[i][column]));
        }
        largest = std::max(largest, scale > 0.0 ? difference / scale : difference);
    }
    return largest;
}

constexpr double kEi = 1.0e5;  // kN·m²
constexpr double kH = 0.05;    // increment length, m: nodes on the 0.05 m steps of the pressure

// The wall down to the excavation level `free_height`, held fixed there (deflection and slope 0):
// the embedded part idealised as a fixed support. The wall ends at the support because a slope
// given by central differences at a node inside the wall lets the wall on either side of it turn
// (a cantilever fixed that way deflects less at its top by an amount of order h/L). Generated
// active pressure (triangular distribution), no p-y curves, water tables far below, one soil
// layer of `soil_type` to 10 m with `values` at its top and bottom.
TestProblem FixedAtExcavation(double free_height, const std::string& soil_type,
                              const std::string& values) {
    const int n = static_cast<int>(std::lround(free_height / kH));
    TestProblem p;
    p.units = 2;
    char text[128];
    std::snprintf(text, sizeof text, "%d %g 100 1E-05 %g", n, kH, free_height);
    p.geometry = text;
    p.restraints = {"3 " + std::to_string(n) + " 0 0"};
    p.stiffness = {"0 " + std::to_string(n) + " 1 100000"};
    p.loads = {};
    p.springs = {};
    p.earth_pressure_option = 2;
    std::snprintf(text, sizeof text, "%g 1 1 100 100 1 1 0", free_height);
    p.soil_block = {text, "0 0 0 0 0 0", "0", "1", soil_type + " 10", values, values};
    return p;
}

double RankineKa(double phi) {
    return std::pow(std::tan((45.0 - phi / 2.0) * M_PI / 180.0), 2);
}

// A cantilever of length H fixed at its foot under a load rising linearly from 0 at depth a to
// k·(H − a) at the foot: top deflection k/(6EI)·((H − a)⁵/5 + a·(H − a)⁴/4) (by virtual work;
// k·H⁵/(30EI) for a = 0) and moment k·(H − a)³/6 at the foot. The foot is the wall's last node,
// where the moment falls from its value above to 0 below; that node holds half the wall's EI (the
// end nodes of a stiffness range hold half values), so the results give the mean of the two,
// half the moment at the foot, as at any node that takes a couple.
double TopDeflection(double k, double height, double a) {
    const double u = height - a;
    return k / (6.0 * kEi) * (std::pow(u, 5) / 5.0 + a * std::pow(u, 4) / 4.0);
}
double FootMoment(double k, double height, double a) {
    return k * std::pow(height - a, 3) / 6.0;
}
double PrintedFootMoment(double k, double height, double a) {
    return (FootMoment(k, height, a) + 0.0) / 2.0;
}

// The stated agreement of these cases: the four digits of the plot-data file (up to 0.05 %) and
// the central differences' error over 60 to 120 increments (of order (h/H)², below 0.03 %).
constexpr double kCantileverAgreement = 1e-3;

// Dry sand (γ = 18 kN/m³, φ = 30°) excavated to 3 m in stage 1 and to 6 m in stage 2.
TEST(StageVerification, TwoStagesEachACantileverUnderRankinePressure) {
    const std::string sand = "18 0 30 0 0 0";
    std::string staged;
    const double heights[] = {3.0, 6.0};
    for (int stage = 1; stage <= 2; ++stage) {
        TestProblem p = FixedAtExcavation(heights[stage - 1], "4", sand);
        p.stage_count = 2;
        p.continuation = stage;
        staged += p.Text();
    }
    const auto run = ReadResults(RunEngineOnText(staged).plot);
    ASSERT_EQ(run.size(), 2u);
    const double k = RankineKa(30.0) * 18.0;
    for (int stage = 1; stage <= 2; ++stage) {
        const ResultRows& r = run[static_cast<std::size_t>(stage - 1)];
        const double height = heights[stage - 1];
        const int foot = static_cast<int>(std::lround(height / kH));
        const std::string name = "stage " + std::to_string(stage) + " (excavation at " +
                                 std::to_string(static_cast<int>(height)) + " m), ";
        Record({name + "top deflection", "k·H⁵/(30EI), k = Ka·γ", r.Deflection(0),
                TopDeflection(k, height, 0.0), kCantileverAgreement});
        Record({name + "moment printed at the fixed foot", "(k·H³/6 + 0)/2",
                std::fabs(r.Moment(foot)), PrintedFootMoment(k, height, 0.0),
                kCantileverAgreement});

        TestProblem alone = FixedAtExcavation(height, "4", sand);
        const auto single = ReadResults(RunEngineOnText(alone.Text()).plot);
        ASSERT_EQ(single.size(), 1u);
        Record({name + "against the same wall analysed alone", "identical results",
                LargestDifference(r, single[0]), 0.0, 0.0});
    }
}

// Short term: undrained clay (γ = 18 kN/m³, c = 18 kPa, φ = 0), no pressure down to the depth
// 2c/γ = 2 m and γ·X − 2c below. Long term: the same soil drained (c' = 0, φ' = 25°), Ka·γ·X.
// Excavation at 6 m.
TEST(StageVerification, ShortAndLongTermProblemsEachACantilever) {
    TestProblem short_term = FixedAtExcavation(6.0, "1", "18 18 0 0.01 0 0");
    short_term.continuation = 9;
    TestProblem long_term = FixedAtExcavation(6.0, "4", "18 0 25 0 0 0");
    const auto run = ReadResults(RunEngineOnText(short_term.Text() + long_term.Text()).plot);
    ASSERT_EQ(run.size(), 2u);
    const int foot = 120;

    const double a = 2.0 * 18.0 / 18.0;
    Record({"short term, undrained clay, top deflection",
            "γ/(6EI)·((H − a)⁵/5 + a·(H − a)⁴/4), a = 2c/γ", run[0].Deflection(0),
            TopDeflection(18.0, 6.0, a), kCantileverAgreement});
    Record({"short term, undrained clay, moment printed at the fixed foot", "(γ·(H − a)³/6 + 0)/2",
            std::fabs(run[0].Moment(foot)), PrintedFootMoment(18.0, 6.0, a), kCantileverAgreement});

    const double k = RankineKa(25.0) * 18.0;
    Record({"long term, drained, top deflection", "k·H⁵/(30EI), k = Ka·γ", run[1].Deflection(0),
            TopDeflection(k, 6.0, 0.0), kCantileverAgreement});
    Record({"long term, drained, moment printed at the fixed foot", "(k·H³/6 + 0)/2",
            std::fabs(run[1].Moment(foot)), PrintedFootMoment(k, 6.0, 0.0), kCantileverAgreement});

    const auto single = ReadResults(RunEngineOnText(long_term.Text()).plot);
    ASSERT_EQ(single.size(), 1u);
    Record({"long term against the same problem analysed alone", "identical results",
            LargestDifference(run[1], single[0]), 0.0, 0.0});
}

// The lines of a data file, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        text += lines[i] + "\n";
    }
    return text;
}

// One problem of a data file made to stand alone: the stage count of its control record (the
// eighth item of its second line) set to 1 and its continuation code (its last line) to 0.
std::string Alone(std::vector<std::string> problem) {
    std::istringstream control(problem.at(1));
    std::vector<std::string> items;
    for (std::string item; control >> item;) {
        items.push_back(item);
    }
    EXPECT_GE(items.size(), 9u);
    items.at(7) = "1";
    std::string line;
    for (const std::string& item : items) {
        line += (line.empty() ? "" : " ") + item;
    }
    problem[1] = line;
    problem.back() = "0";
    return Joined(problem, 0, problem.size());
}

// The anchored three-stage example (sand over stiff clay, anchors as springs, trapezoidal
// pressure, generated p-y curves): every stage alone. Stages begin at their " Stage No :" line.
TEST(StageVerification, EveryStageOfTheStagedExampleEqualsTheStageAnalysedAlone) {
    const std::string text = testing::ReadFile(
        testing::SourcePath("examples/staged_anchored_sheet_pile_sand_over_clay_si.kv4d"));
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::size_t> starts = {0};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find(" Stage No :") != std::string::npos) {
            starts.push_back(i);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    starts.push_back(lines.size());
    const auto run = ReadResults(RunEngineOnText(text).plot);
    ASSERT_EQ(run.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
        const std::vector<std::string> stage(lines.begin() + static_cast<long>(starts[s]),
                                             lines.begin() + static_cast<long>(starts[s + 1]));
        const auto single = ReadResults(RunEngineOnText(Alone(stage)).plot);
        ASSERT_EQ(single.size(), 1u);
        EXPECT_GT(std::fabs(single[0].Deflection(0)), 0.0);
        Record({"anchored example with p-y curves, stage " + std::to_string(s + 1) +
                    " against the stage analysed alone",
                "identical results", LargestDifference(run[s], single[0]), 0.0, 0.0});
    }
}

// The short- and long-term example (a cantilever sheet pile in clay, generated p-y curves): the
// long-term problem alone. It begins where the title line comes again.
TEST(StageVerification, LongTermProblemOfTheExampleEqualsItAnalysedAlone) {
    const std::string text = testing::ReadFile(
        testing::SourcePath("examples/short_and_long_term_clay_sheet_pile_english.kv4d"));
    const std::vector<std::string> lines = Lines(text);
    const auto second = std::find(lines.begin() + 1, lines.end(), lines.front());
    ASSERT_NE(second, lines.end());
    const auto run = ReadResults(RunEngineOnText(text).plot);
    ASSERT_EQ(run.size(), 2u);
    const auto single = ReadResults(RunEngineOnText(Alone({second, lines.end()})).plot);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_GT(std::fabs(single[0].Deflection(0)), 0.0);
    Record({"clay sheet-pile example with p-y curves, long term against it analysed alone",
            "identical results", LargestDifference(run[1], single[0]), 0.0, 0.0});
}

// A wall 30 m long (EI = 10⁵ kN·m², 300 increments of 0.1 m) on user p-y curves that are straight
// lines p = −k·y through the origin, k = 10⁴ kN/m², far wider (±1 m) than the wall ever deflects:
// a beam on an elastic (Winkler) foundation. The curves stand at every tenth node from the top;
// the free height 0 joins them all into one chain, so every node between takes the curves'
// stiffness k·h and the two ends half of it, as the foundation's share of each node. With
// β = (k/(4EI))^¼ and β·L = 12 the wall is long (Hetényi 1946): a head load P deflects the head
// by 2Pβ/k and gives the largest moment P/β·e^(−π/4)·sin(π/4) = 0.3224·P/β at x = π/(4β); a
// head couple M0 deflects the head by 2M0β²/k. The stated agreement is the central differences'
// error, of order (β·h)² = 0.16 % at β·h = 0.04, with a margin.
constexpr double kWinklerAgreement = 2e-3;

TestProblem WallOnLinearCurves(const std::string& head_load) {
    TestProblem p;
    p.units = 2;
    p.geometry = "300 0.1 100 1E-05 0";
    p.stiffness = {"0 300 1 100000"};
    p.loads = {head_load};
    p.springs = {};
    p.py_option = 1;
    for (int node = 0; node <= 300; node += 10) {
        p.user_curves.push_back({std::to_string(node) + " 3 1 1", "-1 10000", "0 0", "1 -10000"});
    }
    return p;
}

// The wall on linear curves as the second stage of a staged file, after a first stage that
// loads it with a head couple instead, and analysed alone.
TEST(StageVerification, WallOnLinearSoilSpringsAgainstHetenyiAloneAndAsAStage) {
    const double k = 1.0e4, ei = 1.0e5, load = 50.0, couple = 100.0;
    const double beta = std::pow(k / (4.0 * ei), 0.25);
    const auto largest_moment = [](const verification::ProblemResults& r) {
        double largest = 0.0;
        for (const verification::NodeRow& n : r.nodes) {
            largest = std::max(largest, std::fabs(n.moment));
        }
        return largest;
    };

    TestProblem stage1 = WallOnLinearCurves("1 0 0 0 " + std::to_string(couple) + " 0");
    TestProblem stage2 = WallOnLinearCurves("1 0 0 " + std::to_string(load) + " 0 0");
    stage1.stage_count = stage2.stage_count = 2;
    stage1.continuation = 1;
    stage2.continuation = 2;
    const auto staged = verification::RunAndReadResults(stage1.Text() + stage2.Text());
    const auto alone = verification::RunAndReadResults(
        WallOnLinearCurves("1 0 0 " + std::to_string(load) + " 0 0").Text());
    ASSERT_EQ(staged.size(), 2u);
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(alone[0].nodes.size(), 301u);
    ASSERT_EQ(alone[0].curves.size(), 31u);

    const double head_deflection = 2.0 * load * beta / k;
    const double moment = load / beta * std::exp(-M_PI / 4.0) * std::sin(M_PI / 4.0);
    Record({"wall on linear p-y curves (Winkler), head load P, alone: head deflection", "2·P·β/k",
            alone[0].nodes[0].deflection, head_deflection, kWinklerAgreement});
    Record({"wall on linear p-y curves (Winkler), head load P, alone: largest moment", "0.3224·P/β",
            largest_moment(alone[0]), moment, kWinklerAgreement});
    Record({"wall on linear p-y curves, stage 1, head couple M0: head deflection", "2·M0·β²/k",
            std::fabs(staged[0].nodes[0].deflection), 2.0 * couple * beta * beta / k,
            kWinklerAgreement});
    Record({"wall on linear p-y curves, stage 2, head load P: head deflection", "2·P·β/k",
            staged[1].nodes[0].deflection, head_deflection, kWinklerAgreement});
    Record({"wall on linear p-y curves, stage 2, head load P: largest moment", "0.3224·P/β",
            largest_moment(staged[1]), moment, kWinklerAgreement});
    Record({"wall on linear p-y curves, stage 2 against the same wall analysed alone",
            "identical results", verification::LargestDifference(staged[1], alone[0]), 0.0, 0.0});
}

// A wall on generated, nonlinear p-y curves in two construction stages, each against the reference
// solution of the same difference equations (Newton's method on the whole system), given the
// loads, the supports and the curves the engine used (read from the results file at full
// precision): the engine's iteration, its linearisation of the curves and its recursion along the
// wall must end where the nonlinear equations are satisfied. A sheet pile of EI = 5·10⁴ kN·m²,
// 12 m in 60 increments of 0.2 m, in soft clay (γ = 17 kN/m³, c = 30 kPa, ε50 = 0.01) to 7 m over
// stiff clay without free water (γ = 19, c = 80 kPa, ε50 = 0.005) to the tip, soldier piles of
// b = 0.6 m at 2 m (no group reduction). Stage 1: excavated to 3 m, a head load of 20 kN and an
// earth pressure given as a table rising from 0 at the top to 12 kN/m at 3 m and falling to 0 at
// 6 m. Stage 2: excavated to 5 m, an anchor of 2·10⁴ kN/m at 1 m, the pressure rising to 20 kN/m
// at 5 m and falling to 0 at 8 m. The closure tolerance is 1e-9 m, so the engine's deflections
// may differ from the exact solution by about that; stated 1e-6 of the largest deflection or
// moment.
struct StageLoads {
    double excavation;
    std::vector<std::string> loads, springs;
    std::vector<std::array<double, 2>> pressure;  // depth, F/L
};

TestProblem WallInClayOnGeneratedCurves(const StageLoads& stage) {
    TestProblem p;
    p.units = 2;
    char text[160];
    std::snprintf(text, sizeof text, "60 0.2 100 1E-09 %g", stage.excavation);
    p.geometry = text;
    p.stiffness = {"0 60 1 50000"};
    p.loads = stage.loads;
    p.springs = stage.springs;
    p.earth_pressure_option = 1;
    for (const auto& row : stage.pressure) {
        std::snprintf(text, sizeof text, "%g %g", row[0], row[1]);
        p.pressure.push_back(text);
    }
    p.py_option = 2;
    std::snprintf(text, sizeof text, "%g 2 0.6 100 100 1 1 0", stage.excavation);
    p.soil_block = {text,
                    "0 0 0 0 0 0",
                    "0",
                    "2",
                    "1 7",
                    "17 30 0 0.01 0 0",
                    "17 30 0 0.01 0 0",
                    "3 12",
                    "19 80 0 0.005 0 0",
                    "19 80 0 0.005 0 0"};
    return p;
}

// The same wall for the reference solver: EI spread over nodes 0..60 with half at both ends, the
// head load and the anchor at their nodes, the pressure table interpolated at every node below
// the top and times h (a node below the table's last row takes the value of the node above), and
// the curves the engine used, times h.
verification::ReferenceWall ReferenceFor(const StageLoads& stage, double head_load,
                                         const verification::ProblemResults& used) {
    constexpr int kNodes = 61;
    constexpr double h = 0.2;
    verification::ReferenceWall wall;
    wall.h = h;
    wall.ei.assign(kNodes, 50000.0);
    wall.ei.front() = wall.ei.back() = 25000.0;
    wall.load.assign(kNodes, 0.0);
    wall.spring.assign(kNodes, 0.0);
    wall.load[0] = head_load;
    if (!stage.springs.empty()) {
        wall.spring[5] = 20000.0;
    }
    const auto& rows = stage.pressure;
    const int covered = static_cast<int>(std::lround(rows.back()[0] / h)) + 1;
    for (int i = 1; i < covered && i < kNodes; ++i) {
        const double x = i * h;
        std::size_t r = 1;
        while (r + 1 < rows.size() && rows[r][0] < x) {
            ++r;
        }
        const double t = (x - rows[r - 1][0]) / (rows[r][0] - rows[r - 1][0]);
        wall.load[static_cast<std::size_t>(i)] +=
            h * (rows[r - 1][1] + std::min(t, 1.0) * (rows[r][1] - rows[r - 1][1]));
    }
    for (const verification::CurveRow& c : used.curves) {
        verification::NodeCurve curve{c.node, c.y, c.p};
        for (double& p : curve.p) {
            p *= h;
        }
        wall.chain.push_back(std::move(curve));
    }
    return wall;
}

TEST(StageVerification, StagesOnGeneratedCurvesAgainstAReferenceSolution) {
    const StageLoads stages[] = {
        {3.0, {"1 0 0 20 0 0"}, {}, {{{0.0, 0.0}}, {{3.0, 12.0}}, {{6.0, 0.0}}}},
        {5.0, {}, {"5 5 1 20000 0"}, {{{0.0, 0.0}}, {{5.0, 20.0}}, {{8.0, 0.0}}}},
    };
    const double head_loads[] = {20.0, 0.0};
    std::string text;
    for (int s = 0; s < 2; ++s) {
        TestProblem p = WallInClayOnGeneratedCurves(stages[s]);
        p.stage_count = 2;
        p.continuation = s + 1;
        text += p.Text();
    }
    const auto run = verification::RunAndReadResults(text);
    ASSERT_EQ(run.size(), 2u);
    for (std::size_t s = 0; s < 2; ++s) {
        const verification::ProblemResults& engine = run[s];
        ASSERT_EQ(engine.nodes.size(), 61u);
        ASSERT_EQ(engine.curves.size(), 10u);
        const std::vector<double> w =
            verification::SolveReferenceWall(ReferenceFor(stages[s], head_loads[s], engine));
        // The wall works its curves beyond their first segments on either side of the origin
        // (point 17 of 33), where the curves are no longer straight.
        int beyond_first_segment = 0;
        for (const verification::CurveRow& c : engine.curves) {
            ASSERT_EQ(c.y.size(), 33u);
            const double wc = engine.nodes.at(static_cast<std::size_t>(c.node)).deflection;
            beyond_first_segment += wc > c.y[17] || wc < c.y[15];
        }
        EXPECT_GE(beyond_first_segment, 3) << "stage " << s + 1;
        double deflection = 0.0, moment = 0.0, largest_w = 0.0, largest_m = 0.0;
        for (std::size_t j = 0; j < w.size(); ++j) {
            deflection = std::max(deflection, std::fabs(engine.nodes[j].deflection - w[j]));
            largest_w = std::max(largest_w, std::fabs(w[j]));
            if (j > 0 && j + 1 < w.size()) {
                const double ei = 50000.0;
                const double m = ei * (w[j - 1] - 2.0 * w[j] + w[j + 1]) / (0.2 * 0.2);
                moment = std::max(moment, std::fabs(engine.nodes[j].moment - m));
                largest_m = std::max(largest_m, std::fabs(m));
            }
        }
        const std::string name = "wall in clay on generated p-y curves, stage " +
                                 std::to_string(s + 1) + " against the reference solution: ";
        Record({name + "deflections, largest difference / largest deflection",
                "Newton's method on the same equations", deflection / largest_w, 0.0, 1e-6});
        Record({name + "moments, largest difference / largest moment",
                "Newton's method on the same equations", moment / largest_m, 0.0, 1e-6});
        EXPECT_GT(largest_w, 1e-4) << name;
    }
}

}  // namespace
}  // namespace korval
