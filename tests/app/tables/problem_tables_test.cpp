// The problem's table definitions against the listing of the tables: properties, column order,
// kinds, header lines, units, limits, defaults, choices and templates.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "TDefinitionStream.h"
#include "TProblemTables.h"
#include "TableErrors.h"
#include "test_support.h"

namespace {

using Accessor = std::function<TGridTable&(TProblemTables&)>;

// Appends the given number of spaces, because several enumeration and real captions carry trailing
// blanks in their definitions and captions are compared exactly.
QString Pad(const char* text, int trailing) {
    return QString(text) + QString(trailing, u' ');
}

// Builds one letter per column by using the column's Kind value as an index into "EIFTS", so the
// expected strings below rely on the kinds being numbered in that order (enumeration, integer,
// real, nested table, text).
QString KindLetters(const TGridTable& table) {
    QString letters;
    for (int c = 0; c < table.ColumnCount(); ++c) {
        letters += QStringLiteral("EIFTS").at(table.Columns(c).Kind());
    }
    return letters;
}

// One expected table: the accessor on TProblemTables that returns it, its identifier, caption, row
// limits, hardwired-button flag, top-left cell text and the kind letters of its columns in order.
struct TableRow {
    const char* name;
    Accessor table;
    int identifier;
    const char* caption;
    int min_rows;
    int max_rows;
    bool hardwired;
    const char* top_left;
    const char* kinds;  // E enumeration, I integer, F real, T nested table, S text
};

// Every table of the problem is checked against one row of this listing, and the listing's order
// must match the order in which TProblemTables creates them.
TEST(ProblemTables, TablePropertiesAndColumnKinds) {
    const TableRow rows[] = {
        {"PileSect", &TProblemTables::PileSect, 15, "Wall Stiffness", 1, 10, true, "Section",
         "IIEF"},
        {"Soillayer", &TProblemTables::Soillayer, 0, "Specify Deflection and Slope on Wall", 1, 10,
         true, "No", "EIFF"},
        {"SoilStrength", &TProblemTables::SoilStrength, 4, "Lateral Spring and Rotation Spring", 1,
         20, true, "Point", "EIIFF"},
        {"BoundCond", &TProblemTables::BoundCond, 123, "Concentrated Loads on Wall", 1, 20, true,
         "", "EIIFFF"},
        {"PYMod", &TProblemTables::PYMod, 16, "p-y Modification Factors", 2, 30, true, "", "FFF"},
        {"DistLoad", &TProblemTables::DistLoad, 22, "Distributed Loads", 2, 100, true, "", "FF"},
        {"LongDist", &TProblemTables::LongDist, 104, "Distributed Load (Long-Term)", 1, 0, false,
         "", "FF"},
        {"SurchargeTable", &TProblemTables::SurchargeTable, 23, "Surcharge Loads", 1, 20, false, "",
         "EFFF"},
        {"NewSoil", &TProblemTables::NewSoil, 19, "Soil Layers", 1, 10, false, "", "EFT"},
        {"LongSoil", &TProblemTables::LongSoil, 44, "Soil Layers (Long-Term)", 1, 10, false, "",
         "EFT"},
        {"TblClay1", &TProblemTables::TblClay1, 18, "Clay", 2, 2, false, "", "FFFF"},
        {"TblSand1", &TProblemTables::TblSand1, 17, "Sand", 2, 2, false, "", "FFF"},
        {"TblSilt1", &TProblemTables::TblSilt1, 29, "Silt", 2, 2, false, "", "FFFFF"},
        {"TblRock1", &TProblemTables::TblRock1, 30, "Strong Rock", 2, 2, false, "", "FF"},
        {"TblRock2", &TProblemTables::TblRock2, 31, "Weak Rock", 2, 2, false, "", "FFFFF"},
        {"PYCurves2", &TProblemTables::PYCurves2, 37, "Sets of Ext. p-y Curves", 2, 30, false, "",
         "ITFF"},
        {"PYCurve2", &TProblemTables::PYCurve2, 38, "External p-y Curve", 2, 17, true, "Point",
         "FF"},
        {"MEICurves2", &TProblemTables::MEICurves2, 36, "Nonlinear Moment vs EI Curves", 1, 20,
         false, "Section", "IIT"},
        {"Rows2", &TProblemTables::Rows2, 0, "Moment and EI data", 1, 100, true, "Point", "FF"},
    };
    // A fresh TProblemTables has no rows in any table, so RowCount is expected to be 0 throughout.
    TProblemTables tables;
    // The count is asserted first so that indexing AllTables()[i] in the loop stays within the
    // listing.
    ASSERT_EQ(tables.AllTables().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const TableRow& r = rows[i];
        SCOPED_TRACE(r.name);
        TGridTable& t = r.table(tables);
        // Index i in the listing must hold the same object as the accessor returns, which pins
        // AllTables() to creation order.
        EXPECT_EQ(tables.AllTables()[i], &t);  // creation order
        EXPECT_EQ(t.Identifier(), r.identifier);
        EXPECT_EQ(t.Caption(), r.caption);
        EXPECT_EQ(t.MinRows(), r.min_rows);
        EXPECT_EQ(t.MaxRows(), r.max_rows);
        EXPECT_EQ(t.HardwiredButton(), r.hardwired);
        EXPECT_EQ(t.TopLeft(), r.top_left);
        // Every table is expected to use a row group of 1; row 2 of the listing varies only in the
        // fields it lists.
        EXPECT_EQ(t.RowGroup(), 1);
        EXPECT_EQ(t.RowCount(), 0);
        EXPECT_EQ(KindLetters(t), r.kinds);
        // No column in any of these tables is hidden or shared in a row group, and no real column
        // is flagged as a top-depth column.
        for (int c = 0; c < t.ColumnCount(); ++c) {
            EXPECT_TRUE(t.Columns(c).Visible());
            EXPECT_FALSE(t.Columns(c).SharedInGroup());
            if (t.Columns(c).Kind() == kFloatColumn) {
                // TopDepth exists only on real columns, so the downcast is done only after the
                // kind check.
                EXPECT_FALSE(static_cast<TFloatColumn&>(t.Columns(c)).TopDepth());
            }
        }
    }
}

// One expected column, addressed by table accessor and 0-based index; the fields used depend on
// the column's kind and the others keep their zero or empty defaults.
struct ColumnRow {
    const char* table_name;
    Accessor table;
    int col;  // 0-based
    QStringList captions;
    // Real: units and default. Integer: default, minimum, maximum. Enumeration: items.
    const char* units = nullptr;
    // Compared as a double after casting the column's default, so an exact value such as 0 or 1 is
    // expected.
    double real_default = 0;
    int int_default = 0;
    int min = 0;
    int max = 0;
    QStringList items = {};
    std::vector<int> templates = {};  // nested table: template identifier per choice
};

// Builds a real-column row by positional aggregate initialisation; the integer limits, items and
// templates stay at their defaults.
ColumnRow Real(const char* name, Accessor t, int col, QStringList captions, const char* units,
               double def) {
    return {name, std::move(t), col, std::move(captions), units, def};
}
// Builds an integer-column row; units stays null, which marks it as not a real column.
ColumnRow Int(const char* name, Accessor t, int col, QStringList captions, int def, int min,
              int max) {
    return {name, std::move(t), col, std::move(captions), nullptr, 0, def, min, max};
}
// Builds an enumeration-column row whose only checked data are the choice texts.
ColumnRow Enum(const char* name, Accessor t, int col, QStringList captions, QStringList items) {
    return {name, std::move(t), col, std::move(captions), nullptr, 0, 0, 0, 0, std::move(items)};
}
// Builds a nested-table row whose templates list one template identifier per choice, in choice
// order.
ColumnRow Nested(const char* name, Accessor t, int col, QStringList captions,
                 std::vector<int> templates) {
    return {name, std::move(t),        col, std::move(captions), nullptr, 0, 0, 0, 0,
            {},   std::move(templates)};
}

// Captions, units, defaults, limits, choices and templates of the columns whose layout the data
// file depends on.
TEST(ProblemTables, ColumnsTheDataFileDependsOn) {
    // max is the largest int, and min is written as -max - 1 because the literal 2147483648 would
    // not fit in an int.
    const int max = 2147483647;
    const int min = -max - 1;
    // Upper limit used by some node-number columns, just below the int maximum.
    const int node_max = 2147483600;
    const QString interpolate = "Linear Interpolate to End Node of Next Line";
    const QStringList soils{"Soft Clay", "Stiff Clay with Free Water", "Stiff Clay w/o Free Water",
                            "Sand",      "Silt (c-phi soil)",          "Strong Rock",
                            "Weak Rock"};
    // The long-term soil list equals the short-term one except that item 2 spells "water" in lower
    // case.
    QStringList long_soils = soils;
    long_soils[1] = "Stiff Clay with Free water";
    // Accessors are stored as std::function so one ColumnRow type can refer to any table member of
    // TProblemTables.
    const Accessor pile = &TProblemTables::PileSect, bound = &TProblemTables::BoundCond,
                   spring = &TProblemTables::SoilStrength, mod = &TProblemTables::PYMod,
                   dist = &TProblemTables::DistLoad, longdist = &TProblemTables::LongDist,
                   surcharge = &TProblemTables::SurchargeTable, soil = &TProblemTables::NewSoil,
                   longsoil = &TProblemTables::LongSoil, clay = &TProblemTables::TblClay1,
                   sand = &TProblemTables::TblSand1, silt = &TProblemTables::TblSilt1,
                   rock1 = &TProblemTables::TblRock1, rock2 = &TProblemTables::TblRock2,
                   restraint = &TProblemTables::Soillayer, curves = &TProblemTables::PYCurves2,
                   curve = &TProblemTables::PYCurve2, mei = &TProblemTables::MEICurves2,
                   rows2 = &TProblemTables::Rows2;
    // Rows need not follow table order; each is checked on its own against a fresh set of tables.
    const ColumnRow rows[] = {
        Int("PileSect", pile, 0, {"From Node No. (Start)"}, 0, 0, node_max),
        Int("PileSect", pile, 1, {"To Node No. (End)"}, 1, 0, max),
        Enum("PileSect", pile, 2, {Pad("Constant or Interpolate?", 34)},
             {"Use Constant Value for all Nodes on this Line", interpolate}),
        Real("PileSect", pile, 3, {"Flexural Stiffness (EI)"}, "F-L^2", 0),
        Enum("Soillayer", restraint, 0, {Pad("Case", 43)}, {"Specify Deflection", "Specify Slope"}),
        Int("Soillayer", restraint, 1, {"Nodal No."}, 0, 0, node_max),
        Real("Soillayer", restraint, 2, {"Deflection"}, "L", 0),
        Real("Soillayer", restraint, 3, {"Slope"}, "", 0),
        Enum("BoundCond", bound, 0, {Pad("Constant or Interpolate?", 34)},
             {"Use Constant Values for all Nodes on this Line", interpolate}),
        Int("BoundCond", bound, 1, {"From Node No.", "(Start)"}, 0, 0, node_max),
        Int("BoundCond", bound, 2, {"To Node No.", "(End)"}, 1, 0, max),
        Real("BoundCond", bound, 3, {"Lateral Load"}, "F", 0),
        Real("BoundCond", bound, 4, {"Moment"}, "F-L", 0),
        Real("BoundCond", bound, 5, {"Axial Load"}, "F", 0),
        Enum("SoilStrength", spring, 0, {Pad("Constant or Interpolate?", 38)},
             {Pad("Use Constant Values for all Nodes on this Line", 2), interpolate}),
        Int("SoilStrength", spring, 1, {"From Node No.", "     (Start)"}, 0, 0, max),
        Int("SoilStrength", spring, 2, {"To Node No.", "   (End)"}, 0, min, max),
        Real("SoilStrength", spring, 3, {"Lateral Spring", "Stiffness"}, "F/L", 0),
        Real("SoilStrength", spring, 4, {"Rotational Spr.", "Stiff."}, "F-L/RAD.", 0),
        Real("PYMod", mod, 0, {"Depth"}, "L2", 0),
        Real("PYMod", mod, 1, {"p-Multiplier"}, "", 1),
        Real("PYMod", mod, 2, {"y-Multiplier"}, "", 1),
        Real("DistLoad", dist, 0, {"Depth measured from the top of the wall,"}, "L2", 0),
        Real("DistLoad", dist, 1, {Pad("Lateral distributed line load,", 1)}, "F/L2", 0),
        Real("LongDist", longdist, 0, {"Depth measured from the top of the wall,"}, "L2", 0),
        Real("LongDist", longdist, 1, {"Lateral distributed line load,"}, "F/L2", 0),
        Enum("SurchargeTable", surcharge, 0, {"Load Types"},
             {"Point Load", "Line Load", "Strip Load"}),
        Real("SurchargeTable", surcharge, 1, {"Load Magnitude"}, "SEE NOTES", 0),
        Real("SurchargeTable", surcharge, 2, {"Distance, X"}, "L1", 0),
        Real("SurchargeTable", surcharge, 3, {"Width of Strip Load, W"}, "L1", 0),
        Enum("NewSoil", soil, 0, {"Soil ", "Type"}, soils),
        Real("NewSoil", soil, 1, {"Depth at Bottom", "of the Layer,"}, "L2", 0),
        Nested("NewSoil", soil, 2, {"Edit Soil", "Parameters"}, {18, 18, 18, 17, 29, 30, 31}),
        Enum("LongSoil", longsoil, 0, {"Soil", "Type"}, long_soils),
        Real("LongSoil", longsoil, 1, {"Depth at Bottom", "of the Layer,"}, "L2", 0),
        Nested("LongSoil", longsoil, 2, {"Edit Soil", "Parameters"}, {18, 18, 18, 17, 29, 30, 31}),
        Real("TblClay1", clay, 0, {"Total Unit", "Weight,"}, "F/L2^3", 0),
        Real("TblClay1", clay, 1, {"Cohesive", "Strength,"}, "F/L2^2", 0),
        Real("TblClay1", clay, 2, {"E50", ""}, "", 0),
        Real("TblClay1", clay, 3, {"k(py)"}, "F/L^3", 0),
        Real("TblSand1", sand, 0, {"Total Unit", "Weight,"}, "F/L2^3", 0),
        Real("TblSand1", sand, 1, {"Friction", "Angle, deg."}, "", 0),
        Real("TblSand1", sand, 2, {"k(py)"}, "F/L^3", 0),
        Real("TblSilt1", silt, 0, {"Total Unit ", "Weight,"}, "F/L2^3", 0),
        Real("TblSilt1", silt, 1, {"Friction", "Angle, deg."}, "", 0),
        Real("TblSilt1", silt, 2, {"Cohesive", "Strength,"}, "F/L2^2", 0),
        Real("TblSilt1", silt, 3, {"E50", ""}, "", 0),
        Real("TblSilt1", silt, 4, {"K(py)"}, "F/L^3", 0),
        Real("TblRock1", rock1, 0, {"Total Unit", "Weight,"}, "F/L2^3", 0),
        Real("TblRock1", rock1, 1, {"Uniaxial Compressive", "Strength,"}, "F/L^2", 0),
        Real("TblRock2", rock2, 0, {"Total Unit", "Weight,"}, "F/L2^3", 0),
        Real("TblRock2", rock2, 1, {"Uniaxial Compressive", "Strength,"}, "F/L^2", 0),
        Real("TblRock2", rock2, 2, {"krm *"}, "", 0),
        Real("TblRock2", rock2, 3, {"Elastic", "Modulus,"}, "F/L^2", 0),
        Real("TblRock2", rock2, 4, {"RQD", "%"}, "", 0),
        Int("PYCurves2", curves, 0, {"Node # "}, 0, min, max),
        Nested("PYCurves2", curves, 1, {"Multiplier for p-value"}, {38}),
        Real("PYCurves2", curves, 2, {"Multiplier for p-value"}, "", 1),
        Real("PYCurves2", curves, 3, {"Multiplier for y-value"}, "", 1),
        Real("PYCurve2", curve, 0, {"Lateral Deflection, y (*)"}, "L", 0),
        Real("PYCurve2", curve, 1, {"Soil Resistance, p"}, "F/L", 0),
        Int("MEICurves2", mei, 0, {"From Node No. (Start)"}, 0, 0, 1000),
        Int("MEICurves2", mei, 1, {"To Node No. (End)"}, 0, 0, 1000),
        Nested("MEICurves2", mei, 2, {}, {0}),
        Real("Rows2", rows2, 0, {"Bending moment"}, "F-L", 0),
        Real("Rows2", rows2, 1, {"Flexural rigidity"}, "F-L^2", 0),
    };
    // All rows read from one TProblemTables instance, which is fine because nothing here changes
    // it.
    TProblemTables tables;
    for (const ColumnRow& r : rows) {
        // The trace shows the column number counted from 1, while r.col stays 0-based.
        SCOPED_TRACE(QStringLiteral("%1 column %2").arg(r.table_name).arg(r.col + 1).toStdString());
        TColumn& column = r.table(tables).Columns(r.col);
        EXPECT_EQ(column.Captions(), r.captions);
        // The branch is chosen by the column's own kind, so a row built with the wrong helper
        // fails inside that branch rather than being skipped.
        switch (column.Kind()) {
            case kFloatColumn: {
                auto& f = static_cast<TFloatColumn&>(column);
                // A real column needs a row made by Real; a null units pointer means the row was
                // built for some other kind.
                ASSERT_NE(r.units, nullptr);
                EXPECT_EQ(f.Units(), r.units);
                EXPECT_EQ(static_cast<double>(f.Default()), r.real_default);
                break;
            }
            case kIntColumn: {
                auto& i = static_cast<TIntColumn&>(column);
                EXPECT_EQ(i.Default(), r.int_default);
                EXPECT_EQ(i.MinValue(), r.min);
                EXPECT_EQ(i.MaxValue(), r.max);
                break;
            }
            case kEnumColumn:
                EXPECT_EQ(static_cast<TEnumColumn&>(column).Items(), r.items);
                break;
            default: {
                // Any kind that is not real, integer or enumeration must be a nested-table column,
                // and its choice list is then checked.
                ASSERT_EQ(column.Kind(), kTableColumn);
                const TGridTableList& list = static_cast<TTableColumn&>(column).Tables();
                // One template per choice: NewSoil and LongSoil list seven, PYCurves2 and
                // MEICurves2 one each.
                ASSERT_EQ(list.Count(), static_cast<int>(r.templates.size()));
                for (int i = 0; i < list.Count(); ++i) {
                    // Each choice must be flagged as an identifier entry whose value is the
                    // template identifier, e.g. choice 4 of NewSoil gives 17.
                    EXPECT_TRUE(list.Entry(i).identifier);
                    EXPECT_EQ(list.Entry(i).value, r.templates[i]) << "choice " << i + 1;
                }
                break;
            }
        }
    }
}

// Changing the soil type in column 0 of a layer row swaps the nested parameter table in column 2
// to the template for that type.
TEST(ProblemTables, SoilLayerRowsHoldTheParameterTableOfTheirSoilType) {
    TProblemTables tables;
    // Types 1 to 7 follow the choice order of the soil list, so the three clay types all give the
    // four-column Clay table.
    const struct {
        int type;
        const char* caption;
        int columns;
    } expected[] = {{1, "Clay", 4}, {2, "Clay", 4},        {3, "Clay", 4},     {4, "Sand", 3},
                    {5, "Silt", 5}, {6, "Strong Rock", 2}, {7, "Weak Rock", 5}};
    // NewSoil and LongSoil share the same choice-to-template mapping, so both run through the same
    // cases.
    for (TGridTable* layers : {&tables.NewSoil(), &tables.LongSoil()}) {
        // A single row is enough; its nested table is read through Cells(2, 0), column 2 of row 0.
        layers->SetRowCount(1);
        // Before any type is set, the row holds the Clay table, which matches choice 1 of the
        // list.
        EXPECT_EQ(layers->Cells(2, 0).AsTable()->Caption(), "Clay");  // a new layer is soft clay
        for (const auto& e : expected) {
            SCOPED_TRACE(e.type);
            // Setting the enumeration by integer value uses 1-based choice numbers, e.g. 5 picks
            // "Silt (c-phi soil)" and so the Silt template.
            layers->Cells(0, 0).SetAsInteger(e.type);
            TGridTable* nested = layers->Cells(2, 0).AsTable();
            ASSERT_NE(nested, nullptr);
            EXPECT_EQ(nested->Caption(), e.caption);
            EXPECT_EQ(nested->ColumnCount(), e.columns);
            // Each nested table starts with two rows, and cell (0, 1), column 0 of the second row,
            // holds a zero value.
            EXPECT_EQ(nested->RowCount(), 2);
            EXPECT_EQ(nested->Cells(0, 1).AsFloat(), 0);
            // The nested table records its owner row counted from 1, so row 0 of the layer table
            // appears as 1.
            EXPECT_EQ(nested->ParentRow(), 1);
        }
        // The weak-rock tables show the krm note of their template.
        EXPECT_EQ(layers->Cells(2, 0).AsTable()->Comments(),
                  "* krm is a strain constant that seve to establish the overall stiffness of "
                  "the curves");
    }
}

// Rows of the p-y curve sets and the moment-EI sets get charted nested tables built from their
// templates.
TEST(ProblemTables, CurveSetRowsHoldChartedCurveTables) {
    TProblemTables tables;
    // After one row is added, column 1 of row 0 holds the p-y curve table made from template 38.
    tables.PYCurves2().SetRowCount(1);
    // The dynamic_cast confirms that the nested table is a charted table, not only a plain grid
    // table.
    auto* curve = dynamic_cast<TGridTableChart*>(tables.PYCurves2().Cells(1, 0).AsTable());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Caption(), "External p-y Curve");
    EXPECT_EQ(curve->RowCount(), 2);
    EXPECT_EQ(curve->MaxRows(), 17);
    EXPECT_TRUE(curve->GetDataFromFile());
    // The curve keeps the graph parameters of its template, while the set table itself keeps the
    // default-constructed ones.
    EXPECT_EQ(curve->Graph(), (TGraphParameters{true, false, 0, 1, 0, 0}));
    EXPECT_EQ(tables.PYCurves2().Graph(), (TGraphParameters{}));
    EXPECT_FALSE(tables.PYCurves2().GetDataFromFile());
    // Charted names know F, F1, F2, L, L1 and L2.
    EXPECT_EQ(curve->Columns(1).GetCaptionLine(0), "Soil Resistance, p (lbs/in)  ");

