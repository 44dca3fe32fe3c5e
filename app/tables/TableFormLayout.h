// The arithmetic of the table editor window, free of widgets: how wide and high its grid is for the
// columns and rows it shows, and which whole-column, whole-row layout a window takes when the user
// drags one of its borders.
#pragma once

#include <QSize>
#include <vector>

namespace TableFormLayout {

// Pixels the grid adds around its cells: a 2-pixel sunken border on each side, less the grid line
// after the last column that the border takes over (width), and 1 pixel of air below (height).
inline constexpr int kGridExtraWidth = 3;
inline constexpr int kGridExtraHeight = 5;

// The grid's cells. Column 0 is the fixed column of row labels; rows 0 … header_rows − 1 are the
// fixed header rows. Every row has the same height. Widths and the height are those of the cells
// alone; each cell is followed by a grid line of 1 pixel.
struct GridCells {
    std::vector<int> column_widths;  // every grid column, the fixed column first
    int row_height = 0;
    int header_rows = 0;  // H
    int data_rows = 0;    // the table's RowCount
    int column_count() const { return static_cast<int>(column_widths.size()); }
    int row_count() const { return header_rows + data_rows; }
};

// Grid width: 3 + (fixed column + 1) + the `visible_columns` columns from `left_column` on, each
// + 1, + `scroll_bar` (the width of a vertical scroll bar, or 0).
int GridWidth(const GridCells& cells, int left_column, int visible_columns, int scroll_bar);
// Grid height: (row height + 1) × (H + visible rows) + 5 + `scroll_bar` (the height of a
// horizontal scroll bar, or 0).
int GridHeight(const GridCells& cells, int visible_rows, int scroll_bar);

// Which borders of the window the user drags.
struct Edges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool horizontal() const { return left || right; }
    bool vertical() const { return top || bottom; }
};

// Everything the snapped size depends on. Sizes of the window are outer sizes (frame included).
struct SnapInput {
    QSize proposed;  // W × H, the size the drag proposes
    Edges dragged;
    QSize frame;     // window size minus client size
    int margin = 0;  // M
    bool buttons_visible = false;
    int button_span = 0;  // left edge of "&Add Row" to right edge of "&Delete Row"
    int button_height = 0;
    bool label_visible = false;
    int label_height = 0;
    int label_width = 0;
    int picture_width = 0;  // 0 × 0 without a help picture
    int picture_height = 0;
    // What a variant of the window adds above or below the grid (a graph, further controls): the
    // height it takes, its margins included, and the client width it needs between the margins.
    int extra_height = 0;
    int extra_width = 0;
    GridCells cells;
    int vertical_bar_width = 0;
    int horizontal_bar_height = 0;
    // Current scroll position and counts: the grid's left-most scrolled column (≥ 1), its first
    // shown data row (a grid row, ≥ H), C and V.
    int left_column = 1;
    int top_row = 0;
    int visible_columns = 0;
    int visible_rows = 0;
};

struct SnapResult {
    QSize size;           // the window's new outer size
    int left_column = 1;  // becomes the grid's scroll position …
    int top_row = 0;
    int visible_columns = 0;  // … and C and V
    int visible_rows = 0;
    int candidate = 0;  // 1 … 4, in the order of the rule, for tracing
    bool operator==(const SnapResult&) const = default;
};

// The window size for a drag: of four candidate layouts — (1) all columns and rows, no scroll bar;
// (2) all columns, fitted rows, vertical bar; (3) fitted columns, all rows, horizontal bar;
// (4) fitted columns and rows, both bars — the one of size (w, h) with the smallest
// max(w, W) · max(h, H) − W · H wins, the earlier one on equal scores. Fewer than 2 grid columns
// raise "There must be at least 2 columns in grid".
SnapResult SnapSize(const SnapInput& input);

}  // namespace TableFormLayout
