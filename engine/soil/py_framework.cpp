// Common machinery of p-y curve generation: profile readings, layer integrals, multipliers,
// reporting of the branches and the curve file.
#include "soil/py_framework.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/analysis_stop.h"
#include "common/record_format.h"
#include "common/scratch_file.h"
#include "soil/py_soil_types.h"
#include "soil/soil_profile_reading.h"

namespace korval {
namespace {

// Below this the active pressure at the excavation level counts as not generated.
constexpr double kActivePressureGenerated = 1.0e-4;

std::string Trim(std::string s) {
    // Only leading blanks are removed, as a right-aligned fixed field leaves them; an all-blank
    // string becomes empty.
    const std::size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
}

bool AllFinite(const BranchValues& v) {
    // True when no value in the branch is NaN or infinite.
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

std::string MessageNumber(double value) {
    // The value is formatted with three decimals in a 20-column fixed field and its leading blanks
    // are dropped, so 12.5 becomes "12.500".
    std::string text = Trim(FormatFixed(value, 20, 3));
    if (text.find('*') != std::string::npos) {
        // Beyond the fixed field (a slipped exponent): a message of asterisks would say nothing.
        char shown[32];
        // %.6G keeps six significant digits and switches to exponent form for very large or very
        // small magnitudes.
        std::snprintf(shown, sizeof shown, "%.6G", value);
        text = shown;
    }
    return text;
}

double GroupReductionFactor(double ratio) {
    // The factor is a power law in the ratio of the earth-pressure width to the resistance width.
    // Ratio 2 gives 0.5292 × 2^0.5659 ≈ 0.783, ratio 1.1 about 0.559, and just below 3.1 it is
    // close to 1.0.
    return 0.5292 * std::pow(ratio, 0.5659);
}

Multipliers CurveMultipliers(const Problem& problem, double depth_x) {
    // A negative row count counts as no rows, and a count above the table size is cut down to it.
    const int rows = std::clamp(problem.control.modification_count, 0, kMaxModificationRows);
    const WallConfiguration& wall = problem.soil.wall;
    if (rows == 0) {
        Multipliers m;
        if (wall.width_resistance > 0.0) {
            const double ratio = wall.width_active / wall.width_resistance;
            // The reduction applies only for WA/WP from 1.1 up to but not including 3.1, and only
            // at or below the excavation level X = H. Elsewhere, and whenever WP is not positive,
            // the default multipliers are returned.
            if (ratio >= 1.1 && ratio < 3.1 && depth_x >= wall.free_height) {
                m.p = GroupReductionFactor(ratio);
            }
        }
        return m;
    }
    auto row = [&](int i) -> const ModificationRow& {
        return problem.modifications[static_cast<std::size_t>(i)];
    };
    auto of = [](const ModificationRow& r) { return Multipliers{r.p_multiplier, r.y_multiplier}; };
    // The rows are read as ordered by increasing depth; outside the span from the first to the
    // last row, the default multipliers hold.
    if (depth_x < row(0).depth || depth_x > row(rows - 1).depth) {
        return {};
    }
    // With one row and the range check passed, depth_x can only equal that row's depth.
    if (rows == 1) {
        return of(row(0));
    }
    const double last_depth = row(rows - 1).depth;
    // This finds the first row from the second on whose depth is not above depth_x. A depth equal
    // to the first row's depth interpolates with f = 0 and so gets the first row's values.
    for (int i = 1; i < rows; ++i) {
        const ModificationRow& r = row(i);
        if (depth_x > r.depth) {
            continue;
        }
        if (depth_x == r.depth) {
            // A step at the very end of the table does not apply: the last depth takes the first
            // row that reaches it, and below it the table no longer holds.
            if (depth_x != last_depth && i + 1 < rows && row(i + 1).depth == r.depth) {
                return of(row(i + 1));  // a step: the lower row holds at the repeated depth
            }
            return of(r);
        }
        const ModificationRow& above = row(i - 1);
        // This is linear interpolation between the row above and this row. Rows at 10 (p 1.0) and
        // 20 (p 0.5) give, at depth 14, f = 0.4 and p = 1.0 − 0.5 × 0.4 = 0.8; the y-multiplier is
        // interpolated the same way.
        const double f = (depth_x - above.depth) / (r.depth - above.depth);
        return {above.p_multiplier + (r.p_multiplier - above.p_multiplier) * f,
                above.y_multiplier + (r.y_multiplier - above.y_multiplier) * f};
    }
    // This falls back to the last row's multipliers.
    return of(row(rows - 1));
}

void ApplyShiftAndMultipliers(Branch& branch, CurveSide side, const BranchValues& y,
                              const BranchValues& p) {
    // The backfill's active pressure below the excavation level pushes the wall towards the
    // excavation: it adds to the backfill side's resistance and is taken from the excavation
    // side's, so that at zero deflection the soil carries the active pressure.
    const double shift = side == CurveSide::kExcavation ? -branch.shift : branch.shift;
    for (int j = 0; j < kBranchPoints; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // The shift is added after the p-multiplier, so it is not scaled by it; only y is scaled
        // by the y-multiplier.
        branch.p[i] = branch.multipliers.p * p[i] + shift;
        branch.y[i] = branch.multipliers.y * y[i];
    }
}

PyLayerGenerator::PyLayerGenerator(const SoilProfile& profile, const Problem& problem,
                                   std::ostream& report, std::ostream* console, int layer,
                                   PyCurves& out)
    : profile_(profile),
      problem_(problem),
      report_(report),
      console_(console),
      layer_(layer),
      out_(out),
      units_(problem.labels),
      width_(problem.soil.wall.width_resistance),
      ratio_(WidthRatio(problem.soil.wall)),
      overburden_(problem.backfill_overburden_at_excavation),
      active_(problem.active_pressure_at_excavation / WidthRatio(problem.soil.wall)),
      active_generated_(problem.active_pressure_at_excavation > kActivePressureGenerated) {}

double PyLayerGenerator::CurveDepth(int k) const {
    // Curves are stored kCurvesPerLayer to a profile layer in layer order, so curve k of layer_
    // sits at layer_ × kCurvesPerLayer + k. Its depth z is measured from the excavation level.
    return profile_.curve_depths[static_cast<std::size_t>(layer_ * kCurvesPerLayer + k)];
}

std::string PyLayerGenerator::InputLayerName() const {
    // The input layer number is 1-based as entered; LayerName adds 1 to the 0-based layer_ for the
    // profile layer number.
    return "SOIL LAYER " + std::to_string(layer().input_layer);
}

std::string PyLayerGenerator::LayerName() const {
    return InputLayerName() + " (PROFILE LAYER " + std::to_string(layer_ + 1) + ")";
}

void PyLayerGenerator::Stop(std::string_view code, std::string_view problem,
                            std::string_view remedy) const {
    // Stop always throws, so it never returns. The message is the layer name and the problem, then
    // the remedy on its own line.
    throw AnalysisStop::GeneratorStop(
        code, LayerName() + " " + std::string(problem) + "\n" + std::string(remedy));
}

void PyLayerGenerator::StopBeyond(std::string_view code, double z,
                                  std::string_view distribution) const {
    // The depth in the message is measured below the top of the wall: the excavation depth plus z.
    Stop(code,
         "HAS A CURVE AT DEPTH " + MessageNumber(profile_.excavation_depth + z) +
             " BELOW THE TOP OF THE WALL,\nWHICH LIES BELOW THE LAST POINT OF THE " +
             std::string(distribution) + ".",
         "MAKE " + InputLayerName() + " THICKER OR ADD A LAYER BELOW IT.");
}

double PyLayerGenerator::Strength(double z) const {
    const std::optional<double> s =
        ReadStrengthColumn(profile_.strength, StrengthColumn::kStrength, z);
    // A depth beyond the strength table is announced on the console when one is given, and then
    // stops the run with code 1.
    if (!s) {
        if (console_ != nullptr) {
            for (int i = 0; i < 2; ++i) {
                WriteRecord(*console_,
                            "(/, 29X, '**** WARNING ****', /, 5X, 'THE VALUE OF X =', E9.1,"
                            " 'IS BEYOND THE EXTENT OF', /, 5X, 'THE INPUT STRENGTH CURVE')",
                            {z});
            }
        }
        StopBeyond("1", z, "STRENGTH DISTRIBUTION");
    }
    return *s;
}

double PyLayerGenerator::Phi(double z) const {
    const std::optional<double> phi =
        ReadStrengthColumn(profile_.strength, StrengthColumn::kPhi, z);
    // This works like Strength, reading the friction-angle column and stopping with code 5.
    if (!phi) {
        if (console_ != nullptr) {
            WriteRecord(*console_,
                        "(/, 29X, '**** WARNING ****', /, 5X, 'THE VALUE OF X =', E9.1,"
                        " ' IS BEYOND THE EXTENT OF', /, 5X, 'THE INPUT PHI CURVE')",
                        {z});
        }
        StopBeyond("5", z, "FRICTION ANGLE DISTRIBUTION");
    }
    return *phi;
}

double PyLayerGenerator::E50(double z) const {
    // Beyond the table, the last row's E50 is used, or 0 when the table is empty; this reading
    // never stops the run.
    return ReadStrengthColumn(profile_.strength, StrengthColumn::kE50, z)
        .value_or(profile_.strength.empty() ? 0.0 : profile_.strength.back().e50);
}

double PyLayerGenerator::Sixth(double z) const {
    // This works like E50, falling back to the last row's sixth-column value.
    return ReadStrengthColumn(profile_.strength, StrengthColumn::kSixth, z)
        .value_or(profile_.strength.empty() ? 0.0 : profile_.strength.back().sixth);
}

double PyLayerGenerator::MeanStrength(double z) const {
    const korval::MeanStrength mean = LayerMeanStrength(profile_, layer_, z);
    // A reading beyond the strength curve does not stop the run. It is warned about in the report
    // and in the run warnings, and the returned value is still used.
    if (mean.beyond) {
        WriteRecord(report_,
                    "(/, 29X, '**** WARNING ****', /, 5X, 'THE VALUE OF X =', E9.2,"
                    " 'IS BEYOND THE EXTENT OF THE', /, 5X, 'INPUT CURVE FOR STRENGTH')",
                    {z});
        out_.warnings.push_back("THE VALUE OF X = " + MessageNumber(z) +
                                " IS BEYOND THE EXTENT OF THE INPUT CURVE FOR STRENGTH");
    }
    return mean.value;
}

double PyLayerGenerator::AverageUnitWeight(double z) const {
    const std::optional<double> gamma = AverageEffectiveUnitWeight(profile_.weight, z);
    // A depth beyond the unit-weight table stops the run with code 4.
    if (!gamma) {
        StopBeyond("4", z, "EFFECTIVE UNIT WEIGHT DISTRIBUTION");
    }
    return *gamma;
}

double PyLayerGenerator::ResistanceAbove() const {
    double sum = 0.0;
    // This sums the integrals already added by the profile layers above this one. It is complete
    // only because GeneratePyCurves generates the layers from the top down.
    for (int m = 0; m < layer_; ++m) {
        sum += out_.layers[static_cast<std::size_t>(m)].resistance;
    }
    return sum;
}

void PyLayerGenerator::AddToIntegral(double increment) {
    // This adds to this layer's integral, which ResistanceAbove reads for every later layer.
    out_.layers[static_cast<std::size_t>(layer_)].resistance += increment;
}

double PyLayerGenerator::SetEquivalentDepth(double equivalent_depth) {
    // A non-finite equivalent depth stops the run with code 10 before anything is stored on the
    // layer.
    if (!std::isfinite(equivalent_depth)) {
        Stop("10",
             "HAS NO EQUIVALENT DEPTH: AT ITS FIRST CURVE ITS SOIL HAS NO\n"
             "RESISTANCE TO MATCH THE RESISTANCE " +
                 MessageNumber(ResistanceAbove()) + " OF THE LAYERS ABOVE IT.",
             "GIVE " + InputLayerName() +
                 " A STRENGTH (OR FRICTION ANGLE) AND A UNIT WEIGHT AT ITS TOP.");
    }
    out_.layers[static_cast<std::size_t>(layer_)].equivalent_depth = equivalent_depth;
    return equivalent_depth;
}

void PyLayerGenerator::Emit(int k, CurveSide side, const Branch& branch,
                            const BranchReport& report) {
    // Every value of the branch is checked before anything is written. A non-finite curve
    // therefore stops with code 11 and leaves neither report rows nor a stored branch.
    const bool finite = AllFinite(branch.y) && AllFinite(branch.p) &&
                        std::isfinite(branch.ultimate) && std::isfinite(branch.shift) &&
                        std::isfinite(branch.resistance_depth) &&
                        std::isfinite(branch.multipliers.p) && std::isfinite(branch.multipliers.y);
    if (!finite) {
        Stop("11",
             "GIVES A P-Y CURVE AT DEPTH " +
                 MessageNumber(profile_.excavation_depth + CurveDepth(k)) +
                 "\nWITH A VALUE THAT IS NOT A FINITE NUMBER.",
             "CHECK THE SOIL VALUES OF " + InputLayerName() + " AND THE P-Y MODIFICATION FACTORS.");
    }
    if (report.side_title) {
        WriteRecord(report_, side == CurveSide::kExcavation ? "(/, /, 9X, 'AT THE EXCAVATION SIDE')"
                                                            : "(/, /, 9X, 'AT THE BACKFILL SIDE')");
    }
    WriteText(report_, report.heading);
    for (int j = 0; j < kBranchPoints; ++j) {
        const auto i = static_cast<std::size_t>(j);
        WriteRecord(report_, report.row_layout, {branch.y[i], branch.p[i]});
        // From the second point on, each point with deflection below 1e-14 adds its own report
        // warning and run warning; the first point is never tested.
        if (report.small_deflection_modulus && j >= 1 && branch.y[i] < 1.0e-14) {
            WriteRecord(report_,
                        "(/, 29X, '**** WARNING ****', /, 5X, 'DEFLECTION IS LESS THAN 1.0E-14.  "
                        "THE PROGRAM',"
                        " /, 5X, 'USED A SOIL MODULUS OF ', E12.4)",
                        {*report.small_deflection_modulus});
            out_.warnings.push_back(
                "DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM USED A SOIL MODULUS OF " +
                MessageNumber(*report.small_deflection_modulus));
        }
    }
    if (report.multiplier_line) {
        WriteRecord(report_, "(/, 21X, ' P-Multiplier = ', E10.3, ' Y-Multiplier = ', E10.3)",
                    {branch.multipliers.p, branch.multipliers.y});
    }
    // The branch is stored last, in the slot of curve k of this layer on the side being generated;
    // the other side's branch is left as it was.
    GeneratedCurve& curve = out_.curves[static_cast<std::size_t>(layer_ * kCurvesPerLayer + k)];
    (side == CurveSide::kExcavation ? curve.excavation : curve.backfill) = branch;
}

PyCurves GeneratePyCurves(const SoilProfile& profile, const Problem& problem, std::ostream& report,
                          std::ostream* console) {
    PyCurves out;
    const int layers = static_cast<int>(profile.layers.size());
    out.layers.resize(profile.layers.size());
    // There is one curve slot per curve depth, all filled in by the layer generators below.
    out.curves.resize(profile.curve_depths.size());
    for (std::size_t i = 0; i < out.curves.size(); ++i) {
        // Curve i belongs to profile layer i / kCurvesPerLayer (0-based) and lies at the
        // excavation depth plus its z below the wall top.
        out.curves[i].layer = static_cast<int>(i) / kCurvesPerLayer;
        out.curves[i].z = profile.curve_depths[i];
        out.curves[i].depth = profile.excavation_depth + profile.curve_depths[i];
        const std::size_t layer = i / kCurvesPerLayer;
        if (layer < profile.layers.size()) {
            const int type = profile.layers[layer].soil_type;
            // Silt (type 5) and weak rock (type 7) curves are written with two blanks between
            // fields in the curve file, the others with one.
            out.curves[i].record_gap = (type == 5 || type == 7) ? 2 : 1;
        }
    }
    // The negated test also stops on a NaN WP. The stop is raised through a generator of the first
    // layer, so its message names that layer.
    if (layers > 0 && !(problem.soil.wall.width_resistance > 0.0)) {
        PyLayerGenerator g(profile, problem, report, console, 0, out);
        g.Stop("9",
               "CANNOT HAVE P-Y CURVES:\nTHE WIDTH FOR SOIL RESISTANCE WP = " +
                   MessageNumber(problem.soil.wall.width_resistance) + " IS NOT POSITIVE.",
               "GIVE THE WALL A POSITIVE WIDTH FOR SOIL RESISTANCE (THE WIDTH OR DIAMETER OF A "
               "WALL UNIT).");
    }
    // The backfill-side curves lie at X = H + z below the backfill surface; with H negative the
    // shallow ones lie above it, where no method of the generators is defined (stiff clay with free
    // water takes the square root of a negative factor there).
    if (layers > 0 && profile.excavation_depth < 0.0) {
        PyLayerGenerator g(profile, problem, report, console, 0, out);
        g.Stop("9",
               "CANNOT HAVE P-Y CURVES:\nTHE FREE HEIGHT OF THE WALL H = " +
                   MessageNumber(profile.excavation_depth) +
                   " IS NEGATIVE: THE EXCAVATION WOULD LIE ABOVE THE TOP OF THE WALL.",
               "GIVE THE FREE HEIGHT AS THE DEPTH OF THE EXCAVATION BELOW THE TOP OF THE WALL "
               "(0 OR MORE).");
    }
    // Layers are generated from the top down, which ResistanceAbove relies on; the first stop
    // thrown ends the whole generation.
    for (int m = 0; m < layers; ++m) {
        PyLayerGenerator g(profile, problem, report, console, m, out);
        switch (profile.layers[static_cast<std::size_t>(m)].soil_type) {
            case 2:
                GenerateStiffClayWithFreeWaterCurves(g);
                break;
            case 3:
                GenerateStiffClayWithoutFreeWaterCurves(g);
                break;
            case 4:
                GenerateSandCurves(g);
                break;
            case 5:
                GenerateSiltCurves(g);
                break;
            case 6:
                GenerateStrongRockCurves(g);
                break;
            case 7:
                GenerateWeakRockCurves(g);
                break;
            // Type 1 and any code not listed get soft clay curves.
            default:
                GenerateSoftClayCurves(g);
                break;
        }
    }
    return out;
}

void WriteCurveFile(const std::filesystem::path& folder, const Problem& problem,
                    const PyCurves& curves, ScratchFilesMade* made) {
    // Check everything before the file is created, so that no partial or non-finite file is left.
    const int user_count = std::clamp(problem.user_curve_count, 0, kMaxCurves);
    for (int c = 0; c < user_count; ++c) {
        const UserCurveInput& u = problem.user_curves[static_cast<std::size_t>(c)];
        const int n = std::clamp(u.point_count, 0, kMaxCurvePoints);
        for (int j = 0; j < n; ++j) {
            const auto i = static_cast<std::size_t>(j);
            // The products are checked, because a finite point times a finite multiplier can still
            // overflow.
            if (!std::isfinite(u.p[i] * u.p_multiplier) ||
                !std::isfinite(u.y[i] * u.y_multiplier)) {
                throw AnalysisStop::GeneratorStop(
                    "11", "THE USER P-Y CURVE AT NODE " + std::to_string(u.node) +
                              " HAS A POINT THAT IS NOT A FINITE NUMBER AFTER ITS MULTIPLIERS.\n"
                              "CHECK THE POINTS AND MULTIPLIERS OF THAT CURVE.");
            }
        }
    }

    // The text is the buffer ScratchText returns and is overwritten whole. Its first line is the
    // total number of user and generated curves.
    std::string& text = ScratchText();
    text = std::to_string(user_count + static_cast<int>(curves.curves.size())) + '\n';
    // This reserves about 60 characters per line: a header plus 2 × kBranchPoints point lines for
    // each curve.
    text.reserve(static_cast<std::size_t>(user_count + static_cast<int>(curves.curves.size())) *
                 (2 * kBranchPoints + 1) * 60);
    // Each point record laid out whole, then appended in one piece (tens of thousands a run).
    auto point = [&text](int j, double p, double y, int gap) {
        // The buffer has room for the 5-column point number, two numbers each preceded by at most
        // two blanks, and the newline.
        char line[5 + 2 * (2 + kScientificChars) + 1];
        const std::string number = FormatInteger(j, 5);
        char* at = std::copy(number.begin(), number.end(), line);
        at = std::fill_n(at, gap, ' ');
        at = WriteFullPrecision(at, p);
        at = std::fill_n(at, gap, ' ');
        at = WriteFullPrecision(at, y);
        *at++ = '\n';
        text.append(line, static_cast<std::size_t>(at - line));
    };
    // User curves come first, each headed by its node and point count. Their points are written as
    // p then y after their multipliers, with one blank between fields.
    for (int c = 0; c < user_count; ++c) {
        const UserCurveInput& u = problem.user_curves[static_cast<std::size_t>(c)];
        const int n = std::clamp(u.point_count, 0, kMaxCurvePoints);
        text += std::to_string(u.node) + ' ' + std::to_string(n) + '\n';
        for (int j = 0; j < n; ++j) {
            const auto i = static_cast<std::size_t>(j);
            point(j + 1, u.p[i] * u.p_multiplier, u.y[i] * u.y_multiplier, 1);
        }
    }
    // Generated curves follow, each headed by its depth below the wall top and 2 × kBranchPoints.
    // The excavation branch comes first, then the backfill branch, and each branch numbers its
    // points from 1.
    for (const GeneratedCurve& curve : curves.curves) {
        AppendFullPrecision(text, curve.depth);
        text += ' ' + std::to_string(2 * kBranchPoints) + '\n';
        for (const Branch* branch : {&curve.excavation, &curve.backfill}) {
            for (int j = 0; j < kBranchPoints; ++j) {
                const auto i = static_cast<std::size_t>(j);
                point(j + 1, branch->p[i], branch->y[i], curve.record_gap);
            }
        }
    }
    // A file that could not be written is reported by its reader, which finds it missing or short.
    WriteScratchFile(folder, "soildata", text, made);
}

}  // namespace korval
