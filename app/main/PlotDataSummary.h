// What the main window needs to know of a plot-data file to enable its Graphics commands: whether
// the file holds the whole expected sequence of problem blocks, and, for each result graph, how
// many points the graph's first curve gets. The file is read in the same order as the graphs read
// it, so a file the graphs would refuse is refused here too.
#pragma once

#include <QString>
#include <array>

// The graphs the Graphics menu and tool buttons open.
enum class TGraphId { PY, Def, Mom, Shear, Soil, LD, Count };

struct TPlotDataSummary {
    // True when every expected block was read.
    bool complete = false;
    // Points of each graph's first curve; 0 when the graph has no curve.
    std::array<int, static_cast<int>(TGraphId::Count)> first_curve_points{};

    // The graph holds a curve worth drawing: its first curve has more than one point.
    bool Drawable(TGraphId id) const { return first_curve_points[static_cast<int>(id)] > 1; }
};

// Reads the plot-data file. A missing file, too few items or an item that is not a number give a
// summary that is not complete.
TPlotDataSummary SummarisePlotData(const QString& file_name);
