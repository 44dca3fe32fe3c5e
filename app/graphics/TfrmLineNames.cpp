// The "Legend" dialog.
#include "TfrmLineNames.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "UserPrompts.h"

TfrmLineNames::TfrmLineNames(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Legend"));
    setMinimumSize(195, 167);
    auto* list_label = new QLabel(QStringLiteral("Select line to modify:"), this);
    m_lines = new QListWidget(this);
    m_lines->setObjectName(QStringLiteral("lbLines"));
    m_lines->setSelectionMode(QAbstractItemView::SingleSelection);
    list_label->setBuddy(m_lines);
    auto* edit_label = new QLabel(QStringLiteral("Type new legend below:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edLegend"));
    edit_label->setBuddy(m_edit);

    // Enter and leaving the edit both finish the editing.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] { StoreEdit(); });
    // Select first stores the name typed for the row that was current before, and then loads the
    // new row.
    connect(m_lines, &QListWidget::currentRowChanged, this, [this](int row) { Select(row); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmLineNames::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmLineNames::reject);
    // Enter in the edit stores the name; it must not also close the dialog.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_label);
    layout->addWidget(m_lines, 1);
    layout->addWidget(edit_label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    resize(320, 320);
}

// m_row is reset first. The clear() and setCurrentRow(0) below call Select through
// currentRowChanged, and StoreEdit then has no old row to write the edit's text into. An empty
// list leaves m_row at -1 and the edit empty.
void TfrmLineNames::Load(const QStringList& names, const std::vector<QColor>& colours) {
    m_row = -1;
    // Colours go by row; rows beyond the end of this vector are shown in black.
    m_colours = colours;
    m_lines->clear();
    m_lines->addItems(names);
    if (!names.isEmpty()) {
        m_lines->setCurrentRow(0);
    }
}

QStringList TfrmLineNames::Names() const {
    QStringList names;
    for (int i = 0; i < m_lines->count(); ++i) {
        names << m_lines->item(i)->text();
    }
    return names;
}

// Returns false only when an empty name is refused; the edit then gets the row's name back. It
// returns true when there is no row, when the text is unchanged, or once the name is stored. While
// the message box is open, m_storing makes a nested call return at once.
bool TfrmLineNames::StoreEdit() {
    if (m_row < 0 || m_row >= m_lines->count() || m_storing) {
        return true;
    }
    QListWidgetItem* item = m_lines->item(m_row);
    if (m_edit->text() == item->text()) {
        return true;
    }
    if (m_edit->text().isEmpty()) {
        // The message box takes the focus from the edit, which would finish the editing again.
        m_storing = true;
        UserPrompts::Information(this, QString::fromLatin1(kNameMissing));
        m_edit->setText(item->text());
        m_storing = false;
        return false;
    }
    // The list items hold the edited names, and Names reads them back from there.
    item->setText(m_edit->text());
    return true;
}

void TfrmLineNames::Select(int row) {
    // The name being typed belongs to the row that was selected before.
    StoreEdit();
    m_row = row;
    if (row < 0 || row >= m_lines->count()) {
        m_edit->clear();
        return;
    }
    m_edit->setText(m_lines->item(row)->text());
    QPalette palette = m_edit->palette();
    // The edit's text takes the colour of the selected line, so the engineer can see which curve
    // the name belongs to.
    const QColor colour = static_cast<std::size_t>(row) < m_colours.size()
                              ? m_colours[static_cast<std::size_t>(row)]
                              : QColor(Qt::black);
    palette.setColor(QPalette::Text, colour);
    m_edit->setPalette(palette);
}

// A name still being typed is stored before the dialog closes; if it is empty, the dialog stays
// open with the focus back in the edit.
void TfrmLineNames::accept() {
    if (!StoreEdit()) {
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}
