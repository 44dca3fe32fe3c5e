// Engine time of the beam-column solution: one linear solution of a 300-increment wall, and the
// full nonlinear analysis of an anchored wall with 60 soil-resistance curves (monitor rows and
// results section formatted into a stream that discards them, so no file writing is timed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

#include "common/run_context.h"
#include "solver/beam_column.h"
#include "solver/iteration.h"
#include "solver/results_report.h"

namespace korval {
namespace {

constexpr int kIncrements = 300;
constexpr double kH = 0.05;           // m: a 15 m wall
constexpr int kExcavationNode = 180;  // 9 m free height
constexpr int kCurveCount = 60;       // one curve every second node below the excavation

void AddRange(StationArray& values, int from, int to, double value) {
    for (int node = from; node <= to; ++node) {
        values[Slot(node)] += (node == from || node == to) ? 0.5 * value : value;
    }
}

// An anchored sheet-pile wall in SI units: active pressure growing with depth down to the
// excavation, one anchor 1.5 m below the top, soil springs below the excavation from 33-point
// curves of the usual hyperbolic-tangent shape, stiffer and stronger with depth.
std::unique_ptr<Problem> AnchoredWall() {
    auto problem = std::make_unique<Problem>();
    Geometry& g = problem->geometry;
    g.increments = kIncrements;
    g.increment_length = kH;
    g.max_deflection = 10.0;
    g.closure_tolerance = 1e-7;
    problem->labels = UnitLabelsFor(2);
    problem->boundary_code.fill(1);
    AddRange(problem->ei, 0, kIncrements, 60000.0);  // kN·m²
    for (int node = 1; node <= kExcavationNode; ++node) {
        problem->load[Slot(node)] = 18.0 * 0.33 * node * kH * kH;  // γ·Ka·x, times h (kN)
    }
    problem->spring[Slot(30)] = 30000.0;  // anchor, kN/m
    for (int c = 0; c < kCurveCount; ++c) {
        SoilCurve& curve = problem->curves[problem->curve_count++];
        const int node = kExcavationNode + 2 * c;
        curve.first_node = curve.last_node = node;
        curve.continuation = 1;
        curve.point_count = 33;
        const double depth = (node - kExcavationNode) * kH + 0.1;
        const double pu = 150.0 * depth;  // kN/m
        const double y50 = 0.01;          // m
        for (int i = 0; i < 33; ++i) {
            const double y = 0.2 * std::pow((i - 16) / 16.0, 3);
            curve.y[i] = y;
            curve.p[i] = -pu * std::tanh(y / y50) * kH;
        }
    }
    return problem;
}

void BM_SolveOnce(benchmark::State& state) {
    auto problem = AnchoredWall();
    for (int node = kExcavationNode; node <= kIncrements; ++node) {
        problem->spring[Slot(node)] += 5000.0 * kH;
    }
    StationArray deflection{};
    for (auto _ : state) {
        const SolveCounts counts =
            SolveOnce(*problem, problem->ei, problem->load, problem->spring, deflection);
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(deflection);
    }
}
BENCHMARK(BM_SolveOnce)->Unit(benchmark::kMicrosecond);

// range(0): 0 the wall as it is (iterations until closure); 1 a tolerance below zero, which
// keeps every node open so that the run takes all 100 iterations; 2 a cracking section, whose
// secant stiffness needs many iterations.
void BM_FullAnalysis(benchmark::State& state) {
    const auto wall = AnchoredWall();
    if (state.range(0) == 1) {
        wall->geometry.closure_tolerance = -1.0;
    }
    if (state.range(0) == 2) {
        // A section that cracks above 100 kN·m and halves its rigidity by 300 kN·m.
        MomentEiCurve& curve = wall->moment_ei[wall->moment_ei_count++];
        curve.from_node = 0;
        curve.to_node = kIncrements;
        curve.point_count = 3;
        curve.moment[0] = 0.0;
        curve.moment[1] = 100.0;
        curve.moment[2] = 300.0;
        curve.ei[0] = curve.ei[1] = 60000.0;
        curve.ei[2] = 30000.0;
    }
    std::ostream discard(nullptr);
    auto ctx = std::make_unique<RunContext>();
    ctx->report = &discard;
    ctx->notes = &discard;
    ctx->plot = &discard;
    ctx->problem = *wall;
    for (auto _ : state) {
        ctx->problem.deflection.fill(0.0);
        IterateProblem(*ctx);
        benchmark::DoNotOptimize(ctx->problem.results.data());
    }
    state.counters["iterations"] = ctx->problem.outcome.iterations;
    state.counters["top_deflection_mm"] = 1000.0 * ctx->problem.deflection[Slot(0)];
    state.counters["off_curve"] = ctx->problem.outcome.off_curve ? 1 : 0;
    double max_moment = 0.0;
    for (const ResultRow& row : ctx->problem.results) {
        max_moment = std::max(max_moment, std::fabs(row.moment));
    }
    state.counters["max_moment"] = max_moment;
}
BENCHMARK(BM_FullAnalysis)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The results section alone (301 table rows), the fixed part of every analysis.
void BM_PrintResults(benchmark::State& state) {
    auto ctx = std::make_unique<RunContext>();
    std::ostream discard(nullptr);
    ctx->report = &discard;
    ctx->notes = &discard;
    ctx->plot = &discard;
    ctx->problem = *AnchoredWall();
    IterateProblem(*ctx);
    for (auto _ : state) {
        PrintResults(discard, ctx->problem.outcome, ctx->problem.labels, ctx->problem.results);
    }
}
BENCHMARK(BM_PrintResults)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
