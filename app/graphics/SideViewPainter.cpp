// Painting the side view on a client area or a picture. Horizontal places other than the wall
// are fixed fractions of the width: the retained soil on the left half, the excavation side on
// the right half, the wall's axis in the middle. Depths are to the scale of the view window.
#include "SideViewPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <numbers>

namespace {

// Pixel column at a fraction of the width.
int At(int width, long double fraction) {
    // Rounded to the nearest pixel and clamped; e.g. a width of 801 at 0.5 gives 400.5, which
    // lround makes 401.
    return ClampedPixel(width * fraction);
}

long double Tangent(long double degrees) {
    // Degrees to radians, as std::tan expects.
    return std::tan(degrees * std::numbers::pi_v<long double> / 180.0L);
}

QPen LinePen(const QColor& colour, int width) {
    QPen pen(colour, width);
    // Pens wider than one pixel get round caps, so thick lines and arrow barbs end rounded;
    // one-pixel pens keep square caps.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    return pen;
}

// Paints one screen picture. It holds references to the painter, scene and style, so it lives only
// for one Paint call.
class ScreenPicture {
  public:
    // yT and half are read from m_view, m_client and W, which are declared before them, so the
    // order of the fields has to stay as it is.
    ScreenPicture(QPainter& painter, QSize client, const TSideViewScene& scene,
                  const TWorldWindow& world, const TSideViewStyle& style)
        : p(painter),
          m_client(client),
          W(client.width()),
          m_scene(scene),
          m_view(ViewWindowOf(world, client)),
          m_style(style),
          yT(PixelY(m_view, m_client, m_scene.Top())),
          half(At(W, 0.5L)) {}

    void Paint() {
        // Shading comes first so the layer lines, wall and marks paint over it; the top view comes
        // last, over everything.
        if (m_scene.show_soil) {
            if (m_style.shade_soil) {
                ShadeLayers();
            }
            Layers();
        }
        Wall();
        // The ground line and the excavation line are drawn after the wall whether or not the soil
        // is shown, so they are never hidden by the wall's fill.
        p.setPen(LinePen(m_style.ground, 1));
        p.drawLine(0, yT, half, yT);
        // The excavation level lies free_height below the top of the wall, drawn across the right
        // half only.
        const int excavation = Depth(m_scene.free_height);
        p.drawLine(half, excavation, W, excavation);
        Restraints();
        CurveNodes();
        Springs();
        if (m_scene.ShowTopView()) {
            TopView();
        }
    }

  private:
    // Depths are measured from the top of the wall, so a depth of 0 lands on yT.
    int Depth(long double depth) const { return PixelY(m_view, m_client, m_scene.Top() + depth); }

    void ShadeLayers() {
        for (const TSideViewLayer& layer : m_scene.layers) {
            // A layer without thickness has nothing to tint.
            if (layer.bottom <= layer.top) {
                continue;
            }
            const QColor tint = SideViewSoilTint(layer.soil_type);
            const int bottom = Depth(layer.bottom);
            // QRect's two corners are both inside the rectangle, so 0..half-1 and half..W-1 tile
            // the width without overlap.
            p.fillRect(QRect(QPoint(0, Depth(layer.top)), QPoint(half - 1, bottom)), tint);
            // In front of the wall the soil starts at the excavation level.
            if (layer.bottom > m_scene.free_height) {
                // A layer that reaches across the excavation is tinted in front of the wall only
                // below the excavation level.
                const int top = Depth(std::max(layer.top, m_scene.free_height));
                p.fillRect(QRect(QPoint(half, top), QPoint(W - 1, bottom)), tint);
            }
        }
    }

    void Layers() {
        // The metrics are taken for the painter's device so the text spacing matches its
        // resolution.
        const QFontMetrics metrics(m_style.font, p.device());
        p.setFont(m_style.font);
        for (std::size_t i = 0; i < m_scene.layers.size(); ++i) {
            const TSideViewLayer& layer = m_scene.layers[i];
            // The ground surface is drawn once, before the first layer, and only when there is at
            // least one layer.
            if (i == 0) {
                GroundSurface();
            }
            p.setPen(LinePen(m_style.layer, 1));
            const int bottom = Depth(layer.bottom);
            // A layer that ends above the excavation exists behind the wall only.
            const int right = layer.bottom >= m_scene.free_height ? W : half;
            p.drawLine(0, bottom, right, bottom);

            // The texts start just below the hatching strokes of level ground.
            p.setPen(m_style.text);
            // The hatching strokes reach 5 pixels below yT, so 7 clears them; the name is on the
            // first line and the parameters one line height lower.
            const int top = Depth(layer.top) + 7;
            p.drawText(QPoint(4, top + metrics.ascent()), layer.name);
            p.drawText(QPoint(4, top + metrics.height() + metrics.ascent()), layer.parameters);
        }
    }

