// The verification record, beam-column solution: each case against its closed form, the agreement
// measured, and a failure when a case falls outside the agreement docs/VERIFICATION.md states for
// it (figure_table.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/solver/wall_fixture.h"
#include "figure_table.h"
#include "solver/beam_column.h"

namespace korval {
namespace {

using testing::AddCouple;
using testing::AddRange;
using testing::AddSpecified;
using testing::MakeWall;
using testing::W;

using verification::Figure;

void Record(Figure f) {
    verification::Record(verification::Group::kBeamColumn, std::move(f));
}

std::vector<ResultRow> Solve(Problem& p) {
    SolveOnce(p, p.ei, p.load, p.spring, p.deflection);
    return DeriveResults(p, p.ei, p.deflection);
}
const ResultRow& Row(const std::vector<ResultRow>& rows, int node) {
    return rows.at(node + 1);
}

constexpr double kLength = 10.0;
constexpr double kEi = 1.0e5;

// A cantilever 10 long, fixed (deflection and slope zero) at its bottom node, free at the top.
TEST(Verification, CantileverUnderATipLoadAndATipCouple) {
    for (int n : {20, 100}) {
        const double h = kLength / n;
        auto p = MakeWall(n, h);
        AddRange(p->ei, 0, n, kEi);
        AddSpecified(*p, 3, n, 0.0, 0.0);
        p->load[Slot(0)] = 10.0;
        Solve(*p);
        Record({"cantilever, tip load P, top deflection, N = " + std::to_string(n), "P·L³/(3EI)",
                W(*p, 0), 10.0 * std::pow(kLength, 3) / (3.0 * kEi), n == 20 ? 5e-3 : 2e-4});

        auto q = MakeWall(n, h);
        AddRange(q->ei, 0, n, kEi);
        AddSpecified(*q, 3, n, 0.0, 0.0);
        AddCouple(*q, 0, 150.0);
        Solve(*q);
        Record({"cantilever, tip couple T, top deflection, N = " + std::to_string(n), "T·L²/(2EI)",
                std::fabs(W(*q, 0)), 150.0 * kLength * kLength / (2.0 * kEi),
                n == 20 ? 5e-3 : 2e-4});
    }
}

// A beam on rigid supports at both ends with a load at mid-span.
TEST(Verification, SimplySupportedBeamUnderACentralLoad) {
    const int n = 40;
    const double h = kLength / n;
    auto p = MakeWall(n, h);
    AddRange(p->ei, 0, n, kEi);
    AddSpecified(*p, 1, 0, 0.0, 0.0);
    AddSpecified(*p, 1, n, 0.0, 0.0);
    p->load[Slot(n / 2)] = 20.0;
    const auto rows = Solve(*p);
    Record({"simply supported beam, central load P, mid-span deflection", "P·L³/(48EI)",
            W(*p, n / 2), 20.0 * std::pow(kLength, 3) / (48.0 * kEi), 2e-3});
    Record({"simply supported beam, central load P, mid-span moment", "P·L/4",
            std::fabs(Row(rows, n / 2).moment), 20.0 * kLength / 4.0, 1e-9});
}

// A long beam on an elastic foundation (Winkler springs k per unit length) loaded at its free
// end: w(0) = 2·P·β/k with β = (k/(4EI))^¼, the semi-infinite beam of Hetényi.
TEST(Verification, SemiInfiniteBeamOnAnElasticFoundation) {
    const double k = 1.0e4;
    const double beta = std::pow(k / (4.0 * kEi), 0.25);
    const double length = 30.0;  // β·L = 12: the far end no longer matters
    const int n = 300;
    const double h = length / n;
    auto p = MakeWall(n, h);
    AddRange(p->ei, 0, n, kEi);
    AddRange(p->spring, 0, n, k * h);
    p->load[Slot(0)] = 50.0;
    const auto rows = Solve(*p);
    Record({"beam on elastic foundation, end load P, end deflection", "2·P·β/k", W(*p, 0),
            2.0 * 50.0 * beta / k, 1e-2});
    // Largest moment P/β·e^(−π/4)·sin(π/4) = 0.3224·P/β at x = π/(4β).
    double largest = 0.0;
    for (int j = 0; j <= n; ++j) {
        largest = std::max(largest, std::fabs(Row(rows, j).moment));
    }
    Record({"beam on elastic foundation, end load P, largest moment", "0.3224·P/β", largest,
            50.0 / beta * std::exp(-M_PI / 4.0) * std::sin(M_PI / 4.0), 1e-2});
}

// At a node that carries a concentrated load or couple, the moment or shear jumps there; the
// report prints the mean of the values just above and just below the node, because the central
// differences straddle the jump.
TEST(Verification, ValuesAtALoadedNodeAreTheMeanOfThoseAboveAndBelow) {
    const int n = 20;
    const double h = kLength / n;
    // A head couple of 150 on a cantilever: 0 just above the head, 150 just below.
    auto p = MakeWall(n, h);
    AddRange(p->ei, 0, n, kEi);
    AddSpecified(*p, 3, n, 0.0, 0.0);
    AddCouple(*p, 0, 150.0);
    auto rows = Solve(*p);
    Record({"head couple 150: moment printed at node 0", "(0 + 150)/2",
            std::fabs(Row(rows, 0).moment), 75.0, 1e-9});
    Record({"head couple 150: moment printed at node 1", "150", std::fabs(Row(rows, 1).moment),
            150.0, 1e-9});
    // A load of 20 at mid-span of a simply supported beam: shear +10 above, −10 below.
    auto q = MakeWall(n, h);
    AddRange(q->ei, 0, n, kEi);
    AddSpecified(*q, 1, 0, 0.0, 0.0);
    AddSpecified(*q, 1, n, 0.0, 0.0);
    q->load[Slot(n / 2)] = 20.0;
    rows = Solve(*q);
    Record({"central load 20: shear printed at the loaded node", "(10 − 10)/2",
            Row(rows, n / 2).shear, 0.0, 1e-9});
    Record({"central load 20: shear printed a node above it", "10",
            std::fabs(Row(rows, n / 2 - 1).shear), 10.0, 1e-9});
}

}  // namespace
}  // namespace korval
