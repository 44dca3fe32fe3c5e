// Reading a run's report and plot-data file back into a summary per problem.
#include "core/run_summary.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace korval::cli {
namespace {

// Each line starting with this banner opens a new problem in the summary.
constexpr const char* kBanner = " KORVAL - A PROGRAM FOR THE ANALYSIS OF FLEXIBLE RETAINING STRUCTURES";

constexpr const char* kEquilibriumVerdict = "     ***** WALL NOT IN EQUILIBRIUM -- ";

// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Removes blanks, tabs and CRs from both ends; a line made only of these gives an empty string.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// atoi skips leading blanks and stops at the first non-digit, giving 0 when no digits follow. For
// example, "... =   3" gives 3.
int IntegerAfter(const std::string& line, const char* prefix) {
    return std::atoi(line.c_str() + std::char_traits<char>::length(prefix));
}

bool IsStopLine(const std::string& line) {
    if (StartsWith(line, "     ERROR STOP") || StartsWith(line, "     ERROR --") ||
        StartsWith(line, "     TOO MUCH DATA FOR AVAILABLE STORAGE")) {
        return true;
    }
    // A generator's stop: "STOP" and its code alone on the line.
    if (StartsWith(line, "     STOP ")) {
        // Ten characters are the five blanks and "STOP ". "     STOP 12" counts as a stop, while "
        // STOP AT NODE" does not because its code has a blank in it.
        const std::string code = Trim(line.substr(10));
        return !code.empty() && code.find(' ') == std::string::npos;
    }
    return false;
}

// One pass over the report lines. `pb` is taken again after each emplace_back because growing the
// vector can move its elements.
void ReadReport(const std::string& text, RunSummary& run) {
    std::istringstream in(text);
    std::string line;
    ProblemSummary* pb = nullptr;
    bool expect_title = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (StartsWith(line, kBanner)) {
            run.problems.emplace_back();
            pb = &run.problems.back();
            pb->number = static_cast<int>(run.problems.size());
            expect_title = true;
            continue;
        }
        if (StartsWith(line, "     END OF ANALYSIS")) {
            run.ended = true;
            continue;
        }
        // Falls through after opening the problem, so the same line is then stored as that
        // problem's stop further down.
        if ((pb == nullptr || pb->solved) && IsStopLine(line)) {
            // A stop before the next problem's banner (no data file, or a bad control record).
            run.problems.emplace_back();
            pb = &run.problems.back();
            pb->number = static_cast<int>(run.problems.size());
        }
        if (pb == nullptr) {
            continue;
        }
        // The title is the first non-blank line starting with six blanks after a banner.
        if (expect_title && StartsWith(line, "      ") && !Trim(line).empty()) {
            pb->title = Trim(line);
            expect_title = false;
            continue;
        }
        if (StartsWith(line, "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ")) {
            pb->user_curves = IntegerAfter(line, "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ");
        } else if (StartsWith(line, "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ")) {
            pb->curves_generated =
                IntegerAfter(line, "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ") == 1;
        } else if (StartsWith(line, "     RESULTS -- ITERATION")) {
            pb->solved = true;
            // Each results heading marks the problem solved, and the last heading's iteration
            // number is the one kept.
            pb->iterations = IntegerAfter(line, "     RESULTS -- ITERATION");
        } else if (StartsWith(line, "     ***** DEFLECTION OFF Q - W CURVES")) {
            pb->off_curve = true;
        } else if (StartsWith(line, "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***")) {
            pb->beyond_max_count = IntegerAfter(line, "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***");
        } else if (StartsWith(line, "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED")) {
            pb->not_closed = true;
        } else if (StartsWith(line, kEquilibriumVerdict)) {
            // "... -- UNRESTRAINED *****" or "-- UNSTABLE *****", the reason on the next line.
            std::string verdict = line.substr(std::char_traits<char>::length(kEquilibriumVerdict));
            // The verdict is the word before the asterisks, lowercased. "UNSTABLE *****" followed
            // by a reason line gives "unstable: <reason>". The reason line is consumed here, so
            // the loop never looks at it.
            verdict = Trim(verdict.substr(0, verdict.find('*')));
            for (char& ch : verdict) {
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            std::string reason;
            if (std::getline(in, reason)) {
                reason = Trim(reason);
            }
            pb->equilibrium = verdict + ": " + reason;
        } else if (pb->stop.empty() && IsStopLine(line)) {
            pb->stop = Trim(line);
            std::string more;
            while (std::getline(in, more)) {
                if (!more.empty() && more.back() == '\r') {
                    more.pop_back();
                }
                if (Trim(more).empty()) {
                    break;
                }
                pb->stop += " " + Trim(more);
            }
        }
    }
}

// The plot-data file as a stream of numbers in the order the engine writes them.
class Numbers {
public:
    explicit Numbers(const std::string& text) : in_(text) {}
    // Tokens are split on whitespace. False at the end of the text or when a token is not a whole
    // number; `v` may still have been set.
    bool Next(double& v) {
        std::string token;
        if (!(in_ >> token)) {
            return false;
        }
        char* end = nullptr;
        v = std::strtod(token.c_str(), &end);
        return end != token.c_str() && *end == '\0';
    }
    // A zero or negative count skips nothing and succeeds.
    bool Skip(long long count) {
        double v = 0.0;
        for (long long i = 0; i < count; ++i) {
            if (!Next(v)) {
                return false;
            }
        }
        return true;
    }

private:
    std::istringstream in_;
};

// Keeps the value with the largest magnitude, along with its depth; on equal magnitudes the
// earlier one stays. For example, 3 then -5 keeps -5.
void Track(Extreme& e, double value, double depth) {
    if (!e.present || std::fabs(value) > std::fabs(e.value)) {
        e = Extreme{true, value, depth};
    }
}

// Reads one problem block; false when the file does not hold a complete one.
bool ReadBlock(Numbers& in, ProblemSummary& pb) {
    double v = 0.0;
    // The first number is a count of four-number groups that are skipped; a fractional count is
    // truncated.
    if (!in.Next(v) || !in.Skip(static_cast<long long>(v) * 4)) {
        return false;
    }
    double units = 0.0, curves = 0.0;
    if (!in.Next(units) || !in.Next(curves)) {
        return false;
    }
    // Each curve has a depth, a point count and two numbers per point, all skipped.
    for (long long c = 0; c < static_cast<long long>(curves); ++c) {
        double depth = 0.0, points = 0.0;
        if (!in.Next(depth) || !in.Next(points) || !in.Skip(static_cast<long long>(points) * 2)) {
            return false;
        }
    }
    double case_code = 0.0, rows = 0.0, results_units = 0.0;
    if (!in.Next(case_code) || !in.Next(rows) || !in.Next(results_units)) {
        return false;
    }
    // Stored only after the whole header has been read, so a block cut short leaves these fields
    // untouched.
    pb.units_code = static_cast<int>(units);
    pb.curves_total = static_cast<int>(curves);
    const long long count = static_cast<long long>(rows);
    for (long long r = 0; r < count; ++r) {
        double depth, deflection, moment, shear, reaction;
        if (!in.Next(depth) || !in.Next(deflection) || !in.Next(moment) || !in.Next(shear) || !in.Next(reaction)) {
            return false;
        }
        if (r < count - 1) {  // the last row is the node one increment below the wall
            Track(pb.deflection, deflection, depth);
            Track(pb.moment, moment, depth);
            Track(pb.shear, shear, depth);
        }
    }
    // Set only once every row has been read.
    pb.plot_read = true;
    return true;
}

}  // namespace

