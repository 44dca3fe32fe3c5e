// Shared helpers of the main window's tests: the application object, a settings store and a
// temporary folder of the test's own, and a script that answers the program's message boxes and
// file dialogs in place of a person while recording what they said.
#pragma once

#include "../test_application.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <vector>

#include "UserPrompts.h"

// Answers the prompts in order. An unexpected question or file dialog fails the test and is
// answered with Cancel.
class PromptScript {
  public:
    PromptScript() {
        UserPrompts::Handlers handlers;
        handlers.information = [this](QWidget*, const QString& text) { messages.push_back(text); };
        handlers.question = [this](QWidget*, const QString& text, bool with_cancel) {
            questions.push_back(text);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << text.toStdString();
                return with_cancel ? UserPrompts::Answer::Cancel : UserPrompts::Answer::No;
            }
            const UserPrompts::Answer answer = answers.front();
            answers.pop_front();
            return answer;
        };
        handlers.file = [this](QWidget*, const UserPrompts::FileRequest& request, bool save) {
            file_requests.push_back(request);
            file_saves.push_back(save);
            if (files.empty()) {
                ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
                return std::optional<UserPrompts::FileAnswer>();
            }
            const std::optional<UserPrompts::FileAnswer> answer = files.front();
            files.pop_front();
            return answer;
        };
        UserPrompts::Install(handlers);
    }
    ~PromptScript() { UserPrompts::Install({}); }
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;

    // The next file dialog chooses `file` (with the given filter entry), or is cancelled.
    void ChooseFile(const QString& file, int filter_index = 1) {
        files.push_back(UserPrompts::FileAnswer{file, filter_index});
    }
    void CancelFileDialog() { files.push_back(std::nullopt); }

    std::vector<QString> messages;
    std::vector<QString> questions;
    std::deque<UserPrompts::Answer> answers;
    std::deque<std::optional<UserPrompts::FileAnswer>> files;
    std::vector<UserPrompts::FileRequest> file_requests;
    std::vector<bool> file_saves;
};

// A temporary folder that is also where the settings store lives and the current folder while the
// test runs, so that no test touches the user's own settings or leaves files behind.
class TestFolder {
  public:
    TestFolder() : m_previous(QDir::currentPath()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QDir::setCurrent(m_dir.path());
    }
    ~TestFolder() { QDir::setCurrent(m_previous); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    QString Path() const { return m_dir.path(); }
    QString File(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

  private:
    QTemporaryDir m_dir;
    QString m_previous;
};
