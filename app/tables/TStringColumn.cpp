// Text column: storage, shared-in-group setting and definition items.
#include "TStringColumn.h"

#include <cmath>

#include "TDefinitionStream.h"
#include "TGridTable.h"

// Reads in the same order WriteDefinition writes: the base fields, then the default text, then the
// width in inches; changing one order without the other breaks saved definitions.
std::unique_ptr<TColumn> TStringColumn::Load(TGridTable* table, TDefinitionReader& reader) {
    auto column = std::make_unique<TStringColumn>(table);
    column->LoadBase(reader);
    column->m_default = reader.ReadString();
    column->m_width = reader.ReadFloat();
    return column;
}

void TStringColumn::InsertRows(int index, int count) {
    // New rows take the default text; an index equal to the row count appends. The stored values
    // grow before the base class is told about the rows.
    m_values.insert(m_values.begin() + index, count, m_default);
    TColumn::InsertRows(index, count);
}

void TStringColumn::DeleteRow(int index) {
    CheckRow(index);
    m_values.erase(m_values.begin() + index);
    TColumn::DeleteRow(index);
}

QString TStringColumn::GetText(int row) const {
    CheckRow(row);
    return m_values[row];
}

void TStringColumn::SetText(int row, const QString& text) {
    CheckRow(row);
    // AffectedRows gives an inclusive range (the loop runs to last), so every row in it takes the
    // same text and gets its own change notice.
    const auto [first, last] = AffectedRows(row);
    for (int r = first; r <= last; ++r) {
        m_values[r] = text;
        NotifyChanged(r);
    }
}

int TStringColumn::MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const {
    // Inches become pixels, rounded: 1.5 inches at 96 pixels per inch gives 144. The result is
    // never below the base class's minimum.
    const int width = static_cast<int>(std::nearbyint(m_width * pixels_per_inch));
    return std::max(TColumn::MinWidth(metrics, pixels_per_inch), width);
}

void TStringColumn::WriteDefinition(TDefinitionWriter& writer) const {
    TColumn::WriteDefinition(writer);
    writer.WriteString(m_default);
    writer.WriteFloat(m_width);
}

// The base settings, default and width are copied, but the row values are not, so the clone starts
// with no rows.
std::unique_ptr<TColumn> TStringColumn::Clone(TGridTable* table) const {
    auto column = std::make_unique<TStringColumn>(table);
    CopyBaseTo(*column);
    column->m_default = m_default;
    column->m_width = m_width;
    return column;
}
