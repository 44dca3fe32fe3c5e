// Sizes of the table editor window's grid and the snapped window size while a border is dragged.
#include "TableFormLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "TableErrors.h"

namespace TableFormLayout {
namespace {

// A cell and the grid line after it.
int Pitch(int size) {
    return size + 1;
}

int ColumnPitch(const GridCells& cells, int column) {
    return Pitch(cells.column_widths[static_cast<std::size_t>(column)]);
}

// Columns of one candidate: the first scrolled one, how many, and the window width they give.
struct Columns {
    int first = 1;
    int count = 0;
    int width = 0;
};

struct Rows {
    int top = 0;
    int count = 0;
    int height = 0;
};

// Window width without the scrollable columns: frame, margins, grid border and fixed column.
int BaseWidth(const SnapInput& in, bool vertical_bar) {
    return in.frame.width() + 2 * in.margin + kGridExtraWidth + ColumnPitch(in.cells, 0) +
           (vertical_bar ? in.vertical_bar_width : 0);
}

// The window is never narrower than the button row (nor, so that nothing is cut off, than the
// help text, the help picture and what a variant of the window adds).
int MinimumWidth(const SnapInput& in) {
    return in.frame.width() + 2 * in.margin +
           std::max({in.button_span, in.label_visible ? in.label_width : 0, in.picture_width,
                     in.extra_width});
}

// Window height without the grid's rows: frame, margins, grid border, buttons, text, picture and
// what a variant adds.
int BaseHeight(const SnapInput& in, bool horizontal_bar) {
    int height = in.frame.height() + 2 * in.margin + kGridExtraHeight + in.extra_height +
                 (horizontal_bar ? in.horizontal_bar_height : 0);
    if (in.buttons_visible) {
        height += in.margin + in.button_height;
    }
    if (in.label_visible) {
        height += in.margin + in.label_height;
    }
    if (in.picture_height > 0) {
        height += in.margin + in.picture_height;
    }
    return height;
}

Columns SpanColumns(const SnapInput& in, int first, int count, bool vertical_bar) {
    Columns columns{first, count, BaseWidth(in, vertical_bar)};
    for (int c = first; c < first + count; ++c) {
        columns.width += ColumnPitch(in.cells, c);
    }
    columns.width = std::max(columns.width, MinimumWidth(in));
    return columns;
}

Columns AllColumns(const SnapInput& in, bool vertical_bar) {
    return SpanColumns(in, 1, in.cells.column_count() - 1, vertical_bar);
}

// Columns taken one by one from the current left-most scrolled column rightwards (at least one),
// while the window is still narrower than its minimum or the next column keeps it within W; then
// columns to the left of that position under the same rule. Only when a side edge or a corner is
// dragged; otherwise the current C columns stay.
Columns FittedColumns(const SnapInput& in, bool vertical_bar) {
    const int last = in.cells.column_count() - 1;
    const int current_first = std::clamp(in.left_column, 1, last);
    if (!in.dragged.horizontal()) {
        const int count = std::clamp(in.visible_columns, 1, last - current_first + 1);
        return SpanColumns(in, current_first, count, vertical_bar);
    }
    const int minimum = MinimumWidth(in);
    const int target = in.proposed.width();
    int width = BaseWidth(in, vertical_bar) + ColumnPitch(in.cells, current_first);
    auto takes = [&](int column) {
        return width < minimum || width + ColumnPitch(in.cells, column) <= target;
    };
    int next = current_first + 1;
    while (next <= last && takes(next)) {
        width += ColumnPitch(in.cells, next);
        ++next;
    }
    int before = current_first - 1;
    while (before >= 1 && takes(before)) {
        width += ColumnPitch(in.cells, before);
        --before;
    }
    return Columns{before + 1, next - (before + 1), std::max(width, minimum)};
}

Rows SpanRows(const SnapInput& in, int top, int count, bool horizontal_bar) {
    return Rows{top, count,
                BaseHeight(in, horizontal_bar) +
                    Pitch(in.cells.row_height) * (in.cells.header_rows + count)};
}

Rows AllRows(const SnapInput& in, bool horizontal_bar) {
    return SpanRows(in, in.cells.header_rows, in.cells.data_rows, horizontal_bar);
}

// The header rows and one data row, then every further data row that keeps the window within H;
// then the first shown row moves back until the rows shown end at the last row at the latest. Only
// when the top or bottom edge or a corner is dragged; otherwise the current V rows stay.
Rows FittedRows(const SnapInput& in, bool horizontal_bar) {
    const int header = in.cells.header_rows;
    const int data = in.cells.data_rows;
    if (!in.dragged.vertical()) {
        const int count = std::clamp(in.visible_rows, std::min(1, data), data);
        const int top = std::clamp(in.top_row, header, header + data - count);
        return SpanRows(in, top, count, horizontal_bar);
    }
    const int pitch = Pitch(in.cells.row_height);
    int count = std::min(1, data);
    int height = BaseHeight(in, horizontal_bar) + pitch * (header + count);
    while (count < data && height + pitch <= in.proposed.height()) {
        height += pitch;
        ++count;
    }
    int top = std::max(in.top_row, header);
    if (top - header + count > data) {
        top = header + data - count;
    }
    return Rows{top, count, height};
}

std::int64_t Score(QSize candidate, QSize proposed) {
    const std::int64_t w = std::max(candidate.width(), proposed.width());
    const std::int64_t h = std::max(candidate.height(), proposed.height());
    return w * h - static_cast<std::int64_t>(proposed.width()) * proposed.height();
}

}  // namespace

int GridWidth(const GridCells& cells, int left_column, int visible_columns, int scroll_bar) {
    int width = kGridExtraWidth + ColumnPitch(cells, 0) + scroll_bar;
    for (int c = left_column; c < left_column + visible_columns && c < cells.column_count(); ++c) {
        width += ColumnPitch(cells, c);
    }
    return width;
}

int GridHeight(const GridCells& cells, int visible_rows, int scroll_bar) {
    return Pitch(cells.row_height) * (cells.header_rows + visible_rows) + kGridExtraHeight +
           scroll_bar;
}

SnapResult SnapSize(const SnapInput& in) {
    if (in.cells.column_count() < 2) {
        throw ETableError(QStringLiteral("There must be at least 2 columns in grid"));
    }
    struct Candidate {
        Columns columns;
        Rows rows;
    };
    const std::array<Candidate, 4> candidates = {{
        {AllColumns(in, false), AllRows(in, false)},
        {AllColumns(in, true), FittedRows(in, false)},
        {FittedColumns(in, false), AllRows(in, true)},
        {FittedColumns(in, true), FittedRows(in, true)},
    }};
    SnapResult best;
    std::int64_t best_score = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        const QSize size(c.columns.width, c.rows.height);
        const std::int64_t score = Score(size, in.proposed);
        if (i == 0 || score < best_score) {
            best_score = score;
            best = SnapResult{size,         c.columns.first,        c.rows.top, c.columns.count,
                              c.rows.count, static_cast<int>(i) + 1};
        }
    }
    return best;
}

}  // namespace TableFormLayout
