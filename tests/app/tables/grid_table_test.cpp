// The table model: rows and groups, typed entries, identifiers, nested tables, units, change
// tracking and the link to the editor window.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <cmath>

#include "TDefinitionStream.h"
#include "TGridTable.h"
#include "TableErrors.h"
#include "test_support.h"

namespace {

// A table of one column per kind: enum (3 items), int (default 7, 0 … 2147483600), float
// (placeholder "L2", default 1.5), string (default "x").
std::unique_ptr<TGridTable> MixedTable() {
    auto table = std::make_unique<TGridTable>();
    // The leading 4 is the column count. Each column then starts with its kind code (0
    // enumeration, 1 integer, 2 float, 4 string), followed by the fields of that kind.
    TDefinitionReader reader = TDefinitionReader::FromText(
        "4 0 ('Kind') True False ('A' 'B' 'C')"
        " 1 ('Node') True False 7 0 2147483600"
        " 2 ('Depth') True False False 'FLOATCOLUMN2' 'L2' 1.5"
        " 4 ('Note') True False 'x' 0.0");
    table->ReadColumns(reader);
    return table;
}

// A template with two float columns and a parent whose enum column picks one of two templates.
struct NestedFixture {
    // Clay has exactly two rows, and sand has at least three with the default angle 30, so a
    // nested table's row count and defaults show which template it came from.
    NestedFixture() {
        clay.SetCaption("Clay");
        clay.SetComments("clay note");
        clay.SetTopLeft("TL");
        clay.SetMinRows(2);
        clay.SetMaxRows(2);
        TDefinitionReader clay_columns = TDefinitionReader::FromText(
            "2 2 ('Unit Weight') True False False 'FLOATCOLUMN2' 'F/L2^3' 0.0"
            " 2 ('Cohesion') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0");
        clay.ReadColumns(clay_columns);
        sand.SetCaption("Sand");
        sand.SetMinRows(3);
        TDefinitionReader sand_columns =
            TDefinitionReader::FromText("1 2 ('Angle') True False False 'FLOATCOLUMN2' '' 30.0");
        sand.ReadColumns(sand_columns);

        // The parent definition is built value by value, so the template identifiers come straight
        // from the live tables. The list gives clay for choice 1, sand for choice 2, and −1, no
        // table, for Unknown.
        TDefinitionWriter w;
        w.WriteInteger(3);
        w.WriteInteger(kEnumColumn);
        w.WriteStrings({"Type"});
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteStrings({"Clay", "Sand", "Unknown"});
        w.WriteInteger(kFloatColumn);
        w.WriteStrings({"Depth"});
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteString("FLOATCOLUMN2");
        w.WriteString("L2");
        w.WriteFloat(0);
        w.WriteInteger(kTableColumn);
        w.WriteStrings({"Edit"});
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteString("FLEXCOLUMN2");
        w.WriteListBegin();
        w.WriteInteger(clay.Identifier());
        w.WriteInteger(sand.Identifier());
        w.WriteInteger(-1);
        w.WriteListEnd();
        // The reader takes the written values directly, without going through text.
        TDefinitionReader reader(w.Values());
        layers.SetCaption("Layers");
        layers.ReadColumns(reader);
    }
    TGridTable clay;
    TGridTable sand;
    TGridTable layers;
};

// Returns the ETableError message thrown by the action, or (accepted) when it throws nothing.
QString Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const ETableError& e) {
        return e.Message();
    }
    return QStringLiteral("(accepted)");
}

// A new table has no rows, rows grouped singly, unit system 1, no change and no editor; MinRows is
// 1 and MaxRows is 0.
TEST(GridTable, NewTableDefaults) {
    TGridTable table;
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.MinRows(), 1);
    EXPECT_EQ(table.MaxRows(), 0);
    EXPECT_EQ(table.RowGroup(), 1);
    EXPECT_EQ(table.Units(), 1);
    EXPECT_EQ(table.ParentRow(), 0);
    EXPECT_FALSE(table.IsChanged());
    EXPECT_EQ(table.Editor(), nullptr);
}

// Each new row copies the column defaults: choice 1 of the enumeration, 7, 1.5 and x.
TEST(GridTable, NewRowsTakeEachColumnsDefault) {
    auto table = MixedTable();
    table->SetRowCount(2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(table->Cells(0, row).AsInteger(), 1);
        EXPECT_EQ(table->Cells(1, row).AsInteger(), 7);
        EXPECT_EQ(table->Cells(2, row).AsFloat(), 1.5L);
        EXPECT_EQ(table->Cells(3, row).AsText(), "x");
    }
    EXPECT_EQ(table->Cells(0, 1).AsText(), "1");  // the choice number, not its text
    EXPECT_EQ(table->Cells(2, 1).AsText(), "1.5");
}

