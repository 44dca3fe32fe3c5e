// Problems built in code and problem snapshots for the model's tests.
#include "model_test_problems.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TProblemTables.h"
#include "TProgramData.h"

namespace model_test {

// Each value goes to the column at its position in the list, so value i fills column i of `row`.
// Integer and choice columns round with std::lround (2.5 becomes 3, -2.5 becomes -3); float
// columns keep the value as given. The row must already exist: SetRow never changes the row count.
void SetRow(TGridTable& table, int row, std::initializer_list<long double> values) {
    int col = 0;
    for (long double value : values) {
        switch (table.Columns(col).Kind()) {
            case kEnumColumn:
            case kIntColumn:
                table.Cells(col, row).SetAsInteger(static_cast<std::int32_t>(std::lround(value)));
                break;
            case kFloatColumn:
                table.Cells(col, row).SetAsFloat(value);
                break;
            // Any other kind, such as a nested-table column, leaves its cell as it was. `col`
            // still advances at the next step, so a placeholder in the list keeps the later values
            // on their columns.
            default:
                break;
        }
        ++col;
    }
}

// The row count is set before any row is written, so every index SetRow touches exists. It also
// drops rows beyond the list, so the table then holds exactly these rows, in list order from row
// 0.
void SetRows(TGridTable& table, std::initializer_list<std::initializer_list<long double>> rows) {
    table.SetRowCount(static_cast<int>(rows.size()));
    int row = 0;
    for (const auto& values : rows) {
        SetRow(table, row++, values);
    }
}

// A missing nested table first records a non-fatal googletest failure naming the row. It then
// throws, because no reference can be returned; the exception leaves the test body, and googletest
// reports it as a failure.
TGridTable& Nested(TGridTable& table, int col, int row) {
    TGridTable* nested = table.Cells(col, row).AsTable();
    if (nested == nullptr) {
        ADD_FAILURE() << "no nested table in row " << row;
        throw std::logic_error("no nested table");
    }
    return *nested;
}

namespace {

// A soil layer: type, bottom depth, and the parameter table's top and bottom rows.
void SetLayer(TGridTable& layers, int row, int type, long double depth,
              std::initializer_list<long double> top, std::initializer_list<long double> bottom) {
    // Only the type and bottom depth go into columns 0 and 1. The nested parameter table in column
    // 2 is looked up after the type has been written. Its rows 0 and 1 must already exist, since
    // SetRow adds none. The callers pass lists of different lengths per type: four values for type
    // 1, three for type 4, two for type 6, five for types 5 and 7.
    SetRow(layers, row, {static_cast<long double>(type), depth});
    TGridTable& parameters = Nested(layers, 2, row);
    SetRow(parameters, 0, top);
    SetRow(parameters, 1, bottom);
}

}  // namespace

// Create comes first, so every value not set below keeps what Create gives it. `t` must be the
// table set the model works on: the fuzz test passes model.Tables().
void BuildEnglishAllOptions(TProgramData& m, TProblemTables& t) {
    m.Create();
    m.Title = "Anchored sheet pile in layered ground, every option";
    m.Increments = 84;
    m.IncrementLength = 5;
    m.MaxDeflection = 10;
    m.ClosureTolerance = 1E-5;
    m.FreeHeight = 240;
    m.PressureWidth = 12;
    m.CurveWidth = 12;
    m.WaterDepthBackfill = 180;
    m.WaterDepthExcavation = 240;
    m.PressureFactor = 1.0;
    m.WaterSwitch = 1;
    m.BackfillSlope = 5;
    m.UniformSurcharge = 0.1;
    m.DefaultSurcharge = {60, 500, 20, 1.5, 24};
    m.EarthPressureOption = 3;
    m.GenerateCurves = 1;
    m.ApplyRestraints = true;
    m.ApplyConcentratedLoads = true;
    m.ApplySprings = true;
    m.ApplyModificationFactors = true;
    m.ApplySurcharges = true;
    m.ApplyUserCurves = true;
    m.ApplyMomentEICurves = true;
    m.LongTermOption = true;

    SetRows(t.Soillayer(), {{2, 84, 0, 0}});
    // The two sections run from 0 to 42 and from 42 to 84, ending at the same 84 as Increments.
    // The first stiffness, 5.34E9, is also the first EI of the moment–EI curve below.
    SetRows(t.PileSect(), {{0, 42, 2, 5.34E9}, {42, 84, 1, 5.0E9}});
    SetRows(t.BoundCond(), {{1, 0, 0, 1000, 0, 2000}});
    SetRows(t.SoilStrength(), {{1, 12, 12, 20000, 0}});
    SetRows(t.PYMod(), {{0, 1, 1}, {35, 0.8, 1}});
    SetRows(t.SurchargeTable(), {{1, 2000, 60, 0}, {2, 50, 48, 0}, {3, 2, 72, 24}});

    // One layer of each soil type from 1 to 7, with bottom depths increasing 5, 8, 11, 20, 25, 30,
    // 40. The row count is set before SetLayer, which writes only existing rows.
    TGridTable& soil = t.NewSoil();
    soil.SetRowCount(7);
    SetLayer(soil, 0, 1, 5, {110, 400, 0.02, 30}, {115, 500, 0.02, 30});
    SetLayer(soil, 1, 2, 8, {120, 1500, 0.007, 500}, {120, 1800, 0.007, 500});
    SetLayer(soil, 2, 3, 11, {125, 2000, 0.005, 1000}, {125, 2100, 0.005, 1000});
    SetLayer(soil, 3, 4, 20, {120, 34, 90}, {121, 35, 95});
    SetLayer(soil, 4, 5, 25, {118, 28, 300, 0.01, 100}, {119, 29, 320, 0.01, 110});
    SetLayer(soil, 5, 6, 30, {140, 3000}, {141, 3100});
    SetLayer(soil, 6, 7, 40, {135, 500, 0.0005, 50000, 50}, {136, 520, 0.0005, 52000, 55});

    TGridTable& long_soil = t.LongSoil();
    long_soil.SetRowCount(2);
    SetLayer(long_soil, 0, 4, 11, {115, 30, 60}, {116, 31, 65});
    SetLayer(long_soil, 1, 5, 40, {120, 30, 100, 0.01, 80}, {121, 31, 110, 0.01, 85});

    TGridTable& curves = t.PYCurves2();
    // The 0 in the second place is a placeholder for column 1. That column holds the nested table
    // of points, which SetRow skips.
    SetRows(curves, {{70, 0, 1, 1}, {80, 0, 0.9, 1.1}});
    // Each curve's points lie symmetric about zero, with the second value of opposite sign to the
    // first: (-1, 500), (0, 0), (1, -500). SetRows gives the nested table three rows.
    SetRows(Nested(curves, 1, 0), {{-1, 500}, {0, 0}, {1, -500}});
    SetRows(Nested(curves, 1, 1), {{-1.5, 800}, {0, 0}, {1.5, -800}});

    TGridTable& moment_curves = t.MEICurves2();
    // Only the first two columns are listed, so column 2, the nested table, is left to the next
    // line.
    SetRows(moment_curves, {{0, 84}});
    SetRows(Nested(moment_curves, 2, 0), {{0, 5.34E9}, {5E5, 5.0E9}, {5E6, 4.0E9}});
}

void BuildSiUserPressure(TProgramData& m, TProblemTables& t) {
    m.Create();
    // SI is chosen right after Create and before any value is set. TakeSnapshot records this same
    // number as UnitsSystem.
    m.SetUnits(2);
    m.Title = "Soldier-pile wall, 5 m cut, earth pressure given";
    m.Increments = 40;
    m.IncrementLength = 0.25;
    m.MaxDeflection = 2.54;
    m.ClosureTolerance = 1E-6;
    m.FreeHeight = 5;
    m.PressureWidth = 1.5;
    m.CurveWidth = 0.75;
    m.WaterDepthBackfill = 7;
    m.WaterDepthExcavation = 7;
    m.EarthPressureOption = 1;
    m.UserPressureFlag = true;
    m.GenerateCurves = 1;
    m.ApplySurcharges = true;
    m.LongTermOption = true;

    // One section from 0 to 40, matching Increments 40.
    SetRows(t.PileSect(), {{0, 40, 1, 3.88E5}});
    // The first column's 5 and 10 equal FreeHeight and Increments × IncrementLength (40 × 0.25 =
    // 10). The second column rises from 0 to 30 and then stays at 30; LongDist below does the same
    // with 40.
    SetRows(t.DistLoad(), {{0, 0}, {5, 30}, {10, 30}});
    SetRows(t.LongDist(), {{0, 0}, {5, 40}, {10, 40}});
    // Type 3 is the strip row; its 2000 and 1000 are the millimetre values the header speaks of.
    SetRows(t.SurchargeTable(), {{3, 10, 2000, 1000}});
    TGridTable& soil = t.NewSoil();
    soil.SetRowCount(1);
    SetLayer(soil, 0, 4, 10, {19, 35, 16000}, {20, 36, 17000});
    TGridTable& long_soil = t.LongSoil();
    long_soil.SetRowCount(1);
    SetLayer(long_soil, 0, 4, 10, {19, 30, 10000}, {20, 31, 11000});
}

// kSmallEnglishText is this problem's data file, so any change here must be matched there. The
// conversions trace as follows: PYMod 20.5 ft becomes 246 in (× 12), depth 10 becomes 120 and 30
// becomes 360, unit weight 120 becomes 120 / 1728 = 0.069444444, and 1500 becomes 1500 / 144 =
// 10.416667.
void BuildSmallEnglish(TProgramData& m, TProblemTables& t) {
    m.Create();
    m.Title = "Small wall";
    m.Increments = 10;
    m.IncrementLength = 12;
    m.FreeHeight = 60;
    m.PressureWidth = 12;
    m.CurveWidth = 12;
    m.WaterDepthBackfill = 600;
    m.WaterDepthExcavation = 600;
    m.EarthPressureOption = 2;
    m.GenerateCurves = 1;
    m.ApplyModificationFactors = true;
    m.ApplySprings = false;
    SetRows(t.PileSect(), {{0, 10, 2, 2.9E10}});
    SetRows(t.PYMod(), {{10, 1, 1}, {20.5, 0.5, 2}});
    SetRows(t.SoilStrength(), {{1, 3, 3, 5000, 0}});
    TGridTable& soil = t.NewSoil();
    soil.SetRowCount(2);
    // 125 / 1728 = 0.072337963 and 1000 / 144 = 6.9444444 are this layer's bottom and top values
    // in the file text.
    SetLayer(soil, 0, 1, 10, {120, 1000, 0.01, 100}, {125, 1500, 0.005, 500});
    // 115 / 1728 = 0.066550926 appears on both of the sand layer's lines.
    SetLayer(soil, 1, 4, 30, {115, 32, 60}, {115, 34, 90});
}

namespace {

// Entries are emitted in a fixed order: the row count, then each row's cells from left to right.
// Keys count from 1, so row 0, column 2 of a "Soil" table is "Soil[1,3]". A nested table is added
// recursively under its cell's key plus "/", e.g. "Soil[1,3]/Clay rows". Its cell gets no entry of
// its own.
void AddTable(Snapshot& out, const std::string& prefix, TGridTable& table) {
    const std::string name = prefix + table.Caption().toStdString();
    out.push_back({name + " rows", static_cast<long double>(table.RowCount())});
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = 0; col < table.ColumnCount(); ++col) {
            const std::string key =
                name + "[" + std::to_string(row + 1) + "," + std::to_string(col + 1) + "]";
            switch (table.Columns(col).Kind()) {
                case kEnumColumn:
                case kIntColumn:
                    out.push_back(
                        {key, static_cast<long double>(table.Cells(col, row).AsInteger())});
                    break;
                case kFloatColumn:
                    out.push_back({key, table.Cells(col, row).AsFloat()});
                    break;
                case kTableColumn:
                    // A missing nested table adds no keys. The snapshot then has a different size,
                    // which ExpectSameProblem reports first.
                    if (TGridTable* nested = table.Cells(col, row).AsTable()) {
                        AddTable(out, key + "/", *nested);
                    }
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace

// The scalars come in a fixed order, followed by every table in AllTables order. Two snapshots of
// the same problem therefore line up entry by entry. Flags and integers become 0/1 or whole long
// doubles. The tables are taken non-const because the cell accessors used are.
Snapshot TakeSnapshot(const TProgramData& m, TProblemTables& t) {
    Snapshot out;
    const auto add = [&](const char* key, long double value) { out.push_back({key, value}); };
    add("UnitsSystem", m.UnitsSystem());
    add("Increments", m.Increments);
    add("IncrementLength", m.IncrementLength);
    add("MaxDeflection", m.MaxDeflection);
    add("ClosureTolerance", m.ClosureTolerance);
    add("FreeHeight", m.FreeHeight);
    add("PressureWidth", m.PressureWidth);
    add("CurveWidth", m.CurveWidth);
    add("WaterDepthBackfill", m.WaterDepthBackfill);
    add("WaterDepthExcavation", m.WaterDepthExcavation);
    add("PressureFactor", m.PressureFactor);
    add("WaterSwitch", m.WaterSwitch);
    add("BackfillSlope", m.BackfillSlope);
    add("UniformSurcharge", m.UniformSurcharge);
    add("DefaultSurcharge X", m.DefaultSurcharge[0]);
    add("DefaultSurcharge point", m.DefaultSurcharge[1]);
    add("DefaultSurcharge line", m.DefaultSurcharge[2]);
    add("DefaultSurcharge strip", m.DefaultSurcharge[3]);
    add("DefaultSurcharge width", m.DefaultSurcharge[4]);
    add("EarthPressureOption", m.EarthPressureOption);
    add("UserPressureFlag", m.UserPressureFlag);
    add("GeneratedPressureFlag", m.GeneratedPressureFlag);
    add("GenerateCurves", m.GenerateCurves);
    add("ApplyRestraints", m.ApplyRestraints);
    add("ApplyConcentratedLoads", m.ApplyConcentratedLoads);
    add("ApplySprings", m.ApplySprings);
    add("ApplyModificationFactors", m.ApplyModificationFactors);
    add("ApplySurcharges", m.ApplySurcharges);
    add("ApplyUserCurves", m.ApplyUserCurves);
    add("ApplyMomentEICurves", m.ApplyMomentEICurves);
    add("LongTermOption", m.LongTermOption);
    add("ContinuationCode", m.ContinuationCode);
    add("StageCount", m.StageCount);
    add("FilePressureOption", m.FilePressureOption);
    add("FileCurveOption", m.FileCurveOption);
    add("FileMomentEICount", m.FileMomentEICount);
    // Nested tables appear right after the cell that holds them, not at the end.
    for (TGridTable* table : t.AllTables()) {
        AddTable(out, "", *table);
    }
    return out;
}

// The fatal size check stops before any per-entry comparison, so entries are never paired out of
// range. ASSERT_EQ in a void helper ends only this function, not the calling test.
void ExpectSameProblem(const Snapshot& expected, const Snapshot& actual, double relative) {
    ASSERT_EQ(expected.size(), actual.size()) << "the problems hold different numbers of values";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The keys must match one by one, and the first mismatch stops the loop. Values are
        // therefore never compared under the wrong name.
        ASSERT_EQ(expected[i].key, actual[i].key);
        // The tolerance is relative to the expected value. With relative 1E-8 and expected
        // 0.069444444, it is about 6.9E-10. An expected 0 allows only 1E-300, so zero must stay
        // zero.
        const long double tolerance = relative * std::fabs(expected[i].value) + 1E-300L;
        // EXPECT is non-fatal here, so every differing value is reported, not only the first.
        EXPECT_LE(std::fabs(expected[i].value - actual[i].value), tolerance)
            << expected[i].key << ": " << static_cast<double>(expected[i].value) << " became "
            << static_cast<double>(actual[i].value);
    }
}

}  // namespace model_test
