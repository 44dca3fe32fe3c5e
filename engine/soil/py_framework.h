// Common machinery of p-y curve generation below the excavation surface.
//
// At every curve depth of the soil profile the wall meets soil on both sides, so each curve has
// two branches of 17 points: the excavation side (deflection towards the excavation, resisted by
// the soil in front of the wall, depth x = z) and the backfill side (deflection towards the
// backfill, resisted by the soil behind the wall, depth x = X0 + z). Both branches carry the active
// pressure of the backfill below the excavation level as a shift pa, and the p- and y-multipliers
// of the depth. The soil routines (one file per soil kind) compute a branch's points before the
// shift and the multipliers; this file reads the profile for them, keeps the layer integrals used
// for the equivalent depth of lower layers, reports the branches and collects the curves.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/run_context.h"
#include "soil/py_report_units.h"
#include "soil/soil_profile.h"

namespace korval {

inline constexpr int kBranchPoints = 17;
using BranchValues = std::array<double, kBranchPoints>;

enum class CurveSide { kExcavation, kBackfill };

struct Multipliers {
    double p = 1.0;
    double y = 1.0;
};

// Reduction of the resistance of closely spaced wall units (soldier piles): with centre spacing
// WA and unit width WP, R = WA/WP between 1.1 and 3.1 reduces p by 0.5292·R^0.5659.
double GroupReductionFactor(double ratio);

// p- and y-multipliers at depth X below the top of the wall: from the modification table when it
// has rows (linear between rows, a repeated depth giving a step where the lower row holds, except
// at the last depth, which takes the first row that reaches it), otherwise the group reduction
// below the excavation surface.
Multipliers CurveMultipliers(const Problem& problem, double depth_x);

// One branch: its final points (y ≥ 0 from the branch's origin; p with multipliers and shift
// applied) and the values a reader checks them with.
struct Branch {
    double depth = 0.0;             // x: z on the excavation side, X0 + z on the backfill side
    double resistance_depth = 0.0;  // xp: depth used for the ultimate resistance
    double ultimate = 0.0;          // the soil's ultimate resistance pu before multipliers (F/L)
    double shift = 0.0;             // active-pressure shift pa (F/L)
    Multipliers multipliers;
    BranchValues y{};
    BranchValues p{};
};

// p ← pm·p − pa on the excavation side and pm·p + pa on the backfill side; y ← ym·y.
void ApplyShiftAndMultipliers(Branch& branch, CurveSide side, const BranchValues& y,
                              const BranchValues& p);

struct GeneratedCurve {
    int layer = 0;       // profile layer, 0-based
    double z = 0.0;      // below the excavation surface
    double depth = 0.0;  // X = X0 + z, below the top of the wall
    // Blanks before each value of the curve's point records in the curve file: two for silt and
    // weak rock, one for the other soils.
    int record_gap = 1;
    Branch excavation;
    Branch backfill;
};

struct LayerIntegrals {
    double resistance = 0.0;        // R(m): integrated ultimate resistance of the layer (F)
    double equivalent_depth = 0.0;  // Deq(m) (L), for layers below the first that use one
};

struct PyCurves {
    std::vector<GeneratedCurve> curves;  // kCurvesPerLayer per profile layer, in depth order
    std::vector<LayerIntegrals> layers;
    std::vector<std::string> warnings;  // the report's warnings, one line each
};

// How a soil routine wants a branch reported.
struct BranchReport {
    bool side_title = true;  // "AT THE EXCAVATION SIDE" / "AT THE BACKFILL SIDE"
    std::string heading;     // parameter lines and column header, complete
    std::string row_layout;  // one point: y then p
    bool multiplier_line = true;
    std::optional<double> small_deflection_modulus;  // soft clay: warn below 1.0E-14 deflection
};

// The generation of one profile layer's curves, handed to its soil routine.
class PyLayerGenerator {
  public:
    PyLayerGenerator(const SoilProfile& profile, const Problem& problem, std::ostream& report,
                     std::ostream* console, int layer, PyCurves& out);

    int layer_index() const { return layer_; }
    bool first_layer() const { return layer_ == 0; }
    const ProfileLayer& layer() const { return profile_.layers[static_cast<std::size_t>(layer_)]; }
    double CurveDepth(int k) const;  // z of curve k (0..4) of the layer
    double excavation_depth() const { return profile_.excavation_depth; }
    double width() const { return width_; }        // b = WP
    double width_ratio() const { return ratio_; }  // r = max(WA/WP, 1)
    bool continuous_wall() const { return ratio_ < 1.1; }
    double overburden() const { return overburden_; }   // σve at the excavation level (F/L²)
    double active_pressure() const { return active_; }  // Pae / r (F/L)
    bool active_pressure_generated() const { return active_generated_; }
    const UnitLabels& labels() const { return problem_.labels; }
    const ReportUnits& units() const { return units_; }
    std::ostream* console() const { return console_; }

    // Readings at z; each stops the analysis when z lies beyond its distribution.
    double Strength(double z) const;
    double Phi(double z) const;  // radians
    double E50(double z) const;  // beyond the last point: the last point's value
    double Sixth(double z) const;
    double MeanStrength(double z) const;  // warns in the report beyond the last point
    double AverageUnitWeight(double z) const;

    // Layer integrals: R(1) + … + R(m−1) of the layers above, and this layer's own.
    double ResistanceAbove() const;
    void AddToIntegral(double increment);
    // Keeps Deq(m); an equivalent depth that is not a finite number stops the analysis.
    double SetEquivalentDepth(double equivalent_depth);

    Multipliers MultipliersAt(double depth_x) const { return CurveMultipliers(problem_, depth_x); }

    // Reports a finished branch of curve k and keeps it; every value must be finite.
    void Emit(int k, CurveSide side, const Branch& branch, const BranchReport& report);

    // A generator stop naming this layer. `problem` says what is wrong (it follows the layer's
    // name), `remedy` what to change.
    [[noreturn]] void Stop(std::string_view code, std::string_view problem,
                           std::string_view remedy) const;
    std::string LayerName() const;
    std::string InputLayerName() const;

  private:
    [[noreturn]] void StopBeyond(std::string_view code, double z,
                                 std::string_view distribution) const;

    const SoilProfile& profile_;
    const Problem& problem_;
    std::ostream& report_;
    std::ostream* console_;
    int layer_;
    PyCurves& out_;
    ReportUnits units_;
    double width_;
    double ratio_;
    double overburden_;
    double active_;
    bool active_generated_;
};

// Generates the curves of every profile layer, dispatching by soil type, and reports them.
// Throws AnalysisStop when a curve cannot be generated from the data.
PyCurves GeneratePyCurves(const SoilProfile& profile, const Problem& problem, std::ostream& report,
                          std::ostream* console);

// Writes the curve file "soildata" in `folder`: the curve count, the user curves (multipliers
// applied here, once) and the generated curves (depth X and 34, then the excavation side's 17
// points and the backfill side's 17 points), every value to full precision. `made`: the scratch
// files the run has already made (see WriteScratchFile).
void WriteCurveFile(const std::filesystem::path& folder, const Problem& problem,
                    const PyCurves& curves, ScratchFilesMade* made = nullptr);

// A depth or length for a stop message, without leading blanks.
std::string MessageNumber(double value);

}  // namespace korval
