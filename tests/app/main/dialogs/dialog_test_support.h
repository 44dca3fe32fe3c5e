// Shared pieces of the dialog tests: a stand-in for the main window over a real problem and its
// tables, the messages and file dialogs answered through the prompt seam, and typing into a field
// as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "../../tables/test_support.h"
#include "NumberFormat.h"
#include "TDialogHost.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "UserPrompts.h"

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << " x " << size.height();
}

// What the main window gives the dialogs: one problem with its tables, the modified flag and the
// text-editor path.
class FakeHost : public TDialogHost {
  public:
    FakeHost() : model(tables) { model.Create(); }

    TProgramData& Model() override { return model; }
    TProblemTables& Tables() override { return tables; }
    void SetModified(bool value) override { modified = value; }
    QString TextEditorPath() const override { return editor_path; }
    void SetTextEditorPath(const QString& path) override { editor_path = path; }

    TProblemTables tables;
    TProgramData model;
    bool modified = false;
    QString editor_path = QStringLiteral("/usr/bin/gedit");
};

// Answers the information boxes and file dialogs of the code under test and records them.
class PromptRecorder {
  public:
    PromptRecorder() {
        UserPrompts::Handlers handlers;
        handlers.information = [this](QWidget*, const QString& text) { messages.push_back(text); };
        handlers.file = [this](QWidget*, const UserPrompts::FileRequest& request, bool save) {
            requests.push_back(request);
            saves.push_back(save);
            return file_answer;
        };
        UserPrompts::Install(handlers);
    }
    ~PromptRecorder() { UserPrompts::Install({}); }
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    std::vector<QString> messages;
    std::vector<UserPrompts::FileRequest> requests;
    std::vector<bool> saves;
    std::optional<UserPrompts::FileAnswer> file_answer;
};

// A number written with a full stop, in the locale's form the fields show.
inline QString Local(const char* text) {
    QString s = QString::fromLatin1(text);
    s.replace(u'.', LocaleDecimalSeparator());
    return s;
}

// Shows a window and makes it the active one, so that focus moves as it does for a user.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Replaces the field's text by typing, as a user does (so the field hears an edit).
inline void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Editor windows of the plain tables as stand-ins that record Show and CloseEditor.
class EditorRecorder {
  public:
    EditorRecorder() : m_saved(TGridTable::PlainFamily().editor_factory) {
        TGridTable::PlainFamily().editor_factory = [this](TGridTable& table, bool modal) {
            editors.push_back(std::make_unique<RecordingEditor>(table, modal));
            return editors.back().get();
        };
    }
    ~EditorRecorder() { TGridTable::PlainFamily().editor_factory = m_saved; }
    EditorRecorder(const EditorRecorder&) = delete;
    EditorRecorder& operator=(const EditorRecorder&) = delete;

    std::vector<std::unique_ptr<RecordingEditor>> editors;

  private:
    TTableEditorFactory m_saved;
};
