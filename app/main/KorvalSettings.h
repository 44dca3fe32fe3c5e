// The per-user settings store: the text-editor program and the ten most recent data files, under
// organisation "Tarsel", application "KORVAL", group "2013.4.13", values "Word Processor" and
// "File1" … "File10".
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TStoredSettings {
    QString word_processor;
    QStringList recent_files;  // ten entries, most recent first
};

// What the store holds, or nothing when it has never been written or cannot be read.
std::optional<TStoredSettings> ReadSettings();

// Writes both; false when the store could not be written (the caller ignores it: losing the
// recent list is no reason to stop the engineer).
bool WriteSettings(const TStoredSettings& settings);
