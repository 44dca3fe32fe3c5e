// Enumeration column: choice storage, typed entries and the drop-down lists over its cells.
#include "TEnumColumn.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>
#include <cmath>

#include "TDefinitionStream.h"
#include "TGridTable.h"
#include "TableErrors.h"

// Tells the column when one of its drop-down lists is entered, so the editor can move its current
// cell there.
class TEnumComboFilter : public QObject {
  public:
    // The filter is parented to its combo, so it is deleted together with the combo and never
    // outlives it.
    TEnumComboFilter(TEnumColumn& column, QObject* parent) : QObject(parent), m_column(column) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            m_column.ComboEntered(static_cast<QComboBox*>(watched));
        }
        // Returning false lets the combo handle the focus event as usual.
        return false;
    }

  private:
    TEnumColumn& m_column;
};

namespace {
const char* const kRowProperty = "korvalRow";
}

TEnumColumn::TEnumColumn(TGridTable* table) : TColumn(table) {}

TEnumColumn::~TEnumColumn() {
    ReleaseControls();
}

std::unique_ptr<TColumn> TEnumColumn::Load(TGridTable* table, TDefinitionReader& reader) {
    auto column = std::make_unique<TEnumColumn>(table);
    // The base properties are read before Items, which is the order WriteDefinition writes them
    // in.
    column->LoadBase(reader);
    column->m_items = reader.ReadStrings();
    return column;
}

void TEnumColumn::SetItems(const QStringList& items) {
    m_items = items;
    for (const auto& combo : m_combos) {
        // A QPointer is null once its combo has been deleted, and such entries are skipped.
        // Refilling a combo resets its current index, so SyncCombo shows the stored choice again.
        if (combo) {
            combo->clear();
            combo->addItems(m_items);
            SyncCombo(combo->property(kRowProperty).toInt());
        }
    }
    // Only the table's first column drives the template lists.
    if (Table() && Table()->ColumnCount() > 0 && &Table()->Columns(0) == this) {
        Table()->ResizeTableLists();
    }
}

void TEnumColumn::InsertRows(int index, int count) {
    // New rows start at choice 1, the first item.
    m_values.insert(m_values.begin() + index, count, 1);
    TColumn::InsertRows(index, count);
}

void TEnumColumn::DeleteRow(int index) {
    CheckRow(index);
    m_values.erase(m_values.begin() + index);
    TColumn::DeleteRow(index);
}

std::int32_t TEnumColumn::GetInteger(int row) const {
    CheckRow(row);
    return m_values[row];
}

void TEnumColumn::SetInteger(int row, std::int32_t value) {
    CheckRow(row);
    // Every row in the range that AffectedRows returns for row is set. Rows that already hold the
    // value are skipped, so they send no change notice.
    const auto [first, last] = AffectedRows(row);
    for (int r = first; r <= last; ++r) {
        if (m_values[r] == value) {
            continue;
        }
        m_values[r] = value;
        SyncCombo(r);
        NotifyChanged(r);
    }
}

QString TEnumColumn::GetText(int row) const {
    return QString::number(GetInteger(row));
}

void TEnumColumn::SetText(int row, const QString& text) {
    CheckRow(row);
    const long double value = EvaluateEntry(text);
    // Values that are not whole numbers in the int32 range are refused. For example, "2.5" and
    // "1e10" are refused, while "0" and "99" pass.
    if (value < -2147483648.0L || value > 2147483647.0L || value != std::trunc(value)) {
        throw EAssignError(QStringLiteral("Value must be an integer."));
    }
    // Values outside 1 … the number of items are not refused here.
    SetInteger(row, static_cast<std::int32_t>(value));
}

QWidget* TEnumColumn::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) {
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
    return m_combos[index];
}

void TEnumColumn::AllocateControls(QWidget* parent, int top_row, int count) {
    if (!parent) {
        throw ETableError(QStringLiteral("null parent"));
    }
    // A set of combos belongs to one parent. ReleaseControls must run before a different parent
    // can be used.
    if (!m_combos.empty() && m_control_parent && m_control_parent != parent) {
        throw ETableError(
            QStringLiteral("Error attempt to change parent with controls already allocated"));
    }
    m_control_parent = parent;
    count = std::max(0, count);
    // Surplus combos are deleted from the end and missing ones are created. Then each combo is
    // assigned a row, so top_row 10 with count 3 gives rows 10, 11 and 12.
    while (static_cast<int>(m_combos.size()) > count) {
        delete m_combos.back().data();
        m_combos.pop_back();
    }
    while (static_cast<int>(m_combos.size()) < count) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->setMaxVisibleItems(11);
        combo->addItems(m_items);
        combo->hide();  // shown once the editor has placed it over its cell
        combo->installEventFilter(new TEnumComboFilter(*this, combo));
        QObject::connect(combo, &QComboBox::activated, combo,
                         [this, combo](int index) { ComboActivated(combo, index); });
        m_combos.emplace_back(combo);
    }
    for (int i = 0; i < count; ++i) {
        m_combos[i]->setProperty(kRowProperty, top_row + i);
        SyncCombo(top_row + i);
    }
}

void TEnumColumn::ReleaseControls() {
    for (const auto& combo : m_combos) {
        delete combo.data();
    }
    m_combos.clear();
    m_control_parent = nullptr;
}

void TEnumColumn::ComboActivated(QComboBox* combo, int index) {
    const int row = combo->property(kRowProperty).toInt();
    if (row < 0 || row >= RowCount()) {
        // A list with no row of its own: an internal fault; nothing is stored.
        qWarning("Unexpected row for combobox");
        return;
    }
    // The combo index is 0-based and the stored choice is 1-based, so index 2 stores 3.
    if (m_values[row] != index + 1) {
        SetInteger(row, index + 1);
    }
}

void TEnumColumn::ComboEntered(QComboBox* combo) {
    const int row = combo->property(kRowProperty).toInt();
    if (row >= 0 && row < RowCount()) {
        RequestFocus(row);
    }
}

void TEnumColumn::SyncCombo(int row) {
    if (row < 0 || row >= RowCount()) {
        return;
    }
    for (const auto& combo : m_combos) {
        if (combo && combo->property(kRowProperty).toInt() == row) {
            // The combo's signals are blocked while the stored value is shown, so updating the
            // display does not report a change.
            const QSignalBlocker block(combo.data());
            combo->setCurrentIndex(m_values[row] - 1);
        }
    }
}

int TEnumColumn::MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const {
    // A column is at least one and a half inches wide. For example, at 96 pixels per inch it is at
    // least 144 pixels.
    return std::max(TColumn::MinWidth(metrics, pixels_per_inch), pixels_per_inch * 3 / 2);
}

void TEnumColumn::WriteDefinition(TDefinitionWriter& writer) const {
    TColumn::WriteDefinition(writer);
    writer.WriteStrings(m_items);
}

std::unique_ptr<TColumn> TEnumColumn::Clone(TGridTable* table) const {
    auto column = std::make_unique<TEnumColumn>(table);
    CopyBaseTo(*column);
    column->m_items = m_items;
    return column;
}
