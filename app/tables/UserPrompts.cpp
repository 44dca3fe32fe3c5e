// The platform's message boxes and file dialogs behind the UserPrompts seam.
#include "UserPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace UserPrompts {
namespace {

// A function-local static holds the installed handlers, created on first use. Each public function
// tests only its own member, so an empty member falls back to the platform's box or dialog.
Handlers& Installed() {
    static Handlers handlers;
    return handlers;
}

QString ShownText(QString text) {
    // Messages separate their parts with a carriage return; the box breaks lines at line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Pairs are replaced before lone carriage returns. In the other order, "a\r\nb" would become
    // "a\n\nb", with an empty line between the parts.
    text.replace(u'\r', u'\n');
    return text;
}

// A save dialog always accepts any name. An open dialog demands an existing file only when
// `must_exist` is set.
std::optional<FileAnswer> RunFileDialog(QWidget* parent, const FileRequest& request, bool save) {
    const QStringList filters = QtFilters(request.filter);
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !request.must_exist ? QFileDialog::AnyFile
                                                   : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // `filter_index` is 1-based. Zero, a negative value or one past the list (3 with two filters)
    // leaves the dialog's own first choice.
    if (request.filter_index >= 1 && request.filter_index <= filters.size()) {
        dialog.selectNameFilter(filters.at(request.filter_index - 1));
    }
    dialog.setDefaultSuffix(request.default_suffix);
    // The option is the inverse of `confirm_overwrite`, so the default false suppresses the
    // overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
    if (!request.proposed.isEmpty()) {
        const QFileInfo proposed(request.proposed);
        // A name that does not exist is not a folder, so it goes down the file branch. Its folder
        // becomes the start and its name is preselected.
        if (proposed.isDir()) {
            dialog.setDirectory(proposed.absoluteFilePath());
        } else {
            dialog.setDirectory(proposed.absolutePath());
            dialog.selectFile(proposed.fileName());
        }
    }
    // Cancelling, or accepting with nothing selected, gives no answer at all rather than an empty
    // file name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    FileAnswer answer;
    answer.file = dialog.selectedFiles().constFirst();
    // indexOf gives -1 when the chosen filter is not in the list, for example with an empty
    // filter. That becomes 0, which is raised to 1 below.
    answer.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.filter_index < 1) {
        answer.filter_index = 1;
    }
    return answer;
}

}  // namespace

// The whole set is replaced at once. Members not given in `handlers` return to the platform's own.
void Install(Handlers handlers) {
    Installed() = std::move(handlers);
}

void Information(QWidget* parent, const QString& text) {
    if (Installed().information) {
        Installed().information(parent, text);
        return;
    }
    QMessageBox::information(parent, QString(), ShownText(text), QMessageBox::Ok);
}

Answer Question(QWidget* parent, const QString& text, bool with_cancel) {
    if (Installed().question) {
        return Installed().question(parent, text, with_cancel);
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) {
        buttons |= QMessageBox::Cancel;
    }
    switch (QMessageBox::question(parent, QString(), ShownText(text), buttons)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            // Closing the box is Cancel where there is one, otherwise No.
            return with_cancel ? Answer::Cancel : Answer::No;
    }
}

std::optional<FileAnswer> OpenFile(QWidget* parent, const FileRequest& request) {
    if (Installed().file) {
        return Installed().file(parent, request, false);
    }
    return RunFileDialog(parent, request, false);
}

std::optional<FileAnswer> SaveFile(QWidget* parent, const FileRequest& request) {
    if (Installed().file) {
        return Installed().file(parent, request, true);
    }
    return RunFileDialog(parent, request, true);
}

// Entries come in description/pattern pairs. For example, "Data (*.dat)|*.kv4d;*.*" becomes "Data
// (*.kv4d *)".
QStringList QtFilters(const QString& program_filter) {
    QStringList result;
    const QStringList parts = program_filter.split(u'|');
    // The `i + 1` bound drops a trailing description that has no pattern part.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QStringLiteral("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        const QString bracketed = u'(' + patterns.join(u' ') + u')';
        QString description = parts.at(i).trimmed();
        // The pattern matches only a bracket group at the very end, without nested brackets.
        // Earlier brackets in the description are kept as they are.
        static const QRegularExpression kBrackets(QStringLiteral("\\([^()]*\\)\\s*$"));
        if (description.contains(kBrackets)) {
            description.replace(kBrackets, bracketed);
        } else {
            description += u' ' + bracketed;
        }
        result << description;
    }
    return result;
}

}  // namespace UserPrompts
