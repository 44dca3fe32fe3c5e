// Graph window rules: menu states, legend rows, legend size and placement.
#include "PlotFormRules.h"

#include <algorithm>

// Each field copies one graph query at the moment of the call. The layer and wall items both
// follow ShowLayers: the wall item is offered only when the graph has wall lines, and is enabled
// only while the layer column is on.
TPlotMenuState PlotMenuState(const TGraphPlot& graph) {
    TPlotMenuState state;
    state.legend_checked = graph.ShowLegend();
    state.layers_visible = graph.CurveCount(TCurveList::Layers) > 0;
    state.layers_checked = graph.ShowLayers();
    state.wall_visible = graph.WallLineCount() > 0;
    state.wall_enabled = graph.ShowLayers();
    state.wall_checked = graph.ShowWall();
    state.font_width_visible = graph.ShowFontWidth();
    return state;
}

std::vector<int> ListedCurves(const TGraphPlot& graph) {
    std::vector<int> listed;
    // Only panel 1's curves are walked, and positions are kept rather than curves, so an empty
    // vector means a legend with no rows.
    for (int i = 0; i < graph.CurveCount(TCurveList::Panel1); ++i) {
        if (graph.Curve(i).Listed) {
            listed.push_back(i);
        }
    }
    return listed;
}

QString LegendItemText(const QString& text, bool drawn) {
    return drawn ? text + QStringLiteral(" *") : text;
}

double LegendPointSize(int legend_font, int size_font) {
    // A setting of zero or below falls back to 11 points and 10 tenths; e.g. legend_font 0 with
    // size_font 15 gives 11·15/10 = 16.5 points, and the floor of 1 stops a tiny product from
    // becoming a zero size.
    const int base = legend_font > 0 ? legend_font : 11;
    const int tenths = size_font > 0 ? size_font : 10;
    return std::max(1.0, base * tenths / 10.0);
}

QPoint KeptInside(QPoint top_left, QSize box, QSize client) {
    // The upper bound is floored at 0 so clamp never gets a high bound below its low one; e.g. a
    // 300-wide box in a 200-wide client gives the range 0..0, pinning x to 0.
    const int x = std::clamp(top_left.x(), 0, std::max(0, client.width() - box.width()));
    const int y = std::clamp(top_left.y(), 0, std::max(0, client.height() - box.height()));
    return {x, y};
}

QString MenuText(const QString& text) {
    QString shown = text;
    // "A&B" becomes "A&&B", which the menu shows as "A&B" with no underlined key.
    shown.replace(u'&', QStringLiteral("&&"));
    return shown;
}
