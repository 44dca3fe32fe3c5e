// Earth pressure onto the wall.
#include "driver/earth_pressure_loading.h"

#include <algorithm>
#include <cmath>

#include "common/analysis_stop.h"
#include "common/case_insensitive_file.h"
#include "common/free_format_reader.h"
#include "common/node_rounding.h"
#include "common/scratch_file.h"
#include "driver/input_echo.h"
#include "soil/surcharge.h"

namespace korval {

std::vector<PressurePlotRow> LoadGeneratedPressure(RunContext& ctx) {
    Problem& pb = ctx.problem;
    const auto path = FindFileIgnoringCase(ctx.work_dir, "BMWALL.001");
    if (!path) {
        throw AnalysisStop::ErrorStop("ERROR STOP -- THE PRESSURE FILE BMWALL.001 WAS NOT WRITTEN");
    }
    std::string& text = ScratchText();
    ReadScratchFile(*path, text);
    FreeFormatReader in(text, "PRESSURE FILE BMWALL.001");
    in.BeginRecord("1");
    const int count = in.ReadInteger();
    if (count < 0 || count > kMaxPressureRows) {
        throw AnalysisStop::StorageStop();
    }
    const double wa = pb.soil.wall.width_active;
    for (int k = 0; k < count; ++k) {
        in.BeginRecord(std::to_string(k + 2));
        PressureRow& row = pb.pressure[static_cast<std::size_t>(k)];
        row.depth = in.ReadReal();
        row.total = in.ReadReal() * wa;
        row.soil = in.ReadReal() * wa;
        row.surcharge = in.ReadReal() * wa;
        pb.pressure_count = k + 1;
    }

    // Long tables are thinned for the report and the graphs: one row in six (inches) or in four
    // (0.05 m steps), always with the last.
    int step = 1;
    if (count > 50 && pb.control.units_code == 1) {
        step = 6;
    } else if (count > 50 && pb.control.units_code == 2) {
        step = 4;
    }
    std::vector<PressurePlotRow> shown;
    for (int k = 0; k < count; ++k) {
        if (k % step == 0 || k == count - 1) {
            const PressureRow& row = pb.pressure[static_cast<std::size_t>(k)];
            echo::WritePressureRow(*ctx.report, row.depth, row.total);
            shown.push_back(PressurePlotRow{row.depth, row.total, row.soil, row.surcharge});
        }
    }
    pb.active_pressure_at_excavation = count > 0 ? pb.pressure[static_cast<std::size_t>(count - 1)].total : 0.0;
    const double h = pb.geometry.increment_length;
    for (int k = 0; k < count; ++k) {
        pb.pressure[static_cast<std::size_t>(k)].total *= h;
    }
    return shown;
}

std::vector<PressurePlotRow> PrepareUserPressure(RunContext& ctx) {
    Problem& pb = ctx.problem;
    const double h = pb.geometry.increment_length;
    const double wa = pb.soil.wall.width_active;
    const bool surcharged = pb.soil.surcharge_count > 0;
    std::vector<PressurePlotRow> rows;
    for (int k = 0; k < pb.pressure_count; ++k) {
        PressureRow& row = pb.pressure[static_cast<std::size_t>(k)];
        row.surcharge = surcharged ? LateralSurchargePressure(pb.soil, pb.geometry.free_height, row.depth) * wa : 0.0;
        const double total = row.soil + row.surcharge;
        rows.push_back(PressurePlotRow{row.depth, total, row.soil, row.surcharge});
        row.total = total * h;
    }
    return rows;
}

void DistributePressureOntoNodes(Problem& pb) {
    const int count = pb.pressure_count;
    if (count == 0) {
        return;
    }
    const double h = pb.geometry.increment_length;
    const double tolerance = 1e-9 * h;
    const auto& rows = pb.pressure;
    const auto row = [&rows](int k) -> const PressureRow& { return rows[static_cast<std::size_t>(k)]; };
    const int last_node = NearestNode(row(count - 1).depth, h);  // M − 1
    const int highest_stored = pb.geometry.increments + 3;
    double value = 0.0;
    // The first row whose depth is not less than the node's; the nodes go down, so it only moves on.
    int r = 0;
    for (int i = 1; i <= last_node; ++i) {
        const double depth = i * h;
        while (r < count && row(r).depth < depth - tolerance) {
            ++r;
        }
        // A node below the table keeps the value of the node above it.
        if (r < count) {
            const PressureRow& below = row(r);
            // Above the first row the pressure rises from zero at the top of the wall.
            const double above_depth = r > 0 ? row(r - 1).depth : 0.0;
            const double above_value = r > 0 ? row(r - 1).total : 0.0;
            const double span = below.depth - above_depth;
            value = std::fabs(span) <= tolerance
                        ? below.total
                        : above_value + (below.total - above_value) * (depth - above_depth) / span;
        }
        if (i > highest_stored) {
            // Beyond the stored nodes: a load there would act below the wall's end.
            if (value != 0.0) {
                throw AnalysisStop::ErrorStop("ERROR -- NON-ZERO TABLE 4 DATA BEYOND END");
            }
            if (r == count) {
                break;  // the zero of this node holds for every node below the table
            }
            // The pressure is linear down to row r: zero at this node and at the last node above
            // that row means zero at every node between, so go on with that last node. A table
            // reaching far below the wall is then passed over in a few steps.
            const double piece_end =
                std::min(std::floor((row(r).depth + tolerance) / h), static_cast<double>(last_node));
            if (piece_end - 1.0 > i) {
                i = static_cast<int>(piece_end) - 1;
            }
            continue;
        }
        pb.load[static_cast<std::size_t>(Slot(i))] += value;
    }
}

}  // namespace korval
