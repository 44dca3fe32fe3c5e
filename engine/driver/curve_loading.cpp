// Soil-resistance curves into the solver's storage.
#include "driver/curve_loading.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/analysis_stop.h"
#include "common/case_insensitive_file.h"
#include "common/free_format_reader.h"
#include "common/node_rounding.h"
#include "common/scratch_file.h"
#include "driver/input_echo.h"
#include "soil/py_assembly.h"
#include "soil/py_framework.h"
#include "solver/plot_data_writer.h"

namespace korval {

namespace {

// Throws an error stop when a curve's node lies outside the nodes the solver stores, -3 to
// increments + 3, naming `what` and both limits; with 40 increments, node 44 or node -4 stops the
// analysis.
void CheckCurveNode(const Problem& pb, int node, const char* what) {
    const int highest = pb.geometry.increments + 3;
    if (node < -3 || node > highest) {
        throw AnalysisStop::ErrorStop(std::string("ERROR STOP -- ") + what + " AT NODE " + std::to_string(node) +
                                      " OUTSIDE THE STORED NODES -3 TO " + std::to_string(highest));
    }
}

// The curve as loaded, p still per unit length, for a caller that asked for every result.
void KeepCurveUsed(RunContext& ctx, const SoilCurve& curve, bool user) {
    if (ProblemDetails* details = CurrentDetails(ctx.details)) {
        // Only the first point_count entries of the fixed-size arrays belong to this curve, so
        // just those are copied.
        const auto n = static_cast<std::ptrdiff_t>(curve.point_count);
        details->curves.push_back(CurveUsed{user,
                                            curve.depth,
                                            curve.first_node,
                                            {curve.y.begin(), curve.y.begin() + n},
                                            {curve.p.begin(), curve.p.begin() + n}});
    }
}

// The solver linearises a curve segment by segment, as a slope and an intercept (see
// LinearizeCurve). Two points so close in deflection that the slope between them overflows — a
// slipped exponent in a point, a multiplier or a soil value — would turn into values that are not
// numbers inside the solution, so such a curve stops the analysis here, named.
void CheckSegmentsFinite(const SoilCurve& curve, bool user) {
    // The clamp keeps a negative or oversized point count from indexing outside the arrays; with
    // fewer than two points the loop does nothing.
    const int count = std::clamp(curve.point_count, 0, kMaxCurvePoints);
    for (int j = 1; j < count; ++j) {
        const double y1 = curve.y[static_cast<std::size_t>(j - 1)];
        const double y2 = curve.y[static_cast<std::size_t>(j)];
        // Equal deflections are passed over here; only pairs with distinct deflections have their
        // slope tested.
        if (y2 == y1) {
            continue;
        }
        const double p1 = curve.p[static_cast<std::size_t>(j - 1)];
        // The slope of p against y with its sign turned: y1 = 0.1, p1 = -5, y2 = 0.2, p2 = -8
        // gives -(-3)/0.1 = 30, and the intercept 30 · 0.1 - 5 = -2.
        const double stiffness = -(curve.p[static_cast<std::size_t>(j)] - p1) / (y2 - y1);
        // Both the slope and the intercept built from it must be finite, since the solver uses
        // both; an infinite slope can also make the intercept infinite or not a number.
        if (std::isfinite(stiffness) && std::isfinite(stiffness * y1 + p1)) {
            continue;
        }
        // The points are numbered from 1 in the message, so the zero-based pair j-1, j is shown as
        // j and j+1.
        const std::string points =
            " HAS POINTS " + std::to_string(j) + " AND " + std::to_string(j + 1) +
            " SO CLOSE IN DEFLECTION THAT THE SLOPE BETWEEN THEM IS NOT A FINITE NUMBER: ";
        // A user curve is named by its node and a generated one by its depth, each with the input
        // to look at.
        throw AnalysisStop::ErrorStop(
            user ? "ERROR STOP -- THE USER P-Y CURVE AT NODE " + std::to_string(curve.first_node) +
                       points + "CHECK THE POINTS AND MULTIPLIERS OF THAT CURVE"
                 : "ERROR STOP -- THE GENERATED P-Y CURVE AT DEPTH " + MessageNumber(curve.depth) +
                       points +
                       "CHECK THE SOIL VALUES OF ITS LAYER AND THE P-Y MODIFICATION FACTORS");
    }
}

}  // namespace

void LoadCurveFile(RunContext& ctx) {
    Problem& pb = ctx.problem;
    // The name is matched ignoring case in the run folder, and a missing file stops the analysis
    // before anything is read.
    const auto path = FindFileIgnoringCase(ctx.work_dir, "SOILDATA");
    if (!path) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- THE CURVE FILE SOILDATA WAS NOT WRITTEN");
    }
    // The per-thread buffer is refilled rather than a new one allocated for this file.
    std::string& text = ScratchText();
    ReadScratchFile(*path, text);
    FreeFormatReader in(text, "CURVE FILE SOILDATA");
    in.BeginRecord("1");
    const int count = in.ReadInteger();
    if (ctx.console) {
        *ctx.console << " NUMBER OF P-Y CURVES = " << count << '\n';
    }
    // The heading goes to the plot-data file before the count is checked, so it is written even
    // when the count stops the run or is zero.
    WriteCurveSectionHeading(*ctx.plot, pb.control.units_code, count);
    if (count > kMaxCurves) {
        throw AnalysisStop::StorageStop();
    }
    // With no curves, the report gets the empty-table marker, and curve_count is left as it was.
    if (count <= 0) {
        echo::WriteEmptyMarker(*ctx.report);
        return;
    }
    const int user_count = pb.user_curve_count;
    const double h = pb.geometry.increment_length;
    for (int i = 0; i < count; ++i) {
        SoilCurve& curve = pb.curves[static_cast<std::size_t>(i)];
        // The file lists user curves first: with user_count 2 and count 5, curves 0 and 1 are user
        // curves and 2 to 4 generated.
        const bool user = i < user_count;
        const std::string record = "CURVE " + std::to_string(i + 1);
        in.BeginRecord(record);
        int file_points = 0;
        if (user) {
            const int node = in.ReadInteger();
            file_points = in.ReadInteger();
            CheckCurveNode(pb, node, "A USER P-Y CURVE");
            if (file_points < 0 || file_points > kMaxCurvePoints) {
                throw AnalysisStop::StorageStop();
            }
            // A user curve from the curve file always stands alone (continuation 0), while a
            // generated one below is set to join the next.
            curve.first_node = curve.last_node = node;
            curve.depth = node * h;
            curve.continuation = 0;
        } else {
            curve.depth = in.ReadReal();
            in.ReadInteger();  // a generated curve is always its two 17-point branches
            file_points = kGeneratedFilePoints;
            // A generated curve's node is the one nearest its depth; its depth keeps the value
            // read.
            const int node = NearestNode(curve.depth, h);
            CheckCurveNode(pb, node, "A GENERATED P-Y CURVE");
            curve.first_node = curve.last_node = node;
            curve.continuation = 1;
        }
        // Zeroed and sized for a generated curve's two branches.
        std::array<double, kGeneratedFilePoints> y_file{};
        std::array<double, kGeneratedFilePoints> p_file{};
        // Each point is a record of its own, with p before y.
        for (int j = 0; j < file_points; ++j) {
            in.BeginRecord(record);
            in.ReadInteger();  // point number
            p_file[static_cast<std::size_t>(j)] = in.ReadReal();
            y_file[static_cast<std::size_t>(j)] = in.ReadReal();
        }
        if (user) {
            // The generator wrote the user's points with their multipliers applied.
            curve.point_count = file_points;
            for (int j = 0; j < file_points; ++j) {
                curve.y[static_cast<std::size_t>(j)] = y_file[static_cast<std::size_t>(j)];
                curve.p[static_cast<std::size_t>(j)] = p_file[static_cast<std::size_t>(j)];
            }
        } else {
            // The two branches are assembled into kAssembledPoints points, which replace the
            // file's points.
            const AssembledCurve assembled = AssembleBranchesIntoCurve(y_file, p_file);
            curve.point_count = kAssembledPoints;
            std::copy(assembled.y.begin(), assembled.y.end(), curve.y.begin());
            std::copy(assembled.p.begin(), assembled.p.end(), curve.p.begin());
        }
        const auto n = static_cast<std::size_t>(curve.point_count);
        // The plot-data file gets p per unit length, before the scaling below. The last argument
        // is true only when the problem has no user curves at all.
        WriteCurve(*ctx.plot, curve.depth, std::span<const double>(curve.y.data(), n),
                   std::span<const double>(curve.p.data(), n), user_count == 0);
        KeepCurveUsed(ctx, curve, user);
        // p is scaled by the increment length, as the pressure totals are: p = 200 with h = 0.5 is
        // stored as 100.
        for (std::size_t j = 0; j < n; ++j) {
            curve.p[j] *= h;
        }
        // Checked after scaling, because these are the values the solver linearises.
        CheckSegmentsFinite(curve, user);
        // Advanced only after a curve is fully stored, so a stop partway leaves the count of
        // finished curves.
        pb.curve_count = i + 1;
    }
}

