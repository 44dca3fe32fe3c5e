// The "Graph Caption" dialog.
#include "TfrmGraphCaption.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// Top starts checked, so one of the two places is always chosen even before Load. Only an OK
// button is offered.
TfrmGraphCaption::TfrmGraphCaption(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Graph Caption"));
    auto* label = new QLabel(QStringLiteral("Enter Graph Caption"), this);
    m_caption = new QLineEdit(this);
    m_caption->setObjectName(QStringLiteral("edCaption"));
    m_caption->setMinimumWidth(320);
    label->setBuddy(m_caption);

    auto* location = new QGroupBox(QStringLiteral("Caption Location"), this);
    m_top = new QRadioButton(QStringLiteral("Top"), location);
    m_bottom = new QRadioButton(QStringLiteral("Bottom"), location);
    m_top->setChecked(true);
    auto* choice = new QHBoxLayout(location);
    choice->addWidget(m_top);
    choice->addWidget(m_bottom);
    choice->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_caption);
    layout->addWidget(location);
    layout->addWidget(buttons);
}

// The two radio buttons share the group box, so checking one clears the other; the place shown
// always matches `at_top`.
void TfrmGraphCaption::Load(const QString& title, bool at_top) {
    m_caption->setText(title);
    (at_top ? m_top : m_bottom)->setChecked(true);
}

QString TfrmGraphCaption::Title() const {
    return m_caption->text();
}

// Exactly one button is checked, so false here means the caption goes at the bottom.
bool TfrmGraphCaption::AtTop() const {
    return m_top->isChecked();
}
