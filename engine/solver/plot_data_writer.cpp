// The plot-data file writer.
#include "solver/plot_data_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/record_format.h"

namespace korval {
namespace {

// A free-form real: exponent form with a point and 9 significant digits, enough for any graph.
// Written without the C library's printf, which would follow the user's locale: a decimal comma
// would break the reader.
void AppendFreeReal(std::string& out, double value) {
    AppendScientific(out, std::isfinite(value) ? value : 0.0, 9);
}

char* WriteFreeReal(char* at, double value) {
    return WriteScientific(at, std::isfinite(value) ? value : 0.0, 9);
}

// The graphs take a zero soil part as a missing value; the smallest printable part stands in.
constexpr double kZeroSoilPart = 1.0e-7;

}  // namespace

void WritePressureSection(std::ostream& out, std::span<const PressurePlotRow> rows) {
    out << rows.size() << '\n';
    for (const PressurePlotRow& r : rows) {
        WriteRecord(out, "(4(2X, E10.3))",
                    {r.depth, r.total, r.soil == 0.0 ? kZeroSoilPart : r.soil, r.surcharge});
    }
}

void WriteCurveSectionHeading(std::ostream& out, int units_code, int curve_count) {
    out << units_code << ' ' << curve_count << '\n';
}

void WriteCurve(std::ostream& out, double depth, std::span<const double> y,
                std::span<const double> p, bool fixed_heading) {
    const int count = static_cast<int>(y.size());
    thread_local std::string text;
    text.clear();
    if (fixed_heading) {
        AppendRecord(text, "(1X, F10.2, 1X, I5)", {depth, count});
    } else {
        AppendFreeReal(text, depth);
        text += ' ';
        text += std::to_string(count);
        text += '\n';
    }
    for (std::size_t j = 0; j < y.size(); ++j) {
        // Each point laid out whole, then appended in one piece.
        char line[2 * (kScientificChars + 1)];
        char* at = WriteFreeReal(line, y[j]);
        *at++ = ' ';
        at = WriteFreeReal(at, p[j]);
        *at++ = '\n';
        text.append(line, static_cast<std::size_t>(at - line));
    }
    WriteText(out, text);
}

void WriteResultSection(std::ostream& out, int case_code, const ResultBlock& block) {
    out << case_code << ' ' << block.rows.size() << ' ' << block.units_code << '\n';
    for (const ResultRow& r : block.rows) {
        WriteRecord(out, "(5(1X, E13.4))",
                    {r.depth, r.deflection, r.moment, r.shear, r.net_reaction});
    }
}

}  // namespace korval
