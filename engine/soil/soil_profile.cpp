// Soil profile below the excavation surface and its report section.
#include "soil/soil_profile.h"

#include <algorithm>
#include <string>

#include "common/analysis_stop.h"
#include "common/record_format.h"
#include "soil/py_framework.h"
#include "soil/py_report_units.h"

namespace korval {
namespace {

// Degrees to radians with the four-decimal π of the curve formulas.
constexpr double kDegreesToRadians = 3.1416 / 180.0;

std::string LayerThicknessMessage(int input_layer, double top_x, double bottom_x) {
    const std::string n = std::to_string(input_layer);
    return "SOIL LAYER " + n +
           " LIES BELOW THE EXCAVATION SURFACE BUT HAS NO THICKNESS: ITS BOTTOM" + "\nDEPTH " +
           MessageNumber(bottom_x) + " IS NOT BELOW ITS TOP " + MessageNumber(top_x) +
           ".\nGIVE SOIL LAYER " + n + " A BOTTOM DEPTH BELOW THAT OF THE LAYER ABOVE IT.";
}

// The layer's top and bottom values of a strength column read linearly at `fraction` of its
// thickness (0 at its top).
StrengthPoint StrengthBetween(const StrengthPoint& top, const StrengthPoint& bottom,
                              double fraction) {
    StrengthPoint s = bottom;
    s.strength = top.strength + (bottom.strength - top.strength) * fraction;
    s.phi = top.phi + (bottom.phi - top.phi) * fraction;
    s.e50 = top.e50 + (bottom.e50 - top.e50) * fraction;
    s.sixth = top.sixth + (bottom.sixth - top.sixth) * fraction;
    return s;
}

const char* SoilTypeCaption(int soil_type) {
    switch (soil_type) {
        case 2:
            return "THE SOIL IS A STIFF CLAY BELOW THE WATER TABLE";
        case 3:
            return "THE SOIL IS A STIFF CLAY ABOVE THE WATER TABLE";
        case 4:
            return "THE SOIL IS A SAND";
        case 5:
            return "THE SOIL IS A SILT";
        case 6:
            return "THE LAYER IS ROCK";
        case 7:
            return "THE LAYER IS WEAK ROCK";
        default:  // soil type 1, and unknown codes, which are generated as soft clay
            return "THE SOIL IS A SOFT CLAY";
    }
}

}  // namespace

double WidthRatio(const WallConfiguration& wall) {
    if (!(wall.width_resistance > 0.0)) {
        return 1.0;
    }
    return std::max(wall.width_active / wall.width_resistance, 1.0);
}

SoilProfile BuildSoilProfile(const Problem& problem) {
    const SoilInput& soil = problem.soil;
    const int units = problem.control.units_code;
    SoilProfile profile;
    const double x0 = soil.wall.free_height;
    const double wt = soil.wall.water_depth_backfill;
    const double gamma_w = UnitWeightOfWater(units);
    profile.excavation_depth = x0;
    profile.water_depth = wt;
    profile.unit_weight_of_water = gamma_w;

    // The soil below the wall tip still resists the tip's movement; two increments are kept.
    const double h = problem.geometry.increment_length;
    const double x_cut = 2.0 * h + problem.geometry.increments * h;
    // Curves are placed just inside the layer, clear of the strength step at its boundaries.
    const double inset = (units == 2) ? 0.1 / 10.0 : 0.1;

    // Depths are handled as X (from the top of the wall) and each boundary is taken from the
    // data file's bottom depths rather than from summed thicknesses, so that a boundary that
    // coincides with the water table or the cut is recognised as exactly as the data state it.
    double previous_bottom_x = 0.0;
    double previous_weight_x = x0;  // the first layer's previous point is the excavation surface
    int started = 0;                // profile layers formed, including those beyond the cut
    bool cut = false;
    const int layer_count = std::clamp(soil.layer_count, 0, kMaxSoilLayers);
    for (int i = 0; i < layer_count; ++i) {
        const SoilLayerInput& in = soil.layers[static_cast<std::size_t>(i)];
        const double bottom_x = in.bottom_depth;
        double top_x = previous_bottom_x;
        previous_bottom_x = bottom_x;
        if (started == 0) {
            if (!(bottom_x > x0)) {
                continue;  // wholly above the excavation surface, or ending exactly at it
            }
            top_x = x0;  // only the part below the excavation surface counts
        }
        ++started;

        // A layer that starts at or below the cut has no part in the profile. (Cutting it would
        // leave a layer without thickness whose curves lie below every strength point.)
        if (!cut && top_x >= x_cut) {
            cut = true;
        }
        if (!cut && !(bottom_x > top_x)) {
            throw AnalysisStop::GeneratorStop("12", LayerThicknessMessage(i + 1, top_x, bottom_x));
        }

        // Effective unit weight: the layer's top total unit weight, less the water's below the
        // backfill water table. A top point exactly at the water table is submerged when the
        // point above it is at the water table too (the table lies at the boundary).
        const double gamma = in.top[0];
        double xa = top_x;
        double xb = bottom_x;
        const bool submerged_a = xa > wt || (xa == wt && previous_weight_x == wt);
        const bool submerged_b = xb > wt;
        double gamma_a = submerged_a ? gamma - gamma_w : gamma;
        double gamma_b = submerged_b ? gamma - gamma_w : gamma;
        if (started >= 2 && xa > previous_weight_x) {
            // The layer above ended at a water table inside it: this layer's submerged weight
            // starts from the water table.
            xa = previous_weight_x;
        }
        if (xa < wt && xb > wt) {
            xb = wt;  // water table inside the layer: total weight down to it
            gamma_b = gamma;
        }
        profile.weight.push_back({xa - x0, gamma_a});
        profile.weight.push_back({xb - x0, gamma_b});
        previous_weight_x = xb;

        if (cut) {
            continue;  // beyond the cut only the weight distribution goes on
        }
        StrengthPoint top{top_x - x0, in.top[1], in.top[2], in.top[3], 1.0, in.top[5]};
        StrengthPoint bottom{bottom_x - x0, in.bottom[1], in.bottom[2],
                             in.bottom[3],  1.0,          in.bottom[5]};
        double layer_bottom_x = bottom_x;
        if (bottom_x > x_cut) {
            bottom = StrengthBetween(top, bottom, (x_cut - top_x) / (bottom_x - top_x));
            bottom.z = x_cut - x0;
            layer_bottom_x = x_cut;
            cut = true;  // the profile ends with this layer
        }
        profile.strength.push_back(top);
        profile.strength.push_back(bottom);

        ProfileLayer layer;
        layer.top = top_x - x0;
        layer.bottom = layer_bottom_x - x0;
        layer.soil_type = in.soil_type;
        layer.k_py = in.top[4];
        layer.input_layer = i + 1;
        profile.layers.push_back(layer);

        const double t = layer.bottom - layer.top;
        profile.curve_depths.insert(profile.curve_depths.end(),
                                    {layer.top + inset, layer.top + 0.25 * t, layer.top + 0.5 * t,
                                     layer.top + 0.75 * t, layer.bottom - inset});
    }

    for (StrengthPoint& s : profile.strength) {
        s.phi *= kDegreesToRadians;
    }

    // A water table inside the last layer: the weight steps to the submerged value there and
    // keeps it down to the bottom of the profile.
    if (!profile.weight.empty() && !profile.strength.empty() &&
        profile.weight.back().z < profile.strength.back().z) {
        const WeightPoint last = profile.weight.back();
        profile.weight.push_back({last.z, last.gamma - gamma_w});
        profile.weight.push_back({profile.strength.back().z, last.gamma - gamma_w});
    }
    return profile;
}

void WriteSoilProfileReport(std::ostream& report, const SoilProfile& profile,
                            const Problem& problem) {
    const UnitLabels& u = problem.labels;
    const ReportUnits units(u);
    const std::string stars(50, '*');
    WriteRecord(
        report,
        "(/, /, 6X, A, /, 6X, '*        SOIL LAYERS AND STRENGTH DATA           *', /, 6X, A, /)",
        {stars, stars});
    const double x0 = profile.excavation_depth;
    const double first_top = profile.layers.empty() ? 0.0 : profile.layers.front().top;
    WriteRecord(report, "(/, 9X, 'X AT THE SURFACE OF EXCAVATION SIDE     = ', F10.2, A)",
                {x0 + first_top, u.length});
    WriteRecord(report, "(/, 9X, I1, ' LAYER(S) OF SOIL')",
                {static_cast<int>(profile.layers.size())});
    for (std::size_t m = 0; m < profile.layers.size(); ++m) {
        WriteRecord(report, "(/, 9X, 'LAYER', I3, /, 9X, A)",
                    {static_cast<int>(m + 1), SoilTypeCaption(profile.layers[m].soil_type)});
    }

    WriteRecord(report,
                "(/, /, 9X, 'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH', /, 27X, I2, ' "
                "POINTS', /, /,"
                " 21X, 'X,', A, 3X, 'WEIGHT,', A)",
                {static_cast<int>(profile.weight.size()), units.length, units.unit_weight});
    for (const WeightPoint& w : profile.weight) {
        WriteRecord(report, "(10X, F15.4, E15.4)", {x0 + w.z, w.gamma});
    }

    WriteRecord(
        report,
        "(/, /, 9X, 'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH', /, 27X, I2, ' POINTS', /, /,"
        " 21X, 'X,', A, 5X, 'S,', A, 6X, 'PHI,DEGREES', 6X, 'E50')",
        {static_cast<int>(profile.strength.size()), units.length, units.stress});
    for (const StrengthPoint& s : profile.strength) {
        const double phi_degrees = s.phi / kDegreesToRadians;
        if (s.e50 > 1.0e-6) {
            WriteRecord(report, "(10X, F15.2, 2X, E13.4, 2X, F13.3, E15.4)",
                        {x0 + s.z, s.strength, phi_degrees, s.e50});
        } else {
            WriteRecord(report, "(10X, F15.2, 2X, E13.4, 2X, F13.3, 7X, '-----')",
                        {x0 + s.z, s.strength, phi_degrees});
        }
    }

    const int rows = std::clamp(problem.control.modification_count, 0, kMaxModificationRows);
    if (rows > 0) {
        WriteRecord(report,
                    "(/, 9X, 'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS', /, /,"
                    " 7X, '      DEPTH     P-FACTOR     Y-FACTOR', /)");
        for (int i = 0; i < rows; ++i) {
            const ModificationRow& row = problem.modifications[static_cast<std::size_t>(i)];
            WriteRecord(report, "(12X, F7.2, 4X, F6.2, 6X, F6.2)",
                        {row.depth, row.p_multiplier, row.y_multiplier});
        }
    }
    WriteRecord(report, "(/, /, 8X, 'P-Y CURVES DATA', /)");
}

}  // namespace korval
