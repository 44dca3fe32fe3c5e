// The echo of a problem's input at the head of its section of the report: banner, title,
// control parameters, geometry, specified deflections and slopes, stiffness and load rows, the
// earth-pressure table and the user p-y curves. An engineer checks the analysis against these
// lines, so every one is written exactly as read.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "common/run_context.h"

namespace korval::echo {

// Program banner, then a blank line and the title heading (the heading alone is repeated before
// the results).
void WriteBanner(std::ostream& out);
void WriteTitleHeading(std::ostream& out, const RunContext& ctx);
// The heading line of WriteTitleHeading, with its line end.
std::string TitleHeading(const RunContext& ctx);

void WriteControlParameters(std::ostream& out, const Problem& pb);
void WriteGeometry(std::ostream& out, const Problem& pb);

// Specified deflections and slopes: the box and column heading (restraint count > 0), one row per
// point, or the empty marker (restraint count 0).
void WriteSpecifiedHeading(std::ostream& out);
void WriteSpecifiedRow(std::ostream& out, const SpecifiedPoint& point);

// The "blank line and a line of 20 blanks" that stands for an empty table.
void WriteEmptyMarker(std::ostream& out);

void WriteStiffnessHeading(std::ostream& out, const UnitLabels& labels);

// One row of the stiffness, load or spring table. `kind` is the range kind (1..4) formed from the
// previous row's mode and this row's; `values` are EI, Q, S, T, R, P as shown.
void WriteRangeRow(std::ostream& out, int kind, int from, int to, int contd, const double (&values)[6]);

void WriteSpecifiedPressureBox(std::ostream& out);
void WritePressureHeading(std::ostream& out, const UnitLabels& labels);
void WritePressureRow(std::ostream& out, double depth, double pressure);

// User p-y curves: the box (once), then per curve its heading, curve line and points.
void WriteUserCurvesBox(std::ostream& out);
void WriteUserCurveHeading(std::ostream& out);
// `kind` as for range rows, from the previous curve's flag and this one's; 0 when the curves are
// handed to the generator (the generator's layout, flag shown as 0).
void WriteUserCurveLine(std::ostream& out, int kind, const UserCurveInput& curve, int flag);
void WriteUserCurvePointHeading(std::ostream& out, const UnitLabels& labels);
void WriteUserCurvePoint(std::ostream& out, double y, double p);

// The closing line of a run.
void WriteEndOfAnalysis(std::ostream& out);

}  // namespace korval::echo
