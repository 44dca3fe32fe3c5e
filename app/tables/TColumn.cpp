// Column base behaviour, cell handles, template lists and the kind registry.
#include "TColumn.h"

#include <algorithm>

#include "Evaluate.h"
#include "TDefinitionStream.h"
#include "TGridTable.h"
#include "TableErrors.h"

namespace {

// Implements the column base class, cell handles, template lists and the kind registry. A TData
// handle stores only its column and finds its row by searching the column's handle list on every
// access. Its typed reads and writes therefore become virtual Get/Set calls on the column with
// that row. Every typed accessor of the base class raises "Data of wrong type", so each kind
// overrides only the types it holds. Base text reads empty, and base text writes do nothing. The
// registry maps definition-stream codes to loader functions, and Find gives nullptr for a code
// that was never registered.
[[noreturn]] void WrongType() {
    throw ETableError(QStringLiteral("Data of wrong type"));
}

}  // namespace

// ---- TData

TGridTable* TData::AsTable() const {
    // Each access first resolves the handle's current row through Row, so a handle whose row was
    // deleted throws instead of reading another row.
    return m_column->GetTable(Row());
}
long double TData::AsFloat() const {
    return m_column->GetFloat(Row());
}
void TData::SetAsFloat(long double value) {
    m_column->SetFloat(Row(), value);
}
std::int32_t TData::AsInteger() const {
    return m_column->GetInteger(Row());
}
void TData::SetAsInteger(std::int32_t value) {
    m_column->SetInteger(Row(), value);
}
QString TData::AsText() const {
    return m_column->GetText(Row());
}

int TData::Row() const {
    const int row = m_column->IndexOfCell(this);
    if (row < 0) {
        // The handle's row was deleted while someone kept the handle.
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
    return row;
}

// ---- TGridTableList

void TGridTableList::Resize(int count) {
    // A negative count clears the list.
    if (count < 0) {
        count = 0;
    }
    while (Count() > count) {
        m_entries.pop_back();
    }
    while (Count() < count) {
        // New entries hold position -1, which Resolve treats as out of range and answers with
        // nullptr.
        m_entries.push_back(TIntWrapper{false, -1});
    }
}

TGridTable* TGridTableList::Resolve(const TTableFamily& family, int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    const TIntWrapper& e = m_entries[index];
    // An identifier entry is looked up in the family on every call rather than by position in the
    // registry.
    if (e.identifier) {
        return family.Find(e.value);
    }
    if (e.value < 0 || e.value >= static_cast<std::int32_t>(family.tables.size())) {
        return nullptr;
    }
    return family.tables[e.value];
}

// ---- TColumn

TColumn::TColumn(TGridTable* table) : m_table(table) {}

TColumn::~TColumn() = default;

void TColumn::InsertRows(int index, int count) {
    for (int i = 0; i < count; ++i) {
        // Inserting at index + i keeps the new handles in order; index is not checked here and
        // must lie in 0 … RowCount.
        m_cells.insert(m_cells.begin() + index + i, std::make_unique<TData>(*this));
    }
}

void TColumn::DeleteRow(int index) {
    // Erasing a handle moves every handle below it up one row, since a row is just a position in
    // this list.
    m_cells.erase(m_cells.begin() + index);
}

TData& TColumn::Cell(int row) {
    CheckRow(row);
    return *m_cells[row];
}

int TColumn::IndexOfCell(const TData* cell) const {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].get() == cell) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString TColumn::GetCaptionLine(int index) const {
    // QStringList::value answers an index outside the list with an empty string.
    return m_captions.value(index);
}

int TColumn::RowGroup() const {
    // Without a table the group is 1, so AffectedRows returns just the row itself.
    return m_table ? m_table->RowGroup() : 1;
}

TGridTable* TColumn::GetTable(int) const {
    WrongType();
}
long double TColumn::GetFloat(int) const {
    WrongType();
}
void TColumn::SetFloat(int, long double) {
    WrongType();
}
std::int32_t TColumn::GetInteger(int) const {
    WrongType();
}
void TColumn::SetInteger(int, std::int32_t) {
    WrongType();
}
TRowObject* TColumn::GetObject(int) const {
    WrongType();
}
QString TColumn::GetText(int) const {
    return QString();
}
void TColumn::SetText(int, const QString&) {}