// Traced: three rows hold 10, 11 and 12 in column 1. Inserting before row 1 gives 10, 7, 11, 12,
// and the TData reference to the cell holding 12 stays valid and reports row 3. Deleting row 0
// then moves it to row 2. InsertRows, DeleteRows and AddRows each notify once, giving 3.
TEST(GridTable, RowOperationsAndNotifications) {
    auto table = MixedTable();
    RecordingEditor editor(*table);
    editor.Attach();
    table->SetRowCount(3);
    EXPECT_EQ(editor.rows_changed, 0);  // SetRowCount does not notify
    table->Cells(1, 0).SetAsInteger(10);
    table->Cells(1, 1).SetAsInteger(11);
    table->Cells(1, 2).SetAsInteger(12);

    TData& handle = table->Cells(1, 2);
    table->InsertRows(1);
    EXPECT_EQ(table->RowCount(), 4);
    EXPECT_EQ(table->Cells(1, 1).AsInteger(), 7);  // new row of defaults before row 1
    EXPECT_EQ(handle.Row(), 3);                    // the handle followed its row
    EXPECT_EQ(handle.AsInteger(), 12);

    table->DeleteRows(0);
    EXPECT_EQ(table->Cells(1, 0).AsInteger(), 7);
    EXPECT_EQ(handle.Row(), 2);
    table->AddRows();
    EXPECT_EQ(table->RowCount(), 4);
    EXPECT_EQ(table->Cells(1, 3).AsInteger(), 7);
    EXPECT_EQ(editor.rows_changed, 3);

    // A negative count is taken as 0, and every column's own row count follows the table's.
    table->SetRowCount(-5);
    EXPECT_EQ(table->RowCount(), 0);
    for (int c = 0; c < table->ColumnCount(); ++c) {
        EXPECT_EQ(table->Columns(c).RowCount(), 0);
    }
}

// With groups of two, rows 0 and 1 move together, as do rows 2 and 3. A shared column writes a
// value into each row of its group, so setting row 3 sets row 2; an unshared column does not.
TEST(GridTable, RowGroupsMoveTogetherAndShareValues) {
    auto table = MixedTable();
    table->SetRowGroup(2);
    table->Columns(2).SetSharedInGroup(true);
    table->SetRowCount(4);
    table->Cells(2, 3).SetAsFloat(9);
    EXPECT_EQ(table->Cells(2, 2).AsFloat(), 9);  // same group
    EXPECT_EQ(table->Cells(2, 1).AsFloat(), 1.5L);
    table->Cells(1, 3).SetAsInteger(5);  // not shared
    EXPECT_EQ(table->Cells(1, 2).AsInteger(), 7);

    // A whole group of two default rows is added, so the old rows 2 and 3 become rows 4 and 5 and
    // the count is 6.
    table->InsertRows(3);  // before the group holding row 3, i.e. at row 2
    EXPECT_EQ(table->RowCount(), 6);
    EXPECT_EQ(table->Cells(2, 2).AsFloat(), 1.5L);
    EXPECT_EQ(table->Cells(2, 4).AsFloat(), 9);
    table->DeleteRows(5);  // the group of rows 4 and 5
    EXPECT_EQ(table->RowCount(), 4);
    EXPECT_EQ(table->Cells(2, 3).AsFloat(), 1.5L);
    table->SetRowGroup(0);
    EXPECT_EQ(table->RowGroup(), 1);
}

