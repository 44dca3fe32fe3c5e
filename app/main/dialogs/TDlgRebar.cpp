// Additional Surcharge dialog.
#include "TDlgRebar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogPictures.h"
#include "TDialogHost.h"
#include "TPictureView.h"
#include "TProblemTables.h"

// No numeric fields are registered and LoadValues is not overridden, so loading and storing change
// nothing here; the dialog only shows the picture and opens the surcharge table.
TDlgRebar::TDlgRebar(TDialogHost& host, QWidget* parent) : TInputDialog(host, parent) {
    setWindowTitle(QStringLiteral("Additional Surcharge"));
    m_edit_button = new QPushButton(QStringLiteral("&Edit Surcharge Loads"), this);
    m_edit_button->setObjectName(QStringLiteral("EditButton"));
    connect(m_edit_button, &QPushButton::clicked, this,
            [this] { Host().Tables().SurchargeTable().Show(); });

    auto* buttons = new QHBoxLayout;
    // The stretch pushes the button to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(m_edit_button);
    auto* layout = new QVBoxLayout;
    layout->addWidget(new TPictureView(DialogPictures::PaintSurchargeLoads,
                                       DialogPictures::kSurchargeSize, this));
    layout->addLayout(buttons);
    SetDialogLayout(layout);
    LoadFields();
}