    // The ground behind the wall: a sloping backfill as a line rising away from the wall at its
    // angle, level ground as a row of short hatching strokes.
    void GroundSurface() {
        p.setPen(LinePen(m_style.ground, 1));
        p.drawLine(0, yT, half, yT);
        const long double beta = m_scene.backfill_slope;
        // The line runs from the wall axis at half to x = W/4, a horizontal run of W/4, so it
        // rises at the slope's angle; e.g. W 800 and 45° end at (200, yT - 200). A negative slope
        // draws neither.
        if (beta > 0.0L) {
            const long double run = W / 4.0L;
            p.drawLine(half, yT, ClampedPixel(run), ClampedPixel(yT - run * Tangent(beta)));
        } else if (beta == 0.0L) {
            for (int k = 1; k <= 5; ++k) {
                // Fixed pixel places that do not scale with the width: five strokes, each 15
                // pixels across and 5 down, starting at x 120, 140 and so on up to 200.
                p.drawLine(100 + 20 * k, yT, 115 + 20 * k, yT + 5);
            }
        }
    }

    void Wall() {
        if (!m_scene.has_wall) {
            return;
        }
        const long double a = m_scene.HalfWidth();
        // The wall is drawn to the view's scale across, from yT down to its bottom.
        const QRect outline(QPoint(PixelX(m_view, m_client, -a), yT),
                            QPoint(PixelX(m_view, m_client, a), Depth(m_scene.wall_length)));
        p.setPen(LinePen(m_style.wall, 1));
        p.setBrush(m_style.wall);
        // normalized() flips corners given in reverse order, so the rectangle still covers the
        // wall.
        p.drawRect(outline.normalized());
        // The brush is reset so later rectangles and lines are not filled with the wall colour.
        p.setBrush(Qt::NoBrush);
    }

    // An arrow at each restrained node, its head against the wall.
    void Restraints() {
        p.setPen(LinePen(m_style.restraint, 2));
        // Three strokes meet at the wall axis, so the head is against the wall; e.g. W 1000 gives
        // a tail at 520 and barbs 10 pixels above and below.
        const int tail = At(W, 0.52L);
        const int barb = At(W, 0.01L);
        for (const long double depth : m_scene.restraint_depths) {
            const int y = Depth(depth);
            p.drawLine(half, y, tail, y);
            p.drawLine(half, y, tail, y - barb);
            p.drawLine(half, y, tail, y + barb);
        }
    }

    // A broken arrow on the retained side, pointing away from the wall, at each node with a p-y
    // curve of the user's.
    void CurveNodes() {
        if (!m_scene.curve_marks_on_screen) {
            return;
        }
        p.setPen(LinePen(m_style.curve, 2));
        // The shaft runs from the axis to 45 % of the width, breaks until 43 %, and goes on to the
        // tip at 38 %, with the barbs going back to 40 %, so the head points away from the wall.
        const int gap_start = At(W, 0.45L);
        const int gap_end = At(W, 0.43L);
        const int tip = At(W, 0.38L);
        const int head = At(W, 0.40L);
        const int barb = At(W, 0.01L);
        for (const long double depth : m_scene.curve_depths) {
            const int y = Depth(depth);
            p.drawLine(half, y, gap_start, y);
            p.drawLine(gap_end, y, tip, y);
            p.drawLine(tip, y, head, y - barb);
            p.drawLine(tip, y, head, y + barb);
        }
    }

    void Springs() {
        // Each spring is a 5-pixel stroke from the wall axis to 60 % of the width.
        p.setPen(LinePen(m_style.spring, 5));
        const int end = At(W, 0.6L);
        for (const long double depth : m_scene.spring_depths) {
            const int y = Depth(depth);
            p.drawLine(half, y, end, y);
        }
    }