// Each entry goes through the column's SetText with an editor attached, which makes the integer
// range apply. A refused entry throws the shown message and leaves the cell as it was. The integer
// column accepts a fractional part of at most 1E-10 and stores the rounded 2. The enumeration
// column accepts any integer, even beyond its items, but refuses fractions and 1E10 with its own
// wording.
TEST(GridTable, TypedEntriesAreValidatedWithTheExactMessages) {
    auto table = MixedTable();
    table->SetRowCount(1);
    RecordingEditor editor(*table);
    editor.Attach();
    const struct {
        int col;
        const char* text;
        const char* message;  // nullptr: accepted
        const char* stored;
    } cases[] = {
        {1, "3*2", nullptr, "6"},
        {1, "", "Entry cannot be blank.", "6"},
        {1, "abc", "abc is not a valid number.", "6"},
        {1, "1/0", "1/0 is not a valid number.", "6"},
        {1, "2.5", "Entry must be an integer.", "6"},
        {1, "-2.5", "Entry must be an integer.", "6"},
        {1, "2+1E-11", nullptr, "2"},  // a fraction of at most 1E-10 is accepted
        {1, "2147483647", "Entry must be between 0 and 2147483600.", "2"},
        {1, "-1", "Entry must be between 0 and 2147483600.", "2"},
        {1, "2147483600", nullptr, "2147483600"},
        {0, "2", nullptr, "2"},
        {0, "9", nullptr, "9"},  // beyond the items: not refused here
        {0, "2.5", "Value must be an integer.", "9"},
        {0, "1E10", "Value must be an integer.", "9"},
        {0, "", "Entry cannot be blank.", "9"},
        {2, "1/4", nullptr, "0.25"},
        {2, "x", "x is not a valid number.", "0.25"},
        {3, "", nullptr, ""},
        {3, "any text", nullptr, "any text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString message = Message([&] { table->Columns(c.col).SetText(0, c.text); });
        EXPECT_EQ(message, c.message ? QString(c.message) : QStringLiteral("(accepted)"));
        EXPECT_EQ(table->Cells(c.col, 0).AsText(), QString(c.stored));
    }
}

// Without an editor the refusal of 1E12 names the full 32-bit limits, not the column's 0 …
// 2147483600.
TEST(GridTable, IntegerLimitsApplyOnlyWhileAnEditorIsOpen) {
    auto table = MixedTable();
    table->SetRowCount(1);
    table->Cells(1, 0).SetAsInteger(2147483647);  // the program's own writes are trusted
    EXPECT_EQ(table->Cells(1, 0).AsInteger(), 2147483647);
    table->Columns(1).SetText(0, "2.5");  // no editor: nearest integer, halves to even
    EXPECT_EQ(table->Cells(1, 0).AsInteger(), 2);
    table->Columns(1).SetText(0, "3.5");
    EXPECT_EQ(table->Cells(1, 0).AsInteger(), 4);
    // Still, a value must fit in the cell.
    EXPECT_EQ(Message([&] { table->Columns(1).SetText(0, "1E12"); }),
              "Entry must be between -2147483648 and 2147483647.");
}

// Reading or writing a cell as the wrong type throws, and so does any index outside the table;
// CellExists answers the same question without throwing. SetMinRows(0) is refused normally, while
// during loading it throws nothing, and the test expects MinRows to read 1 afterwards.
TEST(GridTable, MisuseIsReported) {
    auto table = MixedTable();
    table->SetRowCount(1);
    EXPECT_EQ(Message([&] { table->Cells(1, 0).AsFloat(); }), "Data of wrong type");
    EXPECT_EQ(Message([&] { table->Cells(2, 0).SetAsInteger(1); }), "Data of wrong type");
    EXPECT_EQ(Message([&] { table->Cells(0, 0).AsTable(); }), "Data of wrong type");
    EXPECT_EQ(Message([&] { table->Cells(4, 0); }), "Index out of bounds");
    EXPECT_EQ(Message([&] { table->Cells(0, 1); }), "Index out of bounds");
    EXPECT_EQ(Message([&] { table->VisibleColumns(4); }), "Index out of bounds");
    EXPECT_EQ(Message([&] { table->SetMinRows(0); }), "Value must be greater than 0");
    table->BeginLoading();
    table->SetMinRows(0);
    table->EndLoading();
    EXPECT_EQ(table->MinRows(), 1);
    EXPECT_EQ(table->Cells(3, 0).AsText(), "x");
    EXPECT_TRUE(table->CellExists(3, 0));
    EXPECT_FALSE(table->CellExists(3, 1));
    EXPECT_FALSE(table->CellExists(-1, 0));
}

// Hiding column 1 leaves three visible columns, so visible index 1 is column 2. The header has as
// many lines as the visible column with the most caption lines: 3 from column 0, then 2 once
// column 0 is hidden. The units L2 read ft in system 1 and m in system 2.
TEST(GridTable, VisibleColumnsAndHeaderLines) {
    auto table = MixedTable();
    table->Columns(0).SetCaptions({"a", "b", "c"});
    table->Columns(1).SetVisible(false);
    table->Columns(2).SetCaptions({"one", "two"});
    EXPECT_EQ(table->VisibleColumnCount(), 3);
    EXPECT_EQ(&table->VisibleColumns(1), &table->Columns(2));
    EXPECT_EQ(table->HeaderLineCount(), 3);
    table->Columns(0).SetVisible(false);
    EXPECT_EQ(table->HeaderLineCount(), 2);
    // The last line of a float column carries its units and two blanks.
    EXPECT_EQ(table->Columns(2).GetCaptionLine(0), "one");
    EXPECT_EQ(table->Columns(2).GetCaptionLine(1), "two (ft)  ");
    table->SetUnits(2);
    EXPECT_EQ(table->Columns(2).GetCaptionLine(1), "two (m)  ");
}

// Automatic identifiers count up by one per table. Assigning an identifier already held by another
// table swaps the two: third held wanted, second took it, and third got second's former
// identifier. A negative identifier is ignored.
TEST(GridTable, IdentifiersAreAutomaticAndSwapWhenAssigned) {
    TGridTable first;
    TGridTable second;
    EXPECT_EQ(second.Identifier(), first.Identifier() + 1);
    const std::int32_t wanted = first.Identifier() + 1000;
    TGridTable third;
    third.SetIdentifier(wanted);
    const std::int32_t second_previous = second.Identifier();
    second.SetIdentifier(wanted);
    EXPECT_EQ(second.Identifier(), wanted);
    EXPECT_EQ(third.Identifier(), second_previous);  // took the other's previous identifier
    EXPECT_EQ(TGridTable::FindTable(wanted), &second);
    second.SetIdentifier(-3);  // ignored
    EXPECT_EQ(second.Identifier(), wanted);
}

// b is moved to another identifier, so only a carries id. Once a is destroyed, FindTable no longer
// finds it and gives nullptr.
TEST(GridTable, FindTableReturnsTheEarliestLiveTable) {
    auto a = std::make_unique<TGridTable>();
    const std::int32_t id = a->Identifier();
    TGridTable b;
    b.SetIdentifier(id + 5000);
    EXPECT_EQ(TGridTable::FindTable(id), a.get());
    a.reset();
    EXPECT_EQ(TGridTable::FindTable(id), nullptr);
}

// Row 2's choice is 1 by default, so its cell holds a table built from clay. Only the definition
// is copied: the two rows hold new defaults (0, not the template's 99), and shared in group is off
// even though the template's is on. Visibility and units are kept, and ParentRow is the one-based
// row number 3. The table gets its own identifier.
TEST(GridTable, NestedTablesFollowTheFirstColumnsChoice) {
    NestedFixture f;
    f.clay.SetRowCount(2);
    f.clay.Cells(0, 0).SetAsFloat(99);  // template rows are not copied
    f.clay.Columns(0).SetSharedInGroup(true);
    f.clay.Columns(1).SetVisible(false);
    f.layers.SetRowCount(3);
    TGridTable* nested = f.layers.Cells(2, 2).AsTable();
    ASSERT_NE(nested, nullptr);
    // The columns are copies of the template's definition, sharing in groups turned off.
    ASSERT_EQ(nested->ColumnCount(), 2);
    EXPECT_EQ(nested->Columns(1).Captions(), QStringList{"Cohesion"});
    EXPECT_FALSE(nested->Columns(0).SharedInGroup());
    EXPECT_FALSE(nested->Columns(1).Visible());
    EXPECT_EQ(static_cast<TFloatColumn&>(nested->Columns(1)).Units(), "F/L2^2");
    EXPECT_EQ(nested->Caption(), "Clay");
    EXPECT_EQ(nested->Comments(), "clay note");
    EXPECT_EQ(nested->TopLeft(), "TL");
    EXPECT_EQ(nested->MinRows(), 2);
    EXPECT_EQ(nested->MaxRows(), 2);
    EXPECT_EQ(nested->RowCount(), 2);
    EXPECT_EQ(nested->Cells(0, 0).AsFloat(), 0);
    EXPECT_EQ(nested->ParentRow(), 3);
    EXPECT_EQ(nested->OwnerTable(), &f.layers);
    EXPECT_NE(nested->Identifier(), f.clay.Identifier());

    // The same choice again neither rebuilds nor notifies.
    RecordingEditor editor(f.layers);
    editor.Attach();
    nested->Cells(1, 1).SetAsFloat(5);
    f.layers.Cells(0, 2).SetAsInteger(1);
    EXPECT_EQ(f.layers.Cells(2, 2).AsTable(), nested);
    EXPECT_TRUE(editor.cells_changed.empty());

    // Another choice discards the parameter table and its values.
    f.layers.Cells(0, 2).SetAsInteger(2);
    TGridTable* sand = f.layers.Cells(2, 2).AsTable();
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->Caption(), "Sand");
    EXPECT_EQ(sand->RowCount(), 3);
    EXPECT_EQ(sand->Cells(0, 2).AsFloat(), 30);
    // Only the enumeration cell is reported to the editor. The new sand table has three rows, with
    // the angle default 30.
    EXPECT_EQ(editor.cells_changed, (std::vector<std::pair<int, int>>{{0, 2}}));

    // A choice without a template (or out of range) holds no object.
    f.layers.Cells(0, 2).SetAsInteger(3);
    EXPECT_EQ(f.layers.Cells(2, 2).AsTable(), nullptr);
    f.layers.Cells(0, 2).SetAsInteger(17);
    EXPECT_EQ(f.layers.Cells(2, 2).AsTable(), nullptr);
}

