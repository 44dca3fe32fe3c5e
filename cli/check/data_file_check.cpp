// The findings of `korval check`, from the records as the engine's reader stores them.
#include "check/data_file_check.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "common/analysis_stop.h"
#include "core/summary_output.h"
#include "driver/data_file_scan.h"
#include "soil/soil_profile.h"

namespace korval::cli {
namespace {


const char* LengthUnit(int units_code) {
    return units_code == 1 ? "in" : units_code == 2 ? "m" : "L";
}

// The width of one unit length of wall in the file's units: a continuous wall (sheet piles,
// diaphragm walls) is entered per metre, per foot (12 in) or per unit length.
double UnitWidth(int units_code) {
    return units_code == 1 ? 12.0 : 1.0;
}

// Piles at a spacing of less than 1.1 widths act as a continuous wall; from 1.1 to 3.1 widths
// they share their soil, and the soil resistance of each is reduced by a p-multiplier that follows
// a power law fitted to group tests on laterally loaded piles in a row; from 3.1 widths on each
// pile stands alone. The same rule the curve generator applies when no p-y modification rows are
// given.
constexpr double kContinuousBelow = 1.1;
constexpr double kIsolatedFrom = 3.1;
double RowPMultiplier(double ratio) {
    return 0.5292 * std::pow(ratio, 0.5659);
}

// Curves further apart than this many pile widths miss how fast the resistance of the soil
// changes with depth near the excavation, for the solver interpolates linearly between curves.
// Measured on the shipped examples by splitting a layer into 2, 4 and 8 layers of the same soil:
// curves 3.6 to 4 widths apart changed the head deflection by 1 to 5 %, curves 5.2 widths apart
// by 25 % (stiff clay under water) and 60 % (soft clay sheet pile).
constexpr double kCurveSpacingInWidths = 4.0;

class ProblemChecks {
  public:
    ProblemChecks(const ScannedProblem& scanned, int number, std::vector<Finding>& out)
        : pb_(*scanned.problem),
          records_(scanned.records),
          complete_(scanned.complete),
          number_(number),
          out_(out) {}

    void Run() {
        RunOnRecords();
        if (!complete_) {
            return;  // reading stopped inside this problem: its values are not all there
        }
        if (!Has("R3")) {
            return;
        }
        FreeHeights();
        if (Has("R10")) {
            Widths();
            WaterTables();
            Surcharges();
        }
        if (Has("R13")) {
            CurveSpacing();
        }
        Restraints();
    }

  private:
    const RecordSpan* Find(std::string_view record, int occurrence = 0) const {
        for (const RecordSpan& r : records_) {
            if (r.record == record && occurrence-- == 0) {
                return &r;
            }
        }
        return nullptr;
    }
    bool Has(std::string_view record) const {
        const RecordSpan* r = Find(record);
        return r != nullptr && r->last_line > 0;
    }
    void Add(std::string_view record, int occurrence, std::string text) {
        const RecordSpan* r = Find(record, occurrence);
        out_.push_back(
            Finding{number_, std::string(record), r ? r->first_line : 0, std::move(text)});
    }
    double WallLength() const { return pb_.geometry.increments * pb_.geometry.increment_length; }
    std::string Length(double v) const {
        return ShortNumber(v) + " " + LengthUnit(pb_.control.units_code);
    }

    // The desktop program writes every record on one line; a record whose items run onto the
    // next line has lost one (the next record's first item was read in its place) or has one
    // line too short.
    void RunOnRecords() {
        for (const RecordSpan& r : records_) {
            if (r.record != "R1" && r.last_line > r.first_line) {
                out_.push_back(Finding{
                    number_, r.record, r.first_line,
                    "the record's items run onto line " + std::to_string(r.last_line) +
                        "; the program writes each record on one line, so an item is probably "
                        "missing on line " +
                        std::to_string(r.first_line) + " and what follows is read out of step"});
            }
        }
    }

    void FreeHeights() {
        // Depths are measured down from the top of the wall, which is the backfill surface.
        const auto above_the_top = [this](double h) {
            return "the free height " + Length(h) +
                   " is negative: the excavation would lie above the top of the wall" +
                   (pb_.control.py_option == 2 ? "; the p-y curve generator stops at it" : "");
        };
        if (pb_.geometry.free_height < 0.0) {
            Add("R3", 0, above_the_top(pb_.geometry.free_height));
        }
        if (Has("R10") && pb_.soil.wall.free_height < 0.0) {
            Add("R10", 0, above_the_top(pb_.soil.wall.free_height));
        }
        const double tip = WallLength();
        if (pb_.geometry.free_height > tip) {
            Add("R3", 0,
                "the free height " + Length(pb_.geometry.free_height) +
                    " lies below the wall's tip at " + Length(tip) +
                    " (N times h): the excavation is deeper than the wall");
        }
        if (Has("R10") && pb_.soil.wall.free_height > tip) {
            Add("R10", 0,
                "the free height " + Length(pb_.soil.wall.free_height) +
                    " lies below the wall's tip at " + Length(tip) +
                    ": the excavation is deeper than the wall");
        }
    }

