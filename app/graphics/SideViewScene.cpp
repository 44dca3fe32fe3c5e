// Reading the side view's scene from the project model and its tables.
#include "SideViewScene.h"

#include "NumberFormat.h"
#include "TGridTable.h"
#include "TProblemTables.h"
#include "TProgramData.h"

namespace {

// A value of the parameter table's bottom row in the shortest general form.
QString ParameterValue(const TGridTable& parameters, int col) {
    // Row 1 is the second row, which holds the values at the layer's bottom; a table with a single
    // row gives an empty string instead of a read past its end.
    constexpr int kBottomRow = 1;
    if (!parameters.CellExists(col, kBottomRow)) {
        return QString();
    }
    return FormatGeneral(parameters.Cells(col, kBottomRow).AsFloat(), 15, LocaleDecimalSeparator());
}

}  // namespace

QString SideViewSoilName(int soil_type) {
    switch (soil_type) {
        case 1:
            return QStringLiteral("Soft clay");
        case 2:
            return QStringLiteral("Stiff clay w/free water");
        case 3:
            return QStringLiteral("Stiff clay w/o free water");
        case 4:
            return QStringLiteral("Sand");
        case 5:
            return QStringLiteral("Silt");
        case 6:
            return QStringLiteral("Rock");
        case 7:
            return QStringLiteral("Weak Rock");
        default:
            return QString();
    }
}

QString SideViewSoilParameters(int soil_type, const TGridTable* parameters) {
    // A missing table, a code outside 1..7 or fewer than two columns all give an empty line; silt
    // also needs a third column, checked below.
    if (parameters == nullptr || soil_type < 1 || soil_type > 7 || parameters->ColumnCount() < 2) {
        return QString();
    }
    // Unit weight first column, the strength value the second, a silt's cohesion the third.
    const QString gamma = QStringLiteral("; gamma= ") + ParameterValue(*parameters, 0);
    const QString second = ParameterValue(*parameters, 1);
    const QString phi = QStringLiteral("\u00F8= ");
    // For example, a sand whose bottom row holds 0.07 and 30 reads "ø= 30; gamma= 0.07".
    switch (soil_type) {
        case 1:
        case 2:
        case 3:
            return QStringLiteral("c= ") + second + gamma;
        case 4:
            return phi + second + gamma;
        case 5:
            if (parameters->ColumnCount() < 3) {
                return QString();
            }
            return phi + second + QStringLiteral("; c= ") + ParameterValue(*parameters, 2) + gamma;
        // Only codes 6 and 7 (rock, weak rock) reach here, since the range was checked at the top.
        default:
            return QStringLiteral("compressive strength= ") + second + gamma;
    }
}

TSideViewScene ReadSideViewScene(const TProgramData& model, TProblemTables& tables,
                                 int largest_pressure_rows) {
    TSideViewScene scene;
    scene.units = model.UnitsSystem();
    scene.increment_length = model.IncrementLength;
    // For example, 40 increments of 6 inches give a wall of 240 inches.
    scene.wall_length = static_cast<long double>(model.Increments) * model.IncrementLength;
    scene.free_height = model.FreeHeight;
    scene.has_wall = tables.PileSect().RowCount() > 0;
    scene.backfill_slope = model.BackfillSlope;
    scene.pressure_width = model.PressureWidth;
    scene.curve_width = model.CurveWidth;

    const long double h = model.IncrementLength;

    // The soil block is written whenever earth pressure is generated (triangular or trapezoidal)
    // or p-y curves are generated, so its layers are drawn on the same condition.
    scene.show_soil = model.FilePressureOption >= 2 || model.FileCurveOption == 2;
    if (scene.show_soil) {
        TGridTable& soil = tables.NewSoil();
        // The table shows depths in feet in English units; the picture is drawn in inches.
        const long double depth_scale = scene.units == 1 ? 12.0L : 1.0L;
        // The table holds only each layer's bottom depth, so the layers are chained: each top is
        // the previous bottom and the first starts at 0. For example, bottoms of 10 ft and 25 ft
        // in English units give layers 0–120 in and 120–300 in.
        long double top = 0.0L;
        for (int row = 0; row < soil.RowCount(); ++row) {
            TSideViewLayer layer;
            layer.top = top;
            layer.bottom = soil.Cells(1, row).AsFloat() * depth_scale;
            const int type = soil.Cells(0, row).AsInteger();
            // The raw code still goes to the name and parameter helpers below; both return empty
            // strings for an unknown code.
            layer.soil_type = type >= 1 && type <= 7 ? type : 0;
            layer.name = SideViewSoilName(type);
            layer.parameters = SideViewSoilParameters(type, soil.Cells(2, row).AsTable());
            top = layer.bottom;
            scene.layers.push_back(layer);
        }
    }

    if (model.ApplyRestraints) {
        TGridTable& restraints = tables.Soillayer();
        for (int row = 0; row < restraints.RowCount(); ++row) {
            // Column 1 holds a node number, so the depth is that number times h; node 5 with h = 6
            // in lies 30 in down.
            scene.restraint_depths.push_back(restraints.Cells(1, row).AsInteger() * h);
        }
    }

    // Curve depths are always collected; the two flags below decide whether the screen or the page
    // draws them.
    TGridTable& curves = tables.PYCurves2();
    for (int row = 0; row < curves.RowCount(); ++row) {
        scene.curve_depths.push_back(curves.Cells(0, row).AsInteger() * h);
    }
    scene.curve_marks_on_screen = largest_pressure_rows > 1 || model.ApplyUserCurves;
    scene.curve_marks_on_page = model.ApplyUserCurves;

    if (model.ApplySprings) {
        TGridTable& springs = tables.SoilStrength();
        for (int row = 0; row < springs.RowCount(); ++row) {
            const long double depth = springs.Cells(1, row).AsInteger() * h;
            // A spring at or below the excavation depth is dropped.
            if (depth < scene.free_height) {
                scene.spring_depths.push_back(depth);
            }
        }
    }
    return scene;
}
