// The results file of every number: asking for it changes none of the run's other files, its
// numbers print exactly as the plot data prints them, and its springs, loaded-node values and
// deflections agree with what can be worked out by hand.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/record_format.h"
#include "support/engine_run.h"
#include "support/test_files.h"
#include "test_problem.h"

namespace korval {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunEngineOnText;
using testing::SourcePath;
using testing::TestProblem;

// The lines of the results file, split into words, grouped by problem.
struct ResultsLine {
    std::string key;
    std::vector<std::string> words;
    double Real(std::size_t i) const {
        double v = 0.0;
        std::from_chars(words[i].data(), words[i].data() + words[i].size(), v);
        return v;
    }
};

std::vector<std::vector<ResultsLine>> Problems(const std::string& text) {
    std::vector<std::vector<ResultsLine>> problems;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        ResultsLine l;
        words >> l.key;
        for (std::string w; words >> w;) {
            l.words.push_back(w);
        }
        if (l.key == "PROBLEM") {
            problems.emplace_back();
        } else if (!problems.empty()) {
            problems.back().push_back(l);
        }
    }
    return problems;
}

std::vector<ResultsLine> Lines(const std::vector<ResultsLine>& problem, const std::string& key) {
    std::vector<ResultsLine> kept;
    for (const ResultsLine& l : problem) {
        if (l.key == key) {
            kept.push_back(l);
        }
    }
    return kept;
}

std::vector<fs::path> ExampleFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(SourcePath("examples"))) {
        if (e.path().extension() == ".kv4d") {
            files.push_back(e.path());
        }
    }
    for (const auto& e : fs::directory_iterator(SourcePath("tests/engine/driver/fixtures"))) {
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// For every example: the report, plot data, run notes and run summary are the same bytes with
// and without the results file; and every node, pressure row and curve point of the results
// file, printed in the plot data's own layouts, is the plot data's text.
TEST(ResultsFile, ChangesNoOtherOutputAndPrintsAsThePlotData) {
    const auto files = ExampleFiles();
    ASSERT_GE(files.size(), 15u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string data = ReadFile(file);
        const auto plain = RunEngineOnText(data);
        const auto full = RunEngineOnText(data, true);
        EXPECT_EQ(full.report, plain.report);
        EXPECT_EQ(full.plot, plain.plot);
        EXPECT_EQ(full.notes, plain.notes);
        EXPECT_EQ(full.summary, plain.summary);
        ASSERT_TRUE(full.results.starts_with("KORVAL RESULTS 1\n"));
        ASSERT_TRUE(full.results.ends_with("END OF RESULTS\n"));

        const auto problems = Problems(full.results);
        ASSERT_FALSE(problems.empty());
        for (std::size_t k = 0; k < problems.size(); ++k) {
            SCOPED_TRACE("problem " + std::to_string(k + 1));
            std::string nodes;
            for (const ResultsLine& l : Lines(problems[k], "NODE")) {
                // depth, deflection, moment, shear, net reaction
                nodes += FormatRecord("(5(1X, E13.4))",
                                      {l.Real(1), l.Real(2), l.Real(4), l.Real(5), l.Real(6)});
            }
            ASSERT_FALSE(nodes.empty());
            EXPECT_NE(plain.plot.find(nodes), std::string::npos);
            std::string pressure;
            for (const ResultsLine& l : Lines(problems[k], "PRESSURE")) {
                const double soil = l.Real(2) == 0.0 ? 1.0e-7 : l.Real(2);  // the plot's stand-in
                pressure += FormatRecord("(4(2X, E10.3))", {l.Real(0), l.Real(1), soil, l.Real(3)});
            }
            EXPECT_NE(plain.plot.find(pressure), std::string::npos);
            for (const ResultsLine& l : Lines(problems[k], "CURVE")) {
                std::string points;
                for (std::size_t j = 4; j + 1 < l.words.size(); j += 2) {
                    AppendScientific(points, l.Real(j), 9);
                    points += ' ';
                    AppendScientific(points, l.Real(j + 1), 9);
                    points += '\n';
                }
                EXPECT_NE(plain.plot.find(points), std::string::npos) << l.words[0];
            }
            EXPECT_EQ(Lines(problems[k], "SPRING").size(), Lines(problems[k], "NODE").size());
        }
    }
}

// A cantilever of 20 increments fixed at its foot, with a load or a couple at its head and no
// soil: EI = 1E9, h = 6, L = 120.
TestProblem Cantilever(const std::string& load) {
    TestProblem p;
    p.geometry = "20 6 100 1E-05 60";
    p.restraints = {"3 20 0.0 0.0"};
    p.stiffness = {"0 20 1 1.0E+09"};
    p.loads = {load};
    p.springs = {};
    return p;
}

TEST(ResultsFile, CantileverHeadAgreesWithBeamTheoryAtFullPrecision) {
    const auto out = RunEngineOnText(Cantilever("1 0 0 1000 0 0").Text(), true);
    const auto problems = Problems(out.results);
    ASSERT_EQ(problems.size(), 1u);
    const auto nodes = Lines(problems[0], "NODE");
    ASSERT_EQ(nodes.size(), 21u);
    // P·L³/(3EI); the central differences over N increments err by about 1/(2N²) of it.
    const double exact = 1000.0 * 120.0 * 120.0 * 120.0 / (3.0 * 1.0e9);
    const double head = nodes[0].Real(2);
    EXPECT_NEAR(head, exact, exact / (2.0 * 20 * 20) * 1.2);
    EXPECT_GT(std::fabs(head - exact), 0.0);  // the discretisation error shows at full precision

    // The loaded head: the printed shear is the average of nothing above and P below.
    const auto loaded = Lines(problems[0], "LOADED");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].words[0], "0");
    EXPECT_DOUBLE_EQ(loaded[0].Real(1), 1000.0);
    const double shear_at_head = nodes[0].Real(5);
    const double shear_below_head = nodes[1].Real(5);
    EXPECT_NEAR(std::fabs(shear_at_head), 500.0, 1e-6);
    EXPECT_NEAR(loaded[0].Real(5), 0.0, 1e-6);               // above
    EXPECT_NEAR(loaded[0].Real(6), shear_below_head, 1e-6);  // below: the shear of the next node
}

