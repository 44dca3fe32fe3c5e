// The arithmetic of a result graph, free of any window or paint device: the value range of a
// panel, the layout of plot rectangles, tick steps, the mapping between values and pixels, the
// curve markers, the legend box drawn into a picture, and zooming. The painter, a graph window
// and the command line all use these, so that they draw and read out the same picture.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "TGraphPlot.h"

// A rectangle by its four edges in pixels; right and bottom are the edge lines themselves (the
// frame is drawn on them), so the width is right − left.
struct TPixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(QPoint p) const {
        return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    }
    QRect ToQRect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

struct TAxisRange {
    long double min = 0;
    long double max = 0;
    long double Width() const { return max - min; }
    friend bool operator==(const TAxisRange&, const TAxisRange&) = default;
};

// The values a panel shows: horizontal (x) and vertical (y) ranges.
struct TViewRange {
    TAxisRange x;
    TAxisRange y;
    friend bool operator==(const TViewRange&, const TViewRange&) = default;
};

// The current views of a graph: one panel, or three side by side.
struct TPanelViews {
    int count = 1;
    std::array<TViewRange, 3> panel{};
};

// ---- Range of a panel

// An axis range rounded outwards to multiples of a decade step (a tenth of a decade when the
// range spans less than three steps).
struct TRoundedRange {
    long double min = 0;
    long double max = 0;
    long double step = 0;
};

// The range min..max (zero included by the caller) widened by 0.01 each way when it is empty, then
// rounded outwards. Empty when the step comes out zero or not finite: nothing can be drawn.
std::optional<TRoundedRange> RoundRange(long double min, long double max);

// The full range of one curve list over all points of all its curves, listed or not; zero is
// always inside. Empty when either axis cannot be scaled.
std::optional<TViewRange> PanelRange(const TGraphPlot& graph, TCurveList list);

// The full ranges of every panel of the graph (three with ShowThree). Empty when a panel cannot
// be scaled: the window then closes.
std::optional<TPanelViews> FullViews(const TGraphPlot& graph);

// ---- Layout

struct TLayoutInput {
    TPixelRect client;
    double dpi_x = 96;
    double dpi_y = 96;
    double text_height = 0;  // f: the caption font's height at the graph's font size
    bool x_on_top = true;
    bool title = false;
    bool title_at_top = true;
    bool layers = false;
    bool three = false;
};

struct TGraphLayout {
    TPixelRect client;
    int panel_count = 1;
    std::array<TPixelRect, 3> plot{};
    bool has_layers = false;
    TPixelRect layers;
};

// The plot rectangle(s) and the layer column: margins for captions, labels and ticks around the
// plot, a column one inch wide for the soil layers, three equal panels with room for their own
// vertical captions between them.
TGraphLayout LayoutGraph(const TLayoutInput& input);

// The panel whose plot rectangle holds the pixel, or -1.
int PanelAt(const TGraphLayout& layout, QPoint pixel);

// ---- Ticks

// Tick marks along one axis: every multiple of the minor step inside the view, every fifth (the
// multiples of the major step) with a grid line and a label. Tick i stands at value i·minor.
struct TTicks {
    long double minor = 0;
    long double major = 0;
    long long first = 0;
    long long last = -1;  // no ticks when last < first

    bool Empty() const { return last < first; }
    long double Value(long long i) const { return static_cast<long double>(i) * minor; }
    static bool IsMajor(long long i) { return i % 5 == 0; }
};

// A major step of 1, 2 or 5 times a power of ten giving about one label per `spacing` pixels
// (six text heights in a single panel, four in three-panel mode). No ticks when the axis is
// shorter than one spacing.
TTicks AxisTicks(TAxisRange view, int pixels, double spacing);

// The label of a tick value: four significant digits, in plain decimals from 0.0001 up to ten
// million and in exponent form beyond.
QString TickLabel(long double value, long double minor);

// ---- Values and pixels

// Maps a panel's view onto its plot rectangle. With x on top the vertical axis grows downwards
// (depth graphs); otherwise upwards.
class TPanelMapping {
  public:
    TPanelMapping(const TPixelRect& rect, const TViewRange& view, bool x_on_top)
        : m_rect(rect), m_view(view), m_x_on_top(x_on_top) {}

