// The "Save Attributes" dialog.
#include "TdlgFormat.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "TDataEdit.h"

namespace {

// Builds one labelled number field and appends it as a row of the form, with the given lower
// bound, whether only whole numbers are accepted, and a starting value; both widgets take `parent`
// as their parent, so the dialog owns them.
TDataEdit* SizeEdit(QWidget* parent, QFormLayout* form, const QString& caption, long double least,
                    long double initial, bool integer_only) {
    auto* label = new QLabel(parent);
    auto* edit = new TDataEdit(parent);
    edit->BeginLoading();
    edit->SetMinVal(least);
    edit->EndLoading();
    edit->SetIntegerOnly(integer_only);
    edit->SetEditLabel(label);
    edit->SetCaption(caption);
    edit->SetNumber(initial);
    form->addRow(label, edit);
    return edit;
}

}  // namespace

TdlgFormat::TdlgFormat(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Save Attributes"));
    auto* form = new QFormLayout;
    // Height and width accept fractions of an inch down to 2 and start at 4 by 6; pixels per inch
    // must be a whole number of at least 10 and starts at 72.
    m_height = SizeEdit(this, form, QStringLiteral("&Height (in)"), 2, 4, false);
    m_width = SizeEdit(this, form, QStringLiteral("&Width (in)"), 2, 6, false);
    m_ppi = SizeEdit(this, form, QStringLiteral("&Pixels Per Inch"), 10, 72, true);
    m_height->setObjectName(QStringLiteral("deHeight"));
    m_width->setObjectName(QStringLiteral("deWidth"));
    m_ppi->setObjectName(QStringLiteral("dePixels"));
    m_colors = new QComboBox(this);
    m_colors->setObjectName(QStringLiteral("cbColors"));
    m_colors->addItems({QStringLiteral("Black and White"), QStringLiteral("16 Colors"),
                        QStringLiteral("256 Colors"), QStringLiteral("High Color (16 bit)"),
                        QStringLiteral("True Color (24 bit)")});
    // Index 1 is "16 Colors"; Request never reads this box, so the choice does not reach the
    // picture request.
    m_colors->setCurrentIndex(1);
    form->addRow(QStringLiteral("Colors"), m_colors);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgFormat::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TdlgFormat::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TPictureRequest TdlgFormat::Request() const {
    TPictureRequest request;
    request.height_inches = static_cast<double>(m_height->Number());
    request.width_inches = static_cast<double>(m_width->Number());
    // The field accepts only whole numbers, so the cast to int keeps its value, for example 72
    // stays 72.
    request.pixels_per_inch = static_cast<int>(m_ppi->Number());
    return request;
}

// Commits the fields in the order height, width, pixels per inch. The first one refused takes the
// focus and the dialog stays open; the fields after it are not checked until OK is pressed again.
void TdlgFormat::accept() {
    for (TDataEdit* edit : {m_height, m_width, m_ppi}) {
        if (!edit->Commit()) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QDialog::accept();
}

// Request is read only after accept has committed every field, so the request carries the checked
// values.
std::optional<TPictureRequest> TdlgFormat::Ask(QWidget* parent) {
    TdlgFormat dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Request();
}
