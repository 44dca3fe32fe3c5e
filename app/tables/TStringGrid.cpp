// The editor window's string grid: cell storage, painting of fixed and data cells, the in-place
// edit, keyboard and mouse movement of the current cell, scrolling by whole rows and columns.
#include "TStringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
// Text inside a cell starts this far from its left edge.
constexpr int kTextIndent = 3;
}  // namespace

// ---- TInplaceEdit

TInplaceEdit::TInplaceEdit(TStringGrid& grid, QWidget* parent) : QLineEdit(parent), m_grid(grid) {
    // No frame, because the edit is given exactly the cell's rectangle, without its grid lines.
    setFrame(false);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    // If the current cell was scrolled out of view, any key first brings it back, before the text
    // changes or the cell moves.
    m_grid.EnsureCurrentShown();
    // With Ctrl or Alt held, Left and Right stay with the line edit instead of leaving the cell.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Up, Down and the page keys always move between rows; the edit itself never handles
            // them.
            m_grid.Navigate(event->key());
            return;
        case Qt::Key_Left:
            // At the start of the text the caret leaves the cell.
            if (plain && cursorPosition() == 0 && !hasSelectedText()) {
                m_grid.Navigate(event->key());
                return;
            }
            break;
        case Qt::Key_Right:
            // The same as Left, for the end of the text: with no selection, the caret leaves the
            // cell to the right.
            if (plain && cursorPosition() == text().size() && !hasSelectedText()) {
                m_grid.Navigate(event->key());
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_grid.OnEnterKey) {
                m_grid.OnEnterKey();
            }
            // Enter is consumed even when no handler is set, so the line edit never sees it.
            return;
        case Qt::Key_Escape:
            // Puts back the text the cell had when it became current.
            m_grid.RevertEditor();
            return;
        default:
            break;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- TStringGrid

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_editor(new TInplaceEdit(*this, viewport())) {
    // A sunken border of exactly 2 pixels: the window's size arithmetic counts on it. Its lower
    // and right sides in a mid grey, so that they stand out against the window.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    QPalette border = palette();
    border.setColor(QPalette::Light, border.color(QPalette::Mid));
    setPalette(border);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar values count whole columns and rows (see UpdateScrollBars), so one step moves by
    // exactly one.
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    // Hidden until UpdateEditor finds a current cell that can be edited.
    m_editor->hide();
    // textEdited fires only for typing, not for setText, so SetCell and UpdateEditor can load text
    // without writing it back; RevertEditor stores its text itself for this reason.
    connect(m_editor, &QLineEdit::textEdited, this,
            [this](const QString& text) { EditorTextEdited(text); });
}

TStringGrid::~TStringGrid() {
    // The window's handlers are cleared first, so none of them runs while the rest of the grid is
    // destroyed.
    OnSelectCell = nullptr;
    OnTopLeftChanged = nullptr;
    OnEnterKey = nullptr;
}

void TStringGrid::SetSize(int col_count, int row_count) {
    // There are always at least kFixedCols columns, and a negative row count becomes 0.
    col_count = std::max(kFixedCols, col_count);
    row_count = std::max(0, row_count);
    m_cells.resize(static_cast<std::size_t>(col_count));
    for (auto& column : m_cells) {
        column.resize(static_cast<std::size_t>(row_count));
    }
    // Added columns are 64 pixels wide and selectable; existing columns keep their settings.
    m_col_widths.resize(static_cast<std::size_t>(col_count), 64);
    m_selectable.resize(static_cast<std::size_t>(col_count), true);
    m_row_count = row_count;
    // The current cell is clamped into the data area. For example, with 3 rows, 1 fixed row and
    // m_row 5, it becomes row 2. With no data rows it lands on a cell that is not a data cell, and
    // the edit hides.
    m_col = std::clamp(m_col, kFixedCols, std::max(kFixedCols, col_count - 1));
    m_row = std::clamp(m_row, m_fixed_rows, std::max(m_fixed_rows, row_count - 1));
    ClampScroll();
    UpdateScrollBars();
    // The text is reloaded, because the current cell may now be a different one.
    UpdateEditor(true);
    viewport()->update();
}

void TStringGrid::SetFixedRows(int rows) {
    m_fixed_rows = std::max(0, rows);
    // The current row and the top row never fall inside the fixed rows.
    m_row = std::max(m_row, m_fixed_rows);
    m_top_row = std::max(m_top_row, m_fixed_rows);
    ClampScroll();
    UpdateScrollBars();
    UpdateEditor(false);
    viewport()->update();
}

void TStringGrid::SetColWidth(int col, int width) {
    // at() throws for a column outside the grid.
    m_col_widths.at(static_cast<std::size_t>(col)) = std::max(0, width);
    UpdateEditor(false);
    viewport()->update();
}

void TStringGrid::SetRowHeight(int height) {
    // At least 1 pixel high.
    m_row_height = std::max(1, height);
    UpdateEditor(false);
    viewport()->update();
}

void TStringGrid::SetColSelectable(int col, bool selectable) {
    m_selectable.at(static_cast<std::size_t>(col)) = selectable;
    UpdateEditor(false);
}

QString TStringGrid::Cell(int col, int row) const {
    // A cell outside the grid reads as empty text.
    if (col < 0 || col >= ColCount() || row < 0 || row >= m_row_count) {
        return QString();
    }
    return m_cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= ColCount() || row < 0 || row >= m_row_count) {
        return;
    }
    QString& cell = m_cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
    // Same text: no repaint, and the edit is left alone.
    if (cell == text) {
        return;
    }
    cell = text;
    // The current cell's edit takes the new text, and so does m_entry_text, so Escape afterwards
    // goes back to this text, not the older one.
    if (col == m_col && row == m_row && m_editor->text() != text) {
        m_editor->setText(text);
        m_entry_text = text;
        m_editor->selectAll();
    }
    // One extra pixel right and down takes in the grid lines drawn just outside the cell.
    viewport()->update(ViewportCellRect(col, row).adjusted(0, 0, 1, 1));
}

