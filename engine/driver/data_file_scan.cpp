// Reading a data file's problems without analysing them. The order of the reads and their
// conditions follow the run sequence step by step; the generators, which read nothing from the
// data file, are left out. The echo the readers write goes nowhere.
#include "driver/data_file_scan.h"

#include <new>
#include <ostream>
#include <sstream>

#include "common/analysis_stop.h"
#include "driver/problem_reader.h"

namespace korval {
namespace {

// The report text of a stop on one line: its lines trimmed and joined by single blanks.
std::string OneLine(const std::string& report_text) {
    std::istringstream in(report_text);
    std::string line;
    std::string joined;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(' ');
        joined += (joined.empty() ? "" : " ") + line.substr(first, last - first + 1);
    }
    return joined;
}

void ReadOneProblem(RunContext& ctx, FreeFormatReader& in, ProblemReader& reader) {
    Problem& pb = ctx.problem;
    pb.title = in.ReadTextLine("R1");
    ++ctx.problem_counter;
    reader.ReadControlRecord();
    pb.labels = UnitLabelsFor(pb.control.units_code);
    reader.ReadGeometry();
    reader.ReadSpecifiedPoints();
    reader.ReadWallTables();
    if (pb.control.stiffness_count > 0) {
        const int option = pb.control.earth_pressure_option;
        if (option == 1) {
            reader.ReadUserPressure();
        }
        if (option >= 2 || pb.control.py_option == 2) {
            reader.ReadSoilBlock();
        }
        reader.CheckNothingBeyondEnd();
    }
    reader.ReadUserCurves();
    reader.ReadMomentEiCurves();
}

}  // namespace

DataFileScan ScanDataFile(std::istream& data) {
    DataFileScan scan;
    std::ostream nowhere(nullptr);
    auto ctx = std::make_unique<RunContext>();
    ctx->report = &nowhere;
    ctx->plot = &nowhere;
    ctx->notes = &nowhere;
    FreeFormatReader in(data);
    ProblemReader reader(*ctx, in);
    try {
        for (;;) {
            ScannedProblem& scanned = scan.problems.emplace_back();
            in.set_record_log(&scanned.records);
            ctx->problem = Problem{};
            try {
                ReadOneProblem(*ctx, in, reader);
                int code = reader.ReadContinuationCode();
                if (code == ctx->problem.control.stage_count) {
                    code = 0;
                }
                scanned.problem = std::make_unique<Problem>(ctx->problem);
                scanned.complete = true;
                if (code == 0) {
                    break;
                }
            } catch (...) {
                scanned.problem = std::make_unique<Problem>(ctx->problem);
                throw;
            }
        }
    } catch (const AnalysisStop& stop) {
        scan.stop = OneLine(stop.report_text());
    } catch (const std::bad_alloc&) {
        scan.stop = "ERROR STOP -- NOT ENOUGH MEMORY FOR THE ANALYSIS";
    }
    in.set_record_log(nullptr);
    return scan;
}

}  // namespace korval
