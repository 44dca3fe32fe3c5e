// The explanatory pictures of the input dialogs and of the table help pane. Each draws itself
// into any rectangle (keeping its proportions); the sizes below are the logical sizes they are
// designed for.
#pragma once

#include <QSize>

class QPainter;
class QRectF;

namespace DialogPictures {

// Wall Configuration: a section through wall, backfill and excavation marking the free height H,
// the water-table depths DWb and DWe (both from the top of the wall), the uniform load on the
// backfill and the backfill slope.
inline constexpr QSize kWallSectionSize{340, 250};
void PaintWallSection(QPainter& painter, const QRectF& area);

// Wall Configuration: a plan of the wall units marking their centre-to-centre spacing Wa and the
// width of one unit Wp.
inline constexpr QSize kWallPlanSize{340, 140};
void PaintWallPlan(QPainter& painter, const QRectF& area);

// Additional Surcharge: point, line and strip loads on the backfill at distance X from the wall
// (to the centre of a strip of width W).
inline constexpr QSize kSurchargeSize{480, 200};
void PaintSurchargeLoads(QPainter& painter, const QRectF& area);

// Concentrated Loads: a lateral load and a moment at a node of the wall and an axial load at its
// top.
inline constexpr QSize kConcentratedLoadsSize{300, 240};
void PaintConcentratedLoads(QPainter& painter, const QRectF& area);

// Lateral & Rotational Springs and the spring table: a wall held by a tie-back anchor, and the
// model of it as a lateral spring and a rotational restraint at nodes of the wall.
inline constexpr QSize kTieBackSize{300, 200};
void PaintTieBack(QPainter& painter, const QRectF& area);

// The distributed-load tables: a lateral pressure diagram against depth measured down from the
// top of the wall.
inline constexpr QSize kPressureDiagramSize{300, 200};
void PaintPressureDiagram(QPainter& painter, const QRectF& area);

}  // namespace DialogPictures