    // The moment-EI set holds its nested table in column 2, the column listed with template 0.
    tables.MEICurves2().SetRowCount(1);
    TGridTable* rows = tables.MEICurves2().Cells(2, 0).AsTable();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Caption(), "Moment and EI data");
    // This nested table starts with one row, unlike the p-y curve, which starts with two.
    EXPECT_EQ(rows->RowCount(), 1);
    // Both families hold an identifier 0: the restraint table and the moment–EI template.
    EXPECT_EQ(TGridTable::FindTable(0), &tables.Soillayer());
    EXPECT_EQ(TGridTableChart::FindTable(0), &tables.Rows2());
}

// The four editor switches and the six graphic parameters of every charted table, and of the
// curve tables built in the rows of the curve sets (which take them from their templates).
TEST(ProblemTables, ChartItemsOfTheChartedTables) {
    // The four editor switches followed by the graph parameters expected of one table.
    struct Items {
        bool from_file, ok_cancel, inverted_x, inverted_y;
        TGraphParameters graph;
    };
    // The set tables have every switch off and all-zero, all-false graph parameters.
    const Items sets{false, false, false, false, {false, false, 0, 0, 0, 0}};
    // Curve tables read data from a file and use graph parameters {true, false, 0, 1, 0, 0}.
    const Items curve{true, false, false, false, {true, false, 0, 1, 0, 0}};
    TProblemTables tables;
    // One row in each set table so that the nested curve tables exist for the last two cases.
    tables.PYCurves2().SetRowCount(1);
    tables.MEICurves2().SetRowCount(1);
    const struct {
        const char* name;
        TGridTable* table;
        Items items;
    } cases[] = {
        {"PYCurves2", &tables.PYCurves2(), sets},
        {"PYCurve2", &tables.PYCurve2(), curve},
        {"MEICurves2", &tables.MEICurves2(), sets},
        {"Rows2", &tables.Rows2(), curve},
        {"curve of a p-y set", tables.PYCurves2().Cells(1, 0).AsTable(), curve},
        {"moment-EI curve of a set", tables.MEICurves2().Cells(2, 0).AsTable(), curve},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* chart = dynamic_cast<TGridTableChart*>(c.table);
        // Every table in the cases must be charted; a plain table fails here before its items are
        // read.
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GetDataFromFile(), c.items.from_file);
        EXPECT_EQ(chart->OKCancelButtons(), c.items.ok_cancel);
        EXPECT_EQ(chart->InvertedXAxis(), c.items.inverted_x);
        EXPECT_EQ(chart->InvertedYAxis(), c.items.inverted_y);
        EXPECT_EQ(chart->Graph(), c.items.graph);
    }
}

