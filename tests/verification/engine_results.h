// The results file of a whole engine run read back for the verification cases: per problem the
// earth-pressure rows, the p-y curves the solver used and the results at the nodes, every number
// at full precision (the plot-data file carries four significant digits).
#pragma once

#include <string>
#include <vector>

namespace korval::verification {

struct PressureRow {
    double depth = 0.0, total = 0.0, soil = 0.0, surcharge = 0.0;  // F/L, times WA
};

// A curve as the solver uses it: y from the backfill side (negative) to the excavation side, p
// per unit length of wall opposing y.
struct CurveRow {
    int node = 0;
    bool user = false;
    double depth = 0.0;
    std::vector<double> y, p;
};

struct NodeRow {
    double depth = 0.0, deflection = 0.0, slope = 0.0, moment = 0.0, shear = 0.0;
    double net_reaction = 0.0;
};

struct ProblemResults {
    std::vector<PressureRow> pressure;
    std::vector<CurveRow> curves;
    std::vector<NodeRow> nodes;  // nodes 0..N
};

// Runs the engine on a data file's text and reads every problem's results; a run that does not
// end its results file fails the calling test.
std::vector<ProblemResults> RunAndReadResults(const std::string& data_file_text);

// The largest difference between two problems' node results (deflection, slope, moment, shear,
// net reaction), each relative to that column's largest magnitude; 1 when the node counts differ.
double LargestDifference(const ProblemResults& a, const ProblemResults& b);

}  // namespace korval::verification
