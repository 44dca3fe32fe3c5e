// TGridTable: a non-visual data table of typed columns and user rows. Every tabular input of a
// problem (wall stiffness by node ranges, soil layers with nested parameter tables, loads, springs,
// p-y modification factors, user curves) is held in one. Its structure comes from a definition that
// ships with the program; the rows are the user's data.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TColumn.h"
#include "TEnumColumn.h"
#include "TFloatColumn.h"
#include "TIntColumn.h"
#include "TStringColumn.h"
#include "TTableColumn.h"
#include "UnitPlaceholders.h"

class QWidget;
class TDefinitionReader;
class TDefinitionWriter;

// What a table needs from the window that edits it. The editor window implements this.
class TTableEditor {
  public:
    virtual ~TTableEditor() = default;
    // Show the window, modelessly or modally.
    virtual void ShowEditor(bool modal) = 0;
    // Close from the program's side: detach from the table exactly as on a close by the user,
    // without asking, and free the window.
    virtual void CloseEditor() = 0;
    // The table is being destroyed while the window is open: forget the table and free the window.
    virtual void TableDestroyed() = 0;
    // The title (Caption and RowPath) has changed.
    virtual void TitleChanged() = 0;
    virtual bool IsModal() const = 0;
    // Make (column, row) the grid's current cell; asked for when a control over a cell is entered.
    virtual void FocusCell(int /*column*/, int /*row*/) {}
};

// Creates the editor window of a table (a child window for Show, a normal window for ShowModal).
using TTableEditorFactory = std::function<TTableEditor*(TGridTable& table, bool modal)>;

// Tables of one variant share a registry of live tables in creation order, a counter of automatic
// identifiers, the column kinds, the editor factory and the unit tokens. The plain tables and the
// charted tables are two separate families.
struct TTableFamily {
    explicit TTableFamily(UnitTokenSet unit_tokens);

    std::vector<TGridTable*> tables;
    std::int32_t next_identifier = 0;
    TColumnKindRegistry kinds;
    TTableEditorFactory editor_factory;
    UnitTokenSet tokens;

    // The first live table with this identifier, or nullptr.
    TGridTable* Find(std::int32_t identifier) const;
};

// Published events. None of the program's tables assigns them; they serve nested-table rows whose
// choice has no template (the row object then comes from OnInitRow). `col` is the index of the
// nested-table column, `row` the 0-based row.
using TInitRowEvent = std::function<void(TGridTable& sender, int col, int row, int enum_type,
                                         std::unique_ptr<TRowObject>& data)>;
using TSetRowEvent = std::function<void(TGridTable& sender, int col, TRowObject* data, int row)>;
using TGetButtonCaptionEvent =
    std::function<void(TGridTable& sender, int col, int row, TRowObject* data, QString& caption)>;
using TButtonClickEvent =
    std::function<void(TGridTable& sender, int col, int row, TRowObject* data)>;
using TGetChangedEvent =
    std::function<void(TGridTable& sender, int col, int row, TRowObject* data, bool& changed)>;
using TResetChangedEvent =
    std::function<void(TGridTable& sender, int col, int row, TRowObject* data)>;
using THideEvent = std::function<void(TGridTable& sender, int col, int row, TRowObject* data)>;
using TSetUnitsEvent =
    std::function<void(TGridTable& sender, int col, int row, TRowObject* data, int value)>;
using TNotifyEvent = std::function<void(TGridTable& sender)>;

// Notifications an attached editor window receives.
using TCellChangedEvent = std::function<void(int col, int row)>;
using TRowsChangedEvent = std::function<void()>;

class TGridTable : public TRowObject {
  public:
    // A table owned by `owner` when that is a table (it then takes the owner's units), else by the
    // window or object that declares it (units 1, English).
    explicit TGridTable(TGridTable* owner = nullptr);
    ~TGridTable() override;
    TGridTable(const TGridTable&) = delete;
    TGridTable& operator=(const TGridTable&) = delete;

