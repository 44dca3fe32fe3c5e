// The table editor window's size arithmetic: grid width and height, and the snapped window size
// for a border drag. Expected values are worked out by hand in the comments.
#include <gtest/gtest.h>

#include "TableErrors.h"
#include "TableFormLayout.h"

namespace {

using TableFormLayout::Edges;
using TableFormLayout::GridCells;
using TableFormLayout::SnapInput;
using TableFormLayout::SnapResult;

// A window with frame 10 × 30, M = 4, the three buttons spanning 200 pixels at 25 pixels high, no
// text, no picture; a grid of a fixed column 40 wide and three columns 100 wide (pitches 41 and
// 101), rows 24 high (pitch 25), one header row, 15 data rows, scroll bars 16 thick; showing all
// three columns and rows 1 … 10.
//   Width without scrollable columns: 10 + 2·4 + 3 + 41 = 62; all columns 62 + 3·101 = 365;
//   with a vertical bar 381; minimum 10 + 2·4 + 200 = 218.
//   Height without rows: 30 + 2·4 + 5 + (4 + 25) = 72; all 16 rows 72 + 400 = 472; + 16 with a
//   horizontal bar. The current window (V = 10, vertical bar) is 381 × 347.
SnapInput Base() {
    SnapInput in;
    in.frame = QSize(10, 30);
    in.margin = 4;
    in.buttons_visible = true;
    in.button_span = 200;
    in.button_height = 25;
    in.cells.column_widths = {40, 100, 100, 100};
    in.cells.row_height = 24;
    in.cells.header_rows = 1;
    in.cells.data_rows = 15;
    in.vertical_bar_width = 16;
    in.horizontal_bar_height = 16;
    in.left_column = 1;
    in.top_row = 1;
    in.visible_columns = 3;
    in.visible_rows = 10;
    return in;
}

Edges Dragged(bool left, bool top, bool right, bool bottom) {
    Edges edges;
    edges.left = left;
    edges.top = top;
    edges.right = right;
    edges.bottom = bottom;
    return edges;
}

struct SnapCase {
    const char* name;
    SnapInput input;
    SnapResult expected;
};

std::vector<SnapCase> Cases() {
    std::vector<SnapCase> cases;
    {
        // Bottom edge up to 365 × 300. (1) 365 × 472: 365 · 172 = 62780. (2) rows from 72 + 2·25
        // = 122 while ≤ 300: 7 more, V = 8, 381 × 297: 381 · 300 − 365 · 300 = 4800. (3) current
        // columns, all rows, horizontal bar: 365 × 488: 68620. (4) 381 wide, rows from 88 + 50 =
        // 138: 6 more, V = 7, 381 × 288: 4800 — equal to (2), which comes first.
        SnapInput in = Base();
        in.proposed = QSize(365, 300);
        in.dragged = Dragged(false, false, false, true);
        cases.push_back({"BottomEdgeUpFitsEightRowsWithScrollBar", in,
                         SnapResult{QSize(381, 297), 1, 1, 3, 8, 2}});
    }
    {
        // Right edge in to 250 × 347. (1) 365 × 472: 172280 − 86750 = 85530. (2) 381 × 347 (rows
        // stay): 45457. (3) 62 + 101 = 163 < 218, + 101 = 264; 365 > 250: C = 2, 264 × 488: 42082.
        // (4) 78 + 101 = 179 < 218, + 101 = 280; C = 2, 280 × 363: 101640 − 86750 = 14890.
        SnapInput in = Base();
        in.proposed = QSize(250, 347);
        in.dragged = Dragged(false, false, true, false);
        cases.push_back({"RightEdgeInKeepsTwoColumnsAndBothScrollBars", in,
                         SnapResult{QSize(280, 363), 1, 1, 2, 10, 4}});
    }
    {
        // Corner out to 1000 × 1000: (1) 365 × 472 fits (score 0), and so does (2) with all 15
        // rows; the first wins.
        SnapInput in = Base();
        in.proposed = QSize(1000, 1000);
        in.dragged = Dragged(false, false, true, true);
        cases.push_back(
            {"CornerOutShowsEverything", in, SnapResult{QSize(365, 472), 1, 1, 3, 15, 1}});
    }
    {
        // Rows 6 … 15 shown, bottom edge down to 381 × 422. (1) 381 · 472 − 381 · 422 = 19050.
        // (2) 122 + 12 · 25 = 422: V = 13, score 0; rows 6 … 18 would run past row 15, so the
        // first shown row moves back to 15 − 13 + 1 = 3.
        SnapInput in = Base();
        in.top_row = 6;
        in.proposed = QSize(381, 422);
        in.dragged = Dragged(false, false, false, true);
        cases.push_back(
            {"BottomEdgeDownAtTheEndScrollsBack", in, SnapResult{QSize(381, 422), 1, 3, 3, 13, 2}});
    }
    {
        // Columns 40 | 60 60 150 60 (pitches 41 | 61 61 151 61), 3 data rows all shown (72 + 100 =
        // 172, 188 with a horizontal bar), columns 3 and 4 shown. Left edge to 340 × 188.
        // All columns: 62 + 334 = 396. (1) 396 × 172: 396 · 188 − 340 · 188 = 10528.
        // (2) 412 × 172: 13536. (3) 62 + 151 = 213 < 218, + 61 = 274; no column right of 4; to the
        // left, 274 + 61 = 335 ≤ 340 takes column 2, 396 > 340 stops: columns 2 … 4, 335 × 188,
        // score 0. (4) 78 + 151 + 61 = 290, 351 > 340: columns 3 … 4, 290 × 188, also 0, later.
        SnapInput in = Base();
        in.cells.column_widths = {40, 60, 60, 150, 60};
        in.cells.data_rows = 3;
        in.left_column = 3;
        in.visible_columns = 2;
        in.visible_rows = 3;
        in.proposed = QSize(340, 188);
        in.dragged = Dragged(true, false, false, false);
        cases.push_back(
            {"LeftEdgeScrollsBackOneColumn", in, SnapResult{QSize(335, 188), 2, 1, 3, 3, 3}});
    }
    {
        // As before, left edge to 400 × 188: (3) takes column 2 and then column 1 (396 ≤ 400), so
        // all columns, score 0; but (1), 396 × 172 inside 400 × 188, also scores 0 and comes first.
        SnapInput in = Base();
        in.cells.column_widths = {40, 60, 60, 150, 60};
        in.cells.data_rows = 3;
        in.left_column = 3;
        in.visible_columns = 2;
        in.visible_rows = 3;
        in.proposed = QSize(400, 188);
        in.dragged = Dragged(true, false, false, false);
        cases.push_back({"LeftEdgeOutToAllColumnsDropsTheScrollBar", in,
                         SnapResult{QSize(396, 172), 1, 1, 4, 3, 1}});
    }
    {
        // A button row 300 wide: minimum 10 + 8 + 300 = 318. Right edge in to 200 × 472 with all
        // rows shown. (1) 365 × 472: 165 · 472 = 77880. (2) 381 × 472: 85432. (3) 163, 264 and
        // 365 are taken while below 318: 365 × 488: 83720. (4) 179, 280, 381: 381 × 488: 91528.
        SnapInput in = Base();
        in.button_span = 300;
        in.visible_rows = 15;
        in.proposed = QSize(200, 472);
        in.dragged = Dragged(false, false, true, false);
        cases.push_back({"ButtonRowKeepsColumnsBeyondTheProposal", in,
                         SnapResult{QSize(365, 472), 1, 1, 3, 15, 1}});
    }
    {
        // A help text 500 × 40 and a picture 180 × 120: minimum 10 + 8 + 500 = 518; height without
        // rows 72 + (4 + 40) + (4 + 120) = 240, all rows 640. Corner to exactly 518 × 640: (1)
        // fits.
        SnapInput in = Base();
        in.label_visible = true;
        in.label_width = 500;
        in.label_height = 40;
        in.picture_width = 180;
        in.picture_height = 120;
        in.proposed = QSize(518, 640);
        in.dragged = Dragged(false, true, false, true);
        cases.push_back({"HelpTextAndPictureWidenAndHeighten", in,
                         SnapResult{QSize(518, 640), 1, 1, 3, 15, 1}});
    }
    {
        // A graph and file controls that take 200 pixels of height and need 400 of width: minimum
        // 10 + 8 + 400 = 418; height without rows 72 + 200 = 272, all rows 672. Corner to exactly
        // 418 × 672: (1), all columns widened to the minimum, fits.
        SnapInput in = Base();
        in.extra_height = 200;
        in.extra_width = 400;
        in.proposed = QSize(418, 672);
        in.dragged = Dragged(false, false, true, true);
        cases.push_back({"GraphAndFileControlsWidenAndHeighten", in,
                         SnapResult{QSize(418, 672), 1, 1, 3, 15, 1}});
    }
    {
        // Top edge only, to 365 × 200: the columns stay. (2) from 122: 122 + 3 · 25 = 197 ≤ 200:
        // V = 4, 381 × 197: 381 · 200 − 365 · 200 = 3200. (4) from 138: + 2 · 25 = 188: V = 3,
        // 381 × 188: 3200, later. (1) 365 · 272 = 99280. (3) 365 · 288 = 105120.
        SnapInput in = Base();
        in.proposed = QSize(365, 200);
        in.dragged = Dragged(false, true, false, false);
        cases.push_back(
            {"TopEdgeDownKeepsTheColumns", in, SnapResult{QSize(381, 197), 1, 1, 3, 4, 2}});
    }
    return cases;
}

}  // namespace

