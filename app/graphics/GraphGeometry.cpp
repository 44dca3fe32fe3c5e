// Graph arithmetic: ranges, layout, ticks, value–pixel mapping, markers, legend box and zoom.
#include "GraphGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Quotients that miss a whole number only by the rounding of the division (2.5 / 0.1) count as
// that whole number, so a range already on the grid is not widened by a step.
long double NearWhole(long double q) {
    const long double nearest = std::round(q);
    return std::fabs(q - nearest) <= 1E-9L * std::max(1.0L, std::fabs(q)) ? nearest : q;
}

// Rounds away from zero: ceiling for positive values, floor for negative ones.
long double RoundAway(long double q) {
    q = NearWhole(q);
    return q >= 0 ? std::ceil(q) : std::floor(q);
}

TAxisRange Widened(TAxisRange range, const TAxisRange& full) {
    const long double least = full.Width() / 20;
    if (range.Width() >= least) {
        return range;
    }
    const long double centre = (range.min + range.max) / 2;
    range = {centre - least / 2, centre + least / 2};
    if (range.min < full.min) {
        range = {full.min, full.min + least};
    } else if (range.max > full.max) {
        range = {full.max - least, full.max};
    }
    return range;
}

// The new view is twice the current width, but never wider than the full range. The centre is
// clamped so the view stays inside; the bounds meet at the full range's centre once half reaches
// full/2, so std::clamp always gets lo ≤ hi. Example: full 0..100, view 40..50 and a click at 3
// give half 10, centre clamp(3, 10, 90) = 10, and view 0..20.
TAxisRange ZoomedOut(const TAxisRange& view, const TAxisRange& full, long double at) {
    const long double half = std::min(view.Width(), full.Width() / 2);
    const long double centre = std::clamp(at, full.min + half, full.max - half);
    return {centre - half, centre + half};
}

}  // namespace

std::optional<TRoundedRange> RoundRange(long double min, long double max) {
    // NaN, infinite or inverted bounds have no range; the !isfinite tests also catch NaN, which no
    // comparison would.
    if (!std::isfinite(min) || !std::isfinite(max) || max < min) {
        return std::nullopt;
    }
    // Equal bounds (one value, or an empty list at 0..0) get ±0.01 so that the span and its
    // logarithm exist.
    if (max == min) {
        max += 0.01L;
        min -= 0.01L;
    }
    const long double span = max - min;
    // The subtraction of two finite extremes can still overflow to infinity.
    if (!std::isfinite(span) || span <= 0) {
        return std::nullopt;
    }
    // A decade step, or a tenth of one when the range holds fewer than three decade steps, so
    // that the rounded range is never much wider than the data.
    const long double lambda = std::log10(span);
    const long double decade = std::floor(lambda);
    long double step = std::pow(10.0L, decade);
    // lambda − decade is the fractional part of the logarithm: below log10(3) ≈ 0.477 the span is
    // under three decade steps. Example: span 250 gives lambda 2.398, decade 2 and step 100, and
    // 0.398 < 0.477 makes the step 10.
    if (lambda - decade < std::log10(3.0L)) {
        step /= 10;
    }
    // pow underflows to zero for a vanishingly small span and overflows for a huge one.
    if (step == 0 || !std::isfinite(step)) {
        return std::nullopt;
    }
    TRoundedRange range;
    range.step = step;
    // Away from zero is outwards only while min ≤ 0 ≤ max, which PanelRange's zero start ensures.
    // Example with step 10: -3 becomes -10 and 247 becomes 250.
    range.min = step * RoundAway(min / step);
    range.max = step * RoundAway(max / step);
    // The product can overflow even when the quotient was finite.
    if (!std::isfinite(range.min) || !std::isfinite(range.max)) {
        return std::nullopt;
    }
    return range;
}