// A nested charted table takes every editor switch and graphic parameter of its template, each
// set here to a value other than its default so that a field left uncopied shows.
TEST(ChartedTables, NestedTableCopiesEveryChartItemOfItsTemplate) {
    // The template sets every switch to true and the graph to non-default values, so any item left
    // uncopied would show as false or zero in the nested table.
    TGridTableChart curve;
    // The set's column below refers to this identifier, so FindTable on the charted registry must
    // return this object.
    curve.SetIdentifier(700001);
    TDefinitionReader curve_columns = TDefinitionReader::FromText(
        "1 2 ('v') True False False 'FLOATCOLUMN2' '' 0.0 True True 1 0 7 9");
    curve.ReadColumns(curve_columns);
    // The editor switches are set after the columns are read, so the nested table must copy the
    // live template state.
    curve.SetGetDataFromFile(true);
    curve.SetOKCancelButtons(true);
    curve.SetInvertedXAxis(true);
    curve.SetInvertedYAxis(true);

    TGridTableChart sets;
    TDefinitionReader set_columns = TDefinitionReader::FromText(
        "1 3 ('c') True False 'FLEXCOLUMN2' (700001) False False 0 0 0 0");
    sets.ReadColumns(set_columns);
    // Adding a row builds the nested table in cell (0, 0) from the template.
    sets.SetRowCount(1);
    auto* nested = dynamic_cast<TGridTableChart*>(sets.Cells(0, 0).AsTable());
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->GetDataFromFile());
    EXPECT_TRUE(nested->OKCancelButtons());
    EXPECT_TRUE(nested->InvertedXAxis());
    EXPECT_TRUE(nested->InvertedYAxis());
    EXPECT_EQ(nested->Graph(), (TGraphParameters{true, true, 1, 0, 7, 9}));
}

