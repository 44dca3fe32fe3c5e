// Nested-table column: one owned object per row, built from the template of the row's choice,
// renumbered as rows move, and the buttons over its cells that open the nested tables.
#include "TTableColumn.h"

#include <QPushButton>
#include <QWidget>

#include "TDefinitionStream.h"
#include "TGridTable.h"
#include "TableErrors.h"

namespace {
const QString kCurrentTag = QStringLiteral("FLEXCOLUMN2");
const char* const kRowProperty = "korvalRow";
}  // namespace

TTableColumn::~TTableColumn() {
    ReleaseControls();
    // Free the nested tables while this column (and the owning table) still exist: a nested
    // table's destructor closes its editor window.
    while (!m_objects.empty()) {
        m_objects.pop_back();
    }
}

// Reads the base column, then a string: the current tag is followed by a list of table
// identifiers, each stored as an identifier entry. Any other string means the older form, which is
// followed by one integer position.
std::unique_ptr<TColumn> TTableColumn::Load(TGridTable* table, TDefinitionReader& reader) {
    auto column = std::make_unique<TTableColumn>(table);
    column->LoadBase(reader);
    const QString tag = reader.ReadString();
    if (tag == kCurrentTag) {
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            column->m_tables.Add(TIntWrapper{true, reader.ReadInteger()});
        }
        reader.ReadListEnd();
        return column;
    }
    // The older form: one registry position P. With an enumeration first column every choice
    // gets an entry: position P when the table's button is hardwired, else the identifier equal to
    // the 1-based choice number.
    const std::int32_t position = reader.ReadInteger();
    // Example with position P = 7 and an enumeration first column of three items: if the button is
    // hardwired, the column gets three entries {false, 7}; otherwise it gets {true, 1}, {true, 2},
    // {true, 3}. Without an enumeration first column, or without a table, there is a single
    // {false, 7}.
    const TColumn* first = table && table->ColumnCount() > 0 ? &table->Columns(0) : nullptr;
    if (first && first->Kind() == kEnumColumn) {
        const auto choices = static_cast<const TEnumColumn*>(first)->Items().size();
        for (qsizetype k = 1; k <= choices; ++k) {
            column->m_tables.Add(table->HardwiredButton()
                                     ? TIntWrapper{false, position}
                                     : TIntWrapper{true, static_cast<std::int32_t>(k)});
        }
    } else {
        column->m_tables.Add(TIntWrapper{false, position});
    }
    return column;
}

int TTableColumn::ColumnIndex() const {
    return Table() ? Table()->IndexOfColumn(this) : -1;
}

// Empty slots go in first so that m_objects matches the new row count before the base shifts its
// rows. BuildRow then fills each new row. Example: with 4 rows, inserting 2 at index 1 builds rows
// 1 and 2, and Renumber(3) moves the old rows 1 to 3 to rows 3 to 5.
void TTableColumn::InsertRows(int index, int count) {
    for (int i = 0; i < count; ++i) {
        m_objects.insert(m_objects.begin() + index + i, nullptr);
    }
    TColumn::InsertRows(index, count);
    for (int r = index; r < index + count; ++r) {
        BuildRow(r);
    }
    Renumber(index + count);
}

// The row's object is moved out before the row is erased, and it is destroyed only after the base
// has dropped the row. The following rows are then renumbered from the freed index.
void TTableColumn::DeleteRow(int index) {
    CheckRow(index);
    auto removed = std::move(m_objects[index]);
    m_objects.erase(m_objects.begin() + index);
    TColumn::DeleteRow(index);
    removed.reset();
    Renumber(index);
}

// The choice is the first column's value when that column is an enumeration other than this one;
// otherwise it is 1. A resolved template that would not nest builds the object with the 1-based
// parent row. Otherwise the OnInitRow callback may supply one. With neither, the row ends up
// empty.
void TTableColumn::BuildRow(int row) {
    CheckRow(row);
    TGridTable* table = Table();
    if (!table) {
        return;
    }
    int choice = 1;
    const TColumn& first = table->Columns(0);
    if (&first != this && first.Kind() == kEnumColumn) {
        choice = first.GetInteger(row);
    }
    std::unique_ptr<TRowObject> object;
    TGridTable* a_template = m_tables.Resolve(table->Family(), choice - 1);
    if (a_template && !table->WouldNest(*a_template)) {
        object = TGridTable::CreateFromTemplate(table, row + 1, *a_template);
    } else if (table->OnInitRow) {
        const int col = ColumnIndex();
        table->OnInitRow(*table, col, row, choice, object);
        if (object && table->OnSetRow) {
            try {
                table->OnSetRow(*table, col, object.get(), row);
            } catch (...) {
                object.reset();
                throw;
            }
        }
    }
    // The new object is installed before the old one is destroyed, so the slot never points at a
    // half-destroyed object.
    auto previous = std::move(m_objects[row]);
    m_objects[row] = std::move(object);
    previous.reset();
    RefreshButton(row);
}

