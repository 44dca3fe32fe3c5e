// The text editor of the Computation menu.
#include "TextEditor.h"

#include <QProcess>
#include <QStandardPaths>

QString DefaultTextEditor() {
#ifdef Q_OS_WIN
    return QStandardPaths::findExecutable(QStringLiteral("notepad"));
#else
    for (const char* candidate : {"xdg-open", "gedit", "kate", "mousepad", "xed", "pluma"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return QString();
#endif
}

QString EditorCommandLine(const QString& editor_path, const QString& file_name) {
    return editor_path + QStringLiteral(" \"") + file_name + u'"';
}

bool StartTextEditor(const QString& editor_path, const QString& file_name) {
    // splitCommand removes the double quotes round the file name, so gedit and my run.dat give two
    // words: gedit and my run.dat.
    QStringList words = QProcess::splitCommand(EditorCommandLine(editor_path, file_name));
    // An empty editor path leaves only the file name's word, so fewer than two words means there
    // is nothing to start; the trimmed check also refuses a path of blanks however the split turns
    // out.
    if (words.size() < 2 || editor_path.trimmed().isEmpty()) {
        return false;
    }
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}