std::optional<TViewRange> PanelRange(const TGraphPlot& graph, TCurveList list) {
    // Both axes start at 0..0, so zero always lies in the range. A list without points stays 0..0
    // and comes back as -0.01..0.01 with step 0.001.
    TViewRange data;
    for (int i = 0; i < graph.CurveCount(list); ++i) {
        for (const TFloatPoint& point : graph.Curve(i, list).Points) {
            // std::min and std::max keep the current bound when the point is NaN, since every
            // comparison with NaN is false. Infinite coordinates get through and make RoundRange
            // fail.
            data.x.min = std::min(data.x.min, point.X);
            data.x.max = std::max(data.x.max, point.X);
            data.y.min = std::min(data.y.min, point.Y);
            data.y.max = std::max(data.y.max, point.Y);
        }
    }
    // The rounding step of each axis is dropped here; only the bounds become the view.
    const std::optional<TRoundedRange> x = RoundRange(data.x.min, data.x.max);
    const std::optional<TRoundedRange> y = RoundRange(data.y.min, data.y.max);
    if (!x || !y) {
        return std::nullopt;
    }
    return TViewRange{{x->min, x->max}, {y->min, y->max}};
}

std::optional<TPanelViews> FullViews(const TGraphPlot& graph) {
    static constexpr TCurveList kPanels[3] = {TCurveList::Panel1, TCurveList::Panel2,
                                              TCurveList::Panel3};
    TPanelViews views;
    views.count = graph.ShowThree() ? 3 : 1;
    // Panels are scaled in the order Panel1, Panel2, Panel3. One panel that cannot be scaled fails
    // the whole graph. Unused entries of a one-panel graph keep their default zero ranges.
    for (int k = 0; k < views.count; ++k) {
        const std::optional<TViewRange> range = PanelRange(graph, kPanels[k]);
        if (!range) {
            return std::nullopt;
        }
        views.panel[static_cast<std::size_t>(k)] = *range;
    }
    return views;
}

TGraphLayout LayoutGraph(const TLayoutInput& in) {
    const double f = in.text_height;
    const double dx = in.dpi_x;
    const double dy = in.dpi_y;
    const double x0 = in.client.left;
    const double y0 = in.client.top;
    // Room on the left for the vertical caption and the rotated labels, on the right for half a
    // label; on the axis side for the caption, the labels and the ticks.
    double left = x0 + 2 * f + dx / 8 + f / 8;
    double right = in.client.right - dx / 4 - f / 2;
    double top;
    double bottom;
    // With x on top, the top gets the wide caption-and-label margin and the bottom the narrow one;
    // otherwise they swap.
    if (in.x_on_top) {
        top = y0 + 2 * f + dy / 8 + f / 8;
        bottom = in.client.bottom - dy / 4 - f / 2;
    } else {
        top = y0 + f / 2 + dy / 4;
        bottom = in.client.bottom - 2 * f - dy / 8 - f / 8;
    }
    if (in.title) {
        if (in.title_at_top) {
            top += f / 8 + f;
        } else {
            bottom -= f;
        }
    }
    // Every edge is rounded only at the end, so the margins add up in fractions before any pixel
    // is fixed.
    auto round = [](double v) { return static_cast<int>(std::lround(v)); };

    TGraphLayout layout;
    layout.client = in.client;
    // The layer column takes the rightmost inch: the plot ends an inch earlier and the column
    // starts a fifth of an inch after it. Example: right 500 at 96 dpi gives a plot right of 404
    // and a column from round(423.2) = 423 to 500.
    if (in.layers) {
        layout.has_layers = true;
        const double column_right = right;
        right -= dx;
        layout.layers = {round(right + dx / 5), round(top), round(column_right), round(bottom)};
    }
    if (in.three) {
        layout.panel_count = 3;
        // The two gaps total 4f + dx/2, exactly what the width formula subtracts, so three widths
        // and two gaps fill left..right. Example: left 46, right 900, f 16 and dx 96 give width
        // 247.33 and panels starting at 46, 349.33 and 652.67. The third panel ends on `right`
        // itself, so rounding cannot shift the outer edge.
        const double gap = 2 * f + dx / 4;
        const double width = (right - left - 4 * f - dx / 2) / 3;
        const double p2 = left + width + gap;
        const double p3 = p2 + width + gap;
        layout.plot[0] = {round(left), round(top), round(left + width), round(bottom)};
        layout.plot[1] = {round(p2), round(top), round(p2 + width), round(bottom)};
        layout.plot[2] = {round(p3), round(top), round(right), round(bottom)};
    } else {
        layout.plot[0] = {round(left), round(top), round(right), round(bottom)};
    }
    return layout;
}

