// The checks of `korval check`: a data file read as the engine reads it, and what an experienced
// engineer would query before running it, each with its problem, record and data-file line.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace korval::cli {

struct Finding {
    int problem = 0;     // 1-based, in file order
    std::string record;  // "R6"
    int line = 0;        // data-file line of the record
    std::string text;    // what is wrong and what to do, one sentence or two
};

struct DataFileCheck {
    std::vector<Finding> findings;  // in file order
    int problem_count = 0;          // problems read, the last one possibly incomplete
    // The engine's message when reading stopped (a damaged or truncated file); the findings then
    // cover what was read before it.
    std::string stop;
};

DataFileCheck CheckDataFile(std::istream& data);

}  // namespace korval::cli
