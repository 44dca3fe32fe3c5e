// Drawing primitives of the explanatory pictures.
#include "PictureKit.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace PictureKit {

// The requested size is rounded and kept at 1 or more, so 12.6 gives 13 and 0.4 gives 1 rather
// than 0. The serif style hint decides the substitute when Times New Roman is not installed.
QFont DrawingFont(qreal pixel_size, bool italic, bool bold) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(std::max(1, qRound(pixel_size)));
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

// Saves the painter here and restores it in the destructor, so the hints, translation and scale
// last only as long as the Canvas. The smaller of the two ratios fits the whole design inside the
// target, and the origin centres the result. Example: a 340 × 250 design in a 680 × 400 target
// gives ratios 2 and 1.6, so the scale is 1.6. The drawing is 544 × 400, and its origin is 68
// units right of the target's left edge, leaving 68 units of white on each side.
Canvas::Canvas(QPainter& painter, const QRectF& target, const QSizeF& design) : m_painter(painter) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    // Filled before the transform is set, so the white covers the whole target, including the
    // margins the scaled design leaves.
    m_painter.fillRect(target, Qt::white);
    const qreal scale =
        std::min(target.width() / design.width(), target.height() / design.height());
    const QPointF origin(target.center().x() - design.width() * scale / 2,
                         target.center().y() - design.height() * scale / 2);
    m_painter.translate(origin);
    m_painter.scale(scale, scale);
}

Canvas::~Canvas() {
    m_painter.restore();
}

// The fill is drawn without a pen. The hatching is then clipped to the polygon, intersected with
// any clip the caller already set. The restore removes that clip again.
void Soil(QPainter& painter, const QPolygonF& region) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::kSoil);
    painter.drawPolygon(region);
    QPainterPath clip;
    clip.addPolygon(region);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setPen(QPen(Colors::kSoilHatch, 0.7));
    const QRectF box = region.boundingRect();
    constexpr qreal kSpacing = 7;
    // Each line rises the box's height over an equal run, so the hatching is at 45°. Starting one
    // box-height left of the box lets lines that begin outside still cover the lower-left corner.
    // A box 100 wide and 50 high gives x from -50 up to 96, which is 22 lines.
    for (qreal x = box.left() - box.height(); x < box.right(); x += kSpacing) {
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
    }
    painter.restore();
}

