// The base of the five column kinds of a data table, the cell handle through which other code
// reads and writes a cell, the list of template references of nested-table columns, and the
// registry that maps the kind codes of a definition stream to the column classes.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
class TColumn;
class TDefinitionReader;
class TDefinitionWriter;
class TGridTable;
struct TTableFamily;

// An object a nested-table column holds in a row: normally a TGridTable.
class TRowObject {
  public:
    virtual ~TRowObject() = default;
};

// Kind codes of the definition stream.
enum TColumnKind : std::int32_t {
    kEnumColumn = 0,
    kIntColumn = 1,
    kFloatColumn = 2,
    kTableColumn = 3,
    kStringColumn = 4,
};

// Handle of one cell. It holds only its column; its row is its position in the column's handle
// list, looked up at every access, so a handle stays valid when rows above it come and go.
class TData {
  public:
    explicit TData(TColumn& column) : m_column(&column) {}

    // The nested table of the row, or nullptr when the row holds no object. A row object that is
    // not a table, or a column that holds no objects, raises "Data of wrong type".
    TGridTable* AsTable() const;
    long double AsFloat() const;
    void SetAsFloat(long double value);
    std::int32_t AsInteger() const;
    void SetAsInteger(std::int32_t value);
    // The display text; an enumeration cell gives its 1-based choice number in decimal.
    QString AsText() const;
    // Row of this handle, 0-based (a linear search: tables hold at most a few hundred rows).
    int Row() const;
    TColumn& Column() const { return *m_column; }

  private:
    TColumn* m_column;
};

// One entry of a template list: with `identifier` set, `value` is a table `Identifier` resolved at
// each use; otherwise it is a position in the table registry (-1 or out of range: no table).
struct TIntWrapper {
    bool identifier = false;
    std::int32_t value = -1;
};

// Template references of a nested-table column, one per choice of the table's first column.
class TGridTableList {
  public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    const TIntWrapper& Entry(int index) const { return m_entries.at(index); }
    void Add(TIntWrapper entry) { m_entries.push_back(entry); }
    void Clear() { m_entries.clear(); }
    // Removes surplus entries from the end; appends entries that stand for no table.
    void Resize(int count);
    // The table entry `index` stands for in `family`, or nullptr.
    TGridTable* Resolve(const TTableFamily& family, int index) const;

  private:
    std::vector<TIntWrapper> m_entries;
};

class TColumn {
  public:
    explicit TColumn(TGridTable* table);
    virtual ~TColumn();
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    virtual TColumnKind Kind() const = 0;
    TGridTable* Table() const { return m_table; }

    // Rows. Each kind inserts its own storage for the new rows first, then the cell handles.
    virtual void InsertRows(int index, int count);
    virtual void DeleteRow(int index);
    int RowCount() const { return static_cast<int>(m_cells.size()); }
    TData& Cell(int row);
    int IndexOfCell(const TData* cell) const;

    // Header lines, top to bottom. A float column decorates its last line with units.
    int CaptionLineCount() const { return static_cast<int>(m_captions.size()); }
    virtual QString GetCaptionLine(int index) const;
    const QStringList& Captions() const { return m_captions; }
    void SetCaptions(const QStringList& captions) { m_captions = captions; }

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // A value set in one row is set in every row of that row's group.
    bool SharedInGroup() const { return m_shared_in_group; }
    void SetSharedInGroup(bool shared) { m_shared_in_group = shared; }
    // The owning table's row group, 1 without a table.
    int RowGroup() const;

    // Typed access; a kind that does not hold the type raises "Data of wrong type".
    virtual TGridTable* GetTable(int row) const;
    virtual long double GetFloat(int row) const;
    virtual void SetFloat(int row, long double value);
    virtual std::int32_t GetInteger(int row) const;
    virtual void SetInteger(int row, std::int32_t value);
    virtual TRowObject* GetObject(int row) const;
    virtual QString GetText(int row) const;
    // Text typed into the editor grid: validated, then stored. A rejection raises EAssignError and
    // stores nothing.
    virtual void SetText(int row, const QString& text);

    virtual bool IsChanged() const { return false; }
    virtual void CloseEditors() {}
    virtual void ResetChanged() {}
    virtual void SetUnits(int /*units*/) {}

    // Controls the editor window places over the cells (drop-down lists, buttons).
    virtual bool HasControls() const { return false; }
    virtual int ControlCount() const { return 0; }
    virtual QWidget* Controls(int /*index*/) const { return nullptr; }
    virtual bool OwnsControls() const { return false; }
    virtual void AllocateControls(QWidget* /*parent*/, int /*top_row*/, int /*count*/) {}
    virtual void ReleaseControls() {}
    // Minimum width in pixels: the widest header line with two blanks, and the kind's minimum.
    virtual int MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const;

    // The column's part of the `Col` stream: header lines, Visible, SharedInGroup, then the kind's
    // own items (the kind code is written by the table).
    virtual void WriteDefinition(TDefinitionWriter& writer) const;
    // A new column of the same kind and definition for `table`; SharedInGroup is off.
    virtual std::unique_ptr<TColumn> Clone(TGridTable* table) const = 0;

  protected:
    // Reads the base items of a definition (header lines, Visible, SharedInGroup).
    void LoadBase(TDefinitionReader& reader);
    void CopyBaseTo(TColumn& other) const;
    // Rows of the group that holds `row` when SharedInGroup is set, else just `row`.
    std::pair<int, int> AffectedRows(int row) const;
    void NotifyChanged(int row);
    void RequestFocus(int row);
    void CheckRow(int row) const;
    // Evaluates typed text as an expression; a failure is refused with "Entry cannot be blank."
    // for an empty text, else with the text followed by " is not a valid number.".
    static long double EvaluateEntry(const QString& text);

  private:
    TGridTable* m_table;
    QStringList m_captions;
    bool m_visible = true;
    bool m_shared_in_group = false;
    std::vector<std::unique_ptr<TData>> m_cells;
};

// Maps kind codes to the functions that construct a column from a definition stream.
class TColumnKindRegistry {
  public:
    using Loader = std::unique_ptr<TColumn> (*)(TGridTable* table, TDefinitionReader& reader);

    void Register(std::int32_t code, Loader loader);
    void Unregister(std::int32_t code);
    Loader Find(std::int32_t code) const;
    bool Empty() const { return m_kinds.empty(); }
    // Fills in the five kinds (done when a table family is created).
    void RegisterStandardKinds();
    // Removes the five kinds again; any kind left then raises "Column Type list not empty".
    void UnregisterStandardKinds();

  private:
    std::vector<std::pair<std::int32_t, Loader>> m_kinds;
};
