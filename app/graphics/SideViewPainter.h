// SideViewPainter: paints the side view of a wall problem — soil layers, ground and excavation,
// the wall, restrained nodes, user p-y curve nodes, springs and the top view of the wall units —
// on any paint device: the side view window, a printer page, a picture file of `korval plot`.
// Nothing here needs a window.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <optional>

#include "SideViewGeometry.h"
#include "SideViewScene.h"

class QPainter;
class QPalette;
class TProblemTables;
class TProgramData;

// Colours and font of the picture on a screen or in a picture file.
struct TSideViewStyle {
    QColor background{Qt::white};     // the window background
    QColor wall{Qt::black};           // the window-text colour
    QColor ground{Qt::black};         // ground surface, backfill slope, excavation level
    QColor layer{90, 70, 50};         // layer boundaries
    QColor text{Qt::black};           // soil names and parameters, view labels
    QColor restraint{170, 20, 20};    // specified deflections and slopes
    QColor curve{0, 110, 40};         // user p-y curve nodes
    QColor spring{20, 60, 170};       // springs (anchors, struts)
    QColor top_view{Qt::black};       // outline of the wall units in the top view
    QColor top_view_fill{Qt::white};  // inside of the wall units
    QFont font;
    // Light tints behind the layers on both sides of the wall, one per family of soil.
    bool shade_soil = true;

    // The window background and text colours of `palette`, the other colours as above.
    static TSideViewStyle FromPalette(const QPalette& palette, const QFont& font);
};

// The tint of a layer of `soil_type` (clays, sand, silt, rock).
QColor SideViewSoilTint(int soil_type);

// Paints the scene on a client area of `client` pixels with the view window fitted to it from
// `world`. Only the background is painted while `world` is not drawable.
void PaintSideView(QPainter& painter, QSize client, const TSideViewScene& scene,
                   const TWorldWindow& world, const TSideViewStyle& style);

// Paints the scene on a printed page of `page` pixels: the depths spread over the page height
// between margins of 10 %, the screen's `view` window giving the scale; black lines, the wall
// filled in `wall_colour`, the texts in `font`. The top view of the wall units stands in the
// right margin, to the depth scale of the page when its five units fit the page height, else
// reduced until they do.
void PaintSideViewPage(QPainter& painter, QSize page, const TSideViewScene& scene,
                       const TWorldWindow& view, const QFont& font, const QColor& wall_colour);

// The side view of the open problem as the window shows it after activation, painted on a device
// of `size` pixels (the picture files of `korval plot --graph wall`). With a failure the
// background alone is painted and the message is returned.
std::optional<QString> RenderSideView(QPainter& painter, QSize size, const TProgramData& model,
                                      TProblemTables& tables, int largest_pressure_rows,
                                      const TSideViewStyle& style = TSideViewStyle());
