// Soil-layer fills, drawn mark by mark inside the band.
#include "SoilPatterns.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The cells of a pattern grid of `w` by `h` pixels anchored at `origin` that touch the band.
struct TCells {
    long long first_col;
    long long last_col;
    long long first_row;
    long long last_row;
};

TCells CellsOver(const QRectF& band, QPointF origin, double w, double h) {
    // One extra cell on each side covers marks that start outside the band but reach into it
    // through a row shift or jitter. For example, a band left of 100 with origin 0 and w = 8 gives
    // floor(12.5) − 1 = 11 as the first column.
    return {static_cast<long long>(std::floor((band.left() - origin.x()) / w)) - 1,
            static_cast<long long>(std::floor((band.right() - origin.x()) / w)) + 1,
            static_cast<long long>(std::floor((band.top() - origin.y()) / h)) - 1,
            static_cast<long long>(std::floor((band.bottom() - origin.y()) / h)) + 1};
}

// A fixed pseudo-random offset in −0.5..0.5 per cell, so that grains do not sit on a grid but
// the picture is the same on every paint.
double Jitter(long long col, long long row, int salt) {
    // The same column, row and salt always give the same value, so repaints match. The low 16 bits
    // are scaled to 0..1 and then shifted to −0.5..0.5.
    std::uint32_t h = static_cast<std::uint32_t>(col * 73856093LL) ^
                      static_cast<std::uint32_t>(row * 19349663LL) ^
                      static_cast<std::uint32_t>(salt * 83492791);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xffffu) / 65535.0 - 0.5;
}

// Sizes in inches, never below a few pixels so that a coarse raster keeps the pattern.
double Pixels(double inches, double dpi, double least) {
    // For example, 0.16 in at 96 dpi gives 15.36 pixels, but at 30 dpi the 4.8 pixels are raised
    // to a floor of 8.
    return std::max(least, inches * dpi);
}

QPen MarkPen(const QColor& colour, double dpi) {
    // The width is 1 pixel up to 120 dpi and 5 pixels at 600 dpi. The flat cap ends each dash at
    // its exact length.
    QPen pen(colour, std::max(1.0, dpi / 120), Qt::SolidLine, Qt::FlatCap);
    return pen;
}

// Clay: staggered rows of short horizontal dashes.
void ClayMarks(QVector<QLineF>& lines, const QRectF& band, QPointF origin, double dx, double dy,
               double row_inches) {
    const double w = Pixels(0.16, dx, 8);
    const double h = Pixels(row_inches, dy, 4);
    const double dash = w * 0.55;
    const TCells c = CellsOver(band, origin, w, h);
    for (long long row = c.first_row; row <= c.last_row; ++row) {
        const double y = origin.y() + (static_cast<double>(row) + 0.5) * h;
        // Odd rows, including negative ones where row % 2 is −1, move half a cell to the right,
        // which staggers the dashes.
        const double shift = (row % 2 == 0) ? 0 : w / 2;
        for (long long col = c.first_col; col <= c.last_col; ++col) {
            const double x = origin.x() + static_cast<double>(col) * w + shift;
            lines.append(QLineF(x, y, x + dash, y));
        }
    }
}

// Sand: grains as dots scattered over a fine grid.
void SandDots(QVector<QPointF>& dots, const QRectF& band, QPointF origin, double dx, double dy,
              double spacing_inches, int salt) {
    const double w = Pixels(spacing_inches, dx, 4);
    const double h = Pixels(spacing_inches, dy, 4);
    const TCells c = CellsOver(band, origin, w, h);
    for (long long row = c.first_row; row <= c.last_row; ++row) {
        for (long long col = c.first_col; col <= c.last_col; ++col) {
            const double x =
                origin.x() + (static_cast<double>(col) + 0.5 + 0.6 * Jitter(col, row, salt)) * w;
            const double y =
                origin.y() +
                (static_cast<double>(row) + 0.5 + 0.6 * Jitter(col, row, salt + 1)) * h;
            dots.append(QPointF(x, y));
        }
    }
}