int TColumn::MinWidth(const QFontMetrics& metrics, int) const {
    int widest = 0;
    for (const QString& line : m_captions) {
        // Each header line is measured with two blanks appended, and the widest one sets the
        // minimum.
        widest = std::max(widest, metrics.horizontalAdvance(line + QStringLiteral("  ")));
    }
    return widest;
}

void TColumn::WriteDefinition(TDefinitionWriter& writer) const {
    // The order here must match LoadBase: header lines, then Visible, then SharedInGroup.
    writer.WriteStrings(m_captions);
    writer.WriteBoolean(m_visible);
    writer.WriteBoolean(m_shared_in_group);
}

void TColumn::LoadBase(TDefinitionReader& reader) {
    m_captions = reader.ReadStrings();
    m_visible = reader.ReadBoolean();
    m_shared_in_group = reader.ReadBoolean();
}

void TColumn::CopyBaseTo(TColumn& other) const {
    other.m_captions = m_captions;
    other.m_visible = m_visible;
    // A copy never shares values within a group, whatever the source column does.
    other.m_shared_in_group = false;
}

std::pair<int, int> TColumn::AffectedRows(int row) const {
    if (!m_shared_in_group) {
        return {row, row};
    }
    const int group = RowGroup();
    // For example, with group 3 and row 7, first is 3 × (7 / 3) = 6. The last row is min(9,
    // RowCount) - 1, so a table of 8 rows gives rows 6 … 7.
    const int first = group * (row / group);
    return {first, std::min(first + group, RowCount()) - 1};
}

void TColumn::NotifyChanged(int row) {
    if (m_table) {
        m_table->CellChanged(*this, row);
    }
}

void TColumn::RequestFocus(int row) {
    if (m_table) {
        m_table->FocusCell(*this, row);
    }
}

void TColumn::CheckRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
}

long double TColumn::EvaluateEntry(const QString& text) {
    try {
        return Evaluate(text);
    } catch (const ETableError&) {
        // Arithmetic failures (1/0, ln of a negative number) are refused like any unusable text.
        if (text.isEmpty()) {
            // The evaluator's own message is dropped; the refusal names the typed text instead.
            throw EAssignError(QStringLiteral("Entry cannot be blank."));
        }
        throw EAssignError(text + QStringLiteral(" is not a valid number."));
    }
}

// ---- TColumnKindRegistry

void TColumnKindRegistry::Register(std::int32_t code, Loader loader) {
    // Removing the code first means each code keeps at most one loader, the latest.
    Unregister(code);
    m_kinds.emplace_back(code, loader);
}

void TColumnKindRegistry::Unregister(std::int32_t code) {
    std::erase_if(m_kinds, [code](const auto& kind) { return kind.first == code; });
}

TColumnKindRegistry::Loader TColumnKindRegistry::Find(std::int32_t code) const {
    for (const auto& [c, loader] : m_kinds) {
        if (c == code) {
            return loader;
        }
    }
    return nullptr;
}

void TColumnKindRegistry::RegisterStandardKinds() {
    Register(kEnumColumn, &TEnumColumn::Load);
    Register(kIntColumn, &TIntColumn::Load);
    Register(kFloatColumn, &TFloatColumn::Load);
    Register(kTableColumn, &TTableColumn::Load);
    Register(kStringColumn, &TStringColumn::Load);
}

void TColumnKindRegistry::UnregisterStandardKinds() {
    for (std::int32_t code : {kEnumColumn, kIntColumn, kFloatColumn, kTableColumn, kStringColumn}) {
        Unregister(code);
    }
    // Any code registered beyond the five standard kinds is still present at this point and raises
    // the error.
    if (!m_kinds.empty()) {
        throw ETableError(QStringLiteral("Column Type list not empty"));
    }
}
