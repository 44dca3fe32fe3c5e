// The `Col` definition stream: its notation, reading and writing both tag forms, and its errors.
#include <gtest/gtest.h>

#include <algorithm>

#include "TDefinitionStream.h"
#include "TGridTable.h"
#include "TGridTableChart.h"
#include "TProblemTables.h"
#include "TableErrors.h"

namespace {

// Runs one read and returns the error's message, or the marker (read) when nothing was thrown.
// Columns read before the error remain in the table, as the partly case shows.
QString ReadError(TGridTable& table, const QString& text) {
    try {
        TDefinitionReader reader = TDefinitionReader::FromText(text);
        table.ReadColumns(reader);
    } catch (const ETableError& e) {
        return e.Message();
    }
    return QStringLiteral("(read)");
}

// Serialises the table's columns back to text, so a read can be compared with its round trip.
QString Written(const TGridTable& table) {
    TDefinitionWriter writer;
    table.WriteColumns(writer);
    return writer.ToText();
}

// The tokens are the column count, the kind code (1, read here as an integer column), the caption
// list, visible, shared in group, then default, minimum and maximum. Writing must give back the
// identical text.
TEST(DefinitionStream, IntegerColumnInTheListingNotation) {
    TGridTable table;
    TDefinitionReader reader =
        TDefinitionReader::FromText("1 1 ('From Node No. (Start)') True False 0 0 2147483600");
    table.ReadColumns(reader);
    auto& column = static_cast<TIntColumn&>(table.Columns(0));
    EXPECT_EQ(column.Captions(), QStringList{"From Node No. (Start)"});
    EXPECT_TRUE(column.Visible());
    EXPECT_FALSE(column.SharedInGroup());
    EXPECT_EQ(column.Default(), 0);
    EXPECT_EQ(column.MinValue(), 0);
    EXPECT_EQ(column.MaxValue(), 2147483600);
    EXPECT_EQ(Written(table), "1 1 ('From Node No. (Start)') True False 0 0 2147483600");
}

// Strings are quoted with single quotes, with an inner quote doubled and blanks kept. Floats
// always carry a decimal point, so 2 is written 2.0. An unclosed quote and a bare word are both
// refused by FromText itself, before any column is read.
TEST(DefinitionStream, TextNotationKeepsQuotesBlanksAndEmptyLines) {
    TDefinitionWriter writer;
    writer.WriteStrings({"it's", "  two  ", ""});
    writer.WriteFloat(1.5L);
    writer.WriteFloat(2);
    writer.WriteBoolean(true);
    EXPECT_EQ(writer.ToText(), "('it''s' '  two  ' '') 1.5 2.0 True");
    TDefinitionReader reader = TDefinitionReader::FromText(writer.ToText());
    EXPECT_EQ(reader.ReadStrings(), (QStringList{"it's", "  two  ", ""}));
    EXPECT_EQ(reader.ReadFloat(), 1.5L);
    EXPECT_EQ(reader.ReadFloat(), 2.0L);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(TDefinitionReader::FromText("('open"), ETableError);
    EXPECT_THROW(TDefinitionReader::FromText("1 what"), ETableError);
}

// In the older form the string after the top-depth flag is the units, not a tag, and no default
// follows, so the default reads as 0. Writing inserts the FLOATCOLUMN2 tag and appends the default
// 0.0.
TEST(DefinitionStream, OlderFloatTagIsTheUnitsAndWritingGivesTheCurrentForm) {
    TGridTable table;
    TDefinitionReader reader = TDefinitionReader::FromText("1 2 ('Depth') True False False 'L2'");
    table.ReadColumns(reader);
    auto& column = static_cast<TFloatColumn&>(table.Columns(0));
    EXPECT_EQ(column.Units(), "L2");
    EXPECT_EQ(column.Default(), 0);
    EXPECT_FALSE(column.TopDepth());
    EXPECT_EQ(Written(table), "1 2 ('Depth') True False False 'FLOATCOLUMN2' 'L2' 0.0");
}

// In the older FLEXCOLUMN form a single number, 5 here, follows the tag. Each of the three choices
// of the enumeration column before it gets an entry.
TEST(DefinitionStream, OlderNestedTableTagFillsOneEntryPerChoice) {
    const QString text =
        "2 0 ('Type') True False ('A' 'B' 'C') 3 ('Edit') True False 'FLEXCOLUMN' 5";
    for (bool hardwired : {false, true}) {
        SCOPED_TRACE(hardwired);
        TGridTable table;
        table.SetHardwiredButton(hardwired);
        TDefinitionReader reader = TDefinitionReader::FromText(text);
        table.ReadColumns(reader);
        const TGridTableList& list = static_cast<TTableColumn&>(table.Columns(1)).Tables();
        ASSERT_EQ(list.Count(), 3);
        for (int k = 0; k < 3; ++k) {
            // Hardwired: registry position 5 for every choice; else the choice number as
            // identifier.
            EXPECT_EQ(list.Entry(k).identifier, !hardwired);
            EXPECT_EQ(list.Entry(k).value, hardwired ? 5 : k + 1);
        }
    }
    // Without an enumeration first column: the single registry position, resolved to the table
    // at that place of the registry.
    TGridTable target;
    // The position is the target's index in the family's table list, found by pointer comparison.
    const TTableFamily& family = TGridTable::PlainFamily();
    const auto position =
        std::find(family.tables.begin(), family.tables.end(), &target) - family.tables.begin();
    TGridTable single;
    TDefinitionReader reader = TDefinitionReader::FromText(
        QStringLiteral("1 3 ('Edit') True False 'OLD' %1").arg(position));
    single.ReadColumns(reader);
    const TGridTableList& list = static_cast<TTableColumn&>(single.Columns(0)).Tables();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Entry(0).identifier);
    EXPECT_EQ(list.Entry(0).value, position);
    EXPECT_EQ(list.Resolve(family, 0), &target);
    // Writing gives the current form with the identifier of that table.
    EXPECT_EQ(
        Written(single),
        QStringLiteral("1 3 ('Edit') True False 'FLEXCOLUMN2' (%1)").arg(target.Identifier()));
}

