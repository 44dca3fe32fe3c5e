// Global equilibrium of the wall after the last solution. The bending terms of the difference
// equations are the second difference of the moments, which vanish beyond the wall's ends, so
// over the whole wall they add up to no net force and no net moment: what is left is the balance
// of the external actions. Each node's equation, evaluated with the final deflections, gives the
// force the node is short of; at a restrained node that is the support's reaction, anywhere else it
// should be round-off. Summing the external actions therefore exposes a node that the solution
// pinned without a support.
#include "solver/equilibrium.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "common/record_format.h"
#include "solver/beam_column.h"

namespace korval {
namespace {

bool IsSupportCode(int code) {
    return code >= 2 && code <= 5;
}
bool HoldsDeflection(int code) {
    return code == 2 || code == 4;
}
bool HoldsSlope(int code) {
    return code >= 3 && code <= 5;
}

// What restrains the wall in the last solution decides how its imbalance is explained.
void FindCause(const Problem& problem, const StationArray& spring, EquilibriumCheck& check) {
    const int n = problem.geometry.increments;
    int lateral_nodes = 0;
    int held_node = 0;
    bool rotation_restrained = false;
    for (int j = -1; j <= n + 1; ++j) {
        const int code = problem.boundary_code[Slot(j)];
        if (spring[Slot(j)] != 0.0 || HoldsDeflection(code)) {
            ++lateral_nodes;
            held_node = j;
        }
        if (problem.rotational_spring[Slot(j)] != 0.0 || HoldsSlope(code)) {
            rotation_restrained = true;
        }
    }
    if (lateral_nodes == 0) {
        check.cause = EquilibriumCheck::Cause::kNothingResists;
    } else if (lateral_nodes == 1 && !rotation_restrained) {
        check.cause = EquilibriumCheck::Cause::kHeldAtOneDepth;
        check.held_depth = held_node * problem.geometry.increment_length;
    } else {
        check.cause = EquilibriumCheck::Cause::kCannotBalance;
    }
}

}  // namespace

EquilibriumCheck CheckEquilibrium(const Problem& problem, const StationArray& ei,
                                  const StationArray& load, const StationArray& spring,
                                  const StationArray& deflection) {
    const int n = problem.geometry.increments;
    const double h = problem.geometry.increment_length;
    EquilibriumCheck check;
    if (n < 0 || n > kMaxIncrements || !(h > 0.0)) {
        return check;
    }
    const double h3 = h * h * h;
    // The solution's deflections: nodes beyond −1..N+1 take no part in its equations.
    auto w = [&](int node) { return node >= -1 && node <= n + 1 ? deflection[Slot(node)] : 0.0; };

    double force_magnitudes = 0.0;
    double couple_magnitudes = 0.0;
    double couple_sum = 0.0;
    double force_moment = 0.0;  // Σ x·F over every external force, supports included
    for (int j = -1; j <= n + 1; ++j) {
        const int s = Slot(j);
        const double x = j * h;
        const double applied = problem.load[s];
        const double by_spring = -problem.spring[s] * w(j);
        const double by_soil = (load[s] - problem.load[s]) - (spring[s] - problem.spring[s]) * w(j);
        double by_support = 0.0;
        if (IsSupportCode(problem.boundary_code[s])) {
            const DifferenceRow row = DifferenceRowAt(problem, ei, load, spring, j);
            by_support = (row.a * w(j - 2) + row.b * w(j - 1) + row.c * w(j) + row.d * w(j + 1) +
                          row.e * w(j + 2) - row.f) /
                         h3;
        }
        check.applied_force += applied;
        check.spring_force += by_spring;
        check.soil_force += by_soil;
        check.support_force += by_support;
        force_magnitudes +=
            std::fabs(applied) + std::fabs(by_spring) + std::fabs(by_soil) + std::fabs(by_support);
        force_moment += x * (applied + by_spring + by_soil + by_support);

        // Rotational springs and the axial load enter the equations as a couple U·θ beside the
        // applied couple T (U = h·P + R), θ the central-difference slope.
        const double u = h * problem.axial[s] + problem.rotational_spring[s];
        const double couple = problem.moment[s] + u * (w(j + 1) - w(j - 1)) / (2.0 * h);
        couple_sum += couple;
        couple_magnitudes += std::fabs(couple);
    }
    // A couple T stands for the force pair +T/(2h) above and −T/(2h) below its node, whose
    // moment about the top is −T: forces and couples balance when ΣT − Σx·F vanishes.
    const double length = std::max(n * h, h);
    check.unbalanced_force =
        check.applied_force + check.soil_force + check.spring_force + check.support_force;
    check.unbalanced_moment = couple_sum - force_moment;
    check.force_scale = force_magnitudes + couple_magnitudes / length;
    check.moment_scale = check.force_scale * length;
    if (!std::isfinite(check.unbalanced_force) || !std::isfinite(check.unbalanced_moment) ||
        !std::isfinite(check.force_scale)) {
        return check;  // an overflowed solution: reported as beyond the maximum deflection
    }
    check.made = true;
    check.balanced =
        std::fabs(check.unbalanced_force) <= kEquilibriumTolerance * check.force_scale &&
        std::fabs(check.unbalanced_moment) <= kEquilibriumTolerance * check.moment_scale;
    if (!check.balanced) {
        FindCause(problem, spring, check);
    }
    return check;
}

void WriteEquilibriumVerdict(std::ostream& out, const EquilibriumCheck& check,
                             const UnitLabels& labels) {
    if (!check.made || check.balanced) {
        return;
    }
    using Cause = EquilibriumCheck::Cause;
    if (check.cause == Cause::kNothingResists) {
        WriteRecord(out, "(/, '     ***** WALL NOT IN EQUILIBRIUM -- UNRESTRAINED *****')");
        WriteRecord(out,
                    "('     NO SOIL RESISTANCE, LATERAL SPRING OR SPECIFIED DEFLECTION HOLDS THE "
                    "WALL AGAINST ITS LOADS')");
    } else if (check.cause == Cause::kHeldAtOneDepth) {
        WriteRecord(out, "(/, '     ***** WALL NOT IN EQUILIBRIUM -- UNSTABLE *****')");
        WriteRecord(out,
                    "('     THE WALL IS HELD AT ONE DEPTH ONLY, X =', E10.3, A3, ', AND IS FREE "
                    "TO ROTATE ABOUT IT')",
                    {check.held_depth, labels.length});
    } else {
        WriteRecord(out, "(/, '     ***** WALL NOT IN EQUILIBRIUM -- UNSTABLE *****')");
        WriteRecord(out,
                    "('     THE SOIL RESISTANCE, SPRINGS AND SUPPORTS LEAVE PART OF THE WALL FREE "
                    "TO MOVE (A NODE WITHOUT STIFFNESS, OR SOIL THAT HAS YIELDED)')");
    }
    WriteRecord(out,
                "('     UNBALANCED FORCE =', E10.3, A4, '    UNBALANCED MOMENT =', E10.3, 1X, "
                "A3, A1, A2)",
                {check.unbalanced_force, labels.force, check.unbalanced_moment, labels.short_force,
                 "-", labels.short_length});
    WriteRecord(out,
                "('     THESE RESULTS ARE NO SOLUTION OF THE WALL: ADD SOIL RESISTANCE, SPRINGS OR "
                "SPECIFIED DEFLECTIONS')");
}

std::string EquilibriumVerdictLine(const EquilibriumCheck& check, const UnitLabels& labels) {
    std::ostringstream lines;
    WriteEquilibriumVerdict(lines, check, labels);
    // A blank line, "***** WALL NOT IN EQUILIBRIUM -- <VERDICT> *****", then the reason.
    std::istringstream in(lines.str());
    std::string blank, heading, reason;
    if (!std::getline(in, blank) || !std::getline(in, heading) || !std::getline(in, reason)) {
        return {};
    }
    const std::string marker = "-- ";
    std::string verdict = heading.substr(heading.find(marker) + marker.size());
    verdict = verdict.substr(0, verdict.find(' '));
    for (char& c : verdict) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return verdict + ": " + reason.substr(reason.find_first_not_of(' '));
}

}  // namespace korval