// The charted tables keep their own registry and identifier counter, and their unit placeholders
// know only F, F1, F2, L, L1 and L2: "F5/L3" (time per radian elsewhere) reads as force F over
// length L there.
TEST(ChartedTables, OwnRegistryCounterAndUnitTokens) {
    // Plain and charted tables are constructed alternately to show that each family counts on its
    // own: a charted construction does not advance the plain counter, and the other way round.
    TGridTableChart first;
    TGridTable plain;
    TGridTableChart second;
    TGridTable plain_after;
    EXPECT_EQ(second.Identifier(), first.Identifier() + 1);
    EXPECT_EQ(plain_after.Identifier(), plain.Identifier() + 1);

    // After the identifier is changed, the charted registry finds the table under it, and the
    // plain registry does not.
    first.SetIdentifier(700002);
    EXPECT_EQ(TGridTableChart::FindTable(700002), &first);
    EXPECT_EQ(TGridTable::FindTable(700002), nullptr);
    // A plain table does not find a charted template: its row gets no nested table.
    TGridTable refers;
    TDefinitionReader refers_columns =
        TDefinitionReader::FromText("1 3 ('c') True False 'FLEXCOLUMN2' (700002)");
    refers.ReadColumns(refers_columns);
    refers.SetRowCount(1);
    EXPECT_EQ(refers.Columns(0).GetObject(0), nullptr);

    // The same column definition is read by both families; the charted one needs six extra
    // trailing tokens for its graph parameters.
    const QString column = "1 2 ('q') True False False 'FLOATCOLUMN2' 'F5/L3' 0.0";
    TGridTableChart chart;
    TDefinitionReader chart_columns = TDefinitionReader::FromText(column + " False False 0 0 0 0");
    chart.ReadColumns(chart_columns);
    TGridTable table;
    TDefinitionReader table_columns = TDefinitionReader::FromText(column);
    table.ReadColumns(table_columns);
    // In a charted table F5 and L3 are read as F and L with literal digits, giving "lbs5" and
    // "in3".
    EXPECT_EQ(chart.Columns(0).GetCaptionLine(0), "q (lbs5/in3)  ");
    EXPECT_EQ(table.Columns(0).GetCaptionLine(0), "q (sec/rad)  ");
    // Both tables get one row with value 100 before switching to units system 2, so only the
    // conversion rule differs between them.
    for (TGridTable* t : {static_cast<TGridTable*>(&chart), &table}) {
        t->SetRowCount(1);
        t->Cells(0, 0).SetAsFloat(100);
        t->SetUnits(2);
    }
    // 100 lbs/in is 100 × 39.37007874 / 224.8089237 kN/m; seconds per radian do not change.
    EXPECT_NEAR(static_cast<double>(chart.Cells(0, 0).AsFloat()), 17.5126850358, 1e-9);
    // The plain table treats the column as time per radian, which SetUnits leaves unchanged.
    EXPECT_EQ(table.Cells(0, 0).AsFloat(), 100);
}

