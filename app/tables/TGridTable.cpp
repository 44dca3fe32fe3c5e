// Table model: registry and identifiers, columns and their definition stream, rows and row groups,
// nested tables, units, change tracking and the link to the editor window.
#include "TGridTable.h"

#include <algorithm>

#include "TDefinitionStream.h"
#include "TableErrors.h"

// ---- Family

TTableFamily::TTableFamily(UnitTokenSet unit_tokens) : tokens(unit_tokens) {
    // Every family starts with the standard column kinds, so ReadColumns can turn a kind number
    // into a loader.
    kinds.RegisterStandardKinds();
}

// The scan runs in creation order, and the first match wins.
TGridTable* TTableFamily::Find(std::int32_t identifier) const {
    for (TGridTable* table : tables) {
        if (table->Identifier() == identifier) {
            return table;
        }
    }
    return nullptr;
}

TTableFamily& TGridTable::PlainFamily() {
    // The plain family is a function-local static: it is built on first use and is shared by every
    // table made with the one-argument constructor.
    static TTableFamily family(UnitTokenSet::Full);
    return family;
}

TGridTable* TGridTable::FindTable(std::int32_t identifier) {
    return PlainFamily().Find(identifier);
}

// ---- Construction and destruction

TGridTable::TGridTable(TGridTable* owner) : TGridTable(owner, PlainFamily()) {}

TGridTable::TGridTable(TGridTable* owner, TTableFamily& family)
    : m_family(&family), m_owner(owner) {
    m_units = owner ? owner->Units() : 1;
    Register();
}

void TGridTable::Register() {
    // Automatic identifiers count up from 0 per family, so they are unique only within that
    // family.
    m_identifier = m_family->next_identifier++;
    m_family->tables.push_back(this);
}

TGridTable::~TGridTable() {
    if (m_editor) {
        // The pointer is saved because DetachEditor clears m_editor, while the window still has to
        // be told afterwards.
        TTableEditor* editor = m_editor;
        DetachEditor();
        editor->TableDestroyed();
    }
    // The handlers are cleared before the rows are removed, so the deletions that follow reach no
    // window. The table leaves the registry last, so Find can no longer return it.
    m_on_cell_changed = nullptr;
    m_on_rows_changed = nullptr;
    SetRowCount(0);
    m_columns.clear();
    std::erase(m_family->tables, this);
}

std::unique_ptr<TGridTable> TGridTable::NewTable(TGridTable* owner) const {
    return std::make_unique<TGridTable>(owner);
}

std::unique_ptr<TGridTable> TGridTable::CreateFromTemplate(TGridTable* owner, int parent_row,
                                                           const TGridTable& a_template) {
    // NewTable is virtual, so the nested table is of the same variant as the template. The columns
    // are cloned with the new table as their owner.
    std::unique_ptr<TGridTable> table = a_template.NewTable(owner);
    table->m_template = &a_template;
    table->m_caption = a_template.m_caption;
    table->m_comments = a_template.m_comments;
    table->m_top_left = a_template.m_top_left;
    table->m_min_rows = a_template.m_min_rows;
    table->m_max_rows = a_template.m_max_rows;
    table->CopyTemplateExtras(a_template);
    for (const auto& column : a_template.m_columns) {
        table->AppendColumn(column->Clone(table.get()));
    }
    table->ResizeTableLists();
    table->m_parent_row = parent_row;
    // The template lists are sized after all columns exist, and ParentRow is set before the
    // MinRows rows of defaults are made.
    table->SetRowCount(table->m_min_rows);
    table->FireRowsChanged();
    return table;
}

bool TGridTable::WouldNest(const TGridTable& a_template) const {
    // The walk goes outward through the owners and compares each one, and the template it came
    // from, by address.
    for (const TGridTable* t = this; t; t = t->m_owner) {
        if (t == &a_template || t->m_template == &a_template) {
            return true;
        }
    }
    return false;
}

