// The engine's storage for one analysis run: the open files, the run's counters and the current
// problem's input, generated loads and curves, and results.
//
// The entry creates one RunContext per call, so no storage outlives a run; the run sequence resets
// `problem` when each problem's title has been read and keeps the run-level members for the whole
// run. The fixed capacities are the engine's storage limits: counts beyond them are rejected while
// the data are read, never written past.
#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/detailed_results.h"
#include "common/phase_times.h"
#include "common/scratch_file.h"
#include "common/unit_labels.h"

namespace korval {

inline constexpr int kMaxIncrements = 407;     // nodes 0..N with N ≤ 407
inline constexpr int kStationOffset = 4;       // the entry of node k is slot k + 4
inline constexpr int kStationSlots = 414;      // nodes −3 .. N+3
inline constexpr int kMaxSpecifiedPoints = 20;
inline constexpr int kMaxModificationRows = 50;
inline constexpr int kMaxPressureRows = 1200;
inline constexpr int kMaxSurchargeLoads = 20;
inline constexpr int kMaxSoilLayers = 10;
inline constexpr int kMaxCurves = 63;          // user and generated together
inline constexpr int kMaxCurvePoints = 34;
inline constexpr int kMaxMomentEiCurves = 20;
inline constexpr int kMaxMomentEiPoints = 100;
inline constexpr int kIterationLimit = 100;

// A per-node quantity; index with Slot(node).
using StationArray = std::array<double, kStationSlots>;
constexpr int Slot(int node) { return node + kStationOffset; }

// Control record: the problem's counts and options.
struct ControlRecord {
    int units_code = 0;             // 1 English, 2 SI, other: consistent units F, L
    int restraint_count = 0;        // specified deflection/slope points
    int stiffness_count = 0;        // wall-stiffness rows
    int modification_count = 0;     // p-y modification factor rows
    int earth_pressure_option = 0;  // 0 none, 1 user table, 2 triangular, 3 trapezoidal
    int py_option = 0;              // 0 none, 1 user curves only, 2 generated (with any user curves)
    int user_curve_count = 0;
    int stage_count = 0;            // 1 unstaged, else the number of construction stages
    int moment_ei_count = 0;
};

// Geometry record and the solver's derived lengths.
struct Geometry {
    int increments = 0;             // N
    double increment_length = 0.0;  // h (L)
    double max_deflection = 0.0;    // maximum allowable deflection (L)
    double closure_tolerance = 0.0; // deflection closure tolerance (L)
    double free_height = 0.0;       // H: excavation depth below the top of the wall (L)
    double wall_length = 0.0;       // N·h
    double two_h = 0.0, h_squared = 0.0, h_cubed = 0.0;
};

// A specified deflection and/or slope. case 1 deflection, 2 slope, 3 both (≤ 0 acts as 1).
struct SpecifiedPoint {
    int case_code = 1;
    int node = 0;
    double deflection = 0.0;  // L
    double slope = 0.0;       // radians
};

// An applied couple, kept to correct the derived shear and net reaction: PL = T/(2h) at `node`.
struct Couple {
    int node = 0;
    double force_pair = 0.0;
};

// p-y modification factor row.
struct ModificationRow {
    double depth = 0.0;  // X below the top of the wall (L)
    double p_multiplier = 1.0;
    double y_multiplier = 1.0;
};

// One row of the wall's earth-pressure table: the user's table (option 1) or the generated
// distribution read back from the pressure file (options 2, 3). Pressures are loads per unit
// length of wall (F/L); after loading onto the nodes `total` holds total·h.
struct PressureRow {
    double depth = 0.0;      // X (L)
    double total = 0.0;
    double soil = 0.0;       // part from the soil (the user value for option 1)
    double surcharge = 0.0;  // part from surcharge loads
};

// Wall configuration record of the soil block.
struct WallConfiguration {
    double free_height = 0.0;           // H (L); replaces the geometry's H once curves are generated
    double width_active = 0.0;          // WA: width for active earth pressure (L)
    double width_resistance = 0.0;      // WP: width for generating p-y resistance (L)
    double water_depth_backfill = 0.0;  // DWb, from the top of the wall (L)
    double water_depth_excavation = 0.0;// DWe, from the top of the wall (L)
    double active_factor = 1.0;         // modification factor for active earth pressure
    int water_switch = 1;
    double backfill_slope = 0.0;        // β, degrees
};

// Default surcharge record.
struct DefaultSurcharge {
    double uniform = 0.0;      // q at the top of the backfill (F/L²)
    double distance = 0.0;     // X from the wall (L)
    double point = 0.0;        // F
    double line = 0.0;         // F/L
    double strip = 0.0;        // F/L²
    double strip_width = 0.0;  // L
};

// Surcharge load row. Distance and width are in L (an SI file's millimetres already divided).
struct SurchargeLoad {
    int kind = 0;  // 1 point, 2 line, 3 strip
    double magnitude = 0.0;
    double distance = 0.0;
    double width = 0.0;
};

// Soil layer as read. The six values at the top and at the bottom of the layer, by position:
// unit weight, strength (cohesion or rock strength), φ (degrees), E50 or krm, k(py) or rock
// modulus, RQD (%).
struct SoilLayerInput {
    int soil_type = 0;  // 1 soft clay, 2 stiff clay with free water, 3 stiff clay without, 4 sand,
                        // 5 silt, 6 strong rock, 7 weak rock
    double bottom_depth = 0.0;  // X of the layer's bottom (L)
    double thickness = 0.0;     // bottom depth minus the previous layer's bottom depth
    std::array<double, 6> top{};
    std::array<double, 6> bottom{};
};

// The soil block: everything the earth-pressure and p-y generators take from the data file.
struct SoilInput {
    WallConfiguration wall;
    DefaultSurcharge default_surcharge;
    int surcharge_count = 0;
    std::array<SurchargeLoad, kMaxSurchargeLoads> surcharges{};
    int layer_count = 0;
    std::array<SoilLayerInput, kMaxSoilLayers> layers{};
};

// The spring rows as the trapezoidal distribution sees them: supports (anchors or struts).
struct SupportRows {
    int row_count = 0;                 // ns: number of spring rows
    bool first_recorded = false;       // first row is a single node (from = to)
    double first_depth = 0.0;          // Xa1 = node·h of the first row
    bool last_recorded = false;
    double last_depth = 0.0;           // Xan = node·h of the last row
};

// A user p-y curve as read, for the curve generator: points as given, before multipliers.
struct UserCurveInput {
    int node = 0;
    int point_count = 0;
    double p_multiplier = 1.0;
    double y_multiplier = 1.0;
    std::array<double, kMaxCurvePoints> y{};
    std::array<double, kMaxCurvePoints> p{};
};

// A soil-resistance curve kept for the solver: deflections ascending from the most negative
// (towards the backfill) to the most positive (towards the excavation), p already multiplied by h.
struct SoilCurve {
    int first_node = 0;
    int last_node = 0;
    int point_count = 0;
    int continuation = 0;  // 1: interpolate between this curve and the next
    double depth = 0.0;    // depth of the curve below the top of the wall (L)
    std::array<double, kMaxCurvePoints> y{};
    std::array<double, kMaxCurvePoints> p{};
};

// A nonlinear moment–EI curve over a node range.
struct MomentEiCurve {
    int from_node = 0;
    int to_node = 0;
    int point_count = 0;
    std::array<double, kMaxMomentEiPoints> moment{};  // F·L
    std::array<double, kMaxMomentEiPoints> ei{};      // F·L²
};

// Derived results at one node.
struct ResultRow {
    double depth = 0.0;
    double deflection = 0.0;
    double slope = 0.0;
    double moment = 0.0;
    double shear = 0.0;
    double net_reaction = 0.0;  // per node (F)
    double ei = 0.0;
};

// How the iteration ended.
struct IterationOutcome {
    int iterations = 0;
    bool off_curve = false;      // some deflection off its curve in the last iteration
    int beyond_max_count = 0;    // nodes with |deflection| above the maximum allowable deflection
    int not_closed_count = 0;    // nodes that moved by more than the closure tolerance
};

// The wall as a free body after the last solution (solver/equilibrium.h): whether the applied
// loads and couples balance the soil, spring and support reactions, and if not, why.
struct EquilibriumCheck {
    // Why a wall is out of equilibrium, as far as the restraints tell.
    enum class Cause {
        kNone,
        kNothingResists,   // no soil stiffness, lateral spring or specified deflection anywhere
        kHeldAtOneDepth,   // lateral restraint at one node only, nothing against rotation
        kCannotBalance,    // restraints exist but leave part of the wall free to move
    };

