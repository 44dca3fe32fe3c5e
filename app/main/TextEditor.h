// Starting the engineer's text editor on a data file, report or run notes: the editor's path, a
// blank and the file name in double quotes, split as a shell would split it, started without
// waiting for it.
#pragma once

#include <QString>
#include <QStringList>

// The editor used when none is set: on Windows notepad, elsewhere the first of xdg-open, gedit,
// kate, mousepad, xed and pluma found on PATH (empty when none is).
QString DefaultTextEditor();

// The command line: the editor path, a blank and the file name in double quotes.
QString EditorCommandLine(const QString& editor_path, const QString& file_name);

// Starts the editor on the file; false when the process could not be started.
bool StartTextEditor(const QString& editor_path, const QString& file_name);
