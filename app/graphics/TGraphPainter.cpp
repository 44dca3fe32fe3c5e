// TGraphPainter: the painting of a graph, step by step in the order the picture is built up.
#include "TGraphPainter.h"

#include <QFontMetricsF>
#include <QLine>
#include <QPen>
#include <QPolygon>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "SoilPatterns.h"

namespace {

// The three curve lists in panel order, so a panel index picks its list here; any index used on
// this table must be 0, 1 or 2.
constexpr TCurveList kPanels[3] = {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3};

QFont SerifFont(double pixels, bool bold) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    // Rounded to whole pixels and never below one, so a tiny resolution or scale cannot give a
    // zero size. Example: 10 points at 96 dpi gives 13.33, so 13 px.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// Lines one pixel wide at screen resolution, thicker on a printer so that they stay visible.
int ThinPenWidth(double dpi_x) {
    // Example: 96 dpi gives lround(0.32) + 1 = 1 pixel; 600 dpi gives 2 + 1 = 3 pixels.
    return static_cast<int>(std::lround(dpi_x / 300)) + 1;
}

// The four edges of a rectangle, drawn on the edge pixels themselves.
void DrawFrame(QPainter& painter, const TPixelRect& r) {
    // The edges run end to end around the rectangle, and right and bottom are drawn on those
    // pixels themselves, so the frame lies exactly on the rectangle's stored edges.
    const QLine edges[4] = {
        QLine(r.left, r.top, r.right, r.top), QLine(r.right, r.top, r.right, r.bottom),
        QLine(r.right, r.bottom, r.left, r.bottom), QLine(r.left, r.bottom, r.left, r.top)};
    painter.drawLines(edges, 4);
}

// Text rotated by 90° (reading upwards) whose box of height `height` starts at `left` and is
// centred on `centre_y`.
void DrawUpwards(QPainter& painter, const QString& text, double left, double centre_y,
                 double height) {
    painter.save();
    // After the turn of -90°, the local x axis points up the screen and local y points right. The
    // box is therefore centred on centre_y and reaches from left to left + height.
    painter.translate(left, centre_y);
    painter.rotate(-90);
    // A box far wider than any text, so the centred text is never cut or wrapped.
    const double span = 1E5;
    painter.drawText(QRectF(-span / 2, 0, span, height), Qt::AlignHCenter | Qt::AlignTop, text);
    painter.restore();
}

// The font made smaller where the text would not fit `room` pixels, so that a long caption over a
// narrow panel stays readable instead of being cut at its panel's edges.
QFont FittedFont(const QFont& font, const QString& text, double room) {
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // A fitting text, or no room at all, keeps the font unchanged; the second test keeps the scale
    // factor from becoming zero or negative.
    if (width <= room || room <= 0) {
        return font;
    }
    QFont fitted = font;
    // Scaled in proportion to the overflow. Example: a 13 px font, text 200 px wide and 150 px of
    // room give floor(9.75) = 9 px.
    fitted.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * room / width))));
    return fitted;
}

TPanelMapping MappingOf(const TGraphLayout& layout, const TPanelViews& views, int panel,
                        bool x_on_top) {
    const std::size_t k = static_cast<std::size_t>(panel);
    // The plot rectangle is taken by the panel index as it is, but the view index is capped at the
    // third view.
    return TPanelMapping(layout.plot[k], views.panel[std::min(k, std::size_t{2})], x_on_top);
}

}  // namespace

QFont TGraphPainter::CaptionFont(double dpi_y) const {
    // A SizeFont of zero or below counts as 10, the unscaled size. Example: SizeFont 12 at 96 dpi
    // gives 10 × 96 / 72 × 12 / 10 = 16 px, bold.
    const int size_font = m_graph->SizeFont() > 0 ? m_graph->SizeFont() : 10;
    return SerifFont(kCaptionPoints * dpi_y / 72 * size_font / 10, true);
}

