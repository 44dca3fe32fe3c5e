// The results file: every number of a run at full precision, for batch callers (korval's --json
// and --csv), written when the names file names one (its optional sixth line). The report, the
// plot data and the run notes stay exactly as they are; this file is their machine-readable
// companion.
//
// Text, one item a line, items separated by single blanks; every real in the shortest form that
// reads back to the same double. Per problem, in the order of the run-summary file's problems:
//   KORVAL RESULTS 1
//   PROBLEM units                       a problem's report section began; its units code
//   PRESSURE depth total soil surcharge the earth-pressure rows of the plot data (F/L)
//   CURVE node user depth count y1 p1 … yn pn
//                                       a p-y curve the solver used (user 1, generated 0), y (L)
//                                       from the backfill side to the excavation side, p (F/L)
//   MONITOR iteration off not_closed largest_change w1 w2 w3 w4 w5
//                                       an iteration: off its curves (0/1), nodes not closed, the
//                                       largest deflection change, deflections of nodes 1..5
//   NODE node depth deflection slope moment shear net_reaction ei
//                                       results at nodes 0..N
//   SPRING node stiffness force beyond count curve1 weight1 … curven weightn
//                                       the soil spring of the last iteration at a node
//                                       (p = force − stiffness·w, per node: F/L and F), whether
//                                       the deflection lay beyond a curve (0/1), and the curves
//                                       (numbered from 1 in CURVE order) with their weights
//   LOADED node load couple moment_above moment_below shear_above shear_below
//                                       a node carrying a concentrated load or couple
//   WARNING text                        a warning of the report, on one line
//   SOLVED                              the results of the problem are complete
//   END OF RESULTS
#pragma once

#include <filesystem>

#include "common/detailed_results.h"

namespace korval {

// Writes the file; false when it cannot be written.
bool WriteRunResultsFile(const std::filesystem::path& path, const DetailedResults& results);

}  // namespace korval
