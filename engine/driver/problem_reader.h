// Reading one problem's records from the data file into the run's storage, each record echoed to
// the report as it is read. The records come in a fixed order, some present only under conditions
// of the control record; the run sequence calls these readers in that order.
//
// Every count is checked against the storage before anything is stored, and every node number
// against the stored nodes (−3 .. N+3); a violation stops the analysis with a message naming the
// record and the data-file line.
#pragma once

#include <array>
#include <string>

#include "common/free_format_reader.h"
#include "common/run_context.h"

namespace korval {

class ProblemReader {
public:
    ProblemReader(RunContext& ctx, FreeFormatReader& in) : ctx_(ctx), pb_(ctx.problem), in_(in) {}

    void ReadControlRecord();
    void ReadGeometry();
    // Specified deflections and slopes, with their boundary codes; echoed.
    void ReadSpecifiedPoints();
    // Wall stiffness, loads and springs distributed onto the nodes, echoed; then the p-y
    // modification rows.
    void ReadWallTables();
    // The user's earth-pressure table, echoed; pressures kept as read.
    void ReadUserPressure();
    // Wall configuration, default surcharge, surcharge loads and soil layers.
    void ReadSoilBlock();
    // User p-y curves as read (before multipliers), echoed.
    void ReadUserCurves();
    void ReadMomentEiCurves();
    // The continuation code that ends the problem.
    int ReadContinuationCode();
    // After the wall tables and the earth pressure: stops the analysis when a table puts a value
    // on the nodes below the wall's bottom node.
    void CheckNothingBeyondEnd() const;

    // The largest magnitude of a real item, and the finest node spacing, that the reader accepts.
    static constexpr double kLargestDataMagnitude = 1.0E20;
    static constexpr double kSmallestIncrementLength = 1.0E-10;
    static constexpr double kSmallestStiffness = 1.0E-10;  // a nonzero EI, in any units
    static constexpr double kSmallestWidth = 1.0E-10;      // a nonzero WP, in any units
    static constexpr double kLargestFrictionAngle = 50.0;  // degrees
    static constexpr double kRightAngle = 90.0;            // degrees: the backfill slope's bound

private:
    // A real item of the data file, refused when its magnitude is beyond any physical value.
    double ReadValue();
    // A soil layer's six values (top or bottom) against the ranges the generators need.
    void CheckSoilValues(int soil_type, int layer_number,
                         const std::array<double, 6>& values) const;
    void ReadRangeTable(const char* record, int count, int table);
    void CheckNode(int node, int lowest, int highest, const char* record) const;
    // Refuses a nonzero value below `smallest` in magnitude: no wall in any units has it, it is a
    // slipped exponent, and the equations that divide by it overflow into values that are not
    // numbers. Zero stays accepted.
    void CheckNotVanishing(double value, double smallest, const std::string& what,
                           const char* record) const;

    RunContext& ctx_;
    Problem& pb_;
    FreeFormatReader& in_;
};

}  // namespace korval