    // The wall units seen from above, in a column at the right edge of the view: five units of
    // radius WP whose centres lie twice the spacing WA apart, to the scale of the section while
    // they fit.
    void TopView() {
        const QFontMetrics metrics(m_style.font, p.device());
        // 5 pixels above the text, its height, and 5 below it.
        const int label_space = 5 + metrics.height() + 5;
        // The doubled pressure width becomes the centre spacing, so neighbouring centres lie 2·WA
        // apart.
        const TTopViewPlace place = TopViewPlace(m_view, m_client, m_scene.curve_width,
                                                 2.0L * m_scene.pressure_width, label_space);
        // save and restore keep the antialiasing and the fill to the circles; the rest of the
        // picture stays aliased.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(LinePen(m_style.top_view, 2));
        p.setBrush(m_style.top_view_fill);
        QRect first;
        for (int k = 0; k < 5; ++k) {
            const long double x = place.centre_x;
            const long double y = place.first_centre_y + k * place.spacing;
            const long double r = place.radius;
            // Each circle's box is mapped corner by corner, so its pixel size follows the view's
            // scale and any reduction made by TopViewPlace.
            const QRect circle(
                QPoint(PixelX(m_view, m_client, x - r), PixelY(m_view, m_client, y - r)),
                QPoint(PixelX(m_view, m_client, x + r), PixelY(m_view, m_client, y + r)));
            p.drawEllipse(circle);
            if (k == 0) {
                first = circle;
            }
        }
        p.restore();

        p.setFont(m_style.font);
        p.setPen(m_style.text);
        const QString label = QStringLiteral("top view");
        // Starting a tenth of the unit's width left of its centre, but never past the edge.
        const int centre = PixelX(m_view, m_client, place.centre_x);
        // The cap keeps the label ending 4 pixels inside the right edge; "side view" starts at the
        // wall axis.
        const int label_left = std::min(ClampedPixel(centre - 0.1L * first.width()),
                                        W - metrics.horizontalAdvance(label) - 4);
        p.drawText(QPoint(label_left, 5 + metrics.ascent()), label);
        p.drawText(QPoint(half, 5 + metrics.ascent()), QStringLiteral("side view"));
    }

    QPainter& p;
    QSize m_client;
    int W;
    const TSideViewScene& m_scene;
    // Computed once from the world window and the client, so every mapping in this picture uses
    // the same scale.
    TWorldWindow m_view;
    const TSideViewStyle& m_style;
    int yT;    // the top of the wall and the ground surface behind it
    int half;  // the wall's axis
};

// Paints a printed page. Unlike ScreenPicture it takes the view as given, maps x across the whole
// page width and y into the middle 80 % of its height, and uses thick pens in the page's device
// units; m_view and m_font are references, so the caller's objects must outlive Paint.
class PagePicture {
  public:
    PagePicture(QPainter& painter, QSize page, const TSideViewScene& scene,
                const TWorldWindow& view, const QFont& font, const QColor& wall_colour)
        : p(painter),
          PW(page.width()),
          PH(page.height()),
          m_scene(scene),
          m_view(view),
          m_font(font),
          m_wall_colour(wall_colour),
          yT(Y(m_scene.Top())) {}

    void Paint() {
        // This 12-unit black pen stays in use through Layers and Wall.
        p.setPen(LinePen(Qt::black, 12));
        p.setBrush(Qt::NoBrush);
        p.setFont(m_font);
        if (m_scene.show_soil) {
            Layers();
        }
        Wall();
        p.setPen(LinePen(Qt::black, 12));
        // The ground runs from 10 % to 50 % of the width, and the excavation from 50 % to 90 %.
        p.drawLine(At(PW, 0.1L), yT, At(PW, 0.5L), yT);
        const int excavation = Depth(m_scene.free_height);
        p.drawLine(At(PW, 0.5L), excavation, At(PW, 0.9L), excavation);
        Marks();
        if (m_scene.ShowTopView()) {
            TopView();
        }
    }

  private:
    // Depths fill the page height between margins of a tenth of it.
    int Y(long double y) const {
        // E.g. PH 1000 with a view 0..20 down puts y 10 at 100 + 800·10/20 = 500.
        return ClampedPixel(0.1L * PH + 0.8L * PH * (y - m_view.ymin) / m_view.Height());
    }
    int Depth(long double depth) const { return Y(m_scene.Top() + depth); }
    int X(long double x) const { return ClampedPixel(PW * (x - m_view.xmin) / m_view.Width()); }