// The title is the caption, two blanks and the row path, so the table of row 3 is titled Clay  3.
// Deleting row 0 renumbers it to 2 and sends its window the new title. Inserting a new row 0
// brings it back to 3 and gives the new row's table ParentRow 1.
TEST(GridTable, NestedTablesAreRenumberedAndTheirTitlesFollow) {
    NestedFixture f;
    f.layers.SetRowCount(3);
    TGridTable* third = f.layers.Cells(2, 2).AsTable();
    RecordingEditor nested_editor(*third);
    nested_editor.Attach();
    EXPECT_EQ(third->EditorTitle(), "Clay  3");
    f.layers.DeleteRows(0);
    EXPECT_EQ(third->ParentRow(), 2);
    ASSERT_FALSE(nested_editor.titles.empty());
    EXPECT_EQ(nested_editor.titles.back(), "Clay  2");
    f.layers.InsertRows(0);
    EXPECT_EQ(third->ParentRow(), 3);
    EXPECT_EQ(f.layers.Cells(2, 0).AsTable()->ParentRow(), 1);

    // Deleting the row frees its table, which tells its window.
    f.layers.DeleteRows(2);
    // After the insert the tracked table sits at index 2, so that deletion frees it.
    EXPECT_EQ(nested_editor.destroyed, 1);
}

// outer_template has at least four rows, so the outer table in row 2 of top holds an inner table
// in its row 4 (index 3). The path lists the one-based row at each level from the top, each after
// a blank. The top table's own path is empty.
TEST(GridTable, RowPathRunsFromTheOutermostTable) {
    NestedFixture f;
    TGridTable inner_template;
    inner_template.SetCaption("Inner");
    TDefinitionReader inner_columns =
        TDefinitionReader::FromText("1 2 ('v') True False False 'FLOATCOLUMN2' '' 0.0");
    inner_template.ReadColumns(inner_columns);
    // A template whose rows hold tables: the layer of row 2 holds a table whose row 4 holds one.
    TGridTable outer_template;
    outer_template.SetCaption("Outer");
    outer_template.SetMinRows(4);
    TDefinitionReader outer_columns = TDefinitionReader::FromText(
        QStringLiteral("1 3 ('t') True False 'FLEXCOLUMN2' (%1)").arg(inner_template.Identifier()));
    outer_template.ReadColumns(outer_columns);
    TGridTable top;
    TDefinitionReader top_columns = TDefinitionReader::FromText(
        QStringLiteral("1 3 ('t') True False 'FLEXCOLUMN2' (%1)").arg(outer_template.Identifier()));
    top.ReadColumns(top_columns);
    top.SetRowCount(2);
    TGridTable* inner = top.Cells(0, 1).AsTable()->Cells(0, 3).AsTable();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->RowPath(), " 2 4");
    EXPECT_EQ(inner->EditorTitle(), "Inner  2 4");
    EXPECT_EQ(top.RowPath(), "");
}

// The list length follows the enumeration's item count: 3, then shrunk to 1, then grown to 4. The
// added entry stands for no table with −1.
TEST(GridTable, TemplateListsFollowTheChoicesOfTheFirstColumn) {
    NestedFixture f;
    auto& list = static_cast<TTableColumn&>(f.layers.Columns(2)).Tables();
    EXPECT_EQ(list.Count(), 3);
    static_cast<TEnumColumn&>(f.layers.Columns(0)).SetItems({"Clay"});
    EXPECT_EQ(list.Count(), 1);
    static_cast<TEnumColumn&>(f.layers.Columns(0)).SetItems({"Clay", "Sand", "Rock", "Silt"});
    ASSERT_EQ(list.Count(), 4);
    EXPECT_FALSE(list.Entry(3).identifier);  // appended entries stand for no table
    EXPECT_EQ(list.Entry(3).value, -1);
}

