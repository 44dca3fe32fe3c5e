// Real column: storage, units decoration and conversion, top/bottom pairs, definition items.
#include "TFloatColumn.h"

#include "NumberFormat.h"
#include "TDefinitionStream.h"
#include "TGridTable.h"
#include "TableErrors.h"
#include "UnitPlaceholders.h"

namespace {
const QString kCurrentTag = QStringLiteral("FLOATCOLUMN2");
}

// Loads the items in the order WriteDefinition writes them. When the word after the TopDepth flag
// is not kCurrentTag, it is taken as the units placeholder itself, so a placeholder spelled
// exactly like the tag would be read as the newer layout.
std::unique_ptr<TColumn> TFloatColumn::Load(TGridTable* table, TDefinitionReader& reader) {
    auto column = std::make_unique<TFloatColumn>(table);
    column->LoadBase(reader);
    column->m_top_depth = reader.ReadBoolean();
    const QString tag = reader.ReadString();
    if (tag == kCurrentTag) {
        column->m_units = reader.ReadString();
        column->m_default = reader.ReadFloat();
    } else {
        // The older form: the tag is the unit placeholder itself and the default is 0.
        column->m_units = tag;
        column->m_default = 0;
    }
    return column;
}

// The bottom partner exists only when this column is marked TopDepth and the next column is a
// float column. The Kind check is what allows the static_cast.
TFloatColumn* TFloatColumn::BottomPartner() const {
    if (!m_top_depth || !Table()) {
        return nullptr;
    }
    const int next = Table()->IndexOfColumn(this) + 1;
    if (next >= Table()->ColumnCount() || Table()->Columns(next).Kind() != kFloatColumn) {
        return nullptr;
    }
    return static_cast<TFloatColumn*>(&Table()->Columns(next));
}

// Only a preceding float column that is itself marked TopDepth counts as the top partner.
TFloatColumn* TFloatColumn::TopPartner() const {
    if (!Table()) {
        return nullptr;
    }
    const int previous = Table()->IndexOfColumn(this) - 1;
    if (previous < 0 || Table()->Columns(previous).Kind() != kFloatColumn) {
        return nullptr;
    }
    auto* top = static_cast<TFloatColumn*>(&Table()->Columns(previous));
    return top->m_top_depth ? top : nullptr;
}

// A TopDepth column whose next column is not a float column raises an error before any row is
// added, so its storage never gets out of step.
void TFloatColumn::InsertRows(int index, int count) {
    TFloatColumn* bottom = nullptr;
    if (m_top_depth) {
        bottom = BottomPartner();
        if (!bottom) {
            throw ETableError(QStringLiteral(
                "If column if a topdepth then the next column must be a float column"));
        }
    }
    TFloatColumn* top = TopPartner();
    // With a bottom partner, inserting one row at index 2 while the bottom holds 4 rows gives the
    // new top bottom[1]. With a top partner holding 5 rows after its insert, the new bottom row 2
    // gets top[3]. Rows outside those ranges get m_default.
    for (int d = index; d < index + count; ++d) {
        long double value = m_default;
        if (bottom) {
            // The new row starts where the previous row ends (the bottom column has not yet
            // received its new rows).
            if (d >= 1 && d <= bottom->RowCount() - 1) {
                value = bottom->StoredValue(d - 1);
            }
        } else if (top) {
            // ...and ends where the following row starts (the top column already has them).
            if (d + 1 < top->RowCount()) {
                value = top->StoredValue(d + 1);
            }
        }
        m_values.insert(m_values.begin() + d, value);
    }
    TColumn::InsertRows(index, count);
}

