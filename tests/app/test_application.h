// The one application object of a desktop-program test executable, shown offscreen unless a
// platform is set.
#pragma once

#include <QApplication>

inline QApplication& TestApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // also when run outside CTest
    }
    static int argc = 1;
    static char name[] = "korval_app_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing the application down among the other objects destroyed at exit
    // crashes in the platform layer after the tests have passed.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