    void Layers() {
        const QFontMetrics metrics(m_font, p.device());
        const int left = At(PW, 0.1L);
        for (std::size_t i = 0; i < m_scene.layers.size(); ++i) {
            const TSideViewLayer& layer = m_scene.layers[i];
            if (i == 0) {
                GroundSurface();
            }
            const int bottom = Depth(layer.bottom);
            // A layer ending above the excavation stops at the wall axis.
            const int right = At(PW, layer.bottom >= m_scene.free_height ? 0.9L : 0.5L);
            p.drawLine(left, bottom, right, bottom);
            // Below the thick line rather than through it.
            const int top = Depth(layer.top) + 12;
            p.drawText(QPoint(left, top + metrics.ascent()), layer.name);
            p.drawText(QPoint(left, top + metrics.height() + metrics.ascent()), layer.parameters);
        }
    }

    void GroundSurface() {
        p.drawLine(At(PW, 0.1L), yT, At(PW, 0.5L), yT);
        const long double beta = m_scene.backfill_slope;
        if (beta > 0.0L) {
            const long double run = 0.3L * PW;
            // The line goes from 50 % back to 20 % of the width, a run of 0.3·PW, so it rises at
            // the slope's angle.
            p.drawLine(At(PW, 0.5L), yT, At(PW, 0.2L), ClampedPixel(yT - run * Tangent(beta)));
        } else if (beta == 0.0L) {
            // The strokes start at fractions of the page height, each moved 50 units further right
            // and dropping 70 units.
            const int start = At(PH, 0.35L);
            const int end = At(PH, 0.365L);
            for (int k = 1; k <= 5; ++k) {
                p.drawLine(start + 50 * k, yT, end + 50 * k, yT + 70);
            }
        }
    }

    void Wall() {
        if (!m_scene.has_wall) {
            return;
        }
        const long double a = m_scene.HalfWidth();
        const QRect outline(QPoint(X(-a), yT), QPoint(X(a), Depth(m_scene.wall_length)));
        // The wall is filled in the given colour and outlined with the current 12-unit black pen.
        p.setBrush(m_wall_colour);
        p.drawRect(outline.normalized());
        p.setBrush(Qt::NoBrush);
    }

    // These are the screen's restraint, curve and spring shapes with thicker pens; the curve marks
    // follow their own page switch, curve_marks_on_page.
    void Marks() {
        const int half = At(PW, 0.5L);
        const int barb = At(PW, 0.01L);
        p.setPen(LinePen(Qt::black, 15));
        for (const long double depth : m_scene.restraint_depths) {
            const int y = Depth(depth);
            const int tail = At(PW, 0.52L);
            p.drawLine(half, y, tail, y);
            p.drawLine(half, y, tail, y - barb);
            p.drawLine(half, y, tail, y + barb);
        }
        if (m_scene.curve_marks_on_page) {
            for (const long double depth : m_scene.curve_depths) {
                const int y = Depth(depth);
                const int tip = At(PW, 0.38L);
                p.drawLine(half, y, At(PW, 0.45L), y);
                p.drawLine(At(PW, 0.43L), y, tip, y);
                p.drawLine(tip, y, At(PW, 0.40L), y - barb);
                p.drawLine(tip, y, At(PW, 0.40L), y + barb);
            }
        }
        p.setPen(LinePen(Qt::black, 35));
        for (const long double depth : m_scene.spring_depths) {
            const int y = Depth(depth);
            p.drawLine(half, y, At(PW, 0.6L), y);
        }
    }