// Typed text outside a column's integer limits raises EAssignError with a message naming the
// range, and text at a limit is accepted.
TEST(ProblemTables, TypedNodeNumbersRespectEachColumnsLimits) {
    TProblemTables tables;
    struct Entry {
        TGridTable* table;
        int col;
        const char* text;
        const char* message;
    };
    // The cases sit on both sides of each bound: 2147483600 is node_max, 1000 is the MEICurves2
    // limit, and -1 is below its minimum of 0.
    const Entry entries[] = {
        {&tables.PileSect(), 0, "2147483601", "Entry must be between 0 and 2147483600."},
        {&tables.PileSect(), 0, "2147483600", nullptr},
        {&tables.PileSect(), 1, "2147483647", nullptr},
        {&tables.MEICurves2(), 0, "1001", "Entry must be between 0 and 1000."},
        {&tables.MEICurves2(), 1, "1000", nullptr},
        {&tables.MEICurves2(), 1, "-1", "Entry must be between 0 and 1000."},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        e.table->SetRowCount(1);
        // An attached editor is set up before the text is typed, as this path expects.
        RecordingEditor editor(*e.table);
        editor.Attach();
        // Stays "(accepted)" unless SetText throws, so a case with a null message expects no
        // error.
        QString message = "(accepted)";
        try {
            e.table->Columns(e.col).SetText(0, e.text);
        } catch (const EAssignError& error) {
            message = error.Message();
        }
        EXPECT_EQ(message, e.message ? QString(e.message) : QStringLiteral("(accepted)"));
    }
}