int PanelAt(const TGraphLayout& layout, QPoint pixel) {
    // Edges are inclusive and the panels are tried in order, so the first one holding the pixel
    // wins.
    for (int k = 0; k < layout.panel_count; ++k) {
        if (layout.plot[static_cast<std::size_t>(k)].Contains(pixel)) {
            return k;
        }
    }
    return -1;
}

TTicks AxisTicks(TAxisRange view, int pixels, double spacing) {
    TTicks ticks;
    if (spacing <= 0 || pixels <= 0) {
        return ticks;
    }
    // The number of whole label spacings that fit the axis: 600 pixels at 96 give 6.
    const long long count = static_cast<long long>(pixels / spacing);
    const long double width = view.Width();
    if (count <= 0 || !(width > 0) || !std::isfinite(width)) {
        return ticks;
    }
    const long double raw = width / static_cast<long double>(count);
    // g is the power of ten at or below the raw step. k is the leading digit of raw/g, from 1 to
    // 9, and it picks a major step of 1, 2, 5 or 10 times g. Example: width 100 over 6 labels
    // gives raw 16.67, g 10 and k 1, so major 10 and minor 2.
    const long double g = std::pow(10.0L, std::floor(std::log10(raw)));
    const int k = static_cast<int>(NearWhole(raw / g));
    const long double major = k < 2 ? g : k <= 4 ? 2 * g : k <= 8 ? 5 * g : 10 * g;
    const long double minor = major / 5;
    if (!(minor > 0) || !std::isfinite(minor)) {
        return ticks;
    }
    // Tick indices count minor steps from zero, so i·minor is on the grid and every fifth index is
    // a multiple of the major step. NearWhole keeps a bound lying on the grid (0.6/0.2 = 2.9999…)
    // as a tick. Example: view 0..100 with minor 2 gives indices 0..50.
    const long double first = std::ceil(NearWhole(view.min / minor));
    const long double last = std::floor(NearWhole(view.max / minor));
    // A view the screen cannot resolve (a tiny range far from zero) gets no ticks rather than
    // indices beyond the integer range.
    if (!(std::fabs(first) < 1E15L) || !(std::fabs(last) < 1E15L) || last - first > 10000) {
        return ticks;
    }
    ticks.minor = minor;
    ticks.major = major;
    ticks.first = static_cast<long long>(first);
    ticks.last = static_cast<long long>(last);
    return ticks;
}

QString TickLabel(long double value, long double minor) {
    // A value within a millionth of the minor step prints as "0", whatever its rounding residue.
    if (std::fabs(value) < std::fabs(minor) * 1E-6L) {
        return QStringLiteral("0");
    }
    const double v = static_cast<double>(value);
    const double magnitude = std::fabs(v);
    // Outside 0.0001..10 million, QString's 'g' form gives four significant digits with an
    // exponent.
    if (magnitude < 1E-4 || magnitude >= 1E7) {
        return QString::number(v, 'g', 4);
    }
    // Four significant digits written out: 70000 rather than 7e+04 on a moment or reaction axis.
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // decimals and scale keep four significant digits. Example: 0.0125 has exponent -2, so
    // round(0.0125·10⁵)/10⁵ prints as "0.01250", which the trim makes "0.0125". 70000 has exponent
    // 4 and scale 0.1, and prints with no decimals as "70000".
    const int decimals = std::max(0, 3 - exponent);
    const double scale = std::pow(10.0, 3 - exponent);
    QString text = QString::number(std::round(v * scale) / scale, 'f', decimals);
    // Zeros are stripped only after a decimal point, so integer labels such as "70000" keep
    // theirs.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    return text;
}

double TPanelMapping::PixelX(long double x) const {
    const long double width = m_view.x.Width();
    // A zero-width view maps every value to the left edge. Values outside the view give pixels
    // outside the rectangle, unclamped. Example: view 0..100 onto 50..450 puts 25 at 150.
    const long double fraction = width != 0 ? (x - m_view.x.min) / width : 0;
    return static_cast<double>(m_rect.left + fraction * m_rect.Width());
}

