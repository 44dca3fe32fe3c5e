// Project Title dialog.
#include "TdlgTitle.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "TDialogHost.h"
#include "TProgramData.h"

namespace {

// The engine reads the title as one record of 80 characters.
constexpr int kTitleLength = 80;

// The title is a single line of the data file: a line break pasted into it would split the
// record, so each one becomes a blank.
QString OneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace

TdlgTitle::TdlgTitle(TDialogHost& host, QWidget* parent) : TInputDialog(host, parent) {
    setWindowTitle(QStringLiteral("Project Title"));
    auto* label = new QLabel(QStringLiteral("Enter text line for project description:"), this);
    m_title_memo = new QLineEdit(this);
    m_title_memo->setObjectName(QStringLiteral("TitleMemo"));
    m_title_memo->setMaxLength(kTitleLength);
    m_title_memo->setMinimumWidth(
        m_title_memo->fontMetrics().horizontalAdvance(QString(kTitleLength, u'n')));
    label->setBuddy(m_title_memo);
    connect(m_title_memo, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString line = OneLine(text);
        if (line != text) {
            const int cursor = m_title_memo->cursorPosition();
            m_title_memo->setText(line);
            m_title_memo->setCursorPosition(cursor);
        }
    });

    auto* layout = new QVBoxLayout;
    layout->addWidget(label);
    layout->addWidget(m_title_memo);
    SetDialogLayout(layout);
    LoadFields();
}

void TdlgTitle::LoadValues() {
    m_title_memo->setText(QString::fromStdString(Model().Title));
    m_loaded = m_title_memo->text();
}

void TdlgTitle::StoreValues() {
    // Only a title the user has edited, and only when it differs: a title longer than the field
    // stays whole until the user changes it.
    const QString title = m_title_memo->text();
    if (title == m_loaded || title.toStdString() == Model().Title) {
        return;
    }
    Model().Title = title.toStdString();
    m_loaded = title;
    Host().SetModified(true);
}