int UserCurveContinuation(int node, const Geometry& g) {
    // The tolerance is 1e-9 · h. With h = 0.5 and a free height of 5.0, node 10 gives 5.0 ≥ 5.0 -
    // 5e-10, so 1; node 9 gives 4.5, so 0.
    return node * g.increment_length >= g.free_height - 1e-9 * g.increment_length ? 1 : 0;
}

void KeepUserCurves(RunContext& ctx) {
    Problem& pb = ctx.problem;
    const Geometry& g = pb.geometry;
    const double h = g.increment_length;
    WriteCurveSectionHeading(*ctx.plot, pb.control.units_code, pb.user_curve_count);
    for (int c = 0; c < pb.user_curve_count; ++c) {
        const UserCurveInput& u = pb.user_curves[static_cast<std::size_t>(c)];
        SoilCurve& curve = pb.curves[static_cast<std::size_t>(c)];
        // Each user curve sits on a single node, so its first and last node are the same.
        curve.first_node = curve.last_node = u.node;
        curve.point_count = u.point_count;
        curve.depth = u.node * h;
        curve.continuation = UserCurveContinuation(u.node, g);
        for (int j = 0; j < u.point_count; ++j) {
            // Each point is multiplied by its curve's own multipliers: y = 0.01 with a y
            // multiplier of 2 is kept as 0.02.
            curve.y[static_cast<std::size_t>(j)] = u.y[static_cast<std::size_t>(j)] * u.y_multiplier;
            curve.p[static_cast<std::size_t>(j)] = u.p[static_cast<std::size_t>(j)] * u.p_multiplier;
        }
        const auto n = static_cast<std::size_t>(curve.point_count);
        WriteCurve(*ctx.plot, curve.depth, std::span<const double>(curve.y.data(), n),
                   std::span<const double>(curve.p.data(), n), false);
        KeepCurveUsed(ctx, curve, true);
        for (std::size_t j = 0; j < n; ++j) {
            curve.p[j] *= h;
        }
        CheckSegmentsFinite(curve, true);
        pb.curve_count = c + 1;
    }
}

}  // namespace korval
