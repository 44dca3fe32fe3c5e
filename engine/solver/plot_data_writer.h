// The plot-data file: per problem, the earth-pressure rows, the soil-resistance curves the solver
// uses, and the results per node, in the order the desktop program reads them back.
#pragma once

#include <ostream>
#include <span>

#include "common/run_context.h"

namespace korval {

// One row of section 1: depth, total pressure, its soil part and its surcharge part, the
// pressures as loads per unit length of wall.
struct PressurePlotRow {
    double depth = 0.0;
    double total = 0.0;
    double soil = 0.0;
    double surcharge = 0.0;
};

// Section 1: the row count and the rows (a count of 0 for a problem without earth pressure).
void WritePressureSection(std::ostream& out, std::span<const PressurePlotRow> rows);

// Section 2, written while the curves are loaded: the heading line (units code, curve count),
// then per curve its heading and points (y, p before multiplication by h). `fixed_heading` is true
// when the problem's curves are all generated.
void WriteCurveSectionHeading(std::ostream& out, int units_code, int curve_count);
void WriteCurve(std::ostream& out, double depth, std::span<const double> y,
                std::span<const double> p, bool fixed_heading);

// Section 3: case code, row count and units code, then depth, deflection, moment, shear and net
// reaction for nodes 0 .. N+1.
void WriteResultSection(std::ostream& out, int case_code, const ResultBlock& block);

}  // namespace korval
