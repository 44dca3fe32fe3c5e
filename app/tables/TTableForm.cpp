// The table editor window: opening from the table, showing and refreshing the grid, laying out the
// window, the controls over the cells, storing entries, the row commands, closing and deactivation,
// and the snapped size after the user resizes the window.
#include "TTableForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "TGridTableChart.h"
#include "TStringGrid.h"
#include "TTableChartForm.h"
#include "TableErrors.h"
#include "UserPrompts.h"

namespace {

// Marks the controls over the cells whose wheel events the window has taken over.
const char* const kWheelFilterProperty = "korvalWheelToGrid";

// Holds the MDI area passed to Install. As a QPointer it reads null once that area is destroyed,
// and CreatePlaced then falls back to a top-level window with no parent.
QPointer<QMdiArea>& InstalledArea() {
    static QPointer<QMdiArea> area;
    return area;
}

// Title bar, system menu, minimize and close buttons. A maximize button is not among them. Used
// both for top-level editors and for the MDI frames around child editors.
constexpr Qt::WindowFlags kWindowHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

// False when either pointer is null. True when `widget` is `ancestor` itself or any widget inside
// it, so the grid's own in-place editor counts as the grid.
bool IsInside(const QWidget* widget, const QWidget* ancestor) {
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

}  // namespace

// ---- Opening from the table

void TTableForm::Install(QMdiArea* area) {
    // After this call, a plain table's editor factory makes a TTableForm and a chart table's
    // factory makes a TTableChartForm. Both read the area stored here when they are placed.
    InstalledArea() = area;
    const TTableEditorFactory factory = [](TGridTable& table, bool modal) -> TTableEditor* {
        return Create(table, modal);
    };
    TGridTable::PlainFamily().editor_factory = factory;
    TGridTableChart::ChartFamily().editor_factory = [](TGridTable& table,
                                                       bool modal) -> TTableEditor* {
        return TTableChartForm::Create(table, modal);
    };
}

// The maker only constructs the form. CreatePlaced picks the placement, the parent and the modal
// flag it actually gets.
TTableForm* TTableForm::Create(TGridTable& table, bool modal) {
    return CreatePlaced(table, modal, [&table](Placement placement, QWidget* parent, bool m) {
        return new TTableForm(table, m, placement, parent);
    });
}

// Placement precedence: a table with a FormParent always gets an embedded, non-modal form at its
// parent's origin. Otherwise a non-modal request with an installed area becomes an MDI child.
// Everything else becomes a top-level window, parented to the area's window when there is one.
// Example: modal = true with an area installed gives TopLevel, parent area->window(), modal true.
TTableForm* TTableForm::CreatePlaced(TGridTable& table, bool modal, const FormMaker& make) {
    if (QWidget* form_parent = table.FormParent()) {
        TTableForm* form = make(Placement::InFormParent, form_parent, false);
        form->move(0, 0);
        return form;
    }
    QMdiArea* area = InstalledArea();
    if (!modal && area) {
        TTableForm* form = make(Placement::MdiChild, nullptr, false);
        // The form becomes the sub-window's widget. WA_DeleteOnClose is set on the sub-window
        // rather than the form (the constructor skips it for MdiChild), so deleting the frame
        // deletes the form with it.
        QMdiSubWindow* sub = area->addSubWindow(form, Qt::SubWindow | kWindowHints);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Lets eventFilter see the frame's Move events, because the form itself does not move
        // inside its frame.
        sub->installEventFilter(form);  // its moves
        return form;
    }
    return make(Placement::TopLevel, area ? area->window() : nullptr, modal);
}

// Only a top-level form gets window flags; the other placements are plain child widgets. m_margin
// is a twentieth of an inch, e.g. 96 dpi gives 4 pixels.
TTableForm::TTableForm(TGridTable& table, bool modal, Placement placement, QWidget* parent)
    : QWidget(parent,
              placement == Placement::TopLevel ? (Qt::Window | kWindowHints) : Qt::WindowFlags()),
      m_table(&table),
      m_modal(modal),
      m_placement(placement),
      m_grid(new TStringGrid(this)),
      m_btn_add(new QPushButton(QStringLiteral("&Add Row"), this)),
      m_btn_ins(new QPushButton(QStringLiteral("&Insert Row"), this)),
      m_btn_del(new QPushButton(QStringLiteral("&Delete Row"), this)),
      m_lbl_comments(new QLabel(this)),
      m_img_help(new QLabel(this)),
      m_snap_timer(new QTimer(this)),
      m_margin(logicalDpiX() / 20) {
    setObjectName(QStringLiteral("TableForm"));
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_btn_add->setObjectName(QStringLiteral("BtnAdd"));
    m_btn_ins->setObjectName(QStringLiteral("BtnIns"));
    m_btn_del->setObjectName(QStringLiteral("BtnDel"));
    m_lbl_comments->setObjectName(QStringLiteral("lblComments"));
    m_img_help->setObjectName(QStringLiteral("imgHelp"));
    // An MDI child is freed by its sub-window instead.
    if (placement != Placement::MdiChild) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    // Only a top-level form can block the rest of the application; ShowEditor adds a local event
    // loop on top of this.
    if (placement == Placement::TopLevel && modal) {
        setWindowModality(Qt::ApplicationModal);
    }
    resize(390, 300);

    m_lbl_comments->setTextFormat(Qt::PlainText);
    m_lbl_comments->hide();

    // Rows tall enough for the text and for the drop-down lists placed over the cells.
    QComboBox probe;
    probe.addItem(QStringLiteral("Xg"));
    // Example: a font 16 pixels high gives 24. If the probe combo box needs 26, rows are 26 high,
    // so a drop-down placed over a cell is not clipped.
    m_grid->SetRowHeight(
        std::max(m_grid->fontMetrics().height() + 8, probe.minimumSizeHint().height()));

    // `accepted` stays false unless GridSelectCell returns true. The grid gets that answer as
    // whether the new cell may become current.
    m_grid->OnSelectCell = [this](int col, int row) {
        bool accepted = false;
        Guarded([&] { accepted = GridSelectCell(col, row); });
        return accepted;
    };
    m_grid->OnTopLeftChanged = [this] { Guarded([this] { GridTopLeftChanged(); }); };
    m_grid->OnEnterKey = [this] { Guarded([this] { GridKeyPress(); }); };
    connect(m_btn_add, &QPushButton::clicked, this, [this] { Guarded([this] { BtnAddClick(); }); });
    connect(m_btn_ins, &QPushButton::clicked, this, [this] { Guarded([this] { BtnInsClick(); }); });
    connect(m_btn_del, &QPushButton::clicked, this, [this] { Guarded([this] { BtnDelClick(); }); });

    // Leaving the grid for another control of this window. Handled once the focus has settled, so
    // that no message box opens in the middle of a mouse press.
    m_focus_connection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Only a focus move from inside the grid to another widget of this form counts. Focus
            // going to another window is handled by deactivation instead.
            if (IsInside(old, m_grid) && now && !IsInside(now, m_grid) && isAncestorOf(now)) {
                QTimer::singleShot(0, this, [this] { GridExit(); });
            }
        });

    // Each resize event restarts the timer, so snapping runs once, kSnapDelayMs after the last
    // resize of a drag.
    m_snap_timer->setSingleShot(true);
    m_snap_timer->setInterval(kSnapDelayMs);
    connect(m_snap_timer, &QTimer::timeout, this,
            [this] { Guarded([this] { SnapToUserResize(); }); });
}