// ---- Published properties

void TGridTable::SetIdentifier(std::int32_t value) {
    if (value < 0) {
        return;
    }
    // When B changes its identifier from 7 to 5 while A holds 5, A takes 7, so the two identifiers
    // are swapped.
    const std::int32_t previous = m_identifier;
    for (TGridTable* table : m_family->tables) {
        if (table != this && table->m_identifier == value) {
            table->m_identifier = previous;
        }
    }
    m_identifier = value;
}

void TGridTable::SetCaption(const QString& text) {
    m_caption = text;
    if (m_editor) {
        m_editor->TitleChanged();
    }
}

void TGridTable::SetMinRows(std::int32_t value) {
    if (value <= 0) {
        if (!m_loading) {
            throw ETableError(QStringLiteral("Value must be greater than 0"));
        }
        value = 1;
    }
    m_min_rows = value;
}

// ---- Columns

TColumn& TGridTable::Columns(int index) const {
    if (index < 0 || index >= ColumnCount()) {
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
    return *m_columns[index];
}

int TGridTable::IndexOfColumn(const TColumn* column) const {
    for (int i = 0; i < ColumnCount(); ++i) {
        if (m_columns[i].get() == column) {
            return i;
        }
    }
    return -1;
}

int TGridTable::VisibleColumnCount() const {
    return static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(),
                                          [](const auto& c) { return c->Visible(); }));
}

TColumn& TGridTable::VisibleColumns(int index) const {
    int n = 0;
    for (const auto& column : m_columns) {
        // n advances only for visible columns, because && stops at a hidden one. With visibility
        // [yes, no, yes], index 1 returns the third column.
        if (column->Visible() && n++ == index) {
            return *column;
        }
    }
    throw ETableError(QStringLiteral("Index out of bounds"));
}

int TGridTable::HeaderLineCount() const {
    int lines = 0;
    for (const auto& column : m_columns) {
        if (column->Visible()) {
            lines = std::max(lines, column->CaptionLineCount());
        }
    }
    return lines;
}

void TGridTable::AppendColumn(std::unique_ptr<TColumn> column) {
    TColumn* added = column.get();
    // The column is stored before its rows are filled, so a float column's partner lookup through
    // IndexOfColumn can already find it. If the fill fails, pop_back frees the column and the
    // error is rethrown.
    m_columns.push_back(std::move(column));
    try {
        if (m_row_count > added->RowCount()) {
            added->InsertRows(added->RowCount(), m_row_count - added->RowCount());
        }
        if (m_editor && m_control_parent && added->OwnsControls() && m_row_count > 0) {
            added->AllocateControls(m_control_parent, 0, m_row_count);
        }
    } catch (...) {
        m_columns.pop_back();
        throw;
    }
}

void TGridTable::ResizeTableLists() {
    int choices = 1;
    // If the first column is an enumeration with 3 items, every nested-table column gets 3
    // template slots. Otherwise each gets 1.
    if (!m_columns.empty() && m_columns.front()->Kind() == kEnumColumn) {
        choices = static_cast<int>(static_cast<TEnumColumn&>(*m_columns.front()).Items().size());
    }
    for (const auto& column : m_columns) {
        if (column->Kind() == kTableColumn) {
            static_cast<TTableColumn&>(*column).Tables().Resize(choices);
        }
    }
}

