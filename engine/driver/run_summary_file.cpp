// The run-summary file.
#include "driver/run_summary_file.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "common/record_format.h"

namespace korval {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The line that opens a stop message in the report: an error, the storage stop, or a generator's
// "STOP" with its code alone on the line.
bool IsStopLine(std::string_view line) {
    for (const std::string_view prefix :
         {"     ERROR STOP", "     ERROR --", "     TOO MUCH DATA FOR AVAILABLE STORAGE"}) {
        if (line.starts_with(prefix)) {
            return true;
        }
    }
    if (line.starts_with("     STOP ")) {
        const std::string_view code = Trim(line.substr(10));
        return !code.empty() && code.find(' ') == std::string_view::npos;
    }
    return false;
}

// The stop message as one line: the stop line and the lines after it up to the first blank one.
std::string StopMessage(std::string_view report_text) {
    std::string message;
    bool inside = false;
    std::size_t start = 0;
    while (start < report_text.size()) {
        std::size_t end = report_text.find('\n', start);
        if (end == std::string_view::npos) {
            end = report_text.size();
        }
        const std::string_view line = report_text.substr(start, end - start);
        start = end + 1;
        if (!inside) {
            if (IsStopLine(line)) {
                message = Trim(line);
                inside = true;
            }
        } else if (Trim(line).empty()) {
            break;
        } else {
            message += ' ';
            message += Trim(line);
        }
    }
    return message;
}

// A value as the plot-data file prints it (E13.4), read back; false for a field of asterisks.
bool AsPlotted(double value, double& plotted) {
    const std::string field(Trim(FormatExponent(value, 13, 4)));
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), plotted);
    return error == std::errc() && end == field.data() + field.size();
}

// Whether a reader of the plot data can read the value back: asterisks, or an exponent of three
// digits (0.1234+100, where the E gives way), stop it.
bool Plottable(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || (magnitude > 1e-95 && magnitude < 1e95)) {
        return true;
    }
    double plotted = 0.0;
    return AsPlotted(value, plotted);
}

// The largest magnitude as printed, the first row of it where several print alike. Printing
// rounds monotonically, so a value not above the largest one seen cannot print above it either:
// only the others are rounded.
struct Largest {
    bool present = false;
    double printed = 0.0;     // the largest value as printed
    double depth = 0.0;       // as printed
    double magnitude = 0.0;   // the largest unrounded magnitude seen

    void Track(double value, double row_depth) {
        if (present && std::fabs(value) <= magnitude) {
            return;
        }
        magnitude = std::fabs(value);
        double v = 0.0;
        AsPlotted(value, v);
        if (!present || std::fabs(v) > std::fabs(printed)) {
            present = true;
            printed = v;
            AsPlotted(row_depth, depth);
        }
    }
};

void AppendExtreme(std::string& out, const char* name, bool present, double value, double depth) {
    if (!present) {
        return;
    }
    out += name;
    out += ' ';
    AppendFullPrecision(out, value);
    out += ' ';
    AppendFullPrecision(out, depth);
    out += '\n';
}

}  // namespace

void RunSummaryFile::BeginProblem(std::string_view title_heading, bool curves_generated, int user_curves) {
    Problem& pb = problems_.emplace_back();
    pb.title = Trim(title_heading);
    pb.curves_generated = curves_generated;
    pb.user_curves = user_curves;
}

void RunSummaryFile::CurveSection(int units_code, int curve_count) {
    if (!problems_.empty()) {
        problems_.back().curve_section = true;
        problems_.back().units_code = units_code;
        problems_.back().curve_count = curve_count;
    }
}

void RunSummaryFile::Solved(const IterationOutcome& outcome) {
    if (!problems_.empty()) {
        problems_.back().solved = true;
        problems_.back().outcome = outcome;
    }
}

void RunSummaryFile::Unbalanced(std::string_view verdict) {
    if (!problems_.empty()) {
        problems_.back().equilibrium = verdict;
    }
}

void RunSummaryFile::ResultsBlock(const ResultBlock& block) {
    if (problems_.empty()) {
        return;
    }
    Problem& pb = problems_.back();
    pb.plot_block = true;
    Largest deflection, moment, shear;
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        const ResultRow& row = block.rows[r];
        if (!Plottable(row.depth) || !Plottable(row.deflection) || !Plottable(row.moment) || !Plottable(row.shear) ||
            !Plottable(row.net_reaction)) {
            pb.plot_block = false;  // a graph could not read the block either
            break;
        }
        if (r + 1 == block.rows.size()) {
            break;  // the node one increment below the wall is not part of it
        }
        deflection.Track(row.deflection, row.depth);
        moment.Track(row.moment, row.depth);
        shear.Track(row.shear, row.depth);
    }
    pb.deflection = {deflection.present, deflection.printed, deflection.depth};
    pb.moment = {moment.present, moment.printed, moment.depth};
    pb.shear = {shear.present, shear.printed, shear.depth};
}

void RunSummaryFile::Stop(std::string_view report_text) {
    if (problems_.empty() || problems_.back().solved) {
        problems_.emplace_back();
    }
    if (problems_.back().stop.empty()) {
        problems_.back().stop = StopMessage(report_text);
    }
}

bool RunSummaryFile::Write(const std::filesystem::path& path) const {
    std::string out = "KORVAL RUN SUMMARY 1\n";
    // Like the graphs, which read the plot-data blocks in order, a problem whose block is missing
    // ends what can be said about those after it.
    bool readable = true;
    for (const Problem& pb : problems_) {
        out += "PROBLEM\n";
        out += "TITLE " + pb.title + '\n';
        out += "CURVES " + std::to_string(pb.curves_generated ? 1 : 0) + ' ' + std::to_string(pb.user_curves) + '\n';
        if (!pb.stop.empty()) {
            out += "STOP " + pb.stop + '\n';
        }
        if (pb.solved) {
            const IterationOutcome& o = pb.outcome;
            out += "SOLVED " + std::to_string(o.iterations) + ' ' + std::to_string(o.off_curve ? 1 : 0) + ' ' +
                   std::to_string(o.beyond_max_count) + ' ' + std::to_string(o.not_closed_count > 0 ? 1 : 0) + '\n';
            if (!pb.equilibrium.empty()) {
                out += "EQUILIBRIUM " + pb.equilibrium + '\n';
            }
        }
        readable = readable && pb.solved && pb.stop.empty() && pb.curve_section;
        if (readable) {
            out += "PLOT " + std::to_string(pb.units_code) + ' ' + std::to_string(pb.curve_count) + '\n';
            AppendExtreme(out, "DEFLECTION", pb.deflection.present, pb.deflection.value, pb.deflection.depth);
            AppendExtreme(out, "MOMENT", pb.moment.present, pb.moment.value, pb.moment.depth);
            AppendExtreme(out, "SHEAR", pb.shear.present, pb.shear.value, pb.shear.depth);
            readable = pb.plot_block;
            if (readable) {
                out += "PLOTTED\n";
            }
        }
    }
    if (ended_) {
        out += "END OF ANALYSIS\n";
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace korval
