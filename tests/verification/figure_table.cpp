// Collects the figures of every case and writes them as tables once all have run.
#include "figure_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace korval::verification {
namespace {

struct Row {
    Group group;
    Figure figure;
};

// A function-local static exists before its first use, so Record can add rows from any test
// whatever the order of static initialisation.
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

const char* Heading(Group group) {
    switch (group) {
        case Group::kBeamColumn:
            return "Beam-column solution";
        case Group::kEarthPressure:
            return "Earth pressure and surcharge";
        case Group::kSoilResistance:
            return "p-y curves";
        case Group::kStagesAndLongTerm:
            return "Construction stages and the long-term problem";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

class FigureTable : public ::testing::Environment {
  public:
    // Called after every test has run; the file in the working folder is overwritten each run.
    void TearDown() override {
        std::ofstream out("verification_figures.md");
        for (Group group : {Group::kBeamColumn, Group::kEarthPressure, Group::kSoilResistance,
                            Group::kStagesAndLongTerm}) {
            // A group's heading is written before its first row, so a group with no rows leaves
            // nothing in the file.
            bool heading = false;
            for (const Row& row : Rows()) {
                if (row.group != group) {
                    continue;
                }
                if (!heading) {
                    out << "### " << Heading(group)
                        << "\n\n| case | reference | KORVAL | closed form | difference | stated "
                           "|\n|---|---|---|---|---|---|\n";
                    heading = true;
                }
                const Figure& f = row.figure;
                char line[1024];
                // The buffer holds 1023 characters, so a longer row is cut short. Differences are
                // printed in percent; computed 1.0001 against expected 1 prints 0.01 %.
                std::snprintf(line, sizeof line, "| %s | %s | %.6g | %.6g | %.3g %% | %.2g %% |\n",
                              f.name.c_str(), f.reference.c_str(), f.computed, f.expected,
                              100.0 * Difference(f), 100.0 * f.stated);
                out << line;
            }
            if (heading) {
                out << '\n';
            }
        }
    }
};

// Registering at static initialisation makes Google Test call TearDown without any test naming it.
const auto* const kTable = ::testing::AddGlobalTestEnvironment(new FigureTable);

}  // namespace

double Difference(const Figure& f) {
    return f.expected == 0.0 ? std::fabs(f.computed)
                             : std::fabs(f.computed - f.expected) / std::fabs(f.expected);
}

void Record(Group group, Figure f) {
    // A failed check still keeps the figure, so the table also shows the cases outside their
    // stated agreement.
    EXPECT_LE(Difference(f), f.stated) << f.name << ": " << f.computed << " against " << f.expected;
    Rows().push_back({group, std::move(f)});
}

}  // namespace korval::verification
