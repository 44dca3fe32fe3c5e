// What a run produced, per problem: the title, how the iteration ended, the largest deflection,
// moment and shear with their depths, the curves, or the message with which the analysis stopped.
// Read from the engine's run-summary file, or back from the report and the plot-data file.
#pragma once

#include <string>
#include <vector>

namespace korval::cli {

// The largest absolute value of a result along the wall (nodes 0..N) and where it occurs.
struct Extreme {
    bool present = false;
    double value = 0.0;  // signed, as computed
    double depth = 0.0;
};

struct ProblemSummary {
    int number = 0;
    std::string title;
    std::string stop;          // the report's stop message, empty when the analysis went through
    bool solved = false;       // a results section was written
    int iterations = 0;
    bool off_curve = false;
    int beyond_max_count = 0;  // nodes beyond the maximum allowable deflection
    bool not_closed = false;
    int units_code = 0;
    Extreme deflection, moment, shear;
    bool curves_generated = false;
    int user_curves = 0;
    int curves_total = 0;      // curves the solver used (from the plot-data file)
    bool plot_read = false;    // the plot-data block of this problem was read
    // The engine's equilibrium verdict when the wall is not in equilibrium: "unrestrained" or
    // "unstable", a colon and the reason as the report gives it; empty for a balanced wall.
    std::string equilibrium;

    // "not in equilibrium", "maximum allowable deflection exceeded", "not closed within
    // tolerance" or "closed".
    std::string Outcome() const;
    int GeneratedCurves() const { return curves_generated ? curves_total - user_curves : 0; }
};

struct RunSummary {
    std::vector<ProblemSummary> problems;
    bool ended = false;  // the closing line "END OF ANALYSIS" is present
};

RunSummary SummariseRun(const std::string& report_text, const std::string& plot_text);

// The same from the engine's run-summary file (the fifth line of the names file asks for it):
// what korval prints, without reading the report and the plot data back.
RunSummary ReadRunSummaryFile(const std::string& text);

// Unit names of a units code for printing: length, force and moment.
struct UnitNames {
    const char* length;
    const char* force;
    const char* moment;
};
UnitNames UnitNamesFor(int units_code);

}  // namespace korval::cli
