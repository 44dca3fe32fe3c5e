// The verification record's figures: each case's value from KORVAL, its closed form and the
// agreement docs/VERIFICATION.md states for it. A case outside its stated agreement fails its
// test. When every case has run, the figures are written to verification_figures.md in the
// current folder (the test folder of the build), one table per group, from which the document's
// tables are regenerated.
#pragma once

#include <string>

namespace korval::verification {

// The groups of the record, in the order the document gives them.
enum class Group { kBeamColumn, kEarthPressure, kSoilResistance, kStagesAndLongTerm };

struct Figure {
    std::string name;
    std::string reference;  // the closed form or hand formula
    double computed;        // KORVAL's value
    double expected;        // the closed form's value
    double stated;          // the largest relative difference the record allows
};

// |computed − expected| / |expected|, or |computed| when the closed form is 0.
double Difference(const Figure& figure);

// Checks the figure against its stated agreement and keeps it for the table.
void Record(Group group, Figure figure);

}  // namespace korval::verification