    void Widths() {
        const WallConfiguration& w = pb_.soil.wall;
        if (pb_.control.py_option != 2) {
            return;
        }
        if (!(w.width_resistance > 0.0)) {
            Add("R10", 0,
                "WP = " + Length(w.width_resistance) +
                    ": generated p-y curves need the width or diameter of a wall unit, and the "
                    "run stops before the first curve");
            return;
        }
        const double ratio = w.width_active / w.width_resistance;
        const double unit = UnitWidth(pb_.control.units_code);
        if (ratio < kContinuousBelow && std::fabs(w.width_resistance - unit) > 1e-9 * unit) {
            Add("R10", 0,
                "WA = " + Length(w.width_active) + " and WP = " + Length(w.width_resistance) +
                    " (WA/WP = " + ShortNumber(ratio) +
                    ", below 1.1): the wall is analysed as a continuous wall; for soldier piles "
                    "or shafts standing apart, WA is their centre-to-centre spacing");
        } else if (ratio >= kContinuousBelow && ratio < kIsolatedFrom &&
                   pb_.control.modification_count == 0) {
            Add("R10", 0,
                "piles " + Length(w.width_resistance) + " wide at " + Length(w.width_active) +
                    " centres (WA/WP = " + ShortNumber(ratio) + ") share their soil: the p-multiplier " +
                    ShortNumber(RowPMultiplier(ratio)) +
                    " reduces the soil resistance below the excavation; from WA/WP = 3.1 on each "
                    "pile would stand alone");
        }
    }

    void WaterTables() {
        const WallConfiguration& w = pb_.soil.wall;
        if (w.water_depth_backfill < 0.0) {
            Add("R10", 0,
                "the backfill water table at " + Length(w.water_depth_backfill) +
                    " lies above the top of the wall; depths are measured down from the top of "
                    "the wall");
        }
        if (w.water_depth_excavation < 0.0) {
            Add("R10", 0,
                "the excavation-side water table at " + Length(w.water_depth_excavation) +
                    " lies above the top of the wall; depths are measured down from the top of "
                    "the wall");
        }
    }

    // A surcharge is a load on the backfill behind the wall: a negative distance puts it in front
    // of the wall, and one further away than the wall is long presses on the wall mostly below its
    // tip.
    std::string SurchargePlace(double distance) const {
        if (distance < 0.0) {
            return "stands in front of the wall (distance " + Length(distance) +
                   "); surcharges act on the backfill behind it";
        }
        if (distance > WallLength()) {
            return "stands " + Length(distance) +
                   " from the wall, further than the wall is long (" + Length(WallLength()) +
                   "): its pressure reaches the wall mostly below the tip" +
                   (pb_.control.units_code == 2 ? " (an SI file gives the distance in millimetres)"
                                                : "");
        }
        return {};
    }

    void Surcharges() {
        const DefaultSurcharge& d = pb_.soil.default_surcharge;
        if (d.point != 0.0 || d.line != 0.0 || d.strip != 0.0) {
            // The default surcharge's distance is read as given (metres in an SI file).
            const std::string place = SurchargePlace(d.distance);
            if (!place.empty()) {
                Add("R11", 0, "the default point, line or strip load " + place);
            }
        }
        for (int k = 0; k < pb_.soil.surcharge_count; ++k) {
            const std::string place = SurchargePlace(pb_.soil.surcharges[k].distance);
            if (!place.empty()) {
                Add("R12", k + 1, "surcharge load " + std::to_string(k + 1) + " " + place);
            }
        }
    }

    void CurveSpacing() {
        const double width = pb_.soil.wall.width_resistance;
        if (pb_.control.py_option != 2 || !(width > 0.0)) {
            return;
        }
        SoilProfile profile;
        try {
            profile = BuildSoilProfile(pb_);
        } catch (const AnalysisStop&) {
            return;  // the run stops there with its own message
        }
        for (const ProfileLayer& layer : profile.layers) {
            // Curves near the layer's top and bottom and at its quarter points.
            const double spacing = (layer.bottom - layer.top) / 4.0;
            if (spacing > kCurveSpacingInWidths * width) {
                // The layer's first R13 line: after the count, three lines per layer.
                Add("R13", 1 + 3 * (layer.input_layer - 1),
                    "soil layer " + std::to_string(layer.input_layer) +
                        " carries five p-y curves " + Length(spacing) + " apart below the " +
                        "excavation, " + ShortNumber(spacing / width) +
                        " pile widths; between curves the resistance is interpolated linearly, "
                        "which misses how it grows near the excavation: split the layer into "
                        "layers of the same soil " +
                        Length(4.0 * kCurveSpacingInWidths * width) +
                        " thick or less (curves at most " + ShortNumber(kCurveSpacingInWidths) +
                        " widths apart)");
            }
        }
    }

    void Restraints() {
        bool lateral = pb_.control.user_curve_count > 0;
        if (!lateral && pb_.control.py_option == 2 && Has("R13")) {
            try {
                lateral = !BuildSoilProfile(pb_).layers.empty();
            } catch (const AnalysisStop&) {
                lateral = true;  // the run stops with its own message; nothing to add
            }
        }
        for (int k = 0; k < pb_.specified_count && !lateral; ++k) {
            lateral = pb_.specified[k].case_code != 2;
        }
        for (double s : pb_.spring) {
            lateral = lateral || s != 0.0;
        }
        if (!lateral) {
            Add("R2", 0,
                "no soil resistance, lateral spring or specified deflection: nothing holds the "
                "wall against its loads, and its analysis cannot be in equilibrium");
        }
    }

    const Problem& pb_;
    const std::vector<RecordSpan>& records_;
    bool complete_;
    int number_;
    std::vector<Finding>& out_;
};

}  // namespace

DataFileCheck CheckDataFile(std::istream& data) {
    DataFileCheck check;
    const DataFileScan scan = ScanDataFile(data);
    check.stop = scan.stop;
    check.problem_count = static_cast<int>(scan.problems.size());
    for (std::size_t i = 0; i < scan.problems.size(); ++i) {
        const ScannedProblem& scanned = scan.problems[i];
        if (scanned.problem) {
            ProblemChecks(scanned, static_cast<int>(i) + 1, check.findings).Run();
        }
    }
    return check;
}

}  // namespace korval::cli