// Silt: rows of dashes alternating with rows of dots.
void SiltMarks(QVector<QLineF>& lines, QVector<QPointF>& dots, const QRectF& band, QPointF origin,
               double dx, double dy) {
    const double w = Pixels(0.16, dx, 8);
    const double h = Pixels(0.07, dy, 4);
    const TCells c = CellsOver(band, origin, w, h);
    for (long long row = c.first_row; row <= c.last_row; ++row) {
        const double y = origin.y() + (static_cast<double>(row) + 0.5) * h;
        for (long long col = c.first_col; col <= c.last_col; ++col) {
            const double x = origin.x() + static_cast<double>(col) * w;
            // Even rows carry a dash half a cell long; odd rows carry two dots at a quarter and
            // three quarters of the cell.
            if (row % 2 == 0) {
                lines.append(QLineF(x, y, x + w * 0.5, y));
            } else {
                dots.append(QPointF(x + w * 0.25, y));
                dots.append(QPointF(x + w * 0.75, y));
            }
        }
    }
}

// Strong rock: courses of blocks laid like brickwork. Weak rock: the same blocks broken, with
// gaps in the bedding joints and cracks across some blocks.
void RockMarks(QVector<QLineF>& lines, const QRectF& band, QPointF origin, double dx, double dy,
               bool broken) {
    const double w = Pixels(0.3, dx, 12);
    const double h = Pixels(0.12, dy, 6);
    const TCells c = CellsOver(band, origin, w, h);
    for (long long row = c.first_row; row <= c.last_row; ++row) {
        // Joints lie on the cell boundaries, not on the row centres, so each row's top line is the
        // bottom of the row above.
        const double y = origin.y() + static_cast<double>(row) * h;
        const double shift = (row % 2 == 0) ? 0 : w / 2;
        for (long long col = c.first_col; col <= c.last_col; ++col) {
            const double x = origin.x() + static_cast<double>(col) * w + shift;
            if (!broken) {
                // An unbroken block adds only its top bed joint and its left head joint; the
                // neighbouring blocks supply the other two sides.
                lines.append(QLineF(x, y, x + w, y));
                lines.append(QLineF(x, y, x, y + h));
                continue;
            }
            const double j = Jitter(col, row, 7);
            // The bed joint starts at 0.1 of the block and ends between 0.55 and 0.75, which
            // leaves a gap. The head joint is shortened at both ends, and only blocks with a
            // positive jitter get the diagonal crack.
            lines.append(QLineF(x + 0.1 * w, y, x + (0.65 + 0.2 * j) * w, y));
            lines.append(QLineF(x, y + 0.15 * h, x, y + 0.8 * h));
            if (j > 0) {
                lines.append(QLineF(x + 0.55 * w, y + 0.25 * h, x + 0.75 * w, y + 0.75 * h));
            }
        }
    }
}

// Gravel: small pebbles scattered over the band.
void GravelMarks(QPainter& painter, const QRectF& band, QPointF origin, double dx, double dy) {
    const double w = Pixels(0.14, dx, 7);
    const double h = Pixels(0.12, dy, 6);
    const double rx = std::max(1.5, w * 0.22);
    const double ry = std::max(1.2, h * 0.2);
    const TCells c = CellsOver(band, origin, w, h);
    for (long long row = c.first_row; row <= c.last_row; ++row) {
        for (long long col = c.first_col; col <= c.last_col; ++col) {
            const double x =
                origin.x() + (static_cast<double>(col) + 0.5 + 0.4 * Jitter(col, row, 11)) * w;
            const double y =
                origin.y() + (static_cast<double>(row) + 0.5 + 0.4 * Jitter(col, row, 12)) * h;
            // Ellipses are not cut by ClipToBand, so only pebbles lying wholly inside the band are
            // drawn.
            if (band.contains(QRectF(x - rx, y - ry, 2 * rx, 2 * ry))) {
                painter.drawEllipse(QPointF(x, y), rx, ry);
            }
        }
    }
}

