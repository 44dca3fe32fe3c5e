// Drawing the tool bar's pictures on a 32 × 32 design grid, scaled to the size asked for.
#include "ToolIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

const QColor kInk(40, 40, 48);
const QColor kPaper(252, 252, 248);
const QColor kBlue(34, 96, 180);
const QColor kRed(196, 48, 40);
const QColor kGreen(36, 140, 64);
const QColor kSand(222, 190, 120);
const QColor kClay(164, 120, 84);
const QColor kRock(140, 140, 150);

QPen Pen(const QColor& color, qreal width = 1.6) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A sheet with its top-right corner cut off from (20,3) to (26,9); the polyline drawn after the
// fill, with the brush cleared, is the crease of that folded corner.
void Page(QPainter& p) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{20, 3}, {20, 9}, {26, 9}}));
}

// A depth axis down the left and a zero line, the frame of every result graph.
void GraphFrame(QPainter& p) {
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 3, 26, 26));
    p.setPen(Pen(QColor(150, 150, 150), 1.0));
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
}

// Samples 23 points, t from 0 to 1 in steps of 1/22: t becomes the depth from y = 5 to y = 27 and
// x_of_depth(t) the offset from x = 16, so t = 0.5 lands at y = 16.
void DrawCurve(QPainter& p, const QColor& color, auto x_of_depth) {
    QPolygonF curve;
    for (int i = 0; i <= 22; ++i) {
        const qreal t = i / 22.0;
        curve << QPointF(16 + x_of_depth(t), 5 + 22 * t);
    }
    p.setPen(Pen(color, 2.0));
    p.drawPolyline(curve);
}

void StageNumber(QPainter& p, int number) {
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(QColor(230, 236, 246));
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    // Excavation steps in the corner, one more for each stage.
    p.setPen(Qt::NoPen);
    p.setBrush(kSand);
    // Step i is 4 wide at x = 5 + 4i and always ends at y = 27, its top 3 higher each time: for
    // stage 5 the last step spans x 21–25, y 10–27.
    for (int i = 0; i < number; ++i) {
        p.drawRect(QRectF(5 + i * 4, 22 - i * 3, 4, 5 + i * 3));
    }
    QFont font;
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRectF(12, 3, 17, 18), Qt::AlignCenter, QString::number(number));
}

