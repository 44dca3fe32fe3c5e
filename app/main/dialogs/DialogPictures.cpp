// The dialogs' and the help pane's explanatory drawings. The backfill lies to the left of the wall
// and the excavation to the right, as on the program's other views (deflection towards the
// excavation is positive).
#include "DialogPictures.h"

#include <QPainter>
#include <QtMath>

#include "PictureKit.h"

namespace DialogPictures {

using namespace PictureKit;

namespace {

// Each font is built once, on the first call, and shared by every later drawing.
const QFont& LabelFont() {
    static const QFont font = DrawingFont(13, true);
    return font;
}

const QFont& CaptionFont() {
    static const QFont font = DrawingFont(12);
    return font;
}

const QFont& TitleFont() {
    static const QFont font = DrawingFont(13, false, true);
    return font;
}

// A row of downward arrows from `top` to the ground line from (x1, y1) to (x2, y2).
void UniformLoad(QPainter& painter, qreal x1, qreal y1, qreal x2, qreal y2, qreal height,
                 qreal spacing) {
    // Ground level by linear interpolation between the two end points, so x1 must differ from x2;
    // the load's top line runs `height` above the ground, parallel to it.
    const auto ground = [&](qreal x) { return y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
    painter.save();
    painter.setPen(QPen(Colors::kLoad, 1.2));
    painter.drawLine(QPointF(x1, ground(x1) - height), QPointF(x2, ground(x2) - height));
    painter.restore();
    // The 0.01 lets the last arrow land on x2 despite rounding in the repeated additions; arrows
    // stop 1 short of the ground. A 44 width at spacing 22/3 gives 7 arrows.
    for (qreal x = x1; x <= x2 + 0.01; x += spacing) {
        Arrow(painter, QPointF(x, ground(x) - height), QPointF(x, ground(x) - 1), Colors::kLoad,
              1.1, 6);
    }
}

// A node of the wall's model: a small ring on the wall axis.
void Node(QPainter& painter, QPointF at, bool highlighted) {
    painter.save();
    painter.setPen(QPen(Colors::kInk, 1.0));
    // A highlighted node is a filled ring of radius 3.2, a plain one a white ring of radius 2.2.
    painter.setBrush(highlighted ? Colors::kInk : QColor(Qt::white));
    painter.drawEllipse(at, highlighted ? 3.2 : 2.2, highlighted ? 3.2 : 2.2);
    painter.restore();
}

}  // namespace

void PaintWallSection(QPainter& painter, const QRectF& area) {
    // Held until the function returns, so it is built before the first drawing call and destroyed
    // after the last.
    const Canvas canvas(painter, area, kWallSectionSize);
    constexpr qreal kWallLeft = 175, kWallRight = 181;
    constexpr qreal kTop = 78, kExcavation = 160, kToe = 232, kBottom = 246;
    constexpr qreal kSlopeDegrees = 13;
    // The backfill rises at 13° from the wall top back to x = 16: rise = 159 · tan 13° ≈ 36.7, so
    // the crest is near y = 41.3 against 78 at the wall top (y grows downwards). The uniform
    // load's two end heights are this slope's level at x = 28 and x = 166, so its 11 arrows, 13.8
    // apart over 138, stand on the surface.
    const qreal rise = (kWallLeft - 16) * std::tan(qDegreesToRadians(kSlopeDegrees));
    const QPointF crest(16, kTop - rise);
    const QPointF wall_top(kWallLeft, kTop);

    // The soil's edge runs down x = 178, the wall's middle, and the wall is painted after the soil
    // so it lies over that edge.
    Soil(painter,
         QPolygonF({crest, wall_top, QPointF(178, kTop), QPointF(178, kExcavation),
                    QPointF(332, kExcavation), QPointF(332, kBottom), QPointF(16, kBottom)}));
    GroundSurface(painter, crest, wall_top);
    GroundSurface(painter, QPointF(kWallRight, kExcavation), QPointF(332, kExcavation));
    WallSection(painter, QRectF(kWallLeft, kTop, kWallRight - kWallLeft, kToe - kTop));

    // Uniform load on the sloping backfill surface.
    UniformLoad(painter, 28, crest.y() + (kTop - crest.y()) * 12 / (kWallLeft - 16), 166,
                kTop - (kWallLeft - 166) * rise / (kWallLeft - 16), 20, 13.8);
    Text(painter, QPointF(118, 22), QStringLiteral("Uniform load"),
         Qt::AlignHCenter | Qt::AlignBottom, CaptionFont(), Colors::kLoad);

    // Backfill slope, measured from the horizontal at the top of the wall.
    ExtensionLine(painter, wall_top, QPointF(80, kTop));
    painter.save();
    painter.setPen(QPen(Colors::kInk, 0.9));
    constexpr qreal kArc = 84;
    // Angles are in sixteenths of a degree, counter-clockwise positive: from 180°, pointing left
    // along the extension line, a span of −208 turns clockwise, that is upwards, through 13° to
    // the rising surface.
    painter.drawArc(QRectF(kWallLeft - kArc, kTop - kArc, 2 * kArc, 2 * kArc), 180 * 16,
                    -qRound(kSlopeDegrees * 16));
    painter.restore();
    // β sits just left of the arc's end, 3 units past its radius.
    Text(painter, QPointF(kWallLeft - kArc - 3, kTop - 6), QStringLiteral("β"),
         Qt::AlignRight | Qt::AlignVCenter, DrawingFont(15, true));

    // Water tables, both measured down from the top of the wall.
    constexpr qreal kBackfillWater = 126, kExcavationWater = 196;
    WaterTable(painter, 40, 160, kBackfillWater);
    DimensionVertical(painter, 150, kTop, kBackfillWater, QStringLiteral("DWb"), false);
    WaterTable(painter, 196, 318, kExcavationWater);
    // DWe is measured from the wall top, so this line carries the wall-top level across the
    // excavation side to x = 318.
    ExtensionLine(painter, QPointF(kWallRight, kTop), QPointF(318, kTop));
    DimensionVertical(painter, 300, kTop, kExcavationWater, QStringLiteral("DWe"), false);

    // Free height: from the top of the wall to the excavation surface.
    DimensionVertical(painter, 198, kTop, kExcavation, QStringLiteral("H"), true);

    Text(painter, QPointF(250, 120), QStringLiteral("Excavation\nside"),
         Qt::AlignHCenter | Qt::AlignVCenter, CaptionFont());
    BoxedText(painter, QPointF(70, 200), QStringLiteral("Backfill side"),
              Qt::AlignHCenter | Qt::AlignVCenter, CaptionFont());
    Text(painter, QPointF(6, 4), QStringLiteral("Section"), Qt::AlignLeft | Qt::AlignTop,
         TitleFont());
}

void PaintWallPlan(QPainter& painter, const QRectF& area) {
    const Canvas canvas(painter, area, kWallPlanSize);
    // Units 30 across with centres 100 apart from x = 70, so they stand at x 70, 170 and 270 on
    // the axis y = 62.
    constexpr qreal kAxis = 62, kUnit = 30, kSpacing = 100;
    constexpr qreal kFirst = 70;
    Soil(painter,
         QPolygonF({QPointF(10, 26), QPointF(330, 26), QPointF(330, kAxis), QPointF(10, kAxis)}));
    // Lagging between the units, then the units themselves.
    painter.save();
    painter.setPen(QPen(Colors::kWallEdge, 1.0));
    painter.setBrush(Colors::kWall.lighter(125));
    // The lagging strip, 4 high on the axis, goes first so the circles drawn after cover it.
    painter.drawRect(QRectF(10, kAxis - 2, 320, 4));
    painter.restore();
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(kFirst + kSpacing * i, kAxis);
        painter.save();
        painter.setPen(QPen(Colors::kWallEdge, 1.2));
        painter.setBrush(Colors::kWall);
        painter.drawEllipse(centre, kUnit / 2, kUnit / 2);
        painter.setPen(QPen(Colors::kInk, 0.6, Qt::DashDotLine));
        // Dash-dot centre line from 4 above the circle to 40 below the centre (y 102), reaching
        // past the Wa dimension at y 96.
        painter.drawLine(centre - QPointF(0, kUnit / 2 + 4), centre + QPointF(0, 40));
        painter.restore();
    }
    constexpr qreal kDimension = kAxis + 34;
    // Wa is measured centre to centre between the first two units.
    DimensionHorizontal(painter, kDimension, kFirst, kFirst + kSpacing, QStringLiteral("Wa"),
                        false);
    const qreal third = kFirst + 2 * kSpacing;
    ExtensionLine(painter, QPointF(third - kUnit / 2, kAxis), QPointF(third - kUnit / 2, 118));
    ExtensionLine(painter, QPointF(third + kUnit / 2, kAxis), QPointF(third + kUnit / 2, 118));
    // Wp spans the third unit's diameter, 255 to 285, between extension lines brought down to y
    // 118.
    DimensionHorizontal(painter, 114, third - kUnit / 2, third + kUnit / 2, QStringLiteral("Wp"),
                        false);
    BoxedText(painter, QPointF(170, 40), QStringLiteral("Backfill side"),
              Qt::AlignHCenter | Qt::AlignVCenter, CaptionFont());
    Text(painter, QPointF(214, 100), QStringLiteral("Excavation\nside"),
         Qt::AlignHCenter | Qt::AlignVCenter, CaptionFont());
    Text(painter, QPointF(6, 4), QStringLiteral("Plan"), Qt::AlignLeft | Qt::AlignTop, TitleFont());
}

// Three 160-wide panels side by side; each repeats the same ground, wall and X dimension, offset
// by x0, and only the load drawing differs.
void PaintSurchargeLoads(QPainter& painter, const QRectF& area) {
    const Canvas canvas(painter, area, kSurchargeSize);
    constexpr qreal kPanel = 160;
    constexpr qreal kSurface = 62, kExcavation = 122, kToe = 160, kSoilBottom = 170;
    constexpr qreal kWallOffset = 126, kWallWidth = 5, kLoadOffset = 56;
    const QString titles[] = {QStringLiteral("Point load"), QStringLiteral("Line load"),
                              QStringLiteral("Strip load")};
    for (int panel = 0; panel < 3; ++panel) {
        const qreal x0 = kPanel * panel;
        // Wall at 126 and load at 56 from the panel's left edge, so X is 70 units in every panel.
        const qreal wall = x0 + kWallOffset;
        const qreal load = x0 + kLoadOffset;
        Soil(painter, QPolygonF({QPointF(x0 + 8, kSurface), QPointF(wall + 2, kSurface),
                                 QPointF(wall + 2, kExcavation), QPointF(x0 + 154, kExcavation),
                                 QPointF(x0 + 154, kSoilBottom), QPointF(x0 + 8, kSoilBottom)}));
        GroundSurface(painter, QPointF(x0 + 8, kSurface), QPointF(wall, kSurface));
        GroundSurface(painter, QPointF(wall + kWallWidth, kExcavation),
                      QPointF(x0 + 154, kExcavation));
        WallSection(painter, QRectF(wall, kSurface, kWallWidth, kToe - kSurface));

        switch (panel) {
            case 0:
                Arrow(painter, QPointF(load, 20), QPointF(load, kSurface - 1), Colors::kLoad, 2.0,
                      9);
                Text(painter, QPointF(load + 6, 34), QStringLiteral("Q"),
                     Qt::AlignLeft | Qt::AlignVCenter, LabelFont(), Colors::kLoad);
                break;
            case 1: {
                // A line of load along the wall, seen obliquely: the load line on the surface
                // and arrows standing on it.
                const QPointF depth_step(7, -7);
                // depth_step, 7 right and 7 up, is one step along the wall in the oblique view;
                // the line reaches 1.4 steps each way and arrows stand at −1, 0 and +1 step, the
                // middle one heavier.
                painter.save();
                painter.setPen(QPen(Colors::kLoad, 1.4));
                painter.drawLine(QPointF(load, kSurface) - depth_step * 1.4,
                                 QPointF(load, kSurface) + depth_step * 1.4);
                painter.restore();
                for (int k = -1; k <= 1; ++k) {
                    const QPointF foot = QPointF(load, kSurface - 1) + depth_step * k;
                    Arrow(painter, foot - QPointF(0, 36), foot, Colors::kLoad, k == 0 ? 2.0 : 1.2,
                          k == 0 ? 9 : 7);
                }
                Text(painter, QPointF(load + 16, 34), QStringLiteral("qL"),
                     Qt::AlignLeft | Qt::AlignVCenter, LabelFont(), Colors::kLoad);
                break;
            }
            default: {
                constexpr qreal kHalfWidth = 22;
                // A 44-wide strip with arrows 26 high and 22/3 apart, so seven arrows from edge to
                // edge.
                UniformLoad(painter, load - kHalfWidth, kSurface, load + kHalfWidth, kSurface, 26,
                            kHalfWidth / 3);
                Text(painter, QPointF(load - kHalfWidth - 4, 46), QStringLiteral("qS"),
                     Qt::AlignRight | Qt::AlignVCenter, LabelFont(), Colors::kLoad);
                // The extension lines start at y 35, just above the arrows' top line at y 36, and
                // run up to 18, past the W dimension at y 22.
                ExtensionLine(painter, QPointF(load - kHalfWidth, kSurface - 27),
                              QPointF(load - kHalfWidth, 18));
                ExtensionLine(painter, QPointF(load + kHalfWidth, kSurface - 27),
                              QPointF(load + kHalfWidth, 18));
                DimensionHorizontal(painter, 22, load - kHalfWidth, load + kHalfWidth,
                                    QStringLiteral("W"), true);
                break;
            }
        }
        // X runs from the wall to the load (to the centre of a strip).
        constexpr qreal kDimension = kSurface + 22;
        ExtensionLine(painter, QPointF(load, kSurface), QPointF(load, kDimension + 4));
        // An empty label: X is written by the BoxedText below, centred between load and wall.
        DimensionHorizontal(painter, kDimension, load, wall, QString(), true);
        BoxedText(painter, QPointF((load + wall) / 2, kDimension + 3), QStringLiteral("X"),
                  Qt::AlignHCenter | Qt::AlignTop, LabelFont());
        Text(painter, QPointF(x0 + 80, 194), titles[panel], Qt::AlignHCenter | Qt::AlignBottom,
             TitleFont());
        // A divider at each panel's left edge except the first, so two lines separate the three
        // panels.
        if (panel > 0) {
            painter.save();
            painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1.0));
            painter.drawLine(QPointF(x0, 4), QPointF(x0, 196));
            painter.restore();
        }
    }
}

