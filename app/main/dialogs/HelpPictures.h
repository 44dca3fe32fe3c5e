// The help pictures the main window gives the tables: a pressure diagram for the distributed-load
// tables and a tie-back sketch for the spring table. Both are about 300 × 200 logical pixels; the
// image holds that many times the device pixel ratio and carries the ratio.
#pragma once

#include <QImage>

QImage PressureDiagramPicture(qreal device_pixel_ratio);
QImage TieBackPicture(qreal device_pixel_ratio);