void Paint(QPainter& p, TToolIcon kind) {
    const qreal pi = std::acos(-1.0);
    // Every enumerator has its own case and there is no default, so a new TToolIcon value draws
    // nothing until a case is added for it.
    switch (kind) {
        case TToolIcon::NewFile:
            Page(p);
            p.setPen(Pen(kGreen, 2.4));
            p.drawLine(QPointF(16.5, 13), QPointF(16.5, 23));
            p.drawLine(QPointF(11.5, 18), QPointF(21.5, 18));
            break;
        case TToolIcon::OpenFile: {
            p.setPen(Pen(kInk, 1.4));
            // The darker back with its tab goes first so that the lighter front flap, wider at the
            // top (x 6–30) than at the bottom (x 3–27), covers its lower part.
            p.setBrush(QColor(236, 196, 92));
            p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {14, 11}, {27, 11}, {27, 26}, {3, 26}}));
            p.setBrush(QColor(250, 220, 130));
            p.drawPolygon(QPolygonF({{6, 15}, {30, 15}, {27, 26}, {3, 26}}));
            break;
        }
        case TToolIcon::SaveFile:
            p.setPen(Pen(kInk, 1.4));
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(9, 4, 14, 9));
            p.setBrush(QColor(210, 214, 222));
            p.drawRect(QRectF(8, 18, 16, 10));
            p.setBrush(kInk);
            p.drawRect(QRectF(18, 6, 3, 5));
            break;
        case TToolIcon::Run:
            p.setPen(Pen(QColor(20, 100, 40), 1.4));
            p.setBrush(kGreen);
            p.drawEllipse(QRectF(3, 3, 26, 26));
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({{12, 9}, {23, 16}, {12, 23}}));
            break;
        case TToolIcon::StageOptions:
            // An excavation deepened in steps beside the wall.
            p.setPen(Qt::NoPen);
            p.setBrush(kSand);
            p.drawPolygon(QPolygonF({{3, 8}, {13, 8}, {13, 29}, {3, 29}}));
            // The gap at x 13–15 is where the thick wall line goes; the right block starts lower,
            // at y 12, and the darker bands and blue lines mark its steps.
            p.drawPolygon(QPolygonF({{15, 12}, {29, 12}, {29, 29}, {15, 29}}));
            p.setBrush(QColor(190, 160, 100));
            p.drawRect(QRectF(15, 12, 14, 4));
            p.drawRect(QRectF(15, 19, 14, 4));
            p.setPen(Pen(kInk, 2.2));
            p.drawLine(QPointF(14, 4), QPointF(14, 29));
            p.setPen(Pen(kBlue, 1.4));
            for (qreal y : {12.0, 19.0, 26.0}) {
                p.drawLine(QPointF(18, y), QPointF(27, y));
            }
            break;
        case TToolIcon::ViewOutput:
            Page(p);
            p.setPen(Pen(kInk, 1.2));
            for (int i = 0; i < 6; ++i) {
                p.drawLine(QPointF(10, 12 + i * 3), QPointF(i % 2 ? 19 : 23, 12 + i * 3));
            }
            break;
        case TToolIcon::SoilProfile: {
            // Three 8-high layers fill y 6–30; the paper patch then cuts the excavation out of the
            // top layer, and the outline and the wall line at x = 16 come last so nothing covers
            // them.
            const QColor layers[] = {kSand, kClay, kRock};
            for (int i = 0; i < 3; ++i) {
                p.setPen(Qt::NoPen);
                p.setBrush(layers[i]);
                p.drawRect(QRectF(3, 6 + i * 8, 26, 8));
            }
            p.setBrush(kPaper);
            p.drawRect(QRectF(17, 6, 12, 10));  // the excavation
            p.setPen(Pen(kInk, 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(3, 6, 26, 24));
            p.setPen(Pen(kInk, 2.6));
            p.drawLine(QPointF(16, 3), QPointF(16, 28));
            break;
        }
        case TToolIcon::PYCurves: {
            p.setPen(Pen(kInk, 1.2));
            p.drawLine(QPointF(3, 16), QPointF(29, 16));
            p.drawLine(QPointF(16, 3), QPointF(16, 29));
            QPolygonF curve;
            for (int i = 0; i <= 24; ++i) {
                // The loop's y runs from −1 to 1 in 25 samples, moving x evenly across 16 ± 12
                // while the height follows tanh(3y): y = 1 gives 16 + 11 · 0.995 ≈ 26.95.
                const qreal y = -1 + i / 12.0;
                curve << QPointF(16 + 12 * y, 16 + 11 * std::tanh(3 * y));
            }
            p.setPen(Pen(kRed, 2.0));
            p.drawPolyline(curve);
            break;
        }
        case TToolIcon::Deflection:
            GraphFrame(p);
            // The offset is 10 at the top (t = 0), 0 at the toe, and 2.5 − 0.5 = 2 at mid-depth.
            DrawCurve(p, kBlue, [](qreal t) { return 10 * (1 - t) * (1 - t) - 2 * t * (1 - t); });
            break;
        case TToolIcon::Moment:
            GraphFrame(p);
            // Half a sine, zero at top and toe and damped with depth: at t = 0.5 the offset is 11
            // · 1 · 0.7 = 7.7.
            DrawCurve(p, kRed, [pi](qreal t) { return 11 * std::sin(pi * t) * (1 - 0.6 * t); });
            break;
        case TToolIcon::Shear:
            GraphFrame(p);
            // A full sine period, so the curve changes side at mid-depth: t = 0.25 gives about
            // +8.3 and t = 0.75 about −7.0.
            DrawCurve(p, kGreen,
                      [pi](qreal t) { return 9 * std::sin(2 * pi * t) * (1 - t * 0.3); });
            break;
        case TToolIcon::Reaction:
            GraphFrame(p);
            p.setPen(Pen(QColor(130, 90, 40), 1.6));
            for (int i = 0; i < 5; ++i) {
                const qreal y = 8 + i * 4.5;
                // Lengths run −6, −2, 2, 6, 10 from top to bottom, so the arrows change side after
                // the second; tip takes the opposite sign so each head's barbs lean back to the
                // zero line.
                const qreal length = (i - 1.5) * 4;
                p.drawLine(QPointF(16, y), QPointF(16 + length, y));
                const qreal tip = length > 0 ? -2.5 : 2.5;
                p.drawLine(QPointF(16 + length, y), QPointF(16 + length + tip, y - 2));
                p.drawLine(QPointF(16 + length, y), QPointF(16 + length + tip, y + 2));
            }
            break;
        case TToolIcon::DeflectionMomentShear: {
            p.setPen(Pen(kInk, 1.2));
            p.setBrush(kPaper);
            const QColor colors[] = {kBlue, kRed, kGreen};
            for (int panel = 0; panel < 3; ++panel) {
                const qreal left = 2 + panel * 10;
                p.setPen(Pen(kInk, 1.0));
                p.drawRect(QRectF(left, 4, 9, 24));
                QPolygonF curve;
                for (int i = 0; i <= 12; ++i) {
                    const qreal t = i / 12.0;
                    // Each 9-wide panel, at x 2, 12 and 22, holds a 3.5-amplitude curve about its
                    // centre: a parabola, half a sine and a full sine.
                    const qreal x = panel == 0   ? 3.5 * (1 - t) * (1 - t)
                                    : panel == 1 ? 3.5 * std::sin(pi * t)
                                                 : 3.5 * std::sin(2 * pi * t);
                    curve << QPointF(left + 4.5 + x, 5 + 22 * t);
                }
                p.setPen(Pen(colors[panel], 1.6));
                p.drawPolyline(curve);
            }
            break;
        }
        case TToolIcon::Pressure:
            p.setPen(Pen(kInk, 1.4));
            p.setBrush(QColor(250, 200, 160));
            p.drawPolygon(QPolygonF({{6, 4}, {6, 28}, {26, 28}}));
            p.setPen(Pen(kRed, 1.4));
            for (int i = 1; i < 5; ++i) {
                const qreal y = 4 + i * 5.5;
                // x lies on the triangle's sloping side, so arrows lengthen with depth: i = 4
                // gives y = 26 and x = 6 + 20 · 22/24 ≈ 24.3.
                const qreal x = 6 + 20 * (y - 4) / 24;
                p.drawLine(QPointF(x, y), QPointF(7, y));
                p.drawLine(QPointF(7, y), QPointF(9, y - 1.5));
                p.drawLine(QPointF(7, y), QPointF(9, y + 1.5));
            }
            break;
        case TToolIcon::Stage1:
        case TToolIcon::Stage2:
        case TToolIcon::Stage3:
        case TToolIcon::Stage4:
        case TToolIcon::Stage5:
            // Stage1 to Stage5 are consecutive, so Stage3 gives 1 + 16 − 14 = 3.
            StageNumber(p, 1 + static_cast<int>(kind) - static_cast<int>(TToolIcon::Stage1));
            break;
    }
}

// QIcon calls this engine for each size and mode it needs, so no fixed bitmap is stored; pixmap
// renders through paint.
class TToolIconEngine : public QIconEngine {
  public:
    explicit TToolIconEngine(TToolIcon kind) : m_kind(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // save and restore hand the painter back unchanged, since Paint sets pen, brush and font
        // and this method sets the transform and opacity.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // A 24 × 24 rect at (4,4) scales by 0.75, putting grid (16,16) at (16,16) and (32,32) at
        // (28,28); a non-square rect stretches the picture.
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        // Only Disabled changes the drawing; other modes look like Normal, and the state argument
        // is unused.
        if (mode == QIcon::Disabled) {
            painter->setOpacity(0.35);
        }
        Paint(*painter, m_kind);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // Transparent first, so grid areas the picture leaves unpainted show through instead of
        // the pixmap's undefined contents.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new TToolIconEngine(m_kind); }

  private:
    TToolIcon m_kind;
};

}  // namespace

QIcon ToolIcon(TToolIcon kind) {
    // The QIcon takes ownership of the engine.
    return QIcon(new TToolIconEngine(kind));
}