// m_destroying makes FormDeactivate answer true without storing anything. The focus connection and
// grid callbacks are cut so nothing calls into the half-destroyed form. Quitting m_modal_loop lets
// a ShowEditor waiting in exec() return.
TTableForm::~TTableForm() {
    m_destroying = true;
    disconnect(m_focus_connection);
    m_grid->OnSelectCell = nullptr;
    m_grid->OnTopLeftChanged = nullptr;
    m_grid->OnEnterKey = nullptr;
    if (m_table && m_table->Editor() == this) {
        m_table->DetachEditor();
    }
    m_table = nullptr;
    if (m_modal_loop) {
        m_modal_loop->quit();
    }
}

// Null for top-level and embedded forms; the methods below use this to choose between acting on
// the frame and acting on the form.
QMdiSubWindow* TTableForm::SubWindow() const {
    return m_placement == Placement::MdiChild ? qobject_cast<QMdiSubWindow*>(parentWidget())
                                              : nullptr;
}

void TTableForm::ShowEditor(bool modal) {
    // FormShow, or a close while the modal loop runs, can delete this form (WA_DeleteOnClose), so
    // `self` is checked before touching members again.
    const QPointer<TTableForm> self(this);
    const bool first = !m_shown;
    if (first) {
        m_shown = true;
        // If FormShow fails or detaches the table, the window is never shown. m_shown is already
        // set, so a second call will not run FormShow again.
        if (!Guarded([this] { FormShow(); }) || !self || !m_table) {
            return;
        }
    }
    // Embedded forms are not windows, so they are only shown and raised, never activated.
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->showNormal();
        if (QMdiArea* area = sub->mdiArea()) {
            area->setActiveSubWindow(sub);
        }
    } else {
        show();
        raise();
        if (isWindow()) {
            activateWindow();
        }
    }
    if (first) {
        // Layout is repeated once the form is visible, because OuterGeometry and the frame size
        // used by SetClientSize and snapping are only right after the window system has placed the
        // frame.
        Guarded([this] { Layout(); });  // the window frame is known now
        m_grid->setFocus(Qt::OtherFocusReason);
    }
    // The local loop runs only on the first showing, only when both the caller and the constructor
    // asked for modal, and never nested. FormClose or the destructor quits it; after exec() the
    // form may be gone.
    if (modal && m_modal && first && !m_modal_loop) {
        QEventLoop loop;
        m_modal_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        if (self) {
            self->m_modal_loop = nullptr;
        }
    }
}

// m_forced makes closeEvent skip the close query, so a pending or refused entry cannot keep the
// window open. Detaching first leaves FormClose nothing to detach.
void TTableForm::CloseEditor() {
    m_forced = true;
    if (m_table && m_table->Editor() == this) {
        m_table->DetachEditor();
    }
    m_table = nullptr;
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->close();
    } else {
        close();
    }
}

