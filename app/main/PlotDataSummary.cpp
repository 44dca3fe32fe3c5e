// Reading a plot-data file for the Graphics commands.
#include "PlotDataSummary.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

#include "TWordReader.h"

namespace {

struct TBlockCounts {
    int pressure_rows = 0;
    int curve_count = 0;
    int first_curve_points = 0;
    int longest_curve_points = 0;
    int case_code = 0;
    int result_rows = 0;
};

TBlockCounts ReadBlock(TWordReader& reader) {
    TBlockCounts block;
    // Section 1: earth pressure, four reals per row.
    block.pressure_rows = reader.ReadInteger();
    for (int i = 0; i < 4 * std::max(0, block.pressure_rows); ++i) {
        reader.ReadFloat();
    }
    // Section 2: units code, curve count, then per curve its depth, point count and points.
    reader.ReadInteger();
    block.curve_count = reader.ReadInteger();
    for (int curve = 0; curve < block.curve_count; ++curve) {
        reader.ReadFloat();
        const int points = reader.ReadInteger();
        if (curve == 0) {
            block.first_curve_points = points;
        }
        block.longest_curve_points = std::max(block.longest_curve_points, points);
        for (int i = 0; i < 2 * std::max(0, points); ++i) {
            reader.ReadFloat();
        }
    }
    // Section 3: case code, row count, units code, five reals per row.
    block.case_code = reader.ReadInteger();
    block.result_rows = reader.ReadInteger();
    reader.ReadInteger();
    for (int i = 0; i < 5 * std::max(0, block.result_rows); ++i) {
        reader.ReadFloat();
    }
    return block;
}

}  // namespace

TPlotDataSummary SummarisePlotData(const QString& file_name) {
    TPlotDataSummary summary;
    auto points = [&summary](TGraphId id) -> int& {
        return summary.first_curve_points[static_cast<int>(id)];
    };
    try {
        TWordReader reader(QFile::encodeName(file_name).toStdString());
        const TBlockCounts first = ReadBlock(reader);
        // The first block's case code says how many blocks the run wrote.
        const int blocks = std::max(1, first.case_code);
        int pressure_rows = first.pressure_rows;
        int result_rows = first.result_rows;
        // Block 1's curves are all filled up to the longest; a later block's curves replace
        // them, each keeping its own count.
        int py_points = first.curve_count > 0 ? first.longest_curve_points : 0;
        for (int block = 2; block <= blocks; ++block) {
            const TBlockCounts later = ReadBlock(reader);
            pressure_rows = std::max(pressure_rows, later.pressure_rows);
            result_rows = std::max(result_rows, later.result_rows);
            py_points = later.curve_count > 0 ? later.first_curve_points : 0;
        }
        points(TGraphId::LD) = pressure_rows;
        points(TGraphId::PY) = py_points;
        // The result graphs have one curve per result set of the first block, and every block's
        // curve is made as long as the longest when there is more than one block.
        const int rows = first.case_code > 0 ? (blocks > 1 ? result_rows : first.result_rows) : 0;
        for (TGraphId id : {TGraphId::Def, TGraphId::Mom, TGraphId::Shear, TGraphId::Soil}) {
            points(id) = rows;
        }
        summary.complete = true;
    } catch (const std::exception&) {
        summary = TPlotDataSummary();
    }
    return summary;
}
