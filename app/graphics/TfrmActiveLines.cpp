// The "Active Curves" dialog.
#include "TfrmActiveLines.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmActiveLines::TfrmActiveLines(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Active Curves"));
    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("lbCurves"));
    // Extended selection lets several rows be picked at once for "Activate/Deactivate Selected".
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // " yes : " and " no  : " line up only in a font of fixed pitch.
    m_rows->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The item's row is also its index into m_names and m_listed, so a double-click toggles that
    // curve alone.
    connect(m_rows, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ToggleRow(m_rows->row(item)); });

    m_activate_all = new QPushButton(QStringLiteral("Activate All"), this);
    m_deactivate_all = new QPushButton(QStringLiteral("Deactivate All"), this);
    m_toggle_selected = new QPushButton(QStringLiteral("Activate/Deactivate Selected"), this);
    for (QPushButton* button : {m_activate_all, m_deactivate_all, m_toggle_selected}) {
        // With auto-default off, pressing Enter while one of these buttons has the focus does not
        // trigger it.
        button->setAutoDefault(false);
    }
    connect(m_activate_all, &QPushButton::clicked, this, [this] { ActivateAll(); });
    connect(m_deactivate_all, &QPushButton::clicked, this, [this] { DeactivateAll(); });
    connect(m_toggle_selected, &QPushButton::clicked, this, [this] { ToggleSelected(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_activate_all);
    choices->addWidget(m_deactivate_all);
    choices->addWidget(m_toggle_selected);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rows, 1);
    layout->addLayout(choices);
    layout->addWidget(buttons);
    resize(460, 380);
}

// Both prefixes are seven characters long, so every name starts in the same column; RowText(true,
// "Block 1") gives " yes :    Block 1".
QString TfrmActiveLines::RowText(bool listed, const QString& name) {
    return (listed ? QStringLiteral(" yes : ") : QStringLiteral(" no  : ")) +
           QStringLiteral("   ") + name;
}

void TfrmActiveLines::Load(const QStringList& names, const std::vector<bool>& listed) {
    m_names = names;
    m_listed = listed;
    // Pads with false when `listed` is shorter than `names` and cuts it when longer, so every row
    // index is also valid in m_listed.
    m_listed.resize(static_cast<std::size_t>(names.size()), false);
    m_rows->clear();
    for (int i = 0; i < names.size(); ++i) {
        // Each item is added empty and then filled by ShowRow, so its text is built only by
        // RowText.
        m_rows->addItem(QString());
        ShowRow(i);
    }
}

// Goes through every row and flips only the selected ones; unselected rows keep their state.
void TfrmActiveLines::ToggleSelected() {
    for (int i = 0; i < m_rows->count(); ++i) {
        if (m_rows->item(i)->isSelected()) {
            ToggleRow(i);
        }
    }
}

void TfrmActiveLines::ToggleRow(int row) {
    // A row outside the list, such as -1, is ignored, so m_listed is never indexed outside its
    // range.
    if (row < 0 || row >= m_rows->count()) {
        return;
    }
    const std::size_t r = static_cast<std::size_t>(row);
    m_listed[r] = !m_listed[r];
    ShowRow(row);
}

// Sets every row to the same state and shows it; rows already in that state are written again
// without any change.
void TfrmActiveLines::SetAll(bool listed) {
    for (int i = 0; i < m_rows->count(); ++i) {
        m_listed[static_cast<std::size_t>(i)] = listed;
        ShowRow(i);
    }
}

void TfrmActiveLines::ShowRow(int row) {
    m_rows->item(row)->setText(RowText(m_listed[static_cast<std::size_t>(row)], m_names[row]));
}