TEST(TableFormLayout, GridWidthAndHeight) {
    GridCells cells;
    cells.column_widths = {40, 100, 100, 100};
    cells.row_height = 24;
    cells.header_rows = 2;
    cells.data_rows = 15;
    // 3 + 41 + 101 + 101 + 16
    EXPECT_EQ(TableFormLayout::GridWidth(cells, 2, 2, 16), 262);
    // 3 + 41 + 3 · 101
    EXPECT_EQ(TableFormLayout::GridWidth(cells, 1, 3, 0), 347);
    // 25 · (2 + 8) + 5
    EXPECT_EQ(TableFormLayout::GridHeight(cells, 8, 0), 255);
    EXPECT_EQ(TableFormLayout::GridHeight(cells, 8, 16), 271);
}

TEST(TableFormLayout, SnappedSizes) {
    for (const SnapCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SnapResult got = TableFormLayout::SnapSize(c.input);
        EXPECT_EQ(got.size, c.expected.size);
        EXPECT_EQ(got.left_column, c.expected.left_column);
        EXPECT_EQ(got.top_row, c.expected.top_row);
        EXPECT_EQ(got.visible_columns, c.expected.visible_columns);
        EXPECT_EQ(got.visible_rows, c.expected.visible_rows);
        EXPECT_EQ(got.candidate, c.expected.candidate);
    }
}

TEST(TableFormLayout, FewerThanTwoColumnsIsAnInternalError) {
    SnapInput in = Base();
    in.cells.column_widths = {40};
    in.proposed = QSize(300, 300);
    in.dragged.right = true;
    try {
        TableFormLayout::SnapSize(in);
        FAIL() << "no error";
    } catch (const ETableError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("There must be at least 2 columns in grid"));
    }
}