void TGridTable::ReadColumns(TDefinitionReader& reader) {
    std::int32_t count = 0;
    try {
        count = reader.ReadInteger();
    } catch (const ETableError&) {
        throw ETableError(QStringLiteral("Error reading column count"));
    }
    if (count < 0) {
        throw ETableError(QStringLiteral("Error reading column count"));
    }
    // Each column is read as a kind number followed by that kind's items, mirroring WriteColumns.
    // Errors are rethrown with the column's 0-based index, and the lists are resized after each
    // column.
    for (std::int32_t i = 0; i < count; ++i) {
        TColumnKindRegistry::Loader loader = nullptr;
        try {
            loader = m_family->kinds.Find(reader.ReadInteger());
        } catch (const ETableError& e) {
            throw ETableError(QStringLiteral("Error occured when creating column %1: %2")
                                  .arg(i)
                                  .arg(e.Message()));
        }
        if (!loader) {
            throw ETableError(QStringLiteral("Error Column Class not defined"));
        }
        try {
            AppendColumn(loader(this, reader));
        } catch (const ETableError& e) {
            // The failed column has been freed (by its loader or by AppendColumn).
            throw ETableError(QStringLiteral("Error occured when creating column %1: %2")
                                  .arg(i)
                                  .arg(e.Message()));
        }
        ResizeTableLists();
    }
    FireRowsChanged();
}

void TGridTable::WriteColumns(TDefinitionWriter& writer) const {
    writer.WriteInteger(ColumnCount());
    for (const auto& column : m_columns) {
        writer.WriteInteger(column->Kind());
        column->WriteDefinition(writer);
    }
}

// ---- Rows

void TGridTable::SetRowCount(int count) {
    // Columns are filled in steps of RowGroup. With a group of 3, going from 2 rows to 7 adds 3
    // rows and then 2.
    m_row_count = std::max(0, count);
    for (const auto& column : m_columns) {
        while (column->RowCount() > m_row_count) {
            column->DeleteRow(column->RowCount() - 1);
        }
        while (column->RowCount() < m_row_count) {
            // Rows come in groups; the last group is cut so every column holds exactly RowCount.
            const int add = std::min(m_row_group, m_row_count - column->RowCount());
            column->InsertRows(column->RowCount(), add);
        }
    }
}

void TGridTable::AddRows() {
    m_row_count += m_row_group;
    for (const auto& column : m_columns) {
        column->InsertRows(column->RowCount(), m_row_group);
    }
    FireRowsChanged();
}

void TGridTable::InsertRows(int row) {
    if (row < 0 || row > m_row_count) {
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
    // The insert point is rounded down to the start of the group. With a group of 3, row 7 inserts
    // at row 6, and a column shorter than that inserts at its end.
    const int at = m_row_group * (row / m_row_group);
    m_row_count += m_row_group;
    for (const auto& column : m_columns) {
        column->InsertRows(std::min(at, column->RowCount()), m_row_group);
    }
    FireRowsChanged();
}

void TGridTable::DeleteRows(int row) {
    if (row < 0 || row >= m_row_count) {
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
    // With a group of 3 and 8 rows, deleting row 7 removes rows 6 and 7. Rows are deleted from the
    // last one down so the indices not yet deleted stay valid.
    const int first = m_row_group * (row / m_row_group);
    const int last = std::min(first + m_row_group, m_row_count);
    m_row_count -= last - first;
    for (const auto& column : m_columns) {
        for (int r = last - 1; r >= first; --r) {
            if (r < column->RowCount()) {
                column->DeleteRow(r);
            }
        }
    }
    FireRowsChanged();
}

TData& TGridTable::Cells(int col, int row) const {
    if (!CellExists(col, row)) {
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
    return m_columns[col]->Cell(row);
}

bool TGridTable::CellExists(int col, int row) const {
    return col >= 0 && col < ColumnCount() && row >= 0 && row < m_columns[col]->RowCount();
}

// ---- Units

void TGridTable::SetUnits(int units) {
    // Choosing the current system returns early, without any notification.
    if (units == m_units) {
        return;
    }
    for (const auto& column : m_columns) {
        column->SetUnits(units);  // float columns convert from m_units, still the old system
    }
    m_units = units;
    FireRowsChanged();
}

// ---- Nesting

void TGridTable::SetParentRow(int row) {
    m_parent_row = row;
    if (m_editor) {
        m_editor->TitleChanged();
    }
}

QString TGridTable::RowPath() const {
    std::vector<const TGridTable*> chain;
    // The chain is gathered from the innermost table outward and then read in reverse, skipping
    // any level whose ParentRow is 0. A table in row 5 of a table in row 2 of a top-level table
    // gives " 2 5".
    for (const TGridTable* t = this; t; t = t->m_owner) {
        chain.push_back(t);
    }
    QString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->m_parent_row != 0) {
            path += u' ' + QString::number((*it)->m_parent_row);
        }
    }
    return path;
}

// ---- Change tracking

bool TGridTable::IsChanged() const {
    if (m_changed) {
        return true;
    }
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const auto& column) { return column->IsChanged(); });
}

