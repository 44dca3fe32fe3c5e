// Check box, table button and picture shared by the Concentrated Loads and the Lateral &
// Rotational Springs dialogs.
#include "TTableSwitchDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "TDialogHost.h"
#include "TProblemTables.h"
#include "TProgramData.h"

TTableSwitchDialog::TTableSwitchDialog(TDialogHost& host, QWidget* parent, const Setup& setup)
    : TInputDialog(host, parent), m_option(setup.option), m_table(setup.table) {
    // The member pointers are kept so that Table, LoadValues and StoreValues reach the current
    // model and tables through the host at each use.
    setWindowTitle(setup.caption);
    m_check_box = new QCheckBox(setup.check_caption, this);
    m_check_box->setObjectName(QStringLiteral("CheckBox"));
    m_edit_button = new QPushButton(setup.button_caption, this);
    m_edit_button->setObjectName(QStringLiteral("EditButton"));
    // Starts disabled; LoadValues sets its state from the model once the derived dialog loads.
    m_edit_button->setEnabled(false);
    WatchForChanges(m_check_box);
    // toggled also fires on setChecked, so the button follows the box during loading as well.
    connect(m_check_box, &QCheckBox::toggled, m_edit_button, &QPushButton::setEnabled);
    // clicked fires only on a user click, so only the user clearing the box closes the table's
    // editor; loading a cleared switch does not.
    connect(m_check_box, &QCheckBox::clicked, this, [this](bool checked) {
        if (!checked) {
            Table().CloseEditor();
        }
    });
    connect(m_edit_button, &QPushButton::clicked, this, [this] { Table().Show(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_check_box);
    controls->addStretch(1);
    controls->addWidget(m_edit_button);
    auto* layout = new QVBoxLayout;
    layout->addWidget(new TPictureView(setup.picture, setup.picture_size, this), 0,
                      Qt::AlignHCenter);
    layout->addLayout(controls);
    SetDialogLayout(layout);
}

TGridTable& TTableSwitchDialog::Table() const {
    return (Host().Tables().*m_table)();
}

void TTableSwitchDialog::LoadValues() {
    m_loaded = Model().*m_option;
    m_check_box->setChecked(m_loaded);
    // Set directly as well, because toggled is not emitted when setChecked leaves the state
    // unchanged.
    m_edit_button->setEnabled(m_loaded);
}

void TTableSwitchDialog::StoreValues() {
    // Only a switch the user has changed: the menu may have turned the option over meanwhile.
    const bool checked = m_check_box->isChecked();
    // If the box was loaded ticked and the menu then cleared the option while the user left the
    // box alone, the box still equals m_loaded, so the menu's value is kept.
    if (checked != m_loaded) {
        Model().*m_option = checked;
        m_loaded = checked;
    }
}