// The help text under each editor grid, line by line, and the help pictures; a table not listed
// has neither.
TEST(ProblemTables, HelpTextsAndPictures) {
    // The interpolation note is shared by the three tables with a constant-or-interpolate column.
    const QString interpolation =
        "Linear interpolation (when selected) is performed from START node of previous line to END "
        "node of the following line.";
    // Keyed by caption, which is unique among the tables, so each table finds at most one expected
    // help text.
    const std::map<QString, QStringList> texts = {
        {"Wall Stiffness",
         {"The nodal number at the top of the wall is set to be 0.",
          "Values of Flexural Stiffness (EI) must be specified for all nodes of the wall.",
          interpolation}},
        {"Concentrated Loads on Wall",
         {"The concentrated loads are applied at nodal points only (including the specified START "
          "and END nodes).",
          interpolation}},
        {"Lateral Spring and Rotation Spring",
         {"The spring stiffnesses are applied at nodal points only (including the specified START "
          "and END nodes).",
          interpolation}},
        {"Weak Rock",
         {"* krm is a strain constant that seve to establish the overall stiffness of the curves"}},
        {"Surcharge Loads",
         {"The unit for point load is lbs or kN ", "The unit for line load is lbs/in. or kN/m ",
          "The unit for strip load is lbs/in^2 or kN/m^2 "}},
        {"External p-y Curve",
         {"* Use negative (-) values for deflections to the left (to backfill)",
          "     and positive (+) to the right (to excavation).",
          "Lateral movement (y) should start from negative deflection",
          "     (towards backfill) and gradually increase to positive",
          "     deflection (towards excavation) for the range of the response.",
          "Positive soil resistance (p) should correspond to the negative",
          "     soil movement (-y) and negative soil resistance (-p) should",
          "     correspond to the positive soil movement (y)."}},
    };
    TProblemTables tables;
    // The two pictures differ in size and colour so that swapping them would fail the comparison.
    QImage pressure(4, 3, QImage::Format_RGB32);
    pressure.fill(Qt::red);
    QImage tie_back(5, 2, QImage::Format_RGB32);
    tie_back.fill(Qt::blue);
    // The first picture goes to both distributed-load tables and the second to the spring table;
    // every other table gets a null image.
    tables.SetHelpPictures(pressure, tie_back);
    const std::map<const TGridTable*, QImage> pictures = {{&tables.DistLoad(), pressure},
                                                          {&tables.LongDist(), pressure},
                                                          {&tables.SoilStrength(), tie_back}};
    for (const TGridTable* t : tables.AllTables()) {
        SCOPED_TRACE(t->Caption().toStdString());
        const auto text = texts.find(t->Caption());
        // Comments holds the help lines joined by carriage returns, and a table with no entry must
        // have an empty text.
        EXPECT_EQ(t->Comments(), text == texts.end() ? QString() : text->second.join(u'\r'));
        const auto picture = pictures.find(t);
        EXPECT_EQ(t->HelpPicture(), picture == pictures.end() ? QImage() : picture->second);
    }
}

