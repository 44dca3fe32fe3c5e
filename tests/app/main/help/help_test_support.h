// Shared helpers of the help tests: one application object for the widget tests, and the
// documents as they lie in the repository.
#pragma once

#include "../../test_application.h"

#include <QApplication>
#include <QFile>
#include <QString>

inline QString SourcePath(const QString& relative) {
    return QStringLiteral(KORVAL_SOURCE_DIR "/") + relative;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