// Organic soil: the marsh sign, a short line with three tufts.
void OrganicMarks(QVector<QLineF>& lines, const QRectF& band, QPointF origin, double dx,
                  double dy) {
    const double w = Pixels(0.25, dx, 12);
    const double h = Pixels(0.14, dy, 7);
    const TCells c = CellsOver(band, origin, w, h);
    for (long long row = c.first_row; row <= c.last_row; ++row) {
        // The baseline sits at 0.7 of the row, so tufts rising 0.4 of the row above it stay inside
        // their cell.
        const double y = origin.y() + (static_cast<double>(row) + 0.7) * h;
        const double shift = (row % 2 == 0) ? 0 : w / 2;
        for (long long col = c.first_col; col <= c.last_col; ++col) {
            const double x = origin.x() + static_cast<double>(col) * w + shift;
            const double len = w * 0.5;
            const double tuft = h * 0.4;
            lines.append(QLineF(x, y, x + len, y));
            lines.append(QLineF(x + len * 0.5, y, x + len * 0.5, y - tuft));
            lines.append(QLineF(x + len * 0.2, y, x + len * 0.05, y - tuft * 0.8));
            lines.append(QLineF(x + len * 0.8, y, x + len * 0.95, y - tuft * 0.8));
        }
    }
}

// Hatch lines at 45°, horizontal or vertical, 1/12 inch apart.
void HatchLines(QVector<QLineF>& lines, const QRectF& band, QPointF origin, double dx, int kind) {
    // The spacing uses only the horizontal resolution, for both vertical and diagonal lines, and
    // is at least 5 pixels.
    const double s = Pixels(1.0 / 12, dx, 5);
    auto diagonal = [&](bool forward) {
        // Lines x − y = c (falling to the right) or x + y = c (rising), c on a grid anchored at the
        // origin.
        const double anchor = forward ? origin.x() - origin.y() : origin.x() + origin.y();
        // For x − y = c, the band's c values run from left − bottom to right − top; for x + y = c,
        // they run from left + top to right + bottom. Each line is drawn from the top edge to the
        // bottom edge, and ClipToBand later trims the parts beyond the sides.
        const double low = forward ? band.left() - band.bottom() : band.left() + band.top();
        const double high = forward ? band.right() - band.top() : band.right() + band.bottom();
        // The first c is snapped to the grid through the origin, so hatches in adjacent bands line
        // up.
        for (double c = anchor + std::floor((low - anchor) / s) * s; c <= high; c += s) {
            if (forward) {
                lines.append(QLineF(c + band.top(), band.top(), c + band.bottom(), band.bottom()));
            } else {
                lines.append(QLineF(c - band.top(), band.top(), c - band.bottom(), band.bottom()));
            }
        }
    };
    auto horizontal = [&] {
        // Rounding up puts the first line at or below the band's top, on the grid through the
        // origin.
        for (double y = origin.y() + std::ceil((band.top() - origin.y()) / s) * s;
             y <= band.bottom(); y += s) {
            lines.append(QLineF(band.left(), y, band.right(), y));
        }
    };
    auto vertical = [&] {
        for (double x = origin.x() + std::ceil((band.left() - origin.x()) / s) * s;
             x <= band.right(); x += s) {
            lines.append(QLineF(x, band.top(), x, band.bottom()));
        }
    };
    switch (kind) {
        case 2:
            diagonal(true);
            break;
        case 3:
            horizontal();
            vertical();
            break;
        case 4:
            diagonal(true);
            diagonal(false);
            break;
        case 5:
            horizontal();
            break;
        case 6:
            vertical();
            break;
        default:
            break;
    }
}

struct TPicture {
    QColor ground;
    QColor ink;
};

TPicture PictureColours(int kind) {
    switch (kind) {
        case 1:  // clay
            return {QColor(214, 223, 194), QColor(84, 102, 52)};
        case 7:  // sand
            return {QColor(248, 234, 170), QColor(140, 96, 24)};
        case 8:  // silt
            return {QColor(234, 221, 196), QColor(112, 84, 52)};
        case 9:  // strong rock
            return {QColor(196, 198, 206), QColor(60, 62, 74)};
        case 10:  // weak rock
            return {QColor(224, 218, 206), QColor(96, 90, 80)};
        case 11:  // gravel
            return {QColor(238, 224, 198), QColor(110, 80, 40)};
        case 12:  // organic soil
            return {QColor(210, 200, 176), QColor(58, 70, 30)};
        default:
            return {Qt::white, Qt::black};
    }
}

