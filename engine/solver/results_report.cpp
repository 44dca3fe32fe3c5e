// Monitor rows and the results section, in the fixed record layouts of the engine's text files.
#include "solver/results_report.h"

#include "common/record_format.h"
#include "solver/equilibrium.h"

namespace korval {

// The two layouts differ only in the flag text and its padding: 'YES' followed by 6X and 'NO'
// followed by 7X both take nine columns, so the count of nodes not closed and the deflection
// columns line up between rows.
void WriteMonitorRow(std::ostream& notes, int iteration, bool off_curve, int not_closed,
                     const StationArray& deflection, int increments) {
    // A node past the wall's bottom node prints as 0.0 and its slot is never read. With 3
    // increments, w(4) and w(5) are zero, while w(1) to w(3) come from `deflection`.
    auto w = [&](int node) { return node <= increments ? deflection[Slot(node)] : 0.0; };
    if (off_curve) {
        WriteRecord(notes, "(3X, I4, 7X, 'YES', 6X, I4, 2X, 5E10.3)",
                    {iteration, not_closed, w(1), w(2), w(3), w(4), w(5)});
    } else {
        WriteRecord(notes, "(3X, I4, 7X, 'NO', 7X, I4, 2X, 5E10.3)",
                    {iteration, not_closed, w(1), w(2), w(3), w(4), w(5)});
    }
}

void PrintResults(std::ostream& report, const IterationOutcome& outcome, const UnitLabels& labels,
                  const std::vector<ResultRow>& rows, const EquilibriumCheck& equilibrium) {
    WriteRecord(report, "(/, /, '     RESULTS -- ITERATION', I3, /, '     --------------------')",
                {outcome.iterations});
    if (outcome.off_curve) {
        WriteRecord(report, "(/, '     ***** DEFLECTION OFF Q - W CURVES *****')");
    }
    if (outcome.beyond_max_count > 0) {
        WriteRecord(report,
                    "(/, '     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***', I4, "
                    "'  *** STATIONS *****')",
                    {outcome.beyond_max_count});
    }
    if (outcome.not_closed_count > 0) {
        WriteRecord(report,
                    "(/, '     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED''TOLERANCE *****')");
    }
    // The verdict comes before the table heading, so that any equilibrium warning sits with the
    // outcome lines above the rows.
    WriteEquilibriumVerdict(report, equilibrium, labels);
    WriteRecord(report,
                "(/, '   STA I      X         DEFL.       SLOPE''      MOMENT      SHEAR    "
                "NET REACT/STA    EI ')");
    // The label values fill the unit line under the columns X, DEFL., MOMENT, SHEAR, NET REACT and
    // EI. The moment unit is short force, "-" and short length. The EI unit adds "**" and "2" to
    // that. SLOPE gets no unit.
    WriteRecord(
        report,
        "(12X, A3, 9X, A3, 20X, A3, A1, A2, 7X, A4, 7X, A4, 7X, A3, A1, A2, A2, A1, /, "
        "'   ------    ----        ----       -----''      ------      ------    "
        "---------    ----------')",
        {labels.length, labels.length, labels.short_force, "-", labels.short_length, labels.force,
         labels.force, labels.short_force, "-", labels.short_length, "**", "2"});
    // Rows hold nodes −1..N+1; the fictitious nodes at either end are not printed.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const ResultRow& r = rows[i];
        // The printed station number is i − 1, so rows[1] prints as station 0. For rows of size N
        // + 3, the loop prints i = 1..N + 1, which are stations 0..N.
        WriteRecord(report, "(2X, I4, 2X, E10.3, 6E12.3)",
                    {static_cast<int>(i) - 1, r.depth, r.deflection, r.slope, r.moment, r.shear,
                     r.net_reaction, r.ei});
    }
}

}  // namespace korval