void PaintConcentratedLoads(QPainter& painter, const QRectF& area) {
    const Canvas canvas(painter, area, kConcentratedLoadsSize);
    constexpr qreal kAxis = 150, kHalfWall = 3;
    constexpr qreal kTop = 44, kExcavation = 172, kToe = 226, kSoilBottom = 236;
    Soil(painter, QPolygonF({QPointF(14, kTop), QPointF(kAxis, kTop), QPointF(kAxis, kExcavation),
                             QPointF(290, kExcavation), QPointF(290, kSoilBottom),
                             QPointF(14, kSoilBottom)}));
    GroundSurface(painter, QPointF(14, kTop), QPointF(kAxis - kHalfWall, kTop));
    GroundSurface(painter, QPointF(kAxis + kHalfWall, kExcavation), QPointF(290, kExcavation));
    WallSection(painter, QRectF(kAxis - kHalfWall, kTop, 2 * kHalfWall, kToe - kTop));

    // Nodes at equal increments from the top (node 0) down; loads act at nodes only.
    constexpr qreal kIncrement = 15.25;
    // Node 4, at y = 44 + 4 · 15.25 = 105, carries the lateral load and moment and is drawn
    // filled, as node 0 is.
    constexpr int kLoadedNode = 4;
    // From y 44 at 15.25 spacing the loop draws nodes 0 to 11, down to y 211.75; node 12 would be
    // at 227, past the toe at 226 plus the 0.1 allowance.
    for (int i = 0; kTop + i * kIncrement <= kToe + 0.1; ++i) {
        Node(painter, QPointF(kAxis, kTop + i * kIncrement), i == 0 || i == kLoadedNode);
    }
    const QPointF node(kAxis, kTop + kLoadedNode * kIncrement);

    // The axial load comes straight down the axis onto node 0, stopping 4 above the wall top.
    Arrow(painter, QPointF(kAxis, 4), QPointF(kAxis, kTop - 4), Colors::kLoad, 2.0, 9);
    Text(painter, QPointF(kAxis + 8, 14), QStringLiteral("Axial load"),
         Qt::AlignLeft | Qt::AlignVCenter, CaptionFont(), Colors::kLoad);
    Text(painter, QPointF(kAxis - 8, kTop - 8), QStringLiteral("Node 0"),
         Qt::AlignRight | Qt::AlignBottom, CaptionFont());

    // The lateral load comes from the excavation side and ends 6 right of the axis, beside the
    // node ring.
    Arrow(painter, QPointF(258, node.y()), QPointF(kAxis + 6, node.y()), Colors::kLoad, 2.0, 9);
    Text(painter, QPointF(212, node.y() - 3), QStringLiteral("Lateral load"),
         Qt::AlignHCenter | Qt::AlignBottom, CaptionFont(), Colors::kLoad);
    // The moment's arc runs round the node on the side away from the lateral load.
    MomentArrow(painter, node, 20, 55, 250, Colors::kLoad);
    BoxedText(painter, QPointF(kAxis - 25, node.y()), QStringLiteral("Moment"),
              Qt::AlignRight | Qt::AlignVCenter, CaptionFont(), Colors::kLoad);
    Text(painter, QPointF(kAxis + 20, node.y() + 8), QStringLiteral("Node i"),
         Qt::AlignLeft | Qt::AlignTop, CaptionFont());

    BoxedText(painter, QPointF(60, 206), QStringLiteral("Backfill side"),
              Qt::AlignHCenter | Qt::AlignVCenter, CaptionFont());
    Text(painter, QPointF(232, 150), QStringLiteral("Excavation side"),
         Qt::AlignHCenter | Qt::AlignVCenter, CaptionFont());
}

