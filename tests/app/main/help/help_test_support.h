// Shared helpers of the help tests: one application object for the widget tests, and the
// documents as they lie in the repository.
#pragma once

#include <QApplication>
#include <QFile>
#include <QString>

inline QApplication& TestApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // also when run outside CTest
    }
    static int argc = 1;
    static char name[] = "test_app_help";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing the application down among the other objects destroyed at exit
    // crashes in the platform layer after the tests have passed.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline QString SourcePath(const QString& relative) {
    return QStringLiteral(KORVAL_SOURCE_DIR "/") + relative;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
