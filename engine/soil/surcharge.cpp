// Lateral surcharge pressure of point, line and strip loads, and the surcharge report section.
#include "soil/surcharge.h"

#include <cmath>
#include <string>

#include "common/analysis_stop.h"
#include "common/record_format.h"
#include "soil/earth_pressure_report.h"

namespace korval {
namespace {

// The constants of the published forms as the method states them: π to four decimals and the
// strip factor 2/π rounded to 0.6366.
constexpr double kPi = 3.1416;
constexpr double kStripFactor = 0.6366;

// Beyond m = 0.4 a load is far enough from the wall for the elastic form; nearer, the pressure no
// longer grows as the load approaches and the form with the fixed m = 0.4 applies. A load entered
// at exactly 0.4·H takes the near-wall form even when X/H rounds to just above 0.4 (2.24/5.6).
constexpr double kNearWallRatio = 0.4;
constexpr double kRatioNoise = 1.0e-9;

bool NearWall(double m) {
    return m <= kNearWallRatio + kRatioNoise;
}

constexpr int kGridPoints = 50;
constexpr double kGridSpacing = 0.02;  // fraction of H between grid points

bool HasSurchargeRows(const SoilInput& soil) {
    return soil.surcharge_count > 0;
}

int RowCount(const SoilInput& soil) {
    return soil.surcharge_count < kMaxSurchargeLoads ? soil.surcharge_count : kMaxSurchargeLoads;
}

}  // namespace

void StopForSurchargeWithoutFreeHeight() {
    throw AnalysisStop::GeneratorStop(
        "5",
        "Surcharge loads act on the backfill, but the free height of the wall is 0 or less:\n"
        "their lateral pressure is scaled by the free height and cannot be computed.\n"
        "Enter a positive free height of the wall or remove the surcharge loads.");
}

double SurchargeLoadPressure(const SurchargeLoad& load, double free_height, double depth) {
    const double h = free_height;
    const double m = load.distance / h;
    const double n = depth / h;
    switch (load.kind) {
        case 1: {  // point load Q (F)
            const double q = load.magnitude / (h * h);
            if (NearWall(m)) {
                const double d = 0.16 + n * n;
                return 0.28 * q * n * n / (d * d * d);
            }
            const double d = m * m + n * n;
            return 1.77 * q * m * m * n * n / (d * d * d);
        }
        case 2: {  // line load qL (F/L)
            const double q = load.magnitude / h;
            if (NearWall(m)) {
                const double d = 0.16 + n * n;
                return 0.203 * q * n / (d * d);
            }
            const double d = m * m + n * n;
            return (4.0 / kPi) * q * m * m * n / (d * d);
        }
        case 3: {  // strip load qS (F/L²) of width W centred at X
            const double near_edge = std::atan2(load.distance - load.width / 2.0, depth);
            const double far_edge = std::atan2(load.distance + load.width / 2.0, depth);
            const double beta = far_edge - near_edge;
            const double alpha = (far_edge + near_edge) / 2.0;
            return kStripFactor * load.magnitude * (beta - std::sin(beta) * std::cos(2.0 * alpha));
        }
        default:
            return 0.0;
    }
}

double LateralSurchargePressure(const SoilInput& soil, double free_height, double depth) {
    if (!HasSurchargeRows(soil)) {
        return 0.0;
    }
    if (!(free_height > 0.0)) {
        StopForSurchargeWithoutFreeHeight();
    }
    // The deepest grid point strictly above the depth; the small allowance keeps a depth that lies
    // on the grid from depending on rounding noise in the depth or in k·0.02·H.
    const double limit = depth - 1.0e-9 * free_height;
    int k = kGridPoints;
    while (k >= 1 && !(k * kGridSpacing * free_height < limit)) {
        --k;
    }
    if (k < 1) {
        return 0.0;
    }
    const double grid_depth = k * kGridSpacing * free_height;
    double sum = 0.0;
    for (int i = 0; i < RowCount(soil); ++i) {
        sum += SurchargeLoadPressure(soil.surcharges[static_cast<std::size_t>(i)], free_height,
                                     grid_depth);
    }
    return sum;
}

double SurchargeLayerForce(const SoilInput& soil, double free_height, double top,
                           double thickness) {
    if (!HasSurchargeRows(soil)) {
        return 0.0;
    }
    if (!(free_height > 0.0)) {
        StopForSurchargeWithoutFreeHeight();
    }
    const double slice = thickness / 10.0;
    double force = 0.0;
    for (int i = 0; i < RowCount(soil); ++i) {
        const SurchargeLoad& load = soil.surcharges[static_cast<std::size_t>(i)];
        for (int k = 1; k <= 10; ++k) {
            force += slice * SurchargeLoadPressure(load, free_height, top + k * slice);
        }
    }
    return force;
}

void WriteSurchargeInformation(std::ostream& out, const SoilInput& soil, const UnitLabels& labels) {
    const std::string force = labels.force;
    const std::string per_length = labels.force + "/" + labels.short_length;
    const std::string per_area = per_length + "**2";
    WriteBanner(out, "SURCHARGE INFORMATION");
    WriteRecord(out, "(/, 6X, 'UNIFORM SURFACE PRESSURE     =', E10.3, A)",
                {soil.default_surcharge.uniform, per_area});
    for (int i = 0; i < RowCount(soil); ++i) {
        const SurchargeLoad& load = soil.surcharges[static_cast<std::size_t>(i)];
        WriteRecord(out, "(/, 6X, 'SURCHARGE LOADING NO.        = ', I10)", {i + 1});
        switch (load.kind) {
            case 1:
                WriteRecord(out, "(6X, 'POINT LOAD                   = ', E10.3, A)",
                            {load.magnitude, force});
                break;
            case 2:
                WriteRecord(out, "(6X, 'LINE LOAD                    = ', E10.3, A)",
                            {load.magnitude, per_length});
                break;
            case 3:
                WriteRecord(out, "(6X, 'STRIP LOAD                   = ', E10.3, A)",
                            {load.magnitude, per_area});
                WriteRecord(out, "(6X, 'WIDTH OF THE STRIP LOAD      = ', E10.3, A)",
                            {load.width, labels.length});
                break;
            default:
                break;
        }
        WriteRecord(out, "(6X, 'HORIZONTAL DISTANCE BETWEEN  = ', E10.3, A)",
                    {load.distance, labels.length});
        WriteRecord(out, "(6X, 'THE WALL AND SURCHARGE         ')");
    }
}

}  // namespace korval