QFont TGraphPainter::LabelFont(double dpi_y) const {
    const int size_font = m_graph->SizeFont() > 0 ? m_graph->SizeFont() : 10;
    // The same size as the caption font, but not bold.
    return SerifFont(kCaptionPoints * dpi_y / 72 * size_font / 10, false);
}

QFont TGraphPainter::LegendFont(double dpi_y) const {
    const int size_font = m_graph->SizeFont() > 0 ? m_graph->SizeFont() : 10;
    // Base size LegendFont points (11 when unset), then scaled by SizeFont. Example: defaults at
    // 96 dpi give 14.67, so 15 px.
    const int points = m_graph->LegendFont() > 0 ? m_graph->LegendFont() : 11;
    return SerifFont(points * dpi_y / 72 * size_font / 10, false);
}

QFont TGraphPainter::LayerFont(double dpi_y) const {
    // Layer names ignore SizeFont and keep the base caption size.
    return SerifFont(kCaptionPoints * dpi_y / 72, false);
}

double TGraphPainter::TextHeight(double dpi_y) const {
    // The height f that the layout and the caption spacing are measured in.
    return QFontMetricsF(CaptionFont(dpi_y)).height();
}

TGraphLayout TGraphPainter::Layout(const QRect& area, double dpi_x, double dpi_y) const {
    TLayoutInput input;
    // Right and bottom are left + width and top + height, one past QRect's own right() and
    // bottom().
    input.client = {area.left(), area.top(), area.left() + area.width(),
                    area.top() + area.height()};
    input.dpi_x = dpi_x;
    input.dpi_y = dpi_y;
    input.text_height = TextHeight(dpi_y);
    input.x_on_top = m_graph->XOnTop();
    // A title takes room only when its text is non-empty.
    input.title = !m_graph->GraphTitle.isEmpty();
    input.title_at_top = m_graph->TitleAtTop;
    input.layers = m_graph->ShowLayers();
    input.three = m_graph->ShowThree();
    return LayoutGraph(input);
}

void TGraphPainter::Paint(QPainter& painter, const QRect& area, const TPanelViews& views,
                          const TGraphPaintOptions& options) const {
    // Saved here and restored at both exits, so the caller's pen, clip and hints survive.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Intersected with any clip the caller set; the white fill clears the whole area even when
    // nothing more is painted.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, Qt::white);
    const double dx = options.dpi_x;
    const double dy = options.dpi_y;
    // Below an inch there is no room for captions and labels around a plot.
    if (area.width() < dx || area.height() < dy) {
        painter.restore();
        return;
    }
    // Order matters: grid and ticks go under the curves, the legend's white box covers the curves
    // under it, and the frames come last so they lie over curve ends and grid lines.
    const TGraphLayout layout = Layout(area, dx, dy);
    PaintCaptions(painter, layout, dx, dy);
    PaintTicks(painter, layout, views, dx, dy);
    PaintCurves(painter, layout, views, dx, dy);
    if (options.legend_in_picture) {
        PaintLegend(painter, area, layout, views, options);
    }
    if (m_graph->ShowLayers() && layout.has_layers) {
        PaintLayers(painter, layout, views, options);
    }
    // Square caps fill the corners where the frame's edges meet.
    painter.setPen(QPen(Qt::black, ThinPenWidth(dx), Qt::SolidLine, Qt::SquareCap));
    painter.setBrush(Qt::NoBrush);
    for (int k = 0; k < layout.panel_count; ++k) {
        DrawFrame(painter, layout.plot[static_cast<std::size_t>(k)]);
    }
    if (m_graph->ShowLayers() && layout.has_layers) {
        DrawFrame(painter, layout.layers);
    }
    painter.restore();
}