bool TStringGrid::IsDataCell(int col, int row) const {
    return col >= kFixedCols && col < ColCount() && row >= m_fixed_rows && row < m_row_count;
}

bool TStringGrid::SelectCell(int col, int row) {
    // A request for the current cell succeeds here without asking the window.
    if (!IsDataCell(col, row) || !ColSelectable(col)) {
        return false;
    }
    if (col == m_col && row == m_row) {
        return true;
    }
    // The window may refuse the move; the current cell then stays where it was.
    if (OnSelectCell && !OnSelectCell(col, row)) {
        return false;
    }
    SetCurrentCell(col, row);
    return true;
}

void TStringGrid::SetCurrentCell(int col, int row) {
    if (!IsDataCell(col, row)) {
        return;
    }
    m_col = col;
    m_row = row;
    // Scrolls first, so the edit's final geometry and its loaded text belong to the new position.
    ScrollIntoView(col, row);
    UpdateEditor(true);
    viewport()->update();
}

void TStringGrid::SetTopLeft(int left_col, int top_row) {
    const int old_left = m_left_col;
    const int old_top = m_top_row;
    m_left_col = left_col;
    m_top_row = top_row;
    // The old position is compared after clamping, so a request clamped back to the current
    // position repaints nothing and does not notify.
    ClampScroll();
    UpdateScrollBars();
    if (m_left_col != old_left || m_top_row != old_top) {
        UpdateEditor(false);
        viewport()->update();
        if (OnTopLeftChanged) {
            OnTopLeftChanged();
        }
    }
}

void TStringGrid::SetVisibleCounts(int cols, int rows) {
    m_visible_cols = std::max(0, cols);
    m_visible_rows = std::max(0, rows);
    ClampScroll();
    UpdateScrollBars();
    UpdateEditor(false);
    viewport()->update();
}

