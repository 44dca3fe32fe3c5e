// Reading the engine's results file for the verification cases.
#include "engine_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "support/engine_run.h"

namespace korval::verification {

// Each PROBLEM line opens a new ProblemResults, and the PRESSURE, CURVE and NODE lines after it
// are added to that last problem; lines with any other first word are skipped.
std::vector<ProblemResults> RunAndReadResults(const std::string& data_file_text) {
    const std::string text = testing::RunEngineOnText(data_file_text, true).results;
    // An EXPECT and not an ASSERT, so the lines of an incomplete file are still read and returned.
    EXPECT_TRUE(text.ends_with("END OF RESULTS\n")) << "results file not complete";
    std::vector<ProblemResults> problems;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "PROBLEM") {
            problems.emplace_back();
            continue;
        }
        // Data lines before the first PROBLEM line have no problem to belong to and are dropped.
        if (problems.empty()) {
            continue;
        }
        ProblemResults& problem = problems.back();
        if (key == "PRESSURE") {
            PressureRow r;
            words >> r.depth >> r.total >> r.soil >> r.surcharge;
            problem.pressure.push_back(r);
        } else if (key == "CURVE") {
            CurveRow c;
            int user = 0;
            std::size_t count = 0;
            // A CURVE line reads node, user flag as an integer, depth, point count, then that many
            // y p pairs; "CURVE 3 1 5 2 -0.01 12 0.01 -8" gives two points with user true.
            words >> c.node >> user >> c.depth >> count;
            c.user = user != 0;
            c.y.resize(count);
            c.p.resize(count);
            for (std::size_t j = 0; j < count; ++j) {
                words >> c.y[j] >> c.p[j];
            }
            problem.curves.push_back(std::move(c));
        } else if (key == "NODE") {
            // The node number is read only to step past it; rows are kept in the file's order.
            int node = 0;
            NodeRow r;
            words >> node >> r.depth >> r.deflection >> r.slope >> r.moment >> r.shear >>
                r.net_reaction;
            problem.nodes.push_back(r);
        } else {
            continue;
        }
        // A line with fewer numbers than its key needs leaves the stream failed.
        EXPECT_FALSE(words.fail()) << "results line cut short: " << line;
    }
    return problems;
}

double LargestDifference(const ProblemResults& a, const ProblemResults& b) {
    if (a.nodes.size() != b.nodes.size() || a.nodes.empty()) {
        return 1.0;
    }
    double largest = 0.0;
    // Pointers to members let one loop visit the five compared columns in turn.
    for (double NodeRow::*column : {&NodeRow::deflection, &NodeRow::slope, &NodeRow::moment,
                                    &NodeRow::shear, &NodeRow::net_reaction}) {
        double scale = 0.0, difference = 0.0;
        for (std::size_t i = 0; i < a.nodes.size(); ++i) {
            // The scale comes from b alone, so swapping a and b can change the result; for
            // example, b's largest moment of 200 with a moment difference of 2 gives 0.01.
            scale = std::max(scale, std::fabs(b.nodes[i].*column));
            difference = std::max(difference, std::fabs(a.nodes[i].*column - b.nodes[i].*column));
        }
        // A column that is zero throughout b is compared by its absolute difference.
        largest = std::max(largest, scale > 0.0 ? difference / scale : difference);
    }
    return largest;
}

}  // namespace korval::verification
