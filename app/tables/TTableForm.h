// TTableForm: the window in which the user edits one data table. A grid with one row per table row
// and one column per visible table column under fixed header rows and a fixed column of row labels;
// drop-down lists and buttons that the columns place over their cells; buttons to add, insert and
// delete rows; the table's help text and help picture. Every entry is written back into the table
// as the user moves from cell to cell, and a refused entry keeps the cell.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

#include "TChildWindow.h"
#include "TGridTable.h"
#include "TableErrors.h"
#include "TableFormLayout.h"

class QEventLoop;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;
class TStringGrid;

class TTableForm : public QWidget, public TTableEditor, public TChildWindow {
    Q_OBJECT

  public:
    // Makes Show and ShowModal of every table open its editor (a TTableForm; for a charted table a
    // TTableChartForm): Show as a child window of `area` in normal state (a top-level window when
    // `area` is null), ShowModal as an application-modal window over the area's main window; with
    // FormParent set, inside FormParent at its top-left corner, without a border.
    static void Install(QMdiArea* area);
    // The plain editor Install registers: a new, not yet shown window for `table`, placed as above.
    static TTableForm* Create(TGridTable& table, bool modal);

    ~TTableForm() override;

    // ---- TTableEditor
    // Shows the window; modally (returning once it has been closed) when it was created for
    // ShowModal. A window that is already open is brought to the front.
    void ShowEditor(bool modal) override;
    // Detaches and closes without asking; the window frees itself.
    void CloseEditor() override;
    void TableDestroyed() override;
    void TitleChanged() override;
    bool IsModal() const override { return m_modal; }
    void FocusCell(int column, int row) override;

    // ---- TChildWindow: stores the current cell; false (after the message) when it is refused.
    bool FormDeactivate() override;

    // The table shown; none once the window has closed or the table has been destroyed.
    TGridTable* Table() const { return m_table; }
    // The MDI child window framing this window, or none.
    QMdiSubWindow* SubWindow() const;

    // ---- Controls by name, and the layout state (tests, the charted editor)
    TStringGrid* Grid() const { return m_grid; }
    QPushButton* BtnAdd() const { return m_btn_add; }
    QPushButton* BtnIns() const { return m_btn_ins; }
    QPushButton* BtnDel() const { return m_btn_del; }
    QLabel* LblComments() const { return m_lbl_comments; }
    QLabel* ImgHelp() const { return m_img_help; }
    int Margin() const { return m_margin; }     // M
    int VisibleColumns() const { return m_c; }  // C
    int VisibleRows() const { return m_v; }     // V
    // What the snapped size is computed from for a proposed outer size and dragged edges.
    virtual TableFormLayout::SnapInput SnapInputFor(QSize proposed,
                                                    TableFormLayout::Edges dragged) const;
    // The window's outer rectangle (its MDI frame, or its window frame).
    QRect OuterGeometry() const;
    // How long the window waits after the last resize by the user before it snaps.
    static constexpr int kSnapDelayMs = 120;

  protected:
    enum class Placement { TopLevel, MdiChild, InFormParent };
    TTableForm(TGridTable& table, bool modal, Placement placement, QWidget* parent);
    // Places a window that `make` constructs as Create places a TTableForm.
    using FormMaker = std::function<TTableForm*(Placement placement, QWidget* parent, bool modal)>;
    static TTableForm* CreatePlaced(TGridTable& table, bool modal, const FormMaker& make);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- What a variant of the window adds
    virtual void FormShow();
    // The grid, the cells and the buttons written again from the table, then laid out.
    virtual void Refresh();
    virtual void CellChanged(int column, int row);
    // Data rows shown at most when the window opens.
    virtual int InitialVisibleRows() const { return kMaxInitialRows; }
    // Where the grid's top edge lies (M, or below what the variant puts above the grid).
    virtual int GridTop() const { return m_margin; }
    // Places the variant's controls below the row buttons, from `bottom` (the lowest edge so far,
    // exclusive) down; moves `bottom` and `right` past what it places.
    virtual void LayoutBelowButtons(int& /*bottom*/, int& /*right*/) {}
    // The client size is decided: controls that span the window take their width from it.
    virtual void LayoutFinished(QSize /*client*/) {}
    void Layout();

    // Runs a handler; an error other than a refused entry is shown in an information box instead
    // of reaching the event loop.
    template <typename Action>
    bool Guarded(Action&& action);
    void Report(const QString& message);
    // Before a command: a refused entry still standing in its cell stops the command quietly (its
    // message has been shown); otherwise the cell is stored as usual.
    bool CommitBeforeCommand();
    // What "&Add Row" does once the typed cell is stored: a row at the end, V grown with it, the
    // grid scrolled to it, Changed set.
    void AddRow();
    // What "&Delete Row" does to table row `row` once the typed cell is stored.
    void DeleteRow(int row);

    // At most this many data rows are shown when the window opens or grows by a row command.
    static constexpr int kMaxInitialRows = 10;

  private:
    // ---- Handlers
    bool FormCloseQuery();
    void FormClose();
    void FormResize();
    void OuterMoved();
    void BtnAddClick();
    void BtnInsClick();
    void BtnDelClick();
    void GridExit();
    void GridKeyPress();
    bool GridSelectCell(int col, int row);
    void GridTopLeftChanged();
    void RowsChanged();

    void PlaceControls();
    void SnapToUserResize();
    void SetClientSize(QSize size);
    void MoveOuter(QPoint top_left);
    void BringToFront();

    // Stores the current cell; false (after the message) when the entry is refused.
    bool CommitCell();
    // Insert Row and Delete Row act on the grid's current data row, after storing the typed cell;
    // -1 when the cell was refused or there is no table.
    int RowForCommand();
    bool EntryRefused() const;
    void RewriteCells();
    int HeaderRows() const;
    int VisibleIndex(const TColumn& column) const;
    bool ColumnHasControls(int grid_col) const;
    bool GridHasFocus() const;
    TableFormLayout::GridCells CurrentCells() const;

    TGridTable* m_table;
    bool m_modal;
    Placement m_placement;

    TStringGrid* m_grid;
    QPushButton* m_btn_add;
    QPushButton* m_btn_ins;
    QPushButton* m_btn_del;
    QLabel* m_lbl_comments;
    QLabel* m_img_help;
    QTimer* m_snap_timer;
    QMetaObject::Connection m_focus_connection;

    int m_margin;
    int m_c = 0;
    int m_v = 0;
    bool m_shown = false;
    bool m_in_layout = false;
    bool m_suspend_rows_changed = false;
    bool m_suspend_scroll = false;
    bool m_reporting = false;  // a message box is up
    bool m_forced = false;     // closing from the program's side: no question
    bool m_closing = false;
    bool m_destroying = false;
    QEventLoop* m_modal_loop = nullptr;
    QSize m_layout_size;      // client size the last layout gave
    QRect m_layout_geometry;  // outer rectangle after the last layout
    QRect m_snap_from;        // outer rectangle before the user's resize
    struct Refused {
        int col;
        int row;
        QString text;
    };
    std::optional<Refused> m_refused;
};

template <typename Action>
bool TTableForm::Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const ETableError& e) {
        Report(e.Message());
    } catch (const std::exception& e) {
        Report(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