// The identifier is moved off the automatic sequence before the definition names it, and the
// nested cell must then hold nothing rather than a table of its own kind.
TEST(GridTable, TemplateThatWouldNestWithoutEndGivesNoTable) {
    // A definition whose nested-table column names its own table as the template.
    TGridTable table;
    table.SetIdentifier(table.Identifier() + 7000);
    TDefinitionReader reader = TDefinitionReader::FromText(
        QStringLiteral("1 3 ('t') True False 'FLEXCOLUMN2' (%1)").arg(table.Identifier()));
    table.ReadColumns(reader);
    table.SetRowCount(1);
    EXPECT_EQ(table.Cells(0, 0).AsTable(), nullptr);
}

TEST(GridTable, RowsWithoutTemplateTakeObjectsFromTheEvents) {
    // The counter is static because the local Marker type cannot refer to the enclosing function's
    // automatic variables. It counts live objects so that each freeing can be checked.
    static int live = 0;
    struct Marker : TRowObject {
        Marker() { ++live; }
        ~Marker() override { --live; }
        int row = -1;
    };
    NestedFixture f;
    std::vector<int> init_choices;
    // OnInitRow runs for a row whose choice has no template and supplies its object. Rows 0 and 1
    // got clay tables when they were created, so the only recorded choice is 3.
    f.layers.OnInitRow = [&](TGridTable& sender, int col, int, int choice,
                             std::unique_ptr<TRowObject>& data) {
        EXPECT_EQ(&sender, &f.layers);
        EXPECT_EQ(col, 2);
        init_choices.push_back(choice);
        data = std::make_unique<Marker>();
    };
    // OnSetRow is told the row an object is placed at, and again whenever that row moves.
    f.layers.OnSetRow = [](TGridTable&, int, TRowObject* data, int row) {
        static_cast<Marker*>(data)->row = row;
    };
    f.layers.OnGetButtonCaption = [](TGridTable&, int, int, TRowObject*, QString& caption) {
        caption = "custom";
    };
    f.layers.SetRowCount(2);
    f.layers.Cells(0, 1).SetAsInteger(3);  // "Unknown": no template
    EXPECT_EQ(init_choices, std::vector<int>{3});
    auto* marker = static_cast<Marker*>(f.layers.Columns(2).GetObject(1));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->row, 1);
    EXPECT_EQ(Message([&] { f.layers.Cells(2, 1).AsTable(); }), "Data of wrong type");
    auto& column = static_cast<TTableColumn&>(f.layers.Columns(2));
    // The caption is the one-based row, a colon, and then either the event's text or, for a
    // templated row, the template's caption.
    EXPECT_EQ(column.ButtonCaption(1), "2: custom");
    EXPECT_EQ(column.ButtonCaption(0), "1: Clay");
    f.layers.InsertRows(0);
    EXPECT_EQ(marker->row, 2);  // moved down, told by OnSetRow

    EXPECT_EQ(live, 1);

    // An OnSetRow that fails frees the new object and passes the error on; the row keeps what
    // it held.
    f.layers.OnSetRow = [](TGridTable&, int, TRowObject*, int) { throw ETableError("refused"); };
    // Traced: after the refusal, live stays 1 and row 0 still holds its clay table. Setting the
    // row count to 0 then frees the remaining Marker.
    EXPECT_EQ(Message([&] { f.layers.Cells(0, 0).SetAsInteger(3); }), "refused");
    EXPECT_EQ(live, 1);
    EXPECT_EQ(f.layers.Cells(2, 0).AsTable()->Caption(), "Clay");
    f.layers.SetRowCount(0);
    EXPECT_EQ(live, 0);
}

// Traced: 10 ft becomes 10 / 3.280839895 m, and 120 lbs/ft^3 becomes 120 × 3.280839895³ /
// 224.8089237 in system 2. The nested clay table is converted along with its owner, and the editor
// hears one whole-table change.
TEST(GridTable, UnitsConvertBetweenEnglishAndSiOnly) {
    NestedFixture f;
    f.layers.SetRowCount(1);
    f.layers.Cells(1, 0).SetAsFloat(10);  // "L2": feet
    TGridTable* clay = f.layers.Cells(2, 0).AsTable();
    clay->Cells(0, 0).SetAsFloat(120);  // "F/L2^3": pounds per cubic foot
    RecordingEditor editor(f.layers);
    editor.Attach();

    f.layers.SetUnits(2);
    EXPECT_EQ(f.layers.Units(), 2);
    EXPECT_EQ(clay->Units(), 2);
    const long double ft = 3.280839895L;
    EXPECT_NEAR(static_cast<double>(f.layers.Cells(1, 0).AsFloat()), static_cast<double>(10 / ft),
                1e-12);
    EXPECT_NEAR(static_cast<double>(clay->Cells(0, 0).AsFloat()),
                static_cast<double>(120 * ft * ft * ft / 224.8089237L), 1e-12);
    EXPECT_EQ(editor.rows_changed, 1);
    // A nested table created now takes the owner's system.
    f.layers.AddRows();
    EXPECT_EQ(f.layers.Cells(2, 1).AsTable()->Units(), 2);

    f.layers.SetUnits(2);  // the current system: nothing
    // The count of 2 comes from the AddRows above; setting the current system again added nothing.
    EXPECT_EQ(editor.rows_changed, 2);

    // System 1 restores the original values. System 3 converts nothing, so 10 stays 10 going to it
    // and again leaving it for system 2.
    f.layers.SetUnits(1);
    EXPECT_NEAR(static_cast<double>(f.layers.Cells(1, 0).AsFloat()), 10.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(clay->Cells(0, 0).AsFloat()), 120.0, 1e-12);
    f.layers.SetUnits(3);
    EXPECT_NEAR(static_cast<double>(f.layers.Cells(1, 0).AsFloat()), 10.0, 1e-12);
    f.layers.SetUnits(2);
    EXPECT_NEAR(static_cast<double>(f.layers.Cells(1, 0).AsFloat()), 10.0, 1e-12);
}