void TGridTable::ResetChanged() {
    m_changed = false;
    for (const auto& column : m_columns) {
        column->ResetChanged();
    }
}

void TGridTable::SetChanged(bool flag) {
    if (flag) {
        m_changed = true;
    } else {
        // Clearing the flag also clears the flag of every column.
        ResetChanged();
    }
}

// ---- Editor window

void TGridTable::CreateEditor(bool modal) {
    // A table with no visible columns gets no window. An existing window is reused, and one is
    // made only when the family has a factory.
    if (VisibleColumnCount() == 0) {
        return;
    }
    if (!m_editor && m_family->editor_factory) {
        m_editor = m_family->editor_factory(*this, modal);
    }
    if (m_editor) {
        m_editor->ShowEditor(modal);
    }
}

void TGridTable::Show() {
    CreateEditor(false);
}

void TGridTable::ShowModal() {
    CreateEditor(true);
}

void TGridTable::CloseEditor() {
    if (m_editor) {
        // The window may detach itself while closing, so DetachEditor is called only if m_editor
        // still points to it. Afterwards the columns close their own windows, including those of
        // nested tables.
        TTableEditor* editor = m_editor;
        editor->CloseEditor();
        if (m_editor == editor) {
            DetachEditor();  // the window did not detach itself
        }
    }
    for (const auto& column : m_columns) {
        column->CloseEditors();
    }
}

void TGridTable::AttachEditor(TTableEditor* editor, QWidget* control_parent,
                              TCellChangedEvent cell_changed, TRowsChangedEvent rows_changed) {
    m_editor = editor;
    m_control_parent = control_parent;
    m_on_cell_changed = std::move(cell_changed);
    m_on_rows_changed = std::move(rows_changed);
    // The columns that own controls get them for every existing row, parented to control_parent.
    if (control_parent && m_row_count > 0) {
        for (const auto& column : m_columns) {
            if (column->OwnsControls()) {
                column->AllocateControls(control_parent, 0, m_row_count);
            }
        }
    }
}

void TGridTable::DetachEditor() {
    // Controls are released before the handlers and window pointers are cleared.
    for (const auto& column : m_columns) {
        column->ReleaseControls();
    }
    m_on_cell_changed = nullptr;
    m_on_rows_changed = nullptr;
    m_editor = nullptr;
    m_control_parent = nullptr;
}

// ---- Notifications from the columns

void TGridTable::CellChanged(TColumn& column, int row) {
    // Only a change in a first column that is an enumeration rebuilds the row, and only in the
    // first nested-table column, because the loop breaks there.
    if (!m_columns.empty() && m_columns.front().get() == &column && column.Kind() == kEnumColumn) {
        for (const auto& c : m_columns) {
            if (c->Kind() == kTableColumn) {
                static_cast<TTableColumn&>(*c).BuildRow(row);
                break;
            }
        }
    }
    if (m_editor && m_on_cell_changed) {
        m_on_cell_changed(IndexOfColumn(&column), row);
    }
}

void TGridTable::FocusCell(TColumn& column, int row) {
    if (m_editor) {
        m_editor->FocusCell(IndexOfColumn(&column), row);
    }
}

void TGridTable::FireRowsChanged() {
    if (m_on_rows_changed) {
        m_on_rows_changed();
    }
}
