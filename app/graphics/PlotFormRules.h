// The rules of a graph window that need no window: which items of its "&Plot" menu are shown,
// enabled and checked for a graph's settings, the values its choices set, the texts of its legend
// box, and where a box may stand in the client area.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "TGraphPlot.h"

struct TPlotMenuState {
    bool legend_checked = false;
    bool layers_visible = false;  // only a graph with soil-layer entries offers its column
    bool layers_checked = false;
    bool wall_visible = false;  // only a graph with wall entries offers the wall section...
    bool wall_enabled = false;  // ...and only while the layer column is shown
    bool wall_checked = false;
    bool font_width_visible = false;
};

TPlotMenuState PlotMenuState(const TGraphPlot& graph);

// The values the radio items of the submenus set, in menu order.
inline constexpr std::array<int, 6> kMarkerChoices{0, 1, 2, 3, 5, 10};
inline constexpr std::array<int, 6> kFontSizeChoices{10, 15, 20, 25, 30, 40};
inline constexpr std::array<int, 5> kLineWidthChoices{1, 2, 4, 6, 10};

// Positions (0-based) of the listed curves of panel 1, in order: the rows of the legend box and
// the per-curve menu items, and the palette numbers of their colours.
std::vector<int> ListedCurves(const TGraphPlot& graph);

// A legend row: the curve's legend text, marked " *" while the curve is drawn.
QString LegendItemText(const QString& text, bool drawn);

// The legend box's font size in points: the base size scaled with the graph's text size.
double LegendPointSize(int legend_font, int size_font);

// The top left corner nearest to `top_left` at which a box of `box` lies inside a client area of
// `client`; a box larger than the area keeps its top left corner in the area's.
QPoint KeptInside(QPoint top_left, QSize box, QSize client);

// A curve name as a menu item shows it: an ampersand is a character, not a mnemonic.
QString MenuText(const QString& text);
