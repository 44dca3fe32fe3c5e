// Writing the results file.
#include "driver/run_results_file.h"

#include <charconv>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace korval {
namespace {

// The shortest text that reads back to the same double.
void AppendReal(std::string& out, double v) {
    // Thirty-two characters hold any double in the shortest form that reads back exactly, so
    // to_chars has room, and its returned end pointer bounds the text appended.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out += ' ';
    out.append(buffer, end);
}

void AppendInteger(std::string& out, long long v) {
    out += ' ';
    out += std::to_string(v);
}

// A warning of several report lines becomes one line of the file.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        // Each carriage return and each newline becomes one blank, so "a\r\nb" turns into "a  b"
        // and the warning keeps its length.
        line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return line;
}

// Each problem's records go out grouped by kind in a fixed order, PROBLEM first and SOLVED last,
// each ending with a newline so that every record is one line.
void AppendProblem(std::string& out, const ProblemDetails& pb) {
    out += "PROBLEM";
    AppendInteger(out, pb.units_code);
    out += '\n';
    for (const PressureEntry& r : pb.pressure) {
        out += "PRESSURE";
        for (double v : {r.depth, r.total, r.soil, r.surcharge}) {
            AppendReal(out, v);
        }
        out += '\n';
    }
    for (const CurveUsed& c : pb.curves) {
        out += "CURVE";
        AppendInteger(out, c.node);
        AppendInteger(out, c.user ? 1 : 0);
        AppendReal(out, c.depth);
        // The pair count comes before the pairs, so a reader knows how many y and p values follow;
        // each y is followed by the p at the same index.
        AppendInteger(out, static_cast<long long>(c.y.size()));
        for (std::size_t j = 0; j < c.y.size(); ++j) {
            AppendReal(out, c.y[j]);
            AppendReal(out, c.p[j]);
        }
        out += '\n';
    }
    for (const MonitorEntry& m : pb.monitor) {
        out += "MONITOR";
        AppendInteger(out, m.iteration);
        AppendInteger(out, m.off_curve ? 1 : 0);
        AppendInteger(out, m.not_closed);
        AppendReal(out, m.largest_change);
        for (double w : m.top) {
            AppendReal(out, w);
        }
        out += '\n';
    }
    for (std::size_t node = 0; node < pb.nodes.size(); ++node) {
        const NodeEntry& r = pb.nodes[node];
        out += "NODE";
        // The node number is the row's index in the list, so numbering starts at 0.
        AppendInteger(out, static_cast<long long>(node));
        for (double v : {r.depth, r.deflection, r.slope, r.moment, r.shear, r.net_reaction, r.ei}) {
            AppendReal(out, v);
        }
        out += '\n';
    }
    for (std::size_t node = 0; node < pb.springs.size(); ++node) {
        const NodeSpring& s = pb.springs[node];
        out += "SPRING";
        AppendInteger(out, static_cast<long long>(node));
        AppendReal(out, s.stiffness);
        AppendReal(out, s.force);
        AppendInteger(out, s.beyond ? 1 : 0);
        // A curve whose halves cancelled at a chain's end node took no part there.
        std::vector<std::pair<int, double>> taking_part;
        for (const auto& share : s.curves) {
            if (share.second != 0.0) {
                taking_part.push_back(share);
            }
        }
        AppendInteger(out, static_cast<long long>(taking_part.size()));
        for (const auto& [curve, weight] : taking_part) {
            // Curves are held from 0 and written from 1, matching their place in CURVE order.
            AppendInteger(out, curve + 1);
            AppendReal(out, weight);
        }
        out += '\n';
    }
    for (const LoadedNode& l : pb.loaded) {
        out += "LOADED";
        AppendInteger(out, l.node);
        for (double v :
             {l.load, l.couple, l.moment_above, l.moment_below, l.shear_above, l.shear_below}) {
            AppendReal(out, v);
        }
        out += '\n';
    }
    for (const std::string& w : pb.warnings) {
        out += "WARNING " + OneLine(w) + '\n';
    }
    // A problem that stopped before completing its results gets no SOLVED line, which tells a
    // reader its records may be partial.
    if (pb.solved) {
        out += "SOLVED\n";
    }
}

}  // namespace

bool WriteRunResultsFile(const std::filesystem::path& path, const DetailedResults& results) {
    std::string text = "KORVAL RESULTS 1\n";
    for (const ProblemDetails& pb : results.problems) {
        AppendProblem(text, pb);
    }
    text += "END OF RESULTS\n";
    // Truncation replaces any earlier results file, and binary mode writes each newline as a
    // single byte.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // After close, the stream state reflects a failure to open, write or close, so any of them
    // yields false.
    return static_cast<bool>(out);
}

}  // namespace korval
