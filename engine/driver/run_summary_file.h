// The run-summary file: a short machine-readable account of a run for batch callers such as
// korval, written when the names file names one (its optional fifth line). Per problem it holds
// the title heading, how the analysis ended and the largest deflection, moment and shear with
// their depths, so that a caller need not read the report and the plot data back.
//
// The values are those the plot-data file prints (four significant digits), so that the summary
// and the graphs agree to the digit; they are written with 17 digits, which read back exactly.
//
// The file, one item a line:
//   KORVAL RUN SUMMARY 1
//   PROBLEM                               a problem's report section began, or a stop outside one
//   TITLE text                            the title heading, trimmed
//   CURVES generated user                 curves generated (0/1), user-specified curve count
//   STOP text                             the stop message, its lines joined by blanks
//   SOLVED iterations off exceeded open   results written: iterations, off the curves (0/1),
//                                         nodes beyond the maximum deflection, not closed (0/1)
//   EQUILIBRIUM text                      the wall is not in equilibrium: "unrestrained: " or
//                                         "unstable: " and the reason as the report words it
//   PLOT units curves                     the plot-data curve section: units code, curve count
//   DEFLECTION|MOMENT|SHEAR value depth   the largest magnitude over nodes 0..N, signed (over the
//                                         rows before the first that cannot be printed)
//   PLOTTED                               the problem's plot-data block is complete and readable
//   END OF ANALYSIS                       the run ended with its closing line
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/run_context.h"

namespace korval {

class RunSummaryFile {
public:
    // A problem's report section begins: its title heading and control parameters are written.
    void BeginProblem(std::string_view title_heading, bool curves_generated, int user_curves);
    // The plot-data curve section of the current problem was written.
    void CurveSection(int units_code, int curve_count);
    // The results section of the current problem was written.
    void Solved(const IterationOutcome& outcome);
    // The current problem's results are no solution: the equilibrium verdict on one line.
    void Unbalanced(std::string_view verdict);
    // The current problem's results block for the plot-data file.
    void ResultsBlock(const ResultBlock& block);
    // A stop's report text was written. It belongs to the current problem unless there is none or
    // that one was solved already (a stop between problems, or before the first).
    void Stop(std::string_view report_text);
    void Ended() { ended_ = true; }

    // Writes the file; false when it cannot be written.
    bool Write(const std::filesystem::path& path) const;

private:
    struct Extreme {
        bool present = false;
        double value = 0.0;
        double depth = 0.0;
    };
    struct Problem {
        std::string title;
        bool curves_generated = false;
        int user_curves = 0;
        std::string stop;
        bool solved = false;
        IterationOutcome outcome;
        std::string equilibrium;  // the verdict when the wall is not in equilibrium
        bool curve_section = false;
        int units_code = 0;
        int curve_count = 0;
        bool plot_block = false;  // every result row printable
        Extreme deflection, moment, shear;
    };

    std::vector<Problem> problems_;
    bool ended_ = false;
};

}  // namespace korval