double TPanelMapping::PixelY(long double y) const {
    const long double height = m_view.y.Width();
    const long double fraction = height != 0 ? (y - m_view.y.min) / height : 0;
    const long double c = fraction * m_rect.Height();
    // With x on top, y.min lies on the top edge and larger values go down; otherwise y.min lies on
    // the bottom edge.
    return static_cast<double>(m_x_on_top ? m_rect.top + c : m_rect.bottom - c);
}

int TPanelMapping::RoundedX(long double x) const {
    const long double width = m_view.x.Width();
    const long double fraction = width != 0 ? (x - m_view.x.min) / width : 0;
    // Only the offset is rounded, so a value maps to the same drawn pixel whatever the rectangle's
    // position.
    return m_rect.left + static_cast<int>(std::lround(fraction * m_rect.Width()));
}

int TPanelMapping::RoundedY(long double y) const {
    const long double height = m_view.y.Width();
    const long double fraction = height != 0 ? (y - m_view.y.min) / height : 0;
    const int c = static_cast<int>(std::lround(fraction * m_rect.Height()));
    return m_x_on_top ? m_rect.top + c : m_rect.bottom - c;
}

long double TPanelMapping::ValueX(double pixel_x) const {
    const int width = m_rect.Width();
    // The inverse of PixelX; a zero-width rectangle returns the view's minimum.
    const long double fraction = width != 0 ? (pixel_x - m_rect.left) / width : 0;
    return m_view.x.min + fraction * m_view.x.Width();
}

long double TPanelMapping::ValueY(double pixel_y) const {
    const int height = m_rect.Height();
    // Measures from the same edge that PixelY counts from, so a pixel reads back the value drawn
    // there.
    const double from_start = m_x_on_top ? pixel_y - m_rect.top : m_rect.bottom - pixel_y;
    const long double fraction = height != 0 ? from_start / height : 0;
    return m_view.y.min + fraction * m_view.y.Width();
}

QString ReadoutTitle(const QString& caption, long double x, long double y) {
    // The long double values are narrowed to double for QString::number.
    return caption + QStringLiteral(" X: ") + QString::number(static_cast<double>(x), 'g', 5) +
           QStringLiteral(" Y: ") + QString::number(static_cast<double>(y), 'g', 5);
}

std::vector<std::vector<QPoint>> ClipPolyline(const std::vector<QPointF>& points,
                                              const TPixelRect& rect) {
    std::vector<std::vector<QPoint>> parts;
    std::vector<QPoint> current;
    // Keeps a run only when it has at least two points, so an isolated point never becomes a part;
    // it empties `current` either way.
    auto finish = [&] {
        if (current.size() > 1) {
            parts.push_back(std::move(current));
        }
        current.clear();
    };
    auto to_pixel = [](double x, double y) {
        return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    };
    const double xl = rect.left;
    const double xr = rect.right;
    const double yt = rect.top;
    const double yb = rect.bottom;
    // Each segment is clipped on its own, so fewer than two points give no parts.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i];
        // A non-finite endpoint ends the current run; the line resumes as a new part after it.
        if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
            !std::isfinite(b.y())) {
            finish();
            continue;
        }
        // Liang–Barsky: the part t0..t1 of the segment a + t·(b − a) inside the rectangle.
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        double t0 = 0;
        double t1 = 1;
        // One p/q pair per edge (left, right, top, bottom); q < 0 means a lies beyond that edge.
        // Example: rect 0..10 and segment (-5,5)→(5,5) give t0 = 0.5 from the left edge and t1 =
        // 1, so the visible part runs from (0,5) to (5,5).
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x() - xl, xr - a.x(), a.y() - yt, yb - a.y()};
        bool outside = false;
        for (int k = 0; k < 4 && !outside; ++k) {
            // A segment parallel to an edge is wholly outside when its start lies beyond that
            // edge.
            if (p[k] == 0) {
                outside = q[k] < 0;
            } else {
                const double t = q[k] / p[k];
                // Edges the segment enters through raise t0, edges it leaves through lower t1; an
                // empty interval means no part inside.
                if (p[k] < 0) {
                    t0 = std::max(t0, t);
                } else {
                    t1 = std::min(t1, t);
                }
                outside = t0 > t1;
            }
        }
        if (outside) {
            finish();
            continue;
        }
        // The segment enters from outside, so a fresh part begins at the entry point.
        if (t0 > 0) {
            finish();
        }
        // A continuing run already ends at a, so only the first segment of a part adds its start
        // point.
        if (current.empty()) {
            current.push_back(to_pixel(a.x() + t0 * dx, a.y() + t0 * dy));
        }
        current.push_back(to_pixel(a.x() + t1 * dx, a.y() + t1 * dy));
        // The segment leaves the rectangle, so the part ends here and any re-entry starts another.
        if (t1 < 1) {
            finish();
        }
    }
    finish();
    return parts;
}