// Nested tables take the 1-based row number, while OnSetRow receives the 0-based row. For example,
// row index 2 becomes parent row 3 but is reported to OnSetRow as row 2. Empty rows are skipped.
void TTableColumn::Renumber(int first) {
    TGridTable* table = Table();
    for (int r = std::max(0, first); r < static_cast<int>(m_objects.size()); ++r) {
        TRowObject* object = m_objects[r].get();
        if (auto* nested = dynamic_cast<TGridTable*>(object)) {
            nested->SetParentRow(r + 1);
        } else if (object && table && table->OnSetRow) {
            table->OnSetRow(*table, ColumnIndex(), object, r);
        }
    }
}

// An empty row gives null, but a row holding an object that is not a table throws.
TGridTable* TTableColumn::GetTable(int row) const {
    CheckRow(row);
    TRowObject* object = m_objects[row].get();
    if (!object) {
        return nullptr;
    }
    auto* nested = dynamic_cast<TGridTable*>(object);
    if (!nested) {
        throw ETableError(QStringLiteral("Data of wrong type"));
    }
    return nested;
}

TRowObject* TTableColumn::GetObject(int row) const {
    CheckRow(row);
    return m_objects[row].get();
}

// Returns at the first changed row. A handler that leaves `changed` unset counts that row as
// unchanged.
bool TTableColumn::IsChanged() const {
    TGridTable* table = Table();
    for (int r = 0; r < static_cast<int>(m_objects.size()); ++r) {
        TRowObject* object = m_objects[r].get();
        if (auto* nested = dynamic_cast<TGridTable*>(object)) {
            if (nested->IsChanged()) {
                return true;
            }
        } else if (object && table && table->OnGetChanged) {
            bool changed = false;
            table->OnGetChanged(*table, ColumnIndex(), r, object, changed);
            if (changed) {
                return true;
            }
        }
    }
    return false;
}

// Same dispatch as IsChanged, ResetChanged and SetUnits: a nested table handles itself, and any
// other object goes to the table's callback. Empty rows and missing callbacks are skipped.
void TTableColumn::CloseEditors() {
    TGridTable* table = Table();
    for (int r = 0; r < static_cast<int>(m_objects.size()); ++r) {
        TRowObject* object = m_objects[r].get();
        if (auto* nested = dynamic_cast<TGridTable*>(object)) {
            nested->CloseEditor();
        } else if (object && table && table->OnHide) {
            table->OnHide(*table, ColumnIndex(), r, object);
        }
    }
}

void TTableColumn::ResetChanged() {
    TGridTable* table = Table();
    for (int r = 0; r < static_cast<int>(m_objects.size()); ++r) {
        TRowObject* object = m_objects[r].get();
        if (auto* nested = dynamic_cast<TGridTable*>(object)) {
            nested->ResetChanged();
        } else if (object && table && table->OnResetChanged) {
            table->OnResetChanged(*table, ColumnIndex(), r, object);
        }
    }
}

void TTableColumn::SetUnits(int units) {
    TGridTable* table = Table();
    for (int r = 0; r < static_cast<int>(m_objects.size()); ++r) {
        TRowObject* object = m_objects[r].get();
        if (auto* nested = dynamic_cast<TGridTable*>(object)) {
            nested->SetUnits(units);
        } else if (object && table && table->OnSetUnits) {
            table->OnSetUnits(*table, ColumnIndex(), r, object, units);
        }
    }
}

// Example: row 0 whose nested table has caption "Soil" gives "1: Soil". A row with no callback and
// no nested table gives "1: ".
QString TTableColumn::ButtonCaption(int row) const {
    CheckRow(row);
    TRowObject* object = m_objects[row].get();
    QString caption;
    if (auto* nested = dynamic_cast<TGridTable*>(object)) {
        caption = nested->Caption();
    } else if (Table() && Table()->OnGetButtonCaption) {
        Table()->OnGetButtonCaption(*Table(), ColumnIndex(), row, object, caption);
    }
    return QStringLiteral("%1: %2").arg(row + 1).arg(caption);
}