// L1 is converted. An empty units string and an unrecognised one are left alone; their captions
// show no units, or the string as it stands.
TEST(GridTable, UnitsLeaveColumnsWithoutConvertibleUnitsAlone) {
    TGridTable table;
    TDefinitionReader reader = TDefinitionReader::FromText(
        "3 2 ('a') True False False 'FLOATCOLUMN2' 'L1' 0.0"
        " 2 ('b') True False False 'FLOATCOLUMN2' '' 0.0"
        " 2 ('c') True False False 'FLOATCOLUMN2' 'SEE NOTES' 0.0");
    table.ReadColumns(reader);
    table.SetRowCount(2);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 2; ++r) {
            table.Cells(c, r).SetAsFloat(10);
        }
    }
    RecordingEditor editor(table);
    editor.Attach();
    table.SetUnits(2);
    for (int r = 0; r < 2; ++r) {
        // Inches to millimetres with the listed factor of "L1": 10 / 0.03937007874.
        EXPECT_NEAR(static_cast<double>(table.Cells(0, r).AsFloat()), 254.000000001016, 1e-9);
        EXPECT_EQ(table.Cells(1, r).AsFloat(), 10);
        EXPECT_EQ(table.Cells(2, r).AsFloat(), 10);
    }
    // Every converted cell is shown again, then the whole table once.
    EXPECT_EQ(editor.cells_changed,
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(editor.rows_changed, 1);
    EXPECT_EQ(table.Columns(0).GetCaptionLine(0), "a (mm)  ");
    EXPECT_EQ(table.Columns(1).GetCaptionLine(0), "b");
    EXPECT_EQ(table.Columns(2).GetCaptionLine(0), "c (SEE NOTES)  ");
}

TEST(GridTable, ReadingADefinitionTellsTheEditorOnceAfterTheLastColumn) {
    TGridTable table;
    RecordingEditor editor(table);
    editor.Attach();
    TDefinitionReader reader =
        TDefinitionReader::FromText("2 1 ('n') True False 0 0 9 4 ('s') True False '' 0.0");
    table.ReadColumns(reader);
    EXPECT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(editor.rows_changed, 1);
}