void TGraphPainter::PaintCaptions(QPainter& painter, const TGraphLayout& layout, double dx,
                                  double dy) const {
    const QFont font = CaptionFont(dy);
    const double f = QFontMetricsF(font).height();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const TPixelRect& client = layout.client;
    const bool title = !m_graph->GraphTitle.isEmpty();
    const bool title_top = title && m_graph->TitleAtTop;
    const bool title_bottom = title && !m_graph->TitleAtTop;
    if (title) {
        // Inset 1/16 inch from the client's top or bottom edge. Example: dy 96 and f 16 put a top
        // title at client.top + 6.
        const double y = title_top ? client.top + dy / 16 : client.bottom - dy / 16 - f;
        painter.drawText(QRectF(client.left, y, client.Width(), f), Qt::AlignHCenter | Qt::AlignTop,
                         m_graph->GraphTitle);
    }
    // The horizontal caption on the axis side, the vertical one upright left of its panel.
    const double caption_y = m_graph->XOnTop()
                                 ? client.top + dy / 16 + (title_top ? f + f / 8 : 0)
                                 : client.bottom - dy / 16 - f - (title_bottom ? f : 0);
    for (int k = 0; k < layout.panel_count; ++k) {
        const TPixelRect& plot = layout.plot[static_cast<std::size_t>(k)];
        // A single panel centres its caption over the whole client width; with several panels each
        // caption is centred over its own plot.
        const double left = layout.panel_count == 1 ? client.left : plot.left;
        const double width = layout.panel_count == 1 ? client.Width() : plot.Width();
        // Over three panels a caption may use the gaps beside its panel, not the next panel.
        const double gap = layout.panel_count == 1 ? 0 : 2 * f + dx / 4;
        const QString x_caption = m_graph->ShownXCaption(k);
        painter.setFont(FittedFont(font, x_caption, width + gap));
        painter.drawText(QRectF(left - gap / 2, caption_y, width + gap, f),
                         Qt::AlignHCenter | Qt::AlignTop, x_caption);
        const QString y_caption = m_graph->ShownYCaption(k);
        // The vertical caption may use the whole client height before it is shrunk.
        painter.setFont(FittedFont(font, y_caption, client.Height()));
        // Example: f 16 and dx 96 give plot.left − 32 − 12 − 2 + 6 = plot.left − 40. The turned
        // box is f wide, so it ends 24 px left of the plot.
        const double caption_x = plot.left - 2 * f - dx / 8 - f / 8 + dx / 16;
        DrawUpwards(painter, y_caption, caption_x, (plot.top + plot.bottom) / 2.0, f);
    }
    // Puts back the unfitted font after the last fitted caption.
    painter.setFont(font);
}