// Out-of-range rows are ignored, because the row comes from the button's stored property rather
// than from the current row count.
void TTableColumn::ButtonClicked(int row) {
    if (row < 0 || row >= RowCount()) {
        return;
    }
    TGridTable* table = Table();
    TRowObject* object = m_objects[row].get();
    if (auto* nested = dynamic_cast<TGridTable*>(object)) {
        // A modal editor opens the nested tables modally as well.
        if (table && table->Editor() && table->Editor()->IsModal()) {
            nested->ShowModal();
        } else {
            nested->Show();
        }
    } else if (table && table->OnButtonClick) {
        table->OnButtonClick(*table, ColumnIndex(), row, object);
    }
}

QWidget* TTableColumn::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) {
        throw ETableError(QStringLiteral("Index out of bounds"));
    }
    return m_buttons[index];
}

// The window is checked against the rows: with 10 rows, top_row 8 and count 3 throws because 11
// exceeds 10. Existing buttons are reused. Extras are deleted and missing ones created, then every
// button is given its new row and caption.
void TTableColumn::AllocateControls(QWidget* parent, int top_row, int count) {
    if (top_row < 0 || top_row >= RowCount()) {
        throw ETableError(QStringLiteral("ATopRow %1").arg(top_row));
    }
    if (count <= 0 || top_row + count > RowCount()) {
        throw ETableError(QStringLiteral("ACount %1").arg(count));
    }
    if (!parent) {
        throw ETableError(QStringLiteral("null parent"));
    }
    // While buttons exist, the parent stays fixed. Only ReleaseControls clears it, which allows a
    // different parent afterwards.
    if (!m_buttons.empty() && m_control_parent && m_control_parent != parent) {
        throw ETableError(
            QStringLiteral("Attempt to change parent with controls already allocated"));
    }
    m_control_parent = parent;
    m_button_top_row = top_row;
    while (static_cast<int>(m_buttons.size()) > count) {
        delete m_buttons.back().data();
        m_buttons.pop_back();
    }
    while (static_cast<int>(m_buttons.size()) < count) {
        auto* button = new QPushButton(parent);
        button->hide();  // shown once the editor has placed it over its cell
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, button] { ButtonClicked(button->property(kRowProperty).toInt()); });
        m_buttons.emplace_back(button);
    }
    for (int i = 0; i < count; ++i) {
        m_buttons[i]->setProperty(kRowProperty, top_row + i);
        m_buttons[i]->setText(ButtonCaption(top_row + i));
    }
}

// Deletes every button and forgets the parent. The destructor calls this first, so no click lambda
// capturing this can outlive the column.
void TTableColumn::ReleaseControls() {
    for (const auto& button : m_buttons) {
        delete button.data();
    }
    m_buttons.clear();
    m_control_parent = nullptr;
}

// Only buttons currently assigned to the row are relabelled; a row without a visible button
// changes nothing.
void TTableColumn::RefreshButton(int row) {
    for (const auto& button : m_buttons) {
        if (button && button->property(kRowProperty).toInt() == row) {
            button->setText(ButtonCaption(row));
        }
    }
}

// At least two inches wide; at 96 pixels per inch that is 192 pixels.
int TTableColumn::MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const {
    return std::max(TColumn::MinWidth(metrics, pixels_per_inch), 2 * pixels_per_inch);
}

// Always writes the current form, with each entry resolved to a table identifier, or -1 when it
// does not resolve. A column loaded in the older form is therefore saved in the current form.
void TTableColumn::WriteDefinition(TDefinitionWriter& writer) const {
    TColumn::WriteDefinition(writer);
    writer.WriteString(kCurrentTag);
    writer.WriteListBegin();
    for (int i = 0; i < m_tables.Count(); ++i) {
        const TGridTable* resolved = Table() ? m_tables.Resolve(Table()->Family(), i) : nullptr;
        writer.WriteInteger(resolved ? resolved->Identifier() : -1);
    }
    writer.WriteListEnd();
}

// Copies the base settings and the template list; no row objects are copied here.
std::unique_ptr<TColumn> TTableColumn::Clone(TGridTable* table) const {
    auto column = std::make_unique<TTableColumn>(table);
    CopyBaseTo(*column);
    column->m_tables = m_tables;
    return column;
}