// m_table is cleared before CloseEditor so CloseEditor does not call DetachEditor on the table a
// second time.
void TTableForm::TableDestroyed() {
    // The table has detached already.
    m_table = nullptr;
    CloseEditor();
}

// Ignored once the form has lost its table.
void TTableForm::TitleChanged() {
    if (m_table) {
        setWindowTitle(m_table->EditorTitle());
    }
}

// ---- Showing and refreshing

void TTableForm::FormShow() {
    // The table is grown to at least MinRows before anything is shown, e.g. a table with 0 rows
    // and MinRows 3 gets 3 rows.
    TGridTable& table = *m_table;
    table.SetRowCount(std::max(table.RowCount(), table.MinRows()));
    setWindowTitle(table.EditorTitle());
    m_grid->move(m_margin, m_margin);
    const QString comments = table.Comments();
    QString shown = comments;
    // CRLF must be replaced before lone CRs; otherwise "a\r\nb" would become "a\n\nb" instead of
    // "a\nb". The label's visibility is tested on the original text.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    m_lbl_comments->setText(shown);
    m_lbl_comments->setVisible(!comments.isEmpty());
    if (!table.HelpPicture().isNull()) {
        m_img_help->setPixmap(QPixmap::fromImage(table.HelpPicture()));
    }
    // Initially every visible column is shown, with rows capped by InitialVisibleRows; Layout
    // later sizes the grid from these two counts.
    m_c = table.VisibleColumnCount();
    m_v = std::min(table.RowCount(), InitialVisibleRows());
    // Cell and row notifications from the table arrive through these two callbacks, each wrapped
    // in Guarded.
    table.AttachEditor(
        this, this, [this](int col, int row) { Guarded([&] { CellChanged(col, row); }); },
        [this] { Guarded([this] { RowsChanged(); }); });
    Refresh();
    // The first selectable cell becomes current.
    for (int c = TStringGrid::kFixedCols; c < m_grid->ColCount(); ++c) {
        // With no selectable column, the grid keeps its current cell.
        if (m_grid->ColSelectable(c)) {
            m_grid->SetCurrentCell(c, HeaderRows());
            break;
        }
    }
}

// AddRow sets m_suspend_rows_changed so that the table's notifications during AddRows do not
// refresh repeatedly; it refreshes once itself.
void TTableForm::RowsChanged() {
    if (!m_suspend_rows_changed) {
        Refresh();
    }
}

// `column` indexes all of the table's columns, not the visible ones. A hidden column, or one with
// controls over its cells (whose cells stay blank), leaves the grid untouched. The grid column is
// visible + 1 because grid column 0 holds row numbers.
void TTableForm::CellChanged(int column, int row) {
    if (!m_table || column < 0 || column >= m_table->ColumnCount()) {
        return;
    }
    const TColumn& changed = m_table->Columns(column);
    const int visible = VisibleIndex(changed);
    if (visible < 0 || changed.HasControls()) {
        return;
    }
    m_grid->SetCell(visible + 1, HeaderRows() + row, changed.GetText(row));
}

// m_c and m_v are only clamped here, never raised, e.g. deleting rows from 10 to 7 with m_v 8
// leaves m_v 7. AddRow and BtnInsClick raise m_v themselves.
void TTableForm::Refresh() {
    if (!m_table) {
        return;
    }
    TGridTable& table = *m_table;
    const int columns = table.VisibleColumnCount();
    const int rows = table.RowCount();
    const int header = table.HeaderLineCount();
    m_c = std::min(m_c, columns);
    m_v = std::min(m_v, rows);

    m_grid->SetFixedRows(header);
    m_grid->SetSize(columns + 1, header + rows);
    const QFontMetrics metrics = m_grid->fontMetrics();
    const int ppi = logicalDpiX();
    // Only the first header line of column 0 carries TopLeft; the others are cleared.
    for (int i = 0; i < header; ++i) {
        m_grid->SetCell(0, i, i == 0 ? table.TopLeft() : QString());
    }
    for (int r = 0; r < rows; ++r) {
        // Rows are numbered per group by integer division: with RowGroup 2, table rows 0 and 1
        // read 1, rows 2 and 3 read 2.
        m_grid->SetCell(0, header + r, QString::number(r / table.RowGroup() + 1));
    }
    // Wide enough for TopLeft plus two spaces, and never narrower than a third of an inch (32
    // pixels at 96 dpi).
    m_grid->SetColWidth(
        0, std::max(metrics.horizontalAdvance(table.TopLeft() + QStringLiteral("  ")), ppi / 3));
    for (int c = 0; c < columns; ++c) {
        // Grid columns are offset by one from visible column indexes throughout.
        const TColumn& column = table.VisibleColumns(c);
        for (int i = 0; i < header; ++i) {
            m_grid->SetCell(c + 1, i, column.GetCaptionLine(i));
        }
        const bool controls = column.HasControls();
        for (int r = 0; r < rows; ++r) {
            m_grid->SetCell(c + 1, header + r, controls ? QString() : column.GetText(r));
        }
        // A drop-down list or button over the cells gets room for its whole text as well.
        int width = column.MinWidth(metrics, ppi);
        // Controls not yet allocated are skipped, so the width can grow on a later Refresh once
        // PlaceControls has created them.
        for (int i = 0; i < column.ControlCount(); ++i) {
            if (const QWidget* control = column.Controls(i)) {
                width = std::max(width, control->sizeHint().width());
            }
        }
        m_grid->SetColWidth(c + 1, width);
        // Making control columns unselectable keeps the keyboard off them; GridSelectCell also
        // refuses them for mouse clicks.
        m_grid->SetColSelectable(c + 1, !controls);
    }

    // The row buttons are shown only when the row count can vary. Add and Insert are disabled at
    // MaxRows, and Delete is disabled at or below MinRows.
    const bool buttons = table.MinRows() != table.MaxRows();
    m_btn_add->setVisible(buttons);
    m_btn_ins->setVisible(buttons);
    m_btn_del->setVisible(buttons);
    m_btn_add->setEnabled(rows != table.MaxRows());
    m_btn_ins->setEnabled(rows != table.MaxRows());
    m_btn_del->setEnabled(rows > table.MinRows());
    Layout();
}

