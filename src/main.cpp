#include "app/Icons.h"
#include "app/Pelmar.h"
#include "app/Pelmarmain.h"
#include "app/Windows.h"
#include "platform/Dialogs.h"
#include "record/StoryJournal.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    // Without a display the toolkit would abort with a long report; one clear line says it better.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("Pelmar: there is no display to open a window on (DISPLAY is not set).\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmar"));
    QApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pelmar"));
    QApplication::setWindowIcon(pelmar::applicationIcon());
    // The splash is the main window: only its closing, by the console, ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        pelmar::CreateApplicationWindows();
        // A story left by a run that did not end is offered before anything else; the
        // splash waits for the answer.
        pelmar::FPelmarMain->Timer1->stop();
        pelmar::OfferRecoveredStories(*pelmar::Pelmarform);
        pelmar::FPelmarMain->Timer1->start();
        pelmar::FPelmarMain->show();
        QApplication::exec();
    } catch (const std::exception &e) {
        pelmar::ShowError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // A foreign exception carries no message of its own.
        pelmar::ShowError(QString());
    }
    pelmar::DestroyApplicationWindows();
    return 0;
}
