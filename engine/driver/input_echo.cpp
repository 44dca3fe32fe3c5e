// The echo of a problem's input in the report.
#include "driver/input_echo.h"

#include "common/record_format.h"

namespace korval::echo {
namespace {

// The top and bottom line of each box.
constexpr std::string_view kStars = "**************************************************";

// Three lines, each indented six columns: stars, the given middle line, stars.
void WriteBox(std::ostream& out, std::string_view middle) {
    WriteRecord(out, "(6X, A, /, 6X, A, /, 6X, A)", {kStars, middle, kStars});
}

}  // namespace

// Each slash ends a line, so the banner's two text lines are followed by blank lines.
void WriteBanner(std::ostream& out) {
    WriteRecord(out, "(' KORVAL - A PROGRAM FOR THE ANALYSIS OF', ' FLEXIBLE RETAINING STRUCTURES',"
                     " /, 1X, 'VERSION 2013', /, /)");
}

// Three cases. A run of several stages prints the stage number (the problem counter) with the
// first problem's title. Otherwise the first problem prints its own title, and a later one prints
// "Long Term" with the first title. Stage count 3 and counter 2 give "Stage No : 2".
std::string TitleHeading(const RunContext& ctx) {
    const Problem& pb = ctx.problem;
    if (pb.control.stage_count > 1) {
        return FormatRecord("(6X, 'Stage No :', I2, 2X, A70)", {ctx.problem_counter, ctx.first_title});
    }
    if (ctx.problem_counter == 1) {
        return FormatRecord("(6X, A70)", {pb.title});
    }
    return FormatRecord("(6X, 'Long Term :', 2X, A70)", {ctx.first_title});
}

// The line break comes before the heading, which ends without one.
void WriteTitleHeading(std::ostream& out, const RunContext& ctx) { out << '\n' << TitleHeading(ctx); }

void WriteControlParameters(std::ostream& out, const Problem& pb) {
    WriteRecord(out, "(/)");  // two blank lines
    WriteBox(out, "*        PROGRAM CONTROL PARAMETERS              *");
    WriteRecord(out, "()");
    const ControlRecord& c = pb.control;
    // The counts are printed in two-digit fields.
    WriteRecord(out, "(6X, 'NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ', I2)", {c.restraint_count});
    WriteRecord(out, "(6X, 'NO OF POINTS FOR WALL STIFFNESS AND LOAD DATA      = ', I2)", {c.stiffness_count});
    WriteRecord(out, "(6X, 'GENERATE EARTH PRESSURE INTERNALLY                 = ', I2)",
                {pb.earth_pressure_generation});
    WriteRecord(out, "(6X, 'GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ', I2)",
                {pb.curve_generation});
    WriteRecord(out, "(6X, 'NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ', I2)",
                {c.modification_count});
    WriteRecord(out, "(6X, 'NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ', I2)",
                {c.user_curve_count});
}

void WriteGeometry(std::ostream& out, const Problem& pb) {
    const Geometry& g = pb.geometry;
    const std::string& l = pb.labels.length;
    WriteRecord(out, "(6X, 'NUMBER OF INCREMENTS                               = ', I3)", {g.increments});
    // Lengths are printed with three decimals and followed by the three-column length label.
    WriteRecord(out, "(6X, 'INCREMENT LENGTH                                   = ', F7.3, A3)",
                {g.increment_length, l});
    WriteRecord(out, "(6X, 'FREE HEIGHT OF WALL                                = ', F7.3, A3)",
                {g.free_height, l});
    WriteRecord(out, "(6X, 'MAXIMUM ALLOWABLE DEFLECTION                       = ', F7.3, A3)",
                {g.max_deflection, l});
    // The tolerance alone is printed with five decimals.
    WriteRecord(out, "(6X, 'DEFLECTION CLOSURE TOLERANCE                       = ', F7.5, A3)",
                {g.closure_tolerance, l});
}

void WriteSpecifiedHeading(std::ostream& out) {
    WriteRecord(out, "(/)");  // two blank lines
    WriteBox(out, "*        SPECIFIED DEFLECTIONS AND SLOPES        *");
    WriteRecord(out, "(/, 5X, '     STA      CASE       DEFLECTION        SLOPE', /)");
}

void WriteSpecifiedRow(std::ostream& out, const SpecifiedPoint& p) {
    // Case 3 or above shows both deflection and slope, case 2 the slope alone, and any lower case
    // the deflection alone; "NONE" fills the other column.
    if (p.case_code >= 3) {
        WriteRecord(out, "(10X, I3, 7X, I2, 3X, 5X, E10.3, 5X, E10.3)",
                    {p.node, p.case_code, p.deflection, p.slope});
    } else if (p.case_code == 2) {
        WriteRecord(out, "(10X, I3, 7X, I2, 11X, 'NONE', 8X, E10.3)", {p.node, p.case_code, p.slope});
    } else {
        WriteRecord(out, "(10X, I3, 7X, I2, 8X, E10.3, 9X, 'NONE')", {p.node, p.case_code, p.deflection});
    }
}

// Six spaces and two blank lines stand for an empty table.
void WriteEmptyMarker(std::ostream& out) { WriteRecord(out, "(/, 20X)"); }

void WriteStiffnessHeading(std::ostream& out, const UnitLabels& u) {
    WriteRecord(out, "(/)");  // two blank lines
    WriteBox(out, "*        STIFFNESS AND LOAD DATA                 *");
    WriteRecord(out,
                "(6X, 'EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,', /, "
                "6X, 'S - STIFFNESS OF TRANSVERSE RESISTANCE,', /, "
                "6X, 'T - TORQUE,              P - AXIAL LOAD,', /, "
                "6X, 'R - STIFFNESS OF TORSIONAL RESISTANCE.', /)");
    // A doubled apostrophe inside the quoted text prints one, giving the column head S'.
    WriteRecord(out, "('     FROM TO CONTD     EI         Q        S''        T         R         P', /)");
    // The unit line under the six columns. In English units it reads "LBS-IN**2", "LBS", "LBS/IN",
    // "IN-LBS", "IN-LBS", "LBS", each with the padding its label carries.
    WriteRecord(out, "(18X, A4, '-', A2, '**', '2', 4X, A4, 4X, A4, '/', A2, 3X, A3, '-', A3, 2X, A3, '-', A3, 4X, A4)",
                {u.force, u.short_length, u.force, u.force, u.short_length, u.length, u.short_force,
                 u.length, u.short_force, u.force});
}

void WriteRangeRow(std::ostream& out, int kind, int from, int to, int contd, const double (&v)[6]) {
    // Kind 2 shows FROM and CONTD with TO left blank. Kind 3 or above shows TO and CONTD with FROM
    // blank. Any other kind shows all three.
    if (kind == 2) {
        WriteRecord(out, "(5X, I4, 4X, I3, 1X, 6E10.3)", {from, contd, v[0], v[1], v[2], v[3], v[4], v[5]});
    } else if (kind >= 3) {
        WriteRecord(out, "(9X, I4, I3, 1X, 6E10.3)", {to, contd, v[0], v[1], v[2], v[3], v[4], v[5]});
    } else {
        WriteRecord(out, "(5X, 2I4, I3, 1X, 6E10.3)", {from, to, contd, v[0], v[1], v[2], v[3], v[4], v[5]});
    }
}

void WriteSpecifiedPressureBox(std::ostream& out) {
    WriteRecord(out, "(/)");  // two blank lines
    WriteBox(out, "*        SPECIFIED ACTIVE EARTH PRESSURE         *");
    WriteRecord(out, "()");
}

void WritePressureHeading(std::ostream& out, const UnitLabels& u) {
    // The depth is shown in length units and the pressure in force per length, such as "LBS/IN".
    WriteRecord(out,
                "(/, /, 8X, ' DEPTH         ACTIVE EARTH PRESSURE', /, 8X, 1X, A3, 17X, A4, '/', A2, /, "
                "8X, '--------       ------------------------')",
                {u.length, u.force, u.short_length});
}

void WritePressureRow(std::ostream& out, double depth, double pressure) {
    // Depth and pressure are both printed in exponent form with three decimals.
    WriteRecord(out, "(6X, E10.3, 10X, E10.3)", {depth, pressure});
}

void WriteUserCurvesBox(std::ostream& out) {
    WriteRecord(out, "(/)");  // two blank lines
    WriteBox(out, "*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *");
    WriteRecord(out, "()");
}

void WriteUserCurveHeading(std::ostream& out) {
    WriteRecord(out, "(/, '     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER''      POINTS     ', /)");
}

void WriteUserCurveLine(std::ostream& out, int kind, const UserCurveInput& c, int flag) {
    WriteRecord(out, "()");
    // Kind 0 always prints 0 as the flag, whatever `flag` holds. Kinds 2 and 3 or above print the
    // node once, in the FROM or TO column, and any other kind prints it as both FROM and TO.
    if (kind == 0) {
        WriteRecord(out, "(9X, I4, I3, 5X, 2E14.3, 10X, I3)", {c.node, 0, c.p_multiplier, c.y_multiplier, c.point_count});
    } else if (kind == 2) {
        WriteRecord(out, "(5X, I4, 4X, I3, 5X, 2E14.3, 10X, I3)",
                    {c.node, flag, c.p_multiplier, c.y_multiplier, c.point_count});
    } else if (kind >= 3) {
        WriteRecord(out, "(9X, I4, I3, 5X, 2E14.3, 10X, I3)", {c.node, flag, c.p_multiplier, c.y_multiplier, c.point_count});
    } else {
        WriteRecord(out, "(5X, 2I4, I3, 5X, 2E14.3, 8X, I4)",
                    {c.node, c.node, flag, c.p_multiplier, c.y_multiplier, c.point_count});
    }
}

void WriteUserCurvePointHeading(std::ostream& out, const UnitLabels& u) {
    // The same units as the pressure table: y in length, p in force per length.
    WriteRecord(out,
                "(/, /, 18X, '    Y    ', 12X, '   P    ', /, 18X, 2X, A3, 16X, A4, '/', A2, /, "
                "18X, '---------', 12X, '--------')",
                {u.length, u.force, u.short_length});
}

void WriteUserCurvePoint(std::ostream& out, double y, double p) {
    WriteRecord(out, "(17X, E10.3, 10X, E10.3)", {y, p});
}

void WriteEndOfAnalysis(std::ostream& out) {
    // Three slashes put blank lines before the closing words.
    WriteRecord(out, "(/, /, /, '     END OF ANALYSIS', 29X)");
}

}  // namespace korval::echo