// ---- Layout

int TTableForm::HeaderRows() const {
    // The grid's fixed rows are the header lines set by Refresh, so data row r of the table is
    // grid row HeaderRows() + r.
    return m_grid->FixedRows();
}

// Snapshot of the grid's metrics for TableFormLayout. Column 0, the row-number column, is
// included, and data_rows never goes below 0.
TableFormLayout::GridCells TTableForm::CurrentCells() const {
    TableFormLayout::GridCells cells;
    for (int c = 0; c < m_grid->ColCount(); ++c) {
        cells.column_widths.push_back(m_grid->ColWidth(c));
    }
    cells.row_height = m_grid->RowHeight();
    cells.header_rows = m_grid->FixedRows();
    cells.data_rows = std::max(0, m_grid->RowCount() - m_grid->FixedRows());
    return cells;
}

// m_in_layout guards against re-entry: the resizes and moves below raise resize events whose
// FormResize, and OuterMoved, must ignore this method's own changes.
void TTableForm::Layout() {
    if (!m_table || m_in_layout) {
        return;
    }
    const QScopedValueRollback<bool> guard(m_in_layout, true);
    const TableFormLayout::GridCells cells = CurrentCells();
    const int m = m_margin;
    const int header = cells.header_rows;
    // Example: 1 header line, m_v 5 and 8 grid rows gives a vertical bar. The horizontal bar
    // appears when fewer than all data columns are shown; the 1 is the row-number column.
    const bool vertical_bar = header + m_v < m_grid->RowCount();
    const bool horizontal_bar = 1 + m_c < m_grid->ColCount();
    // The style's scroll bar extent serves as both the vertical bar's width and the horizontal
    // bar's height, here and in SnapInputFor.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);

    m_grid->SetScrollBars(horizontal_bar, vertical_bar);
    m_grid->SetVisibleCounts(m_c, m_v);
    const int grid_width =
        TableFormLayout::GridWidth(cells, m_grid->LeftCol(), m_c, vertical_bar ? bar : 0);
    const int grid_height = TableFormLayout::GridHeight(cells, m_v, horizontal_bar ? bar : 0);
    m_grid->setGeometry(m, GridTop(), grid_width, grid_height);

    // Three buttons of one size, M apart, M below the grid.
    const QSize button =
        m_btn_add->sizeHint().expandedTo(m_btn_ins->sizeHint()).expandedTo(m_btn_del->sizeHint());
    const int buttons_top = m_grid->geometry().bottom() + 1 + m;
    // All three buttons take the largest of their size hints, so they share one width and height.
    m_btn_add->setGeometry(m, buttons_top, button.width(), button.height());
    m_btn_ins->setGeometry(m_btn_add->geometry().right() + 1 + m, buttons_top, button.width(),
                           button.height());
    m_btn_del->setGeometry(m_btn_ins->geometry().right() + 1 + m, buttons_top, button.width(),
                           button.height());
    // QRect's bottom() and right() are inclusive, so the + 1 gives the first pixel past each
    // widget.
    int bottom = m_btn_add->isVisibleTo(this) ? m_btn_add->geometry().bottom() + 1
                                              : m_grid->geometry().bottom() + 1;
    int right = std::max(m_grid->geometry().right(), m_btn_del->geometry().right()) + 1;
    LayoutBelowButtons(bottom, right);
    if (m_lbl_comments->isVisibleTo(this)) {
        m_lbl_comments->setGeometry(QRect(QPoint(m, bottom + m), m_lbl_comments->sizeHint()));
        bottom = m_lbl_comments->geometry().bottom() + 1;
        right = std::max(right, m_lbl_comments->geometry().right() + 1);
    }
    // The picture at its size in device-independent pixels.
    const QSize picture = m_table->HelpPicture().isNull()
                              ? QSize(0, 0)
                              : m_table->HelpPicture().deviceIndependentSize().toSize();
    // Device-independent size keeps a high-density picture at its logical size, e.g. a 400×200
    // image with pixel ratio 2 takes 200×100.
    m_img_help->setGeometry(m, bottom + m, picture.width(), picture.height());
    m_img_help->setVisible(!picture.isEmpty());
    // The bottom margin goes under the picture when it has height, otherwise under the last widget
    // placed.
    const int client_height =
        picture.height() > 0 ? m_img_help->geometry().bottom() + 1 + m : bottom + m;
    if (!picture.isEmpty()) {
        right = std::max(right, m_img_help->geometry().right() + 1);
    }
    const int client_width = right + m;
    LayoutFinished(QSize(client_width, client_height));

    // Controls are placed before the form is resized. m_layout_size and m_layout_geometry then
    // record the result, so FormResize and OuterMoved can tell this layout from the user's
    // resizing.
    PlaceControls();
    SetClientSize(QSize(client_width, client_height));
    m_layout_size = size();
    m_layout_geometry = OuterGeometry();
    // OnResize fires after every completed layout, including the first on show.
    if (m_table && m_table->OnResize) {
        m_table->OnResize(*m_table);
    }
}