    // A nested table built from a template: owner's units, a fresh automatic identifier, the
    // template's Caption, Comments, TopLeft, MinRows, MaxRows and column definitions, ParentRow
    // `parent_row` and MinRows rows of column defaults (the template's rows are not copied).
    static std::unique_ptr<TGridTable> CreateFromTemplate(TGridTable* owner, int parent_row,
                                                          const TGridTable& a_template);
    // The first plain table in the registry with this identifier, or nullptr.
    static TGridTable* FindTable(std::int32_t identifier);
    // The plain tables' registry, kinds and editor factory.
    static TTableFamily& PlainFamily();

    // ---- Published properties
    const QString& Comments() const { return m_comments; }
    void SetComments(const QString& text) { m_comments = text; }
    std::int32_t Identifier() const { return m_identifier; }
    // A negative value is ignored. A table already holding the value receives this table's
    // previous identifier, so a defined identifier never stays doubled with an automatic one.
    void SetIdentifier(std::int32_t value);
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    // 0 means no upper limit. The editor window enforces MinRows and MaxRows.
    std::int32_t MaxRows() const { return m_max_rows; }
    void SetMaxRows(std::int32_t value) { m_max_rows = value; }
    std::int32_t MinRows() const { return m_min_rows; }
    // A value of 0 or less is stored as 1 while the definition is loaded and raises "Value must
    // be greater than 0" otherwise.
    void SetMinRows(std::int32_t value);
    const QImage& HelpPicture() const { return m_help_picture; }
    void SetHelpPicture(const QImage& picture) { m_help_picture = picture; }
    bool HardwiredButton() const { return m_hardwired_button; }
    void SetHardwiredButton(bool value) { m_hardwired_button = value; }
    // The control into which the editor window is placed, or none.
    QWidget* FormParent() const { return m_form_parent; }
    void SetFormParent(QWidget* parent) { m_form_parent = parent; }
    std::int32_t RowGroup() const { return m_row_group; }
    void SetRowGroup(std::int32_t value) { m_row_group = value < 1 ? 1 : value; }
    const QString& TopLeft() const { return m_top_left; }
    void SetTopLeft(const QString& text) { m_top_left = text; }

    TNotifyEvent OnResize;
    TButtonClickEvent OnButtonClick;
    TGetButtonCaptionEvent OnGetButtonCaption;
    TGetChangedEvent OnGetChanged;
    THideEvent OnHide;
    TInitRowEvent OnInitRow;
    TResetChangedEvent OnResetChanged;
    TSetRowEvent OnSetRow;
    TSetUnitsEvent OnSetUnits;

    // Definition loading: while it lasts, MinRows of 0 or less is stored as 1.
    void BeginLoading() { m_loading = true; }
    void EndLoading() { m_loading = false; }
    bool Loading() const { return m_loading; }

    // ---- Columns
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    TColumn& Columns(int index) const;
    int IndexOfColumn(const TColumn* column) const;
    int VisibleColumnCount() const;
    // The n-th visible column; an index outside 0 … VisibleColumnCount − 1 raises
    // "Index out of bounds".
    TColumn& VisibleColumns(int index) const;
    // The largest number of header lines over the visible columns.
    int HeaderLineCount() const;
    // Attaches a column: its storage is filled up to RowCount.
    void AppendColumn(std::unique_ptr<TColumn> column);
    // The two halves of the `Col` definition property.
    virtual void ReadColumns(TDefinitionReader& reader);
    virtual void WriteColumns(TDefinitionWriter& writer) const;

    // ---- Rows and cells
    int RowCount() const { return m_row_count; }
    // max(0, count) rows; columns shed rows from their end or gain default rows. No notification.
    void SetRowCount(int count);
    // Add, insert before the group holding `row`, delete the group holding `row`; each fires the
    // rows-changed notification.
    void AddRows();
    void InsertRows(int row);
    void DeleteRows(int row);
    // Handle of column `col`, row `row`, both 0-based, hidden columns included. Out of range:
    // "Index out of bounds".
    TData& Cells(int col, int row) const;
    bool CellExists(int col, int row) const;

