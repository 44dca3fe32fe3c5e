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
// Written with to_chars, which ignores the user's locale: a decimal comma would break the reader.
std::string FreeReal(double value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0,
                      std::chars_format::scientific, 8)
            .ptr;
    std::string text(buffer, end);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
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
    if (fixed_heading) {
        WriteRecord(out, "(1X, F10.2, 1X, I5)", {depth, count});
    } else {
        out << FreeReal(depth) << ' ' << count << '\n';
    }
    for (std::size_t j = 0; j < y.size(); ++j) {
        out << FreeReal(y[j]) << ' ' << FreeReal(p[j]) << '\n';
    }
}

void WriteResultSection(std::ostream& out, int case_code, const ResultBlock& block) {
    out << case_code << ' ' << block.rows.size() << ' ' << block.units_code << '\n';
    for (const ResultRow& r : block.rows) {
        WriteRecord(out, "(5(1X, E13.4))",
                    {r.depth, r.deflection, r.moment, r.shear, r.net_reaction});
    }
}

}  // namespace korval