void TTableForm::PlaceControls() {
    const int header = HeaderRows();
    // Example: TopRow 3 with 1 header line gives table row 2.
    const int top = m_grid->TopRow() - header;  // table row of the first shown data row
    const int left = m_grid->LeftCol();
    const int columns = m_table->VisibleColumnCount();
    for (int c = 0; c < columns; ++c) {
        TColumn& column = m_table->VisibleColumns(c);
        if (!column.OwnsControls()) {
            continue;
        }
        // Controls are allocated only when all m_v shown rows exist, e.g. top 2 with m_v 4 needs
        // at least 6 rows.
        if (m_v > 0 && top >= 0 && top + m_v <= m_table->RowCount()) {
            column.AllocateControls(this, top, m_v);
        }
        const int grid_col = c + 1;
        // A control column is shown only while its grid column lies in the m_c columns starting at
        // LeftCol.
        const bool shown = m_v > 0 && grid_col >= left && grid_col < left + m_c;
        for (int i = 0; i < column.ControlCount(); ++i) {
            QWidget* control = column.Controls(i);
            if (!control) {
                continue;
            }
            // The property marks a control whose filter is installed, so repeated layouts install
            // it only once per control.
            if (!control->property(kWheelFilterProperty).toBool()) {
                control->setProperty(kWheelFilterProperty, true);
                control->installEventFilter(this);
            }
            // Allocated controls beyond the shown rows are hidden rather than placed.
            if (!shown || i >= m_v) {
                control->hide();
                continue;
            }
            // CellRect is in grid coordinates; the controls are children of this form, so the rect
            // is shifted by the grid's position.
            const QRect cell = m_grid->CellRect(grid_col, header + top + i);
            control->setGeometry(cell.translated(m_grid->pos()));
            control->show();
        }
    }
}

// MDI frames are measured in the area's coordinates, top-level windows with their title bar and
// borders, and embedded forms by their plain geometry.
QRect TTableForm::OuterGeometry() const {
    if (const QMdiSubWindow* sub = SubWindow()) {
        return sub->geometry();
    }
    return isWindow() ? frameGeometry() : geometry();
}

// The size compare avoids a resize, and thus a resize event, when nothing changed.
void TTableForm::SetClientSize(QSize size) {
    if (QMdiSubWindow* sub = SubWindow()) {
        // The MDI frame around the window: title bar and borders.
        const QMargins frame = sub->contentsMargins();
        const QSize outer = size.grownBy(frame);
        if (sub->size() != outer) {
            sub->resize(outer);  // its layout gives this window the rest
        }
        return;
    }
    if (this->size() != size) {
        resize(size);
    }
}

// Embedded forms are never moved here; FormResize ignores them anyway.
void TTableForm::MoveOuter(QPoint top_left) {
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->move(top_left);
    } else if (isWindow()) {
        move(top_left);
    }
}

// ---- Resizing by the user

void TTableForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

// An MDI child does not move inside its frame, so its moves come through eventFilter instead.
void TTableForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isWindow()) {
        OuterMoved();
    }
}

// While the snap timer runs, m_layout_geometry keeps the place from before the drag, so
// SnapToUserResize still sees which edges moved.
void TTableForm::OuterMoved() {
    // A move without a change of size: the window keeps its layout at a new place. (A drag of the
    // left or top edge moves and resizes at once; that resize is compared with the old place.)
    if (!m_in_layout && !m_snap_timer->isActive() &&
        OuterGeometry().size() == m_layout_geometry.size()) {
        m_layout_geometry = OuterGeometry();
    }
}

// Skipped cases: the form's own layouts, an unshown or closing form, an embedded form, a maximized
// or minimized frame, and a resize back to the laid-out size.
void TTableForm::FormResize() {
    if (m_in_layout || !m_table || !m_shown || m_closing ||
        m_placement == Placement::InFormParent) {
        return;
    }
    const QWidget* frame = SubWindow() ? static_cast<const QWidget*>(SubWindow()) : this;
    if (frame->isMaximized() || frame->isMinimized() || size() == m_layout_size) {
        return;
    }
    // m_snap_from is taken only at the first event of a burst, so it holds the geometry from
    // before the whole drag.
    if (!m_snap_timer->isActive()) {
        m_snap_from = m_layout_geometry;
    }
    m_snap_timer->start();
}

