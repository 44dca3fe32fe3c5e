// PictureKit: the drawing vocabulary of the program's explanatory pictures — soil, walls, water
// tables, loads, springs and dimension lines — so that every picture speaks the same visual
// language. Pictures are drawn in a design space of their own and scaled to the target, so they
// stay sharp on high-density screens and in images of any device pixel ratio.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace PictureKit {

namespace Colors {
inline const QColor kSoil{0xEF, 0xE3, 0xC6};
inline const QColor kSoilHatch{0xB3, 0x98, 0x6A};
inline const QColor kGround{0x5C, 0x47, 0x2E};
inline const QColor kWall{0x8A, 0x96, 0xA3};
inline const QColor kWallEdge{0x33, 0x3D, 0x47};
inline const QColor kWater{0x1F, 0x6F, 0xB8};
inline const QColor kLoad{0xB0, 0x1E, 0x1E};
inline const QColor kSupport{0x2E, 0x6B, 0x2E};
inline const QColor kInk{0x1A, 0x1A, 0x1A};
}  // namespace Colors

// The drawings' typeface: Times New Roman where installed, otherwise a serif face of the same
// metrics. `pixel_size` is in design units.
QFont DrawingFont(qreal pixel_size, bool italic = false, bool bold = false);

// Maps a design space of `design` size onto `target`, keeping the aspect ratio and centring it,
// on a white background; antialiased. Restores the painter when it ends.
class Canvas {
  public:
    Canvas(QPainter& painter, const QRectF& target, const QSizeF& design);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

  private:
    QPainter& m_painter;
};

// A soil region: light earth colour with diagonal hatching clipped to it.
void Soil(QPainter& painter, const QPolygonF& region);
// A ground surface line with short ticks on the soil side (below the line when `soil_below`).
void GroundSurface(QPainter& painter, QPointF from, QPointF to, bool soil_below = true);
// A wall seen in section (or a wall unit in plan).
void WallSection(QPainter& painter, const QRectF& rect);
// A water table from x1 to x2 at height y: a line with the inverted-triangle mark above it.
void WaterTable(QPainter& painter, qreal x1, qreal x2, qreal y);

// An arrow with a filled head at `to`.
void Arrow(QPainter& painter, QPointF from, QPointF to, const QColor& color, qreal width = 1.6,
           qreal head = 7);
// A curved arrow around `centre` from `start_degrees` sweeping `span_degrees` (counter-clockwise
// positive, as on a drawing), head at the end of the sweep.
void MomentArrow(QPainter& painter, QPointF centre, qreal radius, qreal start_degrees,
                 qreal span_degrees, const QColor& color);
// A zigzag spring from `from` to `to`.
void Spring(QPainter& painter, QPointF from, QPointF to, int zigzags = 5, qreal amplitude = 5);
// A rotational spring: a spiral around `centre`.
void SpiralSpring(QPainter& painter, QPointF centre, qreal radius);
// A fixed support: a short bar across `at`, perpendicular to `direction`, hatched on the far side.
void FixedSupport(QPainter& painter, QPointF at, QPointF direction, qreal half_length = 9);

// Dimension lines with arrowheads at both ends and extension-free ends; the label stands beside
// the middle of the line (left or right for vertical lines, above or below for horizontal ones).
void DimensionVertical(QPainter& painter, qreal x, qreal y1, qreal y2, const QString& label,
                       bool label_right = true);
void DimensionHorizontal(QPainter& painter, qreal y, qreal x1, qreal x2, const QString& label,
                         bool label_above = true);
// A thin extension line for a dimension.
void ExtensionLine(QPainter& painter, QPointF from, QPointF to);

// Text anchored at `anchor` with the given alignment of the text box relative to the anchor
// (Qt::AlignLeft puts the anchor at the text's left edge, Qt::AlignHCenter at its middle, and so
// on; vertical likewise).
void Text(QPainter& painter, QPointF anchor, const QString& text, Qt::Alignment alignment,
          const QFont& font, const QColor& color = Colors::kInk);
// The same on a white box, for labels standing on hatched soil.
void BoxedText(QPainter& painter, QPointF anchor, const QString& text, Qt::Alignment alignment,
               const QFont& font, const QColor& color = Colors::kInk);

}  // namespace PictureKit
