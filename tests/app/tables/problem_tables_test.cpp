// The problem's table definitions against the listing of the tables.
#include <gtest/gtest.h>

#include "TProblemTables.h"

TEST(ProblemTables, NewSoilRowHoldsClayTableThenSand) {
    TProblemTables tables;
    TGridTable& soil = tables.NewSoil();
    soil.SetRowCount(2);
    TGridTable* nested = soil.Cells(2, 1).AsTable();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Caption(), "Clay");
    EXPECT_EQ(nested->RowCount(), 2);
    EXPECT_EQ(nested->ParentRow(), 2);
    soil.Cells(0, 1).SetAsInteger(4);
    nested = soil.Cells(2, 1).AsTable();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Caption(), "Sand");
    EXPECT_EQ(nested->ColumnCount(), 3);
}