TableFormLayout::SnapInput TTableForm::SnapInputFor(QSize proposed,
                                                    TableFormLayout::Edges dragged) const {
    TableFormLayout::SnapInput in;
    in.proposed = proposed;
    in.dragged = dragged;
    // Frame thickness as outer minus client size, e.g. an MDI frame of 410×340 around a 390×300
    // form gives 20×40.
    in.frame = OuterGeometry().size() - size();
    in.margin = m_margin;
    in.buttons_visible = m_btn_add->isVisibleTo(this);
    // From the left edge of Add to the right edge of Delete, including the two margins between
    // them.
    in.button_span = m_btn_del->geometry().right() + 1 - m_btn_add->geometry().left();
    in.button_height = m_btn_add->height();
    in.label_visible = m_lbl_comments->isVisibleTo(this);
    in.label_width = m_lbl_comments->sizeHint().width();
    in.label_height = m_lbl_comments->sizeHint().height();
    if (m_table && !m_table->HelpPicture().isNull()) {
        const QSize picture = m_table->HelpPicture().deviceIndependentSize().toSize();
        in.picture_width = picture.width();
        in.picture_height = picture.height();
    }
    in.cells = CurrentCells();
    in.vertical_bar_width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    in.horizontal_bar_height = in.vertical_bar_width;
    in.left_column = m_grid->LeftCol();
    in.top_row = m_grid->TopRow();
    in.visible_columns = m_c;
    in.visible_rows = m_v;
    return in;
}

// Edges are compared with the geometry before the drag. If none differ (the drag ended where it
// started), Layout just restores the laid-out size.
void TTableForm::SnapToUserResize() {
    if (!m_table || m_closing) {
        return;
    }
    const QRect before = m_snap_from;
    const QRect after = OuterGeometry();
    TableFormLayout::Edges dragged;
    dragged.left = after.left() != before.left();
    dragged.right = after.right() != before.right();
    dragged.top = after.top() != before.top();
    dragged.bottom = after.bottom() != before.bottom();
    if (!dragged.horizontal() && !dragged.vertical()) {
        Layout();
        return;
    }
    // SnapSize turns the dragged size into whole visible columns and rows, plus the first column
    // and row to show.
    const TableFormLayout::SnapResult snapped =
        TableFormLayout::SnapSize(SnapInputFor(after.size(), dragged));
    m_c = snapped.visible_columns;
    m_v = snapped.visible_rows;
    {
        // m_suspend_scroll keeps SetTopLeft from running Layout through GridTopLeftChanged before
        // the new counts are in place; one Layout follows.
        const QScopedValueRollback<bool> quiet(m_suspend_scroll, true);
        m_grid->SetVisibleCounts(m_c, m_v);
        m_grid->SetTopLeft(snapped.left_column, snapped.top_row);
    }
    Layout();
    // The dragged edges move; the opposite ones stay where they are.
    const QSize size = OuterGeometry().size();
    // Example: a left-edge drag ending at right() 499 with a snapped width of 380 puts x at 120,
    // so the right edge stays at 499.
    const int x = dragged.left && !dragged.right ? after.right() + 1 - size.width() : after.left();
    const int y = dragged.top && !dragged.bottom ? after.bottom() + 1 - size.height() : after.top();
    MoveOuter(QPoint(x, y));
    m_layout_geometry = OuterGeometry();
}

// ---- Entries

bool TTableForm::ColumnHasControls(int grid_col) const {
    // Valid grid columns run from 1 to VisibleColumnCount; column 0 and anything out of range
    // answer false.
    if (!m_table || grid_col < 1 || grid_col > m_table->VisibleColumnCount()) {
        return false;
    }
    return m_table->VisibleColumns(grid_col - 1).HasControls();
}

// Matches by identity, not by name, and gives -1 for a hidden column or when there is no table.
int TTableForm::VisibleIndex(const TColumn& column) const {
    if (!m_table) {
        return -1;
    }
    const int columns = m_table->VisibleColumnCount();
    for (int c = 0; c < columns; ++c) {
        if (&m_table->VisibleColumns(c) == &column) {
            return c;
        }
    }
    return -1;
}

// m_reporting is set while the message box runs, so GridExit, FormDeactivate, FormCloseQuery and
// changeEvent, which can fire as the box takes focus, stand back.
void TTableForm::Report(const QString& message) {
    const QScopedValueRollback<bool> reporting(m_reporting, true);
    UserPrompts::Information(this, message);
}

// Returns true when there is nothing to store: no table, or the current cell is outside the data.
// The table is marked changed even when the text did not change. On EAssignError the refused entry
// is remembered and the message shown, and false keeps the user in the cell.
bool TTableForm::CommitCell() {
    if (!m_table) {
        return true;
    }
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    const int header = HeaderRows();
    if (col < 1 || col >= m_grid->ColCount() || row < header || row >= m_grid->RowCount()) {
        return true;
    }
    m_table->SetChanged(true);
    TColumn& column = m_table->VisibleColumns(col - 1);
    if (column.HasControls()) {
        return true;
    }
    const QString text = m_grid->Cell(col, row);
    try {
        column.SetText(row - header, text);
    } catch (const EAssignError& e) {
        m_refused = Refused{col, row, text};
        Report(e.Message());
        return false;
    }
    m_refused.reset();
    // The entry in its normal form (3*2 reads 6).
    if (m_table) {
        m_grid->SetCell(col, row, column.GetText(row - header));
    }
    return true;
}