void TStringGrid::SetScrollBars(bool horizontal, bool vertical) {
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool TStringGrid::CellShown(int col, int row) const {
    // The fixed column is always shown; the data columns run from m_left_col for m_visible_cols.
    // For example, left 3 and 4 visible show columns 3 to 6.
    const bool col_shown =
        (col >= 0 && col < kFixedCols) ||
        (col >= m_left_col && col < m_left_col + m_visible_cols && col < ColCount());
    const bool row_shown =
        (row >= 0 && row < m_fixed_rows) ||
        (row >= m_top_row && row < m_top_row + m_visible_rows && row < m_row_count);
    return col_shown && row_shown;
}

int TStringGrid::ColumnX(int col) const {
    int x = 0;
    // Each column takes its width plus 1 pixel of grid line; the fixed columns come first.
    for (int c = 0; c < std::min(col, kFixedCols); ++c) {
        x += ColWidth(c) + 1;
    }
    if (col < kFixedCols) {
        return x;
    }
    if (col >= m_left_col) {
        for (int c = m_left_col; c < col; ++c) {
            x += ColWidth(c) + 1;
        }
    } else {
        // Columns scrolled off to the left get x positions that lie under the fixed column. For
        // example, with widths of 64 and left column 3, column 1 has x = 65 - 130 = -65.
        for (int c = col; c < m_left_col; ++c) {
            x -= ColWidth(c) + 1;
        }
    }
    return x;
}

int TStringGrid::RowY(int row) const {
    // Each row takes its height plus 1 pixel of line. For example, with height 24, 1 fixed row and
    // top row 5, row 7 starts at (1 + 7 - 5) * 25 = 75.
    const int pitch = m_row_height + 1;
    if (row < m_fixed_rows) {
        return row * pitch;
    }
    return (m_fixed_rows + row - m_top_row) * pitch;
}

QRect TStringGrid::ViewportCellRect(int col, int row) const {
    if (col < 0 || col >= ColCount()) {
        return QRect();
    }
    // Rows are not range-checked, so any row gets a rectangle, as if it were shown.
    return QRect(ColumnX(col), RowY(row), ColWidth(col), m_row_height);
}

QRect TStringGrid::CellRect(int col, int row) const {
    // The viewport's offset inside the grid adds the border.
    return ViewportCellRect(col, row).translated(viewport()->geometry().topLeft());
}

std::pair<int, int> TStringGrid::CellAt(QPoint point) const {
    int found_col = -1;
    for (int c = 0; c < ColCount(); ++c) {
        // Columns scrolled off to the left are skipped, because their x positions overlap the
        // fixed column and would catch its clicks.
        if (c >= kFixedCols && c < m_left_col) {
            continue;
        }
        const int x = ColumnX(c);
        // The test includes the right grid-line pixel, so a click on that line picks the cell to
        // its left.
        if (point.x() >= x && point.x() <= x + ColWidth(c)) {
            found_col = c;
            break;
        }
    }
    int found_row = -1;
    for (int r = 0; r < m_row_count; ++r) {
        // Rows scrolled off the top are skipped for the same reason.
        if (r >= m_fixed_rows && r < m_top_row) {
            continue;
        }
        const int y = RowY(r);
        if (point.y() >= y && point.y() <= y + m_row_height) {
            found_row = r;
            break;
        }
    }
    if (found_col < 0 || found_row < 0) {
        return {-1, -1};
    }
    return {found_col, found_row};
}

void TStringGrid::ClampScroll() {
    // The last left column still fills the shown count. For example, 10 columns with 4 visible
    // give a largest left column of 6, showing 6 to 9. A count of 0 is treated as 1.
    const int max_left = std::max(kFixedCols, ColCount() - std::max(1, m_visible_cols));
    m_left_col = std::clamp(m_left_col, kFixedCols, max_left);
    const int max_top = std::max(m_fixed_rows, m_row_count - std::max(1, m_visible_rows));
    m_top_row = std::clamp(m_top_row, m_fixed_rows, max_top);
}

void TStringGrid::UpdateScrollBars() {
    // setValue below leads to scrollContentsBy; the flag keeps that from calling SetTopLeft back
    // while the bars are being set.
    m_updating_bars = true;
    const int data_rows = std::max(0, m_row_count - m_fixed_rows);
    QScrollBar* vertical = verticalScrollBar();
    // The bar counts data rows from 0, so its value is the top row less the fixed rows.
    vertical->setRange(0, std::max(0, data_rows - m_visible_rows));
    vertical->setPageStep(std::max(1, m_visible_rows));
    vertical->setValue(m_top_row - m_fixed_rows);
    const int data_cols = std::max(0, ColCount() - kFixedCols);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, data_cols - m_visible_cols));
    horizontal->setPageStep(std::max(1, m_visible_cols));
    horizontal->setValue(m_left_col - kFixedCols);
    m_updating_bars = false;
}

