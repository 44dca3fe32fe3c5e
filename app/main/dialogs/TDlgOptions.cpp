// Control Options dialog.
#include "TDlgOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "TDialogHost.h"
#include "UserPrompts.h"

TDlgOptions::TDlgOptions(TDialogHost& host, QWidget* parent) : TInputDialog(host, parent) {
    setWindowTitle(QStringLiteral("Control Options"));
    auto* label = new QLabel(QStringLiteral("&Text Editor:"), this);
    m_edt_word = new QLineEdit(this);
    m_edt_word->setObjectName(QStringLiteral("EdtWord"));
    m_edt_word->setMinimumWidth(m_edt_word->fontMetrics().horizontalAdvance(QString(56, u'n')));
    label->setBuddy(m_edt_word);
    m_browse_button = new QPushButton(QStringLiteral("&Browse..."), this);
    m_browse_button->setObjectName(QStringLiteral("BrowseButton"));
    connect(m_browse_button, &QPushButton::clicked, this, &TDlgOptions::Browse);
    // The field is not watched for changes: the editor is a setting of the program, kept in the
    // settings store, not a part of the problem, so changing it does not make the problem need
    // saving.

    auto* layout = new QGridLayout;
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_edt_word, 0, 1);
    layout->addWidget(m_browse_button, 0, 2);
    SetDialogLayout(layout);
    LoadFields();
}

QString TDlgOptions::ProgramFilter() {
#ifdef Q_OS_WIN
    return QStringLiteral("Programs|*.exe;*.com|All Files (*.*)|*.*");
#else
    return QStringLiteral("Programs|*|All Files (*.*)|*.*");
#endif
}

void TDlgOptions::Browse() {
    UserPrompts::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = ProgramFilter();
    request.must_exist = true;
    // Start at the current editor; a bare program name is looked up on the search path so the
    // dialog opens in its folder.
    const QString current = m_edt_word->text().trimmed();
    request.proposed = current;
    if (!current.isEmpty() && !QFileInfo(current).isAbsolute()) {
        const QString found = QStandardPaths::findExecutable(current);
        if (!found.isEmpty()) {
            request.proposed = found;
        }
    }
    if (const auto answer = UserPrompts::OpenFile(this, request)) {
        m_edt_word->setText(QDir::toNativeSeparators(answer->file));
    }
}

void TDlgOptions::LoadValues() {
    m_edt_word->setText(Host().TextEditorPath());
    m_loaded = m_edt_word->text();
}

void TDlgOptions::StoreValues() {
    const QString path = m_edt_word->text();
    if (path != m_loaded) {
        Host().SetTextEditorPath(path);
        m_loaded = path;
    }
}
