// TStringGrid: the string grid of the table editor window. Fixed header rows at the top and one
// fixed column of row labels stay in place while the data cells scroll by whole rows and whole
// columns; an in-place edit is always shown over the current cell and writes what is typed into the
// cell at once; moving the current cell is asked of the window first (it stores the entry being
// left and may refuse the move).
#pragma once

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <vector>

class TStringGrid;

// The edit over the current cell. Keys that move between cells go to the grid; everything else
// edits the text.
class TInplaceEdit : public QLineEdit {
    Q_OBJECT

  public:
    TInplaceEdit(TStringGrid& grid, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    TStringGrid& m_grid;
};

class TStringGrid : public QAbstractScrollArea {
    Q_OBJECT

  public:
    static constexpr int kFixedCols = 1;

    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // ---- Shape. Cells keep their texts where they still exist.
    int ColCount() const { return static_cast<int>(m_cells.size()); }
    int RowCount() const { return m_row_count; }
    void SetSize(int col_count, int row_count);
    int FixedRows() const { return m_fixed_rows; }
    void SetFixedRows(int rows);
    int ColWidth(int col) const { return m_col_widths.at(static_cast<std::size_t>(col)); }
    void SetColWidth(int col, int width);
    int RowHeight() const { return m_row_height; }
    void SetRowHeight(int height);
    // A column that cannot be selected (a control over its cells takes the input): the keys and
    // the mouse pass over it.
    bool ColSelectable(int col) const { return m_selectable.at(static_cast<std::size_t>(col)); }
    void SetColSelectable(int col, bool selectable);

    // ---- Cell texts
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // ---- Current cell
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Moves the current cell to a selectable data cell when OnSelectCell agrees; true when the
    // cell is current afterwards.
    bool SelectCell(int col, int row);
    // Makes a data cell current without asking (used when a control over that cell took the input).
    void SetCurrentCell(int col, int row);

    // ---- Scrolling: the window decides how many columns (C) and data rows (V) are shown and sizes
    // the grid for them; the scroll bars move by whole columns and rows within those counts.
    int LeftCol() const { return m_left_col; }
    int TopRow() const { return m_top_row; }
    void SetTopLeft(int left_col, int top_row);
    int VisibleColCount() const { return m_visible_cols; }
    int VisibleRowCount() const { return m_visible_rows; }
    void SetVisibleCounts(int cols, int rows);
    void SetScrollBars(bool horizontal, bool vertical);
    // True for a fixed cell, or a data cell within the shown C columns and V rows.
    bool CellShown(int col, int row) const;
    // The cell's rectangle (without its grid lines) in the grid's own coordinates, border included,
    // as if it were shown.
    QRect CellRect(int col, int row) const;
    // The same in the viewport's coordinates (where mouse events arrive).
    QRect ViewportCellRect(int col, int row) const;

    TInplaceEdit* InplaceEditor() const { return m_editor; }

    // ---- Notifications to the window
    std::function<bool(int col, int row)> OnSelectCell;
    std::function<void()> OnTopLeftChanged;
    // Enter was pressed (in the grid or its edit).
    std::function<void()> OnEnterKey;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    friend class TInplaceEdit;

    bool IsDataCell(int col, int row) const;
    // Arrow and page keys; false when the key is not one of them.
    bool Navigate(int key);
    void EnsureCurrentShown();
    void ScrollIntoView(int col, int row);
    void ClampScroll();
    void UpdateScrollBars();
    void UpdateEditor(bool load_text);
    void EditorTextEdited(const QString& text);
    void RevertEditor();
    int ColumnX(int col) const;
    int RowY(int row) const;
    // (col, row) under a viewport point, or (-1, -1).
    std::pair<int, int> CellAt(QPoint point) const;

    std::vector<std::vector<QString>> m_cells;  // [col][row]
    std::vector<int> m_col_widths;
    std::vector<bool> m_selectable;
    int m_row_count = 0;
    int m_fixed_rows = 0;
    int m_row_height = 24;
    int m_col = kFixedCols;
    int m_row = 0;
    int m_left_col = kFixedCols;
    int m_top_row = 0;
    int m_visible_cols = 0;
    int m_visible_rows = 0;
    bool m_updating_bars = false;
    TInplaceEdit* m_editor;
    QString m_entry_text;  // the cell's text when it became current, for Escape
};
