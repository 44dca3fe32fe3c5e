// Shared pieces of the side view tests: a problem with its tables, a small wall in English or SI
// units built in code, a style whose every element has a colour of its own (so that a pixel tells
// which element inked it, whatever the fonts), and pixel queries on the painted picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <initializer_list>
#include <memory>

#include "../test_application.h"
#include "SideViewPainter.h"
#include "SideViewScene.h"
#include "TGridTable.h"
#include "TProblemTables.h"
#include "TProgramData.h"

namespace side_view_test {

// One problem and its tables, as the main window holds them; a new problem to start with.
struct Problem {
    Problem() {
        TestApplication();
        tables = std::make_unique<TProblemTables>();
        model = std::make_unique<TProgramData>(*tables);
        model->Create();
    }
    TProgramData& Model() { return *model; }
    TProblemTables& Tables() { return *tables; }
    TSideViewScene Scene(int pressure_rows = 0) {
        return ReadSideViewScene(*model, *tables, pressure_rows);
    }

    std::unique_ptr<TProblemTables> tables;
    std::unique_ptr<TProgramData> model;
};

struct SoilRow {
    int type;
    long double bottom;  // in the units the table shows (feet in English units)
    long double gamma;   // column 1 of the bottom row of the parameter table
    long double second;  // column 2 (cohesion, friction angle or compressive strength)
    long double third;   // column 3 (a silt's cohesion)
};

inline void SetSoil(Problem& problem, std::initializer_list<SoilRow> rows) {
    TGridTable& soil = problem.Tables().NewSoil();
    soil.SetRowCount(static_cast<int>(rows.size()));
    int row = 0;
    for (const SoilRow& layer : rows) {
        soil.Cells(0, row).SetAsInteger(layer.type);
        soil.Cells(1, row).SetAsFloat(layer.bottom);
        TGridTable* parameters = soil.Cells(2, row).AsTable();
        // The top row differs from the bottom row, so a picture showing it would be caught.
        parameters->Cells(0, 0).SetAsFloat(layer.gamma + 1000);
        parameters->Cells(1, 0).SetAsFloat(layer.second + 1000);
        parameters->Cells(0, 1).SetAsFloat(layer.gamma);
        parameters->Cells(1, 1).SetAsFloat(layer.second);
        if (layer.type == 5) {
            parameters->Cells(2, 0).SetAsFloat(layer.third + 1000);
            parameters->Cells(2, 1).SetAsFloat(layer.third);
        }
        ++row;
    }
}

// An English wall: N = 20 increments of h = 12 in (L = 240 in, top of the wall at T = 24 in),
// free height H = 120 in (10 ft), generated earth pressure and curves. Soil: sand to 5 ft
// (above the excavation) and soft clay to 15 ft (below it). The world window is then
// −3.15 … 3.15 across and 0 … 277.2 down.
inline void BuildEnglishWall(Problem& problem) {
    TProgramData& m = problem.Model();
    m.Increments = 20;
    m.IncrementLength = 12;
    m.FreeHeight = 120;
    m.FilePressureOption = 2;
    m.FileCurveOption = 2;
    SetSoil(problem, {{4, 5, 120, 32, 0}, {1, 15, 110, 500, 0}});
}

// The same numbers in SI units: N = 20, h = 0.3 m (L = 6 m, T = 0.6 m), H = 3 m; sand to 1.5 m
// and soft clay to 4.5 m.
inline void BuildSiWall(Problem& problem) {
    problem.Model().SetUnits(2);
    TProgramData& m = problem.Model();
    m.Increments = 20;
    m.IncrementLength = 0.3;
    m.FreeHeight = 3;
    m.FilePressureOption = 2;
    m.FileCurveOption = 2;
    SetSoil(problem, {{4, 1.5, 18, 32, 0}, {1, 4.5, 17, 25, 0}});
}

inline void SetIntegerColumn(TGridTable& table, int col, std::initializer_list<int> values) {
    table.SetRowCount(static_cast<int>(values.size()));
    int row = 0;
    for (const int value : values) {
        table.Cells(col, row++).SetAsInteger(value);
    }
}

// Every element in a colour no other element uses; no soil tint unless asked for.
inline TSideViewStyle DistinctStyle() {
    TSideViewStyle style;
    style.background = QColor(255, 255, 255);
    style.wall = QColor(0, 0, 0);
    style.ground = QColor(255, 0, 0);
    style.layer = QColor(0, 0, 255);
    style.text = QColor(0, 128, 0);
    style.restraint = QColor(255, 0, 255);
    style.curve = QColor(0, 200, 200);
    style.spring = QColor(255, 140, 0);
    style.top_view = QColor(128, 0, 128);
    style.top_view_fill = QColor(255, 255, 0);
    style.shade_soil = false;
    QFont font;
    font.setPixelSize(10);
    style.font = font;
    return style;
}

inline QImage Paint(Problem& problem, QSize size, const TSideViewStyle& style = DistinctStyle(),
                    int pressure_rows = 0) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    const TSideViewScene scene = problem.Scene(pressure_rows);
    PaintSideView(painter, size, scene, WorldWindowOf(scene), style);
    return image;
}

// Pixels of exactly `colour` inside `area` (clipped to the image).
inline int CountColour(const QImage& image, QRect area, const QColor& colour) {
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                ++count;
            }
        }
    }
    return count;
}

inline int CountColour(const QImage& image, const QColor& colour) {
    return CountColour(image, image.rect(), colour);
}

// `colour` at (x, y) or a pixel next to it: a rounded position may land one pixel either way.
inline bool InkNear(const QImage& image, int x, int y, const QColor& colour, int reach = 1) {
    return CountColour(image, QRect(x - reach, y - reach, 2 * reach + 1, 2 * reach + 1), colour) >
           0;
}

// The pixel row of a world y over the view of a world window 0 … ymax high, when the client area
// is wider than the world window (the view then keeps the world's heights).
inline int RowOf(long double y, long double ymax, int height) {
    return static_cast<int>(std::lround(height * y / ymax));
}

}  // namespace side_view_test