// In the FLEXCOLUMN2 form a bracketed list gives one identifier per choice, with −1 standing for
// no table. The list must be written back exactly, the −1 included.
TEST(DefinitionStream, NestedTableColumnWritesTheIdentifiersItResolvesTo) {
    TGridTable target;
    target.SetIdentifier(target.Identifier() + 9000);
    TGridTable table;
    TDefinitionReader reader = TDefinitionReader::FromText(
        QStringLiteral("2 0 ('T') True False ('A' 'B') 3 ('E') True False 'FLEXCOLUMN2' (%1 -1)")
            .arg(target.Identifier()));
    table.ReadColumns(reader);
    EXPECT_EQ(Written(table),
              QStringLiteral("2 0 ('T') True False ('A' 'B') 3 ('E') True False 'FLEXCOLUMN2' "
                             "(%1 -1)")
                  .arg(target.Identifier()));
}

// Each table of the problem is written, read into a fresh table of the same class, and written
// again. Chart tables need a TGridTableChart copy, since their text carries graphic parameters
// after the columns. The reader must be used up, and kinds and captions must match column by
// column.
TEST(DefinitionStream, EveryProblemTableWritesWhatItReads) {
    TProblemTables tables;
    for (TGridTable* table : tables.AllTables()) {
        SCOPED_TRACE(table->Caption().toStdString());
        const QString text = Written(*table);
        std::unique_ptr<TGridTable> copy;
        if (dynamic_cast<TGridTableChart*>(table)) {
            copy = std::make_unique<TGridTableChart>();
        } else {
            copy = std::make_unique<TGridTable>();
        }
        TDefinitionReader reader = TDefinitionReader::FromText(text);
        copy->ReadColumns(reader);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(Written(*copy), text);
        ASSERT_EQ(copy->ColumnCount(), table->ColumnCount());
        for (int c = 0; c < table->ColumnCount(); ++c) {
            EXPECT_EQ(copy->Columns(c).Kind(), table->Columns(c).Kind());
            EXPECT_EQ(copy->Columns(c).Captions(), table->Columns(c).Captions());
        }
    }
}