int MarkerCorners(int position) {
    // Positions below 1 get the triangle, matching MarkerOutline.
    if (position < 1) {
        return 3;
    }
    // Shapes cycle with period ten through 1..10. Example: position 12 gives shape 2 (4 corners)
    // and position 20 gives shape 10.
    int shape = position % 10;
    if (shape == 0) {
        shape = 10;
    }
    return shape == 1 ? 3 : shape == 2 ? 4 : shape;
}

std::vector<QPointF> MarkerOutline(int position, double dpi_x, double dpi_y) {
    // Positions below 1 use shape 1, the same triangle MarkerCorners reports as 3 corners.
    int shape = position < 1 ? 1 : position % 10;
    if (shape == 0) {
        shape = 10;
    }
    std::vector<double> degrees;
    if (shape == 1) {
        degrees = {180, 300, 60};  // a triangle pointing down
    } else if (shape == 2) {
        degrees = {45, 135, 225, 315};  // a square with sides along the axes
    } else {
        // Regular polygons start with a corner straight up at 0°.
        for (int k = 0; k < shape; ++k) {
            degrees.push_back(360.0 * k / shape);
        }
    }
    std::vector<QPointF> corners;
    for (double angle : degrees) {
        const double theta = angle * std::numbers::pi / 180;
        // Clockwise from straight up; the pixel rows grow downwards.
        corners.emplace_back(std::sin(theta) * dpi_x / 32, -std::cos(theta) * dpi_y / 32);
    }
    return corners;
}

TLegendGeometry LegendGeometry(QPointF top_left, const std::vector<double>& text_widths,
                               double text_height, double dpi_x, double dpi_y) {
    TLegendGeometry legend;
    // Example at 96 dpi with 16-pixel text: rows are 19 high, two rows start at top + 3 and top +
    // 22, and the box is 3 + 38 = 41 high.
    legend.row_height = text_height + dpi_y / 32;
    double widest = 0;
    for (std::size_t i = 0; i < text_widths.size(); ++i) {
        const double row_top =
            top_left.y() + dpi_y / 32 + static_cast<double>(i) * legend.row_height;
        legend.marker_centres.emplace_back(top_left.x() + dpi_x / 16, row_top + text_height / 2);
        legend.text_top_left.emplace_back(top_left.x() + dpi_x / 8, row_top);
        widest = std::max(widest, text_widths[i]);
    }
    // With no texts the box is only the margins: 3/16 inch wide and 1/32 inch high.
    legend.box = QRectF(
        top_left, QSizeF(widest + 3 * dpi_x / 16,
                         dpi_y / 32 + static_cast<double>(text_widths.size()) * legend.row_height));
    return legend;
}

namespace {

QPointF KeptInside(QPointF top_left, const TPixelRect& picture, QSizeF box) {
    // The upper bound is never below the lower one, which std::clamp needs. A box wider or taller
    // than the picture is pinned to its left or top edge.
    const double x = std::clamp(top_left.x(), static_cast<double>(picture.left),
                                std::max<double>(picture.left, picture.right - box.width()));
    const double y = std::clamp(top_left.y(), static_cast<double>(picture.top),
                                std::max<double>(picture.top, picture.bottom - box.height()));
    return {x, y};
}

}  // namespace

