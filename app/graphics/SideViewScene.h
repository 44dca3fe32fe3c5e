// SideViewScene: what the side view of a wall problem shows, read from the project model and its
// tables into plain values, so that the window, the printed page and the picture files of the
// command-line tool paint the same thing without reaching into the tables themselves.
//
// World coordinates are in the problem's base length unit (inches in English units, metres in SI
// units): x across the picture with the wall's axis at 0, y downwards with the top of the wall at
// y = Top() (a tenth of the wall length below the picture's origin, room for the ground surface).
#pragma once

#include <QString>
#include <vector>

class TGridTable;
class TProblemTables;
class TProgramData;

struct TSideViewLayer {
    long double top = 0.0L;     // depth of the layer's top below the top of the wall
    long double bottom = 0.0L;  // depth of the layer's bottom below the top of the wall
    int soil_type = 0;          // soil type code 1..7 (0 when the table holds another value)
    QString name;               // soil name, empty for an unknown type
    QString parameters;         // main parameters of the layer's bottom row, empty when none
};

struct TSideViewScene {
    int units = 1;                        // 1 English, 2 SI, 3 other
    long double wall_length = 0.0L;       // L = N·h
    long double increment_length = 0.0L;  // h
    long double free_height = 0.0L;       // H, depth of the excavation below the top of the wall
    bool has_wall = false;                // the stiffness table has sections
    long double backfill_slope = 0.0L;    // beta, degrees

    // The soil block exists in the problem: generated earth pressure or generated p-y curves.
    bool show_soil = false;
    std::vector<TSideViewLayer> layers;

    // Depths below the top of the wall of the marked nodes. Restraints and springs are listed only
    // when they apply, springs only above the excavation (below it the soil holds the wall).
    std::vector<long double> restraint_depths;
    std::vector<long double> curve_depths;  // every user p-y curve node, drawn by the flags below
    bool curve_marks_on_screen = false;     // a plot-data read had pressure rows, or curves apply
    bool curve_marks_on_page = false;       // user p-y curves apply
    std::vector<long double> spring_depths;

    long double pressure_width = 0.0L;  // WA, centre-to-centre spacing of the wall units
    long double curve_width = 0.0L;     // WP, width of a wall unit

    // T, the y of the top of the wall.
    long double Top() const { return 0.1L * wall_length; }
    // a, half the drawn wall width: the wall is drawn a twentieth of the free height wide, which
    // keeps its proportion to the excavation whatever the real section.
    long double HalfWidth() const { return free_height / 40.0L; }
    // The top view of the wall units needs both widths.
    bool ShowTopView() const { return pressure_width > 0.0L && curve_width > 0.0L; }
};

// The scene of the problem held in `model` and `tables`. `largest_pressure_rows` is the largest
// earth-pressure row count of the last plot-data file read (0 when none was read).
TSideViewScene ReadSideViewScene(const TProgramData& model, TProblemTables& tables,
                                 int largest_pressure_rows);

// The soil name of a soil type code, empty for a code outside 1..7.
QString SideViewSoilName(int soil_type);
// The parameter line of a soil layer from row 2 of its parameter table (the values at the
// layer's bottom), in the units the table shows; empty without a table or an unknown type.
QString SideViewSoilParameters(int soil_type, const TGridTable* parameters);
