// The fills of the soil-layer column: hatches for the plain layer kinds and the pattern pictures
// of the soils (clay, sand, silt, strong rock, weak rock, gravel, organic soil), drawn as vector
// marks sized in inches so that they read as soil on a screen, a printed page or a picture file
// alike. For printing a second, black picture is painted over each, so that the pattern survives
// a printer that renders the pale colours as white.
#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

// Layer kinds as the plot-data reader gives them: 1 clay (picture A); 2–6 hatches (forward
// diagonal, cross, diagonal cross, horizontal, vertical); 7 sand, 8 silt, 9 strong rock, 10 weak
// rock, 11 gravel, 12 organic soil (pictures B to G). Any other kind has no fill.
bool HasLayerFill(int kind);

// Fills `band` by the kind. The marks are laid out from `origin` (the column's top left corner),
// so that bands of one kind continue each other's pattern. `dpi_x`, `dpi_y`: the device's pixels
// per inch. With `printing` the second picture is painted over the first.
void FillLayerBand(QPainter& painter, const QRectF& band, int kind, QPointF origin, double dpi_x,
                   double dpi_y, bool printing);
