// Reading a data file's problems the way an analysis run reads them, without analysing them: the
// records in the run sequence's order and under its conditions, with the reader's own checks and
// messages, and where each record's items were found. For checks of a data file before a run.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "common/free_format_reader.h"
#include "common/run_context.h"

namespace korval {

struct ScannedProblem {
    std::unique_ptr<Problem> problem;  // the records as the reader stores them
    std::vector<RecordSpan> records;   // in file order, the title (R1) first
    bool complete = false;             // read up to its continuation code
};

struct DataFileScan {
    std::vector<ScannedProblem> problems;  // the last one incomplete when reading stopped
    // The analysis stop that reading met (as the report would print it, on one line), or empty
    // when every problem was read up to the continuation code that ends the run.
    std::string stop;
};

DataFileScan ScanDataFile(std::istream& data);

}  // namespace korval