void PaintTieBack(QPainter& painter, const QRectF& area) {
    const Canvas canvas(painter, area, kTieBackSize);
    // The wall with its anchor, in section.
    constexpr qreal kWallLeft = 118, kWallRight = 123;
    constexpr qreal kTop = 38, kExcavation = 134, kToe = 184, kSoilBottom = 194;
    Soil(painter, QPolygonF({QPointF(6, kTop), QPointF(120, kTop), QPointF(120, kExcavation),
                             QPointF(168, kExcavation), QPointF(168, kSoilBottom),
                             QPointF(6, kSoilBottom)}));
    GroundSurface(painter, QPointF(6, kTop), QPointF(kWallLeft, kTop));
    GroundSurface(painter, QPointF(kWallRight, kExcavation), QPointF(168, kExcavation));
    WallSection(painter, QRectF(kWallLeft, kTop, kWallRight - kWallLeft, kToe - kTop));

    constexpr qreal kAnchorLevel = 66;
    // The tendon slopes down into the backfill at 15°: with tan 15° ≈ 0.268 the far end at x 16
    // lies 107 · 0.268 ≈ 28.7 below the anchor level, at y ≈ 94.7, and the bond starts at y ≈
    // 82.3.
    const qreal incline = std::tan(qDegreesToRadians(15.0));
    const QPointF head(kWallRight + 3, kAnchorLevel);
    const QPointF end(16, kAnchorLevel + (kWallRight - 16) * incline);
    const QPointF bond_start(62, kAnchorLevel + (kWallRight - 62) * incline);
    painter.save();
    // The free length is drawn with flat caps, ending exactly at the head and at the bond start.
    painter.setPen(QPen(Colors::kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(head, bond_start);
    // The grouted bond length at the far end of the tendon.
    painter.setPen(QPen(Colors::kInk, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(bond_start, end);
    // The bond is a 9-wide ink stroke overlaid by a 6.5-wide grey one on the same line, leaving a
    // 1.25-wide dark border on each side.
    painter.setPen(QPen(QColor(0x9C, 0x9C, 0x9C), 6.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(bond_start, end);
    // Bearing plate on the excavation face.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::kInk);
    // Plate 3 wide and 12 high, centred on the anchor level, on the wall's excavation face.
    painter.drawRect(QRectF(kWallRight, kAnchorLevel - 6, 3, 12));
    painter.restore();
    BoxedText(painter, QPointF(38, 102), QStringLiteral("Tie-back anchor"),
              Qt::AlignLeft | Qt::AlignTop, CaptionFont());
    Text(painter, QPointF(6, 4), QStringLiteral("Wall"), Qt::AlignLeft | Qt::AlignTop, TitleFont());

    // A grey arrow leads from the section to the model on the right.
    Arrow(painter, QPointF(170, 84), QPointF(198, 84), QColor(0x80, 0x80, 0x80), 2.0, 9);

    // The same support in the wall's model: springs at nodes.
    constexpr qreal kModelAxis = 222;
    // The model's wall is a 4-wide strip on the axis x = 222, over the same height as the section.
    WallSection(painter, QRectF(kModelAxis - 2, kTop, 4, kToe - kTop));
    const QPointF lateral(kModelAxis, kAnchorLevel);
    Node(painter, lateral, true);
    // The spring starts 3 right of the node's centre and runs to x 280, beside the support at 281.
    Spring(painter, lateral + QPointF(3, 0), QPointF(280, kAnchorLevel), 4, 5);
    FixedSupport(painter, QPointF(281, kAnchorLevel), QPointF(1, 0));
    Text(painter, QPointF(252, kAnchorLevel + 10), QStringLiteral("Lateral\nspring"),
         Qt::AlignHCenter | Qt::AlignTop, CaptionFont(), Colors::kSupport);

    const QPointF rotational(kModelAxis, 142);
    // The spiral is drawn before the node so the ring lies on top of it; the link to the support
    // leaves from the spiral's radius of 13.
    SpiralSpring(painter, rotational, 13);
    Node(painter, rotational, true);
    painter.save();
    painter.setPen(QPen(Colors::kSupport, 1.3));
    painter.drawLine(rotational + QPointF(13, 0), QPointF(280, 142));
    painter.restore();
    FixedSupport(painter, QPointF(281, 142), QPointF(1, 0));
    Text(painter, QPointF(254, 150), QStringLiteral("Rotational\nspring"),
         Qt::AlignHCenter | Qt::AlignTop, CaptionFont(), Colors::kSupport);
    Text(painter, QPointF(kModelAxis - 16, 4), QStringLiteral("Model"),
         Qt::AlignLeft | Qt::AlignTop, TitleFont());
}

void PaintPressureDiagram(QPainter& painter, const QRectF& area) {
    const Canvas canvas(painter, area, kPressureDiagramSize);
    // The wall's backfill face carries the pressure; the diagram stands on the backfill side.
    constexpr qreal kFace = 206, kTop = 36, kToe = 188;
    WallSection(painter, QRectF(kFace, kTop, 6, kToe - kTop));
    // Table rows: (depth, p) points of the diagram, joined by straight lines.
    const QPointF rows[] = {{kFace, kTop},      {kFace - 44, 78},  {kFace - 78, 120},
                            {kFace - 112, 152}, {kFace - 96, 174}, {kFace - 96, kToe}};
    // In rows, x measured left from the face is the pressure and y the depth; the y values
    // increase strictly, so each interpolation below divides by a non-zero b.y() − a.y(). The fill
    // starts and ends on the face, at top and toe, closing the rows back along the wall.
    QPolygonF diagram;
    diagram << QPointF(kFace, kTop);
    for (const QPointF& row : rows) {
        diagram << row;
    }
    diagram << QPointF(kFace, kToe);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF6, 0xD9, 0xD2));
    painter.drawPolygon(diagram);
    painter.setPen(QPen(Colors::kLoad, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Only the rows are outlined; the face side of the fill gets no red line.
    painter.drawPolyline(rows, static_cast<int>(std::size(rows)));
    painter.restore();
    // Pressure acting on the wall at intermediate depths.
    for (qreal y = 56; y < kToe; y += 18) {
        // Arrows every 18 from y 56 up to 182; x comes from the first row segment whose lower end
        // is at or below y. At y 56 that is rows 0–1, giving x = 206 − 44 · 20/42 ≈ 185.0, an
        // arrow about 21 long.
        qreal x = kFace;
        for (std::size_t i = 1; i < std::size(rows); ++i) {
            if (y <= rows[i].y()) {
                const QPointF a = rows[i - 1], b = rows[i];
                x = a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y());
                break;
            }
        }
        // Arrows 12 or shorter are left out.
        if (kFace - x > 12) {
            Arrow(painter, QPointF(x, y), QPointF(kFace - 1, y), Colors::kLoad, 1.0, 6);
        }
    }
    // Row markers go last so they sit over the outline and the arrows.
    for (const QPointF& row : rows) {
        painter.save();
        painter.setPen(QPen(Colors::kLoad, 1.0));
        painter.setBrush(Qt::white);
        painter.drawEllipse(row, 2.6, 2.6);
        painter.restore();
    }

    // One row measured: its depth from the top of the wall and its pressure.
    const QPointF marked = rows[3];
    // The marked row is rows[3] at (94, 152): Depth spans y 36 to 152 at x 250, and p spans x 94
    // to 206, 112 units, just above the wall top.
    ExtensionLine(painter, QPointF(kFace + 6, kTop), QPointF(270, kTop));
    ExtensionLine(painter, QPointF(kFace + 6, marked.y()), QPointF(270, marked.y()));
    DimensionVertical(painter, 250, kTop, marked.y(), QStringLiteral("Depth"), true);
    ExtensionLine(painter, marked, QPointF(marked.x(), kTop - 10));
    DimensionHorizontal(painter, kTop - 8, marked.x(), kFace, QStringLiteral("p"), true);
    Text(painter, QPointF(kFace + 10, kTop - 2), QStringLiteral("Top of wall"),
         Qt::AlignLeft | Qt::AlignBottom, CaptionFont());
    Text(painter, QPointF(8, 120), QStringLiteral("Backfill\nside"),
         Qt::AlignLeft | Qt::AlignVCenter, CaptionFont());
}

}  // namespace DialogPictures
