// TResultGraphs: the main window's eight result graphs and their filling from the plot-data file
// the engine writes after a run — earth pressure, p-y curves, deflection, moment, shear and soil
// reaction against depth, and the three-panel deflection–moment–shear graph with its soil column.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "TGraphPlot.h"

class QWidget;
class TProgramData;

// One earth-pressure row as the file holds it (base units): depth below the top of the wall and
// the total lateral pressure with its parts from the soil and from surcharge loads, per unit
// length of wall.
struct TPressureRow {
    long double depth = 0;
    long double total = 0;
    long double soil = 0;
    long double surcharge = 0;
};

// One result row as the graphs show it: in English units depth in feet, moment in inch-kips and
// shear in kips; otherwise as read.
struct TResultRow {
    long double depth = 0;
    long double deflection = 0;
    long double moment = 0;
    long double shear = 0;
    long double reaction = 0;
};

// What one problem block of the file held: its units code and its rows, N + 2 result rows for a
// wall of N increments whatever N is.
struct TPlotBlock {
    int units = 1;
    std::vector<TPressureRow> pressure;
    std::vector<TResultRow> results;
};

class TResultGraphs {
  public:
    // A run holds one problem, a short- and a long-term problem, or up to five construction
    // stages; a file announcing more blocks than this is not a plot-data file of ours.
    static constexpr int kMaxBlocks = 11;
    // Points one curve list may hold after the short curves are filled up. The engine writes at
    // most 63 curves of 34 points and 409 result rows per block, far below this; the bound keeps
    // a damaged file from asking for gigabytes.
    static constexpr long long kMaxListPoints = 1LL << 19;
    static constexpr const char* kReadErrorMessage =
        "An error occured in running the main program.";

    TResultGraphs();
    TResultGraphs(const TResultGraphs&) = delete;
    TResultGraphs& operator=(const TResultGraphs&) = delete;

    TGraphPlot pltLD;       // earth pressure, one curve per problem block
    TGraphPlot PltCombine;  // block 1's pressure: total, from the soils, from surcharge loads
    TGraphPlot pltPY;       // p-y curves of the last block
    TGraphPlot pltDef;      // deflection against depth, one curve per block
    TGraphPlot pltMom;      // bending moment against depth
    TGraphPlot pltShear;    // shear against depth
    TGraphPlot pltSoil;     // net soil reaction against depth
    TGraphPlot pltDMS;      // deflection, moment and shear side by side, with the soil column

    std::array<TGraphPlot*, 8> All();

    // Rebuilds every graph from the plot-data file. The model gives the units of the project, the
    // soil layers (NewSoil), the wall's length N·h, its free height and whether a long-term problem
    // followed the short-term one. True when the whole expected sequence was read; otherwise the
    // graphs keep what was read before the failure and, with `report_errors`, the engineer is told
    // through an information box.
    bool ReadPlotData(const QString& file_name, bool report_errors, const TProgramData& model,
                      QWidget* parent = nullptr);

    // The blocks read last, in file order (also those of a reading that failed part way).
    const std::vector<TPlotBlock>& Blocks() const { return m_blocks; }
    int LargestPressureRowCount() const { return m_largest_pressure_rows; }
    int LargestResultRowCount() const { return m_largest_result_rows; }

  private:
    class TReader;
    static TPressureRow ReadPressureRow(TReader& in);
    void ReadBlockOne(TReader& in, const TProgramData& model, int& units, int& result_sets);
    void ReadLaterBlock(TReader& in, int block, int result_sets, bool long_term, int& units);
    void ReadPyCurves(TReader& in, bool fill_up);
    void ReadResultRows(TReader& in, int curve, int rows, int units, TPlotBlock& block);
    void AddLayerEntries(const TProgramData& model, int units);
    void NameStageCurves(int block, bool long_term);
    void Complete(int result_sets);
    void SetCaptions(int units);

    std::vector<TPlotBlock> m_blocks;
    int m_largest_pressure_rows = 0;
    int m_largest_result_rows = 0;
};