// Row 1 holds a Marker from OnInitRow and row 0 holds a clay table. The calls must arrive in this
// order with column 2, row 1 and the marker. IsChanged asks and gets true, the Marker's start
// value. ResetChanged resets, and IsChanged asks again. CloseEditor hides, SetUnits passes 2, and
// the button click is forwarded. The clay table gets the units directly.
TEST(GridTable, RowObjectsThatAreNotTablesAreReachedThroughTheEvents) {
    struct Marker : TRowObject {
        bool changed = true;
    };
    struct Call {
        const char* event;
        int col;
        int row;
        TRowObject* data;
        int value;
        bool operator==(const Call&) const = default;
    };
    NestedFixture f;
    std::vector<Call> calls;
    f.layers.OnInitRow = [](TGridTable&, int, int, int, std::unique_ptr<TRowObject>& data) {
        data = std::make_unique<Marker>();
    };
    f.layers.OnGetChanged = [&](TGridTable&, int col, int row, TRowObject* data, bool& changed) {
        calls.push_back({"changed?", col, row, data, 0});
        changed = static_cast<Marker*>(data)->changed;
    };
    f.layers.OnResetChanged = [&](TGridTable&, int col, int row, TRowObject* data) {
        calls.push_back({"reset", col, row, data, 0});
        static_cast<Marker*>(data)->changed = false;
    };
    f.layers.OnHide = [&](TGridTable&, int col, int row, TRowObject* data) {
        calls.push_back({"hide", col, row, data, 0});
    };
    f.layers.OnSetUnits = [&](TGridTable&, int col, int row, TRowObject* data, int value) {
        calls.push_back({"units", col, row, data, value});
    };
    f.layers.OnButtonClick = [&](TGridTable&, int col, int row, TRowObject* data) {
        calls.push_back({"click", col, row, data, 0});
    };
    f.layers.SetRowCount(2);
    f.layers.Cells(0, 1).SetAsInteger(3);  // row 1: no template, an object of the program's own
    TRowObject* marker = f.layers.Columns(2).GetObject(1);
    ASSERT_NE(marker, nullptr);
    TGridTable* clay = f.layers.Cells(2, 0).AsTable();  // row 0 keeps its table

    EXPECT_TRUE(f.layers.IsChanged());
    f.layers.ResetChanged();
    EXPECT_FALSE(f.layers.IsChanged());
    f.layers.CloseEditor();
    f.layers.SetUnits(2);
    static_cast<TTableColumn&>(f.layers.Columns(2)).ButtonClicked(1);
    const std::vector<Call> expected = {
        {"changed?", 2, 1, marker, 0}, {"reset", 2, 1, marker, 0}, {"changed?", 2, 1, marker, 0},
        {"hide", 2, 1, marker, 0},     {"units", 2, 1, marker, 2}, {"click", 2, 1, marker, 0},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(clay->Units(), 2);  // the nested table is told directly, not through the event
}

// A change inside a nested table makes its owner changed, and resetting the owner resets the
// nested table too.
TEST(GridTable, ChangesOfNestedTablesCountForTheirOwner) {
    NestedFixture f;
    f.layers.SetRowCount(2);
    EXPECT_FALSE(f.layers.IsChanged());
    f.layers.Cells(2, 1).AsTable()->SetChanged(true);
    EXPECT_TRUE(f.layers.IsChanged());
    f.layers.ResetChanged();
    EXPECT_FALSE(f.layers.IsChanged());
    EXPECT_FALSE(f.layers.Cells(2, 1).AsTable()->IsChanged());
    f.layers.SetChanged(true);
    EXPECT_TRUE(f.layers.IsChanged());
    f.layers.SetChanged(false);
    EXPECT_FALSE(f.layers.IsChanged());
}

// The factory is a field of the shared plain family, so it is saved here and restored at the end.
// Show makes the window once and shows it twice. ShowModal on the nested table makes a second,
// modal window. CloseEditor on the owner closes both windows and clears both Editor pointers.
TEST(GridTable, EditorWindowIsCreatedOnceShownAndClosedWithNestedOnes) {
    NestedFixture f;
    f.layers.SetRowCount(1);
    TGridTable* nested = f.layers.Cells(2, 0).AsTable();
    std::vector<std::unique_ptr<RecordingEditor>> windows;
    TTableFamily& family = TGridTable::PlainFamily();
    const TTableEditorFactory saved = family.editor_factory;
    family.editor_factory = [&](TGridTable& table, bool modal) {
        windows.push_back(std::make_unique<RecordingEditor>(table, modal));
        return windows.back().get();
    };
    f.layers.Show();
    f.layers.Show();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->shown, 2);
    EXPECT_EQ(f.layers.Editor(), windows[0].get());
    EXPECT_FALSE(windows[0]->IsModal());
    nested->ShowModal();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_TRUE(windows[1]->IsModal());

    f.layers.CloseEditor();
    EXPECT_EQ(windows[0]->closed, 1);
    EXPECT_EQ(windows[1]->closed, 1);
    EXPECT_EQ(f.layers.Editor(), nullptr);
    EXPECT_EQ(nested->Editor(), nullptr);

    // The button of a row opens its nested table as a child window from a modeless editor and
    // modally from a modal one.
    auto& buttons = static_cast<TTableColumn&>(f.layers.Columns(2));
    // Windows 2 and 3 are the owner's and the nested table's. After the modal reopen they are
    // windows 4 and 5.
    f.layers.Show();
    buttons.ButtonClicked(0);
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(nested->Editor(), windows[3].get());
    EXPECT_FALSE(windows[3]->IsModal());
    f.layers.CloseEditor();
    f.layers.ShowModal();
    buttons.ButtonClicked(0);
    ASSERT_EQ(windows.size(), 6u);
    EXPECT_EQ(nested->Editor(), windows[5].get());
    EXPECT_TRUE(windows[5]->IsModal());
    f.layers.CloseEditor();

    // A table without a visible column has no window.
    TGridTable empty;
    empty.Show();
    EXPECT_EQ(windows.size(), 6u);
    family.editor_factory = saved;
}

// SetAsFloat and SetText both report their cell. After DetachEditor, neither cell writes nor
// AddRows reach the recorder.
TEST(GridTable, AttachedEditorHearsCellChangesUntilDetached) {
    auto table = MixedTable();
    table->SetRowCount(2);
    RecordingEditor editor(*table);
    editor.Attach();
    table->Cells(2, 1).SetAsFloat(4);
    table->Columns(3).SetText(0, "y");
    EXPECT_EQ(editor.cells_changed, (std::vector<std::pair<int, int>>{{2, 1}, {3, 0}}));
    table->DetachEditor();
    table->Cells(2, 0).SetAsFloat(4);
    table->AddRows();
    EXPECT_EQ(editor.cells_changed.size(), 2u);
    EXPECT_EQ(editor.rows_changed, 0);
}

// Destroying the table reports to the attached editor exactly once.
TEST(GridTable, DestroyingATableTellsItsWindow) {
    auto table = MixedTable();
    RecordingEditor editor(*table);
    editor.Attach();
    table.reset();
    EXPECT_EQ(editor.destroyed, 1);
}

// The first column is marked top-depth, so row r's bottom and row r+1's top are one value. The top
// of row 0 and the bottom of the last row have no neighbour and keep the defaults −1 and −2.
TEST(GridTable, TopAndBottomColumnsKeepRowsContiguous) {
    TGridTable table;
    TDefinitionReader reader = TDefinitionReader::FromText(
        "2 2 ('Top') True False True 'FLOATCOLUMN2' '' -1.0"
        " 2 ('Bottom') True False False 'FLOATCOLUMN2' '' -2.0");
    table.ReadColumns(reader);
    table.SetRowCount(3);
    EXPECT_EQ(table.Cells(0, 0).AsFloat(), -1);  // no previous row: the default
    EXPECT_EQ(table.Cells(1, 2).AsFloat(), -2);  // no following row: the default
    table.Cells(1, 0).SetAsFloat(10);            // bottom of row 0 is the top of row 1
    EXPECT_EQ(table.Cells(0, 1).AsFloat(), 10);
    table.Cells(0, 2).SetAsFloat(20);  // top of row 2 is the bottom of row 1
    EXPECT_EQ(table.Cells(1, 1).AsFloat(), 20);

    table.InsertRows(1);  // new row 1 spans from 10 to the top of the old row 1
    EXPECT_EQ(table.Cells(0, 1).AsFloat(), 10);
    EXPECT_EQ(table.Cells(1, 1).AsFloat(), 10);
    table.Cells(1, 1).SetAsFloat(15);
    EXPECT_EQ(table.Cells(0, 2).AsFloat(), 15);

    table.DeleteRows(1);  // the row after the gap starts where the row before it ends
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cells(0, 1).AsFloat(), 10);

    // A top-depth column followed by an integer column is accepted when read, but setting a row
    // count then throws.
    TGridTable bad;
    TDefinitionReader bad_reader = TDefinitionReader::FromText(
        "2 2 ('Top') True False True 'FLOATCOLUMN2' '' 0.0 1 ('n') True False 0 0 9");
    bad.ReadColumns(bad_reader);
    EXPECT_EQ(Message([&] { bad.SetRowCount(1); }),
              "If column if a topdepth then the next column must be a float column");
}