void TGraphPainter::PaintTicks(QPainter& painter, const TGraphLayout& layout,
                               const TPanelViews& views, double dx, double dy) const {
    const QFont font = LabelFont(dy);
    const QFontMetricsF metrics(font);
    const double lf = metrics.height();
    const double f = TextHeight(dy);
    // Passed to AxisTicks as spacing; narrower three-panel plots use 4f, single plots 6f.
    const double spacing = (layout.panel_count == 3 ? 4 : 6) * f;
    const bool on_top = m_graph->XOnTop();
    painter.setFont(font);
    const QPen tick_pen(Qt::black, ThinPenWidth(dx), Qt::SolidLine, Qt::FlatCap);
    // One pixel thinner than the ticks. At screen resolution this is width 0, which Qt draws as a
    // one-pixel cosmetic line.
    const QPen grid_pen(QColor(128, 128, 128), ThinPenWidth(dx) - 1, Qt::DotLine, Qt::FlatCap);
    // Only panels that have both a plot rectangle and a view get ticks.
    for (int k = 0; k < std::min(layout.panel_count, views.count); ++k) {
        const TPixelRect& rect = layout.plot[static_cast<std::size_t>(k)];
        if (rect.IsEmpty()) {
            continue;
        }
        const TPanelMapping map = MappingOf(layout, views, k, on_top);
        const TTicks xt = AxisTicks(map.View().x, rect.Width(), spacing);
        const TTicks yt = AxisTicks(map.View().y, rect.Height(), spacing);
        // A panel whose axes yield no ticks gets neither ticks, grid nor labels.
        if (xt.Empty() || yt.Empty()) {
            continue;
        }
        QVector<QLine> ticks;
        QVector<QLine> grid;
        // Tick length is 1/16 inch; x ticks run vertically, so they are measured with the vertical
        // resolution, and y ticks with the horizontal one.
        const int x_tick = static_cast<int>(std::lround(dy / 16));
        const int y_tick = static_cast<int>(std::lround(dx / 16));
        painter.setPen(Qt::black);
        for (long long i = xt.first; i <= xt.last; ++i) {
            const int px = map.RoundedX(xt.Value(i));
            const int edge = on_top ? rect.top : rect.bottom;
            // X ticks point outward from whichever edge carries the x axis.
            ticks.append(QLine(px, edge, px, on_top ? edge - x_tick : edge + x_tick));
            if (TTicks::IsMajor(i)) {
                grid.append(QLine(px, rect.top, px, rect.bottom));
                // The label sits 1/16 inch outside that edge, in a box 2E4 wide centred on the
                // tick so it is never cut.
                const double y = on_top ? rect.top - dy / 16 - lf : rect.bottom + dy / 16;
                painter.drawText(QRectF(px - 1E4, y, 2E4, lf), Qt::AlignHCenter | Qt::AlignTop,
                                 TickLabel(xt.Value(i), xt.minor));
            }
        }
        for (long long i = yt.first; i <= yt.last; ++i) {
            const int py = map.RoundedY(yt.Value(i));
            // Y ticks always point out of the left edge.
            ticks.append(QLine(rect.left, py, rect.left - y_tick, py));
            if (TTicks::IsMajor(i)) {
                grid.append(QLine(rect.left, py, rect.right, py));
                // A label at an end of the axis is moved along it to stay beside the plot, clear
                // of the labels of the other axis.
                const QString label = TickLabel(yt.Value(i), yt.minor);
                const double half = metrics.horizontalAdvance(label) / 2;
                // The clamp runs only when the plot is taller than the label, because std::clamp
                // needs its low bound not above its high bound. Example: top 50, bottom 450, half
                // 20 and py 55 give a centre of 70.
                const double centre =
                    rect.Height() > 2 * half
                        ? std::clamp(static_cast<double>(py), rect.top + half, rect.bottom - half)
                        : py;
                // The label column sits lf + 1/16 inch left of the plot.
                DrawUpwards(painter, label, rect.left - dx / 16 - lf, centre, lf);
            }
        }
        // The grid is drawn before the ticks, so ticks stay solid where they meet grid lines.
        painter.setPen(grid_pen);
        painter.drawLines(grid);
        painter.setPen(tick_pen);
        painter.drawLines(ticks);
    }
}

