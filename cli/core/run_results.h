// Every number of a run at full precision, read from the engine's results file (the names file's
// sixth line asks for it), and printed as JSON for scripts or as CSV files for spreadsheets.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korval::cli {

struct NodeResult {
    int node = 0;
    double depth = 0.0, deflection = 0.0, slope = 0.0, moment = 0.0, shear = 0.0;
    double net_reaction = 0.0, ei = 0.0;
};

// The soil spring a node received in the last iteration (p = force − stiffness·w, per node).
struct SpringResult {
    int node = 0;
    double stiffness = 0.0;
    double force = 0.0;
    bool beyond = false;
    std::vector<std::pair<int, double>> curves;  // curve number (from 1) and weight
};

struct LoadedNodeResult {
    int node = 0;
    double load = 0.0, couple = 0.0;
    double moment_above = 0.0, moment_below = 0.0, shear_above = 0.0, shear_below = 0.0;
};

struct PressureResult {
    double depth = 0.0, total = 0.0, soil = 0.0, surcharge = 0.0;
};

struct CurveResult {
    int node = 0;
    bool user = false;
    double depth = 0.0;
    std::vector<std::pair<double, double>> points;  // (y, p)
};

struct MonitorResult {
    int iteration = 0;
    bool off_curve = false;
    int not_closed = 0;
    double largest_change = 0.0;
    std::array<double, 5> top{};
};

struct ProblemResults {
    int units_code = 0;
    std::vector<PressureResult> pressure;
    std::vector<CurveResult> curves;
    std::vector<MonitorResult> monitor;
    std::vector<NodeResult> nodes;
    std::vector<SpringResult> springs;
    std::vector<LoadedNodeResult> loaded;
    std::vector<std::string> warnings;
    bool solved = false;
};

struct RunResults {
    std::vector<ProblemResults> problems;
    bool complete = false;  // the file ended with its closing line
};

// Reads the results file's text. Empty, with `error` saying what and on which line, when the file
// is not a results file, a line is damaged, or a value is not a finite number.
std::optional<RunResults> ReadRunResultsFile(const std::string& text, std::string& error);

// A double in the shortest form that reads back to the same value; JSON and CSV both take it.
std::string FullNumber(double v);

// A JSON string of any bytes: quotes, backslashes and control characters escaped, bytes beyond
// ASCII as \u00XX (the report is a byte file in the code page it was written in).
std::string JsonString(std::string_view s);

// The results of one problem as the value of a JSON member (an object), its lines indented by
// `indent` blanks.
void PrintResultsJson(std::ostream& out, const ProblemResults& pb, int indent);

// The node results and the springs of one problem as CSV text, a header line first; units in the
// header from the problem's units code.
std::string NodesCsv(const ProblemResults& pb);
std::string SpringsCsv(const ProblemResults& pb);

}  // namespace korval::cli