// True only while the same cell is current with its text unchanged since the refusal. Once the
// user edits it, storing is tried again.
bool TTableForm::EntryRefused() const {
    return m_refused && m_refused->col == m_grid->Col() && m_refused->row == m_grid->Row() &&
           m_refused->text == m_grid->Cell(m_grid->Col(), m_grid->Row());
}

// A refused, unchanged entry blocks the command without showing the message a second time.
bool TTableForm::CommitBeforeCommand() {
    if (EntryRefused()) {
        return false;
    }
    return CommitCell();
}

// After a store, every non-control visible column is rewritten from the table, so each cell shows
// the table's current text.
void TTableForm::RewriteCells() {
    if (!m_table) {
        return;
    }
    const int header = HeaderRows();
    const int columns = m_table->VisibleColumnCount();
    for (int c = 0; c < columns; ++c) {
        const TColumn& column = m_table->VisibleColumns(c);
        if (column.HasControls()) {
            continue;
        }
        for (int r = 0; r < column.RowCount(); ++r) {
            m_grid->SetCell(c + 1, header + r, column.GetText(r));
        }
    }
}

// A control column is never selected. A refused entry keeps the current cell; otherwise the grid
// is brought up to date before the move.
bool TTableForm::GridSelectCell(int col, int /*row*/) {
    if (!m_table || ColumnHasControls(col)) {
        return false;
    }
    if (!CommitCell()) {
        return false;
    }
    RewriteCells();
    return true;
}

// Enter moves down one row. From the last row it goes to the first data row of the next selectable
// column, and from an unselectable column it moves right on the same row.
void TTableForm::GridKeyPress() {
    if (!m_table) {
        return;
    }
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    const int header = HeaderRows();
    const int last_row = m_grid->RowCount() - 1;
    // The next selectable column after `from`, wrapping round to column 1.
    auto next_column = [this](int from) {
        // Example with 4 data columns (ColCount 5) from column 3: the steps visit 4, 1, 2 and then
        // 3 itself. That last step is the only way `from` can come back from the loop; the return
        // after it covers the case where no column is selectable.
        const int count = m_grid->ColCount() - 1;
        for (int step = 1; step <= count; ++step) {
            const int c = (from - 1 + step) % count + 1;
            if (m_grid->ColSelectable(c)) {
                return c;
            }
        }
        return from;
    };
    int target_col = col;
    int target_row = row + 1;
    if (!m_grid->ColSelectable(col)) {
        target_col = next_column(col);
        target_row = row;
    } else if (row >= last_row) {
        target_col = next_column(col);
        target_row = header;
    }
    // Only one place to go, e.g. one selectable column with one data row: nothing is selected, so
    // the entry is stored here.
    if (target_col == col && target_row == row) {
        // Nowhere else to go: the entry is still stored.
        if (CommitCell()) {
            RewriteCells();
        }
        return;
    }
    m_grid->SelectCell(target_col, target_row);
}

// `column` is a table column index. Nothing happens for a hidden column or when the cell is
// already current, and the current cell stays put when the entry is refused.
void TTableForm::FocusCell(int column, int row) {
    if (!m_table || column < 0 || column >= m_table->ColumnCount()) {
        return;
    }
    const int visible = VisibleIndex(m_table->Columns(column));
    if (visible < 0) {
        return;
    }
    const int grid_col = visible + 1;
    const int grid_row = HeaderRows() + row;
    if (grid_col == m_grid->Col() && grid_row == m_grid->Row()) {
        return;
    }
    bool stored = false;
    Guarded([&] { stored = CommitCell(); });
    if (!stored) {
        return;  // the grid takes the focus back when the control's entry into focus settles
    }
    RewriteCells();
    m_grid->SetCurrentCell(grid_col, grid_row);
}

bool TTableForm::GridHasFocus() const {
    return IsInside(QApplication::focusWidget(), m_grid);
}

// Runs deferred from the focus handler. It skips while a message is shown, while closing, or when
// the focus has already come back. A refused, unchanged entry is not stored again but still pulls
// a non-modal editor's focus back to the grid.
void TTableForm::GridExit() {
    if (!m_table || m_reporting || m_closing || GridHasFocus()) {
        return;
    }
    bool stored = false;
    if (!EntryRefused()) {
        Guarded([&] { stored = CommitCell(); });
    }
    if (!stored && !m_modal && m_table) {
        m_grid->setFocus(Qt::OtherFocusReason);
    }
}

// A scroll re-places the controls over the cells unless SnapToUserResize or AddRow is moving the
// view itself.
void TTableForm::GridTopLeftChanged() {
    if (!m_suspend_scroll) {
        Layout();
    }
}

// ---- Row commands

void TTableForm::BtnAddClick() {
    // Nothing is added while the current entry cannot be stored.
    if (!m_table || !CommitBeforeCommand()) {
        return;
    }
    AddRow();
}