    // ---- Units system of the real values held: 1 English, 2 SI, 3 other
    int Units() const { return m_units; }
    // Converts the float columns (only between 1 and 2), passes the system to every nested table,
    // stores it and fires the rows-changed notification. The current system does nothing.
    void SetUnits(int units);
    // Tokens the float columns' unit placeholders recognise.
    UnitTokenSet UnitTokens() const { return m_family->tokens; }

    // ---- Nesting
    TGridTable* OwnerTable() const { return m_owner; }
    // 1-based number of the row that holds this nested table; 0 for a top-level table.
    int ParentRow() const { return m_parent_row; }
    void SetParentRow(int row);
    // " " and ParentRow for each nested level, outermost first ("Clay" of row 3 → " 3").
    QString RowPath() const;
    // Caption, a blank and RowPath: the editor window's title.
    QString EditorTitle() const { return m_caption + u' ' + RowPath(); }

    // ---- Change tracking (the editor sets Changed; saving resets it)
    bool IsChanged() const;
    void ResetChanged();
    void SetChanged(bool flag);

    // ---- Editor window
    void Show();
    void ShowModal();
    // Closes this table's editor window and those of every nested table.
    void CloseEditor();
    void AttachEditor(TTableEditor* editor, QWidget* control_parent, TCellChangedEvent cell_changed,
                      TRowsChangedEvent rows_changed);
    void DetachEditor();
    TTableEditor* Editor() const { return m_editor; }
    QWidget* ControlParent() const { return m_control_parent; }
    bool HasCellChangedHandler() const { return static_cast<bool>(m_on_cell_changed); }

    // ---- Called by the columns
    // A stored value changed: rebuilds the row's nested table when the first (enumeration)
    // column changed, then tells the editor.
    void CellChanged(TColumn& column, int row);
    // A control over a cell was entered: the editor moves its current cell there.
    void FocusCell(TColumn& column, int row);
    TTableFamily& Family() const { return *m_family; }
    // Resizes the template list of every nested-table column to the choices of the first column
    // (one entry when the first column is not an enumeration or there is no column).
    void ResizeTableLists();
    // True when building a nested table from `a_template` inside this table would repeat a table
    // of the nesting chain (this table, its owners, or the templates they were built from): such a
    // definition would nest without end, so the row then gets no table.
    bool WouldNest(const TGridTable& a_template) const;
    // The template this table was built from, or nullptr.
    const TGridTable* Template() const { return m_template; }

  protected:
    TGridTable(TGridTable* owner, TTableFamily& family);
    // A new, empty table of the same variant as this one, owned by `owner`.
    virtual std::unique_ptr<TGridTable> NewTable(TGridTable* owner) const;
    // Definition items of a variant beyond the plain table's, copied from a template.
    virtual void CopyTemplateExtras(const TGridTable& /*a_template*/) {}
    void FireRowsChanged();

  private:
    void Register();
    void CreateEditor(bool modal);

    TTableFamily* m_family;
    TGridTable* m_owner;
    const TGridTable* m_template = nullptr;  // compared only, never followed
    QString m_comments;
    std::int32_t m_identifier = 0;
    QString m_caption;
    std::int32_t m_max_rows = 0;
    std::int32_t m_min_rows = 1;
    QImage m_help_picture;
    bool m_hardwired_button = false;
    QPointer<QWidget> m_form_parent;
    std::int32_t m_row_group = 1;
    QString m_top_left;
    bool m_loading = false;

    std::vector<std::unique_ptr<TColumn>> m_columns;
    int m_row_count = 0;
    int m_units = 1;
    int m_parent_row = 0;
    bool m_changed = false;

    TTableEditor* m_editor = nullptr;
    QPointer<QWidget> m_control_parent;
    TCellChangedEvent m_on_cell_changed;
    TRowsChangedEvent m_on_rows_changed;

    friend class TTableColumn;
};
