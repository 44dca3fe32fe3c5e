// Wall Properties dialog.
#include "TDlgProp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "TDataEdit.h"
#include "TDialogHost.h"
#include "TProblemTables.h"
#include "TProgramData.h"

// The five numeric fields are registered with AddNumber, so the base class loads them from the
// model and stores them back into it; the grid below lays them out in the order they were
// registered.
TDlgProp::TDlgProp(TDialogHost& host, QWidget* parent) : TInputDialog(host, parent) {
    setWindowTitle(QStringLiteral("Wall Properties"));

    m_deNI = AddNumber(
        QStringLiteral("deNI"), QStringLiteral("&Increments (nodes)"), QString(),
        [](const TProgramData& model) { return static_cast<long double>(model.Increments); },
        [](TProgramData& model, long double value) {
            // Increments is an int in the model, so this field has its own writer, which rounds
            // the typed value (79.6 is stored as 80).
            model.Increments = static_cast<int>(std::lround(value));
        });
    // At most 300 increments, well within the engine's node storage.
    m_deNI->SetMaxVal(300);
    m_deNI->SetMinVal(1);
    m_deNI->SetIntegerOnly(true);
    // This 80 shows only until LoadFields at the end of the constructor replaces it with the
    // model's value.
    m_deNI->SetNumber(80);
    // The placeholder ("L" here, "L2" for the free height) is the units string used to convert
    // values between base units and the units the field shows.
    m_deXGS = AddNumber(QStringLiteral("deXGS"), QStringLiteral("Increment Length"),
                        QStringLiteral("L"), &TProgramData::IncrementLength);
    m_deXLN = AddNumber(QStringLiteral("deXLN"),
                        QStringLiteral("Maximum Allowable Deflection for computation iteration"),
                        QStringLiteral("L"), &TProgramData::MaxDeflection);
    m_deSlope = AddNumber(QStringLiteral("deSlope"), QStringLiteral("Deflection Closure Tolerance"),
                          QStringLiteral("L"), &TProgramData::ClosureTolerance);
    m_DeFH = AddNumber(QStringLiteral("DeFH"), QStringLiteral("Free Height of Wall"),
                       QStringLiteral("L2"), &TProgramData::FreeHeight);

    // Added to column 2 spanning rows 0 and 1, so it sits beside the increment count and the
    // increment length.
    auto* note = new QLabel(QStringLiteral("(Approx.10% of the wall height)  "), this);
    auto* stiffness = new QLabel(QStringLiteral("Wall Stiffness (EI)"), this);
    m_section_button = new QPushButton(QStringLiteral("Enter Section Data"), this);
    m_section_button->setObjectName(QStringLiteral("SectionButton"));
    stiffness->setBuddy(m_section_button);
    connect(m_section_button, &QPushButton::clicked, this,
            [this] { Host().Tables().PileSect().Show(); });

    auto* layout = new QGridLayout;
    layout->setHorizontalSpacing(10);
    int row = 0;
    // Each field takes one row, so row is 5 after the loop and the stiffness line goes below all
    // five fields.
    for (TDataEdit* edit : {m_deNI, m_deXGS, m_deXLN, m_deSlope, m_DeFH}) {
        layout->addWidget(edit->EditLabel(), row, 0);
        layout->addWidget(edit, row, 1);
        ++row;
    }
    layout->addWidget(note, 0, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(stiffness, row, 0);
    layout->addWidget(m_section_button, row, 1);
    layout->setRowMinimumHeight(row, m_section_button->sizeHint().height() + 8);
    // Column 2 takes any extra width, so the label and edit columns keep their natural size.
    layout->setColumnStretch(2, 1);
    SetDialogLayout(layout);
    // Runs last, once every field exists, so that each field gets the model's value and units.
    LoadFields();
}