void TFloatColumn::DeleteRow(int index) {
    CheckRow(index);
    // The first and last rows have no neighbours on both sides, so only interior rows need
    // closing. For example, deleting row 2 copies bottom[1] into top[3] before top[2] is erased.
    if (m_top_depth && index > 0 && index < RowCount() - 1) {
        // Close the gap: the row after the deleted one starts where the row before it ends.
        if (TFloatColumn* bottom = BottomPartner(); bottom && index - 1 < bottom->RowCount()) {
            m_values[index + 1] = bottom->StoredValue(index - 1);
        }
    }
    m_values.erase(m_values.begin() + index);
    TColumn::DeleteRow(index);
}

QString TFloatColumn::GetCaptionLine(int index) const {
    const QString line = TColumn::GetCaptionLine(index);
    if (m_units.isEmpty() || index != CaptionLineCount() - 1) {
        return line;
    }
    const int units = Table() ? Table()->Units() : 1;
    const UnitTokenSet tokens = Table() ? Table()->UnitTokens() : UnitTokenSet::Full;
    return line + QStringLiteral(" (") + UnitNames(m_units, units, tokens) + QStringLiteral(")  ");
}

long double TFloatColumn::GetFloat(int row) const {
    CheckRow(row);
    return m_values[row];
}

void TFloatColumn::SetFloat(int row, long double value) {
    CheckRow(row);
    // Setting the top of row 3 to 10 also sets the bottom of row 2 to 10. Setting the bottom of
    // row 3 sets the top of row 4. Each touched row is notified.
    const auto [first, last] = AffectedRows(row);
    TFloatColumn* bottom = BottomPartner();
    TFloatColumn* top = TopPartner();
    for (int r = first; r <= last; ++r) {
        m_values[r] = value;
        NotifyChanged(r);
        if (bottom && r >= 1 && r - 1 < bottom->RowCount()) {
            bottom->m_values[r - 1] = value;
            bottom->NotifyChanged(r - 1);
        }
        if (top && r + 1 < top->RowCount()) {
            top->m_values[r + 1] = value;
            top->NotifyChanged(r + 1);
        }
    }
}

QString TFloatColumn::GetText(int row) const {
    return FormatGeneral(GetFloat(row), 8, LocaleDecimalSeparator());
}

void TFloatColumn::SetText(int row, const QString& text) {
    CheckRow(row);
    SetFloat(row, EvaluateEntry(text));
}

void TFloatColumn::SetUnits(int units) {
    if (!Table()) {
        return;
    }
    // The factor goes from the table's stored system to `units`. This relies on
    // TGridTable::SetUnits storing the new system only after its columns have converted. Calling
    // it without a table changes nothing.
    const long double factor =
        ConversionFactor(Table()->Units(), units, m_units, Table()->UnitTokens());
    for (int r = 0; r < RowCount(); ++r) {
        m_values[r] *= factor;
        NotifyChanged(r);
    }
}

int TFloatColumn::MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const {
    // The decorated last line counts, since that is what the editor shows.
    int widest = 0;
    for (int i = 0; i < CaptionLineCount(); ++i) {
        widest =
            std::max(widest, metrics.horizontalAdvance(GetCaptionLine(i) + QStringLiteral("  ")));
    }
    // The width is at least half an inch, for example 48 pixels at 96 pixels per inch.
    return std::max(widest, pixels_per_inch / 2);
}

void TFloatColumn::WriteDefinition(TDefinitionWriter& writer) const {
    TColumn::WriteDefinition(writer);
    writer.WriteBoolean(m_top_depth);
    // The current tag is always written, so Load's older branch applies only to definitions
    // written in the older layout.
    writer.WriteString(kCurrentTag);
    writer.WriteString(m_units);
    writer.WriteFloat(m_default);
}

// Only the definition is copied, not m_values; the new table's rows receive m_default through
// InsertRows.
std::unique_ptr<TColumn> TFloatColumn::Clone(TGridTable* table) const {
    auto column = std::make_unique<TFloatColumn>(table);
    CopyBaseTo(*column);
    column->m_top_depth = m_top_depth;
    column->m_units = m_units;
    column->m_default = m_default;
    return column;
}