// Before allocation the control counts equal the row count, 4, and a float column has none.
// Allocating from top row 1 for 2 rows gives controls for rows 1 and 2, so Controls(1) is row 2.
// The combo and the button caption follow the cell both ways. Focus on the combo asks the editor
// to focus cell (0, 2).
TEST(GridTable, ControlsOverTheCells) {
    TestApplication();
    NestedFixture f;
    f.layers.SetRowCount(4);
    QWidget window;
    RecordingEditor editor(f.layers);
    editor.Attach(&window);
    auto& kinds = static_cast<TEnumColumn&>(f.layers.Columns(0));
    auto& buttons = static_cast<TTableColumn&>(f.layers.Columns(2));
    EXPECT_EQ(kinds.ControlCount(), 4);
    EXPECT_EQ(buttons.ControlCount(), 4);
    EXPECT_FALSE(f.layers.Columns(1).HasControls());

    kinds.AllocateControls(&window, 1, 2);
    buttons.AllocateControls(&window, 1, 2);
    ASSERT_EQ(kinds.ControlCount(), 2);
    auto* combo = static_cast<QComboBox*>(kinds.Controls(1));  // row 2
    EXPECT_FALSE(combo->isVisibleTo(&window));                 // until the editor places it
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 0);
    f.layers.Cells(0, 2).SetAsInteger(2);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(static_cast<QPushButton*>(buttons.Controls(1))->text(), "3: Sand");
    emit combo->activated(0);  // the user picks the first choice
    EXPECT_EQ(f.layers.Cells(0, 2).AsInteger(), 1);
    EXPECT_EQ(static_cast<QPushButton*>(buttons.Controls(1))->text(), "3: Clay");
    QFocusEvent focus_in(QEvent::FocusIn);
    QApplication::sendEvent(combo, &focus_in);
    EXPECT_EQ(editor.focus_requests, (std::vector<std::pair<int, int>>{{0, 2}}));

    QWidget other;
    // The checks: top row 4 is past the last row, 3; 3 + 2 exceeds 4 rows; a count of 0; a null
    // parent; and a parent other than the one already used. The two column kinds word that last
    // message differently.
    EXPECT_EQ(Message([&] { buttons.AllocateControls(&window, 4, 1); }), "ATopRow 4");
    EXPECT_EQ(Message([&] { buttons.AllocateControls(&window, 3, 2); }), "ACount 2");
    EXPECT_EQ(Message([&] { buttons.AllocateControls(&window, 0, 0); }), "ACount 0");
    EXPECT_EQ(Message([&] { buttons.AllocateControls(nullptr, 0, 1); }), "null parent");
    EXPECT_EQ(Message([&] { buttons.AllocateControls(&other, 0, 1); }),
              "Attempt to change parent with controls already allocated");
    EXPECT_EQ(Message([&] { kinds.AllocateControls(nullptr, 0, 1); }), "null parent");
    EXPECT_EQ(Message([&] { kinds.AllocateControls(&other, 0, 1); }),
              "Error attempt to change parent with controls already allocated");

    // Detaching the editor drops every control.
    f.layers.DetachEditor();
    EXPECT_EQ(kinds.ControlCount(), 0);
    EXPECT_EQ(buttons.ControlCount(), 0);
}

// At 96 pixels per inch, an enumeration column is 1.5 × 96 = 144, a nested-table column 192, a
// string column its own 2.5 inches = 240, and a number column 48. A caption wider than that sets
// the width instead, measured with two blanks added.
TEST(GridTable, MinimumColumnWidths) {
    TestApplication();
    NestedFixture f;
    TGridTable strings;
    TDefinitionReader reader =
        TDefinitionReader::FromText("2 4 ('s') True False '' 2.5 1 ('i') True False 0 0 1");
    strings.ReadColumns(reader);
    const QFontMetrics metrics(QApplication::font());
    const int p = 96;
    EXPECT_EQ(f.layers.Columns(0).MinWidth(metrics, p), 144);  // enumeration: 1.5 inches
    EXPECT_EQ(f.layers.Columns(2).MinWidth(metrics, p), 192);  // nested tables: 2 inches
    EXPECT_EQ(strings.Columns(0).MinWidth(metrics, p), 240);   // its own width, 2.5 inches
    EXPECT_EQ(strings.Columns(1).MinWidth(metrics, p), 48);    // numbers: half an inch
    const QString wide = QString(60, u'W');
    strings.Columns(1).SetCaptions({wide});
    EXPECT_EQ(strings.Columns(1).MinWidth(metrics, p),
              metrics.horizontalAdvance(wide + QStringLiteral("  ")));
}

}  // namespace