// A caption line with units gets " (units)" plus two spaces, with the unit tokens replaced for the
// current units system, while empty units add nothing.
TEST(ProblemTables, DecoratedHeaders) {
    TProblemTables tables;
    EXPECT_EQ(tables.PileSect().Columns(3).GetCaptionLine(0),
              "Flexural Stiffness (EI) (lbs-in^2)  ");
    // "SEE NOTES" contains no unit token, so it is shown as written.
    EXPECT_EQ(tables.SurchargeTable().Columns(1).GetCaptionLine(0), "Load Magnitude (SEE NOTES)  ");
    EXPECT_EQ(tables.TblClay1().Columns(0).GetCaptionLine(1), "Weight, (lbs/ft^3)  ");
    EXPECT_EQ(tables.PYMod().Columns(1).GetCaptionLine(0), "p-Multiplier");
    // SetUnits on TProblemTables reaches every table, so the same caption is redrawn in metric
    // units.
    tables.SetUnits(2);
    EXPECT_EQ(tables.TblClay1().Columns(0).GetCaptionLine(1), "Weight, (kN/m^3)  ");
    // "F-L/RAD." becomes "kN-m/RAD.", with F and L replaced and the rest kept.
    EXPECT_EQ(tables.SoilStrength().Columns(4).GetCaptionLine(1), "Stiff. (kN-m/RAD.)  ");
}