// The normal is the direction turned a quarter turn. It is flipped when needed so the ticks point
// down (screen y grows downwards) when soil_below is true, and up otherwise. Drawing a surface
// right to left therefore still puts the ticks on the chosen side. A zero-length surface gets its
// line but no ticks.
void GroundSurface(QPainter& painter, QPointF from, QPointF to, bool soil_below) {
    painter.save();
    painter.setPen(QPen(Colors::kGround, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    // Short slanted ticks into the soil, the draughtsman's mark of a ground surface.
    painter.setPen(QPen(Colors::kGround, 0.9));
    const QLineF surface(from, to);
    const qreal length = surface.length();
    if (length > 0) {
        const QPointF along = (to - from) / length;
        QPointF normal(-along.y(), along.x());
        if ((normal.y() > 0) != soil_below) {
            normal = -normal;
        }
        // Ticks start 4 units in, repeat every 8 and stop 2 short of the end; a 40-unit surface
        // gets ticks at 4, 12, 20, 28 and 36. Each tick reaches 5 units into the soil and leans 4
        // units back along the line.
        for (qreal s = 4; s < length - 2; s += 8) {
            const QPointF p = from + along * s;
            painter.drawLine(p, p + normal * 5 - along * 4);
        }
    }
    painter.restore();
}

// Saving and restoring keeps the wall's pen and brush from leaking into what the caller draws
// next.
void WallSection(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setPen(QPen(Colors::kWallEdge, 1.2));
    painter.setBrush(Colors::kWall);
    painter.drawRect(rect);
    painter.restore();
}

// Every mark is centred on the middle of the span. The triangle's tip stops one unit above the
// line, and its white fill keeps it readable over hatched soil.
void WaterTable(QPainter& painter, qreal x1, qreal x2, qreal y) {
    painter.save();
    painter.setPen(QPen(Colors::kWater, 1.3));
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
    // Two shorter lines under the level and the inverted triangle above it.
    const qreal mid = (x1 + x2) / 2;
    painter.setPen(QPen(Colors::kWater, 1.0));
    painter.drawLine(QPointF(mid - 6, y + 3), QPointF(mid + 6, y + 3));
    painter.drawLine(QPointF(mid - 3, y + 6), QPointF(mid + 3, y + 6));
    QPolygonF mark;
    mark << QPointF(mid - 5, y - 8) << QPointF(mid + 5, y - 8) << QPointF(mid, y - 1);
    painter.setBrush(Qt::white);
    painter.drawPolygon(mark);
    painter.restore();
}

// A zero-length arrow draws nothing. The shaft runs one unit past the head's base into the head,
// so no seam shows between them. The head is head long and 0.84·head wide, about 5.9 units for the
// default 7.
void Arrow(QPainter& painter, QPointF from, QPointF to, const QColor& color, qreal width,
           qreal head) {
    const QLineF line(from, to);
    if (line.length() <= 0) {
        return;
    }
    painter.save();
    const QPointF along = (to - from) / line.length();
    const QPointF normal(-along.y(), along.x());
    const QPointF base = to - along * head;
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, base + along * 1);
    QPolygonF tip;
    tip << to << base + normal * head * 0.42 << base - normal * head * 0.42;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(tip);
    painter.restore();
}

// head_degrees is the angle that 7 units of arc subtend at this radius, signed like the sweep; at
// radius 20 that is 0.35 rad, about 20°. drawArc counts in sixteenths of a degree, hence the
// factor of 16.
void MomentArrow(QPainter& painter, QPointF centre, qreal radius, qreal start_degrees,
                 qreal span_degrees, const QColor& color) {
    painter.save();
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // The arc stops short of its end so that the arrowhead carries on its line.
    const qreal head_degrees = qRadiansToDegrees(7.0 / radius) * (span_degrees > 0 ? 1 : -1);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(box, qRound((start_degrees)*16), qRound((span_degrees - head_degrees) * 16));
    const qreal end = qDegreesToRadians(start_degrees + span_degrees);
    const qreal before = qDegreesToRadians(start_degrees + span_degrees - head_degrees);
    // Screen y grows downwards, drawing angles count upwards.
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    const QPointF from(centre.x() + radius * std::cos(before),
                       centre.y() - radius * std::sin(before));
    // The arrow runs along the chord from where the arc stops to the end of the sweep, pushed back
    // by 1% of its length. With a head length of 7 it is nearly all head, and it points along the
    // arc's last stretch.
    Arrow(painter, from - (tip - from) * 0.01, tip, color, 1.6, 7);
    painter.restore();
}

// Straight leads take 18% of the length at each end. The middle 64% is cut into 2·zigzags steps,
// each with one vertex at its midpoint, alternately amplitude to either side. Example: length 100
// with 5 zigzags gives a lead of 18 and a step of 6.4, so the vertices stand at 21.2, 27.6 and so
// on up to 78.8, then the line runs straight from 82 to 100.
void Spring(QPainter& painter, QPointF from, QPointF to, int zigzags, qreal amplitude) {
    const QLineF line(from, to);
    const qreal length = line.length();
    if (length <= 0) {
        return;
    }
    painter.save();
    const QPointF along = (to - from) / length;
    const QPointF normal(-along.y(), along.x());
    const qreal lead = length * 0.18;
    const qreal step = (length - 2 * lead) / (2 * zigzags);
    QPolygonF path;
    path << from << from + along * lead;
    for (int i = 0; i < 2 * zigzags; ++i) {
        const qreal side = (i % 2 == 0) ? amplitude : -amplitude;
        path << from + along * (lead + step * (i + 0.5)) + normal * side;
    }
    path << to - along * lead << to;
    painter.setPen(QPen(Colors::kSupport, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(path);
    painter.restore();
}

// 121 points trace 2.25 turns counter-clockwise on screen. The radius grows linearly from 15% to
// 100% of radius, so the spiral starts just right of the centre and ends at full radius straight
// above it.
void SpiralSpring(QPainter& painter, QPointF centre, qreal radius) {
    painter.save();
    QPainterPath path;
    constexpr int kSteps = 120;
    constexpr qreal kTurns = 2.25;
    for (int i = 0; i <= kSteps; ++i) {
        const qreal t = static_cast<qreal>(i) / kSteps;
        const qreal angle = t * kTurns * 2 * M_PI;
        const qreal r = radius * (0.15 + 0.85 * t);
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() - r * std::sin(angle));
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    painter.setPen(QPen(Colors::kSupport, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// Only the direction's orientation matters, since it is normalised; a zero vector draws nothing.
// Hatch ticks start 2 units in from one end of the bar and repeat every 4, each going 5 units
// along the direction and 4 back across it. A half_length of 9 gives ticks at -7, -3, 1, 5 and 9.
void FixedSupport(QPainter& painter, QPointF at, QPointF direction, qreal half_length) {
    const qreal length = QLineF(QPointF(), direction).length();
    if (length <= 0) {
        return;
    }
    painter.save();
    const QPointF along = direction / length;
    const QPointF across(-along.y(), along.x());
    painter.setPen(QPen(Colors::kSupport, 1.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(at - across * half_length, at + across * half_length);
    painter.setPen(QPen(Colors::kSupport, 0.9));
    for (qreal s = -half_length + 2; s <= half_length; s += 4) {
        const QPointF p = at + across * s;
        painter.drawLine(p, p + along * 5 - across * 4);
    }
    painter.restore();
}

namespace {

// Uses whatever pen and brush the painter holds; DimensionLine sets a fill and no pen first. The
// head is 5.5 long and 4.2 wide.
void DimensionArrowhead(QPainter& painter, QPointF tip, QPointF along) {
    constexpr qreal kHead = 5.5;
    const QPointF normal(-along.y(), along.x());
    QPolygonF head;
    head << tip << tip - along * kHead + normal * 2.1 << tip - along * kHead - normal * 2.1;
    painter.drawPolygon(head);
}

// Both arrowheads point outwards, one at each end.
void DimensionLine(QPainter& painter, QPointF a, QPointF b) {
    const QLineF line(a, b);
    if (line.length() <= 0) {
        return;
    }
    const QPointF along = (b - a) / line.length();
    painter.save();
    painter.setPen(QPen(Colors::kInk, 0.8));
    painter.drawLine(a, b);
    painter.setBrush(Colors::kInk);
    painter.setPen(Qt::NoPen);
    DimensionArrowhead(painter, b, along);
    DimensionArrowhead(painter, a, -along);
    painter.restore();
}

}  // namespace

// The label stands 4 units beside the midpoint, aligned so it grows away from the line. It is
// drawn even when y1 equals y2, although the line itself is not.
void DimensionVertical(QPainter& painter, qreal x, qreal y1, qreal y2, const QString& label,
                       bool label_right) {
    DimensionLine(painter, QPointF(x, y1), QPointF(x, y2));
    const QPointF anchor(x + (label_right ? 4 : -4), (y1 + y2) / 2);
    Text(painter, anchor, label, (label_right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
         DrawingFont(13, true));
}

// The label sits 2 units above or below the midpoint. Bottom alignment when above keeps the text
// clear of the line.
void DimensionHorizontal(QPainter& painter, qreal y, qreal x1, qreal x2, const QString& label,
                         bool label_above) {
    DimensionLine(painter, QPointF(x1, y), QPointF(x2, y));
    const QPointF anchor((x1 + x2) / 2, y + (label_above ? -2 : 2));
    Text(painter, anchor, label, Qt::AlignHCenter | (label_above ? Qt::AlignBottom : Qt::AlignTop),
         DrawingFont(13, true));
}

void ExtensionLine(QPainter& painter, QPointF from, QPointF to) {
    painter.save();
    painter.setPen(QPen(Colors::kInk, 0.6, Qt::DashLine));
    painter.drawLine(from, to);
    painter.restore();
}

namespace {

// The width is the widest line and the height is one font line per text line. Right alignment
// takes precedence over centring and bottom over vertical centring, and left and top are the
// default. Example: two lines, widest 40, line height 15, anchored at (100, 50) with AlignRight |
// AlignVCenter, give a box from (60, 35), 41 × 30.
QRectF TextBox(QPointF anchor, const QStringList& lines, Qt::Alignment alignment,
               const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    const qreal height = metrics.height() * static_cast<qreal>(lines.size());
    qreal left = anchor.x();
    if (alignment & Qt::AlignRight) {
        left -= width;
    } else if (alignment & Qt::AlignHCenter) {
        left -= width / 2;
    }
    qreal top = anchor.y();
    if (alignment & Qt::AlignBottom) {
        top -= height;
    } else if (alignment & Qt::AlignVCenter) {
        top -= height / 2;
    }
    return QRectF(left, top, width + 1, height);
}

}  // namespace

// The box is measured just as Text measures it, then widened 2 units on each side. It is filled
// almost opaque white with rounded corners before the same anchor is passed to Text, so the box
// and the text line up.
void BoxedText(QPainter& painter, QPointF anchor, const QString& text, Qt::Alignment alignment,
               const QFont& font, const QColor& color) {
    const QRectF box = TextBox(anchor, text.split(u'\n'), alignment, font).adjusted(-2, 0, 2, 0);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRoundedRect(box, 2, 2);
    painter.restore();
    Text(painter, anchor, text, alignment, font, color);
}

// TextBox has already placed the box vertically, so drawText only needs the horizontal alignment
// plus AlignTop. The lines of a multi-line text then fill the box from its top.
void Text(QPainter& painter, QPointF anchor, const QString& text, Qt::Alignment alignment,
          const QFont& font, const QColor& color) {
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const QRectF box = TextBox(anchor, text.split(u'\n'), alignment, font);
    const int horizontal = (alignment & Qt::AlignRight)     ? Qt::AlignRight
                           : (alignment & Qt::AlignHCenter) ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
    painter.drawText(box, horizontal | Qt::AlignTop, text);
    painter.restore();
}

}  // namespace PictureKit
