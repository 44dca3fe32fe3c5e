// Reading the soil profile's distributions at a depth.
#include "soil/soil_profile_reading.h"

#include <cmath>

namespace korval {
namespace {

// Maps the selector to its field; kStrength, and any value outside the enum, fall through to the
// strength itself.
double ColumnValue(const StrengthPoint& p, StrengthColumn column) {
    switch (column) {
        case StrengthColumn::kPhi:
            return p.phi;
        case StrengthColumn::kE50:
            return p.e50;
        case StrengthColumn::kSixth:
            return p.sixth;
        case StrengthColumn::kStrength:
            break;
    }
    return p.strength;
}

// A lower layer's value below this is taken as "not given" at a boundary.
constexpr double kNotGiven = 1.0e-20;
// Depths within this of the layer top read the distribution itself.
constexpr double kAtLayerTop = 1.0e-5;
// Shorter weight segments add nothing to the integral (steps at a water table or a boundary).
constexpr double kShortSegment = 1.0e-6;

}  // namespace

std::optional<double> ReadStrengthColumn(const std::vector<StrengthPoint>& points,
                                         StrengthColumn column, double z) {
    const std::size_t n = points.size();
    // The scan below takes the first point at or below z and interpolates from the point before
    // it, so a depth past the last point has nothing to read.
    if (n == 0 || z > points[n - 1].z) {
        return std::nullopt;
    }
    if (n == 1) {
        return ColumnValue(points[0], column);
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (z > points[i].z) {
            continue;
        }
        const double here = ColumnValue(points[i], column);
        // Exactly on a point followed by a second at the same depth, the lower layer's value wins
        // unless it is below kNotGiven: friction angle 0.6 above and 0 below reads 0.6.
        if (z == points[i].z) {
            if (i + 1 < n && points[i + 1].z == points[i].z) {
                const double below = ColumnValue(points[i + 1], column);
                return below < kNotGiven ? here : below;
            }
            return here;
        }
        const double above = ColumnValue(points[i - 1], column);
        const double dz = points[i].z - points[i - 1].z;
        // Equal depths with z above them can only occur at i = 1, for z above the first point;
        // this avoids dividing by zero.
        if (dz == 0.0) {
            return here;
        }
        // Points (z 0, strength 100) and (z 10, strength 200) read at z 2.5 give 100 + 100·0.25 =
        // 125.
        return above + (here - above) * (z - points[i - 1].z) / dz;
    }
    return ColumnValue(points[n - 1], column);  // not reached: z ≤ the last depth
}

MeanStrength LayerMeanStrength(const SoilProfile& profile, int layer, double z) {
    // Each profile layer owns two consecutive strength points, its top at 2·layer and its bottom
    // at 2·layer+1; layer 1 reads points 2 and 3.
    const std::size_t a = 2 * static_cast<std::size_t>(layer);
    const StrengthPoint& top = profile.strength[a];
    const StrengthPoint& bottom = profile.strength[a + 1];
    MeanStrength mean;
    mean.beyond = z > profile.strength.back().z;
    if (std::fabs(z - top.z) <= kAtLayerTop && !mean.beyond) {
        mean.value = *ReadStrengthColumn(profile.strength, StrengthColumn::kStrength, z);
        return mean;
    }
    const double dz = bottom.z - top.z;
    // Away from the top, the layer's own line, extended past its bottom; top 40 at z 0, bottom 80
    // at z 4, z 2 gives at_z 60 and a mean of 50.
    const double at_z = dz > 0.0
                            ? top.strength + (bottom.strength - top.strength) * (z - top.z) / dz
                            : top.strength;
    mean.value = 0.5 * (top.strength + at_z);
    return mean;
}

std::optional<double> AverageEffectiveUnitWeight(const std::vector<WeightPoint>& points, double z) {
    if (points.empty() || z > points.back().z) {
        return std::nullopt;
    }
    // Dividing by a near-zero z would blow up, so the first positive weight stands in (the last
    // weight if none is positive).
    if (z < kShortSegment) {
        for (const WeightPoint& p : points) {
            if (p.gamma > 0.0) {
                return p.gamma;
            }
        }
        return points.back().gamma;
    }
    double integral = 0.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const WeightPoint& p0 = points[i];
        const WeightPoint& p1 = points[i + 1];
        // Segments starting at or below z add nothing; the one straddling z is cut at z with its
        // interpolated weight.
        if (p0.z >= z) {
            break;
        }
        const double length = p1.z - p0.z;
        if (length < kShortSegment) {
            continue;
        }
        if (p1.z <= z) {
            integral += 0.5 * (p0.gamma + p1.gamma) * length;
        } else {
            const double gamma_z = p0.gamma + (p1.gamma - p0.gamma) * (z - p0.z) / length;
            // Points (0,10), (4,10), (4,6), (8,6) at z 6: 40 from the first segment, the step
            // skipped, 12 from the cut one, 52/6 ≈ 8.67.
            integral += 0.5 * (p0.gamma + gamma_z) * (z - p0.z);
            break;
        }
    }
    return integral / z;
}

}  // namespace korval
