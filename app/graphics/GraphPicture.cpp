// Saving graph pictures: bitmaps through QImage, vectors through the SVG and PDF paint devices,
// all written through a temporary file that replaces the old one only when complete.
#include "GraphPicture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

#include "TGraphPainter.h"

namespace {

enum class TFormat { Bmp, Png, Svg, Pdf };

// The suffix is compared case-insensitively; anything else, including "bmp" and a missing suffix,
// is written as BMP.
TFormat FormatOf(const QString& file_name) {
    const QString suffix = QFileInfo(file_name).suffix().toLower();
    if (suffix == u"png") {
        return TFormat::Png;
    }
    if (suffix == u"svg") {
        return TFormat::Svg;
    }
    if (suffix == u"pdf") {
        return TFormat::Pdf;
    }
    return TFormat::Bmp;  // the save dialog offers bitmaps
}

// One resolution serves both axes; the request's legend settings pass straight to a painter made
// for this graph.
void PaintPicture(TGraphPlot& graph, QPainter& painter, const QRect& area, const TPanelViews& views,
                  const TPictureRequest& request) {
    TGraphPaintOptions options;
    options.dpi_x = request.pixels_per_inch;
    options.dpi_y = request.pixels_per_inch;
    options.legend_in_picture = request.legend;
    options.legend_fraction = request.legend_fraction;
    options.legend_texts = request.legend_texts;
    TGraphPainter(graph).Paint(painter, area, views, options);
}

}  // namespace

QString SavePicture(const QString& file_name, double width_inches, double height_inches,
                    int pixels_per_inch, const QString& title, const TPicturePainter& paint) {
    // Failures return a message and success an empty string. The sizes are in pixels: inches times
    // pixels per inch.
    const double ppi = pixels_per_inch;
    const double width = width_inches * ppi;
    const double height = height_inches * ppi;
    // Sizes no bitmap can have count as memory that cannot be had.
    if (!(width >= 1) || !(height >= 1) || width > 32767 || height > 32767 ||
        std::round(width) * std::round(height) > static_cast<double>(kMaxPicturePixels)) {
        return QString::fromLatin1(kNotEnoughMemory);
    }
    const QRect area(0, 0, static_cast<int>(std::lround(width)),
                     static_cast<int>(std::lround(height)));

    // QSaveFile writes to a temporary file, and only commit replaces the target, so a failed save
    // leaves the old file intact.
    QSaveFile file(file_name);
    const TFormat format = FormatOf(file_name);
    if (format == TFormat::Bmp || format == TFormat::Png) {
        QImage image(area.size(), QImage::Format_RGB32);
        // An image that cannot be allocated is null.
        if (image.isNull()) {
            return QString::fromLatin1(kNotEnoughMemory);
        }
        // Stores the resolution in the file: 300 pixels per inch give round(300/0.0254) = 11811
        // dots per metre.
        const int dots_per_metre = static_cast<int>(std::lround(ppi / 0.0254));
        image.setDotsPerMeterX(dots_per_metre);
        image.setDotsPerMeterY(dots_per_metre);
        {
            QPainter painter(&image);
            paint(painter, area);
        }
        // The file is opened only after painting, so a failed allocation or paint never touches
        // the disk.
        if (!file.open(QIODevice::WriteOnly)) {
            return file.errorString();
        }
        QImageWriter writer(&file, format == TFormat::Png ? "png" : "bmp");
        if (!writer.write(image)) {
            // Marks the temporary file to be discarded instead of committed.
            file.cancelWriting();
            return writer.errorString();
        }
    } else {
        if (!file.open(QIODevice::WriteOnly)) {
            return file.errorString();
        }
        if (format == TFormat::Svg) {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(area.size());
            // A view box equal to the area makes one SVG unit one pixel.
            svg.setViewBox(area);
            svg.setResolution(pixels_per_inch);
            svg.setTitle(title);
            QPainter painter;
            if (!painter.begin(&svg)) {
                file.cancelWriting();
                return file.errorString();
            }
            paint(painter, area);
        } else {
            QPdfWriter pdf(&file);
            pdf.setTitle(title);
            // The page is exactly the requested inches with no margins. At the same resolution,
            // the pixel area fills the page.
            pdf.setPageSize(QPageSize(QSizeF(width_inches, height_inches), QPageSize::Inch,
                                      QString(), QPageSize::ExactMatch));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setResolution(pixels_per_inch);
            QPainter painter;
            // The painter is declared after the writer, so it ends before the writer goes and
            // before commit, finishing the output first.
            if (!painter.begin(&pdf)) {
                file.cancelWriting();
                return file.errorString();
            }
            paint(painter, area);
        }
    }
    // Commit replaces the target with the completed temporary file; a failure leaves the old file.
    if (!file.commit()) {
        return file.errorString();
    }
    return QString();
}

QString SaveGraphPicture(TGraphPlot& graph, const QString& file_name,
                         const TPictureRequest& request) {
    // An explicit view (such as a zoomed window) wins; otherwise every panel's full range is
    // drawn.
    const std::optional<TPanelViews> views = request.views ? request.views : FullViews(graph);
    if (!views) {
        return QStringLiteral("The graph has no range to draw.");
    }
    // The caption becomes the SVG or PDF title. The lambda holds graph, views and request by
    // reference, and SavePicture calls it before returning.
    return SavePicture(file_name, request.width_inches, request.height_inches,
                       request.pixels_per_inch, graph.Caption(),
                       [&](QPainter& painter, const QRect& area) {
                           PaintPicture(graph, painter, area, *views, request);
                       });
}
