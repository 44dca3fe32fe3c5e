// Placeholder until the p-y generator lands: the curve file holds the user curves only.
#include "soil/soil_resistance.h"

#include <fstream>

#include "common/case_insensitive_file.h"
#include "common/record_format.h"

namespace korval {

void GenerateSoilResistanceCurves(RunContext& ctx) {
    const Problem& pb = ctx.problem;
    std::ofstream out(PrepareFileForCreation(ctx.work_dir, "soildata"));
    out << pb.user_curve_count << '\n';
    for (int c = 0; c < pb.user_curve_count; ++c) {
        const UserCurveInput& u = pb.user_curves[static_cast<std::size_t>(c)];
        out << u.node << ' ' << u.point_count << '\n';
        for (int j = 0; j < u.point_count; ++j) {
            out << j + 1 << ' ' << FormatFullPrecision(u.p[static_cast<std::size_t>(j)] * u.p_multiplier)
                << ' ' << FormatFullPrecision(u.y[static_cast<std::size_t>(j)] * u.y_multiplier) << '\n';
        }
    }
}

}  // namespace korval
