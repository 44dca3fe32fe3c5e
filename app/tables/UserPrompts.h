// UserPrompts: every message box and file dialog of the desktop program goes through these
// functions, so that the headless tests answer them instead of a person. Without installed
// handlers they show the platform's boxes and dialogs.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace UserPrompts {

enum class Answer { Yes, No, Cancel };

// An open or save dialog as the program states it. `filter` is in the program's own form,
// "Description|pattern|Description|pattern…" (patterns separated by ";").
struct FileRequest {
    QString title;
    QString filter;
    int filter_index = 1;     // 1-based entry of `filter` chosen at first
    QString default_suffix;   // without the dot; appended when the typed name has none
    QString proposed;         // a file name or folder to start from
    bool must_exist = false;  // open dialogs: only existing files
    bool confirm_overwrite = false;
};

struct FileAnswer {
    QString file;
    int filter_index = 1;  // 1-based entry of the filter the user had chosen
};

// Information box with an OK button. Parts of a message separated by a carriage return are shown
// on separate lines.
void Information(QWidget* parent, const QString& text);
// Confirmation with Yes and No, and Cancel when `with_cancel`.
Answer Question(QWidget* parent, const QString& text, bool with_cancel);
// Open and save dialogs; nothing when the user cancels.
std::optional<FileAnswer> OpenFile(QWidget* parent, const FileRequest& request);
std::optional<FileAnswer> SaveFile(QWidget* parent, const FileRequest& request);

// Handlers that take the place of the boxes and dialogs (tests, batch use). An empty member keeps
// the platform's own; Install({}) restores them all.
struct Handlers {
    std::function<void(QWidget* parent, const QString& text)> information;
    std::function<Answer(QWidget* parent, const QString& text, bool with_cancel)> question;
    std::function<std::optional<FileAnswer>(QWidget* parent, const FileRequest& request, bool save)>
        file;
};
void Install(Handlers handlers);

// The program's filter in Qt's form: "Description (patterns);;…". Each entry's patterns replace
// what stands in brackets in its description (or are appended in brackets), ";" becomes a blank,
// and "*.*" becomes "*", because Qt's "*.*" matches only names that contain a dot.
QStringList QtFilters(const QString& program_filter);

}  // namespace UserPrompts
