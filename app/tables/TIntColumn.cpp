// Integer column: storage, typed-entry checks and definition items.
#include "TIntColumn.h"

#include <cmath>

#include "TDefinitionStream.h"
#include "TGridTable.h"
#include "TableErrors.h"

// Reads the base items, then the default, minimum and maximum, in the order WriteDefinition writes
// them. No cell values are read, so the column starts with an empty m_values.
std::unique_ptr<TColumn> TIntColumn::Load(TGridTable* table, TDefinitionReader& reader) {
    auto column = std::make_unique<TIntColumn>(table);
    column->LoadBase(reader);
    column->m_default = reader.ReadInteger();
    column->m_min_value = reader.ReadInteger();
    column->m_max_value = reader.ReadInteger();
    return column;
}

void TIntColumn::InsertRows(int index, int count) {
    // Each new row gets m_default. For example, a default of 1 with count 3 at index 0 puts three
    // 1s at the top. The storage is changed before the base class is called.
    m_values.insert(m_values.begin() + index, count, m_default);
    TColumn::InsertRows(index, count);
}

void TIntColumn::DeleteRow(int index) {
    CheckRow(index);
    m_values.erase(m_values.begin() + index);
    TColumn::DeleteRow(index);
}

std::int32_t TIntColumn::GetInteger(int row) const {
    CheckRow(row);
    return m_values[row];
}

void TIntColumn::SetInteger(int row, std::int32_t value) {
    CheckRow(row);
    // Every row in the range that AffectedRows gives gets the value and its own change
    // notification, not only the row passed in.
    const auto [first, last] = AffectedRows(row);
    for (int r = first; r <= last; ++r) {
        m_values[r] = value;
        NotifyChanged(r);
    }
}

QString TIntColumn::GetText(int row) const {
    return QString::number(GetInteger(row));
}

void TIntColumn::SetText(int row, const QString& text) {
    CheckRow(row);
    // With an editor open, the entry must be whole and inside the column's limits. For example,
    // 3.7 is refused there, but without an editor it is stored as 4.
    const long double value = EvaluateEntry(text);
    const bool editing = Table() && Table()->Editor();
    if (editing) {
        if (std::fabs(value - std::trunc(value)) > 1e-10L) {
            throw EAssignError(QStringLiteral("Entry must be an integer."));
        }
        if (value < m_min_value || value > m_max_value) {
            throw EAssignError(QStringLiteral("Entry must be between %1 and %2.")
                                   .arg(m_min_value)
                                   .arg(m_max_value));
        }
    } else if (!(value > -2147483648.5L && value < 2147483647.5L)) {
        // Without an editor the limits are not enforced, but the value must still fit the cell.
        throw EAssignError(QStringLiteral("Entry must be between %1 and %2.")
                               .arg(std::numeric_limits<std::int32_t>::min())
                               .arg(std::numeric_limits<std::int32_t>::max()));
    }
    // This is reached only with a value inside the int32 range, so the cast cannot overflow. In
    // the editor case, a value within 1e-10 of a whole number rounds to that number.
    SetInteger(row, static_cast<std::int32_t>(std::nearbyint(value)));
}

int TIntColumn::MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const {
    // The column is at least half an inch wide: 48 pixels at 96 pixels per inch, unless the base
    // width is larger.
    return std::max(TColumn::MinWidth(metrics, pixels_per_inch), pixels_per_inch / 2);
}

void TIntColumn::WriteDefinition(TDefinitionWriter& writer) const {
    TColumn::WriteDefinition(writer);
    writer.WriteInteger(m_default);
    writer.WriteInteger(m_min_value);
    writer.WriteInteger(m_max_value);
}

std::unique_ptr<TColumn> TIntColumn::Clone(TGridTable* table) const {
    // Copies the settings but not m_values, so the clone starts with no cell values.
    auto column = std::make_unique<TIntColumn>(table);
    CopyBaseTo(*column);
    column->m_default = m_default;
    column->m_min_value = m_min_value;
    column->m_max_value = m_max_value;
    return column;
}