    bool made = false;      // false when the solution overflowed: its sums mean nothing
    bool balanced = true;
    Cause cause = Cause::kNone;
    double held_depth = 0.0;  // the one restrained depth of kHeldAtOneDepth (L)

    // Resultants of the external actions (F; moments F·L about the top of the wall, positive in
    // the sense of an applied couple). Forces are positive towards the excavation.
    double applied_force = 0.0;  // lateral loads, earth pressure included
    double soil_force = 0.0;     // soil reactions of the linearised p-y curves
    double spring_force = 0.0;   // lateral springs
    double support_force = 0.0;  // reactions at specified deflections and slopes
    double unbalanced_force = 0.0;
    double unbalanced_moment = 0.0;
    // What the imbalance is measured against: the sum of the magnitudes of every force (and of
    // every couple over the wall length), and that times the wall length for moments.
    double force_scale = 0.0;
    double moment_scale = 0.0;
};

// Everything of the problem being analysed; reset when each problem's title has been read.
struct Problem {
    std::string title;  // 80 columns: the first 70 characters of the title line, blank-padded
    ControlRecord control;
    Geometry geometry;
    UnitLabels labels;
    double curve_p_multiplier = 1.0;  // multipliers of the current user curve
    double curve_y_multiplier = 1.0;
    int earth_pressure_generation = 0;  // 1 when the earth-pressure option is 2 or more
    int curve_generation = 0;           // 1 when the p-y option is 2