void TGraphPainter::PaintCurves(QPainter& painter, const TGraphLayout& layout,
                                const TPanelViews& views, double dx, double dy) const {
    // Every markers-th point gets a marker; zero or below means none.
    const int markers = m_graph->Markers();
    const int width_line = std::max(1, m_graph->WidthLine());
    const QPen marker_pen_base(Qt::black, ThinPenWidth(dx), Qt::SolidLine, Qt::FlatCap,
                               Qt::MiterJoin);
    const bool three = layout.panel_count == 3;
    // The Listed and Drawn flags of every panel are read from the first panel's curves at the same
    // index.
    const int flags_count = m_graph->CurveCount(TCurveList::Panel1);
    std::vector<QPointF> mapped;
    for (int k = 0; k < std::min(layout.panel_count, views.count); ++k) {
        const TPixelRect& rect = layout.plot[static_cast<std::size_t>(k)];
        if (rect.IsEmpty()) {
            continue;
        }
        const TCurveList list = kPanels[k];
        const TPanelMapping map = MappingOf(layout, views, k, m_graph->XOnTop());
        painter.save();
        // Clipped per panel and restored at the end of each pass, so curves cannot spill into
        // neighbouring panels or margins.
        painter.setClipRect(rect.ToQRect(), Qt::IntersectClip);
        // The last row of a block is the node below the wall's tip; beside other curves its
        // repeated copies would only draw back onto the last point.
        const bool drop_last = three && m_graph->CurveCount(list) > 1;
        int colour_index = 0;
        for (int i = 0; i < flags_count; ++i) {
            const TLine& flags = m_graph->Curve(i, TCurveList::Panel1);
            if (!flags.Listed) {
                continue;
            }
            // The colour counter moves for every listed curve, hidden ones too. Each curve thus
            // keeps one colour across panels and matches its LegendRows position.
            const QColor colour = TGraphPlot::PaletteColor(colour_index++);
            // A curve index beyond this panel's own list has nothing to draw here.
            if (!flags.Drawn || i >= m_graph->CurveCount(list)) {
                continue;
            }
            const std::vector<TFloatPoint>& points = m_graph->Curve(i, list).Points;
            const std::size_t count =
                drop_last && !points.empty() ? points.size() - 1 : points.size();
            mapped.clear();
            for (std::size_t j = 0; j < count; ++j) {
                mapped.emplace_back(map.PixelX(points[j].X), map.PixelY(points[j].Y));
            }
            painter.setPen(QPen(colour, ThinPenWidth(dx) * width_line, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
            // ClipPolyline turns the mapped points into the pieces inside the plot, in whole
            // pixels.
            for (const std::vector<QPoint>& part : ClipPolyline(mapped, rect)) {
                painter.drawPolyline(part.data(), static_cast<int>(part.size()));
            }
            if (markers <= 0) {
                continue;
            }
            // The marker shape depends on the curve's number, counted from one.
            const std::vector<QPointF> outline = MarkerOutline(i + 1, dx, dy);
            QVector<QLineF> edges;
            // Example: markers 3 and count 10 mark points 0, 3, 6 and 9.
            for (std::size_t j = 0; j < count; j += static_cast<std::size_t>(markers)) {
                const QPointF centre(map.RoundedX(points[j].X), map.RoundedY(points[j].Y));
                // Markers are placed on rounded centres; a marker whose centre falls outside the
                // plot is skipped rather than drawn half cut.
                if (!rect.Contains(centre.toPoint())) {
                    continue;
                }
                for (std::size_t c = 0; c < outline.size(); ++c) {
                    // The modulo joins the last corner back to the first, closing each outline.
                    edges.append(
                        QLineF(centre + outline[c], centre + outline[(c + 1) % outline.size()]));
                }
            }
            QPen marker_pen = marker_pen_base;
            marker_pen.setColor(colour);
            painter.setPen(marker_pen);
            painter.drawLines(edges);
        }
        painter.restore();
    }
}

std::vector<TGraphPainter::TLegendRow> TGraphPainter::LegendRows(
    const TGraphPaintOptions& options) const {
    std::vector<TLegendRow> rows;
    // Counts listed curves, hidden ones included, so a row's position and colour match those in
    // PaintCurves.
    int listed = 0;
    for (int i = 0; i < m_graph->CurveCount(TCurveList::Panel1); ++i) {
        const TLine& curve = m_graph->Curve(i, TCurveList::Panel1);
        if (!curve.Listed) {
            continue;
        }
        const int position = listed++;
        if (!curve.Drawn) {
            continue;
        }
        // The window's texts are indexed by that position; past their end, or without them, the
        // graph's own legend text is used. Example: A listed but hidden and B drawn make B
        // position 1, with text legend_texts[1].
        QString text = options.legend_texts && position < options.legend_texts->size()
                           ? options.legend_texts->at(position)
                           : m_graph->LegendText(i);
        rows.push_back({i, text, TGraphPlot::PaletteColor(position)});
    }
    return rows;
}

std::vector<std::vector<QPointF>> TGraphPainter::DrawnCurves(const TGraphLayout& layout,
                                                             const TPanelViews& views,
                                                             int panel) const {
    std::vector<std::vector<QPointF>> curves;
    // A panel without both a rectangle and a view yields no curves.
    if (panel >= std::min(layout.panel_count, views.count)) {
        return curves;
    }
    const TCurveList list = kPanels[panel];
    const TPanelMapping map = MappingOf(layout, views, panel, m_graph->XOnTop());
    for (int i = 0;
         i < std::min(m_graph->CurveCount(TCurveList::Panel1), m_graph->CurveCount(list)); ++i) {
        const TLine& flags = m_graph->Curve(i, TCurveList::Panel1);
        if (!flags.Listed || !flags.Drawn) {
            continue;
        }
        std::vector<QPointF>& mapped = curves.emplace_back();
        // All points, in unrounded pixels and unclipped, with the final row kept, unlike the
        // painted curves.
        for (const TFloatPoint& point : m_graph->Curve(i, list).Points) {
            mapped.emplace_back(map.PixelX(point.X), map.PixelY(point.Y));
        }
    }
    return curves;
}

std::optional<QRectF> TGraphPainter::LegendBox(const QRect& area, const TGraphLayout& layout,
                                               const TPanelViews& views,
                                               const TGraphPaintOptions& options) const {
    const std::vector<TLegendRow> rows = LegendRows(options);
    // Nothing listed and drawn gives no box, so PaintLegend draws nothing.
    if (rows.empty()) {
        return std::nullopt;
    }
    const QFontMetricsF metrics(LegendFont(options.dpi_y));
    std::vector<double> widths;
    for (const TLegendRow& row : rows) {
        widths.push_back(metrics.horizontalAdvance(row.text));
    }
    // Laid out at the origin only to learn the box size, which is rounded up to whole pixels.
    const TLegendGeometry at_origin =
        LegendGeometry(QPointF(0, 0), widths, metrics.height(), options.dpi_x, options.dpi_y);
    const TPixelRect picture{area.left(), area.top(), area.left() + area.width(),
                             area.top() + area.height()};
    const QSizeF size(std::ceil(at_origin.box.width()), std::ceil(at_origin.box.height()));
    // Without a window's box: in a corner clear of the curves, the last panel's corners first
    // (a three-panel graph's deflection panel often has room where its shear panel has none).
    std::vector<TLegendSite> sites;
    if (!options.legend_fraction) {
        // Candidate corners are offered from the last panel back to the first.
        for (int k = layout.panel_count - 1; k >= 0; --k) {
            sites.push_back(
                {layout.plot[static_cast<std::size_t>(k)], DrawnCurves(layout, views, k)});
        }
    }
    const QPointF top_left = options.legend_fraction
                                 ? LegendTopLeft(*options.legend_fraction, picture, size)
                                 : DefaultLegendTopLeft(sites, picture, size);
    // On whole pixels, so that the frame is drawn crisp on its edges.
    return QRectF(QPointF(std::round(top_left.x()), std::round(top_left.y())), size);
}

void TGraphPainter::PaintLegend(QPainter& painter, const QRect& area, const TGraphLayout& layout,
                                const TPanelViews& views, const TGraphPaintOptions& options) const {
    const std::optional<QRectF> box = LegendBox(area, layout, views, options);
    if (!box) {
        return;
    }
    // The same rows and widths as in LegendBox, now laid out at the box's real corner.
    const std::vector<TLegendRow> rows = LegendRows(options);
    const QFont font = LegendFont(options.dpi_y);
    const QFontMetricsF metrics(font);
    std::vector<double> widths;
    for (const TLegendRow& row : rows) {
        widths.push_back(metrics.horizontalAdvance(row.text));
    }
    const TLegendGeometry legend =
        LegendGeometry(box->topLeft(), widths, metrics.height(), options.dpi_x, options.dpi_y);
    const int thin = ThinPenWidth(options.dpi_x);
    painter.save();
    // The white fill hides curves and grid under the legend before the frame is drawn.
    painter.fillRect(*box, Qt::white);
    painter.setPen(QPen(Qt::black, thin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*box);
    painter.setFont(font);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<QPointF> outline =
            MarkerOutline(rows[r].curve + 1, options.dpi_x, options.dpi_y);
        QPolygonF marker;
        for (const QPointF& corner : outline) {
            marker << legend.marker_centres[r] + corner;
        }
        painter.setPen(QPen(rows[r].colour, thin));
        painter.drawPolygon(marker);
        // The text box is widened by 1E3 so rounding in the measured width cannot cut the last
        // letter.
        painter.drawText(QRectF(legend.text_top_left[r], QSizeF(widths[r] + 1E3, metrics.height())),
                         Qt::AlignLeft | Qt::AlignTop, rows[r].text);
    }
    painter.restore();
}

void TGraphPainter::PaintLayers(QPainter& painter, const TGraphLayout& layout,
                                const TPanelViews& views, const TGraphPaintOptions& options) const {
    const int entries = m_graph->CurveCount(TCurveList::Layers);
    const TPixelRect& column = layout.layers;
    if (entries == 0 || column.IsEmpty()) {
        return;
    }
    const int wall = m_graph->WallLineCount();
    // Entries after the first WallLineCount are wall data. Without a wall count in 1..entries,
    // every entry counts as a soil.
    const int soils = wall > 0 && wall <= entries ? wall : entries;
    // Depths use the first panel's view, so the column lines up with the first plot's depth axis.
    const TPanelMapping map(column, views.panel[0], m_graph->XOnTop());
    auto pixel = [&](long double depth) {
        // Clamped to the column, so a layer beyond the view collapses onto its top or bottom edge.
        return std::clamp(map.PixelY(depth), static_cast<double>(column.top),
                          static_cast<double>(column.bottom));
    };
    auto band = [](double x1, double x2, double y1, double y2) {
        // Orders the two y values, so a band is valid whichever way the depth axis runs.
        return QRectF(QPointF(x1, std::min(y1, y2)), QPointF(x2, std::max(y1, y2)));
    };
    const QPointF origin(column.left, column.top);
    const double dx = options.dpi_x;
    const double dy = options.dpi_y;
    const double left = column.left;
    const double right = column.right;
    painter.save();
    painter.setClipRect(column.ToQRect(), Qt::IntersectClip);

    // The wall section needs the two entries after the soils: the wall's bottom at index wall and
    // the excavation level at wall + 1, each as its first point's Y.
    if (m_graph->ShowWall() && wall > 0 && entries >= wall + 2 &&
        !m_graph->Curve(wall, TCurveList::Layers).Points.empty() &&
        !m_graph->Curve(wall + 1, TCurveList::Layers).Points.empty()) {
        // A section through the wall: the retained soil on the left, the excavated side on the
        // right from the excavation level down, and the wall itself in the middle.
        const double fifth = (right - left) / 5;
        const long double wall_bottom = m_graph->Curve(wall, TCurveList::Layers).Points[0].Y;
        const long double excavation = m_graph->Curve(wall + 1, TCurveList::Layers).Points[0].Y;
        double top_px = column.top;
        // The depth at the column's top edge starts the first band.
        long double top_depth = map.ValueY(column.top);
        for (int i = 0; i < soils; ++i) {
            const TLine& entry = m_graph->Curve(i, TCurveList::Layers);
            if (entry.Points.empty()) {
                continue;
            }
            const int kind = static_cast<int>(std::lround(entry.Points[0].X));
            const long double depth = entry.Points[0].Y;
            const double bottom_px = pixel(depth);
            // A layer starting at or below the excavation spans the full width; the wall's grey
            // drawn afterwards covers its middle. Example: excavation 5 and wall tip 12; a layer
            // from 3 to 8 fills the left two fifths and the right side from 5 to 8.
            if (top_depth >= excavation) {
                FillLayerBand(painter, band(left, right, top_px, bottom_px), kind, origin, dx, dy,
                              options.printing);
            } else {
                FillLayerBand(painter, band(left, left + 2 * fifth, top_px, bottom_px), kind,
                              origin, dx, dy, options.printing);
                if (depth > excavation) {
                    FillLayerBand(painter,
                                  band(right - 2 * fifth, right, pixel(excavation), bottom_px),
                                  kind, origin, dx, dy, options.printing);
                }
                // Below the wall's tip the soil is continuous under it: without this a layer
                // that reaches from above the excavation to below the tip leaves a blank strip.
                if (depth > wall_bottom) {
                    // Example: one layer from 0 to 15 also fills the middle fifth from max(12, 0)
                    // = 12 to 15.
                    FillLayerBand(painter,
                                  band(left + 2 * fifth, left + 3 * fifth,
                                       pixel(std::max(wall_bottom, top_depth)), bottom_px),
                                  kind, origin, dx, dy, options.printing);
                }
            }
            top_px = bottom_px;
            top_depth = depth;
        }
        // Drawn after every soil band so the wall covers them from the column's top to its tip.
        painter.fillRect(band(left + 2 * fifth, left + 3 * fifth, column.top, pixel(wall_bottom)),
                         QColor(128, 128, 128));
        painter.restore();
        // The wall section has no name labels.
        return;
    }

    // Soil bands labelled with their names; the labels come last so that no fill covers them.
    struct TLabel {
        QRectF band;
        QString text;
    };
    std::vector<TLabel> labels;
    double top_px = column.top;
    // Each band runs from the previous band's bottom to its own depth; an entry without points is
    // skipped without moving that edge.
    for (int i = 0; i < soils; ++i) {
        const TLine& entry = m_graph->Curve(i, TCurveList::Layers);
        if (entry.Points.empty()) {
            continue;
        }
        const int kind = static_cast<int>(std::lround(entry.Points[0].X));
        const double bottom_px = pixel(entry.Points[0].Y);
        const QRectF area = band(left, right, top_px, bottom_px);
        FillLayerBand(painter, area, kind, origin, dx, dy, options.printing);
        labels.push_back({area, entry.Name()});
        top_px = bottom_px;
    }
    const QFont font = LayerFont(dy);
    // The room left for a name is the column width less 1/16 inch.
    const double room = column.Width() - dx / 16;
    painter.setPen(Qt::black);
    for (const TLabel& label : labels) {
        // Blank names and bands clamped to zero height are not labelled.
        if (label.text.trimmed().isEmpty() || label.band.height() <= 0) {
            continue;
        }
        // A name wider than the column ("STRONG ROCK" in a one-inch column) is set smaller
        // rather than cut off at the column's edges.
        QFont fitted = font;
        const double width = QFontMetricsF(font).horizontalAdvance(label.text);
        if (width > room && room > 0) {
            // Example: a 13 px font, name 120 px wide and 90 px of room give 9.75, truncated to 9
            // px.
            fitted.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / width)));
        }
        const QFontMetricsF metrics(fitted);
        painter.setFont(fitted);
        // A box exactly the size of the text, centred on its band and filled white so the soil
        // pattern does not obscure the name.
        QRectF text(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(label.text), metrics.height()));
        text.moveCenter(label.band.center());
        painter.fillRect(text, Qt::white);
        painter.drawText(text, Qt::AlignCenter, label.text);
    }
    painter.restore();
}