TEST(ResultsFile, HeadCoupleShowsTheMomentOnEitherSide) {
    const auto out = RunEngineOnText(Cantilever("1 0 0 0 150 0").Text(), true);
    const auto problems = Problems(out.results);
    ASSERT_EQ(problems.size(), 1u);
    const auto nodes = Lines(problems[0], "NODE");
    const auto loaded = Lines(problems[0], "LOADED");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NEAR(nodes[0].Real(4), 75.0, 1e-9);    // printed: the average
    EXPECT_NEAR(loaded[0].Real(3), 0.0, 1e-9);    // above the head
    EXPECT_NEAR(loaded[0].Real(4), 150.0, 1e-9);  // below it
    EXPECT_NEAR(nodes[1].Real(4), 150.0, 1e-9);
}

// Two user curves standing alone above the excavation, each straight at 500 F/L per L through
// the origin (p opposing y): one wide enough for any deflection, one ending at 1E-9.
TEST(ResultsFile, SpringsUsedAreTheLinearisedCurvesOfTheLastIteration) {
    TestProblem p = Cantilever("1 0 0 1000 0 0");
    p.py_option = 1;
    p.user_curves = {{"2 3 1.0 1.0", "-1 500", "0 0", "1 -500"},
                     {"3 3 1.0 1.0", "-1E-9 5E-7", "0 0", "1E-9 -5E-7"}};
    const auto out = RunEngineOnText(p.Text(), true);
    const auto problems = Problems(out.results);
    ASSERT_EQ(problems.size(), 1u);
    const auto springs = Lines(problems[0], "SPRING");
    ASSERT_EQ(springs.size(), 21u);
    const double h = 6.0;
    // node stiffness force beyond count curve weight
    EXPECT_EQ(springs[2].words[0], "2");
    EXPECT_DOUBLE_EQ(springs[2].Real(1), 500.0 * h);
    EXPECT_DOUBLE_EQ(springs[2].Real(2), 0.0);
    EXPECT_EQ(springs[2].words[3], "0");
    EXPECT_EQ(springs[2].words[4], "1");
    EXPECT_EQ(springs[2].words[5], "1");
    EXPECT_DOUBLE_EQ(springs[2].Real(6), 1.0);
    // The head deflects far beyond 1E-9: the narrow curve's last segment, extended.
    EXPECT_DOUBLE_EQ(springs[3].Real(1), 500.0 * h);
    EXPECT_EQ(springs[3].words[3], "1");
    EXPECT_EQ(springs[3].words[5], "2");
    // Nodes without a curve get nothing.
    EXPECT_EQ(springs[1].words[1], "0");
    EXPECT_EQ(springs[1].words[4], "0");
    EXPECT_NE(out.results.find("WARNING DEFLECTION OFF Q - W CURVES\n"), std::string::npos);
    // Monitor rows: one per iteration, as in the run notes.
    EXPECT_FALSE(Lines(problems[0], "MONITOR").empty());
}

}  // namespace
}  // namespace korval