// The count must be a non-negative integer, so an empty text, a quoted string and −1 all fail at
// it. An unknown kind code, 9 here, fails before the column is created, so the table stays empty.
TEST(DefinitionStream, ReadingErrors) {
    TGridTable table;
    EXPECT_EQ(ReadError(table, ""), "Error reading column count");
    EXPECT_EQ(ReadError(table, "'three'"), "Error reading column count");
    EXPECT_EQ(ReadError(table, "-1"), "Error reading column count");
    EXPECT_EQ(ReadError(table, "1 9 ('x') True False"), "Error Column Class not defined");
    EXPECT_EQ(table.ColumnCount(), 0);

    // The second column is broken: the first stays, the broken one is not added.
    TGridTable partly;
    // Here the second column's shared-in-group flag is a string. The message names the column by
    // its zero-based index, 1.
    const QString message =
        ReadError(partly, "2 1 ('A') True False 0 0 10 2 ('B') True 'not a Boolean'");
    EXPECT_TRUE(message.startsWith("Error occured when creating column 1: "))
        << message.toStdString();
    EXPECT_EQ(partly.ColumnCount(), 1);

    // A string column, kind 4, expects a default and a width. With the width missing the read
    // fails on column 0, and no column is added.
    TGridTable truncated;
    EXPECT_TRUE(ReadError(truncated, "1 4 ('s') True False 'default'")
                    .startsWith("Error occured when creating column 0: "));
    EXPECT_EQ(truncated.ColumnCount(), 0);
}

// After the columns, a chart table reads its graphic parameters: show graph, alternate drawing,
// the x and y column indexes, and two further integers. With only three values after the column,
// the read fails with its own message.
TEST(DefinitionStream, ChartedTablesCarryTheGraphicParameters) {
    TGridTableChart chart;
    TDefinitionReader reader = TDefinitionReader::FromText(
        "2 2 ('y') True False False 'FLOATCOLUMN2' 'L' 0.0"
        " 2 ('p') True False False 'FLOATCOLUMN2' 'F/L' 0.0 True False 0 1 0 0");
    chart.ReadColumns(reader);
    EXPECT_TRUE(chart.Graph().ShowGraph);
    EXPECT_FALSE(chart.Graph().AlternateDrawing);
    EXPECT_EQ(chart.Graph().XColumn, 0);
    EXPECT_EQ(chart.Graph().YColumn, 1);
    EXPECT_TRUE(Written(chart).endsWith("0.0 True False 0 1 0 0"));

    TGridTableChart missing;
    EXPECT_EQ(ReadError(missing, "1 1 ('n') True False 0 0 1 True False 0"),
              "Error reading graphic parameters");
}

// Traced: the standard kinds include the nested-table kind but not 5. With kind 7 still
// registered, UnregisterStandardKinds throws. Yet once kind 7 alone is removed the registry is
// empty, so the failed call had already removed the standard kinds, and a second call on the empty
// registry succeeds.
TEST(DefinitionStream, ColumnKindRegistryMustBeEmptyAtShutdown) {
    TColumnKindRegistry kinds;
    kinds.RegisterStandardKinds();
    EXPECT_NE(kinds.Find(kTableColumn), nullptr);
    EXPECT_EQ(kinds.Find(5), nullptr);
    kinds.Register(7, &TIntColumn::Load);
    try {
        kinds.UnregisterStandardKinds();
        ADD_FAILURE() << "no error";
    } catch (const ETableError& e) {
        EXPECT_EQ(e.Message(), "Column Type list not empty");
    }
    kinds.Unregister(7);
    EXPECT_TRUE(kinds.Empty());
    EXPECT_NO_THROW(kinds.UnregisterStandardKinds());
}

}  // namespace