// Both offsets are ignored; the position is read back from the bars as whole columns and rows.
void TStringGrid::scrollContentsBy(int, int) {
    if (m_updating_bars) {
        return;
    }
    SetTopLeft(kFixedCols + horizontalScrollBar()->value(),
               m_fixed_rows + verticalScrollBar()->value());
}

void TStringGrid::ScrollIntoView(int col, int row) {
    int left = m_left_col;
    int top = m_top_row;
    // Nothing scrolls for a fixed row, or when no rows are shown.
    if (row >= m_fixed_rows && m_visible_rows > 0) {
        if (row < top) {
            top = row;
        } else if (row >= top + m_visible_rows) {
            // A row below the view becomes the last one shown. For example, with 5 rows visible,
            // row 12 gives a top row of 8.
            top = row - m_visible_rows + 1;
        }
    }
    if (col >= kFixedCols && m_visible_cols > 0) {
        if (col < left) {
            left = col;
        } else if (col >= left + m_visible_cols) {
            left = col - m_visible_cols + 1;
        }
    }
    SetTopLeft(left, top);
}

void TStringGrid::EnsureCurrentShown() {
    if (IsDataCell(m_col, m_row) && !CellShown(m_col, m_row)) {
        ScrollIntoView(m_col, m_row);
    }
}

void TStringGrid::UpdateEditor(bool load_text) {
    // The edit appears only over a selectable data cell.
    const bool editable = IsDataCell(m_col, m_row) && ColSelectable(m_col);
    if (!editable) {
        if (m_editor->isVisible()) {
            // Keep the keyboard in the grid itself before the edit goes away.
            const bool had_focus = m_editor->hasFocus();
            // The proxy is cleared before setFocus, otherwise the focus would pass straight on to
            // the edit that is being hidden.
            setFocusProxy(nullptr);
            if (had_focus) {
                setFocus(Qt::OtherFocusReason);
            }
            m_editor->hide();
        }
        // Also cleared when the edit was already hidden, so the grid keeps the keyboard itself.
        setFocusProxy(nullptr);
        return;
    }
    QRect rect = ViewportCellRect(m_col, m_row);
    if (!CellShown(m_col, m_row)) {
        // Scrolled out of view: parked outside the viewport, keeping the keyboard focus.
        rect.moveTo(-rect.width() - 100, -rect.height() - 100);
    }
    m_editor->setGeometry(rect);
    if (load_text) {
        // The text at the moment the cell becomes current is kept for Escape.
        m_entry_text = Cell(m_col, m_row);
        m_editor->setText(m_entry_text);
        m_editor->selectAll();
    }
    // Read before the proxy is set: if the grid itself had the keyboard, the edit takes it so
    // typing goes into the cell.
    const bool grid_had_focus = QApplication::focusWidget() == this;
    setFocusProxy(m_editor);
    m_editor->show();
    if (grid_had_focus) {
        m_editor->setFocus(Qt::OtherFocusReason);
    }
}

void TStringGrid::EditorTextEdited(const QString& text) {
    if (IsDataCell(m_col, m_row)) {
        // Each keystroke is stored at once; only m_entry_text remembers the earlier text.
        m_cells[static_cast<std::size_t>(m_col)][static_cast<std::size_t>(m_row)] = text;
    }
}

void TStringGrid::RevertEditor() {
    m_editor->setText(m_entry_text);
    m_editor->selectAll();
    // setText does not emit textEdited, so the storage is updated explicitly.
    EditorTextEdited(m_entry_text);
}