    std::array<SpecifiedPoint, kMaxSpecifiedPoints> specified{};
    int specified_count = 0;

    // Station arrays, indexed with Slot(node).
    StationArray ei{};              // flexural rigidity (F·L²)
    StationArray load{};            // transverse load Q (F)
    StationArray spring{};          // lateral spring S (F/L)
    StationArray moment{};          // applied couple T (F·L)
    StationArray rotational_spring{};  // R (F·L/rad)
    StationArray axial{};           // P: axial load with the opposite sign of the input (F)
    std::array<int, kStationSlots> boundary_code{};  // 1 free, 2..5 specified deflection/slope
    StationArray deflection{};      // W (L)

    std::vector<Couple> couples;
    SupportRows supports;

    std::array<ModificationRow, kMaxModificationRows> modifications{};
    int modification_count = 0;

    std::array<PressureRow, kMaxPressureRows> pressure{};
    int pressure_count = 0;

    SoilInput soil;

    // Shared by the earth-pressure module and the p-y generator.
    double backfill_overburden_at_excavation = 0.0;  // σve: vertical stress at the excavation level
    double active_pressure_at_excavation = 0.0;      // Pae: generated pressure there, times WA

    std::array<UserCurveInput, kMaxCurves> user_curves{};
    int user_curve_count = 0;

    std::array<SoilCurve, kMaxCurves> curves{};
    int curve_count = 0;

    std::array<MomentEiCurve, kMaxMomentEiCurves> moment_ei{};
    int moment_ei_count = 0;

    // Results of the last solution: nodes −1 .. N+1 (entry k+1 is node k).
    std::vector<ResultRow> results;
    IterationOutcome outcome;
    EquilibriumCheck equilibrium;
};

// The rows of the plot-data results section of the last completed problem.
struct ResultBlock {
    int units_code = 0;
    std::vector<ResultRow> rows;  // nodes 0 .. N+1
};

struct RunContext {
    // Open files of the run. The report, plot-data and run-notes streams are always set;
    // `console` receives the few console lines (may be null).
    std::ostream* report = nullptr;
    std::ostream* plot = nullptr;
    std::ostream* notes = nullptr;
    std::ostream* console = nullptr;
    // Folder for the scratch files "bmwall.001" and "soildata" (the current folder in a run).
    std::filesystem::path work_dir = ".";
    ScratchFilesMade scratch_made;
    // Where the time of each phase is summed; null unless a benchmark asks.
    PhaseTimes* phase_times = nullptr;
    // Where every result is gathered at full precision; null unless the caller asked for the
    // results file.
    DetailedResults* details = nullptr;

    int problem_counter = 0;
    std::string first_title;
    int case_code = 1;
    ResultBlock last_results;

    Problem problem;
};

}  // namespace korval
