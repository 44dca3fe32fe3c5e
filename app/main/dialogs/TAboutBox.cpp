// About box.
#include "TAboutBox.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef KORVAL_VERSION
#error "KORVAL_VERSION must be defined by the build"
#endif

// Every widget is created with the dialog as parent, so the dialog owns them. The object names let
// each label be found by name.
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About KORVAL 2013"));
    setModal(true);

    auto* name = new QLabel(QStringLiteral("KORVAL 2013"), this);
    QFont name_font = name->font();
    name_font.setPointSizeF(name_font.pointSizeF() * 1.8);
    name_font.setBold(true);
    name->setFont(name_font);
    name->setObjectName(QStringLiteral("ProgramName"));

    auto* version = new QLabel(VersionText(), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* built = new QLabel(BuildDateText(), this);
    built->setObjectName(QStringLiteral("BuildDate"));
    auto* purpose = new QLabel(
        QStringLiteral("Analysis of sheet-pile, soldier-pile and anchored retaining walls as "
                       "beam-columns on nonlinear p-y soil springs."),
        this);
    purpose->setObjectName(QStringLiteral("Purpose"));
    purpose->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The Ok button is the dialog's only button, and it accepts the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(built);
    layout->addSpacing(10);
    layout->addWidget(purpose);
    layout->addSpacing(12);
    layout->addWidget(buttons);
    // A minimum width of 52 'n' characters in the label's font keeps the wrapped purpose text from
    // collapsing into a narrow column.
    purpose->setMinimumWidth(purpose->fontMetrics().horizontalAdvance(QString(52, u'n')));
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// KORVAL_VERSION must be a string literal, and the #error above stops the build when it is not
// defined.
QString TAboutBox::VersionText() {
    return QStringLiteral("Version ") + QStringLiteral(KORVAL_VERSION);
}

// simplified() collapses the padding blank before a one-digit day, so the text matches the
// single-space format "MMM d yyyy". If parsing fails, the compiler's text is shown as it stands.
QString TAboutBox::BuildDateText() {
    // __DATE__ reads "Mmm dd yyyy" with the day padded by a blank.
    const QString compiled = QString::fromLatin1(__DATE__).simplified();
    const QDate date = QDate::fromString(compiled, QStringLiteral("MMM d yyyy"));
    return QStringLiteral("Built ") + (date.isValid() ? date.toString(Qt::ISODate) : compiled);
}
