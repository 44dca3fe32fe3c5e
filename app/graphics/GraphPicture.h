// Saving a graph as a picture file, the format chosen by the file's extension: a bitmap (BMP, or
// PNG) of width·ppi by height·ppi pixels, or a vector picture (SVG, PDF) of the given size in
// inches. The legend is drawn into the picture unless the request leaves it out.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "GraphGeometry.h"
#include "TGraphPlot.h"

struct TPictureRequest {
    double width_inches = 6;
    double height_inches = 4;
    int pixels_per_inch = 72;
    // The views to draw; without them the full range of every panel.
    std::optional<TPanelViews> views;
    // As the window's legend box stands (fractions of the window), and its texts.
    std::optional<QPointF> legend_fraction;
    std::optional<QStringList> legend_texts;
    // A legend the engineer has hidden in the window stays out of the picture too.
    bool legend = true;
};

inline constexpr const char* kNotEnoughMemory = "There is not enough memory to complete this task.";

// Bitmaps above this many pixels (a gigabyte of memory) are refused as if they could not be
// allocated; the operating system would otherwise promise the memory and fail while painting.
inline constexpr long long kMaxPicturePixels = 1LL << 28;

// Paints a picture into the rectangle of a device of the picture's size.
using TPicturePainter = std::function<void(QPainter& painter, const QRect& area)>;

// Saves what `paint` draws as a picture file of the given size, the format by the extension;
// returns an empty text on success, otherwise the message to show (as SaveGraphPicture).
QString SavePicture(const QString& file_name, double width_inches, double height_inches,
                    int pixels_per_inch, const QString& title, const TPicturePainter& paint);

// Saves the picture; an empty text on success, otherwise the message to show: kNotEnoughMemory
// when the bitmap cannot be had, the platform's text when the file cannot be written. An existing
// file is replaced only by a complete new one.
QString SaveGraphPicture(TGraphPlot& graph, const QString& file_name,
                         const TPictureRequest& request);