    // The wall units from above in the right margin, starting level with the top of the picture.
    void TopView() {
        const long double wa = m_scene.pressure_width;
        const long double wp = m_scene.curve_width;
        const long double band = 0.8L * PH;
        // The smallest of three scales wins: the view's depth scale, one that fits the span of
        // five units (four gaps of 2·WA plus a diameter) into the band, and one that keeps a
        // diameter within 8 % of the page width. E.g. PH 1000, PW 800, view height 20, wa 1, wp
        // 0.5 gives 40, about 88.9 and 64, so 40.
        long double scale = band / m_view.Height();
        scale = std::min(scale, band / (8.0L * wa + 2.0L * wp));
        scale = std::min(scale, 0.08L * PW / (2.0L * wp));
        const long double centre_x = 0.95L * PW;
        // At least one unit, so a tiny scale still draws visible circles.
        const int radius = std::max(1, ClampedPixel(scale * wp));
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(LinePen(Qt::black, 12));
        p.setBrush(Qt::white);
        for (int k = 0; k < 5; ++k) {
            // The first centre lies one radius below the top margin, and each next one is 2·WA
            // further down.
            const long double centre_y = 0.1L * PH + scale * (wp + 2.0L * k * wa);
            p.drawEllipse(QPoint(ClampedPixel(centre_x), ClampedPixel(centre_y)), radius, radius);
        }
        p.restore();

        // Both labels in the top margin; "top view" kept on the page.
        const QFontMetrics metrics(m_font, p.device());
        // The baseline lies 24 units plus the descent above the top margin at 10 % of the height,
        // so the labels stay out of the picture.
        const int baseline = ClampedPixel(0.1L * PH) - metrics.descent() - 24;
        const QString top_view = QStringLiteral("top view");
        const int top_width = metrics.horizontalAdvance(top_view);
        // Centred over the circles, but ending at least 12 units inside the right edge.
        const int top_left = std::min(ClampedPixel(centre_x) - top_width / 2, PW - top_width - 12);
        p.drawText(QPoint(top_left, baseline), top_view);
        const QString side_view = QStringLiteral("side view");
        p.drawText(QPoint(At(PW, 0.5L) - metrics.horizontalAdvance(side_view) / 2, baseline),
                   side_view);
    }

    QPainter& p;
    int PW;
    int PH;
    const TSideViewScene& m_scene;
    const TWorldWindow& m_view;
    const QFont& m_font;
    QColor m_wall_colour;
    int yT;
};

}  // namespace

TSideViewStyle TSideViewStyle::FromPalette(const QPalette& palette, const QFont& font) {
    TSideViewStyle style;
    // The lines and text take the window-text colour so they contrast with the base colour behind
    // them; the other fields keep their defaults.
    style.background = palette.color(QPalette::Active, QPalette::Base);
    style.wall = palette.color(QPalette::Active, QPalette::WindowText);
    style.ground = style.wall;
    style.text = style.wall;
    style.top_view = style.wall;
    style.font = font;
    return style;
}

QColor SideViewSoilTint(int soil_type) {
    switch (soil_type) {
        case 1:
        case 2:
        case 3:
            return QColor(232, 224, 204);  // clays: light brown-grey
        case 4:
            return QColor(246, 238, 200);  // sand: pale yellow
        case 5:
            return QColor(236, 230, 214);  // silt: between the two
        case 6:
        case 7:
            return QColor(222, 222, 222);  // rock: light grey
        // Soil types outside 1 to 7 get a neutral grey.
        default:
            return QColor(238, 238, 238);
    }
}

void PaintSideView(QPainter& painter, QSize client, const TSideViewScene& scene,
                   const TWorldWindow& world, const TSideViewStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The background is cleared even when nothing can be drawn, so a view without a drawable
    // window shows empty.
    painter.fillRect(QRect(QPoint(0, 0), client), style.background);
    if (world.IsDrawable() && !client.isEmpty()) {
        // save and restore hand the painter back to the caller with its own state, whatever the
        // picture set.
        ScreenPicture(painter, client, scene, world, style).Paint();
    }
    painter.restore();
}

void PaintSideViewPage(QPainter& painter, QSize page, const TSideViewScene& scene,
                       const TWorldWindow& view, const QFont& font, const QColor& wall_colour) {
    // Nothing is painted, not even a background, when the view has no area or the page is empty.
    if (!view.IsDrawable() || page.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    PagePicture(painter, page, scene, view, font, wall_colour).Paint();
    painter.restore();
}

std::optional<QString> RenderSideView(QPainter& painter, QSize size, const TProgramData& model,
                                      TProblemTables& tables, int largest_pressure_rows,
                                      const TSideViewStyle& style) {
    // The scene is read outside the try, so only ESideViewError is turned into a message here;
    // other exceptions pass to the caller.
    const TSideViewScene scene = ReadSideViewScene(model, tables, largest_pressure_rows);
    try {
        // WorldWindowOf is evaluated as an argument before PaintSideView runs, so a missing or
        // non-finite wall throws before anything is painted.
        PaintSideView(painter, size, scene, WorldWindowOf(scene), style);
    } catch (const ESideViewError& error) {
        // The area is still cleared, so a failed picture is blank rather than stale; the message
        // goes back for the caller to show, and success gives nullopt.
        painter.fillRect(QRect(QPoint(0, 0), size), style.background);
        return error.Message();
    }
    return std::nullopt;
}
