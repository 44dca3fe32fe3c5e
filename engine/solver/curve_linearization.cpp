// Piecewise-linear p-y curves in the linear wall solution. Within one iteration each curve acts as
// the tangent of the segment holding the node's current deflection; the iteration moves the
// deflections until every node sits on the segment it was linearised on.
#include "solver/curve_linearization.h"

#include <algorithm>

#include "common/analysis_stop.h"

namespace korval {

LinearizedCurve LinearizeCurve(const SoilCurve& curve, double w, bool& off_curve) {
    const int count = std::clamp(curve.point_count, 0, kMaxCurvePoints);
    if (count < 2) {
        off_curve = true;
        return {};
    }
    int upper = count - 1;  // the segment is (upper − 1, upper), zero-based
    if (count == 2) {
        off_curve = true;
    } else {
        const auto first_at_or_above = std::find_if(curve.y.begin() + 1, curve.y.begin() + count,
                                                    [w](double y) { return w <= y; });
        if (first_at_or_above == curve.y.begin() + count) {
            off_curve = true;  // above the last point: last segment extended
        } else {
            upper = static_cast<int>(first_at_or_above - curve.y.begin());
            if (w < curve.y[upper] && w < curve.y[0]) {
                off_curve = true;  // below the first point: first segment extended
            }
        }
    }
    const double y1 = curve.y[upper - 1];
    const double y2 = curve.y[upper];
    if (y2 == y1) {
        return {};  // a vertical step carries no resistance of its own
    }
    const double p1 = curve.p[upper - 1];
    const double p2 = curve.p[upper];
    const double stiffness = -(p2 - p1) / (y2 - y1);
    return {stiffness, stiffness * y1 + p1};
}

namespace {

// The highest node the station arrays hold. Nodes −3 and −2 take part in no equation, but a curve
// placed there is still evaluated at their (zero) deflection, so that it reports itself off its
// curve like any other; what it adds there acts on nothing.
constexpr int kTopStoredNode = -3;

// One curve's share of a node's linearised resistance.
struct Share {
    int curve = -1;
    double weight = 0.0;
};

// Where the linearised curves go: the working loads and springs, and the record of what each
// node 0..N received when one is kept.
struct Receivers {
    StationArray& load;
    StationArray& spring;
    std::vector<NodeSpring>* used;

    void Add(int node, const LinearizedCurve& value, double factor, Share a, Share b = {},
             bool beyond = false) {
        load[Slot(node)] += factor * value.force;
        spring[Slot(node)] += factor * value.stiffness;
        if (used != nullptr && node >= 0 && node < static_cast<int>(used->size())) {
            NodeSpring& s = (*used)[static_cast<std::size_t>(node)];
            s.force += factor * value.force;
            s.stiffness += factor * value.stiffness;
            s.beyond = s.beyond || beyond;
            for (const Share& share : {a, b}) {
                if (share.curve >= 0) {
                    s.AddCurve(share.curve, factor * share.weight);
                }
            }
        }
    }
};

// Curve `upper` at node `from` and curve `lower` at node `to` (to > from), interpolated linearly
// between them at every node's own deflection; halves at both end nodes, so that pairs meeting at
// a node add up to one full curve there. Nodes below the wall's bottom node are cut off.
void ApplyPair(const Problem& problem, int upper_index, int lower_index, int from, int to,
               const StationArray& deflection, Receivers& out, bool& off_curve) {
    const SoilCurve& upper = problem.curves[static_cast<std::size_t>(upper_index)];
    const SoilCurve& lower = problem.curves[static_cast<std::size_t>(lower_index)];
    const int n = problem.geometry.increments;
    if (from >= n) {
        return;
    }
    const int end = std::min(to, n);
    if (end < kTopStoredNode) {
        return;
    }
    const double span = static_cast<double>(to - from);
    LinearizedCurve at_from;
    LinearizedCurve at_end;
    double t_end = 0.0;
    for (int node = std::max(from, kTopStoredNode); node <= end; ++node) {
        const double w = deflection[Slot(node)];
        bool beyond = false;
        const LinearizedCurve a = LinearizeCurve(upper, w, beyond);
        const LinearizedCurve b = LinearizeCurve(lower, w, beyond);
        off_curve = off_curve || beyond;
        const double t = (node - from) / span;
        const LinearizedCurve value{a.stiffness + t * (b.stiffness - a.stiffness),
                                    a.force + t * (b.force - a.force)};
        out.Add(node, value, 1.0, {upper_index, 1.0 - t}, {lower_index, t}, beyond);
        if (node == from) {
            at_from = value;
        }
        if (node == end) {
            at_end = value;
            t_end = t;
        }
    }
    if (from >= kTopStoredNode) {
        out.Add(from, at_from, -0.5, {upper_index, 1.0});
    }
    out.Add(end, at_end, -0.5, {upper_index, 1.0 - t_end}, {lower_index, t_end});
}

}  // namespace

void ApplySoilCurves(const Problem& problem, const StationArray& deflection, StationArray& load,
                     StationArray& spring, bool& off_curve, std::vector<NodeSpring>* used) {
    Receivers out{load, spring, used};
    const int n = problem.geometry.increments;
    bool chain_open = false;
    bool start_unpaired = false;  // the chain's start only opened it and has acted nowhere yet
    int start = 0;                // the curve at the top of the open chain
    int start_node = 0;           // its node
    // A curve acting alone, in full at its node; nothing below the wall's bottom node.
    auto apply_alone = [&](int index, int node) {
        if (node <= n && node >= kTopStoredNode) {
            bool beyond = false;
            const LinearizedCurve value = LinearizeCurve(
                problem.curves[static_cast<std::size_t>(index)], deflection[Slot(node)], beyond);
            off_curve = off_curve || beyond;
            out.Add(node, value, 1.0, {index, 1.0}, {}, beyond);
        }
    };
    const int curve_count = std::min(problem.curve_count, kMaxCurves);
    for (int c = 0; c < curve_count; ++c) {
        const SoilCurve& curve = problem.curves[c];
        if (!chain_open) {
            start = c;
            start_node = curve.first_node;
            if (curve.continuation > 0) {
                chain_open = true;  // the curve only opens the chain; it acts with the next one
                start_unpaired = true;
                continue;
            }
        }
        const int span = curve.last_node - start_node;
        if (span < 0) {
            throw AnalysisStop::ErrorStop("ERROR STOP -- STATIONS NOT IN ORDER");
        }
        if (span == 0 && c > start) {
            continue;  // a second curve at the chain's start node: passed over, the chain unchanged
        }
        if (span > 0) {
            ApplyPair(problem, start, c, start_node, curve.last_node, deflection, out, off_curve);
        } else {
            apply_alone(c, start_node);
        }
        start_unpaired = false;
        chain_open = curve.continuation > 0;
        if (chain_open) {
            start = c;
            start_node = curve.last_node;
        }
    }
    // A chain opened by the list's last curve (or by one followed only by curves at its own
    // node) has no partner to interpolate towards. Left alone, the soil it describes would be
    // dropped without a word; it acts as a curve standing alone instead.
    if (chain_open && start_unpaired) {
        apply_alone(start, start_node);
    }
}

}  // namespace korval