// Row padding, units conversion, change tracking and clearing, each applied through TProblemTables
// to all its tables at once.
TEST(ProblemTables, RowsUnitsAndChangesOverAllTables) {
    TProblemTables tables;
    // After padding, each table holds exactly its MinRows rows, e.g. PYMod has 2, so Cells(0, 1)
    // exists below.
    tables.PadToMinRows();
    for (TGridTable* t : tables.AllTables()) {
        EXPECT_EQ(t->RowCount(), t->MinRows()) << t->Caption().toStdString();
    }
    // Cell (0, 1) is the depth in row 1 of PYMod, whose units L2 are feet in the first system.
    tables.PYMod().Cells(0, 1).SetAsFloat(10);  // feet
    tables.SurchargeTable().Cells(1, 0).SetAsFloat(7);
    tables.SetUnits(2);
    // 10 feet divided by 3.280839895 feet per metre gives about 3.048 metres.
    EXPECT_NEAR(static_cast<double>(tables.PYMod().Cells(0, 1).AsFloat()), 10 / 3.280839895, 1e-12);
    EXPECT_EQ(tables.SurchargeTable().Cells(1, 0).AsFloat(), 7);  // "SEE NOTES" never converts
    for (TGridTable* t : tables.AllTables()) {
        EXPECT_EQ(t->Units(), 2);
    }
    // Row 0 of NewSoil exists after padding, and marking its nested table changed must show
    // through IsChanged of the whole set.
    tables.NewSoil().Cells(2, 0).AsTable()->SetChanged(true);
    EXPECT_TRUE(tables.IsChanged());
    // ResetChanged clears the flag on nested tables too, since IsChanged is false again right
    // after.
    tables.ResetChanged();
    EXPECT_FALSE(tables.IsChanged());
    // ClearRows empties every table, including those whose MinRows is above zero.
    tables.ClearRows();
    for (TGridTable* t : tables.AllTables()) {
        EXPECT_EQ(t->RowCount(), 0);
    }
}

}  // namespace