QPointF LegendTopLeft(QPointF fraction, const TPixelRect& picture, QSizeF box) {
    // Example: fraction (0.5, 0.25) in an 800 × 600 picture gives (400, 150) before the box is
    // kept inside.
    return KeptInside(QPointF(picture.left + fraction.x() * picture.Width(),
                              picture.top + fraction.y() * picture.Height()),
                      picture, box);
}

QPointF DefaultLegendTopLeft(const TPixelRect& plot, const TPixelRect& picture, QSizeF box,
                             const std::vector<std::vector<QPointF>>& curves) {
    // The single plot becomes the only site.
    return DefaultLegendTopLeft({TLegendSite{plot, curves}}, picture, box);
}

QPointF DefaultLegendTopLeft(const std::vector<TLegendSite>& sites, const TPixelRect& picture,
                             QSizeF box) {
    QPointF best;
    // -1 marks that no corner has been scored yet; with no sites the result is a default QPointF
    // (0, 0).
    long long fewest = -1;
    for (const TLegendSite& site : sites) {
        const TPixelRect& plot = site.plot;
        const double right = plot.right - box.width();
        const double bottom = plot.bottom - box.height();
        const QPointF corners[4] = {
            {right, bottom},
            {static_cast<double>(plot.left), bottom},
            {right, static_cast<double>(plot.top)},
            {static_cast<double>(plot.left), static_cast<double>(plot.top)}};
        for (const QPointF& corner : corners) {
            const QPointF top_left = KeptInside(corner, picture, box);
            // The box area is rounded outwards so any pixel it touches counts.
            const TPixelRect area{static_cast<int>(std::floor(top_left.x())),
                                  static_cast<int>(std::floor(top_left.y())),
                                  static_cast<int>(std::ceil(top_left.x() + box.width())),
                                  static_cast<int>(std::ceil(top_left.y() + box.height()))};
            long long crossings = 0;
            for (const std::vector<QPointF>& curve : site.curves) {
                // A single-point curve counts only when its point is inside the box.
                if (curve.size() == 1) {
                    crossings += area.Contains(curve.front().toPoint()) ? 1 : 0;
                    continue;
                }
                for (std::size_t i = 1; i < curve.size(); ++i) {
                    // Each segment touching the box counts once; a segment with a non-finite end
                    // counts as none.
                    crossings += ClipPolyline({curve[i - 1], curve[i]}, area).empty() ? 0 : 1;
                }
            }
            // The strict comparison keeps the earlier corner on a tie, so the order bottom right,
            // bottom left, top right, top left decides.
            if (fewest < 0 || crossings < fewest) {
                fewest = crossings;
                best = top_left;
            }
            // The first corner crossed by no curve ends the search over all remaining corners and
            // sites.
            if (crossings == 0) {
                return best;
            }
        }
    }
    return best;
}

std::optional<TViewRange> ZoomToRectangle(const TPanelMapping& mapping, QPoint corner1,
                                          QPoint corner2, const TViewRange& full) {
    const TPixelRect& rect = mapping.Rect();
    // The corners are sorted and clipped to the inclusive plot edges; a drag wholly outside or
    // along one line leaves no width or height.
    const int left = std::max(std::min(corner1.x(), corner2.x()), rect.left);
    const int right = std::min(std::max(corner1.x(), corner2.x()), rect.right);
    const int top = std::max(std::min(corner1.y(), corner2.y()), rect.top);
    const int bottom = std::min(std::max(corner1.y(), corner2.y()), rect.bottom);
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    const long double x1 = mapping.ValueX(left);
    const long double x2 = mapping.ValueX(right);
    const long double y1 = mapping.ValueY(top);
    const long double y2 = mapping.ValueY(bottom);
    // Sorting handles both vertical directions: with x on top the top pixel holds the smaller
    // value, otherwise the larger.
    TViewRange view{{std::min(x1, x2), std::max(x1, x2)}, {std::min(y1, y2), std::max(y1, y2)}};
    view.x = Widened(view.x, full.x);
    view.y = Widened(view.y, full.y);
    return view;
}

TViewRange ZoomOut(const TViewRange& view, const TViewRange& full, long double x, long double y) {
    // Each axis zooms out independently around its own clicked value.
    return {ZoomedOut(view.x, full.x, x), ZoomedOut(view.y, full.y, y)};
}
