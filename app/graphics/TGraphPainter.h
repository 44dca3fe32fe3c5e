// TGraphPainter: paints a result graph onto any QPainter — a window, a printer page, a picture
// file — at a given resolution: captions with unit names, ticks and dotted grid, the curves with
// their markers, the legend when it belongs to the picture, the soil-layer column and the frames.
// A graph window, printing, saving and the command line draw through it, so they agree.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <optional>

#include "GraphGeometry.h"
#include "TGraphPlot.h"

struct TGraphPaintOptions {
    double dpi_x = 96;  // the device's pixels per inch
    double dpi_y = 96;
    // Draw the legend into the picture (printing and saving; on a window the legend is a box of
    // its own that the engineer drags about).
    bool legend_in_picture = false;
    // The window's legend box: its top left corner as fractions of the window's width and height.
    // Without it the legend goes to the bottom right corner of the plot.
    std::optional<QPointF> legend_fraction;
    // Legend texts of the listed curves in legend order, as the window's legend box holds them;
    // without them each curve's name, passed through the graph's onGetCaption.
    std::optional<QStringList> legend_texts;
    // Printing: the second pattern picture of each soil is painted over the first.
    bool printing = false;

    // The resolution of a window, printer or image: its logical pixels per inch.
    static TGraphPaintOptions ForDevice(const QPaintDevice& device) {
        TGraphPaintOptions options;
        options.dpi_x = device.logicalDpiX();
        options.dpi_y = device.logicalDpiY();
        return options;
    }
};

class TGraphPainter {
  public:
    // Text sizes in points at SizeFont 10: captions and labels, and the layer names.
    static constexpr double kCaptionPoints = 10;

    explicit TGraphPainter(TGraphPlot& graph) : m_graph(&graph) {}

    // The fonts at a resolution of `dpi_y` pixels per inch: Times New Roman (a serif font where
    // it is not installed), scaled by SizeFont.
    QFont CaptionFont(double dpi_y) const;
    QFont LabelFont(double dpi_y) const;
    QFont LegendFont(double dpi_y) const;
    QFont LayerFont(double dpi_y) const;
    // f: the height of the caption font, on which the margins depend.
    double TextHeight(double dpi_y) const;

    // The plot rectangles and layer column within `area` (what a window hit-tests and maps with).
    TGraphLayout Layout(const QRect& area, double dpi_x, double dpi_y) const;

    // Paints the graph with the given views into `area`. The painter's state is restored.
    void Paint(QPainter& painter, const QRect& area, const TPanelViews& views,
               const TGraphPaintOptions& options) const;

    // The legend box of the picture within `area` (empty without a drawn, listed curve).
    std::optional<QRectF> LegendBox(const QRect& area, const TGraphLayout& layout,
                                    const TPanelViews& views,
                                    const TGraphPaintOptions& options) const;

    // The drawn curves of a panel as poly-lines in pixels: what a legend is placed clear of.
    std::vector<std::vector<QPointF>> DrawnCurves(const TGraphLayout& layout,
                                                  const TPanelViews& views, int panel) const;

  private:
    struct TLegendRow {
        int curve;
        QString text;
        QColor colour;
    };
    std::vector<TLegendRow> LegendRows(const TGraphPaintOptions& options) const;
    void PaintCaptions(QPainter& painter, const TGraphLayout& layout, double dx, double dy) const;
    void PaintTicks(QPainter& painter, const TGraphLayout& layout, const TPanelViews& views,
                    double dx, double dy) const;
    void PaintCurves(QPainter& painter, const TGraphLayout& layout, const TPanelViews& views,
                     double dx, double dy) const;
    void PaintLegend(QPainter& painter, const QRect& area, const TGraphLayout& layout,
                     const TPanelViews& views, const TGraphPaintOptions& options) const;
    void PaintLayers(QPainter& painter, const TGraphLayout& layout, const TPanelViews& views,
                     const TGraphPaintOptions& options) const;

    TGraphPlot* m_graph;
};