// The part of a line inside the band. Vector pictures (SVG) do not honour the painter's clip,
// so every mark is cut to its band here.
bool ClipToBand(QLineF& line, const QRectF& band) {
    // Parametric clipping of p1 + t·(dx, dy) against the four edges. Each edge with p < 0 can
    // raise t0, each with p > 0 can lower t1, and a line parallel to an edge (p = 0) lies outside
    // when q < 0. For example, a horizontal line from x = −10 to 10 in a band spanning x 0..20
    // gets t0 = 0.5 and t1 = 1, which leaves 0..10.
    const double dx = line.dx();
    const double dy = line.dy();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - band.left(), band.right() - line.x1(), line.y1() - band.top(),
                         band.bottom() - line.y1()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    const QPointF start = line.p1();
    line = QLineF(start + t0 * QPointF(dx, dy), start + t1 * QPointF(dx, dy));
    return true;
}

void DrawMarks(QPainter& painter, const QRectF& band, int kind, QPointF origin, double dx,
               double dy, const QColor& ink) {
    QVector<QLineF> lines;
    QVector<QPointF> dots;
    // The dot diameter grows with resolution but is never below 1.5 pixels.
    const double dot = std::max(1.5, dx / 55);
    switch (kind) {
        case 1:
            ClayMarks(lines, band, origin, dx, dy, 0.07);
            break;
        case 7:
            SandDots(dots, band, origin, dx, dy, 0.05, 3);
            break;
        case 8:
            SiltMarks(lines, dots, band, origin, dx, dy);
            break;
        case 9:
            RockMarks(lines, band, origin, dx, dy, false);
            break;
        case 10:
            RockMarks(lines, band, origin, dx, dy, true);
            break;
        case 11:
            painter.setPen(MarkPen(ink, dx));
            painter.setBrush(Qt::NoBrush);
            GravelMarks(painter, band, origin, dx, dy);
            // Gravel paints its ellipses itself and returns, so it bypasses the clipping of lines
            // and dots below.
            return;
        case 12:
            OrganicMarks(lines, band, origin, dx, dy);
            break;
        default:
            HatchLines(lines, band, origin, dx, kind);
            break;
    }
    QVector<QLineF> inside;
    for (QLineF line : lines) {
        if (ClipToBand(line, band)) {
            inside.append(line);
        }
    }
    // Shrinking the band by half a dot keeps each round dot wholly inside it.
    const QRectF dot_room = band.adjusted(dot / 2, dot / 2, -dot / 2, -dot / 2);
    dots.erase(std::remove_if(dots.begin(), dots.end(),
                              [&dot_room](const QPointF& p) { return !dot_room.contains(p); }),
               dots.end());
    if (!inside.isEmpty()) {
        painter.setPen(MarkPen(ink, dx));
        painter.drawLines(inside);
    }
    if (!dots.isEmpty()) {
        // A round cap turns each drawn point into a round dot of the pen's width.
        painter.setPen(QPen(ink, dot, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    }
}

}  // namespace

bool HasLayerFill(int kind) {
    return kind >= 1 && kind <= 12;
}

void FillLayerBand(QPainter& painter, const QRectF& band, int kind, QPointF origin, double dpi_x,
                   double dpi_y, bool printing) {
    // Unknown kinds and empty bands return before save(), so the painter state is untouched.
    if (!HasLayerFill(kind) || band.width() <= 0 || band.height() <= 0) {
        return;
    }
    painter.save();
    // The clip is intersected with any clip already set and is undone by restore(); ClipToBand
    // still cuts the lines for devices that ignore the clip.
    painter.setClipRect(band, Qt::IntersectClip);
    // Hatches are drawn in black with no ground fill, so whatever lies beneath shows through.
    const bool hatch = kind >= 2 && kind <= 6;
    if (hatch) {
        DrawMarks(painter, band, kind, origin, dpi_x, dpi_y, Qt::black);
    } else {
        const TPicture colours = PictureColours(kind);
        painter.fillRect(band, colours.ground);
        DrawMarks(painter, band, kind, origin, dpi_x, dpi_y, colours.ink);
        if (printing) {
            DrawMarks(painter, band, kind, origin, dpi_x, dpi_y, Qt::black);
        }
    }
    painter.restore();
}