    // Unrounded pixel positions (for clipping lines that leave the rectangle)...
    double PixelX(long double x) const;
    double PixelY(long double y) const;
    // ...and the drawn ones: left + round(fraction·width).
    int RoundedX(long double x) const;
    int RoundedY(long double y) const;
    // The value under a pixel (the read-out and the zoom rectangle).
    long double ValueX(double pixel_x) const;
    long double ValueY(double pixel_y) const;

    const TPixelRect& Rect() const { return m_rect; }
    const TViewRange& View() const { return m_view; }
    bool XOnTop() const { return m_x_on_top; }

  private:
    TPixelRect m_rect;
    TViewRange m_view;
    bool m_x_on_top;
};

// The window title during the read-out: the caption, " X: " x, " Y: " y (five significant digits).
QString ReadoutTitle(const QString& caption, long double x, long double y);

// ---- Curves

// Parts of a poly-line (pixel positions, unrounded) that lie inside the rectangle, each as the
// rounded points to draw; a line leaving and re-entering gives two parts.
std::vector<std::vector<QPoint>> ClipPolyline(const std::vector<QPointF>& points,
                                              const TPixelRect& rect);

// The marker shape of the curve at 1-based position p among all curves: 1 a triangle pointing
// down, 2 a square, 3..10 a regular polygon of that many corners; beyond 10 the shapes repeat.
int MarkerCorners(int position);

// Corner offsets of the marker in pixels from its centre, for a resolution of dpi_x by dpi_y: the
// corners lie Dx/32 and Dy/32 from the centre, at angles counted clockwise from straight up.
std::vector<QPointF> MarkerOutline(int position, double dpi_x, double dpi_y);

// ---- Legend drawn into a picture

struct TLegendGeometry {
    QRectF box;
    std::vector<QPointF> marker_centres;
    std::vector<QPointF> text_top_left;
    double row_height = 0;
};

// The legend box with its top left corner at `top_left`: one row per drawn curve, the rows 1/32
// inch apart after a 1/32-inch top margin, the marker 1/16 inch and the text 1/8 inch from the
// left edge, the box the widest text plus 3/16 inch wide.
TLegendGeometry LegendGeometry(QPointF top_left, const std::vector<double>& text_widths,
                               double text_height, double dpi_x, double dpi_y);

// The top left corner at the same fractions of the picture as the window's legend box has of the
// window, moved so that the box lies inside the picture.
QPointF LegendTopLeft(QPointF fraction, const TPixelRect& picture, QSizeF box);

// Where a legend goes when no window has placed it: into the corner of the plot that the curves
// (poly-lines in pixels) cross least — bottom right unless curves pass there, then bottom left,
// top right, top left — kept inside the picture.
QPointF DefaultLegendTopLeft(const TPixelRect& plot, const TPixelRect& picture, QSizeF box,
                             const std::vector<std::vector<QPointF>>& curves = {});

// A plot rectangle and the curves drawn in it (poly-lines in pixels), where a legend may go.
struct TLegendSite {
    TPixelRect plot;
    std::vector<std::vector<QPointF>> curves;
};

// The same over several plots (the panels of a three-panel graph) in the order given: the first
// corner that no curve of its plot crosses, else the corner crossed least.
QPointF DefaultLegendTopLeft(const std::vector<TLegendSite>& sites, const TPixelRect& picture,
                             QSizeF box);

// ---- Zoom

// The view of a rubber-band rectangle (pixels, corners in any order), limited to the plot
// rectangle. Empty when it has no width or height. An axis narrower than a twentieth of the full
// range is widened to that around the rectangle's centre and shifted into the full range.
std::optional<TViewRange> ZoomToRectangle(const TPanelMapping& mapping, QPoint corner1,
                                          QPoint corner2, const TViewRange& full);

// Zoom out around the clicked value: on each axis the clicked point ± the current view width, at
// most half the full range, moved so that the view stays inside the full range.
TViewRange ZoomOut(const TViewRange& view, const TViewRange& full, long double x, long double y);