void TTableForm::AddRow() {
    if (!m_table) {
        return;
    }
    TGridTable& table = *m_table;
    bool scroll_to_last = false;
    // Afterwards, also after an error: Changed, the notifications back, the window refreshed.
    auto finish = [&] {
        table.SetChanged(true);
        m_suspend_rows_changed = false;
        m_suspend_scroll = false;
        Refresh();
    };
    // m_v grows only when every row is shown, by one row group and up to kMaxInitialRows, e.g. 5
    // of 5 rows with RowGroup 1 becomes 6. `finish` runs on success and on any exception, which is
    // then rethrown.
    m_suspend_rows_changed = true;
    m_suspend_scroll = true;
    try {
        if (m_v == table.RowCount()) {
            m_v = std::min(m_v + table.RowGroup(), kMaxInitialRows);
        }
        table.AddRows();
        const int last = HeaderRows() + table.RowCount() - 1;
        scroll_to_last = last > m_grid->TopRow() + m_v - 1;
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (scroll_to_last && m_table) {
        // Scrolls so the last m_v rows are shown, e.g. 1 header line, 12 rows and m_v 8 gives top
        // row 5.
        m_grid->SetTopLeft(m_grid->LeftCol(), HeaderRows() + m_table->RowCount() - m_v);
    }
}

// Returns -1 when there is no table or the current entry cannot be stored; otherwise the table row
// of the current grid row.
int TTableForm::RowForCommand() {
    if (!m_table || !CommitBeforeCommand()) {
        return -1;
    }
    const int row = m_grid->Row();
    if (row < HeaderRows() || row >= m_grid->RowCount()) {
        throw ETableError(QStringLiteral("Grid.Row not in valid range"));
    }
    m_table->SetChanged(true);
    return row - HeaderRows();
}

// The view grows as in AddRow. No refresh happens here, and the row is inserted before the current
// one.
void TTableForm::BtnInsClick() {
    const int row = RowForCommand();
    if (row < 0) {
        return;
    }
    if (m_v == m_table->RowCount()) {
        m_v = std::min(m_v + m_table->RowGroup(), kMaxInitialRows);
    }
    m_table->InsertRows(row);
}

void TTableForm::BtnDelClick() {
    const int row = RowForCommand();
    if (row >= 0) {
        DeleteRow(row);
    }
}

void TTableForm::DeleteRow(int row) {
    if (m_table) {
        m_table->SetChanged(true);
        m_table->DeleteRows(row);
    }
}

// ---- Closing and deactivation

void TTableForm::closeEvent(QCloseEvent* event) {
    // The query runs only for a close the user started with a table still attached. Forced,
    // table-less or repeated closes go straight to FormClose.
    if (!m_forced && m_table && !m_closing) {
        bool allowed = false;
        Guarded([&] { allowed = FormCloseQuery(); });
        if (!allowed) {
            event->ignore();
            return;
        }
    }
    FormClose();
    event->accept();
}

// While a message is shown the window stays open; otherwise it closes only if the current entry
// can be stored.
bool TTableForm::FormCloseQuery() {
    if (m_reporting) {
        return false;
    }
    return CommitCell();
}

// m_closing makes FormResize, SnapToUserResize, GridExit, FormDeactivate and closeEvent stand back
// for the rest of the form's life.
void TTableForm::FormClose() {
    m_closing = true;
    m_snap_timer->stop();
    if (m_table && m_table->Editor() == this) {
        m_table->DetachEditor();
    }
    m_table = nullptr;
    if (m_modal_loop) {
        m_modal_loop->quit();
    }
    // The MDI frame closes (and is freed) with the window.
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->close();
    }
}

// True means the form may be left. While a message is shown the answer is false. A refused entry
// brings a non-modal editor back to the front with the grid focused.
bool TTableForm::FormDeactivate() {
    if (m_destroying || m_closing || !m_table) {
        return true;
    }
    if (m_reporting) {
        return false;
    }
    bool stored = false;
    Guarded([&] { stored = CommitCell(); });
    if (!stored && !m_modal && m_table) {
        BringToFront();
    }
    return stored;
}

void TTableForm::BringToFront() {
    if (QMdiSubWindow* sub = SubWindow()) {
        if (QMdiArea* area = sub->mdiArea()) {
            area->setActiveSubWindow(sub);
        }
    } else if (isWindow()) {
        raise();
        activateWindow();
    }
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Deferred so QApplication::activeWindow already names the window that took over. A null active
// window means another program has the focus.
void TTableForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A top-level editor notices itself when another window of the program takes over (not when
    // another program does); an MDI child hears it from the main window. A refusal the user has
    // just been shown is not shown again.
    if (event->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow()) {
        QTimer::singleShot(0, this, [this] {
            QWidget* active = QApplication::activeWindow();
            if (active && active != this && !isActiveWindow() && !m_reporting && !EntryRefused()) {
                FormDeactivate();
            }
        });
    }
}

// Move events come from the MDI frame. False lets the frame handle them as usual.
bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move && watched == SubWindow()) {
        OuterMoved();
        return false;
    }
    // The wheel over a drop-down list or button scrolls the grid instead of changing the list's
    // choice, which would rebuild the row's nested table.
    if (event->type() == QEvent::Wheel && watched->property(kWheelFilterProperty).toBool()) {
        // The event is resent to the grid's vertical scroll bar and consumed, so the control never
        // sees it.
        QCoreApplication::sendEvent(m_grid->verticalScrollBar(), event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