// Checks in priority order: equilibrium first, then exceeded deflection, then closure. It looks at
// no other field, so callers must check `solved` and `stop` themselves.
std::string ProblemSummary::Outcome() const {
    if (!equilibrium.empty()) {
        return "not in equilibrium";
    }
    if (beyond_max_count > 0) {
        return "maximum allowable deflection exceeded";
    }
    if (not_closed) {
        return "not closed within tolerance";
    }
    return "closed";
}

// Code 1 gives inch and pound names, code 2 metre and kilonewton names, and any other code generic
// letters.
UnitNames UnitNamesFor(int units_code) {
    if (units_code == 1) {
        return {"in", "lb", "lb-in"};
    }
    if (units_code == 2) {
        return {"m", "kN", "kN-m"};
    }
    return {"L", "F", "F-L"};
}

// The plot file holds one block per solved problem, in problem order, read from one stream.
// Reading stops at the first problem that is unsolved, stopped or has an incomplete block, so
// later problems keep `plot_read` false.
RunSummary SummariseRun(const std::string& report_text, const std::string& plot_text) {
    RunSummary run;
    ReadReport(report_text, run);
    Numbers numbers(plot_text);
    for (ProblemSummary& pb : run.problems) {
        if (!pb.solved || !pb.stop.empty() || !ReadBlock(numbers, pb)) {
            break;
        }
    }
    return run;
}

// One keyword per line, and lines before the first PROBLEM are ignored, as are unknown lines.
RunSummary ReadRunSummaryFile(const std::string& text) {
    RunSummary run;
    ProblemSummary* pb = nullptr;
    std::istringstream in(text);
    std::string line;
    // Text after the keyword and its one separating character. For example, "TITLE My wall" with 5
    // gives "My wall", and a bare "TITLE" gives "".
    const auto rest = [&line](std::size_t keyword) { return line.size() > keyword ? line.substr(keyword + 1) : ""; };
    const auto extreme = [&line](Extreme& e) {
        std::istringstream values(line.substr(line.find(' ') + 1));
        // Present only when both the value and its depth parse.
        e.present = static_cast<bool>(values >> e.value >> e.depth);
    };
    while (std::getline(in, line)) {
        if (line == "PROBLEM") {
            pb = &run.problems.emplace_back();
            pb->number = static_cast<int>(run.problems.size());
        } else if (line == "END OF ANALYSIS") {
            run.ended = true;
        } else if (pb == nullptr) {
            continue;
        } else if (StartsWith(line, "TITLE")) {
            pb->title = rest(5);
        } else if (StartsWith(line, "STOP")) {
            pb->stop = rest(4);
        } else if (StartsWith(line, "CURVES ")) {
            std::istringstream values(rest(6));
            int generated = 0;
            values >> generated >> pb->user_curves;
            pb->curves_generated = generated == 1;
        } else if (StartsWith(line, "SOLVED ")) {
            std::istringstream values(rest(6));
            int off = 0, open = 0;
            // Field order: iterations, off-curve flag, count of exceeded deflections, not-closed
            // flag.
            values >> pb->iterations >> off >> pb->beyond_max_count >> open;
            pb->solved = true;
            pb->off_curve = off != 0;
            pb->not_closed = open != 0;
        } else if (StartsWith(line, "EQUILIBRIUM ")) {
            pb->equilibrium = rest(11);
        } else if (StartsWith(line, "PLOT ")) {
            std::istringstream values(rest(4));
            values >> pb->units_code >> pb->curves_total;
        } else if (line == "PLOTTED") {
            pb->plot_read = true;
        } else if (StartsWith(line, "DEFLECTION ")) {
            extreme(pb->deflection);
        } else if (StartsWith(line, "MOMENT ")) {
            extreme(pb->moment);
        } else if (StartsWith(line, "SHEAR ")) {
            extreme(pb->shear);
        }
    }
    return run;
}

}  // namespace korval::cli
