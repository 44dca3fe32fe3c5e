// Korval2013: the desktop program. Started with a data file, it opens that file.
//   Korval2013 [FILE]
// Two options serve timing from the command line: --quit-when-shown ends the program once its
// window is shown (with FILE opened), --run-and-quit also runs the analysis of FILE first; their
// messages then go to standard error instead of message boxes.
#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "TMainForm.h"
#include "UserPrompts.h"

namespace {

void PrintMessage(QWidget*, const QString& text) {
    QString shown = text;
    shown.replace(u'\r', u'\n');
    std::fprintf(stderr, "%s\n", shown.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVAL 2013"));
    QApplication::setOrganizationName(QStringLiteral("Tarsel"));

    bool quit_when_shown = false;
    bool run_and_quit = false;
    QString file_name;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--quit-when-shown")) {
            quit_when_shown = true;
        } else if (argument == QLatin1String("--run-and-quit")) {
            run_and_quit = true;
        } else if (file_name.isEmpty()) {
            file_name = argument;
        }
    }
    if (quit_when_shown || run_and_quit) {
        UserPrompts::Handlers batch;
        batch.information = PrintMessage;
        batch.question = [](QWidget*, const QString& text, bool) {
            PrintMessage(nullptr, text);
            return UserPrompts::Answer::No;
        };
        batch.file = [](QWidget*, const UserPrompts::FileRequest&, bool) {
            return std::optional<UserPrompts::FileAnswer>();
        };
        UserPrompts::Install(batch);
    }

    TMainForm form;
    // A first window of about four fifths of the screen, centred: room for a table editor and a
    // dialog side by side without covering the whole desktop.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        const QSize size(available.width() * 4 / 5, available.height() * 4 / 5);
        form.resize(size);
        form.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    form.show();
    form.FirstShow(file_name);
    if (run_and_quit) {
        form.CompRunClick();
    }
    if (quit_when_shown || run_and_quit) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