bool TStringGrid::Navigate(int key) {
    int col = m_col;
    int row = m_row;
    // With no data rows this is below the fixed rows; SelectCell then refuses the move.
    const int last_row = m_row_count - 1;
    switch (key) {
        case Qt::Key_Up:
            row = std::max(m_fixed_rows, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(last_row, row + 1);
            break;
        case Qt::Key_PageUp:
            // A page key moves by the shown rows, at least 1, within the data rows. For example,
            // with 5 visible and 1 fixed row, PageUp from row 3 reaches row 1.
            row = std::max(m_fixed_rows, row - std::max(1, m_visible_rows));
            break;
        case Qt::Key_PageDown:
            row = std::min(last_row, row + std::max(1, m_visible_rows));
            break;
        case Qt::Key_Left:
            // Unselectable columns are passed over. When none is left on this side, the key counts
            // as handled and nothing moves.
            do {
                --col;
            } while (col >= kFixedCols && !ColSelectable(col));
            if (col < kFixedCols) {
                return true;
            }
            break;
        case Qt::Key_Right:
            do {
                ++col;
            } while (col < ColCount() && !ColSelectable(col));
            if (col >= ColCount()) {
                return true;
            }
            break;
        default:
            return false;
    }
    // A refused move still counts as a handled key.
    SelectCell(col, row);
    return true;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (OnEnterKey) {
            OnEnterKey();
        }
        return;
    }
    // Keys that do not move the cell go to the scroll area.
    if (!Navigate(event->key())) {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const auto [col, row] = CellAt(event->position().toPoint());
    // Cells that are fixed or outside the grid (-1, -1) are rejected first. The edit takes the
    // focus only after a successful selection.
    if (IsDataCell(col, row) && SelectCell(col, row) && m_editor->isVisible()) {
        m_editor->setFocus(Qt::MouseFocusReason);
    }
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    // The whole exposed area is cleared, so the space past the last row or column stays blank.
    painter.fillRect(event->rect(), palette().base());
    const QPalette& pal = palette();
    const QColor line = pal.color(QPalette::Mid);
    // The dotted focus mark is shown only when the grid itself has the keyboard, which happens
    // when no edit is shown.
    const bool focused = hasFocus() && !m_editor->isVisible();

    std::vector<int> rows;
    for (int r = 0; r < m_fixed_rows && r < m_row_count; ++r) {
        rows.push_back(r);
    }
    // After the fixed rows, rows are added from the top row until the bottom edge; a partly shown
    // last row is included.
    for (int r = m_top_row; r < m_row_count && RowY(r) < area.height(); ++r) {
        rows.push_back(r);
    }
    std::vector<int> cols;
    for (int c = 0; c < kFixedCols && c < ColCount(); ++c) {
        cols.push_back(c);
    }
    for (int c = m_left_col; c < ColCount() && ColumnX(c) < area.width(); ++c) {
        cols.push_back(c);
    }

    for (int r : rows) {
        for (int c : cols) {
            const QRect cell = ViewportCellRect(c, r);
            // Widened by one pixel because each cell's grid lines fall just outside its rectangle.
            if (!cell.intersects(event->rect().adjusted(-1, -1, 1, 1))) {
                continue;
            }
            const bool fixed = c < kFixedCols || r < m_fixed_rows;
            painter.fillRect(cell, fixed ? pal.button() : pal.base());
            if (fixed) {
                // A raised look for the fixed cells, as buttons have.
                painter.setPen(pal.color(QPalette::Base));
                painter.drawLine(cell.topLeft(), cell.topRight());
                painter.drawLine(cell.topLeft(), cell.bottomLeft());
            }
            painter.setPen(fixed ? pal.color(QPalette::Dark) : line);
            // The right and bottom lines go on the pixel that ColumnX and RowY reserve after each
            // cell.
            painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
            painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
            const QString text = Cell(c, r);
            if (!text.isEmpty()) {
                painter.save();
                // Clipped so that long text does not run into the next cell.
                painter.setClipRect(cell);
                painter.setPen(pal.color(fixed ? QPalette::ButtonText : QPalette::Text));
                painter.drawText(cell.adjusted(kTextIndent, 0, 0, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                painter.restore();
            }
            if (focused && c == m_col && r == m_row) {
                painter.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(1, 1, -1, -1));
            }
        }
    }
}
